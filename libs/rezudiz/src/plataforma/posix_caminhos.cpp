// Paths on POSIX: a path reaches the system as it is; the system's own spelling of a path.
#include <cstdlib>

#include "plataforma/posix_interno.hpp"

namespace rezudiz::plataforma {

Caminho para_o_sistema(const Caminho& caminho) { return caminho; }

namespace nativo {

std::expected<Caminho, ErroSistema> canonico(const Caminho& caminho) {
    char* resolvido = ::realpath(caminho.c_str(), nullptr);
    if (resolvido == nullptr) return std::unexpected(erro_errno());
    Caminho c(resolvido);
    std::free(resolvido);
    return c;
}

}  // namespace nativo

}  // namespace rezudiz::plataforma
