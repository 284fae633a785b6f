// The rules for the names a package brings: which relative paths may name anything here, where
// an item goes, and the marked names that keep a different file from being replaced.
#include "rezudiz/receber.hpp"

#include <algorithm>
#include <cstdint>

#include "plataforma/plataforma.hpp"
#include "receber_interno.hpp"
#include "rezudiz/idioma.hpp"

namespace rezudiz::receber {

namespace pl = plataforma;

namespace {

// The "/"-separated parts of a relative path, empty ones included.
std::vector<std::string_view> partes(std::string_view relativo) {
    std::vector<std::string_view> lista;
    while (true) {
        const auto barra = relativo.find('/');
        lista.push_back(relativo.substr(0, barra));
        if (barra == std::string_view::npos) return lista;
        relativo.remove_prefix(barra + 1);
    }
}

// C0 controls and DEL: no Windows name holds them, so no genuine package does, and in a name
// shown to a person (the report, the page) they only mislead.
bool tem_controle(std::string_view parte) {
    return std::any_of(parte.begin(), parte.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// U+202D and U+202E (the direction overrides), by their UTF-8 bytes: they turn the letters after
// them around, so "foto<U+202E>gpj.exe" reads as "fotoexe.jpg". The embeddings and isolates
// (U+202A..U+202C, U+2066..U+2069) only place whole runs, and programs write them into genuine
// names: an exported chat's phone number between U+202A and U+202C, a name copied from a web
// page between U+2068 and U+2069.
bool tem_substituicao_de_direcao(std::string_view parte) {
    for (std::size_t i = 0; i + 2 < parte.size(); ++i) {
        if (parte[i] != '\xE2' || parte[i + 1] != '\x80') continue;
        const auto b2 = static_cast<unsigned char>(parte[i + 2]);
        if (b2 == 0xAD || b2 == 0xAE) return true;
    }
    return false;
}

// Length in UTF-16 units, the measure of Windows names and paths.
std::size_t unidades_utf16(std::string_view texto) {
    std::size_t n = 0;
    for (char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if ((u & 0xC0) != 0x80) n += u >= 0xF0 ? 2 : 1;
    }
    return n;
}

// No Windows file system holds a longer name, nor a longer path: no genuine package has one,
// and creating the folders of such a path on Windows would fill the user's folder with
// thousands of nested folders before the name finally fails.
constexpr std::size_t MAIOR_NOME = 255;
constexpr std::size_t MAIOR_CAMINHO = 32767;

bool parte_segura(std::string_view parte) {
    if (parte.empty() || parte == "." || parte == "..") return false;
    if (unidades_utf16(parte) > MAIOR_NOME) return false;
    if (parte.find_first_of(std::string_view(":\\\0", 3)) != std::string_view::npos) return false;
    // Win32 strips trailing spaces, so to every other program such a part is an empty one.
    if (parte.find_first_not_of(' ') == std::string_view::npos) return false;
    return !tem_controle(parte) && !tem_substituicao_de_direcao(parte);
}

// The mark of the n-th marked name in a language: "PC antigo", "PC antigo 2", ...
std::string marca(std::string_view idioma, std::uint32_t n) {
    if (n == 1) return idioma::traduzir(idioma, "marca-pc-antigo");
    return idioma::traduzir(idioma, "marca-pc-antigo-n", {{"n", static_cast<double>(n)}});
}

// Whether the last component is a file name at all ("..", "." or nothing is not).
bool e_nome_de_arquivo(pl::CaminhoView nome) {
    const pl::Caminho ponto(1, pl::Unidade('.'));
    return !nome.empty() && nome != ponto && nome != ponto + ponto;
}

}  // namespace

bool caminho_seguro(std::string_view relativo) {
    if (relativo.empty() || relativo.front() == '/') return false;
    if (unidades_utf16(relativo) > MAIOR_CAMINHO) return false;
    const auto lista = partes(relativo);
    return std::all_of(lista.begin(), lista.end(), parte_segura);
}

std::optional<pl::Caminho> destino_do_item(const PastasDoPerfil& pastas, Categoria categoria,
                                           std::string_view relativo) {
    auto destino = perfil::pasta_de_destino(pastas, categoria);
    if (!destino) return std::nullopt;
    for (auto parte : partes(relativo)) *destino = pl::juntar(*destino, pl::de_utf8(parte));
    return destino;
}

std::string texto_do_nome(pl::CaminhoView nome) { return pl::exibicao(nome); }

pl::Caminho nome_com_marca(std::string_view idioma, const pl::Caminho& caminho, std::uint32_t n) {
    const pl::Caminho nome = pl::nome_final(caminho);
    const bool tem_nome = e_nome_de_arquivo(nome);
    std::string novo;
    std::optional<std::string> extensao;
    if (!tem_nome) {
        // Text of the language in use, not of the mark's: it names the file, not its origin.
        novo = idioma::traduzir(idioma::idioma_atual(), "arquivo-sem-nome");
    } else {
        // A dot that is the first character starts a hidden name, not an extension.
        const auto ponto = nome.rfind(pl::Unidade('.'));
        if (ponto == pl::Caminho::npos || ponto == 0) {
            novo = texto_do_nome(nome);
        } else {
            novo = texto_do_nome(pl::CaminhoView(nome).substr(0, ponto));
            extensao = texto_do_nome(pl::CaminhoView(nome).substr(ponto + 1));
        }
    }
    novo += " (";
    novo += marca(idioma, n);
    novo += ")";
    if (extensao) {
        novo += ".";
        novo += *extensao;
    }
    if (!tem_nome) return pl::juntar(caminho, pl::de_utf8(novo));
    auto mae = pl::pasta_mae(caminho);
    return mae ? pl::juntar(*mae, pl::de_utf8(novo)) : pl::de_utf8(novo);
}

pl::Caminho nome_livre(const pl::Caminho& caminho) {
    std::uint32_t n = 1;
    return interno::nome_livre_desde(caminho, n);
}

namespace interno {

pl::Caminho nome_livre_desde(const pl::Caminho& caminho, std::uint32_t& n) {
    const auto idioma = idioma::idioma_atual();
    for (;; ++n) {
        auto candidato = nome_com_marca(idioma, caminho, n);
        if (!nome_tomado(candidato)) return candidato;
    }
}

std::optional<pl::Caminho> destino_aceito(const PastasDoPerfil& pastas, const Item& item) {
    if (!caminho_seguro(item.relativo)) return std::nullopt;
    auto destino = destino_do_item(pastas, item.categoria, item.relativo);
#ifdef _WIN32
    // The whole path, \\?\ included, must fit too (see MAIOR_CAMINHO).
    if (destino && pl::para_o_sistema(*destino).size() > MAIOR_CAMINHO) return std::nullopt;
#endif
    return destino;
}

}  // namespace interno

}  // namespace rezudiz::receber
