import { beforeEach, describe, expect, it } from 'vitest';
import fonte_da_ponte from '../ponte/injetada.js?raw';
import { instalar_ponte_falsa, type PonteFalsa } from '../ponte/falsa';
import { ATRIBUTO_DE_ARRASTO } from '../src/ponte';
import type { PonteDaCasca } from '../src/casca';
import { assentar } from './assentar';

let falsa: PonteFalsa;

const receber = (m: unknown) => (window as unknown as { __ULVANE_RECEBER__: (t: unknown) => boolean }).__ULVANE_RECEBER__(m);
const ponte = () => (window as unknown as { __PONTE_ULVANE__: PonteDaCasca }).__PONTE_ULVANE__;

function canal_da_falsa(): { postMessage: (texto: string) => void } {
  return (window as unknown as { webkit: { messageHandlers: { ulvane: { postMessage: (t: string) => void } } } }).webkit
    .messageHandlers.ulvane;
}

interface Enviada {
  id: number;
  documento: string;
}

// Runs `fazer` with the calls it makes kept back from the fake shell: the test answers them itself.
function reter_chamadas<T>(fazer: () => T): [T, Enviada[]] {
  const enviadas: string[] = [];
  const canal = canal_da_falsa();
  const original = canal.postMessage;
  canal.postMessage = (t) => enviadas.push(t);
  try {
    return [fazer(), enviadas.map((t) => JSON.parse(t) as Enviada)];
  } finally {
    canal.postMessage = original;
  }
}

beforeEach(() => {
  falsa = instalar_ponte_falsa();
  document.body.innerHTML = '';
});

describe('o objeto da ponte', () => {
  it('diz a janela, o protocolo e o atributo de arrasto que a página usa', () => {
    expect(ponte().janela).toBe('main');
    expect(ponte().protocolo).toBe(1);
    expect(ponte().atributo_de_arrasto).toBe(ATRIBUTO_DE_ARRASTO);
  });

  it('não pode ser trocado nem alterado pela página', () => {
    const original = ponte();
    expect(Object.isFrozen(original)).toBe(true);
    expect(() => {
      (window as unknown as Record<string, unknown>).__PONTE_ULVANE__ = {};
    }).toThrow();
    expect(ponte()).toBe(original);
  });

  it('uma segunda injeção não troca os registros', () => {
    const original = ponte();
    // eslint-disable-next-line @typescript-eslint/no-implied-eval, @typescript-eslint/no-unsafe-call
    new Function(fonte_da_ponte)();
    expect(ponte()).toBe(original);
  });

  it('os ids dos retornos são únicos', () => {
    const a = ponte().registrar(() => {});
    const b = ponte().registrar(() => {});
    expect(a).not.toBe(b);
    expect(() => ponte().registrar(42 as unknown as () => void)).toThrow(TypeError);
  });
});

describe('receptor', () => {
  it.each([
    ['não é texto', { tipo: 'resposta', id: 1, ok: true }],
    ['JSON inválido', '{"tipo":'],
    ['JSON que não é objeto', '3'],
    ['nulo', 'null'],
    ['tipo desconhecido', '{"tipo":"script","codigo":"alert(1)"}'],
  ])('ignora uma mensagem inválida (%s) sem lançar', (_, mensagem) => {
    expect(receber(mensagem)).toBe(false);
  });

  it('ignora uma resposta para um id que não está pendente', () => {
    expect(receber(JSON.stringify({ tipo: 'resposta', id: 999999, ok: true, valor: 1 }))).toBe(true);
  });

  it.each([
    [{ ok: true, valor: { versao: '1' } }, 'resolve', { versao: '1' }],
    [{ ok: false, valor: { erro: 'leitura' } }, 'rejeita', { erro: 'leitura' }],
    [{ ok: 'sim', valor: 'texto' }, 'rejeita', 'texto'],
    [{ ok: true }, 'resolve', undefined],
  ])('a resposta %j %s com o valor', async (resposta, desfecho, valor) => {
    const [chamada, [enviada]] = reter_chamadas(() => ponte().chamar('analisar', {}));
    expect(enviada).toEqual({
      tipo: 'chamar',
      id: expect.any(Number),
      documento: expect.stringMatching(/^[0-9a-f]{4,32}$/),
      nome: 'analisar',
      args: {},
    });
    receber(JSON.stringify({ tipo: 'resposta', id: enviada.id, ...resposta }));
    const resultado = await chamada.then(
      (v) => ['resolve', v],
      (e: unknown) => ['rejeita', e],
    );
    expect(resultado).toEqual([desfecho, valor]);
  });

  it('o que vem para outro documento (o de antes de recarregar) não chega', async () => {
    const [[chamada, outra], [a, b]] = reter_chamadas(() => [ponte().chamar('analisar', {}), ponte().chamar('sobre', {})]);
    expect(a.documento).toBe(b.documento);
    const recebidos: unknown[] = [];
    const retorno = ponte().registrar((e) => recebidos.push(e));
    const evento = { nome: 'progresso', id: 1, dados: 1 };

    expect(receber(JSON.stringify({ tipo: 'resposta', documento: 'outro', id: a.id, ok: true, valor: 'velha' }))).toBe(false);
    expect(receber(JSON.stringify({ tipo: 'evento', documento: 'outro', retorno, evento }))).toBe(false);
    expect(receber(JSON.stringify({ tipo: 'resposta', documento: a.documento, id: a.id, ok: true, valor: 'nova' }))).toBe(true);
    expect(receber(JSON.stringify({ tipo: 'evento', documento: a.documento, retorno, evento }))).toBe(true);
    // Without a mark it is taken, as from a shell that sends none.
    expect(receber(JSON.stringify({ tipo: 'resposta', id: b.id, ok: false, valor: 'sem marca' }))).toBe(true);
    await expect(chamada).resolves.toBe('nova');
    await expect(outra).rejects.toBe('sem marca');
    expect(recebidos).toEqual([evento]);
  });

  it('uma mensagem que não sai rejeita a chamada com o texto da falha', async () => {
    const canal = canal_da_falsa();
    const original = canal.postMessage;
    canal.postMessage = () => {
      throw new Error('canal fechado');
    };
    try {
      await expect(ponte().chamar('sobre', {})).rejects.toBe('canal fechado');
    } finally {
      canal.postMessage = original;
    }
  });

  it('argumentos que não viram JSON rejeitam sem enviar nada', async () => {
    const ciclo: Record<string, unknown> = {};
    ciclo.eu = ciclo;
    await expect(ponte().chamar('sobre', ciclo)).rejects.toEqual(expect.any(String));
    expect(falsa.chamadas).toEqual([]);
  });

  it('um retorno que lança não barra as mensagens seguintes: o erro é relatado', async () => {
    const relatados: unknown[] = [];
    const w = window as unknown as { reportError?: (e: unknown) => void };
    const original = w.reportError;
    w.reportError = (e) => relatados.push(e);
    try {
      const [chamada, [{ id }]] = reter_chamadas(() => ponte().chamar('preparar', {}));
      const falha = new Error('tratador quebrado');
      const retorno = ponte().registrar(() => {
        throw falha;
      });
      const evento = { nome: 'progresso', id: 1, dados: 1 };
      expect(receber(JSON.stringify({ tipo: 'evento', retorno, evento }))).toBe(true);
      expect(receber(JSON.stringify({ tipo: 'resposta', id, ok: true, valor: 'pronto' }))).toBe(true);
      await expect(chamada).resolves.toBe('pronto');
      expect(relatados).toEqual([falha]);
    } finally {
      w.reportError = original;
    }
  });

  it('um evento para um retorno removido não chega', () => {
    const recebidos: unknown[] = [];
    const id = ponte().registrar((e) => recebidos.push(e));
    receber(JSON.stringify({ tipo: 'evento', retorno: id, evento: { nome: 'progresso', id: 1, dados: 1 } }));
    ponte().remover(id);
    receber(JSON.stringify({ tipo: 'evento', retorno: id, evento: { nome: 'progresso', id: 1, dados: 2 } }));
    expect(recebidos).toEqual([{ nome: 'progresso', id: 1, dados: 1 }]);
  });
});

describe('região de arrasto', () => {
  function barra(): { barra: HTMLElement; filho: HTMLElement; botao: HTMLElement } {
    document.body.innerHTML = `
      <header ${ATRIBUTO_DE_ARRASTO}="true"><span>logo</span><button ${ATRIBUTO_DE_ARRASTO}="true">x</button></header>`;
    const b = document.querySelector('header') as HTMLElement;
    return { barra: b, filho: b.querySelector('span')!, botao: b.querySelector('button')! };
  }

  function apertar(alvo: Element, init: MouseEventInit): MouseEvent {
    const evento = new MouseEvent('mousedown', { bubbles: true, cancelable: true, ...init });
    alvo.dispatchEvent(evento);
    return evento;
  }

  it('um aperto arrasta, dois alternam o maximizar', async () => {
    const { barra: b } = barra();
    const primeiro = apertar(b, { button: 0, detail: 1 });
    apertar(b, { button: 0, detail: 2 });
    await assentar();
    expect(primeiro.defaultPrevented).toBe(true);
    expect(falsa.chamadas).toEqual([
      { nome: 'janela|arrastar', args: { janela: 'main' } },
      { nome: 'janela|alternar_maximizar_interno', args: { janela: 'main' } },
    ]);
  });

  it('mesmo se a página parar a propagação', async () => {
    const { barra: b } = barra();
    b.addEventListener('mousedown', (e) => e.stopPropagation());
    apertar(b, { button: 0, detail: 1 });
    await assentar();
    expect(falsa.chamadas).toHaveLength(1);
  });

  it.each([
    ['um filho da barra', (e: ReturnType<typeof barra>) => e.filho, { button: 0, detail: 1 }],
    ['um botão marcado', (e: ReturnType<typeof barra>) => e.botao, { button: 0, detail: 1 }],
    ['o botão direito', (e: ReturnType<typeof barra>) => e.barra, { button: 2, detail: 1 }],
    ['um terceiro aperto', (e: ReturnType<typeof barra>) => e.barra, { button: 0, detail: 3 }],
  ])('%s não move a janela', async (_, alvo, init) => {
    const elementos = barra();
    const evento = apertar(alvo(elementos), init);
    await assentar();
    expect(falsa.chamadas).toEqual([]);
    expect(evento.defaultPrevented).toBe(false);
  });

  it('o valor tem de ser "true"', async () => {
    document.body.innerHTML = `<div ${ATRIBUTO_DE_ARRASTO}="false"></div>`;
    apertar(document.querySelector('div')!, { button: 0, detail: 1 });
    await assentar();
    expect(falsa.chamadas).toEqual([]);
  });

  it('uma recusa do arrasto não escapa', async () => {
    falsa.atender('janela|arrastar', () => {
      throw 'operação não permitida: janela|arrastar';
    });
    apertar(barra().barra, { button: 0, detail: 1 });
    await assentar();
    expect(falsa.chamadas).toHaveLength(1);
  });
});

describe('permissões da falsa, como na casca', () => {
  it.each(['janela|maximizar', 'janela|definir_titulo', 'dialogo|mensagem'])('%s é recusada', async (nome) => {
    await expect(ponte().chamar(nome, { janela: 'main' })).rejects.toBe(`operação não permitida: ${nome}`);
  });

  it('um comando desconhecido é recusado com texto', async () => {
    await expect(ponte().chamar('apagar_tudo', {})).rejects.toBe('Command apagar_tudo not found');
  });
});
