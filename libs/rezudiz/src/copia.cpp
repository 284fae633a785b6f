// The verified copy: every file of a move is written under create-only-if-free, hashed as it
// is written, made durable and read back from the device before it counts as copied.
#include "rezudiz/pacote.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "blake3/blake3.hpp"
#include "copia_interno.hpp"
#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"

namespace rezudiz::pacote {

namespace pl = plataforma;
using interno::Causa;
using interno::FalhaDaCopia;

namespace {

// The last-write time in whole seconds since 1970; none before 1970 or when it cannot be read.
std::optional<std::int64_t> segundos_de_modificacao(pl::Arquivo& arquivo) {
    auto info = pl::informacoes(arquivo);
    if (!info || !info->modificado || *info->modificado < pl::TEMPO_1970) return std::nullopt;
    return (*info->modificado - pl::TEMPO_1970) / pl::TICKS_POR_SEGUNDO;
}

// Reads the open file to its end through `buffer`, checking `parar` before every read; each
// chunk is hashed and then handed to `com_o_pedaco` (the copy writes it there).
template <typename ComOPedaco>
std::expected<std::string, Erro> ler_com_hash(pl::Arquivo& arquivo, const pl::Caminho& caminho,
                                              std::span<std::byte> buffer,
                                              const std::atomic<bool>& parar,
                                              ComOPedaco&& com_o_pedaco) {
    blake3::Hasher hasher;
    while (true) {
        if (parar.load()) return std::unexpected(Erro::Cancelado{});
        auto lidos = pl::ler(arquivo, buffer);
        if (!lidos) return std::unexpected(Erro::de_leitura(caminho, lidos.error()));
        if (*lidos == 0) return hasher.finalizar_hex();
        const auto pedaco = buffer.first(*lidos);
        hasher.atualizar(pedaco);
        if (auto feito = com_o_pedaco(pedaco); !feito) return std::unexpected(feito.error());
    }
}

std::expected<std::string, Erro> hash_do_aberto(pl::Arquivo& arquivo, const pl::Caminho& caminho,
                                                std::span<std::byte> buffer,
                                                const std::atomic<bool>& parar) {
    return ler_com_hash(arquivo, caminho, buffer, parar,
                        [](std::span<const std::byte>) -> std::expected<void, Erro> { return {}; });
}

// The file a copy created, known by its identity: on a failure it is deleted only while its name
// still leads to it, so a file someone else put there in the meantime is never touched.
class Criado {
public:
    Criado(pl::Arquivo arquivo, pl::Identidade identidade)
        : arquivo_(std::move(arquivo)), identidade_(identidade) {}
    Criado(const Criado&) = delete;
    Criado& operator=(const Criado&) = delete;
    ~Criado() {
        if (!aceito_) {
            (void)pl::fechar(arquivo_);
            (void)pl::apagar_se_for(caminho_, identidade_);
        }
    }

    pl::Arquivo& arquivo() { return arquivo_; }
    const pl::Identidade& identidade() const { return identidade_; }
    void aceitar() { aceito_ = true; }

private:
    pl::Arquivo arquivo_;
    pl::Caminho caminho_ = arquivo_.caminho();
    pl::Identidade identidade_;
    bool aceito_ = false;
};

Erro nao_confere(const pl::Caminho& destino) {
    return Erro::Gravacao{texto_do_caminho(destino), idioma::frase("erro-nao-confere")};
}

// A failure to make or write the destination: its volume may be full.
FalhaDaCopia falha_de_gravacao(const pl::Caminho& caminho, const pl::ErroSistema& erro) {
    return {Erro::de_gravacao(caminho, erro),
            erro.disco_cheio() ? Causa::disco_cheio : Causa::outra};
}

// Source to destination, chunk by chunk: each chunk is hashed as it is written.
std::expected<std::string, FalhaDaCopia> transferir(pl::Arquivo& fonte, const pl::Caminho& origem,
                                                    pl::Arquivo& alvo, const pl::Caminho& destino,
                                                    std::span<std::byte> buffer,
                                                    const std::atomic<bool>& parar,
                                                    const AvisarBytes& avisar_bytes,
                                                    std::uint64_t& total) {
    bool cheio = false;
    auto gravar_pedaco = [&](std::span<const std::byte> pedaco) -> std::expected<void, Erro> {
        if (auto gravado = gravar_tudo(alvo, pedaco); !gravado) {
            cheio = gravado.error().disco_cheio();
            return std::unexpected(Erro::de_gravacao(destino, gravado.error()));
        }
        total += pedaco.size();
        if (avisar_bytes) avisar_bytes(total);
        return {};
    };
    auto hash = ler_com_hash(fonte, origem, buffer, parar, gravar_pedaco);
    if (hash) return std::move(*hash);
    // The only reads here are the source's.
    const Causa causa = hash.error().tipo() == Erro::Tipo::leitura ? Causa::origem
                        : cheio                                    ? Causa::disco_cheio
                                                                   : Causa::outra;
    return std::unexpected(FalhaDaCopia{std::move(hash.error()), causa});
}

// Reads the finished copy back from the device rather than from the cache the writes went
// through, so that a drive that does not keep what it was given is caught.
std::expected<std::string, Erro> reler_do_dispositivo(Criado& criado, const pl::Caminho& destino,
                                                      std::span<std::byte> buffer,
                                                      const std::atomic<bool>& parar) {
    // Where the file system cannot drop the pages, the plain read that follows is the fallback.
    (void)pl::descartar_cache(criado.arquivo());
    if (auto fechado = pl::fechar(criado.arquivo()); !fechado)
        return std::unexpected(Erro::de_gravacao(destino, fechado.error()));
    auto copia = pl::abrir_leitura_do_dispositivo(destino);
    if (!copia) return std::unexpected(Erro::de_leitura(destino, copia.error()));
    // The name is opened afresh: it must still lead to the file this copy wrote.
    auto quem = pl::identidade(*copia);
    if (!quem) return std::unexpected(Erro::de_leitura(destino, quem.error()));
    if (*quem != criado.identidade()) return std::unexpected(nao_confere(destino));
    return hash_do_aberto(*copia, destino, buffer, parar);
}

}  // namespace

std::expected<void, pl::ErroSistema> gravar_tudo(pl::Arquivo& arquivo,
                                                 std::span<const std::byte> dados) {
    while (!dados.empty()) {
        auto escritos = pl::escrever(arquivo, dados);
        if (!escritos) {
            if (escritos.error().interrompido()) continue;
            return std::unexpected(escritos.error());
        }
        if (*escritos == 0)
            return std::unexpected(pl::ErroSistema::sem_codigo("failed to write whole buffer"));
        dados = dados.subspan(std::min(*escritos, dados.size()));
    }
    return {};
}

std::expected<std::string, Erro> hash_do_arquivo(const pl::Caminho& caminho,
                                                 const std::atomic<bool>& parar) {
    pl::BufferDeCopia buffer(PEDACO);
    return hash_do_arquivo(caminho, buffer.bytes(), parar);
}

std::expected<std::string, Erro> hash_do_arquivo(const pl::Caminho& caminho,
                                                 std::span<std::byte> buffer,
                                                 const std::atomic<bool>& parar) {
    auto arquivo = pl::abrir_leitura(caminho);
    if (!arquivo) return std::unexpected(Erro::de_leitura(caminho, arquivo.error()));
    return hash_do_aberto(*arquivo, caminho, buffer, parar);
}

std::expected<Copia, FalhaDaCopia> interno::copiar_conferindo(const pl::Caminho& origem,
                                                              const pl::Caminho& destino,
                                                              const std::atomic<bool>& parar,
                                                              const AvisarBytes& avisar_bytes,
                                                              Criacao criacao) {
    // The source first: a source that is gone (its drive pulled) leaves no folder made for it.
    auto fonte = pl::abrir_leitura(origem);
    if (!fonte)
        return std::unexpected(
            FalhaDaCopia{Erro::de_leitura(origem, fonte.error()), Causa::origem});
    if (auto mae = pl::pasta_mae(destino)) {
        if (auto feito = pl::criar_pastas(*mae); !feito)
            return std::unexpected(falha_de_gravacao(*mae, feito.error()));
    }
    Copia copia;
    copia.modificado = segundos_de_modificacao(*fonte);

    auto alvo =
        criacao == Criacao::oculta ? pl::criar_novo_oculto(destino) : pl::criar_novo(destino);
    if (!alvo) return std::unexpected(falha_de_gravacao(destino, alvo.error()));
    auto identidade = pl::identidade(*alvo);
    // Without its identity the new file could not be told from one that later takes its name,
    // so it is not written to at all.
    if (!identidade) return std::unexpected(falha_de_gravacao(destino, identidade.error()));
    Criado criado(std::move(*alvo), *identidade);

    pl::BufferDeCopia buffer(PEDACO);
    auto hash = transferir(*fonte, origem, criado.arquivo(), destino, buffer.bytes(), parar,
                           avisar_bytes, copia.tamanho);
    if (!hash) return std::unexpected(std::move(hash.error()));
    if (auto duravel = pl::descarregar(criado.arquivo()); !duravel)
        return std::unexpected(falha_de_gravacao(destino, duravel.error()));
    // Whole seconds only: the copy never carries the fraction of its source's time.
    if (copia.modificado)
        (void)pl::definir_modificacao(criado.arquivo(),
                                      *copia.modificado * pl::TICKS_POR_SEGUNDO + pl::TEMPO_1970);

    auto relido = reler_do_dispositivo(criado, destino, buffer.bytes(), parar);
    if (!relido) return std::unexpected(FalhaDaCopia{std::move(relido.error())});
    if (*relido != *hash) return std::unexpected(FalhaDaCopia{nao_confere(destino)});
    criado.aceitar();
    copia.blake3 = std::move(*hash);
    copia.identidade = criado.identidade();
    return copia;
}

std::expected<Copia, Erro> copiar_conferindo(const pl::Caminho& origem, const pl::Caminho& destino,
                                             const std::atomic<bool>& parar,
                                             const AvisarBytes& avisar_bytes) {
    auto copia =
        interno::copiar_conferindo(origem, destino, parar, avisar_bytes, interno::Criacao::visivel);
    if (!copia) return std::unexpected(std::move(copia.error().erro));
    return std::move(*copia);
}

}  // namespace rezudiz::pacote
