// Where this user's folders are, which folder each category is read from and written to, and
// by what name this computer is shown. Nothing here fails: what cannot be read leaves a default.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "rezudiz/caminho.hpp"

namespace rezudiz {

namespace plataforma {
class Chave;
struct ErroSistema;
}  // namespace plataforma

// The nine categories, in their fixed order; 0-6 are file categories.
enum class Categoria : std::uint8_t {
    area_de_trabalho,
    documentos,
    imagens,
    musicas,
    videos,
    downloads,
    email,
    favoritos,
    programas,
};

inline constexpr std::array<Categoria, 9> CATEGORIAS = {
    Categoria::area_de_trabalho, Categoria::documentos, Categoria::imagens, Categoria::musicas,
    Categoria::videos,           Categoria::downloads,  Categoria::email,   Categoria::favoritos,
    Categoria::programas,
};

// "area_de_trabalho", ... "programas".
std::string_view nome_da_categoria(Categoria categoria);

// Exact, case-sensitive match of one of the nine names.
std::optional<Categoria> categoria_pelo_nome(std::string_view nome);

// The message id of its display name: "cat-area-de-trabalho", ... "cat-programas".
std::string_view id_da_categoria(Categoria categoria);

// Categories whose files are scanned (area_de_trabalho to email).
bool e_categoria_de_arquivos(Categoria categoria);

struct PastasDoPerfil {
    plataforma::Caminho perfil;
    plataforma::Caminho area_de_trabalho;
    plataforma::Caminho documentos;
    plataforma::Caminho imagens;
    plataforma::Caminho musicas;
    plataforma::Caminho videos;
    plataforma::Caminho downloads;
    plataforma::Caminho appdata_local;
    plataforma::Caminho appdata_roaming;

    bool operator==(const PastasDoPerfil&) const = default;
};

namespace perfil {

// The folders of this user, read afresh: ULVANE_TRASMOV_PERFIL when defined, otherwise the
// environment and the User Shell Folders key.
PastasDoPerfil pastas_do_perfil();

// Every field at its default under `perfil`.
PastasDoPerfil pastas_padrao(const plataforma::Caminho& perfil);

// A registry value as a folder path: read as text, %NAME% references expanded; nothing when
// the value cannot be read or expands to nothing.
std::optional<plataforma::Caminho> pasta_do_registro(const plataforma::Chave& chave,
                                                     std::u16string_view nome);

// A REG_SZ, REG_EXPAND_SZ (not expanded) or REG_MULTI_SZ value as UTF-8 text: trailing NULs
// removed, the inner NULs of a REG_MULTI_SZ turned into LF, unpaired surrogates into U+FFFD.
// Another type gives the system error 222 (ERROR_BAD_FILE_TYPE).
std::expected<std::string, plataforma::ErroSistema> ler_texto_do_registro(
    const plataforma::Chave& chave, std::u16string_view nome);

// Replaces each %NAME% that the environment defines with a value that is valid Unicode; every
// other reference, a lone "%" and "%%" stay as written. Values are not scanned again.
std::string expandir_variaveis(std::string_view texto);

std::optional<plataforma::Caminho> pasta_de_origem(const PastasDoPerfil& pastas,
                                                   Categoria categoria);
std::optional<plataforma::Caminho> pasta_de_destino(const PastasDoPerfil& pastas,
                                                    Categoria categoria);

// COMPUTERNAME (or HOSTNAME when that is missing or not Unicode), unchanged; the text of
// "pc-antigo" when there is no usable name.
std::string nome_do_computador();

}  // namespace perfil

}  // namespace rezudiz
