// The folders a receive gives names in: synced before the names count, and those it made and
// left empty removed at its end.
#include <algorithm>
#include <vector>

#include "receber_interno.hpp"

namespace rezudiz::receber::interno {

namespace pl = plataforma;

std::expected<void, pl::ErroSistema> PastasDaRecepcao::criar(const pl::Caminho& pasta) {
    if (garantidas_.contains(pasta)) return {};
    const std::size_t antes = criadas_.size();
    auto feito = pl::criar_pastas(pasta, criadas_);
    for (std::size_t i = antes; i < criadas_.size(); ++i) feitas_aqui_.insert(criadas_[i].caminho);
    if (feito) garantidas_.insert(pasta);
    return feito;
}

template <typename F>
void PastasDaRecepcao::pastas_do_nome(const pl::Caminho& nome, F&& com_a_pasta) const {
    for (auto pasta = pl::pasta_mae(nome); pasta; pasta = pl::pasta_mae(*pasta)) {
        com_a_pasta(*pasta);
        if (!feitas_aqui_.contains(*pasta)) return;
    }
}

void PastasDaRecepcao::nome_dado(const pl::Caminho& nome) {
    pastas_do_nome(nome, [&](const pl::Caminho& pasta) { esperando_.insert(pasta); });
}

void PastasDaRecepcao::sincronizar() {
    falhas_.clear();
    std::vector<pl::Caminho> pastas(esperando_.begin(), esperando_.end());
    esperando_.clear();
    // A folder's own entries before the entry that names it in the folder above (where each is
    // synced by itself).
    std::stable_sort(pastas.begin(), pastas.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    const auto feitos = pl::sincronizar_pastas(pastas);
    for (std::size_t i = 0; i < pastas.size(); ++i)
        if (!feitos[i]) falhas_.emplace(pastas[i], feitos[i].error());
}

std::optional<pl::ErroSistema> PastasDaRecepcao::falha_do_nome(const pl::Caminho& nome) const {
    std::optional<pl::ErroSistema> falha;
    if (falhas_.empty()) return falha;
    pastas_do_nome(nome, [&](const pl::Caminho& pasta) {
        if (auto achada = falhas_.find(pasta); achada != falhas_.end() && !falha)
            falha = achada->second;
    });
    return falha;
}

void PastasDaRecepcao::apagar_as_vazias() {
    // One that still holds anything is refused by the system and stays.
    for (auto pasta = criadas_.rbegin(); pasta != criadas_.rend(); ++pasta)
        (void)pl::apagar_pasta_se_for(pasta->caminho, pasta->identidade);
    criadas_.clear();
    feitas_aqui_.clear();
    garantidas_.clear();
}

}  // namespace rezudiz::receber::interno
