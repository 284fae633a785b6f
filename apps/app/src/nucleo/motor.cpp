#include "nucleo/motor.hpp"

#include <stdexcept>
#include <utility>

#include "nucleo/resultados.hpp"
#include "rezudiz/medicao.hpp"
#include "rezudiz/pacote.hpp"

namespace nucleo {

namespace {

// The engine's result as the page's JSON, or its error unchanged.
template <typename Registro, typename Escrever>
Saida em_json(std::expected<Registro, rezudiz::Erro> resultado, Escrever escrever) {
    if (!resultado) return std::unexpected(std::move(resultado.error()));
    return escrever(*resultado);
}

// The engine's receive plan and receive have not landed yet: their jobs end as failed jobs.
[[noreturn]] void ainda_nao_existe(const char* operacao) {
    throw std::logic_error(std::string(operacao) + " ainda não existe no motor");
}

}  // namespace

// Each job resolves the user's folders afresh, then makes its one engine call.
OperacoesDoMotor operacoes_do_motor() {
    OperacoesDoMotor operacoes;
    operacoes.analisar = [] {
        return em_json(rezudiz::varredura::medir_perfil(rezudiz::perfil::pastas_do_perfil()),
                       medicao_em_json);
    };
    operacoes.preparar = [](rezudiz::Pedido pedido, const std::atomic<bool>& parar,
                            const AvisarProgresso& avisar) {
        return em_json(rezudiz::pacote::preparar_pacote(rezudiz::perfil::pastas_do_perfil(), pedido,
                                                        parar, avisar),
                       pacote_pronto_em_json);
    };
    operacoes.planejar = [](std::string, const std::atomic<bool>&) -> Saida {
        ainda_nao_existe("planejar");
    };
    operacoes.receber = [](std::string, const std::atomic<bool>&, const AvisarProgresso&) -> Saida {
        ainda_nao_existe("receber");
    };
    return operacoes;
}

}  // namespace nucleo
