import { useEffect, useLayoutEffect, useRef, useState } from 'react';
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

// The two calls of the start wait until the first frame has been drawn: sent from the first
// render, the shell's work on them held WebKitGTK's first frame back by some 50 ms in half of
// the starts (scripts/bancada/janela). Neither changes what that frame shows. A window that
// draws no frame (hidden from the start) gets them after a second. Gives back what calls the
// action off.
const ESPERA_MAXIMA_PELO_QUADRO_MS = 1000;

function depois_do_primeiro_quadro(acao: () => void): () => void {
  let feita = false;
  const fazer = () => {
    if (feita) return;
    feita = true;
    acao();
  };
  let depois_do_quadro: ReturnType<typeof setTimeout> | undefined;
  const quadro = requestAnimationFrame(() => {
    depois_do_quadro = setTimeout(fazer, 0);
  });
  const prazo = setTimeout(fazer, ESPERA_MAXIMA_PELO_QUADRO_MS);
  return () => {
    cancelAnimationFrame(quadro);
    clearTimeout(depois_do_quadro);
    clearTimeout(prazo);
  };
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

  // Only the start language waits for the first frame: a language the user picks is told at
  // once, before any command the page sends after it.
  const idioma_contado = useRef(false);
  useEffect(() => {
    if (!idioma_contado.current) {
      idioma_contado.current = true;
      return depois_do_primeiro_quadro(() => contar_idioma_a_casca(idioma));
    }
    contar_idioma_a_casca(idioma);
  }, [idioma]);

  useEffect(() => {
    let vivo = true;
    const cancelar = depois_do_primeiro_quadro(() => {
      pedir_sobre().then(
        (resposta) => {
          if (vivo) setSobre(resposta);
        },
        // No version in the footer this run; nothing else depends on it.
        () => {},
      );
    });
    return () => {
      vivo = false;
      cancelar();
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
