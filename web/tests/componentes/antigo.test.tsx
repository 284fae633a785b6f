import { ponte } from './ponte-instalada';
import { assentar } from '../assentar';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { TelaPcAntigo } from '../../src/componentes/TelaPcAntigo';
import type { Categoria, Medicao, PacotePronto } from '../../src/ponte';
import { CATEGORIAS, aplicar_idioma, erro_na_tela, normalizar_erro, texto } from '../../src/textos';
import { REJEICOES, falhas, medicao, pacote_pronto, progresso } from './registros';
import { cabecalho, caminho_em_html, figuras } from './resultado';

const voltar = vi.fn();
const chamadas = (nome: string) => ponte.chamadas.filter((c) => c.nome === nome).map((c) => c.args);

beforeEach(() => {
  aplicar_idioma('pt-BR', false);
  ponte.limpar();
  voltar.mockReset();
  ponte.atender('dialogo|abrir', () => 'E:\\');
});
afterEach(cleanup);

async function mostrar(resposta: Medicao | (() => unknown)) {
  ponte.atender('analisar', typeof resposta === 'function' ? resposta : () => resposta);
  const r = render(<TelaPcAntigo onVoltar={voltar} />);
  await act(assentar);
  return r;
}

const linhas = () => [...document.querySelectorAll<HTMLElement>('.lcat')];
const linha = (c: Categoria) => linhas()[CATEGORIAS.indexOf(c)];
const caixa = (c: Categoria) => linha(c).querySelector<HTMLElement>('.cbox')!;
const marcadas = () => CATEGORIAS.filter((c) => caixa(c).getAttribute('aria-checked') === 'true');
const destino = () => document.querySelector<HTMLButtonElement>('button.dest')!;
const preparar = () => screen.getByRole<HTMLButtonElement>('button', { name: texto('btn-preparar') });
const medir = () => screen.getByRole<HTMLButtonElement>('button', { name: texto('btn-medir') });
const voltar_ao_inicio = () => screen.getByRole<HTMLButtonElement>('button', { name: texto('btn-inicio') });
const caixa_de_erro = () => document.querySelector('.erro-box');
// A control that waits keeps its focus: it is marked aria-disabled, not disabled.
const espera = (botao: HTMLElement) => botao.getAttribute('aria-disabled') === 'true' && !botao.hasAttribute('disabled');

async function escolher_destino() {
  fireEvent.click(destino());
  await waitFor(() => expect(destino().className).toBe('dest on'));
}

// A build that stays running until the test settles it.
function preparo_pendente() {
  const fim: { ok?: (v: PacotePronto) => void; falha?: (v: unknown) => void } = {};
  ponte.atender('preparar', () => new Promise((ok, falha) => Object.assign(fim, { ok, falha })));
  return fim;
}

describe('measuring', () => {
  it('measures on entry, then preselects every row with files and locks the empty ones', async () => {
    let responder!: (m: Medicao) => void;
    await mostrar(() => new Promise((r) => (responder = r)));
    expect(document.querySelector('.lendo')).toBeTruthy();
    expect(espera(medir())).toBe(true);
    expect(document.querySelector('.lcats')).toBeNull();
    await act(async () => {
      responder(medicao({ documentos: 3, imagens: 2, favoritos: 0, programas: 5 }));
      await assentar();
    });
    expect(document.querySelector('.lendo')).toBeNull();
    expect(marcadas()).toEqual(['documentos', 'imagens', 'programas']);
    for (const c of ['area_de_trabalho', 'favoritos'] as const) {
      expect(linha(c).className).toBe('card lcat travada');
      expect(caixa(c).className).toBe('cbox off');
      expect(caixa(c).getAttribute('aria-disabled')).toBe('true');
      fireEvent.click(linha(c));
      fireEvent.keyDown(caixa(c), { key: ' ' });
    }
    expect(marcadas()).toEqual(['documentos', 'imagens', 'programas']);
    expect(espera(medir())).toBe(false);
  });

  it('names each row by the page’s own catalogue and shows counts, sizes and the folder isolated', async () => {
    await mostrar(medicao({ documentos: 1, imagens: 1234, favoritos: 1, programas: 2 }));
    const resumo = (c: Categoria) => [
      caixa(c).getAttribute('aria-label'),
      linha(c).querySelector('.lcat-t b')!.textContent,
      linha(c).querySelector('.lcat-t .small')!.innerHTML,
      linha(c).querySelector('.lcat-d')!.textContent,
    ];
    expect(resumo('documentos')).toEqual([
      'Documentos',
      'Documentos',
      caminho_em_html('C:\\Users\\ana\\documentos'),
      '1,0 MB1 arquivo',
    ]);
    expect(resumo('imagens')[3]).toBe('1,2 GB1.234 arquivos');
    expect(resumo('favoritos')).toEqual([
      'Favoritos dos navegadores',
      'Favoritos dos navegadores',
      texto('cat-explica-favoritos'),
      '1favorito',
    ]);
    expect(resumo('programas')[3]).toBe('2programas');
  });

  it('shows the cloud notice only with cloud-only files, in the singular for one, and the Firefox notice only with Firefox', async () => {
    const ignorados = { so_na_nuvem: 1, atalhos_de_pasta: 0, sistema: 0, sem_acesso: 0 };
    const { unmount } = await mostrar(medicao({ documentos: 1 }, { ignorados, firefox: true }));
    const avisos = () => [...document.querySelectorAll('.summary-box')].map((a) => a.textContent);
    expect(avisos()).toEqual([texto('nuvem-aviso', { n: 1, qtd: '1' }), texto('firefox-aviso')]);
    expect(avisos()[0]).toMatch(/^1 arquivo está/);
    unmount();
    await mostrar(medicao({ documentos: 1 }));
    expect(avisos()).toEqual([]);
  });

  it('shows a failed measurement in place of the list, with measuring again disabled', async () => {
    await mostrar(() => {
      throw { erro: 'leitura', caminho: 'C:\\Users\\ana', mensagem: 'negado' };
    });
    expect(caixa_de_erro()!.textContent).toBe('Não foi possível ler C:\\Users\\ana (negado).');
    expect(document.querySelector('.lendo')).toBeNull();
    expect(document.querySelector('.lcats')).toBeNull();
    expect(espera(medir())).toBe(true);
    fireEvent.click(voltar_ao_inicio());
    expect(voltar).toHaveBeenCalledTimes(1);
  });

  it('measuring again takes the fresh preselection and keeps the destination', async () => {
    await mostrar(medicao({ documentos: 3, imagens: 2 }));
    fireEvent.click(linha('documentos'));
    expect(marcadas()).toEqual(['imagens']);
    await escolher_destino();
    ponte.atender('analisar', () => medicao({ documentos: 3, imagens: 2, videos: 1 }));
    fireEvent.click(medir());
    expect(document.querySelector('.lendo')).toBeTruthy();
    await act(assentar);
    expect(marcadas()).toEqual(['documentos', 'imagens', 'videos']);
    expect(destino().className).toBe('dest on');
    expect(destino().querySelector('.dn')!.innerHTML).toBe(caminho_em_html('E:\\'));
  });
});

describe('choosing', () => {
  it('sends the categories to preparar in the order they were ticked', async () => {
    await mostrar(medicao({ documentos: 1, imagens: 1, musicas: 1 }));
    fireEvent.click(linha('documentos'));
    fireEvent.keyDown(caixa('documentos'), { key: ' ' });
    await escolher_destino();
    ponte.atender('preparar', () => pacote_pronto());
    fireEvent.click(preparar());
    await act(assentar);
    expect(chamadas('preparar')).toEqual([{ categorias: ['imagens', 'musicas', 'documentos'], destino: 'E:\\' }]);
  });

  it('shows the destination hint only while no destination is chosen', async () => {
    await mostrar(medicao({ documentos: 1 }));
    const dica = () => screen.queryByText(texto('destino-falta'));
    expect(dica()).toBeTruthy();
    expect(preparar().disabled).toBe(true);
    fireEvent.click(linha('documentos'));
    expect(dica()).toBeTruthy();
    await escolher_destino();
    expect(dica()).toBeNull();
    expect(preparar().disabled).toBe(true); // nothing ticked
    fireEvent.click(linha('documentos'));
    expect(preparar().disabled).toBe(false);
  });

  it('keeps the earlier destination when the picker is closed or fails', async () => {
    await mostrar(medicao({ documentos: 1 }));
    await escolher_destino();
    ponte.atender('dialogo|abrir', () => null);
    fireEvent.click(destino());
    await act(assentar);
    ponte.atender('dialogo|abrir', () => {
      throw 'operação não permitida: dialogo|abrir';
    });
    fireEvent.click(destino());
    await act(assentar);
    expect(destino().querySelector('.dn')!.textContent).toBe('E:\\');
    expect(caixa_de_erro()).toBeNull();
  });

  it.each([
    { caso: 'everything', marcar: [] as Categoria[], total: 'Selecionado: 6,0 MB' },
    { caso: 'only bookmarks and programs', marcar: ['documentos', 'imagens'] as Categoria[], total: 'Selecionado: 0 bytes' },
  ])('adds up the selected size: $caso', async ({ marcar, total }) => {
    await mostrar(medicao({ documentos: 2, imagens: 4, favoritos: 9, programas: 3 }));
    for (const c of marcar) fireEvent.click(linha(c));
    expect(document.querySelector('.acoes .fim')!.textContent).toBe(total);
    expect(destino().querySelector('.ds')!.textContent).toBe(texto('destino-d', { tamanho: total.slice(13) }));
    await escolher_destino();
    expect(preparar().disabled).toBe(false);
  });
});

describe('building', () => {
  it('disables everything but cancel while building and ignores the rows', async () => {
    await mostrar(medicao({ documentos: 1, imagens: 1 }));
    await escolher_destino();
    const fim = preparo_pendente();
    fireEvent.click(preparar());
    await act(assentar);
    expect(document.querySelector('.andamento')).toBeTruthy();
    expect(screen.queryByRole('button', { name: texto('btn-preparar') })).toBeNull();
    expect(voltar_ao_inicio().disabled).toBe(true);
    expect(espera(destino())).toBe(true);
    expect(espera(medir())).toBe(true);
    fireEvent.click(linha('documentos'));
    expect(marcadas()).toEqual(['documentos', 'imagens']);
    act(() => ponte.emitir('progresso', progresso({ atual: 'Documentos/x.txt' })));
    expect(document.querySelector('.andamento .atual bdi')!.textContent).toBe('Documentos/x.txt');
    await act(async () => {
      fim.ok!(pacote_pronto());
      await assentar();
    });
    expect(document.querySelector('.feito')).toBeTruthy();
    expect(ponte.inscricoes()).toEqual([]);
  });

  it('comes back to choosing with the error above the list after a cancel, keeping selection and destination', async () => {
    await mostrar(medicao({ documentos: 1, imagens: 1 }));
    fireEvent.click(linha('imagens'));
    await escolher_destino();
    const fim = preparo_pendente();
    fireEvent.click(preparar());
    await act(assentar);
    fireEvent.click(screen.getByRole('button', { name: texto('btn-cancelar') }));
    await act(async () => {
      fim.falha!({ erro: 'cancelado' });
      await assentar();
    });
    expect(document.querySelector('.andamento')).toBeNull();
    const erro = caixa_de_erro()!;
    expect(erro.textContent).toBe(texto('err-cancelado'));
    expect(erro.compareDocumentPosition(document.querySelector('.lcats')!) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(marcadas()).toEqual(['documentos']);
    expect(destino().className).toBe('dest on');
    // Ticking does not clear the error; the next build does, as it starts.
    fireEvent.click(linha('imagens'));
    expect(caixa_de_erro()).toBeTruthy();
    preparo_pendente();
    fireEvent.click(preparar());
    await act(assentar);
    expect(caixa_de_erro()).toBeNull();
    expect(chamadas('preparar').map((a) => a.categorias)).toEqual([['documentos'], ['documentos', 'imagens']]);
  });

  it('takes the error away once a new destination is chosen, and only then', async () => {
    const DENTRO = 'C:\\Users\\ana\\documentos\\cópias';
    await mostrar(medicao({ documentos: 1 }));
    ponte.atender('dialogo|abrir', () => DENTRO);
    await escolher_destino();
    ponte.atender('preparar', () => {
      throw { erro: 'destino_dentro_da_origem', caminho: DENTRO };
    });
    fireEvent.click(preparar());
    await act(assentar);
    expect(caixa_de_erro()!.textContent).toBe(texto('err-destino-dentro'));
    // A picker closed without a choice, or that fails, leaves the destination and its error.
    for (const resposta of [
      () => null,
      () => {
        throw 'operação não permitida: dialogo|abrir';
      },
    ]) {
      ponte.atender('dialogo|abrir', resposta);
      fireEvent.click(destino());
      await act(assentar);
      expect(caixa_de_erro()!.textContent).toBe(texto('err-destino-dentro'));
    }
    ponte.atender('dialogo|abrir', () => 'E:\\');
    fireEvent.click(destino());
    await act(assentar);
    expect(destino().querySelector('.dn')!.textContent).toBe('E:\\');
    expect(caixa_de_erro()).toBeNull();
    expect(preparar().disabled).toBe(false);
    expect(chamadas('preparar')).toHaveLength(1);
  });

  it('leaves the building state with the error when the progress subscription is refused', async () => {
    await mostrar(medicao({ documentos: 1 }));
    await escolher_destino();
    ponte.atender('evento|ouvir', () => {
      throw 'operação não permitida: evento|ouvir';
    });
    fireEvent.click(preparar());
    await act(assentar);
    expect(document.querySelector('.andamento')).toBeNull();
    expect(caixa_de_erro()!.textContent).toBe(texto('err-leitura-sem-caminho', { mensagem: 'operação não permitida: evento|ouvir' }));
    expect(chamadas('preparar')).toEqual([]);
    expect(preparar().disabled).toBe(false);
    expect(voltar_ao_inicio().disabled).toBe(false);
  });

  it.each(REJEICOES)('shows a build that fails with %s in the error box', async (_, rejeicao) => {
    await mostrar(medicao({ documentos: 1 }));
    await escolher_destino();
    ponte.atender('preparar', () => {
      throw rejeicao;
    });
    fireEvent.click(preparar());
    await act(assentar);
    expect(caixa_de_erro()!.textContent).toBe(erro_na_tela(normalizar_erro(rejeicao)));
    expect(caixa_de_erro()!.textContent).not.toBe('');
  });
});

describe('package ready', () => {
  async function pronto(resultado: PacotePronto) {
    await mostrar(medicao({ documentos: 1 }));
    await escolher_destino();
    ponte.atender('preparar', () => resultado);
    fireEvent.click(preparar());
    await act(assentar);
  }

  it('counts what went in and lists the first 30 failures under the full count', async () => {
    await pronto(pacote_pronto({ arquivos: 24163, bytes: 5 * 1024 ** 3, favoritos: 318, programas: 47, falhas: falhas(31) }));
    expect(figuras()).toEqual([
      ['Arquivos', 'sv', '24.163 5,0 GB'],
      ['Favoritos', 'sv', '318'],
      ['Programas na lista', 'sv', '47'],
      ['Não foram', 'sv danger', '31'],
    ]);
    const itens = [...document.querySelectorAll('.card:not(.destaque) .dl li')];
    expect(itens).toHaveLength(30);
    expect(itens[0].innerHTML).toBe(`<b>${caminho_em_html('pasta/arquivo 0.txt')}</b>: <bdi>motivo 0</bdi>`);
    expect(itens[29].textContent).toBe('pasta/arquivo 29.txt: motivo 29');
    expect([...document.querySelectorAll('.destaque li')].map((l) => l.textContent)).toEqual([
      texto('depois-1'),
      'Instale o Ulvane Trasmov e escolha "Este é o computador novo".',
      texto('depois-3'),
      texto('depois-4'),
    ]);
  });

  it('opens at its top, whatever part of the list the build was started from', async () => {
    await mostrar(medicao({ documentos: 1 }));
    await escolher_destino();
    // The build button sits under the list: in a small window the list was scrolled to reach it.
    document.querySelector('.scroll')!.scrollTop = 600;
    ponte.atender('preparar', () => pacote_pronto());
    fireEvent.click(preparar());
    await act(assentar);
    expect(document.querySelector('.feito')).toBeTruthy();
    expect(document.querySelector('.scroll')!.scrollTop).toBe(0);
  });

  const SO_FAVORITOS = { favoritos: 12 };
  const NADA = { favoritos: 0, programas: 0 };
  const PARCIAL_PT = 'Nada foi apagado deste computador. Os arquivos copiados foram conferidos; abaixo está o que ficou de fora, e por quê.';
  const PARCIAL_EN = 'Nothing was deleted from this computer. The files that were copied were checked; below is what was left out, and why.';
  const PARCIAL_AR = 'لم يُحذف شيء من هذا الحاسوب. جرى التحقق من الملفات المنسوخة، وتجد أدناه ما لم يدخل الحزمة ولماذا.';
  // [language, failures, files in the package, what else went in, classes, icon, heading, line under it]
  const casos: [string, number, number, Partial<PacotePronto>, string, string, string, string][] = [
    ['pt-BR', 0, 4, SO_FAVORITOS, 'card bloco feito', 'lucide-circle-check', 'O pacote da mudança está pronto', 'Nada foi apagado deste computador. Cada arquivo foi conferido depois de copiado.'],
    // Only bookmarks or the programs list chosen: no file, and nothing failed.
    ['pt-BR', 0, 0, SO_FAVORITOS, 'card bloco feito', 'lucide-circle-check', 'O pacote da mudança está pronto', 'Nada foi apagado deste computador. Cada arquivo foi conferido depois de copiado.'],
    ['pt-BR', 1, 4, SO_FAVORITOS, 'card bloco feito aviso', 'lucide-triangle-alert', 'O pacote está pronto, mas 1 arquivo ficou de fora', PARCIAL_PT],
    ['pt-BR', 1294, 3, SO_FAVORITOS, 'card bloco feito aviso', 'lucide-triangle-alert', 'O pacote está pronto, mas 1.294 arquivos ficaram de fora', PARCIAL_PT],
    // Every file failed, but the bookmarks or the programs list went in: the package is there without the files.
    ['pt-BR', 5, 0, SO_FAVORITOS, 'card bloco feito aviso', 'lucide-triangle-alert', 'O pacote está pronto, mas 5 arquivos ficaram de fora', PARCIAL_PT],
    ['pt-BR', 5, 0, { favoritos: 0, programas: 3 }, 'card bloco feito aviso', 'lucide-triangle-alert', 'O pacote está pronto, mas 5 arquivos ficaram de fora', PARCIAL_PT],
    ['pt-BR', 5, 0, NADA, 'card bloco feito danger', 'lucide-triangle-alert', 'Nenhum arquivo entrou no pacote', 'Nada foi apagado deste computador. Abaixo está o que falhou, e por quê.'],
    ['en', 2, 7, NADA, 'card bloco feito aviso', 'lucide-triangle-alert', 'The package is ready, but 2 files were left out', PARCIAL_EN],
    ['en', 2, 0, SO_FAVORITOS, 'card bloco feito aviso', 'lucide-triangle-alert', 'The package is ready, but 2 files were left out', PARCIAL_EN],
    ['en', 2, 0, NADA, 'card bloco feito danger', 'lucide-triangle-alert', 'No file went into the package', 'Nothing was deleted from this computer. Below is what failed, and why.'],
    ['ar', 2, 7, NADA, 'card bloco feito aviso', 'lucide-triangle-alert', 'الحزمة جاهزة، لكن تعذّر إدخال ملفين', PARCIAL_AR],
    ['ar', 129, 7, NADA, 'card bloco feito aviso', 'lucide-triangle-alert', 'الحزمة جاهزة، لكن تعذّر إدخال \u2068129\u2069 ملفًا', PARCIAL_AR],
    ['ar', 3, 0, SO_FAVORITOS, 'card bloco feito aviso', 'lucide-triangle-alert', 'الحزمة جاهزة، لكن تعذّر إدخال \u20683\u2069 ملفات', PARCIAL_AR],
    ['ar', 3, 0, NADA, 'card bloco feito danger', 'lucide-triangle-alert', 'لم يدخل أي ملف في الحزمة', 'لم يُحذف شيء من هذا الحاسوب. تجد أدناه ما تعذّر إدخاله ولماذا.'],
  ];

  it.each(casos)('%s, %d failed and %d packed, with %o: the header never shows success over a failure', async (codigo, n, arquivos, outros, classes, icone, titulo, descricao) => {
    aplicar_idioma(codigo as 'pt-BR' | 'en' | 'ar', false);
    await pronto(pacote_pronto({ arquivos, ...outros, falhas: falhas(n) }));
    expect(cabecalho()).toEqual({ classes, icone, titulo, descricao });
    // The figures and the list stay as they are whatever the header says.
    expect(figuras()[3][1]).toBe(n > 0 ? 'sv danger' : 'sv');
    expect(document.querySelectorAll('.card:not(.destaque) .dl li')).toHaveLength(Math.min(n, 30));
  });

  // [language, files, bookmarks, programs, failures]: the next steps only with something to take.
  it.each([
    ['pt-BR', 4, 0, 0, 0, true],
    ['pt-BR', 0, 12, 0, 5, true],
    ['pt-BR', 0, 0, 3, 5, true],
    ['pt-BR', 0, 0, 0, 5, false],
    ['en', 0, 0, 0, 1, false],
    ['ar', 0, 0, 0, 294, false],
    ['ar', 0, 12, 0, 294, true],
    // Nothing failed and nothing went in: the files chosen were gone by the time of the build.
    ['pt-BR', 0, 0, 0, 0, false],
  ] as const)('%s, %d files, %d bookmarks, %d programs, %d failed: next steps shown %s', async (codigo, arquivos, favoritos, programas, n, mostrados) => {
    aplicar_idioma(codigo, false);
    await pronto(pacote_pronto({ arquivos, favoritos, programas, falhas: falhas(n) }));
    expect(screen.queryByRole('heading', { name: texto('depois-h') }) !== null).toBe(mostrados);
    expect(document.querySelectorAll('.destaque').length).toBe(mostrados ? 1 : 0);
    // The failures and the footer stay.
    expect(screen.queryByRole('heading', { name: texto('falhas-h') }) !== null).toBe(n > 0);
    expect(screen.getByText(texto('foot-antigo-pronto'))).toBeTruthy();
    expect(screen.getByRole('button', { name: texto('btn-inicio') })).toBeTruthy();
  });

  it('has no failures card and no danger with no failure', async () => {
    await pronto(pacote_pronto());
    expect(figuras()[3]).toEqual(['Não foram', 'sv', '0']);
    expect(screen.queryByText(texto('falhas-h'))).toBeNull();
  });

  it('keeps keys unique when a path fails twice or stands in two categories', async () => {
    const erro = vi.spyOn(console, 'error').mockImplementation(() => {});
    const repetidas = [...falhas(2, () => 'a.txt'), { categoria: 'imagens' as const, relativo: 'a.txt', motivo: 'x' }];
    await pronto(pacote_pronto({ falhas: repetidas }));
    expect(document.querySelectorAll('.card:not(.destaque) .dl li')).toHaveLength(3);
    expect(erro).not.toHaveBeenCalled();
    erro.mockRestore();
  });

  it('opens the package folder in Explorer, and shows nothing when the shell refuses', async () => {
    await pronto(pacote_pronto());
    ponte.atender('abrir_pasta', () => {
      throw 'não encontrado: E:\\Ulvane Trasmov - PC-VELHO - 2026-01-02 10h00';
    });
    const antes = document.body.innerHTML;
    fireEvent.click(screen.getByRole('button', { name: texto('btn-abrir-pasta') }));
    await act(assentar);
    expect(chamadas('abrir_pasta')).toEqual([{ caminho: 'E:\\Ulvane Trasmov - PC-VELHO - 2026-01-02 10h00' }]);
    expect(document.body.innerHTML).toBe(antes);
    fireEvent.click(screen.getByRole('button', { name: texto('btn-inicio') }));
    expect(voltar).toHaveBeenCalledTimes(1);
  });
});

describe('focus, and one picker at a time', () => {
  it('opens one picker for two quick presses', async () => {
    let escolher_no_dialogo!: (caminho: string) => void;
    ponte.atender('dialogo|abrir', () => new Promise((r) => (escolher_no_dialogo = r)));
    await mostrar(medicao({ documentos: 1 }));
    fireEvent.click(destino());
    fireEvent.click(destino());
    await act(assentar);
    expect(chamadas('dialogo|abrir')).toHaveLength(1);
    await act(async () => {
      escolher_no_dialogo('F:\\');
      await assentar();
    });
    expect(destino().textContent).toContain('F:\\');
    ponte.atender('dialogo|abrir', () => null);
    fireEvent.click(destino());
    await act(assentar);
    expect(chamadas('dialogo|abrir')).toHaveLength(2);
  });

  it('keeps the focus on measuring again while it measures', async () => {
    await mostrar(medicao({ documentos: 1 }));
    let responder!: (m: Medicao) => void;
    ponte.atender('analisar', () => new Promise((r) => (responder = r)));
    medir().focus();
    fireEvent.click(medir());
    await act(assentar);
    expect(document.activeElement).toBe(medir());
    fireEvent.click(medir());
    expect(chamadas('analisar')).toHaveLength(2); // on entry, and once again
    await act(async () => {
      responder(medicao({ documentos: 2 }));
      await assentar();
    });
    expect(document.activeElement).toBe(medir());
  });

  it('hands the focus from the build button to cancel, then to the ready view’s heading', async () => {
    await mostrar(medicao({ documentos: 1 }));
    await escolher_destino();
    preparar().focus();
    const fim = preparo_pendente();
    fireEvent.click(preparar());
    await act(assentar);
    expect(document.activeElement).toBe(screen.getByRole('button', { name: texto('btn-cancelar') }));
    await act(async () => {
      fim.ok!(pacote_pronto());
      await assentar();
    });
    expect(document.activeElement).toBe(screen.getByRole('heading', { level: 1, name: texto('pronto-h') }));
  });
});
