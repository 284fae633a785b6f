// Reads any bytes as the arguments of a page call, the way the long and short commands read
// them: each read either gives its value or a rejection naming the key and the command, and a
// rejection always survives the trip through JSON that the page receives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "nucleo/argumentos.hpp"

namespace {

void conferir_rejeicao(const std::string& rejeicao, std::string_view chave) {
    std::string prefixo = "invalid args `" + std::string(chave) + "` for command `preparar`: ";
    if (!rejeicao.starts_with(prefixo)) std::abort();
    std::string escrito;
    json::escrever_texto(escrito, rejeicao);
    auto lido = json::ler(escrito);
    if (!lido || !lido->e_texto() || lido->texto() != rejeicao) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    nucleo::Argumentos argumentos("preparar", texto);
    auto valor = json::ler(texto, json::LIMITE_PADRAO, json::Surrogados::wtf8);
    const json::Valor* lista = valor ? valor->buscar("categorias") : nullptr;

    auto categorias = argumentos.categorias("categorias");
    if (categorias) {
        // Every element became one category, in order.
        if (lista == nullptr || !lista->e_lista() || lista->lista().size() != categorias->size())
            std::abort();
    } else {
        conferir_rejeicao(categorias.error(), "categorias");
    }
    for (std::string_view chave : {"destino", "pacote", "caminho"}) {
        auto lido = argumentos.texto(chave);
        const json::Valor* esperado = valor ? valor->buscar(chave) : nullptr;
        if (lido) {
            if (esperado == nullptr || !esperado->e_texto() || esperado->texto() != *lido)
                std::abort();
        } else {
            conferir_rejeicao(lido.error(), chave);
        }
    }
    return 0;
}
