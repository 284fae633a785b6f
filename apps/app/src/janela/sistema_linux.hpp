// The short commands' side of the desktop on Linux: the file manager shows a folder, or a file
// selected in its folder, and the browser opens the product's address.
#pragma once

#include <memory>

#include "nucleo/aplicativo.hpp"

namespace janela {

// Through the freedesktop FileManager1 D-Bus interface when a file manager offers it, otherwise
// GIO's default handler for the folder's file:// URI. A path only ever travels as one URI, never
// through a shell, and a file is only ever shown: its folder is what gets opened.
std::unique_ptr<nucleo::Sistema> sistema_do_linux();

}  // namespace janela
