// JSON as RFC 8259 has it: a value type, a pull reader, a writer. The reader never recurses, so a
// hostile document can only exhaust its nesting limit, not the C++ stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace json {

struct Valor;
struct Membro;

using Lista = std::vector<Valor>;
using Objeto = std::vector<Membro>;

enum class Tipo { nulo, booleano, sem_sinal, com_sinal, real, texto, lista, objeto };

// A number is kept as the reader met it: a non-negative integer as u64, a negative one as i64,
// anything with a fraction or an exponent, beyond 64 bits, or -0 as double.
struct Valor {
    Valor();
    Valor(std::nullptr_t);
    Valor(bool b);
    Valor(std::uint64_t n);
    // Negative numbers stay signed; a non-negative one becomes unsigned, so equal numbers compare
    // equal whatever their C++ type.
    Valor(std::int64_t n);
    Valor(int n);
    Valor(double d);
    Valor(std::string s);
    Valor(std::string_view s);
    Valor(const char* s);
    Valor(Lista l);
    Valor(Objeto o);

    // Copy, comparison and destruction walk the tree with an explicit stack.
    Valor(const Valor& outro);
    Valor(Valor&& outro) noexcept;
    Valor& operator=(const Valor& outro);
    Valor& operator=(Valor&& outro) noexcept;
    ~Valor();

    Tipo tipo() const { return static_cast<Tipo>(dado_.index()); }
    bool e_nulo() const { return tipo() == Tipo::nulo; }
    bool e_booleano() const { return tipo() == Tipo::booleano; }
    bool e_texto() const { return tipo() == Tipo::texto; }
    bool e_lista() const { return tipo() == Tipo::lista; }
    bool e_objeto() const { return tipo() == Tipo::objeto; }
    bool e_numero() const {
        return tipo() == Tipo::sem_sinal || tipo() == Tipo::com_sinal || tipo() == Tipo::real;
    }

    // The accessors below require the matching tipo().
    bool booleano() const { return std::get<bool>(dado_); }
    std::uint64_t sem_sinal() const { return std::get<std::uint64_t>(dado_); }
    std::int64_t com_sinal() const { return std::get<std::int64_t>(dado_); }
    double real() const { return std::get<double>(dado_); }
    const std::string& texto() const { return std::get<std::string>(dado_); }
    std::string& texto() { return std::get<std::string>(dado_); }
    const Lista& lista() const { return std::get<Lista>(dado_); }
    Lista& lista() { return std::get<Lista>(dado_); }
    const Objeto& objeto() const { return std::get<Objeto>(dado_); }
    Objeto& objeto() { return std::get<Objeto>(dado_); }

    // The value of a key of an object; nullptr when this is no object or the key is absent.
    // A key given twice: the last one counts.
    const Valor* buscar(std::string_view chave) const;

    friend bool operator==(const Valor& a, const Valor& b);

private:
    void desmontar() noexcept;

    std::variant<std::nullptr_t, bool, std::uint64_t, std::int64_t, double, std::string, Lista,
                 Objeto>
        dado_;
};

struct Membro {
    std::string chave;
    Valor valor;
    friend bool operator==(const Membro&, const Membro&) = default;
};

// Defined here, where Membro is complete: constructing the variant needs every alternative's
// destructor.
inline Valor::Valor() = default;
inline Valor::Valor(std::nullptr_t) {}
inline Valor::Valor(bool b) : dado_(b) {}
inline Valor::Valor(std::uint64_t n) : dado_(n) {}
inline Valor::Valor(int n) : Valor(static_cast<std::int64_t>(n)) {}
inline Valor::Valor(double d) : dado_(d) {}
inline Valor::Valor(std::string s) : dado_(std::move(s)) {}
inline Valor::Valor(std::string_view s) : dado_(std::string(s)) {}
inline Valor::Valor(const char* s) : dado_(std::string(s)) {}

// ---- Reading ----

// The reader's error texts are short lower-case English descriptions; texto() appends the place
// as " at line L column C". The line is 1 plus the LFs before the place, the column the bytes from
// the start of that line to the place: the place is just after the offending byte, or the end of
// the text for the descriptions that begin "EOF".
struct ErroDeLeitura {
    std::string descricao;
    std::size_t linha = 1;
    std::size_t coluna = 0;
    std::string texto() const;
    friend bool operator==(const ErroDeLeitura&, const ErroDeLeitura&) = default;
};

struct Lugar {
    std::size_t linha;
    std::size_t coluna;
};
Lugar lugar_no_texto(std::string_view texto, std::size_t deslocamento);

inline constexpr std::size_t LIMITE_PADRAO = 128;

// A "\uD800" escape that is not half of a pair: JSON.stringify writes one for a string that holds
// an unpaired UTF-16 surrogate, which a Windows file name may.
enum class Surrogados {
    recusar,  // an error: the text must be valid Unicode
    wtf8,     // kept in its 3-byte WTF-8 form, the form paths with such names travel in
};
// For a caller that walks a fixed shape itself and skips the rest: the reader's own stack grows
// by one bit per level, so any depth the text holds can be skipped.
inline constexpr std::size_t SEM_LIMITE = static_cast<std::size_t>(-1);

enum class Evento {
    inicio_objeto,
    fim_objeto,
    inicio_lista,
    fim_lista,
    chave,    // texto holds the key, escapes resolved
    escalar,  // valor holds null, a boolean, a number or a string
    fim,      // the whole value was read and only whitespace followed it
};

struct Token {
    Evento evento = Evento::fim;
    std::size_t inicio = 0;  // offset of the token's first byte
    std::size_t fim = 0;     // offset just after its last byte
    std::string texto;       // the key of Evento::chave
    Valor valor;             // the value of Evento::escalar
};

// Pull reader: one token per call, in document order. After an error every further call gives
// the same error again. Arrays and objects may nest at most `limite` deep.
class Leitor {
public:
    explicit Leitor(std::string_view texto, std::size_t limite = LIMITE_PADRAO,
                    Surrogados surrogados = Surrogados::recusar);

    std::expected<Token, ErroDeLeitura> proximo();

    // Reads the next value whole, however deep (within the limit), and drops it without copying
    // its strings. Valid where a value is due: at the start, after a key, or as an array element.
    std::expected<void, ErroDeLeitura> pular_valor();

    // Takes the separator before the next token when it is there (the ":" after a key, a ","
    // between elements or members) and gives the offset of that token's first byte, or the end
    // of the text, without reading the token: a caller can judge a value by its first byte. A
    // fault in the separators is left for proximo() to report.
    std::size_t espiar();

    // Whether a value is due where espiar() stopped: at the start, after a key's ":", after a
    // "," in an array, or first in an array (where its "]" may also come).
    bool valor_devido() const;

    // An error at a chosen offset, for callers that check meaning as well as syntax.
    ErroDeLeitura erro_em(std::string descricao, std::size_t deslocamento) const;

    std::size_t profundidade() const { return pilha_.size(); }

private:
    enum class Espera : std::uint8_t {
        valor_inicial,
        primeiro_da_lista,
        valor_na_lista,
        depois_do_valor_na_lista,
        primeira_chave,
        chave,
        dois_pontos,
        valor_no_objeto,
        depois_do_valor_no_objeto,
        fim_do_texto,
        terminado,
    };

    std::expected<Token, ErroDeLeitura> ler_valor(std::size_t inicio);
    std::expected<Token, ErroDeLeitura> ler_numero(std::size_t inicio);
    std::expected<Token, ErroDeLeitura> ler_palavra(std::size_t inicio, std::string_view palavra,
                                                    Valor valor);
    std::expected<std::string, ErroDeLeitura> ler_texto_entre_aspas();
    std::optional<char32_t> surrogado_baixo_em(std::size_t p) const;
    std::expected<Token, ErroDeLeitura> abrir(std::size_t inicio, bool objeto);
    std::expected<Token, ErroDeLeitura> fechar(std::size_t inicio);
    void depois_de_um_valor();
    void pular_espacos();
    std::unexpected<ErroDeLeitura> falhar(std::string descricao, std::size_t deslocamento);
    std::unexpected<ErroDeLeitura> falhar_no_fim(std::string descricao);

    std::string_view texto_;
    std::size_t pos_ = 0;
    std::size_t limite_;
    Surrogados surrogados_;
    std::vector<bool> pilha_;  // true for an object
    Espera espera_ = Espera::valor_inicial;
    std::optional<ErroDeLeitura> erro_;
    bool guardar_textos_ = true;  // false while pular_valor drops a value
};

// The whole text as one value; only space, tab, LF and CR may follow it. A byte-order mark is
// no whitespace. Keys keep their order, repeated keys included.
std::expected<Valor, ErroDeLeitura> ler(std::string_view texto, std::size_t limite = LIMITE_PADRAO,
                                        Surrogados surrogados = Surrogados::recusar);

// ---- Writing ----

enum class Estilo {
    compacto,  // no blank, no line break
    bonito,    // two-space indent, ": " after keys, LF line breaks, "[]" and "{}" when empty
};

// Writes one value front to back, straight from the caller's records. The caller keeps the
// nesting balanced; a key is due before each value inside an object.
class Escritor {
public:
    explicit Escritor(Estilo estilo = Estilo::compacto) : estilo_(estilo) {}

    void abrir_objeto();
    void fechar_objeto();
    void abrir_lista();
    void fechar_lista();
    void chave(std::string_view chave);
    void texto(std::string_view texto);
    void sem_sinal(std::uint64_t n);
    void com_sinal(std::int64_t n);
    void real(double d);  // NaN and infinities have no JSON form: written as null
    void booleano(bool b);
    void nulo();
    void valor(const Valor& v);  // a whole tree, without recursion

    const std::string& resultado() const { return saida_; }
    std::string tirar() { return std::move(saida_); }

private:
    void antes_de_um_valor();
    void abrir(char c);
    void fechar(char c);
    void quebrar_linha(std::size_t nivel);

    Estilo estilo_;
    std::string saida_;
    std::vector<bool> vazios_;  // per open container: nothing written in it yet
    bool depois_da_chave_ = false;
};

// Quotes and escapes: \" \\ \b \f \n \r \t, the other controls as \u00xx in lower case; every
// other byte as it is (UTF-8 stays raw, "/" and U+007F are not escaped).
void escrever_texto(std::string& saida, std::string_view texto);
// The same, as a string of its own: the text as a JSON string.
std::string texto_em_json(std::string_view texto);

std::string escrever(const Valor& v, Estilo estilo = Estilo::compacto);

// The shortest digits that read back to the same double, with ".0" added when they would read
// as an integer.
std::string texto_do_real(double d);

// What a value is, for "invalid type: ..." messages: "null", "boolean `true`", "integer `5`",
// "floating point `1.5`", "string \"...\"", "sequence", "map".
std::string descrever(const Valor& v);

}  // namespace json
