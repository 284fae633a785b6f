import { ponte } from './ponte-instalada';
import { assentar } from '../assentar';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { Aplicativo, tema_guardado } from '../../src/componentes/Aplicativo';
import { ATRIBUTO_DE_ARRASTO } from '../../src/ponte';
import { LISTA_DE_IDIOMAS, aplicar_idioma, texto } from '../../src/textos';
import { documento_limpo, sistema_em_modo } from './ambiente';

async function montar() {
  const r = render(<Aplicativo />);
  await act(assentar);
  return r;
}

const nomes_das_chamadas = () => ponte.chamadas.map((c) => c.nome);

beforeEach(() => {
  documento_limpo();
  ponte.limpar();
  ponte.atender('sobre', () => ({ url: 'https://exemplo.invalid', versao: '0.1.1' }));
  ponte.atender('definir_idioma', (args) => args.codigo);
  sistema_em_modo(false);
  window.localStorage.setItem('idioma', 'pt-BR');
});

afterEach(() => {
  cleanup();
  aplicar_idioma('pt-BR', false);
});

describe('start-up', () => {
  it('tells the shell the language before asking for the version, and shows the version', async () => {
    await montar();
    expect(nomes_das_chamadas().slice(0, 2)).toEqual(['definir_idioma', 'sobre']);
    expect(ponte.chamadas[0].args).toEqual({ codigo: 'pt-BR' });
    expect(screen.getByText('Ulvane Trasmov 0.1.1')).toBeTruthy();
  });

  it('sends its start calls only once the first frame has been drawn', async () => {
    render(<Aplicativo />);
    expect(screen.getByText(texto('inicio-h1'))).toBeTruthy();
    expect(ponte.chamadas).toEqual([]);
    await act(assentar);
    expect(nomes_das_chamadas().slice(0, 2)).toEqual(['definir_idioma', 'sobre']);
  });

  it('sends them after a second in a window that draws no frame', async () => {
    const sem_quadros = vi.spyOn(window, 'requestAnimationFrame').mockImplementation(() => 0);
    vi.useFakeTimers();
    try {
      render(<Aplicativo />);
      await act(() => vi.advanceTimersByTimeAsync(999));
      expect(ponte.chamadas).toEqual([]);
      await act(() => vi.advanceTimersByTimeAsync(1));
      expect(nomes_das_chamadas().slice(0, 2)).toEqual(['definir_idioma', 'sobre']);
    } finally {
      vi.useRealTimers();
      sem_quadros.mockRestore();
    }
  });

  it('applies the browser language without storing it, and still tells the shell', async () => {
    window.localStorage.removeItem('idioma');
    Object.defineProperty(navigator, 'language', { configurable: true, get: () => 'ar-EG' });
    try {
      await montar();
      expect(document.documentElement.getAttribute('lang')).toBe('ar');
      expect(document.documentElement.getAttribute('dir')).toBe('rtl');
      expect(window.localStorage.getItem('idioma')).toBeNull();
      expect(ponte.chamadas.find((c) => c.nome === 'definir_idioma')?.args).toEqual({ codigo: 'ar' });
    } finally {
      delete (navigator as unknown as Record<string, unknown>).language;
    }
  });

  it('stays usable without a version when sobre and definir_idioma are refused', async () => {
    ponte.atender('sobre', () => {
      throw 'falhou';
    });
    ponte.atender('definir_idioma', () => {
      throw { erro: 'leitura', caminho: '', mensagem: 'x' };
    });
    await montar();
    expect(screen.queryByText(/^Ulvane Trasmov \d/)).toBeNull();
    expect(screen.getByText(texto('foot-inicio'))).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: new RegExp(texto('op-novo-t')) }));
    expect(screen.getByRole('button', { name: texto('btn-inicio') })).toBeTruthy();
  });
});

describe('theme', () => {
  const casos: { caso: string; guardado: string | null; sistema_escuro: boolean; escuro: boolean }[] = [
    { caso: 'no choice, dark system', guardado: null, sistema_escuro: true, escuro: true },
    { caso: 'no choice, light system', guardado: null, sistema_escuro: false, escuro: false },
    { caso: 'claro beats a dark system', guardado: 'claro', sistema_escuro: true, escuro: false },
    { caso: 'escuro beats a light system', guardado: 'escuro', sistema_escuro: false, escuro: true },
    { caso: 'upper case is no choice', guardado: 'ESCURO', sistema_escuro: false, escuro: false },
    { caso: 'any other word is no choice', guardado: 'azul', sistema_escuro: true, escuro: true },
  ];

  it.each(casos)('$caso', async ({ guardado, sistema_escuro, escuro }) => {
    if (guardado !== null) window.localStorage.setItem('tema', guardado);
    sistema_em_modo(sistema_escuro);
    const { container } = await montar();
    const raiz = document.documentElement.classList;
    expect([raiz.contains('dark'), raiz.contains('light')]).toEqual([escuro, !escuro]);
    const botao = screen.getByRole('button', { name: texto('tb-tema') });
    expect(botao.querySelector(escuro ? 'svg.lucide-sun' : 'svg.lucide-moon')).toBeTruthy();
    expect(container.querySelectorAll('.tb-btn svg').length).toBe(1);
    // Nothing is written until the user presses the button; foreign values stay as they were.
    expect(window.localStorage.getItem('tema')).toBe(guardado);
  });

  it('stores each choice and stops following the system from the first press', async () => {
    sistema_em_modo(true);
    await montar();
    const botao = screen.getByRole('button', { name: texto('tb-tema') });
    fireEvent.click(botao);
    expect(window.localStorage.getItem('tema')).toBe('claro');
    expect(document.documentElement.classList.contains('light')).toBe(true);
    expect(document.documentElement.classList.contains('dark')).toBe(false);
    fireEvent.click(botao);
    expect(window.localStorage.getItem('tema')).toBe('escuro');
    expect(document.documentElement.classList.contains('dark')).toBe(true);
    expect(tema_guardado()).toBe('escuro');
  });

  it('reads a refused storage as no choice and still switches', async () => {
    const original = Storage.prototype.getItem;
    const gravar = Storage.prototype.setItem;
    Storage.prototype.getItem = () => {
      throw new Error('recusado');
    };
    Storage.prototype.setItem = () => {
      throw new Error('recusado');
    };
    try {
      expect(tema_guardado()).toBeNull();
      sistema_em_modo(true);
      await montar();
      expect(document.documentElement.classList.contains('dark')).toBe(true);
      fireEvent.click(screen.getByRole('button', { name: texto('tb-tema') }));
      expect(document.documentElement.classList.contains('light')).toBe(true);
    } finally {
      Storage.prototype.getItem = original;
      Storage.prototype.setItem = gravar;
    }
  });
});

describe('language menu', () => {
  it('lists the nine languages, each option in its own language', async () => {
    await montar();
    const menu = screen.getByRole('combobox', { name: texto('tb-idioma') });
    const opcoes = within(menu).getAllByRole<HTMLOptionElement>('option');
    expect(opcoes.map((o) => [o.value, o.lang, o.textContent])).toEqual(
      LISTA_DE_IDIOMAS.map((l) => [l.codigo, l.codigo, l.nome]),
    );
    expect((menu as HTMLSelectElement).value).toBe('pt-BR');
  });

  it('switches lang and dir, stores the choice, retranslates the frame and tells the shell', async () => {
    await montar();
    ponte.chamadas.length = 0;
    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'ar' } });
    await act(assentar);
    expect(document.documentElement.getAttribute('lang')).toBe('ar');
    expect(document.documentElement.getAttribute('dir')).toBe('rtl');
    expect(window.localStorage.getItem('idioma')).toBe('ar');
    expect(ponte.chamadas.filter((c) => c.nome === 'definir_idioma').map((c) => c.args)).toEqual([{ codigo: 'ar' }]);
    expect(screen.getByRole('button', { name: texto('win-fechar') })).toBeTruthy();
    // The mark quoted by the third promise comes from the engine's Arabic catalogue.
    expect(document.body.textContent).toContain('الحاسوب القديم');
    expect(screen.getByRole('combobox', { name: texto('tb-idioma') })).toBeTruthy();
    expect(screen.getByText(texto('inicio-h1'))).toBeTruthy();

    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'en' } });
    await act(assentar);
    expect(document.documentElement.getAttribute('dir')).toBe('ltr');
    expect(document.documentElement.getAttribute('lang')).toBe('en');
  });
});

describe('window buttons', () => {
  const casos = [
    { rotulo: 'win-minimizar', operacao: 'janela|minimizar' },
    { rotulo: 'win-maximizar', operacao: 'janela|alternar_maximizar' },
    { rotulo: 'win-fechar', operacao: 'janela|fechar' },
  ] as const;

  it.each(casos)('$rotulo asks the shell for $operacao on this window', async ({ rotulo, operacao }) => {
    await montar();
    ponte.chamadas.length = 0;
    const botao = screen.getByRole('button', { name: texto(rotulo) });
    expect(botao.getAttribute('title')).toBeNull();
    fireEvent.click(botao);
    // The window module is loaded on the first press, so the call may take a moment.
    await waitFor(() => expect(ponte.chamadas).toEqual([{ nome: operacao, args: { janela: 'main' } }]));
  });
});

describe('drag region', () => {
  it('marks exactly the bar, the logo group and the actions group', async () => {
    const { container } = await montar();
    const marcados = [...container.querySelectorAll(`[${ATRIBUTO_DE_ARRASTO}]`)];
    expect(marcados.map((e) => [e.tagName, e.className, e.getAttribute(ATRIBUTO_DE_ARRASTO)])).toEqual([
      ['HEADER', 'titlebar', 'true'],
      ['DIV', 'lockup', 'true'],
      ['DIV', 'tb-actions', 'true'],
    ]);
  });

  it('moves the window only from the marked elements themselves', async () => {
    const { container } = await montar();
    const alvos: [string, string | null][] = [
      ['.titlebar', 'janela|arrastar'],
      ['.lockup', 'janela|arrastar'],
      ['.tb-actions', 'janela|arrastar'],
      ['.logo', null],
      ['.wordmark', null],
      ['.tb-sep', null],
      ['.src-chip', null],
      ['.tb-btn', null],
      ['.winctl', null],
      ['.winctl .close', null],
    ];
    for (const [seletor, esperado] of alvos) {
      ponte.chamadas.length = 0;
      fireEvent.mouseDown(container.querySelector(seletor)!, { button: 0, detail: 1 });
      await act(assentar);
      expect([seletor, nomes_das_chamadas()]).toEqual([seletor, esperado ? [esperado] : []]);
    }
    ponte.chamadas.length = 0;
    fireEvent.mouseDown(container.querySelector('.titlebar')!, { button: 0, detail: 2 });
    await act(assentar);
    expect(nomes_das_chamadas()).toEqual(['janela|alternar_maximizar_interno']);
  });
});

describe('title bar', () => {
  it('names its controls for assistive technology and hides its pictures', async () => {
    const { container } = await montar();
    expect(container.querySelector('img.logo')!.getAttribute('alt')).toBe('');
    const chip = container.querySelector('.src-chip.on')!;
    expect(chip.getAttribute('title')).toBe(texto('tb-seguranca'));
    expect(chip.textContent).toBe(texto('tb-seguranca'));
    expect(container.querySelector('.tb-lang')!.getAttribute('title')).toBe(texto('tb-idioma'));
    const icones = [...container.querySelectorAll('svg.lucide')];
    expect(icones.length).toBeGreaterThan(0);
    expect(icones.every((s) => s.getAttribute('aria-hidden') === 'true')).toBe(true);
    const glifos = [...container.querySelectorAll('.winctl svg')].map((s) => s.innerHTML);
    expect(glifos).toEqual([
      '<path d="M0 5h10"></path>',
      '<rect x=".5" y=".5" width="9" height="9"></rect>',
      '<path d="M0 0l10 10M10 0L0 10"></path>',
    ]);
  });
});

describe('screens', () => {
  it.each([
    { escolha: 'op-antigo-t', titulo: 'antigo-h1' },
    { escolha: 'op-novo-t', titulo: 'novo-h1' },
  ] as const)('$escolha leads to its screen, which the back link leaves', async ({ escolha, titulo }) => {
    ponte.atender('analisar', () => new Promise(() => {}));
    await montar();
    fireEvent.click(screen.getByRole('button', { name: new RegExp(texto(escolha)) }));
    expect(screen.queryByText(texto('inicio-h1'))).toBeNull();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(texto(titulo));
    fireEvent.click(screen.getByRole('button', { name: texto('btn-inicio') }));
    expect(screen.getByText(texto('inicio-h1'))).toBeTruthy();
    // The version, once known, is shown again without asking a second time.
    expect(screen.getByText('Ulvane Trasmov 0.1.1')).toBeTruthy();
    expect(nomes_das_chamadas().filter((n) => n === 'sobre').length).toBe(1);
  });

  it.each(['op-antigo-t', 'op-novo-t'] as const)('%s: the heading of each new screen takes the focus of the button that went', async (escolha) => {
    ponte.atender('analisar', () => new Promise(() => {}));
    await montar();
    const opcao = screen.getByRole('button', { name: new RegExp(texto(escolha)) });
    opcao.focus();
    fireEvent.click(opcao);
    await act(assentar);
    expect(document.activeElement).toBe(screen.getByRole('heading', { level: 1 }));
    expect(document.activeElement!.getAttribute('tabindex')).toBe('-1');
    const voltar = screen.getByRole('button', { name: texto('btn-inicio') });
    voltar.focus();
    fireEvent.click(voltar);
    await act(assentar);
    expect(document.activeElement).toBe(screen.getByRole('heading', { level: 1, name: texto('inicio-h1') }));
  });
});
