// System errors on POSIX: errno values and strerror's text for them.
#include <cstring>
#include <string>

#include "plataforma/posix_interno.hpp"

namespace rezudiz::plataforma {

using nativo::erro_errno;

ErroSistema ErroSistema::ultimo() { return erro_errno(); }

bool ErroSistema::nao_existe() const { return codigo == ENOENT; }

bool ErroSistema::ja_existe() const { return codigo == EEXIST; }

bool ErroSistema::fim_da_lista() const { return false; }

bool ErroSistema::interrompido() const { return codigo == EINTR; }

bool ErroSistema::disco_cheio() const { return codigo == ENOSPC || codigo == EDQUOT; }

std::string texto_do_erro(const ErroSistema& erro) {
    if (!erro.codigo) return erro.descricao;
    char buffer[512] = {};
    // The GNU strerror_r returns the text, which may or may not live in the buffer.
    const char* texto = strerror_r(*erro.codigo, buffer, sizeof buffer);
    return std::string(texto) + " (os error " + std::to_string(*erro.codigo) + ")";
}

}  // namespace rezudiz::plataforma
