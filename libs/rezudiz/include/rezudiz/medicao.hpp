// The measurement of the old PC behind `analisar`: nine rows of counts, what the scans left out,
// the browser profiles with bookmarks, Firefox's presence, the programs and the computer's name.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "rezudiz/erro.hpp"
#include "rezudiz/favoritos.hpp"
#include "rezudiz/perfil.hpp"
#include "rezudiz/programas.hpp"
#include "rezudiz/varredura.hpp"

namespace rezudiz {

struct CategoriaMedida {
    Categoria categoria = Categoria::area_de_trabalho;
    std::string nome;   // display name in the current language
    std::string pasta;  // the source folder's display text; empty without one
    std::uint64_t arquivos = 0;
    std::uint64_t bytes = 0;

    bool operator==(const CategoriaMedida&) const = default;
};

struct Medicao {
    std::string computador;
    std::vector<CategoriaMedida> categorias;  // always nine, in category order
    Ignorados ignorados;                      // summed over the seven file scans
    std::vector<FonteFavoritos> favoritos;
    bool firefox = false;
    std::vector<Programa> programas;

    bool operator==(const Medicao&) const = default;
};

namespace varredura {

// Fails only with the error of a category scan; holds one category's file list at a time.
std::expected<Medicao, Erro> medir_perfil(const PastasDoPerfil& pastas);

}  // namespace varredura

}  // namespace rezudiz
