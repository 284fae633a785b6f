import { useRef, useState, type RefObject } from 'react';
import { ArrowRight, HardDriveDownload, Laptop, Monitor, PackageCheck, ShieldCheck, TriangleAlert } from 'lucide-react';
import { CaixaDeErro } from './CaixaDeErro';
import { CartaoDeAndamento } from './CartaoDeAndamento';
import { Estatistica } from './Estatistica';
import { useFocoAoSurgir } from './aoSurgir';
import { Icone } from './Icone';
import { useOperacaoLonga } from './operacaoLonga';
import { BotaoDePasta, CabecalhoDaTela, CartaoDeEspera } from './Tela';
import { TelaRelatorio } from './TelaRelatorio';
import { escolher_pasta, pedir_plano, pedir_recebimento, type Ensaio, type Recebimento } from '../ponte';
import {
  data_em_texto,
  normalizar_erro,
  numero_em_texto,
  tamanho_em_texto,
  texto,
  type ErroNaTela,
} from '../textos';

// What the folder picker answers in a plain browser.
const PACOTE_DE_EXEMPLO = 'E:\\Ulvane Trasmov - NOTEBOOK-SALA - 2026-10-29 14h05';

export function TelaPcNovo({ onVoltar }: { onVoltar: () => void }) {
  const [pacote, setPacote] = useState<string | null>(null);
  const [ensaio, setEnsaio] = useState<Ensaio | null>(null);
  const [conferindo, setConferindo] = useState(false);
  const [erro, setErro] = useState<ErroNaTela | null>(null);
  const [recebimento, setRecebimento] = useState<Recebimento | null>(null);
  const { rodando: recebendo, prog, executar } = useOperacaoLonga();

  // The picker, from which the preview's heading takes the focus.
  const seletor = useRef<HTMLButtonElement>(null);

  // One picker and one dry run at a time: a press while either runs is ignored, so two
  // plans never race to set the preview and clear the checking state.
  const escolhendo = useRef(false);
  async function escolher_pacote() {
    if (escolhendo.current) return;
    escolhendo.current = true;
    try {
      await escolher_e_conferir();
    } finally {
      escolhendo.current = false;
    }
  }

  async function escolher_e_conferir() {
    let caminho: string | null;
    try {
      caminho = await escolher_pasta(texto('dialog-pacote'), PACOTE_DE_EXEMPLO);
    } catch {
      return; // a picker that fails leaves the screen as it was
    }
    if (!caminho) return; // closed without a choice: the earlier path, preview or error stay
    setPacote(caminho);
    setEnsaio(null);
    setErro(null);
    setConferindo(true);
    try {
      setEnsaio(await pedir_plano(caminho));
    } catch (rejeicao) {
      setErro(normalizar_erro(rejeicao));
    }
    setConferindo(false);
  }

  function receber() {
    if (pacote === null) return;
    setErro(null);
    void executar(
      () => pedir_recebimento(pacote),
      (desfecho) => (desfecho.ok ? setRecebimento(desfecho.valor) : setErro(desfecho.erro)),
    );
  }

  if (recebimento) return <TelaRelatorio rel={recebimento} onVoltar={onVoltar} />;

  const marca = texto('marca-pc-antigo');
  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <CabecalhoDaTela titulo={texto('novo-h1')} lead={texto('novo-lead')} preso={recebendo} onVoltar={onVoltar} />
          <BotaoDePasta
            icone={PackageCheck}
            ref={seletor}
            escolhida={pacote}
            convite={texto('pacote-escolher')}
            descricao={texto('pacote-d')}
            esperando={recebendo || conferindo}
            onEscolher={() => void escolher_pacote()}
          />
          {conferindo ? (
            <CartaoDeEspera
              titulo={texto('conferindo-h')}
              descricao={texto('conferindo-d')}
              icone={24}
              estilo={{ marginTop: 20, padding: '30px 18px' }}
            />
          ) : null}
          {erro && !recebendo ? <CaixaDeErro erro={erro} /> : null}
          {ensaio ? (
            <>
              <DeOndeParaOnde ensaio={ensaio} seletor={seletor} />
              <div className="stats">
                <Estatistica rotulo={texto('stat-vao-chegar')}>{numero_em_texto(ensaio.novos)}</Estatistica>
                <Estatistica rotulo={texto('stat-ja-aqui')}>{numero_em_texto(ensaio.iguais)}</Estatistica>
                <Estatistica rotulo={texto('stat-marca', { marca })}>{numero_em_texto(ensaio.outro_nome)}</Estatistica>
                <Estatistica rotulo={texto('stat-reinstalar')}>
                  {numero_em_texto(ensaio.programas_faltando.length)}
                </Estatistica>
              </div>
              {ensaio.outro_nome > 0 ? (
                <div className="summary-box">
                  <Icone i={ShieldCheck} s={16} />
                  <span>
                    {texto('outro-nome-aviso', {
                      n: ensaio.outro_nome,
                      qtd: numero_em_texto(ensaio.outro_nome),
                      marca,
                    })}
                  </span>
                </div>
              ) : null}
              {ensaio.inseguros > 0 ? (
                <div className="erro-box">
                  <Icone i={TriangleAlert} s={16} />
                  <span>{texto('inseguros-aviso', { n: ensaio.inseguros, qtd: numero_em_texto(ensaio.inseguros) })}</span>
                </div>
              ) : null}
              {recebendo ? (
                <CartaoDeAndamento titulo={texto('recebendo')} prog={prog} />
              ) : (
                <div className="acoes" style={{ marginTop: 18 }}>
                  <button type="button" className="btn btn-primary btn-lg" onClick={receber}>
                    <Icone i={HardDriveDownload} s={16} />
                    {texto('btn-receber')}
                  </button>
                </div>
              )}
            </>
          ) : null}
        </div>
      </div>
      <footer className="foot">
        <span className="foot-note">
          <Icone i={ShieldCheck} s={15} />
          {texto('foot-novo')}
        </span>
      </footer>
    </section>
  );
}

// The preview's heading: where the package comes from and what it writes here. It takes
// the focus when the preview replaces the checking card, also from the picker that chose
// the package (which stays), so that the preview is announced as every finished view is.
function DeOndeParaOnde({ ensaio, seletor }: { ensaio: Ensaio; seletor: RefObject<HTMLButtonElement | null> }) {
  const foco = useRef<HTMLDivElement>(null);
  useFocoAoSurgir(foco, seletor);
  return (
    <div ref={foco} className="card fromto" role="heading" aria-level={2} tabIndex={-1}>
      <div>
        <span className="ft-l">{texto('ft-de')}</span>
        <b>
          <Icone i={Laptop} s={15} /> <bdi>{ensaio.computador}</bdi>
        </b>
        <span className="muted small">{texto('preparado-em', { data: data_em_texto(ensaio.criado_em) })}</span>
      </div>
      <span className="ft-arrow">
        <Icone i={ArrowRight} s={20} className="flip" />
      </span>
      <div>
        <span className="ft-l">{texto('ft-para')}</span>
        <b>
          <Icone i={Monitor} s={15} /> {texto('este-computador')}
        </b>
        <span className="muted small">{texto('a-gravar', { tamanho: tamanho_em_texto(ensaio.bytes) })}</span>
      </div>
    </div>
  );
}
