// Serves the built page the way the desktop shell does: every unknown path gets the
// entry document, and HTML documents carry the configured content security policy
// with a script-src of 'self' plus the SHA-256 of every script file of the build.
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, relative, sep } from 'node:path';

const POLITICA = "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' data:";

const TIPOS = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
};

function arquivos_de(pasta) {
  const tabela = new Map();
  const visitar = (dir) => {
    for (const nome of readdirSync(dir)) {
      const caminho = join(dir, nome);
      if (statSync(caminho).isDirectory()) visitar(caminho);
      else tabela.set('/' + relative(pasta, caminho).split(sep).join('/'), readFileSync(caminho));
    }
  };
  visitar(pasta);
  return tabela;
}

function hashes_dos_scripts(tabela) {
  return [...tabela.keys()]
    .filter((chave) => chave.endsWith('.js'))
    .sort()
    .map((chave) => `'sha256-${createHash('sha256').update(tabela.get(chave)).digest('base64')}'`);
}

function politica_com_scripts(hashes) {
  return `${POLITICA}; script-src 'self' ${hashes.join(' ')}`;
}

export async function servir(pasta) {
  const tabela = arquivos_de(pasta);
  if (!tabela.has('/index.html')) throw new Error(`no built page in ${pasta}: run the build first`);
  const hashes = hashes_dos_scripts(tabela);
  const politica = politica_com_scripts(hashes);
  const servidor = createServer((pedido, resposta) => {
    const caminho = decodeURIComponent(new URL(pedido.url, 'http://x').pathname);
    const chave = tabela.has(caminho) ? caminho : '/index.html';
    const cabecalhos = { 'Content-Type': TIPOS[extname(chave)] ?? 'application/octet-stream' };
    if (chave.endsWith('.html')) cabecalhos['Content-Security-Policy'] = politica;
    resposta.writeHead(200, cabecalhos);
    resposta.end(tabela.get(chave));
  });
  await new Promise((pronto) => servidor.listen(0, '127.0.0.1', pronto));
  const { port } = servidor.address();
  return {
    endereco: `http://127.0.0.1:${port}/`,
    hashes,
    fechar: () => new Promise((fim) => servidor.close(fim)),
  };
}
