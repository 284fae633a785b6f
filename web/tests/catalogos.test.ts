import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { FluentParser, type Pattern, type Resource, type Variant } from '@fluent/syntax';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CODIGOS_DOS_IDIOMAS, type CodigoDoIdioma, frases_do_idioma, LOCALE_DE_FORMATACAO } from '../src/textos';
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

  it('pt-BR: 125 ids em dez seções, nesta ordem', () => {
    expect(base.entradas).toHaveLength(125);
    expect(new Set(base.entradas.map((e) => e.id)).size).toBe(125);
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
      'rel-h-parcial': ['n', 'qtd'],
      'pronto-h-parcial': ['n', 'qtd'],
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
  // Newer texts write every plural category of the language where the file's habit would
  // leave some of them to the default (Arabic's zero, two, few and many).
  const CHAVES_DE_TODAS_AS_CATEGORIAS: Partial<Record<CodigoDoIdioma, string[]>> = {
    ar: ['zero', 'one', 'two', 'few', 'many', '*other'],
  };
  const COM_TODAS_AS_CATEGORIAS = ['pronto-h-parcial', 'rel-h-parcial'];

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
      // A named key the language's plural rules never give would be a variant no count reaches.
      const categorias = new Intl.PluralRules(LOCALE_DE_FORMATACAO[codigo as CodigoDoIdioma]).resolvedOptions()
        .pluralCategories as string[];
      for (const [id, seletores] of e.seletores) {
        if (seletores.length === 0) continue;
        expect([id, seletores]).toEqual([id, ['$n']]);
        const chaves = e.chaves_de_variante.get(id)!;
        const esperadas =
          (COM_TODAS_AS_CATEGORIAS.includes(id) ? CHAVES_DE_TODAS_AS_CATEGORIAS[codigo as CodigoDoIdioma] : undefined) ??
          CHAVES_DE_PLURAL[codigo as CodigoDoIdioma];
        expect([id, chaves]).toEqual([id, esperadas]);
        for (const chave of chaves.map((c) => c.replace('*', '')).filter((c) => !/^\d+$/.test(c))) {
          expect([id, chave, categorias.includes(chave)]).toEqual([id, chave, true]);
        }
      }
      const plurais = [...e.seletores].filter(([, s]) => s.length > 0).map(([id]) => id);
      expect(plurais).toEqual([
        'lbl-arquivos',
        'lbl-favoritos',
        'lbl-programas',
        'nuvem-aviso',
        'pronto-h-parcial',
        'outro-nome-aviso',
        'inseguros-aviso',
        'rel-h-parcial',
      ]);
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

// ---- Fixed screen texts: opening lines, section titles, and wording kept word for word ---------

// A placeable as the Arabic texts write it, between the isolation marks.
const iso = (texto: string) => `\u2068${texto}\u2069`;
const NBSP = '\u00a0';
const NNBSP = '\u202f';

// The texts of one catalogue, one entry per variant of a plural message ("id[key]").
function textos(fonte: string): Map<string, string> {
  const saida = new Map<string, string>();
  for (const item of parser.parse(fonte).body) {
    if (item.type !== 'Message' || !item.value) continue;
    for (const { chave, texto } of variantes(item.value)) {
      saida.set(chave === null ? item.id.name : `${item.id.name}[${chave}]`, texto);
    }
  }
  return saida;
}

function chave_da_variante(v: Variant): string {
  return v.key.type === 'Identifier' ? v.key.name : v.key.value;
}

// A pattern written out with its placeables as "{ $name }", once per variant it selects.
function variantes(padrao: Pattern): { chave: string | null; texto: string }[] {
  let saida: { chave: string | null; texto: string }[] = [{ chave: null, texto: '' }];
  for (const e of padrao.elements) {
    if (e.type === 'TextElement') {
      saida = saida.map((s) => ({ ...s, texto: s.texto + e.value }));
      continue;
    }
    const x = e.expression;
    if (x.type === 'SelectExpression') {
      saida = saida.flatMap((s) =>
        x.variants.flatMap((v) =>
          variantes(v.value).map((w) => ({ chave: chave_da_variante(v), texto: s.texto + w.texto })),
        ),
      );
    } else if (x.type === 'VariableReference') {
      saida = saida.map((s) => ({ ...s, texto: `${s.texto}{ $${x.id.name} }` }));
    } else {
      throw new Error(`placeable inesperado: ${x.type}`);
    }
  }
  return saida;
}

// The screens' catalogue of each other language opens with these lines and section titles.
type OutroIdioma = Exclude<CodigoDoIdioma, 'pt-BR'>;
const CABECALHOS: Record<OutroIdioma, { comentarios: [string, string]; secoes: string[] }> = {
  'pt-PT': {
    comentarios: [
      'Frases só das telas do Ulvane Trasmov (React). As do motor (categorias, erros, nomes de ficheiros) ficam em rezudiz.ftl.',
      'Idioma: português de Portugal.',
    ],
    secoes: [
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
    ],
  },
  en: {
    comentarios: [
      'Screen-only strings for Ulvane Trasmov (React). Engine strings (categories, errors, file names) live in rezudiz.ftl.',
      'Language: English (US).',
    ],
    secoes: [
      'Top bar and window',
      'Category notes',
      'Errors (screens)',
      'Progress',
      'Start',
      'Old PC',
      'Old PC: package ready',
      'New PC',
      'New PC: move received',
      'Sample data (only outside the app, to check the screens)',
    ],
  },
  es: {
    comentarios: [
      'Frases solo de las pantallas de Ulvane Trasmov (React). Las del motor (categorías, errores, nombres de archivos) están en rezudiz.ftl.',
      'Idioma: español.',
    ],
    secoes: [
      'Barra superior y ventana',
      'Explicación de las categorías',
      'Errores (pantallas)',
      'Progreso',
      'Inicio',
      'PC antiguo',
      'PC antiguo: paquete listo',
      'PC nuevo',
      'PC nuevo: mudanza recibida',
      'Datos de ejemplo (solo fuera de la app, para revisar las pantallas)',
    ],
  },
  fr: {
    comentarios: [
      'Phrases propres aux écrans de Ulvane Trasmov (React). Celles du moteur (catégories, erreurs, noms de fichiers) sont dans rezudiz.ftl.',
      'Langue : français.',
    ],
    secoes: [
      'Barre du haut et fenêtre',
      'Explication des catégories',
      'Erreurs (écrans)',
      'Progression',
      'Accueil',
      'Ancien PC',
      'Ancien PC : paquet prêt',
      'Nouveau PC',
      'Nouveau PC : transfert reçu',
      'Données d’exemple (hors de l’application, pour vérifier les écrans)',
    ],
  },
  de: {
    comentarios: [
      'Nur von der Oberfläche von Ulvane Trasmov (React) genutzte Texte. Die der Engine (Kategorien, Fehler, Dateinamen) stehen in rezudiz.ftl.',
      'Sprache: Deutsch.',
    ],
    secoes: [
      'Obere Leiste und Fenster',
      'Erklärung der Kategorien',
      'Fehler (Oberfläche)',
      'Fortschritt',
      'Start',
      'Alter PC',
      'Alter PC: Paket fertig',
      'Neuer PC',
      'Neuer PC: Umzug empfangen',
      'Beispieldaten (nur außerhalb der App, zum Prüfen der Oberfläche)',
    ],
  },
  it: {
    comentarios: [
      'Frasi solo delle schermate di Ulvane Trasmov (React). Quelle del motore (categorie, errori, nomi dei file) sono in rezudiz.ftl.',
      'Lingua: italiano.',
    ],
    secoes: [
      'Barra in alto e finestra',
      'Spiegazione delle categorie',
      'Errori (schermate)',
      'Avanzamento',
      'Inizio',
      'Vecchio PC',
      'Vecchio PC: pacchetto pronto',
      'Nuovo PC',
      'Nuovo PC: trasloco ricevuto',
      "Dati di esempio (solo fuori dall'app, per controllare le schermate)",
    ],
  },
  ja: {
    comentarios: [
      'Ulvane Trasmov の画面（React）だけで使う文言。エンジンの文言（カテゴリ、エラー、ファイル名）は rezudiz.ftl にあります。',
      '言語: 日本語',
    ],
    secoes: [
      '上部バーとウィンドウ',
      'カテゴリの説明',
      'エラー（画面）',
      '進行状況',
      'スタート',
      '古い PC',
      '古い PC: パッケージ完成',
      '新しい PC',
      '新しい PC: 受け取り完了',
      'サンプル データ（アプリの外で画面を確認するときだけ）',
    ],
  },
  ar: {
    comentarios: [
      'عبارات شاشات Ulvane Trasmov فقط (React). عبارات المحرك (الفئات، الأخطاء، أسماء الملفات) في rezudiz.ftl.',
      'اللغة: العربية. كل متغير محاط بعلامتي العزل FSI…PDI.',
    ],
    secoes: [
      'الشريط العلوي والنافذة',
      'شرح الفئات',
      'الأخطاء (الشاشات)',
      'التقدم',
      'البداية',
      'الحاسوب القديم',
      'الحاسوب القديم: الحزمة جاهزة',
      'الحاسوب الجديد',
      'الحاسوب الجديد: تم الاستلام',
      'بيانات مثال (خارج التطبيق فقط، لمراجعة الشاشات)',
    ],
  },
};

// Screen texts other languages must keep word for word. French spaces before ; and inside « » are
// the no-break ones of that language's typography.
const TEXTOS_FIXOS: [CodigoDoIdioma, string, string][] = [
  ['pt-PT', 'tb-seguranca', 'Nada é apagado do PC antigo · nada é substituído no PC novo · nada vai para a internet'],
  ['pt-PT', 'op-antigo-t', 'Este é o computador antigo'],
  ['pt-PT', 'op-novo-t', 'Este é o computador novo'],
  ['pt-PT', 'btn-preparar', 'Preparar a mudança'],
  ['pt-PT', 'btn-receber', 'Receber a mudança'],
  ['pt-PT', 'err-cancelado', 'Cancelado. Nada foi apagado nem substituído; o que já tinha sido copiado continua na pasta.'],
  ['pt-PT', 'and-preparando', 'A preparar…'],
  ['pt-PT', 'medindo-h', 'A medir as suas pastas…'],
  ['pt-PT', 'lbl-arquivos[1]', '{ $qtd } ficheiro'],
  ['pt-PT', 'lbl-arquivos[other]', '{ $qtd } ficheiros'],
  ['es', 'tb-seguranca', 'No se borra nada del PC antiguo · no se reemplaza nada en el PC nuevo · nada va a internet'],
  ['es', 'op-antigo-t', 'Este es el equipo antiguo'],
  ['es', 'op-novo-t', 'Este es el equipo nuevo'],
  ['es', 'btn-preparar', 'Preparar la mudanza'],
  ['es', 'btn-receber', 'Recibir la mudanza'],
  ['es', 'err-cancelado', 'Cancelado. No se borró ni se reemplazó nada; lo que ya se había copiado sigue en la carpeta.'],
  ['es', 'lbl-arquivos[one]', '{ $qtd } archivo'],
  ['es', 'lbl-arquivos[other]', '{ $qtd } archivos'],
  ['fr', 'tb-seguranca', 'Rien n’est supprimé de l’ancien PC · rien n’est remplacé sur le nouveau PC · rien ne part sur Internet'],
  ['fr', 'op-antigo-t', 'C’est l’ancien ordinateur'],
  ['fr', 'op-novo-t', 'C’est le nouvel ordinateur'],
  ['fr', 'btn-preparar', 'Préparer le transfert'],
  ['fr', 'btn-receber', 'Recevoir le transfert'],
  ['fr', 'err-cancelado', `Annulé. Rien n’a été supprimé ni remplacé${NNBSP}; ce qui avait déjà été copié reste dans le dossier.`],
  [
    'fr',
    'promise-substitui-d',
    `Si un fichier différent portant le même nom existe déjà, l’ancien arrive à côté, avec «${NBSP}({ $marca })${NBSP}» dans son nom.`,
  ],
  ['fr', 'lbl-arquivos[1]', '{ $qtd } fichier'],
  ['fr', 'lbl-arquivos[other]', '{ $qtd } fichiers'],
  ['de', 'tb-seguranca', 'Auf dem alten PC wird nichts gelöscht · auf dem neuen PC nichts ersetzt · nichts geht ins Internet'],
  ['de', 'op-antigo-t', 'Das ist der alte Computer'],
  ['de', 'op-novo-t', 'Das ist der neue Computer'],
  ['de', 'btn-preparar', 'Umzug vorbereiten'],
  ['de', 'btn-receber', 'Umzug empfangen'],
  ['de', 'err-cancelado', 'Abgebrochen. Nichts wurde gelöscht oder ersetzt; was schon kopiert war, bleibt im Ordner.'],
  [
    'de',
    'promise-substitui-d',
    'Gibt es schon eine andere Datei mit demselben Namen, kommt die alte daneben an, mit „({ $marca })“ im Namen.',
  ],
  ['de', 'lbl-favoritos[one]', 'Lesezeichen'],
  ['de', 'lbl-favoritos[other]', 'Lesezeichen'],
  ['it', 'tb-seguranca', 'Nulla viene eliminato dal vecchio PC · nulla viene sostituito sul nuovo PC · nulla va su internet'],
  ['it', 'op-antigo-t', 'Questo è il vecchio computer'],
  ['it', 'op-novo-t', 'Questo è il nuovo computer'],
  ['it', 'btn-preparar', 'Prepara il trasloco'],
  ['it', 'btn-receber', 'Ricevi il trasloco'],
  ['it', 'err-cancelado', 'Annullato. Nulla è stato eliminato o sostituito; ciò che era già stato copiato resta nella cartella.'],
  ['it', 'lbl-arquivos[one]', '{ $qtd } file'],
  ['it', 'lbl-arquivos[other]', '{ $qtd } file'],
  ['ja', 'tb-seguranca', '古い PC からは何も削除しない · 新しい PC では何も上書きしない · インターネットには何も送らない'],
  ['ja', 'op-antigo-t', 'これは古いパソコンです'],
  ['ja', 'op-novo-t', 'これは新しいパソコンです'],
  ['ja', 'btn-preparar', '引っ越しを準備'],
  ['ja', 'btn-receber', '引っ越しを受け取る'],
  ['ja', 'err-cancelado', 'キャンセルしました。削除や上書きは一切していません。すでにコピーした分はフォルダーに残っています。'],
  ['ja', 'promise-substitui-d', '同じ名前で中身の違うファイルがすでにある場合、古い方は名前に「({ $marca })」を付けて隣に置きます。'],
  ['ja', 'and-progresso', '{ $total } 件中 { $feitos } 件 · { $tamanho } 中 { $copiado }'],
  ['ja', 'lbl-arquivos[other]', '{ $qtd } ファイル'],
  ['ar', 'tb-seguranca', 'لا يُحذف شيء من الحاسوب القديم · لا يُستبدل شيء على الحاسوب الجديد · لا يذهب شيء إلى الإنترنت'],
  ['ar', 'op-antigo-t', 'هذا هو الحاسوب القديم'],
  ['ar', 'op-novo-t', 'هذا هو الحاسوب الجديد'],
  ['ar', 'btn-preparar', 'تحضير النقل'],
  ['ar', 'btn-receber', 'استلام النقل'],
  ['ar', 'err-cancelado', 'أُلغيت العملية. لم يُحذف أي شيء ولم يُستبدل؛ وما نُسخ من قبل يبقى في المجلد.'],
  [
    'ar',
    'and-progresso',
    `${iso('{ $feitos }')} من ${iso('{ $total }')} ملفات · ${iso('{ $copiado }')} من ${iso('{ $tamanho }')}`,
  ],
  ['ar', 'lbl-arquivos[one]', 'ملف واحد'],
  ['ar', 'lbl-arquivos[other]', `${iso('{ $qtd }')} ملفات`],
  ['ar', 'err-leitura', `تعذّرت قراءة ${iso('{ $caminho }')} (${iso('{ $mensagem }')}).`],
];

describe('textos das telas que não mudam', () => {
  const telas = (codigo: CodigoDoIdioma) => ler(LOCALES_DA_PAGINA, codigo, TELAS);

  it.each(Object.keys(CABECALHOS) as OutroIdioma[])('%s: linhas de comentário e títulos das seções', (codigo) => {
    const fonte = telas(codigo);
    const { comentarios, secoes } = CABECALHOS[codigo];
    expect(fonte.split('\r\n').slice(0, 2)).toEqual(comentarios.map((c) => `# ${c}`));
    expect(estrutura(fonte).secoes).toEqual(secoes);
  });

  it.each(TEXTOS_FIXOS)('%s %s', (codigo, id, esperado) => {
    expect(textos(telas(codigo)).get(id)).toBe(esperado);
  });

  it('pt-PT difere de pt-BR em 47 das 125 frases e repete as outras palavra por palavra', () => {
    const pt_br = textos(telas('pt-BR'));
    const pt_pt = textos(telas('pt-PT'));
    const ids = estrutura(telas('pt-BR')).entradas.map((e) => e.id);
    const mesmo = (id: string) =>
      [...pt_br.keys()].filter((k) => k === id || k.startsWith(`${id}[`)).every((k) => pt_br.get(k) === pt_pt.get(k));
    expect(ids.filter((id) => !mesmo(id))).toHaveLength(47);
  });
});

// ---- How each language writes, in both of its catalogues ---------------------------------------

// Engine texts that become file and folder names, and the sample paths of the screens.
const IDS_DE_NOMES = [
  'pc-antigo',
  'marca-pc-antigo',
  'marca-pc-antigo-n',
  'arquivo-sem-nome',
  'pasta-favoritos',
  'arq-favoritos',
  'arq-favoritos-perfil',
  'arq-programas',
  'arq-leia-me',
  'arq-relatorio',
];
const e_nome = (id: string) => IDS_DE_NOMES.includes(id.replace(/\[.*/, '')) || id.startsWith('ex-');

// The quotation marks each language sets around a quoted name.
const ASPAS: Record<CodigoDoIdioma, string> = {
  'pt-BR': '""',
  'pt-PT': '""',
  en: '""',
  es: '""',
  it: '""',
  ar: '""',
  fr: '«»',
  de: '„“',
  ja: '「」',
};

// Kana, kanji and the full-width marks of Japanese running text.
const JAPONES = '[\\p{Script=Hiragana}\\p{Script=Katakana}\\p{Script=Han}ー、。「」（）：？！／]';

describe.each(COM_TELAS.filter((c) => COM_MOTOR.includes(c)))('escrita de %s, nas telas e no motor', (codigo) => {
  const frases = [TELAS, MOTOR].flatMap((arquivo) =>
    [...textos(ler(LOCALES_DA_PAGINA, codigo, arquivo))].map(([id, texto]) => ({
      onde: `${arquivo} ${id}`,
      id,
      texto,
    })),
  );

  it('aspas do idioma, sempre abertas e fechadas', () => {
    const par = ASPAS[codigo as CodigoDoIdioma];
    for (const { onde, texto } of frases) {
      const aspas = texto.replace(/[^"“”„«»「」]/g, '');
      expect([onde, aspas]).toEqual([onde, par.repeat(aspas.length / 2)]);
    }
  });

  if (codigo === 'fr' || codigo === 'it') {
    it('um só apóstrofo, o tipográfico', () => {
      for (const { onde, texto } of frases) expect([onde, texto.includes("'")]).toEqual([onde, false]);
    });
  }

  // A plain space there lets the mark wrap alone onto the next line.
  if (codigo === 'fr') {
    it('espaço inseparável antes de : ; ? ! » e depois de «', () => {
      const espaco: Record<string, string> = { ':': NBSP, '»': NBSP, ';': NNBSP, '?': NNBSP, '!': NNBSP };
      for (const { onde, texto } of frases) {
        for (const m of texto.matchAll(/[:;?!»]/g)) {
          expect([onde, m[0], texto[m.index - 1]]).toEqual([onde, m[0], espaco[m[0]]]);
        }
        for (const m of texto.matchAll(/«/g)) expect([onde, m[0], texto[m.index + 1]]).toEqual([onde, m[0], NBSP]);
        const resto = texto.replace(/[\u00a0\u202f](?=[:;?!»])|(?<=«)\u00a0/g, '');
        expect([onde, /[\u00a0\u202f]/.test(resto)]).toEqual([onde, false]);
      }
    });
  }

  if (codigo === 'ja') {
    it('pontuação de largura inteira, e nenhum espaço entre palavras japonesas', () => {
      const espaco = new RegExp(`${JAPONES} ${JAPONES}`, 'u');
      for (const { onde, id, texto } of frases) {
        expect([onde, espaco.test(texto)]).toEqual([onde, false]);
        if (e_nome(id)) continue;
        // The engine's mark keeps the ASCII brackets it has in file names; extensions keep their dot.
        const corrido = texto.replaceAll('({ $marca })', '').replace(/\{ \$[a-z]+ \}/g, '');
        expect([onde, corrido.match(/[,:;?!()]|\.(?![A-Za-z0-9])/g)]).toEqual([onde, null]);
      }
    });
  }

  if (codigo === 'ar') {
    it('isola cada variável, o nome da pasta do pacote e a extensão .pst, e nada mais', () => {
      const isolado = /\u2068(\{ \$[a-z]+ \}|Ulvane Trasmov - …|\.pst)\u2069/g;
      for (const { onde, id, texto } of frases) {
        if (e_nome(id)) {
          // Names on disk carry no marks.
          expect([onde, /[\u200e\u200f\u2066-\u2069]/.test(texto)]).toEqual([onde, false]);
          continue;
        }
        const fora = texto.replace(isolado, '');
        expect([onde, fora.match(/\{ \$[a-z]+ \}|Ulvane Trasmov - …|[\u2066-\u2069]/g)]).toEqual([onde, null]);
        // A right-to-left mark only to keep a bracket after Latin text on the Arabic side.
        for (const m of texto.matchAll(/\u200f/g)) expect([onde, texto[m.index + 1]]).toEqual([onde, '(']);
        // Punctuation before Latin letters takes the Arabic side unless isolated with them:
        // "(.pst)" would show as "(pst.)".
        expect([onde, fora.match(/(?<![A-Za-z0-9])[.\-_]+[A-Za-z]/g)]).toEqual([onde, null]);
      }
    });
  }

  // Arabic counted nouns take another form for 0, 2, 3-10, 11-99 and 100+. Where all of these reach
  // the default variant, it names the thing first and gives the count after it, which reads right
  // for any number; lbl-arquivos keeps its fixed text. Where each has its own variant, zero, one and
  // two say the count in words and the others give the number before the noun's form for it.
  if (codigo === 'ar') {
    const de_todas = (id: string) => /^(pronto|rel)-h-parcial\[/.test(id);
    it('a variante padrão dá a contagem depois do rótulo; a de um não traz número', () => {
      for (const { onde, id, texto } of frases) {
        if (id.endsWith('[one]')) expect([onde, texto.includes('{ $qtd }')]).toEqual([onde, false]);
        if (!id.endsWith('[other]') || id.startsWith('lbl-arquivos[') || de_todas(id)) continue;
        const depois = texto.split(iso('{ $qtd }'))[1];
        if (depois !== undefined) expect([onde, depois, /^([.،:؛)]|$)/.test(depois)]).toEqual([onde, depois, true]);
      }
    });

    it('com uma variante por categoria, só few, many e other escrevem o número', () => {
      const vistas = frases.filter(({ id }) => de_todas(id));
      const categorias = ['zero', 'one', 'two', 'few', 'many', 'other'];
      expect(vistas.map(({ id }) => id.replace(/.*\[/, '').replace(']', ''))).toEqual([...categorias, ...categorias]);
      for (const { onde, id, texto } of vistas) {
        const com_numero = /\[(few|many|other)\]$/.test(id);
        expect([onde, texto.includes(iso('{ $qtd }'))]).toEqual([onde, com_numero]);
      }
    });
  }

  it('os caminhos de exemplo são nomes que o Windows aceita', () => {
    for (const { onde, id, texto } of frases) {
      if (!id.startsWith('ex-') || id === 'ex-motivo-aberto') continue;
      for (const parte of texto.split('/')) {
        // Control characters are among what Windows refuses in a name.
        // eslint-disable-next-line no-control-regex
        expect([onde, parte, /[\\:*?"<>|\u0000-\u001f]|[. ]$|^$/.test(parte)]).toEqual([onde, parte, false]);
      }
    }
  });

  if (codigo !== 'ar') {
    it('sem marcas de direção', () => {
      for (const arquivo of [TELAS, MOTOR]) {
        expect([arquivo, /[\u200e\u200f\u2066-\u2069]/.test(ler(LOCALES_DA_PAGINA, codigo, arquivo))]).toEqual([
          arquivo,
          false,
        ]);
      }
    });
  }
});

describe('pacotes de frases montados', () => {
  afterEach(() => vi.restoreAllMocks());

  const base = estrutura(ler(LOCALES_DA_PAGINA, BASE, TELAS));
  // 5 takes the variant that writes the number in every language (Arabic spells out 2).
  const VALORES: Record<string, string | number> = { n: 5, qtd: '5' };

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
