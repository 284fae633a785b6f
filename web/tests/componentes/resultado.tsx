// What the package-ready view and the receive report show, read back from the document.
import { screen } from '@testing-library/react';
import { renderToStaticMarkup } from 'react-dom/server';
import { Caminho } from '../../src/componentes/Caminho';

// Each figure's label, its value's classes and its value.
export const figuras = () =>
  [...document.querySelectorAll('.stat')].map((s) => [s.querySelector('.sk')!.textContent, s.querySelector('.sv')!.className, s.querySelector('.sv')!.textContent]);

// The header card: its classes, its icon, its heading and the line under it.
export function cabecalho() {
  const cartao = document.querySelector('.wrap > .card.feito')!;
  return {
    classes: cartao.className,
    icone: cartao.querySelector('.pronto-ic svg')!.getAttribute('class')!.split(' ')[1],
    titulo: screen.getByRole('heading', { level: 1 }).textContent,
    descricao: cartao.querySelector('.pronto-cab p')!.textContent,
  };
}

// The markup of a path as the page draws it anywhere: the element holds the path, isolated,
// and nothing else (how a path is drawn is the path component's own test).
export const caminho_em_html = (texto: string) => renderToStaticMarkup(<Caminho texto={texto} />);
