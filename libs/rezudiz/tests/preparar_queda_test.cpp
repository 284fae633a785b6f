// A build killed at random moments, as when the program is ended or the machine stops: the
// folder it leaves is either refused as a package or a package whose every file is what its
// manifest says. Never a manifest that names a missing or different file.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "apoio_pacote.hpp"
#include "apoio_perfil.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/manifesto.hpp"
#include "rezudiz/pacote.hpp"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32

using rezudiz::Categoria;
namespace p = rezudiz::plataforma;
namespace manifesto = rezudiz::manifesto;

constexpr std::size_t KIB = 1024;

std::expected<rezudiz::PacotePronto, rezudiz::Erro> construir(const apoio::PerfilDeTeste& perfil,
                                                              const p::Caminho& destino) {
    std::atomic<bool> parar{false};
    return rezudiz::pacote::preparar_pacote(
        perfil.pastas(), {{Categoria::documentos, Categoria::imagens}, destino}, parar, {});
}

// What a killed build left in `destino`: nothing, a folder that is refused as incomplete, or a
// package that b3sum confirms file by file.
enum class Restou { nada, recusado, pacote };

Restou examinar(const p::Caminho& destino) {
    auto lista = p::listar(destino);
    EXPECT_TRUE(lista);
    if (!lista || lista->empty()) return Restou::nada;
    EXPECT_EQ(lista->size(), 1u);
    const auto pasta = p::juntar(destino, lista->front().nome);
    auto lido = manifesto::ler_pacote(pasta);
    if (!lido) {
        const auto motivo = lido.error().motivo();
        EXPECT_TRUE(motivo == rezudiz::idioma::frase("motivo-sem-manifesto") ||
                    motivo == rezudiz::idioma::frase("motivo-incompleto"))
            << lido.error().texto();
        return Restou::recusado;
    }
    EXPECT_TRUE(apoio::b3sum_confere(pasta, *lido, destino + ".b3"));
    return Restou::pacote;
}

TEST(Queda, MorteEmVinteMomentosNuncaDeixaUmManifestoFalso) {
    apoio::PerfilDeTeste perfil;
    for (int i = 0; i < 24; ++i) {
        const auto tamanho = (i % 6 == 0) ? 40 * KIB : (i * 37 % 11) * KIB + 1;
        perfil.arquivo(
            "Documents/pasta " + std::to_string(i % 4) + "/" + std::to_string(i) + ".bin",
            std::string(tamanho, static_cast<char>('a' + i % 26)));
    }
    perfil.arquivo("Pictures/foto.jpg", std::string(20 * KIB, 'f'));
    apoio::PastaTemporaria destinos;

    // One whole build first: the moments are drawn over its length, and a little past it.
    const auto inicio = std::chrono::steady_clock::now();
    ASSERT_TRUE(p::criar_pasta(destinos / "inteiro"));
    ASSERT_TRUE(construir(perfil, destinos / "inteiro"));
    const auto duracao = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - inicio);
    EXPECT_EQ(examinar(destinos / "inteiro"), Restou::pacote);
    RecordProperty("microseconds", static_cast<int>(duracao.count()));

    std::mt19937 aleatorio(std::random_device{}());
    std::uniform_int_distribution<long> momento(0, duracao.count() * 6 / 5);
    int contagem[3] = {};
    for (int vez = 0; vez < 20; ++vez) {
        const auto destino = destinos / std::to_string(vez);
        ASSERT_TRUE(p::criar_pasta(destino));
        const long espera = momento(aleatorio);
        SCOPED_TRACE("killed after " + std::to_string(espera) + " us");
        const pid_t filho = ::fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            (void)construir(perfil, destino);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(espera));
        ::kill(filho, SIGKILL);
        int estado = 0;
        ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
        ++contagem[static_cast<int>(examinar(destino))];
    }
    // Not asserted: which outcomes the random moments happened to hit.
    RecordProperty("nada", contagem[0]);
    RecordProperty("recusado", contagem[1]);
    RecordProperty("pacote", contagem[2]);
}

#else

TEST(Queda, SoNoLinux) { GTEST_SKIP() << "fork and SIGKILL"; }

#endif

}  // namespace
