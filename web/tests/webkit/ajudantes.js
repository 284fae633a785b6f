// What the step scripts share (roteiro.js, roteiro-casca.js); janela.py puts it before
// each of them, in the body of the function that runs a step, whose argument is `nome`.
/* global nome */
/* exported $, $$, ate, clicar, em_repouso, mudar_idioma, no_idioma, texto_de */

const dormir = (ms) => new Promise((pronto) => setTimeout(pronto, ms));
const $ = (seletor) => document.querySelector(seletor);
const $$ = (seletor) => [...document.querySelectorAll(seletor)];

async function ate(condicao, o_que, limite_ms = 10000) {
  const fim = performance.now() + limite_ms;
  for (;;) {
    const valor = condicao();
    if (valor) return valor;
    if (performance.now() > fim) throw new Error(`step ${nome}: no ${o_que} after ${limite_ms} ms`);
    await dormir(20);
  }
}

// Fonts loaded, the screen's entrance over and two frames drawn: ready for a snapshot.
async function em_repouso() {
  await document.fonts.ready;
  await Promise.all(
    document
      .getAnimations()
      .filter((a) => a.animationName === 'enter')
      .map((a) => a.finished),
  );
  await new Promise((pronto) => requestAnimationFrame(() => requestAnimationFrame(pronto)));
}

function clicar(seletor, indice = 0) {
  const alvo = $$(seletor)[indice];
  if (!alvo) throw new Error(`step ${nome}: nothing to click at ${seletor}`);
  alvo.click();
}

function mudar_idioma(codigo) {
  const menu = $('.tb-lang select');
  menu.value = codigo;
  menu.dispatchEvent(new Event('change', { bubbles: true }));
}

// The page in another language, once it has taken it and settled.
async function no_idioma(codigo) {
  mudar_idioma(codigo);
  await ate(() => document.documentElement.lang === codigo, `${codigo} applied`);
  await em_repouso();
}

const texto_de = (seletor) => $(seletor)?.textContent ?? '';
