/*
 * Finds page resources and script hashes by key through one shared binary search, which needs both
 * tables sorted by chave in ascending order.
 */
#include "contexto/pagina_embutida.hpp"

#include <algorithm>

namespace contexto {

namespace {

template <typename T>
const T* buscar_por_chave(std::span<const T> tabela, std::string_view chave) {
    auto it = std::lower_bound(tabela.begin(), tabela.end(), chave,
                               [](const T& e, std::string_view c) { return e.chave < c; });
    // lower_bound stops at the first key not below the wanted one: seeking "b" among "a" and "c"
    // lands on "c".
    if (it == tabela.end() || it->chave != chave) return nullptr;
    return &*it;
}

}  // namespace

const Recurso* PaginaEmbutida::buscar(std::string_view chave) const {
    return buscar_por_chave(recursos, chave);
}

std::vector<std::string_view> PaginaEmbutida::hashes_do_documento(std::string_view chave) const {
    std::vector<std::string_view> fontes(hashes_dos_scripts.begin(), hashes_dos_scripts.end());
    // A document without an entry still gets the common hashes.
    if (const auto* proprio = buscar_por_chave(hashes_por_documento, chave)) {
        fontes.insert(fontes.end(), proprio->fontes.begin(), proprio->fontes.end());
    }
    return fontes;
}

}  // namespace contexto
