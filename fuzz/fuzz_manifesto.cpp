// Reads any bytes as a package manifest. A failure must be placed inside the text; what reads
// must write back to a text that reads to the same record and writes to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rezudiz/manifesto.hpp"

namespace {

// The offset that a line and column name, or past the end when they name no place in the text.
std::size_t deslocamento(std::string_view texto, std::size_t linha, std::size_t coluna) {
    std::size_t inicio = 0;
    for (std::size_t l = 1; l < linha; ++l) {
        auto quebra = texto.find('\n', inicio);
        if (quebra == std::string_view::npos) return texto.size() + 1;
        inicio = quebra + 1;
    }
    auto quebra = texto.find('\n', inicio);
    if (quebra != std::string_view::npos && inicio + coluna > quebra) return texto.size() + 1;
    return inicio + coluna;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
    auto lido = rezudiz::manifesto::manifesto_de_json(texto);
    if (!lido) {
        const auto& e = lido.error();
        if (e.linha < 1 || deslocamento(texto, e.linha, e.coluna) > texto.size()) std::abort();
        if (!e.texto().ends_with(" column " + std::to_string(e.coluna))) std::abort();
        return 0;
    }
    auto escrito = rezudiz::manifesto::manifesto_em_json(*lido);
    if (!escrito) std::abort();  // every string the reader gives is UTF-8
    auto relido = rezudiz::manifesto::manifesto_de_json(*escrito);
    if (!relido || !(*relido == *lido)) std::abort();
    auto de_novo = rezudiz::manifesto::manifesto_em_json(*relido);
    if (!de_novo || *de_novo != *escrito) std::abort();
    return 0;
}
