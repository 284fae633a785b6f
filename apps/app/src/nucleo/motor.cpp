/*
 * Builds the table of four operations that join the engine to the page. Each one asks for the
 * profile folders, calls the engine and passes the outcome through one template, which turns a
 * value into JSON text and hands an error on. The lambdas capture nothing, so no state is kept
 * here from one call to the next.
 */
#include "nucleo/motor.hpp"

#include <utility>

#include "nucleo/resultados.hpp"
#include "rezudiz/caminho.hpp"
#include "rezudiz/medicao.hpp"
#include "rezudiz/pacote.hpp"
#include "rezudiz/receber.hpp"

namespace nucleo {

namespace {

// The engine's result as the page's JSON, or its error unchanged.
template <typename Registro, typename Escrever>
Saida em_json(std::expected<Registro, rezudiz::Erro> resultado, Escrever escrever) {
    // The error leaves before `escrever` runs, so the writers in resultados.cpp only ever see a
    // finished value.
    if (!resultado) return std::unexpected(std::move(resultado.error()));
    return escrever(*resultado);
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
        // `parar` and `avisar` are passed on by reference and not copied here, so the caller must
        // keep both alive until this returns.
        return em_json(rezudiz::pacote::preparar_pacote(rezudiz::perfil::pastas_do_perfil(), pedido,
                                                        parar, avisar),
                       pacote_pronto_em_json);
    };
    operacoes.planejar = [](std::string pacote, const std::atomic<bool>& parar) {
        // The package path comes in as UTF-8 and is converted to the platform's path form first;
        // this operation has no progress callback to pass.
        return em_json(rezudiz::receber::ensaiar(rezudiz::plataforma::de_utf8(pacote),
                                                 rezudiz::perfil::pastas_do_perfil(), parar),
                       ensaio_em_json);
    };
    operacoes.receber = [](std::string pacote, const std::atomic<bool>& parar,
                           const AvisarProgresso& avisar) {
        return em_json(
            rezudiz::receber::receber_pacote(rezudiz::plataforma::de_utf8(pacote),
                                             rezudiz::perfil::pastas_do_perfil(), parar, avisar),
            recebimento_em_json);
    };
    return operacoes;
}

}  // namespace nucleo
