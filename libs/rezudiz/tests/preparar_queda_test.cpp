// A build killed at random moments, as when the program is ended or the machine stops: the
// folder it leaves is either refused as a package or a package whose every file is what its
// manifest says. Never a manifest that names a missing or different file.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "apoio_pacote.hpp"
#include "apoio_perfil.hpp"
#include "apoio_queda.hpp"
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

// Whether the one package folder in `destino` holds any copied file: its copies had begun.
bool copias_iniciadas(const p::Caminho& destino) {
    auto lista = p::listar(destino);
    if (!lista || lista->size() != 1) return false;
    std::vector<p::Caminho> pastas{
        p::juntar(p::juntar(destino, lista->front().nome), p::de_utf8("arquivos"))};
    while (!pastas.empty()) {
        const auto pasta = pastas.back();
        pastas.pop_back();
        auto dentro = p::listar(pasta);
        if (!dentro) continue;
        for (const auto& e : *dentro) {
            if (!e.metadados) continue;
            if (e.metadados->tipo != p::Tipo::pasta) return true;
            pastas.push_back(p::juntar(pasta, e.nome));
        }
    }
    return false;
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

    apoio::MomentosDeQueda momentos(20, duracao.count() * 6 / 5);
    SCOPED_TRACE("ULVANE_TRASMOV_SEMENTE=" + std::to_string(momentos.semente()));
    int contagem[3] = {};
    int durante_as_copias = 0;
    int vez = 0;
    // Kills the build `espera` microseconds in, and checks what it left.
    auto matar_em = [&](long espera) {
        const auto destino = destinos / std::to_string(vez++);
        EXPECT_TRUE(p::criar_pasta(destino));
        SCOPED_TRACE("killed after " + std::to_string(espera) + " us");
        const pid_t filho = ::fork();
        if (filho < 0) {
            ADD_FAILURE() << "fork failed";
            return apoio::Queda::tarde;
        }
        if (filho == 0) {
            (void)construir(perfil, destino);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(espera));
        ::kill(filho, SIGKILL);
        int estado = 0;
        EXPECT_EQ(::waitpid(filho, &estado, 0), filho);
        const Restou restou = examinar(destino);
        ++contagem[static_cast<int>(restou)];
        if (restou == Restou::pacote) return apoio::Queda::tarde;
        if (restou == Restou::recusado && copias_iniciadas(destino)) {
            ++durante_as_copias;
            return apoio::Queda::dentro;
        }
        return apoio::Queda::cedo;
    };
    for (int k = 0; k < 20; ++k) matar_em(momentos.momento(k));
    if (durante_as_copias == 0) apoio::procurar_momento(duracao.count(), matar_em);
    RecordProperty("nada", contagem[0]);
    RecordProperty("recusado", contagem[1]);
    RecordProperty("pacote", contagem[2]);
    RecordProperty("durante_as_copias", durante_as_copias);
    // Copies and their read-back take most of a build: kills fell once copies were made and
    // before the manifest, in a package folder that holds copies and no manifest yet (found by
    // searching when a loaded machine made every drawn moment miss them).
    EXPECT_GT(durante_as_copias, 0);
}

#else

TEST(Queda, SoNoLinux) { GTEST_SKIP() << "fork and SIGKILL"; }

#endif

}  // namespace
