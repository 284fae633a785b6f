// Fluent (FTL) message catalogues: parser, message bundle and CLDR cardinal plural rules.
// Nothing here throws or prints; parse and formatting problems come back as values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fluent {

// ---- Parsing -------------------------------------------------------------------------------

// Line and column are 1-based; the column counts characters (code points), not bytes.
struct ErroDeSintaxe {
    std::size_t linha;
    std::size_t coluna;
    std::string mensagem;
};

// The parsed form of a pattern; its layout is private to the library.
struct Padrao;

struct Atributo {
    std::string nome;
    std::shared_ptr<const Padrao> valor;  // never null
};

struct Entrada {
    bool termo = false;                   // "-id = ..." rather than a message
    std::string id;                       // without the leading "-" of a term
    std::shared_ptr<const Padrao> valor;  // null for a message that only has attributes
    std::vector<Atributo> atributos;
    std::size_t linha = 0;
};

// Messages and terms in file order (comments are dropped). Every entry the parser could not read
// is skipped up to the next line that may start an entry, and leaves one error here: a caller
// refuses a broken catalogue by checking that `erros` is empty.
struct Recurso {
    std::vector<Entrada> entradas;
    std::vector<ErroDeSintaxe> erros;
};

// Accepts any bytes: invalid UTF-8 is reported as an error and read as U+FFFD.
Recurso analisar(std::string_view fonte);

// ---- Formatting ----------------------------------------------------------------------------

using Valor = std::variant<std::string, double>;
using Argumentos = std::vector<std::pair<std::string, Valor>>;

// A message bundle for one locale. Bidirectional isolation is always off: no U+2068/U+2069 is
// ever inserted around placeables. After the resources are added the bundle is immutable, so
// const calls may run from many threads at once.
class Pacote {
public:
    // Any text is taken; a locale whose language has no rules of ours selects only "other".
    explicit Pacote(std::string_view locale);
    // Refuses a code that is not a language identifier ("pt-BR", "ar", "pt_PT", "sr-Latn-RS").
    static std::optional<Pacote> criar(std::string_view locale);

    const std::string& locale() const { return locale_; }

    // Adds every message and term of the resource, or nothing at all: when an id is already in
    // the bundle (or twice in the resource) the answer lists one text per repeated id, naming it.
    std::expected<void, std::vector<std::string>> adicionar(Recurso recurso);

    bool tem_mensagem(std::string_view id) const;
    // True when the message has a pattern of its own, not only attributes.
    bool tem_valor(std::string_view id) const;
    bool tem_atributo(std::string_view id, std::string_view atributo) const;

    // Formats the message's value. Problems (a missing variable, an unknown reference, a cycle)
    // are appended to `erros` and the text is still produced, as Fluent writes it: "{$nome}",
    // "{id}", "{-termo}", "{???}". An unknown id or a message without value gives "{id}".
    std::string formatar(std::string_view id, const Argumentos& argumentos,
                         std::vector<std::string>& erros) const;
    std::string formatar_atributo(std::string_view id, std::string_view atributo,
                                  const Argumentos& argumentos,
                                  std::vector<std::string>& erros) const;

private:
    struct Definicao;
    const Definicao* procurar(std::string_view id, bool termo) const;
    friend class Resolvedor;

    std::string locale_;
    std::string regras_;  // the key of the plural rules chosen from the locale
    std::vector<std::shared_ptr<const Definicao>> mensagens_;  // sorted by id
    std::vector<std::shared_ptr<const Definicao>> termos_;     // sorted by id
};

// The shortest plain decimal text of a double: 2 -> "2", 2.5 -> "2.5", 1e21 ->
// "1000000000000000000000".
std::string texto_do_numero(double n);

// ---- Plural rules --------------------------------------------------------------------------

// The operands of a decimal number as the plural rules use them. Integer and fraction parts
// beyond 18 digits are kept modulo 10^18; `i_grande` says the integer part did not fit.
struct Operandos {
    double n = 0;           // absolute value
    std::uint64_t i = 0;    // integer digits (modulo 10^18)
    bool i_grande = false;  // integer part >= 10^18
    std::uint32_t v = 0;    // count of visible fraction digits, trailing zeros included
    std::uint32_t w = 0;    // the same without trailing zeros
    std::uint64_t f = 0;    // visible fraction digits as an integer
    std::uint64_t t = 0;    // the same without trailing zeros
    std::uint32_t e = 0;    // compact exponent; always 0 for plain decimals
};

// Operands of a plain decimal text such as "12", "-1.50"; nullopt if it is not one.
std::optional<Operandos> operandos(std::string_view decimal);
// Operands of a double, read from texto_do_numero (1.0 -> v = 0; 2.5 -> i = 2, v = 1, f = 5).
Operandos operandos(double n);

// CLDR cardinal category ("zero", "one", "two", "few", "many" or "other") of the locale's
// language: pt (pt-PT has rules of its own), en, es, fr, de, it, ja, ar; "other" for any other.
std::string_view categoria_plural(std::string_view locale, const Operandos& operandos);
std::string_view categoria_plural(std::string_view locale, double n);

}  // namespace fluent
