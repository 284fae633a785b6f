// Names and paths that mix Arabic or Hebrew with Latin letters and digits, behind the
// stand-in shell of janela.py --casca, in a left-to-right (pt-BR) and a right-to-left (ar)
// page: every path reads left to right from its drive letter or first folder in both; a
// file name alone reads in the page's direction, as typed, whatever its first letter; two
// blanks in a row stay two; "(.pst)" in the Arabic mail category reads as written. Each
// screen is checked in pt-BR, then in ar, and captured.
// Run like roteiro.js, after ajudantes.js and ordem-na-tela.js.
/* global $, ate, clicar, em_ordem_na_tela, em_repouso, mudar_idioma, no_idioma, texto_de */

const ORDEM_DO_PACOTE = ['E:', 'Ulvane Trasmov', 'الحاسوب القديم', '2026-12-17', '17h41'];

// [selector, pieces in the order typed, 'ltr' for a path or 'pagina' for a name]
function conferir(casos) {
  const problemas = [];
  for (const [seletor, partes, direcao] of casos) {
    const lido = direcao === 'pagina' ? document.documentElement.dir : direcao;
    const problema = em_ordem_na_tela($(seletor), partes, lido);
    if (problema) problemas.push(`${document.documentElement.lang} ${seletor}: ${problema}`);
  }
  if (problemas.length > 0) throw new Error(problemas.join('\n'));
}

// The text as drawn: blanks a rule would collapse are gone from it.
function com_os_brancos(seletor, esperado) {
  const desenhado = $(seletor).innerText;
  if (desenhado !== esperado) throw new Error(`${seletor} drawn as "${desenhado}", not "${esperado}"`);
}

const PASSOS = {
  async inicio() {
    await ate(() => texto_de('.foot-note.fim') === 'Ulvane Trasmov 9.9.9', 'the shell’s version');
    await no_idioma('pt-BR');
    clicar('.opt', 0);
    await ate(() => $('.lcats'), 'category list');
    return { proximo: 'pastas' };
  },

  async pastas() {
    const pasta = '.lcat:nth-child(2) .mono';
    for (const codigo of ['pt-BR', 'ar']) {
      await no_idioma(codigo);
      conferir([
        [pasta, ['C:', 'Users', 'שרה', 'מסמכים', 'דוח 2024 שנתי'], 'ltr'],
        // Inside its stretch the Hebrew reads right to left.
        [pasta, ['דוח', '2024', 'שנתי'], 'rtl'],
      ]);
    }
    // In Arabic the mail category's "(.pst)" keeps its dot before the letters, with the
    // brackets around it on the Arabic side.
    const correio = '.lcat:nth-child(7) .lcat-t';
    conferir([
      [`${correio} b`, ['.', 'pst'], 'ltr'],
      [`${correio} .small`, ['.', 'pst'], 'ltr'],
      [`${correio} b`, ['(', '.pst', ')'], 'rtl'],
      [`${correio} .small`, ['(', '.pst', ')'], 'rtl'],
    ]);
    return { captura: 'webkit-nomes-pastas-ar', proximo: 'pacote_sem_manifesto' };
  },

  async pacote_sem_manifesto() {
    await no_idioma('pt-BR');
    clicar('.eyebrow .link');
    await ate(() => $('.options'), 'start screen');
    clicar('.opt', 1);
    await ate(() => $('button.dest'), 'package picker');
    clicar('button.dest');
    await ate(() => $('.erro-box'), 'the error of a folder without a package');
    for (const codigo of ['pt-BR', 'ar']) {
      await no_idioma(codigo);
      conferir([
        ['.erro-box', ORDEM_DO_PACOTE, 'ltr'],
        ['button.dest .dn', ORDEM_DO_PACOTE, 'ltr'],
      ]);
    }
    return { captura: 'webkit-nomes-erro-ar', proximo: 'pacote' };
  },

  async pacote() {
    clicar('button.dest');
    await ate(() => $('.fromto'), 'preview');
    for (const codigo of ['ar', 'pt-BR']) {
      await no_idioma(codigo);
      conferir([['button.dest .dn', ORDEM_DO_PACOTE, 'ltr']]);
    }
    return { captura: 'webkit-nomes-pacote-pt-BR', proximo: 'recebendo' };
  },

  async recebendo() {
    clicar('.btn-primary');
    await ate(() => $('.andamento .atual .nome'), 'the current file');
    for (const codigo of ['pt-BR', 'ar']) {
      await no_idioma(codigo);
      conferir([['.andamento .atual', ['Músicas', 'with', 'spaces', '09', 'صورة العائلة', 'mp3'], 'ltr']]);
      com_os_brancos('.andamento .atual', 'Músicas/with  two  spaces/09 - صورة العائلة.mp3');
    }
    return { captura: 'webkit-nomes-andamento-ar', proximo: 'relatorio_pt' };
  },

  async relatorio_pt() {
    await window.__PONTE_ULVANE__.chamar('teste|concluir_recebimento', {});
    await ate(() => $('.pronto-cab'), 'report view');
    await no_idioma('pt-BR');
    conferir_o_relatorio();
    return { captura: 'webkit-nomes-relatorio-pt-BR', proximo: 'relatorio_ar' };
  },

  async relatorio_ar() {
    await no_idioma('ar');
    conferir_o_relatorio();
    return { captura: 'webkit-nomes-relatorio-ar', proximo: 'fim' };
  },

  async fim() {
    return { erros: [...window.__erros_do_teste] };
  },
};

function conferir_o_relatorio() {
  const renomeados = '.dicas .card:nth-child(2) li';
  conferir([
    ['.pathbox .mono', ['C:', 'سارة', 'Documents', 'Ulvane Trasmov', '18h02.txt'], 'ltr'],
    ['.dicas .card:first-child li', ['C:', 'سارة', 'Documents', 'Favoritos do Edge', 'الملف الشخصي', '2.html'], 'ltr'],
    [`${renomeados}:nth-child(1)`, ['09', 'صورة العائلة', 'PC antigo', 'mp3'], 'pagina'],
    [`${renomeados}:nth-child(2)`, ['דוח 2024 שנתי', 'PC antigo', 'pdf'], 'pagina'],
    [`${renomeados}:nth-child(1)`, ['صورة', 'العائلة'], 'rtl'],
    ['.wrap > .card:last-child li b', ['Documentos', 'חשבונות', '2024', 'חשמל', '3.pdf'], 'ltr'],
  ]);
  com_os_brancos(`${renomeados}:nth-child(3)`, 'with  two  spaces (PC antigo).txt');
}
