#include "rezudiz/erro.hpp"

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"

namespace rezudiz {

namespace {

using idioma::Argumentos;

template <typename... F>
struct Visitante : F... {
    using F::operator()...;
};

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

Erro Erro::de_serializacao(const plataforma::Caminho& caminho, const ErroJson& erro) {
    return Gravacao{plataforma::exibicao(caminho), texto_do_erro_json(erro)};
}

std::string texto_do_erro_json(const ErroJson& erro) {
    if (erro.linha == 0) return erro.descricao;
    return erro.descricao + " at line " + std::to_string(erro.linha) + " column " +
           std::to_string(erro.coluna);
}

std::string_view Erro::nome() const {
    static constexpr std::string_view NOMES[] = {
        "cancelado",  "nao_existe",      "leitura",        "gravacao", "destino_dentro_da_origem",
        "sem_espaco", "pacote_invalido", "nada_escolhido",
    };
    return NOMES[tipo_.index()];
}

std::string Erro::texto() const {
    return std::visit(
        Visitante{
            [](const Cancelado&) { return traduzir("erro-cancelado"); },
            [](const NaoExiste& e) {
                return traduzir("erro-nao-existe", {{"caminho", e.caminho}});
            },
            [](const Leitura& e) {
                return traduzir("erro-leitura", {{"caminho", e.caminho}, {"mensagem", e.mensagem}});
            },
            [](const Gravacao& e) {
                return traduzir("erro-gravacao",
                                {{"caminho", e.caminho}, {"mensagem", e.mensagem}});
            },
            [](const DestinoDentroDaOrigem& e) {
                return traduzir("erro-destino-dentro", {{"caminho", e.caminho}});
            },
            [](const SemEspaco& e) {
                // Each size reads the current language afresh, as the lookup does.
                std::string precisa = tamanho(e.precisa);
                std::string livre = tamanho(e.livre);
                return traduzir("erro-sem-espaco", {{"precisa", precisa}, {"livre", livre}});
            },
            [](const PacoteInvalido& e) {
                return traduzir("erro-pacote-invalido", {{"motivo", e.motivo}});
            },
            [](const NadaEscolhido&) { return traduzir("erro-nada-escolhido"); },
        },
        tipo_);
}

}  // namespace rezudiz
