// The engine's one error type: eight kinds with their fields, made as values and turned into a
// sentence of the current language on demand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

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
    struct Cancelado {
        bool operator==(const Cancelado&) const = default;
    };
    struct NaoExiste {
        std::string caminho;
        bool operator==(const NaoExiste&) const = default;
    };
    struct Leitura {
        std::string caminho;
        std::string mensagem;
        bool operator==(const Leitura&) const = default;
    };
    struct Gravacao {
        std::string caminho;
        std::string mensagem;
        bool operator==(const Gravacao&) const = default;
    };
    struct DestinoDentroDaOrigem {
        std::string caminho;
        bool operator==(const DestinoDentroDaOrigem&) const = default;
    };
    struct SemEspaco {
        std::uint64_t precisa = 0;
        std::uint64_t livre = 0;
        bool operator==(const SemEspaco&) const = default;
    };
    // `motivo` is already in the language that was current when the error was made.
    struct PacoteInvalido {
        std::string motivo;
        bool operator==(const PacoteInvalido&) const = default;
    };
    struct NadaEscolhido {
        bool operator==(const NadaEscolhido&) const = default;
    };

    // In the order of the kinds; the index is stable.
    using Tipo = std::variant<Cancelado, NaoExiste, Leitura, Gravacao, DestinoDentroDaOrigem,
                              SemEspaco, PacoteInvalido, NadaEscolhido>;

    template <typename K>
    requires std::is_constructible_v<Tipo, K&&> Erro(K&& kind) : tipo_(std::forward<K>(kind)) {}

    // `leitura` / `gravacao` with the path's display text and the system error's text.
    static Erro de_leitura(const plataforma::Caminho& caminho, const plataforma::ErroSistema& erro);
    static Erro de_gravacao(const plataforma::Caminho& caminho,
                            const plataforma::ErroSistema& erro);
    // `gravacao` with the path's display text and the JSON error's text.
    static Erro de_serializacao(const plataforma::Caminho& caminho, const ErroJson& erro);

    const Tipo& tipo() const { return tipo_; }

    template <typename K>
    const K* como() const {
        return std::get_if<K>(&tipo_);
    }
    template <typename K>
    bool e() const {
        return std::holds_alternative<K>(tipo_);
    }

    // The kind's serialised name: "cancelado", "nao_existe", ... "nada_escolhido".
    std::string_view nome() const;

    // The sentence in the current language.
    std::string texto() const;

    bool operator==(const Erro&) const = default;

private:
    Tipo tipo_;
};

// The text of a JSON writer error: the description, then " at line L column C" when L is not 0.
std::string texto_do_erro_json(const ErroJson& erro);

}  // namespace rezudiz
