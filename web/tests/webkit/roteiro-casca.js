// The page behind the shell's injected bridge, answered by the stand-in shell of
// janela.py --casca: a build whose current file is far wider than the progress card.
// The card must cut the path at its beginning, right after the ellipsis with no gap, and
// keep the file name whole at its end, in a left-to-right and a right-to-left page.
// Run like roteiro.js, after ajudantes.js.
/* global $, ate, clicar, em_repouso, mudar_idioma, texto_de */

const NOME_DO_ARQUIVO = 'orçamento-da-reforma-completo.xlsx';

async function linha_do_arquivo(codigo) {
  mudar_idioma(codigo);
  await ate(() => document.documentElement.lang === codigo, `${codigo} applied`);
  await ate(() => texto_de('.andamento .atual bdi').startsWith('…'), 'a cut current file');
  await em_repouso();
  const linha = $('.andamento .atual');
  const caminho = linha.querySelector('bdi');
  const mostrado = caminho.textContent;
  const medida = {
    codigo,
    mostrado,
    largura_da_linha: linha.clientWidth,
    largura_do_caminho: Math.ceil(caminho.getBoundingClientRect().width),
  };
  if (!mostrado.endsWith(NOME_DO_ARQUIVO)) throw new Error(`${codigo}: the file name is gone: ${mostrado}`);
  if (/^…\s/u.test(mostrado)) throw new Error(`${codigo}: a blank after the ellipsis: ${mostrado}`);
  if (medida.largura_do_caminho > medida.largura_da_linha) {
    throw new Error(`${codigo}: ${medida.largura_do_caminho} px of path in a ${medida.largura_da_linha} px line`);
  }
  return medida;
}

const PASSOS = {
  async inicio() {
    await ate(() => texto_de('.foot-note.fim') === 'Ulvane Trasmov 9.9.9', 'the shell’s version');
    mudar_idioma('pt-BR');
    clicar('.opt', 0);
    await ate(() => $('.lcats'), 'category list');
    clicar('button.dest');
    await ate(() => $('button.dest.on'), 'chosen destination');
    clicar('.btn-primary');
    return { proximo: 'caminho_longo_pt' };
  },

  async caminho_longo_pt() {
    const medida = await linha_do_arquivo('pt-BR');
    return { captura: 'webkit-caminho-longo-pt-BR', proximo: 'caminho_longo_ar', medida };
  },

  async caminho_longo_ar() {
    const medida = await linha_do_arquivo('ar');
    return { captura: 'webkit-caminho-longo-ar', proximo: 'cancelar', medida };
  },

  async cancelar() {
    clicar('.andamento .btn-ghost');
    await ate(() => $('.erro-box'), 'error box after cancelling');
    if ($('.andamento')) throw new Error('the progress card stayed after the cancel');
    return { proximo: 'fim' };
  },

  async fim() {
    return { erros: [...window.__erros_do_teste] };
  },
};
