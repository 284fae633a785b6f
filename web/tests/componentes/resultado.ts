// What the package-ready view and the receive report show, read back from the document.
import { screen } from '@testing-library/react';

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
