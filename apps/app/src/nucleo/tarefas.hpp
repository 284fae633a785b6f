// The job pool of the long commands: a thread for each job that has none free, reused afterwards,
// and a number for each job that names it in the text of a failure.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "nucleo/motor.hpp"

namespace nucleo {

class PoolDeTarefas {
public:
    using Corpo = std::move_only_function<Saida()>;
    using Fim = std::move_only_function<void(Saida)>;

    explicit PoolDeTarefas(std::size_t maximo_de_threads = 16);
    ~PoolDeTarefas();
    PoolDeTarefas(const PoolDeTarefas&) = delete;
    PoolDeTarefas& operator=(const PoolDeTarefas&) = delete;

    // Runs `corpo` on a pool thread and hands its output to `fim` on the same thread. A throw
    // becomes `leitura` with an empty path and "task N panicked ..."; a job the pool drops
    // before it ran (it was closed) ends with "task N was cancelled". Returns N.
    std::uint64_t iniciar(Corpo corpo, Fim fim);

    // Drops the jobs that have not started, waits for the running ones, ends the threads.
    void fechar();

private:
    struct Tarefa {
        std::uint64_t numero;
        Corpo corpo;
        Fim fim;
    };

    void trabalhar();
    static void rodar(Tarefa& tarefa);
    static void cancelar(Tarefa& tarefa);

    std::mutex mutex_;
    std::condition_variable chegou_;
    std::deque<Tarefa> fila_;
    std::vector<std::thread> threads_;
    std::size_t livres_ = 0;
    std::size_t maximo_;
    std::uint64_t proximo_numero_ = 1;
    bool fechado_ = false;
};

// The failure texts of a job, as the page reads them in `mensagem`.
std::string falha_com_mensagem(std::uint64_t numero, std::string_view mensagem);
std::string falha_sem_mensagem(std::uint64_t numero);
std::string falha_cancelada(std::uint64_t numero);

}  // namespace nucleo
