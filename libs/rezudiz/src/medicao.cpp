/*
 * Builds the per-category totals of a profile by scanning, not copying. Each file category is
 * scanned and reduced to one row of count and bytes; rows for bookmarks and programs follow, in
 * that order. A failed scan ends the whole measurement, so no partial result is returned.
 */
#include "rezudiz/medicao.hpp"

#include <utility>

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"

namespace rezudiz::varredura {

namespace {

CategoriaMedida linha(const PastasDoPerfil& pastas, Categoria categoria, std::uint64_t arquivos,
                      std::uint64_t bytes) {
    auto origem = perfil::pasta_de_origem(pastas, categoria);
    // A category without a source folder still gets its row, with an empty path.
    return {categoria, idioma::frase(id_da_categoria(categoria)),
            origem ? plataforma::exibicao(*origem) : std::string(), arquivos, bytes};
}

}  // namespace

std::expected<Medicao, Erro> medir_perfil(const PastasDoPerfil& pastas) {
    Medicao medicao;
    for (auto categoria : CATEGORIAS) {
        if (!e_categoria_de_arquivos(categoria)) continue;
        // Each scan's list lives only in this iteration, so memory does not grow with the
        // number of files on the computer.
        auto varredura = varrer_categoria(pastas, categoria);
        if (!varredura) return std::unexpected(std::move(varredura.error()));
        std::uint64_t bytes = 0;
        // Items of 100 and 250 bytes give a row of 2 files and 350 bytes.
        for (const auto& item : varredura->itens) bytes += item.tamanho;
        medicao.categorias.push_back(linha(pastas, categoria, varredura->itens.size(), bytes));
        medicao.ignorados += varredura->ignorados;
    }

    auto favoritos = favoritos::coletar_favoritos(pastas);
    std::uint64_t links = 0;
    for (const auto& fonte : favoritos.fontes) links += fonte.quantidade;
    // The count here is links, not files: sources holding 30 and 12 give 42, with bytes left at 0.
    medicao.categorias.push_back(linha(pastas, Categoria::favoritos, links, 0));

    medicao.programas = programas::listar_programas();
    medicao.categorias.push_back(linha(pastas, Categoria::programas, medicao.programas.size(), 0));

    medicao.computador = perfil::nome_do_computador();
    // Moved only after the loop above has summed the sources.
    medicao.favoritos = std::move(favoritos.fontes);
    medicao.firefox = favoritos.firefox;
    return medicao;
}

}  // namespace rezudiz::varredura
