// The parts the old-PC and new-PC screens share: the back link over the heading and the
// lead, the waiting card, the folder choice, and Space on a row that toggles.
import { useRef, type ComponentProps, type CSSProperties, type KeyboardEvent, type Ref } from 'react';
import { ArrowLeft, FolderOpen, Loader } from 'lucide-react';
import { useFocoAoSurgir } from './aoSurgir';
import { Caminho } from './Caminho';
import { ESTILO_GIRANDO } from './CartaoDeAndamento';
import { Icone, type IconeDoConjunto } from './Icone';
import { texto } from '../textos';

type PropriedadesDoCabecalho = { titulo: string; lead: string; preso: boolean; onVoltar: () => void };

// `preso` while a long operation runs: the way back waits for it.
export function CabecalhoDaTela({ titulo, lead, preso, onVoltar }: PropriedadesDoCabecalho) {
  const foco = useRef<HTMLHeadingElement>(null);
  useFocoAoSurgir(foco);
  return (
    <>
      <div className="eyebrow">
        <button type="button" className="link" disabled={preso} onClick={onVoltar}>
          <Icone i={ArrowLeft} s={13} className="flip" />
          {texto('btn-inicio')}
        </button>
      </div>
      <h1 ref={foco} tabIndex={-1} className="h1">
        {titulo}
      </h1>
      <p className="lead">{lead}</p>
    </>
  );
}

type PropriedadesDaEspera = { titulo: string; descricao: string; icone: number; estilo: CSSProperties };

// Measuring on the old PC, checking a package on the new one; a status, so that the wait
// is announced.
export function CartaoDeEspera({ titulo, descricao, icone, estilo }: PropriedadesDaEspera) {
  return (
    <div className="card bloco lendo" role="status" style={estilo}>
      <Icone i={Loader} s={icone} style={ESTILO_GIRANDO} />
      <b className="h3">{titulo}</b>
      <span className="muted small">{descricao}</span>
    </div>
  );
}

type PropriedadesDoBotao = Omit<ComponentProps<'button'>, 'disabled' | 'type'> & { esperando: boolean };

// A button that waits for a running operation. It stays focusable while it waits
// (aria-disabled, not disabled): a disabled control drops the focus to <body>, and the
// keyboard user loses their place. A press meanwhile does nothing.
export function BotaoQueEspera({ esperando, onClick, ...resto }: PropriedadesDoBotao) {
  return <button type="button" {...resto} aria-disabled={esperando || undefined} onClick={esperando ? undefined : onClick} />;
}

// Space toggles a check box, as for a native one.
export function ao_apertar_espaco(alternar: () => void) {
  return (evento: KeyboardEvent) => {
    if (evento.key !== ' ') return;
    evento.preventDefault();
    alternar();
  };
}

type PropriedadesDaPasta = {
  ref?: Ref<HTMLButtonElement>;
  icone: IconeDoConjunto;
  escolhida: string | null;
  convite: string;
  descricao: string;
  esperando: boolean;
  onEscolher: () => void;
};

// The folder choice: the destination on the old PC, the package on the new one. The chosen
// path takes the invitation's place; `on` marks the choice, since a button cannot carry a
// checked state.
export function BotaoDePasta({ ref, icone, escolhida, convite, descricao, esperando, onEscolher }: PropriedadesDaPasta) {
  return (
    <BotaoQueEspera ref={ref} className={escolhida !== null ? 'dest on' : 'dest'} esperando={esperando} onClick={onEscolher}>
      <span className="disk-ic">
        <Icone i={icone} s={20} />
      </span>
      <span>
        <span className="dn">{escolhida !== null ? <Caminho texto={escolhida} /> : convite}</span>
        <span className="ds" style={{ display: 'block' }}>
          {descricao}
        </span>
      </span>
      <span className="end">
        <Icone i={FolderOpen} s={16} />
      </span>
    </BotaoQueEspera>
  );
}
