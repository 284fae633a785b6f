#include "fluent/fluent.hpp"

namespace fluent {

std::optional<Operandos> operandos(std::string_view) { return std::nullopt; }
Operandos operandos(double) { return {}; }
std::string_view categoria_plural(std::string_view, const Operandos&) { return "other"; }
std::string_view categoria_plural(std::string_view, double) { return "other"; }

}  // namespace fluent
