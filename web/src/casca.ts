// The page bridge the shell installs before the page runs (ponte/injetada.js;
// the message shapes are in ponte/protocolo.md). Only the bridge module and
// its two on-demand modules use it.

export interface EventoDaCasca<T = unknown> {
  nome: string;
  id: number;
  dados: T;
}

export interface PonteDaCasca {
  readonly protocolo: number;
  readonly janela: string;
  readonly atributo_de_arrasto: string;
  chamar(nome: string, args: object): Promise<unknown>;
  registrar(funcao: (evento: EventoDaCasca) => void): number;
  remover(id: number): void;
}

const NOME_DA_PONTE = '__PONTE_ULVANE__';

declare global {
  interface Window {
    [NOME_DA_PONTE]?: PonteDaCasca;
  }
}

export function ponte_da_casca(): PonteDaCasca | undefined {
  return typeof window === 'undefined' ? undefined : window[NOME_DA_PONTE];
}

export function casca(): PonteDaCasca {
  const ponte = ponte_da_casca();
  if (!ponte) throw new Error('ponte da casca ausente');
  return ponte;
}

// Platform operations go by "area|operation" and are checked against the
// window's grant; the application's commands are plain names.
export function chamar_plataforma(operacao: string, args: object): Promise<unknown> {
  return casca().chamar(operacao, args);
}
