/*
 * Checks how a language tag becomes one of nine codes, and how messages, whole numbers and byte
 * sizes come out in a language. Tag choice is run against cases in embedded JSON, which
 * casos_compartilhados parses for two tests. The current language is shared by the whole process:
 * trocar_idioma sets it and frase reads it, so tests that change it use the IdiomaAtual fixture,
 * which puts pt-BR back. traduzir and the two formatar functions take the code as an argument
 * instead. The last tests build catalogues of their own from short Fluent texts, to reach broken
 * or incomplete data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "casos_embutidos.hpp"
#include "idioma_catalogos.hpp"
#include "json/json.hpp"
#include "rezudiz/idioma.hpp"

namespace idioma = rezudiz::idioma;

namespace {

// U+202F, the narrow no-break space that French puts between groups of three digits. It is one
// character but three bytes in UTF-8, so it has to be a text and cannot be a char.
constexpr std::string_view NNBSP = "\u202f";

// A returned code must be one of the nine constant texts, not a copy.
bool e_um_dos_nove(std::string_view codigo) {
    return std::any_of(idioma::IDIOMAS.begin(), idioma::IDIOMAS.end(), [&](const auto& i) {
        // Compares the address, not the letters. A view into the caller's own tag "en" would read
        // the same as the table's "en" but dangle once that tag is gone; here it gives false.
        return i.codigo.data() == codigo.data() && i.codigo.size() == codigo.size();
    });
}

struct Caso {
    std::string tag;
    std::string esperado;
};

// Parses the embedded list of [tag, expected code] pairs. A parse fault is recorded with EXPECT,
// because ASSERT cannot be used in a function that returns a value, and the result is then an
// empty list. A caller that loops over it has to check for that itself.
std::vector<Caso> casos_compartilhados() {
    // sizeof gives the length only while the symbol is an array, not a pointer. Taking one off
    // leaves out the closing NUL, which the JSON reader would otherwise see as text after the
    // value.
    const std::string_view texto(embutidos::casos_escolher_idioma,
                                 sizeof(embutidos::casos_escolher_idioma) - 1);
    const auto lido = json::ler(texto);
    EXPECT_TRUE(lido.has_value()) << (lido ? "" : lido.error().texto());
    std::vector<Caso> casos;
    if (!lido || !lido->e_lista()) return casos;
    for (const auto& par : lido->lista()) {
        EXPECT_TRUE(par.e_lista() && par.lista().size() == 2);
        casos.push_back({par.lista().at(0).texto(), par.lista().at(1).texto()});
    }
    return casos;
}

// Restores the current language whatever a test did with it.
class IdiomaAtual : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so a test that stops halfway does not hand its language
    // to the next one in the same process.
    void TearDown() override { idioma::trocar_idioma("pt-BR"); }
};

}  // namespace

TEST(Idiomas, TabelaNaOrdemFixa) {
    // The outer braces are for std::array and the inner ones for the array it holds. Each name is
    // written in its own language, and the position counts: entry i is compared with entry i of
    // the table.
    const std::array<std::pair<std::string_view, std::string_view>, 9> esperado = {{
        {"pt-BR", "Português (Brasil)"},
        {"pt-PT", "Português (Portugal)"},
        {"en", "English"},
        {"es", "Español"},
        {"fr", "Français"},
        {"de", "Deutsch"},
        {"it", "Italiano"},
        {"ja", "日本語"},
        {"ar", "العربية"},
    }};
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(idioma::IDIOMAS[i].codigo, esperado[i].first);
        EXPECT_EQ(idioma::IDIOMAS[i].nome, esperado[i].second);
    }
    EXPECT_EQ(idioma::IDIOMA_BASE, "pt-BR");
}

TEST(EscolherIdioma, CasosDoArquivoCompartilhado) {
    const auto casos = casos_compartilhados();
    // With an empty list the loop below would check nothing and the test would pass, so a shared
    // file that could not be parsed has to stop it here.
    ASSERT_FALSE(casos.empty());
    for (const auto& [tag, esperado] : casos) {
        const auto codigo = idioma::escolher_idioma(tag);
        EXPECT_EQ(codigo, esperado) << "tag \"" << tag << "\"";
        // Equal text is not enough: the view must also point into the table, since the tag it was
        // chosen from may be a temporary.
        EXPECT_TRUE(e_um_dos_nove(codigo)) << "tag \"" << tag << "\"";
    }
}

// The page's tests read the same file: the cases every implementation must agree on stay in it.
TEST(EscolherIdioma, ArquivoCompartilhadoGuardaOsCasosObrigatorios) {
    // What the rows pin down: spaces around the tag and letter case do not count, and an
    // underscore works as a hyphen. A blank tag, or one with nothing before its first hyphen,
    // gives the base. An unknown language such as zh-CN gives en. Portuguese with region PT, AO or
    // MZ gives pt-PT, but in pt-Latn-PT the region is not in second place, so the answer is pt-BR.
    const std::vector<Caso> obrigatorios = {
        {"", "pt-BR"},        {"   ", "pt-BR"},   {"pt", "pt-BR"},         {"pt_PT", "pt-PT"},
        {" PT-ao ", "pt-PT"}, {"pt-MZ", "pt-PT"}, {"pt-Latn-PT", "pt-BR"}, {"pt-", "pt-BR"},
        {"EN-us", "en"},      {"es-419", "es"},   {"zh-CN", "en"},         {"x", "en"},
        {"-en", "pt-BR"},     {"fr-CA", "fr"},
    };
    const auto casos = casos_compartilhados();
    for (const auto& o : obrigatorios) {
        const bool presente = std::any_of(casos.begin(), casos.end(), [&](const Caso& c) {
            // Both halves must match, so a tag that is still listed but with another answer counts
            // as absent. Order and additional cases make no difference.
            return c.tag == o.tag && c.esperado == o.esperado;
        });
        EXPECT_TRUE(presente) << "missing case \"" << o.tag << "\"";
    }
}

TEST_F(IdiomaAtual, ComecaEmPortuguesDoBrasil) {
    // Holds at program start and after other tests alike, provided each one that switches the
    // language restores it.
    EXPECT_EQ(idioma::idioma_atual(), "pt-BR");
    EXPECT_TRUE(e_um_dos_nove(idioma::idioma_atual()));
    EXPECT_EQ(idioma::frase("cat-documentos"), "Documentos");
}

TEST_F(IdiomaAtual, TrocarMudaAsFrases) {
    // The region is dropped, the code that was chosen is returned, and later calls of frase use it
    // without being told the language again.
    const auto codigo = idioma::trocar_idioma("fr-CA");
    EXPECT_EQ(codigo, "fr");
    EXPECT_TRUE(e_um_dos_nove(codigo));
    EXPECT_EQ(idioma::idioma_atual(), "fr");
    EXPECT_EQ(idioma::frase("cat-documentos"), "Documents");
    EXPECT_EQ(idioma::frase("pc-antigo"), "Ancien PC");

    EXPECT_EQ(idioma::trocar_idioma("  ja_JP "), "ja");
    EXPECT_EQ(idioma::frase("arquivo-sem-nome"), "ファイル");

    // Any tag lands on one of the nine; a blank one goes back to the base.
    EXPECT_EQ(idioma::trocar_idioma("zz"), "en");
    EXPECT_EQ(idioma::frase("erro-nada-escolhido"), "no category chosen");
    // A blank tag is not an unknown one: "zz" falls to English, while a single space goes back to
    // Portuguese.
    EXPECT_EQ(idioma::trocar_idioma(" "), "pt-BR");
    EXPECT_EQ(idioma::frase("erro-nada-escolhido"), "nenhuma categoria escolhida");
}

TEST(Traduzir, RecaiNoPortuguesEDepoisNoId) {
    // Unlike trocar_idioma, traduzir does not tidy up the code. "EN" or "en " matches no catalogue
    // and gets the Portuguese text, where trocar_idioma would trim and ignore case. An id that
    // Portuguese lacks too comes back as it was given, so a typing mistake shows on screen as the
    // id.
    struct {
        std::string_view idioma, id, esperado;
    } const casos[] = {
        {"xx", "cat-documentos", "Documentos"},
        {"", "cat-imagens", "Imagens"},
        {"pt", "cat-imagens", "Imagens"},
        {"EN", "cat-imagens", "Imagens"},  // codes are exact, case included
        {"en ", "cat-imagens", "Imagens"},
        {"en", "cat-imagens", "Pictures"},
        {"en", "nao-existe", "nao-existe"},
        {"xx", "nao-existe", "nao-existe"},
        {"en", "", ""},
        {"en", "Cat-Imagens", "Cat-Imagens"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(idioma::traduzir(c.idioma, c.id), c.esperado) << c.idioma << " / " << c.id;
    }
}

TEST(Traduzir, ArgumentosSaoColocadosComoVem) {
    // A placeholder without an argument stays readable as {$name} instead of failing the whole
    // message. In Arabic a text argument, or its unfilled placeholder, is wrapped in U+2068 and
    // U+2069, which keep a path such as D:\a from disturbing the right-to-left text around it; a
    // number gets no such marks, and neither do the other languages here.
    struct {
        std::string_view idioma, id;
        idioma::Argumentos args;
        std::string_view esperado;
    } const casos[] = {
        {"en", "erro-nao-existe", {}, "not found: {$caminho}"},
        {"pt-BR", "erro-nao-existe", {}, "não encontrado: {$caminho}"},
        {"en",
         "erro-leitura",
         {{"caminho", std::string("C:\\x")}},
         "could not read C:\\x: {$mensagem}"},
        {"en",
         "erro-leitura",
         {{"mensagem", std::string("denied")}},
         "could not read {$caminho}: denied"},
        // Text arguments go in untouched, braces and all; extra arguments are ignored.
        {"en",
         "erro-nao-existe",
         {{"caminho", std::string("{ $x } \u2068a")}},
         "not found: { $x } \u2068a"},
        {"en",
         "erro-nao-existe",
         {{"caminho", std::string("/a")}, {"outro", 1.0}},
         "not found: /a"},
        {"ar", "erro-nao-existe", {}, "غير موجود: \u2068{$caminho}\u2069"},
        {"ar",
         "erro-nao-existe",
         {{"caminho", std::string("D:\\a")}},
         "غير موجود: \u2068D:\\a\u2069"},
        // The counter of conflict names is a number: no decimals, no grouping.
        {"en", "marca-pc-antigo-n", {{"n", 2.0}}, "old PC 2"},
        {"en", "marca-pc-antigo-n", {{"n", 3.0}}, "old PC 3"},
        {"pt-BR", "marca-pc-antigo-n", {{"n", 2.0}}, "PC antigo 2"},
        {"pt-BR", "marca-pc-antigo-n", {{"n", 3.0}}, "PC antigo 3"},
        {"de", "marca-pc-antigo-n", {{"n", 12345.0}}, "alter PC 12345"},
        {"fr", "marca-pc-antigo-n", {{"n", 1000.0}}, "ancien PC 1000"},
        {"ar", "marca-pc-antigo-n", {{"n", 2.0}}, "الحاسوب القديم 2"},
        {"en", "marca-pc-antigo-n", {{"n", 2.5}}, "old PC 2.5"},
        {"en", "marca-pc-antigo-n", {{"n", std::string("7")}}, "old PC 7"},
        {"en", "marca-pc-antigo-n", {}, "old PC {$n}"},
        {"en", "marca-pc-antigo", {{"n", 2.0}}, "old PC"},
        {"xx", "marca-pc-antigo-n", {{"n", 4.0}}, "PC antigo 4"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(idioma::traduzir(c.idioma, c.id, c.args), c.esperado)
            << c.idioma << " / " << c.id;
    }
}

TEST(FormatarInteiro, GruposDeTresPorIdioma) {
    // Built in steps because a std::string and a std::string_view cannot be joined with +
    // directly.
    const std::string fr_milhao =
        std::string("1") + std::string(NNBSP) + "234" + std::string(NNBSP) + "567";
    // Groups are counted from the right, so the first may have one to three digits: 100000 is
    // 100,000 with no separator in front, and 10000000 is 10,000,000. A code that is not an exact
    // match, such as "EN", gets the Portuguese dot. The last row is the largest 64-bit value, 20
    // digits with six separators.
    struct {
        std::string_view idioma;
        std::uint64_t n;
        std::string esperado;
    } const casos[] = {
        {"pt-BR", 0, "0"},
        {"pt-BR", 999, "999"},
        {"pt-BR", 1000, "1.000"},
        {"pt-BR", 1234567, "1.234.567"},
        {"pt-PT", 1234567, "1.234.567"},
        {"es", 1234567, "1.234.567"},
        {"de", 1234567, "1.234.567"},
        {"it", 1234567, "1.234.567"},
        {"en", 1234567, "1,234,567"},
        {"ja", 1234567, "1,234,567"},
        {"ar", 1234567, "1,234,567"},
        {"fr", 1234567, fr_milhao},
        {"fr", 999, "999"},
        {"pt", 1234567, "1.234.567"},
        {"EN", 1234567, "1.234.567"},
        {"", 12345, "12.345"},
        {"en", 100000, "100,000"},
        {"en", 10000000, "10,000,000"},
        {"en", 18446744073709551615u, "18,446,744,073,709,551,615"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(idioma::formatar_inteiro(c.idioma, c.n), c.esperado) << c.idioma << " / " << c.n;
    }
}

TEST(FormatarTamanho, TabelaDeReferencia) {
    const std::string fr_1023 = std::string("1") + std::string(NNBSP) + "023 bytes";
    // One column for each way of writing numbers. In the comma column the decimal mark is a comma
    // and thousands take a dot; the second is the reverse; French shares the decimal comma but
    // groups with the narrow space.
    struct Linha {
        std::uint64_t bytes;
        std::string virgula, ponto, frances;
    };
    // The unit is chosen before rounding. 1048575 bytes are still below 1 MB, so they are divided
    // by 1024, give 1023.999 and print as 1024 KB. The decimal is dropped from 100 up, also judged
    // before rounding: 102399 bytes are 99.999 KB and print as 100.0, while 102400 are exactly 100
    // and print as 100. Grouping is applied to plain bytes, not to scaled values.
    const Linha linhas[] = {
        {0, "0 bytes", "0 bytes", "0 bytes"},
        {1, "1 bytes", "1 bytes", "1 bytes"},
        {1023, "1.023 bytes", "1,023 bytes", fr_1023},
        {1024, "1,0 KB", "1.0 KB", "1,0 KB"},
        {1280, "1,2 KB", "1.2 KB", "1,2 KB"},
        {1536, "1,5 KB", "1.5 KB", "1,5 KB"},
        {1792, "1,8 KB", "1.8 KB", "1,8 KB"},
        {102399, "100,0 KB", "100.0 KB", "100,0 KB"},
        {102400, "100 KB", "100 KB", "100 KB"},
        {1048575, "1024 KB", "1024 KB", "1024 KB"},
        {1048576, "1,0 MB", "1.0 MB", "1,0 MB"},
        {1073741824, "1,0 GB", "1.0 GB", "1,0 GB"},
        {1099511627776, "1,0 TB", "1.0 TB", "1,0 TB"},
        {18446744073709551615u, "16777216 TB", "16777216 TB", "16777216 TB"},
    };
    for (const auto& l : linhas) {
        // The last two are no known codes and must follow the Portuguese column.
        for (const auto lingua : {"pt-BR", "pt-PT", "es", "de", "it", "xx", ""}) {
            EXPECT_EQ(idioma::formatar_tamanho(lingua, l.bytes), l.virgula) << lingua << l.bytes;
        }
        for (const auto lingua : {"en", "ja", "ar"}) {
            EXPECT_EQ(idioma::formatar_tamanho(lingua, l.bytes), l.ponto) << lingua << l.bytes;
        }
        EXPECT_EQ(idioma::formatar_tamanho("fr", l.bytes), l.frances) << l.bytes;
    }
}

// Ties are decided on the exact binary value and go to the even digit; near-ties go the way
// their true value leans. A printf in another rounding mode or a C runtime that rounds half away
// from zero gets these wrong.
TEST(FormatarTamanho, ArredondaMetadesParaOPar) {
    // Units are powers of two, so dividing leaves an exact binary value and a tie is a real tie:
    // 1280 / 1024 is exactly 1.25, halfway between 1.2 and 1.3, and goes to the even 2. Language
    // plays no part in this, so English alone is enough.
    struct {
        std::uint64_t bytes;
        std::string_view esperado;
    } const casos[] = {
        {1280, "1.2 KB"},               // 1.25 exactly: down to 2
        {1792, "1.8 KB"},               // 1.75 exactly: up to 8
        {2304, "2.2 KB"},               // 2.25
        {2816, "2.8 KB"},               // 2.75
        {1152, "1.1 KB"},               // 1.125: below the half
        {1408, "1.4 KB"},               // 1.375: above the half
        {10496, "10.2 KB"},             // 10.25
        {102348, "99.9 KB"},            // 99.949...
        {102349, "100.0 KB"},           // 99.950...: rounds up, still one decimal
        {102912, "100 KB"},             // 100.5: down to even
        {103936, "102 KB"},             // 101.5: up to even
        {102913, "101 KB"},             // just over 100.5
        {1047040, "1022 KB"},           // 1022.5
        {1048064, "1024 KB"},           // 1023.5
        {1310720, "1.2 MB"},            // 1.25 MB
        {1835008, "1.8 MB"},            // 1.75 MB
        {105381888, "100 MB"},          // 100.5 MB
        {1374389534720, "1.2 TB"},      // 1.25 TB
        {110500918591488, "100 TB"},    // 100.5 TB
        {1125899906842624, "1024 TB"},  // 2^50: the unit stops at TB
        {9007199254740993, "8192 TB"},  // above 2^53: the nearest double
    };
    for (const auto& c : casos) {
        EXPECT_EQ(idioma::formatar_tamanho("en", c.bytes), c.esperado) << c.bytes;
    }
}

// ---- Catalogue data that is broken -------------------------------------------------------

namespace {

constexpr std::string_view BASE = "a = base A\r\nb = base B\r\n";

std::string falha_ao_montar(std::vector<idioma::TextoFtl> textos) {
    // Success and failure are folded into one text, so a case can expect either with a plain
    // comparison. The marker "(built)" is not a message montar gives in these cases.
    const auto montado = idioma::Catalogos::montar(textos);
    return montado ? std::string("(built)") : montado.error();
}

}  // namespace

TEST(Catalogos, DadosDefeituososDaoAMensagemDaFalha) {
    EXPECT_EQ(falha_ao_montar({{"pt-BR", BASE}, {"pt BR", "a = x\r\n"}}),
              "código de idioma válido");
    EXPECT_EQ(falha_ao_montar({{"", "a = x\r\n"}}), "código de idioma válido");
    // The brace is left open, which is a syntax fault. rfind with position 0 asks whether the
    // message starts with this prefix; what the parser adds after it is left free.
    EXPECT_EQ(falha_ao_montar({{"pt-BR", BASE}, {"en", "a = x\r\nb = {\r\n"}})
                  .rfind("erro em locales/en: ", 0),
              0u);
    EXPECT_EQ(falha_ao_montar({{"pt-BR", "a = x\r\n!b\r\n"}}).rfind("erro em locales/pt-BR: ", 0),
              0u);
    EXPECT_EQ(falha_ao_montar({{"pt-BR", BASE}, {"de", "a = x\r\nb = y\r\na = z\r\n"}}),
              "frases repetidas no .ftl");
    // Lacking "b" is no fault: a translation may be incomplete, since lookups fall back to
    // Portuguese.
    EXPECT_EQ(falha_ao_montar({{"pt-BR", BASE}, {"en", "a = A\r\n"}}), "(built)");
}

TEST(Catalogos, FalhaDeMontagemValeParaSempre) {
    const std::vector<idioma::TextoFtl> textos = {{"pt-BR", BASE}, {"en", "a = A\r\na = B\r\n"}};
    // Constructing it reports nothing; the texts are built when obter is called, and the fault
    // surfaces there as an exception.
    idioma::CatalogosSobDemanda catalogos(textos);
    // Repeated because a first failure must not leave something half built that a second call
    // would hand out as good.
    for (int vez = 0; vez < 3; ++vez) {
        try {
            catalogos.obter();
            ADD_FAILURE() << "built broken catalogues, attempt " << vez;
        } catch (const std::logic_error& falha) {
            EXPECT_STREQ(falha.what(), "frases repetidas no .ftl");
            // Callers may catch the general std::logic_error, but the object must still be the
            // specific type. The cast to a pointer gives null when it is not.
            EXPECT_NE(dynamic_cast<const idioma::CatalogoDefeituoso*>(&falha), nullptr);
        }
    }
}

TEST(Catalogos, RecaiNoPortuguesQuandoFaltaOValor) {
    // In Fluent a message may have attributes and no value. Such an entry exists under its id but
    // has nothing to show, so it has to be treated like an absent one, in the language asked for
    // and in the base.
    const std::vector<idioma::TextoFtl> textos = {
        {"pt-BR", "a = base A\r\nb = base B\r\nc =\r\n    .x = so atributo\r\n"},
        {"en", "a =\r\n    .x = only an attribute\r\nc =\r\n    .x = y\r\n"},
    };
    idioma::CatalogosSobDemanda catalogos(textos);
    const auto& c = catalogos.obter();
    EXPECT_EQ(c.traduzir("en", "a", {}), "base A");  // en has no value for it
    EXPECT_EQ(c.traduzir("en", "b", {}), "base B");  // en lacks it
    EXPECT_EQ(c.traduzir("en", "c", {}), "c");       // nobody has a value
    EXPECT_EQ(c.traduzir("xx", "b", {}), "base B");
}

TEST(Catalogos, CodigoRepetidoSubstituiOPrimeiro) {
    const std::vector<idioma::TextoFtl> textos = {
        {"pt-BR", BASE}, {"en", "a = first\r\n"}, {"en", "a = second\r\n"}};
    idioma::CatalogosSobDemanda catalogos(textos);
    // A repeated language code replaces the earlier text, whereas a repeated id inside one text is
    // refused.
    EXPECT_EQ(catalogos.obter().traduzir("en", "a", {}), "second");
}

// Each bundle's plural rules follow its own code.
TEST(Catalogos, PluralDoIdiomaDoPacote) {
    // Each variant prints the name of its own plural category, so the translated text tells which
    // category the rules picked. The starred one is the default.
    constexpr std::string_view SELECAO =
        "q = { $n ->\r\n    [zero] zero\r\n    [one] one\r\n    [two] two\r\n"
        "    [few] few\r\n    [many] many\r\n   *[other] other\r\n}\r\n";
    const std::vector<idioma::TextoFtl> textos = {{"pt-BR", SELECAO}, {"pt-PT", SELECAO},
                                                  {"en", SELECAO},    {"fr", SELECAO},
                                                  {"ar", SELECAO},    {"ja", SELECAO}};
    idioma::CatalogosSobDemanda catalogos(textos);
    // The same number separates the languages: 0 is "one" in Brazilian Portuguese and French,
    // "other" in European Portuguese and English, and "zero" in Arabic. A bundle that used another
    // language's rules would fail on one of these rows.
    struct {
        std::string_view idioma;
        double n;
        std::string_view esperado;
    } const casos[] = {
        {"pt-BR", 0, "one"}, {"pt-PT", 0, "other"}, {"en", 1, "one"}, {"en", 0, "other"},
        {"fr", 0, "one"},    {"ar", 0, "zero"},     {"ar", 2, "two"}, {"ar", 3, "few"},
        {"ar", 11, "many"},  {"ja", 1, "other"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(catalogos.obter().traduzir(c.idioma, "q", {{"n", c.n}}), c.esperado)
            << c.idioma << " " << c.n;
    }
}
