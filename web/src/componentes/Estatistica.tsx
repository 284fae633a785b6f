import type { ReactNode } from 'react';

// One figure of a results row: a label over its value; `perigo` draws a count of failures.
export function Estatistica({ rotulo, perigo = false, children }: { rotulo: string; perigo?: boolean; children: ReactNode }) {
  return (
    <div className="stat">
      <div className="sk">{rotulo}</div>
      <div className={perigo ? 'sv danger' : 'sv'}>{children}</div>
    </div>
  );
}
