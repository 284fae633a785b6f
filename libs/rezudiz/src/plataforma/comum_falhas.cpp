// The fault shim and the public operations it stands in front of. Without an armed fault each
// operation goes straight to the system; the check costs one relaxed atomic load.
#include <atomic>
#include <mutex>

#include "plataforma/falhas.hpp"
#include "plataforma/nativo.hpp"

namespace rezudiz::plataforma {

namespace falhas {

namespace {

struct Atributos {
    Caminho trecho;
    std::uint32_t atributos;
    std::uint32_t etiqueta;
};

struct Estado {
    std::mutex trava;
    std::atomic<bool> armado{false};
    std::vector<Falha> falhas;
    std::vector<Atributos> atributos;
    std::vector<Caminho> corrompidos;
    std::optional<std::uint64_t> espaco;
};

Estado& estado() {
    static Estado e;
    return e;
}

bool contem(CaminhoView caminho, const Caminho& trecho) {
    return trecho.empty() || caminho.find(trecho) != CaminhoView::npos;
}

template <typename F>
void alterar(F&& f) {
    auto& e = estado();
    std::lock_guard trava(e.trava);
    f(e);
    e.armado.store(true, std::memory_order_relaxed);
}

}  // namespace

void armar(Falha falha) {
    alterar([&](Estado& e) { e.falhas.push_back(std::move(falha)); });
}

void acrescentar_atributos(Caminho trecho, std::uint32_t atributos, std::uint32_t etiqueta) {
    alterar([&](Estado& e) { e.atributos.push_back({std::move(trecho), atributos, etiqueta}); });
}

void corromper_leitura(Caminho trecho) {
    alterar([&](Estado& e) { e.corrompidos.push_back(std::move(trecho)); });
}

void fixar_espaco_livre(std::uint64_t bytes) {
    alterar([&](Estado& e) { e.espaco = bytes; });
}

void desarmar() {
    auto& e = estado();
    std::lock_guard trava(e.trava);
    e.falhas.clear();
    e.atributos.clear();
    e.corrompidos.clear();
    e.espaco.reset();
    e.armado.store(false, std::memory_order_relaxed);
}

std::optional<ErroSistema> verificar(Operacao operacao, CaminhoView caminho) {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return std::nullopt;
    std::lock_guard trava(e.trava);
    for (auto& f : e.falhas) {
        if (f.operacao != operacao || !contem(caminho, f.trecho) || f.vezes == 0) continue;
        if (f.pular > 0) {
            --f.pular;
            continue;
        }
        --f.vezes;
        return f.erro;
    }
    return std::nullopt;
}

void ajustar_metadados(CaminhoView caminho, Metadados& metadados) {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return;
    std::lock_guard trava(e.trava);
    for (const auto& a : e.atributos) {
        if (!contem(caminho, a.trecho)) continue;
        metadados.atributos |= a.atributos;
        if (a.etiqueta != 0) metadados.etiqueta = a.etiqueta;
        if (metadados.e_substituto_de_nome()) metadados.tipo = Tipo::link;
    }
}

void ajustar_leitura(CaminhoView caminho, std::span<std::byte> lidos) {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return;
    std::lock_guard trava(e.trava);
    for (const auto& trecho : e.corrompidos) {
        if (!contem(caminho, trecho)) continue;
        for (auto& b : lidos) b = ~b;
        return;
    }
}

std::optional<std::uint64_t> espaco_livre_fixado() {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return std::nullopt;
    std::lock_guard trava(e.trava);
    return e.espaco;
}

}  // namespace falhas

namespace {

using falhas::Operacao;

std::expected<Metadados, ErroSistema> ajustados(const Caminho& caminho,
                                                std::expected<Metadados, ErroSistema> m) {
    if (m) falhas::ajustar_metadados(caminho, *m);
    return m;
}

}  // namespace

std::expected<std::vector<Entrada>, ErroSistema> listar(const Caminho& pasta) {
    if (auto f = falhas::verificar(Operacao::listar, pasta)) return std::unexpected(*f);
    auto lista = nativo::listar(pasta);
    if (!lista) return lista;
    for (auto& entrada : *lista) {
        Caminho completo = juntar(pasta, entrada.nome);
        if (auto f = falhas::verificar(Operacao::metadados, completo))
            entrada.metadados = std::unexpected(*f);
        else if (entrada.metadados)
            falhas::ajustar_metadados(completo, *entrada.metadados);
    }
    return lista;
}

std::expected<Metadados, ErroSistema> metadados_sem_seguir(const Caminho& caminho) {
    if (auto f = falhas::verificar(Operacao::metadados, caminho)) return std::unexpected(*f);
    return ajustados(caminho, nativo::metadados_sem_seguir(caminho));
}

std::expected<Metadados, ErroSistema> metadados(const Caminho& caminho) {
    if (auto f = falhas::verificar(Operacao::metadados, caminho)) return std::unexpected(*f);
    return ajustados(caminho, nativo::metadados(caminho));
}

std::expected<Arquivo, ErroSistema> abrir_leitura(const Caminho& caminho) {
    if (auto f = falhas::verificar(Operacao::abrir_leitura, caminho)) return std::unexpected(*f);
    return nativo::abrir_leitura(caminho);
}

std::expected<Arquivo, ErroSistema> criar_novo(const Caminho& caminho) {
    if (auto f = falhas::verificar(Operacao::criar, caminho)) return std::unexpected(*f);
    return nativo::criar_novo(caminho);
}

std::expected<Arquivo, ErroSistema> criar_ou_truncar(const Caminho& caminho) {
    if (auto f = falhas::verificar(Operacao::criar, caminho)) return std::unexpected(*f);
    return nativo::criar_ou_truncar(caminho);
}

std::expected<std::size_t, ErroSistema> ler(Arquivo& arquivo, std::span<std::byte> destino) {
    if (auto f = falhas::verificar(Operacao::ler, arquivo.caminho())) return std::unexpected(*f);
    auto lidos = nativo::ler(arquivo, destino);
    if (lidos) falhas::ajustar_leitura(arquivo.caminho(), destino.first(*lidos));
    return lidos;
}

std::expected<std::size_t, ErroSistema> escrever(Arquivo& arquivo,
                                                 std::span<const std::byte> dados) {
    if (auto f = falhas::verificar(Operacao::escrever, arquivo.caminho()))
        return std::unexpected(*f);
    return nativo::escrever(arquivo, dados);
}

std::expected<void, ErroSistema> descarregar(Arquivo& arquivo) {
    if (auto f = falhas::verificar(Operacao::descarregar, arquivo.caminho()))
        return std::unexpected(*f);
    return nativo::descarregar(arquivo);
}

std::expected<Metadados, ErroSistema> informacoes(Arquivo& arquivo) {
    if (auto f = falhas::verificar(Operacao::informacoes, arquivo.caminho()))
        return std::unexpected(*f);
    return nativo::informacoes(arquivo);
}

std::expected<void, ErroSistema> definir_modificacao(Arquivo& arquivo, Tempo quando) {
    if (auto f = falhas::verificar(Operacao::definir_modificacao, arquivo.caminho()))
        return std::unexpected(*f);
    return nativo::definir_modificacao(arquivo, quando);
}

std::expected<void, ErroSistema> apagar_se_for(const Caminho& caminho, Identidade quem) {
    if (auto f = falhas::verificar(Operacao::apagar, caminho)) return std::unexpected(*f);
    return nativo::apagar_se_for(caminho, quem);
}

std::expected<void, ErroSistema> criar_pasta(const Caminho& caminho) {
    if (auto f = falhas::verificar(Operacao::criar_pasta, caminho)) return std::unexpected(*f);
    return nativo::criar_pasta(caminho);
}

std::expected<void, ErroSistema> renomear_substituindo(const Caminho& de, const Caminho& para) {
    if (auto f = falhas::verificar(Operacao::renomear, de)) return std::unexpected(*f);
    return nativo::renomear_substituindo(de, para);
}

std::expected<std::uint64_t, ErroSistema> espaco_livre(const Caminho& pasta) {
    if (auto f = falhas::verificar(Operacao::espaco_livre, pasta)) return std::unexpected(*f);
    if (auto fixado = falhas::espaco_livre_fixado()) return *fixado;
    return nativo::espaco_livre(pasta);
}

std::expected<Caminho, ErroSistema> canonico(const Caminho& caminho) {
    if (auto f = falhas::verificar(Operacao::canonico, caminho)) return std::unexpected(*f);
    return nativo::canonico(caminho);
}

std::expected<std::u16string, ErroSistema> subchave(const Chave& chave, std::uint32_t indice) {
    if (auto f = falhas::verificar(Operacao::subchave, {})) return std::unexpected(*f);
    return nativo::subchave(chave, indice);
}

}  // namespace rezudiz::plataforma
