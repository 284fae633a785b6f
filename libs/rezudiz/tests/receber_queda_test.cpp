// A receive killed at random moments, as when the program is ended or the power fails: no file
// under a name the receive gives (a file's own or a marked one) is ever other than the package's,
// at most one batch of copies is left under temporary names, and a second receive then delivers
// every file whole under its own name, never a marked one.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "apoio_queda.hpp"
#include "apoio_receber.hpp"
#include "copia_interno.hpp"
#include "receber_interno.hpp"
#include "rezudiz/receber.hpp"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifndef _WIN32

using rezudiz::Categoria;
namespace p = rezudiz::plataforma;
namespace receber = rezudiz::receber;

constexpr std::size_t MIB = 1048576;

struct ArquivoDoPacote {
    Categoria categoria;
    std::string relativo;
    std::string no_perfil;  // where it arrives, relative to the profile
    std::string conteudo;
};

const std::string FAVORITO = "<html>os favoritos</html>";
const std::string PASTA_DOS_FAVORITOS = "Documents/Favoritos do PC antigo/";
const std::string INICIO_DO_RELATORIO = "Documents/Ulvane Trasmov - ";

class Queda : public testing::Test {
protected:
    void SetUp() override {
        arquivos = {
            {Categoria::documentos, "grande.bin", "Documents/grande.bin",
             apoio::bytes_variados(4 * MIB, 1)},
            {Categoria::documentos, "pasta/a.txt", "Documents/pasta/a.txt", "um texto"},
            {Categoria::imagens, "foto.jpg", "Pictures/foto.jpg",
             apoio::bytes_variados(MIB + 3, 2)},
            {Categoria::musicas, "Álbum/faixa.mp3", "Music/Álbum/faixa.mp3",
             apoio::bytes_variados(MIB / 2, 3)},
        };
        // More small files than one batch holds.
        for (std::size_t i = 0; i < rezudiz::copia::Copiador::ARQUIVOS_POR_LOTE + 12; ++i) {
            const std::string nome = "notas/" + std::to_string(i) + ".txt";
            arquivos.push_back(
                {Categoria::documentos, nome, "Documents/" + nome, "nota " + std::to_string(i)});
        }
        for (const auto& a : arquivos) pacote.arquivo(a.categoria, a.relativo, a.conteudo);
        pacote.favorito("Chrome.html", FAVORITO);
        pacote.escrever();
    }

    std::expected<rezudiz::Recebimento, rezudiz::Erro> receber(const apoio::PerfilDeTeste& perfil) {
        std::atomic<bool> parar{false};
        return receber::receber_pacote(pacote.pasta(), perfil.pastas(), parar, {});
    }

    // The report of a whole receive into an empty profile, with that profile's folder as "<>".
    static std::string relatorio_sem_raiz(const apoio::PerfilDeTeste& perfil,
                                          const p::Caminho& caminho) {
        std::string texto = apoio::ler_tudo(caminho);
        const std::string raiz = p::exibicao(perfil.raiz());
        for (auto pos = texto.find(raiz); pos != std::string::npos; pos = texto.find(raiz, pos))
            texto.replace(pos, raiz.size(), "<>");
        return texto;
    }

    // What a receive left: every name but the temporary ones is a file of the package under its
    // own name, whole, a bookmark file, or a report (after a killed receive, the report a whole
    // receive writes). Answers how many temporary files there are.
    enum class Relatorio { o_de_uma_recepcao_inteira, qualquer };

    int examinar(const apoio::PerfilDeTeste& perfil, Relatorio relatorio) {
        int temporarios = 0;
        for (const auto& relativo : arquivos_em(perfil.raiz())) {
            const auto barra = relativo.rfind('/');
            const auto nome = relativo.substr(barra == std::string::npos ? 0 : barra + 1);
            if (nome.starts_with(receber::interno::PREFIXO_TEMPORARIO)) {
                ++temporarios;
                continue;
            }
            if (relativo.starts_with(INICIO_DO_RELATORIO)) {
                if (relatorio == Relatorio::o_de_uma_recepcao_inteira) {
                    EXPECT_EQ(relatorio_sem_raiz(perfil, perfil.caminho(relativo)),
                              relatorio_inteiro);
                }
                continue;
            }
            // A second receive brings the bookmark files again, under marked names.
            const std::string* esperado = nullptr;
            if (relativo.starts_with(PASTA_DOS_FAVORITOS)) esperado = &FAVORITO;
            for (const auto& a : arquivos)
                if (a.no_perfil == relativo) esperado = &a.conteudo;
            if (esperado == nullptr) {
                ADD_FAILURE() << relativo << " is not a name of the package's files";
            } else if (apoio::ler_tudo(perfil.caminho(relativo)) != *esperado) {
                ADD_FAILURE() << relativo << " is not the package's file, whole";
            }
        }
        return temporarios;
    }

    // The files below a folder, by their paths relative to it ("/" between names).
    static std::vector<std::string> arquivos_em(const p::Caminho& raiz) {
        std::vector<std::string> achados;
        std::vector<std::pair<p::Caminho, std::string>> pendentes{{raiz, ""}};
        while (!pendentes.empty()) {
            auto [pasta, relativo] = pendentes.back();
            pendentes.pop_back();
            auto lista = p::listar(pasta);
            EXPECT_TRUE(lista);
            if (!lista) continue;
            for (const auto& e : *lista) {
                const auto nome = relativo + (relativo.empty() ? "" : "/") + p::exibicao(e.nome);
                if (e.metadados && e.metadados->tipo == p::Tipo::pasta)
                    pendentes.emplace_back(p::juntar(pasta, e.nome), nome);
                else
                    achados.push_back(nome);
            }
        }
        return achados;
    }

    apoio::IdiomaDoTeste idioma_{"pt-BR"};
    apoio::PastaTemporaria fora;
    apoio::PacoteFeito pacote{fora / "pacote"};
    std::vector<ArquivoDoPacote> arquivos;
    std::string relatorio_inteiro;
};

TEST_F(Queda, MorteEmVinteMomentosNuncaDeixaUmArquivoCortado) {
    // One whole receive first: the moments are drawn over its length, and a little past it.
    std::chrono::microseconds duracao{};
    {
        apoio::PerfilDeTeste perfil;
        const auto inicio = std::chrono::steady_clock::now();
        auto inteiro = receber(perfil);
        duracao = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - inicio);
        ASSERT_TRUE(inteiro) << inteiro.error().texto();
        ASSERT_TRUE(inteiro->falhas.empty());
        relatorio_inteiro = relatorio_sem_raiz(perfil, p::de_utf8(inteiro->relatorio));
        EXPECT_EQ(examinar(perfil, Relatorio::o_de_uma_recepcao_inteira), 0);
    }
    RecordProperty("microseconds", static_cast<int>(duracao.count()));

    apoio::MomentosDeQueda momentos(20, duracao.count() * 6 / 5);
    SCOPED_TRACE("ULVANE_TRASMOV_SEMENTE=" + std::to_string(momentos.semente()));
    int com_temporarios = 0;
    // Kills a receive `espera` microseconds in, checks what it left, and receives again.
    auto matar_em = [&](long espera) {
        apoio::PerfilDeTeste perfil;
        SCOPED_TRACE("killed after " + std::to_string(espera) + " us");
        const pid_t filho = ::fork();
        if (filho < 0) {
            ADD_FAILURE() << "fork failed";
            return apoio::Queda::tarde;
        }
        if (filho == 0) {
            (void)receber(perfil);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(espera));
        ::kill(filho, SIGKILL);
        int estado = 0;
        EXPECT_EQ(::waitpid(filho, &estado, 0), filho);
        // Up to one batch of copies waits under temporary names, the one being written among
        // them; a large file, a bookmark file and the report are written alone.
        const int temporarios = examinar(perfil, Relatorio::o_de_uma_recepcao_inteira);
        EXPECT_LE(temporarios, static_cast<int>(rezudiz::copia::Copiador::ARQUIVOS_POR_LOTE));
        if (temporarios > 0) ++com_temporarios;

        // The plan takes nothing left behind for a file: no file needs a marked name.
        std::atomic<bool> parar{false};
        auto ensaio = receber::ensaiar(pacote.pasta(), perfil.pastas(), parar);
        EXPECT_TRUE(ensaio);
        if (!ensaio) return apoio::Queda::tarde;
        EXPECT_EQ(ensaio->outro_nome, 0u);
        EXPECT_EQ(ensaio->novos + ensaio->iguais, arquivos.size());
        const bool tudo_chegou = ensaio->novos == 0;

        auto de_novo = receber(perfil);
        EXPECT_TRUE(de_novo) << de_novo.error().texto();
        if (!de_novo) return apoio::Queda::tarde;
        EXPECT_TRUE(de_novo->falhas.empty());
        EXPECT_TRUE(de_novo->renomeados.empty());
        EXPECT_EQ(de_novo->copiados, ensaio->novos);
        for (const auto& a : arquivos)
            EXPECT_EQ(apoio::ler_tudo(perfil.caminho(a.no_perfil)), a.conteudo) << a.no_perfil;
        EXPECT_EQ(apoio::ler_tudo(p::de_utf8(de_novo->relatorio)).find("ulvane-trasmov"),
                  std::string::npos);
        examinar(perfil, Relatorio::qualquer);
        if (temporarios > 0) return apoio::Queda::dentro;
        return tudo_chegou ? apoio::Queda::tarde : apoio::Queda::cedo;
    };
    for (int vez = 0; vez < 20; ++vez) matar_em(momentos.momento(vez));
    if (com_temporarios == 0) apoio::procurar_momento(duracao.count(), matar_em);
    // Copies take most of a receive: kills fell while some were under way, which the files
    // under temporary names show (found by searching when a loaded machine made every drawn
    // moment miss them).
    RecordProperty("killed_with_temporary_files", com_temporarios);
    EXPECT_GT(com_temporarios, 0);
}

#else

TEST(Queda, SoNoLinux) { GTEST_SKIP() << "fork and SIGKILL"; }

#endif

}  // namespace
