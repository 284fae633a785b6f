/*
 * Carries calls from the page to the core or the window, and answers and events back to it. A
 * message enters at receber(), is parsed there or on the reading thread, and reaches atender(),
 * which sends it to the core's dispatcher or to operar(). Answers and events meet in the shared
 * queue, and drenar() turns them into JSON messages for the window to deliver. Two things tie an
 * answer to its asker: the document number, checked here before delivery, and the page's own mark,
 * sent back for the page to check.
 */
#include "janela/ponte.hpp"

#include <algorithm>

#include "janela/envelope.hpp"
#include "json/json.hpp"
#include "nucleo/argumentos.hpp"
#include "texto/utf.hpp"

namespace janela {

namespace {

// Null both when the key is absent and when its value is not text, so callers report the two
// alike. The pointer looks into `objeto` and lasts no longer than it.
const std::string* texto_de(const json::Valor& objeto, std::string_view chave) {
    const auto* v = objeto.buscar(chave);
    return v && v->e_texto() ? &v->texto() : nullptr;
}

// An absent flag is false; anything but a boolean is a bad argument.
std::optional<bool> bandeira(const json::Valor& objeto, std::string_view chave) {
    const auto* v = objeto.buscar(chave);
    if (!v) return false;
    if (!v->e_booleano()) return std::nullopt;
    return v->booleano();
}

// Holds a share of the queue rather than a reference to the bridge, so the core can emit whatever
// the state of the window.
class CanalDaPonte final : public nucleo::CanalDeEventos {
public:
    explicit CanalDaPonte(std::shared_ptr<FilaParaAPagina> fila) : fila_(std::move(fila)) {}
    void emitir(std::string_view evento, std::string payload_json) override {
        // Id 0 is what marks an item as an event in drenar(). The document and page mark stay
        // blank because each matching subscription supplies its own mark at delivery.
        fila_->por({.documento = 0,
                    .pagina = {},
                    .id = 0,
                    .ok = false,
                    .evento = std::string(evento),
                    .json = std::move(payload_json)});
    }

private:
    std::shared_ptr<FilaParaAPagina> fila_;
};

// The page document's own mark, first in everything sent to it, so that a document that took
// the place of the one that asked drops what was meant for the other.
void escrever_inicio(std::string& m, std::string_view tipo, std::string_view pagina) {
    m += R"({"tipo":)";
    json::escrever_texto(m, tipo);
    // A page that sent no mark gets no "documento" key at all. The object is left open either way:
    // the callers append their fields, each starting with a comma, and close it.
    if (!pagina.empty()) {
        m += R"(,"documento":)";
        json::escrever_texto(m, pagina);
    }
}

// `valor` is pasted in unquoted, so it must already be JSON text; an empty one becomes null. For
// page "p", id 7 and an empty value, the result is
// {"tipo":"resposta","documento":"p","id":7,"ok":true,"valor":null}.
std::string mensagem_de_resposta(std::string_view pagina, std::uint64_t id, bool ok,
                                 std::string_view valor) {
    std::string m;
    escrever_inicio(m, "resposta", pagina);
    m += R"(,"id":)";
    m += std::to_string(id);
    m += ok ? R"(,"ok":true,"valor":)" : R"(,"ok":false,"valor":)";
    m += valor.empty() ? "null" : valor;
    m += '}';
    return m;
}

// `retorno` is the number the page gave when it subscribed, and `id` the number the bridge handed
// back. As with an answer, `dados` goes in as ready JSON.
std::string mensagem_de_evento(std::string_view pagina, std::uint64_t retorno,
                               std::string_view nome, std::uint64_t id, std::string_view dados) {
    std::string m;
    escrever_inicio(m, "evento", pagina);
    m += R"(,"retorno":)";
    m += std::to_string(retorno);
    m += R"(,"evento":{"nome":)";
    json::escrever_texto(m, nome);
    m += R"(,"id":)";
    m += std::to_string(id);
    m += R"(,"dados":)";
    m += dados.empty() ? "null" : dados;
    m += "}}";
    return m;
}

}  // namespace

bool da_origem(std::string_view endereco, std::string_view origem) {
    if (!endereco.starts_with(origem)) return false;
    endereco.remove_prefix(origem.size());
    return endereco.empty() || endereco.front() == '/';
}

void FilaParaAPagina::por(Item item) {
    bool estava_vazia;
    {
        std::lock_guard trava(mutex_);
        estava_vazia = itens_.empty();
        itens_.push_back(std::move(item));
    }
    // Only the put that finds the queue empty wakes the main loop; later ones ride on that drain,
    // because tirar() takes everything at once. The call is made after the lock is released, so a
    // callback that touched the queue would not deadlock on the non-recursive mutex.
    if (estava_vazia) acordar_();
}

std::vector<FilaParaAPagina::Item> FilaParaAPagina::tirar() {
    std::lock_guard trava(mutex_);
    return std::exchange(itens_, {});
}

// The reader's wake-up captures its own share of the queue, not `this`. It copies fila_, which is
// declared before leitura_ and so is already set.
Ponte::Ponte(const contexto::Contexto& contexto, std::string_view rotulo_da_janela,
             Plataforma& plataforma, std::shared_ptr<FilaParaAPagina> fila)
    : contexto_(contexto),
      rotulo_(rotulo_da_janela),
      plataforma_(plataforma),
      fila_(std::move(fila)),
      leitura_([fila = fila_] { fila->acordar(); }) {}

std::unique_ptr<nucleo::CanalDeEventos> canal_de_eventos(std::shared_ptr<FilaParaAPagina> fila) {
    return std::make_unique<CanalDaPonte>(std::move(fila));
}

// Raising the number is enough to void pending answers: one stamped 1 no longer equals documento_
// once it is 2, and drenar() drops it.
void Ponte::novo_documento() {
    ++documento_;
    inscricoes_.clear();
}

// Stamps the answer with the call being taken, so it is right only while atender() is running.
// Anything that answers later must carry its own copies, as the lambdas in chamar_comando() and
// operar() do.
void Ponte::responder(std::uint64_t id, bool ok, std::string json) {
    fila_->por({.documento = documento_da_chamada_,
                .pagina = pagina_,
                .id = id,
                .ok = ok,
                .evento = {},
                .json = std::move(json)});
}

void Ponte::rejeitar(std::uint64_t id, std::string_view texto) {
    responder(id, false, json::texto_em_json(texto));
}

void Ponte::receber(std::string mensagem, std::string_view endereco_do_documento) {
    if (encerrada_ || !da_origem(endereco_do_documento, contexto_.configuracao.origem)) return;
    // A small message also goes through the reader while others are pending there; handling it
    // here would let it overtake them. The document number is taken on arrival in both branches,
    // so a page replaced during the reading still counts as the asker.
    if (mensagem.size() <= LIMITE_NA_JANELA && em_leitura_ == 0) {
        auto lida = ler_mensagem(std::move(mensagem), documento_);
        return atender(lida);
    }
    ++em_leitura_;
    leitura_.ler(std::move(mensagem), documento_);
}

void Ponte::atender(MensagemLida& lida) {
    auto& envelope = lida.envelope;
    // Without a usable id there is nobody to answer.
    if (envelope.tipo != "chamar" || !envelope.id) return;
    const auto id = *envelope.id;
    // These must be set before the first rejection below, since responder() reads them to address
    // the answer.
    documento_da_chamada_ = lida.documento;
    pagina_ = std::move(envelope.pagina);
    if (!envelope.nome) return rejeitar(id, "mensagem sem nome");
    const auto& nome = *envelope.nome;
    if (envelope.recusa) {
        return rejeitar(id, nucleo::argumentos_invalidos(nome, envelope.recusa->first,
                                                         envelope.recusa->second));
    }
    // A bar in the name separates the two kinds of call: names without one are commands for the
    // core, names with one are operations checked against the grant. The grant is tested before
    // the arguments, so a refused operation gets the refusal even when its arguments are
    // malformed.
    if (nome.find('|') == std::string::npos) {
        chamar_comando(id, nome, lida);
    } else if (!contexto_.permissoes.permite(nome, rotulo_, contexto::Origem::local)) {
        rejeitar(id, "operação não permitida: " + nucleo::nome_citado(nome));
    } else if (auto& args = *lida.da_operacao) {
        operar(id, nome, *args);
    } else {
        rejeitar(id, nucleo::argumentos_invalidos(nome, "args", args.error().texto()));
    }
}

void Ponte::chamar_comando(std::uint64_t id, std::string nome, MensagemLida& lida) {
    // The answer goes to the document that asked, even from a job's thread.
    nucleo::Responder ao_responder = [fila = fila_, documento = documento_da_chamada_,
                                      pagina = pagina_, id](nucleo::Resposta r) {
        fila->por({.documento = documento,
                   .pagina = pagina,
                   .id = id,
                   .ok = r.resolvida,
                   .evento = {},
                   .json = std::move(r.json)});
    };
    // The call consumes its own copy of the name, because the original is still needed for the
    // rejection if nobody takes the call.
    std::string nome_da_chamada = nome;
    if (!despachar_ ||
        !despachar_(nucleo::Chamada{.nome = std::move(nome_da_chamada),
                                    .argumentos_json = std::move(lida.argumentos_json),
                                    .responder = std::move(ao_responder),
                                    .argumentos_lidos = lida.argumentos})) {
        // By now ao_responder may have been moved away, so the rejection goes through responder().
        // It is not quoted as rejeitar() would do, so the text must already be JSON. A dispatcher
        // that returns false must not have answered, or the id would be answered twice.
        responder(id, false, nucleo::rejeicao_de_comando_desconhecido(nome));
    }
}

void Ponte::operar(std::uint64_t id, std::string_view nome, const json::Valor& args) {
    const auto invalido = [&](std::string_view porque) {
        rejeitar(id, "argumentos inválidos para " + std::string(nome) + ": " + std::string(porque));
    };
    if (!args.e_objeto()) return invalido("esperado um objeto");

    if (nome == "evento|ouvir") {
        const auto* evento = texto_de(args, "evento");
        const auto retorno = inteiro_positivo(args.buscar("retorno"));
        const auto* alvo = args.buscar("alvo");
        const auto* tipo_do_alvo = alvo && alvo->e_objeto() ? texto_de(*alvo, "tipo") : nullptr;
        if (!evento || evento->empty()) return invalido("`evento` deve ser um texto");
        if (!retorno) return invalido("`retorno` deve ser um inteiro positivo");
        // The one window is every target there is.
        if (!tipo_do_alvo || *tipo_do_alvo != "qualquer") {
            return invalido("`alvo` deve ser {\"tipo\":\"qualquer\"}");
        }
        // The number is used up even if the subscription is not kept, so no two subscriptions
        // share one.
        const auto inscricao = proxima_inscricao_++;
        // A document replaced since it asked gets nothing more: its answer is dropped too.
        if (documento_da_chamada_ == documento_)
            inscricoes_.push_back({*evento, inscricao, *retorno, pagina_});
        // The answer's value is the subscription number, which the page hands back as `id` in
        // "evento|parar".
        return responder(id, true, std::to_string(inscricao));
    }
    if (nome == "evento|parar") {
        const auto* evento = texto_de(args, "evento");
        const auto inscricao = inteiro_positivo(args.buscar("id"));
        if (!evento || !inscricao) return invalido("esperados `evento` e `id`");
        // Both the event name and the number must match. Stopping something that is not there
        // still answers null, so repeating the call is harmless.
        std::erase_if(inscricoes_, [&](const Inscricao& i) {
            return i.evento == *evento && i.id == *inscricao;
        });
        return responder(id, true, "null");
    }
    if (nome.starts_with("janela|")) {
        const auto* janela = texto_de(args, "janela");
        if (!janela) return invalido("`janela` deve ser um texto");
        if (*janela != rotulo_)
            return rejeitar(id, "janela desconhecida: " + nucleo::nome_citado(*janela));
        // Answered first: closing may end the page before anything queued later is delivered.
        responder(id, true, "null");
        if (nome == "janela|minimizar") {
            plataforma_.minimizar();
        } else if (nome == "janela|alternar_maximizar" ||
                   nome == "janela|alternar_maximizar_interno") {
            plataforma_.alternar_maximizar();
        } else if (nome == "janela|arrastar") {
            plataforma_.arrastar();
        } else if (nome == "janela|fechar") {
            plataforma_.fechar();
        }
        return;
    }
    if (nome == "dialogo|abrir" || nome == "dialogo|salvar") {
        static const json::Valor SEM_OPCOES = json::Objeto{};
        const auto* opcoes = args.buscar("opcoes");
        if (!opcoes) opcoes = &SEM_OPCOES;
        if (!opcoes->e_objeto()) return invalido("`opcoes` deve ser um objeto");
        OpcoesDoDialogo dialogo;
        dialogo.salvar = nome == "dialogo|salvar";
        const auto pasta = bandeira(*opcoes, "pasta");
        const auto multiplos = bandeira(*opcoes, "multiplos");
        // This tests whether each flag was readable, not whether it is true: an explicit or absent
        // false passes, while a number or text is refused.
        if (!pasta || !multiplos) return invalido("`pasta` e `multiplos` devem ser booleanos");
        // Choosing folders or several items only applies to opening, so a save drops both flags
        // without rejecting the call.
        dialogo.pasta = *pasta && !dialogo.salvar;
        dialogo.multiplos = *multiplos && !dialogo.salvar;
        if (const auto* titulo = opcoes->buscar("titulo")) {
            if (!titulo->e_texto()) return invalido("`titulo` deve ser um texto");
            dialogo.titulo = titulo->texto();
        }
        const bool lista = dialogo.multiplos;
        // The choice arrives later, when other calls may have changed documento_da_chamada_ and
        // pagina_, hence the copies. `lista` fixes the answer's shape by what was asked, not by
        // how many paths came: one path "/a" gives ["/a"] if `multiplos` was set and "/a" if not.
        // No path gives null.
        plataforma_.escolher(dialogo, [fila = fila_, documento = documento_da_chamada_,
                                       pagina = pagina_, id, lista](auto escolha) {
            FilaParaAPagina::Item item{.documento = documento,
                                       .pagina = pagina,
                                       .id = id,
                                       .ok = true,
                                       .evento = {},
                                       .json = {}};
            if (!escolha) {
                item.ok = false;
                item.json = json::texto_em_json(escolha.error());
            } else if (escolha->empty()) {
                item.json = "null";
            } else if (!lista) {
                item.json = json::texto_em_json(escolha->front());
            } else {
                json::Escritor e;
                e.abrir_lista();
                for (const auto& caminho : *escolha) e.texto(caminho);
                e.fechar_lista();
                item.json = e.tirar();
            }
            fila->por(std::move(item));
        });
        return;
    }
    // Granted but not offered by this host: only a grant that names more than the host has.
    rejeitar(id, "operação não disponível: " + nucleo::nome_citado(nome));
}

void Ponte::drenar() {
    // Read messages are dispatched before the queue is taken, so answers they produce at once
    // leave in this same drain. The counter falls even after closing, keeping it equal to what the
    // reader still holds.
    for (auto& lida : leitura_.prontas()) {
        --em_leitura_;
        if (!encerrada_) atender(lida);
        // Large arguments are freed where they were read, not on the main loop.
        leitura_.soltar(std::move(lida));
    }
    // Taken before the closing check, so the queue is emptied even when its items are to be
    // discarded.
    auto itens = fila_->tirar();
    if (encerrada_) return;
    std::vector<std::string> mensagens;
    mensagens.reserve(itens.size());
    for (auto& item : itens) {
        if (item.id != 0) {
            if (item.documento == documento_) {
                mensagens.push_back(mensagem_de_resposta(item.pagina, item.id, item.ok, item.json));
            }
            continue;
        }
        // One event becomes one message per matching subscription, or none if nobody listens. With
        // subscriptions 1 and 3 on the same event, the page receives two messages with different
        // ids and the same data.
        for (const auto& inscricao : inscricoes_) {
            if (inscricao.evento == item.evento) {
                mensagens.push_back(mensagem_de_evento(inscricao.pagina, inscricao.retorno,
                                                       item.evento, inscricao.id, item.json));
            }
        }
    }
    // Paths from the disk may not be UTF-8; the page's receiver takes text.
    for (auto& m : mensagens) {
        if (!texto::utf8_valido(m)) m = texto::utf8_para_exibicao(m);
    }
    if (!mensagens.empty()) plataforma_.entregar(std::move(mensagens));
}

}  // namespace janela
