// The one decision the plan and the receive make for each packaged file: copy it, leave it (an
// identical file is already here) or copy it under a marked name.
#include "rezudiz/receber.hpp"

#include <algorithm>
#include <cstdint>
#include <span>

#include "plataforma/plataforma.hpp"
#include "receber_interno.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/pacote.hpp"

namespace rezudiz {

std::string_view Acao::nome_do_tipo() const {
    switch (tipo) {
        case Tipo::copiar:
            return "copiar";
        case Tipo::ja_existe:
            return "ja_existe";
        case Tipo::outro_nome:
            return "outro_nome";
    }
    return "copiar";
}

namespace receber {

namespace pl = plataforma;

namespace {

// The languages whose marked names are searched: the current one first, then every other whose
// mark reads differently (pt-PT shares pt-BR's, so the pt-BR search already covers it).
std::vector<std::string_view> idiomas_da_busca() {
    const std::string_view atual = idioma::idioma_atual();
    const std::string marca_atual = idioma::traduzir(atual, "marca-pc-antigo");
    std::vector<std::string_view> lista{atual};
    for (const auto& outro : idioma::IDIOMAS) {
        if (std::find(lista.begin(), lista.end(), outro.codigo) != lista.end()) continue;
        if (idioma::traduzir(outro.codigo, "marca-pc-antigo") != marca_atual)
            lista.push_back(outro.codigo);
    }
    return lista;
}

std::expected<bool, Erro> mesmo_hash(const pl::Caminho& caminho, std::string_view blake3,
                                     std::span<std::byte> buffer, const std::atomic<bool>& parar) {
    auto hash = pacote::hash_do_arquivo(caminho, buffer, parar);
    if (!hash) return std::unexpected(std::move(hash.error()));
    return *hash == blake3;
}

// ja_esta_igual once the metadata is in hand: the size decides before any byte is read. The
// hash reads through `buffer`, the one chunk buffer of a whole plan or receive.
std::expected<bool, Erro> mesmo_conteudo(const pl::Caminho& caminho, const pl::Metadados& m,
                                         std::uint64_t tamanho, std::string_view blake3,
                                         std::span<std::byte> buffer,
                                         const std::atomic<bool>& parar) {
    if (m.e_pasta() || m.e_substituto_de_nome() || m.tamanho != tamanho) return false;
    return mesmo_hash(caminho, blake3, buffer, parar);
}

// ja_esta_igual of a name known to be taken: what it leads to (a link is followed) must be
// there. A link whose target is missing is a name taken by something else.
std::expected<bool, Erro> tomado_pelo_mesmo(const pl::Caminho& caminho, std::uint64_t tamanho,
                                            std::string_view blake3, std::span<std::byte> buffer,
                                            const std::atomic<bool>& parar) {
    auto m = pl::metadados(caminho);
    if (!m) return false;
    return mesmo_conteudo(caminho, *m, tamanho, blake3, buffer, parar);
}

}  // namespace

namespace interno {

std::expected<Acao, Erro> decidir(const pl::Caminho& destino, std::uint64_t tamanho,
                                  std::string_view blake3, std::span<std::byte> buffer,
                                  const std::atomic<bool>& parar) {
    // A name is free only when nothing at all has it: a link whose target is missing takes it.
    if (!nome_tomado(destino)) return Acao::copiar();
    auto igual = tomado_pelo_mesmo(destino, tamanho, blake3, buffer, parar);
    if (!igual) return std::unexpected(std::move(igual.error()));
    if (*igual) return Acao::ja_existe();

    const auto idiomas = idiomas_da_busca();
    pl::Caminho livre;
    for (std::size_t i = 0; i < idiomas.size(); ++i) {
        for (std::uint32_t n = 1;; ++n) {
            auto candidato = nome_com_marca(idiomas[i], destino, n);
            if (!nome_tomado(candidato)) {
                // A new name is always one of the current language.
                if (i == 0) livre = std::move(candidato);
                break;
            }
            auto achado = tomado_pelo_mesmo(candidato, tamanho, blake3, buffer, parar);
            if (!achado) return std::unexpected(std::move(achado.error()));
            if (*achado) return Acao::ja_existe();
        }
    }
    return Acao::outro_nome(texto_do_nome(pl::nome_final(livre)));
}

}  // namespace interno

std::expected<bool, Erro> ja_esta_igual(const pl::Caminho& caminho, std::uint64_t tamanho,
                                        std::string_view blake3, const std::atomic<bool>& parar) {
    auto m = pl::metadados(caminho);
    if (!m) return false;
    pl::BufferDeCopia buffer(pacote::PEDACO);
    return mesmo_conteudo(caminho, *m, tamanho, blake3, buffer.bytes(), parar);
}

std::expected<Acao, Erro> decidir_destino(const pl::Caminho& destino, std::uint64_t tamanho,
                                          std::string_view blake3, const std::atomic<bool>& parar) {
    pl::BufferDeCopia buffer(pacote::PEDACO);
    return interno::decidir(destino, tamanho, blake3, buffer.bytes(), parar);
}

}  // namespace receber

}  // namespace rezudiz
