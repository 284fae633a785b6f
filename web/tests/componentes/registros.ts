// Records as the shell sends them, small and changeable per test.
import type { Categoria, Ensaio, Falha, Medicao, PacotePronto, Progresso, Recebimento } from '../../src/ponte';
import { CATEGORIAS } from '../../src/textos';

export function medicao(arquivos: Partial<Record<Categoria, number>>, mudancas: Partial<Medicao> = {}): Medicao {
  return {
    computador: 'PC-VELHO',
    categorias: CATEGORIAS.map((categoria) => {
      const n = arquivos[categoria] ?? 0;
      const sem_bytes = categoria === 'favoritos' || categoria === 'programas';
      return {
        categoria,
        nome: categoria,
        pasta: sem_bytes ? '' : `C:\\Users\\ana\\${categoria}`,
        arquivos: n,
        bytes: sem_bytes ? 0 : n * 1024 * 1024,
      };
    }),
    ignorados: { so_na_nuvem: 0, atalhos_de_pasta: 0, sistema: 0, sem_acesso: 0 },
    favoritos: [],
    firefox: false,
    programas: [],
    ...mudancas,
  };
}

export function falhas(n: number, relativo = (i: number) => `pasta/arquivo ${i}.txt`): Falha[] {
  return Array.from({ length: n }, (_, i) => ({ categoria: 'documentos', relativo: relativo(i), motivo: `motivo ${i}` }));
}

export function pacote_pronto(mudancas: Partial<PacotePronto> = {}): PacotePronto {
  return { pasta: 'E:\\Ulvane Trasmov - PC-VELHO - 2026-01-02 10h00', arquivos: 4, bytes: 4096, favoritos: 0, programas: 0, falhas: [], ...mudancas };
}

export function ensaio(mudancas: Partial<Ensaio> = {}): Ensaio {
  return {
    computador: 'PC-VELHO',
    criado_em: 1_700_000_000,
    novos: 10,
    iguais: 2,
    outro_nome: 0,
    bytes: 10 * 1024 * 1024,
    inseguros: 0,
    favoritos: [],
    firefox: false,
    programas_faltando: [],
    programas_instalados: 0,
    ...mudancas,
  };
}

export function recebimento(mudancas: Partial<Recebimento> = {}): Recebimento {
  return {
    copiados: 10,
    iguais: 2,
    renomeados: [],
    bytes: 10 * 1024 * 1024,
    falhas: [],
    favoritos: [],
    programas_faltando: [],
    relatorio: 'C:\\Users\\ana\\Documents\\relatório.txt',
    ...mudancas,
  };
}

export function progresso(mudancas: Partial<Progresso> = {}): Progresso {
  return { etapa: 'copiando', arquivos_feitos: 1, arquivos_total: 4, bytes_feitos: 1024, bytes_total: 4096, atual: 'a/b.txt', ...mudancas };
}

// Every kind of failure a long command can reject with, and a plain text.
export const REJEICOES: [string, unknown][] = [
  ['cancelado', { erro: 'cancelado' }],
  ['nao_existe', { erro: 'nao_existe', caminho: 'E:\\sumiu' }],
  ['leitura with a path', { erro: 'leitura', caminho: 'C:\\a.txt', mensagem: 'negado' }],
  ['leitura without a path', { erro: 'leitura', caminho: '', mensagem: 'o trabalho parou' }],
  ['gravacao', { erro: 'gravacao', caminho: 'E:\\x', mensagem: 'disco cheio' }],
  ['destino_dentro_da_origem', { erro: 'destino_dentro_da_origem', caminho: 'C:\\Users\\ana' }],
  ['sem_espaco', { erro: 'sem_espaco', precisa: 5368709120, livre: 1073741824 }],
  ['pacote_invalido', { erro: 'pacote_invalido', motivo: 'falta o manifesto' }],
  ['nada_escolhido', { erro: 'nada_escolhido' }],
  ['a plain text', 'não encontrado: E:\\y'],
];
