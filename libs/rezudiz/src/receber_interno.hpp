// What the plan, the receive and the report share beyond the rules of rezudiz/receber.hpp.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

}  // namespace rezudiz::receber::interno
