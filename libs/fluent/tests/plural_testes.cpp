// Plural operands and categories, on every platform (the ICU comparison runs on Linux only).
#include <gtest/gtest.h>

#include <limits>
#include <string_view>

#include "fluent/fluent.hpp"

namespace fluent {
namespace {

// Checks how a number is split into plural operands and which category each locale draws from
// them. The operands come either from a decimal text, where visible zeros count and bad input
// gives no result, or from a double, which has no trailing zeros to keep. The category tests then
// feed such operands, or a double directly, to categoria_plural.
struct CasoOperandos {
    std::string_view decimal;
    double n;
    std::uint64_t i;
    std::uint32_t v, w;
    std::uint64_t f, t;
};

TEST(Operandos, DeTextoDecimal) {
    // The sign is dropped and the zeros decide the rest: "-12.340" has v = 3 digits and f = 340,
    // but w = 2 and t = 34 without the trailing zero. In "0.05" f is just 5, and only v = 2 tells
    // of the zero before it.
    const CasoOperandos casos[] = {
        {"0", 0, 0, 0, 0, 0, 0},           {"1", 1, 1, 0, 0, 0, 0},
        {"2.5", 2.5, 2, 1, 1, 5, 5},       {"1.50", 1.5, 1, 2, 1, 50, 5},
        {"1.0", 1, 1, 1, 0, 0, 0},         {"-12.340", 12.34, 12, 3, 2, 340, 34},
        {"0.05", 0.05, 0, 2, 2, 5, 5},     {"1000000", 1e6, 1000000, 0, 0, 0, 0},
        {"101.1", 101.1, 101, 1, 1, 1, 1},
    };
    for (const auto& c : casos) {
        const auto o = operandos(c.decimal);
        ASSERT_TRUE(o) << c.decimal;
        EXPECT_DOUBLE_EQ(o->n, c.n) << c.decimal;
        EXPECT_EQ(o->i, c.i) << c.decimal;
        EXPECT_FALSE(o->i_grande) << c.decimal;
        EXPECT_EQ(o->v, c.v) << c.decimal;
        EXPECT_EQ(o->w, c.w) << c.decimal;
        EXPECT_EQ(o->f, c.f) << c.decimal;
        EXPECT_EQ(o->t, c.t) << c.decimal;
        EXPECT_EQ(o->e, 0u) << c.decimal;
    }
    // Digits are required on both sides of a point; an exponent, a plus sign, a comma or a blank
    // is refused, not skipped.
    for (std::string_view ruim : {"", "-", "1.", ".5", "1e3", "--1", "+1", "1,5", " 1", "x"}) {
        EXPECT_FALSE(operandos(ruim)) << ruim;
    }
}

TEST(Operandos, InteiroGrandeGuardaOResto) {
    // Too large for 64 bits, so i cannot hold the whole part and i_grande says so. A rule that
    // read i = 0 alone would answer "one" in Portuguese.
    const auto o = operandos("123000000000000000000000000");  // 1.23 * 10^26
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->i_grande);
    EXPECT_EQ(o->i, 0u);
    // Still a multiple of a million for "many", and never "one" or "zero".
    EXPECT_EQ(categoria_plural("pt", *o), "many");
    EXPECT_EQ(categoria_plural("en", *o), "other");
    EXPECT_EQ(categoria_plural("ar", *o), "other");
    EXPECT_EQ(categoria_plural("pt", 1125899906842624e6), "many");  // 2^50 millions, exact
}

TEST(Operandos, DeDoubleUsamAFormaMaisCurta) {
    EXPECT_EQ(operandos(1.0).v, 0u);
    const Operandos o = operandos(2.5);
    EXPECT_EQ(o.i, 2u);
    EXPECT_EQ(o.v, 1u);
    EXPECT_EQ(o.f, 5u);
    // The digits are those of "0.1", not of the binary value's long expansion, so f is 1.
    EXPECT_EQ(operandos(0.1).f, 1u);
    EXPECT_EQ(operandos(-7.0).i, 7u);
}

// The rules themselves are checked against ICU on Linux; this table makes sure the same code
// gives the same answers in the Windows build, and covers what ICU's double entry cannot reach.
TEST(Categoria, PorLocale) {
    struct Caso {
        std::string_view locale, decimal, categoria;
    };
    // The numbers are texts because "1" and "1.0" may differ: English wants no visible decimals
    // for "one", Spanish only the value 1. The region PT is found behind a script or an
    // underscore, while pt-AO follows the general Portuguese rule. Arabic goes by the last two
    // digits: 110 gives 10, "few"; 199 gives 99, "many"; 102 gives 2, which is "other" because
    // "two" is for 2 itself.
    const Caso casos[] = {
        {"pt-BR", "0", "one"},
        {"pt-BR", "1.5", "one"},
        {"pt-BR", "2", "other"},
        {"pt-BR", "1000000", "many"},
        {"pt-BR", "1000000.0", "other"},
        {"pt-PT", "0", "other"},
        {"pt-PT", "1", "one"},
        {"pt-PT", "1.0", "other"},
        {"pt_PT", "1", "one"},
        {"pt-Latn-PT", "0", "other"},
        {"pt-AO", "0", "one"},
        {"en", "1", "one"},
        {"en", "1.0", "other"},
        {"en", "1000000", "other"},
        {"de", "1", "one"},
        {"de", "1000000", "other"},
        {"it", "1000000", "many"},
        {"it", "1", "one"},
        {"es", "1.0", "one"},
        {"es", "2000000", "many"},
        {"fr", "0", "one"},
        {"fr", "1.99", "one"},
        {"fr", "2", "other"},
        {"fr", "3000000", "many"},
        {"ja", "1", "other"},
        {"ar", "0", "zero"},
        {"ar", "0.0", "zero"},
        {"ar", "1", "one"},
        {"ar", "2", "two"},
        {"ar", "3", "few"},
        {"ar", "110", "few"},
        {"ar", "3.0", "few"},
        {"ar", "3.5", "other"},
        {"ar", "11", "many"},
        {"ar", "199", "many"},
        {"ar", "100", "other"},
        {"ar", "102", "other"},
        {"xx", "1", "other"},
        {"EN", "1", "one"},
        {"", "1", "other"},
    };
    for (const Caso& c : casos) {
        const auto o = operandos(c.decimal);
        ASSERT_TRUE(o) << c.decimal;
        EXPECT_EQ(categoria_plural(c.locale, *o), c.categoria) << c.locale << " " << c.decimal;
    }
}

// Infinity and NaN have no decimal digits to take operands from, so they get the category that
// every language has.
TEST(Categoria, ValoresNaoFinitosSaoOther) {
    for (const char* locale : {"pt-BR", "fr", "ar"}) {
        EXPECT_EQ(categoria_plural(locale, std::numeric_limits<double>::infinity()), "other");
        EXPECT_EQ(categoria_plural(locale, std::numeric_limits<double>::quiet_NaN()), "other");
    }
}

}  // namespace
}  // namespace fluent
