// Unicode 15.0 character properties and case mapping from tables generated at build time.
#pragma once

#include <string>
#include <string_view>

namespace texto {

// The White_Space property.
bool espaco_branco(char32_t codigo);

// The Alphabetic derived property.
bool alfabetico(char32_t codigo);

// General category Nd, Nl or No.
bool numerico(char32_t codigo);

bool alfanumerico(char32_t codigo);

// Full lower-case mapping of a string, Final_Sigma included. Invalid bytes become U+FFFD.
std::string minusculas(std::string_view utf8);

// Lowers A-Z only and leaves every other byte as it is, for names and tags whose case is ASCII.
std::string minusculas_ascii(std::string_view bytes);

// Removes White_Space from both ends; the result views into the input.
std::string_view aparar(std::string_view utf8);

}  // namespace texto
