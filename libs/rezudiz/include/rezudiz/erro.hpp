// The engine's one error type: eight kinds with their fields, made as values and turned into a
// sentence of the current language on demand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "rezudiz/caminho.hpp"

namespace rezudiz {

namespace plataforma {
struct ErroSistema;
}

// What a JSON writer reports: a description and, when it has one, the place (line 0 = none,
// as for a failed write, whose description is then the system error's text).
struct ErroJson {
    std::string descricao;
    std::uint64_t linha = 0;
    std::uint64_t coluna = 0;
};

class Erro {
public:
    // The kinds, in their fixed order.
    enum class Tipo : std::uint8_t {
        cancelado,
        nao_existe,
        leitura,
        gravacao,
        destino_dentro_da_origem,
        sem_espaco,
        pacote_invalido,
        nada_escolhido,
    };

    // One struct per kind, to make an Erro with its fields: `return Erro::NaoExiste{caminho};`.
    struct Cancelado {};
    struct NaoExiste {
        std::string caminho;
    };
    struct Leitura {
        std::string caminho;
        std::string mensagem;
    };
    struct Gravacao {
        std::string caminho;
        std::string mensagem;
    };
    struct DestinoDentroDaOrigem {
        std::string caminho;
    };
    struct SemEspaco {
        std::uint64_t precisa = 0;
        std::uint64_t livre = 0;
    };
    // `motivo` is already in the language that was current when the error was made.
    struct PacoteInvalido {
        std::string motivo;
    };
    struct NadaEscolhido {};

    Erro(Cancelado) : tipo_(Tipo::cancelado) {}
    Erro(NaoExiste e) : tipo_(Tipo::nao_existe), caminho_(std::move(e.caminho)) {}
    Erro(Leitura e)
        : tipo_(Tipo::leitura), caminho_(std::move(e.caminho)), mensagem_(std::move(e.mensagem)) {}
    Erro(Gravacao e)
        : tipo_(Tipo::gravacao), caminho_(std::move(e.caminho)), mensagem_(std::move(e.mensagem)) {}
    Erro(DestinoDentroDaOrigem e)
        : tipo_(Tipo::destino_dentro_da_origem), caminho_(std::move(e.caminho)) {}
    Erro(SemEspaco e) : tipo_(Tipo::sem_espaco), precisa_(e.precisa), livre_(e.livre) {}
    Erro(PacoteInvalido e) : tipo_(Tipo::pacote_invalido), motivo_(std::move(e.motivo)) {}
    Erro(NadaEscolhido) : tipo_(Tipo::nada_escolhido) {}

    // `leitura` / `gravacao` with the path's display text and the system error's text.
    static Erro de_leitura(const plataforma::Caminho& caminho, const plataforma::ErroSistema& erro);
    static Erro de_gravacao(const plataforma::Caminho& caminho,
                            const plataforma::ErroSistema& erro);
    // `gravacao` with the path's display text and the JSON error's text.
    static Erro de_serializacao(const plataforma::Caminho& caminho, const ErroJson& erro);

    Tipo tipo() const { return tipo_; }

    // The fields; each is empty (or 0) for the kinds that do not have it.
    const std::string& caminho() const { return caminho_; }
    const std::string& mensagem() const { return mensagem_; }
    const std::string& motivo() const { return motivo_; }
    std::uint64_t precisa() const { return precisa_; }
    std::uint64_t livre() const { return livre_; }

    // The kind's serialised name: "cancelado", "nao_existe", ... "nada_escolhido".
    std::string_view nome() const;

    // The sentence in the current language.
    std::string texto() const;

    bool operator==(const Erro&) const = default;

private:
    // Plain fields rather than a variant: the kinds are few and small, and g++ 12 warns
    // falsely about moving a variant of strings out of std::expected.
    Tipo tipo_;
    std::string caminho_;
    std::string mensagem_;
    std::string motivo_;
    std::uint64_t precisa_ = 0;
    std::uint64_t livre_ = 0;
};

// The text of a JSON writer error: the description, then " at line L column C" when L is not 0.
std::string texto_do_erro_json(const ErroJson& erro);

}  // namespace rezudiz
