import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { CODIGOS_DOS_IDIOMAS, codigo_do_idioma } from '../src/textos';
import { PASTA_DO_REPOSITORIO } from './caminhos';

// The engine maps tags by the same rule; both sides read this one case file.
const CASOS_DO_MOTOR = resolve(PASTA_DO_REPOSITORIO, 'libs/rezudiz/tests/dados/escolher_idioma.json');

describe('codigo_do_idioma', () => {
  it.each([
    ['', 'pt-BR'],
    ['   ', 'pt-BR'],
    ['-pt', 'pt-BR'],
    ['_en', 'pt-BR'],
    ['pt', 'pt-BR'],
    ['PT', 'pt-BR'],
    ['pt-', 'pt-BR'],
    ['pt-PT', 'pt-PT'],
    ['pt_AO', 'pt-PT'],
    [' PT-mz ', 'pt-PT'],
    ['pt-ao-x', 'pt-PT'],
    ['pt-cv', 'pt-PT'],
    ['pt-GW', 'pt-PT'],
    ['pt-st', 'pt-PT'],
    ['pt-TL', 'pt-PT'],
    ['pt-BR', 'pt-BR'],
    ['pt-US', 'pt-BR'],
    ['pt-Latn-PT', 'pt-BR'],
    ['pt-ptx', 'pt-BR'],
    ['en-GB', 'en'],
    ['EN', 'en'],
    ['en_US', 'en'],
    ['es-419', 'es'],
    ['fr-CA', 'fr'],
    ['de-CH', 'de'],
    ['it', 'it'],
    ['ja-JP', 'ja'],
    ['ar-EG', 'ar'],
    ['zh-CN', 'en'],
    ['x', 'en'],
    ['eng', 'en'],
    ['\tde\n', 'de'],
    // Unicode White_Space at both ends, beyond what String.prototype.trim knows.
    ['\u0085it\u3000', 'it'],
    ['\u00a0ja\u202f', 'ja'],
    // U+FEFF is no white space: the tag is an unknown language, not a blank one.
    ['\ufeff', 'en'],
    ['\ufeffpt', 'en'],
    // Only A to Z change case: the Kelvin sign is not a K, a dotted capital I not an i.
    ['\u0130T', 'en'],
  ])('%j -> %s', (tag, codigo) => {
    expect(codigo_do_idioma(tag)).toBe(codigo);
  });

  it.skipIf(!existsSync(CASOS_DO_MOTOR))('dá o mesmo código que o motor em todos os casos do arquivo comum', () => {
    const casos = JSON.parse(readFileSync(CASOS_DO_MOTOR, 'utf8')) as [string, string][];
    expect(casos.length).toBeGreaterThan(0);
    for (const [tag, codigo] of casos) {
      expect(CODIGOS_DOS_IDIOMAS).toContain(codigo);
      expect([tag, codigo_do_idioma(tag)]).toEqual([tag, codigo]);
    }
  });
});
