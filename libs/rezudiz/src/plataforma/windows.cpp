// The layer on Win32 wide-character calls. Every path reaches the system through
// para_o_sistema in its \\?\ form, so each entry is opened by its exact name whatever its
// length; errors are GetLastError codes.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <new>

#include "plataforma/nativo.hpp"
#include "texto/utf.hpp"

namespace rezudiz::plataforma {

namespace {

constexpr DWORD COMPARTILHAR_TUDO = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

const wchar_t* w(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
wchar_t* w(char16_t* s) { return reinterpret_cast<wchar_t*>(s); }

ErroSistema erro_win32() {
    return ErroSistema::de_codigo(static_cast<std::int32_t>(GetLastError()));
}
ErroSistema erro_de(LSTATUS codigo) {
    return ErroSistema::de_codigo(static_cast<std::int32_t>(codigo));
}

HANDLE alca_de(const Arquivo& a) { return reinterpret_cast<HANDLE>(a.alca()); }

Tempo tempo_de(FILETIME ft) {
    return static_cast<Tempo>((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) |
                              ft.dwLowDateTime);
}

FILETIME filetime_de(Tempo t) {
    auto u = static_cast<std::uint64_t>(t);
    return FILETIME{static_cast<DWORD>(u & 0xFFFFFFFFu), static_cast<DWORD>(u >> 32)};
}

Metadados montar(DWORD atributos, std::uint64_t tamanho, FILETIME escrita, DWORD etiqueta) {
    Metadados m;
    m.atributos = atributos;
    m.etiqueta = (atributos & FILE_ATTRIBUTE_REPARSE_POINT) ? etiqueta : 0;
    m.tamanho = tamanho;
    m.modificado = tempo_de(escrita);
    if (m.e_substituto_de_nome())
        m.tipo = Tipo::link;
    else if (m.e_pasta())
        m.tipo = Tipo::pasta;
    else
        m.tipo = Tipo::arquivo;
    return m;
}

Metadados de_busca(const WIN32_FIND_DATAW& d) {
    std::uint64_t tamanho = (static_cast<std::uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
    // For a reparse point, dwReserved0 holds its tag.
    return montar(d.dwFileAttributes, tamanho, d.ftLastWriteTime, d.dwReserved0);
}

std::expected<Metadados, ErroSistema> de_alca(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(h, &info)) return std::unexpected(erro_win32());
    DWORD etiqueta = 0;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag))
            return std::unexpected(erro_win32());
        etiqueta = tag.ReparseTag;
    }
    std::uint64_t tamanho =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return montar(info.dwFileAttributes, tamanho, info.ftLastWriteTime, etiqueta);
}

// Describes a path through a search on that one name: what Explorer's listing shows even for
// a file that is locked or that we may not open.
std::expected<WIN32_FIND_DATAW, ErroSistema> buscar_um(const Caminho& caminho) {
    WIN32_FIND_DATAW dados;
    HANDLE h = FindFirstFileExW(w(para_o_sistema(caminho)), FindExInfoBasic, &dados,
                                FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return std::unexpected(erro_win32());
    FindClose(h);
    return dados;
}

bool recusa_de_abertura(const ErroSistema& e) {
    return e.codigo == ERROR_ACCESS_DENIED || e.codigo == ERROR_SHARING_VIOLATION;
}

// Opens with no access rights (enough to read attributes without touching the content, so a
// cloud-only file is never recalled) and reads the metadata from the handle.
std::expected<Metadados, ErroSistema> metadados_por_abertura(const Caminho& caminho,
                                                             DWORD bandeiras) {
    HANDLE h = CreateFileW(w(para_o_sistema(caminho)), 0, COMPARTILHAR_TUDO, nullptr, OPEN_EXISTING,
                           bandeiras, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::unexpected(erro_win32());
    auto m = de_alca(h);
    CloseHandle(h);
    return m;
}

constexpr DWORD SEM_SEGUIR = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;

bool no_fim(HANDLE h) {
    LARGE_INTEGER posicao{}, tamanho{};
    return SetFilePointerEx(h, LARGE_INTEGER{}, &posicao, FILE_CURRENT) &&
           GetFileSizeEx(h, &tamanho) && posicao.QuadPart >= tamanho.QuadPart;
}

std::expected<Arquivo, ErroSistema> criar(const Caminho& caminho, DWORD acesso, DWORD disposicao,
                                          DWORD bandeiras) {
    HANDLE h = CreateFileW(w(para_o_sistema(caminho)), acesso, COMPARTILHAR_TUDO, nullptr,
                           disposicao, bandeiras, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::unexpected(erro_win32());
    return Arquivo(reinterpret_cast<std::intptr_t>(h), caminho);
}

bool e_separador(char16_t c) { return c == u'\\' || c == u'/'; }

bool e_letra_ascii(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// "X:" at the start, as in "X:\a" (absolute) or "X:a" (relative to that drive's folder).
bool comeca_com_unidade(CaminhoView c) {
    return c.size() >= 2 && e_letra_ascii(c[0]) && c[1] == u':';
}

bool ja_tem_prefixo(CaminhoView c) {
    return c.starts_with(u"\\\\?\\") || c.starts_with(u"\\\\.\\");
}

// The next name of `resto` (separators before it skipped), taken off the front.
CaminhoView proximo_nome(CaminhoView& resto) {
    while (!resto.empty() && e_separador(resto.front())) resto.remove_prefix(1);
    auto fim = std::find_if(resto.begin(), resto.end(), e_separador);
    CaminhoView nome = resto.substr(0, static_cast<std::size_t>(fim - resto.begin()));
    resto.remove_prefix(nome.size());
    return nome;
}

// An absolute path taken apart: its root in extended form ("\\?\C:", "\\?\UNC\srv\share")
// and its names below the root.
struct Decomposto {
    Caminho raiz;
    std::vector<CaminhoView> nomes;
};

// Adds the names of `resto`: empty names (repeated separators) and "." go, ".." takes back the
// name before it but never the root. Every other name stays exactly as it is: a trailing dot
// or space and a device name such as CON or nul.txt are part of the name, which the \\?\ form
// hands to the file system untouched.
void acrescentar_nomes(CaminhoView resto, std::vector<CaminhoView>& nomes) {
    while (!resto.empty()) {
        CaminhoView nome = proximo_nome(resto);
        if (nome.empty() || nome == u".") continue;
        if (nome == u"..") {
            if (!nomes.empty()) nomes.pop_back();
            continue;
        }
        nomes.push_back(nome);
    }
}

// `absoluto` is "X:\...", "\\server\share\..." or already in a \\?\ or \\.\ form (the current
// folder can be); the views in the result point into it.
Decomposto decompor(CaminhoView absoluto) {
    Decomposto d;
    CaminhoView resto = absoluto;
    if (ja_tem_prefixo(resto)) {
        d.raiz = Caminho(resto.substr(0, 4));
        resto.remove_prefix(4);
        CaminhoView primeiro = proximo_nome(resto);
        d.raiz += primeiro;
        bool unc = primeiro.size() == 3 && (primeiro[0] | 0x20) == u'u' &&
                   (primeiro[1] | 0x20) == u'n' && (primeiro[2] | 0x20) == u'c';
        if (unc) {
            d.raiz += u'\\';
            d.raiz += proximo_nome(resto);
            d.raiz += u'\\';
            d.raiz += proximo_nome(resto);
        }
    } else if (comeca_com_unidade(resto)) {
        d.raiz = u"\\\\?\\" + Caminho(resto.substr(0, 2));
        resto.remove_prefix(2);
    } else {
        d.raiz = u"\\\\?\\UNC\\";
        d.raiz += proximo_nome(resto);
        d.raiz += u'\\';
        d.raiz += proximo_nome(resto);
    }
    acrescentar_nomes(resto, d.nomes);
    return d;
}

Caminho montar_estendido(const Decomposto& d) {
    Caminho saida = d.raiz;
    // The root of a drive or share keeps its separator: "\\?\C:" alone would be the volume.
    if (d.nomes.empty()) saida += u'\\';
    for (CaminhoView nome : d.nomes) {
        saida += u'\\';
        saida += nome;
    }
    return saida;
}

bool e_absoluto(CaminhoView c) {
    if (comeca_com_unidade(c)) return c.size() >= 3 && e_separador(c[2]);
    return c.size() >= 2 && e_separador(c[0]) && e_separador(c[1]);
}

std::optional<Caminho> pasta_atual() {
    std::u16string buffer(MAX_PATH, u'\0');
    while (true) {
        DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), w(buffer.data()));
        if (n == 0) return std::nullopt;
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(n);  // n counts the terminating NUL when the buffer was too small
    }
}

// The current folder of one drive ("X:" alone), which the system keeps per drive. The text
// holds no name of ours, so GetFullPathNameW has nothing to rewrite.
std::optional<Caminho> pasta_atual_da_unidade(CaminhoView unidade) {
    Caminho pedido(unidade.substr(0, 2));
    std::u16string buffer(MAX_PATH, u'\0');
    while (true) {
        DWORD n = GetFullPathNameW(w(pedido), static_cast<DWORD>(buffer.size()), w(buffer.data()),
                                   nullptr);
        if (n == 0) return std::nullopt;
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(n);
    }
}

}  // namespace

// ---- errors

ErroSistema ErroSistema::ultimo() { return erro_win32(); }

bool ErroSistema::nao_existe() const {
    return codigo == ERROR_FILE_NOT_FOUND || codigo == ERROR_PATH_NOT_FOUND;
}

bool ErroSistema::ja_existe() const {
    return codigo == ERROR_FILE_EXISTS || codigo == ERROR_ALREADY_EXISTS;
}

bool ErroSistema::fim_da_lista() const { return codigo == ERROR_NO_MORE_ITEMS; }

bool ErroSistema::interrompido() const { return false; }

namespace {

constexpr DWORD BIT_NTSTATUS = 0x10000000;

std::string mensagem_do_sistema(std::int32_t codigo) {
    DWORD numero = static_cast<DWORD>(codigo);
    DWORD bandeiras = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    HMODULE modulo = nullptr;
    if (numero & BIT_NTSTATUS) {
        modulo = GetModuleHandleW(L"NTDLL.DLL");
        if (modulo != nullptr) {
            numero &= ~BIT_NTSTATUS;
            bandeiras |= FORMAT_MESSAGE_FROM_HMODULE;
        }
    }
    char16_t buffer[2048];
    DWORD n = FormatMessageW(bandeiras, modulo, numero, 0, w(buffer), 2048, nullptr);
    // Read before anything else runs: building the text below may allocate, and an allocation
    // is free to change the thread's last error.
    const DWORD falha = n == 0 ? GetLastError() : 0;
    std::string prefixo = "OS Error " + std::to_string(codigo);
    if (n == 0) return prefixo + " (FormatMessageW() returned error " + std::to_string(falha) + ")";
    std::u16string_view texto(buffer, n);
    while (!texto.empty() &&
           (texto.back() == u' ' || texto.back() == u'\t' || texto.back() == u'\n' ||
            texto.back() == u'\f' || texto.back() == u'\r'))
        texto.remove_suffix(1);
    auto utf8 = texto::utf16_para_utf8(texto);
    if (!utf8) return prefixo + " (FormatMessageW() returned invalid UTF-16)";
    return *utf8;
}

}  // namespace

std::string texto_do_erro(const ErroSistema& erro) {
    if (!erro.codigo) return erro.descricao;
    return mensagem_do_sistema(*erro.codigo) + " (os error " + std::to_string(*erro.codigo) + ")";
}

// ---- paths

Caminho para_o_sistema(const Caminho& caminho) {
    if (caminho.empty() || ja_tem_prefixo(caminho)) return caminho;
    if (e_absoluto(caminho)) return montar_estendido(decompor(caminho));
    // A relative path is resolved here, lexically, against the current folder: GetFullPathNameW
    // would also strip trailing dots and spaces from the names and turn CON into the console.
    CaminhoView resto = caminho;
    std::optional<Caminho> base;
    bool so_a_raiz = false;
    if (comeca_com_unidade(resto)) {
        base = pasta_atual_da_unidade(resto);
        resto.remove_prefix(2);
    } else {
        base = pasta_atual();
        so_a_raiz = e_separador(resto.front());  // "\a": from the root of the current drive
    }
    if (!base) return caminho;
    Decomposto d = decompor(*base);
    if (so_a_raiz) d.nomes.clear();
    acrescentar_nomes(resto, d.nomes);
    return montar_estendido(d);
}

// ---- files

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

std::expected<std::vector<Entrada>, ErroSistema> listar(const Caminho& pasta) {
    WIN32_FIND_DATAW dados;
    HANDLE busca = FindFirstFileExW(w(para_o_sistema(juntar(pasta, u"*"))), FindExInfoBasic, &dados,
                                    FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    std::vector<Entrada> entradas;
    if (busca == INVALID_HANDLE_VALUE) {
        // A drive root without any entry answers "file not found": an empty listing.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return entradas;
        return std::unexpected(erro_win32());
    }
    do {
        Caminho nome(reinterpret_cast<const char16_t*>(dados.cFileName));
        if (nome == u"." || nome == u"..") continue;
        auto m = metadados_por_abertura(juntar(pasta, nome), SEM_SEGUIR);
        // A file held without sharing or closed to us is still described by the listing.
        if (!m && recusa_de_abertura(m.error())) m = de_busca(dados);
        entradas.push_back({std::move(nome), std::move(m)});
    } while (FindNextFileW(busca, &dados));
    // Whatever ended the search (the last entry or a failure), the listing is over.
    FindClose(busca);
    return entradas;
}

std::expected<Metadados, ErroSistema> metadados_sem_seguir(const Caminho& caminho) {
    auto m = metadados_por_abertura(caminho, SEM_SEGUIR);
    if (m || !recusa_de_abertura(m.error())) return m;
    auto dados = buscar_um(caminho);
    if (!dados) return m;
    return de_busca(*dados);
}

std::expected<Metadados, ErroSistema> metadados(const Caminho& caminho) {
    auto m = metadados_por_abertura(caminho, FILE_FLAG_BACKUP_SEMANTICS);
    if (m || !recusa_de_abertura(m.error())) return m;
    auto dados = buscar_um(caminho);
    if (!dados) return m;
    Metadados achado = de_busca(*dados);
    // A link we could not open cannot be followed: its target stays unknown.
    if (achado.e_substituto_de_nome()) return m;
    return achado;
}

std::expected<Arquivo, ErroSistema> abrir_leitura(const Caminho& caminho) {
    return criar(caminho, GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

std::expected<Arquivo, ErroSistema> abrir_leitura_do_dispositivo(const Caminho& caminho) {
    // Unbuffered, each read goes to the device; a file system that refuses the flag (some
    // network shares) gets the plain open.
    auto sem_cache = criar(caminho, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_NO_BUFFERING);
    if (sem_cache) return sem_cache;
    return abrir_leitura(caminho);
}

std::expected<Arquivo, ErroSistema> criar_novo(const Caminho& caminho) {
    // CREATE_NEW fails on any existing name, a dangling link included; the reparse flag keeps
    // the call from ever acting on a link's target.
    return criar(caminho, GENERIC_WRITE, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT);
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
    HANDLE h = CreateFileW(w(para_o_sistema(caminho)), DELETE | FILE_READ_ATTRIBUTES,
                           COMPARTILHAR_TUDO, nullptr, OPEN_EXISTING, SEM_SEGUIR, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::unexpected(erro_win32());
    Arquivo aberto(reinterpret_cast<std::intptr_t>(h), caminho);
    auto ali = identidade(aberto);
    if (!ali) return std::unexpected(ali.error());
    if (*ali != quem)
        return std::unexpected(ErroSistema::sem_codigo("another file now has this name"));
    FILE_DISPOSITION_INFO apagar{};
    apagar.DeleteFile = TRUE;
    if (!SetFileInformationByHandle(h, FileDispositionInfo, &apagar, sizeof apagar))
        return std::unexpected(erro_win32());
    return fechar(aberto);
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

std::expected<std::uint64_t, ErroSistema> espaco_livre(const Caminho& pasta) {
    // The call wants a folder path ending in a separator (a share's root must).
    Caminho sistema = para_o_sistema(pasta);
    if (!sistema.empty() && sistema.back() != u'\\') sistema += u'\\';
    ULARGE_INTEGER disponivel;
    if (!GetDiskFreeSpaceExW(w(sistema), &disponivel, nullptr, nullptr))
        return std::unexpected(erro_win32());
    return disponivel.QuadPart;
}

std::expected<Caminho, ErroSistema> canonico(const Caminho& caminho) {
    auto aberto = criar(caminho, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!aberto) return std::unexpected(aberto.error());
    std::u16string buffer(MAX_PATH, u'\0');
    while (true) {
        DWORD n = GetFinalPathNameByHandleW(alca_de(*aberto), w(buffer.data()),
                                            static_cast<DWORD>(buffer.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) return std::unexpected(erro_win32());
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(n);
    }
    // Wine answers with trailing dots and spaces cut from the names ("twin." comes back as
    // "twin", another file or none): an answer that does not lead back to this very file is
    // refused, and the caller keeps the path it has.
    auto de_volta = criar(buffer, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    auto esperada = identidade(*aberto);
    auto achada = de_volta ? identidade(*de_volta) : std::unexpected(de_volta.error());
    if (!esperada || !achada || *esperada != *achada)
        return std::unexpected(
            ErroSistema::sem_codigo("the system's name for this path leads to another file"));
    return buffer;
}

}  // namespace nativo

// ---- environment

std::optional<Caminho> variavel(CaminhoView nome) {
    Caminho n(nome);
    if (n.find(u'\0') != Caminho::npos) return std::nullopt;
    std::u16string buffer(256, u'\0');
    while (true) {
        SetLastError(ERROR_SUCCESS);
        DWORD k =
            GetEnvironmentVariableW(w(n), w(buffer.data()), static_cast<DWORD>(buffer.size()));
        if (k == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return Caminho();
        }
        if (k < buffer.size()) {
            buffer.resize(k);
            return buffer;
        }
        buffer.resize(k);  // k counts the terminating NUL when the buffer was too small
    }
}

void definir_variavel(std::string_view nome_utf8, std::optional<CaminhoView> valor) {
    Caminho nome = de_utf8(nome_utf8);
    if (valor) {
        Caminho v(*valor);
        SetEnvironmentVariableW(w(nome), w(v));
    } else {
        SetEnvironmentVariableW(w(nome), nullptr);
    }
}

// ---- registry

namespace {

HKEY hkey(const Chave& c) { return reinterpret_cast<HKEY>(c.alca()); }

HKEY raiz_de(Raiz raiz) {
    return raiz == Raiz::maquina_local ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

std::expected<Chave, ErroSistema> abrir(HKEY mae, std::u16string_view nome, std::uint32_t acesso) {
    std::u16string n(nome);
    HKEY h = nullptr;
    LSTATUS r = RegOpenKeyExW(mae, w(n), 0, acesso, &h);
    if (r != ERROR_SUCCESS) return std::unexpected(erro_de(r));
    return Chave(reinterpret_cast<std::uintptr_t>(h), acesso);
}

}  // namespace

Chave::Chave(Chave&& outra) noexcept
    : alca_(std::exchange(outra.alca_, 0)), acesso_(outra.acesso_) {}

Chave& Chave::operator=(Chave&& outra) noexcept {
    if (this != &outra) {
        if (alca_ != 0) RegCloseKey(reinterpret_cast<HKEY>(alca_));
        alca_ = std::exchange(outra.alca_, 0);
        acesso_ = outra.acesso_;
    }
    return *this;
}

Chave::~Chave() {
    if (alca_ != 0) RegCloseKey(reinterpret_cast<HKEY>(alca_));
}

std::expected<Chave, ErroSistema> abrir_chave(Raiz raiz, std::u16string_view subchave,
                                              std::uint32_t acesso) {
    return abrir(raiz_de(raiz), subchave, acesso);
}

std::expected<Chave, ErroSistema> abrir_subchave(const Chave& chave, std::u16string_view nome,
                                                 std::uint32_t acesso) {
    return abrir(hkey(chave), nome, acesso);
}

std::expected<std::u16string, ErroSistema> nativo::subchave(const Chave& chave,
                                                            std::uint32_t indice) {
    char16_t nome[2048];
    DWORD tamanho = 2048;
    LSTATUS r =
        RegEnumKeyExW(hkey(chave), indice, w(nome), &tamanho, nullptr, nullptr, nullptr, nullptr);
    if (r != ERROR_SUCCESS) return std::unexpected(erro_de(r));
    return std::u16string(nome, tamanho);
}

std::expected<ValorRegistro, ErroSistema> ler_valor(const Chave& chave, std::u16string_view nome) {
    std::u16string n(nome);
    ValorRegistro valor;
    valor.dados.resize(2048);
    while (true) {
        DWORD tipo = 0;
        DWORD tamanho = static_cast<DWORD>(valor.dados.size());
        LSTATUS r = RegQueryValueExW(hkey(chave), w(n), nullptr, &tipo,
                                     reinterpret_cast<BYTE*>(valor.dados.data()), &tamanho);
        if (r == ERROR_MORE_DATA) {
            valor.dados.resize(std::max<std::size_t>(tamanho, valor.dados.size() + 1));
            continue;
        }
        if (r != ERROR_SUCCESS) return std::unexpected(erro_de(r));
        valor.tipo = tipo;
        valor.dados.resize(tamanho);
        return valor;
    }
}

// ---- clock and languages

Tempo agora() {
    FILETIME ft;
    GetSystemTimePreciseAsFileTime(&ft);
    return tempo_de(ft);
}

std::vector<std::string> idiomas_preferidos() {
    ULONG quantos = 0;
    ULONG tamanho = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &quantos, nullptr, &tamanho)) return {};
    std::u16string buffer(tamanho, u'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &quantos, w(buffer.data()), &tamanho))
        return {};
    return idiomas_da_lista(
        std::u16string_view(buffer.data(), std::min<std::size_t>(tamanho, buffer.size())));
}

}  // namespace rezudiz::plataforma
