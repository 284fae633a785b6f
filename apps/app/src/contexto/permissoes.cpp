/*
 * Turns a JSON grant into two tables, allowed and denied operations, and answers from them whether
 * a window of a given origin may run an operation. The constant area list is the vocabulary:
 * permission names expand against it into "area|operation" keys, and a name outside it fails the
 * whole resolution. Each key holds a copy of the grant with its patterns and context, which are
 * compared at query time, not while resolving.
 */
#include "contexto/permissoes.hpp"

#include <array>
#include <span>

#include "json/json.hpp"

namespace contexto {

namespace {

struct Area {
    std::string_view nome;
    bool do_nucleo;  // part of "core:default"; a plug-in's area is not
    std::span<const std::string_view> operacoes;
    // What "<area>:default" grants. It is empty for `dialogo`, so "dialogo:default" is accepted
    // but adds no rule.
    std::span<const std::string_view> padrao;
};

// Only what this host really does: no menus, trays, images or path helpers that nothing calls.
constexpr std::array<std::string_view, 2> OPERACOES_DE_EVENTO = {"ouvir", "parar"};
constexpr std::array<std::string_view, 5> OPERACOES_DE_JANELA = {
    "alternar_maximizar", "alternar_maximizar_interno", "arrastar", "fechar", "minimizar"};
// The drag region's double press is the host's own script, so it comes with the defaults.
constexpr std::array<std::string_view, 1> PADRAO_DE_JANELA = {"alternar_maximizar_interno"};
constexpr std::array<std::string_view, 2> OPERACOES_DE_DIALOGO = {"abrir", "salvar"};

constexpr std::array<Area, 3> AREAS = {{
    {"evento", true, OPERACOES_DE_EVENTO, OPERACOES_DE_EVENTO},
    {"janela", true, OPERACOES_DE_JANELA, PADRAO_DE_JANELA},
    {"dialogo", false, OPERACOES_DE_DIALOGO, {}},
}};

// The pointer goes into the constant table, so it stays valid for the whole run; nullptr for an
// unknown name.
const Area* area_pelo_nome(std::string_view nome) {
    for (const auto& area : AREAS) {
        if (area.nome == nome) return &area;
    }
    return nullptr;
}

// On a mismatch the last "*" takes one more byte and matching resumes just after it. With "a*c" on
// "abcc", the star first takes nothing, then "b", then "bc", and the final "c" ends both. Earlier
// stars need no retry, since the last one can absorb whatever they would have.
bool casa_glob(std::string_view padrao, std::string_view texto) {
    // Iterative, with one backtrack point for the last "*".
    std::size_t p = 0, t = 0, estrela = std::string_view::npos, volta = 0;
    while (t < texto.size()) {
        if (p < padrao.size() && (padrao[p] == '?' || padrao[p] == texto[t])) {
            ++p;
            ++t;
        } else if (p < padrao.size() && padrao[p] == '*') {
            estrela = p++;
            volta = t;
        } else if (estrela != std::string_view::npos) {
            p = estrela + 1;
            t = ++volta;
        } else {
            return false;
        }
    }
    while (p < padrao.size() && padrao[p] == '*') ++p;
    // The text is used up here, so only trailing stars may remain: "main*" matches "main", "main?"
    // does not.
    return p == padrao.size();
}

struct Regra {
    std::string operacao;
    bool permite;
};

// "core:default", "<area>:default", "<area>:permitir-<op>", "<area>:negar-<op>".
std::expected<std::vector<Regra>, std::string> regras_da_permissao(std::string_view nome) {
    std::vector<Regra> regras;
    const auto padrao_da_area = [&](const Area& area) {
        for (auto op : area.padrao) {
            regras.push_back({std::string(area.nome) + "|" + std::string(op), true});
        }
    };
    // Handled before the lookup because "core" is not an area. It gives "evento|ouvir",
    // "evento|parar" and "janela|alternar_maximizar_interno".
    if (nome == "core:default") {
        for (const auto& area : AREAS) {
            if (area.do_nucleo) padrao_da_area(area);
        }
        return regras;
    }
    const auto dois_pontos = nome.find(':');
    const Area* area = dois_pontos == std::string_view::npos
                           ? nullptr
                           : area_pelo_nome(nome.substr(0, dois_pontos));
    // Also stops names without a colon, so `dois_pontos` is a real position below.
    if (!area) return std::unexpected("unknown permission: " + std::string(nome));
    const auto resto = nome.substr(dois_pontos + 1);
    if (resto == "default") {
        padrao_da_area(*area);
        return regras;
    }
    for (auto [prefixo, permite] : {std::pair{std::string_view("permitir-"), true},
                                    std::pair{std::string_view("negar-"), false}}) {
        // The rest must equal an operation of this area: "janela:negar-fechar" becomes
        // "janela|fechar" with `permite` false, while "evento:permitir-fechar" falls through to
        // the error.
        if (!resto.starts_with(prefixo)) continue;
        const auto op = resto.substr(prefixo.size());
        for (auto conhecida : area->operacoes) {
            if (conhecida == op) {
                regras.push_back({std::string(area->nome) + "|" + std::string(op), permite});
                return regras;
            }
        }
    }
    return std::unexpected("unknown permission: " + std::string(nome));
}

// A missing key, a value that is not a list and a single item that is not text all give the same
// error. An empty list passes: no `janelas` means a grant that matches no window.
std::expected<std::vector<std::string>, std::string> lista_de_textos(const json::Valor& doc,
                                                                     std::string_view chave) {
    const auto* valor = doc.buscar(chave);
    if (!valor || !valor->e_lista()) {
        return std::unexpected("grant: `" + std::string(chave) + "` must be a list of texts");
    }
    std::vector<std::string> textos;
    for (const auto& item : valor->lista()) {
        if (!item.e_texto()) {
            return std::unexpected("grant: `" + std::string(chave) + "` must be a list of texts");
        }
        textos.push_back(item.texto());
    }
    return textos;
}

}  // namespace

// The empty pattern is the sole one refused; the rest is kept as text and interpreted at each
// match.
std::expected<PadraoDeJanela, std::string> PadraoDeJanela::compilar(std::string_view padrao) {
    if (padrao.empty()) return std::unexpected(std::string("empty window pattern"));
    PadraoDeJanela compilado;
    compilado.texto_ = std::string(padrao);
    return compilado;
}

bool PadraoDeJanela::casa(std::string_view rotulo) const { return casa_glob(texto_, rotulo); }

// An operation found in neither table is refused. The tables' transparent comparison lets `find`
// take the view without building a string.
bool Permissoes::permite(std::string_view operacao, std::string_view janela, Origem origem) const {
    const auto vale = [&](const auto& tabela) {
        auto it = tabela.find(operacao);
        if (it == tabela.end()) return false;
        for (const auto& concessao : it->second) {
            // Context and window must both match within the same grant record.
            if (concessao.contexto != origem) continue;
            for (const auto& padrao : concessao.janelas) {
                if (padrao.casa(janela)) return true;
            }
        }
        return false;
    };
    // A matching denial beats a matching grant.
    return !vale(negadas) && vale(concedidas);
}

std::vector<std::string> operacoes_da_plataforma() {
    std::vector<std::string> todas;
    for (const auto& area : AREAS) {
        for (auto op : area.operacoes)
            todas.push_back(std::string(area.nome) + "|" + std::string(op));
    }
    return todas;
}

// The first fault ends the resolution, so the caller gets a complete table or an error, not a
// partial one.
std::expected<Permissoes, std::string> resolver_permissoes(std::string_view concessao_json) {
    auto doc = json::ler(concessao_json);
    if (!doc) return std::unexpected("grant: " + doc.error().texto());
    if (!doc->e_objeto()) return std::unexpected(std::string("grant: not an object"));

    Concessao concessao;
    const auto* contexto = doc->buscar("contexto");
    if (!contexto || !contexto->e_texto() ||
        (contexto->texto() != "local" && contexto->texto() != "remoto")) {
        return std::unexpected(std::string("grant: `contexto` must be \"local\" or \"remoto\""));
    }
    concessao.contexto = contexto->texto() == "local" ? Origem::local : Origem::remota;

    auto janelas = lista_de_textos(*doc, "janelas");
    if (!janelas) return std::unexpected(janelas.error());
    for (const auto& texto : *janelas) {
        auto padrao = PadraoDeJanela::compilar(texto);
        if (!padrao) return std::unexpected("grant: " + padrao.error());
        concessao.janelas.push_back(std::move(*padrao));
    }

    auto nomes = lista_de_textos(*doc, "permissoes");
    if (!nomes) return std::unexpected(nomes.error());
    Permissoes permissoes;
    for (const auto& nome : *nomes) {
        auto regras = regras_da_permissao(nome);
        if (!regras) return std::unexpected("grant: " + regras.error());
        for (auto& regra : *regras) {
            // Grants and denials go to separate tables, so their order in the list has no effect:
            // naming both "janela:permitir-fechar" and "janela:negar-fechar" refuses closing in
            // either order.
            auto& tabela = regra.permite ? permissoes.concedidas : permissoes.negadas;
            auto& lista = tabela[regra.operacao];
            // A permission named twice, or also in a default set, is one grant record.
            if (lista.empty()) lista.push_back(concessao);
        }
    }
    return permissoes;
}

}  // namespace contexto
