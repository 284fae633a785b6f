import type { CodigoDoIdioma } from './idiomas';
import { CODIGOS_DOS_IDIOMAS } from './idiomas';

// Both catalogues of every language become part of the page's code at build
// time; nothing is fetched while the page runs.
const arquivos = import.meta.glob<string>('../locales/*/*.ftl', {
  query: '?raw',
  import: 'default',
  eager: true,
});

function catalogo(codigo: CodigoDoIdioma, nome: string): string {
  return arquivos[`../locales/${codigo}/${nome}`] ?? '';
}

// Screens' catalogue first: an id already in the bundle keeps its first text.
export const CATALOGOS_DA_PAGINA: Readonly<Record<CodigoDoIdioma, readonly [string, string]>> =
  Object.fromEntries(
    CODIGOS_DOS_IDIOMAS.map((codigo) => [
      codigo,
      [catalogo(codigo, 'rezudiz-telas.ftl'), catalogo(codigo, 'rezudiz.ftl')] as const,
    ]),
  ) as Record<CodigoDoIdioma, readonly [string, string]>;
