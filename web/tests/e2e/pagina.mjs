// What the end-to-end tests share: Debian's Chromium, the built page served like the
// shell serves it, a fresh context per case that records every console error and
// policy violation, axe, and the captures folder.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { AxeBuilder } from '@axe-core/playwright';
import { servir } from './servidor.mjs';

const aqui = dirname(fileURLToPath(import.meta.url));
export const WEB = join(aqui, '..', '..');
// Beside the window tests' captures, under the build folder that no commit holds.
export const CAPTURAS = join(aqui, '..', '..', '..', 'build', 'capturas', 'pagina');
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';

export const IDIOMAS = ['pt-BR', 'pt-PT', 'en', 'es', 'fr', 'de', 'it', 'ja', 'ar'];

const PONTE_INJETADA = readFileSync(join(WEB, 'ponte', 'injetada.js'), 'utf8');

// A stand-in shell behind the injected bridge, as script source for `abrir`'s `antes`. It
// records every call and answers each a moment later through the receiver the injected
// script installs. A name's queue of answers (`roteiro`) is used first; "pendente" keeps
// the call open until the test answers it with __responder, which may come first: a screen
// shows its card at the press, and sends the command only once it listens to progress.
// __emitir sends progress.
export function casca(roteiro = {}) {
  return `
const ROTEIRO = ${JSON.stringify(roteiro)};
window.__chamadas = [];
const pendentes = {};
const antecipadas = {};
const inscricoes = [];
const enviar = (m) => setTimeout(() => window.__ULVANE_RECEBER__(JSON.stringify(m)), 0);
const responder = (id, ok, valor) => enviar({ tipo: 'resposta', id, ok, valor });
window.__responder = (nome, ok, valor) => {
  if (!(nome in pendentes)) return void (antecipadas[nome] = { ok, valor });
  responder(pendentes[nome], ok, valor);
  delete pendentes[nome];
};
window.__emitir = (dados) => {
  for (const i of inscricoes) enviar({ tipo: 'evento', retorno: i.retorno, evento: { nome: 'progresso', id: i.id, dados } });
};
window.webkit = { messageHandlers: { ulvane: { postMessage(texto) {
  const m = JSON.parse(texto);
  window.__chamadas.push([m.nome, m.args]);
  if (m.nome === 'evento|ouvir') {
    inscricoes.push({ id: inscricoes.length + 1, retorno: m.args.retorno });
    return responder(m.id, true, inscricoes.length);
  }
  if (m.nome === 'evento|parar') inscricoes.splice(inscricoes.findIndex((i) => i.id === m.args.id), 1);
  const fila = ROTEIRO[m.nome];
  if (fila && fila.length) {
    const proxima = fila.shift();
    if (proxima !== 'pendente') responder(m.id, proxima.ok, proxima.valor);
    else if (!(m.nome in antecipadas)) pendentes[m.nome] = m.id;
    else {
      responder(m.id, antecipadas[m.nome].ok, antecipadas[m.nome].valor);
      delete antecipadas[m.nome];
    }
    return;
  }
  const padrao = { sobre: { url: 'https://exemplo.invalid', versao: '9.9.9' }, definir_idioma: m.args.codigo, 'dialogo|abrir': 'E:\\\\' };
  responder(m.id, true, padrao[m.nome] ?? null);
} } } };
${PONTE_INJETADA}`;
}

const CATEGORIAS = ['area_de_trabalho', 'documentos', 'imagens', 'musicas', 'videos', 'downloads', 'email', 'favoritos', 'programas'];

// A measurement as the shell sends it: `linha` gives each category's folder, file count and
// bytes (from its position in the list); `mudancas` any other field.
export function medicao(linha, mudancas = {}) {
  return {
    computador: 'PC-VELHO',
    categorias: CATEGORIAS.map((categoria, i) => ({ categoria, nome: categoria, ...linha(categoria, i) })),
    ignorados: { so_na_nuvem: 0, atalhos_de_pasta: 0, sistema: 0, sem_acesso: 0 },
    favoritos: [],
    firefox: false,
    programas: [],
    ...mudancas,
  };
}

// On the old PC's list behind the stand-in shell: chooses the destination the shell's picker
// answers, starts the build and has the shell report progress on `atual`.
export async function montar_ate_o_progresso(pagina, atual) {
  await pagina.locator('button.dest').click();
  await pagina.locator('button.dest.on').waitFor();
  await pagina.locator('.btn-primary').click();
  await pagina.locator('.andamento').waitFor();
  await pagina.evaluate((a) => {
    window.__emitir({ etapa: 'copiando', arquivos_feitos: 2, arquivos_total: 10, bytes_feitos: 2097152, bytes_total: 10485760, atual: a });
  }, atual);
}

const ORDEM_NA_TELA = readFileSync(join(WEB, 'tests', 'webkit', 'ordem-na-tela.js'), 'utf8');

// Null when the pieces of the text of the first element `seletor` finds stand in reading
// order for `direcao` (see tests/webkit/ordem-na-tela.js), else what is out of order.
// Handed over as source, which the page's policy does not stop (it refuses eval).
export function em_ordem(pagina, seletor, partes, direcao) {
  const args = [`document.querySelector(${JSON.stringify(seletor)})`, JSON.stringify(partes), JSON.stringify(direcao)];
  return pagina.evaluate(`(() => {\n${ORDEM_NA_TELA}\nreturn em_ordem_na_tela(${args.join(', ')});\n})()`);
}

// Null when the path `caminho`, wherever the page shows it (each of its isolates), stands
// with `partes` in order from left to right, a later line also counting as after, and with
// each of `inteiras` whole on one line; else what is wrong. Also tells how many of them wrap.
export function caminho_em_ordem(pagina, caminho, partes, inteiras) {
  const args = [JSON.stringify(caminho), JSON.stringify(partes), JSON.stringify(inteiras)].join(', ');
  return pagina.evaluate(`(() => {
${ORDEM_NA_TELA}
const [caminho, partes, inteiras] = [${args}];
const onde = [...document.querySelectorAll('bdi.nome')].filter((e) => e.textContent === caminho);
if (onde.length === 0) return { problemas: ['not on the page: ' + caminho], quebrados: 0 };
const problemas = onde.map((e) => em_ordem_na_tela(e, partes, 'ltr') ?? inteiras_na_tela(e, inteiras)).filter(Boolean);
const quebrados = onde.filter((e) => e.getClientRects().length > 1).length;
return { problemas, quebrados };
})()`);
}

const catalogos = new Map();

// The one-line text of a message of the screens' catalogue, as written.
export function frase(codigo, id) {
  if (!catalogos.has(codigo)) {
    catalogos.set(codigo, readFileSync(join(WEB, 'locales', codigo, 'rezudiz-telas.ftl'), 'utf8').split(/\r?\n/));
  }
  const linha = catalogos.get(codigo).find((l) => l.startsWith(`${id} = `));
  assert.ok(linha, `${id} missing from ${codigo}`);
  return linha.slice(id.length + 3);
}

// One variant of a plural message of the screens' catalogue, as written.
export function variante(codigo, id, chave) {
  frase(codigo, id);
  const linhas = catalogos.get(codigo);
  const inicio = linhas.findIndex((l) => l.startsWith(`${id} = `));
  for (const linha of linhas.slice(inicio + 1)) {
    if (linha === '}') break;
    const m = /^\s*\*?\[([^\]]+)\] (.*)$/.exec(linha);
    if (m && m[1] === chave) return m[2];
  }
  assert.fail(`${id}[${chave}] missing from ${codigo}`);
}

// The text with its placeables filled in, as the page shows it (it adds no isolation marks).
export function frase_com(codigo, id, args) {
  return preencher(id, frase(codigo, id), args);
}

export function preencher(id, texto, args) {
  return texto.replace(/\{ \$([a-z]+) \}/g, (_, nome) => {
    assert.ok(nome in args, `${id}: no value for ${nome}`);
    return String(args[nome]);
  });
}

export async function iniciar() {
  mkdirSync(CAPTURAS, { recursive: true });
  const servidor = await servir(join(WEB, '..', 'ui', 'dist'));
  const navegador = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
  return {
    servidor,
    navegador,
    fechar: async () => {
      await navegador.close();
      await servidor.fechar();
    },
  };
}

// Lets the screen's entrance finish, so measurements and captures see it at rest.
export async function em_repouso(pagina) {
  await pagina.evaluate(() =>
    Promise.all(
      document
        .getAnimations()
        .filter((a) => a.animationName === 'enter')
        .map((a) => a.finished),
    ),
  );
}

// Opens the page in a fresh context and records everything that must not happen.
// `antes` is script source run at document start, before the page (a stand-in shell).
// With `relogio` the page's timers stand still once it has loaded, and only
// pagina.clock.runFor moves them: the sample data's waits then end when the test says.
export async function abrir(
  { navegador, servidor },
  { locale = 'pt-BR', esquema = 'light', largura = 1280, altura = 800, armazenado = {}, antes = null, relogio = false } = {},
) {
  const contexto = await navegador.newContext({
    locale,
    colorScheme: esquema,
    viewport: { width: largura, height: altura },
  });
  const pagina = await contexto.newPage();
  const problemas = [];
  pagina.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') problemas.push(`console ${m.type()}: ${m.text()}`);
  });
  pagina.on('pageerror', (e) => problemas.push(`page error: ${e.message}`));
  pagina.on('requestfailed', (r) => problemas.push(`request failed: ${r.url()}`));
  await pagina.addInitScript((valores) => {
    window.__violacoes = [];
    document.addEventListener('securitypolicyviolation', (e) =>
      window.__violacoes.push(`${e.violatedDirective} ${e.blockedURI}`),
    );
    if (!sessionStorage.getItem('__semeado')) {
      for (const [chave, valor] of Object.entries(valores)) localStorage.setItem(chave, valor);
      sessionStorage.setItem('__semeado', '1');
    }
  }, armazenado);
  if (antes) await pagina.addInitScript({ content: antes });
  if (relogio) await pagina.clock.install({ time: new Date('2026-10-29T15:00:00Z') });
  const resposta = await pagina.goto(servidor.endereco);
  await pagina.locator('section.screen h1').waitFor();
  await pagina.locator('.foot-note.fim').waitFor();
  await pagina.evaluate(() => document.fonts.ready);
  await em_repouso(pagina);
  if (relogio) await pagina.clock.pauseAt(new Date('2026-10-29T15:01:00Z'));
  const conferir_limpeza = async () => {
    const violacoes = await pagina.evaluate(() => window.__violacoes);
    assert.deepEqual([...problemas, ...violacoes], []);
  };
  return { contexto, pagina, conferir_limpeza, politica: resposta.headers()['content-security-policy'] };
}

// Every rule axe checks holds, whatever the impact it gives a violation.
export async function sem_violacoes(pagina, rotulo = '') {
  const { violations } = await new AxeBuilder({ page: pagina }).analyze();
  const vistas = violations.map((v) => `${rotulo}${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  assert.deepEqual(vistas, []);
}

// What must hold at every window size, whatever the language: the page never scrolls, and
// no text of the title bar, of a button or of a figure or heading is cut.
export async function sem_cortes(pagina) {
  return pagina.evaluate(() => {
    const problemas = [];
    const pagina_rola = document.scrollingElement;
    if (pagina_rola.scrollHeight > innerHeight || pagina_rola.scrollWidth > innerWidth) problemas.push('the page scrolls');
    for (const area of document.querySelectorAll('.scroll')) {
      if (area.scrollWidth > area.clientWidth) problemas.push('a scroll area is wider than the window');
      // Scrolled to its end, the content keeps the column's bottom spacing above the footer.
      const coluna = area.querySelector(':scope > .wrap');
      if (!coluna?.lastElementChild || area.scrollHeight <= area.clientHeight) continue;
      const onde = area.scrollTop;
      area.scrollTop = area.scrollHeight;
      const folga = area.getBoundingClientRect().bottom - coluna.lastElementChild.getBoundingClientRect().bottom;
      area.scrollTop = onde;
      const espaco = parseFloat(getComputedStyle(coluna).paddingBottom);
      if (folga < espaco - 0.5) problemas.push(`the end of the content is ${folga}px above the footer, not ${espaco}px`);
    }
    const descrever = (e) => `${e.tagName.toLowerCase()}.${e.className} "${e.textContent.trim().slice(0, 40)}"`;
    const vistos = document.querySelectorAll(
      '.titlebar *, button, .sv, .sk, .chip, .ft-l, .fromto b, .lcat-d, .dn, .foot-note, .stat, .pronto-cab h1, .pronto-cab p',
    );
    for (const e of vistos) {
      const estilo = getComputedStyle(e);
      if (estilo.display === 'none' || estilo.display === 'inline' || e.closest('svg')) continue;
      if (e.scrollWidth > e.clientWidth + 1) problemas.push(`wider than its box: ${descrever(e)}`);
      if (e.scrollHeight > e.clientHeight + 1 && estilo.overflowY !== 'visible') problemas.push(`cut: ${descrever(e)}`);
      const caixa = e.getBoundingClientRect();
      if (caixa.width > 0 && (caixa.left < -0.5 || caixa.right > innerWidth + 0.5)) problemas.push(`off the window: ${descrever(e)}`);
    }
    return problemas;
  });
}

export async function capturar(pagina, nome) {
  const caminho = join(CAPTURAS, `${nome}.png`);
  await pagina.screenshot({ path: caminho });
  return caminho;
}
