#include "nucleo/tarefas.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "texto/utf.hpp"

namespace nucleo {

namespace {

// The message between double quotes, escaped the way the failure text has always shown it:
// backslash escapes for quotes, backslashes and control characters.
std::string entre_aspas(std::string_view mensagem) {
    std::string limpo = texto::utf8_para_exibicao(mensagem);
    std::string saida = "\"";
    for (unsigned char c : limpo) {
        switch (c) {
            case '"':
                saida += "\\\"";
                break;
            case '\\':
                saida += "\\\\";
                break;
            case '\n':
                saida += "\\n";
                break;
            case '\r':
                saida += "\\r";
                break;
            case '\t':
                saida += "\\t";
                break;
            case '\0':
                saida += "\\0";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char u[16];
                    std::snprintf(u, sizeof u, "\\u{%x}", c);
                    saida += u;
                } else {
                    saida += static_cast<char>(c);
                }
        }
    }
    return saida + "\"";
}

rezudiz::Erro falha(std::string mensagem) {
    return rezudiz::Erro::Leitura{std::string(), std::move(mensagem)};
}

// The text a throw carried, when it carried one.
std::optional<std::string> mensagem_do_lancamento(std::exception_ptr lancado) {
    try {
        std::rethrow_exception(lancado);
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (const std::string& texto) {
        return texto;
    } catch (const char* texto) {
        return std::string(texto == nullptr ? "" : texto);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

std::string falha_com_mensagem(std::uint64_t numero, std::string_view mensagem) {
    return "task " + std::to_string(numero) + " panicked with message " + entre_aspas(mensagem);
}

std::string falha_sem_mensagem(std::uint64_t numero) {
    return "task " + std::to_string(numero) + " panicked";
}

std::string falha_cancelada(std::uint64_t numero) {
    return "task " + std::to_string(numero) + " was cancelled";
}

struct PoolDeTarefas::Compartilhado {
    struct Tarefa {
        std::uint64_t numero;
        Corpo corpo;
        Fim fim;
        AoFechar ao_fechar;
    };

    Compartilhado(std::size_t maximo, std::chrono::milliseconds ociosidade)
        : maximo(maximo), ociosidade(ociosidade) {}

    const std::size_t maximo;
    const std::chrono::milliseconds ociosidade;
    mutable std::mutex mutex;
    std::condition_variable chegou;    // a job was queued, or the pool closed
    std::condition_variable terminou;  // a job that is awaited at the close ended
    std::deque<Tarefa> fila;
    std::size_t threads = 0;
    std::size_t livres = 0;
    std::size_t esperadas_em_curso = 0;
    std::size_t abandonaveis_em_curso = 0;
    std::uint64_t proximo_numero = 1;
    bool fechado = false;
};

namespace {

using Tarefa = PoolDeTarefas::Compartilhado::Tarefa;

// Runs the job's body; what the job owned goes before it is answered.
Saida executar(Tarefa& tarefa) {
    std::optional<Saida> saida;
    try {
        saida.emplace(tarefa.corpo());
    } catch (...) {
        auto mensagem = mensagem_do_lancamento(std::current_exception());
        saida.emplace(std::unexpected(falha(mensagem ? falha_com_mensagem(tarefa.numero, *mensagem)
                                                     : falha_sem_mensagem(tarefa.numero))));
    }
    tarefa.corpo = nullptr;
    return std::move(*saida);
}

void entregar(Tarefa& tarefa, Saida saida) {
    try {
        tarefa.fim(std::move(saida));
    } catch (...) {
        // The host's responder has nowhere to report to; the pool thread goes on.
    }
}

void cancelar(Tarefa& tarefa) {
    tarefa.corpo = nullptr;
    entregar(tarefa, std::unexpected(falha(falha_cancelada(tarefa.numero))));
}

// A pool thread: it holds the shared part, never the pool, so a thread left running an abandoned
// job touches nothing that went away with the pool.
void trabalhar(const std::shared_ptr<PoolDeTarefas::Compartilhado>& c) {
    std::unique_lock trava(c->mutex);
    for (;;) {
        ++c->livres;
        c->chegou.wait_for(trava, c->ociosidade, [&] { return c->fechado || !c->fila.empty(); });
        --c->livres;
        // Closed, or idle for too long.
        if (c->fila.empty()) {
            --c->threads;
            return;
        }
        std::optional<Tarefa> tarefa(std::move(c->fila.front()));
        c->fila.pop_front();
        const bool esperar = tarefa->ao_fechar == PoolDeTarefas::AoFechar::esperar;
        ++(esperar ? c->esperadas_em_curso : c->abandonaveis_em_curso);
        trava.unlock();
        auto saida = executar(*tarefa);
        // An abandoned job is over once its body is: its answer only reaches the host's gate.
        if (!esperar) {
            trava.lock();
            --c->abandonaveis_em_curso;
            trava.unlock();
        }
        entregar(*tarefa, std::move(saida));
        // Whatever the answer still held goes before an awaited job counts as ended.
        tarefa.reset();
        trava.lock();
        if (esperar) {
            --c->esperadas_em_curso;
            c->terminou.notify_all();
        }
    }
}

}  // namespace

PoolDeTarefas::PoolDeTarefas(std::size_t maximo_de_threads, std::chrono::milliseconds ociosidade)
    : compartilhado_(std::make_shared<Compartilhado>(std::max<std::size_t>(maximo_de_threads, 1),
                                                     ociosidade)) {}

PoolDeTarefas::~PoolDeTarefas() { fechar(); }

std::uint64_t PoolDeTarefas::iniciar(Corpo corpo, Fim fim, AoFechar ao_fechar) {
    auto& c = *compartilhado_;
    std::unique_lock trava(c.mutex);
    Tarefa tarefa{c.proximo_numero++, std::move(corpo), std::move(fim), ao_fechar};
    const auto numero = tarefa.numero;
    if (c.fechado) {
        trava.unlock();
        cancelar(tarefa);
        return numero;
    }
    c.fila.push_back(std::move(tarefa));
    if (c.fila.size() <= c.livres || c.threads >= c.maximo) {
        c.chegou.notify_one();
        return numero;
    }
    // No job waits behind a running one: it gets a thread of its own.
    try {
        std::thread(trabalhar, compartilhado_).detach();
        ++c.threads;
    } catch (const std::system_error&) {
        // Without a thread to come, the job would never end: the system dropped it.
        if (c.threads == 0) {
            auto sem_thread = std::move(c.fila.back());
            c.fila.pop_back();
            trava.unlock();
            cancelar(sem_thread);
        }
    }
    return numero;
}

void PoolDeTarefas::fechar() {
    auto& c = *compartilhado_;
    std::deque<Tarefa> descartadas;
    {
        std::lock_guard trava(c.mutex);
        c.fechado = true;
        descartadas.swap(c.fila);
    }
    c.chegou.notify_all();
    for (auto& tarefa : descartadas) cancelar(tarefa);
    std::unique_lock trava(c.mutex);
    c.terminou.wait(trava, [&] { return c.esperadas_em_curso == 0; });
}

std::size_t PoolDeTarefas::threads() const {
    std::lock_guard trava(compartilhado_->mutex);
    return compartilhado_->threads;
}

std::size_t PoolDeTarefas::abandonaveis_em_curso() const {
    std::lock_guard trava(compartilhado_->mutex);
    return compartilhado_->abandonaveis_em_curso;
}

}  // namespace nucleo
