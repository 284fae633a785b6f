/*
 * Answers property questions and lower-cases text by binary search in the sorted tables of
 * tabelas_unicode.hpp. Property calls go through nas_faixas over code point ranges, while case
 * mapping goes through procurar over single entries, first the table of multi-code-point results,
 * then the simple one. minusculas decodes the whole input through utf.hpp, maps one code point at
 * a time and re-encodes, with capital sigma handled apart because its form depends on its
 * neighbours. Nothing here keeps state between calls.
 */
#include "texto/unicode.hpp"

#include <algorithm>
#include <span>

#include "tabelas_unicode.hpp"
#include "texto/utf.hpp"

namespace texto {

namespace {

using tabelas::Faixa;

// upper_bound finds the first range starting after codigo, so the range just before it is the sole
// candidate. This relies on ranges sorted by inicio that don't overlap; fim is inclusive.
bool nas_faixas(std::span<const Faixa> faixas, char32_t codigo) {
    const auto depois = std::upper_bound(faixas.begin(), faixas.end(), codigo,
                                         [](char32_t c, const Faixa& f) { return c < f.inicio; });
    // The begin() test comes first because a code point below the first range, or an empty table,
    // has no previous element to step back to.
    return depois != faixas.begin() && codigo <= std::prev(depois)->fim;
}

template <typename Entrada>
const Entrada* procurar(std::span<const Entrada> tabela, char32_t codigo) {
    const auto achado = std::lower_bound(tabela.begin(), tabela.end(), codigo,
                                         [](const Entrada& e, char32_t c) { return e.codigo < c; });
    // lower_bound stops at the first entry not below codigo, which may be a larger one, so
    // equality must still be checked.
    if (achado == tabela.end() || achado->codigo != codigo) return nullptr;
    return &*achado;
}

bool com_caixa(char32_t c) { return nas_faixas(tabelas::com_caixa, c); }
bool ignoravel_caixa(char32_t c) { return nas_faixas(tabelas::ignoravel_caixa, c); }

// Walks away from the sigma over case-ignorable characters and reports whether the first other
// character is cased. A character that is both counts as ignorable, as ICU and CPython do.
bool caixa_adiante(std::u32string_view codigos, std::size_t sigma, bool para_tras) {
    std::size_t i = sigma;
    // At either end of the string the loop has nowhere to go and the answer is false: no cased
    // neighbour.
    while (para_tras ? i > 0 : i + 1 < codigos.size()) {
        i = para_tras ? i - 1 : i + 1;
        if (!ignoravel_caixa(codigos[i])) return com_caixa(codigos[i]);
    }
    return false;
}

bool sigma_final(std::u32string_view codigos, std::size_t sigma) {
    return caixa_adiante(codigos, sigma, true) && !caixa_adiante(codigos, sigma, false);
}

void acrescentar_minuscula(std::string& saida, char32_t c) {
    if (const auto* multipla =
            procurar<tabelas::MinusculaMultipla>(tabelas::minuscula_multipla, c)) {
        for (const char32_t m : multipla->mapa) {
            // Zero slots in mapa are padding for shorter mappings and are skipped.
            if (m != 0) acrescentar_utf8(saida, m);
        }
        return;
    }
    const auto* simples = procurar<tabelas::Minuscula>(tabelas::minuscula_simples, c);
    acrescentar_utf8(saida, simples ? simples->mapa : c);
}

constexpr char32_t sigma_maiusculo = U'\u03A3';
constexpr char32_t sigma_medial = U'\u03C3';
constexpr char32_t sigma_final_minusculo = U'\u03C2';

}  // namespace

bool espaco_branco(char32_t codigo) { return nas_faixas(tabelas::espaco_branco, codigo); }

bool alfabetico(char32_t codigo) { return nas_faixas(tabelas::alfabetico, codigo); }

bool numerico(char32_t codigo) { return nas_faixas(tabelas::numerico, codigo); }

bool alfanumerico(char32_t codigo) { return alfabetico(codigo) || numerico(codigo); }

std::string minusculas(std::string_view utf8) {
    // Final_Sigma looks at both neighbours, so decode the whole string first.
    const std::u32string codigos = utf8_para_codigos(utf8);
    std::string saida;
    saida.reserve(utf8.size());
    for (std::size_t i = 0; i < codigos.size(); ++i) {
        if (codigos[i] == sigma_maiusculo) {
            acrescentar_utf8(saida, sigma_final(codigos, i) ? sigma_final_minusculo : sigma_medial);
        } else {
            acrescentar_minuscula(saida, codigos[i]);
        }
    }
    return saida;
}

std::string minusculas_ascii(std::string_view bytes) {
    std::string saida(bytes);
    for (char& c : saida) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return saida;
}

std::string_view aparar(std::string_view utf8) {
    std::size_t inicio = 0;
    while (inicio < utf8.size()) {
        std::size_t proximo = inicio;
        if (!espaco_branco(proximo_codigo(utf8, proximo))) break;
        inicio = proximo;
    }
    // Walking backwards: step to the start of the last sequence, then decode it forwards so an
    // invalid byte never passes for white space.
    std::size_t fim = utf8.size();
    while (fim > inicio) {
        std::size_t comeco = fim - 1;
        // A UTF-8 sequence has at most four bytes, so the step back stops there. In "a" followed
        // by four 0x80 bytes, comeco reaches index 1, one byte decodes, depois is 2 instead of 5,
        // and trimming ends.
        while (comeco > inicio && fim - comeco < 4 &&
               (static_cast<unsigned char>(utf8[comeco]) & 0xC0) == 0x80) {
            --comeco;
        }
        std::size_t depois = comeco;
        const char32_t c = proximo_codigo(utf8, depois);
        if (depois != fim || !espaco_branco(c)) break;
        fim = comeco;
    }
    return utf8.substr(inicio, fim - inicio);
}

}  // namespace texto
