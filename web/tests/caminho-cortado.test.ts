import { describe, expect, it } from 'vitest';
import { cortar_no_comeco } from '../src/componentes/CaminhoCortado';

// One unit per character as the user sees it.
const ate = (n: number) => (texto: string) => [...new Intl.Segmenter().segment(texto)].length <= n;

describe('the current file cut at its beginning', () => {
  it.each([
    { caso: 'a path that fits stays whole', texto: 'a/b.txt', cabe: 10, mostra: 'a/b.txt' },
    { caso: 'the end stays, after the ellipsis', texto: 'Documentos/Contas/luz.pdf', cabe: 10, mostra: '…s/luz.pdf' },
    { caso: 'no blank right after the ellipsis', texto: 'Projetos de 2024/x.txt', cabe: 12, mostra: '…2024/x.txt' },
    { caso: 'a letter keeps its marks', texto: 'pasta/cafe\u0301.txt', cabe: 9, mostra: '…cafe\u0301.txt' },
    { caso: 'an emoji is not split', texto: 'fotos/👨‍👩‍👧.jpg', cabe: 6, mostra: '…👨‍👩‍👧.jpg' },
    { caso: 'not even one character fits', texto: 'abc', cabe: 1, mostra: '…' },
  ])('$caso', ({ texto, cabe, mostra }) => {
    expect(cortar_no_comeco(texto, ate(cabe))).toBe(mostra);
  });

});
