// Witnesses of a package that do not come from the engine: BLAKE3 of bytes in memory, and (on
// Linux) Debian's b3sum checking every file the manifest names.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "apoio_plataforma.hpp"
#include "blake3/blake3.hpp"
#include "rezudiz/manifesto.hpp"

namespace apoio {

inline std::string hash_de(std::string_view texto) {
    return blake3::hash_hex(std::as_bytes(std::span(texto.data(), texto.size())));
}

#ifndef _WIN32
// Runs `b3sum -c` in `pasta` on `linhas` ("<hash>  <path>" each, written to `lista`): true when
// every file is there with its hash.
inline bool b3sum_confere_linhas(const p::Caminho& pasta, const std::string& linhas,
                                 const p::Caminho& lista) {
    gravar(lista, linhas);
    const std::string comando = "cd '" + pasta + "' && b3sum --quiet -c '" + lista + "'";
    return std::system(comando.c_str()) == 0;
}

// The same for the package folder and the manifest's items.
inline bool b3sum_confere(const p::Caminho& pacote, const rezudiz::Manifesto& manifesto,
                          const p::Caminho& lista) {
    std::string linhas;
    for (const auto& item : manifesto.itens)
        linhas += item.blake3 + "  arquivos/" +
                  std::string(rezudiz::nome_da_categoria(item.categoria)) + "/" + item.relativo +
                  "\n";
    return b3sum_confere_linhas(pacote, linhas, lista);
}
#endif

}  // namespace apoio
