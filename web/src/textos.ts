import { FluentBundle, FluentResource } from '@fluent/bundle';
import { CATALOGOS_DA_PAGINA } from './catalogos';
import { guardar, ler_guardado } from './guardado';
import type { CodigoDoIdioma } from './idiomas';
import { IDIOMA_BASE_DA_PAGINA, LOCALE_DE_FORMATACAO, codigo_do_idioma, direcao_do_idioma } from './idiomas';
import type { Categoria, ErroNaTela } from './tipos';
import type { VariaveisDasFrases } from './frases.gerado';

export type { CodigoDoIdioma, Idioma } from './idiomas';
export type { Categoria, ErroNaTela } from './tipos';
export { CATEGORIAS } from './tipos';
export {
  CODIGOS_DOS_IDIOMAS,
  IDIOMA_BASE_DA_PAGINA,
  LISTA_DE_IDIOMAS,
  LOCALE_DE_FORMATACAO,
  codigo_do_idioma,
} from './idiomas';

// Every id of the two pt-BR catalogues, with the variables its text uses: a mistyped id,
// a missing argument or one too many fails the type check.
export type IdDaFrase = keyof VariaveisDasFrases;

// `n` only chooses a plural variant, so it is the raw count; everything else is already
// text (grouped counts, sizes, dates, names), so no message makes the runtime format.
type ValorDa<V extends string> = V extends 'n' ? number : string;
export type ArgumentosDa<I extends IdDaFrase> = { readonly [V in VariaveisDasFrases[I]]: ValorDa<V> };
type ArgumentosSeHouver<I extends IdDaFrase> = [VariaveisDasFrases[I]] extends [never] ? [] : [args: ArgumentosDa<I>];

// The ids whose text takes no argument: what a table of labels may hold.
export type FraseSemVariaveis = {
  [I in IdDaFrase]: [VariaveisDasFrases[I]] extends [never] ? I : never;
}[IdDaFrase];

type ArgumentosDoTexto = Readonly<Record<string, string | number>>;

export let IDIOMA_DA_PAGINA: CodigoDoIdioma = IDIOMA_BASE_DA_PAGINA;

const FRASES_POR_IDIOMA = new Map<CodigoDoIdioma, FluentBundle>();

const CHAVE_DO_IDIOMA = 'idioma';

export function idioma_inicial_da_pagina(): CodigoDoIdioma {
  const guardado = ler_guardado(CHAVE_DO_IDIOMA);
  if (guardado) return codigo_do_idioma(guardado);
  return codigo_do_idioma(navigator.language || '');
}

export function aplicar_idioma(codigo: CodigoDoIdioma, lembrar: boolean): void {
  IDIOMA_DA_PAGINA = codigo;
  const raiz = document.documentElement;
  raiz.setAttribute('lang', codigo);
  raiz.setAttribute('dir', direcao_do_idioma(codigo));
  if (lembrar) guardar(CHAVE_DO_IDIOMA, codigo);
}

export function frases_do_idioma(codigo: CodigoDoIdioma): FluentBundle {
  const pronto = FRASES_POR_IDIOMA.get(codigo);
  if (pronto) return pronto;
  const frases = new FluentBundle(LOCALE_DE_FORMATACAO[codigo], { useIsolating: false });
  for (const fonte of CATALOGOS_DA_PAGINA[codigo]) {
    const erros = frases.addResource(new FluentResource(fonte));
    if (erros.length > 0) console.error(`locales/${codigo}`, erros);
  }
  FRASES_POR_IDIOMA.set(codigo, frases);
  return frases;
}

function texto_em(codigo: CodigoDoIdioma, id: string, args?: ArgumentosDoTexto): string | undefined {
  const frases = frases_do_idioma(codigo);
  const mensagem = frases.getMessage(id);
  if (!mensagem?.value) return undefined;
  // A wrong or missing argument is reported into this list instead of
  // throwing, so a faulty call shows a placeholder and the page goes on.
  const erros: Error[] = [];
  return frases.formatPattern(mensagem.value, args, erros);
}

export function texto<I extends IdDaFrase>(id: I, ...[args]: ArgumentosSeHouver<I>): string {
  return (
    texto_em(IDIOMA_DA_PAGINA, id, args) ??
    texto_em(IDIOMA_BASE_DA_PAGINA, id, args) ??
    id
  );
}

export function locale_atual(): string {
  return LOCALE_DE_FORMATACAO[IDIOMA_DA_PAGINA];
}

const formatos_de_numero = new Map<string, Intl.NumberFormat>();

function formato_de_numero(chave: string, criar: () => Intl.NumberFormat): Intl.NumberFormat {
  let formato = formatos_de_numero.get(chave);
  if (!formato) {
    formato = criar();
    formatos_de_numero.set(chave, formato);
  }
  return formato;
}

export function numero_em_texto(numero: number): string {
  const locale = locale_atual();
  return formato_de_numero(locale, () => new Intl.NumberFormat(locale)).format(numero);
}

export function data_em_texto(segundos: number): string {
  return new Date(segundos * 1000).toLocaleDateString(locale_atual());
}

const UNIDADES = ['bytes', 'KB', 'MB', 'GB', 'TB'] as const;

export function tamanho_em_texto(bytes: number): string {
  let valor = bytes;
  let unidade = 0;
  while (valor >= 1024 && unidade < 4) {
    valor /= 1024;
    unidade++;
  }
  if (unidade === 0) return `${numero_em_texto(bytes)} bytes`;
  // The number of decimals is chosen before rounding: 99.99 KB reads 100.0 KB.
  const decimais = valor >= 100 ? 0 : 1;
  const locale = locale_atual();
  const formato = formato_de_numero(
    `${locale}|${decimais}`,
    () =>
      new Intl.NumberFormat(locale, {
        minimumFractionDigits: decimais,
        maximumFractionDigits: decimais,
        useGrouping: false,
        roundingMode: 'halfExpand',
      }),
  );
  return `${formato.format(valor)} ${UNIDADES[unidade]}`;
}

type ComHifens<S extends string> = S extends `${infer A}_${infer B}` ? `${A}-${ComHifens<B>}` : S;

// The category names are the engine's ids with "_" turned into "-"; the type follows the
// same rule, so a category without its name in the catalogue fails the type check.
function id_da_categoria<C extends Categoria>(categoria: C): `cat-${ComHifens<C>}` {
  return `cat-${categoria.replaceAll('_', '-')}` as `cat-${ComHifens<C>}`;
}

export function nome_da_categoria(categoria: Categoria): string {
  return texto(id_da_categoria(categoria));
}

function como_texto(valor: unknown): string {
  try {
    return String(valor);
  } catch {
    // An object without a way to become text (no prototype, a throwing
    // toString) must still end in the error box, not in a second failure.
    return Object.prototype.toString.call(valor);
  }
}

export function normalizar_erro(valor: unknown): ErroNaTela {
  if (typeof valor === 'object' && valor !== null && 'erro' in valor) return valor as ErroNaTela;
  return { erro: 'leitura', caminho: '', mensagem: como_texto(valor) };
}

export function erro_na_tela(erro: ErroNaTela): string | undefined {
  switch (erro.erro) {
    case 'cancelado':
      return texto('err-cancelado');
    case 'nao_existe':
      return texto('err-nao-existe', { caminho: erro.caminho! });
    case 'leitura':
      return erro.caminho
        ? texto('err-leitura', { caminho: erro.caminho, mensagem: erro.mensagem! })
        : texto('err-leitura-sem-caminho', { mensagem: erro.mensagem! });
    case 'gravacao':
      return texto('err-gravacao', { caminho: erro.caminho!, mensagem: erro.mensagem! });
    case 'destino_dentro_da_origem':
      return texto('err-destino-dentro');
    case 'sem_espaco':
      return texto('err-sem-espaco', {
        precisa: tamanho_em_texto(erro.precisa!),
        livre: tamanho_em_texto(erro.livre!),
      });
    case 'pacote_invalido':
      return texto('err-pacote-invalido', { motivo: erro.motivo! });
    case 'nada_escolhido':
      return texto('err-nada-escolhido');
    default:
      return undefined;
  }
}
