// Run at document start, before the page: notes what the first frame with content can
// show, at the moment the page's root first stands in the document with something in
// it (no frame is drawn before the task that put it there has ended). Kept in
// window.__primeiro_quadro: the faces loaded by then, the theme classes on the root
// element and the body's background colour. Shared by the Chromium and WebKitGTK tests.
new MutationObserver((_mudancas, vigia) => {
  const raiz = document.getElementById('root');
  if (!raiz || !raiz.firstChild) return;
  vigia.disconnect();
  window.__primeiro_quadro = {
    faces: [...document.fonts]
      .filter((f) => f.status === 'loaded')
      .map((f) => `${f.family} ${f.weight} ${f.unicodeRange}`),
    classes: document.documentElement.className,
    fundo: getComputedStyle(document.body).backgroundColor,
  };
}).observe(document, { childList: true, subtree: true });

// Whether the first frame the engine drew was still an empty page, in
// window.__primeiro_desenho_vazio: the first animation frame is that frame's.
requestAnimationFrame(() => {
  window.__primeiro_desenho_vazio = !document.getElementById('root')?.firstChild;
});
