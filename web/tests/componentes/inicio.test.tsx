import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { TelaInicio } from '../../src/componentes/TelaInicio';
import { aplicar_idioma, texto } from '../../src/textos';

beforeEach(() => aplicar_idioma('pt-BR', false));
afterEach(cleanup);

describe('start screen', () => {
  it.each([
    { titulo: 'op-antigo-t', passo: 'passo-1', icone: 'lucide-hard-drive-upload', lado: 'antigo' },
    { titulo: 'op-novo-t', passo: 'passo-2', icone: 'lucide-hard-drive-download', lado: 'novo' },
  ] as const)('the card "$titulo" is one button that leads to "$lado"', ({ titulo, passo, icone, lado }) => {
    const onLado = vi.fn();
    render(<TelaInicio onLado={onLado} />);
    const botao = screen.getByRole('button', { name: new RegExp(texto(titulo)) });
    // The whole card names the button: title, description and step.
    expect(botao.textContent).toContain(texto(passo));
    expect(botao.querySelector(`.disk-ic svg.${icone}`)).toBeTruthy();
    fireEvent.click(botao);
    expect(onLado.mock.calls).toEqual([[lado]]);
  });

  it('has no other control than the two choices', () => {
    render(<TelaInicio onLado={() => {}} />);
    expect(screen.getAllByRole('button').length).toBe(2);
  });

  it.each([
    { versao: undefined, mostra: null },
    { versao: '', mostra: null },
    { versao: '0.1.1', mostra: 'Ulvane Trasmov 0.1.1' },
    { versao: '2.0.0-beta', mostra: 'Ulvane Trasmov 2.0.0-beta' },
  ])('footer with version $versao', ({ versao, mostra }) => {
    const { container } = render(<TelaInicio versao={versao} onLado={() => {}} />);
    const notas = [...container.querySelectorAll('footer.foot > .foot-note')].map((n) => n.textContent);
    expect(notas).toEqual(mostra ? [texto('foot-inicio'), mostra] : [texto('foot-inicio')]);
    if (mostra) expect(container.querySelector('.foot-note.fim')!.textContent).toBe(mostra);
  });

  it.each([
    ['pt-BR', 'PC antigo'],
    ['en', 'old PC'],
    ['de', 'alter PC'],
  ] as const)('quotes the engine mark in %s inside the third promise', (codigo, marca) => {
    aplicar_idioma(codigo, false);
    const { container } = render(<TelaInicio onLado={() => {}} />);
    const promessas = container.querySelectorAll('.promises > .promise');
    expect(promessas.length).toBe(3);
    expect(promessas[2].textContent).toContain(`(${marca})`);
    expect(promessas[2].textContent).toContain(texto('promise-substitui-t'));
  });

  it('hides every icon from assistive technology', () => {
    const { container } = render(<TelaInicio versao="0.1.1" onLado={() => {}} />);
    const icones = [...container.querySelectorAll('svg')];
    expect(icones.map((s) => s.getAttribute('aria-hidden'))).toEqual(icones.map(() => 'true'));
    expect(icones.length).toBe(7);
  });
});
