import { TriangleAlert } from 'lucide-react';
import { useTrazerAVista } from './aoSurgir';
import { Icone } from './Icone';
import { erro_na_tela, type ErroNaTela } from '../textos';

export function CaixaDeErro({ erro }: { erro: ErroNaTela }) {
  const ref = useTrazerAVista<HTMLDivElement>();
  return (
    <div ref={ref} className="erro-box">
      <Icone i={TriangleAlert} />
      <span>{erro_na_tela(erro) ?? ''}</span>
    </div>
  );
}
