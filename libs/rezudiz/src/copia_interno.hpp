// The verified copy as the package build and the receive run it over many files: copies of
// small files are flushed and read back in batches, a large file's read-back runs beside its
// writing. Each copy is still made durable and read back from the device before it counts.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plataforma/plataforma.hpp"
#include "rezudiz/pacote.hpp"

namespace rezudiz::pacote {

// Told the outcome of one copy: the verified copy, or why it failed (never `cancelado`).
using AoConcluir = std::function<void(std::expected<Copia, Erro>)>;

class Copiador {
public:
    explicit Copiador(const std::atomic<bool>& parar);
    Copiador(const Copiador&) = delete;
    Copiador& operator=(const Copiador&) = delete;
    // Copies not yet concluded are removed, as a failed copy is.
    ~Copiador();

    // Copies `origem` to `destino` as copiar_conferindo does, calling `avisar_bytes` after each
    // chunk written. A small file is left written but not yet flushed, for the batch; the
    // outcome of each copy reaches its `ao_concluir` once it is verified, always in the order
    // the copies were asked for. A cancel, here or in the batch concluded meanwhile, is the
    // answer; no `ao_concluir` is then called for the copies it cut short, and they are removed.
    std::expected<void, Erro> copiar(const plataforma::Caminho& origem,
                                     const plataforma::Caminho& destino,
                                     const AvisarBytes& avisar_bytes, AoConcluir ao_concluir);

    // Flushes and reads back every copy still waiting, and tells their outcomes.
    std::expected<void, Erro> concluir();

    // Whether a copy still waiting writes to a file in `pasta` whose name starts with `inicio`.
    bool pendente(plataforma::CaminhoView pasta, plataforma::CaminhoView inicio) const;

private:
    struct Pendente;

    std::expected<void, Erro> copiar_grande(plataforma::Arquivo& fonte,
                                            const plataforma::Caminho& origem,
                                            const plataforma::Caminho& destino, Copia copia,
                                            const AvisarBytes& avisar_bytes,
                                            const AoConcluir& ao_concluir);
    void esperar(std::unique_ptr<Pendente> pendente);

    const std::atomic<bool>& parar_;
    plataforma::BufferDeCopia buffer_;
    std::optional<plataforma::BufferDeCopia> buffer_da_releitura_;
    std::vector<std::unique_ptr<Pendente>> lote_;
    std::uint64_t bytes_do_lote_ = 0;
};

}  // namespace rezudiz::pacote
