/*
 * Reads JSON text as a stream of tokens, and builds a tree from that stream. Leitor is a state
 * machine: espera_ says what may come next, pilha_ holds one flag per open container (true for an
 * object), and pos_ is the next unread byte. proximo() skips space, takes separators silently and
 * returns a token; once a value is complete, depois_de_um_valor() picks the next state from the
 * top of pilha_. The first syntax error is stored in erro_ and ends the reading. ler() drives the
 * same reader and assembles the values without recursion.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "json/json.hpp"
#include "texto/utf.hpp"

namespace json {

namespace {

constexpr std::string_view EOF_VALOR = "EOF while parsing a value";
constexpr std::string_view EOF_LISTA = "EOF while parsing a list";
constexpr std::string_view EOF_OBJETO = "EOF while parsing an object";
constexpr std::string_view EOF_TEXTO = "EOF while parsing a string";

bool e_digito(char c) { return c >= '0' && c <= '9'; }

bool e_espaco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Callers must test for a negative result before using it as a digit.
int valor_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the well-formed UTF-8 sequence at p (lead byte >= 0x80), 0 when it is not one, or
// -1 when the text ends inside it.
int sequencia_utf8(std::string_view t, std::size_t p, std::size_t& ruim) {
    auto b = static_cast<unsigned char>(t[p]);
    int n;
    // Limits for the second byte alone; later bytes take the full 0x80 to 0xBF. The narrowed
    // ranges shut out overlong forms after E0 and F0, and code points past U+10FFFF after F4.
    unsigned char min2 = 0x80, max2 = 0xBF;
    // C0 and C1 could only begin overlong forms of ASCII, so they are refused as lead bytes, along
    // with stray continuation bytes and F5 and up.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) min2 = 0xA0;
        if (b == 0xED) max2 = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) min2 = 0x90;
        if (b == 0xF4) max2 = 0x8F;
    } else {
        ruim = p;
        return 0;
    }
    for (int k = 1; k < n; ++k) {
        // Bytes are tested in order, so a bad byte is reported ahead of a cut end. ED A0 80, a raw
        // surrogate, fails at k = 1 and sets ruim to p + 1.
        if (p + k >= t.size()) return -1;
        auto c = static_cast<unsigned char>(t[p + k]);
        unsigned char lo = k == 1 ? min2 : 0x80;
        unsigned char hi = k == 1 ? max2 : 0xBF;
        if (c < lo || c > hi) {
            ruim = p + k;
            return 0;
        }
    }
    return n;
}

// Whether a number that from_chars found out of range is too big (rather than too small):
// the power of ten of its first significant digit decides.
bool grande_demais(std::string_view numero) {
    long long expoente = 0;
    long long posicao = 0;  // power of ten of the current digit, relative to the point
    bool achou = false;
    std::size_t i = numero[0] == '-' ? 1 : 0;
    std::size_t digitos_inteiros = 0;
    while (i < numero.size() && e_digito(numero[i])) {
        ++digitos_inteiros;
        ++i;
    }
    i = numero[0] == '-' ? 1 : 0;
    posicao = static_cast<long long>(digitos_inteiros);
    // Each leading zero lowers the position and the point is passed over: 0.001 starts at 1 and
    // reaches its first significant digit at -2.
    for (; i < numero.size() && numero[i] != 'e' && numero[i] != 'E'; ++i) {
        if (numero[i] == '.') continue;
        if (numero[i] != '0') {
            achou = true;
            break;
        }
        --posicao;
    }
    // With no digit but zeros the value is zero, whatever the exponent.
    if (!achou) return false;
    auto e = numero.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::size_t j = e + 1;
        bool negativo = false;
        if (numero[j] == '+' || numero[j] == '-') negativo = numero[j++] == '-';
        for (; j < numero.size(); ++j) {
            // Capped so that a long run of exponent digits cannot overflow; the cap is far beyond
            // the exponents a double can hold.
            expoente = std::min<long long>(expoente * 10 + (numero[j] - '0'), 1'000'000'000);
        }
        if (negativo) expoente = -expoente;
    }
    return posicao + expoente > 0;
}

}  // namespace

std::string ErroDeLeitura::texto() const {
    return descricao + " at line " + std::to_string(linha) + " column " + std::to_string(coluna);
}

// Lines count from 1, and the column is the number of bytes, not characters, between the last LF
// and the offset. The reader points at a byte by passing its index plus 1, so the first byte is
// column 1. When that byte is itself an LF, the result is column 0 of the next line.
Lugar lugar_no_texto(std::string_view texto, std::size_t deslocamento) {
    deslocamento = std::min(deslocamento, texto.size());
    auto antes = texto.substr(0, deslocamento);
    auto linhas = static_cast<std::size_t>(std::count(antes.begin(), antes.end(), '\n'));
    auto ultima = antes.rfind('\n');
    std::size_t coluna =
        ultima == std::string_view::npos ? deslocamento : deslocamento - ultima - 1;
    return {linhas + 1, coluna};
}

Leitor::Leitor(std::string_view texto, std::size_t limite, Surrogados surrogados)
    : texto_(texto), limite_(limite), surrogados_(surrogados) {}

// Builds the error without storing it, so a caller can place its own message in the text and the
// reader can still go on.
ErroDeLeitura Leitor::erro_em(std::string descricao, std::size_t deslocamento) const {
    auto lugar = lugar_no_texto(texto_, deslocamento);
    return {std::move(descricao), lugar.linha, lugar.coluna};
}

// Stores the error as well as returning it, which is what makes proximo() repeat it from then on.
std::unexpected<ErroDeLeitura> Leitor::falhar(std::string descricao, std::size_t deslocamento) {
    erro_ = erro_em(std::move(descricao), deslocamento);
    return std::unexpected(*erro_);
}

std::unexpected<ErroDeLeitura> Leitor::falhar_no_fim(std::string descricao) {
    return falhar(std::move(descricao), texto_.size());
}

void Leitor::pular_espacos() {
    while (pos_ < texto_.size() && e_espaco(texto_[pos_])) ++pos_;
}

// Runs once a scalar is complete or a container is closed. fechar() must pop pilha_ first, so that
// the parent is what is seen here.
void Leitor::depois_de_um_valor() {
    if (pilha_.empty()) {
        espera_ = Espera::fim_do_texto;
    } else {
        espera_ =
            pilha_.back() ? Espera::depois_do_valor_no_objeto : Espera::depois_do_valor_na_lista;
    }
}

// Each turn handles one state: a separator changes the state and loops, anything else returns.
// Faults at a byte are reported with i + 1, faults at the end with the length of the text.
std::expected<Token, ErroDeLeitura> Leitor::proximo() {
    if (erro_) return std::unexpected(*erro_);
    for (;;) {
        pular_espacos();
        const std::size_t i = pos_;
        // A NUL byte in the text also gives c == '\0', so the end is told by acabou and not by c.
        const bool acabou = i >= texto_.size();
        const char c = acabou ? '\0' : texto_[i];
        switch (espera_) {
            case Espera::valor_inicial:
            case Espera::valor_no_objeto:
                if (acabou) return falhar_no_fim(std::string(EOF_VALOR));
                return ler_valor(i);
            // Reached after a comma, so a closing bracket here means a trailing comma, while
            // primeiro_da_lista takes it as an empty list.
            case Espera::valor_na_lista:
                if (acabou) return falhar_no_fim(std::string(EOF_VALOR));
                if (c == ']') return falhar("trailing comma", i + 1);
                return ler_valor(i);
            case Espera::primeiro_da_lista:
                if (acabou) return falhar_no_fim(std::string(EOF_LISTA));
                if (c == ']') return fechar(i);
                return ler_valor(i);
            case Espera::depois_do_valor_na_lista:
                if (acabou) return falhar_no_fim(std::string(EOF_LISTA));
                if (c == ']') return fechar(i);
                if (c != ',') return falhar("expected `,` or `]`", i + 1);
                ++pos_;
                espera_ = Espera::valor_na_lista;
                continue;
            // Both key states share this code; the one after a comma refuses the closing brace.
            case Espera::primeira_chave:
            case Espera::chave: {
                if (acabou) return falhar_no_fim(std::string(EOF_OBJETO));
                if (c == '}') {
                    if (espera_ == Espera::chave) return falhar("trailing comma", i + 1);
                    return fechar(i);
                }
                if (c != '"') return falhar("key must be a string", i + 1);
                // The string reader starts from pos_, which equals i here because the spaces are
                // already skipped.
                auto chave = ler_texto_entre_aspas();
                if (!chave) return std::unexpected(chave.error());
                espera_ = Espera::dois_pontos;
                Token t;
                t.evento = Evento::chave;
                t.inicio = i;
                t.fim = pos_;
                t.texto = std::move(*chave);
                return t;
            }
            case Espera::dois_pontos:
                if (acabou) return falhar_no_fim(std::string(EOF_OBJETO));
                if (c != ':') return falhar("expected `:`", i + 1);
                ++pos_;
                espera_ = Espera::valor_no_objeto;
                continue;
            case Espera::depois_do_valor_no_objeto:
                if (acabou) return falhar_no_fim(std::string(EOF_OBJETO));
                if (c == '}') return fechar(i);
                if (c != ',') return falhar("expected `,` or `}`", i + 1);
                ++pos_;
                espera_ = Espera::chave;
                continue;
            case Espera::fim_do_texto:
                if (!acabou) return falhar("trailing characters", i + 1);
                // From now on the same end token is returned at each call, with no further checks.
                espera_ = Espera::terminado;
                [[fallthrough]];
            case Espera::terminado: {
                Token t;
                t.evento = Evento::fim;
                t.inicio = t.fim = texto_.size();
                return t;
            }
        }
    }
}

// Takes spaces and at most one separator, with the same state changes as proximo(), and returns
// where the next token begins. After a separator the new state matches no branch, so a second one
// stays unread for proximo() to report. Calling it again gives the same offset.
std::size_t Leitor::espiar() {
    if (erro_) return pos_;
    for (;;) {
        pular_espacos();
        if (pos_ >= texto_.size()) return pos_;
        const char c = texto_[pos_];
        if (espera_ == Espera::dois_pontos && c == ':') {
            espera_ = Espera::valor_no_objeto;
        } else if (espera_ == Espera::depois_do_valor_na_lista && c == ',') {
            espera_ = Espera::valor_na_lista;
        } else if (espera_ == Espera::depois_do_valor_no_objeto && c == ',') {
            espera_ = Espera::chave;
        } else {
            return pos_;
        }
        ++pos_;
    }
}

// In primeiro_da_lista a closing bracket is possible as well, so true means that a value may come
// next, not that one will.
bool Leitor::valor_devido() const {
    return espera_ == Espera::valor_inicial || espera_ == Espera::valor_no_objeto ||
           espera_ == Espera::valor_na_lista || espera_ == Espera::primeiro_da_lista;
}

// The first byte alone decides the kind. i must lie within the text and equal pos_, since the
// string reader starts from pos_.
std::expected<Token, ErroDeLeitura> Leitor::ler_valor(std::size_t i) {
    switch (texto_[i]) {
        case '{':
            return abrir(i, true);
        case '[':
            return abrir(i, false);
        case 't':
            return ler_palavra(i, "true", Valor(true));
        case 'f':
            return ler_palavra(i, "false", Valor(false));
        case 'n':
            return ler_palavra(i, "null", Valor(nullptr));
        case '"': {
            auto texto = ler_texto_entre_aspas();
            if (!texto) return std::unexpected(texto.error());
            Token t;
            t.evento = Evento::escalar;
            t.inicio = i;
            t.fim = pos_;
            t.valor = Valor(std::move(*texto));
            depois_de_um_valor();
            return t;
        }
        default:
            if (texto_[i] == '-' || e_digito(texto_[i])) return ler_numero(i);
            return falhar("expected value", i + 1);
    }
}

std::expected<Token, ErroDeLeitura> Leitor::abrir(std::size_t i, bool objeto) {
    // Tested before the push, so limite_ containers may be open at once and the next opening
    // fails: with a limit of 2, [[[ fails at column 3.
    if (pilha_.size() >= limite_) return falhar("recursion limit exceeded", i + 1);
    pilha_.push_back(objeto);
    pos_ = i + 1;
    espera_ = objeto ? Espera::primeira_chave : Espera::primeiro_da_lista;
    Token t;
    t.evento = objeto ? Evento::inicio_objeto : Evento::inicio_lista;
    t.inicio = i;
    t.fim = i + 1;
    return t;
}

// The kind comes from pilha_ and not from the byte, which works because proximo() calls this just
// when the closing byte fits the open container.
std::expected<Token, ErroDeLeitura> Leitor::fechar(std::size_t i) {
    const bool objeto = pilha_.back();
    pilha_.pop_back();
    pos_ = i + 1;
    depois_de_um_valor();
    Token t;
    t.evento = objeto ? Evento::fim_objeto : Evento::fim_lista;
    t.inicio = i;
    t.fim = i + 1;
    return t;
}

std::expected<Token, ErroDeLeitura> Leitor::ler_palavra(std::size_t i, std::string_view palavra,
                                                        Valor valor) {
    // The end is tested before each byte, so tru is a cut text and trux a wrong word at column 4.
    // What follows the word is left to the next call: truex gives true, then trailing characters.
    for (std::size_t k = 0; k < palavra.size(); ++k) {
        if (i + k >= texto_.size()) return falhar_no_fim(std::string(EOF_VALOR));
        if (texto_[i + k] != palavra[k]) return falhar("expected ident", i + k + 1);
    }
    pos_ = i + palavra.size();
    Token t;
    t.evento = Evento::escalar;
    t.inicio = i;
    t.fim = pos_;
    t.valor = std::move(valor);
    depois_de_um_valor();
    return t;
}

// The JSON grammar is checked by hand first, since from_chars alone would accept forms such as 01
// and 1. as numbers. After that, integers that fit in 64 bits keep their exact value and the rest
// become doubles.
std::expected<Token, ErroDeLeitura> Leitor::ler_numero(std::size_t i) {
    const auto n = texto_.size();
    std::size_t p = i;
    const bool negativo = texto_[p] == '-';
    if (negativo) ++p;
    // Takes one or more digits from p on; an empty optional means success.
    auto digitos = [&]() -> std::optional<std::unexpected<ErroDeLeitura>> {
        if (p >= n) return falhar_no_fim(std::string(EOF_VALOR));
        if (!e_digito(texto_[p])) return falhar("invalid number", p + 1);
        while (p < n && e_digito(texto_[p])) ++p;
        return std::nullopt;
    };
    // A leading zero must stand alone in the integer part, so 01 fails at column 2.
    if (p < n && texto_[p] == '0') {
        ++p;
        if (p < n && e_digito(texto_[p])) return falhar("invalid number", p + 1);
    } else if (auto erro = digitos()) {
        return *erro;
    }
    bool real = false;
    if (p < n && texto_[p] == '.') {
        ++p;
        real = true;
        if (auto erro = digitos()) return *erro;
    }
    if (p < n && (texto_[p] == 'e' || texto_[p] == 'E')) {
        ++p;
        real = true;
        if (p < n && (texto_[p] == '+' || texto_[p] == '-')) ++p;
        if (auto erro = digitos()) return *erro;
    }
    pos_ = p;
    const auto numero = texto_.substr(i, p - i);

    Token t;
    t.evento = Evento::escalar;
    t.inicio = i;
    t.fim = p;
    if (!real) {
        // The sign is cut off because from_chars accepts none for an unsigned type.
        const auto digitos_inteiros = numero.substr(negativo ? 1 : 0);
        std::uint64_t magnitude = 0;
        auto [fim, ec] = std::from_chars(
            digitos_inteiros.data(), digitos_inteiros.data() + digitos_inteiros.size(), magnitude);
        (void)fim;
        // 2^63, the magnitude of the lowest int64_t and one more than that of the highest.
        constexpr auto limite_negativo =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
        if (ec == std::errc{}) {
            if (!negativo) {
                t.valor = Valor(magnitude);
                depois_de_um_valor();
                return t;
            }
            // -0 is kept out, so that it goes on to the double path and keeps its sign. The
            // negation is done in unsigned arithmetic, where 0 - 2^63 wraps to 2^63 and converts
            // to the lowest int64_t without signed overflow.
            if (magnitude != 0 && magnitude <= limite_negativo) {
                t.valor = Valor(static_cast<std::int64_t>(0 - magnitude));
                depois_de_um_valor();
                return t;
            }
        }
    }
    // Fractions, exponents, -0 and integers that did not fit, such as 18446744073709551616, come
    // this way.
    double d = 0;
    auto [fim, ec] = std::from_chars(numero.data(), numero.data() + numero.size(), d);
    (void)fim;
    if (ec == std::errc::result_out_of_range) {
        // from_chars gives the same code for too big and too small and leaves d untouched. Too
        // small becomes a zero with the sign of the text, so 1e-400 reads as 0.0.
        if (grande_demais(numero)) return falhar("number out of range", p);
        d = negativo ? -0.0 : 0.0;
    } else if (ec != std::errc{} || !std::isfinite(d)) {
        return falhar("number out of range", p);
    }
    t.valor = Valor(d);
    depois_de_um_valor();
    return t;
}

// Starts at the opening quote in pos_ and moves pos_ past the closing one on success; until then
// the position is held in p. Plain ASCII is copied in runs, while escapes and bytes from 0x80 up
// are handled one at a time before the next run.
std::expected<std::string, ErroDeLeitura> Leitor::ler_texto_entre_aspas() {
    const auto n = texto_.size();
    std::size_t p = pos_ + 1;
    std::string saida;
    // A skipped value is only checked: its strings, however long, are never copied.
    auto guardar = [&](std::string_view trecho) {
        if (guardar_textos_) saida.append(trecho);
    };
    auto ler_hex = [&]() -> std::expected<char32_t, ErroDeLeitura> {
        char32_t u = 0;
        for (int k = 0; k < 4; ++k, ++p) {
            if (p >= n) return falhar_no_fim(std::string(EOF_TEXTO));
            int h = valor_hex(texto_[p]);
            if (h < 0) return falhar("invalid escape", p + 1);
            u = u * 16 + static_cast<char32_t>(h);
        }
        return u;
    };
    for (;;) {
        const auto inicio = p;
        while (p < n) {
            auto b = static_cast<unsigned char>(texto_[p]);
            if (b < 0x20 || b >= 0x80 || b == '"' || b == '\\') break;
            ++p;
        }
        guardar(texto_.substr(inicio, p - inicio));
        if (p >= n) return falhar_no_fim(std::string(EOF_TEXTO));
        const auto b = static_cast<unsigned char>(texto_[p]);
        if (b == '"') {
            pos_ = p + 1;
            return saida;
        }
        if (b < 0x20) {
            return falhar("control character (\\u0000-\\u001F) found while parsing a string",
                          p + 1);
        }
        if (b >= 0x80) {
            std::size_t ruim = p;
            int tamanho = sequencia_utf8(texto_, p, ruim);
            if (tamanho < 0) return falhar_no_fim(std::string(EOF_TEXTO));
            // ruim can be past p: the report names the byte that broke the sequence, not its lead
            // byte.
            if (tamanho == 0) return falhar("invalid unicode code point", ruim + 1);
            guardar(texto_.substr(p, static_cast<std::size_t>(tamanho)));
            p += static_cast<std::size_t>(tamanho);
            continue;
        }
        // A backslash.
        ++p;
        if (p >= n) return falhar_no_fim(std::string(EOF_TEXTO));
        // p is now past the escape letter, so an error placed at p gives the column of that
        // letter.
        const char e = texto_[p++];
        switch (e) {
            case '"':
                guardar("\"");
                continue;
            case '\\':
                guardar("\\");
                continue;
            case '/':
                guardar("/");
                continue;
            case 'b':
                guardar("\b");
                continue;
            case 'f':
                guardar("\f");
                continue;
            case 'n':
                guardar("\n");
                continue;
            case 'r':
                guardar("\r");
                continue;
            case 't':
                guardar("\t");
                continue;
            // Only this case leaves the switch to read digits; the others use continue, which goes
            // back to the outer loop.
            case 'u':
                break;
            default:
                return falhar("invalid escape", p);
        }
        auto u = ler_hex();
        if (!u) return std::unexpected(u.error());
        char32_t codigo = *u;
        // In wtf8 mode surrogates are settled here, either joined into a pair or written alone, so
        // the strict checks further down meet none.
        if (surrogados_ == Surrogados::wtf8 && codigo >= 0xD800 && codigo <= 0xDFFF) {
            const auto baixo = codigo <= 0xDBFF ? surrogado_baixo_em(p) : std::nullopt;
            if (!baixo) {
                // Whatever follows a lone one is read as it stands.
                if (guardar_textos_)
                    saida +=
                        texto::utf16_para_wtf8(std::u16string(1, static_cast<char16_t>(codigo)));
                continue;
            }
            // Skips the six bytes of the second escape, which surrogado_baixo_em looked at without
            // taking.
            p += 6;
            // Each half carries 10 bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            codigo = 0x10000 + ((codigo - 0xD800) << 10) + (*baixo - 0xDC00);
        }
        // In strict mode a low half with no high half before it is refused, and a high half must
        // be followed at once by an escaped low half.
        if (codigo >= 0xDC00 && codigo <= 0xDFFF) return falhar("invalid unicode code point", p);
        if (codigo >= 0xD800 && codigo <= 0xDBFF) {
            if (p >= n) return falhar_no_fim(std::string(EOF_TEXTO));
            if (texto_[p] != '\\') return falhar("lone leading surrogate in hex escape", p + 1);
            if (p + 1 >= n) return falhar_no_fim(std::string(EOF_TEXTO));
            if (texto_[p + 1] != 'u') return falhar("unexpected end of hex escape", p + 2);
            p += 2;
            auto baixo = ler_hex();
            if (!baixo) return std::unexpected(baixo.error());
            if (*baixo < 0xDC00 || *baixo > 0xDFFF) return falhar("invalid unicode code point", p);
            codigo = 0x10000 + ((codigo - 0xD800) << 10) + (*baixo - 0xDC00);
        }
        if (guardar_textos_) texto::acrescentar_utf8(saida, codigo);
    }
}

// The low half of a pair, when "\\uDC00" to "\\uDFFF" stands at p.
std::optional<char32_t> Leitor::surrogado_baixo_em(std::size_t p) const {
    // A failed look has no side effect, neither a stored error nor a move of the position, so the
    // caller reads whatever stands there in the usual way. The length is tested first, which keeps
    // the later indexes within the text.
    if (p + 6 > texto_.size() || texto_[p] != '\\' || texto_[p + 1] != 'u') return std::nullopt;
    char32_t u = 0;
    for (std::size_t k = p + 2; k < p + 6; ++k) {
        const int h = valor_hex(texto_[k]);
        if (h < 0) return std::nullopt;
        u = u * 16 + static_cast<char32_t>(h);
    }
    if (u < 0xDC00 || u > 0xDFFF) return std::nullopt;
    return u;
}

// Skips one value with its whole content by running proximo() and counting open containers, so the
// syntax is checked just as for a value that is kept. Must be called where a value is due: a key,
// a closing or the end gives an error, which is stored like a syntax error.
std::expected<void, ErroDeLeitura> Leitor::pular_valor() {
    // Turns string copying back on however the function returns, errors included.
    struct Descartando {
        bool& guardar;
        explicit Descartando(bool& g) : guardar(g) { guardar = false; }
        ~Descartando() { guardar = true; }
    } descartando(guardar_textos_);
    auto t = proximo();
    if (!t) return std::unexpected(t.error());
    if (t->evento == Evento::escalar) return {};
    if (t->evento != Evento::inicio_objeto && t->evento != Evento::inicio_lista) {
        return falhar("expected value", t->fim);
    }
    std::size_t abertos = 1;
    while (abertos > 0) {
        auto u = proximo();
        if (!u) return std::unexpected(u.error());
        if (u->evento == Evento::inicio_objeto || u->evento == Evento::inicio_lista) ++abertos;
        if (u->evento == Evento::fim_objeto || u->evento == Evento::fim_lista) --abertos;
    }
    return {};
}

// abertos holds the containers still being filled, and chaves the keys whose values are not
// complete yet. In {"a":{"b":1}} chaves grows to a, b; the 1 takes b, and the closed inner object
// takes a. Repeated keys are kept as separate members in text order.
std::expected<Valor, ErroDeLeitura> ler(std::string_view texto, std::size_t limite,
                                        Surrogados surrogados) {
    Leitor leitor(texto, limite, surrogados);
    std::vector<Valor> abertos;
    std::vector<std::string> chaves;
    Valor raiz;
    auto colocar = [&](Valor v) {
        if (abertos.empty()) {
            raiz = std::move(v);
        } else if (abertos.back().e_objeto()) {
            abertos.back().objeto().push_back({std::move(chaves.back()), std::move(v)});
            chaves.pop_back();
        } else {
            abertos.back().lista().push_back(std::move(v));
        }
    };
    for (;;) {
        auto t = leitor.proximo();
        if (!t) return std::unexpected(t.error());
        switch (t->evento) {
            case Evento::inicio_objeto:
                abertos.emplace_back(Objeto{});
                break;
            case Evento::inicio_lista:
                abertos.emplace_back(Lista{});
                break;
            case Evento::chave:
                chaves.push_back(std::move(t->texto));
                break;
            case Evento::escalar:
                colocar(std::move(t->valor));
                break;
            case Evento::fim_objeto:
            case Evento::fim_lista: {
                // Taken off the stack before it is placed, so that colocar sees the parent, or an
                // empty stack for the root.
                Valor v = std::move(abertos.back());
                abertos.pop_back();
                colocar(std::move(v));
                break;
            }
            case Evento::fim:
                return raiz;
        }
    }
}

}  // namespace json
