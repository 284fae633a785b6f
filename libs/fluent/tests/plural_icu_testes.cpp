// Our plural rules against ICU's for the nine shipped locales. ICU is an oracle here only.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <vector>

#include "fluent/fluent.hpp"

namespace fluent {
namespace {

// Compares categoria_plural with ICU's answer for one list of numbers in each locale of a table.
// The list is dense where the rules depend on the last digits and picks out the multiples of a
// million, their neighbours and fractions. Both sides get the same double, so trailing zeros as in
// "1.0" cannot be told apart here.
std::vector<double> numeros_a_comparar() {
    std::vector<double> numeros;
    for (int n = 0; n <= 10000; ++n) numeros.push_back(n);
    for (double p = 1; p <= 1e9; p *= 10) numeros.push_back(p);
    for (int k = 1; k <= 20; ++k) numeros.push_back(k * 1e6);
    for (double n : {1.5e6, 1000001.0, 999999.0, 1e6 + 0.5, 2e9, 1e12, 3e15}) numeros.push_back(n);
    for (double n : {0.5,  1.5,  2.25,  101.1,  0.1,    0.01,  1.01,  2.5,  3.7,   10.5,
                     11.5, 99.9, 100.5, 102.25, 1000.5, 0.001, 1.125, 7.75, 111.1, 1000000.5}) {
        numeros.push_back(n);
    }
    return numeros;
}

// The same locale twice: codigo goes to our function whole, lingua and regiao to ICU apart.
struct Locale {
    const char* codigo;
    const char* lingua;
    const char* regiao;
};

TEST(PluralIcu, MesmasCategoriasDoIcu) {
    const Locale locales[] = {{"pt-BR", "pt", "BR"}, {"pt-PT", "pt", "PT"}, {"en", "en", ""},
                              {"es", "es", ""},      {"fr", "fr", ""},      {"de", "de", ""},
                              {"it", "it", ""},      {"ja", "ja", ""},      {"ar", "ar", ""}};
    const std::vector<double> numeros = numeros_a_comparar();
    for (const Locale& locale : locales) {
        // ICU does nothing when the status already holds a failure, so it starts as success for
        // every locale.
        UErrorCode estado = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> regras(
            icu::PluralRules::forLocale(icu::Locale(locale.lingua, locale.regiao), estado));
        ASSERT_TRUE(U_SUCCESS(estado)) << locale.codigo;
        int diferencas = 0;
        for (double n : numeros) {
            // toUTF8String appends, so the string has to be new for each number.
            std::string esperado;
            regras->select(n).toUTF8String(esperado);
            const std::string_view obtido = categoria_plural(locale.codigo, n);
            // Every difference is counted but only the first ten are printed: with 25 of them
            // there are ten messages, and the check after the loop shows 25.
            if (obtido != esperado && ++diferencas <= 10) {
                ADD_FAILURE() << locale.codigo << " " << texto_do_numero(n) << ": ours " << obtido
                              << ", ICU " << esperado;
            }
        }
        EXPECT_EQ(diferencas, 0) << locale.codigo;
    }
}

}  // namespace
}  // namespace fluent
