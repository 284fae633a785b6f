/*
 * Scans the source folder of one category in a user profile and returns the files found in it,
 * with counts of what was passed over. varrer_categoria resolves and checks the root, then
 * caminhar lists folders from a stack and hands each entry to examinar, which records a file,
 * counts a skip or pushes a subfolder. Both write into the same Varredura. Once the walk ends, the
 * items are sorted by relative path and those lying in another category's nested folder are
 * dropped.
 */
#include "rezudiz/varredura.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "plataforma/plataforma.hpp"
#include "texto/unicode.hpp"

namespace rezudiz {

namespace pl = plataforma;

// A counter missing from this sum would vanish from the combined totals.
Ignorados& Ignorados::operator+=(const Ignorados& outros) {
    so_na_nuvem += outros.so_na_nuvem;
    atalhos_de_pasta += outros.atalhos_de_pasta;
    sistema += outros.sistema;
    sem_acesso += outros.sem_acesso;
    return *this;
}

namespace varredura {

namespace {

// A folder still to be listed; relativo is empty for the root, so its entries get no leading "/".
struct PastaPendente {
    pl::Caminho caminho;
    std::string relativo;
};

// The listing in name order: exact names compared as UTF-8 (WTF-8) bytes, so upper case comes
// before lower case and the order is the same on every system.
std::vector<pl::Entrada> em_ordem_de_nome(std::vector<pl::Entrada> entradas) {
    // Each key is built once and carries its original index, so sorting never moves the entries
    // themselves; equal keys keep the listing's order.
    std::vector<std::pair<std::string, std::size_t>> chaves;
    chaves.reserve(entradas.size());
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        chaves.emplace_back(pl::bytes_de_ordenacao(entradas[i].nome), i);
    }
    std::stable_sort(chaves.begin(), chaves.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<pl::Entrada> ordenadas;
    ordenadas.reserve(entradas.size());
    for (const auto& [chave, i] : chaves) ordenadas.push_back(std::move(entradas[i]));
    return ordenadas;
}

// The order of the tests decides the outcome: a cloud-only "desktop.ini" counts as so_na_nuvem,
// not as sistema.
void examinar(const pl::Entrada& entrada, const PastaPendente& pasta, Categoria categoria,
              std::vector<PastaPendente>& pendentes, Varredura& resultado) {
    auto& ignorados = resultado.ignorados;
    const std::string nome = pl::exibicao(entrada.nome);
    std::string relativo = pasta.relativo.empty() ? nome : pasta.relativo + "/" + nome;
    if (!entrada.metadados) {
        ++ignorados.sem_acesso;
        return;
    }
    const auto& m = *entrada.metadados;
    // Must come before the plain folder test, or the walk would enter links and could leave the
    // root or loop.
    if (m.e_substituto_de_nome() || (m.e_pasta() && m.e_reparse())) {
        ++ignorados.atalhos_de_pasta;
    } else if (m.e_pasta()) {
        pendentes.push_back({pl::juntar(pasta.caminho, entrada.nome), std::move(relativo)});
    } else if (m.so_na_nuvem()) {
        ++ignorados.so_na_nuvem;
    } else if (e_arquivo_de_sistema(nome)) {
        ++ignorados.sistema;
    } else if (categoria == Categoria::email && !e_arquivo_pst(nome)) {
        // Only mail data files move with the mail category; the rest is not counted.
    } else {
        resultado.itens.push_back(
            {pl::juntar(pasta.caminho, entrada.nome), std::move(relativo), m.tamanho});
    }
}

void caminhar(const pl::Caminho& raiz, Categoria categoria, Varredura& resultado) {
    std::vector<PastaPendente> pendentes{{raiz, {}}};
    while (!pendentes.empty()) {
        // Moved out before the pop because examinar pushes onto this same vector, which would
        // invalidate a reference into it.
        PastaPendente pasta = std::move(pendentes.back());
        pendentes.pop_back();
        auto listagem = pl::listar(pasta.caminho);
        // A folder that cannot be listed costs one count, whatever it holds, and the walk goes on.
        if (!listagem) {
            ++resultado.ignorados.sem_acesso;
            continue;
        }
        for (const auto& entrada : em_ordem_de_nome(std::move(*listagem))) {
            examinar(entrada, pasta, categoria, pendentes, resultado);
        }
    }
}

}  // namespace

// Judges by name alone, ignoring ASCII case: "Thumbs.DB", "~$carta.docx" and "foto.TMP" all match.
bool e_arquivo_de_sistema(std::string_view nome) {
    static constexpr std::array<std::string_view, 4> IGUAIS = {"desktop.ini", "thumbs.db",
                                                               "ehthumbs.db", ".ds_store"};
    static constexpr std::array<std::string_view, 3> FINAIS = {".tmp", ".crdownload", ".partial"};
    const auto s = texto::minusculas_ascii(nome);
    if (std::find(IGUAIS.begin(), IGUAIS.end(), s) != IGUAIS.end()) return true;
    if (s.starts_with("~$")) return true;
    return std::any_of(FINAIS.begin(), FINAIS.end(),
                       [&](std::string_view fim) { return s.ends_with(fim); });
}

bool e_arquivo_pst(std::string_view nome) {
    return texto::minusculas_ascii(nome).ends_with(".pst");
}

// Returns only folders strictly inside pasta. With documents at /d and pictures at /d/fotos,
// scanning documents yields /d/fotos, while scanning pictures yields nothing. An equal folder is
// left out, since otherwise two categories sharing one would each drop all their files.
std::vector<pl::Caminho> pastas_de_outras_categorias(const PastasDoPerfil& pastas,
                                                     Categoria categoria,
                                                     const pl::Caminho& pasta) {
    std::vector<pl::Caminho> outras;
    // Mail keeps its .pst files even when they lie in another category's folder.
    if (categoria == Categoria::email) return outras;
    for (auto outra : {Categoria::area_de_trabalho, Categoria::documentos, Categoria::imagens,
                       Categoria::musicas, Categoria::videos, Categoria::downloads}) {
        if (outra == categoria) continue;
        auto origem = perfil::pasta_de_origem(pastas, outra);
        if (origem && pl::dentro_ou_igual(*origem, pasta) && !pl::mesmo_caminho(*origem, pasta)) {
            outras.push_back(std::move(*origem));
        }
    }
    return outras;
}

std::expected<Varredura, Erro> varrer_categoria(const PastasDoPerfil& pastas, Categoria categoria) {
    Varredura resultado;
    const auto raiz = perfil::pasta_de_origem(pastas, categoria);
    // A category with no folder, or one whose metadata cannot be had, gives an empty result rather
    // than an error.
    if (!raiz || !pl::metadados(*raiz)) return resultado;
    const auto propria = pl::metadados_sem_seguir(*raiz);
    if (!propria) return std::unexpected(Erro::de_leitura(*raiz, propria.error()));
    // A link or junction as the category folder is not followed; another kind of reparse point
    // (a cloud placeholder folder) is walked.
    if (!propria->e_pasta() || propria->e_substituto_de_nome()) return resultado;

    caminhar(*raiz, categoria, resultado);

    // The walk takes a folder's files before its subfolders, so "b.txt" is found before "a/x.txt";
    // sorting whole paths puts "a/x.txt" first.
    std::stable_sort(resultado.itens.begin(), resultado.itens.end(),
                     [](const auto& a, const auto& b) { return a.relativo < b.relativo; });
    const auto outras = pastas_de_outras_categorias(pastas, categoria, *raiz);
    if (!outras.empty()) {
        std::erase_if(resultado.itens, [&](const ArquivoAchado& item) {
            return std::any_of(outras.begin(), outras.end(), [&](const pl::Caminho& outra) {
                return pl::dentro_ou_igual(item.caminho, outra);
            });
        });
    }
    return resultado;
}

}  // namespace varredura

}  // namespace rezudiz
