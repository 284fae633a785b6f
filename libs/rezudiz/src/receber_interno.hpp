// What the plan, the receive and the report share beyond the rules of rezudiz/receber.hpp.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "copia_interno.hpp"
#include "plataforma/plataforma.hpp"
#include "rezudiz/manifesto.hpp"
#include "rezudiz/receber.hpp"

namespace rezudiz::receber::interno {

// Sizes come from the manifest: a hostile one must not wrap a total around.
inline std::uint64_t somar(std::uint64_t a, std::uint64_t b) {
    return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

// Where an item goes, when its path is safe and its category has a folder here.
std::optional<plataforma::Caminho> destino_aceito(const PastasDoPerfil& pastas, const Item& item);

// decidir_destino, hashing through the caller's buffer: the plan and the receive each take one
// for all their files, so a package of many small files does not map a buffer for each.
std::expected<Acao, Erro> decidir(const plataforma::Caminho& destino, std::uint64_t tamanho,
                                  std::string_view blake3, std::span<std::byte> buffer,
                                  const std::atomic<bool>& parar);

// The move report, in the current language: UTF-8, CRLF line ends.
std::string texto_do_relatorio(const Manifesto& manifesto, const Recebimento& recebimento);

// Whether anything at all has the name: a link counts as it is, never followed.
inline bool nome_tomado(const plataforma::Caminho& caminho) {
    return plataforma::metadados_sem_seguir(caminho).has_value();
}

// nome_livre from the n-th marked name on; `n` becomes that of the name answered.
plataforma::Caminho nome_livre_desde(const plataforma::Caminho& caminho, std::uint32_t& n);

// ---- the folders a receive gives names in

// A name given in a folder lasts only once that folder is synced: the folders a receive named
// files in (and made) wait here for it. The folders it makes itself are known by identity, so
// that those left empty go at its end, and only those.
class PastasDaRecepcao {
public:
    // Creates the folder and its missing ancestors, remembering each one made here.
    std::expected<void, plataforma::ErroSistema> criar(const plataforma::Caminho& pasta);

    // `nome` was given in its folder: that folder waits for a sync, and so does the folder
    // above each one this receive made, up to one that was already here.
    void nome_dado(const plataforma::Caminho& nome);

    // Syncs every folder waiting, deepest first.
    void sincronizar();

    // After sincronizar: the error of a sync that left `nome` not durable, or nothing.
    std::optional<plataforma::ErroSistema> falha_do_nome(const plataforma::Caminho& nome) const;

    // Removes the folders this receive made and left empty, deepest first.
    void apagar_as_vazias();

private:
    std::vector<plataforma::PastaCriada> criadas_;  // in the order they were made
    std::set<plataforma::Caminho> feitas_aqui_;
    std::set<plataforma::Caminho> garantidas_;  // known to be there; not made again
    std::set<plataforma::Caminho> esperando_;   // waiting for a sync
    std::map<plataforma::Caminho, plataforma::ErroSistema> falhas_;  // of the last sync

    // The folders whose sync `nome` needs: its own, and above each one made here.
    template <typename F>
    void pastas_do_nome(const plataforma::Caminho& nome, F&& com_a_pasta) const;
};

// ---- putting a file in place

// Every file the receive writes is written under a temporary name in its destination folder and
// takes its own name only once it is whole, durable and verified, by a move that replaces
// nothing. A receive ended at any moment (killed, the power cut) leaves no file cut short under a
// name of the user's; at most one batch of the copier's copies under such temporary names (the
// file being written among them), in the folders they were going to. The name is
// the product's own and holds nothing of the file's: hidden (the leading dot; the hidden
// attribute on Windows), ending in ".tmp", never read as the file or one of its marked names, and
// 36 characters whatever the file's name is: ".ulvane-trasmov-" + 16 hex digits + ".tmp".
inline constexpr std::string_view PREFIXO_TEMPORARIO = ".ulvane-trasmov-";
inline constexpr std::string_view SUFIXO_TEMPORARIO = ".tmp";

// A fresh temporary name in the folder of `alvo`.
plataforma::Caminho temporario_ao_lado(const plataforma::Caminho& alvo);

// A file of ours under a temporary name, known by its identity: removed when this goes away,
// unless it took its name. Only that file is ever removed, whatever has the name by then.
class Temporario {
public:
    Temporario(plataforma::Caminho caminho, plataforma::Identidade identidade)
        : caminho_(std::move(caminho)), identidade_(identidade) {}
    Temporario(Temporario&& outro) noexcept
        : caminho_(std::move(outro.caminho_)),
          identidade_(outro.identidade_),
          feito_(std::exchange(outro.feito_, true)) {}
    Temporario(const Temporario&) = delete;
    Temporario& operator=(const Temporario&) = delete;
    Temporario& operator=(Temporario&&) = delete;
    ~Temporario();

    // Gives the file the name of `alvo`, in the same folder, replacing nothing: a name taken
    // meanwhile fails as creating it would have.
    std::expected<void, plataforma::ErroSistema> dar_nome(const plataforma::Caminho& alvo);

private:
    plataforma::Caminho caminho_;
    plataforma::Identidade identidade_;
    bool feito_ = false;
};

// A verified copy under a temporary name beside its target.
struct CopiaAoLado {
    Copia copia;
    Temporario arquivo;
};

// A copy's error names the user's file, not the temporary it was written under.
Erro no_nome_do_arquivo(Erro erro, const plataforma::Caminho& temporario,
                        const plataforma::Caminho& alvo);

// The verified copy of `origem` into a fresh temporary file in the folder of `alvo`, which it
// makes once the source is open. Its error names `alvo`.
std::expected<CopiaAoLado, copia::FalhaDaCopia> copiar_ao_lado(const plataforma::Caminho& origem,
                                                               const plataforma::Caminho& alvo,
                                                               const std::atomic<bool>& parar,
                                                               const AvisarBytes& avisar_bytes);

// `texto` written under a temporary name in the folder of `alvo`, made durable, then given the
// name of `alvo`, replacing nothing; a failure at any step leaves nothing behind.
std::expected<void, plataforma::ErroSistema> gravar_ao_lado(const plataforma::Caminho& alvo,
                                                            std::string_view texto);

}  // namespace rezudiz::receber::interno
