#include "texto/utf.hpp"

namespace texto {

bool utf8_valido(std::string_view) { return false; }
std::optional<std::u16string> utf8_para_utf16(std::string_view) { return std::nullopt; }
std::optional<std::string> utf16_para_utf8(std::u16string_view) { return std::nullopt; }
std::string utf16_para_exibicao(std::u16string_view) { return {}; }
std::string utf8_para_exibicao(std::string_view) { return {}; }
std::string utf16_para_wtf8(std::u16string_view) { return {}; }
std::u16string wtf8_para_utf16(std::string_view) { return {}; }
void acrescentar_utf8(std::string&, char32_t) {}
char32_t proximo_codigo(std::string_view, std::size_t& pos) {
    ++pos;
    return U'\uFFFD';
}
std::u32string utf8_para_codigos(std::string_view) { return {}; }
std::string codigos_para_utf8(std::u32string_view) { return {}; }

}  // namespace texto
