// The product's web address: answered by `sobre`, the only site `abrir_link` opens.
#pragma once

#include <string_view>

#include "rezudiz/pacote.hpp"

namespace nucleo {

using rezudiz::pacote::ENDERECO_DO_PRODUTO;

// The address itself, or it immediately followed by "/", "?" or "#"; byte for byte.
inline bool endereco_permitido(std::string_view url) {
    if (!url.starts_with(ENDERECO_DO_PRODUTO)) return false;
    auto resto = url.substr(ENDERECO_DO_PRODUTO.size());
    return resto.empty() || resto.front() == '/' || resto.front() == '?' || resto.front() == '#';
}

}  // namespace nucleo
