// Formatting: arguments, selections, references, cycles and the bundle's own rules.
#include <string>
#include <string_view>

#include "auxiliar.hpp"

namespace fluent {
namespace {

using teste::formatar;
using teste::pacote_de;

// Builds message bundles from short FTL sources, formats a message with a list of arguments and
// compares the text and the errors that come back. Formatting does not stop at a bad reference: a
// fallback in braces goes into the text and an error into the list, so many tests look at both.
// Formatting errors are matched by a piece of their text through algum_erro_contem, which leaves
// their wording free as long as the name concerned is in it. Selections and references run as
// parameterised tables over two shared sources; the last tests cover how a bundle takes resources
// and locales.
bool algum_erro_contem(const std::vector<std::string>& erros, std::string_view trecho) {
    for (const auto& e : erros) {
        if (e.find(trecho) != std::string::npos) return true;
    }
    return false;
}

TEST(Argumentos, VariavelAusenteEscritaComoReferenciaERelatada) {
    const Pacote pacote = pacote_de("a = não encontrado: { $caminho } ({$outro})\n");
    const auto f = formatar(pacote, "a", {{"outro", std::string("x")}});
    // The fallback is rebuilt from the name, not copied from the source: "{ $caminho }" loses its
    // blanks. The placeable after it is still resolved, hence "(x)".
    EXPECT_EQ(f.texto, "não encontrado: {$caminho} (x)");
    ASSERT_EQ(f.erros.size(), 1u);
    EXPECT_TRUE(algum_erro_contem(f.erros, "$caminho"));
}

TEST(Argumentos, TextoPassaSemMudancaESemIsolamento) {
    const Pacote pacote = pacote_de("a = [{ $t }]\n", "ar");
    // Braces, a backslash, isolation marks, quotes and a line feed: an argument's text must come
    // out byte for byte and never be read as FTL again.
    const std::string estranho = "{$y} \\ \u2068x\u2069 \"aspas\"\n";
    const auto f = formatar(pacote, "a", {{"t", estranho}});
    EXPECT_EQ(f.texto, "[" + estranho + "]");
    EXPECT_TRUE(f.erros.empty());
    const auto g =
        formatar(pacote_de("a = { $t }{ $n }\n", "ar"), "a", {{"t", std::string("x")}, {"n", 1.0}});
    EXPECT_EQ(g.texto, "x1");  // no U+2068/U+2069 around placeables
}

TEST(Argumentos, NumeroNaFormaDecimalMaisCurta) {
    const Pacote pacote = pacote_de("a = PC antigo { $n }\n", "pt-BR");
    // The expected digits are the fewest that read back to the same double, written without an
    // exponent however large or small the number. The locale changes nothing: pt-BR still gets a
    // point in "2.5" and no grouping in "1234567".
    const std::pair<double, std::string_view> casos[] = {
        {2, "2"},
        {3, "3"},
        {2.5, "2.5"},
        {-3, "-3"},
        {0.1, "0.1"},
        {1234567, "1234567"},
        {1e21, "1000000000000000000000"},
        {1e-7, "0.0000001"},
        {0.30000000000000004, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const auto& [n, texto] : casos) {
        const auto f = formatar(pacote, "a", {{"n", n}});
        EXPECT_EQ(f.texto, std::string("PC antigo ").append(texto)) << n;
        // The number writer is also checked by itself, so a failure here tells a wrong digit
        // string from a fault in the formatting around it.
        EXPECT_EQ(texto_do_numero(n), texto);
    }
}

TEST(Argumentos, PrimeiroComOMesmoNomeVale) {
    const Pacote pacote = pacote_de("a = { $x }\n");
    EXPECT_EQ(formatar(pacote, "a", {{"x", std::string("1")}, {"x", std::string("2")}}).texto, "1");
}

// GoogleTest takes nome as the end of the test's name, so it must be unique in the table and hold
// only ASCII letters, digits and underscores. valor is a number or a text, and the two select
// differently even when they look alike.
struct CasoSelecao {
    const char* nome;
    std::string_view locale;
    Valor valor;
    std::string_view esperado;
};

class Selecao : public testing::TestWithParam<CasoSelecao> {};

// [one] stands before [1] on purpose: the number 1 in English fits both, so the order shows which
// kind of match has priority. There is no [two], and the default [other] also takes whatever
// matches no key.
constexpr std::string_view FTL_SELECAO =
    "a = { $v ->\n"
    "    [one] categoria um\n"
    "    [1] exatamente 1\n"
    "    [0.5] meio\n"
    "    [zero] categoria zero\n"
    "    [few] categoria few\n"
    "    [many] categoria many\n"
    "    [masc] masculino\n"
    "   *[other] outro\n"
    "}\n";

TEST_P(Selecao, EscolheAVariante) {
    const CasoSelecao& caso = GetParam();
    const Pacote pacote = pacote_de(FTL_SELECAO, caso.locale);
    const auto f = formatar(pacote, "a", {{"v", caso.valor}});
    EXPECT_EQ(f.texto, caso.esperado);
    // Ending in the default variant is a normal result when the selector has a value; only a
    // selector that cannot be resolved reports an error.
    EXPECT_TRUE(f.erros.empty());
}

// A number is compared with the numeric keys first and then by its plural category: 103 in Arabic
// equals no key, 103 mod 100 = 3 makes it "few". A text is compared only with the key names, so
// "one" finds [one] as a plain word, while "1" does not find the numeric key [1] and falls to the
// default.
INSTANTIATE_TEST_SUITE_P(
    Casos, Selecao,
    testing::Values(
        // An equal numeric key wins over the category even when the category's variant is first.
        CasoSelecao{"chave_exata_antes_da_categoria", "en", 1.0, "exatamente 1"},
        CasoSelecao{"chave_decimal_exata", "en", 0.5, "meio"},
        CasoSelecao{"categoria_en_other", "en", 2.0, "outro"},
        CasoSelecao{"categoria_pt_um_para_zero", "pt-BR", 0.0, "categoria um"},
        CasoSelecao{"categoria_pt_um_para_decimal", "pt-BR", 1.5, "categoria um"},
        CasoSelecao{"categoria_pt_pt_outro_para_zero", "pt-PT", 0.0, "outro"},
        CasoSelecao{"categoria_pt_muitos", "pt-BR", 2000000.0, "categoria many"},
        CasoSelecao{"categoria_ar_zero", "ar", 0.0, "categoria zero"},
        CasoSelecao{"categoria_ar_few", "ar", 103.0, "categoria few"},
        CasoSelecao{"categoria_ar_many", "ar", 11.0, "categoria many"},
        CasoSelecao{"categoria_ja_sempre_other", "ja", 2.0, "outro"},
        CasoSelecao{"lingua_sem_regras_usa_other", "xx", 11.0, "outro"},
        CasoSelecao{"texto_igual_a_chave", "en", std::string("masc"), "masculino"},
        CasoSelecao{"texto_igual_a_categoria_nao_e_numero", "en", std::string("one"),
                    "categoria um"},
        CasoSelecao{"texto_numerico_nao_casa_chave_numerica", "en", std::string("1"), "outro"},
        CasoSelecao{"texto_sem_chave_vai_para_padrao", "en", std::string("fem"), "outro"}),
    [](const testing::TestParamInfo<CasoSelecao>& info) { return info.param.nome; });

TEST(Selecao, VariavelAusenteUsaPadraoERelata) {
    const auto f = formatar(pacote_de(FTL_SELECAO), "a");
    // A missing selector leaves no "{$v}" in the text, unlike a missing variable in a plain
    // placeable: the default variant stands in for it and the error alone tells of the loss.
    EXPECT_EQ(f.texto, "outro");
    EXPECT_TRUE(algum_erro_contem(f.erros, "$v"));
}

TEST(Selecao, PadraoNoMeioEAninhada) {
    // The default [m] is neither first nor last, so it has to be found by its mark and not by its
    // position. The variant [f] holds a whole selection of its own, which sees the same arguments
    // as the outer one.
    const Pacote pacote = pacote_de(
        "a = { $g ->\n"
        "    [f] { $n ->\n"
        "           [one] uma\n"
        "          *[other] { $n } várias\n"
        "        }\n"
        "   *[m] m\n"
        "    [x] x\n"
        "}\n",
        "pt-BR");
    EXPECT_EQ(formatar(pacote, "a", {{"g", std::string("f")}, {"n", 1.0}}).texto, "uma");
    EXPECT_EQ(formatar(pacote, "a", {{"g", std::string("f")}, {"n", 3.0}}).texto, "3 várias");
    EXPECT_EQ(formatar(pacote, "a", {{"g", std::string("?")}}).texto, "m");
}

// A literal keeps its fraction digits: "1.0" is not "one" in English (v = 1), it is in pt.
TEST(Selecao, LiteralNumericoUsaSeusDigitos) {
    constexpr std::string_view ftl = "a = { 1.0 ->\n    [one] um\n   *[other] outro\n}\n";
    EXPECT_EQ(formatar(pacote_de(ftl, "en"), "a").texto, "outro");
    EXPECT_EQ(formatar(pacote_de(ftl, "pt-BR"), "a").texto, "um");
    // An exact key compares values, not digits: 1.0 equals [1] in English although its category
    // there is "other".
    constexpr std::string_view exata = "a = { 1.0 ->\n    [1] um\n   *[other] outro\n}\n";
    EXPECT_EQ(formatar(pacote_de(exata, "en"), "a").texto, "um");
}

// titulo.dica refers to the value of its own message, which is no cycle because the value does not
// lead back to the attribute. The text ends in a line feed so that a case can append entries of
// its own after it.
constexpr std::string_view FTL_REFERENCIAS =
    "-marca = Ulvane Trasmov\n"
    "    .genero = masc\n"
    "-pc = { $caso ->\n"
    "    [gen] do PC\n"
    "   *[nom] o PC { $fora }\n"
    "}\n"
    "titulo = Bem-vindo ao { -marca }\n"
    "    .dica = Dica de { titulo }\n"
    "frase = { titulo }! { $x }\n"
    "genero = { -marca.genero ->\n"
    "    [masc] ele\n"
    "   *[other] ela\n"
    "}\n"
    "caso = Arquivos { -pc(caso: \"gen\") } / { -pc(caso: \"nom\") }\n"
    "so-atributo =\n"
    "    .a = A\n"
    "usa-atributo = { so-atributo.a } { titulo.dica }\n";

struct CasoReferencia {
    const char* nome;
    std::string_view ftl;
    std::string_view id;
    std::string_view esperado;
    std::string_view erro;  // a piece of the one expected error, or empty
};

class Referencias : public testing::TestWithParam<CasoReferencia> {};

TEST_P(Referencias, Resolve) {
    const CasoReferencia& caso = GetParam();
    const Pacote pacote = pacote_de(std::string(FTL_REFERENCIAS) + std::string(caso.ftl));
    // Every case gets "fora", though no message uses it directly: if the caller's arguments leaked
    // into the term -pc, "F" would appear where "{$fora}" is expected.
    const auto f = formatar(pacote, caso.id, {{"x", std::string("X")}, {"fora", std::string("F")}});
    EXPECT_EQ(f.texto, caso.esperado);
    if (caso.erro.empty()) {
        EXPECT_TRUE(f.erros.empty()) << f.erros.front();
    } else {
        // The ASSERT leaves the test before front() could be called on an empty list.
        ASSERT_EQ(f.erros.size(), 1u);
        EXPECT_TRUE(algum_erro_contem(f.erros, caso.erro)) << f.erros.front();
    }
}

// An unresolved reference is written back in braces with its sigil and attribute, and the "[ ]"
// around it show that the rest of the pattern survives. A call to an unknown function keeps only
// its name, as in "{NUMBER()}". A missing term attribute used as a selector writes nothing itself:
// the default "y" is chosen and the error is reported.
INSTANTIATE_TEST_SUITE_P(
    Casos, Referencias,
    testing::Values(
        CasoReferencia{"termo", "", "titulo", "Bem-vindo ao Ulvane Trasmov", ""},
        CasoReferencia{"mensagem_com_os_mesmos_argumentos", "", "frase",
                       "Bem-vindo ao Ulvane Trasmov! X", ""},
        CasoReferencia{"atributo_de_termo_como_seletor", "", "genero", "ele", ""},
        // A term sees only its own arguments, never the caller's.
        CasoReferencia{"argumentos_do_termo", "", "caso", "Arquivos do PC / o PC {$fora}", "$fora"},
        CasoReferencia{"atributos_de_mensagem", "", "usa-atributo",
                       "A Dica de Bem-vindo ao Ulvane Trasmov", ""},
        CasoReferencia{"mensagem_desconhecida", "b = [{ nada }]\n", "b", "[{nada}]", "nada"},
        CasoReferencia{"termo_desconhecido", "b = [{ -nada }]\n", "b", "[{-nada}]", "-nada"},
        CasoReferencia{"atributo_desconhecido", "b = [{ titulo.nada }]\n", "b", "[{titulo.nada}]",
                       "titulo.nada"},
        CasoReferencia{"atributo_de_termo_desconhecido", "b = { -marca.nada ->\n   *[x] y\n}\n",
                       "b", "y", "-marca.nada"},
        CasoReferencia{"mensagem_sem_valor", "b = [{ so-atributo }]\n", "b", "[{so-atributo}]",
                       "so-atributo"},
        CasoReferencia{"funcao_desconhecida", "b = [{ NUMBER($x, minimumFractionDigits: 2) }]\n",
                       "b", "[{NUMBER()}]", "NUMBER"}),
    [](const testing::TestParamInfo<CasoReferencia>& info) { return info.param.nome; });

TEST(Referencias, FormatarAtributo) {
    const Pacote pacote = pacote_de(FTL_REFERENCIAS);
    std::vector<std::string> erros;
    EXPECT_EQ(pacote.formatar_atributo("titulo", "dica", {}, erros),
              "Dica de Bem-vindo ao Ulvane Trasmov");
    EXPECT_TRUE(erros.empty());
    // With an unknown attribute the fallback names both parts; with an unknown message, below, it
    // names the message alone. Errors are added to the caller's list, which is not cleared between
    // calls, so the two failures make 2.
    EXPECT_EQ(pacote.formatar_atributo("titulo", "nada", {}, erros), "{titulo.nada}");
    EXPECT_EQ(pacote.formatar_atributo("nada", "a", {}, erros), "{nada}");
    EXPECT_EQ(erros.size(), 2u);
}

TEST(Referencias, IdDesconhecidoOuSemValor) {
    const Pacote pacote = pacote_de(FTL_REFERENCIAS);
    auto f = formatar(pacote, "nada");
    EXPECT_EQ(f.texto, "{nada}");
    EXPECT_EQ(f.erros.size(), 1u);
    f = formatar(pacote, "so-atributo");
    EXPECT_EQ(f.texto, "{so-atributo}");
    EXPECT_EQ(f.erros.size(), 1u);
    EXPECT_FALSE(pacote.tem_mensagem("marca"));  // terms are not messages
    // A leading dash does not open a way to the terms: the id is looked up among the messages and
    // fails like any unknown one.
    EXPECT_EQ(formatar(pacote, "-marca").texto, "{-marca}");
}

// A cycle ends with an error where it closes; the rest of the text is kept.
TEST(Ciclos, NaoRecursamParaSempre) {
    const Pacote pacote = pacote_de(
        "a = A { b }\n"
        "b = B { a }\n"
        "eu = [{ eu }]\n"
        "at = { at.x }\n"
        "    .x = x{ at }\n"
        "-t = { -t }\n"
        "usa-t = { -t }\n"
        "dois = { ok } { ok }\n"
        "ok = ok\n");
    struct Caso {
        std::string_view id, esperado;
        bool erro;
    };
    for (const Caso& caso :
         {Caso{"a", "A B {???}", true}, Caso{"eu", "[{???}]", true}, Caso{"at", "x{???}", true},
          Caso{"usa-t", "{???}", true}, Caso{"dois", "ok ok", false}}) {
        const auto f = formatar(pacote, caso.id);
        EXPECT_EQ(f.texto, caso.esperado) << caso.id;
        EXPECT_EQ(!f.erros.empty(), caso.erro) << caso.id;
    }
}

// Exponential expansion and long reference chains stop with an error instead of eating memory
// or stack.
TEST(Ciclos, ExpansaoLimitada) {
    std::string ftl = "lol0 = lol\n";
    // Each level repeats the one below ten times, so lol12 would hold 10^12 copies of "lol", about
    // 3 * 10^12 bytes without the blanks.
    for (int n = 1; n <= 12; ++n) {
        ftl.append("lol").append(std::to_string(n)).append(" =");
        for (int k = 0; k < 10; ++k)
            ftl.append(" { lol").append(std::to_string(n - 1)).append(" }");
        ftl += "\n";
    }
    // Each link adds three nested placeables as well as a reference, and c2999 leads to a real
    // message, so c0 can fail only by its length.
    for (int n = 0; n < 3000; ++n) {
        ftl.append("c").append(std::to_string(n)).append(" = { { { c");
        ftl.append(std::to_string(n + 1)).append(" } } }\n");
    }
    ftl += "c3000 = fim\n";
    const Pacote pacote = pacote_de(ftl);
    for (const char* id : {"lol12", "c0"}) {
        const auto f = formatar(pacote, id);
        // Past a limit the whole text is replaced by one fallback; what was expanded until then is
        // not returned.
        EXPECT_EQ(f.texto, "{???}") << id;
        EXPECT_FALSE(f.erros.empty()) << id;
    }
    // The limits must leave ordinary use alone: ten links still resolve, and lol1 is complete with
    // 10 * 3 letters and 9 blanks, 39 bytes.
    EXPECT_EQ(formatar(pacote, "c2990").texto, "fim");
    EXPECT_EQ(formatar(pacote, "lol1").texto.size(), 39u);
}

TEST(Pacote, IdRepetidoRecusadoComONome) {
    Pacote pacote("pt-BR");
    ASSERT_TRUE(pacote.adicionar(analisar("a = 1\n-a = termo\nb = 2\n")));
    // Messages and terms live apart: "a" and "-a" are not a repetition.
    const auto outro = pacote.adicionar(analisar("c = 3\nb = de novo\n-a = x\n-d = 4\n-d = 5\n"));
    ASSERT_FALSE(outro);
    // All the repetitions are gathered, against the bundle (b, -a) and inside the new resource
    // (-d), instead of stopping at the first. The extra parentheses keep the macro from splitting
    // the list at its commas.
    EXPECT_EQ(outro.error(), (std::vector<std::string>{"mensagem repetida: b", "termo repetido: -a",
                                                       "termo repetido: -d"}));
    // Nothing of a refused resource is added.
    EXPECT_FALSE(pacote.tem_mensagem("c"));
    EXPECT_EQ(formatar(pacote, "b").texto, "2");
    const auto mesmo = pacote.adicionar(analisar("x = 1\nx = 2\nx = 3\n"));
    ASSERT_FALSE(mesmo);
    // A name is reported once, however often it is repeated.
    EXPECT_EQ(mesmo.error().size(), 1u);
}

TEST(Pacote, VariosRecursosSeVeem) {
    Pacote pacote("en");
    // The first resource is accepted although -t and b do not exist yet: references are looked up
    // when formatting, so the order of adding does not matter here.
    ASSERT_TRUE(pacote.adicionar(analisar("a = { -t } { b }\n")));
    ASSERT_TRUE(pacote.adicionar(analisar("-t = T\nb = B\n")));
    EXPECT_EQ(formatar(pacote, "a").texto, "T B");
}

TEST(Pacote, CriarAceitaSoIdentificadoresDeLingua) {
    for (const char* bom : {"pt-BR", "pt-PT", "en", "es", "fr", "de", "it", "ja", "ar", "pt_PT",
                            "sr-Latn-RS", "de-CH-1996", "es-419", "EN-us"}) {
        const auto pacote = Pacote::criar(bom);
        ASSERT_TRUE(pacote) << bom;
        // The locale is kept as it was given, with its underscore or its letter case, and not
        // normalised.
        EXPECT_EQ(pacote->locale(), bom);
    }
    // These break the form of a tag: a language of one letter, of nine letters or of digits, an
    // empty part, a single character at the end, a blank, or a letter outside ASCII.
    for (const char* ruim : {"", "p", "pt-", "-pt", "pt BR", "1234", "pt--BR", "abcdefghi",
                             "pt-BR-x", "pt-Latn-BR-1", "português"}) {
        EXPECT_FALSE(Pacote::criar(ruim)) << ruim;
    }
}

}  // namespace
}  // namespace fluent
