// The Windows build's table holds zlib streams: Debian's mingw-w64 has zlib and no Brotli.
#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "contexto/pagina_embutida.hpp"

namespace contexto {

std::expected<std::string, std::string> descomprimir(std::string_view comprimido) {
    z_stream fluxo{};
    if (inflateInit(&fluxo) != Z_OK) return std::unexpected(std::string("zlib: out of memory"));
    fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimido.data()));
    fluxo.avail_in = static_cast<uInt>(comprimido.size());

    // As with Brotli: the buffer starts at the compressed size and grows fourfold, unfilled.
    std::string saida;
    std::size_t capacidade = std::max<std::size_t>(comprimido.size(), 64);
    std::size_t escrito = 0;
    for (;;) {
        int resultado = Z_OK;
        saida.resize_and_overwrite(capacidade, [&](char* dados, std::size_t tamanho) {
            fluxo.next_out = reinterpret_cast<Bytef*>(dados + escrito);
            fluxo.avail_out = static_cast<uInt>(tamanho - escrito);
            resultado = inflate(&fluxo, Z_NO_FLUSH);
            escrito = tamanho - fluxo.avail_out;
            return escrito;
        });
        const bool falta_espaco =
            (resultado == Z_OK || resultado == Z_BUF_ERROR) && fluxo.avail_out == 0;
        if (resultado == Z_STREAM_END && fluxo.avail_in == 0) break;
        if (!falta_espaco) {
            const std::string porque = fluxo.msg ? fluxo.msg : "truncated or damaged stream";
            inflateEnd(&fluxo);
            return std::unexpected("zlib: " + porque);
        }
        capacidade *= 4;
    }
    inflateEnd(&fluxo);
    return saida;
}

}  // namespace contexto
