/*
 * Runs the context's assembly from the embedded page under the start-up thread runner; `montado`
 * carries the result out, read only once the runner reports success.
 */
#include <optional>

#include "contexto/configuracao.hpp"
#include "nucleo/inicio.hpp"

namespace contexto {

std::expected<Contexto, std::string> montar_contexto_na_partida() {
    std::optional<std::expected<Contexto, std::string>> montado;
    if (auto partida = nucleo::rodar_em_thread_de_partida(
            [&] { montado = montar_contexto(pagina_do_programa()); });
        !partida) {
        return std::unexpected(partida.error());
    }
    if (!*montado) return std::unexpected(nucleo::relatorio_de_falha_ao_iniciar(montado->error()));
    return std::move(**montado);
}

}  // namespace contexto
