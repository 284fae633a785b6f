// A dark theme stored on a light system (tema-escuro-guardado.js), watched from document
// start by vigia-do-primeiro-quadro.js: the page's first frame is already the dark start
// screen, with its theme class on, and stays so. Run like roteiro.js, after ajudantes.js.
/* global $, ate, em_repouso */

const ESCURO = { classes: 'dark', fundo: 'rgb(10, 10, 15)' };

const PASSOS = {
  async inicio() {
    await ate(() => $('section.screen h1'), 'start screen');
    await em_repouso();
    if (matchMedia('(prefers-color-scheme: dark)').matches) throw new Error('the system already prefers dark');
    const quadro = window.__primeiro_quadro;
    if (!quadro) throw new Error('the root never got content');
    if (window.__primeiro_desenho_vazio !== false) throw new Error('the first frame drawn was an empty page');
    const primeiro = { classes: quadro.classes, fundo: quadro.fundo };
    const agora = {
      classes: document.documentElement.className,
      fundo: getComputedStyle(document.body).backgroundColor,
    };
    for (const [quando, visto] of [['first frame', primeiro], ['settled page', agora]]) {
      if (JSON.stringify(visto) !== JSON.stringify(ESCURO)) throw new Error(`${quando}: ${JSON.stringify(visto)}`);
    }
    return { captura: 'webkit-inicio-escuro', proximo: 'fim' };
  },

  async fim() {
    return { erros: [...window.__erros_do_teste] };
  },
};
