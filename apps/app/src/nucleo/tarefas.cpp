#include "nucleo/tarefas.hpp"

#include <cstdio>
#include <exception>
#include <optional>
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

PoolDeTarefas::PoolDeTarefas(std::size_t maximo_de_threads)
    : maximo_(maximo_de_threads == 0 ? 1 : maximo_de_threads) {}

PoolDeTarefas::~PoolDeTarefas() { fechar(); }

std::uint64_t PoolDeTarefas::iniciar(Corpo corpo, Fim fim) {
    std::unique_lock trava(mutex_);
    Tarefa tarefa{proximo_numero_++, std::move(corpo), std::move(fim)};
    auto numero = tarefa.numero;
    if (fechado_) {
        trava.unlock();
        cancelar(tarefa);
        return numero;
    }
    fila_.push_back(std::move(tarefa));
    // A job never waits behind a running one while the pool may still grow.
    if (fila_.size() > livres_ && threads_.size() < maximo_)
        threads_.emplace_back([this] { trabalhar(); });
    else
        chegou_.notify_one();
    return numero;
}

void PoolDeTarefas::fechar() {
    std::deque<Tarefa> descartadas;
    std::vector<std::thread> threads;
    {
        std::lock_guard trava(mutex_);
        fechado_ = true;
        descartadas.swap(fila_);
        threads.swap(threads_);
    }
    chegou_.notify_all();
    for (auto& tarefa : descartadas) cancelar(tarefa);
    for (auto& thread : threads) thread.join();
}

void PoolDeTarefas::trabalhar() {
    for (;;) {
        std::unique_lock trava(mutex_);
        ++livres_;
        chegou_.wait(trava, [this] { return fechado_ || !fila_.empty(); });
        --livres_;
        if (fila_.empty()) return;
        Tarefa tarefa = std::move(fila_.front());
        fila_.pop_front();
        trava.unlock();
        rodar(tarefa);
    }
}

void PoolDeTarefas::rodar(Tarefa& tarefa) {
    std::optional<Saida> saida;
    try {
        saida.emplace(tarefa.corpo());
    } catch (...) {
        auto mensagem = mensagem_do_lancamento(std::current_exception());
        saida.emplace(std::unexpected(falha(mensagem ? falha_com_mensagem(tarefa.numero, *mensagem)
                                                     : falha_sem_mensagem(tarefa.numero))));
    }
    // What the job owned goes before it is answered.
    tarefa.corpo = nullptr;
    try {
        tarefa.fim(std::move(*saida));
    } catch (...) {
        // The host's responder has nowhere to report to; the pool thread goes on.
    }
}

void PoolDeTarefas::cancelar(Tarefa& tarefa) {
    tarefa.corpo = nullptr;
    try {
        tarefa.fim(std::unexpected(falha(falha_cancelada(tarefa.numero))));
    } catch (...) {
    }
}

}  // namespace nucleo
