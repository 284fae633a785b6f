// Paths too long for their column, in the receive report behind the stand-in shell of
// janela.py --casca, in a left-to-right (pt-BR) and a right-to-left (ar) page, run once at
// the largest and once at the smallest window (--tamanho): wherever a path wraps, each of
// its lines reads left to right with its folders in order, and no right-to-left folder name
// and no date is cut by a line break. Run like roteiro.js, after ajudantes.js and
// ordem-na-tela.js.
/* global $, $$, ate, clicar, em_ordem_na_tela, em_repouso, inteiras_na_tela, mudar_idioma, no_idioma, texto_de */

// [the text of the path, its pieces in the order typed, those of them a line must not cut]
const CAMINHOS = [
  [
    'C:\\Users\\سارة\\Documents\\مفضلات الحاسوب القديم\\مفضلات Chrome (الملف الشخصي 2).html',
    ['C:', 'Users', 'سارة', 'Documents', 'مفضلات الحاسوب القديم', 'مفضلات', 'Chrome', 'الملف الشخصي', '2).html'],
    ['مفضلات الحاسوب القديم', 'الملف الشخصي'],
  ],
  [
    'C:\\Users\\ana\\Documents\\Favoritos do PC antigo\\Favoritos do Edge - cópia de 2026-12-17.html',
    ['C:', 'Users', 'ana', 'Documents', 'Favoritos', 'antigo', 'Edge', 'cópia', '2026-12-17', 'html'],
    ['2026-12-17'],
  ],
  [
    'Documentos/مشاريع 2024/التقارير الفصلية للمكتب الرئيسي/النسخة النهائية - 2026-12-17/ميزانية الترميم الكاملة.xlsx',
    ['Documentos', 'مشاريع', '2024', 'التقارير الفصلية للمكتب الرئيسي', 'النسخة النهائية', '2026-12-17', 'ميزانية الترميم الكاملة', 'xlsx'],
    ['التقارير الفصلية للمكتب الرئيسي', 'النسخة النهائية', '2026-12-17', 'ميزانية الترميم الكاملة'],
  ],
];

// The element that shows a path: a bookmark file or a failed file's path.
function elemento_do(caminho) {
  return $$('.dicas li, .wrap > .card:last-child li b').find((e) => e.textContent === caminho);
}

function conferir() {
  const problemas = [];
  let quebrados = 0;
  for (const [caminho, partes, inteiras] of CAMINHOS) {
    const elemento = elemento_do(caminho);
    const problema = em_ordem_na_tela(elemento, partes, 'ltr') ?? inteiras_na_tela(elemento, inteiras);
    if (problema) problemas.push(`${document.documentElement.lang} ${innerWidth}px: ${problema}`);
    else if (elemento.getClientRects().length > 1 || elemento.getBoundingClientRect().height > 30) quebrados++;
  }
  if (problemas.length > 0) throw new Error(problemas.join('\n'));
  // The check means something only where the paths do wrap.
  if (quebrados === 0) throw new Error(`${innerWidth}px: no path wrapped`);
}

const PASSOS = {
  async inicio() {
    await ate(() => texto_de('.foot-note.fim') === 'Ulvane Trasmov 9.9.9', 'the shell’s version');
    await no_idioma('pt-BR');
    clicar('.opt', 1);
    await ate(() => $('button.dest'), 'package picker');
    // The stand-in shell's first dry run finds no package; the second plans it.
    clicar('button.dest');
    await ate(() => $('.erro-box'), 'the error of a folder without a package');
    clicar('button.dest');
    await ate(() => $('.fromto'), 'preview');
    clicar('.btn-primary');
    await ate(() => $('.andamento'), 'progress card');
    await window.__PONTE_ULVANE__.chamar('teste|concluir_recebimento', {});
    await ate(() => $('.pronto-cab'), 'report view');
    return { proximo: 'relatorio_pt' };
  },

  async relatorio_pt() {
    await no_idioma('pt-BR');
    conferir();
    $('.dicas').scrollIntoView();
    return { captura: `webkit-caminhos-pt-BR-${innerWidth}x${innerHeight}`, proximo: 'relatorio_ar' };
  },

  async relatorio_ar() {
    await no_idioma('ar');
    conferir();
    $('.dicas').scrollIntoView();
    return { captura: `webkit-caminhos-ar-${innerWidth}x${innerHeight}`, proximo: 'fim' };
  },

  async fim() {
    return { erros: [...window.__erros_do_teste] };
  },
};
