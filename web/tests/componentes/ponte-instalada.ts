// Imported before any page module, so the bridge module sees the shell's page
// bridge when it loads and the page behaves as inside the desktop shell.
import { instalar_ponte_falsa } from '../../ponte/falsa';

export const ponte = instalar_ponte_falsa();

// Lets the fake's answers (always one microtask later) and the page's reactions land.
export async function assentar(): Promise<void> {
  for (let i = 0; i < 5; i++) await new Promise((r) => setTimeout(r, 0));
}
