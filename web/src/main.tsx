import { StrictMode } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import './estilo.css';
import { Aplicativo } from './componentes/Aplicativo';
import { carregar_fontes_da_primeira_tela } from './fontes';
import { idioma_inicial_da_pagina } from './textos';

// The first render is done at once, in the task that finds the faces ready, rather than
// scheduled for a later one. WebKitGTK draws its first frame once the document has loaded;
// a render still waiting in React's queue then lets it draw an empty page first, and the
// start screen's own frame comes only after that one has reached the window (some 100 ms
// later in an Xvfb window).
function mostrar(): void {
  const raiz = createRoot(document.getElementById('root')!);
  flushSync(() => {
    raiz.render(
      <StrictMode>
        <Aplicativo />
      </StrictMode>,
    );
  });
}

// The frame applies the same initial language on its first render.
void carregar_fontes_da_primeira_tela(idioma_inicial_da_pagina()).then(mostrar);
