import { beforeEach, describe, expect, it, vi } from 'vitest';
import { instalar_ponte_falsa, type PonteFalsa } from '../ponte/falsa';
import type { Progresso } from '../src/tipos';
import { assentar } from './assentar';

type Ponte = typeof import('../src/ponte');

let falsa: PonteFalsa;
let ponte: Ponte;

// The bridge decides once, when it loads, whether the shell is there: load a
// fresh copy for every case, after the fake shell is in place.
beforeEach(async () => {
  falsa = instalar_ponte_falsa();
  vi.resetModules();
  ponte = await import('../src/ponte');
});

function progresso(feitos: number): Progresso {
  return {
    etapa: 'copiando',
    arquivos_feitos: feitos,
    arquivos_total: 10,
    bytes_feitos: feitos * 1048576,
    bytes_total: 10485760,
    atual: `Documentos/Relatório ${feitos}.pdf`,
  };
}

describe('dentro do app', () => {
  it('reconhece a ponte da casca', () => {
    expect(ponte.dentro_do_app).toBe(true);
  });
});

describe('comandos', () => {
  const casos: [string, (p: Ponte) => Promise<unknown>, string, Record<string, unknown>][] = [
    ['pedir_sobre', (p) => p.pedir_sobre(), 'sobre', {}],
    ['pedir_analise', (p) => p.pedir_analise(), 'analisar', {}],
    [
      'pedir_pacote',
      (p) => p.pedir_pacote(['documentos', 'email'], 'E:\\'),
      'preparar',
      { categorias: ['documentos', 'email'], destino: 'E:\\' },
    ],
    ['pedir_plano', (p) => p.pedir_plano('E:\\Ulvane Trasmov - X'), 'planejar', { pacote: 'E:\\Ulvane Trasmov - X' }],
    ['pedir_recebimento', (p) => p.pedir_recebimento('E:\\P'), 'receber', { pacote: 'E:\\P' }],
    ['pedir_cancelamento', (p) => p.pedir_cancelamento(), 'cancelar', {}],
    ['avisar_idioma', (p) => p.avisar_idioma('ja'), 'definir_idioma', { codigo: 'ja' }],
    ['mostrar_no_explorer', (p) => p.mostrar_no_explorer('C:\\r.txt'), 'abrir_pasta', { caminho: 'C:\\r.txt' }],
  ];

  it.each(casos)('%s chama %s com exatamente estes argumentos', async (_, chamar, nome, args) => {
    falsa.atender(nome, () => null);
    await chamar(ponte);
    expect(falsa.chamadas).toEqual([{ nome, args }]);
  });

  it.each([
    ['pedir_sobre', (p: Ponte) => p.pedir_sobre(), 'sobre', { url: 'https://x', versao: '0.1.1' }],
    ['pedir_analise', (p: Ponte) => p.pedir_analise(), 'analisar', { computador: 'PC', categorias: [], firefox: true }],
    ['pedir_plano', (p: Ponte) => p.pedir_plano('E:\\P'), 'planejar', { computador: 'PC', criado_em: -5, novos: 3 }],
  ] as const)('%s entrega a resposta sem mexer', async (_, chamar, nome, resposta) => {
    falsa.atender(nome, () => resposta);
    await expect(chamar(ponte)).resolves.toEqual(resposta);
  });

  it.each([
    ['avisar_idioma', (p: Ponte) => p.avisar_idioma('fr'), 'definir_idioma', 'fr'],
    ['mostrar_no_explorer', (p: Ponte) => p.mostrar_no_explorer('C:\\'), 'abrir_pasta', null],
    ['pedir_cancelamento', (p: Ponte) => p.pedir_cancelamento(), 'cancelar', null],
  ] as const)('%s resolve com nada', async (_, chamar, nome, resposta) => {
    falsa.atender(nome, () => resposta);
    await expect(chamar(ponte)).resolves.toBeUndefined();
  });

  const recusas: [string, (p: Ponte) => Promise<unknown>, string, unknown][] = [
    ['pedir_analise', (p) => p.pedir_analise(), 'analisar', { caminho: 'C:\\Users\\u', erro: 'leitura', mensagem: 'Acesso negado.' }],
    ['pedir_pacote', (p) => p.pedir_pacote(['imagens'], 'E:\\'), 'preparar', { erro: 'sem_espaco', livre: 1073741824, precisa: 5368709120 }],
    ['pedir_pacote (argumento errado)', (p) => p.pedir_pacote([], ''), 'preparar', "argumento inválido 'destino' do comando preparar"],
    ['pedir_plano', (p) => p.pedir_plano('E:\\'), 'planejar', { erro: 'pacote_invalido', motivo: 'falta o manifesto' }],
    ['pedir_recebimento', (p) => p.pedir_recebimento('E:\\P'), 'receber', { erro: 'cancelado' }],
    ['mostrar_no_explorer', (p) => p.mostrar_no_explorer('D:\\Sumiu'), 'abrir_pasta', 'não encontrado: D:\\Sumiu'],
    ['avisar_idioma', (p) => p.avisar_idioma('de'), 'definir_idioma', 'falhou'],
    ['pedir_sobre', (p) => p.pedir_sobre(), 'sobre', null],
  ];

  it.each(recusas)('%s rejeita com o mesmo valor', async (_, chamar, nome, valor) => {
    falsa.atender(nome, () => {
      throw valor;
    });
    const recusa = await chamar(ponte).then(
      () => 'resolveu',
      (e: unknown) => ({ e }),
    );
    expect(recusa).toEqual({ e: valor });
  });

  it('várias chamadas pendentes recebem cada uma a sua resposta', async () => {
    let soltar_pacote!: (v: unknown) => void;
    falsa.atender('preparar', () => new Promise((r) => (soltar_pacote = r)));
    falsa.atender('definir_idioma', (args) => args.codigo);
    falsa.atender('sobre', () => ({ url: '', versao: '9' }));
    const pacote = ponte.pedir_pacote(['documentos'], 'E:\\');
    await expect(ponte.avisar_idioma('it')).resolves.toBeUndefined();
    await expect(ponte.pedir_sobre()).resolves.toEqual({ url: '', versao: '9' });
    soltar_pacote({ pasta: 'E:\\P', arquivos: 1 });
    await expect(pacote).resolves.toEqual({ pasta: 'E:\\P', arquivos: 1 });
  });
});

describe('escolher_pasta', () => {
  it('abre o seletor de uma pasta só, com o título', async () => {
    falsa.atender('dialogo|abrir', () => 'E:\\');
    await expect(ponte.escolher_pasta('Escolha o disco', 'E:\\exemplo')).resolves.toBe('E:\\');
    expect(falsa.chamadas).toEqual([
      { nome: 'dialogo|abrir', args: { opcoes: { pasta: true, multiplos: false, titulo: 'Escolha o disco' } } },
    ]);
  });

  it.each([[null], [['E:\\a', 'E:\\b']], [7]])('uma resposta que não é texto (%j) dá nada', async (resposta) => {
    falsa.atender('dialogo|abrir', () => resposta);
    await expect(ponte.escolher_pasta('t', 'E:\\')).resolves.toBeNull();
  });

  it('uma recusa da plataforma chega como veio', async () => {
    falsa.atender('dialogo|abrir', () => {
      throw 'operação não permitida: dialogo|abrir';
    });
    await expect(ponte.escolher_pasta('t', 'E:\\')).rejects.toBe('operação não permitida: dialogo|abrir');
  });
});

describe('comandar_janela', () => {
  it.each([
    ['minimizar', 'janela|minimizar'],
    ['maximizar', 'janela|alternar_maximizar'],
    ['fechar', 'janela|fechar'],
    ['qualquer outra', 'janela|fechar'],
  ])('%s -> %s na janela main', async (acao, operacao) => {
    await ponte.comandar_janela(acao);
    expect(falsa.chamadas).toEqual([{ nome: operacao, args: { janela: 'main' } }]);
  });

  it('uma operação recusada rejeita', async () => {
    falsa.atender('janela|fechar', () => {
      throw 'operação não permitida: janela|fechar';
    });
    await expect(ponte.comandar_janela('fechar')).rejects.toBe('operação não permitida: janela|fechar');
  });
});

describe('ouvir_progresso', () => {
  it('inscreve-se em progresso e entrega cada carga como veio', async () => {
    const recebidos: Progresso[] = [];
    await ponte.ouvir_progresso((p) => recebidos.push(p));
    expect(falsa.chamadas).toEqual([
      {
        nome: 'evento|ouvir',
        args: { evento: 'progresso', alvo: { tipo: 'qualquer' }, retorno: expect.any(Number) },
      },
    ]);
    expect(falsa.inscricoes()).toHaveLength(1);
    falsa.emitir('progresso', progresso(1));
    falsa.emitir('outro', progresso(9));
    falsa.emitir('progresso', progresso(2));
    expect(recebidos).toEqual([progresso(1), progresso(2)]);
  });

  it('um segundo tratador substitui o primeiro: uma inscrição só', async () => {
    const primeiro: Progresso[] = [];
    const segundo: Progresso[] = [];
    await ponte.ouvir_progresso((p) => primeiro.push(p));
    falsa.emitir('progresso', progresso(1));
    await ponte.ouvir_progresso((p) => segundo.push(p));
    falsa.emitir('progresso', progresso(2));
    await assentar();
    expect(falsa.inscricoes()).toHaveLength(1);
    falsa.emitir('progresso', progresso(3));
    expect(primeiro).toEqual([progresso(1)]);
    expect(segundo).toEqual([progresso(2), progresso(3)]);
  });

  it('parar tira o retorno na hora e depois avisa a casca', async () => {
    const recebidos: Progresso[] = [];
    await ponte.ouvir_progresso((p) => recebidos.push(p));
    const [{ id }] = falsa.inscricoes();
    void ponte.ouvir_progresso(null);
    // The shell has not handled the stop yet, and still sends.
    falsa.emitir('progresso', progresso(5));
    await assentar();
    expect(recebidos).toEqual([]);
    expect(falsa.chamadas.at(-1)).toEqual({ nome: 'evento|parar', args: { evento: 'progresso', id } });
    expect(falsa.inscricoes()).toEqual([]);
  });

  it('com nada e sem inscrição não chama a casca', async () => {
    await ponte.ouvir_progresso(null);
    await assentar();
    expect(falsa.chamadas).toEqual([]);
  });

  it('uma falha ao parar não aparece em lugar nenhum', async () => {
    await ponte.ouvir_progresso(() => {});
    falsa.atender('evento|parar', () => {
      throw 'falhou';
    });
    await expect(ponte.ouvir_progresso(null)).resolves.toBeUndefined();
    await assentar();
  });

  it('se a inscrição falha, rejeita com o valor da casca e nada fica inscrito', async () => {
    const antigo: Progresso[] = [];
    const novo: Progresso[] = [];
    await ponte.ouvir_progresso((p) => antigo.push(p));
    falsa.atender('evento|ouvir', () => {
      throw 'operação não permitida: evento|ouvir';
    });
    await expect(ponte.ouvir_progresso((p) => novo.push(p))).rejects.toBe('operação não permitida: evento|ouvir');
    await assentar();
    expect(falsa.inscricoes()).toEqual([]);
    falsa.emitir('progresso', progresso(1));
    expect(antigo).toEqual([]);
    expect(novo).toEqual([]);

    // No stale stop function is left behind: stopping now calls nothing.
    const antes = falsa.chamadas.length;
    await ponte.ouvir_progresso(null);
    await assentar();
    expect(falsa.chamadas.length).toBe(antes);
  });

  it('a tela pode tentar de novo depois de uma inscrição recusada', async () => {
    falsa.atender('evento|ouvir', () => {
      throw 'falhou';
    });
    await expect(ponte.ouvir_progresso(() => {})).rejects.toBe('falhou');
    falsa.limpar();
    const recebidos: Progresso[] = [];
    await ponte.ouvir_progresso((p) => recebidos.push(p));
    falsa.emitir('progresso', progresso(4));
    expect(recebidos).toEqual([progresso(4)]);
  });

  it('uma inscrição que termina depois de ser substituída é desfeita', async () => {
    const recebidos: Progresso[] = [];
    const primeira = ponte.ouvir_progresso((p) => recebidos.push(p));
    const parar = ponte.ouvir_progresso(null);
    await Promise.all([primeira, parar]);
    await assentar();
    expect(falsa.inscricoes()).toEqual([]);
    falsa.emitir('progresso', progresso(1));
    expect(recebidos).toEqual([]);
  });

  it('dois pedidos seguidos deixam só o último inscrito', async () => {
    const a: Progresso[] = [];
    const b: Progresso[] = [];
    await Promise.all([ponte.ouvir_progresso((p) => a.push(p)), ponte.ouvir_progresso((p) => b.push(p))]);
    await assentar();
    expect(falsa.inscricoes()).toHaveLength(1);
    falsa.emitir('progresso', progresso(7));
    expect(a).toEqual([]);
    expect(b).toEqual([progresso(7)]);
  });
});
