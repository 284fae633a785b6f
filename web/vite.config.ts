import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import type { Plugin } from 'vite';
import { FACES_DE_TODOS } from './src/fontes';

// The document itself asks for the faces the page waits for before its first render (their
// Latin files), so they arrive while the page's module is still being read instead of after
// it has run.
function arquivo_da_face(face: string): string {
  const [peso, , ...familia] = face.split(' ');
  return `${familia.join('-').toLowerCase()}-latin-${peso}-normal`;
}

function fontes_adiantadas(): Plugin {
  return {
    name: 'fontes-adiantadas',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(_html, { bundle }) {
        const arquivos = Object.keys(bundle ?? {});
        return FACES_DE_TODOS.map(arquivo_da_face).map((face) => {
          const arquivo = arquivos.find((a) => a.startsWith(`assets/${face}-`) && a.endsWith('.woff2'));
          if (!arquivo) throw new Error(`no woff2 file for the face ${face}`);
          return {
            tag: 'link',
            attrs: { rel: 'preload', href: `./${arquivo}`, as: 'font', type: 'font/woff2', crossorigin: '' },
            injectTo: 'head' as const,
          };
        });
      },
    },
  };
}

// The program embeds ../ui/dist and serves it under its own origin with a
// policy that allows scripts only by hash: relative URLs, no inlined assets.
export default defineConfig({
  base: './',
  plugins: [react(), fontes_adiantadas()],
  build: {
    outDir: '../ui/dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    target: 'es2022',
    // Scripts leave the build in ASCII, everything else written as \u escapes. JavaScriptCore
    // keeps a script whose characters all fit in Latin-1 as 8-bit text; one character beyond
    // (a Japanese or Arabic text of the catalogues) makes it decode, keep and read the whole
    // module as 16-bit text, twice the memory to fill before the first paint. In WebKitGTK the
    // module then ran a few milliseconds sooner (scripts/bancada/janela), although its file is
    // 42 KB larger. The other minifier options are the defaults.
    rolldownOptions: {
      output: {
        minify: { compress: true, mangle: true, codegen: { asciiOnly: true } },
      },
    },
  },
  test: {
    environment: 'jsdom',
    include: ['tests/**/*.test.{ts,tsx}'],
    // Several builds share the machine; a busy moment must not fail a test that waits for nothing.
    testTimeout: 20_000,
  },
});
