// The keyboard focus mark on every control the Tab key reaches, on the start screen, the
// old PC's list, the package-ready view and the receive report, in the light and the dark
// theme: the mark is drawn, and its brand ring stands out at 3:1 or more both from the
// band inside it and from the background around it. The lowest figures are printed.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, iniciar } from './pagina.mjs';

let ambiente;

before(async () => {
  ambiente = await iniciar();
});

after(async () => {
  await ambiente?.fechar();
});

// Runs in the page: the focused control's mark and the two contrasts of its ring.
function medir_a_marca() {
  const rgba = (texto) => {
    const [r, g, b, a = 1] = texto.match(/[\d.]+/g).map(Number);
    return { r, g, b, a };
  };
  const sobre = (cima, baixo) => ({
    r: cima.r * cima.a + baixo.r * (1 - cima.a),
    g: cima.g * cima.a + baixo.g * (1 - cima.a),
    b: cima.b * cima.a + baixo.b * (1 - cima.a),
    a: 1,
  });
  const luminancia = ({ r, g, b }) => {
    const canal = (c) => {
      const s = c / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * canal(r) + 0.7152 * canal(g) + 0.0722 * canal(b);
  };
  const contraste = (x, y) => {
    const [claro, escuro] = [luminancia(x), luminancia(y)].sort((p, q) => q - p);
    return (claro + 0.05) / (escuro + 0.05);
  };
  // What shows behind an element: every background from the document down, each laid
  // over the ones below it.
  const fundo_de = (elemento) => {
    const camadas = [];
    for (let e = elemento; e; e = e.parentElement) camadas.push(rgba(getComputedStyle(e).backgroundColor));
    return camadas.reverse().reduce((baixo, cima) => sobre(cima, baixo), { r: 255, g: 255, b: 255, a: 1 });
  };

  const ativo = document.activeElement;
  // The language menu's select is laid invisibly over its control, which carries the mark.
  const marcado = ativo.matches('.tb-lang select') ? ativo.closest('.tb-lang') : ativo;
  const sombras = getComputedStyle(marcado).boxShadow.match(/rgba?\([^)]+\)/g) ?? [];
  if (sombras.length !== 2) return { controle: ativo.outerHTML.slice(0, 60), sem_marca: true };
  const faixa = rgba(sombras[0]);
  const fora = fundo_de(marcado.parentElement);
  const anel = sobre(rgba(sombras[1]), fora);
  return {
    controle: `${ativo.tagName.toLowerCase()}.${ativo.className}`,
    contra_a_faixa: contraste(anel, faixa),
    contra_o_fundo: contraste(anel, fora),
  };
}

// Tabs through the screen once and measures the mark of each control reached.
async function percorrer_com_tab(pagina) {
  // Tab goes on from the focused element: start from the top of the page instead.
  await pagina.evaluate(() => {
    const raiz = document.querySelector('.app');
    raiz.tabIndex = -1;
    raiz.focus();
  });
  const medidas = [];
  const vistos = new Set();
  for (let i = 0; i < 40; i++) {
    await pagina.keyboard.press('Tab');
    const id = await pagina.evaluate(() => {
      const e = document.activeElement;
      if (!e || e === document.body) return null;
      e.dataset.visto ??= String(Math.random());
      return e.dataset.visto;
    });
    if (id === null || vistos.has(id)) break;
    vistos.add(id);
    medidas.push(await pagina.evaluate(medir_a_marca));
  }
  return medidas;
}

describe('focus mark', () => {
  for (const esquema of ['light', 'dark']) {
    it(`${esquema}: drawn on every control, its ring at 3:1 or more`, async (t) => {
      const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, { esquema, armazenado: { idioma: 'pt-BR' } });
      try {
        const medidas = [];
        medidas.push(...(await percorrer_com_tab(pagina)));
        await pagina.locator('.opt').first().click();
        await pagina.locator('.lcats').waitFor();
        await pagina.locator('button.dest').click();
        await pagina.locator('button.dest.on').waitFor();
        // A chosen row: its check box sits on the row's brand tint.
        medidas.push(...(await percorrer_com_tab(pagina)));
        await pagina.locator('.btn-primary').click();
        await pagina.locator('.feito').waitFor({ timeout: 10_000 });
        medidas.push(...(await percorrer_com_tab(pagina)));
        await pagina.locator('.foot .end .btn-ghost').click();
        await pagina.locator('.opt').nth(1).click();
        await pagina.locator('button.dest').click();
        await pagina.locator('.btn-primary').click();
        await pagina.locator('.task').first().waitFor({ timeout: 10_000 });
        medidas.push(...(await percorrer_com_tab(pagina)));

        const controles = new Set(medidas.map((m) => m.controle));
        for (const esperado of ['select.', 'button.tb-btn', 'button.close', 'button.opt', 'span.cbox on', 'button.dest on', 'button.btn btn-outline fim', 'div.task todo']) {
          assert.ok(controles.has(esperado), `${esperado} not reached by Tab: ${[...controles]}`);
        }
        assert.deepEqual(medidas.filter((m) => m.sem_marca), [], 'a control without the mark');
        const abaixo = medidas.filter((m) => m.contra_a_faixa < 3 || m.contra_o_fundo < 3);
        assert.deepEqual(abaixo, []);
        const menor = (campo) => Math.min(...medidas.map((m) => m[campo])).toFixed(2);
        t.diagnostic(`${esquema}: lowest ring contrast ${menor('contra_a_faixa')}:1 against the band, ${menor('contra_o_fundo')}:1 against the background, over ${medidas.length} controls`);
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }
});
