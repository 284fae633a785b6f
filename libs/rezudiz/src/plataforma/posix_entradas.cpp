// Entries on POSIX: a folder's listing and the metadata of one entry, with and without
// following links.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "plataforma/posix_interno.hpp"

#ifdef ULVANE_FALHAS
#include "plataforma/falhas.hpp"
#endif

namespace rezudiz::plataforma::nativo {

// Counts in 100 ns ticks, so tv_nsec / 100 drops the rest: 250 ns gives 2 ticks. TEMPO_1970 then
// moves the zero point away from the Unix epoch. Both steps are overflow-checked, and an overflow
// gives nullopt instead of a wrapped time.
std::optional<Tempo> tempo_de(const timespec& t) {
    Tempo tempo = 0;
    if (__builtin_mul_overflow(static_cast<Tempo>(t.tv_sec), TICKS_POR_SEGUNDO, &tempo) ||
        __builtin_add_overflow(tempo, t.tv_nsec / 100 + TEMPO_1970, &tempo))
        return std::nullopt;
    return tempo;
}

std::expected<Metadados, ErroSistema> de_stat(const struct stat& st) {
    Metadados m;
    // A time out of range leaves only this field empty; the entry keeps its other metadata.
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
        // Only a regular file gets its size from st_size; folders and links keep the field's
        // default.
        m.tamanho = static_cast<std::uint64_t>(st.st_size);
    } else {
        return std::unexpected(nem_arquivo_nem_pasta());
    }
    return m;
}

namespace {

// The next entry, nullptr at the end; a failure (EIO, a share gone) is not the end. In test
// builds the fault shim may answer in the system's place.
std::expected<const dirent*, ErroSistema> proxima([[maybe_unused]] const Caminho& pasta, DIR* d) {
#ifdef ULVANE_FALHAS
    if (auto falha = falhas::verificar(falhas::Operacao::proxima_entrada, pasta))
        return std::unexpected(*falha);
#endif
    // readdir returns nullptr both at the end and on failure, and sets errno only on failure, so a
    // stale errno would turn the end into an error.
    errno = 0;
    const dirent* e = ::readdir(d);
    if (e == nullptr && errno != 0) return std::unexpected(erro_errno());
    return e;
}

}  // namespace

// A failure to open or read the folder fails the whole listing and drops the entries gathered so
// far. A failure on one entry is stored in that entry, and the listing goes on.
std::expected<std::vector<Entrada>, ErroSistema> listar(const Caminho& pasta) {
    DIR* d = ::opendir(pasta.c_str());
    if (d == nullptr) return std::unexpected(erro_errno());
    std::vector<Entrada> entradas;
    while (true) {
        auto e = proxima(pasta, d);
        if (!e) {
            ::closedir(d);
            return std::unexpected(e.error());
        }
        if (*e == nullptr) break;
        std::string_view nome = (*e)->d_name;
        if (nome == "." || nome == "..") continue;
        struct stat st;
        std::expected<Metadados, ErroSistema> m = std::unexpected(ErroSistema{});
        // Looks the name up relative to the open folder, so no path is joined. A file deleted
        // since readdir named it is still listed, with ENOENT as its metadata.
        if (::fstatat(::dirfd(d), (*e)->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            m = de_stat(st);
        else
            m = std::unexpected(erro_errno());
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

// Follows links, so a dangling link fails with ENOENT here, while metadados_sem_seguir describes
// the link itself.
std::expected<Metadados, ErroSistema> metadados(const Caminho& caminho) {
    struct stat st;
    if (::stat(caminho.c_str(), &st) != 0) return std::unexpected(erro_errno());
    return de_stat(st);
}

}  // namespace rezudiz::plataforma::nativo
