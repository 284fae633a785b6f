// The start screen's first frame is drawn in the page's own faces, in every language: each
// face the screen uses once it has settled was already loaded when the page first put
// anything into its root. A face that arrives later means a first frame in a fallback
// family that changes a moment after (and, in WebKitGTK, a slow first frame).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { IDIOMAS, abrir, iniciar } from './pagina.mjs';

// Notes the faces that are loaded at the moment the root first gets content.
const VIGIA_DO_PRIMEIRO_QUADRO = `
new MutationObserver((mudancas, vigia) => {
  const raiz = document.getElementById('root');
  if (!raiz || !raiz.firstChild) return;
  vigia.disconnect();
  window.__faces_no_primeiro_quadro = [...document.fonts]
    .filter((f) => f.status === 'loaded')
    .map((f) => f.family + ' ' + f.weight + ' ' + f.unicodeRange);
}).observe(document, { childList: true, subtree: true });`;

let ambiente;

before(async () => {
  ambiente = await iniciar();
});

after(async () => {
  await ambiente?.fechar();
});

describe('first frame', () => {
  for (const codigo of IDIOMAS) {
    it(`${codigo}: every face of the start screen is ready before the first render`, async () => {
      const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
        armazenado: { idioma: codigo },
        antes: VIGIA_DO_PRIMEIRO_QUADRO,
      });
      try {
        const { antes, depois } = await pagina.evaluate(() => ({
          antes: window.__faces_no_primeiro_quadro,
          depois: [...document.fonts]
            .filter((f) => f.status !== 'unloaded')
            .map((f) => f.family + ' ' + f.weight + ' ' + f.unicodeRange),
        }));
        assert.ok(Array.isArray(antes), 'the root never got content');
        assert.ok(depois.some((f) => f.startsWith('Inter ')), 'the screen uses no Inter face at all');
        assert.deepEqual(
          depois.filter((f) => !antes.includes(f)),
          [],
          'faces loaded only after the first render',
        );
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }
});
