// The records the shell hands to the page. They arrive as plain JSON objects
// that the page neither checks nor converts; these types only describe them.

export const CATEGORIAS = [
  'area_de_trabalho',
  'documentos',
  'imagens',
  'musicas',
  'videos',
  'downloads',
  'email',
  'favoritos',
  'programas',
] as const;

export type Categoria = (typeof CATEGORIAS)[number];

export interface SobreOApp {
  url: string;
  versao: string;
}

export interface Programa {
  nome: string;
  versao?: string;
  editor?: string;
}

export interface CategoriaMedida {
  categoria: Categoria;
  nome: string;
  pasta: string;
  arquivos: number;
  bytes: number;
}

export interface Medicao {
  computador: string;
  categorias: CategoriaMedida[];
  ignorados: { so_na_nuvem: number; atalhos_de_pasta: number; sistema: number; sem_acesso: number };
  favoritos: { navegador: string; perfil: string; quantidade: number }[];
  firefox: boolean;
  programas: Programa[];
}

export interface Falha {
  categoria: Categoria;
  relativo: string;
  motivo: string;
}

export interface PacotePronto {
  pasta: string;
  arquivos: number;
  bytes: number;
  favoritos: number;
  programas: number;
  falhas: Falha[];
}

export interface Passo {
  categoria: Categoria;
  relativo: string;
  tamanho: number;
  acao: { tipo: 'copiar' } | { tipo: 'ja_existe' } | { tipo: 'outro_nome'; nome: string };
}

export interface Ensaio {
  computador: string;
  criado_em: number;
  passos?: Passo[];
  novos: number;
  iguais: number;
  outro_nome: number;
  bytes: number;
  inseguros: number;
  favoritos: { navegador: string; arquivo: string; quantidade: number }[];
  firefox: boolean;
  programas_faltando: Programa[];
  programas_instalados: number;
}

export interface Renomeado {
  relativo: string;
  novo_nome: string;
}

export interface Recebimento {
  copiados: number;
  iguais: number;
  renomeados: Renomeado[];
  bytes: number;
  falhas: Falha[];
  favoritos: string[];
  programas_faltando: Programa[];
  relatorio: string;
}

export interface Progresso {
  etapa: string;
  arquivos_feitos: number;
  arquivos_total: number;
  bytes_feitos: number;
  bytes_total: number;
  atual: string;
}

export type TipoDeErro =
  | 'cancelado'
  | 'nao_existe'
  | 'leitura'
  | 'gravacao'
  | 'destino_dentro_da_origem'
  | 'sem_espaco'
  | 'pacote_invalido'
  | 'nada_escolhido';

// The rejection of a long command: `erro` holds the kind, the other keys its fields.
export interface ErroNaTela {
  erro: TipoDeErro | (string & {});
  caminho?: string;
  mensagem?: string;
  precisa?: number;
  livre?: number;
  motivo?: string;
  [campo: string]: unknown;
}
