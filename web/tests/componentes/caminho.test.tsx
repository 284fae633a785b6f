import type { ReactElement } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '@testing-library/react';
import { Caminho, NomeDeArquivo, pecas, trechos } from '../../src/componentes/Caminho';
import { aplicar_idioma } from '../../src/textos';

afterEach(() => {
  cleanup();
  aplicar_idioma('pt-BR', false);
});

// A right-to-left stretch written between brackets, the rest as it stands.
const em_texto = (texto: string) => trechos(texto).map((t) => (t.da_direita ? `[${t.texto}]` : t.texto));

describe('right-to-left stretches of a path or name', () => {
  it.each([
    ['Documentos/a.txt', ['Documentos/a.txt']],
    ['', []],
    // Each folder a stretch of its own: the separator between them stays outside.
    ['الصور/رحلة 2023/IMG_2041.jpg', ['[الصور]', '/', '[رحلة]', ' 2023/IMG_2041.jpg']],
    ['2024/تقرير.pdf', ['2024/', '[تقرير]', '.pdf']],
    ['C:\\Users\\ana\\صور\\عائلة\\a.jpg', ['C:\\Users\\ana\\', '[صور]', '\\', '[عائلة]', '\\a.jpg']],
    // The date after the Arabic words stays out of their stretch, where it reads as typed.
    [
      'E:\\Ulvane Trasmov - الحاسوب القديم - 2026-12-17 17h41',
      ['E:\\Ulvane Trasmov - ', '[الحاسوب القديم]', ' - 2026-12-17 17h41'],
    ],
    ['09 - صورة العائلة (PC antigo).mp3', ['09 - ', '[صورة العائلة]', ' (PC antigo).mp3']],
    // Digits between two Hebrew words belong to the stretch.
    ['דוח 2024 שנתי.pdf', ['[דוח 2024 שנתי]', '.pdf']],
    // A letter keeps its marks, also after the last letter.
    ['كتابٌ/x', ['[كتابٌ]', '/x']],
    ['with  two  spaces.txt', ['with  two  spaces.txt']],
  ])('%s', (texto, esperado) => {
    expect(em_texto(texto)).toEqual(esperado);
    expect(trechos(texto).map((t) => t.texto).join('')).toBe(texto);
  });
});

// The pieces of a path, blanks between brackets.
const em_pecas = (texto: string) => pecas(texto).map((p) => (p.branco ? `[${p.texto}]` : p.texto));

describe('the pieces a path breaks between', () => {
  it.each([
    ['a.txt', ['a.txt']],
    ['', []],
    // After each separator, never before one.
    ['C:\\Users\\ana\\a.txt', ['C:\\', 'Users\\', 'ana\\', 'a.txt']],
    ['Documentos/Contas/2024/luz-outubro.pdf', ['Documentos/', 'Contas/', '2024/', 'luz-outubro.pdf']],
    ['\\\\servidor\\pasta', ['\\', '\\', 'servidor\\', 'pasta']],
    // At each run of blanks, which stays whole (two blanks are part of a name).
    ['with  two  spaces/x.txt', ['with', '[  ]', 'two', '[  ]', 'spaces/', 'x.txt']],
    // A date is one piece; blanks inside a right-to-left stretch hold its words together.
    [
      'C:\\Users\\سارة\\Documents\\مفضلات الحاسوب القديم\\Favoritos - cópia de 2026-12-17.html',
      ['C:\\', 'Users\\', 'سارة\\', 'Documents\\', 'مفضلات الحاسوب القديم\\', 'Favoritos', '[ ]', '-', '[ ]', 'cópia', '[ ]', 'de', '[ ]', '2026-12-17.html'],
    ],
    ['مشاريع 2024/ملف.xlsx', ['مشاريع', '[ ]', '2024/', 'ملف.xlsx']],
    ['דוח 2024 שנתי.pdf', ['דוח 2024 שנתי.pdf']],
    // A no-break blank does not break.
    ['10\u00a0h/a', ['10\u00a0h/', 'a']],
    ['  a', ['[  ]', 'a']],
  ])('%s', (texto, esperado) => {
    expect(em_pecas(texto)).toEqual(esperado);
    expect(pecas(texto).map((p) => p.texto).join('')).toBe(texto);
  });
});

describe('paths and names on screen', () => {
  const html = (elemento: ReactElement) => render(elemento).container.innerHTML;

  it.each(['pt-BR', 'ar'] as const)('%s: a path is a left-to-right isolate of pieces, its Arabic stretches isolated within them', (codigo) => {
    aplicar_idioma(codigo, false);
    const peca = (dentro: string) => `<span class="peca">${dentro}</span>`;
    expect(html(<Caminho texto="E:\Ulvane Trasmov - الحاسوب القديم - 2026-12-17 17h41" />)).toBe(
      `<bdi dir="ltr" class="nome">${peca('E:\\')}${['Ulvane', 'Trasmov', '-', '<bdi dir="rtl">الحاسوب القديم</bdi>', '-', '2026-12-17', '17h41'].map(peca).join(' ')}</bdi>`,
    );
  });

  it('a name takes the direction of a left-to-right page, not of its first letter', () => {
    expect(html(<NomeDeArquivo texto="09 - صورة العائلة (PC antigo).mp3" />)).toBe(
      '<bdi dir="ltr" class="nome">09 - <bdi dir="rtl">صورة العائلة</bdi> (PC antigo).mp3</bdi>',
    );
  });

  it('a name takes the direction of a right-to-left page', () => {
    aplicar_idioma('ar', false);
    expect(html(<NomeDeArquivo texto="Currículo final (الحاسوب القديم).docx" />)).toBe(
      '<bdi dir="rtl" class="nome">Currículo final (الحاسوب القديم).docx</bdi>',
    );
  });

  it('keeps the blanks of a name as they are', () => {
    const { container } = render(<NomeDeArquivo texto="with  two  spaces.txt" />);
    expect(container.textContent).toBe('with  two  spaces.txt');
  });
});
