// The receive's pure rules: which relative paths are safe, where an item goes, and how a marked
// name is formed and searched.
#include <gtest/gtest.h>

#include "apoio_receber.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/receber.hpp"

namespace {

using apoio::u;
using rezudiz::Categoria;
namespace p = rezudiz::plataforma;
namespace receber = rezudiz::receber;
namespace idioma = rezudiz::idioma;

using apoio::IdiomaDoTeste;

TEST(CaminhoSeguro, Tabela) {
    struct Caso {
        std::string relativo;
        bool seguro;
    };
    const Caso casos[] = {
        {"", false},
        {"/a", false},
        {"a//b", false},
        {"a/", false},
        {"a/./b", false},
        {"a/../b", false},
        {"..", false},
        {".", false},
        {"../x", false},
        {"a/../../x", false},
        {"/x/y", false},
        {"c:x", false},
        {"C:\\x", false},
        {"a\\b", false},
        {"a:b", false},
        {"file.txt:stream", false},
        {std::string("a\0b", 3), false},
        {std::string("a/\0", 3), false},
        // Beyond the traversal rules: names that only ever mislead.
        {" ", false},
        {"a/   /b", false},
        {"a\tb", false},
        {"a\nb.txt", false},
        {"\x1b[31mx", false},
        {"a\x7f", false},
        {"foto\u202egpj.exe", false},  // RIGHT-TO-LEFT OVERRIDE
        {"exe.\u202djpg", false},      // LEFT-TO-RIGHT OVERRIDE
        // Allowed.
        {"a/b.txt", true},
        {"...", true},
        {"..a/b", true},
        {"a b/c", true},
        {" a", true},
        {"a ", true},
        {"dot.", true},
        {"CON", true},
        {"nul.txt", true},
        {"x\u200fy", true},  // a right-to-left mark is ordinary Arabic text
        // Embeddings and isolates, as programs write them into names.
        {"Chat with \u202a+55 11 99999-9999\u202c.txt", true},
        {"x\u202by\u202c", true},
        {"Conversa com \u2068Maria\u2069.txt", true},
        {"x\u2066y\u2069", true},
        {"\u2067ملف\u2069.txt", true},
        {"x\u2065", true},  // next to the isolates, unassigned
        {"x\u202f", true},  // NARROW NO-BREAK SPACE, next to the overrides
        {"日本語/ملف.txt", true},
        {std::string(255, 'n'), true},
        {std::string(256, 'n'), false},
        {"a/" + std::string(255, 'n'), true},
        {[] {  // 85 characters of four bytes: 170 UTF-16 units, 340 bytes
             std::string s;
             for (int i = 0; i < 85; ++i) s += "\U0001F600";
             return s;
         }(),
         true},
        {[] {  // 128 of them: 256 units
             std::string s;
             for (int i = 0; i < 128; ++i) s += "\U0001F600";
             return s;
         }(),
         false},
        {[] {  // 16,383 parts of one character: 32,765 units
             std::string s = "a";
             for (int i = 1; i < 16383; ++i) s += "/a";
             return s;
         }(),
         true},
        {[] {  // 16,385 parts: 32,769 units
             std::string s = "a";
             for (int i = 1; i < 16385; ++i) s += "/a";
             return s;
         }(),
         false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(receber::caminho_seguro(c.relativo), c.seguro)
            << testing::PrintToString(c.relativo);
}

TEST(DestinoDoItem, PastaDaCategoriaComCadaParte) {
    IdiomaDoTeste pt("pt-BR");
    apoio::PerfilDeTeste perfil;
    const auto& pastas = perfil.pastas();
    EXPECT_EQ(receber::destino_do_item(pastas, Categoria::imagens, "a/b c/d.jpg"),
              apoio::juntar_relativo(pastas.imagens, "a/b c/d.jpg"));
    EXPECT_EQ(receber::destino_do_item(pastas, Categoria::email, "x.pst"),
              apoio::juntar_relativo(pastas.documentos, "Outlook Files/x.pst"));
    EXPECT_EQ(receber::destino_do_item(pastas, Categoria::programas, "lista.txt"),
              apoio::juntar_relativo(pastas.documentos, "lista.txt"));
    EXPECT_EQ(receber::destino_do_item(pastas, Categoria::favoritos, "b.html"),
              apoio::juntar_relativo(pastas.documentos, "Favoritos do PC antigo/b.html"));
    IdiomaDoTeste en("en");
    EXPECT_EQ(receber::destino_do_item(pastas, Categoria::favoritos, "b.html"),
              apoio::juntar_relativo(pastas.documentos, "Bookmarks from the old PC/b.html"));
}

TEST(NomeComMarca, Tabela) {
    IdiomaDoTeste pt("pt-BR");
    struct Caso {
        const char* nome;
        const char* idioma;
        std::uint32_t n;
        const char* marcado;
    };
    const Caso casos[] = {
        {"foto.jpg", "pt-BR", 1, "foto (PC antigo).jpg"},
        {"foto.jpg", "pt-BR", 2, "foto (PC antigo 2).jpg"},
        {"foto.jpg", "en", 1, "foto (old PC).jpg"},
        {"arquivo.tar.gz", "pt-BR", 1, "arquivo.tar (PC antigo).gz"},
        {"LEIAME", "pt-BR", 1, "LEIAME (PC antigo)"},
        {".config", "en", 3, ".config (old PC 3)"},
        {"nota.", "es", 1, "nota (PC antiguo)."},
        {"foto.jpg", "ja", 2, "foto (古い PC 2).jpg"},
        {"..a", "pt-BR", 1, ". (PC antigo).a"},
        {"...", "pt-BR", 1, ".. (PC antigo)."},
        {"a.b", "en", 1234567, "a (old PC 1234567).b"},  // plain digits, no grouping
        {"space ", "en", 1, "space  (old PC)"},
        {"x.y", "xx", 1, "x (PC antigo).y"},  // an unknown code falls back to pt-BR
    };
    for (const auto& c : casos) {
        const auto pasta = u("pasta");
        EXPECT_EQ(receber::nome_com_marca(c.idioma, p::juntar(pasta, u(c.nome)), c.n),
                  p::juntar(pasta, u(c.marcado)))
            << c.nome << " " << c.idioma << " " << c.n;
        EXPECT_EQ(receber::nome_com_marca(c.idioma, u(c.nome), c.n), u(c.marcado));
    }
    // Arabic and its number: still plain ASCII digits.
    const auto ar = receber::nome_com_marca("ar", u("a.txt"), 12);
    EXPECT_NE(p::exibicao(ar).find("12)"), std::string::npos) << p::exibicao(ar);
}

TEST(NomeComMarca, SemNomeDeArquivoAcrescentaONomeNoIdiomaAtual) {
    IdiomaDoTeste es("es");
    const auto pasta = u("pasta");
    const auto sem_nome = p::juntar(pasta, u(".."));
    // The mark comes from the language given, the stand-in name from the current one.
    EXPECT_EQ(receber::nome_com_marca("en", sem_nome, 1),
              p::juntar(sem_nome, u(idioma::traduzir("es", "arquivo-sem-nome") + " (old PC)")));
}

TEST(TextoDoNome, IrrepresentavelViraSubstituto) {
#ifdef _WIN32
    const p::Caminho nome = {u'a', char16_t(0xD800), u'b'};
#else
    const p::Caminho nome =
        "a\xFF"
        "b";
#endif
    EXPECT_EQ(receber::texto_do_nome(nome), "a\uFFFDb");
    EXPECT_EQ(receber::texto_do_nome(u("ملف 日本.txt")), "ملف 日本.txt");
    // A marked name carries the replacement too: the name is text for a person.
    EXPECT_EQ(receber::nome_com_marca("en", nome + u(".txt"), 1), u("a\uFFFDb (old PC).txt"));
}

TEST(NomeLivre, PrimeiroNomeMarcadoQueNinguemTem) {
    IdiomaDoTeste pt("pt-BR");
    apoio::PastaTemporaria pasta;
    const auto a = pasta / "a.html";
    EXPECT_EQ(receber::nome_livre(a), pasta / "a (PC antigo).html");
    apoio::gravar(pasta / "a (PC antigo).html", "x");
    ASSERT_TRUE(p::criar_pasta(pasta / "a (PC antigo 2).html"));  // a folder takes the name too
    EXPECT_EQ(receber::nome_livre(a), pasta / "a (PC antigo 3).html");
}

}  // namespace
