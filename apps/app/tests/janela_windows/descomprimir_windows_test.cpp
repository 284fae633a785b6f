// The Windows build's table holds zlib streams: the decoder against zlib's own compressor.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "contexto/pagina_embutida.hpp"

namespace {

// Feeds contexto::descomprimir with streams made by zlib's compress2. The first test sends texts
// of many sizes through comprimir and back, and the second damages a stream or replaces it and
// expects an error. compressBound gives the worst-case size, and compress2 then lowers it to the
// real one, which is why the result is resized.
std::string comprimir(const std::string& dados) {
    uLongf tamanho = compressBound(static_cast<uLong>(dados.size()));
    std::string saida(tamanho, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(saida.data()), &tamanho,
                        reinterpret_cast<const Bytef*>(dados.data()),
                        static_cast<uLong>(dados.size()), 9),
              Z_OK);
    saida.resize(tamanho);
    return saida;
}

std::string texto_de(std::size_t n) {
    std::string s;
    // Moves 15 letters at a time, since 7919 % 26 is 15: the text starts "a", "p", "e". It is the
    // same on each run.
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + (i * 7919 % 26));
    return s;
}

TEST(DescomprimirWindows, DevolveOsBytesDeQualquerTamanho) {
    // Around the buffer's first size (the stream's own, at least 64) and its fourfold growths.
    for (std::size_t n : {0u, 1u, 63u, 64u, 65u, 255u, 256u, 257u, 4096u, 1u << 20}) {
        const std::string dados = texto_de(n);
        const auto lido = contexto::descomprimir(comprimir(dados));
        ASSERT_TRUE(lido) << n << ": " << lido.error();
        EXPECT_EQ(*lido, dados) << n;
    }
}

TEST(DescomprimirWindows, UmFluxoCortadoOuComSobraEErro) {
    const std::string fluxo = comprimir(texto_de(10000));
    // A zlib stream ends with a four-byte checksum. Cutting three bytes leaves the data whole and
    // only the checksum incomplete, which must still be an error.
    EXPECT_FALSE(contexto::descomprimir(fluxo.substr(0, fluxo.size() - 3)));
    EXPECT_FALSE(contexto::descomprimir(fluxo + "x"));
    EXPECT_FALSE(contexto::descomprimir("isto não é zlib"));
    EXPECT_FALSE(contexto::descomprimir(""));
}

}  // namespace
