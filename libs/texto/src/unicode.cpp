#include "texto/unicode.hpp"

namespace texto {

bool espaco_branco(char32_t) { return false; }
bool alfabetico(char32_t) { return false; }
bool numerico(char32_t) { return false; }
bool alfanumerico(char32_t c) { return alfabetico(c) || numerico(c); }
std::string minusculas(std::string_view s) { return std::string(s); }
std::string_view aparar(std::string_view s) { return s; }

}  // namespace texto
