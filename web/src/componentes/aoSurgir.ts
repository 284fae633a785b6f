import { useEffect, useRef, type RefObject } from 'react';

// The progress card and the error box appear where the press happened or above it: the
// card grows below the button, and a failed build reports at the top of a long list.
// Each brings itself into view once, when it appears, moving the scroll area no more
// than needed; the stylesheet's scroll margins keep it clear of the title bar and the
// footer.
export function useTrazerAVista<E extends HTMLElement>() {
  const ref = useRef<E>(null);
  useEffect(() => {
    ref.current?.scrollIntoView?.({ block: 'nearest' });
  }, []);
  return ref;
}

// When a view replaces another, the control that held the focus goes with the old one
// and the browser hands the focus to <body>: a keyboard or screen-reader user would lose
// their place and start again from the top. The element `ref` marks (a heading, the
// first control, the error box) takes the focus when it appears, but only then: focus
// the user has put somewhere else stays there. `de` names a control that stays while the
// view appears beside it (the folder picker whose choice it answers): the focus is taken
// from it too, so that the view is announced.
export function useFocoAoSurgir(ref: RefObject<HTMLElement | null>, de?: RefObject<HTMLElement | null>) {
  useEffect(() => {
    const ativo = document.activeElement;
    const livre = ativo === null || ativo === document.body || (de?.current != null && ativo === de.current);
    if (!livre) return;
    // Scrolling is left to the view: a heading opens at the top already, and the cards
    // bring themselves into view with their margins.
    ref.current?.focus({ preventScroll: true });
  }, [ref, de]);
}
