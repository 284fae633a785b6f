// The native path type, for the records that carry paths (user folders, scanned files), and the
// identity of a file.
// The operations on paths are the OS layer's (src/plataforma/plataforma.hpp).
#pragma once

#include <cstdint>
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

// Identity of a file on its volume, to recognise a file we created: public because a verified
// copy hands it to its caller, who may still have to remove that file and nothing else.
struct Identidade {
    std::uint64_t volume = 0;
    std::uint64_t indice = 0;
    bool operator==(const Identidade&) const = default;
};

}  // namespace rezudiz::plataforma
