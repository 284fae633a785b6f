// The Linux stand-in of the layer: the same operations on POSIX calls. There is no registry
// (every key is missing), and a FIFO, socket or device is an entry that cannot be read, so that
// nothing above ever blocks opening one.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "plataforma/nativo.hpp"

namespace rezudiz::plataforma {

namespace {

// Implements the platform operations on Linux by turning each request into one or a few system
// calls and each failure into an ErroSistema value. Paths become Arquivo objects that own one
// descriptor, and the reading, writing, flushing and time calls borrow that descriptor until
// fechar or the destructor closes it. Raw stat results pass through de_stat and tempo_de, so
// listings, path queries and open files describe an entry alike. For content to last, data is
// written, then flushed, and the folder is synced after a create or rename. The error code is
// taken from errno straight after the failing call, before another call can overwrite it.
ErroSistema erro_errno() { return ErroSistema::de_codigo(errno); }

ErroSistema nem_arquivo_nem_pasta() {
    return ErroSistema::sem_codigo("entry is not a file, folder or link");
}

// tmpfs and btrfs keep 64-bit seconds, far past the centuries a FILETIME holds: such a time has
// no value here, as if it could not be read.
std::optional<Tempo> tempo_de(const timespec& t) {
    // A tick is 100 ns counted from the FILETIME epoch, so TEMPO_1970 shifts the Unix origin and
    // the last two digits of tv_nsec are dropped. A time before 1970 has negative seconds but
    // positive nanoseconds: {-1, 999999900} gives -10000000 + 9999999, one tick before 1970.
    Tempo tempo = 0;
    if (__builtin_mul_overflow(static_cast<Tempo>(t.tv_sec), TICKS_POR_SEGUNDO, &tempo) ||
        __builtin_add_overflow(tempo, t.tv_nsec / 100 + TEMPO_1970, &tempo))
        return std::nullopt;
    return tempo;
}

// An unrepresentable time leaves modificado empty without failing the entry. The size is filled in
// for regular files alone, since st_size of a folder or link is not content. The link branch is
// reached only from callers that used a no-follow stat.
std::expected<Metadados, ErroSistema> de_stat(const struct stat& st) {
    Metadados m;
    m.modificado = tempo_de(st.st_mtim);
    if (S_ISDIR(st.st_mode)) {
        m.tipo = Tipo::pasta;
        m.atributos = ATRIBUTO_PASTA;
    } else if (S_ISLNK(st.st_mode)) {
        m.tipo = Tipo::link;
        m.atributos = ATRIBUTO_REPARSE;
        m.etiqueta = ETIQUETA_LINK_SIMBOLICO;
    } else if (S_ISREG(st.st_mode)) {
        m.tipo = Tipo::arquivo;
        m.tamanho = static_cast<std::uint64_t>(st.st_size);
    } else {
        return std::unexpected(nem_arquivo_nem_pasta());
    }
    return m;
}

int descritor(const Arquivo& a) { return static_cast<int>(a.alca()); }

// O_CLOEXEC keeps the descriptor out of programs started by exec. The 0666 mode matters only with
// O_CREAT, and the process umask still trims it. The returned Arquivo owns the descriptor, so an
// early return in a caller closes it.
std::expected<Arquivo, ErroSistema> abrir(const Caminho& caminho, int modo) {
    int fd = ::open(caminho.c_str(), modo | O_CLOEXEC, 0666);
    if (fd < 0) return std::unexpected(erro_errno());
    return Arquivo(fd, caminho);
}

}  // namespace

// ---- errors

ErroSistema ErroSistema::ultimo() { return erro_errno(); }

// An error made by sem_codigo holds no code, so it compares unequal here and in the other code
// tests below.
bool ErroSistema::nao_existe() const { return codigo == ENOENT; }

bool ErroSistema::ja_existe() const { return codigo == EEXIST; }

bool ErroSistema::fim_da_lista() const { return false; }

bool ErroSistema::interrompido() const { return codigo == EINTR; }

// With a code, the result reads like "No such file or directory (os error 2)"; without one, the
// description is returned as it stands.
std::string texto_do_erro(const ErroSistema& erro) {
    if (!erro.codigo) return erro.descricao;
    char buffer[512] = {};
    // The GNU strerror_r returns the text, which may or may not live in the buffer.
    const char* texto = strerror_r(*erro.codigo, buffer, sizeof buffer);
    return std::string(texto) + " (os error " + std::to_string(*erro.codigo) + ")";
}

// ---- files

Arquivo::Arquivo(Arquivo&& outro) noexcept
    : alca_(std::exchange(outro.alca_, -1)), caminho_(std::move(outro.caminho_)) {}

// The descriptor already held is closed before the new one is taken, and the source is left at -1
// so that two objects never close the same number. Without the self-check, an object assigned to
// itself would keep a descriptor it had just closed.
Arquivo& Arquivo::operator=(Arquivo&& outro) noexcept {
    if (this != &outro) {
        if (alca_ >= 0) ::close(static_cast<int>(alca_));
        alca_ = std::exchange(outro.alca_, -1);
        caminho_ = std::move(outro.caminho_);
    }
    return *this;
}

// A close error is lost here; a caller that must learn of one calls fechar first, which leaves
// nothing for the destructor. Zero is a valid descriptor, hence the test for >= 0.
Arquivo::~Arquivo() {
    if (alca_ >= 0) ::close(static_cast<int>(alca_));
}

bool Arquivo::aberto() const { return alca_ >= 0; }

BufferDeCopia::BufferDeCopia(std::size_t tamanho) : tamanho_(tamanho) {
    // mmap rejects a length of zero, so an empty buffer maps nothing and the destructor has
    // nothing to unmap.
    if (tamanho_ == 0) return;
    void* paginas =
        ::mmap(nullptr, tamanho_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (paginas == MAP_FAILED) throw std::bad_alloc();
    dados_ = static_cast<std::byte*>(paginas);
}

BufferDeCopia::~BufferDeCopia() {
    if (dados_ != nullptr) ::munmap(dados_, tamanho_);
}

// Device and inode together name the file itself, not its path: two hard links give the same
// identity, and a rename within the file system keeps it.
std::expected<Identidade, ErroSistema> identidade(Arquivo& arquivo) {
    struct stat st;
    if (::fstat(descritor(arquivo), &st) != 0) return std::unexpected(erro_errno());
    return Identidade{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::expected<void, ErroSistema> fechar(Arquivo& arquivo) {
    if (!arquivo.aberto()) return {};
    // Released first, so the descriptor is closed exactly once whatever close answers.
    int fd = static_cast<int>(arquivo.soltar());
    // Linux has already released the descriptor when close reports EINTR, so that counts as
    // closed; a retry could close a descriptor another thread has just been given.
    if (::close(fd) != 0 && errno != EINTR) return std::unexpected(erro_errno());
    return {};
}

Caminho para_o_sistema(const Caminho& caminho) { return caminho; }

namespace nativo {

// Only a failure to open the folder fails the whole call. An entry that cannot be described, such
// as one removed between readdir and fstatat, stays in the list with its own error.
std::expected<std::vector<Entrada>, ErroSistema> listar(const Caminho& pasta) {
    DIR* d = ::opendir(pasta.c_str());
    if (d == nullptr) return std::unexpected(erro_errno());
    std::vector<Entrada> entradas;
    while (true) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (e == nullptr) break;  // the end, or a failure: either way the listing is over
        std::string_view nome = e->d_name;
        if (nome == "." || nome == "..") continue;
        struct stat st;
        std::expected<Metadados, ErroSistema> m = std::unexpected(ErroSistema{});
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            m = de_stat(st);
        else
            m = std::unexpected(erro_errno());
        // The name is copied into a Caminho here because the dirent it points into may be
        // overwritten by the next readdir.
        entradas.push_back({Caminho(nome), std::move(m)});
    }
    ::closedir(d);
    return entradas;
}

std::expected<Metadados, ErroSistema> metadados_sem_seguir(const Caminho& caminho) {
    struct stat st;
    if (::lstat(caminho.c_str(), &st) != 0) return std::unexpected(erro_errno());
    return de_stat(st);
}

std::expected<Metadados, ErroSistema> metadados(const Caminho& caminho) {
    struct stat st;
    if (::stat(caminho.c_str(), &st) != 0) return std::unexpected(erro_errno());
    return de_stat(st);
}

std::expected<Arquivo, ErroSistema> abrir_leitura(const Caminho& caminho) {
    // O_NONBLOCK so that a FIFO does not hang the open; only a regular file is kept.
    auto a = abrir(caminho, O_RDONLY | O_NONBLOCK);
    if (!a) return a;
    struct stat st;
    if (::fstat(descritor(*a), &st) != 0) return std::unexpected(erro_errno());
    // Linux lets a folder be opened read-only, so it has to be refused here. The type is checked
    // on the descriptor rather than the path, so the file checked is the very one returned.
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

// O_EXCL makes the check and the creation one step: if the name is taken, even by a dangling link,
// the call fails with EEXIST, which ja_existe recognises.
std::expected<Arquivo, ErroSistema> criar_novo(const Caminho& caminho) {
    return abrir(caminho, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
}

std::expected<Arquivo, ErroSistema> criar_ou_truncar(const Caminho& caminho) {
    return abrir(caminho, O_WRONLY | O_CREAT | O_TRUNC);
}

// May return fewer bytes than asked for; zero means the end of the file when destino is not empty.
// A read interrupted before any byte arrived is repeated.
std::expected<std::size_t, ErroSistema> ler(Arquivo& arquivo, std::span<std::byte> destino) {
    while (true) {
        ssize_t n = ::read(descritor(arquivo), destino.data(), destino.size());
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return std::unexpected(erro_errno());
    }
}

// May write only part of dados, so the caller must go on from the returned count.
std::expected<std::size_t, ErroSistema> escrever(Arquivo& arquivo,
                                                 std::span<const std::byte> dados) {
    while (true) {
        ssize_t n = ::write(descritor(arquivo), dados.data(), dados.size());
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return std::unexpected(erro_errno());
    }
}

// Covers the file's data and metadata, but not its name in the folder, which sincronizar_pasta
// handles.
std::expected<void, ErroSistema> descarregar(Arquivo& arquivo) {
    if (::fsync(descritor(arquivo)) != 0) return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> descartar_cache(Arquivo& arquivo) {
    // Dirty pages would stay: this comes after the flush, when every page is clean.
    int erro = ::posix_fadvise(descritor(arquivo), 0, 0, POSIX_FADV_DONTNEED);
    // posix_fadvise returns its error number and leaves errno alone, so erro_errno would report
    // the wrong failure.
    if (erro != 0) return std::unexpected(ErroSistema::de_codigo(erro));
    return {};
}

std::expected<Metadados, ErroSistema> informacoes(Arquivo& arquivo) {
    struct stat st;
    if (::fstat(descritor(arquivo), &st) != 0) return std::unexpected(erro_errno());
    return de_stat(st);
}

std::expected<void, ErroSistema> definir_modificacao(Arquivo& arquivo, Tempo quando) {
    std::int64_t desde_1970 = quando - TEMPO_1970;
    std::int64_t segundos = desde_1970 / TICKS_POR_SEGUNDO;
    std::int64_t resto = desde_1970 % TICKS_POR_SEGUNDO;
    // Division rounds towards zero, but tv_nsec must not be negative. One tick before 1970 gives 0
    // seconds and -1 ticks, which becomes -1 seconds and 9999999 ticks, or 999999900 ns.
    // UTIME_OMIT below leaves the access time untouched.
    if (resto < 0) resto += TICKS_POR_SEGUNDO, --segundos;
    timespec tempos[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(segundos), resto * 100}};
    if (::futimens(descritor(arquivo), tempos) != 0) return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> apagar_se_for(const Caminho& caminho, Identidade quem) {
    // The entry is checked and unlinked within one open folder, so nothing swapped in above it
    // meanwhile can redirect the unlink; the entry itself is described, never followed.
    Arquivo pasta;
    int onde = AT_FDCWD;
    if (auto mae = pasta_mae(caminho)) {
        auto aberta = abrir(*mae, O_RDONLY | O_DIRECTORY);
        if (!aberta) return std::unexpected(aberta.error());
        pasta = std::move(*aberta);
        // onde only borrows the number; pasta must live until the unlink, or the descriptor would
        // be closed under it. With no parent folder in the path, AT_FDCWD looks the name up in the
        // current one.
        onde = descritor(pasta);
    }
    const Caminho nome = nome_final(caminho);
    struct stat st;
    if (::fstatat(onde, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::unexpected(erro_errno());
    Identidade ali{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    if (ali != quem || !S_ISREG(st.st_mode))
        return std::unexpected(ErroSistema::sem_codigo("another file now has this name"));
    if (::unlinkat(onde, nome.c_str(), 0) != 0) return std::unexpected(erro_errno());
    return {};
}

std::expected<void, ErroSistema> criar_pasta(const Caminho& caminho) {
    if (::mkdir(caminho.c_str(), 0777) != 0) return std::unexpected(erro_errno());
    return {};
}

// An existing target is replaced in one step, so other processes see either the old file or the
// new one. Both paths must be on the same file system, or rename fails with EXDEV.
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

std::expected<std::uint64_t, ErroSistema> espaco_livre(const Caminho& pasta) {
    struct statvfs s;
    if (::statvfs(pasta.c_str(), &s) != 0) return std::unexpected(erro_errno());
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000. Widening first keeps the product in 64 bits.
    return static_cast<std::uint64_t>(s.f_bavail) * s.f_frsize;
}

std::expected<Caminho, ErroSistema> canonico(const Caminho& caminho) {
    // With a null buffer realpath allocates the result, which must go back through free. The path
    // has to exist, as its links are resolved on the way.
    char* resolvido = ::realpath(caminho.c_str(), nullptr);
    if (resolvido == nullptr) return std::unexpected(erro_errno());
    Caminho c(resolvido);
    std::free(resolvido);
    return c;
}

}  // namespace nativo

// ---- environment

std::optional<Caminho> variavel(CaminhoView nome) {
    const char* valor = std::getenv(Caminho(nome).c_str());
    if (valor == nullptr) return std::nullopt;
    return Caminho(valor);
}

void definir_variavel(std::string_view nome_utf8, std::optional<CaminhoView> valor) {
    std::string nome(nome_utf8);
    if (valor)
        ::setenv(nome.c_str(), Caminho(*valor).c_str(), 1);
    else
        ::unsetenv(nome.c_str());
}

// ---- registry: there is none here

Chave::Chave(Chave&& outra) noexcept
    : alca_(std::exchange(outra.alca_, 0)), acesso_(outra.acesso_) {}

Chave& Chave::operator=(Chave&& outra) noexcept {
    alca_ = std::exchange(outra.alca_, 0);
    acesso_ = outra.acesso_;
    return *this;
}

Chave::~Chave() = default;

// ENOENT makes nao_existe true, so callers see an absent key rather than some other failure.
std::expected<Chave, ErroSistema> abrir_chave(Raiz, std::u16string_view, std::uint32_t) {
    return std::unexpected(ErroSistema::de_codigo(ENOENT));
}

std::expected<Chave, ErroSistema> abrir_subchave(const Chave&, std::u16string_view, std::uint32_t) {
    return std::unexpected(ErroSistema::de_codigo(ENOENT));
}

std::expected<std::u16string, ErroSistema> nativo::subchave(const Chave&, std::uint32_t) {
    return std::unexpected(ErroSistema::de_codigo(ENOENT));
}

std::expected<ValorRegistro, ErroSistema> ler_valor(const Chave&, std::u16string_view) {
    return std::unexpected(ErroSistema::de_codigo(ENOENT));
}

// ---- clock and languages

Tempo agora() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return tempo_de(t).value_or(0);
}

namespace {

// "pt_BR.UTF-8@euro" -> "pt-BR"; "C" and "POSIX" name no language.
std::string tag_de_locale(std::string_view locale) {
    // The suffix is cut before the comparison, so "C.UTF-8" is also recognised as naming no
    // language.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {};
    std::string tag(locale);
    for (char& c : tag)
        if (c == '_') c = '-';
    return tag;
}

}  // namespace

std::vector<std::string> idiomas_preferidos() {
    std::vector<std::string> tags;
    if (const char* lista = std::getenv("LANGUAGE"); lista != nullptr && *lista != '\0') {
        std::string_view resto = lista;
        while (!resto.empty()) {
            auto fim = resto.find(':');
            if (auto tag = tag_de_locale(resto.substr(0, fim)); !tag.empty()) tags.push_back(tag);
            // Empty items, as in "pt_BR::en", yield no tag and are skipped, giving "pt-BR" and
            // "en" in order of preference.
            resto = fim == std::string_view::npos ? std::string_view{} : resto.substr(fim + 1);
        }
        // If LANGUAGE yields no tag, the locale variables below are consulted instead.
        if (!tags.empty()) return tags;
    }
    for (const char* nome : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* valor = std::getenv(nome);
        if (valor == nullptr || *valor == '\0') continue;
        if (auto tag = tag_de_locale(valor); !tag.empty()) tags.push_back(tag);
        // The first variable that is not empty decides, even when it names no language: LC_ALL=C
        // with LANG=pt_BR returns an empty list.
        break;
    }
    return tags;
}

}  // namespace rezudiz::plataforma
