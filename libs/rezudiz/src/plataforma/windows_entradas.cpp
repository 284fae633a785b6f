// Entries on Windows: a folder's listing and the metadata of one entry, with and without
// following links. A file that is locked or closed to us is still described, as the listing
// shows it.
#include "plataforma/windows_interno.hpp"

#ifdef ULVANE_FALHAS
#include "plataforma/falhas.hpp"
#endif

namespace rezudiz::plataforma::nativo {

namespace {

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

// The next entry of a search into `dados`: true, or false at its end. Any other failure (a disk
// error, a share that drops) is not the end. In test builds the fault shim may answer in the
// system's place.
std::expected<bool, ErroSistema> proxima([[maybe_unused]] const Caminho& pasta, HANDLE busca,
                                         WIN32_FIND_DATAW& dados) {
#ifdef ULVANE_FALHAS
    if (auto falha = falhas::verificar(falhas::Operacao::proxima_entrada, pasta))
        return std::unexpected(*falha);
#endif
    if (FindNextFileW(busca, &dados)) return true;
    if (GetLastError() == ERROR_NO_MORE_FILES) return false;
    return std::unexpected(erro_win32());
}

}  // namespace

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
    while (true) {
        Caminho nome(reinterpret_cast<const char16_t*>(dados.cFileName));
        if (nome != u"." && nome != u"..") {
            auto m = metadados_por_abertura(juntar(pasta, nome), SEM_SEGUIR);
            // A file held without sharing or closed to us is still described by the listing.
            if (!m && recusa_de_abertura(m.error())) m = de_busca(dados);
            entradas.push_back({std::move(nome), std::move(m)});
        }
        auto mais = proxima(pasta, busca, dados);
        if (!mais) {
            FindClose(busca);
            return std::unexpected(mais.error());
        }
        if (!*mais) break;
    }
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

}  // namespace rezudiz::plataforma::nativo
