// Files on Windows: handles, opening and creating, reading and writing, flushing, times, deleting
// by identity, folders, renaming and free space.
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "plataforma/windows_interno.hpp"

#ifdef ULVANE_FALHAS
#include "plataforma/falhas.hpp"
#endif

namespace rezudiz::plataforma {

using nativo::alca_de;
using nativo::COMPARTILHAR_TUDO;
using nativo::erro_win32;
using nativo::SEM_SEGUIR;
using nativo::w;

namespace {

FILETIME filetime_de(Tempo t) {
    auto u = static_cast<std::uint64_t>(t);
    return FILETIME{static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

bool no_fim(HANDLE h) {
    LARGE_INTEGER posicao{}, tamanho{};
    return SetFilePointerEx(h, LARGE_INTEGER{}, &posicao, FILE_CURRENT) &&
           GetFileSizeEx(h, &tamanho) && posicao.QuadPart >= tamanho.QuadPart;
}

// Opens the entry itself (a link is not followed) with `acesso`, only when it is the file of
// identity `quem`: whatever is done through the handle then is done to that file.
std::expected<Arquivo, ErroSistema> abrir_se_for(const Caminho& caminho, DWORD acesso,
                                                 Identidade quem) {
    HANDLE h = CreateFileW(w(para_o_sistema(caminho)), acesso, COMPARTILHAR_TUDO, nullptr,
                           OPEN_EXISTING, SEM_SEGUIR, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::unexpected(erro_win32());
    Arquivo aberto(reinterpret_cast<std::intptr_t>(h), caminho);
    auto ali = identidade(aberto);
    if (!ali) return std::unexpected(ali.error());
    if (*ali != quem)
        return std::unexpected(ErroSistema::sem_codigo("another file now has this name"));
    return aberto;
}

// Clears FILE_ATTRIBUTE_HIDDEN, leaving the other attributes and every time as they are.
std::expected<void, ErroSistema> mostrar(HANDLE h) {
    FILE_BASIC_INFO basico{};
    if (!GetFileInformationByHandleEx(h, FileBasicInfo, &basico, sizeof basico))
        return std::unexpected(erro_win32());
    if ((basico.FileAttributes & FILE_ATTRIBUTE_HIDDEN) == 0) return {};
    basico.FileAttributes &= ~static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN);
    if (basico.FileAttributes == 0) basico.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    // A time of 0 means "not changed".
    basico.CreationTime.QuadPart = 0;
    basico.LastAccessTime.QuadPart = 0;
    basico.LastWriteTime.QuadPart = 0;
    basico.ChangeTime.QuadPart = 0;
    if (!SetFileInformationByHandle(h, FileBasicInfo, &basico, sizeof basico))
        return std::unexpected(erro_win32());
    return {};
}

// Renames the open file to `para` (a full path), never replacing (ReplaceIfExists false): a taken
// name fails with ERROR_ALREADY_EXISTS. The name goes in the system's own form, "\??\" and the
// path, which is what the call takes when there is no root folder handle. In test builds the
// fault shim may answer in the system's place.
std::expected<void, ErroSistema> renomear_pela_alca(Arquivo& aberto, const Caminho& para) {
#ifdef ULVANE_FALHAS
    if (auto falha = falhas::verificar(falhas::Operacao::renomear_sem_substituir, aberto.caminho()))
        return std::unexpected(*falha);
#endif
    Caminho nome = para_o_sistema(para);
    if (nome.starts_with(u"\\\\?\\")) nome.replace(0, 4, u"\\??\\");
    const std::size_t bytes_do_nome = nome.size() * sizeof(char16_t);
    // FILE_RENAME_INFO ends in the name; the size of the struct leaves room for its NUL.
    std::vector<std::uint64_t> memoria((sizeof(FILE_RENAME_INFO) + bytes_do_nome + 7) / 8, 0);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(memoria.data());
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(bytes_do_nome);
    std::memcpy(info->FileName, nome.data(), bytes_do_nome);
    if (!SetFileInformationByHandle(alca_de(aberto), FileRenameInfo, info,
                                    static_cast<DWORD>(memoria.size() * 8)))
        return std::unexpected(erro_win32());
    return {};
}

// A second name for the open file, at `para` (a full path), made only where no entry at all has
// that name: creating a link fails on any entry, a link whose target is missing included, where
// some file systems' own rename checks the name by following links (Wine's does, and replaces
// such a link). In test builds the fault shim may answer in the system's place.
std::expected<void, ErroSistema> ligar_sem_substituir(const Arquivo& aberto, const Caminho& para) {
#ifdef ULVANE_FALHAS
    if (auto falha = falhas::verificar(falhas::Operacao::renomear_sem_substituir, aberto.caminho()))
        return std::unexpected(*falha);
#endif
    if (!CreateHardLinkW(w(para_o_sistema(para)), w(para_o_sistema(aberto.caminho())), nullptr))
        return std::unexpected(erro_win32());
    return {};
}

// Deletes the name the file was opened by, through its handle; the file lives on under its other
// name. Should that fail, the file has its name all the same and the old one is only a second
// name of the same file.
std::expected<void, ErroSistema> apagar_pela_alca(Arquivo& aberto) {
    FILE_DISPOSITION_INFO apagar{};
    apagar.DeleteFile = TRUE;
    (void)SetFileInformationByHandle(alca_de(aberto), FileDispositionInfo, &apagar, sizeof apagar);
    return fechar(aberto);
}

// What a file system answers when it does not take a rename, or a hard link, through a handle
// at all.
bool rename_recusado(const ErroSistema& e) {
    return e.codigo == ERROR_INVALID_PARAMETER || e.codigo == ERROR_NOT_SUPPORTED ||
           e.codigo == ERROR_INVALID_FUNCTION;
}

}  // namespace

Arquivo::Arquivo(Arquivo&& outro) noexcept
    : alca_(std::exchange(outro.alca_, -1)), caminho_(std::move(outro.caminho_)) {}

Arquivo& Arquivo::operator=(Arquivo&& outro) noexcept {
    if (this != &outro) {
        if (aberto()) CloseHandle(reinterpret_cast<HANDLE>(alca_));
        alca_ = std::exchange(outro.alca_, -1);
        caminho_ = std::move(outro.caminho_);
    }
    return *this;
}

Arquivo::~Arquivo() {
    if (aberto()) CloseHandle(reinterpret_cast<HANDLE>(alca_));
}

bool Arquivo::aberto() const { return reinterpret_cast<HANDLE>(alca_) != INVALID_HANDLE_VALUE; }

BufferDeCopia::BufferDeCopia(std::size_t tamanho) : tamanho_(tamanho) {
    if (tamanho_ == 0) return;
    void* paginas = VirtualAlloc(nullptr, tamanho_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (paginas == nullptr) throw std::bad_alloc();
    dados_ = static_cast<std::byte*>(paginas);
}

BufferDeCopia::~BufferDeCopia() {
    if (dados_ != nullptr) VirtualFree(dados_, 0, MEM_RELEASE);
}

std::expected<Identidade, ErroSistema> identidade(Arquivo& arquivo) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(alca_de(arquivo), &info)) return std::unexpected(erro_win32());
    return Identidade{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::expected<void, ErroSistema> fechar(Arquivo& arquivo) {
    if (!arquivo.aberto()) return {};
    HANDLE h = reinterpret_cast<HANDLE>(arquivo.soltar());
    if (!CloseHandle(h)) return std::unexpected(erro_win32());
    return {};
}

namespace nativo {

std::expected<Arquivo, ErroSistema> criar(const Caminho& caminho, DWORD acesso, DWORD disposicao,
                                          DWORD bandeiras) {
    HANDLE h = CreateFileW(w(para_o_sistema(caminho)), acesso, COMPARTILHAR_TUDO, nullptr,
                           disposicao, bandeiras, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::unexpected(erro_win32());
    return Arquivo(reinterpret_cast<std::intptr_t>(h), caminho);
}

std::expected<Arquivo, ErroSistema> abrir_leitura(const Caminho& caminho) {
    return criar(caminho, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

// The unbuffered open alone. In test builds the fault shim may answer in the system's place.
std::expected<Arquivo, ErroSistema> abrir_sem_buffer(const Caminho& caminho) {
#ifdef ULVANE_FALHAS
    if (auto falha = falhas::verificar(falhas::Operacao::abrir_sem_buffer, caminho))
        return std::unexpected(*falha);
#endif
    return criar(caminho, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_NO_BUFFERING);
}

std::expected<Arquivo, ErroSistema> abrir_leitura_do_dispositivo(const Caminho& caminho) {
    // Unbuffered, each read goes to the device. Only a file system that does not take the flag
    // gets the plain open; any other failure (access, sharing, a device gone) is the answer.
    auto sem_cache = abrir_sem_buffer(caminho);
    if (sem_cache || !sem_leitura_direta(sem_cache.error())) return sem_cache;
    return abrir_leitura(caminho);
}

// What a file system driver answers for a create option it does not implement, as CreateFileW
// reports it: STATUS_INVALID_PARAMETER (ERROR_INVALID_PARAMETER), STATUS_NOT_SUPPORTED
// (ERROR_NOT_SUPPORTED) or STATUS_INVALID_DEVICE_REQUEST (ERROR_INVALID_FUNCTION).
bool sem_leitura_direta(const ErroSistema& erro) {
    return erro.codigo == ERROR_INVALID_PARAMETER || erro.codigo == ERROR_NOT_SUPPORTED ||
           erro.codigo == ERROR_INVALID_FUNCTION;
}

std::expected<Arquivo, ErroSistema> criar_novo(const Caminho& caminho) {
    // CREATE_NEW fails on any existing name, a dangling link included; the reparse flag keeps
    // the call from ever acting on a link's target.
    return criar(caminho, GENERIC_WRITE, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT);
}

std::expected<Arquivo, ErroSistema> criar_novo_oculto(const Caminho& caminho) {
    return criar(caminho, GENERIC_WRITE, CREATE_NEW,
                 FILE_FLAG_OPEN_REPARSE_POINT | FILE_ATTRIBUTE_HIDDEN);
}

std::expected<Arquivo, ErroSistema> criar_ou_truncar(const Caminho& caminho) {
    return criar(caminho, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}

std::expected<std::size_t, ErroSistema> ler(Arquivo& arquivo, std::span<std::byte> destino) {
    DWORD pedir = static_cast<DWORD>(std::min<std::size_t>(destino.size(), INT_MAX));
    DWORD lidos = 0;
    if (!ReadFile(alca_de(arquivo), destino.data(), pedir, &lidos, nullptr)) {
        const DWORD codigo = GetLastError();
        if (codigo == ERROR_HANDLE_EOF) return 0;
        // An unbuffered handle can refuse to read from the unaligned offset where the last,
        // short read left it; that offset is the end of the file.
        if (codigo == ERROR_INVALID_PARAMETER && no_fim(alca_de(arquivo))) return 0;
        return std::unexpected(ErroSistema::de_codigo(static_cast<std::int32_t>(codigo)));
    }
    return lidos;
}

std::expected<std::size_t, ErroSistema> escrever(Arquivo& arquivo,
                                                 std::span<const std::byte> dados) {
    DWORD pedir = static_cast<DWORD>(std::min<std::size_t>(dados.size(), INT_MAX));
    DWORD escritos = 0;
    if (!WriteFile(alca_de(arquivo), dados.data(), pedir, &escritos, nullptr))
        return std::unexpected(erro_win32());
    return escritos;
}

std::expected<void, ErroSistema> descarregar(Arquivo& arquivo) {
    if (!FlushFileBuffers(alca_de(arquivo))) return std::unexpected(erro_win32());
    return {};
}

// Nothing to drop: abrir_leitura_do_dispositivo reads past the cache.
std::expected<void, ErroSistema> descartar_cache(Arquivo&) { return {}; }

// The read-back's handle is unbuffered already (abrir_leitura_do_dispositivo).
std::expected<bool, ErroSistema> ler_sem_cache(Arquivo&) { return true; }

std::expected<bool, ErroSistema> em_cache(Arquivo&, std::uint64_t, std::uint64_t) { return false; }

std::expected<Arquivo, ErroSistema> abrir_leitura_sequencial(const Caminho& caminho) {
    // The cache manager reads further ahead, and drops what was read sooner.
    return criar(caminho, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN);
}

// The lazy writer starts writing dirty pages within about a second by itself, and there is no
// call to start it sooner for a range.
std::expected<void, ErroSistema> comecar_gravacao(Arquivo&, std::uint64_t, std::uint64_t) {
    return {};
}

// No ranged flush exists: FlushFileBuffers writes every buffered byte of the file, and its
// metadata, to the device.
std::expected<void, ErroSistema> esperar_gravacao(Arquivo& arquivo, std::uint64_t,
                                                  std::uint64_t tamanho) {
    if (tamanho == 0) return {};
    return nativo::descarregar(arquivo);
}

// Nothing to drop: abrir_leitura_do_dispositivo reads past the cache.
std::expected<void, ErroSistema> descartar_cache_do_trecho(Arquivo&, std::uint64_t, std::uint64_t) {
    return {};
}

// Flushing a whole volume takes a volume handle, which only an administrator may open: each
// file is flushed by itself.
std::vector<bool> descarregar_sistemas_de_arquivos(std::span<Arquivo* const> arquivos) {
    return std::vector<bool>(arquivos.size(), false);
}

void ler_adiantado(Arquivo&) {}

void ler_adiantado(const Caminho&) {}

#ifdef ULVANE_FALHAS
bool virar_byte(const Caminho& caminho, std::uint64_t posicao) {
    auto aberto =
        criar(caminho, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (!aberto) return false;
    const HANDLE h = alca_de(*aberto);
    LARGE_INTEGER onde{};
    onde.QuadPart = static_cast<LONGLONG>(posicao);
    unsigned char byte = 0;
    DWORD n = 0;
    if (!SetFilePointerEx(h, onde, nullptr, FILE_BEGIN) || !ReadFile(h, &byte, 1, &n, nullptr) ||
        n != 1)
        return false;
    byte = static_cast<unsigned char>(~byte);
    return SetFilePointerEx(h, onde, nullptr, FILE_BEGIN) && WriteFile(h, &byte, 1, &n, nullptr) &&
           n == 1 && FlushFileBuffers(h);
}
#endif

std::expected<Metadados, ErroSistema> informacoes(Arquivo& arquivo) {
    return de_alca(alca_de(arquivo));
}

std::expected<void, ErroSistema> definir_modificacao(Arquivo& arquivo, Tempo quando) {
    FILETIME ft = filetime_de(quando);
    if (!SetFileTime(alca_de(arquivo), nullptr, nullptr, &ft)) return std::unexpected(erro_win32());
    return {};
}

std::expected<void, ErroSistema> apagar_se_for(const Caminho& caminho, Identidade quem) {
    // The identity is checked and the file deleted through one handle, so a file that took the
    // name in between is never the one deleted.
    auto aberto = abrir_se_for(caminho, DELETE | FILE_READ_ATTRIBUTES, quem);
    if (!aberto) return std::unexpected(aberto.error());
    FILE_DISPOSITION_INFO apagar{};
    apagar.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(alca_de(*aberto), FileDispositionInfo, &apagar, sizeof apagar))
        return std::unexpected(erro_win32());
    return fechar(*aberto);
}

std::expected<void, ErroSistema> renomear_sem_substituir(const Caminho& de, const Caminho& nome,
                                                         Identidade quem) {
    // Shown and named through one handle on the file checked to be ours.
    auto aberto = abrir_se_for(de, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, quem);
    if (!aberto) return std::unexpected(aberto.error());
    if (auto mostrado = mostrar(alca_de(*aberto)); !mostrado) return mostrado;
    const Caminho para = juntar(pasta_mae(de).value_or(Caminho()), nome);
    auto ligado = ligar_sem_substituir(*aberto, para);
    if (ligado) return apagar_pela_alca(*aberto);
    if (!rename_recusado(ligado.error())) return ligado;
    auto renomeado = renomear_pela_alca(*aberto, para);
    if (renomeado) return fechar(*aberto);
    if (!rename_recusado(renomeado.error())) return renomeado;
    // A file system that takes no rename through a handle: the same move by path, which fails
    // as well on a taken name.
    if (auto fechado = fechar(*aberto); !fechado) return fechado;
    if (!MoveFileExW(w(para_o_sistema(de)), w(para_o_sistema(para)), MOVEFILE_WRITE_THROUGH))
        return std::unexpected(erro_win32());
    return {};
}

std::expected<Identidade, ErroSistema> identidade_sem_seguir(const Caminho& caminho) {
    auto aberto = criar(caminho, FILE_READ_ATTRIBUTES, OPEN_EXISTING, SEM_SEGUIR);
    if (!aberto) return std::unexpected(aberto.error());
    return identidade(*aberto);
}

std::expected<void, ErroSistema> apagar_pasta_se_for(const Caminho& caminho, Identidade quem) {
    // Checked and removed through one handle on the entry itself; the system removes only an
    // empty folder (ERROR_DIR_NOT_EMPTY otherwise).
    auto aberta = abrir_se_for(caminho, DELETE | FILE_READ_ATTRIBUTES, quem);
    if (!aberta) return std::unexpected(aberta.error());
    auto m = de_alca(alca_de(*aberta));
    if (!m) return std::unexpected(m.error());
    if (!m->e_pasta() || m->e_reparse())
        return std::unexpected(ErroSistema::de_codigo(ERROR_DIRECTORY));
    FILE_DISPOSITION_INFO apagar{};
    apagar.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(alca_de(*aberta), FileDispositionInfo, &apagar, sizeof apagar))
        return std::unexpected(erro_win32());
    return fechar(*aberta);
}

std::expected<void, ErroSistema> criar_pasta(const Caminho& caminho) {
    if (!CreateDirectoryW(w(para_o_sistema(caminho)), nullptr))
        return std::unexpected(erro_win32());
    return {};
}

std::expected<void, ErroSistema> renomear_substituindo(const Caminho& de, const Caminho& para) {
    if (!MoveFileExW(w(para_o_sistema(de)), w(para_o_sistema(para)),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::unexpected(erro_win32());
    return {};
}

// Where a folder may be opened for writing, flushing it flushes its entries; where the system
// refuses (access denied, or a file system without the operation) there is nothing more to do.
// This, not MOVEFILE_WRITE_THROUGH, is what makes a new name durable: that flag is documented
// only for a move made as a copy and a delete (to another volume), and names are given here
// through a handle (a hard link, FileRenameInfo), which takes no such flag. A folder opens only
// with FILE_FLAG_BACKUP_SEMANTICS, and FlushFileBuffers needs GENERIC_WRITE; the flush request
// writes a directory's cached metadata and flushes the device's cache as it does a file's.
std::expected<void, ErroSistema> sincronizar_pasta(const Caminho& pasta) {
    auto nada_a_fazer = [](DWORD codigo) {
        return codigo == ERROR_ACCESS_DENIED || codigo == ERROR_INVALID_FUNCTION ||
               codigo == ERROR_NOT_SUPPORTED || codigo == ERROR_INVALID_PARAMETER;
    };
    auto aberta =
        criar(pasta, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!aberta && nada_a_fazer(static_cast<DWORD>(aberta.error().codigo.value_or(0)))) return {};
    if (!aberta) return std::unexpected(aberta.error());
    auto m = de_alca(alca_de(*aberta));
    if (!m) return std::unexpected(m.error());
    if (!m->e_pasta()) return std::unexpected(ErroSistema::de_codigo(ERROR_DIRECTORY));
    if (!FlushFileBuffers(alca_de(*aberta)) && !nada_a_fazer(GetLastError()))
        return std::unexpected(erro_win32());
    return fechar(*aberta);
}

// Flushing a whole volume takes a volume handle, which only an administrator may open: each
// folder is flushed by itself.
std::vector<std::expected<void, ErroSistema>> sincronizar_pastas(std::span<const Caminho> pastas) {
    std::vector<std::expected<void, ErroSistema>> resultados;
    for (const auto& pasta : pastas) resultados.push_back(nativo::sincronizar_pasta(pasta));
    return resultados;
}

std::expected<std::uint64_t, ErroSistema> espaco_livre(const Caminho& pasta) {
    // The call wants a folder path ending in a separator (a share's root must).
    Caminho sistema = para_o_sistema(pasta);
    if (!sistema.empty() && sistema.back() != u'\\') sistema += u'\\';
    ULARGE_INTEGER disponivel;
    if (!GetDiskFreeSpaceExW(w(sistema), &disponivel, nullptr, nullptr))
        return std::unexpected(erro_win32());
    return disponivel.QuadPart;
}

}  // namespace nativo

}  // namespace rezudiz::plataforma
