#include "contexto/configuracao.hpp"

namespace contexto {

// The program file's own icon resource, read as the shell does.
std::optional<nucleo::IconeRgba> icone_padrao() { return nucleo::icone_padrao(); }

}  // namespace contexto
