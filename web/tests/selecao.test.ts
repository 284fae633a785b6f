import { describe, expect, it } from 'vitest';
import { alternar, preselecao, tamanho_selecionado } from '../src/selecao';
import { primeiros } from '../src/listas';
import { medicao } from './componentes/registros';

describe('selection of the old computer', () => {
  const m = medicao({ documentos: 1, imagens: 2, musicas: 3, favoritos: 4, programas: 0 });

  it('preselects every category with files, in the engine’s order', () => {
    expect(preselecao(m)).toEqual(['documentos', 'imagens', 'musicas', 'favoritos']);
  });

  it('keeps the order of entry: a category ticked again goes to the end', () => {
    const de_novo = alternar(alternar(preselecao(m), 'documentos'), 'documentos');
    expect(de_novo).toEqual(['imagens', 'musicas', 'favoritos', 'documentos']);
  });

  it('adds up only the ticked categories, bookmarks weighing nothing', () => {
    expect(tamanho_selecionado(m, ['imagens', 'favoritos'])).toBe(2 * 1024 * 1024);
    expect(tamanho_selecionado(m, ['favoritos'])).toBe(0);
    expect(tamanho_selecionado(null, ['imagens'])).toBe(0);
  });

  it('cuts a list to its first entries and leaves a shorter one alone', () => {
    expect(primeiros([1, 2, 3], 2)).toEqual([1, 2]);
    expect(primeiros([1, 2], 2)).toEqual([1, 2]);
  });
});
