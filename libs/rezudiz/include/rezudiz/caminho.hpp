// The native path type, for the records that carry paths (user folders, scanned files), the
// identity of a file, and the string-level helpers on paths: plain text work that never asks the
// disk, the same on both systems. What touches the disk is the OS layer's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// UTF-8 (or WTF-8) text to a native path.
Caminho de_utf8(std::string_view utf8);

// Valid UTF-8 form, or nullopt when the path holds an unpaired surrogate / invalid bytes.
std::optional<std::string> para_utf8(CaminhoView caminho);

// Display text: every unpaired surrogate or invalid byte sequence becomes U+FFFD.
std::string exibicao(CaminhoView caminho);

// The byte form used to sort names: WTF-8 on Windows (code point order), the raw bytes on POSIX.
std::string bytes_de_ordenacao(CaminhoView caminho);

// Appends a name: no separator is put after an empty path, a path ending in "\" or "/", or a
// bare drive such as "D:"; otherwise SEPARADOR goes between.
// On POSIX a UTF-8 name is already a native name, so one overload serves both.
Caminho juntar(CaminhoView pasta, CaminhoView nome);
#ifdef _WIN32
Caminho juntar(CaminhoView pasta, std::string_view nome_utf8);
#endif

// The "/"-separated parts of a relative UTF-8 path ("Documents/sub/a.txt"), each joined in turn
// as juntar joins a name: the same text makes the native path on both systems. An empty one adds
// nothing.
Caminho juntar_relativo(CaminhoView pasta, std::string_view relativo_utf8);

// Everything before the last separator (trailing separators ignored), or nullopt when the path
// has no parent part ("a", "C:\", "/").
std::optional<Caminho> pasta_mae(CaminhoView caminho);

// The last name of the path (trailing separators ignored).
Caminho nome_final(CaminhoView caminho);

// Components split at "\" and "/"; empty components and "." after the first are dropped.
std::vector<Caminho> componentes(CaminhoView caminho);

// Component-wise comparison without touching the disk: a drive letter ("C:") of the first
// component compares without regard to case, everything else exactly.
bool mesmo_caminho(CaminhoView a, CaminhoView b);

// True when the components of `pasta` are the first components of `caminho` (equal counts).
bool dentro_ou_igual(CaminhoView caminho, CaminhoView pasta);

}  // namespace rezudiz::plataforma
