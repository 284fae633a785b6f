// The page's remembered choices (language, theme). The browser may refuse its storage
// (a private window, a full quota, a locked-down profile): a refused read counts as
// nothing stored, so the page falls back to what the system prefers.

export function ler_guardado(chave: string): string | null {
  try {
    return window.localStorage.getItem(chave);
  } catch {
    return null;
  }
}

export function guardar(chave: string, valor: string): void {
  try {
    window.localStorage.setItem(chave, valor);
  } catch {
    // Dropped: the value still applies to this page, it is only not remembered.
  }
}
