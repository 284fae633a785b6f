import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './estilo.css';
import { Aplicativo } from './componentes/Aplicativo';
import { carregar_fontes_da_primeira_tela } from './fontes';
import { idioma_inicial_da_pagina } from './textos';

function mostrar(): void {
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <Aplicativo />
    </StrictMode>,
  );
}

// The frame applies the same initial language on its first render.
void carregar_fontes_da_primeira_tela(idioma_inicial_da_pagina()).then(mostrar);
