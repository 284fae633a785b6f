// Names and paths that mix Arabic or Hebrew with Latin letters and digits, behind a
// stand-in shell, in a left-to-right (pt-BR) and a right-to-left (ar) page: every path
// reads left to right from its drive letter or first folder, in both pages; a file name
// alone reads in the page's direction, as typed, whatever its first letter; and two
// blanks in a row stay two. Checked by where each piece stands on screen, and captured.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, capturar, casca, em_ordem, em_repouso, iniciar, medicao, montar_ate_o_progresso } from './pagina.mjs';

let ambiente;

before(async () => {
  ambiente = await iniciar();
});

after(async () => {
  await ambiente?.fechar();
});

const PACOTE = 'E:\\Ulvane Trasmov - الحاسوب القديم - 2026-12-17 17h41';
const PASTA_HEBRAICA = 'C:\\Users\\שרה\\מסמכים\\דוח 2024 שנתי';
const ATUAL = 'Músicas/with  two  spaces/09 - صورة العائلة.mp3';
const FAVORITO = 'C:\\Users\\سارة\\Documents\\Favoritos do PC antigo\\Favoritos do Edge - الملف الشخصي 2.html';
const RENOMEADO = '09 - صورة العائلة (PC antigo).mp3';
const RENOMEADO_HEBRAICO = 'דוח 2024 שנתי (PC antigo).pdf';
const COM_ESPACOS = 'with  two  spaces (PC antigo).txt';
const FALHA = 'Documentos/חשבונות/2024/חשמל 3.pdf';

const MEDICAO = medicao(
  (categoria, i) => ({
    pasta: categoria === 'documentos' ? PASTA_HEBRAICA : i < 7 ? `C:\\Users\\ana\\${categoria}` : '',
    arquivos: 2,
    bytes: i < 7 ? 2097152 : 0,
  }),
  { computador: 'الحاسوب القديم' },
);
const ENSAIO = {
  computador: 'الحاسوب القديم',
  criado_em: 1797530460,
  novos: 12,
  iguais: 3,
  outro_nome: 3,
  bytes: 52428800,
  inseguros: 0,
  favoritos: [],
  firefox: false,
  programas_faltando: [],
  programas_instalados: 0,
};
const RECEBIMENTO = {
  copiados: 12,
  iguais: 3,
  renomeados: [
    { relativo: 'Músicas/09 - صورة العائلة.mp3', novo_nome: RENOMEADO },
    { relativo: 'Documentos/דוח 2024 שנתי.pdf', novo_nome: RENOMEADO_HEBRAICO },
    { relativo: 'Documentos/with  two  spaces.txt', novo_nome: COM_ESPACOS },
  ],
  bytes: 12582912,
  falhas: [{ categoria: 'documentos', relativo: FALHA, motivo: 'Acesso negado. (os error 5)' }],
  favoritos: [FAVORITO],
  programas_faltando: [],
  relatorio: 'C:\\Users\\سارة\\Documents\\Ulvane Trasmov - relatório da mudança 2026-12-17 18h02.txt',
};

// Pieces of each text in the order they were typed.
const ORDEM_DO_PACOTE = ['E:', 'Ulvane Trasmov', 'الحاسوب القديم', '2026-12-17', '17h41'];
const ORDEM_DA_PASTA = ['C:', 'Users', 'שרה', 'מסמכים', 'דוח 2024 שנתי'];
const ORDEM_DO_ATUAL = ['Músicas', 'with', 'spaces', '09', 'صورة العائلة', 'mp3'];
const ORDEM_DO_FAVORITO = ['C:', 'سارة', 'Documents', 'Favoritos do Edge', 'الملف الشخصي', '2.html'];
const ORDEM_DA_FALHA = ['Documentos', 'חשבונות', '2024', 'חשמל', '3.pdf'];
const ORDEM_DO_RENOMEADO = ['09', 'صورة العائلة', 'PC antigo', 'mp3'];
const ORDEM_DO_RENOMEADO_HEBRAICO = ['דוח 2024 שנתי', 'PC antigo', 'pdf'];

const direcao_da = (codigo) => (codigo === 'ar' ? 'rtl' : 'ltr');

async function conferir(pagina, casos) {
  const fora_de_ordem = [];
  for (const [seletor, partes, direcao] of casos) {
    const problema = await em_ordem(pagina, seletor, partes, direcao);
    if (problema) fora_de_ordem.push(`${seletor}: ${problema}`);
  }
  assert.deepEqual(fora_de_ordem, []);
}

// The text as drawn: blanks a rule would collapse are gone from it.
const como_desenhado = (pagina, seletor) => pagina.locator(seletor).evaluate((e) => e.innerText);

describe('names and paths on screen', { concurrency: 2 }, () => {
  for (const codigo of ['pt-BR', 'ar']) {
    it(`${codigo}: paths read from their start, names in the page's direction, blanks kept`, async () => {
      const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
        locale: codigo,
        armazenado: { idioma: codigo },
        antes: casca({
          analisar: [{ ok: true, valor: MEDICAO }],
          preparar: ['pendente'],
          'dialogo|abrir': [{ ok: true, valor: 'E:\\' }, { ok: true, valor: PACOTE }, { ok: true, valor: PACOTE }],
          planejar: [{ ok: false, valor: { erro: 'nao_existe', caminho: PACOTE } }, { ok: true, valor: ENSAIO }],
          receber: ['pendente'],
        }),
      });
      const nome = (estado) => `nomes-${estado}-${codigo}-light-1280x800`;
      try {
        await pagina.locator('.opt').first().click();
        await pagina.locator('.lcats').waitFor();
        const pasta = '.lcat:nth-child(2) .mono';
        await conferir(pagina, [
          [pasta, ORDEM_DA_PASTA, 'ltr'],
          // Inside its stretch the Hebrew reads right to left.
          [pasta, ['דוח', '2024', 'שנתי'], 'rtl'],
        ]);
        await em_repouso(pagina);
        await capturar(pagina, nome('pastas'));

        await montar_ate_o_progresso(pagina, ATUAL);
        await pagina.waitForFunction(() => document.querySelector('.andamento .atual .nome'));
        await conferir(pagina, [['.andamento .atual', ORDEM_DO_ATUAL, 'ltr']]);
        assert.equal(await como_desenhado(pagina, '.andamento .atual'), ATUAL);
        await capturar(pagina, nome('andamento'));
        await pagina.locator('.andamento .btn-ghost').click();
        await pagina.evaluate(() => window.__responder('preparar', false, { erro: 'cancelado' }));
        await pagina.locator('.erro-box').waitFor();
        await pagina.locator('.eyebrow .link').click();

        await pagina.locator('.opt').nth(1).click();
        await pagina.locator('button.dest').click();
        await pagina.locator('.erro-box').waitFor();
        await conferir(pagina, [
          ['.erro-box', ORDEM_DO_PACOTE, 'ltr'],
          ['button.dest .dn', ORDEM_DO_PACOTE, 'ltr'],
        ]);
        await capturar(pagina, nome('erro'));
        await pagina.locator('button.dest').click();
        await pagina.locator('.fromto').waitFor();
        await conferir(pagina, [['button.dest .dn', ORDEM_DO_PACOTE, 'ltr']]);
        await em_repouso(pagina);
        await capturar(pagina, nome('pacote'));

        await pagina.locator('.btn-primary').click();
        await pagina.locator('.andamento').waitFor();
        await pagina.evaluate((rel) => window.__responder('receber', true, rel), RECEBIMENTO);
        await pagina.locator('.pronto-cab').waitFor();
        const renomeados = '.dicas .card:nth-child(2) li';
        await conferir(pagina, [
          ['.pathbox .mono', ['C:', 'سارة', 'Documents', 'Ulvane Trasmov', '18h02.txt'], 'ltr'],
          ['.dicas .card:first-child li', ORDEM_DO_FAVORITO, 'ltr'],
          [`${renomeados}:nth-child(1)`, ORDEM_DO_RENOMEADO, direcao_da(codigo)],
          [`${renomeados}:nth-child(2)`, ORDEM_DO_RENOMEADO_HEBRAICO, direcao_da(codigo)],
          // Each Arabic or Hebrew stretch reads right to left within itself, in either page.
          [`${renomeados}:nth-child(1)`, ['صورة', 'العائلة'], 'rtl'],
          [`${renomeados}:nth-child(2)`, ['דוח', '2024', 'שנתי'], 'rtl'],
          ['.wrap > .card:last-child li b', ORDEM_DA_FALHA, 'ltr'],
        ]);
        assert.equal(await como_desenhado(pagina, `${renomeados}:nth-child(3)`), COM_ESPACOS);
        await em_repouso(pagina);
        await capturar(pagina, nome('relatorio'));
        await pagina.locator('.dicas').scrollIntoViewIfNeeded();
        await capturar(pagina, nome('relatorio-listas'));
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }
});
