import { chamar_plataforma } from './casca';

// Loaded on the first folder choice, then kept.
export interface OpcoesDoDialogo {
  pasta: boolean;
  multiplos: boolean;
  titulo: string;
}

export function abrir_dialogo(opcoes: OpcoesDoDialogo): Promise<unknown> {
  return chamar_plataforma('dialogo|abrir', { opcoes });
}
