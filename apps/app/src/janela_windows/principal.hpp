// The program's start on Windows: the message language, the context built on its 8 MiB
// start-up thread, WebView2's loader, the core, and the window `main` until it is closed.
#pragma once

#include <string_view>

namespace janela_windows {

// The process's exit status: 0 once the window was closed; 101 with a report when the program
// could not start (or its page's process failed).
int executar();

// Writes the report to standard error and, when there is none to write to (a window program
// started from Explorer), shows it in a message box too. Returns 101.
int falhar(std::string_view relatorio);

}  // namespace janela_windows
