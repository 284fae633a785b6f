// The job pool: numbering, failure texts, jobs side by side however many, idle threads retiring,
// jobs dropped, awaited or abandoned when it closes.
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "apoio.hpp"
#include "nucleo/tarefas.hpp"

namespace {

using nucleo::PoolDeTarefas;
using nucleo::Saida;

// The output of a job, waited for.
struct Desfecho {
    std::promise<Saida> promessa;
    // Built from promessa, so it must stay declared after it: members are initialised in
    // declaration order.
    std::future<Saida> futuro = promessa.get_future();
    // The callback keeps a pointer to this object, which must stay in place until the job ends. It
    // may run only once, since setting a promise twice throws.
    PoolDeTarefas::Fim fim() {
        return [this](Saida s) { promessa.set_value(std::move(s)); };
    }
    // Blocks until the job reports, and uses up the future, so call it once per job. The path
    // follows the bar and is empty for errors of the pool itself.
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
    // A thrown value that is not text leaves only "panicked", with no message part.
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
        // The wait is bounded at 10000 sleeps of 1 ms, so a pool that ran the jobs one by one
        // would fail with "sozinho" instead of hanging.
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

// Jobs that each wait until every one of them has started: with a pool that made any of them
// wait for a free thread, none would ever see the others.
class Encontro {
public:
    explicit Encontro(int esperados) : esperados_(esperados) {}
    Saida chegar() {
        std::unique_lock trava(mutex_);
        ++chegaram_;
        mudou_.notify_all();
        // The lock is released while waiting, which lets the others come in and count themselves.
        // The last to arrive finds the condition already true and does not wait.
        bool juntos = mudou_.wait_for(trava, std::chrono::seconds(60),
                                      [&] { return chegaram_ >= esperados_; });
        return juntos ? "juntos" : "sozinho";
    }

private:
    std::mutex mutex_;
    std::condition_variable mudou_;
    int esperados_;
    int chegaram_ = 0;
};

TEST(Tarefas, QuantasVieremAoMesmoTempo) {
    PoolDeTarefas pool;
    constexpr int N = 40;
    Encontro encontro(N);
    // Created at full size and never grown, because the callbacks hold the addresses of the
    // elements.
    std::vector<Desfecho> desfechos(N);
    for (auto& d : desfechos) pool.iniciar([&] { return encontro.chegar(); }, d.fim());
    for (auto& d : desfechos) EXPECT_EQ(d.texto(), "ok juntos");
}

TEST(Tarefas, ThreadsOciosasSeAposentam) {
    // No limit on threads, and an idle one leaves after 20 ms.
    PoolDeTarefas pool(PoolDeTarefas::SEM_LIMITE, std::chrono::milliseconds(20));
    Encontro encontro(3);
    std::vector<Desfecho> desfechos(3);
    for (auto& d : desfechos) pool.iniciar([&] { return encontro.chegar(); }, d.fim());
    for (auto& d : desfechos) EXPECT_EQ(d.texto(), "ok juntos");
    // At most 3, not exactly 3, because some threads may already have retired by now.
    EXPECT_LE(pool.threads(), 3u);
    for (int i = 0; i < 5000 && pool.threads() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(pool.threads(), 0u);
    // With no thread left, this job finishes only if the pool starts a new one.
    Desfecho depois;
    pool.iniciar([]() -> Saida { return "de novo"; }, depois.fim());
    EXPECT_EQ(depois.texto(), "ok de novo");
}

// A job that only reads is left running at the close; one that writes is awaited. The abandoned
// one owns what it uses and ends after the pool is gone.
TEST(Tarefas, FecharAbandonaAsQueSoLeemEEsperaAsQueGravam) {
    struct Leitura {
        apoio::Cancela comecou, pode_acabar, acabou;
        std::promise<Saida> saida;
    };
    // Both callbacks share ownership, so the state lives on after the pool is destroyed and the
    // abandoned job can still use it.
    auto leitura = std::make_shared<Leitura>();
    auto futuro = leitura->saida.get_future();
    apoio::Cancela gravando, pode_parar;
    std::atomic<bool> gravacao_acabou{false};
    Desfecho gravacao;
    {
        PoolDeTarefas pool;
        pool.iniciar(
            [leitura]() -> Saida {
                leitura->comecou.abrir();
                leitura->pode_acabar.esperar();
                return "lida";
            },
            [leitura](Saida s) {
                leitura->saida.set_value(std::move(s));
                leitura->acabou.abrir();
            },
            PoolDeTarefas::AoFechar::abandonar);
        // This job may hold references to locals of the test because closing waits for it.
        pool.iniciar(
            [&]() -> Saida {
                gravando.abrir();
                pode_parar.esperar();
                // Gives a close that did not wait the time to return early, which would leave
                // gravacao_acabou false at the check.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                gravacao_acabou = true;
                return "gravada";
            },
            gravacao.fim(), PoolDeTarefas::AoFechar::esperar);
        // Both jobs must be running before the close, which drops the ones that have not started.
        leitura->comecou.esperar();
        gravando.esperar();
        std::thread fechando([&] { pool.fechar(); });
        pode_parar.abrir();
        fechando.join();
        EXPECT_TRUE(gravacao_acabou.load());
        EXPECT_EQ(gravacao.texto(), "ok gravada");
        EXPECT_EQ(pool.abandonaveis_em_curso(), 1u);
    }
    // The pool is gone and the reader's gate is still shut, so its result cannot be ready yet.
    EXPECT_EQ(futuro.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
    leitura->pode_acabar.abrir();
    EXPECT_EQ(futuro.get().value(), "lida");
    // The callback still uses the shared state after setting the result, so the test waits for its
    // last step.
    leitura->acabou.esperar();
}

TEST(Tarefas, FecharDescartaAsQueNaoComecaramEEsperaAsQueRodam) {
    // With a single thread, the second job has to queue behind the first.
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
    // The first job is still held at its gate, so this answer must come before the close finishes
    // waiting. If the close waited first, the test would block here.
    EXPECT_EQ(b.texto(), "erro task 2 was cancelled|");
    pode_acabar.abrir();
    fechando.join();
    EXPECT_TRUE(acabou.load());
    EXPECT_EQ(a.texto(), "ok primeira");
    // A closed pool still takes a number for the job and answers with the cancellation, so its
    // callback is not left unanswered.
    pool.iniciar([]() -> Saida { return "nunca"; }, c.fim());
    EXPECT_EQ(c.texto(), "erro task 3 was cancelled|");
}

}  // namespace
