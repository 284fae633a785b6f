#include "janela/envelope.hpp"

#include <expected>

#include "json/json.hpp"

namespace janela {

namespace {

// Integers a page's JSON.stringify writes exactly.
constexpr std::uint64_t MAIOR_INTEIRO_EXATO = (std::uint64_t{1} << 53) - 1;

// Longer than any key of the envelope, even written with escapes: such a key is not read.
constexpr std::size_t MAIOR_CHAVE = 64;

using Falta = std::pair<std::string, std::string>;

bool e_espaco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view aparado(std::string_view texto) {
    while (!texto.empty() && e_espaco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && e_espaco(texto.back())) texto.remove_suffix(1);
    return texto;
}

// The offset just past the string whose opening quote is at `inicio`, or the end of the text
// when it never closes.
std::size_t depois_do_texto(std::string_view texto, std::size_t inicio) {
    std::size_t p = inicio + 1;
    for (;;) {
        p = texto.find_first_of("\"\\", p);
        if (p == std::string_view::npos) return texto.size();
        if (texto[p] == '"') return p + 1;
        p += 2;  // the byte after a backslash never ends the string
    }
}

// Hands `membro` each member of the top-level object as the raw texts of its key (quotes
// included) and of its value. Only strings, brackets, commas and colons are looked at: what a
// value holds, how deep it nests, whether its brackets match, never hides the members after it.
template <class Membro>
void percorrer_membros(std::string_view texto, Membro&& membro) {
    constexpr auto NENHUM = std::string_view::npos;
    std::size_t p = 0;
    while (p < texto.size() && e_espaco(texto[p])) ++p;
    if (p == texto.size() || texto[p] != '{') return;
    ++p;
    std::size_t nivel = 1;
    bool chave_devida = true;
    // The member being read: where its key and its value begin (NENHUM before they are met).
    std::size_t chave = NENHUM;
    std::size_t fim_da_chave = NENHUM;
    std::size_t valor = NENHUM;
    const auto fechar = [&](std::size_t fim) {
        if (chave != NENHUM && valor != NENHUM)
            membro(texto.substr(chave, fim_da_chave - chave),
                   aparado(texto.substr(valor, fim - valor)));
        chave = fim_da_chave = valor = NENHUM;
    };
    while (p < texto.size()) {
        const char c = texto[p];
        if (c == '"') {
            const auto fim = depois_do_texto(texto, p);
            if (nivel == 1 && chave_devida) {
                chave = p;
                fim_da_chave = fim;
                chave_devida = false;
            }
            p = fim;
            continue;
        }
        if (c == '{' || c == '[') {
            ++nivel;
        } else if (c == '}' || c == ']') {
            if (--nivel == 0) return fechar(p);
        } else if (nivel == 1 && c == ':' && chave != NENHUM && valor == NENHUM) {
            valor = p + 1;
        } else if (nivel == 1 && c == ',') {
            fechar(p);
            chave_devida = true;
        }
        ++p;
    }
    fechar(texto.size());
}

// A scalar written alone, or nullopt for anything else (a container, a fault).
std::optional<json::Valor> escalar(std::string_view texto) {
    auto lido = json::ler(texto, 0, json::Surrogados::wtf8);
    if (!lido || lido->e_lista() || lido->e_objeto()) return std::nullopt;
    return std::move(*lido);
}

std::optional<std::string> texto_de(std::optional<json::Valor> valor) {
    if (!valor || !valor->e_texto()) return std::nullopt;
    return std::move(valor->texto());
}

void anotar(Envelope& e, std::string_view chave, std::string_view valor) {
    if (chave == "args") {
        e.args = valor;
    } else if (chave == "tipo") {
        e.tipo = texto_de(escalar(valor));
    } else if (chave == "id") {
        const auto n = escalar(valor);
        e.id = inteiro_positivo(n ? &*n : nullptr);
    } else if (chave == "nome") {
        e.nome = texto_de(escalar(valor));
    } else if (chave == "documento") {
        auto marca = texto_de(escalar(valor));
        e.pagina = marca && marca->size() <= MAIOR_MARCA_DA_PAGINA ? std::move(*marca) : "";
    }
}

void ler_campos(Envelope& e, std::string_view mensagem) {
    percorrer_membros(mensagem, [&](std::string_view chave_bruta, std::string_view valor) {
        if (chave_bruta.size() > MAIOR_CHAVE) return;
        if (auto chave = texto_de(escalar(chave_bruta))) anotar(e, *chave, valor);
    });
}

// Reads the value that starts where the reader stands, token by token, to tell which key of the
// arguments a fault is in ("args" when it lies between two of them).
std::expected<void, Falta> ler_argumentos(json::Leitor& leitor) {
    const auto base = leitor.profundidade();
    std::string chave = "args";
    auto token = leitor.proximo();
    for (;;) {
        if (!token) return std::unexpected(Falta(chave, token.error().texto()));
        if (leitor.profundidade() == base) return {};
        if (leitor.profundidade() == base + 1) {
            if (token->evento == json::Evento::chave) {
                chave = token->texto;
            } else if (token->evento != json::Evento::inicio_objeto &&
                       token->evento != json::Evento::inicio_lista) {
                chave = "args";
            }
        }
        token = leitor.proximo();
    }
}

// The first fault of the message as JSON. Values are skipped without being built; only when a
// fault is met are the arguments read again token by token to name the key it is in.
std::optional<Falta> primeira_falta(std::string_view mensagem, bool nomear_a_chave) {
    // One level for the envelope, so the arguments may nest as deep as the reader allows alone.
    json::Leitor leitor(mensagem, json::LIMITE_PADRAO + 1, json::Surrogados::wtf8);
    const auto falta = [](const json::ErroDeLeitura& erro) { return Falta("args", erro.texto()); };
    auto inicio = leitor.proximo();
    if (!inicio) return falta(inicio.error());
    if (inicio->evento != json::Evento::inicio_objeto) return Falta("args", "expected an object");
    for (;;) {
        auto token = leitor.proximo();
        if (!token) return falta(token.error());
        if (token->evento == json::Evento::fim_objeto) break;
        if (nomear_a_chave && token->texto == "args") {
            if (auto lido = ler_argumentos(leitor); !lido) return lido.error();
        } else if (auto pulado = leitor.pular_valor(); !pulado) {
            if (!nomear_a_chave) return primeira_falta(mensagem, true);
            return falta(pulado.error());
        }
    }
    if (auto fim = leitor.proximo(); !fim) return falta(fim.error());
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> inteiro_positivo(const json::Valor* valor) {
    if (!valor || valor->tipo() != json::Tipo::sem_sinal) return std::nullopt;
    const auto n = valor->sem_sinal();
    if (n == 0 || n > MAIOR_INTEIRO_EXATO) return std::nullopt;
    return n;
}

Envelope ler_envelope(std::string_view mensagem) {
    Envelope e;
    ler_campos(e, mensagem);
    if (mensagem.size() > LIMITE_DA_MENSAGEM) {
        e.recusa.emplace("args", "the message of " + std::to_string(mensagem.size()) +
                                     " bytes is over the limit of " +
                                     std::to_string(LIMITE_DA_MENSAGEM) + " bytes");
    } else {
        e.recusa = primeira_falta(mensagem, false);
    }
    return e;
}

}  // namespace janela
