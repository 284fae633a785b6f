// What the posix_*.cpp files share. This is the Linux stand-in of the layer: the same
// operations on POSIX calls. There is no registry (every key is missing), and a FIFO, socket or
// device is an entry that cannot be read, so that nothing above ever blocks opening one.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <expected>
#include <optional>

#include "plataforma/nativo.hpp"

namespace rezudiz::plataforma::nativo {

inline ErroSistema erro_errno() { return ErroSistema::de_codigo(errno); }

inline ErroSistema nem_arquivo_nem_pasta() {
    return ErroSistema::sem_codigo("entry is not a file, folder or link");
}

// tmpfs and btrfs keep 64-bit seconds, far past the centuries a FILETIME holds: such a time has
// no value here, as if it could not be read.
std::optional<Tempo> tempo_de(const timespec& t);

// The metadata of a stat result; a FIFO, socket or device is nem_arquivo_nem_pasta.
std::expected<Metadados, ErroSistema> de_stat(const struct stat& st);

}  // namespace rezudiz::plataforma::nativo
