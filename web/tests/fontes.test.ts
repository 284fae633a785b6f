import { afterEach, describe, expect, it, vi } from 'vitest';
import { ESPERA_MAXIMA_DAS_FONTES_MS, carregar_fontes_da_primeira_tela } from '../src/fontes';

// A FontFaceSet stand-in: records each face asked for and answers as the case says.
function com_fontes(responder: (face: string) => Promise<unknown>): string[] {
  const pedidas: string[] = [];
  Object.defineProperty(document, 'fonts', {
    configurable: true,
    value: {
      load: (face: string) => {
        pedidas.push(face);
        return responder(face);
      },
    },
  });
  return pedidas;
}

afterEach(() => {
  Reflect.deleteProperty(document, 'fonts');
  vi.useRealTimers();
});

describe('carregar_fontes_da_primeira_tela', () => {
  it('resolves at once where the browser has no font loading', async () => {
    expect('fonts' in document).toBe(false);
    await expect(carregar_fontes_da_primeira_tela('pt-BR')).resolves.toBeUndefined();
  });

  it.each([
    ['pt-BR', false],
    ['ja', false],
    ['ar', true],
  ] as const)('%s: the Latin faces of body and wordmark, Arabic ones only for Arabic', async (codigo, arabe) => {
    const pedidas = com_fontes(() => Promise.resolve([]));
    await carregar_fontes_da_primeira_tela(codigo);
    expect(pedidas).toEqual(
      expect.arrayContaining(['400 1em Inter', '500 1em Inter', '600 1em Inter', '300 1em Montserrat', '500 1em Montserrat']),
    );
    expect(pedidas.some((f) => f.includes('IBM Plex Sans Arabic'))).toBe(arabe);
  });

  it('waits for every face, and a face that fails does not hold the page', async () => {
    let terminar_a_ultima: () => void = () => {};
    com_fontes((face) =>
      face === '500 1em Montserrat'
        ? new Promise((fim) => (terminar_a_ultima = () => fim([])))
        : face === '400 1em Inter'
          ? Promise.reject(new Error('corrompida'))
          : Promise.resolve([]),
    );
    let pronta = false;
    const espera = carregar_fontes_da_primeira_tela('en').then(() => (pronta = true));
    await new Promise((fim) => setTimeout(fim, 10));
    expect(pronta).toBe(false);
    terminar_a_ultima();
    await espera;
    expect(pronta).toBe(true);
  });

  it('gives up on a face that never arrives after the longest wait', async () => {
    vi.useFakeTimers();
    com_fontes(() => new Promise(() => {}));
    let pronta = false;
    void carregar_fontes_da_primeira_tela('de').then(() => (pronta = true));
    await vi.advanceTimersByTimeAsync(ESPERA_MAXIMA_DAS_FONTES_MS - 1);
    expect(pronta).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(pronta).toBe(true);
  });
});
