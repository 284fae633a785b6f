import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as ponte from '../src/ponte';
import type { Progresso } from '../src/tipos';

// No page bridge in this document: the page runs on its sample answers.

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(async () => {
  await ponte.ouvir_progresso(null);
  vi.useRealTimers();
});

describe('fora do app', () => {
  it('sabe que não está na casca', () => {
    expect(ponte.dentro_do_app).toBe(false);
  });

  it.each([
    ['avisar_idioma', () => ponte.avisar_idioma('ja')],
    ['mostrar_no_explorer', () => ponte.mostrar_no_explorer('C:\\x')],
    ['comandar_janela', () => ponte.comandar_janela('fechar')],
    ['pedir_cancelamento', () => ponte.pedir_cancelamento()],
    ['ouvir_progresso', () => ponte.ouvir_progresso(() => {})],
  ])('%s resolve na hora sem fazer nada', async (_, chamar) => {
    await expect(chamar()).resolves.toBeUndefined();
  });

  it('escolher_pasta devolve o exemplo dado', async () => {
    await expect(ponte.escolher_pasta('Escolha', 'E:\\')).resolves.toBe('E:\\');
  });

  it('pedir_sobre dá a versão na hora', async () => {
    await expect(ponte.pedir_sobre()).resolves.toMatchObject({ versao: '0.1.1' });
  });

  it('a cópia simulada manda cargas ao tratador guardado e termina com tudo feito', async () => {
    const cargas: Progresso[] = [];
    await ponte.ouvir_progresso((p) => cargas.push(p));
    const pacote = ponte.pedir_pacote(['email'], 'E:\\');
    await vi.advanceTimersByTimeAsync(40 * 70);
    await expect(pacote).resolves.toMatchObject({ arquivos: 1, favoritos: 0, programas: 0 });
    expect(cargas).toHaveLength(40);
    expect(cargas.map((c) => c.arquivos_feitos)).toEqual([...Array(19).fill(0), ...Array(21).fill(1)]);
    expect(cargas.at(-1)).toMatchObject({ arquivos_feitos: 1, arquivos_total: 1 });
  });

  it('cancelar logo depois de começar rejeita com cancelado e sem carga', async () => {
    const cargas: Progresso[] = [];
    await ponte.ouvir_progresso((p) => cargas.push(p));
    const recebimento = ponte.pedir_recebimento('E:\\P').catch((e: unknown) => e);
    await ponte.pedir_cancelamento();
    await vi.advanceTimersByTimeAsync(70);
    await expect(recebimento).resolves.toEqual({ erro: 'cancelado' });
    expect(cargas).toEqual([]);
  });

  it('um cancelamento sem cópia em curso não afeta a próxima', async () => {
    await ponte.pedir_cancelamento();
    const pacote = ponte.pedir_pacote(['documentos'], 'E:\\');
    await vi.advanceTimersByTimeAsync(40 * 70);
    await expect(pacote).resolves.toMatchObject({ arquivos: 3214 });
  });
});
