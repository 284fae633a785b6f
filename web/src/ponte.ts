import * as amostra from './amostra';
import { casca, ponte_da_casca } from './casca';
import type { Categoria, Ensaio, Medicao, PacotePronto, Progresso, Recebimento, SobreOApp } from './tipos';

export type {
  Categoria,
  CategoriaMedida,
  Ensaio,
  Falha,
  Medicao,
  PacotePronto,
  Programa,
  Progresso,
  Recebimento,
  Renomeado,
  SobreOApp,
} from './tipos';

export type TratadorDeProgresso = (progresso: Progresso) => void;

// The shell moves the window on a press directly on an element carrying
// this attribute with the value "true", and toggles maximise on a double press.
export const ATRIBUTO_DE_ARRASTO = 'data-ulvane-arrasto';

export const dentro_do_app: boolean = ponte_da_casca() !== undefined;

let parar_de_ouvir: (() => void) | null = null;
// Counts the calls of ouvir_progresso, so a subscription that completes after
// a later call has replaced it is stopped instead of left running.
let pedidos_de_escuta = 0;

// Outside the shell the sample copy reads the handler and the cancel request here.
let tratador_do_exemplo: TratadorDeProgresso | null = null;
let cancelado_no_exemplo = false;
const estado_do_exemplo: amostra.EstadoDoExemplo = {
  tratador: () => tratador_do_exemplo,
  cancelado: () => cancelado_no_exemplo,
  limpar_cancelado: () => {
    cancelado_no_exemplo = false;
  },
};

// Async so that a missing bridge, like any other failure, reaches the caller as a
// rejection: callers only ever need .catch, never a try around the call.
async function comando<T>(nome: string, args: object): Promise<T> {
  return (await casca().chamar(nome, args)) as T;
}

export function pedir_sobre(): Promise<SobreOApp> {
  if (!dentro_do_app) return amostra.sobre();
  return comando('sobre', {});
}

export function pedir_analise(): Promise<Medicao> {
  if (!dentro_do_app) return amostra.analise();
  return comando('analisar', {});
}

export function pedir_pacote(categorias: readonly Categoria[], destino: string): Promise<PacotePronto> {
  if (!dentro_do_app) return amostra.pacote(estado_do_exemplo, categorias, destino);
  return comando('preparar', { categorias, destino });
}

export function pedir_plano(pacote: string): Promise<Ensaio> {
  if (!dentro_do_app) return amostra.plano();
  return comando('planejar', { pacote });
}

export function pedir_recebimento(pacote: string): Promise<Recebimento> {
  if (!dentro_do_app) return amostra.recebimento(estado_do_exemplo);
  return comando('receber', { pacote });
}

export async function pedir_cancelamento(): Promise<void> {
  if (!dentro_do_app) {
    cancelado_no_exemplo = true;
    return;
  }
  await comando('cancelar', {});
}

export async function avisar_idioma(codigo: string): Promise<void> {
  if (!dentro_do_app) return;
  await comando('definir_idioma', { codigo });
}

export async function mostrar_no_explorer(caminho: string): Promise<void> {
  if (!dentro_do_app) return;
  await comando('abrir_pasta', { caminho });
}

export async function escolher_pasta(titulo: string, exemplo: string): Promise<string | null> {
  if (!dentro_do_app) return exemplo;
  const { abrir_dialogo } = await import('./casca-dialogo');
  const escolha = await abrir_dialogo({ pasta: true, multiplos: false, titulo });
  return typeof escolha === 'string' ? escolha : null;
}

export async function comandar_janela(acao: string): Promise<void> {
  if (!dentro_do_app) return;
  const { agir_na_janela } = await import('./casca-janela');
  await agir_na_janela(acao);
}

function parar_escuta(retorno: number, id: unknown): void {
  const ponte = casca();
  // Removing the callback first means no payload reaches the old handler from
  // this moment on, whatever the shell still has in flight.
  ponte.remover(retorno);
  // Nobody waits for this answer; a failure to stop leaves only a listener
  // whose callback is already gone.
  ponte.chamar('evento|parar', { evento: 'progresso', id }).catch(() => {});
}

// Resolves once the subscription is in place. When the shell refuses it, the
// promise rejects with the shell's value and nothing stays subscribed, so the
// caller can give the screen back its controls and show the error.
export async function ouvir_progresso(tratador: TratadorDeProgresso | null): Promise<void> {
  if (!dentro_do_app) {
    tratador_do_exemplo = tratador;
    return;
  }
  const pedido = ++pedidos_de_escuta;
  const anterior = parar_de_ouvir;
  parar_de_ouvir = null;
  anterior?.();
  if (!tratador) return;

  const ponte = casca();
  const retorno = ponte.registrar((evento) => tratador(evento.dados as Progresso));
  let id: unknown;
  try {
    id = await ponte.chamar('evento|ouvir', {
      evento: 'progresso',
      alvo: { tipo: 'qualquer' },
      retorno,
    });
  } catch (erro) {
    ponte.remover(retorno);
    throw erro;
  }
  const parar = () => parar_escuta(retorno, id);
  if (pedido !== pedidos_de_escuta) {
    parar();
    return;
  }
  parar_de_ouvir = parar;
}
