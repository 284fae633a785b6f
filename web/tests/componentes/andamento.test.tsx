import { ponte } from './ponte-instalada';
import { assentar } from '../assentar';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { CartaoDeAndamento, porcentagem } from '../../src/componentes/CartaoDeAndamento';
import { CaixaDeErro } from '../../src/componentes/CaixaDeErro';
import { aplicar_idioma, normalizar_erro, texto, type ErroNaTela } from '../../src/textos';
import type { Progresso } from '../../src/ponte';
import { caminho_em_html } from './resultado';

function prog(campos: Partial<Progresso>): Progresso {
  return { etapa: 'copiando', arquivos_feitos: 0, arquivos_total: 0, bytes_feitos: 0, bytes_total: 0, atual: '', ...campos };
}

beforeEach(() => {
  aplicar_idioma('pt-BR', false);
  ponte.limpar();
});
afterEach(cleanup);

describe('progress card', () => {
  it('waits with a sliding bar and no counts before the first update', () => {
    const { container } = render(<CartaoDeAndamento titulo="Montando" prog={null} />);
    const barra = container.querySelector('.bar')!;
    expect(barra.className).toBe('bar indet');
    expect(barra.querySelector('i')!.getAttribute('style')).toBeNull();
    expect(container.querySelector('.num')!.textContent).toBe('');
    expect(container.querySelector('.atual')!.textContent).toBe('Preparando…');
    expect(container.querySelector('.acoes b')!.textContent).toBe('Montando');
    expect(container.querySelector('.acoes svg.lucide-loader')!.getAttribute('style')).toContain('spin 1s linear infinite');
  });

  it.each([
    { caso: 'nothing to copy yet', p: { bytes_total: 0 }, largura: '0%' },
    { caso: 'half of the bytes of one file in a thousand', p: { arquivos_feitos: 1, arquivos_total: 1000, bytes_feitos: 500, bytes_total: 1000 }, largura: '50%' },
    { caso: 'more bytes done than the total', p: { bytes_feitos: 3000, bytes_total: 1000 }, largura: '100%' },
    { caso: 'all files but no bytes', p: { arquivos_feitos: 9, arquivos_total: 9, bytes_feitos: 0, bytes_total: 10 }, largura: '0%' },
    { caso: 'a fraction kept unrounded', p: { bytes_feitos: 1, bytes_total: 3 }, largura: `${(1 / 3) * 100}%` },
  ])('bar for $caso', ({ p, largura }) => {
    const { container } = render(<CartaoDeAndamento titulo="t" prog={prog(p)} />);
    const barra = container.querySelector('.bar')!;
    expect(barra.className).toBe('bar');
    expect((barra.querySelector('i') as HTMLElement).style.width).toBe(largura);
  });

  it('reports percentages from bytes alone', () => {
    expect(porcentagem(null)).toBe(0);
    expect(porcentagem(prog({ arquivos_feitos: 5, arquivos_total: 5, bytes_total: 0 }))).toBe(0);
    expect(porcentagem(prog({ bytes_feitos: 1, bytes_total: 4 }))).toBe(25);
  });

  it('shows the counts and sizes in the page language', () => {
    const p = prog({ arquivos_feitos: 1234, arquivos_total: 18420, bytes_feitos: 1280, bytes_total: 5368709120, atual: 'Imagens/a.jpg' });
    const { container, rerender } = render(<CartaoDeAndamento titulo="t" prog={p} />);
    expect(container.querySelector('.num')!.textContent).toBe('1.234 de 18.420 arquivos · 1,3 KB de 5,0 GB');
    aplicar_idioma('en', false);
    rerender(<CartaoDeAndamento titulo="t" prog={{ ...p }} />);
    expect(container.querySelector('.num')!.textContent).toContain('1,234');
    expect(container.querySelector('.num')!.textContent).toContain('5.0 GB');
  });

  it.each([
    { atual: '', mostra: 'Preparando…' },
    { atual: 'Documentos/Contas/2024/luz-outubro.pdf', mostra: 'Documentos/Contas/2024/luz-outubro.pdf' },
  ])('current file line for "$atual"', ({ atual, mostra }) => {
    const { container } = render(<CartaoDeAndamento titulo="t" prog={prog({ atual, bytes_total: 1 })} />);
    const linha = container.querySelector('span.atual')!;
    expect(linha.className).toBe('muted small atual');
    expect(linha.textContent).toBe(mostra);
  });

  it('announces its counts as a polite status and its bar as a progress bar named by its title', () => {
    const { container, rerender } = render(<CartaoDeAndamento titulo="Recebendo" prog={null} />);
    const barra = screen.getByRole('progressbar', { name: 'Recebendo' });
    expect([barra.getAttribute('aria-valuemin'), barra.getAttribute('aria-valuemax')]).toEqual(['0', '100']);
    expect(barra.hasAttribute('aria-valuenow')).toBe(false); // no update yet: indeterminate
    expect(screen.getByRole('status')).toBe(container.querySelector('.num'));
    rerender(<CartaoDeAndamento titulo="Recebendo" prog={prog({ arquivos_feitos: 1, arquivos_total: 3, bytes_feitos: 2, bytes_total: 3 })} />);
    expect(barra.getAttribute('aria-valuenow')).toBe('67');
    expect(screen.getByRole('status').textContent).toBe('1 de 3 arquivos · 2 bytes de 3 bytes');
  });

  it('keeps the blanks of the current file', () => {
    const { container } = render(<CartaoDeAndamento titulo="t" prog={prog({ atual: 'Músicas/with  two  spaces.mp3', bytes_total: 1 })} />);
    expect(container.querySelector('.atual .nome')!.textContent).toBe('Músicas/with  two  spaces.mp3');
  });

  it('sends one cancel per click and never disables the button', async () => {
    render(<CartaoDeAndamento titulo="t" prog={null} />);
    const botao = screen.getByRole('button', { name: texto('btn-cancelar') });
    for (let i = 0; i < 3; i++) fireEvent.click(botao);
    await act(assentar);
    expect(ponte.chamadas.map((c) => c.nome)).toEqual(['cancelar', 'cancelar', 'cancelar']);
    expect((botao as HTMLButtonElement).disabled).toBe(false);
  });

  it('stays as it is when the cancel call fails', async () => {
    ponte.atender('cancelar', () => {
      throw 'sem casca';
    });
    const { container } = render(<CartaoDeAndamento titulo="t" prog={null} />);
    const antes = container.innerHTML;
    fireEvent.click(screen.getByRole('button', { name: texto('btn-cancelar') }));
    await act(assentar);
    expect(container.innerHTML).toBe(antes);
  });
});

describe('error box', () => {
  const casos: { caso: string; erro: ErroNaTela; texto: string }[] = [
    {
      caso: 'cancelado',
      erro: { erro: 'cancelado' },
      texto: 'Cancelado. Nada foi apagado nem substituído; o que já tinha sido copiado continua na pasta.',
    },
    {
      caso: 'nao_existe',
      erro: { erro: 'nao_existe', caminho: 'E:\\pacote' },
      texto: 'Não encontramos: E:\\pacote. O disco foi desconectado?',
    },
    {
      caso: 'leitura with a path',
      erro: { erro: 'leitura', caminho: 'C:\\a.txt', mensagem: 'negado' },
      texto: 'Não foi possível ler C:\\a.txt (negado).',
    },
    {
      caso: 'leitura without a path',
      erro: { erro: 'leitura', caminho: '', mensagem: 'o trabalho parou' },
      texto: 'Não foi possível ler o arquivo (o trabalho parou).',
    },
    {
      caso: 'gravacao',
      erro: { erro: 'gravacao', caminho: 'E:\\x', mensagem: 'disco cheio' },
      texto: 'Não foi possível gravar em E:\\x (disco cheio). Confira se o disco tem espaço e não está protegido contra gravação.',
    },
    {
      caso: 'destino_dentro_da_origem (the path is not shown)',
      erro: { erro: 'destino_dentro_da_origem', caminho: 'C:\\Users\\u\\Documents\\x' },
      texto: 'Essa pasta fica dentro de uma das pastas que vão ser copiadas. Escolha um disco externo, um pen drive ou uma pasta de rede.',
    },
    {
      caso: 'sem_espaco',
      erro: { erro: 'sem_espaco', precisa: 5368709120, livre: 1073741824 },
      texto: 'Falta espaço no destino: o pacote precisa de 5,0 GB e há 1,0 GB livres. Use um disco maior ou leve menos categorias.',
    },
    {
      caso: 'pacote_invalido',
      erro: { erro: 'pacote_invalido', motivo: 'falta o manifesto' },
      texto: 'Esta pasta não tem um pacote completo do Ulvane Trasmov (falta o manifesto). Escolha a pasta "Ulvane Trasmov - …" criada no PC antigo.',
    },
    { caso: 'nada_escolhido', erro: { erro: 'nada_escolhido' }, texto: 'Marque ao menos uma categoria para levar.' },
    { caso: 'an unknown kind shows only the icon', erro: { erro: 'novo_tipo' }, texto: '' },
    {
      caso: 'a plain text rejection',
      erro: normalizar_erro('não encontrado: E:\\y'),
      texto: 'Não foi possível ler o arquivo (não encontrado: E:\\y).',
    },
  ];

  it('is an alert', () => {
    render(<CaixaDeErro erro={{ erro: 'cancelado' }} />);
    expect(screen.getByRole('alert').textContent).toBe(texto('err-cancelado'));
  });

  const PACOTE = 'E:\\Ulvane Trasmov - الحاسوب القديم - 2026-12-17 17h41';
  it.each([
    ['pt-BR', `Não encontramos: ${caminho_em_html(PACOTE)}. O disco foi desconectado?`],
    ['ar', `لم نعثر على \u2068${caminho_em_html(PACOTE)}\u2069. هل فُصل القرص؟`],
  ] as const)('%s: draws the path in its text as a path', (codigo, html) => {
    aplicar_idioma(codigo, false);
    const { container } = render(<CaixaDeErro erro={{ erro: 'nao_existe', caminho: PACOTE }} />);
    expect(container.querySelector('.erro-box > span')!.innerHTML).toBe(html);
  });

  it.each(casos)('$caso', ({ erro, texto: esperado }) => {
    const { container } = render(<CaixaDeErro erro={erro} />);
    const caixa = container.querySelector('div.erro-box')!;
    expect(caixa.children.length).toBe(2);
    expect(caixa.children[0].matches('svg.lucide-triangle-alert[aria-hidden="true"]')).toBe(true);
    expect(caixa.children[1].tagName).toBe('SPAN');
    expect(caixa.children[1].textContent).toBe(esperado);
  });
});
