// A real file system too small for what a test writes: a tmpfs mounted on a folder for the life
// of the object (Linux only; mounting needs root, as CI runs).
#pragma once

#ifdef __linux__

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "apoio_plataforma.hpp"

namespace apoio {

// A tmpfs of `bytes` mounted on `pasta` for the life of the object. The process first takes a
// mount namespace of its own where it may, so the mount cannot outlive it.
class DiscoPequeno {
public:
    DiscoPequeno(const p::Caminho& pasta, std::size_t bytes) : pasta_(pasta) {
        if (::unshare(CLONE_NEWNS) == 0)
            (void)::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        if (!p::criar_pastas(pasta)) {
            motivo_ = "the folder cannot be made";
            return;
        }
        const std::string opcoes = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", pasta.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opcoes.c_str()) != 0) {
            motivo_ = std::strerror(errno);
            return;
        }
        montado_ = true;
    }
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;
    ~DiscoPequeno() {
        if (montado_) ::umount2(pasta_.c_str(), MNT_DETACH);
    }

    bool montado() const { return montado_; }
    const std::string& motivo() const { return motivo_; }

private:
    p::Caminho pasta_;
    bool montado_ = false;
    std::string motivo_;
};

}  // namespace apoio

#endif
