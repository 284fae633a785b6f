/*
 * Picks the language to start in and runs the startup work on a thread with a stack size the
 * caller chooses. The language comes from the environment variable, else from the first one the
 * system prefers, else it is empty. The work's thread is waited for before returning, and either
 * failing to create it or an exception inside it comes back as error text.
 */
#include "nucleo/inicio.hpp"

#include <exception>
#include <memory>
#include <utility>

#include "rezudiz/sistema.hpp"
#include "texto/unicode.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace nucleo {

namespace p = rezudiz::plataforma;

std::string idioma_inicial(const std::function<std::vector<std::string>()>& idiomas_do_sistema) {
    // A value that is not valid Unicode, or blank after trimming White_Space, says nothing.
    if (auto valor = p::variavel(p::CaminhoView(
#ifdef _WIN32
            u"ULVANE_TRASMOV_IDIOMA"
#else
            "ULVANE_TRASMOV_IDIOMA"
#endif
            ))) {
        // Trimming only decides whether the value is blank; what is returned keeps its surrounding
        // spaces.
        if (auto texto = p::para_utf8(*valor); texto && !texto::aparar(*texto).empty())
            return *texto;
    }
    auto idiomas = idiomas_do_sistema();
    return idiomas.empty() ? std::string() : idiomas.front();
}

std::vector<std::string> idiomas_do_usuario() { return p::idiomas_preferidos(); }

std::string idioma_inicial() { return idioma_inicial(idiomas_do_usuario); }

std::string relatorio_de_falha_ao_iniciar(std::string_view causa) {
    return "erro ao iniciar o Ulvane Trasmov: " + std::string(causa);
}

namespace {

constexpr std::string_view FALHOU_NA_CRIACAO =
    "o contexto do aplicativo falhou durante a sua criação";

// Lives in the caller's frame and is shared with the new thread by pointer. `falhou` is read only
// after that thread has ended, so it needs no lock.
struct Partida {
    std::move_only_function<void()> trabalho;
    bool falhou = false;
};

void rodar_partida(Partida& partida) {
    // An exception must not leave a thread's entry function, which would end the process. Only the
    // fact that it failed is kept, not its message.
    try {
        partida.trabalho();
    } catch (...) {
        partida.falhou = true;
    }
}

std::string sem_thread(std::int32_t codigo) {
    return "unable to create thread with 8MiB stack: " + p::texto_do_codigo(codigo);
}

#ifdef _WIN32

DWORD WINAPI entrada(void* dado) {
    rodar_partida(*static_cast<Partida*>(dado));
    return 0;
}

// The size is a reservation: the pages are committed as the stack grows.
std::expected<void, std::string> rodar(Partida& partida, std::size_t pilha) {
    HANDLE thread =
        CreateThread(nullptr, pilha, entrada, &partida, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr)
        return std::unexpected(sem_thread(static_cast<std::int32_t>(GetLastError())));
    // Returning earlier would leave the thread using a Partida that no longer exists.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return {};
}

#else

void* entrada(void* dado) {
    rodar_partida(*static_cast<Partida*>(dado));
    return nullptr;
}

std::expected<void, std::string> rodar(Partida& partida, std::size_t pilha) {
    pthread_attr_t atributos;
    pthread_attr_init(&atributos);
    int erro = pthread_attr_setstacksize(&atributos, pilha);
    pthread_t thread;
    // The pthread calls return their error code. If the stack size is refused no thread is
    // created, and `thread` holds a value only when `erro` is 0.
    if (erro == 0) erro = pthread_create(&thread, &atributos, entrada, &partida);
    pthread_attr_destroy(&atributos);
    if (erro != 0) return std::unexpected(sem_thread(erro));
    pthread_join(thread, nullptr);
    return {};
}

#endif

}  // namespace

std::expected<void, std::string> rodar_em_thread_de_partida(
    std::move_only_function<void()> trabalho, std::size_t pilha) {
    Partida partida{std::move(trabalho)};
    // An error here means the work never ran; `falhou` means it started and threw.
    if (auto feito = rodar(partida, pilha); !feito) return feito;
    if (partida.falhou) return std::unexpected(std::string(FALHOU_NA_CRIACAO));
    return {};
}

}  // namespace nucleo
