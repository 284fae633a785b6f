import { useCallback, useEffect, useRef, useState } from 'react';
import { Cloud, Eye, FolderOpen, HardDrive, HardDriveUpload, Info, ShieldCheck } from 'lucide-react';
import { CaixaDeErro } from './CaixaDeErro';
import { CartaoDeAndamento } from './CartaoDeAndamento';
import { Estatistica } from './Estatistica';
import { Icone, ICONES_DAS_CATEGORIAS } from './Icone';
import { useOperacaoLonga } from './operacaoLonga';
import { CabecalhoDePronto, CaixaDoCaminho, ListaDeFalhas, RodapeDeResultado, cabecalho_do_resultado } from './Resultado';
import { BotaoDePasta, BotaoQueEspera, CabecalhoDaTela, CartaoDeEspera, ao_apertar_espaco } from './Tela';
import { Caminho } from './Caminho';
import { LIMITE_DE_FALHAS, primeiros } from '../listas';
import {
  escolher_pasta,
  pedir_analise,
  pedir_pacote,
  type Categoria,
  type CategoriaMedida,
  type Medicao,
  type PacotePronto,
} from '../ponte';
import { alternar, preselecao, tamanho_selecionado, type Selecao } from '../selecao';
import {
  nome_da_categoria,
  normalizar_erro,
  numero_em_texto,
  tamanho_em_texto,
  texto,
  type ErroNaTela,
  type FraseSemVariaveis,
} from '../textos';

// Only these three categories explain themselves; the others show the folder measured.
const EXPLICACOES_DAS_CATEGORIAS: Partial<Record<Categoria, FraseSemVariaveis>> = {
  email: 'cat-explica-email',
  favoritos: 'cat-explica-favoritos',
  programas: 'cat-explica-programas',
};

// What the folder picker answers in a plain browser.
const DESTINO_DE_EXEMPLO = 'E:\\';

export function TelaPcAntigo({ onVoltar }: { onVoltar: () => void }) {
  const [medicao, setMedicao] = useState<Medicao | null>(null);
  const [erro, setErro] = useState<ErroNaTela | null>(null);
  const [selecao, setSelecao] = useState<Selecao>([]);
  const [destino, setDestino] = useState<string | null>(null);
  const [pronto, setPronto] = useState<PacotePronto | null>(null);
  const { rodando: montando, prog, executar } = useOperacaoLonga();

  // Each measurement has a number; an answer that is no longer the latest one (the screen
  // was left, or mounted twice in development) is dropped.
  const medicao_atual = useRef(0);
  const medir = useCallback(() => {
    const esta = ++medicao_atual.current;
    pedir_analise().then(
      (resultado) => {
        if (esta !== medicao_atual.current) return;
        setMedicao(resultado);
        setSelecao(preselecao(resultado));
      },
      (rejeicao: unknown) => {
        if (esta === medicao_atual.current) setErro(normalizar_erro(rejeicao));
      },
    );
  }, []);

  useEffect(() => {
    const contador = medicao_atual;
    medir();
    return () => {
      contador.current++;
    };
  }, [medir]);

  function medir_de_novo() {
    setErro(null);
    setMedicao(null);
    medir();
  }

  function alternar_categoria(linha: CategoriaMedida) {
    if (linha.arquivos === 0 || montando) return;
    setSelecao((atual) => alternar(atual, linha.categoria));
  }

  // One picker at a time: a second press while the first is open is ignored. A destination
  // chosen anew takes away the error of the last build, which may have been about the old
  // one (inside a folder to copy, no room); a closed picker changes nothing.
  const escolhendo = useRef(false);
  function escolher_destino() {
    if (escolhendo.current) return;
    escolhendo.current = true;
    escolher_pasta(texto('dialog-destino'), DESTINO_DE_EXEMPLO)
      .then(
        (caminho) => {
          if (!caminho) return;
          setDestino(caminho);
          setErro(null);
        },
        () => {},
      )
      .finally(() => {
        escolhendo.current = false;
      });
  }

  function preparar() {
    if (destino === null) return;
    setErro(null);
    void executar(
      () => pedir_pacote(selecao, destino),
      (desfecho) => (desfecho.ok ? setPronto(desfecho.valor) : setErro(desfecho.erro)),
    );
  }

  // The package-ready view takes the place of the content and of the footer, in the same
  // screen element: the screen does not play its entrance again. Its scroll area is a new
  // one, so the view opens at its heading and not where the list was scrolled to reach the
  // build button.
  if (pronto) {
    return (
      <section className="screen active">
        <div className="scroll" key="pronto">
          <div className="wrap">
            <PacoteProntoVista pacote={pronto} />
          </div>
        </div>
        <RodapeDeResultado icone={ShieldCheck} nota={texto('foot-antigo-pronto')} onVoltar={onVoltar} />
      </section>
    );
  }

  const tamanho = tamanho_em_texto(tamanho_selecionado(medicao, selecao));
  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <CabecalhoDaTela titulo={texto('antigo-h1')} lead={texto('antigo-lead')} preso={montando} onVoltar={onVoltar} />
          {!medicao && !erro ? (
            <CartaoDeEspera
              titulo={texto('medindo-h')}
              descricao={texto('medindo-d')}
              icone={26}
              estilo={{ marginTop: 24, padding: '36px 18px' }}
            />
          ) : null}
          {erro && !montando ? <CaixaDeErro erro={erro} /> : null}
          {medicao ? (
            <>
              <ul className="lcats">
                {medicao.categorias.map((linha) => (
                  <LinhaDaCategoria
                    key={linha.categoria}
                    linha={linha}
                    marcada={selecao.includes(linha.categoria)}
                    onAlternar={() => alternar_categoria(linha)}
                  />
                ))}
              </ul>
              {medicao.ignorados.so_na_nuvem > 0 ? (
                <div className="summary-box">
                  <Icone i={Cloud} s={16} />
                  <span>
                    {texto('nuvem-aviso', {
                      n: medicao.ignorados.so_na_nuvem,
                      qtd: numero_em_texto(medicao.ignorados.so_na_nuvem),
                    })}
                  </span>
                </div>
              ) : null}
              {medicao.firefox ? (
                <div className="summary-box">
                  <Icone i={Info} s={16} />
                  <span>{texto('firefox-aviso')}</span>
                </div>
              ) : null}
              <div className="card bloco" style={{ marginTop: 16 }}>
                <div className="acoes">
                  <b>{texto('destino-h')}</b>
                  <span className="muted small fim num">{texto('selecionado', { tamanho })}</span>
                </div>
                <BotaoDePasta
                  icone={HardDrive}
                  escolhida={destino}
                  convite={texto('destino-escolher')}
                  descricao={texto('destino-d', { tamanho })}
                  esperando={montando}
                  onEscolher={escolher_destino}
                />
                {montando ? (
                  <CartaoDeAndamento titulo={texto('montando')} prog={prog} />
                ) : (
                  <div className="acoes">
                    <button
                      type="button"
                      className="btn btn-primary btn-lg"
                      disabled={destino === null || selecao.length === 0}
                      onClick={preparar}
                    >
                      <Icone i={HardDriveUpload} s={16} />
                      {texto('btn-preparar')}
                    </button>
                    {destino === null ? <span className="muted small">{texto('destino-falta')}</span> : null}
                  </div>
                )}
              </div>
            </>
          ) : null}
        </div>
      </div>
      <footer className="foot">
        <span className="foot-note">
          <Icone i={Eye} s={15} />
          {texto('foot-antigo')}
        </span>
        <div className="end">
          <BotaoQueEspera className="btn btn-ghost" esperando={montando || !medicao} onClick={medir_de_novo}>
            {texto('btn-medir')}
          </BotaoQueEspera>
        </div>
      </footer>
    </section>
  );
}

type PropriedadesDaLinha = { linha: CategoriaMedida; marcada: boolean; onAlternar: () => void };

// The whole row toggles; its check box is the control that assistive technology and the
// keyboard reach, and Space on it toggles like a click.
function LinhaDaCategoria({ linha, marcada, onAlternar }: PropriedadesDaLinha) {
  const travada = linha.arquivos === 0;
  const nome = nome_da_categoria(linha.categoria);
  const explicacao = EXPLICACOES_DAS_CATEGORIAS[linha.categoria];
  const com = (classe: string, ligado: boolean) => (ligado ? ` ${classe}` : '');

  return (
    <li className={`card lcat${com('on', marcada)}${com('travada', travada)}`} onClick={onAlternar}>
      <span
        className={`cbox${com('on', marcada)}${com('off', travada)}`}
        role="checkbox"
        aria-checked={marcada}
        aria-label={nome}
        aria-disabled={travada || undefined}
        tabIndex={travada ? -1 : 0}
        onKeyDown={ao_apertar_espaco(onAlternar)}
      >
        <svg viewBox="0 0 24 24" fill="none" stroke="currentColor" aria-hidden="true">
          <path d="M5 12l5 5L20 7" />
        </svg>
      </span>
      <span className="lcat-ic">
        <Icone i={ICONES_DAS_CATEGORIAS[linha.categoria]} s={18} />
      </span>
      <span className="lcat-t">
        <b>{nome}</b>
        {explicacao ? (
          <span className="small">{texto(explicacao)}</span>
        ) : (
          <span className="small muted mono">
            <Caminho texto={linha.pasta} />
          </span>
        )}
      </span>
      <span className="lcat-d">
        <Quantidade linha={linha} />
      </span>
    </li>
  );
}

function Quantidade({ linha }: { linha: CategoriaMedida }) {
  const n = linha.arquivos;
  if (linha.categoria === 'favoritos' || linha.categoria === 'programas') {
    return (
      <>
        <b>{numero_em_texto(n)}</b>
        <small>{texto(linha.categoria === 'favoritos' ? 'lbl-favoritos' : 'lbl-programas', { n })}</small>
      </>
    );
  }
  return (
    <>
      <b>{tamanho_em_texto(linha.bytes)}</b>
      <small>{texto('lbl-arquivos', { n, qtd: numero_em_texto(n) })}</small>
    </>
  );
}

// A package with neither files, bookmarks nor the programs list has nothing to take to the
// new PC.
const pacote_vazio = (pacote: PacotePronto) => pacote.arquivos === 0 && pacote.favoritos === 0 && pacote.programas === 0;

function PacoteProntoVista({ pacote }: { pacote: PacotePronto }) {
  const falhas = pacote.falhas;
  const vazio = pacote_vazio(pacote);
  const cabecalho = cabecalho_do_resultado('pronto', falhas.length, !vazio);
  return (
    <>
      <div className={`card bloco feito${cabecalho.estado}`}>
        <CabecalhoDePronto titulo={cabecalho.titulo} descricao={cabecalho.descricao} icone={cabecalho.icone} />
        <div className="stats">
          <Estatistica rotulo={texto('stat-arquivos')}>
            {numero_em_texto(pacote.arquivos)} <small>{tamanho_em_texto(pacote.bytes)}</small>
          </Estatistica>
          <Estatistica rotulo={texto('stat-favoritos')}>{numero_em_texto(pacote.favoritos)}</Estatistica>
          <Estatistica rotulo={texto('stat-programas-lista')}>{numero_em_texto(pacote.programas)}</Estatistica>
          <Estatistica rotulo={texto('stat-nao-foram')} perigo={falhas.length > 0}>
            {numero_em_texto(falhas.length)}
          </Estatistica>
        </div>
        <CaixaDoCaminho icone={FolderOpen} caminho={pacote.pasta} botao={texto('btn-abrir-pasta')} />
      </div>
      {falhas.length > 0 ? (
        <div className="card bloco" style={{ marginTop: 16 }}>
          <h2>{texto('falhas-h')}</h2>
          <p className="small muted">{texto('falhas-d')}</p>
          <ListaDeFalhas falhas={primeiros(falhas, LIMITE_DE_FALHAS)} />
        </div>
      ) : null}
      {/* What to do on the new PC only when there is something to take there. */}
      {vazio ? null : (
        <div className="card bloco destaque">
          <h2>{texto('depois-h')}</h2>
          <ol className="dl">
            <li>{texto('depois-1')}</li>
            <li>{texto('depois-2', { opcao: texto('op-novo-t') })}</li>
            <li>{texto('depois-3')}</li>
            <li>{texto('depois-4')}</li>
          </ol>
        </div>
      )}
    </>
  );
}
