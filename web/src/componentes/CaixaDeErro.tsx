import { TriangleAlert } from 'lucide-react';
import { Icone } from './Icone';
import { erro_na_tela, type ErroNaTela } from '../textos';

export function CaixaDeErro({ erro }: { erro: ErroNaTela }) {
  return (
    <div className="erro-box">
      <Icone i={TriangleAlert} />
      <span>{erro_na_tela(erro) ?? ''}</span>
    </div>
  );
}
