// The product's web address: answered by `sobre`, the only site `abrir_link` opens.
#pragma once

#include <string_view>

namespace nucleo {

inline constexpr std::string_view ENDERECO_DO_PRODUTO = "https://ulvane.example/trasmov";

// The address itself, or it immediately followed by "/", "?" or "#"; byte for byte.
inline bool endereco_permitido(std::string_view url) {
    if (!url.starts_with(ENDERECO_DO_PRODUTO)) return false;
    auto resto = url.substr(ENDERECO_DO_PRODUTO.size());
    return resto.empty() || resto.front() == '/' || resto.front() == '?' || resto.front() == '#';
}

}  // namespace nucleo
