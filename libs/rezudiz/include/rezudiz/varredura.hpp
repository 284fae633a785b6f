// The scan of one file category: every file below the category folder, sorted, and the counts of
// what was left out and why. It only reads and follows no link.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "rezudiz/caminho.hpp"
#include "rezudiz/erro.hpp"
#include "rezudiz/perfil.hpp"

namespace rezudiz {

struct ArquivoAchado {
    plataforma::Caminho caminho;  // the folder joined with the exact names the system listed
    std::string relativo;         // names below the category folder joined by "/", in UTF-8
    std::uint64_t tamanho = 0;

    bool operator==(const ArquivoAchado&) const = default;
};

struct Ignorados {
    std::uint64_t so_na_nuvem = 0;
    std::uint64_t atalhos_de_pasta = 0;
    std::uint64_t sistema = 0;
    std::uint64_t sem_acesso = 0;

    Ignorados& operator+=(const Ignorados& outros);
    bool operator==(const Ignorados&) const = default;
};

struct Varredura {
    std::vector<ArquivoAchado> itens;  // in `relativo` byte order
    Ignorados ignorados;

    bool operator==(const Varredura&) const = default;
};

namespace varredura {

// Fails only with `leitura` when the category folder exists but its own metadata cannot be read.
std::expected<Varredura, Erro> varrer_categoria(const PastasDoPerfil& pastas, Categoria categoria);

// desktop.ini, thumbs.db, ehthumbs.db, .ds_store, "~$..." and "*.tmp", "*.crdownload",
// "*.partial", with only A-Z lowered.
bool e_arquivo_de_sistema(std::string_view nome);

// Ends in ".pst", ASCII letter case ignored.
bool e_arquivo_pst(std::string_view nome);

// The source folders of the other user folders (categories 0 to 5) that lie strictly inside
// `pasta`; empty for the mail category.
std::vector<plataforma::Caminho> pastas_de_outras_categorias(const PastasDoPerfil& pastas,
                                                             Categoria categoria,
                                                             const plataforma::Caminho& pasta);

}  // namespace varredura

}  // namespace rezudiz
