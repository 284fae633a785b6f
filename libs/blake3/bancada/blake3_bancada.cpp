// Hashes one file the way the verified copy reads: 1 MiB at a time into one buffer, each piece fed
// to the hasher. Prints the hash text; the benchmark script times the run.
//
//   blake3_bancada FILE [portavel|sse41|avx2]
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "blake3/blake3.hpp"

namespace {

constexpr std::size_t TAMANHO_DA_LEITURA = 1 << 20;

bool escolher(std::string_view nome) {
    if (nome == "portavel") return blake3::usar_implementacao(blake3::Implementacao::portavel);
    if (nome == "sse41") return blake3::usar_implementacao(blake3::Implementacao::sse41);
    if (nome == "avx2") return blake3::usar_implementacao(blake3::Implementacao::avx2);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [portavel|sse41|avx2]\n", argv[0]);
        return 2;
    }
    if (argc == 3 && !escolher(argv[2])) {
        std::fprintf(stderr, "%s: implementation %s not available here\n", argv[0], argv[2]);
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], std::strerror(errno));
        return 1;
    }
    // Page-aligned, as the verified copy's buffer: the kernel's copy into a misaligned buffer is
    // markedly slower on some processors, and that would be measured instead of the hash.
    std::unique_ptr<std::byte, decltype(&std::free)> buffer(
        static_cast<std::byte*>(std::aligned_alloc(4096, TAMANHO_DA_LEITURA)), &std::free);
    if (!buffer) return 1;
    std::memset(buffer.get(), 0, TAMANHO_DA_LEITURA);
    blake3::Hasher hasher;
    for (;;) {
        const ssize_t lidos = read(fd, buffer.get(), TAMANHO_DA_LEITURA);
        if (lidos < 0 && errno == EINTR) continue;
        if (lidos < 0) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], std::strerror(errno));
            return 1;
        }
        if (lidos == 0) break;
        hasher.atualizar(buffer.get(), static_cast<std::size_t>(lidos));
    }
    close(fd);
    std::printf("%s\n", hasher.finalizar_hex().c_str());
    return 0;
}
