// Reads any bytes as JSON; what reads must write back to a text that reads to the same value,
// and the pull reader must agree with the tree reader on success or failure. What reads as a
// bookmarks document is also counted and converted to HTML.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json/json.hpp"
#include "rezudiz/favoritos.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
    auto valor = json::ler(texto);

    json::Leitor leitor(texto);
    bool leu = false;
    for (;;) {
        auto t = leitor.proximo();
        if (!t) {
            if (!valor && t.error() != valor.error()) std::abort();
            break;
        }
        if (t->evento == json::Evento::fim) {
            leu = true;
            break;
        }
    }
    if (leu != valor.has_value()) std::abort();
    if (!valor) return 0;

    for (auto estilo : {json::Estilo::compacto, json::Estilo::bonito}) {
        auto escrito = json::escrever(*valor, estilo);
        auto relido = json::ler(escrito);
        if (!relido || !(*relido == *valor)) {
            // NaN never compares equal; nothing the reader makes is NaN, so this is a fault.
            std::abort();
        }
    }
    if (auto documento = rezudiz::favoritos::ler_documento(texto)) {
        auto html = rezudiz::favoritos::documento_em_html(*documento);
        if (!html.ends_with("</DL><p>\n")) std::abort();
        if (documento->e_lista()) (void)rezudiz::favoritos::contar_links(documento->lista());
    }
    return 0;
}
