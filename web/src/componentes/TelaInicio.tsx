import { useRef } from 'react';
import { CopyCheck, Eye, HardDriveDownload, HardDriveUpload, Info, ShieldCheck } from 'lucide-react';
import { useFocoAoSurgir } from './aoSurgir';
import { Icone, type IconeDoConjunto } from './Icone';
import { texto, type FraseSemVariaveis } from '../textos';

export type Lado = 'antigo' | 'novo';

type Opcao = { lado: Lado; icone: IconeDoConjunto; titulo: FraseSemVariaveis; descricao: FraseSemVariaveis; passo: FraseSemVariaveis };

const OPCOES: readonly Opcao[] = [
  { lado: 'antigo', icone: HardDriveUpload, titulo: 'op-antigo-t', descricao: 'op-antigo-d', passo: 'passo-1' },
  { lado: 'novo', icone: HardDriveDownload, titulo: 'op-novo-t', descricao: 'op-novo-d', passo: 'passo-2' },
];

export function TelaInicio({ versao, onLado }: { versao?: string; onLado: (lado: Lado) => void }) {
  // Back from a flow, the button that led here is gone: the heading takes its focus.
  const titulo = useRef<HTMLHeadingElement>(null);
  useFocoAoSurgir(titulo);
  const promessas: [IconeDoConjunto, string, string][] = [
    [Eye, texto('promise-le-t'), texto('promise-le-d')],
    [CopyCheck, texto('promise-confere-t'), texto('promise-confere-d')],
    [ShieldCheck, texto('promise-substitui-t'), texto('promise-substitui-d', { marca: texto('marca-pc-antigo') })],
  ];
  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <span className="welcome-glow" />
          <div className="eyebrow">Ulvane Trasmov</div>
          <h1 ref={titulo} tabIndex={-1} className="h1">
            {texto('inicio-h1')}
          </h1>
          <p className="lead">{texto('inicio-lead')}</p>
          <div className="options">
            {OPCOES.map((o) => (
              <button key={o.lado} type="button" className="opt" onClick={() => onLado(o.lado)}>
                <span className="disk-ic">
                  <Icone i={o.icone} s={22} />
                </span>
                {/* A button holds phrasing content only: spans laid out as blocks by the stylesheet. */}
                <span>
                  <b>{texto(o.titulo)}</b>
                  <span>{texto(o.descricao)}</span>
                  <span className="chip brand" style={{ display: 'inline-flex' }}>
                    {texto(o.passo)}
                  </span>
                </span>
              </button>
            ))}
          </div>
          <div className="promises">
            {promessas.map(([icone, titulo, descricao], n) => (
              <div key={n} className="promise">
                <span className="pi">
                  <Icone i={icone} s={18} />
                </span>
                <div>
                  <b>{titulo}</b>
                  <span>{descricao}</span>
                </div>
              </div>
            ))}
          </div>
          <div className="card bloco" style={{ marginTop: 20 }}>
            <div className="acoes" style={{ alignItems: 'flex-start', flexWrap: 'nowrap' }}>
              <span className="linha-ic">
                <Icone i={Info} s={18} />
              </span>
              <span className="small muted" style={{ lineHeight: '19px' }}>
                {texto('inicio-nota')}
              </span>
            </div>
          </div>
        </div>
      </div>
      <footer className="foot">
        <span className="foot-note">
          <Icone i={ShieldCheck} s={15} />
          {texto('foot-inicio')}
        </span>
        {versao ? <span className="foot-note fim muted small">Ulvane Trasmov {versao}</span> : null}
      </footer>
    </section>
  );
}
