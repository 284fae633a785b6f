#include "fluent/fluent.hpp"

namespace fluent {

struct Padrao {};

Recurso analisar(std::string_view) { return {}; }

}  // namespace fluent
