// The two result views behind a stand-in shell, the package-ready view on the old PC and the
// receive report on the new one, each for a run that went wholly through, one that left files
// behind, one in which no file but the bookmarks went through and one in which nothing did: the
// header tells which, in the colours and icon of its case, and the package-ready view tells what
// to do on the new PC only when there is something to take there, in pt-BR, en (dark) and ar;
// the failures and the footer stay; the heading takes the focus; no accessibility
// violation; each case captured. In all nine languages, at the largest and the smallest
// window, the two failure headers of each view fit without a cut.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { IDIOMAS, abrir, capturar, casca, em_repouso, frase, iniciar, medicao, preencher, sem_cortes, sem_violacoes, variante } from './pagina.mjs';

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

function recebimento(copiados, n, favoritos = []) {
  return {
    copiados,
    iguais: 3,
    renomeados: [],
    bytes: copiados * 1048576,
    falhas: falhas(n),
    favoritos,
    programas_faltando: [],
    relatorio: 'C:\\Users\\ana\\Documents\\Ulvane Trasmov - relatório da mudança 2026-01-03 09h00.txt',
  };
}

const MEDICAO = medicao((categoria, i) => ({ pasta: i < 7 ? `C:\\Users\\ana\\${categoria}` : '', arquivos: 600, bytes: 629145600 }));

const falhas = (n) =>
  Array.from({ length: n }, (_, i) => ({ categoria: 'documentos', relativo: `Documentos/a${i}.txt`, motivo: 'Acesso negado. (os error 5)' }));

// `outros`: the bookmarks and the programs that went in besides the files.
function pacote(arquivos, n, outros = { favoritos: 12, programas: 3 }) {
  return { pasta: 'E:\\Ulvane Trasmov - PC-VELHO - 2026-01-03 09h00', arquivos, bytes: arquivos * 1048576, ...outros, falhas: falhas(n) };
}

const FAVORITO = 'C:\\Users\\ana\\Documents\\Favoritos do PC antigo\\Favoritos do Chrome.html';

// Each view: how the page reaches it from the start screen, what the stand-in shell answers
// on the way for each case in turn, the message ids of its header (the plain one, then with
// `-parcial` and `-nada`), and the run of each case.
const VISTAS = [
  {
    nome: 'pronto',
    prefixo: 'pronto',
    roteiro: (valores) => ({ analisar: valores.map(() => ({ ok: true, valor: MEDICAO })), preparar: valores.map((valor) => ({ ok: true, valor })) }),
    async chegar(pagina) {
      await pagina.locator('.opt').first().click();
      await pagina.locator('.lcats').waitFor();
      await pagina.locator('button.dest').click();
      await pagina.locator('button.dest.on').waitFor();
      await pagina.locator('.btn-primary').click();
    },
    // Every file failed: with the bookmarks and the programs list in, or with nothing at all.
    casos: { completo: pacote(600, 0), parcial: pacote(531, 69), sem_arquivos: pacote(0, 294), nada: pacote(0, 294, { favoritos: 0, programas: 0 }) },
  },
  {
    nome: 'relatorio',
    prefixo: 'rel',
    roteiro: (valores) => ({ planejar: valores.map(() => ({ ok: true, valor: ENSAIO })), receber: valores.map((valor) => ({ ok: true, valor })) }),
    async chegar(pagina) {
      await pagina.locator('.opt').nth(1).click();
      await pagina.locator('button.dest').click();
      await pagina.locator('.fromto').waitFor();
      await pagina.locator('.btn-primary').click();
    },
    // Every file failed: with the bookmark files written, or with nothing at all.
    casos: { completo: recebimento(600, 0), parcial: recebimento(553, 69), sem_arquivos: recebimento(0, 294, [FAVORITO]), nada: recebimento(0, 294) },
  },
];

// From the start screen to the view, whose next answer the stand-in shell gives.
async function chegar(pagina, vista) {
  await vista.chegar(pagina);
  await pagina.locator('.pronto-cab').waitFor();
  await em_repouso(pagina);
}

async function voltar(pagina) {
  await pagina.locator('.foot .end .btn-ghost').click();
  await pagina.locator('.options').waitFor();
}

// [language, theme, the plural key 69 and 294 take]
const CAPTURADOS = [
  ['pt-BR', 'light', 'other'],
  ['en', 'dark', 'other'],
  ['ar', 'light', 'many'],
];

for (const vista of VISTAS) {
  const id = (parte) => `${vista.prefixo}-${parte}`;
  describe(`${vista.nome} header`, { concurrency: 3 }, () => {
    for (const [codigo, esquema, chave] of CAPTURADOS) {
      it(`${codigo}, ${esquema}: success only without failures, a warning with some, danger with nothing through`, async () => {
        const casos = [
          { nome: 'completo', estado: '', cor: '--ok-fg', titulo: frase(codigo, id('h')), linha: frase(codigo, id('d')) },
          {
            nome: 'parcial',
            estado: ' aviso',
            cor: '--warn-fg',
            titulo: preencher(id('h-parcial'), variante(codigo, id('h-parcial'), chave), { qtd: '69' }),
            linha: frase(codigo, id('d-parcial')),
          },
          { nome: 'nada', estado: ' danger', cor: '--danger-fg', titulo: frase(codigo, id('h-nada')), linha: frase(codigo, id('d-nada')) },
          {
            nome: 'sem_arquivos',
            estado: ' aviso',
            cor: '--warn-fg',
            titulo: preencher(id('h-parcial'), variante(codigo, id('h-parcial'), chave), { qtd: '294' }),
            linha: frase(codigo, id('d-parcial')),
          },
        ];
        const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
          locale: codigo,
          esquema,
          armazenado: { idioma: codigo },
          antes: casca(vista.roteiro(casos.map(({ nome }) => vista.casos[nome]))),
        });
        try {
          for (const { nome, estado, cor, titulo, linha } of casos) {
            await chegar(pagina, vista);
            const visto = await pagina.evaluate((token) => {
              const cartao = document.querySelector('.wrap > .card.feito');
              const raiz = getComputedStyle(document.documentElement);
              return {
                classes: cartao.className,
                icone: cartao.querySelector('.pronto-ic svg').classList[1],
                cor_do_icone: getComputedStyle(cartao.querySelector('.pronto-ic')).color === `rgb(${raiz.getPropertyValue(token).trim().replaceAll(' ', ', ')})`,
                titulo: cartao.querySelector('h1').textContent,
                linha: cartao.querySelector('.pronto-cab p').textContent,
                foco_no_titulo: document.activeElement === cartao.querySelector('h1'),
                sem_passar: cartao.querySelector('.stat:last-child .sv').textContent,
                falhas_listadas: document.querySelectorAll('.wrap .dl li > b').length,
                proximos_passos: document.querySelector('.destaque') !== null,
                rodape: document.querySelector('.foot .end .btn-ghost') !== null,
              };
            }, cor);
            assert.deepEqual(visto, {
              classes: `card bloco feito${estado}`,
              icone: estado ? 'lucide-triangle-alert' : 'lucide-circle-check',
              cor_do_icone: true,
              titulo,
              linha,
              foco_no_titulo: true,
              sem_passar: String(vista.casos[nome].falhas.length),
              falhas_listadas: Math.min(vista.casos[nome].falhas.length, 30),
              // Only a package with something in it is worth taking to the new PC.
              proximos_passos: vista.prefixo === 'pronto' && nome !== 'nada',
              rodape: true,
            });
            await sem_violacoes(pagina, `${nome}: `);
            await capturar(pagina, `${vista.nome}-${nome}-${codigo}-${esquema}-1280x800`);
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
          const casos = ['parcial', 'nada'];
          const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
            locale: codigo,
            largura,
            altura,
            armazenado: { idioma: codigo },
            antes: casca(vista.roteiro(casos.map((nome) => vista.casos[nome]))),
          });
          try {
            for (const nome of casos) {
              await chegar(pagina, vista);
              assert.deepEqual(await sem_cortes(pagina), [], nome);
              await capturar(pagina, `${vista.nome}-${nome}-${codigo}-light-${largura}x${altura}`);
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
}
