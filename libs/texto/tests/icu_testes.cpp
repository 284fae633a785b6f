// ICU 72 as the oracle for every code point of the generated tables and for the UTF-8
// replacement practice. Linux only: there is no ICU for the cross build.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "texto/unicode.hpp"
#include "texto/utf.hpp"

namespace {

constexpr char32_t maximo = 0x10FFFF;

// Compares major and minor only, so an update release of the same Unicode version still passes.
bool icu_e_unicode_15() {
    UVersionInfo versao;
    u_getUnicodeVersion(versao);
    return versao[0] == 15 && versao[1] == 0;
}

std::string versao_icu() {
    UVersionInfo versao;
    u_getUnicodeVersion(versao);
    // ICU's own constant bounds the dotted form, terminator included.
    char texto[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(versao, texto);
    return texto;
}

// The tables promise Unicode 15.0; an ICU of another version would make every comparison
// below meaningless, so say so instead of reporting differences.
#define EXIGIR_UNICODE_15() \
    ASSERT_TRUE(icu_e_unicode_15()) << "ICU implements Unicode " << versao_icu() << ", not 15.0"

// The cast matters: streams don't print char32_t as a number.
std::string hex(char32_t c) {
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << static_cast<unsigned long>(c);
    return s.str();
}

// Collects the code points where ours and ICU's answers differ, so one failure lists them all.
std::vector<std::string> divergencias(const std::function<bool(char32_t)>& nosso,
                                      const std::function<bool(char32_t)>& icu) {
    std::vector<std::string> diferentes;
    // Walks the full range, surrogates included, because property lookups take a bare code point
    // and need no encoding.
    for (char32_t c = 0; c <= maximo; ++c) {
        if (nosso(c) != icu(c)) diferentes.push_back(hex(c));
    }
    return diferentes;
}

std::string listar(const std::vector<std::string>& itens) {
    std::string saida;
    // Caps the message at 40 entries, since a wrong table could differ in thousands of places; the
    // callers print the full count beside it.
    for (std::size_t i = 0; i < itens.size() && i < 40; ++i) saida += itens[i] + " ";
    return saida;
}

// Gives the version mismatch a test of its own, so a wrong ICU shows up by name as well as in the
// tests that depend on it.
TEST(Icu, ImplementaUnicode15) { EXIGIR_UNICODE_15(); }

TEST(Icu, EspacoBrancoEmTodoCodigo) {
    EXIGIR_UNICODE_15();
    const auto d = divergencias(
        texto::espaco_branco, [](char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); });
    EXPECT_TRUE(d.empty()) << d.size() << " differ: " << listar(d);
    // ICU offers two routes to this property, a dedicated function and the generic lookup. Both
    // are compared with our table.
    const auto p = divergencias(texto::espaco_branco, [](char32_t c) {
        return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
    });
    EXPECT_TRUE(p.empty()) << p.size() << " differ: " << listar(p);
}

TEST(Icu, AlfabeticoEmTodoCodigo) {
    EXIGIR_UNICODE_15();
    const auto d = divergencias(texto::alfabetico, [](char32_t c) {
        return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
    });
    EXPECT_TRUE(d.empty()) << d.size() << " differ: " << listar(d);
}

// Builds the number test from the general category, to match the three categories that numerico
// promises.
bool numerico_icu(char32_t c) {
    const auto tipo = u_charType(static_cast<UChar32>(c));
    return tipo == U_DECIMAL_DIGIT_NUMBER || tipo == U_LETTER_NUMBER || tipo == U_OTHER_NUMBER;
}

TEST(Icu, NumericoEmTodoCodigo) {
    EXIGIR_UNICODE_15();
    const auto d = divergencias(texto::numerico, numerico_icu);
    EXPECT_TRUE(d.empty()) << d.size() << " differ: " << listar(d);
    // alfanumerico has no table of its own, so its oracle is the union of the two ICU answers.
    // U+2160 is in both halves and U+0030 only in the numeric one.
    const auto a = divergencias(texto::alfanumerico, [](char32_t c) {
        return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) || numerico_icu(c);
    });
    EXPECT_TRUE(a.empty()) << a.size() << " differ: " << listar(a);
}

std::string minusculas_icu(const std::string& utf8) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
    s.toLower(icu::Locale::getRoot());
    std::string saida;
    s.toUTF8String(saida);
    return saida;
}

bool substituto(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Each code point alone, and next to a capital sigma on either side: the sigma's form then
// depends on whether the neighbour is cased or case-ignorable, which checks those tables too.
TEST(Icu, MinusculasEmTodoCodigo) {
    EXIGIR_UNICODE_15();
    std::vector<std::string> diferentes;
    std::string sozinho;
    for (char32_t c = 0; c <= maximo; ++c) {
        if (substituto(c)) continue;  // not representable in UTF-8
        sozinho.clear();
        texto::acrescentar_utf8(sozinho, c);
        // After "ΑΣ" the added code point decides whether the sigma is final: a cased one makes it
        // medial, a space leaves it final. Before "Σ" it is the only thing the backward walk can
        // meet. A code point may be listed up to three times, once per failing string.
        for (const std::string& s : {sozinho, sozinho + "Σ", "ΑΣ" + sozinho}) {
            if (texto::minusculas(s) != minusculas_icu(s)) diferentes.push_back(hex(c));
        }
    }
    EXPECT_TRUE(diferentes.empty()) << diferentes.size() << " differ: " << listar(diferentes);
}

TEST(Icu, MinusculasDeFrases) {
    EXIGIR_UNICODE_15();
    const char* frases[] = {
        "Σ",
        "ΣΣ",
        "ΣΣΣ",
        "ΟΔΥΣΣΕΥΣ",
        "ΟΔΟΣ ΚΑΙ ΟΔΟΣ",
        "ΑΣ.",
        "Α.Σ",
        "ΑΣ'Α",
        "Α'Σ",
        "ΑΣ1",
        "1ΣΑ",
        "Α\u0301Σ",
        "ΑΣ\u0301",
        "ΑΣ\u0301Α",
        "Α\u00ADΣ\u00AD",
        "\u02B0Σ",  // a modifier letter: both cased and case-ignorable
        "Α\u02B0Σ",
        "ΑΣ\u02B0",
        "ΑΣ\u02B0Α",
        "\u0345Σ",
        "ΑΣ\u0345",
        "Α\u0345Σ",
        "\U00010400Σ",
        "ΑΣ\U00010400",
        "ΑΣ\U0001D165",
        "Σ\u200DΑ",
        "Α\u200DΣ",
        "Α Σ",
        "A\U000E0001Σ",
        "İ",
        "İSTANBUL",
        "DİYARBAKIR",
        "i\u0307İ\u0307",
        "Ǆ ǅ ǆ ẞ ß ﬀ Ω K Å",
        "ᾈᾉᾼ ῌ ῼ",
    };
    for (const char* frase : frases) {
        EXPECT_EQ(texto::minusculas(frase), minusculas_icu(frase)) << frase;
    }
}

std::u16string exibicao_icu(const std::string& bytes) {
    // No byte yields more than one UTF-16 unit, so the input size is enough; the extra unit leaves
    // room for the terminator.
    std::u16string saida(bytes.size() + 1, u'\0');
    int32_t tamanho = 0;
    UErrorCode erro = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(saida.data()), static_cast<int32_t>(saida.size()),
                         &tamanho, bytes.data(), static_cast<int32_t>(bytes.size()), 0xFFFD,
                         nullptr, &erro);
    // An ICU failure is turned into a text that no input of these tests produces, so it appears as
    // a difference instead of passing unnoticed.
    if (U_FAILURE(erro)) return u"<icu failed>";
    // Drops the unused tail, which would otherwise take part in the comparison.
    saida.resize(static_cast<std::size_t>(tamanho));
    return saida;
}

// Every string of up to four bytes drawn from the bytes where the decoding rules change:
// our U+FFFD count per maximal subpart must agree with ICU's.
TEST(Icu, SubstituicaoDeSubparteMaxima) {
    const unsigned char notaveis[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                      0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                      0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF8, 0xFF};
    // With 26 bytes, lengths one to four give 26 + 676 + 17576 + 456976 = 475254 strings.
    const std::size_t n = std::size(notaveis);
    std::vector<std::string> diferentes;
    std::string bytes;
    for (std::size_t tamanho = 1; tamanho <= 4; ++tamanho) {
        std::size_t total = 1;
        for (std::size_t i = 0; i < tamanho; ++i) total *= n;
        for (std::size_t indice = 0; indice < total; ++indice) {
            bytes.clear();
            // Reads indice as a number in base n with the first byte as its lowest digit, so each
            // index names a different string. For length 2, index 27 gives digits 1 and 1, the
            // bytes 41 41.
            for (std::size_t resto = indice, i = 0; i < tamanho; ++i, resto /= n) {
                bytes.push_back(static_cast<char>(notaveis[resto % n]));
            }
            // ICU's answer is UTF-16, so ours is converted to match. The strict converter also
            // proves that the display text is well-formed UTF-8: nullopt counts as a difference.
            const auto nosso = texto::utf8_para_utf16(texto::utf8_para_exibicao(bytes));
            if (!nosso || *nosso != exibicao_icu(bytes)) {
                std::string hexa;
                // The unsigned cast stops bytes from 80 up being sign-extended, and substr(2)
                // drops the "U+" that hex puts in front.
                for (const char b : bytes)
                    hexa += hex(static_cast<unsigned char>(b)).substr(2) + ".";
                diferentes.push_back(hexa);
            }
        }
    }
    EXPECT_TRUE(diferentes.empty()) << diferentes.size() << " differ: " << listar(diferentes);
}

std::string exibicao16_icu(const std::u16string& unidades) {
    // A single unit needs at most three bytes, and a surrogate pair needs four for two units, so
    // three per unit suffices, plus one for the terminator.
    std::string saida(unidades.size() * 3 + 1, '\0');
    int32_t tamanho = 0;
    UErrorCode erro = U_ZERO_ERROR;
    u_strToUTF8WithSub(saida.data(), static_cast<int32_t>(saida.size()), &tamanho,
                       reinterpret_cast<const UChar*>(unidades.data()),
                       static_cast<int32_t>(unidades.size()), 0xFFFD, nullptr, &erro);
    if (U_FAILURE(erro)) return "<icu failed>";
    saida.resize(static_cast<std::size_t>(tamanho));
    return saida;
}

TEST(Icu, SubstituicaoDeSubstitutosAvulsos) {
    // The values sit on both edges of the high and low surrogate ranges and just outside them.
    // Three positions give 512 strings, enough for a pair followed or preceded by a loose half,
    // such as D800 D800 DC00.
    const char16_t notaveis[] = {0x0041, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFF};
    std::vector<std::string> diferentes;
    for (const char16_t a : notaveis) {
        for (const char16_t b : notaveis) {
            for (const char16_t c : notaveis) {
                const std::u16string s{a, b, c};
                if (texto::utf16_para_exibicao(s) != exibicao16_icu(s)) {
                    diferentes.push_back(hex(a) + "," + hex(b) + "," + hex(c));
                }
            }
        }
    }
    EXPECT_TRUE(diferentes.empty()) << diferentes.size() << " differ: " << listar(diferentes);
}

}  // namespace
