#include "contexto/pagina_embutida.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace contexto {

namespace {

template <typename T>
const T* buscar_por_chave(std::span<const T> tabela, std::string_view chave) {
    auto it = std::lower_bound(tabela.begin(), tabela.end(), chave,
                               [](const T& e, std::string_view c) { return e.chave < c; });
    if (it == tabela.end() || it->chave != chave) return nullptr;
    return &*it;
}

}  // namespace

const Recurso* PaginaEmbutida::buscar(std::string_view chave) const {
    return buscar_por_chave(recursos, chave);
}

std::vector<std::string_view> PaginaEmbutida::hashes_do_documento(std::string_view chave) const {
    std::vector<std::string_view> fontes(hashes_dos_scripts.begin(), hashes_dos_scripts.end());
    if (const auto* proprio = buscar_por_chave(hashes_por_documento, chave)) {
        fontes.insert(fontes.end(), proprio->fontes.begin(), proprio->fontes.end());
    }
    return fontes;
}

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
