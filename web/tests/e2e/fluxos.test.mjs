// Both flows on the sample data, as a user runs them in a plain browser: the old PC
// (measure, choose, build, cancel, build again, package ready) and the new PC (choose
// the package, preview, receive, report). Each state a user sees is captured in pt-BR
// light, en dark and ar at 1280x800 and 1024x560, and checked with axe at 1280x800 (the
// cards that wait on the sample data in casca.test.mjs); in every one of the nine
// languages, at the smallest window, the page never scrolls and no text of the title
// bar, of a button or of a figure is cut; the progress card and the error box bring
// themselves wholly into view, clear of the title bar and the footer.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { IDIOMAS, abrir, capturar, em_repouso, frase, iniciar, sem_cortes, sem_violacoes } from './pagina.mjs';

let ambiente;

before(async () => {
  ambiente = await iniciar();
});

after(async () => {
  await ambiente?.fechar();
});

// axe schedules its own timers; nothing of the page's is pending when this is called. On a
// loaded machine the running clock can pass the moment to stop at before the stop arrives:
// then it is read again.
async function com_o_relogio_andando(pagina, fazer) {
  await pagina.clock.resume();
  await fazer();
  for (;;) {
    try {
      return await pagina.clock.pauseAt((await pagina.evaluate(() => Date.now())) + 1000);
    } catch (erro) {
      if (!/to the past/.test(erro.message)) throw erro;
    }
  }
}

// A card that brings itself into view stands wholly inside the scroll area, clear of the
// title bar above and the footer below by the room its scroll margins keep.
async function inteiro_na_vista(pagina, seletor) {
  const { cima, baixo } = await pagina.locator(seletor).evaluate((e) => {
    const area = e.closest('.scroll').getBoundingClientRect();
    const caixa = e.getBoundingClientRect();
    return { cima: caixa.top - area.top, baixo: area.bottom - caixa.bottom };
  });
  assert.ok(cima >= 12 && baixo >= 12, `${seletor}: ${cima}px below the top of the scroll area, ${baixo}px above its bottom`);
}

// A state in which a wait of the sample data is pending. axe needs the page's timers
// running, which would end the wait: these cards are checked by casca.test.mjs, which
// holds them open behind a stand-in shell.
const ESPERANDO = true;

// One run of both flows; `estado` is called at each state a user sees, with the part
// of the screen that state is about. The page's clock stands still: each wait of the
// sample data (900 ms measuring, 800 ms checking, 40 steps of 70 ms copying) ends when
// `avancar` lets that much time pass, so every state holds for its capture.
async function percorrer(pagina, codigo, estado) {
  const avancar = (ms) => pagina.clock.runFor(ms);
  const contagem = () => pagina.locator('.andamento .num').textContent();

  // Old PC.
  await pagina.locator('.opt').first().click();
  await pagina.locator('.lendo').waitFor();
  await em_repouso(pagina);
  await estado('antigo-medindo', null, ESPERANDO);
  await avancar(900);
  await pagina.locator('.lcats').waitFor();
  const caixas = pagina.locator('.lcats [role=checkbox]');
  assert.equal(await caixas.count(), 9);
  assert.equal(await pagina.locator('.lcats [role=checkbox][aria-checked=true]').count(), 9, 'every sample category preselected');
  assert.equal(await pagina.locator('.btn-primary').isDisabled(), true);
  assert.equal(await pagina.locator('.acoes > .muted.small:not(.fim)').textContent(), frase(codigo, 'destino-falta'));
  await em_repouso(pagina);
  await estado('antigo-escolha');

  // Unticking a category takes its size off the selected total.
  const total = await pagina.locator('.card .acoes .fim').textContent();
  await pagina.locator('.lcat').nth(2).click();
  assert.equal(await caixas.nth(2).getAttribute('aria-checked'), 'false');
  assert.notEqual(await pagina.locator('.card .acoes .fim').textContent(), total);
  await pagina.locator('.lcat').nth(2).click();

  await pagina.locator('button.dest').click();
  await pagina.locator('button.dest.on').waitFor();
  assert.equal(await pagina.locator('button.dest .dn').textContent(), 'E:\\');
  assert.equal(await pagina.getByText(frase(codigo, 'destino-falta')).count(), 0, 'the hint goes once a destination is chosen');
  await estado('antigo-destino', 'button.dest');

  await pagina.locator('.btn-primary').click();
  await pagina.locator('.andamento').waitFor();
  assert.equal(await contagem(), '', 'no counts before the first update');
  await avancar(3 * 70);
  await pagina.waitForFunction(() => document.querySelector('.andamento .num')?.textContent !== '');
  await inteiro_na_vista(pagina, '.andamento');
  assert.equal(await pagina.locator('.lcats ~ .card .btn-primary').count(), 0, 'the card takes the action row’s place');
  assert.equal(await pagina.locator('.eyebrow .link').isDisabled(), true);
  await estado('antigo-montando', '.andamento', ESPERANDO);
  await pagina.locator('.andamento .btn-ghost').click();
  await avancar(70);
  await pagina.locator('.erro-box').waitFor();
  await inteiro_na_vista(pagina, '.erro-box');
  assert.equal(await pagina.locator('.erro-box').textContent(), frase(codigo, 'err-cancelado'));
  assert.equal(await pagina.locator('.andamento').count(), 0);
  assert.equal(await pagina.locator('.eyebrow .link').isDisabled(), false);
  await estado('antigo-cancelado', '.erro-box');

  await pagina.locator('.btn-primary').click();
  await pagina.locator('.erro-box').waitFor({ state: 'detached' });
  await avancar(40 * 70);
  await pagina.locator('.feito').waitFor();
  assert.equal(await pagina.locator('.scroll').evaluate((s) => s.scrollTop), 0, 'the package-ready view opens at its top');
  const figuras = await pagina.locator('.feito .sv').allTextContents();
  assert.equal(figuras.length, 4);
  assert.equal(await pagina.locator('.feito .sv.danger').textContent(), '1');
  assert.equal(await pagina.locator('.pathbox bdi').textContent(), 'E:\\Ulvane Trasmov - NOTEBOOK-SALA - 2026-10-29 14h05');
  assert.equal(await pagina.locator('.dl li').count(), 1 + 4, 'one failure and four next steps');
  await em_repouso(pagina);
  await estado('antigo-pronto', '.feito');
  await pagina.locator('.foot .end .btn-ghost').click();

  // New PC.
  await pagina.locator('.opt').nth(1).click();
  await pagina.locator('button.dest:not(.on)').waitFor();
  await em_repouso(pagina);
  await estado('novo-vazio');
  await pagina.locator('button.dest').click();
  await pagina.locator('.lendo').waitFor();
  await estado('novo-conferindo', null, ESPERANDO);
  await avancar(800);
  await pagina.locator('.fromto').waitFor();
  assert.deepEqual(
    await pagina.locator('.stats .sv').allTextContents(),
    await pagina.evaluate(() =>
      [1824, 12, 3, 6].map((n) => n.toLocaleString(document.documentElement.lang === 'ar' ? 'ar-u-nu-latn' : document.documentElement.lang)),
    ),
  );
  assert.equal(await pagina.locator('.summary-box').count(), 1);
  assert.equal(await pagina.locator('.erro-box').count(), 0);
  await estado('novo-previa');
  await pagina.locator('.btn-primary').click();
  await pagina.locator('.andamento').waitFor();
  await avancar(20 * 70);
  await pagina.waitForFunction(() => document.querySelector('.andamento .num')?.textContent !== '');
  await inteiro_na_vista(pagina, '.andamento');
  assert.equal(await pagina.locator('button.dest').isDisabled(), true);
  await estado('novo-recebendo', '.andamento', ESPERANDO);
  await avancar(20 * 70);
  await pagina.locator('.feito').waitFor();
  assert.equal(await pagina.locator('.task').count(), 6);
  assert.equal(await pagina.locator('.dicas .card').count(), 2);
  await em_repouso(pagina);
  await estado('novo-relatorio', '.feito');
  await pagina.locator('.task').nth(1).click();
  await pagina.locator('.task').nth(3).click();
  assert.equal(await pagina.locator('.task.done').count(), 2);
  await estado('novo-relatorio-programas', '.task.done');
  await pagina.locator('.foot .end .btn-ghost').click();
  await pagina.locator('.options').waitFor();
}

const CAPTURADOS = [
  { codigo: 'pt-BR', esquema: 'light' },
  { codigo: 'en', esquema: 'dark' },
  { codigo: 'ar', esquema: 'light' },
];
const TAMANHOS = [
  [1280, 800],
  [1024, 560],
];

describe('flows on the sample data', { concurrency: 4 }, () => {
  for (const { codigo, esquema } of CAPTURADOS) {
    for (const [largura, altura] of TAMANHOS) {
      it(`${codigo}, ${esquema}, ${largura}x${altura}: every state captured and free of accessibility violations`, async () => {
        const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
          locale: codigo,
          esquema,
          largura,
          altura,
          armazenado: { idioma: codigo },
          relogio: true,
        });
        try {
          await capturar(pagina, `inicio-${codigo}-${esquema}-${largura}x${altura}`);
          await pagina.locator('.opt').first().hover();
          await capturar(pagina, `inicio-opcao-sob-o-ponteiro-${codigo}-${esquema}-${largura}x${altura}`);
          await percorrer(pagina, codigo, async (nome, foco, esperando = false) => {
            if (foco) await pagina.locator(foco).first().scrollIntoViewIfNeeded();
            await capturar(pagina, `${nome}-${codigo}-${esquema}-${largura}x${altura}`);
            if (largura === 1280 && !esperando) await com_o_relogio_andando(pagina, () => sem_violacoes(pagina, `${nome}: `));
            else assert.deepEqual(await sem_cortes(pagina), [], nome);
          });
          await conferir_limpeza();
        } finally {
          await contexto.close();
        }
      });
    }
  }

  for (const codigo of IDIOMAS.filter((c) => !CAPTURADOS.some((x) => x.codigo === c))) {
    it(`${codigo}, 1024x560: nothing scrolls the page and nothing is cut`, async () => {
      const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
        locale: codigo,
        largura: 1024,
        altura: 560,
        armazenado: { idioma: codigo },
        relogio: true,
      });
      try {
        assert.deepEqual(await sem_cortes(pagina), [], 'inicio');
        await percorrer(pagina, codigo, async (nome) => {
          assert.deepEqual(await sem_cortes(pagina), [], nome);
        });
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }
});
