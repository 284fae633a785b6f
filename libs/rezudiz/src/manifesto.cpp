/*
 * Writes the manifest of a package as JSON, reads it back strictly, and decides whether a package
 * folder can be accepted. Reading is one forward pass over tokens, steered by tables that give
 * each record's keys, which of them are required and the function that stores each value; the
 * first fault ends it and travels up unchanged with its position. A record may come as an object
 * or as an array, and for the array the table order is the format, so a table's order must not
 * change lightly. Callers with a folder go through ler_pacote, which checks presence, size and
 * encoding before parsing and the format number after it.
 */
#include "rezudiz/manifesto.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"
#include "texto/utf.hpp"

namespace rezudiz::manifesto {

namespace pl = plataforma;

namespace {

// ---------------------------------------------------------------------------------------------
// Writing

// The pretty writer, plus the one check a Rust-like string type would make for free: a text
// that is not UTF-8 would give a manifest that no reader takes back.
class Escrita {
public:
    // The calls must follow JSON's order: key before value, and one close for each open. The
    // methods that take a key write both; abrir_objeto writes no key, so a nested object needs
    // chave first.
    void abrir_objeto() { e_.abrir_objeto(); }
    void fechar_objeto() { e_.fechar_objeto(); }
    void abrir_lista(std::string_view chave) {
        e_.chave(chave);
        e_.abrir_lista();
    }
    void fechar_lista() { e_.fechar_lista(); }
    void texto(std::string_view chave, std::string_view valor) {
        // The first bad key is kept and writing goes on, so the writing functions need no error
        // path; tirar reports it at the end.
        if (!texto::utf8_valido(valor) && !invalido_) invalido_ = std::string(chave);
        e_.chave(chave);
        e_.texto(valor);
    }
    void sem_sinal(std::string_view chave, std::uint64_t n) {
        e_.chave(chave);
        e_.sem_sinal(n);
    }
    void com_sinal(std::string_view chave, std::int64_t n) {
        e_.chave(chave);
        e_.com_sinal(n);
    }
    void booleano(std::string_view chave, bool b) {
        e_.chave(chave);
        e_.booleano(b);
    }
    void chave(std::string_view chave) { e_.chave(chave); }

    std::expected<std::string, ErroJson> tirar() {
        // Comes before the writer's own result, so that the message names the field at fault.
        if (invalido_)
            return std::unexpected(ErroJson{"field `" + *invalido_ + "` is not valid UTF-8"});
        return e_.tirar();
    }

private:
    json::Escritor e_{json::Estilo::bonito};
    std::optional<std::string> invalido_;
};

// `modificado` leaves no key when it has no value, and the reader takes a missing key as no time,
// so the round trip keeps it.
void escrever_item(Escrita& e, const Item& item) {
    e.abrir_objeto();
    e.texto("categoria", nome_da_categoria(item.categoria));
    e.texto("relativo", item.relativo);
    e.sem_sinal("tamanho", item.tamanho);
    e.texto("blake3", item.blake3);
    if (item.modificado) e.com_sinal("modificado", *item.modificado);
    e.fechar_objeto();
}

void escrever_favoritos(Escrita& e, const ItemFavoritos& item) {
    e.abrir_objeto();
    e.texto("navegador", item.navegador);
    e.texto("arquivo", item.arquivo);
    e.sem_sinal("quantidade", item.quantidade);
    e.fechar_objeto();
}

// Empty version and publisher texts are left out; both are optional in PROGRAMA and come back as
// empty strings.
void escrever_programa(Escrita& e, const Programa& programa) {
    e.abrir_objeto();
    e.texto("nome", programa.nome);
    if (!programa.versao.empty()) e.texto("versao", programa.versao);
    if (!programa.editor.empty()) e.texto("editor", programa.editor);
    e.fechar_objeto();
}

void escrever_ignorados(Escrita& e, const Ignorados& ignorados) {
    e.chave("ignorados");
    e.abrir_objeto();
    e.sem_sinal("so_na_nuvem", ignorados.so_na_nuvem);
    e.sem_sinal("atalhos_de_pasta", ignorados.atalhos_de_pasta);
    e.sem_sinal("sistema", ignorados.sistema);
    e.sem_sinal("sem_acesso", ignorados.sem_acesso);
    e.fechar_objeto();
}

// An empty vector still writes its key with an empty array. That matters for "itens", which the
// reader requires.
template <typename T, typename F>
void escrever_lista(Escrita& e, std::string_view chave, const std::vector<T>& lista, F escrever) {
    e.abrir_lista(chave);
    for (const auto& elemento : lista) escrever(e, elemento);
    e.fechar_lista();
}

// ---------------------------------------------------------------------------------------------
// Reading

using json::Evento;
using json::Token;
using Falha = json::ErroDeLeitura;
// What every reading step returns: the value, or the fault with its place, passed up as it is.
template <typename T>
using Lido = std::expected<T, Falha>;

constexpr std::uint64_t MAXIMO_U32 = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t MAXIMO_U64 = std::numeric_limits<std::uint64_t>::max();
// Held as unsigned so that it compares with unsigned tokens without mixing signs.
constexpr std::uint64_t MAXIMO_I64 = std::numeric_limits<std::int64_t>::max();

bool e_espaco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Declared early because Campo's function pointer takes it while Leitura itself uses Campo.
class Leitura;

// One field of a record: its key, whether the record needs it, and how its value is read from
// the token that begins it.
template <typename R>
struct Campo {
    std::string_view nome;
    bool obrigatorio;
    // Receives the first token of the value, already read, and must consume the rest, up to the
    // closing bracket for a list or record. A plain pointer, so the lambdas in the tables cannot
    // capture.
    Lido<void> (*ler)(Leitura&, Token&, R&);
    // The bytes its value may begin with, when not every value: any other first byte is
    // "expected value", found before the value is read.
    std::string_view inicios = {};
};

template <typename R, std::size_t N>
struct Forma {
    std::string_view nome;       // "struct Item"
    std::string_view elementos;  // "struct Item with 5 elements"
    // A field's index is also its position in the array form.
    std::array<Campo<R>, N> campos;
};

// Walks the token stream of the pull reader along the records' fixed shape; only the value of an
// unknown key is handed back to the reader to skip, at any depth and without copying it.
class Leitura {
public:
    // The text is only viewed, so it must outlive this object. The records nest to a fixed depth
    // of their own, so the reader is given no nesting limit.
    explicit Leitura(std::string_view texto) : texto_(texto), leitor_(texto, json::SEM_LIMITE) {}

    Lido<Manifesto> manifesto();

    Lido<Token> proximo() { return leitor_.proximo(); }

    // The place is a byte offset in the text; the result can be returned as it is from a function
    // of any Lido type.
    std::unexpected<Falha> falha(std::string descricao, std::size_t lugar) const {
        return std::unexpected(leitor_.erro_em(std::move(descricao), lugar));
    }

    // A scalar is described after it was read; an array or an object is refused before its
    // bracket, without reading it.
    std::unexpected<Falha> tipo_invalido(const Token& t, std::string_view esperado) const {
        if (t.evento == Evento::escalar) {
            return falha(
                "invalid type: " + json::descrever(t.valor) + ", expected " + std::string(esperado),
                t.fim);
        }
        // Callers pass only tokens that begin a value, so what is neither a scalar nor an array
        // start is an object.
        const char* achado = t.evento == Evento::inicio_lista ? "sequence" : "map";
        return falha("invalid type: " + std::string(achado) + ", expected " + std::string(esperado),
                     t.inicio);
    }

    std::unexpected<Falha> valor_invalido(const Token& t, std::string_view esperado) const {
        return falha(
            "invalid value: " + json::descrever(t.valor) + ", expected " + std::string(esperado),
            t.fim);
    }

    // A number outside the range is an "invalid value", anything else an "invalid type". With the
    // u32 maximum, 4294967295 is accepted, 4294967296 and -1 are invalid values, and a string is
    // an invalid type.
    Lido<std::uint64_t> sem_sinal(const Token& t, std::uint64_t maximo,
                                  std::string_view esperado) const {
        if (t.evento == Evento::escalar) {
            if (t.valor.tipo() == json::Tipo::sem_sinal) {
                if (t.valor.sem_sinal() <= maximo) return t.valor.sem_sinal();
                return valor_invalido(t, esperado);
            }
            if (t.valor.tipo() == json::Tipo::com_sinal) return valor_invalido(t, esperado);
        }
        return tipo_invalido(t, esperado);
    }

    // Takes both number kinds, since an integer may arrive as an unsigned token.
    // 9223372036854775807 still fits; one more is an invalid value.
    Lido<std::int64_t> com_sinal(const Token& t) const {
        if (t.evento == Evento::escalar) {
            if (t.valor.tipo() == json::Tipo::com_sinal) return t.valor.com_sinal();
            if (t.valor.tipo() == json::Tipo::sem_sinal) {
                if (t.valor.sem_sinal() <= MAXIMO_I64)
                    return static_cast<std::int64_t>(t.valor.sem_sinal());
                return valor_invalido(t, "i64");
            }
        }
        return tipo_invalido(t, "i64");
    }

    Lido<void> texto(Token& t, std::string& destino) const {
        if (t.evento != Evento::escalar || !t.valor.e_texto()) return tipo_invalido(t, "a string");
        // Moves the text out of the token, so the token's text must not be used afterwards.
        destino = std::move(t.valor.texto());
        return {};
    }

    Lido<void> booleano(const Token& t, bool& destino) const {
        if (t.evento != Evento::escalar || !t.valor.e_booleano()) {
            return tipo_invalido(t, "a boolean");
        }
        destino = t.valor.booleano();
        return {};
    }

    Lido<Categoria> categoria(const Token& t);

    template <typename T>
    Lido<void> lista(const Token& t, std::vector<T>& destino,
                     Lido<T> (*elemento)(Leitura&, Token&));

    template <typename R, std::size_t N>
    Lido<R> registro(Token& t, const Forma<R, N>& forma);

private:
    // A value of a field that takes only some kinds is judged by its first byte, however the
    // rest of it looks. A "]" is left to the reader: it ends an array form, or is its fault.
    Lido<void> pelo_primeiro_byte(std::string_view inicios) {
        if (inicios.empty()) return {};
        const auto p = leitor_.espiar();
        // When no value is due or the text has ended, the reader is left to report that itself in
        // the next call to proximo.
        if (!leitor_.valor_devido() || p >= texto_.size()) return {};
        if (texto_[p] == ']' || inicios.find(texto_[p]) != std::string_view::npos) return {};
        return falha("expected value", p + 1);
    }

    template <typename R, std::size_t N>
    Lido<void> como_objeto(const Forma<R, N>& forma, R& r);
    template <typename R, std::size_t N>
    Lido<void> como_lista(const Forma<R, N>& forma, R& r);

    // The byte before `lugar` that is not whitespace.
    std::size_t anterior(std::size_t lugar) const {
        while (lugar > 0 && e_espaco(texto_[lugar - 1])) --lugar;
        return lugar - 1;
    }

    std::string_view texto_;
    json::Leitor leitor_;
};

// A category is its name, or an object whose one key is the name and whose value is null.
Lido<Categoria> Leitura::categoria(const Token& t) {
    // `fim` is where an unknown name is reported: the end of the string in one form, the end of
    // the key in the other.
    auto pelo_nome = [&](const std::string& nome, std::size_t fim) -> Lido<Categoria> {
        auto c = categoria_pelo_nome(nome);
        if (!c) return falha(std::move(c.error()), fim);
        return *c;
    };
    if (t.evento == Evento::escalar && t.valor.e_texto()) return pelo_nome(t.valor.texto(), t.fim);
    if (t.evento != Evento::inicio_objeto) return falha("expected value", t.inicio + 1);

    auto chave = proximo();
    if (!chave) return std::unexpected(chave.error());
    // An empty object ends here, as its first token is the closing brace.
    if (chave->evento != Evento::chave) return falha("expected value", chave->fim);
    // The name is judged before the value is read, so an unknown name is the fault reported even
    // if the value is wrong too.
    auto c = pelo_nome(chave->texto, chave->fim);
    if (!c) return c;
    auto unidade = proximo();
    if (!unidade) return std::unexpected(unidade.error());
    if (unidade->evento != Evento::escalar || !unidade->valor.e_nulo()) {
        return tipo_invalido(*unidade, "unit");
    }
    auto fim = proximo();
    if (!fim) return std::unexpected(fim.error());
    // A second key: the comma before it is where the object should have closed.
    if (fim->evento != Evento::fim_objeto)
        return falha("expected value", anterior(fim->inicio) + 1);
    return c;
}

template <typename T>
Lido<void> Leitura::lista(const Token& t, std::vector<T>& destino,
                          Lido<T> (*elemento)(Leitura&, Token&)) {
    // Elements are appended as they are read. On a fault those already stored stay in `destino`,
    // which does no harm because the fault also discards the record that holds it.
    if (t.evento != Evento::inicio_lista) return tipo_invalido(t, "a sequence");
    for (;;) {
        auto u = proximo();
        if (!u) return std::unexpected(u.error());
        if (u->evento == Evento::fim_lista) return {};
        // The token just read already belongs to the element, so it is handed over; asking for
        // another would lose the element's start.
        auto e = elemento(*this, *u);
        if (!e) return std::unexpected(e.error());
        destino.push_back(std::move(*e));
    }
}

template <typename R, std::size_t N>
Lido<R> Leitura::registro(Token& t, const Forma<R, N>& forma) {
    // Value-initialised, so optional fields that never appear keep their defaults.
    R r{};
    Lido<void> lido;
    if (t.evento == Evento::inicio_objeto) {
        lido = como_objeto(forma, r);
    } else if (t.evento == Evento::inicio_lista) {
        lido = como_lista(forma, r);
    } else {
        return tipo_invalido(t, forma.nome);
    }
    if (!lido) return std::unexpected(lido.error());
    return r;
}

template <typename R, std::size_t N>
Lido<void> Leitura::como_objeto(const Forma<R, N>& forma, R& r) {
    // One flag per table entry serves two checks: a second appearance of a key, and required keys
    // still unset at the closing brace.
    std::array<bool, N> visto{};
    for (;;) {
        auto t = proximo();
        if (!t) return std::unexpected(t.error());
        if (t->evento == Evento::fim_objeto) {
            // Goes in table order, so with several keys missing the first one in the table is
            // named, wherever it would have stood in the text.
            for (std::size_t i = 0; i < N; ++i) {
                if (forma.campos[i].obrigatorio && !visto[i]) {
                    return falha("missing field `" + std::string(forma.campos[i].nome) + "`",
                                 t->fim);
                }
            }
            return {};
        }
        std::size_t i = 0;
        while (i < N && forma.campos[i].nome != t->texto) ++i;
        // Unknown keys are passed over, not refused, and may even repeat, since they have no flag.
        if (i == N) {
            auto pulado = leitor_.pular_valor();
            if (!pulado) return pulado;
            continue;
        }
        // Refused at the key, before the second value is read, so the first value is never
        // overwritten.
        if (visto[i]) return falha("duplicate field `" + t->texto + "`", t->fim);
        visto[i] = true;
        // Must come before proximo, which would read into the value and could report a fault from
        // inside it instead.
        if (auto aceito = pelo_primeiro_byte(forma.campos[i].inicios); !aceito) return aceito;
        auto valor = proximo();
        if (!valor) return std::unexpected(valor.error());
        auto lido = forma.campos[i].ler(*this, *valor, r);
        if (!lido) return lido;
    }
}

template <typename R, std::size_t N>
Lido<void> Leitura::como_lista(const Forma<R, N>& forma, R& r) {
    // The position alone picks the field; there are no keys here, so neither repeats nor unknown
    // fields can occur.
    for (std::size_t i = 0; i < N; ++i) {
        if (auto aceito = pelo_primeiro_byte(forma.campos[i].inicios); !aceito) return aceito;
        auto t = proximo();
        if (!t) return std::unexpected(t.error());
        if (t->evento == Evento::fim_lista) {
            // An array may stop early if only optional fields are left. A Programa given as ["x"]
            // is complete, while an Item with three elements fails with "invalid length 3", as its
            // fourth field is required.
            for (std::size_t j = i; j < N; ++j) {
                if (forma.campos[j].obrigatorio) {
                    return falha("invalid length " + std::to_string(i) + ", expected " +
                                     std::string(forma.elementos),
                                 t->fim);
                }
            }
            return {};
        }
        auto lido = forma.campos[i].ler(*this, *t, r);
        if (!lido) return lido;
    }
    // Past the last field only "]" may come: a further element is refused by its first byte,
    // before anything in it is read.
    const auto p = leitor_.espiar();
    if (leitor_.valor_devido() && p < texto_.size() && texto_[p] != ']')
        return falha("trailing characters", p + 1);
    // Takes the closing bracket, so the caller goes on after the record, or brings back the
    // reader's fault if the text breaks off.
    auto t = proximo();
    if (!t) return std::unexpected(t.error());
    return {};
}

// ---- the records' shapes

// Stores what was read, or passes the fault on.
template <typename T, typename U>
Lido<void> guardar(Lido<T> lido, U& destino) {
    if (!lido) return std::unexpected(std::move(lido.error()));
    // Narrows u64 to u32 for "formato", which is sound only because sem_sinal was given the u32
    // maximum. For "modificado" the cast wraps the number in an optional.
    destino = static_cast<U>(std::move(*lido));
    return {};
}

// The member to fill is a template argument, so each field gets a function of exactly the type
// Campo::ler asks for, with nothing captured.
template <typename R, std::string R::*CAMPO>
Lido<void> ler_texto(Leitura& l, Token& t, R& r) {
    return l.texto(t, r.*CAMPO);
}

// The full u64 range is allowed, so only negative numbers fail as out of range.
template <typename R, std::uint64_t R::*CAMPO>
Lido<void> ler_u64(Leitura& l, Token& t, R& r) {
    return guardar(l.sem_sinal(t, MAXIMO_U64, "u64"), r.*CAMPO);
}

// All four counts are required once the object is there, although the manifest may leave out the
// object as a whole.
const Forma<Ignorados, 4> IGNORADOS{
    "struct Ignorados",
    "struct Ignorados with 4 elements",
    {
        Campo<Ignorados>{"so_na_nuvem", true, &ler_u64<Ignorados, &Ignorados::so_na_nuvem>},
        Campo<Ignorados>{"atalhos_de_pasta", true,
                         &ler_u64<Ignorados, &Ignorados::atalhos_de_pasta>},
        Campo<Ignorados>{"sistema", true, &ler_u64<Ignorados, &Ignorados::sistema>},
        Campo<Ignorados>{"sem_acesso", true, &ler_u64<Ignorados, &Ignorados::sem_acesso>},
    },
};

// Only the name is required, matching escrever_programa, which leaves out the other two when
// empty.
const Forma<Programa, 3> PROGRAMA{
    "struct Programa",
    "struct Programa with 3 elements",
    {
        Campo<Programa>{"nome", true, &ler_texto<Programa, &Programa::nome>},
        Campo<Programa>{"versao", false, &ler_texto<Programa, &Programa::versao>},
        Campo<Programa>{"editor", false, &ler_texto<Programa, &Programa::editor>},
    },
};

const Forma<ItemFavoritos, 3> ITEM_FAVORITOS{
    "struct ItemFavoritos",
    "struct ItemFavoritos with 3 elements",
    {
        Campo<ItemFavoritos>{"navegador", true,
                             &ler_texto<ItemFavoritos, &ItemFavoritos::navegador>},
        Campo<ItemFavoritos>{"arquivo", true, &ler_texto<ItemFavoritos, &ItemFavoritos::arquivo>},
        Campo<ItemFavoritos>{"quantidade", true,
                             &ler_u64<ItemFavoritos, &ItemFavoritos::quantidade>},
    },
};

// `categoria` limits its first byte to a quote or a brace, its two accepted forms; the other
// fields judge the value once it is read. Only `modificado` may be missing.
const Forma<Item, 5> ITEM{
    "struct Item",
    "struct Item with 5 elements",
    {
        Campo<Item>{"categoria", true,
                    [](Leitura& l, Token& t, Item& r) -> Lido<void> {
                        return guardar(l.categoria(t), r.categoria);
                    },
                    "\"{"},
        Campo<Item>{"relativo", true, &ler_texto<Item, &Item::relativo>},
        Campo<Item>{"tamanho", true, &ler_u64<Item, &Item::tamanho>},
        Campo<Item>{"blake3", true, &ler_texto<Item, &Item::blake3>},
        // null is accepted here and nowhere else: it means no time.
        Campo<Item>{"modificado", false,
                    [](Leitura& l, Token& t, Item& r) -> Lido<void> {
                        if (t.evento == Evento::escalar && t.valor.e_nulo()) {
                            // An explicit null ends in the same state as an absent key.
                            r.modificado.reset();
                            return {};
                        }
                        return guardar(l.com_sinal(t), r.modificado);
                    }},
    },
};

// The table is passed as a template argument by reference, which turns the record reader into the
// plain function pointer that Leitura::lista expects. The tables must therefore be declared above
// their first use.
template <typename R, const auto& FORMA>
Lido<R> elemento(Leitura& l, Token& t) {
    return l.registro(t, FORMA);
}

template <typename R, const auto& FORMA>
Lido<void> ler_lista_de(Leitura& l, const Token& t, std::vector<R>& destino) {
    return l.lista<R>(t, destino, &elemento<R, FORMA>);
}

// The first five fields are required. The last four may be absent, leaving empty lists and the
// defaults of the record. A new field belongs at the end, since the array form goes by position.
const Forma<Manifesto, 9> MANIFESTO{
    "struct Manifesto",
    "struct Manifesto with 9 elements",
    {
        Campo<Manifesto>{"formato", true,
                         [](Leitura& l, Token& t, Manifesto& r) -> Lido<void> {
                             // The only number bounded to 32 bits; a larger one fails here and
                             // never reaches the version check in ler_pacote.
                             return guardar(l.sem_sinal(t, MAXIMO_U32, "u32"), r.formato);
                         }},
        Campo<Manifesto>{"app", true, &ler_texto<Manifesto, &Manifesto::app>},
        Campo<Manifesto>{"computador", true, &ler_texto<Manifesto, &Manifesto::computador>},
        Campo<Manifesto>{"criado_em", true,
                         [](Leitura& l, Token& t, Manifesto& r) -> Lido<void> {
                             return guardar(l.com_sinal(t), r.criado_em);
                         }},
        Campo<Manifesto>{"itens", true,
                         [](Leitura& l, Token& t, Manifesto& r) {
                             return ler_lista_de<Item, ITEM>(l, t, r.itens);
                         }},
        Campo<Manifesto>{"favoritos", false,
                         [](Leitura& l, Token& t, Manifesto& r) {
                             return ler_lista_de<ItemFavoritos, ITEM_FAVORITOS>(l, t, r.favoritos);
                         }},
        Campo<Manifesto>{
            "firefox", false,
            [](Leitura& l, Token& t, Manifesto& r) { return l.booleano(t, r.firefox); }},
        Campo<Manifesto>{"programas", false,
                         [](Leitura& l, Token& t, Manifesto& r) {
                             return ler_lista_de<Programa, PROGRAMA>(l, t, r.programas);
                         }},
        Campo<Manifesto>{"ignorados", false,
                         [](Leitura& l, Token& t, Manifesto& r) -> Lido<void> {
                             return guardar(l.registro(t, IGNORADOS), r.ignorados);
                         }},
    },
};

Lido<Manifesto> Leitura::manifesto() {
    auto t = proximo();
    if (!t) return std::unexpected(t.error());
    // The manifest is held back until the end of the text is confirmed below, so a good object
    // followed by other content is still refused.
    auto m = registro(*t, MANIFESTO);
    if (!m) return m;
    // Only whitespace may follow; the reader says "trailing characters" otherwise.
    auto fim = proximo();
    if (!fim) return std::unexpected(fim.error());
    return m;
}

// ---------------------------------------------------------------------------------------------
// The package folder

std::string motivo(std::string_view id, const idioma::Argumentos& args = {}) {
    // Looked up in the language current at the moment of the fault; the finished text is stored in
    // the error and does not follow a later change.
    return idioma::traduzir(idioma::idioma_atual(), id, args);
}

Erro pacote_invalido(std::string_view id, const idioma::Argumentos& args = {}) {
    return Erro::PacoteInvalido{motivo(id, args)};
}

// Present: metadata readable through links, and neither a folder nor a link that still leads
// to one (a link to nowhere has no metadata at all). Answers the size it has.
std::optional<std::uint64_t> manifesto_presente(const pl::Caminho& caminho) {
    auto m = pl::metadados(caminho);
    if (!m || m->e_pasta() || m->e_substituto_de_nome()) return std::nullopt;
    return m->tamanho;
}

// Shared by the two size checks of ler_pacote, so both give the same message.
Erro grande_demais() {
    return pacote_invalido("motivo-ilegivel",
                           {{"erro", "file too large: a manifest has at most " +
                                         std::to_string(TAMANHO_MAXIMO) + " bytes"}});
}

}  // namespace

// Writes the keys in the order of the MANIFESTO table. Invalid UTF-8 in any text of the manifest,
// nested records included, makes the whole result an error that names the key.
std::expected<std::string, ErroJson> manifesto_em_json(const Manifesto& m) {
    Escrita e;
    e.abrir_objeto();
    e.sem_sinal("formato", m.formato);
    e.texto("app", m.app);
    e.texto("computador", m.computador);
    e.com_sinal("criado_em", m.criado_em);
    escrever_lista(e, "itens", m.itens, escrever_item);
    escrever_lista(e, "favoritos", m.favoritos, escrever_favoritos);
    e.booleano("firefox", m.firefox);
    escrever_lista(e, "programas", m.programas, escrever_programa);
    escrever_ignorados(e, m.ignorados);
    e.fechar_objeto();
    return e.tirar();
}

// The text needs to live only for this call: the manifest returned owns its strings.
std::expected<Manifesto, json::ErroDeLeitura> manifesto_de_json(std::string_view texto) {
    return Leitura(texto).manifesto();
}

std::expected<Categoria, std::string> categoria_pelo_nome(std::string_view nome) {
    // The qualification is needed: without it the name would find this very function and recurse
    // without end.
    if (auto c = rezudiz::categoria_pelo_nome(nome)) return *c;
    std::string texto = "unknown variant `";
    texto.append(nome);
    texto.append("`, expected one of ");
    for (Categoria c : CATEGORIAS) {
        // Takes area_de_trabalho as the first entry of CATEGORIAS, the one without a comma before
        // it; a reordering there has to be followed here.
        if (c != Categoria::area_de_trabalho) texto.append(", ");
        texto.append("`").append(nome_da_categoria(c)).append("`");
    }
    return std::unexpected(std::move(texto));
}

// The checks run from cheap to costly, and each has its own error: presence, size, reading,
// encoding, JSON, format number.
std::expected<Manifesto, Erro> ler_pacote(const pl::Caminho& pasta) {
    const auto caminho = pl::juntar(pasta, pl::de_utf8(NOME));
    const auto tamanho = manifesto_presente(caminho);
    if (!tamanho) {
        // The partial name is looked at only when the final file is absent, so a leftover partial
        // file beside a finished manifest does no harm.
        if (pl::metadados(pl::juntar(pasta, pl::de_utf8(NOME_PARCIAL))))
            return std::unexpected(pacote_invalido("motivo-incompleto"));
        return std::unexpected(pacote_invalido("motivo-sem-manifesto"));
    }
    // Judged from the metadata, so an oversized file is turned away without being read.
    if (*tamanho > TAMANHO_MAXIMO) return std::unexpected(grande_demais());
    auto texto = pl::ler_inteiro(caminho, TAMANHO_MAXIMO);
    if (!texto) return std::unexpected(Erro::de_leitura(caminho, texto.error()));
    // Checked again on what was really read, because the file may have grown since its metadata
    // was taken.
    if (texto->size() > TAMANHO_MAXIMO) return std::unexpected(grande_demais());
    // Reported as a read failure of this file, with a message but no system code, rather than as
    // an unreadable manifest.
    if (!texto::utf8_valido(*texto)) {
        return std::unexpected(Erro::de_leitura(
            caminho, pl::ErroSistema::sem_codigo("stream did not contain valid UTF-8")));
    }
    auto manifesto = manifesto_de_json(*texto);
    if (!manifesto) {
        return std::unexpected(
            pacote_invalido("motivo-ilegivel", {{"erro", manifesto.error().texto()}}));
    }
    // Equal and lower numbers pass. The parse comes first, so a manifest with a higher number gets
    // this reason only if it still has the required fields; otherwise it counts as unreadable.
    if (manifesto->formato > FORMATO) return std::unexpected(pacote_invalido("motivo-versao-nova"));
    return std::move(*manifesto);
}

}  // namespace rezudiz::manifesto
