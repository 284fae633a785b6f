// Both flows on the sample data with the keyboard alone (Tab, Enter, Space), as someone who
// cannot use a mouse runs them: the focus never falls to the page's body, and each view
// that replaces another hands it on (the new screen's heading, the progress card's cancel
// button, the error box, the preview's heading, the finished view's heading); the folder
// picker keeps it while it waits. Behind a stand-in shell, two quick presses on a folder
// picker open one picker and start one dry run.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, casca, frase, iniciar, medicao, preencher, variante } from './pagina.mjs';

let ambiente;

before(async () => {
  ambiente = await iniciar();
});

after(async () => {
  await ambiente?.fechar();
});

// The focused element, told apart by what a test checks of it.
function foco(pagina) {
  return pagina.evaluate(() => {
    const e = document.activeElement;
    if (!e || e === document.body) return 'body';
    const papel = e.getAttribute('role');
    return `${e.tagName.toLowerCase()}${papel ? `[${papel}]` : ''} ${e.textContent.trim()}`;
  });
}

// Presses Tab until the focus reaches `seletor`, checking at each stop that it is somewhere.
async function tab_ate(pagina, seletor) {
  for (let i = 0; i < 60; i++) {
    await pagina.keyboard.press('Tab');
    assert.notEqual(await foco(pagina), 'body', `Tab left the focus on the body on the way to ${seletor}`);
    if (await pagina.evaluate((s) => document.activeElement.matches(s), seletor)) return;
  }
  assert.fail(`Tab never reached ${seletor}`);
}

async function foco_em(pagina, esperado, onde) {
  await pagina.waitForFunction((e) => document.activeElement?.textContent.trim() === e, esperado, { timeout: 10_000 }).catch(() => {});
  assert.equal((await foco(pagina)).replace(/^[^ ]+ /, ''), esperado, onde);
}

describe('keyboard alone', () => {
  for (const [codigo, largura, altura] of [
    ['pt-BR', 1280, 800],
    ['ar', 1024, 560],
  ]) {
    it(`${codigo}, ${largura}x${altura}: both flows, the focus handed on at every change of view`, async () => {
      // The page's clock stands still: each wait of the sample data ends when `avancar` says.
      const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, { locale: codigo, largura, altura, armazenado: { idioma: codigo }, relogio: true });
      const avancar = (ms) => pagina.clock.runFor(ms);
      const f = (id) => frase(codigo, id);
      try {
        assert.equal(await foco(pagina), `h1 ${f('inicio-h1')}`, 'the start screen opens with its heading focused');

        // Old PC.
        await tab_ate(pagina, '.opt:first-child');
        await pagina.keyboard.press('Enter');
        await foco_em(pagina, f('antigo-h1'), 'old PC: its heading');
        assert.equal(await pagina.locator('.lendo[role=status]').count(), 1, 'measuring is a status');
        await avancar(900);
        await pagina.locator('.lcats').waitFor();
        await tab_ate(pagina, '.cbox');
        await pagina.keyboard.press(' ');
        assert.equal(await pagina.locator('.cbox').first().getAttribute('aria-checked'), 'false');
        await pagina.keyboard.press(' ');
        assert.equal(await pagina.locator('.cbox').first().getAttribute('aria-checked'), 'true');
        await tab_ate(pagina, 'button.dest');
        await pagina.keyboard.press('Enter');
        await pagina.locator('button.dest.on').waitFor();
        assert.match(await foco(pagina), /^button /, 'the picker keeps the focus');
        await tab_ate(pagina, '.btn-primary');
        await pagina.keyboard.press('Enter');
        await foco_em(pagina, f('btn-cancelar'), 'building: the cancel button');
        await avancar(3 * 70);
        await pagina.waitForFunction(() => document.querySelector('.bar[role=progressbar]')?.hasAttribute('aria-valuenow'));
        await pagina.keyboard.press('Enter');
        await avancar(70);
        await foco_em(pagina, f('err-cancelado'), 'cancelled: the error box');
        assert.match(await foco(pagina), /^div\[alert\] /);
        await tab_ate(pagina, '.btn-primary');
        await pagina.keyboard.press('Enter');
        await avancar(40 * 70);
        await pagina.locator('.pronto-cab').waitFor();
        // The sample build leaves one file out.
        const um = preencher('pronto-h-parcial', variante(codigo, 'pronto-h-parcial', codigo === 'ar' ? 'one' : '1'), { qtd: '1' });
        await foco_em(pagina, um, 'package ready: its heading');
        await tab_ate(pagina, '.foot .btn-ghost');
        await pagina.keyboard.press('Enter');
        await foco_em(pagina, f('inicio-h1'), 'back at the start: its heading');

        // New PC.
        await tab_ate(pagina, '.opt:last-child');
        await pagina.keyboard.press('Enter');
        await foco_em(pagina, f('novo-h1'), 'new PC: its heading');
        await tab_ate(pagina, 'button.dest');
        await pagina.keyboard.press('Enter');
        await pagina.locator('.lendo[role=status]').waitFor();
        assert.equal(await pagina.locator('button.dest').getAttribute('aria-disabled'), 'true');
        assert.match(await foco(pagina), /^button /, 'the picker keeps the focus while the package is checked');
        await avancar(800);
        await pagina.locator('.fromto').waitFor();
        // The preview is announced: its heading, the from/to card, takes the focus from the picker.
        await pagina.waitForFunction(() => document.activeElement?.matches('.fromto'), null, { timeout: 10_000 }).catch(() => {});
        assert.match(await foco(pagina), /^div\[heading\] /, 'preview: its heading');
        assert.equal(await pagina.evaluate(() => document.activeElement.className), 'card fromto');
        await tab_ate(pagina, '.btn-primary');
        await pagina.keyboard.press('Enter');
        await foco_em(pagina, f('btn-cancelar'), 'receiving: the cancel button');
        await avancar(20 * 70);
        await pagina.waitForFunction(() => document.querySelector('.bar[role=progressbar]')?.hasAttribute('aria-valuenow'));
        await avancar(20 * 70);
        await pagina.locator('.pronto-cab').waitFor();
        await foco_em(pagina, f('rel-h'), 'report: its heading');
        await tab_ate(pagina, '.task');
        await pagina.keyboard.press(' ');
        assert.equal(await pagina.locator('.task.done').count(), 1);
        await tab_ate(pagina, '.foot .btn-ghost');
        await pagina.keyboard.press('Enter');
        await foco_em(pagina, f('inicio-h1'), 'back at the start again');
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }

  const MEDICAO = medicao((_, i) => ({ pasta: '', arquivos: 1, bytes: i < 7 ? 1024 : 0 }));

  it('opens one picker and starts one dry run for quick presses on either screen', async () => {
    const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
      armazenado: { idioma: 'pt-BR' },
      antes: casca({ analisar: [{ ok: true, valor: MEDICAO }], 'dialogo|abrir': ['pendente', 'pendente'], planejar: ['pendente'] }),
    });
    const chamadas = (nome) => pagina.evaluate((n) => window.__chamadas.filter(([c]) => c === n).length, nome);
    const responder = (nome, valor) => pagina.evaluate(([n, v]) => window.__responder(n, true, v), [nome, valor]);
    try {
      await pagina.locator('.opt').first().click();
      await pagina.locator('.lcats').waitFor();
      await pagina.locator('button.dest').dblclick();
      await pagina.waitForFunction(() => window.__chamadas.some(([c]) => c === 'dialogo|abrir'));
      await pagina.locator('button.dest').click();
      assert.equal(await chamadas('dialogo|abrir'), 1, 'old PC: one picker');
      await responder('dialogo|abrir', 'F:\\');
      await pagina.locator('button.dest.on').waitFor();
      await pagina.locator('.eyebrow .link').click();

      await pagina.locator('.opt').nth(1).click();
      await pagina.locator('button.dest').dblclick();
      await pagina.waitForFunction(() => window.__chamadas.filter(([c]) => c === 'dialogo|abrir').length === 2);
      await responder('dialogo|abrir', 'E:\\Ulvane Trasmov - PC-VELHO - 2026-01-02 10h00');
      await pagina.locator('.lendo').waitFor();
      // Waiting, the picker is marked disabled for assistive technology; press it anyway.
      await pagina.locator('button.dest').dblclick({ force: true });
      assert.deepEqual([await chamadas('dialogo|abrir'), await chamadas('planejar')], [2, 1], 'new PC: one picker, one dry run');
      await conferir_limpeza();
    } finally {
      await contexto.close();
    }
  });
});
