import { useEffect, useRef } from 'react';

// The progress card and the error box appear where the press happened or above it: the
// card grows below the button, and a failed build reports at the top of a long list.
// Each brings itself into view once, when it appears, moving the scroll area no more
// than needed.
export function useTrazerAVista<E extends HTMLElement>() {
  const ref = useRef<E>(null);
  useEffect(() => {
    ref.current?.scrollIntoView?.({ block: 'nearest' });
  }, []);
  return ref;
}
