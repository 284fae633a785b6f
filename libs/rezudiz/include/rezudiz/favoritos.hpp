// Bookmarks of the Chromium-family browsers: which profiles have links, how many, whether Firefox
// has profiles, and one profile's Bookmarks file as Netscape bookmark HTML.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "rezudiz/caminho.hpp"
#include "rezudiz/perfil.hpp"

namespace rezudiz {

struct FonteFavoritos {
    std::string navegador;
    std::string perfil;
    plataforma::Caminho arquivo;  // the profile's Bookmarks file; never shown to the page
    std::uint64_t quantidade = 0;

    bool operator==(const FonteFavoritos&) const = default;
};

struct FavoritosAchados {
    std::vector<FonteFavoritos> fontes;
    bool firefox = false;

    bool operator==(const FavoritosAchados&) const = default;
};

namespace favoritos {

struct Navegador {
    std::string_view nome;
    std::array<std::string_view, 3> pasta;  // under the local application data folder
};

inline constexpr std::array<Navegador, 3> NAVEGADORES = {{
    {"Chrome", {"Google", "Chrome", "User Data"}},
    {"Edge", {"Microsoft", "Edge", "User Data"}},
    {"Brave", {"BraveSoftware", "Brave-Browser", "User Data"}},
}};

// Deeper Bookmarks files are not read.
inline constexpr std::size_t LIMITE_DE_ANINHAMENTO = 128;

// Never fails; only reads.
FavoritosAchados coletar_favoritos(const PastasDoPerfil& pastas);

// The HTML of one Bookmarks file; nothing when it cannot be read as UTF-8 or is not JSON.
std::optional<std::string> favoritos_em_html(const plataforma::Caminho& arquivo);

// The file name of a source's HTML file, in the current language.
std::string nome_do_arquivo_html(const FonteFavoritos& fonte);

// ---- the steps the above are made of

// A Bookmarks text as JSON: one value, whitespace after it, at most 128 levels deep.
std::optional<json::Valor> ler_documento(std::string_view texto);

// The whole HTML of a parsed Bookmarks document.
std::string documento_em_html(const json::Valor& documento);

// "Default" and the names beginning "Profile ", in the order given.
std::vector<std::string> perfis_do_navegador(const std::vector<std::string>& nomes);

struct Raiz {
    std::string titulo;  // the message text for the root's key
    const json::Valor* no;
};

// bookmark_bar, other and synced, when present, whatever their kind.
std::vector<Raiz> escrever_raizes(const json::Valor& documento);

// The links among these nodes and, through "children" arrays, everything below them.
std::uint64_t contar_links(const json::Lista& nos);

// One folder and everything below it; no recursion, so depth costs heap, not stack.
void escrever_no(std::string& saida, std::string_view titulo, const json::Valor& pasta,
                 std::size_t nivel);

// " ADD_DATE=\"<Unix seconds>\"" from "date_added", or empty.
std::string data_do_chromium(const json::Valor& no);

// The comment text with each "--" (scanning from the left, one pass) made "-", so that it
// cannot end the HTML comment early.
std::string comentario_seguro(std::string_view texto);

// & < > " in that order; nothing else.
std::string escapar_html(std::string_view texto);

}  // namespace favoritos

}  // namespace rezudiz
