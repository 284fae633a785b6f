// FTL parser and formatter on arbitrary bytes: no crash, no sanitizer report, no runaway
// recursion or expansion, whatever the catalogue holds.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fluent/fluent.hpp"

namespace {

// Keeps the first definition of each id, so a catalogue with repeats still gets formatted.
fluent::Recurso sem_repeticoes(fluent::Recurso recurso) {
    // The key includes the term flag, so a message and a term with the same id are both kept.
    std::set<std::pair<bool, std::string>> vistos;
    std::vector<fluent::Entrada> entradas;
    for (auto& entrada : recurso.entradas) {
        if (vistos.insert({entrada.termo, entrada.id}).second) {
            entradas.push_back(std::move(entrada));
        }
    }
    recurso.entradas = std::move(entradas);
    return recurso;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string_view fonte(reinterpret_cast<const char*>(dados), tamanho);
    fluent::Recurso recurso = fluent::analisar(fonte);
    for (const auto& erro : recurso.erros) {
        // Positions count from 1, so a zero means the parser lost track; the trap makes the fuzzer
        // keep the input.
        if (erro.linha == 0 || erro.coluna == 0) __builtin_trap();
    }
    // Names are copied out now because the resource is moved into the bundle below. Terms are
    // skipped: only messages are formatted directly.
    std::vector<std::pair<std::string, std::vector<std::string>>> alvos;
    for (const auto& entrada : recurso.entradas) {
        if (entrada.termo) continue;
        std::vector<std::string> atributos;
        for (const auto& atributo : entrada.atributos) atributos.push_back(atributo.nome);
        alvos.emplace_back(entrada.id, std::move(atributos));
    }
    // Choices hang on the input size alone, so an input repeats its run exactly: 7 bytes give
    // "ar", 8 give "pt-BR".
    const std::string_view locale = tamanho % 2 ? "ar" : "pt-BR";
    fluent::Pacote pacote(locale);
    // With the repeats removed, adding must succeed whatever the parser accepted.
    if (!pacote.adicionar(sem_repeticoes(std::move(recurso)))) __builtin_trap();

    const fluent::Argumentos argumentos = {
        {"n", tamanho % 3 ? 1.0 : 2.5},
        {"x", std::string("texto {$x}")},
        {"caminho", 1e21},
    };
    std::vector<std::string> erros;
    for (const auto& [id, atributos] : alvos) {
        // A message may have attributes and no value of its own.
        if (pacote.tem_valor(id)) pacote.formatar(id, argumentos, erros);
        for (const auto& nome : atributos) pacote.formatar_atributo(id, nome, argumentos, erros);
        erros.clear();
    }
    return 0;
}
