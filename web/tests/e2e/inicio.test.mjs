// The built page in Debian's Chromium, served with the shell's content security policy,
// on sample data (no shell bridge) and once behind the injected bridge with a stand-in
// shell: no console error, no policy violation, the start screen in three languages and
// both themes, and no accessibility violation.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { WEB, abrir as abrir_em, capturar, frase, iniciar, sem_violacoes } from './pagina.mjs';

// The shell's side of the bridge, as far as the frame needs it: it records every call
// and answers it a moment later through the receiver the injected script installs.
const CASCA_FALSA = `
window.__chamadas = [];
window.webkit = { messageHandlers: { ulvane: { postMessage(texto) {
  const m = JSON.parse(texto);
  window.__chamadas.push([m.nome, m.args]);
  const valor = m.nome === 'sobre' ? { url: 'https://exemplo.invalid', versao: '9.9.9' }
    : m.nome === 'definir_idioma' ? m.args.codigo : null;
  setTimeout(() => window.__ULVANE_RECEBER__(JSON.stringify({ tipo: 'resposta', id: m.id, ok: true, valor })), 0);
} } } };`;
const PONTE_INJETADA = readFileSync(join(WEB, 'ponte', 'injetada.js'), 'utf8');

let ambiente;
let servidor;

before(async () => {
  ambiente = await iniciar();
  servidor = ambiente.servidor;
});

after(async () => {
  await ambiente?.fechar();
});

const abrir = ({ casca = false, ...opcoes } = {}) =>
  abrir_em(ambiente, { ...opcoes, antes: casca ? `${CASCA_FALSA}\n${PONTE_INJETADA}` : null });

describe('start screen', () => {
  const casos = [
    { locale: 'pt-BR', codigo: 'pt-BR', dir: 'ltr', esquema: 'light', fonte: 'Inter' },
    { locale: 'pt-BR', codigo: 'pt-BR', dir: 'ltr', esquema: 'dark', fonte: 'Inter' },
    { locale: 'en-GB', codigo: 'en', dir: 'ltr', esquema: 'light', fonte: 'Inter' },
    { locale: 'en-GB', codigo: 'en', dir: 'ltr', esquema: 'dark', fonte: 'Inter' },
    { locale: 'ar-EG', codigo: 'ar', dir: 'rtl', esquema: 'light', fonte: 'IBM Plex Sans Arabic' },
    { locale: 'ar-EG', codigo: 'ar', dir: 'rtl', esquema: 'dark', fonte: 'IBM Plex Sans Arabic' },
  ];

  for (const c of casos) {
    it(`${c.codigo}, ${c.esquema}`, async () => {
      const { contexto, pagina, conferir_limpeza } = await abrir({ locale: c.locale, esquema: c.esquema });
      try {
        const raiz = await pagina.evaluate(() => ({
          lang: document.documentElement.lang,
          dir: document.documentElement.dir,
          classes: document.documentElement.className,
          tema: localStorage.getItem('tema'),
          idioma: localStorage.getItem('idioma'),
        }));
        assert.deepEqual(raiz, {
          lang: c.codigo,
          dir: c.dir,
          classes: c.esquema === 'dark' ? 'dark' : 'light',
          tema: null,
          idioma: null,
        });
        assert.equal(await pagina.locator('h1').textContent(), frase(c.codigo, 'inicio-h1'));
        assert.equal(await pagina.locator('.foot-note.fim').textContent(), 'Ulvane Trasmov 0.1.1');
        assert.equal(
          await pagina.getByRole('button', { name: frase(c.codigo, 'tb-tema') }).count(),
          1,
          'theme button named in the page language',
        );

        const carregadas = await pagina.evaluate(() =>
          [...document.fonts].filter((f) => f.status === 'loaded').map((f) => `${f.family.replace(/"/g, '')} ${f.weight}`),
        );
        assert.ok(carregadas.some((f) => f.startsWith(c.fonte)), `${c.fonte} not loaded: ${carregadas}`);
        assert.ok(carregadas.includes('Montserrat 500'), `wordmark face not loaded: ${carregadas}`);
        assert.equal(await pagina.locator('img.logo').evaluate((i) => i.naturalWidth), 367);

        // Logical sides: the bar and the choices mirror by themselves in Arabic.
        const lados = await pagina.evaluate(() => {
          const x = (s) => document.querySelector(s).getBoundingClientRect();
          return {
            logo_a_esquerda: x('.lockup').left < x('.winctl').left,
            antigo_a_esquerda: x('.opt:first-child').left < x('.opt:last-child').left,
            versao_a_direita: x('.foot-note.fim').left > x('.foot-note').left,
          };
        });
        const ltr = c.dir === 'ltr';
        assert.deepEqual(lados, { logo_a_esquerda: ltr, antigo_a_esquerda: ltr, versao_a_direita: ltr });

        // Arabic letters join: no tracking except on the Latin wordmark, and no Inter features.
        const tipografia = await pagina.evaluate(() => ({
          eyebrow: getComputedStyle(document.querySelector('.eyebrow')).letterSpacing,
          wordmark: getComputedStyle(document.querySelector('.wordmark')).letterSpacing,
          recursos: getComputedStyle(document.body).fontFeatureSettings,
        }));
        assert.deepEqual(
          tipografia,
          c.codigo === 'ar'
            ? { eyebrow: 'normal', wordmark: '2.3px', recursos: 'normal' }
            : { eyebrow: '0.72px', wordmark: '2.3px', recursos: '"cv11", "ss01"' },
        );

        await sem_violacoes(pagina);
        await capturar(pagina, `inicio-${c.codigo}-${c.esquema}`);
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }
});

describe('content security policy', () => {
  it('is sent with the document, one hash per script file, and refuses inline script', async () => {
    const { contexto, pagina, politica } = await abrir();
    try {
      const script_src = politica.split('; ').find((d) => d.startsWith('script-src '));
      const fontes = script_src.split(' ').slice(1);
      assert.equal(fontes[0], "'self'");
      assert.deepEqual(fontes.slice(1), servidor.hashes);
      assert.ok(servidor.hashes.length >= 2, 'the main module and the window module');
      for (const h of servidor.hashes) assert.match(h, /^'sha256-[A-Za-z0-9+/]{43}='$/);
      const rodou = await pagina.evaluate(async () => {
        const s = document.createElement('script');
        s.textContent = 'window.__rodou = true';
        document.head.append(s);
        await new Promise((r) => setTimeout(r, 50));
        return window.__rodou === true;
      });
      assert.equal(rodou, false);
      const violacoes = await pagina.evaluate(() => window.__violacoes);
      assert.deepEqual(violacoes.map((v) => v.split(' ')[0]), ['script-src-elem']);
    } finally {
      await contexto.close();
    }
  });
});

describe('inside the shell', () => {
  it('talks to the shell in order, loads the window module on demand and drags only from the bare bar', async () => {
    const { contexto, pagina, conferir_limpeza } = await abrir({ locale: 'en-US', casca: true });
    const modulos_da_janela = [];
    pagina.on('request', (r) => {
      if (/\/assets\/casca-janela-[^/]+\.js$/.test(r.url())) modulos_da_janela.push(r.url());
    });
    // The calls recorded since the last look, taken out of the record.
    const chamadas = () => pagina.evaluate(() => window.__chamadas.splice(0));
    try {
      assert.equal(await pagina.locator('.foot-note.fim').textContent(), 'Ulvane Trasmov 9.9.9');
      assert.deepEqual(await chamadas(), [
        ['definir_idioma', { codigo: 'en' }],
        ['sobre', {}],
      ]);

      assert.deepEqual(modulos_da_janela, []);
      await pagina.getByRole('button', { name: frase('en', 'win-minimizar') }).click();
      await pagina.getByRole('button', { name: frase('en', 'win-maximizar') }).click();
      await pagina.waitForFunction(() => window.__chamadas.length >= 2);
      assert.deepEqual(await chamadas(), [
        ['janela|minimizar', { janela: 'main' }],
        ['janela|alternar_maximizar', { janela: 'main' }],
      ]);
      assert.equal(modulos_da_janela.length, 1);

      const caixa = async (seletor) => pagina.locator(seletor).first().boundingBox();
      const chip = await caixa('.src-chip');
      const acoes = await caixa('.tb-actions');
      const barra_livre = { x: (chip.x + chip.width + acoes.x) / 2, y: chip.y + chip.height / 2 };
      await pagina.mouse.click(barra_livre.x, barra_livre.y);
      await pagina.waitForFunction(() => window.__chamadas.length >= 1);
      assert.deepEqual(await chamadas(), [['janela|arrastar', { janela: 'main' }]]);

      for (const seletor of ['.logo', '.wordmark', '.src-chip', '.tb-btn']) {
        await pagina.locator(seletor).first().click();
      }
      await pagina.mouse.dblclick(barra_livre.x, barra_livre.y);
      await pagina.waitForFunction(() => window.__chamadas.length >= 2);
      assert.deepEqual(await chamadas(), [
        ['janela|arrastar', { janela: 'main' }],
        ['janela|alternar_maximizar_interno', { janela: 'main' }],
      ]);
      await conferir_limpeza();
    } finally {
      await contexto.close();
    }
  });
});

describe('frame', () => {
  it('remembers the chosen theme and language across a reload', async () => {
    const { contexto, pagina, conferir_limpeza } = await abrir({ locale: 'pt-BR', esquema: 'dark' });
    try {
      await pagina.getByRole('button', { name: frase('pt-BR', 'tb-tema') }).click();
      await pagina.getByRole('combobox', { name: frase('pt-BR', 'tb-idioma') }).selectOption('en');
      const depois = await pagina.evaluate(() => [document.documentElement.className, document.documentElement.lang]);
      assert.deepEqual(depois, ['light', 'en']);
      await pagina.reload();
      await pagina.locator('section.screen h1').waitFor();
      const guardado = await pagina.evaluate(() => ({
        classes: document.documentElement.className,
        lang: document.documentElement.lang,
        tema: localStorage.getItem('tema'),
        idioma: localStorage.getItem('idioma'),
      }));
      assert.deepEqual(guardado, { classes: 'light', lang: 'en', tema: 'claro', idioma: 'en' });
      assert.equal(await pagina.locator('h1').textContent(), frase('en', 'inicio-h1'));
      await conferir_limpeza();
    } finally {
      await contexto.close();
    }
  });

  it('goes to a flow and back to the start screen', async () => {
    const { contexto, pagina, conferir_limpeza } = await abrir();
    try {
      await pagina.getByRole('button', { name: frase('pt-BR', 'op-antigo-t') }).click();
      await pagina.getByRole('button', { name: frase('pt-BR', 'btn-inicio') }).click();
      await pagina.getByRole('button', { name: frase('pt-BR', 'op-novo-t') }).waitFor();
      await conferir_limpeza();
    } finally {
      await contexto.close();
    }
  });

  it('draws Japanese with the CJK face the setup installs, not with boxes', async () => {
    const { contexto, pagina, conferir_limpeza } = await abrir({ locale: 'ja', armazenado: { idioma: 'ja' } });
    try {
      const cdp = await contexto.newCDPSession(pagina);
      await cdp.send('DOM.enable');
      await cdp.send('CSS.enable');
      const { root } = await cdp.send('DOM.getDocument');
      const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: 'h1' });
      const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
      const faces = fonts.map((f) => f.familyName);
      // Latin letters and digits in Inter, the Japanese ones in Noto Sans CJK JP.
      assert.ok(faces.includes('Noto Sans CJK JP'), `h1 drawn with ${faces}`);
      assert.ok(faces.every((f) => f.startsWith('Inter') || f === 'Noto Sans CJK JP'), `h1 drawn with ${faces}`);
      await conferir_limpeza();
    } finally {
      await contexto.close();
    }
  });

  it('fits the smallest window without scrolling the page', async () => {
    const { contexto, pagina, conferir_limpeza } = await abrir({ largura: 1024, altura: 560 });
    try {
      const medidas = await pagina.evaluate(() => ({
        lead: getComputedStyle(document.querySelector('.lead')).display,
        promessas: getComputedStyle(document.querySelector('.promises')).display,
        rodape: document.querySelector('.foot').getBoundingClientRect().height,
        rola_a_pagina: document.scrollingElement.scrollHeight > innerHeight,
        rodape_visivel: document.querySelector('.foot').getBoundingClientRect().bottom <= innerHeight,
      }));
      assert.deepEqual(medidas, {
        lead: 'none',
        promessas: 'none',
        rodape: 64,
        rola_a_pagina: false,
        rodape_visivel: true,
      });
      await capturar(pagina, 'inicio-pt-BR-1024x560');
      await conferir_limpeza();
    } finally {
      await contexto.close();
    }
  });
});
