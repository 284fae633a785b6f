// Paths and file names from the native side, shown in the order the user typed them.
//
// A path always reads left to right, from the drive letter on, whatever the page's
// direction. A file name alone takes the page's direction, not the one of its first letter:
// "09 - صورة العائلة.mp3" in a left-to-right page must not turn around because its first
// letter is Arabic. Inside a left-to-right isolate the bidirectional algorithm still lets
// an Arabic word pull the digits after it into its own run ("الحاسوب القديم - 2026-12-17"
// would show the date before the words), so each right-to-left stretch is isolated too:
// it reads right to left within itself and keeps its place among the rest.
//
// Where a path wraps, each line still reads left to right with its folders in order. The
// bidirectional algorithm orders each line apart: a right-to-left folder name cut between
// two lines would show its first words at the far end of the upper line and its last ones
// at the start of the lower, and a date may break after a hyphen. So a path breaks only
// after a separator or at a blank outside a right-to-left stretch, and each piece between
// those points is a box of its own, which moves to the next line whole. Only a piece wider
// than the whole line breaks within itself.
import type { ReactNode } from 'react';
import { direcao_do_idioma } from '../idiomas';
import { IDIOMA_DA_PAGINA } from '../textos';

const LETRA = /\p{L}/u;
// The scripts written right to left that a name may hold.
const LETRA_DA_DIREITA =
  /[\p{Script=Arabic}\p{Script=Hebrew}\p{Script=Syriac}\p{Script=Thaana}\p{Script=Nko}\p{Script=Samaritan}\p{Script=Mandaic}\p{Script=Adlam}]/u;
const MARCA = /\p{M}/u;
const SEPARADOR = /[\\/]/;
// Blanks a line may break at; the no-break ones hold their neighbours together.
const BRANCO = /[^\S\u00a0\u2007\u202f]/;

export interface Trecho {
  texto: string;
  da_direita: boolean;
}

// Cuts `texto` into right-to-left stretches and the rest. A stretch runs from a letter of
// a right-to-left script to the last such letter (with its marks) before a letter of
// another script or a path separator, taking what lies between: blanks, digits,
// punctuation. Digits after its last letter stay outside, where they read as typed.
export function trechos(texto: string): Trecho[] {
  const saida: Trecho[] = [];
  let resto = 0; // where the text not yet given out begins
  let inicio = -1; // the open stretch, from its first letter
  let fim = -1; // to the end of its last letter and that letter's marks
  const fechar = () => {
    if (inicio < 0) return;
    if (inicio > resto) saida.push({ texto: texto.slice(resto, inicio), da_direita: false });
    saida.push({ texto: texto.slice(inicio, fim), da_direita: true });
    resto = fim;
    inicio = -1;
  };
  let i = 0;
  for (const c of texto) {
    const depois = i + c.length;
    if (LETRA.test(c)) {
      if (!LETRA_DA_DIREITA.test(c)) fechar();
      else {
        if (inicio < 0) inicio = i;
        fim = depois;
      }
    } else if (SEPARADOR.test(c)) fechar();
    else if (inicio >= 0 && fim === i && MARCA.test(c)) fim = depois;
    i = depois;
  }
  fechar();
  if (resto < texto.length) saida.push({ texto: texto.slice(resto), da_direita: false });
  return saida;
}

function EmOrdem({ texto }: { texto: string }): ReactNode {
  return trechos(texto).map((t, i) =>
    t.da_direita ? (
      <bdi key={i} dir="rtl">
        {t.texto}
      </bdi>
    ) : (
      t.texto
    ),
  );
}

export interface Peca {
  texto: string;
  branco: boolean;
}

// Cuts a path into the pieces a line may break between: each ends after a separator or
// before a blank that lies outside a right-to-left stretch (the blanks inside one hold its
// words together); the blanks between pieces are pieces of their own.
export function pecas(texto: string): Peca[] {
  // For each code unit: a blank a line may break at.
  const quebra: boolean[] = [];
  for (const trecho of trechos(texto)) {
    for (const c of trecho.texto) quebra.push(...Array<boolean>(c.length).fill(!trecho.da_direita && BRANCO.test(c)));
  }
  const saida: Peca[] = [];
  let inicio = 0;
  const cortar = (fim: number) => {
    if (fim > inicio) saida.push({ texto: texto.slice(inicio, fim), branco: quebra[inicio] });
    inicio = fim;
  };
  for (let j = 0; j < texto.length; j++) {
    if (quebra[j] !== quebra[inicio]) cortar(j);
    if (SEPARADOR.test(texto[j])) cortar(j + 1);
  }
  cortar(texto.length);
  return saida;
}

// The stylesheet keeps the white space of both (a name may hold two blanks in a row), and
// makes each piece of a path a box of its own.
export function Caminho({ texto }: { texto: string }) {
  return (
    <bdi dir="ltr" className="nome">
      {pecas(texto).map((peca, i) =>
        peca.branco ? (
          peca.texto
        ) : (
          <span key={i} className="peca">
            <EmOrdem texto={peca.texto} />
          </span>
        ),
      )}
    </bdi>
  );
}

// In a right-to-left page a name keeps its runs as the algorithm orders them: that is
// the reading order there.
export function NomeDeArquivo({ texto }: { texto: string }) {
  const direcao = direcao_do_idioma(IDIOMA_DA_PAGINA);
  return (
    <bdi dir={direcao} className="nome">
      {direcao === 'ltr' ? <EmOrdem texto={texto} /> : texto}
    </bdi>
  );
}
