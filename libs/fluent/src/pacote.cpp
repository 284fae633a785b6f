// The message bundle and the resolver that turns a pattern into text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "arvore.hpp"
#include "regras.hpp"

namespace fluent {

// Stores parsed messages and terms and formats them on request. adicionar moves the entries of a
// Recurso into two lists sorted by id, which procurar searches by bisection. formatar and
// formatar_atributo look up a pattern and hand it to a new Resolvedor, which walks its elements,
// follows references back into the bundle and builds one string. A reference that cannot be
// resolved adds to the caller's error list and appears in braces in the text, so formatting goes
// on; exceeding a limit throws Interrupcao and gives up the whole text.
struct Pacote::Definicao {
    std::string id;
    std::shared_ptr<const Padrao> valor;
    std::vector<Atributo> atributos;

    const Padrao* atributo(std::string_view nome) const {
        for (const Atributo& a : atributos) {
            if (a.nome == nome) return a.valor.get();
        }
        return nullptr;
    }
};

namespace {

// Fluent writes this text, in the place of the pattern, when formatting had to stop.
constexpr std::string_view SEM_VALOR = "{???}";
// As in Fluent: a bound on expanded placeables stops "billion laughs" catalogues.
constexpr int COLOCAVEIS_MAXIMOS = 100;
// Nested references and placeables a single formatting may be inside at once.
constexpr int PROFUNDIDADE_DE_RESOLUCAO = 200;

// valor is compared with numeric keys; texto is what gets written and what the plural rules see,
// because a double cannot tell "1.50" from "1.5".
struct Numero {
    double valor;
    std::string texto;  // as written: the literal's digits, or the shortest form of the double
};

// A value that could not be resolved; it is written as Fluent writes it, e.g. "{$nome}".
struct Nenhum {
    // Having its own type lets a selection tell a failed selector from real text and take the
    // default variant.
    std::string texto;
};

using Resultado = std::variant<std::string, Numero, Nenhum>;

// Thrown inside the resolver only, when formatting has to stop; caught by the bundle.
struct Interrupcao {
    std::string mensagem;
};

// Concatenation by appending: gcc 12 warns falsely (-Wrestrict) on "literal" + temporary string.
std::string juntar(std::initializer_list<std::string_view> partes) {
    std::string texto;
    for (std::string_view parte : partes) texto += parte;
    return texto;
}

// std::from_chars ignores the process locale, so the decimal separator is a point everywhere.
double valor_do_literal(std::string_view fonte) {
    double valor = 0;
    std::from_chars(fonte.data(), fonte.data() + fonte.size(), valor);
    return valor;
}

// "007.50" is written "7.50": leading zeros say nothing, the fraction digits do.
std::string texto_do_literal(std::string_view fonte) {
    std::string texto;
    if (!fonte.empty() && fonte.front() == '-') {
        texto += '-';
        fonte.remove_prefix(1);
    }
    // "-007.50" has lost its sign by now; the first other digit is at 2, which gives "-7.50".
    // "000" finds none and gives "0", and "0.5" stops at the point and gets its zero back.
    const std::size_t primeiro = fonte.find_first_not_of('0');
    if (primeiro == std::string_view::npos || fonte[primeiro] == '.') {
        texto += '0';
        if (primeiro != std::string_view::npos) texto += fonte.substr(primeiro);
    } else {
        texto += fonte.substr(primeiro);
    }
    return texto;
}

Numero numero_do_literal(const LiteralNumerico& literal) {
    return {valor_do_literal(literal.fonte), texto_do_literal(literal.fonte)};
}

void escrever(const Resultado& resultado, std::string& saida) {
    if (const auto* texto = std::get_if<std::string>(&resultado)) {
        saida += *texto;
    } else if (const auto* numero = std::get_if<Numero>(&resultado)) {
        saida += numero->texto;
    } else {
        saida += std::get<Nenhum>(resultado).texto;
    }
}

using ArgumentosDeTermo = std::vector<std::pair<std::string, Resultado>>;

// Variables a pattern sees: the caller's arguments for a message, only the call's named
// arguments for a term.
struct Escopo {
    const Argumentos* da_chamada = nullptr;
    const ArgumentosDeTermo* do_termo = nullptr;

    std::optional<Resultado> variavel(std::string_view nome) const {
        // A non-null do_termo decides alone, even when its list is empty: a term called without
        // arguments does not fall through to the caller's variables.
        if (do_termo) {
            for (const auto& [chave, valor] : *do_termo) {
                if (chave == nome) return valor;
            }
            return std::nullopt;
        }
        if (da_chamada) {
            for (const auto& [chave, valor] : *da_chamada) {
                if (chave != nome) continue;
                if (const auto* texto = std::get_if<std::string>(&valor)) return *texto;
                const double n = std::get<double>(valor);
                return Numero{n, texto_do_numero(n)};
            }
        }
        return std::nullopt;
    }
};

}  // namespace

// Good for a single formatting: the counters and ativos_ are not restored when Interrupcao cuts
// through, and colocaveis_ is not reset, so Pacote builds a new object for each call.
class Resolvedor {
public:
    Resolvedor(const Pacote& pacote, std::vector<std::string>& erros)
        : pacote_(pacote), erros_(erros) {}

    std::string formatar(const Padrao& padrao, const Argumentos& argumentos) {
        try {
            std::string saida;
            escrever(resolver_padrao(padrao, Escopo{&argumentos, nullptr}), saida);
            return saida;
        } catch (Interrupcao& interrupcao) {
            // The partial text is lost with the exception, while errors recorded earlier stay in
            // the list.
            erros_.push_back(std::move(interrupcao.mensagem));
            return std::string(SEM_VALOR);
        }
    }

private:
    const Pacote& pacote_;
    std::vector<std::string>& erros_;
    std::vector<const Padrao*> ativos_;  // patterns being resolved, to catch cycles
    int colocaveis_ = 0;
    int profundidade_ = 0;

    Resultado falta(std::string erro, std::string texto) {
        erros_.push_back(std::move(erro));
        return Nenhum{std::move(texto)};
    }

    Resultado resolver_padrao(const Padrao& padrao, const Escopo& escopo) {
        if (std::find(ativos_.begin(), ativos_.end(), &padrao) != ativos_.end()) {
            return falta("referência cíclica", std::string(SEM_VALOR));
        }
        ativos_.push_back(&padrao);
        std::string saida;
        for (const Elemento& elemento : padrao.elementos) {
            if (const auto* texto = std::get_if<std::string>(&elemento.conteudo)) {
                saida += *texto;
                continue;
            }
            // Counted over the whole formatting, including referenced patterns and chosen
            // variants. The 100th placeable passes, the 101st throws.
            if (++colocaveis_ > COLOCAVEIS_MAXIMOS) {
                throw Interrupcao{"placeables demais (mais de " +
                                  std::to_string(COLOCAVEIS_MAXIMOS) + ")"};
            }
            escrever(resolver(std::get<Expressao>(elemento.conteudo), escopo), saida);
        }
        // Without this, using the same message twice in one pattern would look like a cycle.
        ativos_.pop_back();
        return saida;
    }

    Resultado resolver(const Expressao& expressao, const Escopo& escopo) {
        // A placeable directly inside another goes straight back to resolver without adding to
        // colocaveis_, so this count is the one that bounds such nesting.
        if (++profundidade_ > PROFUNDIDADE_DE_RESOLUCAO) {
            throw Interrupcao{"referências aninhadas demais"};
        }
        // Overload resolution picks the resolver_forma for the stored alternative; a new
        // alternative without a matching overload does not compile.
        Resultado resultado = std::visit(
            [&](const auto& forma) -> Resultado { return resolver_forma(forma, escopo); },
            expressao.forma);
        --profundidade_;
        return resultado;
    }

    Resultado resolver_forma(const LiteralDeTexto& literal, const Escopo&) { return literal.valor; }

    Resultado resolver_forma(const LiteralNumerico& literal, const Escopo&) {
        return numero_do_literal(literal);
    }

    Resultado resolver_forma(const ReferenciaDeVariavel& variavel, const Escopo& escopo) {
        if (auto valor = escopo.variavel(variavel.nome)) return std::move(*valor);
        return falta(juntar({"variável desconhecida: $", variavel.nome}),
                     juntar({"{$", variavel.nome, "}"}));
    }

    Resultado resolver_forma(const ReferenciaDeMensagem& ref, const Escopo& escopo) {
        const Pacote::Definicao* mensagem = pacote_.procurar(ref.id, false);
        if (!mensagem)
            return falta(juntar({"mensagem desconhecida: ", ref.id}), juntar({"{", ref.id, "}"}));
        if (!ref.atributo.empty()) {
            const Padrao* atributo = mensagem->atributo(ref.atributo);
            const std::string nome = juntar({ref.id, ".", ref.atributo});
            if (!atributo)
                return falta(juntar({"atributo desconhecido: ", nome}), juntar({"{", nome, "}"}));
            return resolver_padrao(*atributo, escopo);
        }
        // A message made of attributes alone has a null value, so this test must precede the
        // dereference. The same scope is passed on, so the referenced message sees the variables
        // of the pattern that refers to it.
        if (!mensagem->valor)
            return falta(juntar({"mensagem sem valor: ", ref.id}), juntar({"{", ref.id, "}"}));
        return resolver_padrao(*mensagem->valor, escopo);
    }

    // The scope of the referring pattern is not used: the term sees just the named arguments
    // written in the reference, and positional ones are ignored.
    Resultado resolver_forma(const ReferenciaDeTermo& ref, const Escopo&) {
        const Pacote::Definicao* termo = pacote_.procurar(ref.id, true);
        if (!termo)
            return falta(juntar({"termo desconhecido: -", ref.id}), juntar({"{-", ref.id, "}"}));
        ArgumentosDeTermo argumentos;
        for (const ArgumentoNomeado& argumento : ref.argumentos.nomeados) {
            argumentos.emplace_back(
                argumento.nome,
                std::visit(
                    [](const auto& literal) -> Resultado {
                        // Numeric literals become Numero, not text, so the term can select on them
                        // by value and by plural category.
                        if constexpr (std::is_same_v<std::decay_t<decltype(literal)>,
                                                     LiteralNumerico>) {
                            return numero_do_literal(literal);
                        } else {
                            return literal.valor;
                        }
                    },
                    argumento.valor));
        }
        const Escopo escopo{nullptr, &argumentos};
        if (!ref.atributo.empty()) {
            const Padrao* atributo = termo->atributo(ref.atributo);
            const std::string nome = juntar({"-", ref.id, ".", ref.atributo});
            if (!atributo)
                return falta(juntar({"atributo desconhecido: ", nome}), juntar({"{", nome, "}"}));
            return resolver_padrao(*atributo, escopo);
        }
        // Needs no null test, because ler_termo refuses a term without a value.
        return resolver_padrao(*termo->valor, escopo);
    }

    Resultado resolver_forma(const ReferenciaDeFuncao& ref, const Escopo&) {
        return falta(juntar({"função desconhecida: ", ref.nome, "()"}),
                     juntar({"{", ref.nome, "()}"}));
    }

    Resultado resolver_forma(const Colocavel& colocavel, const Escopo& escopo) {
        return resolver(*colocavel.interna, escopo);
    }

    Resultado resolver_forma(const Selecao& selecao, const Escopo& escopo) {
        const Resultado seletor = resolver(*selecao.seletor, escopo);
        const Variante* escolhida = nullptr;
        if (const auto* numero = std::get_if<Numero>(&seletor)) {
            escolhida = variante_do_numero(selecao, *numero);
        } else if (const auto* texto = std::get_if<std::string>(&seletor)) {
            escolhida = variante_de_nome(selecao, *texto);
        }
        // Taken when no key matches, and also when the selector ended as Nenhum, whose error is
        // already recorded.
        if (!escolhida) escolhida = variante_padrao(selecao);
        return resolver_padrao(escolhida->valor, escopo);
    }

    // An equal numeric key first, then the key named by the plural category.
    const Variante* variante_do_numero(const Selecao& selecao, const Numero& numero) const {
        // Keys are compared by value, so "1.0" matches the key [1]. This pass covers the whole
        // list before names are tried, so [1] wins even over an earlier [one].
        for (const Variante& variante : selecao.variantes) {
            const auto* chave = std::get_if<LiteralNumerico>(&variante.chave);
            if (chave && valor_do_literal(chave->fonte) == numero.valor) return &variante;
        }
        // Plural rules depend on the visible fraction digits, so the operands come from the text:
        // in English "1" is "one" but "1.0" is "other". Infinity, NaN and text without operands
        // also go to "other".
        const auto ops = operandos(numero.texto);
        const std::string_view categoria = ops && std::isfinite(numero.valor)
                                               ? categoria_pelas_regras(pacote_.regras_, *ops)
                                               : "other";
        return variante_de_nome(selecao, categoria);
    }

    static const Variante* variante_de_nome(const Selecao& selecao, std::string_view nome) {
        for (const Variante& variante : selecao.variantes) {
            const auto* chave = std::get_if<std::string>(&variante.chave);
            if (chave && *chave == nome) return &variante;
        }
        return nullptr;
    }

    static const Variante* variante_padrao(const Selecao& selecao) {
        for (const Variante& variante : selecao.variantes) {
            if (variante.padrao) return &variante;
        }
        return &selecao.variantes.front();  // the parser never lets a selection lack one
    }
};

namespace {

// Like the two tests after it, this answers true for an empty string, so callers check the length
// as well.
bool letras(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

bool digitos(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool alfanumerico(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Unicode language identifier: language [script] [region] variant*, "-" or "_" between.
bool identificador_de_lingua(std::string_view codigo) {
    std::vector<std::string_view> partes;
    // Empty parts are kept, so "pt--BR" yields one in the middle, which fails as a variant below.
    // In the last turn fim is npos and substr stops at the end of the code.
    for (std::size_t inicio = 0;;) {
        const std::size_t fim = codigo.find_first_of("-_", inicio);
        partes.push_back(codigo.substr(inicio, fim - inicio));
        if (fim == std::string_view::npos) break;
        inicio = fim + 1;
    }
    const std::string_view lingua = partes[0];
    if (!letras(lingua) || lingua.size() < 2 || lingua.size() == 4 || lingua.size() > 8) {
        return false;
    }
    // Script and region are optional but ordered: k moves past a part just when it fits, and what
    // is left must be variants. In "pt-BR" the region uses up BR; "pt-BR-Latn" fails, since four
    // letters after a region fit nothing.
    std::size_t k = 1;
    if (k < partes.size() && partes[k].size() == 4 && letras(partes[k])) ++k;
    if (k < partes.size() && ((partes[k].size() == 2 && letras(partes[k])) ||
                              (partes[k].size() == 3 && digitos(partes[k])))) {
        ++k;
    }
    for (; k < partes.size(); ++k) {
        const std::string_view variante = partes[k];
        const bool longa = variante.size() >= 5 && variante.size() <= 8;
        // Lets "de-1996" pass: four characters are enough when the first is a digit.
        const bool curta = variante.size() == 4 && variante[0] >= '0' && variante[0] <= '9';
        if (!(longa || curta) || !alfanumerico(variante)) return false;
    }
    return true;
}

}  // namespace

Pacote::Pacote(std::string_view locale) : locale_(locale), regras_(chave_das_regras(locale)) {}

// The constructor does no checking of its own, so a malformed locale has to be turned away here.
std::optional<Pacote> Pacote::criar(std::string_view locale) {
    if (!identificador_de_lingua(locale)) return std::nullopt;
    return Pacote(locale);
}

// Bisection needs both lists sorted by id, which adicionar restores before it returns. Messages
// and terms are kept apart, so "a" and "-a" can coexist. The returned pointer does not own the
// definition.
const Pacote::Definicao* Pacote::procurar(std::string_view id, bool termo) const {
    const auto& lista = termo ? termos_ : mensagens_;
    const auto it = std::lower_bound(lista.begin(), lista.end(), id,
                                     [](const std::shared_ptr<const Definicao>& d,
                                        std::string_view chave) { return d->id < chave; });
    return it != lista.end() && (*it)->id == id ? it->get() : nullptr;
}

// All or nothing: the first loop just collects ids repeated within the resource or already in the
// bundle, and the lists change when there are none. recurso.erros is not consulted, so entries
// that parsed are added even if others failed.
std::expected<void, std::vector<std::string>> Pacote::adicionar(Recurso recurso) {
    std::vector<std::string> repetidos;
    // Both sets hold views into the ids of recurso, so they must not be used once the second loop
    // starts moving those ids out.
    std::set<std::pair<bool, std::string_view>> vistos;
    std::set<std::pair<bool, std::string_view>> relatados;
    for (const Entrada& entrada : recurso.entradas) {
        const auto chave = std::pair{entrada.termo, std::string_view(entrada.id)};
        // insert stands first so that the key is recorded whatever procurar answers. relatados
        // then limits an id to one report: three copies of a message give one error.
        const bool repetido = !vistos.insert(chave).second || procurar(entrada.id, entrada.termo);
        if (repetido && relatados.insert(chave).second) {
            repetidos.push_back((entrada.termo ? "termo repetido: -" : "mensagem repetida: ") +
                                entrada.id);
        }
    }
    if (!repetidos.empty()) return std::unexpected(std::move(repetidos));
    for (Entrada& entrada : recurso.entradas) {
        auto definicao = std::make_shared<Definicao>(Definicao{
            std::move(entrada.id), std::move(entrada.valor), std::move(entrada.atributos)});
        (entrada.termo ? termos_ : mensagens_).push_back(std::move(definicao));
    }
    // Ids are unique within each list by now, so the lack of stability in std::sort does not
    // matter.
    const auto ordem = [](const auto& a, const auto& b) { return a->id < b->id; };
    std::sort(mensagens_.begin(), mensagens_.end(), ordem);
    std::sort(termos_.begin(), termos_.end(), ordem);
    return {};
}

bool Pacote::tem_mensagem(std::string_view id) const { return procurar(id, false) != nullptr; }

bool Pacote::tem_valor(std::string_view id) const {
    const Definicao* mensagem = procurar(id, false);
    // False for an unknown message as well as for one with attributes alone.
    return mensagem && mensagem->valor;
}

bool Pacote::tem_atributo(std::string_view id, std::string_view atributo) const {
    const Definicao* mensagem = procurar(id, false);
    return mensagem && mensagem->atributo(atributo);
}

// Errors are appended to erros, which is not cleared. An unknown id or a message without a value
// still yields text, the id in braces, such as "{ola}".
std::string Pacote::formatar(std::string_view id, const Argumentos& argumentos,
                             std::vector<std::string>& erros) const {
    const Definicao* mensagem = procurar(id, false);
    const std::string nome(id);
    if (!mensagem) {
        erros.push_back(juntar({"mensagem desconhecida: ", nome}));
        return juntar({"{", nome, "}"});
    }
    if (!mensagem->valor) {
        erros.push_back(juntar({"mensagem sem valor: ", nome}));
        return juntar({"{", nome, "}"});
    }
    return Resolvedor(*this, erros).formatar(*mensagem->valor, argumentos);
}

// Works for a message without a value too. An unknown message gives "{id}", an unknown attribute
// "{id.atributo}".
std::string Pacote::formatar_atributo(std::string_view id, std::string_view atributo,
                                      const Argumentos& argumentos,
                                      std::vector<std::string>& erros) const {
    const Definicao* mensagem = procurar(id, false);
    if (!mensagem) {
        erros.push_back(juntar({"mensagem desconhecida: ", id}));
        return juntar({"{", id, "}"});
    }
    const Padrao* padrao = mensagem->atributo(atributo);
    const std::string nome = juntar({id, ".", atributo});
    if (!padrao) {
        erros.push_back(juntar({"atributo desconhecido: ", nome}));
        return juntar({"{", nome, "}"});
    }
    return Resolvedor(*this, erros).formatar(*padrao, argumentos);
}

}  // namespace fluent
