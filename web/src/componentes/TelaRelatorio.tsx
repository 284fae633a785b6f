import { useState } from 'react';
import { Bookmark, CircleCheck, FileText, Info } from 'lucide-react';
import { Caminho, NomeDeArquivo } from './Caminho';
import { Estatistica } from './Estatistica';
import { CabecalhoDePronto, CaixaDoCaminho, ListaDeFalhas, RodapeDeResultado, cabecalho_do_resultado } from './Resultado';
import { ao_apertar_espaco } from './Tela';
import { Icone } from './Icone';
import { LIMITE_DE_FALHAS, LIMITE_DE_RENOMEADOS, primeiros } from '../listas';
import type { Programa, Recebimento } from '../ponte';
import { numero_em_texto, tamanho_em_texto, texto } from '../textos';

export function TelaRelatorio({ rel, onVoltar }: { rel: Recebimento; onVoltar: () => void }) {
  // The programs the user ticked while reinstalling; kept only while the view is shown.
  const [marcados, setMarcados] = useState<ReadonlySet<string>>(new Set());

  function alternar(nome: string) {
    setMarcados((atual) => {
      const novo = new Set(atual);
      if (!novo.delete(nome)) novo.add(nome);
      return novo;
    });
  }

  // A bookmark file that arrived is something received, even when every file failed.
  const cabecalho = cabecalho_do_resultado('rel', rel.falhas.length, rel.copiados > 0 || rel.favoritos.length > 0);
  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <div className={`card bloco feito${cabecalho.estado}`}>
            <CabecalhoDePronto titulo={cabecalho.titulo} descricao={cabecalho.descricao} icone={cabecalho.icone} />
            <div className="stats">
              <Estatistica rotulo={texto('stat-copiados')}>
                {numero_em_texto(rel.copiados)} <small>{tamanho_em_texto(rel.bytes)}</small>
              </Estatistica>
              <Estatistica rotulo={texto('stat-ja-estavam')}>{numero_em_texto(rel.iguais)}</Estatistica>
              <Estatistica rotulo={texto('stat-com-outro-nome')}>{numero_em_texto(rel.renomeados.length)}</Estatistica>
              <Estatistica rotulo={texto('stat-nao-copiados')} perigo={rel.falhas.length > 0}>
                {numero_em_texto(rel.falhas.length)}
              </Estatistica>
            </div>
            {/* Explorer opens with the report file selected. */}
            {rel.relatorio ? (
              <CaixaDoCaminho icone={FileText} caminho={rel.relatorio} botao={texto('btn-mostrar-relatorio')} />
            ) : null}
          </div>
          {/* Lists from the native side may repeat an entry: the position keeps keys unique. */}
          <div className="dicas">
            {rel.favoritos.length > 0 ? (
              <div className="card bloco">
                <h2>
                  <Icone i={Bookmark} s={15} /> {texto('fav-h')}
                </h2>
                <p className="small muted">{texto('fav-d')}</p>
                <ul className="dl">
                  {rel.favoritos.map((caminho, i) => (
                    <li key={`${i}:${caminho}`} className="mono small" style={{ overflowWrap: 'anywhere' }}>
                      <Caminho texto={caminho} />
                    </li>
                  ))}
                </ul>
              </div>
            ) : null}
            {rel.renomeados.length > 0 ? (
              <div className="card bloco">
                <h2>{texto('renomeados-h')}</h2>
                <p className="small muted">{texto('renomeados-d')}</p>
                <ul className="dl">
                  {primeiros(rel.renomeados, LIMITE_DE_RENOMEADOS).map((r, i) => (
                    <li key={`${i}:${r.relativo}`}>
                      <NomeDeArquivo texto={r.novo_nome} />
                    </li>
                  ))}
                </ul>
              </div>
            ) : null}
          </div>
          {rel.programas_faltando.length > 0 ? (
            <div className="card" style={{ marginTop: 16 }}>
              <div className="bloco" style={{ paddingBottom: 0 }}>
                <h2>{texto('programas-h')}</h2>
                <p className="small muted">{texto('programas-d')}</p>
              </div>
              <div className="tasks">
                {rel.programas_faltando.map((programa, i) => (
                  <Tarefa
                    key={`${i}:${programa.nome}`}
                    programa={programa}
                    feita={marcados.has(programa.nome)}
                    onAlternar={() => alternar(programa.nome)}
                  />
                ))}
              </div>
            </div>
          ) : null}
          {rel.falhas.length > 0 ? (
            <div className="card bloco" style={{ marginTop: 16 }}>
              <h2>{texto('nao-copiados-h')}</h2>
              <ListaDeFalhas falhas={primeiros(rel.falhas, LIMITE_DE_FALHAS)} />
            </div>
          ) : null}
        </div>
      </div>
      <RodapeDeResultado icone={Info} nota={texto('foot-relatorio')} onVoltar={onVoltar} />
    </section>
  );
}

type PropriedadesDaTarefa = { programa: Programa; feita: boolean; onAlternar: () => void };

// A row the user ticks while reinstalling: a click anywhere on it, or Space once the
// keyboard has reached it.
function Tarefa({ programa, feita, onAlternar }: PropriedadesDaTarefa) {
  return (
    <div
      className={feita ? 'task done' : 'task todo'}
      style={{ cursor: 'pointer' }}
      role="checkbox"
      aria-checked={feita}
      tabIndex={0}
      onClick={onAlternar}
      onKeyDown={ao_apertar_espaco(onAlternar)}
    >
      <span className="ti">
        <Icone i={CircleCheck} s={14} />
      </span>
      <span className="tt">
        <bdi>{programa.nome}</bdi>
      </span>
      <span className="tv">
        <bdi>{programa.editor ?? ''}</bdi>
      </span>
    </div>
  );
}
