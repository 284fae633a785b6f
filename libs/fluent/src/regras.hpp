// Plural rules behind the public functions, for the bundle that picks its rules once.
#pragma once

#include <string>
#include <string_view>

#include "fluent/fluent.hpp"

namespace fluent {

// "pt_PT" for Portuguese of Portugal, else the lower-case language subtag ("pt", "ar", ...).
std::string chave_das_regras(std::string_view locale);
std::string_view categoria_pelas_regras(std::string_view chave, const Operandos& operandos);

}  // namespace fluent
