// Portable checks of the generated tables; they also run in the cross build, whose tables come
// from the same generator. The exhaustive comparison with ICU lives in icu_testes.cpp.
#include "texto/unicode.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using texto::alfabetico;
using texto::alfanumerico;
using texto::aparar;
using texto::espaco_branco;
using texto::minusculas;
using texto::numerico;

// One code point with its expected answers. There is no column for alfanumerico because it follows
// from the other two.
struct CasoPropriedade {
    char32_t codigo;
    bool branco;
    bool alfa;
    bool num;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failure would show raw bytes.
void PrintTo(const CasoPropriedade& caso, std::ostream* saida) {
    *saida << "U+" << std::hex << static_cast<unsigned long>(caso.codigo);
}

class Propriedades : public testing::TestWithParam<CasoPropriedade> {};

TEST_P(Propriedades, ConformeATabela) {
    const CasoPropriedade& caso = GetParam();
    EXPECT_EQ(espaco_branco(caso.codigo), caso.branco);
    EXPECT_EQ(alfabetico(caso.codigo), caso.alfa);
    EXPECT_EQ(numerico(caso.codigo), caso.num);
    // Expecting the union catches a change that would make the two properties exclude each other;
    // U+2160 and U+3007 have both.
    EXPECT_EQ(alfanumerico(caso.codigo), caso.alfa || caso.num);
}

// Many cases sit on the edges of ranges, where an off-by-one in the lookup would show: 0008 and
// 000E surround the white space range 0009 to 000D, and 323B0 follows the last letter at 323AF.
// The final case, 110000, lies above the last code point and must answer false to everything
// instead of matching the last range.
INSTANTIATE_TEST_SUITE_P(
    Casos, Propriedades,
    testing::Values(
        CasoPropriedade{0x0000, false, false, false}, CasoPropriedade{0x0008, false, false, false},
        CasoPropriedade{0x0009, true, false, false},  // first of the 09..0D range
        CasoPropriedade{0x000D, true, false, false},  // last of it
        CasoPropriedade{0x000E, false, false, false}, CasoPropriedade{0x0020, true, false, false},
        CasoPropriedade{0x0030, false, false, true}, CasoPropriedade{0x0041, false, true, false},
        CasoPropriedade{0x005F, false, false, false}, CasoPropriedade{0x0085, true, false, false},
        CasoPropriedade{0x00A0, true, false, false},
        CasoPropriedade{0x00B2, false, false, true},  // superscript two, No
        CasoPropriedade{0x00BD, false, false, true},  // one half, No
        CasoPropriedade{0x00AA, false, true, false},
        CasoPropriedade{0x0345, false, true, false},  // a mark that is Alphabetic
        CasoPropriedade{0x0660, false, false, true},  // Arabic-Indic zero, Nd
        CasoPropriedade{0x1680, true, false, false},
        CasoPropriedade{0x180E, false, false, false},  // no longer white space
        CasoPropriedade{0x200B, false, false, false}, CasoPropriedade{0x2028, true, false, false},
        CasoPropriedade{0x2029, true, false, false},
        CasoPropriedade{0x2160, false, true, true},  // Roman numeral one, Nl
        CasoPropriedade{0x3000, true, false, false},
        CasoPropriedade{0x3007, false, true, true},   // ideographic zero, Nl
        CasoPropriedade{0x4E00, false, true, false},  // inside a First/Last range
        CasoPropriedade{0x9FFF, false, true, false},  // its last code point
        CasoPropriedade{0xAC00, false, true, false},  // Hangul, another range
        CasoPropriedade{0xFEFF, false, false, false}, CasoPropriedade{0x10400, false, true, false},
        CasoPropriedade{0x1D7CE, false, false, true},
        CasoPropriedade{0x1E030, false, true, false},  // new in Unicode 15.0
        CasoPropriedade{0x31350, false, true, false},  // CJK extension H, 15.0
        CasoPropriedade{0x323AF, false, true, false}, CasoPropriedade{0x323B0, false, false, false},
        CasoPropriedade{0xE0001, false, false, false},
        CasoPropriedade{0x10FFFF, false, false, false},
        CasoPropriedade{0x110000, false, false, false}));

struct CasoMinusculas {
    // Also becomes the test's name suffix, so it must be unique in the suite and hold only ASCII
    // letters, digits and underscores.
    const char* nome;
    // A std::string instead of a pointer, so that a case can give its length and hold arbitrary
    // bytes.
    std::string entrada;
    std::string esperado;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CasoMinusculas& caso, std::ostream* saida) { *saida << caso.nome; }

class Minusculas : public testing::TestWithParam<CasoMinusculas> {};

// Compares whole strings, since an output may be longer or shorter in bytes than its input.
TEST_P(Minusculas, MapeamentoCompleto) {
    EXPECT_EQ(minusculas(GetParam().entrada), GetParam().esperado);
}

// The sigma cases walk both directions. In "ΑΣΣ" the first sigma has a cased letter on each side
// and becomes medial, while the second has none after it and becomes final. In "1Σ" the digit is
// neither cased nor ignorable, so the backward walk stops with false and the sigma is medial. In
// the last case C3 is cut short by the parenthesis, which is then read on its own: one U+FFFD, the
// parenthesis, and another U+FFFD for FF.
INSTANTIATE_TEST_SUITE_P(
    Casos, Minusculas,
    testing::Values(
        CasoMinusculas{"vazio", "", ""},
        CasoMinusculas{"ascii", "Hello World 42!", "hello world 42!"},
        CasoMinusculas{"latim", "ÀÉÎÕÜ ÇÑ Ÿ", "àéîõü çñ ÿ"},
        CasoMinusculas{"i_com_ponto_vira_dois_codigos", "İ", "i\u0307"},
        CasoMinusculas{"i_com_ponto_em_palavra", "İSTANBUL", "i\u0307stanbul"},
        CasoMinusculas{"i_sem_ponto_ja_minusculo", "ı", "ı"},
        CasoMinusculas{"sharp_s_maiusculo", "ẞ", "ß"},
        CasoMinusculas{"kelvin_e_angstrom", "\u212A\u212B", "kå"},
        CasoMinusculas{"titulo_dz", "ǅ", "ǆ"}, CasoMinusculas{"cirilico", "МОСКВА", "москва"},
        CasoMinusculas{"armenio", "ԱԲ", "աբ"},
        CasoMinusculas{"deseret_fora_do_bmp", "\U00010400", "\U00010428"},
        CasoMinusculas{"georgiano_mtavruli", "\u1C90", "\u10D0"},
        CasoMinusculas{"sigma_sozinho", "Σ", "σ"}, CasoMinusculas{"sigma_no_fim", "ΟΔΟΣ", "οδος"},
        CasoMinusculas{"sigma_no_meio", "ΟΔΟΣΟ", "οδοσο"},
        CasoMinusculas{"sigma_antes_de_espaco", "ΟΔΟΣ ΚΑΙ", "οδος και"},
        CasoMinusculas{"sigma_antes_de_ponto", "ΟΔΟΣ.", "οδος."},
        CasoMinusculas{"sigma_no_inicio", "ΣΑ", "σα"},
        CasoMinusculas{"sigma_apos_acento", "Α\u0301Σ", "α\u0301ς"},
        CasoMinusculas{"sigma_antes_de_acento_no_fim", "ΑΣ\u0301", "ας\u0301"},
        CasoMinusculas{"sigma_com_apostrofo_entre_letras", "ΑΣ'Α", "ασ'α"},
        CasoMinusculas{"sigma_apos_digito", "1Σ", "1σ"},
        CasoMinusculas{"dois_sigmas", "ΑΣΣ", "ασς"}, CasoMinusculas{"sigma_apos_latim", "aΣ", "aς"},
        CasoMinusculas{"bytes_invalidos", std::string("A\xC3(\xFF", 4), "a\uFFFD(\uFFFD"}),
    [](const testing::TestParamInfo<CasoMinusculas>& info) {
        // The generator replaces GoogleTest's default numeric suffixes, so a failing case can be
        // picked out and filtered by name.
        return std::string(info.param.nome);
    });

TEST(MinusculasAscii, SoAaZMudamOsOutrosBytesFicam) {
    // The symbols are the direct neighbours of the two letter ranges: @ and [ enclose A-Z, the
    // backtick and { enclose a-z. A comparison off by one would change one of them.
    EXPECT_EQ(texto::minusculas_ascii("AZaz@[`{09-_"), "azaz@[`{09-_");
    // Not the full mapping: non-ASCII letters and invalid bytes pass through unchanged.
    EXPECT_EQ(texto::minusculas_ascii("\u0130X.TMP \u00C9"), "\u0130x.tmp \u00C9");
    // The length is explicit because the literal holds a zero byte, where construction from a
    // plain pointer would stop.
    EXPECT_EQ(texto::minusculas_ascii(std::string("A\xFF\0B", 4)), std::string("a\xFF\0b", 4));
}

// entrada owns the bytes that the trimmed view points into.
struct CasoAparar {
    const char* nome;
    std::string entrada;
    std::string esperado;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CasoAparar& caso, std::ostream* saida) { *saida << caso.nome; }

class Aparar : public testing::TestWithParam<CasoAparar> {};

TEST_P(Aparar, RemoveBrancoDasPontas) {
    // Must be a reference to the stored parameter or a named string that outlives resultado; a
    // view over a temporary would dangle.
    const std::string& entrada = GetParam().entrada;
    const std::string_view resultado = aparar(entrada);
    EXPECT_EQ(resultado, GetParam().esperado);
    // A view into the input, never a copy.
    EXPECT_GE(resultado.data(), entrada.data());
    // With the check above, this bounds both ends of the view. Pointer checks are needed because a
    // view of some other buffer with equal text would pass the comparison. They hold for empty
    // results too.
    EXPECT_LE(resultado.data() + resultado.size(), entrada.data() + entrada.size());
}

// Besides plain trimming, the cases pin where trimming must stop. A zero-width space is not
// White_Space, so it stays and shields the spaces inside it. With "a", a space, E3 and 80, the
// backward step lands on E3 and consumes exactly to the end, but decodes to U+FFFD, so nothing is
// removed. In the last case the final space goes and the four loose continuation bytes stay, since
// decoding from the first of them doesn't reach the end.
INSTANTIATE_TEST_SUITE_P(
    Casos, Aparar,
    testing::Values(
        CasoAparar{"vazio", "", ""}, CasoAparar{"so_branco_ascii", " \t\n\v\f\r", ""},
        CasoAparar{"ascii", "  \tnome do arquivo \r\n", "nome do arquivo"},
        CasoAparar{"sem_branco", "abc", "abc"}, CasoAparar{"nbsp", "\u00A0x\u00A0", "x"},
        CasoAparar{"separador_de_linha", "\u2028x\u2029", "x"},
        CasoAparar{"espaco_ideografico", "\u3000\u3000日本\u3000", "日本"},
        CasoAparar{"proxima_linha", "\u0085x\u0085", "x"},
        CasoAparar{"misturado", " \u00A0\u2003\u0085a b\u3000\u2028 ", "a b"},
        CasoAparar{"so_branco_unicode", "\u3000\u00A0\u2028", ""},
        CasoAparar{"espaco_de_largura_zero_fica", "\u200Bx\u200B", "\u200Bx\u200B"},
        CasoAparar{"zwsp_protege_o_branco_de_dentro", " \u200B x \u200B ", "\u200B x \u200B"},
        CasoAparar{"bom_fica", "\uFEFFx", "\uFEFFx"},
        // A lone A0 byte is not U+00A0, and a truncated U+3000 is not white space.
        CasoAparar{"byte_A0_solto_fica", std::string(" a \xA0", 4), std::string("a \xA0", 3)},
        CasoAparar{"byte_A0_solto_no_inicio", std::string("\xA0 a", 3), std::string("\xA0 a", 3)},
        CasoAparar{"espaco_ideografico_truncado", std::string("a \xE3\x80", 4),
                   std::string("a \xE3\x80", 4)},
        CasoAparar{"continuacoes_antes_do_branco", std::string("a\x80\x80\x80\x80 ", 6),
                   std::string("a\x80\x80\x80\x80", 5)}),
    [](const testing::TestParamInfo<CasoAparar>& info) { return std::string(info.param.nome); });

}  // namespace
