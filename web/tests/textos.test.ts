import { afterEach, describe, expect, it, vi } from 'vitest';
import type { CodigoDoIdioma } from '../src/textos';
import {
  aplicar_idioma,
  data_em_texto,
  erro_na_tela,
  frases_do_idioma,
  IDIOMA_DA_PAGINA,
  idioma_inicial_da_pagina,
  locale_atual,
  nome_da_categoria,
  normalizar_erro,
  numero_em_texto,
  tamanho_em_texto,
  texto,
} from '../src/textos';

const NNBSP = '\u202f';

afterEach(() => {
  aplicar_idioma('pt-BR', false);
  vi.restoreAllMocks();
  window.localStorage.clear();
});

describe('idioma_inicial_da_pagina', () => {
  function com_navegador(lingua: string) {
    vi.spyOn(window.navigator, 'language', 'get').mockReturnValue(lingua);
  }

  it.each([
    // [stored value or null, browser language, expected]
    ['ja', 'de-DE', 'ja'],
    ['xx', 'de-DE', 'en'],
    ['pt_pt', 'de-DE', 'pt-PT'],
    ['', 'de-DE', 'de'],
    [null, 'de-DE', 'de'],
    [null, 'pt-AO', 'pt-PT'],
    [null, '', 'pt-BR'],
  ] as const)('guardado %j, navegador %j: %s', (guardado, navegador, esperado) => {
    if (guardado !== null) window.localStorage.setItem('idioma', guardado);
    com_navegador(navegador);
    expect(idioma_inicial_da_pagina()).toBe(esperado);
  });

  it('trata o armazenamento recusado como vazio', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('negado', 'SecurityError');
    });
    com_navegador('fr-CA');
    expect(idioma_inicial_da_pagina()).toBe('fr');
  });
});

describe('aplicar_idioma', () => {
  it('muda lang e dir do documento e volta a ltr depois do árabe', () => {
    aplicar_idioma('ar', false);
    expect(document.documentElement.getAttribute('lang')).toBe('ar');
    expect(document.documentElement.getAttribute('dir')).toBe('rtl');
    expect(IDIOMA_DA_PAGINA).toBe('ar');
    aplicar_idioma('ja', false);
    expect(document.documentElement.getAttribute('lang')).toBe('ja');
    expect(document.documentElement.getAttribute('dir')).toBe('ltr');
  });

  it('só guarda quando pedido', () => {
    aplicar_idioma('de', false);
    expect(window.localStorage.getItem('idioma')).toBeNull();
    aplicar_idioma('it', true);
    expect(window.localStorage.getItem('idioma')).toBe('it');
  });

  it('uma gravação recusada deixa o idioma aplicado', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('cheio', 'QuotaExceededError');
    });
    expect(() => aplicar_idioma('es', true)).not.toThrow();
    expect(IDIOMA_DA_PAGINA).toBe('es');
    expect(locale_atual()).toBe('es');
    expect(document.documentElement.getAttribute('lang')).toBe('es');
  });
});

describe('frases_do_idioma', () => {
  it('monta cada idioma uma vez só', () => {
    expect(frases_do_idioma('pt-BR')).toBe(frases_do_idioma('pt-BR'));
  });

  it('o pacote do idioma usa o locale de formatação', () => {
    expect(frases_do_idioma('ar').locales).toEqual(['ar-u-nu-latn']);
    expect(frases_do_idioma('en').locales).toEqual(['en-US']);
  });
});

describe('texto', () => {
  it('formata com argumentos, sem marcas de isolamento', () => {
    expect(texto('err-nao-existe', { caminho: 'E:\\Pacote' })).toBe(
      'Não encontramos: E:\\Pacote. O disco foi desconectado?',
    );
  });

  it('um id que não existe em catálogo nenhum volta como o próprio id', () => {
    aplicar_idioma('en', false);
    const sem_tipo = texto as unknown as (id: string) => string;
    expect(sem_tipo('nao-existe-esse-id')).toBe('nao-existe-esse-id');
  });

  it('acha as frases do motor no mesmo pacote', () => {
    expect(texto('marca-pc-antigo')).toBe('PC antigo');
    expect(texto('arq-favoritos', { navegador: 'Chrome' })).toBe('Favoritos do Chrome.html');
  });

  it('sem uma variável a página segue', () => {
    // @ts-expect-error: the type check refuses the call; the page must survive it anyway.
    expect(() => texto('err-leitura', { caminho: 'C:\\x' })).not.toThrow();
  });

  it.each([
    [0, '0 arquivos'],
    [1, '1 arquivo'],
    [2, '2 arquivos'],
    [1000, '1.000 arquivos'],
  ])('lbl-arquivos em pt-BR com n = %d', (n, esperado) => {
    expect(texto('lbl-arquivos', { n, qtd: numero_em_texto(n) })).toBe(esperado);
  });
});

describe('nome_da_categoria', () => {
  it.each([
    ['area_de_trabalho', 'Área de Trabalho'],
    ['musicas', 'Músicas'],
    ['email', 'E-mails do Outlook (.pst)'],
    ['programas', 'Lista de programas'],
  ] as const)('%s', (categoria, esperado) => {
    expect(nome_da_categoria(categoria)).toBe(esperado);
  });
});

describe('numero_em_texto', () => {
  it.each([
    ['pt-BR', 24163, '24.163'],
    ['en', 24163, '24,163'],
    ['de', 1234567, '1.234.567'],
    ['fr', 24163, `24${NNBSP}163`],
    ['ar', 24163, '24,163'],
    ['ja', 5, '5'],
  ] as const)('%s: %d', (codigo, numero, esperado) => {
    aplicar_idioma(codigo, false);
    expect(numero_em_texto(numero)).toBe(esperado);
  });
});

describe('data_em_texto', () => {
  // Noon UTC falls on the same day in any time zone a test machine uses.
  const meio_dia = Date.UTC(2026, 9, 29, 12) / 1000;

  it.each([
    ['pt-BR', '29/10/2026'],
    ['en', '10/29/2026'],
    ['de', '29.10.2026'],
    ['ja', '2026/10/29'],
  ] as const)('%s', (codigo, esperado) => {
    aplicar_idioma(codigo, false);
    expect(data_em_texto(meio_dia)).toBe(esperado);
  });

  it('árabe com algarismos latinos', () => {
    aplicar_idioma('ar', false);
    expect(data_em_texto(meio_dia)).toMatch(/^[0-9\u200f/]+$/);
    expect(data_em_texto(meio_dia)).toContain('2026');
  });

  it('aceita segundos com fração', () => {
    expect(data_em_texto(meio_dia + 0.75)).toBe('29/10/2026');
  });
});

describe('tamanho_em_texto', () => {
  const tabela: [CodigoDoIdioma, number, string][] = [
    ['pt-BR', 0, '0 bytes'],
    ['pt-BR', 1, '1 bytes'],
    ['pt-BR', 1023, '1.023 bytes'],
    ['pt-BR', 1024, '1,0 KB'],
    ['pt-BR', 1280, '1,3 KB'],
    ['pt-BR', 102399, '100,0 KB'],
    ['pt-BR', 102400, '100 KB'],
    ['pt-BR', 102912, '101 KB'],
    ['pt-BR', 1048575, '1024 KB'],
    ['pt-BR', 1048576, '1,0 MB'],
    ['pt-BR', 2 ** 40, '1,0 TB'],
    ['pt-BR', 2 ** 50, '1024 TB'],
    ['pt-BR', 2 ** 60, '1048576 TB'],
    ['pt-BR', 5368709120, '5,0 GB'],
    ['pt-BR', 1.4 * 1024 ** 3, '1,4 GB'],
    ['en', 1023, '1,023 bytes'],
    ['en', 1024, '1.0 KB'],
    ['en', 1280, '1.3 KB'],
    ['en', 2 ** 50, '1024 TB'],
    ['es', 1023, '1023 bytes'],
    ['es', 1280, '1,3 KB'],
    ['pt-PT', 1023, '1023 bytes'],
    ['fr', 1023, `1${NNBSP}023 bytes`],
    ['fr', 1536, '1,5 KB'],
    ['de', 1023, '1.023 bytes'],
    ['ja', 1280, '1.3 KB'],
    ['ar', 1023, '1,023 bytes'],
    ['ar', 1280, '1.3 KB'],
  ];

  it.each(tabela)('%s: %d bytes', (codigo, bytes, esperado) => {
    aplicar_idioma(codigo, false);
    expect(tamanho_em_texto(bytes)).toBe(esperado);
  });
});

describe('normalizar_erro', () => {
  it('um objeto com erro passa sem mudar', () => {
    const cancelado = { erro: 'cancelado' };
    expect(normalizar_erro(cancelado)).toBe(cancelado);
  });

  it.each([
    ['não encontrado: E:\\x', 'não encontrado: E:\\x'],
    [42, '42'],
    [null, 'null'],
    [undefined, 'undefined'],
    [new Error('falhou'), 'Error: falhou'],
    [{ motivo: 'sem erro' }, '[object Object]'],
    [Object.create(null), '[object Object]'],
  ])('%j vira leitura sem caminho', (valor, mensagem) => {
    expect(normalizar_erro(valor)).toEqual({ erro: 'leitura', caminho: '', mensagem });
  });

  it('um objeto cujo toString falha ainda vira erro', () => {
    const hostil = {
      toString() {
        throw new Error('não');
      },
    };
    expect(normalizar_erro(hostil)).toEqual({ erro: 'leitura', caminho: '', mensagem: '[object Object]' });
  });
});

describe('erro_na_tela', () => {
  it.each([
    [{ erro: 'cancelado' }, 'Cancelado. Nada foi apagado nem substituído; o que já tinha sido copiado continua na pasta.'],
    [{ erro: 'nao_existe', caminho: 'E:\\' }, 'Não encontramos: E:\\. O disco foi desconectado?'],
    [
      { erro: 'leitura', caminho: 'C:\\a.txt', mensagem: 'Acesso negado' },
      'Não foi possível ler C:\\a.txt (Acesso negado).',
    ],
    [{ erro: 'leitura', caminho: '', mensagem: 'x' }, 'Não foi possível ler o arquivo (x).'],
    [{ erro: 'leitura', mensagem: 'x' }, 'Não foi possível ler o arquivo (x).'],
    [
      { erro: 'gravacao', caminho: 'E:\\p', mensagem: 'Disco cheio' },
      'Não foi possível gravar em E:\\p (Disco cheio). Confira se o disco tem espaço e não está protegido contra gravação.',
    ],
    [
      { erro: 'destino_dentro_da_origem', caminho: 'C:\\Users\\u\\Documents\\x' },
      'Essa pasta fica dentro de uma das pastas que vão ser copiadas. Escolha um disco externo, um pen drive ou uma pasta de rede.',
    ],
    [
      { erro: 'sem_espaco', precisa: 5368709120, livre: 1073741824 },
      'Falta espaço no destino: o pacote precisa de 5,0 GB e há 1,0 GB livres. Use um disco maior ou leve menos categorias.',
    ],
    [
      { erro: 'pacote_invalido', motivo: 'falta o manifesto' },
      'Esta pasta não tem um pacote completo do Ulvane Trasmov (falta o manifesto). Escolha a pasta "Ulvane Trasmov - …" criada no PC antigo.',
    ],
    [{ erro: 'nada_escolhido' }, 'Marque ao menos uma categoria para levar.'],
  ])('%j', (erro, esperado) => {
    expect(erro_na_tela(erro)).toBe(esperado);
  });

  it('uma espécie desconhecida não dá texto', () => {
    expect(erro_na_tela({ erro: 'outra_coisa' })).toBeUndefined();
  });

  it('a recusa de abrir_pasta chega à tela como leitura sem caminho', () => {
    expect(erro_na_tela(normalizar_erro('não encontrado: D:\\Sumiu'))).toBe(
      'Não foi possível ler o arquivo (não encontrado: D:\\Sumiu).',
    );
  });

  it('os tamanhos seguem o idioma da página', () => {
    aplicar_idioma('en', false);
    expect(erro_na_tela({ erro: 'sem_espaco', precisa: 1280, livre: 0 })).toContain('1.3 KB');
  });
});

describe('escolha do plural em cada idioma', () => {
  // The count text is fixed, so only the chosen variant changes the result.
  function aviso(n: number): string {
    return texto('nuvem-aviso', { n, qtd: '#' });
  }

  // [language, counts that take the singular variant, counts that take the default]
  const tabela: [CodigoDoIdioma, number[], number[]][] = [
    ['pt-BR', [1], [0, 2, 5, 1000]],
    ['pt-PT', [1], [0, 2, 5]],
    ['fr', [1], [0, 2, 5]], // French "one" covers 0, the catalogue asks for exactly 1
    ['en', [1], [0, 2, 5]],
    ['es', [1], [0, 2, 5]],
    ['de', [1], [0, 2, 5]],
    ['it', [1], [0, 2, 5]],
    ['ar', [1], [0, 2, 3, 11, 100]], // zero, two, few, many: no variant of their own
  ];

  it.each(tabela)('%s', (codigo, singulares, plurais) => {
    aplicar_idioma(codigo, false);
    const singular = aviso(1);
    const plural = aviso(5);
    expect(singular).not.toBe(plural);
    for (const n of singulares) expect([n, aviso(n)]).toEqual([n, singular]);
    for (const n of plurais) expect([n, aviso(n)]).toEqual([n, plural]);
  });

  it('ja: toda contagem dá a única variante', () => {
    aplicar_idioma('ja', false);
    for (const n of [0, 1, 2, 100]) expect(aviso(n)).toBe(aviso(5));
  });

  it('lbl-arquivos com n 1 é singular e com 0 é plural em pt-BR, en e fr', () => {
    const resultados = (['pt-BR', 'en', 'fr'] as const).map((codigo) => {
      aplicar_idioma(codigo, false);
      return [texto('lbl-arquivos', { n: 1, qtd: '1' }), texto('lbl-arquivos', { n: 0, qtd: '0' })];
    });
    expect(resultados[0]).toEqual(['1 arquivo', '0 arquivos']);
    expect(resultados[1]).toEqual(['1 file', '0 files']);
    expect(resultados[2]).toEqual(['1 fichier', '0 fichiers']);
  });

  it('ar: 2 dá a variante padrão', () => {
    aplicar_idioma('ar', false);
    expect(texto('lbl-arquivos', { n: 2, qtd: '2' })).toBe(
      texto('lbl-arquivos', { n: 7, qtd: '7' }).replace('7', '2'),
    );
  });

  // The headers of a receive and of a build with failures name their count in every form
  // Arabic has.
  it.each([
    ['rel-h-parcial', 1, 'وصل النقل، لكن تعذّر نسخ ملف واحد'],
    ['rel-h-parcial', 2, 'وصل النقل، لكن تعذّر نسخ ملفين'],
    ['rel-h-parcial', 3, 'وصل النقل، لكن تعذّر نسخ \u20683\u2069 ملفات'],
    ['rel-h-parcial', 10, 'وصل النقل، لكن تعذّر نسخ \u206810\u2069 ملفات'],
    ['rel-h-parcial', 11, 'وصل النقل، لكن تعذّر نسخ \u206811\u2069 ملفًا'],
    ['rel-h-parcial', 99, 'وصل النقل، لكن تعذّر نسخ \u206899\u2069 ملفًا'],
    ['rel-h-parcial', 100, 'وصل النقل، لكن تعذّر نسخ \u2068100\u2069 ملف'],
    ['rel-h-parcial', 103, 'وصل النقل، لكن تعذّر نسخ \u2068103\u2069 ملفات'],
    ['rel-h-parcial', 1000, 'وصل النقل، لكن تعذّر نسخ \u20681,000\u2069 ملف'],
    ['pronto-h-parcial', 1, 'الحزمة جاهزة، لكن تعذّر إدخال ملف واحد'],
    ['pronto-h-parcial', 2, 'الحزمة جاهزة، لكن تعذّر إدخال ملفين'],
    ['pronto-h-parcial', 3, 'الحزمة جاهزة، لكن تعذّر إدخال \u20683\u2069 ملفات'],
    ['pronto-h-parcial', 11, 'الحزمة جاهزة، لكن تعذّر إدخال \u206811\u2069 ملفًا'],
    ['pronto-h-parcial', 100, 'الحزمة جاهزة، لكن تعذّر إدخال \u2068100\u2069 ملف'],
    ['pronto-h-parcial', 103, 'الحزمة جاهزة، لكن تعذّر إدخال \u2068103\u2069 ملفات'],
  ] as const)('ar: %s com n = %d', (id, n, esperado) => {
    aplicar_idioma('ar', false);
    expect(texto(id, { n, qtd: numero_em_texto(n) })).toBe(esperado);
  });

  it.each([
    ['rel-h-parcial', 'pt-BR', 'A mudança chegou, mas 1 arquivo não foi copiado', 'A mudança chegou, mas 1.200 arquivos não foram copiados'],
    ['rel-h-parcial', 'en', 'The move arrived, but 1 file was not copied', 'The move arrived, but 1,200 files were not copied'],
    ['rel-h-parcial', 'fr', 'Le transfert est arrivé, mais 1 fichier n’a pas été copié', 'Le transfert est arrivé, mais 1\u202f200 fichiers n’ont pas été copiés'],
    ['rel-h-parcial', 'de', 'Der Umzug ist angekommen, aber 1 Datei wurde nicht kopiert', 'Der Umzug ist angekommen, aber 1.200 Dateien wurden nicht kopiert'],
    ['pronto-h-parcial', 'pt-BR', 'O pacote está pronto, mas 1 arquivo ficou de fora', 'O pacote está pronto, mas 1.200 arquivos ficaram de fora'],
    ['pronto-h-parcial', 'en', 'The package is ready, but 1 file was left out', 'The package is ready, but 1,200 files were left out'],
    ['pronto-h-parcial', 'fr', 'Le paquet est prêt, mais 1 fichier n’a pas pu y être ajouté', 'Le paquet est prêt, mais 1\u202f200 fichiers n’ont pas pu y être ajoutés'],
    ['pronto-h-parcial', 'de', 'Das Paket ist fertig, aber 1 Datei fehlt darin', 'Das Paket ist fertig, aber 1.200 Dateien fehlen darin'],
  ] as const)('%s, %s: com 1 e com 1200', (id, codigo, um, muitos) => {
    aplicar_idioma(codigo, false);
    expect([1, 1200].map((n) => texto(id, { n, qtd: numero_em_texto(n) }))).toEqual([um, muitos]);
  });
});
