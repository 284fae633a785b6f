#include <brotli/decode.h>

#include <algorithm>
#include <memory>

#include "contexto/pagina_embutida.hpp"

namespace contexto {

std::expected<std::string, std::string> descomprimir(std::string_view brotli) {
    std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> estado(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
    if (!estado) return std::unexpected(std::string("brotli: out of memory"));

    // Nothing is cached: the buffer starts at the compressed size and grows fourfold as needed.
    // The page's text compresses about four to one, so its main module takes one growth, where
    // doubling took two or three, each a copy into fresh memory on the way to the first paint.
    // The growth leaves the new space unfilled: the decoder writes it.
    std::string saida;
    std::size_t capacidade = std::max<std::size_t>(brotli.size(), 64);
    std::size_t escrito = 0;
    std::size_t entrada_restante = brotli.size();
    auto* entrada = reinterpret_cast<const std::uint8_t*>(brotli.data());
    for (;;) {
        BrotliDecoderResult resultado{};
        saida.resize_and_overwrite(capacidade, [&](char* dados, std::size_t tamanho) {
            std::size_t saida_restante = tamanho - escrito;
            auto* proximo = reinterpret_cast<std::uint8_t*>(dados + escrito);
            resultado = BrotliDecoderDecompressStream(estado.get(), &entrada_restante, &entrada,
                                                      &saida_restante, &proximo, nullptr);
            escrito = tamanho - saida_restante;
            return escrito;
        });
        switch (resultado) {
            case BROTLI_DECODER_RESULT_SUCCESS:
                if (entrada_restante != 0) {
                    return std::unexpected(std::string("brotli: bytes after the stream"));
                }
                return saida;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
                capacidade *= 4;
                break;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
                return std::unexpected(std::string("brotli: truncated stream"));
            case BROTLI_DECODER_RESULT_ERROR:
                return std::unexpected(
                    std::string("brotli: ") +
                    BrotliDecoderErrorString(BrotliDecoderGetErrorCode(estado.get())));
        }
    }
}

}  // namespace contexto
