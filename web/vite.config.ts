import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The program embeds ../ui/dist and serves it under its own origin with a
// policy that allows scripts only by hash: relative URLs, no inlined assets.
export default defineConfig({
  base: './',
  plugins: [react()],
  build: {
    outDir: '../ui/dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    target: 'es2022',
  },
  test: {
    environment: 'jsdom',
    include: ['tests/**/*.test.{ts,tsx}'],
    // Several builds share the machine; a busy moment must not fail a test that waits for nothing.
    testTimeout: 20_000,
  },
});
