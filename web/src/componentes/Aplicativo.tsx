import { useEffect, useLayoutEffect, useState } from 'react';
import { BarraDeTitulo } from './BarraDeTitulo';
import { TelaInicio, type Lado } from './TelaInicio';
import { TelaPcAntigo } from './TelaPcAntigo';
import { TelaPcNovo } from './TelaPcNovo';
import { guardar, ler_guardado } from '../guardado';
import { aplicar_idioma, idioma_inicial_da_pagina, type CodigoDoIdioma } from '../textos';
import { avisar_idioma, pedir_sobre, type SobreOApp } from '../ponte';

export type Tema = 'claro' | 'escuro';
type Tela = 'inicio' | Lado;

const CHAVE_DO_TEMA = 'tema';

export function tema_guardado(): Tema | null {
  const valor = ler_guardado(CHAVE_DO_TEMA);
  return valor === 'claro' || valor === 'escuro' ? valor : null;
}

function sistema_prefere_escuro(): boolean {
  try {
    return typeof window.matchMedia === 'function' && window.matchMedia('(prefers-color-scheme: dark)').matches;
  } catch {
    return false;
  }
}

// Fire and forget: the engine just keeps its previous language if the shell refuses.
function contar_idioma_a_casca(codigo: CodigoDoIdioma): void {
  avisar_idioma(codigo).catch(() => {});
}

export function Aplicativo() {
  const [escolha, setEscolha] = useState<Tema | null>(tema_guardado);
  const [sobre, setSobre] = useState<SobreOApp | null>(null);
  const [tela, setTela] = useState<Tela>('inicio');
  // Applied before any text is looked up, so the first render is already in the right
  // language and direction; stored only when the user picks one.
  const [idioma, setIdioma] = useState<CodigoDoIdioma>(() => {
    const inicial = idioma_inicial_da_pagina();
    aplicar_idioma(inicial, false);
    return inicial;
  });

  const escuro = escolha === 'escuro' || (escolha === null && sistema_prefere_escuro());

  useEffect(() => {
    contar_idioma_a_casca(idioma);
  }, [idioma]);

  useEffect(() => {
    let vivo = true;
    pedir_sobre().then(
      (resposta) => {
        if (vivo) setSobre(resposta);
      },
      // No version in the footer this run; nothing else depends on it.
      () => {},
    );
    return () => {
      vivo = false;
    };
  }, []);

  // Before the frame is painted: a stored theme that is not the system's would otherwise
  // show the system's for the first frame, and the class would restyle the whole page after it.
  useLayoutEffect(() => {
    const raiz = document.documentElement.classList;
    raiz.toggle('dark', escuro);
    raiz.toggle('light', !escuro);
    // Without a choice nothing is written, so the page keeps following the system.
    if (escolha !== null) guardar(CHAVE_DO_TEMA, escolha);
  }, [escolha, escuro]);

  function mudar_idioma(codigo: CodigoDoIdioma) {
    aplicar_idioma(codigo, true);
    setIdioma(codigo);
  }

  const voltar = () => setTela('inicio');

  return (
    <div className="app">
      <BarraDeTitulo
        idioma={idioma}
        escuro={escuro}
        onIdioma={mudar_idioma}
        onTema={() => setEscolha(escuro ? 'claro' : 'escuro')}
      />
      <main className="stage">
        {tela === 'inicio' ? (
          <TelaInicio versao={sobre?.versao || undefined} onLado={setTela} />
        ) : tela === 'antigo' ? (
          <TelaPcAntigo onVoltar={voltar} />
        ) : (
          <TelaPcNovo onVoltar={voltar} />
        )}
      </main>
    </div>
  );
}
