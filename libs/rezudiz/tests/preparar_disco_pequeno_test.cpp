// A package build onto a real file system that fills up while the build runs (a tmpfs mounted
// for the test as the destination; another program takes the space once the build has begun):
// the first copy that meets the full disk ends the build with sem_espaco, keeping the files
// copied before it and leaving nothing of the one it was writing. Mounting needs root, as CI
// runs; where the system refuses it the test says so and skips.
#include <gtest/gtest.h>

#ifdef __linux__
#include <unistd.h>
#endif

#include <map>
#include <string>
#include <vector>

#include "apoio_disco_pequeno.hpp"
#include "apoio_perfil.hpp"
#include "rezudiz/pacote.hpp"

namespace {

#ifdef __linux__

using rezudiz::Categoria;
using rezudiz::Erro;
namespace p = rezudiz::plataforma;

constexpr std::size_t KIB = 1024;
constexpr std::size_t MIB = 1024 * KIB;

TEST(DiscoPequeno, ConstrucaoCujoDiscoEncheNoMeioParaEmSemEspaco) {
    apoio::PerfilDeTeste perfil;
    apoio::Ambiente ambiente;
    ambiente.definir("COMPUTERNAME", "PC Teste");
    ambiente.definir("HOSTNAME", "PC Teste");
    const std::vector<std::pair<std::string, std::string>> arquivos = {
        {"1.bin", apoio::bytes_variados(256 * KIB, 1)},
        {"2.bin", apoio::bytes_variados(MIB, 2)},  // finds the disk full
        {"3.bin", apoio::bytes_variados(512 * KIB, 3)},
        {"4.bin", apoio::bytes_variados(256 * KIB, 4)},
    };
    for (const auto& [nome, conteudo] : arquivos) perfil.arquivo("Documents/" + nome, conteudo);
    apoio::PastaTemporaria fora;
    const p::Caminho destino = fora / "pendrive";
    // Room for the files and the build's margin of 64 MiB when it begins.
    apoio::DiscoPequeno disco(destino, 72 * MIB);
    if (!disco.montado())
        GTEST_SKIP() << "no tmpfs can be mounted here (" << disco.motivo()
                     << "); this test needs root";

    // Once the first file is copied, another program fills the drive but for 512 KiB.
    bool enchido = false;
    auto encher = [&](const rezudiz::Progresso& progresso) {
        if (enchido || progresso.atual != "2.bin") return;
        enchido = true;
        const auto livre = p::espaco_livre(destino);
        ASSERT_TRUE(livre);
        apoio::gravar(p::juntar(destino, "de outro programa.bin"),
                      std::string(*livre - 512 * KIB, 'x'));
    };
    std::atomic<bool> parar{false};
    auto r = rezudiz::pacote::preparar_pacote(perfil.pastas(), {{Categoria::documentos}, destino},
                                              parar, encher);
    ASSERT_TRUE(enchido);
    ASSERT_FALSE(r);
    ASSERT_EQ(r.error().tipo(), Erro::Tipo::sem_espaco) << r.error().texto();
    // What a new package of the four files needs (as the check at the start counts it: what the
    // files take, 1 % and 64 MiB; each is a whole number of the tmpfs's pages, so what it takes
    // is its size), and what is free once 2.bin's copy is gone.
    const std::uint64_t todos = 256 * KIB + MIB + 512 * KIB + 256 * KIB;
    EXPECT_EQ(r.error().precisa(), todos + todos / 100 + 64 * MIB);
    EXPECT_EQ(r.error().livre(), p::espaco_livre(destino).value_or(0));
    EXPECT_GE(r.error().livre(), 256 * KIB);

    // The package folder holds what was copied before, and no manifest or README.
    auto pastas = p::listar(destino);
    ASSERT_TRUE(pastas);
    p::Caminho pacote;
    for (const auto& e : *pastas)
        if (p::exibicao(e.nome).starts_with("Ulvane Trasmov - "))
            pacote = p::juntar(destino, e.nome);
    ASSERT_FALSE(pacote.empty());
    auto raiz = p::listar(pacote);
    ASSERT_TRUE(raiz);
    ASSERT_EQ(raiz->size(), 1u) << "only arquivos/, no README or manifest";
    const auto copiados = apoio::juntar_relativo(pacote, "arquivos/documentos");
    auto lista = p::listar(copiados);
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 1u);
    EXPECT_EQ(p::exibicao(lista->front().nome), "1.bin");
    EXPECT_EQ(apoio::ler_tudo(p::juntar(copiados, "1.bin")), arquivos[0].second);
}

// Many files of one byte onto a small real drive: a tmpfs, which gives each file a whole page of
// memory. Their bytes and the margin of 64 MiB fit on it, the pages they take and the margin do
// not: the build is refused at the start with what they take, before anything is written. The
// unit is the drive's own, as its system tells it.
TEST(DiscoPequeno, MuitosArquivosPequenosRecusadosAntesDeComecar) {
    apoio::PerfilDeTeste perfil;
    apoio::Ambiente ambiente;
    ambiente.definir("COMPUTERNAME", "PC Teste");
    ambiente.definir("HOSTNAME", "PC Teste");
    constexpr std::uint64_t ARQUIVOS = 100;
    for (std::uint64_t i = 0; i < ARQUIVOS; ++i)
        perfil.arquivo("Documents/" + std::to_string(i) + ".txt", "x");
    apoio::PastaTemporaria fora;
    const p::Caminho destino = fora / "pendrive";
    apoio::DiscoPequeno disco(destino, 64 * MIB + 256 * KIB);
    if (!disco.montado())
        GTEST_SKIP() << "no tmpfs can be mounted here (" << disco.motivo()
                     << "); this test needs root";

    bool avisado = false;
    std::atomic<bool> parar{false};
    auto r =
        rezudiz::pacote::preparar_pacote(perfil.pastas(), {{Categoria::documentos}, destino}, parar,
                                         [&](const rezudiz::Progresso&) { avisado = true; });
    ASSERT_FALSE(r);
    ASSERT_EQ(r.error().tipo(), Erro::Tipo::sem_espaco) << r.error().texto();
    const auto pagina = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t ocupam = ARQUIVOS * pagina;
    EXPECT_EQ(r.error().precisa(), ocupam + ocupam / 100 + 64 * MIB);
    EXPECT_EQ(r.error().livre(), p::espaco_livre(destino).value_or(0));
    EXPECT_FALSE(avisado) << "a copy began";
    auto lista = p::listar(destino);
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->empty()) << "something was written";
}

#else

TEST(DiscoPequeno, SoNoLinux) { GTEST_SKIP() << "a tmpfs mounted for the test"; }

#endif

}  // namespace
