// The start screen's first frame is already the settled one, in every language and theme:
// each face the screen uses once it has settled was loaded when the page's root first
// stood in the document with content, and the theme classes were on the root element.
// A face that arrives later means a first frame in a fallback family that changes a
// moment after (and, in WebKitGTK, a slow first frame); a theme class set later means a
// first frame in the system's colours that flips a moment after.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { IDIOMAS, WEB, abrir, iniciar } from './pagina.mjs';

const VIGIA_DO_PRIMEIRO_QUADRO = readFileSync(join(WEB, 'tests', 'webkit', 'vigia-do-primeiro-quadro.js'), 'utf8');

let ambiente;

before(async () => {
  ambiente = await iniciar();
});

after(async () => {
  await ambiente?.fechar();
});

async function primeiro_quadro(opcoes) {
  const aberta = await abrir(ambiente, { ...opcoes, antes: VIGIA_DO_PRIMEIRO_QUADRO });
  const quadro = await aberta.pagina.evaluate(() => window.__primeiro_quadro);
  assert.ok(quadro, 'the root never got content');
  return { ...aberta, quadro };
}

describe('first frame', () => {
  for (const codigo of IDIOMAS) {
    it(`${codigo}: every face of the start screen is ready before the first render`, async () => {
      const { contexto, pagina, conferir_limpeza, quadro } = await primeiro_quadro({ armazenado: { idioma: codigo } });
      try {
        const depois = await pagina.evaluate(() =>
          [...document.fonts]
            .filter((f) => f.status !== 'unloaded')
            .map((f) => `${f.family} ${f.weight} ${f.unicodeRange}`),
        );
        assert.ok(depois.some((f) => f.startsWith('Inter ')), 'the screen uses no Inter face at all');
        assert.deepEqual(
          depois.filter((f) => !quadro.faces.includes(f)),
          [],
          'faces loaded only after the first render',
        );
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }

  // A stored choice wins over the system's preference, and no choice follows it.
  const TEMAS = [
    { guardado: 'escuro', esquema: 'light', classes: 'dark', fundo: 'rgb(10, 10, 15)' },
    { guardado: 'claro', esquema: 'dark', classes: 'light', fundo: 'rgb(248, 248, 250)' },
    { guardado: null, esquema: 'dark', classes: 'dark', fundo: 'rgb(10, 10, 15)' },
    { guardado: null, esquema: 'light', classes: 'light', fundo: 'rgb(248, 248, 250)' },
  ];
  for (const t of TEMAS) {
    it(`stored theme ${t.guardado ?? 'none'} on a ${t.esquema} system: the first frame is ${t.classes}`, async () => {
      const armazenado = t.guardado ? { tema: t.guardado } : {};
      const { contexto, conferir_limpeza, quadro } = await primeiro_quadro({ esquema: t.esquema, armazenado });
      try {
        assert.deepEqual({ classes: quadro.classes, fundo: quadro.fundo }, { classes: t.classes, fundo: t.fundo });
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }
});
