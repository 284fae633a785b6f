// FTL syntax: what a snippet formats to, where broken snippets are reported, recovery.
#include <string>
#include <string_view>

#include "auxiliar.hpp"

namespace fluent {
namespace {

using teste::formatar;
using teste::pacote_de;

// One row of the table run by the parameterized suite: the snippet, the message to format and the
// exact text expected. GoogleTest uses nome as the suffix of the test name, so it must be unique
// within the table and hold only letters, digits and underscores. The views own nothing, so rows
// should point at string literals.
struct CasoValido {
    const char* nome;
    std::string_view ftl;
    std::string_view id;
    std::string_view esperado;
};

class FtlValido : public testing::TestWithParam<CasoValido> {};

// pacote_de already records a failure if the snippet has parse errors. No arguments are passed, so
// a row can only use variables that it supplies itself, as a term call does. The call to front()
// in the message runs only when the expectation fails, that is, when the list is not empty.
TEST_P(FtlValido, FormataComoEsperado) {
    const CasoValido& caso = GetParam();
    const Pacote pacote = pacote_de(caso.ftl);
    const auto f = formatar(pacote, caso.id);
    EXPECT_EQ(f.texto, caso.esperado);
    EXPECT_TRUE(f.erros.empty()) << f.erros.front();
}

// The indentation rows pin how continuation lines are dedented: the smallest indent among them is
// removed from all. Text on the line of the equals sign does not take part, so indents of 6 and 4
// lose 4 each and leave "  dois" and "tres". Lines of spaces only do not count either and come out
// empty. For number literals, the fraction digits are kept ("-1.50") while leading zeros go ("007"
// gives "7").
INSTANTIATE_TEST_SUITE_P(
    Trechos, FtlValido,
    testing::Values(
        CasoValido{"simples", "a = Olá, mundo\n", "a", "Olá, mundo"},
        CasoValido{"sem_fim_de_linha_no_fim", "a = x", "a", "x"},
        CasoValido{"espacos_no_fim_saem", "a = texto   \n", "a", "texto"},
        CasoValido{"espacos_antes_do_igual", "a   =   x\n", "a", "x"},
        CasoValido{"tab_apos_igual_e_texto", "a =\tx\n", "a", "\tx"},
        CasoValido{"unicode", "a = 日本語 العربية ⁨x⁩\n", "a",
                   "日本語 العربية ⁨x⁩"},
        CasoValido{"linha_seguinte", "a = um\n    dois\n", "a", "um\ndois"},
        CasoValido{"bloco", "a =\n    um\n    dois\n", "a", "um\ndois"},
        CasoValido{"recuo_comum", "a =\n    um\n      dois\n", "a", "um\n  dois"},
        CasoValido{"primeira_linha_nao_conta_no_recuo", "a = um\n      dois\n    tres\n", "a",
                   "um\n  dois\ntres"},
        CasoValido{"linhas_em_branco_no_meio", "a =\n    um\n\n\n    dois\n", "a", "um\n\n\ndois"},
        CasoValido{"linha_so_de_espacos_no_meio", "a =\n    um\n          \n    dois\n", "a",
                   "um\n\ndois"},
        CasoValido{"linhas_em_branco_antes_do_bloco", "a =\n\n\n    um\n", "a", "um"},
        CasoValido{"linhas_em_branco_no_fim", "a =\n    um\n\n\nb = x\n", "a", "um"},
        CasoValido{"colocavel_na_coluna_zero_continua", "a =\n{ \"x\" }\n", "a", "x"},
        CasoValido{"colocavel_em_bloco_conta_recuo", "a =\n    { \"x\" }\n        y\n", "a",
                   "x\n    y"},
        CasoValido{"chaves_literais", "a = {\"{\"}{ \"}\" }\n", "a", "{}"},
        CasoValido{"escapes", R"(a = { "\" \\ \u00e9 \U01F600 \u0041" })", "a", "\" \\ é 😀 A"},
        CasoValido{"escape_de_surrogate_vira_fffd", R"(a = { "\uD800" })", "a", "\uFFFD"},
        CasoValido{"escape_alem_de_10ffff_vira_fffd", R"(a = { "\U110000" })", "a", "\uFFFD"},
        CasoValido{"barra_sem_escape_no_texto", "a = c:\\pasta\\n\n", "a", "c:\\pasta\\n"},
        CasoValido{"numero_literal", "a = { -1.50 } { 007 } { 0.5 }\n", "a", "-1.50 7 0.5"},
        CasoValido{"colocavel_aninhado", "a = { { { \"x\" } } }\n", "a", "x"},
        CasoValido{"colocavel_com_quebras", "a = {\n  \"x\"\n  }\n", "a", "x"},
        CasoValido{"comentarios", "# c\n## g\n### r\n#\na = x\n# fim", "a", "x"},
        CasoValido{"espacos_e_linhas_no_comeco", "\n   \n\na = x\n", "a", "x"},
        CasoValido{"cr_sozinho_e_texto", "a = x\ry\n", "a", "x\ry"},
        CasoValido{"ponto_no_meio_da_linha", "a = x\n    y. [z] *w\n", "a", "x\ny. [z] *w"},
        CasoValido{"atributo_encerra_o_valor", "a = x\n    .b = y\n", "a", "x"},
        CasoValido{"selecao_em_bloco",
                   "a =\n    { \"b\" ->\n        [b] Bê\n       *[c] Cê\n    }\n", "a", "Bê"},
        CasoValido{"variante_em_varias_linhas",
                   "a = { 1 ->\n   *[one]\n        um\n        dois\n}\n", "a", "um\ndois"},
        CasoValido{"chave_com_espacos", "a = { 2 ->\n  [ 2 ] dois\n *[other] x\n}\n", "a", "dois"},
        CasoValido{"termo_com_argumentos", "-t = { $c }\na = { -t( c : \"x\" , ) }\n", "a", "x"}),
    [](const testing::TestParamInfo<CasoValido>& info) { return info.param.nome; });

// A message may have attributes and no value; it then exists but has nothing to format under its
// own id. The blank line between the two attributes must not end the entry. The attribute that
// uses $x is only looked up, never formatted, so the missing argument adds no error.
TEST(FtlValido, MensagemSoComAtributos) {
    const Pacote pacote = pacote_de("a =\n    .rotulo = R\n\n    .dica = { $x }\n");
    EXPECT_TRUE(pacote.tem_mensagem("a"));
    EXPECT_FALSE(pacote.tem_valor("a"));
    EXPECT_TRUE(pacote.tem_atributo("a", "dica"));
    std::vector<std::string> erros;
    EXPECT_EQ(pacote.formatar_atributo("a", "rotulo", {}, erros), "R");
    EXPECT_TRUE(erros.empty());
}

TEST(FtlValido, EntradasGuardamIdLinhaETipo) {
    const Recurso r = analisar("# c\n\na = x\n-b = y\n    .c = z\nd =\n  .e = f\n");
    ASSERT_TRUE(r.erros.empty());
    // Fatal assertions guard the sizes, because the lines below index into the vectors.
    ASSERT_EQ(r.entradas.size(), 3u);
    EXPECT_EQ(r.entradas[0].id, "a");
    EXPECT_EQ(r.entradas[0].linha, 3u);
    EXPECT_FALSE(r.entradas[0].termo);
    EXPECT_EQ(r.entradas[1].id, "b");
    EXPECT_TRUE(r.entradas[1].termo);
    ASSERT_EQ(r.entradas[1].atributos.size(), 1u);
    EXPECT_EQ(r.entradas[1].atributos[0].nome, "c");
    EXPECT_EQ(r.entradas[2].valor, nullptr);
}

// CRLF files: the same meaning as LF, and no CR ever reaches the formatted text.
TEST(FtlCrlf, MesmoResultadoQueLf) {
    // Covers the places where a line break matters: continued text, a block with a blank line
    // inside, variants, and a term attribute used as selector.
    const std::string lf =
        "# comentário\n\na = um\n    dois\nb =\n    tres\n\n    quatro\n"
        "c = { $n ->\n    [one] um\n   *[other] { $n }\n}\n-t = T\n    .g = f\nd = { -t.g ->\n"
        "   *[f] F\n    [m] M\n}\n";
    std::string crlf;
    // Both branches build a std::string because the conditional operator needs a common type. The
    // source holds no CR, so no break gets doubled.
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const Pacote de_lf = pacote_de(lf);
    const Pacote de_crlf = pacote_de(crlf);
    for (const char* id : {"a", "b", "c", "d"}) {
        // With n = 2 the English category is "other", so "c" takes its default variant and prints
        // the number.
        const auto f = formatar(de_crlf, id, {{"n", 2.0}});
        EXPECT_EQ(f.texto, formatar(de_lf, id, {{"n", 2.0}}).texto) << id;
        EXPECT_EQ(f.texto.find('\r'), std::string::npos) << id;
    }
    // Comparing the two bundles would also pass if both were wrong in the same way, so one result
    // is checked against a fixed text.
    EXPECT_EQ(formatar(de_crlf, "b").texto, "tres\n\nquatro");
}

TEST(FtlCrlf, TextoEntreAspasNaoAtravessaLinha) {
    const Recurso r = analisar("a = { \"x\r\n  y\" }\r\nb = ok\r\n");
    ASSERT_EQ(r.erros.size(), 1u);
    EXPECT_EQ(r.erros[0].linha, 1u);
    ASSERT_EQ(r.entradas.size(), 1u);
    EXPECT_EQ(r.entradas[0].id, "b");
}

struct CasoQuebrado {
    const char* nome;
    std::string_view ftl;
    std::size_t linha;  // of the first error
};

class FtlQuebrado : public testing::TestWithParam<CasoQuebrado> {};

// Only the first error has its position checked, so a row may cause further errors after recovery.
// The fatal check must come first, since the rest reads erros[0].
TEST_P(FtlQuebrado, RelataErroNaLinha) {
    const CasoQuebrado& caso = GetParam();
    const Recurso r = analisar(caso.ftl);
    ASSERT_FALSE(r.erros.empty());
    EXPECT_EQ(r.erros[0].linha, caso.linha) << r.erros[0].mensagem;
    EXPECT_GE(r.erros[0].coluna, 1u);
    EXPECT_FALSE(r.erros[0].mensagem.empty());
}

// Some rows mark limits next to valid syntax: a term needs a value even when it has attributes,
// whereas a message does not, and a second default variant is reported at its own line. In the
// last row, 0xE2 announces a three-byte sequence but the text ends after two bytes.
INSTANTIATE_TEST_SUITE_P(
    Trechos, FtlQuebrado,
    testing::Values(
        CasoQuebrado{"colocavel_aberto", "ok = 1\na = { $x\n", 2},
        CasoQuebrado{"chave_fechando_sem_abrir", "a = x }\n", 1},
        CasoQuebrado{"mensagem_sem_valor", "\n\na =\n", 3},
        CasoQuebrado{"termo_sem_valor", "-t =\n    .a = b\n", 1},
        CasoQuebrado{"termo_so_com_hifen", "- = x\n", 1},
        CasoQuebrado{"atributo_sem_valor", "a = x\n    .b =\n", 2},
        CasoQuebrado{"comentario_sem_espaco", "#comentario\n", 1},
        CasoQuebrado{"quatro_cerquilhas", "#### x\n", 1},
        CasoQuebrado{"entrada_recuada", "# ok\n  a = x\n", 2},
        CasoQuebrado{"identificador_invalido", "1a = x\n", 1},
        CasoQuebrado{"falta_igual", "a x\n", 1},
        CasoQuebrado{"variavel_sem_nome", "a = { $ }\n", 1},
        CasoQuebrado{"sem_variante_padrao", "a = { $x ->\n    [one] um\n}\n", 3},
        CasoQuebrado{"duas_variantes_padrao", "a = { $x ->\n   *[one] um\n   *[other] x\n}\n", 3},
        CasoQuebrado{"sem_variantes", "a = { $x ->\n}\n", 2},
        CasoQuebrado{"variante_sem_valor", "a = { $x ->\n   *[one]\n}\n", 2},
        CasoQuebrado{"variante_fecha_na_mesma_linha", "a = { $x ->\n   *[one] um }\n", 2},
        CasoQuebrado{"chave_de_variante_invalida", "a = { $x ->\n   *[\"um\"] um\n}\n", 2},
        CasoQuebrado{"texto_sem_aspa_final", "a = { \"x }\n", 1},
        CasoQuebrado{"escape_desconhecido", "a = { \"\\q\" }\n", 1},
        CasoQuebrado{"escape_unicode_curto", "a = { \"\\u12\" }\n", 1},
        CasoQuebrado{"mensagem_como_seletor", "a = { b ->\n   *[x] y\n}\n", 1},
        CasoQuebrado{"atributo_de_mensagem_como_seletor", "a = { b.c ->\n   *[x] y\n}\n", 1},
        CasoQuebrado{"termo_como_seletor", "a = { -b ->\n   *[x] y\n}\n", 1},
        CasoQuebrado{"colocavel_como_seletor", "a = { { $x } ->\n   *[x] y\n}\n", 1},
        CasoQuebrado{"atributo_de_termo_como_colocavel", "a = { -b.c }\n", 1},
        CasoQuebrado{"funcao_minuscula", "a = { numero($x) }\n", 1},
        CasoQuebrado{"argumento_nomeado_nao_literal", "a = { F(x: $y) }\n", 1},
        CasoQuebrado{"posicional_apos_nomeado", "a = { F(x: 1, $y) }\n", 1},
        CasoQuebrado{"nomeado_repetido", "a = { F(x: 1, x: 2) }\n", 1},
        CasoQuebrado{"numero_sem_fracao", "a = { 1. }\n", 1},
        CasoQuebrado{"expressao_vazia", "a = { }\n", 1},
        CasoQuebrado{"utf8_invalido", "ok = 1\na = \xff\n", 2},
        CasoQuebrado{"utf8_truncado_no_fim", "a = x\xE2\x82", 1}),
    [](const testing::TestParamInfo<CasoQuebrado>& info) { return info.param.nome; });

TEST(FtlQuebrado, ColunaContaCaracteres) {
    const Recurso r = analisar("ok = 1\nçã = { $ }\n");
    ASSERT_EQ(r.erros.size(), 1u);
    EXPECT_EQ(r.erros[0].linha, 2u);
    EXPECT_EQ(r.erros[0].coluna, 1u);  // "ç" cannot start an identifier
    // Counting from 1, the brace is at column 5 and the dollar sign at 7, so the name is expected
    // at 8.
    const Recurso s = analisar("ok = 1\nb = { $ }\n");
    ASSERT_EQ(s.erros.size(), 1u);
    EXPECT_EQ(s.erros[0].coluna, 8u);  // where the variable name should be
}

// Every broken entry is reported and skipped; the good ones around it survive.
TEST(FtlQuebrado, RecuperaNaProximaEntradaERelataTodas) {
    const Recurso r = analisar(
        "a = um\n"
        "b = { \n"
        "    continua quebrada\n"
        "c = dois\n"
        "d = }\n"
        "  e = recuada\n"
        "-f =\n"
        "g = tres\n");
    ASSERT_EQ(r.erros.size(), 3u);
    EXPECT_EQ(r.erros[0].linha, 3u);
    EXPECT_EQ(r.erros[1].linha, 5u);
    EXPECT_EQ(r.erros[2].linha, 7u);
    std::vector<std::string> ids;
    for (const auto& e : r.entradas) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c", "g"}));
}

// Invalid UTF-8 is reported, yet the entry is kept with U+FFFD in place of the bad byte, unlike a
// syntax error, which drops the entry.
TEST(FtlQuebrado, UtfInvalidoLidoComoSubstituto) {
    // A hex escape takes in every hex digit that follows, so the character after \xff must not be
    // one; "y" is fine. The resource is not const because it is moved into the bundle below.
    Recurso r = analisar("a = x\xffy\nb = \xc3\n");
    ASSERT_EQ(r.erros.size(), 2u);
    EXPECT_EQ(r.erros[0].linha, 1u);
    // The bad byte follows the five characters "a = x", hence column 6.
    EXPECT_EQ(r.erros[0].coluna, 6u);
    EXPECT_EQ(r.erros[1].linha, 2u);
    Pacote pacote("en");
    // The bundle is built by hand because pacote_de would fail the test on the parse errors
    // expected here.
    ASSERT_TRUE(pacote.adicionar(std::move(r)));
    EXPECT_EQ(formatar(pacote, "a").texto, "x\uFFFDy");
}

// Nesting deep enough to overflow a naive recursive parser must end in an error.
TEST(FtlQuebrado, AninhamentoHostilViraErro) {
    // The three openers nest through different constructs: a placeable, a call argument and a
    // variant's value. Line breaks inside the last one are followed by a space, so everything
    // stays one entry until "b" begins in column one.
    for (const std::string_view abre : {"{", "{ F(", "{ $x ->\n *[a] {"}) {
        std::string ftl = "a = ";
        for (int n = 0; n < 100000; ++n) ftl += abre;
        ftl += "\nb = ok\n";
        const Recurso r = analisar(ftl);
        ASSERT_FALSE(r.erros.empty()) << abre;
        // Must hold before back() is called on the next line.
        ASSERT_FALSE(r.entradas.empty()) << abre;
        EXPECT_EQ(r.entradas.back().id, "b");
    }
    // The opposite bound: a depth limit must still let 40 nested placeables through and format the
    // innermost literal.
    std::string aceito = "a = ";
    for (int n = 0; n < 40; ++n) aceito += "{ ";
    aceito += "\"x\"";
    for (int n = 0; n < 40; ++n) aceito += " }";
    EXPECT_EQ(formatar(pacote_de(aceito), "a").texto, "x");
}

}  // namespace
}  // namespace fluent
