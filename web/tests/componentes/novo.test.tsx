import { ponte } from './ponte-instalada';
import { assentar } from '../assentar';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { TelaPcNovo } from '../../src/componentes/TelaPcNovo';
import type { Ensaio, Recebimento } from '../../src/ponte';
import { aplicar_idioma, erro_na_tela, normalizar_erro, texto } from '../../src/textos';
import { REJEICOES, ensaio, progresso, recebimento } from './registros';
import { caminho_em_html } from './resultado';

const voltar = vi.fn();
const PACOTE = 'E:\\Ulvane Trasmov - PC-VELHO - 2026-01-02 10h00';
const chamadas = (nome: string) => ponte.chamadas.filter((c) => c.nome === nome).map((c) => c.args);

beforeEach(() => {
  aplicar_idioma('pt-BR', false);
  ponte.limpar();
  voltar.mockReset();
  ponte.atender('dialogo|abrir', () => PACOTE);
});
afterEach(cleanup);

const seletor = () => document.querySelector<HTMLButtonElement>('button.dest')!;
const voltar_ao_inicio = () => screen.getByRole<HTMLButtonElement>('button', { name: texto('btn-inicio') });
const receber = () => screen.queryByRole<HTMLButtonElement>('button', { name: texto('btn-receber') });
const caixa_de_erro = () => document.querySelector('.erro-box');
// A control that waits keeps its focus: it is marked aria-disabled, not disabled.
const espera = (botao: HTMLElement) => botao.getAttribute('aria-disabled') === 'true' && !botao.hasAttribute('disabled');
const figuras = () => [...document.querySelectorAll('.stat')].map((s) => [s.querySelector('.sk')!.textContent, s.querySelector('.sv')!.textContent]);

async function mostrar() {
  const r = render(<TelaPcNovo onVoltar={voltar} />);
  await act(assentar);
  return r;
}

async function escolher(plano: () => unknown) {
  ponte.atender('planejar', plano);
  fireEvent.click(seletor());
  await waitFor(() => expect(chamadas('planejar').length).toBeGreaterThan(0));
  await act(assentar);
}

async function com_previa(e: Ensaio = ensaio()) {
  await mostrar();
  await escolher(() => e);
}

// A receive that stays running until the test settles it.
function recebimento_pendente() {
  const fim: { ok?: (v: Recebimento) => void; falha?: (v: unknown) => void } = {};
  ponte.atender('receber', () => new Promise((ok, falha) => Object.assign(fim, { ok, falha })));
  return fim;
}

describe('choosing a package', () => {
  it('starts empty: the prompt, no preview, no receive button', async () => {
    await mostrar();
    expect(seletor().className).toBe('dest');
    expect(seletor().querySelector('.dn')!.textContent).toBe(texto('pacote-escolher'));
    expect(receber()).toBeNull();
    expect(document.querySelector('.fromto')).toBeNull();
  });

  it('checks the chosen package, with the picker disabled and the back link not', async () => {
    let responder!: (e: Ensaio) => void;
    await mostrar();
    await escolher(() => new Promise((r) => (responder = r)));
    expect(chamadas('planejar')).toEqual([{ pacote: PACOTE }]);
    expect(chamadas('dialogo|abrir')).toEqual([{ opcoes: { pasta: true, multiplos: false, titulo: texto('dialog-pacote') } }]);
    expect(document.querySelector('.lendo')!.textContent).toBe(texto('conferindo-h') + texto('conferindo-d'));
    expect(seletor().className).toBe('dest on');
    expect(seletor().querySelector('.dn')!.innerHTML).toBe(caminho_em_html(PACOTE));
    expect(espera(seletor())).toBe(true);
    expect(voltar_ao_inicio().disabled).toBe(false);
    await act(async () => {
      responder(ensaio());
      await assentar();
    });
    expect(document.querySelector('.lendo')).toBeNull();
    expect(espera(seletor())).toBe(false);
    expect(receber()).toBeTruthy();
  });

  it('keeps the earlier preview when the picker is closed', async () => {
    await com_previa();
    ponte.atender('dialogo|abrir', () => null);
    const antes = document.body.innerHTML;
    fireEvent.click(seletor());
    await act(assentar);
    expect(document.body.innerHTML).toBe(antes);
    expect(chamadas('planejar')).toHaveLength(1);
  });

  it.each(REJEICOES)('shows a dry run that fails with %s, and no preview', async (_, rejeicao) => {
    await mostrar();
    await escolher(() => {
      throw rejeicao;
    });
    expect(caixa_de_erro()!.textContent).toBe(erro_na_tela(normalizar_erro(rejeicao)));
    expect(document.querySelector('.fromto')).toBeNull();
    expect(receber()).toBeNull();
    expect(seletor().querySelector('.dn')!.textContent).toBe(PACOTE);
  });

  it('clears the error and the old preview as soon as another package is chosen', async () => {
    await mostrar();
    await escolher(() => {
      throw { erro: 'pacote_invalido', motivo: 'falta o manifesto' };
    });
    await escolher(() => new Promise(() => {}));
    expect(caixa_de_erro()).toBeNull();
    expect(document.querySelector('.lendo')).toBeTruthy();
  });
});

describe('preview', () => {
  it('shows where the package comes from, what it writes and the four counts', async () => {
    await com_previa(
      ensaio({ computador: 'NOTEBOOK-SALA', novos: 1824, iguais: 12, outro_nome: 0, bytes: 1.7 * 1024 ** 3, programas_faltando: [{ nome: 'a' }, { nome: 'b' }] }),
    );
    const [de, , para] = document.querySelector('.fromto')!.children;
    expect(de.querySelector('b')!.innerHTML).toContain('<bdi>NOTEBOOK-SALA</bdi>');
    expect(para.textContent).toBe(texto('ft-para') + ' ' + texto('este-computador') + '1,7 GB a gravar');
    expect(figuras()).toEqual([
      ['Vão chegar', '1.824'],
      ['Já estão aqui (iguais)', '12'],
      ['Com "(PC antigo)" no nome', '0'],
      ['Programas a reinstalar', '2'],
    ]);
    expect(document.querySelector('.summary-box')).toBeNull();
    expect(caixa_de_erro()).toBeNull();
    expect(receber()!.disabled).toBe(false);
  });

  it('shows the creation date as a local date', async () => {
    const fuso = process.env.TZ;
    process.env.TZ = 'America/Sao_Paulo'; // three hours behind UTC
    try {
      // 2026-10-30 01:30 UTC is still the 29th in São Paulo.
      await com_previa(ensaio({ criado_em: Date.UTC(2026, 9, 30, 1, 30) / 1000 }));
      expect(document.querySelector('.fromto .muted.small')!.textContent).toBe('preparado em 29/10/2026');
    } finally {
      process.env.TZ = fuso;
    }
  });

  it.each([
    { outro_nome: 1, inseguros: 0, avisos: ['summary-box'], texto: '1 arquivo tem o mesmo nome' },
    { outro_nome: 1200, inseguros: 0, avisos: ['summary-box'], texto: '1.200 arquivos têm o mesmo nome' },
    { outro_nome: 0, inseguros: 2, avisos: ['erro-box'], texto: '2 caminhos do pacote apontam' },
    { outro_nome: 3, inseguros: 1, avisos: ['summary-box', 'erro-box'], texto: '3 arquivos têm' },
  ])('notices for $outro_nome under another name and $inseguros unsafe', async ({ outro_nome, inseguros, avisos, texto: comeco }) => {
    await com_previa(ensaio({ outro_nome, inseguros }));
    const vistos = [...document.querySelectorAll('.summary-box, .erro-box')];
    expect(vistos.map((v) => v.className)).toEqual(avisos);
    expect(vistos[0].textContent).toMatch(new RegExp(`^${comeco}`));
    if (outro_nome > 0) expect(vistos[0].textContent).toContain('"(PC antigo)"');
  });
});

describe('receiving', () => {
  it('runs with the progress card in place of the button, everything else disabled', async () => {
    await com_previa();
    const fim = recebimento_pendente();
    fireEvent.click(receber()!);
    await act(assentar);
    expect(chamadas('receber')).toEqual([{ pacote: PACOTE }]);
    expect(receber()).toBeNull();
    expect(document.querySelector('.andamento b')!.textContent).toBe(texto('recebendo'));
    expect(espera(seletor())).toBe(true);
    expect(voltar_ao_inicio().disabled).toBe(true);
    act(() => ponte.emitir('progresso', progresso({ arquivos_feitos: 2, arquivos_total: 4 })));
    expect(document.querySelector('.andamento .num')!.textContent).toBe('2 de 4 arquivos · 1,0 KB de 4,0 KB');
    await act(async () => {
      fim.ok!(recebimento());
      await assentar();
    });
    // The report takes the whole screen's place, its footer included.
    expect(document.querySelector('button.dest')).toBeNull();
    expect(screen.getByText(texto('rel-h'))).toBeTruthy();
    expect(screen.getByText(texto('foot-relatorio'))).toBeTruthy();
    expect(screen.queryByText(texto('foot-novo'))).toBeNull();
    expect(ponte.inscricoes()).toEqual([]);
  });

  it('shows a cancelled receive above the unchanged preview and lets it start again', async () => {
    await com_previa(ensaio({ novos: 7 }));
    const fim = recebimento_pendente();
    fireEvent.click(receber()!);
    await act(assentar);
    fireEvent.click(screen.getByRole('button', { name: texto('btn-cancelar') }));
    await act(async () => {
      fim.falha!({ erro: 'cancelado' });
      await assentar();
    });
    const erro = caixa_de_erro()!;
    expect(erro.textContent).toBe(texto('err-cancelado'));
    expect(erro.compareDocumentPosition(document.querySelector('.fromto')!) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(figuras()[0]).toEqual(['Vão chegar', '7']);
    expect(espera(seletor())).toBe(false);
    expect(voltar_ao_inicio().disabled).toBe(false);
    expect(chamadas('planejar')).toHaveLength(1);
    recebimento_pendente();
    fireEvent.click(receber()!);
    await act(assentar);
    expect(caixa_de_erro()).toBeNull();
    expect(chamadas('receber')).toHaveLength(2);
  });

  it('leaves the receiving state with the error when the progress subscription is refused', async () => {
    await com_previa();
    ponte.atender('evento|ouvir', () => {
      throw 'recusado';
    });
    fireEvent.click(receber()!);
    await act(assentar);
    expect(document.querySelector('.andamento')).toBeNull();
    expect(caixa_de_erro()!.textContent).toBe(texto('err-leitura-sem-caminho', { mensagem: 'recusado' }));
    expect(chamadas('receber')).toEqual([]);
    expect(receber()).toBeTruthy();
  });

  it.each(REJEICOES)('shows a receive that fails with %s in the error box', async (_, rejeicao) => {
    await com_previa();
    ponte.atender('receber', () => {
      throw rejeicao;
    });
    fireEvent.click(receber()!);
    await act(assentar);
    expect(caixa_de_erro()!.textContent).toBe(erro_na_tela(normalizar_erro(rejeicao)));
    expect(document.querySelector('.fromto')).toBeTruthy();
  });
});

describe('focus, and one picker and one dry run at a time', () => {
  it('opens one picker and runs one dry run for quick presses, keeps the focus on the picker meanwhile, then hands it to the preview', async () => {
    let escolher_no_dialogo!: (caminho: string) => void;
    let responder!: (e: Ensaio) => void;
    ponte.atender('dialogo|abrir', () => new Promise((r) => (escolher_no_dialogo = r)));
    ponte.atender('planejar', () => new Promise((r) => (responder = r)));
    await mostrar();
    seletor().focus();
    fireEvent.click(seletor());
    fireEvent.click(seletor());
    await act(assentar);
    expect(chamadas('dialogo|abrir')).toHaveLength(1);
    await act(async () => {
      escolher_no_dialogo(PACOTE);
      await assentar();
    });
    expect(document.querySelector('.lendo')!.getAttribute('role')).toBe('status');
    fireEvent.click(seletor());
    await act(assentar);
    expect([chamadas('dialogo|abrir').length, chamadas('planejar').length]).toEqual([1, 1]);
    expect(espera(seletor())).toBe(true);
    expect(document.activeElement).toBe(seletor());
    await act(async () => {
      responder(ensaio());
      await assentar();
    });
    expect(espera(seletor())).toBe(false);
    // The preview is announced by its heading, which names where the package comes from.
    const previa = screen.getByRole('heading', { level: 2 });
    expect(previa.className).toBe('card fromto');
    expect(document.activeElement).toBe(previa);
    // Once the dry run has settled the picker opens again.
    ponte.atender('dialogo|abrir', () => null);
    fireEvent.click(seletor());
    await act(assentar);
    expect(chamadas('dialogo|abrir')).toHaveLength(2);
  });

  it('leaves the focus where the user put it while the package was checked', async () => {
    let responder!: (e: Ensaio) => void;
    await mostrar();
    seletor().focus();
    await escolher(() => new Promise((r) => (responder = r)));
    voltar_ao_inicio().focus();
    await act(async () => {
      responder(ensaio());
      await assentar();
    });
    expect(document.querySelector('.fromto')).toBeTruthy();
    expect(document.activeElement).toBe(voltar_ao_inicio());
  });

  it('hands the focus from the receive button to cancel, then to the error box, then to the report heading', async () => {
    await com_previa();
    receber()!.focus();
    const primeiro = recebimento_pendente();
    fireEvent.click(receber()!);
    await act(assentar);
    const cancelar = screen.getByRole('button', { name: texto('btn-cancelar') });
    expect(document.activeElement).toBe(cancelar);
    fireEvent.click(cancelar);
    await act(async () => {
      primeiro.falha!({ erro: 'cancelado' });
      await assentar();
    });
    expect(document.activeElement).toBe(screen.getByRole('alert'));
    receber()!.focus();
    const segundo = recebimento_pendente();
    fireEvent.click(receber()!);
    await act(assentar);
    await act(async () => {
      segundo.ok!(recebimento());
      await assentar();
    });
    expect(document.activeElement).toBe(screen.getByRole('heading', { level: 1, name: texto('rel-h') }));
  });
});
