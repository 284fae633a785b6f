// A path the page sent, made absolute against the current folder, so that nothing the page
// writes can be read by a started program as a switch of its own.
#pragma once

#include <optional>

#include "rezudiz/caminho.hpp"

namespace nucleo {

// nullopt when the system cannot make it absolute (an empty path, for one).
std::optional<rezudiz::plataforma::Caminho> caminho_absoluto(
    const rezudiz::plataforma::Caminho& caminho);

}  // namespace nucleo
