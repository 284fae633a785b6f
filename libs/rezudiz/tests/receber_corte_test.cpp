// The power cut after "received and checked": every name the receive gave (the files after
// their temporary names, the folders it made, the bookmark files, the report) must be durable,
// that is its folder synced after it, before the receive returns. The fault shim keeps every
// name given that no sync of its folder has covered, as a crash test's model of a power cut
// drops them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio_receber.hpp"
#include "plataforma/falhas.hpp"
#include "rezudiz/receber.hpp"

namespace {

using apoio::u;
using rezudiz::Categoria;
namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
namespace receber = rezudiz::receber;
namespace idioma = rezudiz::idioma;

class CorteDeEnergia : public testing::Test {
protected:
    p::Caminho documentos(std::string_view relativo) const {
        return apoio::juntar_relativo(perfil.pastas().documentos, relativo);
    }

    std::expected<rezudiz::Recebimento, rezudiz::Erro> receber() {
        pacote.escrever();
        return receber::receber_pacote(pacote.pasta(), perfil.pastas(), parar, {});
    }

    static std::vector<std::string> em_texto(const std::vector<p::Caminho>& caminhos) {
        std::vector<std::string> textos;
        for (const auto& c : caminhos) textos.push_back(p::exibicao(c));
        return textos;
    }

    apoio::IdiomaDoTeste idioma_{"pt-BR"};
    apoio::PerfilDeTeste perfil;
    apoio::PastaTemporaria fora;
    apoio::PacoteFeito pacote{fora / "pacote"};
    std::atomic<bool> parar{false};
    falhas::Armadilha armadilha;
};

// Files in folders that were there and in folders the receive makes (three deep), a file saved
// under a marked name, a large file copied on its own, more files than one batch holds, a
// bookmark file and the report: a power cut once the receive has returned loses none of them.
TEST_F(CorteDeEnergia, NenhumNomeDadoSePerde) {
    perfil.arquivo("Documents/a.txt", "outro a");
    pacote.arquivo(Categoria::documentos, "a.txt", "a do pacote");
    pacote.arquivo(Categoria::documentos, "sub/deep/b.txt", "b");
    pacote.arquivo(Categoria::imagens, "foto.jpg", "jpg");
    // Large enough to be copied on its own rather than in a batch (32 MiB and more).
    pacote.arquivo(Categoria::musicas, "disco/faixa.mp3", apoio::bytes_variados(33 << 20, 3));
    // More than one batch of small copies (128).
    const std::size_t lote = 130;
    for (std::size_t i = 0; i < lote; ++i)
        pacote.arquivo(Categoria::documentos, "muitos/" + std::to_string(i) + ".txt",
                       std::to_string(i));
    pacote.favorito("Chrome.html", "<html>");
    falhas::registrar_nomes();
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->copiados, 4u + lote);
    EXPECT_EQ(recebido->favoritos.size(), 1u);
    EXPECT_FALSE(recebido->relatorio.empty());
    EXPECT_EQ(em_texto(falhas::nomes_perdidos_num_corte()), std::vector<std::string>{});
}

// The model itself: a name given without its folder's sync afterwards is what a cut loses.
TEST_F(CorteDeEnergia, NomeSemSincronizarAPastaSePerde) {
    falhas::registrar_nomes();
    ASSERT_TRUE(p::criar_pasta(fora / "nova"));
    auto criado = p::criar_novo(apoio::juntar_relativo(fora / "nova", ".tmp"));
    ASSERT_TRUE(criado);
    auto quem = p::identidade(*criado);
    ASSERT_TRUE(quem && p::fechar(*criado));
    ASSERT_TRUE(p::renomear_sem_substituir(apoio::juntar_relativo(fora / "nova", ".tmp"),
                                           u("final"), *quem));
    EXPECT_EQ(
        em_texto(falhas::nomes_perdidos_num_corte()),
        (std::vector<std::string>{p::exibicao(fora / "nova"),
                                  p::exibicao(apoio::juntar_relativo(fora / "nova", "final"))}));
    ASSERT_TRUE(p::sincronizar_pasta(fora / "nova"));
    EXPECT_EQ(em_texto(falhas::nomes_perdidos_num_corte()),
              std::vector<std::string>{p::exibicao(fora / "nova")});
    ASSERT_TRUE(p::sincronizar_pasta(fora.caminho()));
    EXPECT_EQ(em_texto(falhas::nomes_perdidos_num_corte()), std::vector<std::string>{});
}

// A folder that cannot be synced (a device error): the files named in it do not count as
// received, and their failure names each file itself; the others arrive.
TEST_F(CorteDeEnergia, PastaQueNaoSincronizaNaoContaSeusArquivos) {
    pacote.arquivo(Categoria::documentos, "a.txt", "a");
    pacote.arquivo(Categoria::documentos, "sub/b.txt", "b");
    pacote.arquivo(Categoria::documentos, "sub/c.txt", "c");
    falhas::armar({falhas::Operacao::sincronizar_pasta, documentos("sub"),
                   p::ErroSistema::de_codigo(p::ERRO_GRAVACAO)});
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->copiados, 1u);
    ASSERT_EQ(recebido->falhas.size(), 2u);
    for (const auto& [falha, nome] : {std::pair{recebido->falhas[0], "sub/b.txt"},
                                      std::pair{recebido->falhas[1], "sub/c.txt"}}) {
        EXPECT_EQ(falha.relativo, nome);
        const std::string esperado = idioma::traduzir(
            "pt-BR", "erro-gravacao",
            {{"caminho", p::exibicao(documentos(nome))},
             {"mensagem", p::texto_do_erro(p::ErroSistema::de_codigo(p::ERRO_GRAVACAO))}});
        EXPECT_EQ(falha.motivo, esperado);
    }
}

}  // namespace
