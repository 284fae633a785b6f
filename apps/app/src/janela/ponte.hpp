// The native side of the page bridge (web/ponte/protocolo.md), without the toolkit: it reads the
// page's messages, checks platform operations against the grant, hands commands to the core, and
// queues every answer and event for the page as JSON text. The window side feeds it the page's
// messages and delivers what it drains, both on the main loop; answers and events may be queued
// from any thread.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contexto/configuracao.hpp"
#include "janela/envelope.hpp"
#include "janela/leitura.hpp"
#include "json/json.hpp"
#include "nucleo/aplicativo.hpp"

namespace janela {

struct OpcoesDoDialogo {
    bool salvar = false;  // a file name to save to, instead of something to open
    bool pasta = false;
    bool multiplos = false;
    std::string titulo;
};

// What the window does for the page, on the main loop.
class Plataforma {
public:
    virtual ~Plataforma() = default;
    virtual void minimizar() = 0;
    virtual void alternar_maximizar() = 0;
    virtual void fechar() = 0;
    virtual void arrastar() = 0;
    // Shows the dialog over the window and later calls `escolhido` once, on the main loop, with
    // the chosen paths (none when the user closed it) or an error text.
    using Escolhido =
        std::move_only_function<void(std::expected<std::vector<std::string>, std::string> escolha)>;
    virtual void escolher(const OpcoesDoDialogo& opcoes, Escolhido escolhido) = 0;
    // Hands messages (JSON texts, in order) to the page's receiver.
    virtual void entregar(std::vector<std::string> mensagens) = 0;
};

// Answers and events on their way to the page. Any thread may put; the main loop takes.
class FilaParaAPagina {
public:
    struct Item {
        std::uint64_t documento = 0;  // the page document an answer belongs to
        std::string pagina;           // that document's own mark, sent back with the answer
        std::uint64_t id = 0;         // 0 for an event
        bool ok = false;
        std::string evento;
        std::string json;
    };

    // `acordar` is called, from the putting thread, whenever the queue stops being empty; it must
    // only schedule a drain on the main loop.
    explicit FilaParaAPagina(std::function<void()> acordar) : acordar_(std::move(acordar)) {}

    void por(Item item);
    std::vector<Item> tirar();
    // Schedules a drain on the main loop, as a put into an empty queue does.
    void acordar() { acordar_(); }

private:
    std::function<void()> acordar_;
    std::mutex mutex_;
    std::vector<Item> itens_;
};

// The core's events, put on the queue; which page callbacks get them is decided when they are
// delivered.
std::unique_ptr<nucleo::CanalDeEventos> canal_de_eventos(std::shared_ptr<FilaParaAPagina> fila);

// The core's command handler, as the bridge calls it (tests hand in a fake).
using Despachar = std::function<bool(nucleo::Chamada)>;

class Ponte {
public:
    Ponte(const contexto::Contexto& contexto, std::string_view rotulo_da_janela,
          Plataforma& plataforma, std::shared_ptr<FilaParaAPagina> fila);

    void ligar(Despachar despachar) { despachar_ = std::move(despachar); }

    // One message of the page, with the address of the document that sent it. Messages from any
    // document outside the program's own origin are dropped unanswered; so is a message without
    // a call's type and id. Every other call is answered, whatever stands before its id (see
    // ler_envelope): a message the reader refuses (too deep, not JSON) or one over
    // LIMITE_DA_MENSAGEM with "invalid args …".
    // A message up to LIMITE_NA_JANELA is read and dispatched before this returns, unless larger
    // ones before it are still being read; a larger one is read off the main loop and dispatched
    // by a later drenar(). Either way calls are dispatched in the order they came.
    void receber(std::string mensagem, std::string_view endereco_do_documento);

    // A new document was committed in the window: answers still due to the old one and every
    // subscription are dropped, so that ids the new page reuses are not settled by stale answers.
    void novo_documento();

    // Dispatches the messages read off the main loop since the last call, then delivers what is
    // queued, in order. Events go to the subscriptions current at this moment.
    void drenar();

    // The window is closing: no more calls are taken and nothing more is delivered.
    void encerrar() { encerrada_ = true; }

    std::size_t inscricoes() const { return inscricoes_.size(); }
    // Messages handed to the reading thread and not yet dispatched.
    std::size_t em_leitura() const { return em_leitura_; }

private:
    struct Inscricao {
        std::string evento;
        std::uint64_t id;
        std::uint64_t retorno;
        std::string pagina;
    };

    void atender(MensagemLida& lida);
    void chamar_comando(std::uint64_t id, std::string nome, MensagemLida& lida);
    void operar(std::uint64_t id, std::string_view nome, const json::Valor& args);
    void responder(std::uint64_t id, bool ok, std::string json);
    void rejeitar(std::uint64_t id, std::string_view texto);

    const contexto::Contexto& contexto_;
    std::string rotulo_;
    Plataforma& plataforma_;
    std::shared_ptr<FilaParaAPagina> fila_;
    Despachar despachar_;
    std::uint64_t documento_ = 1;
    // The document whose call is being taken: its number and its own mark.
    std::uint64_t documento_da_chamada_ = 1;
    std::string pagina_;
    std::uint64_t proxima_inscricao_ = 1;
    std::vector<Inscricao> inscricoes_;
    bool encerrada_ = false;
    std::size_t em_leitura_ = 0;
    LeituraForaDaJanela leitura_;  // last: its thread stops before the rest goes
};

// A message of the page's own document: the origin itself, or below it.
bool da_origem(std::string_view endereco, std::string_view origem);

}  // namespace janela
