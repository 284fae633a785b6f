// What the volume under a folder tells on POSIX: its allocation unit.
#include <sys/statvfs.h>

#include "plataforma/posix_interno.hpp"

namespace rezudiz::plataforma::nativo {

std::expected<std::uint64_t, ErroSistema> unidade_de_alocacao(const Caminho& pasta) {
    struct statvfs s;
    if (::statvfs(pasta.c_str(), &s) != 0) return std::unexpected(erro_errno());
    // f_frsize is the unit the blocks are counted in; some systems leave it 0 and mean f_bsize.
    const std::uint64_t unidade = s.f_frsize != 0 ? s.f_frsize : s.f_bsize;
    if (unidade == 0)
        return std::unexpected(ErroSistema::sem_codigo("the volume tells no allocation unit"));
    return unidade;
}

}  // namespace rezudiz::plataforma::nativo
