// Test doubles of the host: a log of what left the core (answers and events, in order), a
// system that records what it was asked to show, and fake engine operations.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "nucleo/aplicativo.hpp"
#include "rezudiz/caminho.hpp"

namespace apoio {

// Everything the host received, in the order it arrived.
struct Saida {
    enum class Tipo { resposta, evento } tipo;
    int chamada = 0;    // the call an answer belongs to
    std::string texto;  // "ok:<json>" / "erro:<json>" for an answer, the payload for an event
    bool operator==(const Saida&) const = default;
};

class Registro {
public:
    void anotar(Saida saida) {
        {
            std::lock_guard trava(mutex_);
            saidas_.push_back(std::move(saida));
        }
        mudou_.notify_all();
    }

    std::vector<Saida> saidas() {
        std::lock_guard trava(mutex_);
        return saidas_;
    }

    std::vector<std::string> respostas_de(int chamada) {
        std::vector<std::string> respostas;
        for (const auto& s : saidas())
            if (s.tipo == Saida::Tipo::resposta && s.chamada == chamada)
                respostas.push_back(s.texto);
        return respostas;
    }

    // The one answer of a call, waited for.
    std::string resposta(int chamada) {
        std::unique_lock trava(mutex_);
        bool chegou = mudou_.wait_for(trava, std::chrono::seconds(30), [&] {
            for (const auto& s : saidas_)
                if (s.tipo == Saida::Tipo::resposta && s.chamada == chamada) return true;
            return false;
        });
        if (!chegou) return "(sem resposta)";
        for (const auto& s : saidas_)
            if (s.tipo == Saida::Tipo::resposta && s.chamada == chamada) return s.texto;
        return {};
    }

private:
    std::mutex mutex_;
    std::condition_variable mudou_;
    std::vector<Saida> saidas_;
};

class CanalFalso : public nucleo::CanalDeEventos {
public:
    explicit CanalFalso(Registro& registro) : registro_(registro) {}
    void emitir(std::string_view evento, std::string payload) override {
        registro_.anotar({Saida::Tipo::evento, 0, std::string(evento) + " " + payload});
    }

private:
    Registro& registro_;
};

// Records what it was asked to show; fails with `falha` when it is set.
class SistemaFalso : public nucleo::Sistema {
public:
    std::vector<std::string> pedidos;
    std::optional<std::string> falha;

    std::expected<void, std::string> abrir_pasta(
        const rezudiz::plataforma::Caminho& pasta) override {
        return anotar("pasta", pasta);
    }
    std::expected<void, std::string> mostrar_arquivo(
        const rezudiz::plataforma::Caminho& arquivo) override {
        return anotar("arquivo", arquivo);
    }
    std::expected<void, std::string> abrir_endereco(std::string_view url) override {
        pedidos.push_back("endereco " + std::string(url));
        if (falha) return std::unexpected(*falha);
        return {};
    }

private:
    template <typename Texto>
    std::expected<void, std::string> anotar(std::string_view tipo, const Texto& caminho) {
        pedidos.push_back(std::string(tipo) + " " + rezudiz::plataforma::exibicao(caminho));
        if (falha) return std::unexpected(*falha);
        return {};
    }
};

// The host's side of one call: its answer goes to the log under its number.
inline nucleo::Chamada chamada(Registro& registro, int numero, std::string nome,
                               std::optional<std::string> argumentos = "{}") {
    return {std::move(nome), std::move(argumentos), [&registro, numero](nucleo::Resposta r) {
                registro.anotar(
                    {Saida::Tipo::resposta, numero, (r.resolvida ? "ok:" : "erro:") + r.json});
            }};
}

// Engine operations that answer at once; tests replace the ones they look at.
inline nucleo::OperacoesDoMotor operacoes_simples() {
    nucleo::OperacoesDoMotor o;
    o.analisar = []() -> nucleo::Saida { return "{\"medicao\":1}"; };
    o.preparar = [](rezudiz::Pedido, const std::atomic<bool>&,
                    const nucleo::AvisarProgresso&) -> nucleo::Saida { return "{\"pacote\":1}"; };
    o.planejar = [](std::string, const std::atomic<bool>&) -> nucleo::Saida {
        return "{\"ensaio\":1}";
    };
    o.receber = [](std::string, const std::atomic<bool>&,
                   const nucleo::AvisarProgresso&) -> nucleo::Saida {
        return "{\"recebimento\":1}";
    };
    return o;
}

// A gate a fake job waits at until the test opens it.
class Cancela {
public:
    void abrir() {
        {
            std::lock_guard trava(mutex_);
            aberta_ = true;
        }
        mudou_.notify_all();
    }
    void esperar() {
        std::unique_lock trava(mutex_);
        mudou_.wait(trava, [&] { return aberta_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable mudou_;
    bool aberta_ = false;
};

}  // namespace apoio
