import { ponte } from './ponte-instalada';
import { assentar } from '../assentar';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { useOperacaoLonga } from '../../src/componentes/operacaoLonga';
import { CartaoDeAndamento } from '../../src/componentes/CartaoDeAndamento';
import { CaixaDeErro } from '../../src/componentes/CaixaDeErro';
import { pedir_pacote } from '../../src/ponte';
import { aplicar_idioma, texto, type ErroNaTela } from '../../src/textos';

// A screen in miniature: the action row gives way to the progress card while the call runs.
function Tela() {
  const { rodando, prog, executar } = useOperacaoLonga();
  const [pronto, setPronto] = useState('');
  const [erro, setErro] = useState<ErroNaTela | null>(null);
  async function preparar() {
    setErro(null);
    await executar(
      () => pedir_pacote(['documentos'], 'E:\\'),
      (d) => (d.ok ? setPronto(d.valor.pasta) : setErro(d.erro)),
    );
  }
  return (
    <div>
      {rodando ? (
        <CartaoDeAndamento titulo="Montando" prog={prog} />
      ) : (
        <button type="button" onClick={() => void preparar()}>
          preparar
        </button>
      )}
      {erro && !rodando ? <CaixaDeErro erro={erro} /> : null}
      <output>{pronto}</output>
    </div>
  );
}

const nomes = () => ponte.chamadas.map((c) => c.nome);
let terminar: { ok: (v: unknown) => void; falha: (v: unknown) => void };

beforeEach(() => {
  aplicar_idioma('pt-BR', false);
  ponte.limpar();
  ponte.atender(
    'preparar',
    () =>
      new Promise((ok, falha) => {
        terminar = { ok, falha };
      }),
  );
});
afterEach(cleanup);

async function comecar() {
  const r = render(<Tela />);
  fireEvent.click(screen.getByRole('button', { name: 'preparar' }));
  await act(assentar);
  return r;
}

describe('long operation', () => {
  it('gives the screen back and shows the error when the subscription is refused', async () => {
    ponte.atender('evento|ouvir', () => {
      throw 'operação não permitida: evento|ouvir';
    });
    const { container } = await comecar();
    expect(container.querySelector('.andamento')).toBeNull();
    expect(screen.getByRole('button', { name: 'preparar' })).toBeTruthy();
    expect(container.querySelector('.erro-box')!.textContent).toBe(
      'Não foi possível ler o arquivo (operação não permitida: evento|ouvir).',
    );
    // No job is started that nobody could follow.
    expect(nomes()).not.toContain('preparar');
    expect(ponte.inscricoes()).toEqual([]);
  });

  it('feeds each update to the card and stops listening once the call resolves', async () => {
    const { container } = await comecar();
    expect(nomes()).toEqual(['evento|ouvir', 'preparar']);
    expect(container.querySelector('.bar')!.className).toBe('bar indet');
    act(() => {
      ponte.emitir('progresso', {
        etapa: 'copiando',
        arquivos_feitos: 1,
        arquivos_total: 4,
        bytes_feitos: 512,
        bytes_total: 1024,
        atual: 'Documentos/a.txt',
      });
    });
    expect((container.querySelector('.bar i') as HTMLElement).style.width).toBe('50%');
    expect(container.querySelector('.atual bdi')!.textContent).toBe('Documentos/a.txt');
    await act(async () => {
      terminar.ok({ pasta: 'E:\\Ulvane Trasmov - PC', arquivos: 4, bytes: 1024, favoritos: 0, programas: 0, falhas: [] });
      await assentar();
    });
    expect(container.querySelector('.andamento')).toBeNull();
    expect(screen.getByText('E:\\Ulvane Trasmov - PC')).toBeTruthy();
    expect(nomes()).toContain('evento|parar');
    expect(ponte.inscricoes()).toEqual([]);
  });

  it('shows a cancelled call in the error box and stops listening', async () => {
    const { container } = await comecar();
    fireEvent.click(screen.getByRole('button', { name: texto('btn-cancelar') }));
    await act(async () => {
      terminar.falha({ erro: 'cancelado' });
      await assentar();
    });
    expect(container.querySelector('.erro-box')!.textContent).toBe(texto('err-cancelado'));
    expect(nomes()).toEqual(['evento|ouvir', 'preparar', 'cancelar', 'evento|parar']);
    expect(ponte.inscricoes()).toEqual([]);
  });

  it('clears the last error and starts waiting again on the next call', async () => {
    ponte.atender('evento|ouvir', () => {
      throw 'recusado';
    });
    const { container } = await comecar();
    expect(container.querySelector('.erro-box')).toBeTruthy();
    ponte.limpar();
    ponte.atender('preparar', () => new Promise(() => {}));
    fireEvent.click(screen.getByRole('button', { name: 'preparar' }));
    await act(assentar);
    expect(container.querySelector('.erro-box')).toBeNull();
    expect(container.querySelector('.bar')!.className).toBe('bar indet');
  });
});
