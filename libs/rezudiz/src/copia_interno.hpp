// The verified copy as the package build and the receive run it over many files: copies of
// small files are flushed and read back in batches, a large file's read-back runs beside its
// writing. Each copy is still made durable and read back from the device before it counts, and
// a failed one says why it failed, for a caller that must tell the end of its whole operation
// from the failure of one file.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plataforma/plataforma.hpp"
#include "rezudiz/erro.hpp"
#include "rezudiz/pacote.hpp"

namespace rezudiz::copia {

// Why a verified copy failed.
enum class Causa : std::uint8_t {
    outra,
    origem,       // the source could not be opened or read: perhaps its drive is gone
    disco_cheio,  // the destination's volume, or this user's quota on it, is full
};

struct FalhaDaCopia {
    Erro erro;
    Causa causa = Causa::outra;
};

// How the copy's new file is made: as any file, or hidden, for a temporary name that is not yet
// the file's own (criar_novo_oculto).
enum class Criacao : std::uint8_t { visivel, oculta };

// copiar_conferindo, saying why it failed.
std::expected<Copia, FalhaDaCopia> copiar_conferindo(const plataforma::Caminho& origem,
                                                     const plataforma::Caminho& destino,
                                                     const std::atomic<bool>& parar,
                                                     const AvisarBytes& avisar_bytes,
                                                     Criacao criacao);

// The outcome of one copy: the verified copy, or why it failed (never `cancelado`).
using Desfecho = std::expected<Copia, FalhaDaCopia>;
using AoConcluir = std::function<void(Desfecho)>;

class Copiador {
public:
    // Write-back is started, and the read-back follows, a stretch at a time.
    static constexpr std::uint64_t TRECHO = 8 * pacote::PEDACO;
    // A file at least this large has its read-back run beside its writing, on a second thread.
    static constexpr std::uint64_t GRANDE = 4 * TRECHO;
    // How far a large file's writing may run ahead of its read-back. The writing of a larger
    // file must stop for the read-back, so its read-back waits for at least one stretch on the
    // device before the file is whole; a smaller one may be written and flushed whole first.
    static constexpr std::uint64_t ADIANTE = 8 * TRECHO;
    // Smaller copies wait for one flush and one read-back together, up to these counts.
    static constexpr std::size_t ARQUIVOS_POR_LOTE = 128;
    static constexpr std::uint64_t BYTES_POR_LOTE = 64 * pacote::PEDACO;

    explicit Copiador(const std::atomic<bool>& parar, Criacao criacao = Criacao::visivel);
    Copiador(const Copiador&) = delete;
    Copiador& operator=(const Copiador&) = delete;
    // Copies not yet concluded (after a failure of the caller's own) are removed, as a failed
    // copy is.
    ~Copiador();

    // Copies `origem` to `destino` as copiar_conferindo does, calling `avisar_bytes` after each
    // chunk written. A small file is left written but not yet flushed, for the batch; the
    // outcome of each copy reaches its `ao_concluir` once it is verified, always in the order
    // the copies were asked for. A cancel during this copy is the answer, and this copy is
    // removed; the copies written before it are concluded and told first. A failure with a
    // cause (the source, a full destination) is told at once, after those before it, so that
    // the caller can stop before it copies anything more.
    std::expected<void, Erro> copiar(const plataforma::Caminho& origem,
                                     const plataforma::Caminho& destino,
                                     const AvisarBytes& avisar_bytes, AoConcluir ao_concluir);

    // Flushes and reads back every copy still waiting, and tells their outcomes. It does not
    // stop for a cancel: a batch is small, and what was written before a cancel stays.
    void concluir();

private:
    struct Pendente;

    std::expected<void, Erro> copiar_grande(plataforma::Arquivo& fonte,
                                            const plataforma::Caminho& origem,
                                            const plataforma::Caminho& destino, Copia copia,
                                            const AvisarBytes& avisar_bytes,
                                            const AoConcluir& ao_concluir);
    void esperar(std::unique_ptr<Pendente> pendente);

    const std::atomic<bool>& parar_;
    Criacao criacao_;
    plataforma::BufferDeCopia buffer_;
    std::optional<plataforma::BufferDeCopia> buffer_da_releitura_;
    std::vector<std::unique_ptr<Pendente>> lote_;
    std::uint64_t bytes_do_lote_ = 0;
};

// Keeps the next files of a list asked of the device while one is worked on: small files read
// one after another wait for the device once each, asked together they share its queue.
class LeituraAdiantada {
public:
    static constexpr std::size_t ARQUIVOS_A_FRENTE = 32;
    // Larger files are read ahead by the system itself once their reading starts.
    static constexpr std::uint64_t ATE = pacote::PEDACO;

    // Before item `atual` of `total`: asks for the items up to ARQUIVOS_A_FRENTE past it, each
    // once, through `pedir(i)`.
    template <typename Pedir>
    void antes_de(std::size_t atual, std::size_t total, Pedir&& pedir) {
        const std::size_t ate = std::min(total, atual + ARQUIVOS_A_FRENTE);
        for (proximo_ = std::max(proximo_, atual); proximo_ < ate; ++proximo_) pedir(proximo_);
    }

private:
    std::size_t proximo_ = 0;
};

}  // namespace rezudiz::copia
