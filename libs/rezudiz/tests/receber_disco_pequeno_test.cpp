// A receive onto a real file system too small for it (a tmpfs mounted for the test as the new
// profile's Documents): once the disk is full the receive ends with sem_espaco, keeping what
// arrived and leaving nothing of the file it was writing. Mounting needs root, as CI runs; where
// the system refuses it the test says so and skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio_disco_pequeno.hpp"
#include "apoio_receber.hpp"
#include "rezudiz/receber.hpp"

namespace {

#ifdef __linux__

using rezudiz::Categoria;
using rezudiz::Erro;
namespace p = rezudiz::plataforma;

constexpr std::size_t KIB = 1024;

TEST(DiscoPequeno, RecepcaoMaiorQueODiscoParaEmSemEspaco) {
    apoio::IdiomaDoTeste idioma("pt-BR");
    apoio::PerfilDeTeste perfil;
    apoio::PastaTemporaria fora;
    apoio::PacoteFeito pacote(fora / "pacote");
    const std::vector<std::pair<std::string, std::string>> arquivos = {
        {"a.bin", std::string(512 * KIB, 'a')},
        {"b.bin", std::string(512 * KIB, 'b')},
        {"c.bin", std::string(1536 * KIB, 'c')},  // does not fit in what is left
        {"d.bin", std::string(256 * KIB, 'd')},
    };
    for (const auto& [nome, conteudo] : arquivos)
        pacote.arquivo(Categoria::documentos, nome, conteudo);
    pacote.escrever();
    const auto& documentos = perfil.pastas().documentos;
    apoio::DiscoPequeno disco(documentos, 2048 * KIB);
    if (!disco.montado())
        GTEST_SKIP() << "no tmpfs can be mounted here (" << disco.motivo()
                     << "); this test needs root";

    std::atomic<bool> parar{false};
    auto recebido = rezudiz::receber::receber_pacote(pacote.pasta(), perfil.pastas(), parar, {});
    ASSERT_FALSE(recebido);
    ASSERT_EQ(recebido.error().tipo(), Erro::Tipo::sem_espaco) << recebido.error().texto();
    // What c.bin and d.bin need, and what is free once c.bin's copy is gone.
    EXPECT_EQ(recebido.error().precisa(), (1536 + 256) * KIB);
    EXPECT_EQ(recebido.error().livre(), p::espaco_livre(documentos).value_or(0));
    EXPECT_EQ(recebido.error().livre(), 1024 * KIB);
    EXPECT_EQ(apoio::ler_tudo(p::juntar(documentos, "a.bin")), arquivos[0].second);
    EXPECT_EQ(apoio::ler_tudo(p::juntar(documentos, "b.bin")), arquivos[1].second);
    auto restou = p::listar(documentos);
    ASSERT_TRUE(restou);
    EXPECT_EQ(restou->size(), 2u) << "nothing of c.bin, no d.bin, no report";
}

#else

TEST(DiscoPequeno, SoNoLinux) { GTEST_SKIP() << "a tmpfs mounted for the test"; }

#endif

}  // namespace
