// The move package: the verified copy of one file, the build of a whole package on the old PC,
// and the names and texts a package is made of (the receive reuses several of them).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rezudiz/caminho.hpp"
#include "rezudiz/erro.hpp"
#include "rezudiz/perfil.hpp"

namespace rezudiz {

namespace plataforma {
class Arquivo;
struct ErroSistema;
}  // namespace plataforma

struct Manifesto;

// The build's request, as the page sent it.
struct Pedido {
    std::vector<Categoria> categorias;  // in the page's order; the build takes a repeat once
    plataforma::Caminho destino;        // the folder the package folder is made in

    bool operator==(const Pedido&) const = default;
};

// One file that was not packaged (or, on the new PC, not received).
struct Falha {
    Categoria categoria = Categoria::area_de_trabalho;
    std::string relativo;
    std::string motivo;  // in the language current when the file failed

    bool operator==(const Falha&) const = default;
};

// One progress update. The build keeps one for its whole run and hands it out by reference.
struct Progresso {
    std::string etapa;  // always "copiando"
    std::uint64_t arquivos_feitos = 0;
    std::uint64_t arquivos_total = 0;
    std::uint64_t bytes_feitos = 0;
    std::uint64_t bytes_total = 0;
    std::string atual;  // relative path, "/" separators

    bool operator==(const Progresso&) const = default;
};

// The result of a finished build.
struct PacotePronto {
    std::string pasta;           // display text of the package folder
    std::uint64_t arquivos = 0;  // manifest items
    std::uint64_t bytes = 0;     // sum of their sizes as copied
    std::uint64_t favoritos = 0;
    std::uint64_t programas = 0;
    std::vector<Falha> falhas;  // in copy order

    bool operator==(const PacotePronto&) const = default;
};

// The result of one verified copy.
struct Copia {
    std::optional<std::int64_t> modificado;  // whole seconds since 1970; none before 1970
    std::string blake3;                      // 64 lower-case hex digits of the bytes copied
    std::uint64_t tamanho = 0;               // bytes read from the source and written
    // The file this copy created: a caller that still rejects the copy (the receive, when the
    // digest differs from the manifest's) removes it by this identity, never by name alone.
    plataforma::Identidade identidade;

    bool operator==(const Copia&) const = default;
};

// Called with the bytes of this file copied so far, after each chunk.
using AvisarBytes = std::function<void(std::uint64_t)>;

// Called before each file and after each chunk; it cannot fail the build.
using AvisarProgresso = std::function<void(const Progresso&)>;

namespace pacote {

// Both operations read and hash in chunks of this size.
inline constexpr std::size_t PEDACO = 1048576;

// The product's web address: the README's last line and what the shell's `sobre` answers.
inline constexpr std::string_view ENDERECO_DO_PRODUTO = "https://ulvane.example/trasmov";

// ---- the operations

// Builds the package on the old PC: checks, scan, free space (each file in whole allocation
// units of the destination, then a margin), folder, verified copies, bookmarks, programs list,
// README, and the manifest last. A file that cannot be copied is a Falha; a destination that
// fills up meanwhile ends the build with sem_espaco wherever the build first finds it full, at a
// copy or at one of the package's own files (the package folder then stays without a manifest,
// as after a cancel).
std::expected<PacotePronto, Erro> preparar_pacote(const PastasDoPerfil& pastas,
                                                  const Pedido& pedido,
                                                  const std::atomic<bool>& parar,
                                                  const AvisarProgresso& avisar_progresso);

// Copies `origem` to `destino`, which must not exist yet, hashing the bytes it writes; the copy
// is made durable, read back from the device and accepted only when both hashes agree. A failed
// copy leaves no file behind, and nothing that was already at `destino` is ever touched.
std::expected<Copia, Erro> copiar_conferindo(const plataforma::Caminho& origem,
                                             const plataforma::Caminho& destino,
                                             const std::atomic<bool>& parar,
                                             const AvisarBytes& avisar_bytes);

// BLAKE3 of the whole file as 64 lower-case hex digits; fails with `cancelado` or `leitura`.
std::expected<std::string, Erro> hash_do_arquivo(const plataforma::Caminho& caminho,
                                                 const std::atomic<bool>& parar);

// The same, read in chunks through the caller's buffer (PEDACO bytes for the usual chunks): an
// operation that hashes thousands of small files takes one buffer for all of them.
std::expected<std::string, Erro> hash_do_arquivo(const plataforma::Caminho& caminho,
                                                 std::span<std::byte> buffer,
                                                 const std::atomic<bool>& parar);

// Writes the whole buffer: short writes are completed, interrupted ones retried, and a write
// that takes nothing fails with "failed to write whole buffer".
std::expected<void, plataforma::ErroSistema> gravar_tudo(plataforma::Arquivo& arquivo,
                                                         std::span<const std::byte> dados);

// ---- names and texts

// "Ulvane Trasmov " and the program's version (ulvane/versao.hpp), the manifest's `app`.
std::string nome_do_app();

// The package folder's first-choice name: "Ulvane Trasmov - " + sanitised computer name + " - "
// + the date text.
std::string nome_da_pasta(std::string_view computador, std::string_view data);

// "2026-12-15 15h30" for whole seconds since 1970-01-01 00:00 UTC.
std::string carimbo_de_data(std::int64_t segundos);

// The place of a packaged file: <pacote>/arquivos/<category>/<parts of relativo>.
plataforma::Caminho caminho_no_pacote(const plataforma::Caminho& pacote, Categoria categoria,
                                      std::string_view relativo);

// The title, CRLF, as many "=" as the title is wide, CRLF, CRLF.
std::string titulo_sublinhado(std::string_view titulo);

// The README of a finished package, in the current language; UTF-8, CRLF line ends.
std::string escrever_leia_me(const Manifesto& manifesto);

// A path as text for a person or the page: what cannot be shown becomes U+FFFD.
std::string texto_do_caminho(plataforma::CaminhoView caminho);

}  // namespace pacote

}  // namespace rezudiz
