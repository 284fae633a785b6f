import { useId, useRef, type CSSProperties } from 'react';
import { Loader } from 'lucide-react';
import { useFocoAoSurgir, useTrazerAVista } from './aoSurgir';
import { CaminhoCortado } from './CaminhoCortado';
import { Icone } from './Icone';
import { numero_em_texto, tamanho_em_texto, texto } from '../textos';
import { pedir_cancelamento, type Progresso } from '../ponte';

export const ESTILO_GIRANDO: CSSProperties = { animation: 'spin 1s linear infinite' };

// Only bytes count: a thousand tiny files must not make a big copy look almost done.
export function porcentagem(prog: Progresso | null | undefined): number {
  if (!prog || !(prog.bytes_total > 0)) return 0;
  return Math.min(100, (prog.bytes_feitos / prog.bytes_total) * 100);
}

// A failed cancel changes nothing on screen; the running call ends on its own.
function cancelar() {
  pedir_cancelamento().catch(() => {});
}

// The counts are a polite status and the bar a progress bar named by the card's title, so
// both are announced. The card takes the place of the button that started the operation,
// and its cancel button takes that button's focus.
export function CartaoDeAndamento({ titulo, prog }: { titulo: string; prog: Progresso | null | undefined }) {
  const contagem = prog
    ? texto('and-progresso', {
        feitos: numero_em_texto(prog.arquivos_feitos),
        total: numero_em_texto(prog.arquivos_total),
        copiado: tamanho_em_texto(prog.bytes_feitos),
        tamanho: tamanho_em_texto(prog.bytes_total),
      })
    : '';
  const ref = useTrazerAVista<HTMLDivElement>();
  const foco = useRef<HTMLButtonElement>(null);
  useFocoAoSurgir(foco);
  const id_do_titulo = useId();
  // Before the first update the bar has no value: it is indeterminate.
  const valor = prog ? { 'aria-valuenow': Math.round(porcentagem(prog)) } : {};
  return (
    <div ref={ref} className="card bloco andamento">
      <div className="acoes">
        <Icone i={Loader} s={18} style={ESTILO_GIRANDO} />
        <b id={id_do_titulo}>{titulo}</b>
        <span className="muted small num" role="status">
          {contagem}
        </span>
        <button ref={foco} type="button" className="btn btn-ghost fim" onClick={cancelar}>
          {texto('btn-cancelar')}
        </button>
      </div>
      <div
        className={prog ? 'bar' : 'bar indet'}
        role="progressbar"
        aria-labelledby={id_do_titulo}
        aria-valuemin={0}
        aria-valuemax={100}
        {...valor}
      >
        {/* Two elements, not one restyled: the fill must not slide down from the band's 35 %. */}
        {prog ? <i key="fill" style={{ width: `${porcentagem(prog)}%` }} /> : <i key="band" />}
      </div>
      {prog && prog.atual ? (
        <CaminhoCortado className="muted small atual" caminho={prog.atual} />
      ) : (
        <span className="muted small atual">{texto('and-preparando')}</span>
      )}
      <span className="muted small">{texto('and-conferido')}</span>
    </div>
  );
}
