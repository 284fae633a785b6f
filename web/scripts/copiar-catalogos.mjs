// The engine's catalogues have one source, libs/rezudiz/locales. The page
// carries a byte-for-byte copy of each beside its own screens' catalogue,
// refreshed before every build and test run so the two never drift apart.
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const origem = join(web, '..', 'libs', 'rezudiz', 'locales');
const destino = join(web, 'locales');

if (!existsSync(origem)) {
  process.stderr.write(`copiar-catalogos: ${origem} não existe\n`);
  process.exit(1);
}

for (const codigo of readdirSync(origem).sort()) {
  const arquivo = join(origem, codigo, 'rezudiz.ftl');
  if (!existsSync(arquivo)) continue;
  const copia = join(destino, codigo, 'rezudiz.ftl');
  if (existsSync(copia) && readFileSync(copia).equals(readFileSync(arquivo))) continue;
  mkdirSync(dirname(copia), { recursive: true });
  copyFileSync(arquivo, copia);
}
