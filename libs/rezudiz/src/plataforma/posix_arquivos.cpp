// Files on POSIX: descriptors, opening and creating, reading and writing, flushing, times,
// deleting by identity, folders, renaming and free space.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <new>
#include <utility>

#include "plataforma/posix_interno.hpp"

#ifdef ULVANE_FALHAS
#include "plataforma/falhas.hpp"
#endif

namespace rezudiz::plataforma {

using nativo::erro_errno;

namespace {

int descritor(const Arquivo& a) { return static_cast<int>(a.alca()); }

std::expected<Arquivo, ErroSistema> abrir(const Caminho& caminho, int modo) {
    int fd = ::open(caminho.c_str(), modo | O_CLOEXEC, 0666);
    if (fd < 0) return std::unexpected(erro_errno());
    return Arquivo(fd, caminho);
}

// The folder a name is looked up in: the open folder, or the current one for a bare name.
int onde(const Arquivo& pasta) { return pasta.aberto() ? descritor(pasta) : AT_FDCWD; }

// The folder of a path, held open, once the entry of that name in it is seen to be the regular
// file (or, with `tipo` S_IFDIR, the folder) of identity `quem`. What the caller then does to
// the name (unlink, rename) happens within this open folder, so nothing swapped in above it
// meanwhile can redirect it; the entry itself is described, never followed.
std::expected<Arquivo, ErroSistema> pasta_conferida(const Caminho& caminho, Identidade quem,
                                                    mode_t tipo = S_IFREG) {
    Arquivo pasta;
    if (auto mae = pasta_mae(caminho)) {
        auto aberta = abrir(*mae, O_RDONLY | O_DIRECTORY);
        if (!aberta) return std::unexpected(aberta.error());
        pasta = std::move(*aberta);
    }
    struct stat st;
    if (::fstatat(onde(pasta), nome_final(caminho).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::unexpected(erro_errno());
    Identidade ali{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    if (ali != quem || (st.st_mode & S_IFMT) != tipo)
        return std::unexpected(ErroSistema::sem_codigo(tipo == S_IFDIR
                                                           ? "another folder now has this name"
                                                           : "another file now has this name"));
    return pasta;
}

// renameat2 with RENAME_NOREPLACE inside one folder: 0, or the errno it failed with. In test
// builds the fault shim may answer in its place.
int renomear_exclusivo(int pasta, const Caminho& de, const Caminho& para,
                       [[maybe_unused]] const Caminho& caminho) {
#ifdef ULVANE_FALHAS
    if (auto falha = falhas::verificar(falhas::Operacao::renomear_sem_substituir, caminho))
        return falha->codigo.value_or(EINVAL);
#endif
    if (::renameat2(pasta, de.c_str(), pasta, para.c_str(), RENAME_NOREPLACE) == 0) return 0;
    return errno;
}

}  // namespace

Arquivo::Arquivo(Arquivo&& outro) noexcept
    : alca_(std::exchange(outro.alca_, -1)), caminho_(std::move(outro.caminho_)) {}

Arquivo& Arquivo::operator=(Arquivo&& outro) noexcept {
    if (this != &outro) {
        if (alca_ >= 0) ::close(static_cast<int>(alca_));
        alca_ = std::exchange(outro.alca_, -1);
        caminho_ = std::move(outro.caminho_);
    }
    return *this;
}

Arquivo::~Arquivo() {
    if (alca_ >= 0) ::close(static_cast<int>(alca_));
}

bool Arquivo::aberto() const { return alca_ >= 0; }

BufferDeCopia::BufferDeCopia(std::size_t tamanho) : tamanho_(tamanho) {
    if (tamanho_ == 0) return;
    void* paginas =
        ::mmap(nullptr, tamanho_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (paginas == MAP_FAILED) throw std::bad_alloc();
    dados_ = static_cast<std::byte*>(paginas);
    // A read into these pages may bypass the cache (ler_sem_cache); such a read must never run
    // while a fork copies a private mapping, so a child process gets none of these pages.
    (void)::madvise(dados_, tamanho_, MADV_DONTFORK);
}

BufferDeCopia::~BufferDeCopia() {
    if (dados_ != nullptr) ::munmap(dados_, tamanho_);
}

std::expected<Identidade, ErroSistema> identidade(Arquivo& arquivo) {
    struct stat st;
    if (::fstat(descritor(arquivo), &st) != 0) return std::unexpected(erro_errno());
    return Identidade{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::expected<void, ErroSistema> fechar(Arquivo& arquivo) {
    if (!arquivo.aberto()) return {};
    // Released first, so the descriptor is closed exactly once whatever close answers.
    int fd = static_cast<int>(arquivo.soltar());
    if (::close(fd) != 0 && errno != EINTR) return std::unexpected(erro_errno());
    return {};
}

namespace nativo {

std::expected<Arquivo, ErroSistema> abrir_leitura(const Caminho& caminho) {
    // O_NONBLOCK so that a FIFO does not hang the open; only a regular file is kept.
    auto a = abrir(caminho, O_RDONLY | O_NONBLOCK);
    if (!a) return a;
    struct stat st;
    if (::fstat(descritor(*a), &st) != 0) return std::unexpected(erro_errno());
    if (S_ISDIR(st.st_mode)) return std::unexpected(ErroSistema::de_codigo(EISDIR));
    if (!S_ISREG(st.st_mode)) return std::unexpected(nem_arquivo_nem_pasta());
    int flags = ::fcntl(descritor(*a), F_GETFL);
    if (flags >= 0) ::fcntl(descritor(*a), F_SETFL, flags & ~O_NONBLOCK);
    return a;
}

// A plain open: the pages a read could have come from were dropped by descartar_cache.
std::expected<Arquivo, ErroSistema> abrir_leitura_do_dispositivo(const Caminho& caminho) {
    return abrir_leitura(caminho);
}

std::expected<Arquivo, ErroSistema> criar_novo(const Caminho& caminho) {
    return abrir(caminho, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
}

// The temporary names given to it begin with a dot, which is what hides a file here.
std::expected<Arquivo, ErroSistema> criar_novo_oculto(const Caminho& caminho) {
    return criar_novo(caminho);
}

std::expected<Arquivo, ErroSistema> criar_ou_truncar(const Caminho& caminho) {
    return abrir(caminho, O_WRONLY | O_CREAT | O_TRUNC);
}

namespace {

// Where an uncached read left the file after its last, short read: some file systems refuse
// the next read from that unaligned offset instead of answering the end.
bool direto_no_fim(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    struct stat st;
    const off_t posicao = ::lseek(fd, 0, SEEK_CUR);
    return flags >= 0 && (flags & O_DIRECT) != 0 && posicao >= 0 && ::fstat(fd, &st) == 0 &&
           posicao >= st.st_size;
}

}  // namespace

std::expected<std::size_t, ErroSistema> ler(Arquivo& arquivo, std::span<std::byte> destino) {
    while (true) {
        ssize_t n = ::read(descritor(arquivo), destino.data(), destino.size());
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno == EINVAL && direto_no_fim(descritor(arquivo))) return 0;
        if (errno != EINTR) return std::unexpected(erro_errno());
    }
}

std::expected<std::size_t, ErroSistema> escrever(Arquivo& arquivo,
                                                 std::span<const std::byte> dados) {
    while (true) {
        ssize_t n = ::write(descritor(arquivo), dados.data(), dados.size());
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return std::unexpected(erro_errno());
    }
}

std::expected<void, ErroSistema> descarregar(Arquivo& arquivo) {
    if (::fsync(descritor(arquivo)) != 0) return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> descartar_cache(Arquivo& arquivo) {
    // Dirty pages would stay: this comes after the flush, when every page is clean.
    int erro = ::posix_fadvise(descritor(arquivo), 0, 0, POSIX_FADV_DONTNEED);
    if (erro != 0) return std::unexpected(ErroSistema::de_codigo(erro));
    return {};
}

std::expected<bool, ErroSistema> em_cache(Arquivo& arquivo, std::uint64_t inicio,
                                          std::uint64_t tamanho) {
    if (tamanho == 0) return false;
    const auto pagina = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t desde = inicio / pagina * pagina;
    const auto bytes = static_cast<std::size_t>(inicio + tamanho - desde);
    // Mapping pages is not reading them: a page that is not cached stays so.
    void* mapa = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, descritor(arquivo),
                        static_cast<off_t>(desde));
    if (mapa == MAP_FAILED) return std::unexpected(erro_errno());
    std::vector<unsigned char> residentes((bytes + pagina - 1) / pagina);
    const int feito = ::mincore(mapa, bytes, residentes.data());
    auto erro = erro_errno();
    ::munmap(mapa, bytes);
    if (feito != 0) return std::unexpected(std::move(erro));
    for (const unsigned char r : residentes)
        if ((r & 1) != 0) return true;
    return false;
}

// O_DIRECT is one of the flags an open file's status can take afterwards (fcntl F_SETFL); a
// file system without direct I/O refuses it there as it would at the open.
std::expected<bool, ErroSistema> ler_sem_cache(Arquivo& arquivo) {
    const int fd = descritor(arquivo);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return std::unexpected(erro_errno());
    if (::fcntl(fd, F_SETFL, flags | O_DIRECT) == 0) return true;
    auto erro = erro_errno();
    if (sem_leitura_direta(erro)) return false;
    return std::unexpected(std::move(erro));
}

// open(2): "EINVAL The filesystem does not support the O_DIRECT flag."
bool sem_leitura_direta(const ErroSistema& erro) { return erro.codigo == EINVAL; }

std::expected<Arquivo, ErroSistema> abrir_leitura_sequencial(const Caminho& caminho) {
    auto a = abrir_leitura(caminho);
    // Advice only: a file system that takes none is read all the same.
    if (a) (void)::posix_fadvise(descritor(*a), 0, 0, POSIX_FADV_SEQUENTIAL);
    return a;
}

std::expected<void, ErroSistema> comecar_gravacao(Arquivo& arquivo, std::uint64_t inicio,
                                                  std::uint64_t tamanho) {
    if (tamanho == 0) return {};
    if (::sync_file_range(descritor(arquivo), static_cast<off64_t>(inicio),
                          static_cast<off64_t>(tamanho), SYNC_FILE_RANGE_WRITE) != 0 &&
        errno != ESPIPE && errno != EINVAL)
        return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> esperar_gravacao(Arquivo& arquivo, std::uint64_t inicio,
                                                  std::uint64_t tamanho) {
    if (tamanho == 0) return {};
    constexpr unsigned TUDO =
        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    if (::sync_file_range(descritor(arquivo), static_cast<off64_t>(inicio),
                          static_cast<off64_t>(tamanho), TUDO) == 0)
        return {};
    // A file system without the call (some FUSE and network ones) is waited for by fdatasync.
    if (errno != ESPIPE && errno != EINVAL && errno != ENOSYS) return std::unexpected(erro_errno());
    if (::fdatasync(descritor(arquivo)) != 0) return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> descartar_cache_do_trecho(Arquivo& arquivo, std::uint64_t inicio,
                                                           std::uint64_t tamanho) {
    if (tamanho == 0) return {};
    int erro = ::posix_fadvise(descritor(arquivo), static_cast<off_t>(inicio),
                               static_cast<off_t>(tamanho), POSIX_FADV_DONTNEED);
    if (erro != 0) return std::unexpected(ErroSistema::de_codigo(erro));
    return {};
}

namespace {

// File systems whose syncfs ends with their own flush to the device (a journal commit and a
// drive cache flush). Elsewhere (FUSE ones such as ntfs-3g or exFAT, network ones) syncfs only
// hands the dirty pages over, and only each file's fsync asks for the flush.
bool syncfs_basta(int fd) {
    struct statfs s;
    if (::fstatfs(fd, &s) != 0) return false;
    switch (static_cast<unsigned long>(s.f_type)) {
        case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<bool> descarregar_sistemas_de_arquivos(std::span<Arquivo* const> arquivos) {
    std::vector<bool> feitos(arquivos.size(), false);
    std::vector<dev_t> sistemas(arquivos.size(), 0);
    std::vector<bool> conhecido(arquivos.size(), false);
    for (std::size_t i = 0; i < arquivos.size(); ++i) {
        struct stat st;
        if (::fstat(descritor(*arquivos[i]), &st) != 0) continue;
        sistemas[i] = st.st_dev;
        conhecido[i] = true;
    }
    for (std::size_t i = 0; i < arquivos.size(); ++i) {
        if (!conhecido[i] || feitos[i]) continue;
        bool ja_tentado = false;
        for (std::size_t j = 0; j < i && !ja_tentado; ++j)
            ja_tentado = conhecido[j] && sistemas[j] == sistemas[i];
        if (ja_tentado) continue;
        // For one file alone its own fsync is cheaper than flushing the whole file system.
        std::size_t quantos = 0;
        for (std::size_t j = i; j < arquivos.size(); ++j)
            quantos += conhecido[j] && sistemas[j] == sistemas[i];
        if (quantos < 2 || !syncfs_basta(descritor(*arquivos[i]))) continue;
        // The descriptor was opened before anything was written through any of these files, so
        // a write-back error of any of them since is reported here (Linux 5.8 and later).
        if (::syncfs(descritor(*arquivos[i])) != 0) continue;
        for (std::size_t j = i; j < arquivos.size(); ++j)
            if (conhecido[j] && sistemas[j] == sistemas[i]) feitos[j] = true;
    }
    return feitos;
}

void ler_adiantado(Arquivo& arquivo) {
    (void)::posix_fadvise(descritor(arquivo), 0, 0, POSIX_FADV_WILLNEED);
}

void ler_adiantado(const Caminho& caminho) {
    // As abrir_leitura opens: never blocking on a FIFO, and only a regular file is asked for.
    auto aberto = abrir(caminho, O_RDONLY | O_NONBLOCK);
    struct stat st;
    if (aberto && ::fstat(descritor(*aberto), &st) == 0 && S_ISREG(st.st_mode))
        nativo::ler_adiantado(*aberto);
}

#ifdef ULVANE_FALHAS
bool virar_byte(const Caminho& caminho, std::uint64_t posicao) {
    auto aberto = abrir(caminho, O_RDWR);
    if (!aberto) return false;
    const int fd = descritor(*aberto);
    unsigned char byte;
    const auto onde = static_cast<off_t>(posicao);
    if (::pread(fd, &byte, 1, onde) != 1) return false;
    byte = static_cast<unsigned char>(~byte);
    return ::pwrite(fd, &byte, 1, onde) == 1 && ::fdatasync(fd) == 0;
}
#endif

std::expected<Metadados, ErroSistema> informacoes(Arquivo& arquivo) {
    struct stat st;
    if (::fstat(descritor(arquivo), &st) != 0) return std::unexpected(erro_errno());
    return de_stat(st);
}

std::expected<void, ErroSistema> definir_modificacao(Arquivo& arquivo, Tempo quando) {
    std::int64_t desde_1970 = quando - TEMPO_1970;
    std::int64_t segundos = desde_1970 / TICKS_POR_SEGUNDO;
    std::int64_t resto = desde_1970 % TICKS_POR_SEGUNDO;
    if (resto < 0) resto += TICKS_POR_SEGUNDO, --segundos;
    timespec tempos[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(segundos), resto * 100}};
    if (::futimens(descritor(arquivo), tempos) != 0) return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> apagar_se_for(const Caminho& caminho, Identidade quem) {
    auto pasta = pasta_conferida(caminho, quem);
    if (!pasta) return std::unexpected(pasta.error());
    if (::unlinkat(onde(*pasta), nome_final(caminho).c_str(), 0) != 0)
        return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> renomear_sem_substituir(const Caminho& de, const Caminho& nome,
                                                         Identidade quem) {
    auto pasta = pasta_conferida(de, quem);
    if (!pasta) return std::unexpected(pasta.error());
    const int dentro = onde(*pasta);
    const Caminho antigo = nome_final(de);
    const int erro = renomear_exclusivo(dentro, antigo, nome, de);
    if (erro == 0) return {};
    if (erro != EINVAL && erro != ENOSYS) return std::unexpected(ErroSistema::de_codigo(erro));
    // A file system without the flag (NFS, some FUSE ones): a hard link is made only where the
    // name is free, and the temporary name then goes. Should that unlink fail, the file has its
    // name all the same and the old one is only a second name of the same file.
    if (::linkat(dentro, antigo.c_str(), dentro, nome.c_str(), 0) != 0)
        return std::unexpected(erro_errno());
    (void)::unlinkat(dentro, antigo.c_str(), 0);
    return {};
}

std::expected<Identidade, ErroSistema> identidade_sem_seguir(const Caminho& caminho) {
    struct stat st;
    if (::lstat(caminho.c_str(), &st) != 0) return std::unexpected(erro_errno());
    return Identidade{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::expected<void, ErroSistema> apagar_pasta_se_for(const Caminho& caminho, Identidade quem) {
    auto pasta = pasta_conferida(caminho, quem, S_IFDIR);
    if (!pasta) return std::unexpected(pasta.error());
    // Removes only an empty folder, and never a link (ENOTDIR).
    if (::unlinkat(onde(*pasta), nome_final(caminho).c_str(), AT_REMOVEDIR) != 0)
        return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> criar_pasta(const Caminho& caminho) {
    if (::mkdir(caminho.c_str(), 0777) != 0) return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> renomear_substituindo(const Caminho& de, const Caminho& para) {
    if (::rename(de.c_str(), para.c_str()) != 0) return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> sincronizar_pasta(const Caminho& pasta) {
    auto aberta = abrir(pasta, O_RDONLY | O_DIRECTORY);
    if (!aberta) return std::unexpected(aberta.error());
    // EINVAL and EROFS: this file system has no way to sync a folder, so nothing more is to do.
    if (::fsync(descritor(*aberta)) != 0 && errno != EINVAL && errno != EROFS)
        return std::unexpected(erro_errno());
    return fechar(*aberta);
}

std::vector<std::expected<void, ErroSistema>> sincronizar_pastas(std::span<const Caminho> pastas) {
    const std::size_t n = pastas.size();
    std::vector<std::expected<void, ErroSistema>> resultados(n);
    std::vector<Arquivo> abertas(n);
    std::vector<dev_t> sistemas(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        auto aberta = abrir(pastas[i], O_RDONLY | O_DIRECTORY);
        struct stat st;
        if (aberta && ::fstat(descritor(*aberta), &st) != 0) aberta = std::unexpected(erro_errno());
        if (!aberta) {
            resultados[i] = std::unexpected(aberta.error());
            continue;
        }
        sistemas[i] = st.st_dev;
        abertas[i] = std::move(*aberta);
    }
    std::vector<bool> feitas(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (!abertas[i].aberto() || feitas[i]) continue;
        std::size_t quantas = 0;
        for (std::size_t j = i; j < n; ++j)
            quantas += abertas[j].aberto() && sistemas[j] == sistemas[i];
        // For one folder alone its own fsync is cheaper than flushing the whole file system.
        if (quantas < 2 || !syncfs_basta(descritor(abertas[i]))) continue;
        if (::syncfs(descritor(abertas[i])) != 0) continue;
        for (std::size_t j = i; j < n; ++j)
            if (abertas[j].aberto() && sistemas[j] == sistemas[i]) feitas[j] = true;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!abertas[i].aberto()) continue;
        // EINVAL and EROFS: this file system has no way to sync a folder.
        if (!feitas[i] && ::fsync(descritor(abertas[i])) != 0 && errno != EINVAL && errno != EROFS)
            resultados[i] = std::unexpected(erro_errno());
        if (auto fechada = fechar(abertas[i]); !fechada && resultados[i]) resultados[i] = fechada;
    }
    return resultados;
}

std::expected<std::uint64_t, ErroSistema> espaco_livre(const Caminho& pasta) {
    struct statvfs s;
    if (::statvfs(pasta.c_str(), &s) != 0) return std::unexpected(erro_errno());
    return static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize;
}

}  // namespace nativo

}  // namespace rezudiz::plataforma
