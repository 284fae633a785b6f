// The native path type, for the records that carry paths (user folders, scanned files).
// The operations on paths are the OS layer's (src/plataforma/plataforma.hpp).
#pragma once

#include <string>
#include <string_view>

namespace rezudiz::plataforma {

// UTF-16 units on Windows (possibly with unpaired surrogates), bytes on POSIX (possibly not
// UTF-8): kept exactly as the system gave them.
#ifdef _WIN32
using Unidade = char16_t;
inline constexpr Unidade SEPARADOR = u'\\';
#else
using Unidade = char;
inline constexpr Unidade SEPARADOR = '/';
#endif
using Caminho = std::basic_string<Unidade>;
using CaminhoView = std::basic_string_view<Unidade>;

}  // namespace rezudiz::plataforma
