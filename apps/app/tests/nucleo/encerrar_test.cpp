// Closing the window while a job runs: encerrar stops a job that writes through the flag, waits
// for it, leaves one that only reads behind, and lets nothing more reach the host.
#include <gtest/gtest.h>

#include <thread>

#include "apoio.hpp"

namespace {

using apoio::chamada;
using nucleo::Saida;

TEST(Encerrar, EsperaOJobEmCursoParar) {
    apoio::Registro registro;
    apoio::Cancela copiando;
    std::atomic<bool> parcial_existe{false};
    std::atomic<bool> job_acabou{false};
    auto operacoes = apoio::operacoes_simples();
    // Like the engine: a file half written, the flag polled between chunks, the half-written
    // file removed when it is set, then one more update and the answer.
    operacoes.preparar = [&](rezudiz::Pedido, const std::atomic<bool>& parar,
                             const nucleo::AvisarProgresso& avisar) -> Saida {
        parcial_existe = true;
        avisar({"copiando", 0, 5, 0, 100, "a"});
        copiando.abrir();
        while (!parar.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        parcial_existe = false;
        avisar({"copiando", 5, 5, 100, 100, "a"});
        job_acabou = true;
        return std::unexpected(rezudiz::Erro::Cancelado{});
    };
    nucleo::Aplicativo aplicativo(std::make_unique<apoio::CanalFalso>(registro),
                                  std::make_unique<apoio::SistemaFalso>(), std::move(operacoes));
    ASSERT_TRUE(nucleo::despachar_comando(
        aplicativo,
        chamada(registro, 1, "preparar", R"({"categorias":["documentos"],"destino":"E:"})")));
    copiando.esperar();
    nucleo::encerrar(aplicativo);
    EXPECT_TRUE(job_acabou.load());
    EXPECT_FALSE(parcial_existe.load());
    EXPECT_TRUE(aplicativo.estado().parar->load());
    // Only the event sent before the close reached the host: no answer, no later event.
    auto saidas = registro.saidas();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(saidas[0].tipo, apoio::Saida::Tipo::evento);

    // Calls after the close are taken and never answered; no job starts.
    EXPECT_TRUE(nucleo::despachar_comando(aplicativo, chamada(registro, 2, "sobre")));
    EXPECT_TRUE(nucleo::despachar_comando(
        aplicativo,
        chamada(registro, 3, "preparar", R"({"categorias":["documentos"],"destino":"E:"})")));
    EXPECT_EQ(registro.saidas().size(), 1u);
    nucleo::encerrar(aplicativo);
}

// Closing while `analisar` scans and `planejar` reads a package: the window must not wait for
// either; a build running beside them is still stopped and awaited. The jobs left behind outlive
// the application without touching it, and their answers reach nobody.
TEST(Encerrar, NaoEsperaOsJobsQueSoLeem) {
    struct Leitores {
        apoio::Cancela pode_acabar;
        std::atomic<int> comecaram{0};
        std::atomic<int> acabaram{0};
    };
    auto leitores = std::make_shared<Leitores>();
    apoio::Registro registro;
    apoio::Cancela construindo;
    std::atomic<bool> construcao_acabou{false};
    auto operacoes = apoio::operacoes_simples();
    operacoes.analisar = [leitores]() -> Saida {
        ++leitores->comecaram;
        leitores->pode_acabar.esperar();
        ++leitores->acabaram;
        return "{}";
    };
    // A plan that does not look at the flag, to show it is not awaited either.
    operacoes.planejar = [leitores](std::string, const std::atomic<bool>&) -> Saida {
        ++leitores->comecaram;
        leitores->pode_acabar.esperar();
        ++leitores->acabaram;
        return "{}";
    };
    operacoes.preparar = [&](rezudiz::Pedido, const std::atomic<bool>& parar,
                             const nucleo::AvisarProgresso&) -> Saida {
        construindo.abrir();
        while (!parar.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        construcao_acabou = true;
        return std::unexpected(rezudiz::Erro::Cancelado{});
    };
    auto aplicativo = std::make_unique<nucleo::Aplicativo>(
        std::make_unique<apoio::CanalFalso>(registro), std::make_unique<apoio::SistemaFalso>(),
        std::move(operacoes));
    nucleo::despachar_comando(*aplicativo, chamada(registro, 1, "analisar"));
    nucleo::despachar_comando(*aplicativo, chamada(registro, 2, "planejar", R"({"pacote":"p"})"));
    nucleo::despachar_comando(
        *aplicativo,
        chamada(registro, 3, "preparar", R"({"categorias":["documentos"],"destino":"E:"})"));
    construindo.esperar();
    while (leitores->comecaram.load() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    nucleo::encerrar(*aplicativo);
    EXPECT_TRUE(construcao_acabou.load());
    EXPECT_EQ(leitores->acabaram.load(), 0);
    EXPECT_EQ(nucleo::tarefas_abandonadas(*aplicativo), 2u);
    aplicativo.reset();

    leitores->pode_acabar.abrir();
    while (leitores->acabaram.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Their answers would come now: give them the time, then nothing has reached the host.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(registro.saidas().empty());
}

TEST(Encerrar, SemJobsVoltaLogo) {
    apoio::Registro registro;
    nucleo::Aplicativo aplicativo(std::make_unique<apoio::CanalFalso>(registro),
                                  std::make_unique<apoio::SistemaFalso>(),
                                  apoio::operacoes_simples());
    EXPECT_EQ((nucleo::despachar_comando(aplicativo, chamada(registro, 1, "analisar")),
               registro.resposta(1)),
              "ok:{\"medicao\":1}");
    nucleo::encerrar(aplicativo);
    EXPECT_EQ(registro.saidas().size(), 1u);
    EXPECT_EQ(nucleo::tarefas_abandonadas(aplicativo), 0u);
}

}  // namespace
