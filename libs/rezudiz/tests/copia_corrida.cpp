// The large copy's two threads under ThreadSanitizer: the writing and the read-back that follows
// it, through a whole copy, a cancel from the progress callback, a read-back that fails while
// the writing goes on, a read-back that must read past the cache from some stretch on, and a
// progress callback that throws.
#include <gtest/gtest.h>

#include <string>

#include "apoio_pacote.hpp"
#include "copia_interno.hpp"
#include "plataforma/falhas.hpp"
#include "rezudiz/pacote.hpp"

namespace {

namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
namespace pacote = rezudiz::pacote;
namespace copia = rezudiz::copia;
using rezudiz::Erro;

constexpr std::uint64_t TAMANHO = copia::Copiador::GRANDE + 4097;

std::string conteudo() {
    std::string s(TAMANHO, '\0');
    std::uint32_t x = 12345;
    for (auto& c : s) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

TEST(CopiaCorrida, EscritaEReleituraLadoALado) {
    apoio::PastaTemporaria tmp;
    falhas::Armadilha armadilha;
    const auto dados = conteudo();
    apoio::gravar(tmp / "origem", dados);
    std::atomic<bool> parar{false};

    auto inteira = pacote::copiar_conferindo(tmp / "origem", tmp / "inteira", parar, {});
    ASSERT_TRUE(inteira) << inteira.error().texto();
    EXPECT_EQ(inteira->blake3, apoio::hash_de(dados));

    auto cancelada =
        pacote::copiar_conferindo(tmp / "origem", tmp / "cancelada", parar, [&](std::uint64_t n) {
            if (n >= TAMANHO / 2) parar = true;
        });
    ASSERT_FALSE(cancelada);
    EXPECT_EQ(cancelada.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_FALSE(p::metadados(tmp / "cancelada"));
    parar = false;

    falhas::armar(
        {falhas::Operacao::ler, apoio::u("falha"), p::ErroSistema::de_codigo(p::ERRO_LEITURA), 3});
    auto falha = pacote::copiar_conferindo(tmp / "origem", tmp / "falha", parar, {});
    ASSERT_FALSE(falha);
    EXPECT_EQ(falha.error().tipo(), Erro::Tipo::leitura);
    EXPECT_FALSE(p::metadados(tmp / "falha"));

    falhas::armar({falhas::Operacao::descartar_cache, apoio::u("direta"),
                   p::ErroSistema::de_codigo(p::ERRO_LEITURA), 1});
    auto direta = pacote::copiar_conferindo(tmp / "origem", tmp / "direta", parar, {});
    ASSERT_TRUE(direta) << direta.error().texto();
    EXPECT_EQ(direta->blake3, apoio::hash_de(dados));

    struct AvisoFalhou {};
    EXPECT_THROW((void)pacote::copiar_conferindo(tmp / "origem", tmp / "lancou", parar,
                                                 [](std::uint64_t n) {
                                                     if (n >= TAMANHO / 2) throw AvisoFalhou{};
                                                 }),
                 AvisoFalhou);
    EXPECT_FALSE(p::metadados(tmp / "lancou"));
}

}  // namespace
