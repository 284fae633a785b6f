import { Languages, Moon, ShieldCheck, Sun } from 'lucide-react';
import { Icone } from './Icone';
import LOGO from './logo.png';
import { LISTA_DE_IDIOMAS, texto, type CodigoDoIdioma } from '../textos';
import { ATRIBUTO_DE_ARRASTO, comandar_janela } from '../ponte';

// Only these three elements move the window: a press on any of their children
// (logo, chip, controls) must stay a plain click.
const ARRASTO = { [ATRIBUTO_DE_ARRASTO]: 'true' };

type Propriedades = {
  idioma: CodigoDoIdioma;
  escuro: boolean;
  onIdioma: (codigo: CodigoDoIdioma) => void;
  onTema: () => void;
};

export function BarraDeTitulo({ idioma, escuro, onIdioma, onTema }: Propriedades) {
  const seguranca = texto('tb-seguranca');
  const tema = texto('tb-tema');
  return (
    <header className="titlebar" {...ARRASTO}>
      <div className="lockup" {...ARRASTO}>
        <img className="logo" src={LOGO} alt="" />
        <span className="wordmark">
          Ulvane <b>Trasmov</b>
        </span>
      </div>
      <span className="tb-sep" />
      <span className="src-chip on" title={seguranca}>
        <Icone i={ShieldCheck} s={13} />
        <span>{seguranca}</span>
      </span>
      <div className="tb-actions" {...ARRASTO}>
        <label className="tb-lang" title={texto('tb-idioma')}>
          <Icone i={Languages} s={15} />
          {/* What the control shows; the select laid over it is what is read and pressed. */}
          <span className="tb-lang-nome" lang={idioma} aria-hidden="true">
            {LISTA_DE_IDIOMAS.find((l) => l.codigo === idioma)?.nome}
          </span>
          <select
            aria-label={texto('tb-idioma')}
            value={idioma}
            onChange={(e) => onIdioma(e.target.value as CodigoDoIdioma)}
          >
            {LISTA_DE_IDIOMAS.map((l) => (
              <option key={l.codigo} value={l.codigo} lang={l.codigo}>
                {l.nome}
              </option>
            ))}
          </select>
        </label>
        <button type="button" className="tb-btn" title={tema} aria-label={tema} onClick={onTema}>
          <Icone i={escuro ? Sun : Moon} s={15} />
        </button>
      </div>
      <div className="winctl">
        <button type="button" aria-label={texto('win-minimizar')} onClick={() => void comandar_janela('minimizar')}>
          <svg viewBox="0 0 10 10">
            <path d="M0 5h10" />
          </svg>
        </button>
        <button type="button" aria-label={texto('win-maximizar')} onClick={() => void comandar_janela('maximizar')}>
          <svg viewBox="0 0 10 10">
            <rect x=".5" y=".5" width="9" height="9" />
          </svg>
        </button>
        <button
          type="button"
          className="close"
          aria-label={texto('win-fechar')}
          onClick={() => void comandar_janela('fechar')}
        >
          <svg viewBox="0 0 10 10">
            <path d="M0 0l10 10M10 0L0 10" />
          </svg>
        </button>
      </div>
    </header>
  );
}
