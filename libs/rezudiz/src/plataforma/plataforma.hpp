// The engine's only door to the operating system. Everything above this layer works with these
// types and never calls the OS itself; the windows_*.cpp and posix_*.cpp files implement it,
// comum*.cpp holds the parts that are plain string work and the same on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rezudiz/caminho.hpp"
#include "rezudiz/sistema.hpp"

namespace rezudiz::plataforma {

// ---------------------------------------------------------------------------------------------
// Paths

// Caminho, CaminhoView, Unidade, SEPARADOR and the string-level helpers on them (de_utf8,
// exibicao, juntar, pasta_mae, ...) come from rezudiz/caminho.hpp.

// ---------------------------------------------------------------------------------------------
// Errors

// A system error: a Windows error code (GetLastError, also HRESULT) or an errno value, or a
// plain description when there is no code.
struct ErroSistema {
    std::optional<std::int32_t> codigo;
    std::string descricao;

    static ErroSistema de_codigo(std::int32_t codigo);
    static ErroSistema sem_codigo(std::string descricao);
    // GetLastError() on Windows, errno on POSIX.
    static ErroSistema ultimo();

    bool nao_existe() const;    // file / path not found
    bool ja_existe() const;     // the name is taken
    bool fim_da_lista() const;  // ERROR_NO_MORE_ITEMS (registry enumeration)
    bool interrompido() const;  // EINTR: the call may simply be made again
    // The volume, or this user's quota on it, is full: ENOSPC, EDQUOT; ERROR_DISK_FULL,
    // ERROR_HANDLE_DISK_FULL, ERROR_DISK_QUOTA_EXCEEDED.
    bool disco_cheio() const;
    bool operator==(const ErroSistema&) const = default;
};

// The text of a system error: the system's message for the code followed by " (os error N)",
// or the description as it is.
std::string texto_do_erro(const ErroSistema& erro);

// Common codes with their native values, for the layer's users and for tests.
#ifdef _WIN32
inline constexpr std::int32_t ERRO_NAO_ENCONTRADO = 2;  // ERROR_FILE_NOT_FOUND
inline constexpr std::int32_t ERRO_ACESSO_NEGADO = 5;
inline constexpr std::int32_t ERRO_DISCO_CHEIO = 112;
inline constexpr std::int32_t ERRO_LEITURA = 30;    // ERROR_READ_FAULT
inline constexpr std::int32_t ERRO_GRAVACAO = 29;   // ERROR_WRITE_FAULT
inline constexpr std::int32_t ERRO_JA_EXISTE = 80;  // ERROR_FILE_EXISTS
#else
inline constexpr std::int32_t ERRO_NAO_ENCONTRADO = 2;  // ENOENT
inline constexpr std::int32_t ERRO_ACESSO_NEGADO = 13;  // EACCES
inline constexpr std::int32_t ERRO_DISCO_CHEIO = 28;    // ENOSPC
inline constexpr std::int32_t ERRO_LEITURA = 5;         // EIO
inline constexpr std::int32_t ERRO_GRAVACAO = 5;        // EIO
inline constexpr std::int32_t ERRO_JA_EXISTE = 17;      // EEXIST
inline constexpr std::int32_t ERRO_INTERROMPIDO = 4;    // EINTR; Windows calls are never cut short
#endif
inline constexpr std::int32_t ERRO_TIPO_DE_ARQUIVO = 222;  // ERROR_BAD_FILE_TYPE, both systems

// ---------------------------------------------------------------------------------------------
// Metadata and listing

// 100-ns intervals since 1601-01-01 00:00:00 UTC (a Windows FILETIME), on both systems.
using Tempo = std::int64_t;
inline constexpr Tempo TEMPO_1970 = 116444736000000000;
inline constexpr std::int64_t TICKS_POR_SEGUNDO = 10'000'000;

// Windows attribute and reparse-tag values; the POSIX stand-in fills them in the same terms
// (a folder has ATRIBUTO_PASTA, a symbolic link ATRIBUTO_REPARSE with ETIQUETA_LINK_SIMBOLICO).
inline constexpr std::uint32_t ATRIBUTO_SOMENTE_LEITURA = 0x1;
inline constexpr std::uint32_t ATRIBUTO_OCULTO = 0x2;
inline constexpr std::uint32_t ATRIBUTO_PASTA = 0x10;
inline constexpr std::uint32_t ATRIBUTO_REPARSE = 0x400;
inline constexpr std::uint32_t ATRIBUTO_OFFLINE = 0x1000;
inline constexpr std::uint32_t ATRIBUTO_RECALL_ON_OPEN = 0x40000;
inline constexpr std::uint32_t ATRIBUTO_RECALL_ON_DATA_ACCESS = 0x400000;
inline constexpr std::uint32_t ATRIBUTOS_NUVEM = 0x441000;
inline constexpr std::uint32_t ETIQUETA_SUBSTITUTO_DE_NOME = 0x20000000;
inline constexpr std::uint32_t ETIQUETA_LINK_SIMBOLICO = 0xA000000C;
inline constexpr std::uint32_t ETIQUETA_JUNCAO = 0xA0000003;

enum class Tipo {
    arquivo,
    pasta,
    link,  // a reparse point whose tag has the name-surrogate bit (symlink, junction)
};

struct Metadados {
    Tipo tipo = Tipo::arquivo;
    std::uint64_t tamanho = 0;
    std::optional<Tempo> modificado;  // last-write time
    std::uint32_t atributos = 0;
    std::uint32_t etiqueta = 0;  // reparse tag; 0 unless ATRIBUTO_REPARSE is set

    bool e_pasta() const { return (atributos & ATRIBUTO_PASTA) != 0; }
    bool e_reparse() const { return (atributos & ATRIBUTO_REPARSE) != 0; }
    bool e_substituto_de_nome() const {
        return e_reparse() && (etiqueta & ETIQUETA_SUBSTITUTO_DE_NOME) != 0;
    }
    bool so_na_nuvem() const { return !e_pasta() && (atributos & ATRIBUTOS_NUVEM) != 0; }
};

// One entry of a listing. Its metadata is read without following a link; when it cannot be
// read the error stands in its place. An entry that can never be read as a file (a FIFO, a
// socket or a device on POSIX) comes as such an error too, so nothing ever blocks on it.
struct Entrada {
    Caminho nome;
    std::expected<Metadados, ErroSistema> metadados;
};

// The whole listing of a folder in the order the system gives it, without "." and "..". A
// listing that fails part of the way through (a disk error, a share that drops) is an error, not
// a shorter listing.
std::expected<std::vector<Entrada>, ErroSistema> listar(const Caminho& pasta);

// Metadata of the path itself (a link is described, not followed).
std::expected<Metadados, ErroSistema> metadados_sem_seguir(const Caminho& caminho);

// Metadata of what the path leads to, links followed.
std::expected<Metadados, ErroSistema> metadados(const Caminho& caminho);

// ---------------------------------------------------------------------------------------------
// Files

// Identidade (the identity of a file on its volume) comes from rezudiz/caminho.hpp.

// An open file; closed when destroyed. Move-only.
class Arquivo {
public:
    Arquivo() = default;
    Arquivo(Arquivo&& outro) noexcept;
    Arquivo& operator=(Arquivo&& outro) noexcept;
    Arquivo(const Arquivo&) = delete;
    Arquivo& operator=(const Arquivo&) = delete;
    ~Arquivo();

    bool aberto() const;
    const Caminho& caminho() const { return caminho_; }

    // Construction by the layer only.
    Arquivo(std::intptr_t alca, Caminho caminho) : alca_(alca), caminho_(std::move(caminho)) {}
    std::intptr_t alca() const { return alca_; }
    std::intptr_t soltar() { return std::exchange(alca_, -1); }

private:
    std::intptr_t alca_ = -1;
    Caminho caminho_;
};

// An owned, zero-filled byte buffer aligned to ALINHAMENTO bytes, allocated once: the one chunk
// buffer of a copy. Its pages come straight from the system (mmap / VirtualAlloc), zero until
// touched and given back whole: a copy of a small file touches one page, and thousands of
// copies leave no holes in the heap. Its alignment (and a size that is a multiple of it) is what
// reads through abrir_leitura_do_dispositivo need on Windows. Move-only; a moved-from buffer is
// empty.
class BufferDeCopia {
public:
    static constexpr std::size_t ALINHAMENTO = 4096;

    explicit BufferDeCopia(std::size_t tamanho);
    BufferDeCopia(BufferDeCopia&& outro) noexcept;
    BufferDeCopia& operator=(BufferDeCopia&& outro) noexcept;
    BufferDeCopia(const BufferDeCopia&) = delete;
    BufferDeCopia& operator=(const BufferDeCopia&) = delete;
    ~BufferDeCopia();

    std::span<std::byte> bytes() { return {dados_, tamanho_}; }
    std::span<const std::byte> bytes() const { return {dados_, tamanho_}; }

private:
    std::byte* dados_ = nullptr;
    std::size_t tamanho_ = 0;
};

// Opens an existing file for reading, sharing read, write and delete with everyone else.
// On POSIX only a regular file opens (never blocking on a FIFO or device).
std::expected<Arquivo, ErroSistema> abrir_leitura(const Caminho& caminho);

// Opens a file just written and flushed for a read-back that comes from the device, not from
// the system's cache, with the sharing of abrir_leitura. On Windows it is an unbuffered handle
// (FILE_FLAG_NO_BUFFERING): every read must go into the whole of a BufferDeCopia whose size is
// a multiple of its alignment; the last, short read at the end of the file works. Only where
// the file system answers that it does not take the flag at all (ERROR_INVALID_PARAMETER,
// ERROR_NOT_SUPPORTED, ERROR_INVALID_FUNCTION: some network redirectors) is it a plain handle;
// any other error is the answer. On POSIX it is a plain read open: the file's cached pages were
// dropped by descartar_cache after the flush, or ler_sem_cache bypasses them.
std::expected<Arquivo, ErroSistema> abrir_leitura_do_dispositivo(const Caminho& caminho);

// Creates a new file for writing only if nothing at all (a link included) has that name.
std::expected<Arquivo, ErroSistema> criar_novo(const Caminho& caminho);

// criar_novo for a file that is not yet what its name will say (a temporary name): on Windows
// it is created hidden (FILE_ATTRIBUTE_HIDDEN); on POSIX the leading dot of such a name hides it.
std::expected<Arquivo, ErroSistema> criar_novo_oculto(const Caminho& caminho);

// Creates the file, or truncates the one that is there.
std::expected<Arquivo, ErroSistema> criar_ou_truncar(const Caminho& caminho);

// Reads up to destino.size() bytes; 0 means the end. Interruptions are retried here.
std::expected<std::size_t, ErroSistema> ler(Arquivo& arquivo, std::span<std::byte> destino);

// Text as the bytes to write.
inline std::span<const std::byte> como_bytes(std::string_view texto) {
    return std::as_bytes(std::span(texto.data(), texto.size()));
}

// One write; returns how many bytes were taken (possibly fewer). Interruptions are retried.
std::expected<std::size_t, ErroSistema> escrever(Arquivo& arquivo,
                                                 std::span<const std::byte> dados);

// Makes the written bytes durable (FlushFileBuffers / fsync).
std::expected<void, ErroSistema> descarregar(Arquivo& arquivo);

// After descarregar: drops the file's cached pages, so that the next read of it comes from
// the device (POSIX_FADV_DONTNEED; nothing on Windows, where abrir_leitura_do_dispositivo
// bypasses the cache itself). Where it fails, or leaves pages cached (em_cache), the read-back
// takes ler_sem_cache instead.
std::expected<void, ErroSistema> descartar_cache(Arquivo& arquivo);

// Whether any page of the given bytes of a file open for reading is still in the system's cache:
// POSIX_FADV_DONTNEED only attempts the drop and answers success whatever it dropped (pages that
// another process maps stay, and so do the pages of a file system whose storage is the memory
// itself). POSIX: mincore over a shared read-only mapping of those bytes. Windows: false, its
// read-back handle being unbuffered.
std::expected<bool, ErroSistema> em_cache(Arquivo& arquivo, std::uint64_t inicio,
                                          std::uint64_t tamanho);

// For a read-back whose cached pages could not be dropped: the further reads of the file open
// for the read-back bypass the system's cache (O_DIRECT). They must go into a BufferDeCopia,
// from offsets that are multiples of its alignment, as on Windows; the short read at the end of
// the file works. True when they do; false where the file system has no such reads (it refuses
// O_DIRECT: ramfs, UBIFS, tmpfs of older kernels, proc and the like), so that what it has cached
// is all there is to read. Nothing on Windows, whose read-back handle is already unbuffered
// (true).
std::expected<bool, ErroSistema> ler_sem_cache(Arquivo& arquivo);

// ---- Keeping the device busy. Each of these only changes how fast the bytes move, never what
// is written or read: where a system has no such call it does nothing and succeeds.

// abrir_leitura for a file that is read once from start to end: the system reads well ahead of
// the reader (POSIX_FADV_SEQUENTIAL; FILE_FLAG_SEQUENTIAL_SCAN on Windows).
std::expected<Arquivo, ErroSistema> abrir_leitura_sequencial(const Caminho& caminho);

// Starts writing the given bytes of the file to the device and returns without waiting, so the
// device works while the caller goes on (sync_file_range SYNC_FILE_RANGE_WRITE). Nothing on
// Windows: the system's lazy writer starts on its own, and esperar_gravacao flushes.
std::expected<void, ErroSistema> comecar_gravacao(Arquivo& arquivo, std::uint64_t inicio,
                                                  std::uint64_t tamanho);

// Returns once the given bytes are on the device, so that they can be read back from it. It
// does not replace descarregar, which also makes the file's metadata durable and empties the
// drive's own cache. POSIX: sync_file_range waiting before and after the write. Windows has no
// ranged flush: FlushFileBuffers of the whole file (the handle must be open for writing).
std::expected<void, ErroSistema> esperar_gravacao(Arquivo& arquivo, std::uint64_t inicio,
                                                  std::uint64_t tamanho);

// descartar_cache for the given bytes only (the whole pages inside them), once esperar_gravacao
// has put them on the device. Nothing on Windows (see descartar_cache).
std::expected<void, ErroSistema> descartar_cache_do_trecho(Arquivo& arquivo, std::uint64_t inicio,
                                                           std::uint64_t tamanho);

// descarregar for several files at once; one answer per file, in their order. POSIX: one
// syncfs for each local journalled file system among them (ext4, XFS, btrfs, F2FS), one commit
// and one drive flush for all of them instead of one per file; where syncfs fails, and on other
// file systems, fsync of each file, so that an error is told for the file it belongs to.
// Windows: FlushFileBuffers of each.
std::vector<std::expected<void, ErroSistema>> descarregar_varios(
    std::span<Arquivo* const> arquivos);

// Asks the system to bring the whole file into its cache now, ahead of the reads that follow,
// so that the reads of several files reach the device together (POSIX_FADV_WILLNEED). Nothing
// on Windows. Never fails: it is only advice.
void ler_adiantado(Arquivo& arquivo);
// The same for a file not yet opened: a loop over many small files asks for the next ones while
// it works on this one, so their reads reach the device together instead of one at a time.
void ler_adiantado(const Caminho& caminho);

// The whole file read to its end into a buffer sized by the file's own size, but at most
// `limite` bytes and one more: a text longer than `limite` is a file over it (one that may have
// grown since its size was seen). A failure of the memory for it is an error too ("out of memory").
std::expected<std::string, ErroSistema> ler_inteiro(
    const Caminho& caminho, std::uint64_t limite = std::numeric_limits<std::uint64_t>::max() - 1);

// Information of the open file itself.
std::expected<Metadados, ErroSistema> informacoes(Arquivo& arquivo);
std::expected<Identidade, ErroSistema> identidade(Arquivo& arquivo);

// Sets the last-write time, leaving creation and access times unchanged.
std::expected<void, ErroSistema> definir_modificacao(Arquivo& arquivo, Tempo quando);

std::expected<void, ErroSistema> fechar(Arquivo& arquivo);

// Deletes the file at `caminho` only when it is still the file of that identity (the one we
// created); anything else there (another file, a link, a folder) is left alone and reported
// as an error. Windows checks and deletes through one handle; POSIX checks the entry itself
// (never following a link) in the folder it then unlinks it from.
std::expected<void, ErroSistema> apagar_se_for(const Caminho& caminho, Identidade quem);

// Creates one folder; the parent must exist. ErroSistema::ja_existe() tells a taken name.
std::expected<void, ErroSistema> criar_pasta(const Caminho& caminho);

// Creates the folder and every missing ancestor; an existing folder is accepted.
std::expected<void, ErroSistema> criar_pastas(const Caminho& caminho);

// A folder made by criar_pastas, known by its identity.
struct PastaCriada {
    Caminho caminho;
    Identidade identidade;
};

// criar_pastas, appending to `criadas` each folder it made itself (ancestors first), even when a
// later one fails: a folder that was there, or that another program made meanwhile, is never
// listed. A folder whose identity cannot be read at once is not listed either.
std::expected<void, ErroSistema> criar_pastas(const Caminho& caminho,
                                              std::vector<PastaCriada>& criadas);

// The identity of the entry itself (a link is described, not followed).
std::expected<Identidade, ErroSistema> identidade_sem_seguir(const Caminho& caminho);

// Removes the folder at `caminho` only when it is still the folder of identity `quem` and it is
// empty; a link is never followed nor removed, and anything else there is left alone and
// reported as an error. Windows checks and removes through one handle; POSIX checks the entry
// in the folder it then removes it from.
std::expected<void, ErroSistema> apagar_pasta_se_for(const Caminho& caminho, Identidade quem);

// Moves a finished file to its final name, replacing what is there (MOVEFILE_REPLACE_EXISTING).
// On Windows the move is written through (MOVEFILE_WRITE_THROUGH): it is on the disk when the
// call returns. On POSIX, sincronizar_pasta on the folder makes it durable.
std::expected<void, ErroSistema> renomear_substituindo(const Caminho& de, const Caminho& para);

// Gives the file at `de` the name `nome` (a name alone, in the same folder), never replacing
// anything: when `nome` is taken, by a file, a folder or a link (one whose target is missing
// included), the move fails with ErroSistema::ja_existe() and nothing changes. Only the file of
// identity `quem` (the one we created) is moved; anything else at `de` is left alone and
// reported as an error. A file made by criar_novo_oculto is shown again (its hidden attribute
// cleared) just before it takes its name. Linux: renameat2 with RENAME_NOREPLACE, or link +
// unlink where the file system refuses that flag. Windows: a hard link at the new name
// (CreateHardLinkW, which fails on any entry there), then the old name deleted through the
// handle on the very file; where the file system has no hard links, FileRenameInfo through
// that handle, ReplaceIfExists false, or MoveFileExW without MOVEFILE_REPLACE_EXISTING where
// the file system refuses that. The new name is made durable by sincronizar_pasta.
std::expected<void, ErroSistema> renomear_sem_substituir(const Caminho& de, const Caminho& nome,
                                                         Identidade quem);

// Makes a folder's entries (files created, renamed or deleted in it) durable: fsync of the
// folder on POSIX. A file system that cannot sync a folder, and Windows where the folder
// cannot be opened for it, need nothing more and succeed; a device error fails.
std::expected<void, ErroSistema> sincronizar_pasta(const Caminho& pasta);

// sincronizar_pasta for several folders at once; one answer per folder, in their order. POSIX:
// one syncfs for each local journalled file system holding two or more of them (one journal
// commit and one drive flush for all their entries), as descarregar_varios does for files;
// where syncfs fails, and elsewhere, fsync of each folder. Windows: each folder by itself.
std::vector<std::expected<void, ErroSistema>> sincronizar_pastas(std::span<const Caminho> pastas);

// Bytes available to this user on the volume of the folder.
std::expected<std::uint64_t, ErroSistema> espaco_livre(const Caminho& pasta);

// The allocation unit of the volume of the folder: what each file's size is rounded up to there
// (a cluster). POSIX: statvfs's f_frsize, or f_bsize where that is 0. Windows: sectors per
// cluster times bytes per sector (GetDiskFreeSpaceW) of the root of the folder's volume
// (GetVolumePathNameW), for that call wants a volume's root.
std::expected<std::uint64_t, ErroSistema> unidade_de_alocacao(const Caminho& pasta);

// The absolute path of the final object, links resolved, spelled as the file system stores it.
// It fails rather than answer a path that leads to another file (Wine cuts trailing dots and
// spaces from the names it answers); callers then keep the path they have.
std::expected<Caminho, ErroSistema> canonico(const Caminho& caminho);

// The form a path is given to the system in. On Windows every path becomes absolute with the
// \\?\ prefix ("\\server\share\a" becomes "\\?\UNC\server\share\a"), which turns off Win32's own
// path rewriting: without it a trailing dot or space is stripped from a name ("twin." would open
// "twin") and CON, NUL, COM1 and the like name devices. The layer does the rest of that work
// itself, lexically: "/" becomes "\", repeated separators and "." names go, ".." takes back
// the name before it (never the root), and every other name is kept exactly. A relative path
// is resolved against the current folder the same way (a "X:name" path against that drive's
// current folder). A path already in \\?\ or \\.\ form, and the empty path, pass unchanged.
// POSIX keeps the path as it is.
Caminho para_o_sistema(const Caminho& caminho);

// ---------------------------------------------------------------------------------------------
// Environment

// variavel comes from rezudiz/sistema.hpp.

// Sets (or with nullopt removes) a variable of this process.
void definir_variavel(std::string_view nome_utf8, std::optional<CaminhoView> valor);

// ---------------------------------------------------------------------------------------------
// Registry (POSIX: every open fails with ERRO_NAO_ENCONTRADO, so reads find nothing)

enum class Raiz { maquina_local, usuario_atual };

inline constexpr std::uint32_t ACESSO_LEITURA = 0x20019;  // KEY_READ
inline constexpr std::uint32_t VISAO_64 = 0x100;          // KEY_WOW64_64KEY
inline constexpr std::uint32_t VISAO_32 = 0x200;          // KEY_WOW64_32KEY

inline constexpr std::uint32_t REG_TEXTO = 1;             // REG_SZ
inline constexpr std::uint32_t REG_TEXTO_EXPANSIVEL = 2;  // REG_EXPAND_SZ
inline constexpr std::uint32_t REG_BINARIO = 3;
inline constexpr std::uint32_t REG_NUMERO = 4;  // REG_DWORD (little-endian)
inline constexpr std::uint32_t REG_NUMERO_BIG_ENDIAN = 5;
inline constexpr std::uint32_t REG_TEXTOS = 7;  // REG_MULTI_SZ

// An open key; closed when destroyed. Move-only.
class Chave {
public:
    Chave() = default;
    Chave(Chave&& outra) noexcept;
    Chave& operator=(Chave&& outra) noexcept;
    Chave(const Chave&) = delete;
    Chave& operator=(const Chave&) = delete;
    ~Chave();

    bool aberta() const { return alca_ != 0; }
    std::uint32_t acesso() const { return acesso_; }

    Chave(std::uintptr_t alca, std::uint32_t acesso) : alca_(alca), acesso_(acesso) {}
    std::uintptr_t alca() const { return alca_; }

private:
    std::uintptr_t alca_ = 0;
    std::uint32_t acesso_ = 0;
};

struct ValorRegistro {
    std::uint32_t tipo = 0;
    std::vector<std::byte> dados;
};

std::expected<Chave, ErroSistema> abrir_chave(Raiz raiz, std::u16string_view subchave,
                                              std::uint32_t acesso);
// Opens a subkey relative to an open key, with the given access mask.
std::expected<Chave, ErroSistema> abrir_subchave(const Chave& chave, std::u16string_view nome,
                                                 std::uint32_t acesso);

// The name of the subkey at `indice` (2048-unit buffer); ErroSistema::fim_da_lista() ends it.
std::expected<std::u16string, ErroSistema> subchave(const Chave& chave, std::uint32_t indice);

// The whole value: queried into 2048 bytes, the buffer growing as the system asks.
std::expected<ValorRegistro, ErroSistema> ler_valor(const Chave& chave, std::u16string_view nome);

// ---------------------------------------------------------------------------------------------
// Clock and languages

// The system clock (GetSystemTimePreciseAsFileTime / CLOCK_REALTIME).
Tempo agora();

// Whole seconds since 1970 by that clock; 0 when it is set before 1970.
inline std::int64_t segundos_agora() {
    const Tempo t = agora();
    return t < TEMPO_1970 ? 0 : (t - TEMPO_1970) / TICKS_POR_SEGUNDO;
}

// idiomas_preferidos and idiomas_da_lista come from rezudiz/sistema.hpp.

}  // namespace rezudiz::plataforma
