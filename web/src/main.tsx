import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './estilo.css';
import { Aplicativo } from './componentes/Aplicativo';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Aplicativo />
  </StrictMode>,
);
