#include "contexto/configuracao.hpp"

namespace contexto {

std::optional<IconeRgba> icone_padrao() { return std::nullopt; }

}  // namespace contexto
