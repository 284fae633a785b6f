import type { ReactElement } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '@testing-library/react';
import { Caminho, NomeDeArquivo, trechos } from '../../src/componentes/Caminho';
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

describe('paths and names on screen', () => {
  const html = (elemento: ReactElement) => render(elemento).container.innerHTML;

  it.each(['pt-BR', 'ar'] as const)('%s: a path is a left-to-right isolate, its Arabic stretches isolated within it', (codigo) => {
    aplicar_idioma(codigo, false);
    expect(html(<Caminho texto="E:\Ulvane Trasmov - الحاسوب القديم - 2026-12-17 17h41" />)).toBe(
      '<bdi dir="ltr" class="nome">E:\\Ulvane Trasmov - <bdi dir="rtl">الحاسوب القديم</bdi> - 2026-12-17 17h41</bdi>',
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
