import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';

// Replaced by the application frame once it lands.
function Aplicativo() {
  return <main>Ulvane Trasmov</main>;
}

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Aplicativo />
  </StrictMode>,
);
