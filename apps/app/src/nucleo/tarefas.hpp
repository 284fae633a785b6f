// The job pool of the long commands: a thread for each job that finds none free, so no job ever
// waits behind another; a thread left idle retires after a while. A number for each job names it
// in the text of a failure.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "nucleo/motor.hpp"

namespace nucleo {

class PoolDeTarefas {
public:
    using Corpo = std::move_only_function<Saida()>;
    using Fim = std::move_only_function<void(Saida)>;

    // What closing the pool does with a job that is running.
    enum class AoFechar {
        esperar,    // it writes: it is awaited (its own flag stops it)
        abandonar,  // it only reads: it runs on alone and its end reaches nobody that waits
    };

    static constexpr std::size_t SEM_LIMITE = static_cast<std::size_t>(-1);

    // The application's pool has no limit: the shell does not serialise long commands. A limit
    // makes jobs wait in line (tests use one to hold a job back).
    explicit PoolDeTarefas(std::size_t maximo_de_threads = SEM_LIMITE,
                           std::chrono::milliseconds ociosidade = std::chrono::seconds(30));
    ~PoolDeTarefas();
    PoolDeTarefas(const PoolDeTarefas&) = delete;
    PoolDeTarefas& operator=(const PoolDeTarefas&) = delete;

    // Runs `corpo` on a pool thread and hands its output to `fim` on the same thread. A throw
    // becomes `leitura` with an empty path and "task N panicked ..."; a job the pool drops
    // before it ran (it was closed) ends with "task N was cancelled". Returns N. A job that
    // `abandonar`s must own everything it uses: it may outlive the pool and whoever made it.
    std::uint64_t iniciar(Corpo corpo, Fim fim, AoFechar ao_fechar = AoFechar::esperar);

    // Drops the jobs that have not started and waits for the running ones that `esperar`. Jobs
    // that `abandonar` go on, on threads of their own; when this returns nothing of the pool
    // waits for them.
    void fechar();

    // Threads alive, and running jobs that `abandonar` at the close.
    std::size_t threads() const;
    std::size_t abandonaveis_em_curso() const;

    struct Compartilhado;

private:
    std::shared_ptr<Compartilhado> compartilhado_;
};

// The failure texts of a job, as the page reads them in `mensagem`.
std::string falha_com_mensagem(std::uint64_t numero, std::string_view mensagem);
std::string falha_sem_mensagem(std::uint64_t numero);
std::string falha_cancelada(std::uint64_t numero);

}  // namespace nucleo
