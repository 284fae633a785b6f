export type CodigoDoIdioma = 'pt-BR' | 'pt-PT' | 'en' | 'es' | 'fr' | 'de' | 'it' | 'ja' | 'ar';

export interface Idioma {
  readonly codigo: CodigoDoIdioma;
  readonly nome: string;
}

// In the order of the language menu; each name in its own language.
export const LISTA_DE_IDIOMAS: readonly Idioma[] = [
  { codigo: 'pt-BR', nome: 'Português (Brasil)' },
  { codigo: 'pt-PT', nome: 'Português (Portugal)' },
  { codigo: 'en', nome: 'English' },
  { codigo: 'es', nome: 'Español' },
  { codigo: 'fr', nome: 'Français' },
  { codigo: 'de', nome: 'Deutsch' },
  { codigo: 'it', nome: 'Italiano' },
  { codigo: 'ja', nome: '日本語' },
  { codigo: 'ar', nome: 'العربية' },
];

export const CODIGOS_DOS_IDIOMAS: readonly CodigoDoIdioma[] = LISTA_DE_IDIOMAS.map((i) => i.codigo);

// Arabic asks for Latin digits so counts, sizes and dates read 0-9.
export const LOCALE_DE_FORMATACAO: Readonly<Record<CodigoDoIdioma, string>> = {
  'pt-BR': 'pt-BR',
  'pt-PT': 'pt-PT',
  en: 'en-US',
  es: 'es',
  fr: 'fr',
  de: 'de',
  it: 'it',
  ja: 'ja',
  ar: 'ar-u-nu-latn',
};

export const IDIOMA_BASE_DA_PAGINA: CodigoDoIdioma = 'pt-BR';

// Arabic is the one language of the nine written right to left.
export function direcao_do_idioma(codigo: CodigoDoIdioma): 'ltr' | 'rtl' {
  return codigo === 'ar' ? 'rtl' : 'ltr';
}

const REGIOES_DE_PORTUGAL = new Set(['pt', 'ao', 'mz', 'cv', 'gw', 'st', 'tl']);
const IDIOMAS_SEM_REGIAO = new Set(['en', 'es', 'fr', 'de', 'it', 'ja', 'ar']);

// The characters of Unicode's White_Space property. String.prototype.trim
// differs (it trims U+FEFF and keeps U+0085), and the engine trims by the
// property, so both sides must map every tag alike.
const BRANCOS =
  '\u0009\u000A\u000B\u000C\u000D\u0020\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004' +
  '\u2005\u2006\u2007\u2008\u2009\u200A\u2028\u2029\u202F\u205F\u3000';

function sem_brancos_nas_pontas(texto: string): string {
  let inicio = 0;
  let fim = texto.length;
  while (inicio < fim && BRANCOS.includes(texto[inicio])) inicio++;
  while (fim > inicio && BRANCOS.includes(texto[fim - 1])) fim--;
  return texto.slice(inicio, fim);
}

export function codigo_do_idioma(tag: string): CodigoDoIdioma {
  const partes = sem_brancos_nas_pontas(tag)
    .replaceAll('_', '-')
    .replace(/[A-Z]/g, (letra) => letra.toLowerCase())
    .split('-');
  const idioma = partes[0] ?? '';
  const regiao = partes[1] ?? '';
  if (idioma === 'pt') return REGIOES_DE_PORTUGAL.has(regiao) ? 'pt-PT' : 'pt-BR';
  if (IDIOMAS_SEM_REGIAO.has(idioma)) return idioma as CodigoDoIdioma;
  if (idioma !== '') return 'en';
  return IDIOMA_BASE_DA_PAGINA;
}
