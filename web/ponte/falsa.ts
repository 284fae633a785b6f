// A stand-in for the shell's native side, speaking the protocol of
// protocolo.md through the real injected script (injetada.js), so the page's
// tests exercise the same door the shell opens.
import fonte_da_ponte from './injetada.js?raw';

export interface ChamadaRecebida {
  nome: string;
  args: Record<string, unknown>;
}

export interface Inscricao {
  evento: string;
  id: number;
  retorno: number;
  documento?: string;
}

// What a handler gives back: a value resolves the call; a thrown value (or a
// rejected promise) rejects it with exactly that value.
export type Atendente = (args: Record<string, unknown>) => unknown;

export interface PonteFalsa {
  readonly chamadas: ChamadaRecebida[];
  atender(nome: string, atendente: Atendente): void;
  emitir(evento: string, dados: unknown): void;
  inscricoes(): Inscricao[];
  // Forgets handlers, calls and subscriptions (the page's side keeps its ids).
  limpar(): void;
}

// The platform operations granted to the window `main`, as far as the page
// can call them; anything else with "|" in its name is refused.
const OPERACOES_PERMITIDAS = new Set([
  'evento|ouvir',
  'evento|parar',
  'dialogo|abrir',
  'dialogo|salvar',
  'janela|minimizar',
  'janela|alternar_maximizar',
  'janela|fechar',
  'janela|arrastar',
  'janela|alternar_maximizar_interno',
]);

const NOME_DO_RECEPTOR = '__ULVANE_RECEBER__';

interface Mensagem {
  tipo: string;
  id: number;
  documento?: string;
  nome: string;
  args: Record<string, unknown>;
}

type Receptor = (texto: string) => boolean;

let instalada: PonteFalsa | undefined;

// The injected script lives once per document, like in the shell: a second
// call hands back the same fake, emptied.
export function instalar_ponte_falsa(): PonteFalsa {
  if (instalada) {
    instalada.limpar();
    return instalada;
  }
  instalada = criar_ponte_falsa();
  return instalada;
}

function criar_ponte_falsa(): PonteFalsa {
  const chamadas: ChamadaRecebida[] = [];
  const atendentes = new Map<string, Atendente>();
  let inscricoes: Inscricao[] = [];
  let proxima_inscricao = 1;

  const receptor = (): Receptor => (window as unknown as Record<string, Receptor>)[NOME_DO_RECEPTOR];
  const enviar = (mensagem: object) => receptor()(JSON.stringify(mensagem));

  function padrao(nome: string, args: Record<string, unknown>, documento?: string): unknown {
    if (nome === 'evento|ouvir') {
      const inscricao = { evento: String(args.evento), id: proxima_inscricao++, retorno: Number(args.retorno), documento };
      inscricoes.push(inscricao);
      return inscricao.id;
    }
    if (nome === 'evento|parar') {
      inscricoes = inscricoes.filter((i) => !(i.evento === args.evento && i.id === args.id));
      return null;
    }
    if (nome.includes('|')) {
      if (OPERACOES_PERMITIDAS.has(nome)) return null;
      throw `operação não permitida: ${nome}`;
    }
    throw `Command ${nome} not found`;
  }

  async function atender(mensagem: Mensagem): Promise<void> {
    // Answers always come later than the call, as from the shell's main loop.
    await Promise.resolve();
    const atendente = atendentes.get(mensagem.nome);
    try {
      const valor = await (atendente
        ? atendente(mensagem.args)
        : padrao(mensagem.nome, mensagem.args, mensagem.documento));
      enviar({ tipo: 'resposta', documento: mensagem.documento, id: mensagem.id, ok: true, valor: valor ?? null });
    } catch (valor) {
      enviar({ tipo: 'resposta', documento: mensagem.documento, id: mensagem.id, ok: false, valor: valor ?? null });
    }
  }

  const canal = {
    postMessage(texto: string) {
      const mensagem = JSON.parse(texto) as Mensagem;
      if (mensagem.tipo !== 'chamar') return;
      chamadas.push({ nome: mensagem.nome, args: mensagem.args });
      void atender(mensagem);
    },
  };

  const w = window as unknown as { webkit?: { messageHandlers: Record<string, unknown> } };
  w.webkit = { messageHandlers: { ulvane: canal } };
  // Run the very text the shell injects, as the shell does, not an import of it.
  // eslint-disable-next-line @typescript-eslint/no-implied-eval, @typescript-eslint/no-unsafe-call
  new Function(fonte_da_ponte)();

  return {
    chamadas,
    atender(nome, atendente) {
      atendentes.set(nome, atendente);
    },
    emitir(evento, dados) {
      for (const i of inscricoes.filter((i) => i.evento === evento)) {
        enviar({ tipo: 'evento', documento: i.documento, retorno: i.retorno, evento: { nome: evento, id: i.id, dados } });
      }
    },
    inscricoes: () => inscricoes.map((i) => ({ ...i })),
    limpar() {
      chamadas.length = 0;
      atendentes.clear();
      inscricoes = [];
    },
  };
}
