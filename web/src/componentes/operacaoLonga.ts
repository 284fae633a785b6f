import { useCallback, useState } from 'react';
import { normalizar_erro, type ErroNaTela } from '../textos';
import { ouvir_progresso, type Progresso } from '../ponte';

export type Desfecho<T> = { ok: true; valor: T } | { ok: false; erro: ErroNaTela };

// Nothing to stop, or the shell is gone: either way no payload reaches the card.
function parar_de_ouvir() {
  ouvir_progresso(null).catch(() => {});
}

// Runs one long command (building or receiving a package) with its progress card.
// Subscribing comes first so the job's first update is not missed; if the subscription
// itself fails the command is not started, and the screen gets its controls back and
// the error instead of staying disabled forever. `concluir` runs in the same update
// that takes the card away, so the screen never shows its action row for a moment
// before the result or the error.
export function useOperacaoLonga() {
  const [rodando, setRodando] = useState(false);
  const [prog, setProg] = useState<Progresso | null>(null);

  const executar = useCallback(
    async <T>(chamada: () => Promise<T>, concluir: (desfecho: Desfecho<T>) => void): Promise<void> => {
      setProg(null);
      setRodando(true);
      let desfecho: Desfecho<T>;
      try {
        await ouvir_progresso((p: Progresso) => setProg(p));
        desfecho = { ok: true, valor: await chamada() };
      } catch (e) {
        desfecho = { ok: false, erro: normalizar_erro(e) };
      }
      concluir(desfecho);
      setRodando(false);
      parar_de_ouvir();
    },
    [],
  );

  return { rodando, prog, executar };
}
