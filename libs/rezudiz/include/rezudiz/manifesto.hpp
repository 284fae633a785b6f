// The package manifest "rezudiz.json": its records, the exact pretty text the package build
// writes, the strict reader with its located error texts, and the one gate through which a
// package folder is accepted on the new PC.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "rezudiz/caminho.hpp"
#include "rezudiz/erro.hpp"
#include "rezudiz/perfil.hpp"
#include "rezudiz/programas.hpp"
#include "rezudiz/varredura.hpp"

namespace rezudiz {

// One packaged file.
struct Item {
    Categoria categoria = Categoria::area_de_trabalho;
    std::string relativo;  // below the category's folder, names joined by "/"
    std::uint64_t tamanho = 0;
    std::string blake3;                      // 64 lower-case hex digits; never checked on reading
    std::optional<std::int64_t> modificado;  // whole seconds since 1970, UTC

    bool operator==(const Item&) const = default;
};

// One exported bookmarks file.
struct ItemFavoritos {
    std::string navegador;
    std::string arquivo;  // file name inside the package's bookmarks folder
    std::uint64_t quantidade = 0;

    bool operator==(const ItemFavoritos&) const = default;
};

struct Manifesto {
    std::uint32_t formato = 1;
    std::string app;
    std::string computador;  // the raw computer name
    std::int64_t criado_em = 0;
    std::vector<Item> itens;  // in copy order
    std::vector<ItemFavoritos> favoritos;
    bool firefox = false;
    std::vector<Programa> programas;
    Ignorados ignorados;

    bool operator==(const Manifesto&) const = default;
};

namespace manifesto {

// The format this program writes, and the newest it reads.
inline constexpr std::uint32_t FORMATO = 1;

// The manifest's name in the package folder, and the name it is written under before it is
// moved into place: a folder holding only the second one is an unfinished package.
inline constexpr std::string_view NOME = "rezudiz.json";
inline constexpr std::string_view NOME_PARCIAL = "rezudiz.json.parcial";

// The largest manifest read: far above what any package needs, so that a hostile one cannot
// take the memory of the whole machine. An item takes about 240 bytes besides its path, so a
// million items whose paths are as long as Windows paths usually get (235 characters of a
// three-byte script) take under 1 GB; typical paths give a third of that.
inline constexpr std::uint64_t TAMANHO_MAXIMO = std::uint64_t{2} << 30;

// The manifest text: two-space indent, LF line ends, keys in field order, `modificado` left out
// when none and `versao` / `editor` when empty, no line break after the closing brace. Fails
// only for a text that is not valid UTF-8, which no reader could take back.
std::expected<std::string, ErroJson> manifesto_em_json(const Manifesto& manifesto);

// Strict reading of a whole manifest text. The error's texto() is the description followed by
// " at line N column M".
std::expected<Manifesto, json::ErroDeLeitura> manifesto_de_json(std::string_view texto);

// One of the nine names, byte-exact; otherwise the "unknown variant ..." description that lists
// them.
std::expected<Categoria, std::string> categoria_pelo_nome(std::string_view nome);

// The manifest of a complete package of a format this program reads; otherwise `pacote_invalido`
// with its localised reason, or `leitura` when the manifest is there but cannot be read.
std::expected<Manifesto, Erro> ler_pacote(const plataforma::Caminho& pasta);

}  // namespace manifesto

}  // namespace rezudiz
