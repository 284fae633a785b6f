import { useCallback, useState } from 'react';
import { normalizar_erro, type ErroNaTela } from '../textos';
import { ouvir_progresso, type Progresso } from '../ponte';

export type Desfecho<T> = { ok: true; valor: T } | { ok: false };

// Nothing to stop, or the shell is gone: either way no payload reaches the card.
function parar_de_ouvir() {
  ouvir_progresso(null).catch(() => {});
}

// Runs one long command (building or receiving a package) with its progress card.
// Subscribing comes first so the job's first update is not missed; if the subscription
// itself fails the command is not started, and the screen gets its controls back and
// the error instead of staying disabled forever.
export function useOperacaoLonga() {
  const [rodando, setRodando] = useState(false);
  const [prog, setProg] = useState<Progresso | null>(null);
  const [erro, setErro] = useState<ErroNaTela | null>(null);

  const executar = useCallback(async <T>(chamada: () => Promise<T>): Promise<Desfecho<T>> => {
    setErro(null);
    setProg(null);
    setRodando(true);
    try {
      await ouvir_progresso((p: Progresso) => setProg(p));
      return { ok: true, valor: await chamada() };
    } catch (e) {
      setErro(normalizar_erro(e));
      return { ok: false };
    } finally {
      setRodando(false);
      parar_de_ouvir();
    }
  }, []);

  return { rodando, prog, erro, executar };
}
