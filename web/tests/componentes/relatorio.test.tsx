import { ponte } from './ponte-instalada';
import { assentar } from '../assentar';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { TelaRelatorio } from '../../src/componentes/TelaRelatorio';
import type { Recebimento } from '../../src/ponte';
import { aplicar_idioma, texto } from '../../src/textos';
import { falhas, recebimento } from './registros';
import { cabecalho, caminho_em_html, figuras } from './resultado';

const voltar = vi.fn();

beforeEach(() => {
  aplicar_idioma('pt-BR', false);
  ponte.limpar();
  voltar.mockReset();
});
afterEach(cleanup);

function mostrar(rel: Recebimento) {
  return render(<TelaRelatorio rel={rel} onVoltar={voltar} />);
}

// The card whose heading (not a statistic's label) reads `titulo`.
const cartao = (titulo: string) => screen.getByRole('heading', { name: titulo }).closest('.card')!;
const itens = (titulo: string) => [...cartao(titulo).querySelectorAll('.dl li')];
const renomeados = (n: number) => Array.from({ length: n }, (_, i) => ({ relativo: `Docs/f${i}.txt`, novo_nome: `f${i} (PC antigo).txt` }));

describe('receive report header', () => {
  afterEach(() => aplicar_idioma('pt-BR', false));

  // [language, failures, copied, classes, icon, heading, line under it]
  const casos: [string, number, number, string, string, string, string][] = [
    ['pt-BR', 0, 10, 'card bloco feito', 'lucide-circle-check', 'Mudança recebida', 'Cada arquivo foi conferido. Nada que já estava aqui foi substituído.'],
    ['pt-BR', 0, 0, 'card bloco feito', 'lucide-circle-check', 'Mudança recebida', 'Cada arquivo foi conferido. Nada que já estava aqui foi substituído.'],
    [
      'pt-BR',
      1,
      10,
      'card bloco feito aviso',
      'lucide-triangle-alert',
      'A mudança chegou, mas 1 arquivo não foi copiado',
      'Nada que já estava aqui foi substituído. Os arquivos copiados foram conferidos; abaixo está o que não foi copiado, e por quê.',
    ],
    [
      'pt-BR',
      1294,
      3,
      'card bloco feito aviso',
      'lucide-triangle-alert',
      'A mudança chegou, mas 1.294 arquivos não foram copiados',
      'Nada que já estava aqui foi substituído. Os arquivos copiados foram conferidos; abaixo está o que não foi copiado, e por quê.',
    ],
    [
      'pt-BR',
      294,
      0,
      'card bloco feito danger',
      'lucide-triangle-alert',
      'Nada foi recebido',
      'Nenhum arquivo foi copiado, e nada que já estava aqui foi substituído. Abaixo está o que falhou, e por quê.',
    ],
    ['en', 0, 10, 'card bloco feito', 'lucide-circle-check', 'Move received', 'Every file was checked. Nothing that was already here was replaced.'],
    [
      'en',
      69,
      553,
      'card bloco feito aviso',
      'lucide-triangle-alert',
      'The move arrived, but 69 files were not copied',
      'Nothing that was already here was replaced. The files that were copied were checked; below is what was not copied, and why.',
    ],
    [
      'en',
      1,
      0,
      'card bloco feito danger',
      'lucide-triangle-alert',
      'Nothing was received',
      'No file was copied, and nothing that was already here was replaced. Below is what failed, and why.',
    ],
    ['ar', 0, 10, 'card bloco feito', 'lucide-circle-check', 'تم استلام النقل', 'جرى التحقق من كل ملف. لم يُستبدل أي شيء كان موجودًا هنا.'],
    [
      'ar',
      2,
      10,
      'card bloco feito aviso',
      'lucide-triangle-alert',
      'وصل النقل، لكن تعذّر نسخ ملفين',
      'لم يُستبدل أي شيء كان موجودًا هنا. جرى التحقق من الملفات المنسوخة، وتجد أدناه ما لم يُنسخ ولماذا.',
    ],
    [
      'ar',
      129,
      10,
      'card bloco feito aviso',
      'lucide-triangle-alert',
      'وصل النقل، لكن تعذّر نسخ \u2068129\u2069 ملفًا',
      'لم يُستبدل أي شيء كان موجودًا هنا. جرى التحقق من الملفات المنسوخة، وتجد أدناه ما لم يُنسخ ولماذا.',
    ],
    [
      'ar',
      294,
      0,
      'card bloco feito danger',
      'lucide-triangle-alert',
      'لم يُستلم أي شيء',
      'لم يُنسخ أي ملف، ولم يُستبدل أي شيء كان موجودًا هنا. تجد أدناه ما تعذّر نسخه ولماذا.',
    ],
  ];

  function conferir_cabecalho(codigo: string, n: number, copiados: number, favoritos: string[], esperado: ReturnType<typeof cabecalho>) {
    aplicar_idioma(codigo as 'pt-BR' | 'en' | 'ar', false);
    mostrar(recebimento({ copiados, falhas: falhas(n), favoritos }));
    expect(cabecalho()).toEqual(esperado);
    // The figures, the lists and the footer stay as they are whatever the header says.
    expect(figuras()[3][1]).toBe(n > 0 ? 'sv danger' : 'sv');
    expect(document.querySelectorAll('.dl li')).toHaveLength(Math.min(n, 30) + favoritos.length);
    expect(screen.getByText(texto('foot-relatorio'))).toBeTruthy();
  }

  it.each(casos)('%s, %d failed and %d copied', (codigo, n, copiados, classes, icone, titulo, descricao) => {
    conferir_cabecalho(codigo, n, copiados, [], { classes, icone, titulo, descricao });
  });

  // Every file failed, but the bookmark files were written: something arrived.
  const FAVORITO = 'C:\\Users\\ana\\Documents\\Favoritos do PC antigo\\Favoritos do Chrome.html';
  const PARCIAL_PT = 'Nada que já estava aqui foi substituído. Os arquivos copiados foram conferidos; abaixo está o que não foi copiado, e por quê.';
  const PARCIAL_EN = 'Nothing that was already here was replaced. The files that were copied were checked; below is what was not copied, and why.';
  const PARCIAL_AR = 'لم يُستبدل أي شيء كان موجودًا هنا. جرى التحقق من الملفات المنسوخة، وتجد أدناه ما لم يُنسخ ولماذا.';
  // [language, failures, bookmark files written, heading]
  it.each([
    ['pt-BR', 294, [FAVORITO], 'A mudança chegou, mas 294 arquivos não foram copiados', PARCIAL_PT],
    ['en', 1, [FAVORITO, 'C:\\b.html'], 'The move arrived, but 1 file was not copied', PARCIAL_EN],
    ['ar', 294, [FAVORITO], 'وصل النقل، لكن تعذّر نسخ \u2068294\u2069 ملفًا', PARCIAL_AR],
  ])('%s, %d failed and none copied, with bookmark files: the partial header', (codigo, n, favoritos, titulo, descricao) => {
    conferir_cabecalho(codigo, n, 0, favoritos, { classes: 'card bloco feito aviso', icone: 'lucide-triangle-alert', titulo, descricao });
    expect(itens(texto('fav-h'))).toHaveLength(favoritos.length);
  });

  it('takes the focus from the vanished control that led to it, and only then', () => {
    const { unmount } = mostrar(recebimento());
    expect(document.activeElement).toBe(screen.getByRole('heading', { level: 1 }));
    unmount();
    const fora = document.body.appendChild(document.createElement('button'));
    fora.focus();
    mostrar(recebimento());
    expect(document.activeElement).toBe(fora);
    fora.remove();
  });
});

describe('receive report', () => {
  it('counts what came, with the renamed files inside the copied ones, and cuts the lists under the full counts', () => {
    mostrar(recebimento({ copiados: 10, iguais: 1234, bytes: 1280, renomeados: renomeados(13), falhas: falhas(31) }));
    expect(figuras()).toEqual([
      ['Copiados', 'sv', '10 1,3 KB'],
      ['Já estavam aqui', 'sv', '1.234'],
      ['Com outro nome', 'sv', '13'],
      ['Não copiados', 'sv danger', '31'],
    ]);
    const novos_nomes = itens(texto('renomeados-h'));
    expect(novos_nomes).toHaveLength(12);
    expect(novos_nomes[11].innerHTML).toBe('<bdi dir="ltr" class="nome">f11 (PC antigo).txt</bdi>');
    const nao_copiados = itens(texto('nao-copiados-h'));
    expect(nao_copiados).toHaveLength(30);
    expect(nao_copiados[0].innerHTML).toBe(`<b>${caminho_em_html('pasta/arquivo 0.txt')}</b>: <bdi>motivo 0</bdi>`);
  });

  it('without failures, bookmarks or renamed files: no danger, an empty two-column area, no not-copied card', () => {
    mostrar(recebimento());
    expect(figuras()[3]).toEqual(['Não copiados', 'sv', '0']);
    expect(document.querySelector('.dicas')!.children).toHaveLength(0);
    expect(screen.queryByRole('heading', { name: texto('nao-copiados-h') })).toBeNull();
    expect(screen.queryByRole('heading', { name: texto('programas-h') })).toBeNull();
  });

  it('lists every bookmark file, isolated', () => {
    const favoritos = ['C:\\Users\\ana\\Documents\\Favoritos do PC antigo\\Favoritos do Chrome.html', 'C:\\b.html', 'C:\\c.html'];
    mostrar(recebimento({ favoritos }));
    expect(itens(texto('fav-h')).map((i) => [i.className, i.innerHTML])).toEqual(
      favoritos.map((f) => ['mono small', caminho_em_html(f)]),
    );
  });

  it('shows the report file in Explorer, and nothing happens when the shell refuses', async () => {
    const relatorio = 'C:\\Users\\ana\\Documents\\Ulvane Trasmov - relatório da mudança 2026-10-29 15h10.txt';
    mostrar(recebimento({ relatorio }));
    expect(document.querySelector('.pathbox .mono')!.innerHTML).toBe(caminho_em_html(relatorio));
    ponte.atender('abrir_pasta', () => {
      throw `não encontrado: ${relatorio}`;
    });
    const antes = document.body.innerHTML;
    fireEvent.click(screen.getByRole('button', { name: texto('btn-mostrar-relatorio') }));
    await act(assentar);
    expect(ponte.chamadas).toEqual([{ nome: 'abrir_pasta', args: { caminho: relatorio } }]);
    expect(document.body.innerHTML).toBe(antes);
  });

  it('has no path box when the report could not be written', () => {
    mostrar(recebimento({ relatorio: '' }));
    expect(document.querySelector('.pathbox')).toBeNull();
    expect(screen.queryByRole('button', { name: texto('btn-mostrar-relatorio') })).toBeNull();
  });

  it('ticks a program with a click or Space and unticks it with a second one', () => {
    mostrar(recebimento({ programas_faltando: [{ nome: 'Zoom', editor: 'Zoom Inc.' }, { nome: '7-Zip', versao: '23.01' }] }));
    const [zoom, zip] = [...document.querySelectorAll<HTMLElement>('.task')];
    expect([zoom.className, zip.className]).toEqual(['task todo', 'task todo']);
    expect(zip.querySelector('.tv')!.innerHTML).toBe('<bdi></bdi>');
    expect(zoom.querySelector('.tt')!.innerHTML).toBe('<bdi>Zoom</bdi>');
    fireEvent.click(zoom.querySelector('.tv')!);
    fireEvent.keyDown(zip, { key: ' ' });
    expect([zoom.className, zip.className]).toEqual(['task done', 'task done']);
    expect(zoom.getAttribute('aria-checked')).toBe('true');
    fireEvent.click(zoom);
    expect(zoom.className).toBe('task todo');
    fireEvent.click(screen.getByRole('button', { name: texto('btn-inicio') }));
    expect(voltar).toHaveBeenCalledTimes(1);
  });

  it('keeps keys unique when lists from the native side repeat an entry', () => {
    const erro = vi.spyOn(console, 'error').mockImplementation(() => {});
    mostrar(
      recebimento({
        renomeados: [renomeados(1)[0], renomeados(1)[0]],
        falhas: falhas(2, () => 'a.txt'),
        favoritos: ['C:\\a.html', 'C:\\a.html'],
        programas_faltando: [{ nome: 'Java' }, { nome: 'Java' }],
      }),
    );
    expect(document.querySelectorAll('.task')).toHaveLength(2);
    expect(erro).not.toHaveBeenCalled();
    erro.mockRestore();
  });
});
