// The names and texts a package is made of.
#include "rezudiz/pacote.hpp"

#include <gtest/gtest.h>

#include "apoio_plataforma.hpp"
#include "rezudiz/idioma.hpp"
#include "ulvane/versao.hpp"

namespace {

using apoio::u;
using rezudiz::Categoria;
namespace p = rezudiz::plataforma;
namespace pacote = rezudiz::pacote;

TEST(Nomes, CarimboDeDataEmUtc) {
    struct Caso {
        std::int64_t segundos;
        const char* texto;
    };
    const Caso casos[] = {
        {0, "1970-01-01 00h00"},
        {1797348659, "2026-12-15 15h30"},  // 15:30:59: the seconds are dropped
        {951782400, "2000-02-29 00h00"},   // a leap day of a century divisible by 400
        {4107542400, "2100-03-01 00h00"},  // 2100 is no leap year
        {86399, "1970-01-01 23h59"},
        {253402300799, "9999-12-31 23h59"},
        {253402300800, "10000-01-01 00h00"},  // the year keeps all its digits
        {-1, "1969-12-31 23h59"},
        {-62135596800, "0001-01-01 00h00"},  // zero-padded to four digits
    };
    for (const auto& c : casos) EXPECT_EQ(pacote::carimbo_de_data(c.segundos), c.texto);
}

TEST(Nomes, NomeDaPastaLimpaONomeDoComputador) {
    struct Caso {
        const char* computador;
        const char* parte;
    };
    const Caso casos[] = {
        {"Lab's PC!", "Lab_s PC_"},
        {" Estação ", "Estação"},
        {"   ", "PC"},
        {"", "PC"},
        {"a\tb", "a_b"},
        {"\xC2\xA0x\xC2\xA0", "_x_"},  // a no-break space is no plain space
        {"كمبيوتر-مكتب_1", "كمبيوتر-مكتب_1"},
        {"東京のＰＣ٣", "東京のＰＣ٣"},  // letters and digits of other scripts stay
        {"Ⅻ½", "Ⅻ½"},                    // Nl and No are digits too
        {"a/b\\c:d*e?\"<>|", "a_b_c_d_e_____"},
        {"😀", "_"},
        {"\xFF", "_"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(pacote::nome_da_pasta(c.computador, "2026-12-15 15h30"),
                  std::string("Ulvane Trasmov - ") + c.parte + " - 2026-12-15 15h30")
            << c.computador;
    }
}

TEST(Nomes, TituloSublinhadoContaLarguraDupla) {
    EXPECT_EQ(pacote::titulo_sublinhado("Relatório"), "Relatório\r\n=========\r\n\r\n");
    // Everything from U+2E80 up counts two columns.
    EXPECT_EQ(pacote::titulo_sublinhado("移動パッケージ"),
              "移動パッケージ\r\n" + std::string(14, '=') + "\r\n\r\n");
    EXPECT_EQ(pacote::titulo_sublinhado("\u2E7F\u2E80"), "\u2E7F\u2E80\r\n===\r\n\r\n");
    EXPECT_EQ(pacote::titulo_sublinhado("حزمة"), "حزمة\r\n====\r\n\r\n");
    EXPECT_EQ(pacote::titulo_sublinhado(""), "\r\n\r\n\r\n");
}

TEST(Nomes, CaminhoNoPacotePorPartes) {
    const p::Caminho pacote = u("/x/Pacote");
    EXPECT_EQ(
        pacote::caminho_no_pacote(pacote, Categoria::documentos, "a/b c/d.txt"),
        p::juntar(p::juntar(p::juntar(p::juntar(p::juntar(pacote, u("arquivos")), u("documentos")),
                                      u("a")),
                            u("b c")),
                  u("d.txt")));
    EXPECT_EQ(pacote::caminho_no_pacote(pacote, Categoria::area_de_trabalho, "ملف.txt"),
              p::juntar(p::juntar(p::juntar(pacote, u("arquivos")), u("area_de_trabalho")),
                        u("ملف.txt")));
    EXPECT_EQ(p::juntar(pacote, "LEIA-ME.txt"), p::juntar(pacote, u("LEIA-ME.txt")));
}

TEST(Nomes, AppEEndereco) {
    EXPECT_EQ(pacote::nome_do_app(), "Ulvane Trasmov " ULVANE_VERSAO);
    EXPECT_EQ(pacote::ENDERECO_DO_PRODUTO, "https://ulvane.example/trasmov");
}

}  // namespace
