// The error object a failed long command is rejected with: "erro" holds the kind, the other keys
// its fields, all written in the byte order of the keys.
#pragma once

#include <string>

#include "rezudiz/erro.hpp"

namespace nucleo {

// Compact JSON: {"caminho":...,"erro":"leitura","mensagem":...}, {"erro":"sem_espaco",
// "livre":N,"precisa":N}, {"erro":"cancelado"}.
std::string erro_em_json(const rezudiz::Erro& erro);

}  // namespace nucleo
