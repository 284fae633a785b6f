// The smallest window (janela.py --tamanho 1024x560), behind the stand-in shell of
// janela.py --casca, whose build runs until it is cancelled: the progress card that appears
// under the build button and the error box that appears above the list after the cancel
// each bring themselves wholly into view, clear of the title bar and the footer, in a
// left-to-right and a right-to-left page. Run like roteiro.js, after ajudantes.js.
/* global $, ate, clicar, em_repouso, mudar_idioma, texto_de */

// The box stands inside the scroll area with room above and below it.
function inteiro_na_vista(seletor) {
  const caixa = $(seletor).getBoundingClientRect();
  const area = $(seletor).closest('.scroll').getBoundingClientRect();
  const [cima, baixo] = [caixa.top - area.top, area.bottom - caixa.bottom];
  if (cima < 12 || baixo < 12) throw new Error(`${seletor}: ${cima}px below the top of the scroll area, ${baixo}px above its bottom`);
  return { cima, baixo };
}

async function montar(codigo) {
  mudar_idioma(codigo);
  await ate(() => document.documentElement.lang === codigo, `${codigo} applied`);
  clicar('.opt', 0);
  await ate(() => $('.lcats'), 'category list');
  clicar('button.dest');
  await ate(() => $('button.dest.on'), 'chosen destination');
  // Where a user scrolls to reach the button, at the end of the list.
  $('.btn-primary').scrollIntoView({ block: 'end' });
  clicar('.btn-primary');
  await ate(() => texto_de('.andamento .num') !== '', 'progress counts');
  await new Promise((pronto) => requestAnimationFrame(() => requestAnimationFrame(pronto)));
  return inteiro_na_vista('.andamento');
}

async function cancelar() {
  clicar('.andamento .btn-ghost');
  await ate(() => $('.erro-box'), 'error box after cancelling');
  await em_repouso();
  return inteiro_na_vista('.erro-box');
}

const PASSOS = {
  async inicio() {
    await ate(() => $('.foot-note.fim'), 'version in the footer');
    const medida = await montar('pt-BR');
    return { captura: 'webkit-andamento-pt-BR-1024x560', proximo: 'cancelado_pt', medida };
  },

  async cancelado_pt() {
    const medida = await cancelar();
    return { captura: 'webkit-erro-pt-BR-1024x560', proximo: 'andamento_ar', medida };
  },

  async andamento_ar() {
    clicar('.eyebrow .link');
    await ate(() => $('.options'), 'start screen');
    const medida = await montar('ar');
    return { captura: 'webkit-andamento-ar-1024x560', proximo: 'cancelado_ar', medida };
  },

  async cancelado_ar() {
    const medida = await cancelar();
    return { captura: 'webkit-erro-ar-1024x560', proximo: 'fim', medida };
  },

  async fim() {
    return { erros: [...window.__erros_do_teste] };
  },
};
