import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { FluentParser, type Resource } from '@fluent/syntax';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CODIGOS_DOS_IDIOMAS, type CodigoDoIdioma, frases_do_idioma } from '../src/textos';
import { LOCALES_DA_PAGINA, LOCALES_DO_MOTOR } from './caminhos';

const TELAS = 'rezudiz-telas.ftl';
const MOTOR = 'rezudiz.ftl';

const parser = new FluentParser({ withSpans: false });

function pastas(raiz: string): string[] {
  return existsSync(raiz)
    ? readdirSync(raiz, { withFileTypes: true })
        .filter((e) => e.isDirectory())
        .map((e) => e.name)
        .sort()
    : [];
}

function bytes(raiz: string, codigo: string, arquivo: string): Buffer {
  return readFileSync(join(raiz, codigo, arquivo));
}

function ler(raiz: string, codigo: string, arquivo: string): string {
  return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes(raiz, codigo, arquivo));
}

const IDIOMAS_DA_PAGINA = pastas(LOCALES_DA_PAGINA);
const COM_TELAS = IDIOMAS_DA_PAGINA.filter((c) => existsSync(join(LOCALES_DA_PAGINA, c, TELAS)));
const COM_MOTOR = IDIOMAS_DA_PAGINA.filter((c) => existsSync(join(LOCALES_DA_PAGINA, c, MOTOR)));
const ARQUIVOS = [
  ...COM_TELAS.map((c) => [c, TELAS] as const),
  ...COM_MOTOR.map((c) => [c, MOTOR] as const),
];

interface Entrada {
  secao: number;
  id: string;
}

interface Estrutura {
  secoes: string[];
  entradas: Entrada[];
  comentarios: string[];
  lixo: string[];
  variaveis: Map<string, string[]>;
  chaves_de_variante: Map<string, string[]>;
  seletores: Map<string, string[]>;
  sem_valor: string[];
}

function nos(valor: unknown, tipo: string, achados: Record<string, unknown>[] = []): Record<string, unknown>[] {
  if (Array.isArray(valor)) {
    for (const v of valor) nos(v, tipo, achados);
  } else if (valor && typeof valor === 'object') {
    const no = valor as Record<string, unknown>;
    if (no.type === tipo) achados.push(no);
    for (const v of Object.values(no)) nos(v, tipo, achados);
  }
  return achados;
}

function nome_de(no: Record<string, unknown>): string {
  return (no.id as { name: string }).name;
}

function chave_de(variante: Record<string, unknown>): string {
  const chave = variante.key as { type: string; name?: string; value?: string };
  const texto = chave.type === 'Identifier' ? chave.name! : chave.value!;
  return variante.default ? `*${texto}` : texto;
}

function estrutura(fonte: string): Estrutura {
  const recurso: Resource = parser.parse(fonte);
  const e: Estrutura = {
    secoes: [],
    entradas: [],
    comentarios: [],
    lixo: [],
    variaveis: new Map(),
    chaves_de_variante: new Map(),
    seletores: new Map(),
    sem_valor: [],
  };
  for (const item of recurso.body) {
    if (item.type === 'GroupComment') e.secoes.push(item.content);
    else if (item.type === 'ResourceComment' || item.type === 'Comment') e.comentarios.push(item.content);
    else if (item.type === 'Junk') e.lixo.push(item.content);
    else if (item.type === 'Message' || item.type === 'Term') {
      const id = item.type === 'Term' ? `-${item.id.name}` : item.id.name;
      e.entradas.push({ secao: e.secoes.length, id });
      if (!item.value) e.sem_valor.push(id);
      e.variaveis.set(id, [...new Set(nos(item, 'VariableReference').map(nome_de))].sort());
      const selecoes = nos(item, 'SelectExpression');
      e.seletores.set(
        id,
        selecoes.map((s) => {
          const seletor = s.selector as Record<string, unknown>;
          return seletor.type === 'VariableReference' ? `$${nome_de(seletor)}` : String(seletor.type);
        }),
      );
      e.chaves_de_variante.set(
        id,
        selecoes.flatMap((s) => (s.variants as Record<string, unknown>[]).map(chave_de)),
      );
    }
  }
  return e;
}

const BASE = 'pt-BR';

describe('arquivos de catálogo', () => {
  it('só há pastas dos nove idiomas, e pt-BR tem os dois catálogos', () => {
    for (const codigo of IDIOMAS_DA_PAGINA) expect(CODIGOS_DOS_IDIOMAS).toContain(codigo);
    expect(COM_TELAS).toContain(BASE);
    expect(COM_MOTOR).toContain(BASE);
  });

  it.each(ARQUIVOS)('%s/%s: UTF-8 sem BOM, fins de linha CRLF', (codigo, arquivo) => {
    const conteudo = bytes(LOCALES_DA_PAGINA, codigo, arquivo);
    expect([...conteudo.subarray(0, 3)]).not.toEqual([0xef, 0xbb, 0xbf]);
    const texto = ler(LOCALES_DA_PAGINA, codigo, arquivo);
    const sozinhos = texto.match(/\r(?!\n)|(?<!\r)\n/g) ?? [];
    expect(sozinhos.length, 'CR ou LF fora de um par CRLF').toBe(0);
    expect(texto.endsWith('\r\n')).toBe(true);
  });

  it.each(ARQUIVOS)('%s/%s: sem entradas que o parser descarta', (codigo, arquivo) => {
    expect(estrutura(ler(LOCALES_DA_PAGINA, codigo, arquivo)).lixo).toEqual([]);
  });
});

describe('catálogo das telas', () => {
  const base = estrutura(ler(LOCALES_DA_PAGINA, BASE, TELAS));

  it('pt-BR: 117 ids em dez seções, nesta ordem', () => {
    expect(base.entradas).toHaveLength(117);
    expect(new Set(base.entradas.map((e) => e.id)).size).toBe(117);
    expect(base.secoes).toEqual([
      'Barra de cima e janela',
      'Explicação das categorias',
      'Erros (telas)',
      'Andamento',
      'Início',
      'PC antigo',
      'PC antigo: pacote pronto',
      'PC novo',
      'PC novo: mudança recebida',
      'Dados de exemplo (só fora do app, para conferir as telas)',
    ]);
    expect(base.entradas.every((e) => e.secao >= 1)).toBe(true);
    expect(base.sem_valor).toEqual([]);
  });

  it('pt-BR abre com as duas linhas de comentário', () => {
    const fonte = ler(LOCALES_DA_PAGINA, BASE, TELAS);
    expect(fonte.split('\r\n').slice(0, 3)).toEqual([
      '# Frases só das telas do Ulvane Trasmov (React). As do motor (categorias, erros, nomes de arquivos) ficam em rezudiz.ftl.',
      '# Idioma: português do Brasil (base).',
      '',
    ]);
  });

  it('pt-BR: as variáveis de cada frase são as que a página passa', () => {
    const com_variaveis = Object.fromEntries([...base.variaveis].filter(([, v]) => v.length > 0));
    expect(com_variaveis).toEqual({
      'err-nao-existe': ['caminho'],
      'err-leitura': ['caminho', 'mensagem'],
      'err-leitura-sem-caminho': ['mensagem'],
      'err-gravacao': ['caminho', 'mensagem'],
      'err-sem-espaco': ['livre', 'precisa'],
      'err-pacote-invalido': ['motivo'],
      'and-progresso': ['copiado', 'feitos', 'tamanho', 'total'],
      'promise-substitui-d': ['marca'],
      'lbl-arquivos': ['n', 'qtd'],
      'lbl-favoritos': ['n'],
      'lbl-programas': ['n'],
      'nuvem-aviso': ['n', 'qtd'],
      selecionado: ['tamanho'],
      'destino-d': ['tamanho'],
      'depois-2': ['opcao'],
      'preparado-em': ['data'],
      'a-gravar': ['tamanho'],
      'stat-marca': ['marca'],
      'outro-nome-aviso': ['marca', 'n', 'qtd'],
      'inseguros-aviso': ['n', 'qtd'],
    });
  });

  const CHAVES_DE_PLURAL: Record<CodigoDoIdioma, string[]> = {
    'pt-BR': ['1', '*other'],
    'pt-PT': ['1', '*other'],
    fr: ['1', '*other'],
    en: ['one', '*other'],
    es: ['one', '*other'],
    de: ['one', '*other'],
    it: ['one', '*other'],
    ar: ['one', '*other'],
    ja: ['*other'],
  };

  describe.each(COM_TELAS)('%s', (codigo) => {
    const fonte = ler(LOCALES_DA_PAGINA, codigo, TELAS);
    const e = estrutura(fonte);

    it('tem os ids, a ordem e as seções de pt-BR', () => {
      expect(e.secoes).toHaveLength(base.secoes.length);
      expect(e.entradas).toEqual(base.entradas);
      expect(e.sem_valor).toEqual([]);
      expect(e.comentarios.length).toBeGreaterThanOrEqual(1);
    });

    it('abre com duas linhas de comentário e uma linha vazia', () => {
      const [primeira, segunda, terceira] = fonte.split('\r\n');
      expect(primeira).toMatch(/^# \S/);
      expect(segunda).toMatch(/^# \S/);
      expect(terceira).toBe('');
    });

    it('cada frase tem as variáveis de pt-BR', () => {
      expect(Object.fromEntries(e.variaveis)).toEqual(Object.fromEntries(base.variaveis));
    });

    it('só escolhe variante por $n, com as chaves do idioma', () => {
      for (const [id, seletores] of e.seletores) {
        if (seletores.length === 0) continue;
        expect([id, seletores]).toEqual([id, ['$n']]);
        expect([id, e.chaves_de_variante.get(id)]).toEqual([id, CHAVES_DE_PLURAL[codigo as CodigoDoIdioma]]);
      }
      const plurais = [...e.seletores].filter(([, s]) => s.length > 0).map(([id]) => id);
      expect(plurais).toEqual([
        'lbl-arquivos',
        'lbl-favoritos',
        'lbl-programas',
        'nuvem-aviso',
        'outro-nome-aviso',
        'inseguros-aviso',
      ]);
    });

    it('marcas de direção só no árabe, e lá em volta de cada variável', () => {
      const marcas = /[\u200e\u200f\u2066-\u2069]/;
      if (codigo !== 'ar') {
        expect(fonte).not.toMatch(marcas);
        return;
      }
      const linhas = fonte.split('\r\n').filter((l) => !l.startsWith('#'));
      for (const linha of linhas) {
        for (const m of linha.matchAll(/\{ \$[a-z]+ \}/g)) {
          const antes = linha[m.index - 1];
          const depois = linha[m.index + m[0].length];
          expect([linha, antes, depois]).toEqual([linha, '\u2068', '\u2069']);
        }
        expect(linha.replace(/\u2068\{ \$[a-z]+ \}\u2069/g, '')).not.toMatch(/[\u2066-\u2069]/);
      }
    });
  });
});

// What the page itself looks up in its copy of the engine's catalogue.
const IDS_DO_MOTOR_NA_PAGINA: Record<string, string[]> = {
  'cat-area-de-trabalho': [],
  'cat-documentos': [],
  'cat-imagens': [],
  'cat-musicas': [],
  'cat-videos': [],
  'cat-downloads': [],
  'cat-email': [],
  'cat-favoritos': [],
  'cat-programas': [],
  'marca-pc-antigo': [],
  'pasta-favoritos': [],
  'arq-favoritos': ['navegador'],
  'arq-relatorio': ['quando'],
};

describe('cópias do catálogo do motor', () => {
  const DO_MOTOR = pastas(LOCALES_DO_MOTOR).filter((c) => existsSync(join(LOCALES_DO_MOTOR, c, MOTOR)));

  it('o motor tem catálogos para a página copiar', () => {
    expect(DO_MOTOR).toContain(BASE);
  });

  it.each(DO_MOTOR)('%s: a cópia da página é igual ao arquivo do motor, byte a byte', (codigo) => {
    expect(existsSync(join(LOCALES_DA_PAGINA, codigo, MOTOR))).toBe(true);
    expect(bytes(LOCALES_DA_PAGINA, codigo, MOTOR).equals(bytes(LOCALES_DO_MOTOR, codigo, MOTOR))).toBe(true);
  });

  it('a página não tem cópia de um catálogo que o motor não tem', () => {
    expect(COM_MOTOR).toEqual(DO_MOTOR);
  });

  it.each(COM_MOTOR)('%s: tem as frases do motor que a página usa, com suas variáveis', (codigo) => {
    const e = estrutura(ler(LOCALES_DA_PAGINA, codigo, MOTOR));
    for (const [id, variaveis] of Object.entries(IDS_DO_MOTOR_NA_PAGINA)) {
      expect([id, e.variaveis.get(id)]).toEqual([id, variaveis]);
    }
  });

  it.each(COM_TELAS.filter((c) => COM_MOTOR.includes(c)))('%s: telas e motor nunca dividem um id', (codigo) => {
    const telas = estrutura(ler(LOCALES_DA_PAGINA, codigo, TELAS)).entradas.map((e) => e.id);
    const motor = new Set(estrutura(ler(LOCALES_DA_PAGINA, codigo, MOTOR)).entradas.map((e) => e.id));
    expect(telas.filter((id) => motor.has(id))).toEqual([]);
  });
});

describe('pacotes de frases montados', () => {
  afterEach(() => vi.restoreAllMocks());

  const base = estrutura(ler(LOCALES_DA_PAGINA, BASE, TELAS));
  const VALORES: Record<string, string | number> = { n: 2, qtd: '2' };

  it.each(CODIGOS_DOS_IDIOMAS)('%s: monta sem erros e formata cada frase com as variáveis de pt-BR', (codigo) => {
    const erro = vi.spyOn(console, 'error').mockImplementation(() => {});
    const frases = frases_do_idioma(codigo);
    expect(erro).not.toHaveBeenCalled();
    for (const { id } of base.entradas) {
      const mensagem = frases.getMessage(id);
      if (!mensagem?.value) continue; // a language not yet written falls back to pt-BR
      const args = Object.fromEntries(
        base.variaveis.get(id)!.map((v) => [v, VALORES[v] ?? `«${v}»`]),
      );
      const erros: Error[] = [];
      const resultado = frases.formatPattern(mensagem.value, args, erros);
      expect([id, erros.map(String)]).toEqual([id, []]);
      for (const v of base.variaveis.get(id)!) if (v !== 'n') expect(resultado).toContain(String(args[v]));
    }
  });
});
