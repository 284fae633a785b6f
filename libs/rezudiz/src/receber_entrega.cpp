// How a received file is put in place: written under a hidden temporary name beside its target,
// and given its own name only once it is whole, durable and verified.
#include <cstdint>
#include <random>

#include "receber_interno.hpp"
#include "rezudiz/pacote.hpp"

namespace rezudiz::receber::interno {

namespace pl = plataforma;

namespace {

// 64 bits from the system's random source, drawn afresh for each name: a process made by fork
// (the tests' killed receives) does not repeat its parent's names.
std::uint64_t sorteio() {
    thread_local std::random_device fonte;
    return (static_cast<std::uint64_t>(fonte()) << 32) | fonte();
}

}  // namespace

pl::Caminho temporario_ao_lado(const pl::Caminho& alvo) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string nome(PREFIXO_TEMPORARIO);
    const std::uint64_t n = sorteio();
    for (int i = 60; i >= 0; i -= 4) nome += HEX[(n >> i) & 0xF];
    nome += SUFIXO_TEMPORARIO;
    auto pasta = pl::pasta_mae(alvo);
    return pasta ? pl::juntar(*pasta, nome) : pl::de_utf8(nome);
}

Temporario::~Temporario() {
    if (!feito_) (void)pl::apagar_se_for(caminho_, identidade_);
}

std::expected<void, pl::ErroSistema> Temporario::dar_nome(const pl::Caminho& alvo) {
    auto feito = pl::renomear_sem_substituir(caminho_, pl::nome_final(alvo), identidade_);
    if (feito) feito_ = true;
    return feito;
}

Erro no_nome_do_arquivo(Erro erro, const pl::Caminho& temporario, const pl::Caminho& alvo) {
    if (erro.caminho() != pl::exibicao(temporario)) return erro;
    switch (erro.tipo()) {
        case Erro::Tipo::leitura:
            return Erro::Leitura{pl::exibicao(alvo), erro.mensagem()};
        case Erro::Tipo::gravacao:
            return Erro::Gravacao{pl::exibicao(alvo), erro.mensagem()};
        case Erro::Tipo::nao_existe:
            return Erro::NaoExiste{pl::exibicao(alvo)};
        default:
            return erro;
    }
}

std::expected<CopiaAoLado, copia::FalhaDaCopia> copiar_ao_lado(const pl::Caminho& origem,
                                                               const pl::Caminho& alvo,
                                                               const std::atomic<bool>& parar,
                                                               const AvisarBytes& avisar_bytes) {
    pl::Caminho temporario = temporario_ao_lado(alvo);
    auto copia =
        copia::copiar_conferindo(origem, temporario, parar, avisar_bytes, copia::Criacao::oculta);
    if (!copia) {
        auto falha = std::move(copia.error());
        falha.erro = no_nome_do_arquivo(std::move(falha.erro), temporario, alvo);
        return std::unexpected(std::move(falha));
    }
    const auto quem = copia->identidade;
    return CopiaAoLado{std::move(*copia), Temporario(std::move(temporario), quem)};
}

std::expected<void, pl::ErroSistema> gravar_ao_lado(const pl::Caminho& alvo,
                                                    std::string_view texto) {
    const pl::Caminho temporario = temporario_ao_lado(alvo);
    auto arquivo = pl::criar_novo_oculto(temporario);
    if (!arquivo) return std::unexpected(arquivo.error());
    auto quem = pl::identidade(*arquivo);
    if (!quem) return std::unexpected(quem.error());
    Temporario feito(temporario, *quem);
    auto gravado = pacote::gravar_tudo(*arquivo, pl::como_bytes(texto));
    if (gravado) gravado = pl::descarregar(*arquivo);
    // Closed before it is renamed or removed, whatever the writes answered.
    auto fechado = pl::fechar(*arquivo);
    if (!gravado) return gravado;
    if (!fechado) return fechado;
    return feito.dar_nome(alvo);
}

}  // namespace rezudiz::receber::interno
