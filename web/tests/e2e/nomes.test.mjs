// Names and paths that mix Arabic or Hebrew with Latin letters and digits, behind a
// stand-in shell, in a left-to-right (pt-BR) and a right-to-left (ar) page: every path
// reads left to right from its drive letter or first folder, in both pages; a file name
// alone reads in the page's direction, as typed, whatever its first letter; and two
// blanks in a row stay two; a path too long for its line wraps only between its pieces,
// each line still left to right, with no right-to-left folder name or date cut in two.
// Checked by where each piece stands on screen, and captured.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, caminho_em_ordem, capturar, casca, em_ordem, em_repouso, iniciar, medicao, montar_ate_o_progresso } from './pagina.mjs';

let ambiente;

before(async () => {
  ambiente = await iniciar();
});

after(async () => {
  await ambiente?.fechar();
});

const PACOTE = 'E:\\Ulvane Trasmov - الحاسوب القديم - 2026-12-17 17h41';
const PASTA_HEBRAICA = 'C:\\Users\\שרה\\מסמכים\\דוח 2024 שנתי';
const ATUAL = 'Músicas/with  two  spaces/09 - صورة العائلة.mp3';
const FAVORITO = 'C:\\Users\\سارة\\Documents\\Favoritos do PC antigo\\Favoritos do Edge - الملف الشخصي 2.html';
const RENOMEADO = '09 - صورة العائلة (PC antigo).mp3';
const RENOMEADO_HEBRAICO = 'דוח 2024 שנתי (PC antigo).pdf';
const COM_ESPACOS = 'with  two  spaces (PC antigo).txt';
const FALHA = 'Documentos/חשבונות/2024/חשמל 3.pdf';

const MEDICAO = medicao(
  (categoria, i) => ({
    pasta: categoria === 'documentos' ? PASTA_HEBRAICA : i < 7 ? `C:\\Users\\ana\\${categoria}` : '',
    arquivos: 2,
    bytes: i < 7 ? 2097152 : 0,
  }),
  { computador: 'الحاسوب القديم' },
);
const ENSAIO = {
  computador: 'الحاسوب القديم',
  criado_em: 1797530460,
  novos: 12,
  iguais: 3,
  outro_nome: 3,
  bytes: 52428800,
  inseguros: 0,
  favoritos: [],
  firefox: false,
  programas_faltando: [],
  programas_instalados: 0,
};
const RECEBIMENTO = {
  copiados: 12,
  iguais: 3,
  renomeados: [
    { relativo: 'Músicas/09 - صورة العائلة.mp3', novo_nome: RENOMEADO },
    { relativo: 'Documentos/דוח 2024 שנתי.pdf', novo_nome: RENOMEADO_HEBRAICO },
    { relativo: 'Documentos/with  two  spaces.txt', novo_nome: COM_ESPACOS },
  ],
  bytes: 12582912,
  falhas: [{ categoria: 'documentos', relativo: FALHA, motivo: 'Acesso negado. (os error 5)' }],
  favoritos: [FAVORITO],
  programas_faltando: [],
  relatorio: 'C:\\Users\\سارة\\Documents\\Ulvane Trasmov - relatório da mudança 2026-12-17 18h02.txt',
};

// Pieces of each text in the order they were typed.
const ORDEM_DO_PACOTE = ['E:', 'Ulvane Trasmov', 'الحاسوب القديم', '2026-12-17', '17h41'];
const ORDEM_DA_PASTA = ['C:', 'Users', 'שרה', 'מסמכים', 'דוח 2024 שנתי'];
const ORDEM_DO_ATUAL = ['Músicas', 'with', 'spaces', '09', 'صورة العائلة', 'mp3'];
const ORDEM_DO_FAVORITO = ['C:', 'سارة', 'Documents', 'Favoritos do Edge', 'الملف الشخصي', '2.html'];
const ORDEM_DA_FALHA = ['Documentos', 'חשבונות', '2024', 'חשמל', '3.pdf'];
const ORDEM_DO_RENOMEADO = ['09', 'صورة العائلة', 'PC antigo', 'mp3'];
const ORDEM_DO_RENOMEADO_HEBRAICO = ['דוח 2024 שנתי', 'PC antigo', 'pdf'];

const direcao_da = (codigo) => (codigo === 'ar' ? 'rtl' : 'ltr');

async function conferir(pagina, casos) {
  const fora_de_ordem = [];
  for (const [seletor, partes, direcao] of casos) {
    const problema = await em_ordem(pagina, seletor, partes, direcao);
    if (problema) fora_de_ordem.push(`${seletor}: ${problema}`);
  }
  assert.deepEqual(fora_de_ordem, []);
}

// The text as drawn: blanks a rule would collapse are gone from it.
const como_desenhado = (pagina, seletor) => pagina.locator(seletor).evaluate((e) => e.innerText);

describe('names and paths on screen', { concurrency: 2 }, () => {
  for (const codigo of ['pt-BR', 'ar']) {
    it(`${codigo}: paths read from their start, names in the page's direction, blanks kept`, async () => {
      const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
        locale: codigo,
        armazenado: { idioma: codigo },
        antes: casca({
          analisar: [{ ok: true, valor: MEDICAO }],
          preparar: ['pendente'],
          'dialogo|abrir': [{ ok: true, valor: 'E:\\' }, { ok: true, valor: PACOTE }, { ok: true, valor: PACOTE }],
          planejar: [{ ok: false, valor: { erro: 'nao_existe', caminho: PACOTE } }, { ok: true, valor: ENSAIO }],
          receber: ['pendente'],
        }),
      });
      const nome = (estado) => `nomes-${estado}-${codigo}-light-1280x800`;
      try {
        await pagina.locator('.opt').first().click();
        await pagina.locator('.lcats').waitFor();
        const pasta = '.lcat:nth-child(2) .mono';
        await conferir(pagina, [
          [pasta, ORDEM_DA_PASTA, 'ltr'],
          // Inside its stretch the Hebrew reads right to left.
          [pasta, ['דוח', '2024', 'שנתי'], 'rtl'],
        ]);
        await em_repouso(pagina);
        await capturar(pagina, nome('pastas'));

        await montar_ate_o_progresso(pagina, ATUAL);
        await pagina.waitForFunction(() => document.querySelector('.andamento .atual .nome'));
        await conferir(pagina, [['.andamento .atual', ORDEM_DO_ATUAL, 'ltr']]);
        assert.equal(await como_desenhado(pagina, '.andamento .atual'), ATUAL);
        await capturar(pagina, nome('andamento'));
        await pagina.locator('.andamento .btn-ghost').click();
        await pagina.evaluate(() => window.__responder('preparar', false, { erro: 'cancelado' }));
        await pagina.locator('.erro-box').waitFor();
        await pagina.locator('.eyebrow .link').click();

        await pagina.locator('.opt').nth(1).click();
        await pagina.locator('button.dest').click();
        await pagina.locator('.erro-box').waitFor();
        await conferir(pagina, [
          ['.erro-box', ORDEM_DO_PACOTE, 'ltr'],
          ['button.dest .dn', ORDEM_DO_PACOTE, 'ltr'],
        ]);
        await capturar(pagina, nome('erro'));
        await pagina.locator('button.dest').click();
        await pagina.locator('.fromto').waitFor();
        await conferir(pagina, [['button.dest .dn', ORDEM_DO_PACOTE, 'ltr']]);
        await em_repouso(pagina);
        await capturar(pagina, nome('pacote'));

        await pagina.locator('.btn-primary').click();
        await pagina.locator('.andamento').waitFor();
        await pagina.evaluate((rel) => window.__responder('receber', true, rel), RECEBIMENTO);
        await pagina.locator('.pronto-cab').waitFor();
        const renomeados = '.dicas .card:nth-child(2) li';
        await conferir(pagina, [
          ['.pathbox .mono', ['C:', 'سارة', 'Documents', 'Ulvane Trasmov', '18h02.txt'], 'ltr'],
          ['.dicas .card:first-child li', ORDEM_DO_FAVORITO, 'ltr'],
          [`${renomeados}:nth-child(1)`, ORDEM_DO_RENOMEADO, direcao_da(codigo)],
          [`${renomeados}:nth-child(2)`, ORDEM_DO_RENOMEADO_HEBRAICO, direcao_da(codigo)],
          // Each Arabic or Hebrew stretch reads right to left within itself, in either page.
          [`${renomeados}:nth-child(1)`, ['صورة', 'العائلة'], 'rtl'],
          [`${renomeados}:nth-child(2)`, ['דוח', '2024', 'שנתי'], 'rtl'],
          ['.wrap > .card:last-child li b', ORDEM_DA_FALHA, 'ltr'],
        ]);
        assert.equal(await como_desenhado(pagina, `${renomeados}:nth-child(3)`), COM_ESPACOS);
        await em_repouso(pagina);
        await capturar(pagina, nome('relatorio'));
        await pagina.locator('.dicas').scrollIntoViewIfNeeded();
        await capturar(pagina, nome('relatorio-listas'));
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }
});

describe('a Latin run in an Arabic text', () => {
  it('ar: the mail category and its note show "(.pst)" with the dot before the letters', async () => {
    const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, { locale: 'ar', armazenado: { idioma: 'ar' } });
    try {
      await pagina.locator('.opt').first().click();
      await pagina.locator('.lcats').waitFor();
      const correio = '.lcat:nth-child(7) .lcat-t';
      await conferir(pagina, [
        [`${correio} b`, ['.', 'pst'], 'ltr'],
        [`${correio} .small`, ['.', 'pst'], 'ltr'],
        // The brackets stand around it on the Arabic side, the opening one on its right.
        [`${correio} b`, ['(', '.pst', ')'], 'rtl'],
        [`${correio} .small`, ['(', '.pst', ')'], 'rtl'],
      ]);
      await conferir_limpeza();
    } finally {
      await contexto.close();
    }
  });
});

// Paths too long for their boxes: [the path, its pieces in the order typed, those of them a
// line must not cut].
const LONGOS = {
  pacote: [
    'E:\\نسخ احتياطية للعائلة\\مجلدات الانتقال إلى الحاسوب الجديد\\Ulvane Trasmov - الحاسوب القديم في غرفة المعيشة - 2026-12-17 17h41',
    ['E:', 'نسخ احتياطية للعائلة', 'مجلدات الانتقال إلى الحاسوب الجديد', 'Ulvane', 'Trasmov', 'الحاسوب القديم في غرفة المعيشة', '2026-12-17', '17h41'],
    ['نسخ احتياطية للعائلة', 'مجلدات الانتقال إلى الحاسوب الجديد', 'الحاسوب القديم في غرفة المعيشة', '2026-12-17'],
  ],
  falha: [
    'Documentos/مشاريع 2024/التقارير الفصلية للمكتب الرئيسي/النسخة النهائية - 2026-12-17/ميزانية الترميم الكاملة.xlsx',
    ['Documentos', 'مشاريع', '2024', 'التقارير الفصلية للمكتب الرئيسي', 'النسخة النهائية', '2026-12-17', 'ميزانية الترميم الكاملة', 'xlsx'],
    ['التقارير الفصلية للمكتب الرئيسي', 'النسخة النهائية', '2026-12-17', 'ميزانية الترميم الكاملة'],
  ],
  favorito: [
    'C:\\Users\\سارة\\Documents\\مفضلات الحاسوب القديم\\مفضلات Chrome (الملف الشخصي 2).html',
    ['C:', 'Users', 'سارة', 'Documents', 'مفضلات الحاسوب القديم', 'مفضلات', 'Chrome', 'الملف الشخصي', '2).html'],
    ['مفضلات الحاسوب القديم', 'الملف الشخصي'],
  ],
  favorito_latino: [
    'C:\\Users\\ana\\Documents\\Favoritos do PC antigo\\Favoritos do Edge - cópia de 2026-12-17.html',
    ['C:', 'Users', 'ana', 'Documents', 'Favoritos', 'antigo', 'Edge', 'cópia', '2026-12-17', 'html'],
    ['2026-12-17'],
  ],
  relatorio: [
    'C:\\Users\\سارة الحسيني\\OneDrive - الشركة العربية للتجارة\\Documents\\Ulvane Trasmov - 2026-12-17 18h02 - تقرير النقل.txt',
    ['C:', 'Users', 'سارة الحسيني', 'OneDrive', 'الشركة العربية للتجارة', 'Documents', 'Ulvane', 'Trasmov', '2026-12-17', '18h02', 'تقرير النقل', 'txt'],
    ['سارة الحسيني', 'الشركة العربية للتجارة', '2026-12-17', 'تقرير النقل'],
  ],
};

describe('long paths on screen', { concurrency: 2 }, () => {
  for (const codigo of ['ar', 'pt-BR']) {
    for (const [largura, altura] of [
      [1280, 800],
      [1024, 560],
    ]) {
      it(`${codigo}, ${largura}x${altura}: wrap between their pieces, each line left to right`, async () => {
        const falhas = [{ categoria: 'documentos', relativo: LONGOS.falha[0], motivo: 'Acesso negado. (os error 5)' }];
        const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
          locale: codigo,
          largura,
          altura,
          armazenado: { idioma: codigo },
          antes: casca({
            analisar: [{ ok: true, valor: MEDICAO }],
            preparar: [{ ok: true, valor: { pasta: LONGOS.pacote[0], arquivos: 1, bytes: 1024, favoritos: 0, programas: 0, falhas } }],
            'dialogo|abrir': [{ ok: true, valor: 'E:\\' }, { ok: true, valor: LONGOS.pacote[0] }],
            planejar: [{ ok: true, valor: ENSAIO }],
            receber: [
              {
                ok: true,
                valor: { ...RECEBIMENTO, falhas, favoritos: [LONGOS.favorito[0], LONGOS.favorito_latino[0]], relatorio: LONGOS.relatorio[0] },
              },
            ],
          }),
        });
        const nome = (estado) => `nomes-longos-${estado}-${codigo}-light-${largura}x${altura}`;
        let quebrados = 0;
        const conferir_longos = async (...quais) => {
          const problemas = [];
          for (const qual of quais) {
            const visto = await caminho_em_ordem(pagina, ...LONGOS[qual]);
            problemas.push(...visto.problemas.map((p) => `${qual}: ${p}`));
            quebrados += visto.quebrados;
          }
          assert.deepEqual(problemas, []);
        };
        try {
          await pagina.locator('.opt').first().click();
          await pagina.locator('.lcats').waitFor();
          await pagina.locator('button.dest').click();
          await pagina.locator('button.dest.on').waitFor();
          await pagina.locator('.btn-primary').click();
          await pagina.locator('.pronto-cab').waitFor();
          await em_repouso(pagina);
          await conferir_longos('pacote', 'falha');
          await capturar(pagina, nome('pronto'));
          await pagina.locator('.foot .end .btn-ghost').click();

          await pagina.locator('.opt').nth(1).click();
          await pagina.locator('button.dest').click();
          await pagina.locator('.fromto').waitFor();
          await conferir_longos('pacote');
          await pagina.locator('.btn-primary').click();
          await pagina.locator('.pronto-cab').waitFor();
          await em_repouso(pagina);
          await conferir_longos('relatorio', 'favorito', 'favorito_latino', 'falha');
          await pagina.locator('.dicas').scrollIntoViewIfNeeded();
          await capturar(pagina, nome('relatorio'));
          // The checks mean something only where the paths do wrap.
          assert.ok(quebrados >= 3, `only ${quebrados} of the paths wrapped`);
          await conferir_limpeza();
        } finally {
          await contexto.close();
        }
      });
    }
  }
});
