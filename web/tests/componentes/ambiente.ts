// What jsdom lacks or keeps between tests: the colour-scheme query and storage.
export function sistema_em_modo(escuro: boolean): void {
  Object.defineProperty(window, 'matchMedia', {
    configurable: true,
    writable: true,
    value: (consulta: string) => ({
      matches: escuro && consulta === '(prefers-color-scheme: dark)',
      media: consulta,
      onchange: null,
      addEventListener() {},
      removeEventListener() {},
      addListener() {},
      removeListener() {},
      dispatchEvent: () => false,
    }),
  });
}

export function documento_limpo(): void {
  window.localStorage.clear();
  document.documentElement.className = '';
  document.documentElement.removeAttribute('lang');
  document.documentElement.removeAttribute('dir');
}
