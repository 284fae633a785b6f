// The portable core of the application shell: the nine commands the page may call, the jobs that
// run the engine's long operations, the cancel flag, and the door through which answers and
// events leave. It knows nothing of the window: the host hands it each call of the page and
// gives it a channel for events and the system's "show this folder / open this address".
#pragma once

#include <atomic>
#include <cstddef>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "nucleo/motor.hpp"
#include "nucleo/progresso.hpp"
#include "rezudiz/caminho.hpp"
#include "ulvane/versao.hpp"

namespace nucleo {

// How the page's pending call is settled: resolved or rejected with this JSON value (text).
struct Resposta {
    bool resolvida = false;
    std::string json;

    bool operator==(const Resposta&) const = default;
};

// Settles one call. The core calls it exactly once per accepted call, from any thread (the
// interface thread for short commands and rejected arguments, a job's thread for long commands).
// It must not wait for the interface thread: post the answer and return.
using Responder = std::move_only_function<void(Resposta)>;

struct ArgumentosLidos;

struct Chamada {
    std::string nome;                            // the command's name as the page sent it
    std::optional<std::string> argumentos_json;  // nullopt when the call carried a byte payload
    Responder responder;
    // argumentos_json already read by the host (ler_argumentos, argumentos.hpp), or nullptr: the
    // core then reads it itself, on the interface thread.
    std::shared_ptr<const ArgumentosLidos> argumentos_lidos = nullptr;
};

// Events to every page of the application. Called from job threads; like the responder, it must
// only post and return. Events of one job are sent before that job's answer, from the same
// thread, so a host that posts both into one FIFO queue keeps them in order.
class CanalDeEventos {
public:
    virtual ~CanalDeEventos() = default;
    virtual void emitir(std::string_view evento, std::string payload_json) = 0;
};

// What the short commands ask of the operating system. Paths arrive absolute and are shown,
// never opened or run; each call returns without waiting for the program it starts. An error is
// the system's text, sent to the page as it stands.
class Sistema {
public:
    virtual ~Sistema() = default;
    // Opens a folder in the file manager.
    virtual std::expected<void, std::string> abrir_pasta(
        const rezudiz::plataforma::Caminho& pasta) = 0;
    // Opens the file's folder in the file manager with the file selected.
    virtual std::expected<void, std::string> mostrar_arquivo(
        const rezudiz::plataforma::Caminho& arquivo) = 0;
    // Opens the product's web address in the user's browser (already checked by the core).
    virtual std::expected<void, std::string> abrir_endereco(std::string_view url) = 0;
};

#ifdef _WIN32
// Explorer, started without a shell with one quoted argument.
std::unique_ptr<Sistema> sistema_do_windows();
#endif

// The application state the commands share. `parar` is the cancel flag: `cancelar` sets it, each
// accepted `preparar`, `planejar` or `receber` clears it, and every running job holds a
// reference of its own and hands it to the engine.
struct Estado {
    std::shared_ptr<std::atomic<bool>> parar = std::make_shared<std::atomic<bool>>(false);
};

inline constexpr std::string_view VERSAO = ULVANE_VERSAO;

// Owns the state, the job pool, the channel, the system and the engine operations. Made once by
// the host's main; `encerrar` (or the destructor) ends it.
class Aplicativo {
public:
    Aplicativo(std::unique_ptr<CanalDeEventos> canal, std::unique_ptr<Sistema> sistema,
               OperacoesDoMotor operacoes = operacoes_do_motor(),
               Relogio relogio = relogio_monotonico());
    ~Aplicativo();
    Aplicativo(const Aplicativo&) = delete;
    Aplicativo& operator=(const Aplicativo&) = delete;

    Estado& estado();

    struct Interno;

private:
    friend bool despachar_comando(Aplicativo& aplicativo, Chamada chamada);
    friend void encerrar(Aplicativo& aplicativo);
    friend std::size_t tarefas_abandonadas(Aplicativo& aplicativo);

    std::unique_ptr<Interno> interno_;
};

// Hands one call of the page to its command. Called on the interface thread, one call at a time,
// in the order the page sent them. Returns false, without answering, when the name is none of the
// nine commands (byte for byte); the host then rejects the call with
// `rejeicao_de_comando_desconhecido`. A long command's arguments are read and accepted here, and
// its cancel flag cleared here, before this returns; its answer comes later from its job.
bool despachar_comando(Aplicativo& aplicativo, Chamada chamada);

// The JSON string "Command <nome> not found", the name quoted as nome_citado (argumentos.hpp)
// has it.
std::string rejeicao_de_comando_desconhecido(std::string_view nome);

// On window close: sets the cancel flag, stops taking calls, and waits until every running job
// that writes (`preparar`, `receber`) has ended: the engine checks the flag before each file and
// every 1 MiB, and removes the file it was writing. Jobs that write nothing (`analisar`, which
// takes no flag and would run to the end of its scan, and `planejar`) are not waited for. Once it
// has begun, no answer or event is passed to the host any more (one already being passed finishes
// first). Calling it again does nothing; the destructor calls it.
void encerrar(Aplicativo& aplicativo);

// The jobs `encerrar` left running. They own what they use and reach nothing of the Aplicativo,
// but they run engine code: a host whose count is not zero ends the process without running the
// program's static destructors (std::_Exit), which those jobs may still depend on.
std::size_t tarefas_abandonadas(Aplicativo& aplicativo);

}  // namespace nucleo
