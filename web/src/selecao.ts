// The old computer's choice of categories. The selection is an ordered set: the build
// sends the categories in the order they were ticked, so a category ticked again goes
// to the end.
import type { Categoria, Medicao } from './tipos';

export type Selecao = readonly Categoria[];

// Every category with something in it, in the engine's order; empty ones stay locked.
export function preselecao(medicao: Medicao): Selecao {
  return medicao.categorias.filter((c) => c.arquivos > 0).map((c) => c.categoria);
}

export function alternar(selecao: Selecao, categoria: Categoria): Selecao {
  return selecao.includes(categoria) ? selecao.filter((c) => c !== categoria) : [...selecao, categoria];
}

// Bookmarks and the program list weigh 0 bytes, so they add nothing.
export function tamanho_selecionado(medicao: Medicao | null, selecao: Selecao): number {
  if (!medicao) return 0;
  return medicao.categorias.reduce((soma, c) => (selecao.includes(c.categoria) ? soma + c.bytes : soma), 0);
}
