// The built page behind the shell's injected bridge (ponte/injetada.js), answered by a
// stand-in shell that the test steers: every kind of failure reaches the error box with
// its own text; the waiting and progress cards, held open, are checked with axe and
// captured; a current file far wider than the card loses its beginning, not its name;
// the notices that the sample data never shows appear; and both Explorer buttons hand
// the shell the right path, with nothing shown when the shell refuses.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { abrir, capturar, casca, em_repouso, frase, frase_com, iniciar, medicao, montar_ate_o_progresso, sem_violacoes } from './pagina.mjs';

let ambiente;

before(async () => {
  ambiente = await iniciar();
});

after(async () => {
  await ambiente?.fechar();
});

const chamadas = (pagina, nome) =>
  pagina.evaluate((n) => window.__chamadas.filter(([nome]) => nome === n).map(([, args]) => args), nome);

const MEDICAO = medicao(
  (categoria, i) => ({
    pasta: i < 7 ? `C:\\Users\\ana\\${categoria}` : '',
    arquivos: categoria === 'videos' ? 0 : i + 1,
    bytes: i < 7 && categoria !== 'videos' ? (i + 1) * 1048576 : 0,
  }),
  { ignorados: { so_na_nuvem: 1, atalhos_de_pasta: 0, sistema: 0, sem_acesso: 0 }, firefox: true },
);

const CAMINHO_LONGO =
  'Documentos/Projetos de 2024/Clientes antigos/Relatórios trimestrais do escritório central/versão final revisada/orçamento-da-reforma-completo.xlsx';

const PACOTE = 'E:\\Ulvane Trasmov - PC-VELHO - 2026-01-02 10h00';
const RELATORIO = 'C:\\Users\\ana\\Documents\\Ulvane Trasmov - relatório da mudança 2026-01-03 09h00.txt';

describe('behind the shell’s bridge', () => {
  for (const [codigo, tamanhos] of [
    ['pt-BR', { precisa: '5,0 GB', livre: '1,0 GB' }],
    ['ar', { precisa: '5.0 GB', livre: '1.0 GB' }],
  ]) {
    it(`${codigo}: every kind of failure shows its own text in the error box`, async () => {
      const casos = [
        [{ erro: 'cancelado' }, frase(codigo, 'err-cancelado')],
        [{ erro: 'nao_existe', caminho: 'E:\\sumiu' }, frase_com(codigo, 'err-nao-existe', { caminho: 'E:\\sumiu' })],
        [
          { caminho: 'C:\\a.txt', erro: 'leitura', mensagem: 'Acesso negado.' },
          frase_com(codigo, 'err-leitura', { caminho: 'C:\\a.txt', mensagem: 'Acesso negado.' }),
        ],
        [
          { caminho: '', erro: 'leitura', mensagem: 'o trabalho parou' },
          frase_com(codigo, 'err-leitura-sem-caminho', { mensagem: 'o trabalho parou' }),
        ],
        [
          { caminho: 'E:\\x', erro: 'gravacao', mensagem: 'Disco cheio.' },
          frase_com(codigo, 'err-gravacao', { caminho: 'E:\\x', mensagem: 'Disco cheio.' }),
        ],
        [{ caminho: 'C:\\Users\\ana', erro: 'destino_dentro_da_origem' }, frase(codigo, 'err-destino-dentro')],
        [{ erro: 'sem_espaco', livre: 1073741824, precisa: 5368709120 }, frase_com(codigo, 'err-sem-espaco', tamanhos)],
        [{ erro: 'pacote_invalido', motivo: 'falta rezudiz.json' }, frase_com(codigo, 'err-pacote-invalido', { motivo: 'falta rezudiz.json' })],
        [{ erro: 'nada_escolhido' }, frase(codigo, 'err-nada-escolhido')],
        ['não encontrado: E:\\y', frase_com(codigo, 'err-leitura-sem-caminho', { mensagem: 'não encontrado: E:\\y' })],
        [{ erro: 'um_tipo_novo' }, ''],
      ];
      const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
        locale: codigo,
        armazenado: { idioma: codigo },
        antes: casca({ analisar: casos.map(([valor]) => ({ ok: false, valor })) }),
      });
      try {
        const vistos = [];
        for (let i = 0; i < casos.length; i++) {
          await pagina.locator('.opt').first().click();
          await pagina.locator('.erro-box').waitFor();
          vistos.push(await pagina.locator('.erro-box').textContent());
          if (i === 0) await sem_violacoes(pagina);
          await pagina.locator('.eyebrow .link').click();
        }
        assert.deepEqual(vistos, casos.map(([, texto]) => texto));
        await conferir_limpeza();
      } finally {
        await contexto.close();
      }
    });
  }

  it('holds each waiting card open for axe and a capture, and hands Explorer the right paths', async () => {
    const { contexto, pagina, conferir_limpeza } = await abrir(ambiente, {
      armazenado: { idioma: 'pt-BR' },
      antes: casca({
        analisar: ['pendente'],
        preparar: ['pendente'],
        planejar: ['pendente'],
        receber: ['pendente'],
        abrir_pasta: [{ ok: true, valor: null }, { ok: false, valor: `não encontrado: ${RELATORIO}` }],
      }),
    });
    const responder = (nome, ok, valor) => pagina.evaluate(([n, o, v]) => window.__responder(n, o, v), [nome, ok, valor]);
    try {
      await pagina.locator('.opt').first().click();
      await pagina.locator('.lendo').waitFor();
      await em_repouso(pagina);
      await sem_violacoes(pagina, 'measuring: ');
      await responder('analisar', true, MEDICAO);
      await pagina.locator('.lcats').waitFor();
      assert.equal(await pagina.locator('.lcat.travada').count(), 1);
      assert.deepEqual(await pagina.locator('.summary-box').allTextContents(), [
        '1 arquivo está só na nuvem (OneDrive) e não vai no pacote: ele volta sozinho quando você entrar na mesma conta no PC novo.',
        frase('pt-BR', 'firefox-aviso'),
      ]);
      await capturar(pagina, 'casca-antigo-avisos-pt-BR-light-1280x800');

      await montar_ate_o_progresso(pagina, CAMINHO_LONGO);
      await pagina.waitForFunction(() => document.querySelector('.andamento .atual bdi')?.textContent.startsWith('…'));
      const linha = await pagina.locator('.andamento .atual').evaluate((l) => ({
        mostrado: l.querySelector('bdi').textContent,
        cabe: Math.ceil(l.querySelector('bdi').getBoundingClientRect().width) <= l.clientWidth,
      }));
      assert.ok(linha.mostrado.endsWith('orçamento-da-reforma-completo.xlsx'), linha.mostrado);
      assert.match(linha.mostrado, /^…\S/u);
      assert.ok(linha.cabe);
      await sem_violacoes(pagina, 'building: ');
      await capturar(pagina, 'casca-antigo-caminho-longo-pt-BR-light-1280x800');
      await responder('preparar', true, {
        pasta: PACOTE,
        arquivos: 20,
        bytes: 20971520,
        favoritos: 0,
        programas: 0,
        falhas: [{ categoria: 'documentos', relativo: 'a.txt', motivo: 'o arquivo está aberto em outro programa' }],
      });
      await pagina.locator('.feito').waitFor();
      await pagina.getByRole('button', { name: frase('pt-BR', 'btn-abrir-pasta') }).click();
      await pagina.waitForFunction(() => window.__chamadas.some(([n]) => n === 'abrir_pasta'));
      assert.deepEqual(await chamadas(pagina, 'abrir_pasta'), [{ caminho: PACOTE }]);
      await pagina.locator('.foot .end .btn-ghost').click();

      await pagina.locator('.opt').nth(1).click();
      await pagina.locator('button.dest').click();
      await pagina.locator('.lendo').waitFor();
      await em_repouso(pagina);
      await sem_violacoes(pagina, 'checking: ');
      await responder('planejar', true, {
        computador: 'PC-VELHO',
        criado_em: 1767348000,
        novos: 5,
        iguais: 1,
        outro_nome: 1,
        bytes: 5242880,
        inseguros: 2,
        favoritos: [],
        firefox: false,
        programas_faltando: [],
        programas_instalados: 0,
      });
      await pagina.locator('.fromto').waitFor();
      assert.deepEqual(await pagina.locator('.summary-box, .wrap > .erro-box').evaluateAll((e) => e.map((x) => x.className)), [
        'summary-box',
        'erro-box',
      ]);
      await sem_violacoes(pagina, 'preview: ');
      await capturar(pagina, 'casca-novo-avisos-pt-BR-light-1280x800');
      await pagina.locator('.btn-primary').click();
      await pagina.locator('.andamento').waitFor();
      await sem_violacoes(pagina, 'receiving: ');
      await responder('receber', true, {
        copiados: 5,
        iguais: 1,
        renomeados: [{ relativo: 'Docs/a.txt', novo_nome: 'a (PC antigo).txt' }],
        bytes: 5242880,
        falhas: [
          { categoria: 'imagens', relativo: 'Fotos/b.jpg', motivo: 'o arquivo no pacote está danificado' },
          { categoria: 'imagens', relativo: 'Fotos/b.jpg', motivo: 'o arquivo no pacote está danificado' },
        ],
        favoritos: ['C:\\Users\\ana\\Documents\\Favoritos do PC antigo\\Favoritos do Chrome.html'],
        programas_faltando: [{ nome: 'Zoom Workplace', editor: 'Zoom Communications' }, { nome: 'Programa sem editor' }],
        relatorio: RELATORIO,
      });
      await pagina.locator('.feito').waitFor();
      await em_repouso(pagina);
      await sem_violacoes(pagina, 'report: ');
      await pagina.locator('.wrap > .card:last-child').scrollIntoViewIfNeeded();
      await capturar(pagina, 'casca-relatorio-nao-copiados-pt-BR-light-1280x800');
      const antes = await pagina.locator('.stage').innerHTML();
      await pagina.getByRole('button', { name: frase('pt-BR', 'btn-mostrar-relatorio') }).click();
      await pagina.waitForFunction(() => window.__chamadas.filter(([n]) => n === 'abrir_pasta').length === 2);
      assert.deepEqual((await chamadas(pagina, 'abrir_pasta'))[1], { caminho: RELATORIO });
      assert.equal(await pagina.locator('.stage').innerHTML(), antes, 'a refused Explorer changes nothing');
      await conferir_limpeza();
    } finally {
      await contexto.close();
    }
  });
});
