// The results of the long commands as compact JSON, written in one pass into one buffer, keys in
// their fixed order; a program's empty version and publisher are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "rezudiz/medicao.hpp"
#include "rezudiz/pacote.hpp"
#include "rezudiz/receber.hpp"

namespace nucleo {

std::string medicao_em_json(const rezudiz::Medicao& medicao);
std::string pacote_pronto_em_json(const rezudiz::PacotePronto& pacote);
std::string ensaio_em_json(const rezudiz::Ensaio& ensaio);
std::string recebimento_em_json(const rezudiz::Recebimento& recebimento);

// Field writers shared by the results; each writes its key and value into the open object.
void categoria_em_json(json::Escritor& escritor, rezudiz::Categoria categoria);
void falhas_em_json(json::Escritor& escritor, const std::vector<rezudiz::Falha>& falhas);
void programas_em_json(json::Escritor& escritor, std::string_view chave,
                       const std::vector<rezudiz::Programa>& programas);
void firefox_em_json(json::Escritor& escritor, bool firefox);
void itens_favoritos_em_json(json::Escritor& escritor,
                             const std::vector<rezudiz::ItemFavoritos>& favoritos);
void caminhos_favoritos_em_json(json::Escritor& escritor,
                                const std::vector<std::string>& favoritos);

}  // namespace nucleo
