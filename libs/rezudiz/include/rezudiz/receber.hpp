// The new PC's side of a move: the preview of what receiving a package would do, the receive
// itself with its conflict names and report, and the rules both share. The manifest comes from
// another computer and is outside input: every path in it is checked before it names anything
// here, and nothing that exists is ever replaced or deleted.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rezudiz/caminho.hpp"
#include "rezudiz/erro.hpp"
#include "rezudiz/manifesto.hpp"
#include "rezudiz/pacote.hpp"
#include "rezudiz/perfil.hpp"
#include "rezudiz/programas.hpp"

namespace rezudiz {

// What receiving does with one packaged file.
struct Acao {
    enum class Tipo : std::uint8_t {
        copiar,      // nothing holds the name: copied under its own name
        ja_existe,   // an identical file is there, under the name or one of its marked names
        outro_nome,  // a different file holds the name: copied under `nome`
    };

    Tipo tipo = Tipo::copiar;
    std::string nome;  // outro_nome only: the new file name alone, no folder

    static Acao copiar() { return {Tipo::copiar, {}}; }
    static Acao ja_existe() { return {Tipo::ja_existe, {}}; }
    static Acao outro_nome(std::string nome) { return {Tipo::outro_nome, std::move(nome)}; }

    // "copiar", "ja_existe" or "outro_nome": the variant's name, the JSON tag.
    std::string_view nome_do_tipo() const;

    bool operator==(const Acao&) const = default;
};

// One step of the plan, for one packaged file.
struct Passo {
    Categoria categoria = Categoria::area_de_trabalho;
    std::string relativo;       // as in the manifest, "/" separators
    std::uint64_t tamanho = 0;  // as listed in the manifest
    Acao acao;

    bool operator==(const Passo&) const = default;
};

// The receive plan: what receiving would do, computed without writing anything.
struct Ensaio {
    std::string computador;  // the old PC's name, from the manifest
    std::int64_t criado_em = 0;
    std::vector<Passo> passos;  // manifest order; refused items have none
    std::uint64_t novos = 0;
    std::uint64_t iguais = 0;
    std::uint64_t outro_nome = 0;
    std::uint64_t bytes = 0;      // what would be copied (copiar and outro_nome)
    std::uint64_t inseguros = 0;  // items refused for their path or category
    std::vector<ItemFavoritos> favoritos;
    bool firefox = false;
    std::vector<Programa> programas_faltando;
    std::uint64_t programas_instalados = 0;

    bool operator==(const Ensaio&) const = default;
};

// One file saved under a marked name.
struct Renomeado {
    std::string relativo;
    std::string novo_nome;  // the last component only

    bool operator==(const Renomeado&) const = default;
};

// The result of a receive.
struct Recebimento {
    std::uint64_t copiados = 0;  // copied and verified, marked names included
    std::uint64_t iguais = 0;
    std::vector<Renomeado> renomeados;
    std::uint64_t bytes = 0;    // bytes actually copied
    std::vector<Falha> falhas;  // files (then bookmark files) not received, in manifest order
    std::vector<std::string> favoritos;  // display paths of the bookmark files copied
    std::vector<Programa> programas_faltando;
    std::string relatorio;  // display path of the report; empty when none could be written

    bool operator==(const Recebimento&) const = default;
};

namespace receber {

// ---- the operations

// What receiving the package would do with each file, and the programs missing here. Reads the
// destination folders and hashes same-size files; writes, creates and removes nothing.
std::expected<Ensaio, Erro> ensaiar(const plataforma::Caminho& pacote, const PastasDoPerfil& pastas,
                                    const std::atomic<bool>& parar);

// Receives the package into this user's folders: every file decided again, copied under a hidden
// temporary name beside its target, verified against the manifest's digest and only then given
// its name; bookmark files into their folder; the report into Documents. Nothing that exists is
// replaced; only files this receive created are ever removed (a damaged copy, a failed copy or
// report). A package that goes away (nao_existe) or a destination that fills up (sem_espaco)
// ends the receive as a cancel does: what arrived stays.
std::expected<Recebimento, Erro> receber_pacote(const plataforma::Caminho& pacote,
                                                const PastasDoPerfil& pastas,
                                                const std::atomic<bool>& parar,
                                                const AvisarProgresso& avisar_progresso);

// ---- the rules the plan and the receive share

// Whether a `relativo` from a manifest may name anything here: not empty, no leading "/", no
// empty, "." or ".." part, no NUL, ":" or "\". Also refused: parts made only of spaces (empty to
// Win32, which strips trailing spaces), control characters, the bidirectional embedding,
// override and isolate characters that make a name show as another ("foto<RLO>gpj.exe"), and
// names or paths longer than Windows allows (255 and 32767 UTF-16 units).
bool caminho_seguro(std::string_view relativo);

// The category's destination folder with each "/"-separated part of `relativo` appended; none
// when the category has no destination folder. The caller checks caminho_seguro first.
std::optional<plataforma::Caminho> destino_do_item(const PastasDoPerfil& pastas,
                                                   Categoria categoria, std::string_view relativo);

// The one decision the plan and the receive both make for a file: `copiar` when nothing can be
// read at the destination, `ja_existe` when an identical file is there or under a marked name of
// any language, else `outro_nome` with the current language's first free marked name.
std::expected<Acao, Erro> decidir_destino(const plataforma::Caminho& destino, std::uint64_t tamanho,
                                          std::string_view blake3, const std::atomic<bool>& parar);

// A regular file of exactly `tamanho` bytes whose BLAKE3 text equals `blake3` byte for byte.
// Unreadable metadata is a plain no; a failed hash is its `leitura` or `cancelado`.
std::expected<bool, Erro> ja_esta_igual(const plataforma::Caminho& caminho, std::uint64_t tamanho,
                                        std::string_view blake3, const std::atomic<bool>& parar);

// The path with its file name marked as coming from the old PC in `idioma`: "foto.jpg" gives
// "foto (PC antigo).jpg" for n = 1 and "foto (PC antigo 2).jpg" for n = 2. The name is split at
// its last dot unless that dot is its first character; a path without a file name gets the
// current language's "arquivo-sem-nome" appended.
plataforma::Caminho nome_com_marca(std::string_view idioma, const plataforma::Caminho& caminho,
                                   std::uint32_t n);

// The first marked name of the path, in the current language, that nothing holds yet.
plataforma::Caminho nome_livre(const plataforma::Caminho& caminho);

// A file name as text: what cannot be represented (unpaired surrogates, bytes that are not
// UTF-8) becomes U+FFFD.
std::string texto_do_nome(plataforma::CaminhoView nome);

}  // namespace receber

}  // namespace rezudiz
