// Turns the page's build output into the table the program serves it from:
//
//   node embutir_pagina.mjs <front-end folder> <output.cpp> <function name> [--zlib]
//
// With --zlib each value is a zlib stream instead (the Windows build: Debian's mingw-w64 has a
// zlib and no Brotli decoder).
//
// Every file becomes one entry keyed "/" + its path below the folder ("/" between names),
// valued with its bytes as one Brotli stream. The entries are sorted by the keys' UTF-8 bytes, so
// the program finds a key by binary search in a table fixed here, and builds nothing at start-up.
// Beside the table: the Content-Security-Policy source of every script file (SHA-256 of its
// uncompressed bytes, standard Base64) in key order, and for each HTML document the sources of its
// inline scripts. Compression and hashing are Node's own zlib and crypto.
import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { brotliCompressSync, constants, deflateSync } from 'node:zlib';

const [pasta, saida, funcao, formato] = process.argv.slice(2);
const em_zlib = formato === '--zlib';
if (!pasta || !saida || !/^[a-z_][a-z0-9_]*$/.test(funcao ?? '') || (formato && !em_zlib)) {
    process.stderr.write('usage: embutir_pagina.mjs <front-end folder> <output.cpp> <function name> [--zlib]\n');
    process.exit(2);
}

function arquivos(raiz) {
    const achados = [];
    const visitar = (relativo) => {
        for (const nome of readdirSync(join(raiz, ...relativo))) {
            const partes = [...relativo, nome];
            if (statSync(join(raiz, ...partes)).isDirectory()) visitar(partes);
            else achados.push({ chave: '/' + partes.join('/'), bytes: readFileSync(join(raiz, ...partes)) });
        }
    };
    visitar([]);
    return achados.sort((a, b) => Buffer.compare(Buffer.from(a.chave), Buffer.from(b.chave)));
}

const fonte_de_hash = (bytes) => `'sha256-${createHash('sha256').update(bytes).digest('base64')}'`;

// Scripts without a src attribute; the page's build emits none today, but if one appears its
// hash keeps it runnable under the policy instead of silently blocked.
function scripts_embutidos(html) {
    const fontes = [];
    for (const m of html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script\s*>/gi)) {
        if (/\bsrc\s*=/i.test(m[1])) continue;
        fontes.push(fonte_de_hash(Buffer.from(m[2], 'utf8')));
    }
    return fontes;
}

// Every byte as a \x escape, so any name or content survives byte for byte; no escape can
// swallow the digit that follows it, because there is none.
function literal(bytes) {
    const linhas = [];
    for (let i = 0; i < bytes.length; i += 32) {
        let linha = '';
        for (const b of bytes.subarray(i, i + 32)) linha += '\\x' + b.toString(16).padStart(2, '0');
        linhas.push(`    "${linha}"`);
    }
    return linhas.length ? linhas.join('\n') : '    ""';
}

const texto_cpp = (s) => `${literal(Buffer.from(s, 'utf8')).trim()}`;
const comentario = (s) => JSON.stringify(s);

const entradas = arquivos(pasta);
if (!entradas.some((e) => e.chave === '/index.html')) {
    process.stderr.write(`embutir_pagina: ${pasta} has no index.html; build the page first\n`);
    process.exit(1);
}

const partes = [
    '// Generated at build time by tools/pagina/embutir_pagina.mjs from the page\'s build output;',
    '// do not edit.',
    '#include <string_view>',
    '',
    '#include "contexto/pagina_embutida.hpp"',
    '',
    'namespace contexto {',
    'namespace {',
    '',
    'using namespace std::string_view_literals;',
    '',
];
// Quality 9 rather than 11: every request decompresses its file afresh, and Debian's decoder
// reads quality 9's main module a fifth faster (0.9 ms against 1.2, decoder and memory warm) for
// 11 KB more in the whole table. In a fresh process both take some 9 ms, most of it first touches
// of fresh memory.
entradas.forEach((e, i) => {
    const comprimido = em_zlib
        ? deflateSync(e.bytes, { level: 9 })
        : brotliCompressSync(e.bytes, {
              params: {
                  [constants.BROTLI_PARAM_QUALITY]: 9,
                  [constants.BROTLI_PARAM_SIZE_HINT]: e.bytes.length,
              },
          });
    partes.push(`// ${comentario(e.chave)}: ${e.bytes.length} bytes`);
    partes.push(`constexpr std::string_view dados_${i} =\n${literal(comprimido)}sv;`);
});

partes.push('', 'constexpr Recurso RECURSOS[] = {');
entradas.forEach((e, i) => partes.push(`    {${texto_cpp(e.chave)}sv, dados_${i}},`));
partes.push('};', '');

const scripts = entradas.filter((e) => e.chave.endsWith('.js'));
partes.push('constexpr std::string_view HASHES_DOS_SCRIPTS[] = {');
for (const e of scripts) partes.push(`    ${texto_cpp(fonte_de_hash(e.bytes))}sv,`);
if (!scripts.length) partes.push('    ""sv,');
partes.push('};', '');

const documentos = entradas.filter((e) => e.chave.endsWith('.html'));
documentos.forEach((e, i) => {
    const fontes = scripts_embutidos(e.bytes.toString('utf8'));
    partes.push(`constexpr std::string_view EMBUTIDOS_${i}[] = {`);
    for (const f of fontes) partes.push(`    ${texto_cpp(f)}sv,`);
    partes.push('    ""sv,', '};');
    partes.push(`constexpr std::size_t QUANTOS_EMBUTIDOS_${i} = ${fontes.length};`);
});
partes.push('', 'constexpr HashesDoDocumento HASHES_POR_DOCUMENTO[] = {');
documentos.forEach((e, i) =>
    partes.push(`    {${texto_cpp(e.chave)}sv, {EMBUTIDOS_${i}, QUANTOS_EMBUTIDOS_${i}}},`),
);
partes.push('};', '');

partes.push(
    '}  // namespace',
    '',
    `PaginaEmbutida ${funcao}() {`,
    '    return PaginaEmbutida{',
    '        .recursos = RECURSOS,',
    `        .hashes_dos_scripts = {HASHES_DOS_SCRIPTS, ${scripts.length}},`,
    '        .hashes_por_documento = HASHES_POR_DOCUMENTO,',
    '    };',
    '}',
    '',
    '}  // namespace contexto',
    '',
);

mkdirSync(dirname(saida), { recursive: true });
const texto = partes.join('\n');
// Rewrite only on change, so an unchanged page does not recompile the table.
let antigo = null;
try {
    antigo = readFileSync(saida, 'utf8');
} catch {
    // first build
}
if (antigo !== texto) writeFileSync(saida, texto);
