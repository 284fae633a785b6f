#include "rezudiz/idioma.hpp"

namespace rezudiz::idioma {

const std::array<Idioma, 9> IDIOMAS = {{
    {"pt-BR", "Português (Brasil)"},
    {"pt-PT", "Português (Portugal)"},
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"it", "Italiano"},
    {"ja", "日本語"},
    {"ar", "العربية"},
}};

const std::array<TextoFtl, 9> TEXTOS_FTL = {};

std::string traduzir(std::string_view, std::string_view id, const Argumentos&) {
    return std::string(id);
}

std::string frase(std::string_view id) { return traduzir(idioma_atual(), id); }

std::string_view escolher_idioma(std::string_view) { return IDIOMA_BASE; }

std::string_view trocar_idioma(std::string_view tag) { return escolher_idioma(tag); }

std::string_view idioma_atual() { return IDIOMA_BASE; }

std::string formatar_tamanho(std::string_view, std::uint64_t bytes) {
    return std::to_string(bytes) + " bytes";
}

std::string formatar_inteiro(std::string_view, std::uint64_t n) { return std::to_string(n); }

}  // namespace rezudiz::idioma
