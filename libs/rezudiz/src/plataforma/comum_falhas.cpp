// The fault shim's state, for test builds only. Without an armed fault each check costs one
// relaxed atomic load and the operation goes straight to the system.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "plataforma/falhas.hpp"
#include "plataforma/nativo.hpp"

namespace rezudiz::plataforma {

namespace falhas {

namespace {

// An etiqueta of 0 means that the tag found by the system is kept.
struct Atributos {
    Caminho trecho;
    std::uint32_t atributos;
    std::uint32_t etiqueta;
};

// feita lets an entry act at most one time, however many flushes cover its position.
struct Virada {
    Caminho trecho;
    std::uint64_t posicao;
    bool feita = false;
};

// trava guards all the fields except armado, which is read before the lock as a quick way out.
struct Estado {
    std::mutex trava;
    std::atomic<bool> armado{false};
    std::vector<Falha> falhas;
    std::vector<EscritaCurta> curtas;
    std::vector<Atributos> atributos;
    std::vector<Caminho> corrompidos;
    std::vector<Virada> viradas;
    std::optional<std::uint64_t> espaco;
    std::optional<std::uint64_t> unidade;
    bool registrando = false;
    std::vector<Caminho> nomes_sem_sincronizar;
};

Estado& estado() {
    // Built on first use, and the language makes that safe between threads, so no start-up order
    // matters.
    static Estado e;
    return e;
}

// A plain substring test, not one by components: "b.t" matches "ab.txt". An empty trecho matches
// every path, the empty one included.
bool contem(CaminhoView caminho, const Caminho& trecho) {
    return trecho.empty() || caminho.find(trecho) != CaminhoView::npos;
}

// Counts one matching call against a rule's `pular` and `vezes`; true when the rule fires.
template <typename Regra>
bool dispara(Regra& regra) {
    if (regra.vezes == 0) return false;
    // With pular 2 and vezes 1 the first two matching calls pass, the third fires and later ones
    // pass again.
    if (regra.pular > 0) {
        --regra.pular;
        return false;
    }
    --regra.vezes;
    return true;
}

// The single way to arm anything: the change is made under the lock and the flag is raised before
// the lock is released.
template <typename F>
void alterar(F&& f) {
    auto& e = estado();
    std::lock_guard trava(e.trava);
    f(e);
    // Relaxed order is enough because readers take the lock before they touch the rules. A thread
    // that still reads false just skips the shim for that call.
    e.armado.store(true, std::memory_order_relaxed);
}

}  // namespace

void armar(Falha falha) {
    alterar([&](Estado& e) { e.falhas.push_back(std::move(falha)); });
}

void encurtar_escrita(EscritaCurta curta) {
    alterar([&](Estado& e) { e.curtas.push_back(std::move(curta)); });
}

void acrescentar_atributos(Caminho trecho, std::uint32_t atributos, std::uint32_t etiqueta) {
    alterar([&](Estado& e) { e.atributos.push_back({std::move(trecho), atributos, etiqueta}); });
}

void corromper_leitura(Caminho trecho) {
    alterar([&](Estado& e) { e.corrompidos.push_back(std::move(trecho)); });
}

void virar_byte_gravado(Caminho trecho, std::uint64_t posicao) {
    alterar([&](Estado& e) { e.viradas.push_back({std::move(trecho), posicao}); });
}

void fixar_espaco_livre(std::uint64_t bytes) {
    alterar([&](Estado& e) { e.espaco = bytes; });
}

void fixar_unidade_de_alocacao(std::uint64_t bytes) {
    alterar([&](Estado& e) { e.unidade = bytes; });
}

// Also stops the recording of names. A check that passed the flag just before this waits for the
// lock and then finds empty lists.
void desarmar() {
    auto& e = estado();
    std::lock_guard trava(e.trava);
    e.falhas.clear();
    e.curtas.clear();
    e.atributos.clear();
    e.corrompidos.clear();
    e.viradas.clear();
    e.espaco.reset();
    e.unidade.reset();
    e.registrando = false;
    e.nomes_sem_sincronizar.clear();
    e.armado.store(false, std::memory_order_relaxed);
}

std::optional<ErroSistema> verificar(Operacao operacao, CaminhoView caminho) {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return std::nullopt;
    std::lock_guard trava(e.trava);
    // Rules are tried in the order they were armed. One that matches but is still skipping uses up
    // a count and the search goes on; once one fires, the later ones do not count this call.
    for (auto& f : e.falhas)
        if (f.operacao == operacao && contem(caminho, f.trecho) && dispara(f)) return f.erro;
    return std::nullopt;
}

std::size_t limitar_escrita(CaminhoView caminho, std::size_t tamanho) {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return tamanho;
    std::lock_guard trava(e.trava);
    // The answer never exceeds tamanho, but it is 0 when maximo is 0, a case that escrever handles
    // apart.
    for (auto& c : e.curtas)
        if (contem(caminho, c.trecho) && dispara(c)) return std::min(tamanho, c.maximo);
    return tamanho;
}

void ajustar_metadados(CaminhoView caminho, Metadados& metadados) {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return;
    std::lock_guard trava(e.trava);
    // All matching entries add up here, unlike the rules for errors and short writes, where the
    // first to fire ends the search.
    for (const auto& a : e.atributos) {
        if (!contem(caminho, a.trecho)) continue;
        metadados.atributos |= a.atributos;
        if (a.etiqueta != 0) metadados.etiqueta = a.etiqueta;
        // Asked after the attributes and the tag are merged, so the added bits count in the
        // answer.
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
        // One match is enough: inverting the bytes a second time would restore them. Only the
        // buffer changes, not the file.
        return;
    }
}

void depois_de_gravado(const Caminho& caminho, std::uint64_t inicio, std::uint64_t tamanho) {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return;
    std::lock_guard trava(e.trava);
    for (auto& v : e.viradas) {
        // Subtracting instead of adding inicio and tamanho avoids overflow, as a full flush passes
        // UINT64_MAX. For inicio 4096, tamanho 4096 and posicao 5000 the difference is 904, inside
        // the range.
        if (v.feita || !contem(caminho, v.trecho) || v.posicao < inicio ||
            v.posicao - inicio >= tamanho)
            continue;
        // Not yet written that far (a flush of a file still growing): a later flush fires it.
        v.feita = nativo::virar_byte(caminho, v.posicao);
    }
}

// Going through alterar also raises the flag, without which nome_dado would return early. Each
// call starts an empty list.
void registrar_nomes() {
    alterar([](Estado& e) {
        e.registrando = true;
        e.nomes_sem_sincronizar.clear();
    });
}

std::vector<Caminho> nomes_perdidos_num_corte() {
    auto& e = estado();
    std::lock_guard trava(e.trava);
    // Returns a copy made under the lock, so the caller can read it while other threads add names.
    return e.nomes_sem_sincronizar;
}

void nome_dado(const Caminho& caminho) {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return;
    std::lock_guard trava(e.trava);
    if (e.registrando) e.nomes_sem_sincronizar.push_back(caminho);
}

void pasta_sincronizada(const Caminho& pasta) {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return;
    std::lock_guard trava(e.trava);
    // Only direct children are settled: syncing a removes a\b from the list, but a\b\c stays until
    // a\b is synced.
    std::erase_if(e.nomes_sem_sincronizar, [&](const Caminho& nome) {
        auto mae = pasta_mae(nome);
        return mae && mesmo_caminho(*mae, pasta);
    });
}

// No value means that nothing is fixed, and the caller then asks the system.
std::optional<std::uint64_t> espaco_livre_fixado() {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return std::nullopt;
    std::lock_guard trava(e.trava);
    return e.espaco;
}

std::optional<std::uint64_t> unidade_de_alocacao_fixada() {
    auto& e = estado();
    if (!e.armado.load(std::memory_order_relaxed)) return std::nullopt;
    std::lock_guard trava(e.trava);
    return e.unidade;
}

}  // namespace falhas

}  // namespace rezudiz::plataforma
