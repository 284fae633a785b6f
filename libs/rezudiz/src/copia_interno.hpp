// What the receive uses of the verified copy beyond rezudiz/pacote.hpp: why a copy failed, and a
// copy whose new file is hidden.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>

#include "plataforma/plataforma.hpp"
#include "rezudiz/erro.hpp"
#include "rezudiz/pacote.hpp"

namespace rezudiz::pacote::interno {

// Why a verified copy failed, for a caller that must tell the end of its whole operation from
// the failure of one file.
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

}  // namespace rezudiz::pacote::interno
