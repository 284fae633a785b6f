// What the volume under a folder tells on Windows: its allocation unit.
#include <string>

#include "plataforma/windows_interno.hpp"

namespace rezudiz::plataforma::nativo {

namespace {

// The longest path Win32 takes, in UTF-16 units, with its terminating NUL.
constexpr DWORD MAIOR_CAMINHO = 32768;

// The root of the volume the folder is on, ending in a separator: a drive ("\\?\D:\"), a
// share, or the folder another volume is mounted on.
std::expected<Caminho, ErroSistema> raiz_do_volume(const Caminho& pasta) {
    Caminho raiz(MAIOR_CAMINHO, u'\0');
    if (!GetVolumePathNameW(w(para_o_sistema(pasta)), w(raiz.data()), MAIOR_CAMINHO))
        return std::unexpected(erro_win32());
    raiz.resize(raiz.find(u'\0'));
    if (raiz.empty() || raiz.back() != u'\\') raiz += u'\\';
    return raiz;
}

}  // namespace

// GetDiskFreeSpaceW, unlike GetDiskFreeSpaceExW, wants the root of the volume, not any folder
// on it. Only the size of a cluster is taken from it; its 32-bit counts of clusters are not.
std::expected<std::uint64_t, ErroSistema> unidade_de_alocacao(const Caminho& pasta) {
    auto raiz = raiz_do_volume(pasta);
    if (!raiz) return std::unexpected(raiz.error());
    DWORD setores_por_cluster = 0, bytes_por_setor = 0, clusters_livres = 0, clusters = 0;
    if (!GetDiskFreeSpaceW(w(*raiz), &setores_por_cluster, &bytes_por_setor, &clusters_livres,
                           &clusters))
        return std::unexpected(erro_win32());
    const std::uint64_t unidade = std::uint64_t{setores_por_cluster} * bytes_por_setor;
    if (unidade == 0)
        return std::unexpected(ErroSistema::sem_codigo("the volume tells no allocation unit"));
    return unidade;
}

}  // namespace rezudiz::plataforma::nativo
