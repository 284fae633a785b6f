// The receive report behind a stand-in shell, for a receive that copied everything, one
// that left files behind and one that copied nothing: the header tells which, in the
// colours and icon of its case, in pt-BR, en (dark) and ar; the heading takes the focus;
// no accessibility violation; each case captured. In all nine languages, at the largest
// and the smallest window, the two failure headers fit without a cut.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { IDIOMAS, abrir, capturar, casca, em_repouso, frase, iniciar, preencher, sem_cortes, sem_violacoes, variante } from './pagina.mjs';

let ambiente;

before(async () => {
  ambiente = await iniciar();
});

after(async () => {
  await ambiente?.fechar();
});

const ENSAIO = {
  computador: 'PC-VELHO',
  criado_em: 1767348000,
  novos: 600,
  iguais: 3,
  outro_nome: 0,
  bytes: 629145600,
  inseguros: 0,
  favoritos: [],
  firefox: false,
  programas_faltando: [],
  programas_instalados: 0,
};

function recebimento(copiados, falhas) {
  return {
    copiados,
    iguais: 3,
    renomeados: [],
    bytes: copiados * 1048576,
    falhas: Array.from({ length: falhas }, (_, i) => ({ categoria: 'documentos', relativo: `Documentos/a${i}.txt`, motivo: 'Acesso negado. (os error 5)' })),
    favoritos: [],
    programas_faltando: [],
    relatorio: 'C:\\Users\\ana\\Documents\\Ulvane Trasmov - relatório da mudança 2026-01-03 09h00.txt',
  };
}

// From the start screen to the report of the receive the stand-in shell answers next.
async function receber(pagina) {
  await pagina.locator('.opt').nth(1).click();
  await pagina.locator('button.dest').click();
  await pagina.locator('.fromto').waitFor();
  await pagina.locator('.btn-primary').click();
  await pagina.locator('.pronto-cab').waitFor();
  await em_repouso(pagina);
}

async function voltar(pagina) {
  await pagina.locator('.foot .end .btn-ghost').click();
  await pagina.locator('.options').waitFor();
}

// [language, theme, the plural key 69 takes]
const CAPTURADOS = [
  ['pt-BR', 'light', 'other'],
  ['en', 'dark', 'other'],
  ['ar', 'light', 'many'],
];

describe('receive report header', { concurrency: 3 }, () => {
  for (const [codigo, esquema, chave] of CAPTURADOS) {
    it(`${codigo}, ${esquema}: success only without failures, a warning with some, danger with nothing copied`, async () => {
      const casos = [
        { nome: 'completo', rel: recebimento(600, 0), estado: '', cor: '--ok-fg', titulo: frase(codigo, 'rel-h'), linha: frase(codigo, 'rel-d') },
        {
          nome: 'parcial',
          rel: recebimento(553, 69),
          estado: ' aviso',
          cor: '--warn-fg',
          titulo: preencher('rel-h-parcial', variante(codigo, 'rel-h-parcial', chave), { qtd: '69' }),
          linha: frase(codigo, 'rel-d-parcial'),
        },
        { nome: 'nada', rel: recebimento(0, 294), estado: ' danger', cor: '--danger-fg', titulo: frase(codigo, 'rel-h-nada'), linha: frase(codigo, 'rel-d-nada') },
      ];
      const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
        locale: codigo,
        esquema,
        armazenado: { idioma: codigo },
        antes: casca({
          planejar: casos.map(() => ({ ok: true, valor: ENSAIO })),
          receber: casos.map(({ rel }) => ({ ok: true, valor: rel })),
        }),
      });
      try {
        for (const { nome, rel, estado, cor, titulo, linha } of casos) {
          await receber(pagina);
          const visto = await pagina.evaluate((token) => {
            const cartao = document.querySelector('.wrap > .card');
            const raiz = getComputedStyle(document.documentElement);
            return {
              classes: cartao.className,
              icone: cartao.querySelector('.pronto-ic svg').classList[1],
              cor_do_icone: getComputedStyle(cartao.querySelector('.pronto-ic')).color === `rgb(${raiz.getPropertyValue(token).trim().replaceAll(' ', ', ')})`,
              titulo: cartao.querySelector('h1').textContent,
              linha: cartao.querySelector('.pronto-cab p').textContent,
              foco_no_titulo: document.activeElement === cartao.querySelector('h1'),
              nao_copiados: cartao.querySelector('.stat:last-child .sv').textContent,
            };
          }, cor);
          assert.deepEqual(visto, {
            classes: `card bloco feito${estado}`,
            icone: estado ? 'lucide-triangle-alert' : 'lucide-circle-check',
            cor_do_icone: true,
            titulo,
            linha,
            foco_no_titulo: true,
            nao_copiados: String(rel.falhas.length),
          });
          await sem_violacoes(pagina, `${nome}: `);
          await capturar(pagina, `relatorio-${nome}-${codigo}-${esquema}-1280x800`);
          await voltar(pagina);
        }
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }

  for (const codigo of IDIOMAS) {
    for (const [largura, altura] of [
      [1280, 800],
      [1024, 560],
    ]) {
      it(`${codigo}, ${largura}x${altura}: the failure headers fit`, async () => {
        const casos = [
          ['parcial', recebimento(553, 69)],
          ['nada', recebimento(0, 294)],
        ];
        const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
          locale: codigo,
          largura,
          altura,
          armazenado: { idioma: codigo },
          antes: casca({
            planejar: casos.map(() => ({ ok: true, valor: ENSAIO })),
            receber: casos.map(([, rel]) => ({ ok: true, valor: rel })),
          }),
        });
        try {
          for (const [nome] of casos) {
            await receber(pagina);
            assert.deepEqual(await sem_cortes(pagina), [], nome);
            await capturar(pagina, `relatorio-${nome}-${codigo}-light-${largura}x${altura}`);
            await voltar(pagina);
          }
          await conferir_limpeza();
        } finally {
          await contexto.close();
        }
      });
    }
  }
});
