/*
 * Writes an engine error as one flat JSON object. The tag and the kind's own fields are gathered
 * in a map first, then written in one pass, so the order of insertion does not matter: the map
 * sorts the keys.
 */
#include "nucleo/erro_json.hpp"

#include <map>
#include <string_view>

#include "json/json.hpp"

namespace nucleo {

namespace {

using Objeto = std::map<std::string_view, json::Valor>;  // ordered by the keys' bytes

void escrever_tag(Objeto& objeto, std::string_view tipo) { objeto["erro"] = json::Valor(tipo); }

// The keys are views, which is sound because they point at string literals. For sem_espaco,
// `precisa` goes in before `livre`, yet the text comes out as erro, livre, precisa.
void campos(Objeto& objeto, const rezudiz::Erro& erro) {
    using Tipo = rezudiz::Erro::Tipo;
    switch (erro.tipo()) {
        case Tipo::nao_existe:
        case Tipo::destino_dentro_da_origem:
            objeto["caminho"] = json::Valor(erro.caminho());
            break;
        case Tipo::leitura:
        case Tipo::gravacao:
            objeto["caminho"] = json::Valor(erro.caminho());
            objeto["mensagem"] = json::Valor(erro.mensagem());
            break;
        case Tipo::sem_espaco:
            objeto["precisa"] = json::Valor(erro.precisa());
            objeto["livre"] = json::Valor(erro.livre());
            break;
        case Tipo::pacote_invalido:
            objeto["motivo"] = json::Valor(erro.motivo());
            break;
        // These kinds carry only the tag.
        case Tipo::cancelado:
        case Tipo::nada_escolhido:
            break;
    }
}

}  // namespace

std::string erro_em_json(const rezudiz::Erro& erro) {
    Objeto objeto;
    escrever_tag(objeto, erro.nome());
    campos(objeto, erro);
    json::Escritor escritor;
    escritor.abrir_objeto();
    for (const auto& [chave, valor] : objeto) {
        escritor.chave(chave);
        escritor.valor(valor);
    }
    escritor.fechar_objeto();
    return escritor.tirar();
}

}  // namespace nucleo
