// The short commands' Sistema on Windows: Explorer, started without a shell, with one argument.
#pragma once

#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include "nucleo/aplicativo.hpp"

namespace nucleo {

// explorer.exe in the Windows folder, by its full path: never looked up along the search path.
std::u16string caminho_do_explorer();

// Starts the program with one argument through CreateProcessW; without `esperar_o_fim` the
// process is let go at once. The error is the system's text.
std::expected<void, std::string> iniciar_programa(std::u16string_view programa,
                                                  std::u16string_view argumento,
                                                  bool esperar_o_fim = false);

// The Sistema over any program in Explorer's place (tests start one of their own, and wait).
std::unique_ptr<Sistema> sistema_do_windows(std::u16string programa, bool esperar_o_fim);

}  // namespace nucleo
