// Conversions between UTF-8, UTF-16 and WTF-8, and display text with U+FFFD.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace texto {

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool utf8_valido(std::string_view bytes);

// nullopt when the input is not valid UTF-8.
std::optional<std::u16string> utf8_para_utf16(std::string_view bytes);

// nullopt when the input holds an unpaired surrogate.
std::optional<std::string> utf16_para_utf8(std::u16string_view unidades);

// Text for showing to a person: each unpaired surrogate becomes U+FFFD.
std::string utf16_para_exibicao(std::u16string_view unidades);

// Text for showing to a person: one U+FFFD per maximal invalid subpart.
std::string utf8_para_exibicao(std::string_view bytes);

// WTF-8 keeps unpaired surrogates as 3-byte sequences, so any UTF-16 name survives the trip.
// When reading, bytes that are neither UTF-8 nor an encoded surrogate give U+FFFD, one per
// maximal subpart.
std::string utf16_para_wtf8(std::u16string_view unidades);
std::u16string wtf8_para_utf16(std::string_view bytes);

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF give U+FFFD.
void acrescentar_utf8(std::string& destino, char32_t codigo);

// Decodes the code point at pos and advances pos past it. An invalid sequence gives U+FFFD
// and advances past its maximal subpart. At or past the end it gives U+FFFD and leaves pos.
char32_t proximo_codigo(std::string_view s, std::size_t& pos);

// Invalid bytes become U+FFFD, one per maximal subpart.
std::u32string utf8_para_codigos(std::string_view bytes);
// Surrogates and values above U+10FFFF become U+FFFD.
std::string codigos_para_utf8(std::u32string_view codigos);

}  // namespace texto
