// The little of the system that the application asks through the engine, besides its
// operations: the environment, the user's languages, what a path leads to, and a system error
// code in words. Everything else of the OS layer stays inside the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rezudiz/caminho.hpp"

namespace rezudiz::plataforma {

// nullopt when undefined; an empty value stays empty. Names are case-insensitive on Windows.
std::optional<Caminho> variavel(CaminhoView nome);
#ifdef _WIN32
std::optional<Caminho> variavel(std::string_view nome_utf8);
#endif

// The user's preferred UI languages as tags ("pt-BR"); empty when they cannot be had.
std::vector<std::string> idiomas_preferidos();

// The names of a GetUserPreferredUILanguages buffer (parted by NULs, ended by an extra NUL):
// empty pieces and pieces that are not valid UTF-16 are dropped.
std::vector<std::string> idiomas_da_lista(std::u16string_view lista);

// What a path leads to, links followed: nothing whose metadata can be read (for whatever
// reason), a folder, or something else.
enum class Alvo { nenhum, pasta, outro };
Alvo alvo(const Caminho& caminho);

// A system error code (GetLastError on Windows, errno on POSIX) in words: the system's message
// followed by " (os error N)".
std::string texto_do_codigo(std::int32_t codigo);

}  // namespace rezudiz::plataforma
