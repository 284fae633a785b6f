// The native side's long lists are cut for the screen; their full count stands in a statistic.
export const LIMITE_DE_FALHAS = 30;
export const LIMITE_DE_RENOMEADOS = 12;

export function primeiros<T>(lista: readonly T[], limite: number): readonly T[] {
  return lista.length > limite ? lista.slice(0, limite) : lista;
}
