#include "nucleo/motor.hpp"

#include <stdexcept>

#include "nucleo/resultados.hpp"
#include "rezudiz/medicao.hpp"

namespace nucleo {

namespace {

// The engine's package build and receive have not landed yet: their jobs end as failed jobs.
[[noreturn]] void ainda_nao_existe(const char* operacao) {
    throw std::logic_error(std::string(operacao) + " ainda não existe no motor");
}

}  // namespace

OperacoesDoMotor operacoes_do_motor() {
    OperacoesDoMotor operacoes;
    operacoes.analisar = []() -> Saida {
        auto medicao = rezudiz::varredura::medir_perfil(rezudiz::perfil::pastas_do_perfil());
        if (!medicao) return std::unexpected(std::move(medicao.error()));
        return medicao_em_json(*medicao);
    };
    operacoes.preparar = [](rezudiz::Pedido, const std::atomic<bool>&,
                            const AvisarProgresso&) -> Saida { ainda_nao_existe("preparar"); };
    operacoes.planejar = [](std::string, const std::atomic<bool>&) -> Saida {
        ainda_nao_existe("planejar");
    };
    operacoes.receber = [](std::string, const std::atomic<bool>&, const AvisarProgresso&) -> Saida {
        ainda_nao_existe("receber");
    };
    return operacoes;
}

}  // namespace nucleo
