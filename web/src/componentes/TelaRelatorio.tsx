import { useState, type KeyboardEvent } from 'react';
import { Bookmark, CircleCheck, FileText, Info } from 'lucide-react';
import { Estatistica } from './Estatistica';
import { Icone } from './Icone';
import { LIMITE_DE_FALHAS, LIMITE_DE_RENOMEADOS, primeiros } from '../listas';
import { mostrar_no_explorer, type Programa, type Recebimento } from '../ponte';
import { numero_em_texto, tamanho_em_texto, texto } from '../textos';

// Explorer opens with the report selected; if the file has gone since, nothing is shown.
function mostrar_relatorio(caminho: string) {
  mostrar_no_explorer(caminho).catch(() => {});
}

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

  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <div className="card bloco feito">
            <div className="pronto-cab">
              <span className="pronto-ic">
                <Icone i={CircleCheck} s={26} />
              </span>
              <div>
                <b className="h1" style={{ fontSize: 20, lineHeight: '26px' }}>
                  {texto('rel-h')}
                </b>
                <p className="small muted" style={{ marginTop: 4 }}>
                  {texto('rel-d')}
                </p>
              </div>
            </div>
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
            {rel.relatorio ? (
              <div className="pathbox">
                <Icone i={FileText} s={16} />
                <span className="mono" style={{ overflowWrap: 'anywhere' }}>
                  <bdi>{rel.relatorio}</bdi>
                </span>
                <button type="button" className="btn btn-outline fim" onClick={() => mostrar_relatorio(rel.relatorio)}>
                  {texto('btn-mostrar-relatorio')}
                </button>
              </div>
            ) : null}
          </div>
          {/* Lists from the native side may repeat an entry: the position keeps keys unique. */}
          <div className="dicas">
            {rel.favoritos.length > 0 ? (
              <div className="card bloco">
                <b>
                  <Icone i={Bookmark} s={15} /> {texto('fav-h')}
                </b>
                <p className="small muted">{texto('fav-d')}</p>
                <ul className="dl">
                  {rel.favoritos.map((caminho, i) => (
                    <li key={`${i}:${caminho}`} className="mono small" style={{ overflowWrap: 'anywhere' }}>
                      <bdi>{caminho}</bdi>
                    </li>
                  ))}
                </ul>
              </div>
            ) : null}
            {rel.renomeados.length > 0 ? (
              <div className="card bloco">
                <b>{texto('renomeados-h')}</b>
                <p className="small muted">{texto('renomeados-d')}</p>
                <ul className="dl">
                  {primeiros(rel.renomeados, LIMITE_DE_RENOMEADOS).map((r, i) => (
                    <li key={`${i}:${r.relativo}`}>
                      <bdi>{r.novo_nome}</bdi>
                    </li>
                  ))}
                </ul>
              </div>
            ) : null}
          </div>
          {rel.programas_faltando.length > 0 ? (
            <div className="card" style={{ marginTop: 16 }}>
              <div className="bloco" style={{ paddingBottom: 0 }}>
                <b>{texto('programas-h')}</b>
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
              <b>{texto('nao-copiados-h')}</b>
              <ul className="dl">
                {primeiros(rel.falhas, LIMITE_DE_FALHAS).map((falha, i) => (
                  <li key={`${i}:${falha.relativo}`}>
                    <b>
                      <bdi>{falha.relativo}</bdi>
                    </b>
                    {': '}
                    <bdi>{falha.motivo}</bdi>
                  </li>
                ))}
              </ul>
            </div>
          ) : null}
        </div>
      </div>
      <footer className="foot">
        <span className="foot-note">
          <Icone i={Info} s={15} />
          {texto('foot-relatorio')}
        </span>
        <div className="end">
          <button type="button" className="btn btn-ghost" onClick={onVoltar}>
            {texto('btn-inicio')}
          </button>
        </div>
      </footer>
    </section>
  );
}

type PropriedadesDaTarefa = { programa: Programa; feita: boolean; onAlternar: () => void };

// A row the user ticks while reinstalling: a click anywhere on it, or Space once the
// keyboard has reached it.
function Tarefa({ programa, feita, onAlternar }: PropriedadesDaTarefa) {
  function ao_teclar(evento: KeyboardEvent) {
    if (evento.key !== ' ') return;
    evento.preventDefault();
    onAlternar();
  }
  return (
    <div
      className={feita ? 'task done' : 'task todo'}
      style={{ cursor: 'pointer' }}
      role="checkbox"
      aria-checked={feita}
      tabIndex={0}
      onClick={onAlternar}
      onKeyDown={ao_teclar}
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
