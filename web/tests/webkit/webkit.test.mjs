// The built page in WebKitGTK, the engine of the application's Linux window, under a
// private Xvfb display: both flows on the sample data, loaded once; behind the shell's
// injected bridge, a build whose current file must be cut cleanly, names and paths that
// mix directions, long paths that wrap, and the cards that bring themselves into view at the
// smallest window.
// No script error, failed load or policy violation may happen. Captures go beside the
// Chromium ones.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import { servir } from '../e2e/servidor.mjs';
import { CAPTURAS, WEB } from '../e2e/pagina.mjs';

const AQUI = join(WEB, 'tests', 'webkit');
const JANELA = join(AQUI, 'janela.py');
const INJETADA = join(WEB, 'ponte', 'injetada.js');

let servidor;

before(async () => {
  servidor = await servir(join(WEB, '..', 'ui', 'dist'));
});

after(async () => {
  await servidor?.fechar();
});

// Runs janela.py under its own X display and gives back the JSON lines it printed.
async function rodar(roteiro, ...extra) {
  const processo = spawn(
    'xvfb-run',
    ['-a', '-s', '-screen 0 1400x900x24', JANELA, servidor.endereco, join(AQUI, roteiro), CAPTURAS, ...extra],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  let saida = '';
  let erros = '';
  processo.stdout.on('data', (d) => (saida += d));
  processo.stderr.on('data', (d) => (erros += d));
  const codigo = await new Promise((fim) => processo.on('close', fim));
  const linhas = saida
    .split('\n')
    .filter((l) => l.startsWith('{'))
    .map((l) => JSON.parse(l));
  return { codigo, linhas, erros };
}

function conferir({ codigo, linhas, erros }, passos) {
  const fim = linhas.at(-1);
  assert.deepEqual(fim?.falhas, [], `janela.py: ${JSON.stringify(linhas, null, 1)}\n${erros.slice(-2000)}`);
  assert.equal(codigo, 0);
  assert.deepEqual(
    linhas.filter((l) => l.passo).map((l) => l.passo),
    passos,
  );
}

describe('WebKitGTK', () => {
  it('runs both flows on the sample data without a script error', async () => {
    conferir(await rodar('roteiro.js'), [
      'inicio',
      'antigo_medir',
      'antigo_montar',
      'antigo_cancelar',
      'antigo_pronto',
      'japones',
      'novo_previa',
      'novo_recebendo',
      'novo_relatorio',
      'fim',
    ]);
  });

  it('shows a stored dark theme on a light system from the first frame', async () => {
    const antes = ['tema-escuro-guardado.js', 'vigia-do-primeiro-quadro.js'].flatMap((f) => ['--antes', join(AQUI, f)]);
    conferir(await rodar('roteiro-tema.js', ...antes), ['inicio', 'fim']);
  });

  it('cuts a long current file at its beginning, right after the ellipsis, in both directions', async () => {
    const resultado = await rodar('roteiro-casca.js', '--casca', INJETADA);
    conferir(resultado, ['inicio', 'caminho_longo_pt', 'caminho_longo_ar', 'cancelar', 'fim']);
  });

  it('shows paths from their start and names in the page’s direction, with their blanks, in pt-BR and ar', async () => {
    const resultado = await rodar('roteiro-nomes.js', '--casca', INJETADA);
    conferir(resultado, ['inicio', 'pastas', 'pacote_sem_manifesto', 'pacote', 'recebendo', 'relatorio_pt', 'relatorio_ar', 'fim']);
  });

  for (const tamanho of ['1280x800', '1024x560']) {
    it(`${tamanho}: wraps long paths between their pieces, each line left to right, in pt-BR and ar`, async () => {
      const resultado = await rodar('roteiro-caminhos.js', '--casca', INJETADA, '--tamanho', tamanho);
      conferir(resultado, ['inicio', 'relatorio_pt', 'relatorio_ar', 'fim']);
    });
  }

  it('brings the progress card and the error box wholly into view at the smallest window', async () => {
    const resultado = await rodar('roteiro-pequena.js', '--casca', INJETADA, '--tamanho', '1024x560');
    conferir(resultado, ['inicio', 'cancelado_pt', 'andamento_ar', 'cancelado_ar', 'fim']);
  });
});
