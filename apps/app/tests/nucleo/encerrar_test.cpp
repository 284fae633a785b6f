// Closing the window while a job runs: encerrar stops it through the flag, waits for it, and
// lets nothing more reach the host.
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
}

}  // namespace
