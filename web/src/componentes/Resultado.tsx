// The pieces the package-ready view and the receive report share.
import { useRef, type ReactNode } from 'react';
import { CircleCheck, TriangleAlert } from 'lucide-react';
import { useFocoAoSurgir } from './aoSurgir';
import { Caminho } from './Caminho';
import { Icone, type IconeDoConjunto } from './Icone';
import { mostrar_no_explorer, type Falha } from '../ponte';
import { numero_em_texto, texto } from '../textos';

type PropriedadesDoCabecalho = { titulo: string; descricao: string; icone?: IconeDoConjunto };

type CabecalhoDoResultado = { estado: '' | ' aviso' | ' danger'; icone: IconeDoConjunto; titulo: string; descricao: string };

// The header of a finished build or receive never shows success over a failure: with files
// that did not go through it warns that the package or the move is there without them, and
// when nothing at all went through it says so. Either way it repeats that nothing was deleted
// or replaced. `prefixo` names the view's messages: "-h" and "-d", then with "-parcial" and
// "-nada". `algo_passou`: whether anything went through at all: files, or what is worth
// having without them (the bookmark files, the programs list).
export function cabecalho_do_resultado(prefixo: 'pronto' | 'rel', falhas: number, algo_passou: boolean): CabecalhoDoResultado {
  if (falhas === 0) return { estado: '', icone: CircleCheck, titulo: texto(`${prefixo}-h` as const), descricao: texto(`${prefixo}-d` as const) };
  if (!algo_passou) {
    return { estado: ' danger', icone: TriangleAlert, titulo: texto(`${prefixo}-h-nada` as const), descricao: texto(`${prefixo}-d-nada` as const) };
  }
  return {
    estado: ' aviso',
    icone: TriangleAlert,
    titulo: texto(`${prefixo}-h-parcial` as const, { n: falhas, qtd: numero_em_texto(falhas) }),
    descricao: texto(`${prefixo}-d-parcial` as const),
  };
}

// The heading of a finished flow, which takes the focus from the control that went with
// the screen before it.
export function CabecalhoDePronto({ titulo, descricao, icone = CircleCheck }: PropriedadesDoCabecalho) {
  const foco = useRef<HTMLHeadingElement>(null);
  useFocoAoSurgir(foco);
  return (
    <div className="pronto-cab">
      <span className="pronto-ic">
        <Icone i={icone} s={26} />
      </span>
      <div>
        <h1 ref={foco} tabIndex={-1} className="h1" style={{ fontSize: 20, lineHeight: '26px' }}>
          {titulo}
        </h1>
        <p className="small muted" style={{ marginTop: 4 }}>
          {descricao}
        </p>
      </div>
    </div>
  );
}

// A path from the native side with the button that shows it in Explorer. When the shell
// refuses (the folder or file has gone since), nothing is shown and nothing changes.
export function CaixaDoCaminho({ icone, caminho, botao }: { icone: IconeDoConjunto; caminho: string; botao: string }) {
  return (
    <div className="pathbox">
      <Icone i={icone} s={16} />
      <span className="mono" style={{ overflowWrap: 'anywhere' }}>
        <Caminho texto={caminho} />
      </span>
      <button type="button" className="btn btn-outline fim" onClick={() => void mostrar_no_explorer(caminho).catch(() => {})}>
        {botao}
      </button>
    </div>
  );
}

// Files that failed, each as its path in bold and the engine's reason. One path may fail
// twice, or stand in two categories: the position keeps the keys unique.
export function ListaDeFalhas({ falhas }: { falhas: readonly Falha[] }): ReactNode {
  return (
    <ul className="dl">
      {falhas.map((falha, i) => (
        <li key={`${i}:${falha.categoria}:${falha.relativo}`}>
          <b>
            <Caminho texto={falha.relativo} />
          </b>
          {': '}
          <bdi>{falha.motivo}</bdi>
        </li>
      ))}
    </ul>
  );
}

// Under a finished flow the only way on is back to the start.
export function RodapeDeResultado({ icone, nota, onVoltar }: { icone: IconeDoConjunto; nota: string; onVoltar: () => void }) {
  return (
    <footer className="foot">
      <span className="foot-note">
        <Icone i={icone} s={15} />
        {nota}
      </span>
      <div className="end">
        <button type="button" className="btn btn-ghost" onClick={onVoltar}>
          {texto('btn-inicio')}
        </button>
      </div>
    </footer>
  );
}
