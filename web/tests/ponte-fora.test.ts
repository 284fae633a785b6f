import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as ponte from '../src/ponte';
import type { Progresso } from '../src/tipos';
import { CATEGORIAS, aplicar_idioma, texto } from '../src/textos';

// No page bridge in this document: the page runs on its sample answers.

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(async () => {
  await ponte.ouvir_progresso(null);
  aplicar_idioma('pt-BR', false);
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

  it.each([
    ['a medição', 900, () => ponte.pedir_analise()],
    ['o plano', 800, () => ponte.pedir_plano('E:\\P')],
  ])('%s responde depois de %i ms, não antes', async (_, ms, pedir) => {
    let respondido = false;
    const pedido = pedir().then(() => (respondido = true));
    await vi.advanceTimersByTimeAsync(ms - 1);
    expect(respondido).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    await pedido;
    expect(respondido).toBe(true);
  });

  it('cada um dos 40 passos da cópia simulada espera 70 ms', async () => {
    const cargas: Progresso[] = [];
    await ponte.ouvir_progresso((p) => cargas.push(p));
    const pacote = ponte.pedir_pacote(['documentos'], 'E:\\');
    for (let passo = 1; passo <= 40; passo++) {
      await vi.advanceTimersByTimeAsync(69);
      expect(cargas).toHaveLength(passo - 1);
      await vi.advanceTimersByTimeAsync(1);
      expect(cargas).toHaveLength(passo);
    }
    await expect(pacote).resolves.toMatchObject({ arquivos: 3214 });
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

describe('dados de exemplo', () => {
  it('todas as nove categorias: 24163 arquivos e o tamanho sem arredondar', async () => {
    const pacote = ponte.pedir_pacote([...CATEGORIAS], 'E:\\');
    await vi.advanceTimersByTimeAsync(40 * 70);
    const pronto = await pacote;
    expect(pronto).toMatchObject({ arquivos: 24163, favoritos: 318, programas: 47 });
    expect(pronto.bytes).toBeCloseTo(412 * 1024 ** 2 + 94.9 * 1024 ** 3, 0);
    expect(pronto.bytes % 1).not.toBe(0);
    expect(pronto.falhas).toEqual([
      { categoria: 'documentos', relativo: 'Financeiro/planilha aberta.xlsx', motivo: 'o arquivo está aberto em outro programa' },
    ]);
  });

  it.each([
    ['E:\\', 'E:\\Ulvane Trasmov - NOTEBOOK-SALA - 2026-10-29 14h05'],
    ['F:\\Mudança', 'F:\\Mudança\\Ulvane Trasmov - NOTEBOOK-SALA - 2026-10-29 14h05'],
  ])('o pacote em %s fica em %s, com uma barra só', async (destino, pasta) => {
    const pacote = ponte.pedir_pacote(['documentos'], destino);
    await vi.advanceTimersByTimeAsync(40 * 70);
    await expect(pacote).resolves.toMatchObject({ pasta });
  });

  it('só favoritos e programas: 40 passos com totais 0 e nada copiado', async () => {
    const cargas: Progresso[] = [];
    await ponte.ouvir_progresso((p) => cargas.push(p));
    const pacote = ponte.pedir_pacote(['favoritos', 'programas'], 'E:\\');
    await vi.advanceTimersByTimeAsync(40 * 70);
    await expect(pacote).resolves.toMatchObject({ arquivos: 0, bytes: 0, favoritos: 318, programas: 47 });
    expect(cargas).toHaveLength(40);
    expect(cargas.every((c) => c.arquivos_total === 0 && c.bytes_total === 0)).toBe(true);
  });

  it('o arquivo atual segue os nomes de exemplo a partir do segundo, no idioma de quando a cópia começou', async () => {
    const cargas: Progresso[] = [];
    await ponte.ouvir_progresso((p) => cargas.push(p));
    const recebimento = ponte.pedir_recebimento('E:\\P');
    aplicar_idioma('en', false);
    await vi.advanceTimersByTimeAsync(40 * 70);
    const rel = await recebimento;
    expect(cargas.slice(0, 4).map((c) => c.atual)).toEqual([
      'Imagens/Viagem 2023/IMG_2041.jpg',
      'Área de Trabalho/orçamento reforma.xlsx',
      'Documentos/Currículo final.docx',
      'Documentos/Contas/2024/luz-outubro.pdf',
    ]);
    expect(cargas.at(-1)).toMatchObject({ arquivos_feitos: 1839, arquivos_total: 1839, atual: 'Documentos/Contas/2024/luz-outubro.pdf' });
    // The result is built when the copy ends, in the language of that moment.
    expect(rel.renomeados.map((r) => r.relativo)).toEqual([texto('ex-curriculo'), texto('ex-lista-compras'), texto('ex-recibo')]);
    expect(rel.renomeados[1].novo_nome).toBe(`${texto('ex-lista-compras').split('/').at(-1)!.replace('.txt', '')} (${texto('marca-pc-antigo')}).txt`);
    expect(rel.relatorio).toBe(`C:\\Users\\usuario\\Documents\\${texto('arq-relatorio', { quando: '2026-10-29 15h10' })}`);
  });

  it('o recebimento de exemplo em pt-BR', async () => {
    const recebimento = ponte.pedir_recebimento('E:\\P');
    await vi.advanceTimersByTimeAsync(40 * 70);
    const rel = await recebimento;
    expect(rel).toMatchObject({ copiados: 1827, iguais: 12, falhas: [] });
    expect(rel.bytes).toBe(1.7 * 1024 ** 3);
    expect(rel.renomeados[1]).toEqual({ relativo: 'Área de Trabalho/lista de compras.txt', novo_nome: 'lista de compras (PC antigo).txt' });
    expect(rel.favoritos).toEqual([
      'C:\\Users\\usuario\\Documents\\Favoritos do PC antigo\\Favoritos do Chrome.html',
      'C:\\Users\\usuario\\Documents\\Favoritos do PC antigo\\Favoritos do Edge.html',
    ]);
    expect(rel.programas_faltando.map((p) => p.nome)).toEqual([
      'Adobe Acrobat Reader',
      'Microsoft 365 - pt-br',
      'Spotify',
      'WhatsApp',
      'Zoom Workplace',
      '7-Zip 23.01 (x64)',
    ]);
  });

  it('o plano de exemplo: feito uma hora antes da resposta, com a fração do segundo', async () => {
    vi.setSystemTime(1_800_000_000_500);
    const plano = ponte.pedir_plano('E:\\P');
    await vi.advanceTimersByTimeAsync(800);
    const e = await plano;
    expect(e.criado_em).toBeCloseTo((1_800_000_000_500 + 800) / 1000 - 3600, 6); // when it answers
    expect(e).toMatchObject({ computador: 'NOTEBOOK-SALA', novos: 1824, iguais: 12, outro_nome: 3, inseguros: 0, programas_instalados: 1 });
    expect(e.programas_faltando).toHaveLength(6);
    expect(e.favoritos.map((f) => f.arquivo)).toEqual(['Favoritos do Chrome.html', 'Favoritos do Edge.html']);
  });
});
