/*
 * Finds bookmark files of Chromium-style browsers and turns one of them into a Netscape bookmark
 * page in HTML. Collecting and exporting both read the file as UTF-8 JSON and start from the same
 * list of roots; collecting sums the links and drops profiles with none, while exporting writes
 * the folders as nested lists. Nodes are handled as pointers borrowed from the parsed document, so
 * the document has to outlive every root and child list taken from it. Both tree walks keep their
 * own stack instead of recursing, so a deep tree does not use up the call stack.
 */
#include "rezudiz/favoritos.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <utility>

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"
#include "texto/utf.hpp"

namespace rezudiz::favoritos {

namespace {

namespace pl = plataforma;

// Microseconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t EPOCA_UNIX_EM_MICROSSEGUNDOS = 11644473600000000;

// A Bookmarks file as a document; nothing when it cannot be read, is not UTF-8 or is not JSON.
std::optional<json::Valor> ler_arquivo_de_favoritos(const pl::Caminho& arquivo) {
    auto texto = pl::ler_inteiro(arquivo);
    if (!texto || !texto::utf8_valido(*texto)) return std::nullopt;
    return ler_documento(*texto);
}

// Null stands for a missing key and for a value of another kind alike, so callers need one check.
// The pointer leads into `no` and lives as long as the document.
const json::Valor* texto_em(const json::Valor& no, std::string_view chave) {
    const auto* v = no.buscar(chave);
    return v != nullptr && v->e_texto() ? v : nullptr;
}

bool tipo_e(const json::Valor& no, std::string_view tipo) {
    const auto* t = texto_em(no, "type");
    return t != nullptr && t->texto() == tipo;
}

// Null when the key is absent or is not an array; callers take that as a node with nothing below
// it.
const json::Lista* filhos_de(const json::Valor& no) {
    const auto* filhos = no.buscar("children");
    return filhos != nullptr && filhos->e_lista() ? &filhos->lista() : nullptr;
}

// Links among the roots, as the collection counts them.
std::uint64_t links_das_raizes(const json::Valor& documento) {
    std::uint64_t total = 0;
    for (const auto& raiz : escrever_raizes(documento)) {
        if (tipo_e(*raiz.no, "url")) {
            total += 1;
        } else if (const auto* filhos = filhos_de(*raiz.no)) {
            total += contar_links(*filhos);
        }
    }
    return total;
}

}  // namespace

std::string comentario_seguro(std::string_view texto) {
    std::string saida;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        saida += texto[i];
        if (texto[i] == '-' && i + 1 < texto.size() && texto[i + 1] == '-') ++i;
    }
    return saida;
}

namespace {

// Four spaces a level: level 2 starts a line with eight.
std::string recuo(std::size_t nivel) { return std::string(4 * nivel, ' '); }

// Leaves a list open: the caller owes a closing "</DL><p>" at the same level, which escrever_no
// writes once the folder's children run out.
void abrir_pasta(std::string& saida, std::string_view titulo, const json::Valor& pasta,
                 std::size_t nivel) {
    const auto i = recuo(nivel);
    saida += i + "<DT><H3" + data_do_chromium(pasta) + ">" + escapar_html(titulo) + "</H3>\n";
    saida += i + "<DL><p>\n";
}

// The level is that of the folder around the link; the four extra spaces put the link beside the
// subfolders, which open at that level + 1.
void escrever_link(std::string& saida, const json::Valor& link, std::size_t nivel_da_pasta) {
    const auto* endereco = texto_em(link, "url");
    // Without an address there is nothing to link to, so no line is written.
    if (endereco == nullptr || endereco->texto().empty()) return;
    const auto* nome = texto_em(link, "name");
    // A missing or empty name gives way to the address, so the link still shows some text.
    const std::string& texto =
        nome != nullptr && !nome->texto().empty() ? nome->texto() : endereco->texto();
    saida += recuo(nivel_da_pasta) + "    <DT><A HREF=\"" + escapar_html(endereco->texto()) + "\"" +
             data_do_chromium(link) + ">" + escapar_html(texto) + "</A>\n";
}

}  // namespace

// The parser's error detail is dropped here: callers learn only that there is no document.
std::optional<json::Valor> ler_documento(std::string_view texto) {
    auto documento = json::ler(texto, LIMITE_DE_ANINHAMENTO);
    if (!documento) return std::nullopt;
    return std::move(*documento);
}

std::vector<std::string> perfis_do_navegador(const std::vector<std::string>& nomes) {
    std::vector<std::string> perfis;
    for (const auto& nome : nomes) {
        // The match is exact and case-sensitive: "Default" and "Profile 2" stay, "Guest Profile"
        // goes.
        if (nome == "Default" || (nome.size() > 7 && nome.starts_with("Profile "))) {
            perfis.push_back(nome);
        }
    }
    return perfis;
}

// The table fixes the order of the result, whatever order the file has, and absent roots are left
// out. Titles are looked up in the language current at the time of the call; `no` points into
// `documento`.
std::vector<Raiz> escrever_raizes(const json::Valor& documento) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> RAIZES = {{
        {"bookmark_bar", "fav-barra"},
        {"other", "fav-outros"},
        {"synced", "fav-celular"},
    }};
    std::vector<Raiz> raizes;
    const auto* roots = documento.buscar("roots");
    if (roots == nullptr) return raizes;
    for (const auto& [chave, id] : RAIZES) {
        if (const auto* no = roots->buscar(chave)) raizes.push_back({idioma::frase(id), no});
    }
    return raizes;
}

std::uint64_t contar_links(const json::Lista& nos) {
    std::uint64_t total = 0;
    // Lists still to be visited. The order of visits does not matter, since only the sum is kept:
    // a link beside a folder holding two links gives 3.
    std::vector<const json::Lista*> pendentes{&nos};
    while (!pendentes.empty()) {
        const auto* lista = pendentes.back();
        pendentes.pop_back();
        for (const auto& no : *lista) {
            if (tipo_e(no, "url")) {
                ++total;
            } else if (const auto* filhos = filhos_de(no)) {
                pendentes.push_back(filhos);
            }
        }
    }
    return total;
}

// Writes the folder and everything below it in document order. Each open folder on the stack
// remembers which child comes next, so the walk resumes there after a subfolder closes.
void escrever_no(std::string& saida, std::string_view titulo, const json::Valor& pasta,
                 std::size_t nivel) {
    struct Aberta {
        const json::Lista* filhos;
        std::size_t proximo;
        std::size_t nivel;
    };
    std::vector<Aberta> abertas;
    abrir_pasta(saida, titulo, pasta, nivel);
    abertas.push_back({filhos_de(pasta), 0, nivel});
    while (!abertas.empty()) {
        auto& topo = abertas.back();
        // A folder without a child array and one whose children are all written end the same way,
        // so every opened list gets its closing line.
        if (topo.filhos == nullptr || topo.proximo >= topo.filhos->size()) {
            saida += recuo(topo.nivel) + "</DL><p>\n";
            abertas.pop_back();
            continue;
        }
        // The index moves on before any descent; otherwise the same subfolder would be opened
        // again on return. `filho` belongs to the document, not to the stack.
        const auto& filho = (*topo.filhos)[topo.proximo++];
        // Copied out because the push_back below may move the stack's storage and leave `topo`
        // dangling.
        const auto nivel_da_pasta = topo.nivel;
        if (tipo_e(filho, "folder")) {
            const auto* nome = texto_em(filho, "name");
            const std::string titulo_do_filho =
                nome != nullptr ? nome->texto() : idioma::frase("fav-pasta");
            abrir_pasta(saida, titulo_do_filho, filho, nivel_da_pasta + 1);
            abertas.push_back({filhos_de(filho), 0, nivel_da_pasta + 1});
        } else if (tipo_e(filho, "url")) {
            escrever_link(saida, filho, nivel_da_pasta);
        }
    }
}

// Gives a whole attribute with its leading space, or empty text, so callers can append it inside a
// tag without a test. "13350000000000000" less the epoch offset is 1705526400000000 microseconds,
// which gives ADD_DATE="1705526400".
std::string data_do_chromium(const json::Valor& no) {
    const auto* data = texto_em(no, "date_added");
    if (data == nullptr) return {};
    std::string_view texto = data->texto();
    bool negativo = false;
    if (!texto.empty() && (texto[0] == '+' || texto[0] == '-')) {
        negativo = texto[0] == '-';
        texto.remove_prefix(1);
    }
    // from_chars stops quietly at the first foreign character and would take "12x" as 12, so the
    // digits are checked beforehand.
    if (texto.empty() ||
        !std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    std::uint64_t magnitude = 0;
    auto [fim, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), magnitude);
    (void)fim;
    // Only values above the Unix epoch give a date, so a negative one never does; an unsigned
    // value above the signed range does not parse either.
    if (ec != std::errc{} || negativo ||
        magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
        magnitude <= static_cast<std::uint64_t>(EPOCA_UNIX_EM_MICROSSEGUNDOS)) {
        return {};
    }
    // The check above keeps this unsigned subtraction from wrapping; the division drops the part
    // of a second.
    const auto segundos = (magnitude - EPOCA_UNIX_EM_MICROSSEGUNDOS) / 1000000;
    return " ADD_DATE=\"" + std::to_string(segundos) + "\"";
}

// Apostrophes pass unchanged, so an attribute holding this text must be delimited by double
// quotes, as escrever_link does.
std::string escapar_html(std::string_view texto) {
    // One pass gives the same text as replacing "&" first and then "<", ">" and the quote.
    std::string saida;
    saida.reserve(texto.size());
    for (char c : texto) {
        switch (c) {
            case '&':
                saida += "&amp;";
                break;
            case '<':
                saida += "&lt;";
                break;
            case '>':
                saida += "&gt;";
                break;
            case '"':
                saida += "&quot;";
                break;
            default:
                saida += c;
        }
    }
    return saida;
}

std::string documento_em_html(const json::Valor& documento) {
    std::string saida =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<!-- " +
        comentario_seguro(idioma::frase("fav-comentario")) +
        " -->\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Bookmarks</TITLE>\n"
        "<H1>Bookmarks</H1>\n"
        "<DL><p>\n";
    for (const auto& raiz : escrever_raizes(documento)) {
        const auto* filhos = filhos_de(*raiz.no);
        // A root with no children gets no heading. The others open at level 1, inside the outer
        // list that the header opened at level 0.
        if (filhos == nullptr || filhos->empty()) continue;
        const auto* nome = texto_em(*raiz.no, "name");
        const std::string& titulo =
            nome != nullptr && !nome->texto().empty() ? nome->texto() : raiz.titulo;
        escrever_no(saida, titulo, *raiz.no, 1);
    }
    saida += "</DL><p>\n";
    return saida;
}

// Nothing comes back only when the file gives no document; one without roots still yields a
// complete page with an empty list.
std::optional<std::string> favoritos_em_html(const plataforma::Caminho& arquivo) {
    auto documento = ler_arquivo_de_favoritos(arquivo);
    if (!documento) return std::nullopt;
    return documento_em_html(*documento);
}

std::string nome_do_arquivo_html(const FonteFavoritos& fonte) {
    if (fonte.perfil == "Default") {
        return idioma::traduzir(idioma::idioma_atual(), "arq-favoritos",
                                {{"navegador", fonte.navegador}});
    }
    return idioma::traduzir(idioma::idioma_atual(), "arq-favoritos-perfil",
                            {{"navegador", fonte.navegador}, {"perfil", fonte.perfil}});
}

FavoritosAchados coletar_favoritos(const PastasDoPerfil& pastas) {
    FavoritosAchados achados;
    for (const auto& navegador : NAVEGADORES) {
        pl::Caminho pasta = pastas.appdata_local;
        for (auto nome : navegador.pasta) pasta = pl::juntar(pasta, nome);
        auto listagem = pl::listar(pasta);
        // A folder that cannot be listed skips this browser and the search goes on.
        if (!listagem) continue;
        std::vector<std::string> nomes;
        for (const auto& entrada : *listagem) nomes.push_back(pl::exibicao(entrada.nome));
        auto perfis = perfis_do_navegador(nomes);
        // Text order, not number order: "Default" comes first and "Profile 10" precedes "Profile
        // 2".
        std::stable_sort(perfis.begin(), perfis.end());
        for (auto& perfil : perfis) {
            auto arquivo = pl::juntar(pl::juntar(pasta, perfil), "Bookmarks");
            auto documento = ler_arquivo_de_favoritos(arquivo);
            if (!documento) continue;
            const auto quantidade = links_das_raizes(*documento);
            if (quantidade == 0) continue;
            // `perfil` may be moved from here because `arquivo` was already built from it.
            achados.fontes.push_back(
                {std::string(navegador.nome), std::move(perfil), std::move(arquivo), quantidade});
        }
    }
    auto firefox =
        pl::listar(pl::juntar_relativo(pastas.appdata_roaming, "Mozilla/Firefox/Profiles"));
    // One entry in the profiles folder is enough; its kind and content are not looked at.
    achados.firefox = firefox.has_value() && !firefox->empty();
    return achados;
}

}  // namespace rezudiz::favoritos
