// Lookups in the current language while other threads keep changing it, and the catalogues built
// by whichever thread comes first: run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "rezudiz/idioma.hpp"

namespace idioma = rezudiz::idioma;

// The checks inside the threads must hold for any language, since a writer may switch it between
// two calls of the same round. Failures go to an atomic counter that is judged once, after all
// threads have ended.
TEST(IdiomaCorrida, LeiturasETrocasAoMesmoTempo) {
    constexpr int LEITORES = 6;
    constexpr int ESCRITORES = 2;
    constexpr int VOLTAS = 400;
    const std::vector<std::string> tags = {"fr-CA", "pt_PT",  "ja", " ar-EG ", "de",
                                           "x",     "es-419", "it", "",        "pt-BR"};

    // The count has to equal the number of threads started, or they would wait forever. Starting
    // together lets the first lookups race to build the catalogues.
    std::latch largada(LEITORES + ESCRITORES);
    std::atomic<int> erradas = 0;
    std::vector<std::thread> threads;

    for (int l = 0; l < LEITORES; ++l) {
        threads.emplace_back([&] {
            largada.arrive_and_wait();
            for (int v = 0; v < VOLTAS; ++v) {
                const auto codigo = idioma::idioma_atual();
                const auto frase = idioma::frase("cat-documentos");
                const auto com_args = idioma::traduzir(codigo, "marca-pc-antigo-n", {{"n", 2.0}});
                bool conhecido = false;
                for (const auto& i : idioma::IDIOMAS) {
                    // Compares addresses, not text: the code returned has to point into the
                    // IDIOMAS table itself.
                    conhecido = conhecido || i.codigo.data() == codigo.data();
                }
                if (!conhecido || frase.empty() || com_args.find('2') == std::string::npos) {
                    ++erradas;
                }
            }
        });
    }
    for (int e = 0; e < ESCRITORES; ++e) {
        threads.emplace_back([&, e] {
            largada.arrive_and_wait();
            for (int v = 0; v < VOLTAS; ++v) {
                // The offset makes the two writers set different tags at the same step.
                idioma::trocar_idioma(tags[(v + e) % tags.size()]);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(erradas.load(), 0);

    // The threads leave an arbitrary language behind, so it is set before the exact text is
    // checked.
    idioma::trocar_idioma("pt-BR");
    EXPECT_EQ(idioma::frase("cat-documentos"), "Documentos");
}
