import { afterEach, describe, expect, it } from 'vitest';
import { cleanup, render } from '@testing-library/react';
import * as L from 'lucide-react';
import { Icone, ICONES_DAS_CATEGORIAS, type IconeDoConjunto } from '../../src/componentes/Icone';
import { CATEGORIAS } from '../../src/textos';

afterEach(cleanup);

// The icons the page draws, by the set's names, with the aliases their class list carries.
const ICONES: [string, IconeDoConjunto, string[]][] = [
  ['arrow-left', L.ArrowLeft, []],
  ['arrow-right', L.ArrowRight, []],
  ['bookmark', L.Bookmark, []],
  ['circle-check', L.CircleCheck, ['check-circle-2']],
  ['cloud', L.Cloud, []],
  ['copy-check', L.CopyCheck, []],
  ['download', L.Download, []],
  ['eighth-notes', L.EighthNotes, ['music']],
  ['eye', L.Eye, []],
  ['file-text', L.FileText, []],
  ['folder-open', L.FolderOpen, []],
  ['hard-drive', L.HardDrive, []],
  ['hard-drive-download', L.HardDriveDownload, []],
  ['hard-drive-upload', L.HardDriveUpload, []],
  ['image', L.Image, []],
  ['info', L.Info, []],
  ['languages', L.Languages, []],
  ['laptop', L.Laptop, []],
  ['loader', L.Loader, []],
  ['mail', L.Mail, []],
  ['monitor', L.Monitor, []],
  ['moon', L.Moon, []],
  ['package-check', L.PackageCheck, []],
  ['shield-check', L.ShieldCheck, []],
  ['sun', L.Sun, []],
  ['triangle-alert', L.TriangleAlert, ['alert-triangle']],
  ['video', L.Video, []],
];

function desenhar(i: IconeDoConjunto, props: Record<string, unknown> = {}): SVGElement {
  const { container } = render(<Icone i={i} {...props} />);
  return container.querySelector('svg')!;
}

describe('icons', () => {
  it.each(ICONES)('%s is drawn as a hidden line drawing of the set', (nome, i, aliases) => {
    const svg = desenhar(i, { s: 13, className: 'flip' });
    const classes = svg.getAttribute('class')!.split(' ');
    expect(classes[0]).toBe('lucide');
    expect(classes).toContain(`lucide-${nome}`);
    for (const a of aliases) expect(classes).toContain(`lucide-${a}`);
    expect(classes[classes.length - 1]).toBe('flip');
    expect(svg.getAttribute('aria-hidden')).toBe('true');
    expect(svg.getAttribute('viewBox')).toBe('0 0 24 24');
    expect([svg.getAttribute('width'), svg.getAttribute('height')]).toEqual(['24', '24']);
    expect(svg.getAttribute('fill')).toBe('none');
    expect(svg.getAttribute('stroke')).toBe('currentColor');
    expect(svg.getAttribute('stroke-width')).toBe('2');
    expect([svg.getAttribute('stroke-linecap'), svg.getAttribute('stroke-linejoin')]).toEqual(['round', 'round']);
    expect(svg.style.width).toBe('13px');
    expect(svg.style.height).toBe('13px');
    expect([svg.style.flexGrow, svg.style.flexShrink]).toEqual(['0', '0']);
  });

  it('defaults to 16 px and merges the caller style after the size', () => {
    const svg = desenhar(L.Loader, { style: { animation: 'spin 1s linear infinite', width: 30 } });
    expect(svg.style.height).toBe('16px');
    expect(svg.style.width).toBe('30px');
    expect(svg.style.animation).toBe('spin 1s linear infinite');
  });

  it('maps each category to its icon', () => {
    const nomes = CATEGORIAS.map((c) => {
      const classes = desenhar(ICONES_DAS_CATEGORIAS[c]).getAttribute('class')!.split(' ');
      cleanup();
      return classes[1];
    });
    expect(nomes).toEqual([
      'lucide-monitor',
      'lucide-file-text',
      'lucide-image',
      'lucide-eighth-notes',
      'lucide-video',
      'lucide-download',
      'lucide-mail',
      'lucide-bookmark',
      'lucide-package-check',
    ]);
  });
});
