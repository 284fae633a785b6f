// Imported before any page module, so the bridge module sees the shell's page
// bridge when it loads and the page behaves as inside the desktop shell.
import { instalar_ponte_falsa } from '../../ponte/falsa';

export const ponte = instalar_ponte_falsa();
