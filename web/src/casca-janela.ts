import { casca, chamar_plataforma } from './casca';

// Loaded on the first press of a window button, then kept.
export async function agir_na_janela(acao: string): Promise<void> {
  const janela = casca().janela;
  const operacao =
    acao === 'minimizar'
      ? 'janela|minimizar'
      : acao === 'maximizar'
        ? 'janela|alternar_maximizar'
        : 'janela|fechar';
  await chamar_plataforma(operacao, { janela });
}
