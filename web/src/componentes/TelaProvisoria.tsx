import { ArrowLeft } from 'lucide-react';
import { Icone } from './Icone';
import { texto } from '../textos';

// Stands in for the old-PC and new-PC flows until they exist: the only way on is back.
export function TelaProvisoria({ onVoltar }: { onVoltar: () => void }) {
  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <div className="eyebrow">
            <button type="button" className="link" onClick={onVoltar}>
              <Icone i={ArrowLeft} s={13} className="flip" />
              {texto('btn-inicio')}
            </button>
          </div>
        </div>
      </div>
    </section>
  );
}
