/*
 * Turns failures into error values, and error values into either a fixed identifier or a sentence
 * for the user. The factories capture the path and the cause when the failure happens, while the
 * sentence around them is looked up only when texto() runs. A language change in between therefore
 * alters the sentence but not the captured cause. nome() bypasses translation, so its result is
 * the same in every language.
 */
#include "rezudiz/erro.hpp"

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"

namespace rezudiz {

namespace {

using idioma::Argumentos;

std::string traduzir(std::string_view id, Argumentos args = {}) {
    return idioma::traduzir(idioma::idioma_atual(), id, args);
}

std::string tamanho(std::uint64_t bytes) {
    return idioma::formatar_tamanho(idioma::idioma_atual(), bytes);
}

}  // namespace

Erro Erro::de_leitura(const plataforma::Caminho& caminho, const plataforma::ErroSistema& erro) {
    return Leitura{plataforma::exibicao(caminho), plataforma::texto_do_erro(erro)};
}

Erro Erro::de_gravacao(const plataforma::Caminho& caminho, const plataforma::ErroSistema& erro) {
    return Gravacao{plataforma::exibicao(caminho), plataforma::texto_do_erro(erro)};
}

// A serialization failure becomes a Gravacao, with the JSON description and position in place of
// the system's message.
Erro Erro::de_serializacao(const plataforma::Caminho& caminho, const ErroJson& erro) {
    return Gravacao{plataforma::exibicao(caminho), texto_do_erro_json(erro)};
}

std::string texto_do_erro_json(const ErroJson& erro) {
    if (erro.linha == 0) return erro.descricao;
    return erro.descricao + " at line " + std::to_string(erro.linha) + " column " +
           std::to_string(erro.coluna);
}

std::string_view Erro::nome() const {
    // Indexed by the numeric value of tipo_: the order must match the enumerators, and one added
    // without a name here would read past the end.
    static constexpr std::string_view NOMES[] = {
        "cancelado",  "nao_existe",      "leitura",        "gravacao", "destino_dentro_da_origem",
        "sem_espaco", "pacote_invalido", "nada_escolhido",
    };
    return NOMES[static_cast<std::size_t>(tipo_)];
}

std::string Erro::texto() const {
    switch (tipo_) {
        case Tipo::cancelado:
            return traduzir("erro-cancelado");
        case Tipo::nao_existe:
            return traduzir("erro-nao-existe", {{"caminho", caminho_}});
        case Tipo::leitura:
            return traduzir("erro-leitura", {{"caminho", caminho_}, {"mensagem", mensagem_}});
        case Tipo::gravacao:
            return traduzir("erro-gravacao", {{"caminho", caminho_}, {"mensagem", mensagem_}});
        case Tipo::destino_dentro_da_origem:
            return traduzir("erro-destino-dentro", {{"caminho", caminho_}});
        case Tipo::sem_espaco: {
            // Each size reads the current language afresh, as the lookup does.
            std::string precisa = tamanho(precisa_);
            std::string livre = tamanho(livre_);
            return traduzir("erro-sem-espaco", {{"precisa", precisa}, {"livre", livre}});
        }
        case Tipo::pacote_invalido:
            return traduzir("erro-pacote-invalido", {{"motivo", motivo_}});
        case Tipo::nada_escolhido:
            return traduzir("erro-nada-escolhido");
    }
    // Reached only when tipo_ matches no case above; the text is then empty.
    return {};
}

}  // namespace rezudiz
