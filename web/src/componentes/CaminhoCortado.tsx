import { useLayoutEffect, useRef, useState } from 'react';
import { Caminho } from './Caminho';

const RETICENCIAS = '…';

// Made on first use: creating it looks through all of the engine's locales, work the page's
// start can do without (the progress card is never on the first screen).
let graficos: Intl.Segmenter | undefined;

function segmentos(texto: string): Intl.Segments {
  graficos ??= new Intl.Segmenter(undefined, { granularity: 'grapheme' });
  return graficos.segment(texto);
}

// The longest end of `texto` that fits after an ellipsis, cut between two characters as
// the user sees them (never inside a letter with its marks), with no blank left after
// the ellipsis. The whole text when it fits.
export function cortar_no_comeco(texto: string, cabe: (candidato: string) => boolean): string {
  if (cabe(texto)) return texto;
  const inicios = [...segmentos(texto)].map((s) => s.index);
  const com_reticencias = (i: number) => RETICENCIAS + texto.slice(inicios[i]).trimStart();
  // Search for the first cut whose rest fits: later cuts leave less text.
  let baixo = 1;
  let alto = inicios.length;
  while (baixo < alto) {
    const meio = (baixo + alto) >> 1;
    if (cabe(com_reticencias(meio))) alto = meio;
    else baixo = meio + 1;
  }
  return baixo < inicios.length ? com_reticencias(baixo) : RETICENCIAS;
}

// The progress card's current file: one line, a long path loses its beginning behind an
// ellipsis and keeps its end, the file name, in view. Like every path it reads left to
// right, so the ellipsis stands at its left in both directions of the page. Measured here
// rather than left to text-overflow, which engines draw apart when a path of one
// direction stands in a line of the other (WebKitGTK cut at a blank and left a gap after
// the ellipsis).
export function CaminhoCortado({ caminho, className }: { caminho: string; className: string }) {
  const linha = useRef<HTMLSpanElement>(null);
  const regua = useRef<HTMLSpanElement>(null);
  const [mostrado, setMostrado] = useState(caminho);
  // Bumped whenever the room or the face changes, so the cut is measured again.
  const [medicao, setMedicao] = useState(0);

  useLayoutEffect(() => {
    const elemento = linha.current;
    if (!elemento || typeof ResizeObserver === 'undefined') return;
    const medir_de_novo = () => setMedicao((n) => n + 1);
    const observador = new ResizeObserver(medir_de_novo);
    observador.observe(elemento);
    // A face that arrives late draws wider or narrower than the one measured.
    document.fonts?.addEventListener('loadingdone', medir_de_novo);
    return () => {
      observador.disconnect();
      document.fonts?.removeEventListener('loadingdone', medir_de_novo);
    };
  }, []);

  useLayoutEffect(() => {
    const elemento = linha.current;
    const medida = regua.current;
    if (!elemento || !medida) return;
    const disponivel = elemento.clientWidth;
    const cabe = (texto: string) => {
      medida.textContent = texto;
      return medida.getBoundingClientRect().width <= disponivel;
    };
    // Without a layout (nothing drawn yet) every width is 0: the path stays whole.
    const cortado = disponivel > 0 ? cortar_no_comeco(caminho, cabe) : caminho;
    medida.textContent = '';
    setMostrado(cortado);
  }, [caminho, medicao]);

  return (
    <span ref={linha} className={className}>
      <Caminho texto={mostrado} />
      <span ref={regua} className="regua" aria-hidden="true" />
    </span>
  );
}
