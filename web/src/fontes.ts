import type { CodigoDoIdioma } from './idiomas';

// The faces the title bar and the start screen are drawn with: Inter in the body's three
// weights and Montserrat in the wordmark's two, in their Latin subset (a sample of " "
// picks it), and for Arabic also the Arabic faces of the body.
//
// The page waits for them before its first render. A text whose face is still on its way
// is laid out in the next family of its stack, and in WebKitGTK each family of the stack
// that is not installed ('Segoe UI Variable', 'Segoe UI') costs a walk through
// fontconfig's aliases for every size and weight on the screen: hundreds of milliseconds
// before the first frame, which then shows the fallback face and changes a moment later.
// With the faces ready first, the first frame is already in them. From the page's own
// files they take a few milliseconds, and the document asks for these Latin ones itself
// (vite.config.ts), so they are usually ready by the time the module has run.
export const FACES_DE_TODOS = ['400 1em Inter', '500 1em Inter', '600 1em Inter', '300 1em Montserrat', '500 1em Montserrat'];

const FACES_DO_ARABE = [
  '400 1em "IBM Plex Sans Arabic"',
  '500 1em "IBM Plex Sans Arabic"',
  '600 1em "IBM Plex Sans Arabic"',
];

// As long as a browser keeps text invisible for a face that has not arrived (font-display:
// block): a face that never comes must not keep the page blank.
export const ESPERA_MAXIMA_DAS_FONTES_MS = 3000;

function faces_da_primeira_tela(codigo: CodigoDoIdioma): readonly string[] {
  return codigo === 'ar' ? [...FACES_DE_TODOS, ...FACES_DO_ARABE] : FACES_DE_TODOS;
}

// Resolves once every face has loaded or failed, or after the longest wait; never rejects.
export function carregar_fontes_da_primeira_tela(codigo: CodigoDoIdioma): Promise<void> {
  const fontes = typeof document === 'undefined' ? undefined : document.fonts;
  if (!fontes || typeof fontes.load !== 'function') return Promise.resolve();
  return new Promise((fim) => {
    const prazo = setTimeout(fim, ESPERA_MAXIMA_DAS_FONTES_MS);
    void Promise.allSettled(faces_da_primeira_tela(codigo).map((face) => fontes.load(face))).then(() => {
      clearTimeout(prazo);
      fim();
    });
  });
}
