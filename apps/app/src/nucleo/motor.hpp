// The four engine operations behind the long commands, injectable so that tests can fake them.
// Each runs whole on a job thread: it resolves the user's folders afresh, makes its one engine
// call, and hands back the result already written as compact JSON, or the engine's error.
#pragma once

#include <atomic>
#include <expected>
#include <functional>
#include <string>

#include "nucleo/progresso.hpp"
#include "rezudiz/erro.hpp"
#include "rezudiz/pacote.hpp"
#include "rezudiz/perfil.hpp"

namespace nucleo {

using Saida = std::expected<std::string, rezudiz::Erro>;

struct OperacoesDoMotor {
    // `analisar`: the measurement; takes no flag.
    std::function<Saida()> analisar;
    std::function<Saida(rezudiz::Pedido pedido, const std::atomic<bool>& parar,
                        const AvisarProgresso& avisar)>
        preparar;
    std::function<Saida(std::string pacote, const std::atomic<bool>& parar)> planejar;
    std::function<Saida(std::string pacote, const std::atomic<bool>& parar,
                        const AvisarProgresso& avisar)>
        receber;
};

// The real engine.
OperacoesDoMotor operacoes_do_motor();

}  // namespace nucleo
