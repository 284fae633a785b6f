import { afterEach, describe, expect, it, vi } from 'vitest';

// Small made-up catalogues, to pin how lookups fall back and how a bundle
// treats faulty entries, apart from the shipped texts.
vi.mock('../src/catalogos', () => {
  const vazio = ['', ''] as const;
  return {
    CATALOGOS_DA_PAGINA: {
      'pt-BR': [
        [
          'so-base = { $n ->',
          '    [one] um',
          '   *[other] outros',
          '}',
          'comum = texto da base',
          'so-atributo-aqui = base',
          'quebrada-aqui = base',
        ].join('\r\n'),
        'do-motor = motor da base',
      ],
      'pt-PT': vazio,
      en: ['comum = common text\r\nso-atributo-aqui =\r\n    .titulo = title\r\n', ''],
      es: vazio,
      fr: ['quebrada-aqui = { $\r\nboa = ok\r\n', ''],
      de: ['comum = gemeinsam\r\n', 'comum = doppelt\r\ndo-motor = Motor\r\n'],
      it: vazio,
      ja: vazio,
      ar: vazio,
    },
  };
});

const textos = await import('../src/textos');
const { aplicar_idioma } = textos;
// These made-up catalogues hold ids the shipped ones do not, so the lookup is called untyped.
const texto = textos.texto as unknown as (id: string, args?: Record<string, string | number>) => string;

afterEach(() => {
  aplicar_idioma('pt-BR', false);
  vi.restoreAllMocks();
});

describe('texto com idiomas incompletos', () => {
  it('uma frase que só pt-BR tem vem de pt-BR, com as regras de plural de pt-BR', () => {
    aplicar_idioma('en', false);
    // Under the Portuguese rules 0 is "one"; under English it would be "other".
    expect(texto('so-base', { n: 0 })).toBe('um');
    expect(texto('so-base', { n: 2 })).toBe('outros');
    expect(texto('comum')).toBe('common text');
  });

  it('uma frase só com atributos conta como ausente', () => {
    aplicar_idioma('en', false);
    expect(texto('so-atributo-aqui')).toBe('base');
  });

  it('uma entrada com erro de sintaxe cai sozinha, sem aviso', () => {
    const erro = vi.spyOn(console, 'error').mockImplementation(() => {});
    aplicar_idioma('fr', false);
    expect(texto('boa')).toBe('ok');
    expect(texto('quebrada-aqui')).toBe('base');
    expect(erro).not.toHaveBeenCalled();
  });

  it('um id repetido entre os dois catálogos é recusado e registrado; vale o primeiro', () => {
    const erro = vi.spyOn(console, 'error').mockImplementation(() => {});
    aplicar_idioma('de', false);
    expect(texto('comum')).toBe('gemeinsam');
    expect(texto('do-motor')).toBe('Motor');
    expect(erro).toHaveBeenCalledTimes(1);
    expect(erro.mock.calls[0][0]).toBe('locales/de');
    expect(erro.mock.calls[0][1]).toHaveLength(1);
  });

  it('um idioma sem catálogo algum mostra pt-BR, e o id quando nem pt-BR tem', () => {
    aplicar_idioma('ja', false);
    expect(texto('comum')).toBe('texto da base');
    expect(texto('do-motor')).toBe('motor da base');
    expect(texto('em-lugar-nenhum')).toBe('em-lugar-nenhum');
  });
});
