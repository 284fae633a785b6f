// A link at a name a receive would give, its target missing: the name is taken all the same.
// The plan, the receive, the free-name search, the bookmark files and the report each leave the
// link as it was and put the file under a marked name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio_receber.hpp"
#include "receber_interno.hpp"
#include "rezudiz/receber.hpp"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using apoio::u;
using rezudiz::Acao;
using rezudiz::Categoria;
namespace p = rezudiz::plataforma;
namespace receber = rezudiz::receber;
namespace idioma = rezudiz::idioma;

class LinkNoNome : public testing::Test {
protected:
    p::Caminho documentos(std::string_view relativo) const {
        return apoio::juntar_relativo(pastas.documentos, relativo);
    }

    std::expected<rezudiz::Recebimento, rezudiz::Erro> receber() {
        pacote.escrever();
        return receber::receber_pacote(pacote.pasta(), pastas, parar, {});
    }

    std::expected<rezudiz::Ensaio, rezudiz::Erro> ensaiar() {
        pacote.escrever();
        return receber::ensaiar(pacote.pasta(), pastas, parar);
    }

    // The report's name at `segundos`, in the current language.
    p::Caminho relatorio_em(std::int64_t segundos) const {
        return p::juntar(
            pastas.documentos,
            idioma::traduzir("pt-BR", "arq-relatorio",
                             {{"quando", rezudiz::pacote::carimbo_de_data(segundos)}}));
    }

    apoio::IdiomaDoTeste idioma_{"pt-BR"};
    apoio::PerfilDeTeste perfil;
    rezudiz::PastasDoPerfil pastas = perfil.pastas();
    apoio::PastaTemporaria fora;
    apoio::PacoteFeito pacote{fora / "pacote"};
    std::atomic<bool> parar{false};
};

#ifndef _WIN32

// What a link says, or empty when the entry is not a link.
std::string alvo_do_link(const p::Caminho& link) {
    char buffer[4096];
    const auto n = ::readlink(link.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

void ligar(const p::Caminho& link) {
    if (auto mae = p::pasta_mae(link)) {
        ASSERT_TRUE(p::criar_pastas(*mae));
    }
    ASSERT_EQ(::symlink("nada-aqui", link.c_str()), 0);
}

TEST_F(LinkNoNome, PlanoRecepcaoFavoritosERelatorioNaoOSeguem) {
    pacote.arquivo(Categoria::documentos, "a.txt", "do pacote");
    pacote.favorito("Chrome.html", "<html>");
    const std::vector<p::Caminho> links = {
        documentos("a.txt"),
        documentos("a (PC antigo).txt"),
        documentos("Favoritos do PC antigo/Chrome.html"),
        // The report's name this minute and the next, should the minute turn meanwhile.
        relatorio_em(p::segundos_agora()),
        relatorio_em(p::segundos_agora() + 60),
    };
    for (const auto& link : links) ligar(link);

    auto ensaio = ensaiar();
    ASSERT_TRUE(ensaio) << ensaio.error().texto();
    ASSERT_EQ(ensaio->passos.size(), 1u);
    EXPECT_EQ(ensaio->passos[0].acao, Acao::outro_nome("a (PC antigo 2).txt"));
    EXPECT_EQ(receber::decidir_destino(documentos("a.txt"), 9, apoio::hash_de("do pacote"), parar),
              Acao::outro_nome("a (PC antigo 2).txt"));
    EXPECT_EQ(receber::nome_livre(documentos("a.txt")), documentos("a (PC antigo 2).txt"));

    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->copiados, 1u);
    EXPECT_TRUE(recebido->falhas.empty());
    EXPECT_EQ(apoio::ler_tudo(documentos("a (PC antigo 2).txt")), "do pacote");
    EXPECT_EQ(recebido->favoritos, std::vector<std::string>{p::exibicao(documentos(
                                       "Favoritos do PC antigo/Chrome (PC antigo).html"))});
    ASSERT_FALSE(recebido->relatorio.empty());
    EXPECT_NE(recebido->relatorio.find("(PC antigo)"), std::string::npos) << recebido->relatorio;
    for (const auto& link : links) EXPECT_EQ(alvo_do_link(link), "nada-aqui") << p::exibicao(link);
}

#endif

// Links made by the system outside the program, where the program cannot make them itself:
// under Wine, a Linux link whose target is missing is not shown to Windows programs at all (no
// attributes, no listing entry), yet its name is taken. The test's CTest fixture makes such links
// in a folder given here as the Documents folder, and checks afterwards, outside Wine, that they
// are still there as they were. The item was decided as free (nothing can be seen there), so it
// fails as a name taken meanwhile does, replacing nothing; the bookmark file and the report go to
// a free marked name.
TEST_F(LinkNoNome, LinkQueOSistemaNaoMostra) {
    auto pasta = p::variavel("ULVANE_LINKS_DO_SISTEMA");
    if (!pasta || pasta->empty()) GTEST_SKIP() << "only with the links the test fixture makes";
    pastas.documentos = *pasta;
    pacote.arquivo(Categoria::documentos, "a.txt", "do pacote");
    pacote.favorito("Chrome.html", "<html>");
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->copiados, 0u);
    ASSERT_EQ(recebido->falhas.size(), 1u);
    EXPECT_EQ(recebido->falhas[0].relativo, "a.txt");
    EXPECT_TRUE(
        recebido->falhas[0].motivo.starts_with(apoio::comeco_de_gravacao(documentos("a.txt"))))
        << recebido->falhas[0].motivo;
    EXPECT_EQ(recebido->favoritos, std::vector<std::string>{p::exibicao(documentos(
                                       "Favoritos do PC antigo/Chrome (PC antigo).html"))});
    EXPECT_EQ(apoio::com_prefixo(pastas.documentos, receber::interno::PREFIXO_TEMPORARIO),
              std::vector<std::string>{});
}

}  // namespace
