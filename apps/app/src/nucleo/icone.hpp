// The default window icon, read from the program file's own icon resource (Windows).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace nucleo {

struct IconeRgba {
    std::vector<std::uint8_t> rgba;  // R, G, B, A per pixel, rows top-down
    std::uint32_t largura = 0;
    std::uint32_t altura = 0;
};

inline constexpr int ICONE_DO_APLICATIVO = 32512;

// The size asked of the system: the large-icon metrics, each below 1 read as 32.
std::pair<int, int> tamanho_do_icone(int largura_do_sistema, int altura_do_sistema);

#ifdef _WIN32
// Icon resource 32512 of this program at the system's large-icon size; nothing when it cannot be
// had (no resource, a monochrome icon, a failed read). Every handle is released.
std::optional<IconeRgba> icone_padrao();

// The same for any icon resource of this program.
std::optional<IconeRgba> icone_do_recurso(int id);
#endif

}  // namespace nucleo
