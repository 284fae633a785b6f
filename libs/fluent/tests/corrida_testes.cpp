// One bundle read by many threads at once, as the engine's worker jobs do: no data race and the
// same texts as a single thread gets.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "fluent/fluent.hpp"

namespace fluent {
namespace {

TEST(Corrida, FormatarDeVariasThreads) {
    Pacote pacote("ar");
    ASSERT_TRUE(
        pacote.adicionar(analisar("-marca = Ulvane Trasmov\n"
                                  "itens = { $n ->\n    [zero] nenhum\n    [few] { $n } poucos\n   "
                                  "*[other] { $n } de { -marca }\n}\n"
                                  "falta = { $x } e { nada }\n")));
    const auto formatar_tudo = [&pacote] {
        std::string saida;
        std::vector<std::string> erros;
        for (int n = 0; n < 200; ++n) {
            saida += pacote.formatar("itens", {{"n", static_cast<double>(n)}}, erros);
            saida += pacote.formatar("falta", {}, erros);
        }
        return saida + std::to_string(erros.size());
    };
    const std::string esperado = formatar_tudo();
    std::vector<std::string> obtidos(8);
    std::vector<std::thread> threads;
    for (auto& obtido : obtidos) threads.emplace_back([&] { obtido = formatar_tudo(); });
    for (auto& t : threads) t.join();
    for (const auto& obtido : obtidos) EXPECT_EQ(obtido, esperado);
}

}  // namespace
}  // namespace fluent
