// The application context: the configured values, the version, and the page it carries.
#include <gtest/gtest.h>

#include "contexto/configuracao.hpp"
#include "ulvane/versao.hpp"

namespace contexto {
// Builds the application context from a small test page and compares it with literal expectations.
// The first test covers the configured window, the version constants and the page table, the
// second decodes the icon down to single alpha bytes, and the third runs the version parser over
// accepted and refused texts. The tests share no state, since those that need a context build
// their own.
PaginaEmbutida pagina_de_teste();
}

namespace {

using namespace contexto;

TEST(Contexto, ConfiguracaoDoPrograma) {
    const auto contexto = montar_contexto(pagina_de_teste());
    // Stops here on failure, because the lines below dereference the result.
    ASSERT_TRUE(contexto.has_value()) << contexto.error();
    const auto& c = contexto->configuracao;
    EXPECT_EQ(c.nome_do_produto, "Ulvane Trasmov");
    EXPECT_EQ(c.versao, ULVANE_VERSAO);
    // Pins the length alone: an edit that keeps 97 characters passes.
    EXPECT_EQ(c.politica_de_conteudo.size(), 97u);
    ASSERT_EQ(c.janelas.size(), 1u);
    const auto& j = c.janelas[0];
    EXPECT_EQ(j.rotulo, "main");
    EXPECT_EQ(j.titulo, "Ulvane Trasmov");
    EXPECT_EQ(std::tuple(j.largura, j.altura, j.largura_minima, j.altura_minima),
              std::tuple(1280, 800, 1024, 560));
    EXPECT_TRUE(j.centralizada);
    EXPECT_TRUE(j.redimensionavel);
    EXPECT_FALSE(j.moldura_do_sistema);
    EXPECT_FALSE(j.recebe_arquivos_soltos);

    EXPECT_EQ(contexto->pacote.versao, (VersaoSemantica{ULVANE_VERSAO_MAIOR, ULVANE_VERSAO_MENOR,
                                                        ULVANE_VERSAO_CORRECAO, "", ""}));
    EXPECT_EQ(contexto->pacote.nome_do_pacote, "ulvane-trasmov-app");
    // Compares addresses, not contents: the context must point at the same table that a second
    // call returns.
    EXPECT_EQ(contexto->pagina.recursos.data(), pagina_de_teste().recursos.data());
}

// The picture of the installer icons, decoded: opaque in the middle, transparent in a corner.
TEST(Contexto, IconeDaJanela) {
    const auto icone = montar_contexto(pagina_de_teste())->icone;
    ASSERT_TRUE(icone.has_value());
    EXPECT_EQ(icone->largura, 128u);
    EXPECT_EQ(icone->altura, 128u);
    ASSERT_EQ(icone->rgba.size(), 128u * 128u * 4u);
    // Four bytes a pixel, row by row, alpha last: (64, 64) reads byte (64 * 128 + 64) * 4 + 3 =
    // 33027.
    const auto alfa = [&](std::size_t x, std::size_t y) {
        return icone->rgba[(y * 128 + x) * 4 + 3];
    };
    EXPECT_EQ(alfa(64, 64), 255);
    EXPECT_EQ(alfa(0, 0), 0);
}

TEST(Contexto, VersaoSemantica) {
    EXPECT_EQ(ler_versao("10.0.3-rc.1+abc.5").value(),
              (VersaoSemantica{10, 0, 3, "rc.1", "abc.5"}));
    EXPECT_EQ(ler_versao("0.0.0+x").value(), (VersaoSemantica{0, 0, 0, "", "x"}));
    for (std::string_view ruim : {"", "1", "1.2", "1.2.3.4", "01.2.3", "1..3", "1.2.3-", "1.2.3+",
                                  "1.2.3-a..b", "1.2.x", " 1.2.3", "1.2.3-a_b", "-1.2.3"}) {
        EXPECT_FALSE(ler_versao(ruim).has_value()) << ruim;
    }
}

}  // namespace
