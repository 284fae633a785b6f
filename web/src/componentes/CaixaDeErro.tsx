import type { ReactNode } from 'react';
import { TriangleAlert } from 'lucide-react';
import { useFocoAoSurgir, useTrazerAVista } from './aoSurgir';
import { Caminho } from './Caminho';
import { Icone } from './Icone';
import { erro_na_tela, type ErroNaTela } from '../textos';

// Stands in for the path while the catalogue's text is formatted around it.
const LUGAR_DO_CAMINHO = '\uE000caminho\uE001';

// The error's text with its path drawn as every path is: left to right, its white space
// kept. The catalogue decides where in the sentence the path goes, or leaves it out.
function texto_do_erro(erro: ErroNaTela): ReactNode {
  if (!erro.caminho) return erro_na_tela(erro) ?? '';
  const texto = erro_na_tela({ ...erro, caminho: LUGAR_DO_CAMINHO }) ?? '';
  const onde = texto.indexOf(LUGAR_DO_CAMINHO);
  if (onde < 0) return texto;
  return (
    <>
      {texto.slice(0, onde)}
      <Caminho texto={erro.caminho} />
      {texto.slice(onde + LUGAR_DO_CAMINHO.length)}
    </>
  );
}

// An alert, so that the failure is announced. When it takes the place of the control that
// had the focus (the progress card's cancel button), it takes the focus too.
export function CaixaDeErro({ erro }: { erro: ErroNaTela }) {
  const ref = useTrazerAVista<HTMLDivElement>();
  useFocoAoSurgir(ref);
  return (
    <div ref={ref} className="erro-box" role="alert" tabIndex={-1}>
      <Icone i={TriangleAlert} />
      <span>{texto_do_erro(erro)}</span>
    </div>
  );
}
