// The job pool: numbering, failure texts, jobs side by side, jobs dropped when it closes.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "apoio.hpp"
#include "nucleo/tarefas.hpp"

namespace {

using nucleo::PoolDeTarefas;
using nucleo::Saida;

// The output of a job, waited for.
struct Desfecho {
    std::promise<Saida> promessa;
    std::future<Saida> futuro = promessa.get_future();
    PoolDeTarefas::Fim fim() {
        return [this](Saida s) { promessa.set_value(std::move(s)); };
    }
    std::string texto() {
        auto s = futuro.get();
        return s ? "ok " + *s : "erro " + s.error().mensagem() + "|" + s.error().caminho();
    }
};

TEST(Tarefas, LancamentosViramLeituraComOTextoDaTarefa) {
    PoolDeTarefas pool;
    Desfecho a, b, c, d, e;
    EXPECT_EQ(pool.iniciar([]() -> Saida { throw std::runtime_error("boom"); }, a.fim()), 1u);
    EXPECT_EQ(pool.iniciar([]() -> Saida { throw std::string("a\"b\\c\nd\t\x01"); }, b.fim()), 2u);
    EXPECT_EQ(pool.iniciar([]() -> Saida { throw 42; }, c.fim()), 3u);
    EXPECT_EQ(pool.iniciar([]() -> Saida { throw "texto"; }, d.fim()), 4u);
    EXPECT_EQ(pool.iniciar([]() -> Saida { return "{}"; }, e.fim()), 5u);
    EXPECT_EQ(a.texto(), "erro task 1 panicked with message \"boom\"|");
    EXPECT_EQ(b.texto(), "erro task 2 panicked with message \"a\\\"b\\\\c\\nd\\t\\u{1}\"|");
    EXPECT_EQ(c.texto(), "erro task 3 panicked|");
    EXPECT_EQ(d.texto(), "erro task 4 panicked with message \"texto\"|");
    EXPECT_EQ(e.texto(), "ok {}");
}

// Two jobs that each wait for the other finish only if they run at the same time.
TEST(Tarefas, DuasAoMesmoTempo) {
    PoolDeTarefas pool;
    std::atomic<int> chegaram{0};
    auto encontro = [&]() -> Saida {
        ++chegaram;
        for (int i = 0; i < 10000 && chegaram.load() < 2; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return chegaram.load() >= 2 ? "juntos" : "sozinho";
    };
    Desfecho a, b;
    pool.iniciar(encontro, a.fim());
    pool.iniciar(encontro, b.fim());
    EXPECT_EQ(a.texto(), "ok juntos");
    EXPECT_EQ(b.texto(), "ok juntos");
}

TEST(Tarefas, FecharDescartaAsQueNaoComecaramEEsperaAsQueRodam) {
    PoolDeTarefas pool(1);
    apoio::Cancela comecou, pode_acabar;
    std::atomic<bool> acabou{false};
    Desfecho a, b, c;
    pool.iniciar(
        [&]() -> Saida {
            comecou.abrir();
            pode_acabar.esperar();
            acabou = true;
            return "primeira";
        },
        a.fim());
    comecou.esperar();
    pool.iniciar([]() -> Saida { return "nunca"; }, b.fim());
    std::thread fechando([&] { pool.fechar(); });
    EXPECT_EQ(b.texto(), "erro task 2 was cancelled|");
    pode_acabar.abrir();
    fechando.join();
    EXPECT_TRUE(acabou.load());
    EXPECT_EQ(a.texto(), "ok primeira");
    pool.iniciar([]() -> Saida { return "nunca"; }, c.fim());
    EXPECT_EQ(c.texto(), "erro task 3 was cancelled|");
}

}  // namespace
