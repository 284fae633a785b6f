import type { CSSProperties, ComponentType } from 'react';
import type { LucideProps } from 'lucide-react';
import type { Categoria } from '../textos';
import {
  Bookmark,
  Download,
  EighthNotes,
  FileText,
  Image,
  Mail,
  Monitor,
  PackageCheck,
  Video,
} from 'lucide-react';

export type IconeDoConjunto = ComponentType<LucideProps>;

type Propriedades = {
  i: IconeDoConjunto;
  s?: number;
  style?: CSSProperties;
  w?: number;
  className?: string;
};

// Icons are always decorative here: whatever needs a name (window buttons, check boxes)
// carries its own label, so every icon is hidden from assistive technology.
export function Icone({ i: Desenho, s = 16, style, w, className }: Propriedades) {
  return (
    <Desenho
      aria-hidden="true"
      strokeWidth={w}
      className={className}
      style={{ width: s, height: s, flex: 'none', ...style }}
    />
  );
}

export const ICONES_DAS_CATEGORIAS: Readonly<Record<Categoria, IconeDoConjunto>> = {
  area_de_trabalho: Monitor,
  documentos: FileText,
  imagens: Image,
  musicas: EighthNotes,
  videos: Video,
  downloads: Download,
  email: Mail,
  favoritos: Bookmark,
  programas: PackageCheck,
};
