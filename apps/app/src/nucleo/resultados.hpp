// The results of the long commands as compact JSON, written in one pass into one buffer, keys in
// their fixed order; a program's empty version and publisher are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "rezudiz/medicao.hpp"

namespace nucleo {

std::string medicao_em_json(const rezudiz::Medicao& medicao);

// Field writers shared by the results; each writes its key and value into the open object.
void categoria_em_json(json::Escritor& escritor, rezudiz::Categoria categoria);
void programas_em_json(json::Escritor& escritor, std::string_view chave,
                       const std::vector<rezudiz::Programa>& programas);
void firefox_em_json(json::Escritor& escritor, bool firefox);

}  // namespace nucleo
