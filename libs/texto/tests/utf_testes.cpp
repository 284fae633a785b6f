/*
 * Checks the conversions against tables of hand-written bytes and by round trips over whole
 * ranges. The Utf8 cases run one input through validation, decoding, display and UTF-16, so these
 * must agree on what is valid. The Utf16 cases do the same from the other side, with lone
 * surrogates and their WTF-8 form. Separate tests follow the position of proximo_codigo, try each
 * scalar value and each surrogate, and pin the replacement of impossible code points. The tests
 * share no state, so their order is free.
 */
#include "texto/utf.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

namespace {

using texto::acrescentar_utf8;
using texto::codigos_para_utf8;
using texto::proximo_codigo;
using texto::utf16_para_exibicao;
using texto::utf16_para_utf8;
using texto::utf16_para_wtf8;
using texto::utf8_para_codigos;
using texto::utf8_para_exibicao;
using texto::utf8_para_utf16;
using texto::utf8_valido;
using texto::wtf8_para_utf16;

// Takes unsigned values so that bytes from 80 up can be written without a narrowing error. Zero
// bytes are kept, as the string grows by push_back and doesn't depend on a terminator.
std::string bytes(std::initializer_list<unsigned> valores) {
    std::string s;
    for (const unsigned v : valores) s.push_back(static_cast<char>(v));
    return s;
}

// Kept short because the tables repeat it once per expected replacement, which lets the count be
// read at a glance. It stands for one code point, which is three bytes in UTF-8.
constexpr char32_t R = U'\uFFFD';

struct CasoUtf8 {
    const char* nome;
    std::string entrada;
    // Stated apart from codigos because a U+FFFD there doesn't prove bad input: the bytes EF BF BD
    // are a valid encoding of it.
    bool valido;
    std::u32string codigos;  // what a reader sees: U+FFFD per maximal invalid subpart
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CasoUtf8& caso, std::ostream* saida) { *saida << caso.nome; }

class Utf8 : public testing::TestWithParam<CasoUtf8> {};

TEST_P(Utf8, ValidaDecodificaESubstitui) {
    const CasoUtf8& caso = GetParam();
    EXPECT_EQ(utf8_valido(caso.entrada), caso.valido);
    EXPECT_EQ(utf8_para_codigos(caso.entrada), caso.codigos);
    // The expected text is built from the code points, so each case lists them just once.
    // codigos_para_utf8 is checked on its own further down.
    EXPECT_EQ(utf8_para_exibicao(caso.entrada), codigos_para_utf8(caso.codigos));

    const auto utf16 = utf8_para_utf16(caso.entrada);
    // Stops the case on disagreement, because the next block dereferences the optional when the
    // table says the input is valid.
    ASSERT_EQ(utf16.has_value(), caso.valido);
    // Valid input must come back byte for byte. That fails for damaged input, whose replacements
    // lose the original bytes. WTF-8 is included because it equals UTF-8 when no surrogate is
    // unpaired.
    if (caso.valido) {
        EXPECT_EQ(utf16_para_utf8(*utf16), caso.entrada);
        EXPECT_EQ(utf16_para_wtf8(*utf16), caso.entrada);
        EXPECT_EQ(utf8_para_exibicao(caso.entrada), caso.entrada);
    }
}

// The limits come in neighbouring pairs around each change of length and around the surrogate gap:
// DF BF is the last two-byte form and E0 A0 80 the first of three. For ED A0 80 the second byte
// exceeds 9F, so ED fails alone and the two continuation bytes follow, three replacements in all.
// The last case splits as 61, F1 80 80, E1 80, C2, 62, 80, 63, 80, BF, 64, giving ten code points
// from thirteen bytes.
INSTANTIATE_TEST_SUITE_P(
    Casos, Utf8,
    testing::Values(
        CasoUtf8{"vazio", "", true, U""}, CasoUtf8{"ascii", "abc", true, U"abc"},
        CasoUtf8{"nulo_no_meio", std::string("a\0b", 3), true, std::u32string(U"a\0b", 3)},
        CasoUtf8{"limite_7F", bytes({0x7F}), true, U"\u007F"},
        CasoUtf8{"limite_80", bytes({0xC2, 0x80}), true, U"\u0080"},
        CasoUtf8{"limite_7FF", bytes({0xDF, 0xBF}), true, U"\u07FF"},
        CasoUtf8{"limite_800", bytes({0xE0, 0xA0, 0x80}), true, U"\u0800"},
        CasoUtf8{"limite_D7FF", bytes({0xED, 0x9F, 0xBF}), true, U"\uD7FF"},
        CasoUtf8{"limite_E000", bytes({0xEE, 0x80, 0x80}), true, U"\uE000"},
        CasoUtf8{"limite_FFFF", bytes({0xEF, 0xBF, 0xBF}), true, U"\uFFFF"},
        CasoUtf8{"limite_10000", bytes({0xF0, 0x90, 0x80, 0x80}), true, U"\U00010000"},
        CasoUtf8{"limite_10FFFF", bytes({0xF4, 0x8F, 0xBF, 0xBF}), true, U"\U0010FFFF"},
        CasoUtf8{"texto_misto", "Ação 日本 😀", true, U"Ação 日本 😀"},
        CasoUtf8{"o_proprio_FFFD", bytes({0xEF, 0xBF, 0xBD}), true, U"\uFFFD"},

        // Overlongs: the lead byte or its first continuation is out of range, so every byte
        // is its own maximal subpart.
        CasoUtf8{"sobrelongo_C0", bytes({0xC0, 0x80}), false, {R, R}},
        CasoUtf8{"sobrelongo_C1", bytes({0xC1, 0xBF}), false, {R, R}},
        CasoUtf8{"sobrelongo_E0", bytes({0xE0, 0x80, 0x80}), false, {R, R, R}},
        CasoUtf8{"sobrelongo_E0_9F", bytes({0xE0, 0x9F, 0xBF}), false, {R, R, R}},
        CasoUtf8{"sobrelongo_F0", bytes({0xF0, 0x80, 0x80, 0x80}), false, {R, R, R, R}},
        CasoUtf8{"sobrelongo_F0_8F", bytes({0xF0, 0x8F, 0xBF, 0xBF}), false, {R, R, R, R}},
        CasoUtf8{"sobrelongo_barra", bytes({0xC0, 0xAF}), false, {R, R}},

        CasoUtf8{"substituto_alto", bytes({0xED, 0xA0, 0x80}), false, {R, R, R}},
        CasoUtf8{"substituto_baixo", bytes({0xED, 0xBF, 0xBF}), false, {R, R, R}},
        CasoUtf8{"par_substituto_separado",
                 bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}),
                 false,
                 {R, R, R, R, R, R}},

        CasoUtf8{"acima_10FFFF", bytes({0xF4, 0x90, 0x80, 0x80}), false, {R, R, R, R}},
        CasoUtf8{"lider_F5", bytes({0xF5, 0x80, 0x80, 0x80}), false, {R, R, R, R}},
        CasoUtf8{
            "forma_antiga_5_bytes", bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), false, {R, R, R, R, R}},
        CasoUtf8{"bytes_FE_FF", bytes({0xFE, 0xFF}), false, {R, R}},

        // A truncated sequence is one maximal subpart, and the byte that cut it short is
        // read on its own.
        CasoUtf8{"truncado_2_no_fim", bytes({0x61, 0xC2}), false, {U'a', R}},
        CasoUtf8{"truncado_3_no_fim", bytes({0xE0, 0xA0}), false, {R}},
        CasoUtf8{"truncado_4_no_fim", bytes({0xF0, 0x9F, 0x98}), false, {R}},
        CasoUtf8{"truncado_antes_de_ascii", bytes({0xE1, 0x80, 0x41}), false, {R, U'A'}},
        CasoUtf8{"truncado_4_antes_de_ascii", bytes({0xF1, 0x80, 0x80, 0x41}), false, {R, U'A'}},
        CasoUtf8{"truncado_antes_de_lider", bytes({0xC2, 0xC3, 0xA9}), false, {R, U'é'}},
        CasoUtf8{
            "truncado_antes_de_4", bytes({0xE2, 0x82, 0xF0, 0x9F, 0x98, 0x80}), false, {R, U'😀'}},

        CasoUtf8{"continuacao_solta", bytes({0x80}), false, {R}},
        CasoUtf8{"continuacoes_soltas", bytes({0x80, 0xBF, 0x80}), false, {R, R, R}},
        CasoUtf8{"continuacao_a_mais", bytes({0xC3, 0xA9, 0xA9}), false, {U'é', R}},

        // The example of the Unicode standard (table 3-8) and the WHATWG encoding tests.
        CasoUtf8{
            "exemplo_padrao",
            bytes({0x61, 0xF1, 0x80, 0x80, 0xE1, 0x80, 0xC2, 0x62, 0x80, 0x63, 0x80, 0xBF, 0x64}),
            false,
            {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}}),
    [](const testing::TestParamInfo<CasoUtf8>& info) { return std::string(info.param.nome); });

TEST(Utf8, ProximoCodigoAvancaPelaSubparteMaxima) {
    // Four steps in one string: a truncated four-byte sequence, an ASCII letter, a complete
    // three-byte sequence and a loose continuation byte. The positions after them are 3, 4, 7 and
    // 8.
    const std::string s = bytes({0xF0, 0x9F, 0x98, 0x41, 0xE2, 0x82, 0xAC, 0x80});
    std::size_t pos = 0;
    EXPECT_EQ(proximo_codigo(s, pos), R);
    // The three bytes are skipped together, yet the 0x41 that interrupted them is not swallowed.
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(proximo_codigo(s, pos), U'A');
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(proximo_codigo(s, pos), U'€');
    EXPECT_EQ(pos, 7u);
    EXPECT_EQ(proximo_codigo(s, pos), R);
    EXPECT_EQ(pos, 8u);
    // Past the end: nothing to read, and pos must not run further out.
    EXPECT_EQ(proximo_codigo(s, pos), R);
    EXPECT_EQ(pos, 8u);
}

// Every scalar value survives UTF-8 and UTF-16, with the length its range calls for.
TEST(Utf8, TodoEscalarIdaEVolta) {
    std::string utf8;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not scalar values; acrescentar_utf8 would write U+FFFD and the comparison
        // with c would fail.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        utf8.clear();
        acrescentar_utf8(utf8, c);
        // The switch points are 80, 800 and 10000, so U+07FF takes two bytes and U+0800 takes
        // three.
        const std::size_t esperado = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // ASSERT ends the test at the first failure; with over a million values, a broken encoder
        // would otherwise flood the output.
        ASSERT_EQ(utf8.size(), esperado) << std::hex << static_cast<unsigned>(c);
        ASSERT_TRUE(utf8_valido(utf8)) << std::hex << static_cast<unsigned>(c);
        std::size_t pos = 0;
        ASSERT_EQ(proximo_codigo(utf8, pos), c);
        ASSERT_EQ(pos, utf8.size());
        const auto utf16 = utf8_para_utf16(utf8);
        ASSERT_TRUE(utf16.has_value());
        // Code points from 10000 up need a surrogate pair, hence two units.
        ASSERT_EQ(utf16->size(), c < 0x10000 ? 1u : 2u);
        ASSERT_EQ(utf16_para_utf8(*utf16), utf8);
    }
}

TEST(Utf8, CodigoImpossivelViraSubstituto) {
    const std::string fffd = bytes({0xEF, 0xBF, 0xBD});
    // Both ends of each surrogate half, the first value past the Unicode range and the largest a
    // char32_t can hold.
    for (const char32_t c : {char32_t{0xD800}, char32_t{0xDBFF}, char32_t{0xDC00}, char32_t{0xDFFF},
                             char32_t{0x110000}, char32_t{0xFFFFFFFF}}) {
        // Starts with text in the string, to show that the function appends and keeps what was
        // there.
        std::string s = "x";
        acrescentar_utf8(s, c);
        EXPECT_EQ(s, "x" + fffd) << std::hex << static_cast<unsigned>(c);
    }
    // Two bad values in a row give two replacements: they are not merged, and the letters around
    // them survive.
    EXPECT_EQ(codigos_para_utf8(std::u32string{U'a', 0xD800, 0x110000, U'b'}),
              "a" + fffd + fffd + "b");
}

struct CasoUtf16 {
    const char* nome;
    std::u16string entrada;
    // What utf16_para_exibicao should show, as code points, with R for each unpaired surrogate.
    std::u32string exibido;
    // Holds the surrogates that exibido loses, so it is the form that must lead back to entrada.
    std::string wtf8;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CasoUtf16& caso, std::ostream* saida) { *saida << caso.nome; }

class Utf16 : public testing::TestWithParam<CasoUtf16> {};

TEST_P(Utf16, ExibicaoEWtf8) {
    const CasoUtf16& caso = GetParam();
    // Validity is derived from the expected text: a replacement there means an unpaired surrogate.
    // A case with a genuine U+FFFD in entrada would therefore be misjudged and doesn't fit this
    // table.
    const bool valido = caso.exibido.find(R) == std::u32string::npos;
    const auto utf8 = utf16_para_utf8(caso.entrada);
    ASSERT_EQ(utf8.has_value(), valido);
    if (valido) {
        EXPECT_EQ(*utf8, caso.wtf8);
    }

    EXPECT_EQ(utf16_para_exibicao(caso.entrada), codigos_para_utf8(caso.exibido));
    EXPECT_EQ(utf16_para_wtf8(caso.entrada), caso.wtf8);
    // Reading back must restore the exact units, lone surrogates included.
    EXPECT_EQ(wtf8_para_utf16(caso.wtf8), caso.entrada);
}

// The cases vary where a half can lose its partner: at the end, before ordinary text, in reverse
// order, or beside a complete pair. In D800 D800 DC00 pairing starts at the second unit, so the
// first is written as ED A0 80 and the rest as the four bytes of U+10000.
INSTANTIATE_TEST_SUITE_P(
    Casos, Utf16,
    testing::Values(
        CasoUtf16{"vazio", u"", U"", ""}, CasoUtf16{"bmp", u"Aé€", U"Aé€", "Aé€"},
        CasoUtf16{"par_menor", u"\U00010000", U"\U00010000", bytes({0xF0, 0x90, 0x80, 0x80})},
        CasoUtf16{"par_maior", u"\U0010FFFF", U"\U0010FFFF", bytes({0xF4, 0x8F, 0xBF, 0xBF})},
        CasoUtf16{"alto_no_fim", {u'a', 0xD800}, {U'a', R}, bytes({0x61, 0xED, 0xA0, 0x80})},
        CasoUtf16{"alto_maior_sozinho", {0xDBFF}, {R}, bytes({0xED, 0xAF, 0xBF})},
        CasoUtf16{"baixo_sozinho", {0xDC00, u'a'}, {R, U'a'}, bytes({0xED, 0xB0, 0x80, 0x61})},
        CasoUtf16{"baixo_maior_sozinho", {0xDFFF}, {R}, bytes({0xED, 0xBF, 0xBF})},
        CasoUtf16{"alto_antes_de_bmp", {0xD83D, u'A'}, {R, U'A'}, bytes({0xED, 0xA0, 0xBD, 0x41})},
        CasoUtf16{
            "par_invertido", {0xDC00, 0xD800}, {R, R}, bytes({0xED, 0xB0, 0x80, 0xED, 0xA0, 0x80})},
        CasoUtf16{"alto_alto_baixo",
                  {0xD800, 0xD800, 0xDC00},
                  {R, U'\U00010000'},
                  bytes({0xED, 0xA0, 0x80, 0xF0, 0x90, 0x80, 0x80})},
        CasoUtf16{"par_baixo_solto",
                  {0xD800, 0xDC00, 0xDC00},
                  {U'\U00010000', R},
                  bytes({0xF0, 0x90, 0x80, 0x80, 0xED, 0xB0, 0x80})}),
    [](const testing::TestParamInfo<CasoUtf16>& info) { return std::string(info.param.nome); });

// Every lone surrogate, between ordinary text, comes back from WTF-8 unchanged.
TEST(Wtf8, TodoSubstitutoSozinhoIdaEVolta) {
    // The counter can't wrap, because DFFF is below the largest char16_t.
    for (char16_t u = 0xD800; u <= 0xDFFF; ++u) {
        // The neighbours are not surrogates, so u can't pair with one of them.
        const std::u16string nome{u'x', u, u'.', u'\u00E9'};
        const std::string wtf8 = utf16_para_wtf8(nome);
        // One byte for x, three for the surrogate, one for the dot and two for U+00E9: seven in
        // total.
        ASSERT_EQ(wtf8.size(), 1u + 3u + 1u + 2u);
        // Shows that the strict decoder still rejects what the WTF-8 reader accepts.
        ASSERT_FALSE(utf8_valido(wtf8));
        ASSERT_EQ(wtf8_para_utf16(wtf8), nome) << std::hex << static_cast<unsigned>(u);
    }
}

TEST(Wtf8, BytesInvalidosViramSubstituto) {
    // Only encoded surrogates are let through; all other faults read as in UTF-8.
    EXPECT_EQ(wtf8_para_utf16(bytes({0xC0, 0x80, 0x61})), (std::u16string{0xFFFD, 0xFFFD, u'a'}));
    // A0 is allowed after ED here, so the cut sequence is one subpart and gives one U+FFFD. Strict
    // UTF-8 rejects that A0 and would give two.
    EXPECT_EQ(wtf8_para_utf16(bytes({0xED, 0xA0})), (std::u16string{0xFFFD}));
    // F4 allows at most 8F next, so each of the four bytes is replaced by itself.
    EXPECT_EQ(wtf8_para_utf16(bytes({0xF4, 0x90, 0x80, 0x80})), std::u16string(4, 0xFFFD));
}

}  // namespace
