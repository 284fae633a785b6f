// CLDR cardinal plural rules (CLDR 42) of the languages the program ships, written from the
// published rules. Operand names follow CLDR: n i v w f t e.
#include <charconv>
#include <cmath>
#include <string>

#include "fluent/fluent.hpp"
#include "regras.hpp"
#include "texto/unicode.hpp"

namespace fluent {
namespace {

constexpr std::uint64_t LIMITE_DE_DIGITOS = 1'000'000'000'000'000'000ULL;  // 10^18

// Accumulates decimal digits modulo 10^18; tells whether the value reached 10^18.
void acumular(std::uint64_t& valor, bool& excedeu, char digito) {
    valor = valor * 10 + static_cast<std::uint64_t>(digito - '0');
    if (valor >= LIMITE_DE_DIGITOS) {
        valor %= LIMITE_DE_DIGITOS;
        excedeu = true;
    }
}

bool so_digitos(std::string_view texto) {
    if (texto.empty()) return false;
    for (char c : texto) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool i_igual(const Operandos& o, std::uint64_t valor) { return !o.i_grande && o.i == valor; }

// A visible fraction of zeros only ("3.00") still makes n a whole number.
bool inteiro(const Operandos& o) { return o.w == 0; }

// (e = 0 and i != 0 and i % 1000000 = 0 and v = 0) or e != 0..5, shared by fr, es, it, pt.
bool muitos_milhoes(const Operandos& o) {
    const bool i_nao_zero = o.i_grande || o.i != 0;
    return (o.e == 0 && i_nao_zero && o.i % 1'000'000 == 0 && o.v == 0) || o.e > 5;
}

std::string_view regra_en(const Operandos& o) {  // also de; and it, pt-PT without "many"
    return i_igual(o, 1) && o.v == 0 ? "one" : "other";
}

std::string_view regra_it(const Operandos& o) {  // also pt-PT
    if (i_igual(o, 1) && o.v == 0) return "one";
    return muitos_milhoes(o) ? "many" : "other";
}

std::string_view regra_pt(const Operandos& o) {  // also fr: one is i = 0..1 in both
    if (!o.i_grande && o.i <= 1) return "one";
    return muitos_milhoes(o) ? "many" : "other";
}

std::string_view regra_es(const Operandos& o) {
    if (o.n == 1.0) return "one";
    return muitos_milhoes(o) ? "many" : "other";
}

std::string_view regra_ar(const Operandos& o) {
    if (!inteiro(o)) return "other";  // every ar rule tests n, which must be a whole number
    if (i_igual(o, 0)) return "zero";
    if (i_igual(o, 1)) return "one";
    if (i_igual(o, 2)) return "two";
    const std::uint64_t resto = o.i % 100;
    if (resto >= 3 && resto <= 10) return "few";
    if (resto >= 11) return "many";
    return "other";
}

}  // namespace

std::string chave_das_regras(std::string_view locale) {
    const std::size_t fim_da_lingua = locale.find_first_of("-_");
    const std::string lingua = texto::minusculas_ascii(locale.substr(0, fim_da_lingua));
    if (lingua != "pt" || fim_da_lingua == std::string_view::npos) return lingua;
    // The region follows the language, or a four-letter script.
    std::string_view resto = locale.substr(fim_da_lingua + 1);
    std::size_t fim = resto.find_first_of("-_");
    if (fim == 4) {
        resto = resto.substr(5);
        fim = resto.find_first_of("-_");
    } else if (fim == std::string_view::npos && resto.size() == 4) {
        return lingua;
    }
    return texto::minusculas_ascii(resto.substr(0, fim)) == "pt" ? "pt_PT" : lingua;
}

std::string_view categoria_pelas_regras(std::string_view chave, const Operandos& o) {
    if (chave == "pt" || chave == "fr") return regra_pt(o);
    if (chave == "pt_PT" || chave == "it") return regra_it(o);
    if (chave == "en" || chave == "de") return regra_en(o);
    if (chave == "es") return regra_es(o);
    if (chave == "ar") return regra_ar(o);
    return "other";  // ja, and every language without rules of ours
}

std::optional<Operandos> operandos(std::string_view decimal) {
    if (!decimal.empty() && decimal.front() == '-') decimal.remove_prefix(1);
    const std::size_t ponto = decimal.find('.');
    const std::string_view inteira = decimal.substr(0, ponto);
    const std::string_view fracao =
        ponto == std::string_view::npos ? std::string_view{} : decimal.substr(ponto + 1);
    if (!so_digitos(inteira) || (ponto != std::string_view::npos && !so_digitos(fracao))) {
        return std::nullopt;
    }
    Operandos o;
    for (char c : inteira) acumular(o.i, o.i_grande, c);
    const std::size_t ultimo = fracao.find_last_not_of('0');
    const std::string_view significativa =
        ultimo == std::string_view::npos ? std::string_view{} : fracao.substr(0, ultimo + 1);
    bool ignorado = false;
    for (char c : fracao) acumular(o.f, ignorado, c);
    for (char c : significativa) acumular(o.t, ignorado, c);
    o.v = static_cast<std::uint32_t>(fracao.size());
    o.w = static_cast<std::uint32_t>(significativa.size());
    // from_chars ignores the process locale, unlike strtod.
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), o.n);
    return o;
}

std::string texto_do_numero(double n) {
    // Fixed notation without a precision is the shortest text that reads back as the same double.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::fixed);
    return std::string(buffer, r.ptr);
}

Operandos operandos(double n) {
    if (!std::isfinite(n)) return Operandos{.n = std::fabs(n)};
    return *operandos(texto_do_numero(n));
}

std::string_view categoria_plural(std::string_view locale, const Operandos& o) {
    return categoria_pelas_regras(chave_das_regras(locale), o);
}

std::string_view categoria_plural(std::string_view locale, double n) {
    if (!std::isfinite(n)) return "other";
    return categoria_plural(locale, operandos(n));
}

}  // namespace fluent
