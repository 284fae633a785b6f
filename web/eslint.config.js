// The page's lint: ESLint's and typescript-eslint's recommended rules with type
// information, and React's rules of hooks. `npm test` runs it with no warning allowed.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';
import { defineConfig } from 'eslint/config';

export default defineConfig([
  { ignores: ['node_modules/', 'src/frases.gerado.ts'] },
  js.configs.recommended,
  {
    files: ['**/*.{ts,tsx}'],
    extends: [tseslint.configs.recommendedTypeChecked],
    languageOptions: {
      parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname },
      globals: globals.browser,
    },
    rules: {
      // The shell's commands reject with plain values (error objects, texts), and the
      // sample data and the fake shell reproduce exactly that.
      '@typescript-eslint/only-throw-error': 'off',
    },
  },
  {
    files: ['tests/**/*.{ts,tsx}'],
    rules: {
      // Matchers such as expect.any() are typed any, and spies are read off their objects.
      '@typescript-eslint/no-unsafe-assignment': 'off',
      '@typescript-eslint/unbound-method': 'off',
    },
  },
  {
    files: ['src/**/*.{ts,tsx}', 'tests/**/*.{ts,tsx}'],
    extends: [reactHooks.configs.flat.recommended],
  },
  {
    // The shell injects this one as a classic script before the page's own.
    files: ['ponte/injetada.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
    // Plain ES5 style, in which a catch clause needs its binding.
    rules: { 'no-unused-vars': ['error', { caughtErrors: 'none' }] },
  },
  {
    // Pieces of one function body, put together and run in the page by janela.py: what
    // one piece declares at its top the others use.
    files: ['tests/webkit/*.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
    rules: { 'no-unused-vars': ['error', { vars: 'local' }] },
  },
  {
    files: ['scripts/**/*.mjs', 'tests/**/*.mjs', 'eslint.config.js'],
    languageOptions: { globals: globals.node },
  },
  {
    files: ['tests/e2e/**/*.mjs'],
    // Functions handed to the browser run there, with its globals.
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
]);
