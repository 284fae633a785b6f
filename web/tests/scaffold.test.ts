import { describe, expect, it } from 'vitest';

describe('ambiente de testes', () => {
  it('roda com um documento', () => {
    expect(document.createElement('div').tagName).toBe('DIV');
  });
});
