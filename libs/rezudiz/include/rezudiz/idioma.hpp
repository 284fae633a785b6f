// The engine's message service: texts by id in nine languages, the current message language,
// and the way each language writes sizes and counts.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rezudiz::idioma {

struct Idioma {
    std::string_view codigo;
    std::string_view nome;
};

inline constexpr std::string_view IDIOMA_BASE = "pt-BR";

// The nine languages in their fixed order (the receive plan walks them in this order).
extern const std::array<Idioma, 9> IDIOMAS;

// One built-in catalogue: the language code and the whole FTL text, byte for byte.
struct TextoFtl {
    std::string_view codigo;
    std::string_view texto;
};

// The catalogues compiled into the program, in the order of IDIOMAS.
extern const std::array<TextoFtl, 9> TEXTOS_FTL;

using Valor = std::variant<std::string, double>;
using Argumentos = std::vector<std::pair<std::string, Valor>>;

// Thrown by traduzir when the built-in catalogues are broken: a fault of the program's own data,
// never of anything a user does, so it is a logic error and not an Erro.
class CatalogoDefeituoso : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Falls back to the pt-BR text, then to the id itself. A missing argument is written as
// "{$name}".
std::string traduzir(std::string_view idioma, std::string_view id, const Argumentos& args = {});

// traduzir in the current language, without arguments.
std::string frase(std::string_view id);

// Any language tag to one of the nine codes.
std::string_view escolher_idioma(std::string_view tag);

// Makes the language of the tag current; returns its code.
std::string_view trocar_idioma(std::string_view tag);

// The current language; a view of one of the nine constant codes.
std::string_view idioma_atual();

std::string formatar_tamanho(std::string_view idioma, std::uint64_t bytes);

std::string formatar_inteiro(std::string_view idioma, std::uint64_t n);

}  // namespace rezudiz::idioma
