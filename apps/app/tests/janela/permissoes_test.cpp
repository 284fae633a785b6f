// The page's grant: the committed capability resolved against the host's operations, and what a
// differently written grant would allow.
#include <gtest/gtest.h>

#include "contexto/configuracao.hpp"
#include "contexto/permissoes.hpp"

namespace {

using namespace contexto;

// Turns a grant written as JSON into permissions and asks them which operation a window may run
// from which origin. resolver reports a grant that fails to resolve and goes on with empty
// permissions. The first test pins the program's own grant, the next ones try other grants and
// malformed ones, and the last exercises the window patterns alone.
Permissoes resolver(std::string_view json) {
    auto p = resolver_permissoes(json);
    EXPECT_TRUE(p.has_value()) << p.error();
    return p.value_or(Permissoes{});
}

TEST(Permissoes, AConcessaoDoProgramaPermiteOQueAPaginaUsaESoIsso) {
    // An empty page is enough, as nothing here depends on its files.
    const auto contexto = montar_contexto(PaginaEmbutida{});
    ASSERT_TRUE(contexto.has_value()) << contexto.error();
    const auto& p = contexto->permissoes;
    // Compared as a sequence with the iteration over `concedidas`, so the list has to stay in
    // alphabetical order.
    const std::vector<std::string> esperadas = {
        "dialogo|abrir",
        "dialogo|salvar",
        "evento|ouvir",
        "evento|parar",
        "janela|alternar_maximizar",
        "janela|alternar_maximizar_interno",
        "janela|arrastar",
        "janela|fechar",
        "janela|minimizar",
    };
    std::vector<std::string> concedidas;
    for (const auto& [op, concessoes] : p.concedidas) {
        concedidas.push_back(op);
        ASSERT_EQ(concessoes.size(), 1u) << op;
        EXPECT_EQ(concessoes[0].contexto, Origem::local);
        ASSERT_EQ(concessoes[0].janelas.size(), 1u);
        EXPECT_EQ(concessoes[0].janelas[0].texto(), "main");
    }
    EXPECT_EQ(concedidas, esperadas);
    EXPECT_TRUE(p.negadas.empty());
    // Ties the grant to the platform: an operation added there without a grant changes this count
    // and fails the test.
    EXPECT_EQ(operacoes_da_plataforma().size(), esperadas.size());

    // A permission holds for operation, window and origin together; changing the window or the
    // origin alone is enough to be refused.
    for (const auto& op : esperadas) {
        EXPECT_TRUE(p.permite(op, "main", Origem::local)) << op;
        EXPECT_FALSE(p.permite(op, "outra", Origem::local)) << op;
        EXPECT_FALSE(p.permite(op, "main", Origem::remota)) << op;
    }
    // Names match exactly: operations left out of the grant, one half of a name, or a trailing
    // space are all refused.
    for (std::string_view recusada :
         {"janela|maximizar", "janela|desmaximizar", "janela|definir_titulo", "dialogo|mensagem",
          "evento|emitir", "sobre", "janela|", "|fechar", "janela|fechar "}) {
        EXPECT_FALSE(p.permite(recusada, "main", Origem::local)) << recusada;
    }
}

TEST(Permissoes, ConjuntosPadraoEPermissoesAvulsas) {
    // Without the four window permissions only the drag region's double press is left.
    const auto so_padrao = resolver(R"({"janelas":["main"],"contexto":"local",
                                        "permissoes":["core:default"]})");
    EXPECT_TRUE(so_padrao.permite("janela|alternar_maximizar_interno", "main", Origem::local));
    EXPECT_TRUE(so_padrao.permite("evento|ouvir", "main", Origem::local));
    EXPECT_FALSE(so_padrao.permite("janela|fechar", "main", Origem::local));
    EXPECT_FALSE(so_padrao.permite("dialogo|abrir", "main", Origem::local));

    // `m*` takes in main, while `aux?` takes in aux1 but not aux12, because `?` stands for one
    // character. The explicit denial keeps evento|parar refused beside the default set that grants
    // evento|ouvir.
    const auto com_negacao = resolver(R"({"janelas":["m*", "aux?"],"contexto":"local",
        "permissoes":["evento:default","janela:permitir-fechar","evento:negar-parar"]})");
    EXPECT_TRUE(com_negacao.permite("evento|ouvir", "main", Origem::local));
    EXPECT_TRUE(com_negacao.permite("janela|fechar", "aux1", Origem::local));
    EXPECT_FALSE(com_negacao.permite("janela|fechar", "aux12", Origem::local));
    EXPECT_FALSE(com_negacao.permite("evento|parar", "main", Origem::local));
}

// The cases break one thing at a time: an unknown permission, an unknown set, a name without a
// colon, an empty window pattern, a wrong type, an unknown context, and JSON of the wrong shape or
// cut short. Each must give an error and not a smaller grant.
TEST(Permissoes, ConcessaoMalEscritaImpedeAPartida) {
    for (
        std::string_view ruim : {
            R"({"janelas":["main"],"contexto":"local","permissoes":["janela:permitir-maximizar"]})",
            R"({"janelas":["main"],"contexto":"local","permissoes":["menu:default"]})",
            R"({"janelas":["main"],"contexto":"local","permissoes":["janela"]})",
            R"({"janelas":[""],"contexto":"local","permissoes":[]})",
            R"({"janelas":"main","contexto":"local","permissoes":[]})",
            R"({"janelas":["main"],"contexto":"qualquer","permissoes":[]})",
            R"({"janelas":["main"],"contexto":"local","permissoes":[1]})",
            R"(["main"])",
            R"({"janelas":["main"],)",
        }) {
        EXPECT_FALSE(resolver_permissoes(ruim).has_value()) << ruim;
    }
}

// `*` matches any run, even an empty one, and `?` exactly one character; case counts and the whole
// label must match. For a*b*c on axxbyyc the stars take xx and yy; without the final c the last
// literal finds nothing and the match fails.
TEST(PadraoDeJanela, Glob) {
    const std::tuple<std::string_view, std::string_view, bool> casos[] = {
        {"main", "main", true},     {"main", "Main", false},
        {"main", "main2", false},   {"*", "", true},
        {"m*n", "main", true},      {"m*n", "mai", false},
        {"a*b*c", "axxbyyc", true}, {"a*b*c", "axxbyy", false},
        {"?", "", false},           {"??", "ab", true},
        {"*a", "bbba", true},       {"*a*", "xyz", false},
    };
    for (auto [padrao, rotulo, casa] : casos) {
        EXPECT_EQ(PadraoDeJanela::compilar(padrao)->casa(rotulo), casa) << padrao << " " << rotulo;
    }
}

}  // namespace
