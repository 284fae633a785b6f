// The four long commands with fake engine operations: arguments, the cancel flag, progress
// events before the answer, failed jobs, several jobs at once, one answer per call.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <thread>

#include "apoio.hpp"

namespace {

using apoio::chamada;
using nucleo::Saida;
namespace p = rezudiz::plataforma;

// Sends long commands to an application whose engine operations are replaced by small functions,
// and checks the answers and events that come out. A test first calls iniciar, since there is no
// application before that, and then sends calls with despachar, which returns at once with the
// call's number, or chamar, which also waits for the answer. Whatever the application sends is
// recorded in registro_ and looked up by that number. All jobs share one cancel flag held in the
// application's state, which parar exposes, so tests can set it and see who clears it.
class Longos : public ::testing::Test {
protected:
    // The clock is a parameter so that a test can stop time and make the limiting of progress
    // events predictable.
    void iniciar(nucleo::OperacoesDoMotor operacoes,
                 nucleo::Relogio relogio = nucleo::relogio_monotonico()) {
        aplicativo_ = std::make_unique<nucleo::Aplicativo>(
            std::make_unique<apoio::CanalFalso>(registro_), std::make_unique<apoio::SistemaFalso>(),
            std::move(operacoes), std::move(relogio));
    }
    // Passing nullopt for the arguments stands for a call that carried a bytes payload instead of
    // JSON. The number is returned while the job may still be running, which lets a test act in
    // the middle of it.
    int despachar(std::string nome, std::optional<std::string> argumentos = "{}") {
        int numero = ++chamadas_;
        // True means that the command name was recognised, not that the call succeeded: calls
        // rejected for bad arguments return true as well.
        EXPECT_TRUE(nucleo::despachar_comando(
            *aplicativo_, chamada(registro_, numero, std::move(nome), std::move(argumentos))));
        return numero;
    }
    std::string chamar(std::string nome, std::optional<std::string> argumentos = "{}") {
        return registro_.resposta(despachar(std::move(nome), std::move(argumentos)));
    }
    std::atomic<bool>& parar() { return *aplicativo_->estado().parar; }

    // Members are destroyed in reverse order, so the application, whose channel is built on this
    // record, goes away before it.
    apoio::Registro registro_;
    std::unique_ptr<nucleo::Aplicativo> aplicativo_;
    int chamadas_ = 0;
};

TEST_F(Longos, AnalisarIgnoraArgumentosESinal) {
    iniciar(apoio::operacoes_simples());
    // The flag is raised beforehand to show two things: analisar still answers normally, and it
    // does not clear the flag as preparar and receber do.
    parar() = true;
    EXPECT_EQ(chamar("analisar", R"({"x":1})"), "ok:{\"medicao\":1}");
    EXPECT_EQ(chamar("analisar", std::nullopt), "ok:{\"medicao\":1}");
    EXPECT_TRUE(parar().load());
}

TEST_F(Longos, PrepararLeCategoriasEDestino) {
    std::vector<rezudiz::Pedido> pedidos;
    auto operacoes = apoio::operacoes_simples();
    operacoes.preparar = [&](rezudiz::Pedido pedido, const std::atomic<bool>&,
                             const nucleo::AvisarProgresso&) -> Saida {
        pedidos.push_back(pedido);
        // An empty list passes argument reading and is refused by the operation itself, so the
        // page gets an error object and not an "invalid args" text.
        if (pedido.categorias.empty()) return std::unexpected(rezudiz::Erro::NadaEscolhido{});
        return "{\"pasta\":\"P\"}";
    };
    iniciar(std::move(operacoes));
    using rezudiz::Categoria;
    // The reader keeps order and duplicates, takes {"imagens":null} as another spelling of
    // "imagens", ignores the unknown key and leaves the spaces of the destination alone.
    EXPECT_EQ(chamar("preparar", R"({"destino":"E:\\ x ","categorias":["documentos","documentos",)"
                                 R"({"imagens":null},"programas"],"outra":1})"),
              "ok:{\"pasta\":\"P\"}");
    EXPECT_EQ(chamar("preparar", R"({"categorias":[],"destino":""})"),
              "erro:{\"erro\":\"nada_escolhido\"}");
    // A name with an unpaired surrogate, as JSON.stringify writes it, reaches the engine whole.
    EXPECT_EQ(chamar("preparar", R"({"categorias":["email"],"destino":"E:\\a\ud800z"})"),
              "ok:{\"pasta\":\"P\"}");
    // Fatal, because the checks below index all three requests.
    ASSERT_EQ(pedidos.size(), 3u);
#ifdef _WIN32
    // Windows paths are UTF-16, so the lone surrogate stays a single unit.
    EXPECT_EQ(pedidos[2].destino, u"E:\\a\xD800z");
#else
    // Elsewhere paths are bytes, and the same unit D800 is written in the three-byte UTF-8 pattern
    // as ED A0 80.
    EXPECT_EQ(pedidos[2].destino, "E:\\a\xed\xa0\x80z");
#endif
    EXPECT_EQ(pedidos[0], (rezudiz::Pedido{{Categoria::documentos, Categoria::documentos,
                                            Categoria::imagens, Categoria::programas},
                                           p::de_utf8("E:\\ x ")}));
    EXPECT_TRUE(pedidos[1].categorias.empty());
}

// Rejected before any job, with the first bad argument, leaving the flag as it was.
TEST_F(Longos, ArgumentosRecusadosNaoTocamNoSinal) {
    int jobs = 0;
    auto operacoes = apoio::operacoes_simples();
    // Both replaced operations only count their runs, so a job started despite a bad argument
    // shows up in the final check.
    operacoes.preparar = [&](rezudiz::Pedido, const std::atomic<bool>&,
                             const nucleo::AvisarProgresso&) -> Saida {
        ++jobs;
        return "{}";
    };
    operacoes.planejar = [&](std::string, const std::atomic<bool>&) -> Saida {
        ++jobs;
        return "{}";
    };
    iniciar(std::move(operacoes));
    const std::string nomes =
        "expected one of `area_de_trabalho`, `documentos`, `imagens`, `musicas`, `videos`, "
        "`downloads`, `email`, `favoritos`, `programas`";
    // The answer is itself a JSON string, so a quote inside the message arrives escaped; that is
    // why the expected texts below hold \\\" around quoted values.
    const std::string cat = "erro:\"invalid args `categorias` for command `preparar`: ";
    struct Caso {
        std::string nome;
        std::optional<std::string> argumentos;
        std::string esperado;
    };
    // Arguments are read in a fixed order, categorias before destino. {"categorias":null} lacks a
    // destination too, yet the error names categorias. A missing destination is reported only once
    // the list has been accepted.
    const std::vector<Caso> casos = {
        {"preparar", R"({"destino":"E:"})",
         cat + "command preparar missing required key categorias\""},
        {"preparar", "{}", cat + "command preparar missing required key categorias\""},
        {"preparar", std::nullopt,
         cat + "command preparar expected a value for key categorias but the IPC call used a "
               "bytes payload\""},
        {"preparar", R"({"categorias":["documentos"]})",
         "erro:\"invalid args `destino` for command `preparar`: command preparar missing "
         "required key destino\""},
        {"preparar", R"({"categorias":["documentos"],"destino":5})",
         "erro:\"invalid args `destino` for command `preparar`: invalid type: integer `5`, "
         "expected a string\""},
        {"preparar", R"({"categorias":"documentos","destino":"E:"})",
         cat + "invalid type: string \\\"documentos\\\", expected a sequence\""},
        {"preparar", R"({"categorias":null})", cat + "invalid type: null, expected a sequence\""},
        {"preparar", R"({"categorias":["Documentos"],"destino":"E:"})",
         cat + "unknown variant `Documentos`, " + nomes + "\""},
        {"preparar", R"({"categorias":["documentos"," documentos"],"destino":"E:"})",
         cat + "unknown variant ` documentos`, " + nomes + "\""},
        // A value quoted back with an unpaired surrogate is shown, not carried: the page takes
        // text.
        {"preparar", R"({"categorias":["documentos\udc00x"],"destino":"E:"})",
         cat + "unknown variant `documentos\uFFFDx`, " + nomes + "\""},
        {"preparar", R"({"categorias":"E:\udc00x","destino":"E:"})",
         cat + "invalid type: string \\\"E:\uFFFDx\\\", expected a sequence\""},
        {"preparar", R"({"categorias":[{"Imagens":null}],"destino":"E:"})",
         cat + "unknown variant `Imagens`, " + nomes + "\""},
        {"preparar", R"({"categorias":[{"documentos":1}],"destino":"E:"})",
         cat + "invalid type: integer `1`, expected unit\""},
        {"preparar", R"({"categorias":[{"documentos":{}}],"destino":"E:"})",
         cat + "invalid type: map, expected unit\""},
        {"preparar", R"({"categorias":[{"documentos":null,"imagens":null}],"destino":"E:"})",
         cat + "invalid value: map, expected map with a single key\""},
        {"preparar", R"({"categorias":[{}],"destino":"E:"})",
         cat + "invalid value: map, expected map with a single key\""},
        {"preparar", R"({"categorias":[1],"destino":"E:"})",
         cat + "invalid type: integer `1`, expected string or map\""},
        {"preparar", R"({"categorias":[null],"destino":"E:"})",
         cat + "invalid type: null, expected string or map\""},
        {"preparar", R"({"categorias":[["documentos"]],"destino":"E:"})",
         cat + "invalid type: sequence, expected string or map\""},
        // Both bad: only the first is told.
        {"preparar", R"({"categorias":[1],"destino":null})",
         cat + "invalid type: integer `1`, expected string or map\""},
        {"planejar", R"({"pacote":null})",
         "erro:\"invalid args `pacote` for command `planejar`: invalid type: null, expected a "
         "string\""},
        {"planejar", R"({"pacote":3})",
         "erro:\"invalid args `pacote` for command `planejar`: invalid type: integer `3`, "
         "expected a string\""},
        {"receber", R"({})",
         "erro:\"invalid args `pacote` for command `receber`: command receber missing required "
         "key pacote\""},
        {"receber", R"({"pacote":false})",
         "erro:\"invalid args `pacote` for command `receber`: invalid type: boolean `false`, "
         "expected a string\""},
    };
    // Raised first, so a rejected call that cleared the flag on its way would be noticed at the
    // end.
    parar() = true;
    for (const auto& c : casos) {
        // The rejection comes before despachar_comando returns.
        int numero = despachar(c.nome, c.argumentos);
        // Comparing with a one-element list checks the text and also that there is exactly one
        // answer.
        EXPECT_EQ(registro_.respostas_de(numero), std::vector<std::string>{c.esperado})
            << c.argumentos.value_or("(bytes)");
    }
    EXPECT_TRUE(parar().load());
    EXPECT_EQ(jobs, 0);
}

// The flag is cleared when the call is taken, so a `cancelar` sent after it reaches the job even
// when the job starts late; a `cancelar` sent before it does not.
TEST_F(Longos, CancelarDepoisDoPedidoNuncaSePerde) {
    // Each gate holds one job until the test opens it, which imitates a job that starts late
    // without depending on timing.
    apoio::Cancela primeira, segunda;
    auto operacoes = apoio::operacoes_simples();
    operacoes.receber = [&](std::string pacote, const std::atomic<bool>& parar,
                            const nucleo::AvisarProgresso&) -> Saida {
        (pacote == "1" ? primeira : segunda).esperar();
        // The flag is read only after the gate opens, so what counts is its value then and not
        // when the call was sent.
        if (parar.load()) return std::unexpected(rezudiz::Erro::Cancelado{});
        return "{\"recebido\":true}";
    };
    iniciar(std::move(operacoes));

    // Stands for a cancel left over from earlier work, which must not stop the next job.
    parar() = true;
    int antes = despachar("receber", R"({"pacote":"1"})");
    // The first job is still held at its gate, so it must be the taking of the call that cleared
    // the flag, not the job.
    EXPECT_FALSE(parar().load());
    primeira.abrir();
    EXPECT_EQ(registro_.resposta(antes), "ok:{\"recebido\":true}");

    int depois = despachar("receber", R"({"pacote":"2"})");
    // Sent while the second job waits at its gate. If the job cleared the flag on starting, this
    // cancel would be lost and the answer below would be ok.
    EXPECT_EQ(chamar("cancelar"), "ok:null");
    segunda.abrir();
    EXPECT_EQ(registro_.resposta(depois), "erro:{\"erro\":\"cancelado\"}");
}

TEST_F(Longos, JobQueConsultaOSinalParaNoCancelar) {
    auto operacoes = apoio::operacoes_simples();
    operacoes.preparar = [](rezudiz::Pedido, const std::atomic<bool>& parar,
                            const nucleo::AvisarProgresso&) -> Saida {
        while (!parar.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::unexpected(rezudiz::Erro::Cancelado{});
    };
    iniciar(std::move(operacoes));
    int numero = despachar("preparar", R"({"categorias":["documentos"],"destino":"E:"})");
    // Another command must be answered while the job is still looping; if jobs blocked the
    // dispatcher, this line would never return.
    EXPECT_EQ(chamar("sobre").substr(0, 3), "ok:");
    EXPECT_EQ(chamar("cancelar"), "ok:null");
    EXPECT_EQ(registro_.resposta(numero), "erro:{\"erro\":\"cancelado\"}");
}

// Long commands are not serialised: two run side by side, and one `cancelar` stops both.
TEST_F(Longos, UmCancelarParaTodosOsJobsQueRodam) {
    // Atomic because two jobs raise it from their own threads while the test polls it.
    std::atomic<int> rodando{0};
    auto operacoes = apoio::operacoes_simples();
    operacoes.preparar = [&](rezudiz::Pedido, const std::atomic<bool>& parar,
                             const nucleo::AvisarProgresso&) -> Saida {
        ++rodando;
        while (!parar.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::unexpected(rezudiz::Erro::Cancelado{});
    };
    operacoes.receber = [&](std::string, const std::atomic<bool>& parar,
                            const nucleo::AvisarProgresso&) -> Saida {
        ++rodando;
        while (!parar.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::unexpected(rezudiz::Erro::Cancelado{});
    };
    iniciar(std::move(operacoes));
    int a = despachar("preparar", R"({"categorias":["videos"],"destino":"E:"})");
    int b = despachar("receber", R"({"pacote":"E:"})");
    while (rodando.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Sent only after both jobs have counted themselves in, so it reaches two that are running.
    // Neither loop ends by itself, so both answers depend on this one flag.
    EXPECT_EQ(chamar("cancelar"), "ok:null");
    EXPECT_EQ(registro_.resposta(a), "erro:{\"erro\":\"cancelado\"}");
    EXPECT_EQ(registro_.resposta(b), "erro:{\"erro\":\"cancelado\"}");
}

// The shell does not serialise long commands, however many the page starts: each runs at once.
TEST_F(Longos, NenhumEsperaPorOutro) {
    // The total over three commands, eight calls of each.
    constexpr int N = 24;
    std::mutex mutex;
    std::condition_variable mudou;
    int chegaram = 0;
    // A meeting point: each job blocks until all 24 have arrived. If only 16 could run together,
    // the other eight would never start, and the waiting ones would give up after 60 seconds and
    // answer "sozinho".
    auto encontro = [&]() -> Saida {
        std::unique_lock trava(mutex);
        ++chegaram;
        mudou.notify_all();
        // wait_for releases the mutex while it sleeps, so others can arrive. The condition is
        // tested before sleeping, so the last job to arrive passes straight through, and a
        // spurious wake-up changes nothing.
        return mudou.wait_for(trava, std::chrono::seconds(60), [&] { return chegaram >= N; })
                   ? "\"juntos\""
                   : "\"sozinho\"";
    };
    auto operacoes = apoio::operacoes_simples();
    operacoes.analisar = encontro;
    operacoes.planejar = [&](std::string, const std::atomic<bool>&) { return encontro(); };
    operacoes.receber = [&](std::string, const std::atomic<bool>&, const nucleo::AvisarProgresso&) {
        return encontro();
    };
    iniciar(std::move(operacoes));
    std::vector<int> numeros;
    for (int i = 0; i < N / 3; ++i) {
        numeros.push_back(despachar("analisar"));
        numeros.push_back(despachar("planejar", R"({"pacote":"p"})"));
        numeros.push_back(despachar("receber", R"({"pacote":"p"})"));
    }
    // Waiting for every answer also keeps the mutex and counter, locals of this test, alive until
    // each job has finished with them.
    for (int n : numeros) EXPECT_EQ(registro_.resposta(n), "ok:\"juntos\"") << n;
}

TEST_F(Longos, EventosDoJobAntesDaSuaResposta) {
    auto operacoes = apoio::operacoes_simples();
    operacoes.receber = [](std::string, const std::atomic<bool>&,
                           const nucleo::AvisarProgresso& avisar) -> Saida {
        // Under the stopped clock no time passes between these calls, so only the first event and
        // the one with 2 of 2 files can get through.
        avisar({"copiando", 0, 2, 0, 10, "a.txt"});
        avisar({"copiando", 0, 2, 5, 10, "a.txt"});  // too soon: skipped
        avisar({"copiando", 1, 2, 5, 10, "b.txt"});  // too soon: skipped
        avisar({"copiando", 2, 2, 10, 10, ""});      // every file done: always sent
        return "{\"copiados\":2}";
    };
    auto instante = std::chrono::steady_clock::time_point(std::chrono::hours(1));
    // The clock returns the same instant each time, so the number of events does not depend on how
    // fast the machine is.
    iniciar(std::move(operacoes), [instante] { return instante; });
    int numero = despachar("receber", R"({"pacote":"/p"})");
    registro_.resposta(numero);
    using T = apoio::Saida::Tipo;
    // The whole record is compared, so this checks order as well as content: both events come
    // before the answer. Events belong to no call and carry the number 0.
    EXPECT_EQ(registro_.saidas(),
              (std::vector<apoio::Saida>{
                  {T::evento, 0,
                   R"(progresso {"etapa":"copiando","arquivos_feitos":0,"arquivos_total":2,)"
                   R"("bytes_feitos":0,"bytes_total":10,"atual":"a.txt"})"},
                  {T::evento, 0,
                   R"(progresso {"etapa":"copiando","arquivos_feitos":2,"arquivos_total":2,)"
                   R"("bytes_feitos":10,"bytes_total":10,"atual":""})"},
                  {T::resposta, numero, "ok:{\"copiados\":2}"},
              }));
}

TEST_F(Longos, JobQueFalhaViraLeituraSemCaminho) {
    auto operacoes = apoio::operacoes_simples();
    operacoes.planejar = [](std::string pacote, const std::atomic<bool>&) -> Saida {
        // An exception derived from std::exception passes its text on to the page.
        if (pacote == "texto") throw std::runtime_error("boom");
        // An int has no text to pass on, so the message stops at "panicked". It still has to be
        // caught and answered.
        throw 7;
    };
    iniciar(std::move(operacoes));
    auto com_texto = chamar("planejar", R"({"pacote":"texto"})");
    // The task number varies between runs, so it is matched as digits. The quotes around boom are
    // preceded by a backslash because the message is a JSON string.
    EXPECT_TRUE(std::regex_match(
        com_texto, std::regex(R"(erro:\{"caminho":"","erro":"leitura","mensagem":"task [0-9]+ )"
                              R"(panicked with message \\"boom\\""\})")))
        << com_texto;
    auto sem_texto = chamar("planejar", R"({"pacote":"outro"})");
    EXPECT_TRUE(std::regex_match(
        sem_texto,
        std::regex(R"(erro:\{"caminho":"","erro":"leitura","mensagem":"task [0-9]+ panicked"\})")))
        << sem_texto;
    // The program goes on.
    EXPECT_EQ(chamar("analisar"), "ok:{\"medicao\":1}");
}

// Many calls of every kind at once, some blocking until others are answered: each is answered
// exactly once.
TEST_F(Longos, UmaRespostaPorChamada) {
    // The operations give different endings on purpose: normal results, engine errors, exceptions
    // and rejected arguments, mixed with cancels.
    auto operacoes = apoio::operacoes_simples();
    operacoes.preparar = [](rezudiz::Pedido, const std::atomic<bool>& parar,
                            const nucleo::AvisarProgresso& avisar) -> Saida {
        // The loop may stop early, depending on when a neighbouring cancelar lands. Both ways lead
        // to the same answer, so the test does not depend on that timing.
        for (std::uint64_t i = 0; i < 50 && !parar.load(); ++i)
            avisar({"copiando", i, 100, i, 100, "x"});
        return "{}";
    };
    operacoes.planejar = [](std::string pacote, const std::atomic<bool>&) -> Saida {
        if (pacote == "falha") throw std::logic_error("x");
        return std::unexpected(rezudiz::Erro::PacoteInvalido{"m"});
    };
    iniciar(std::move(operacoes));
    std::vector<int> numeros;
    // Twelve rounds of six calls give 72 in flight. Odd rounds make planejar throw; even rounds
    // make it return an error.
    for (int i = 0; i < 12; ++i) {
        numeros.push_back(despachar("preparar", R"({"categorias":["email"],"destino":"d"})"));
        numeros.push_back(
            despachar("planejar", i % 2 ? R"({"pacote":"falha"})" : R"({"pacote":"p"})"));
        numeros.push_back(despachar("receber", R"({"pacote":"p"})"));
        numeros.push_back(despachar("analisar"));
        numeros.push_back(despachar("cancelar"));
        numeros.push_back(despachar("planejar", R"({"pacote":1})"));
    }
    for (int n : numeros) registro_.resposta(n);
    // Counting waits until the application has been destroyed, so an extra answer sent during
    // shutdown would be counted too.
    aplicativo_.reset();
    for (int n : numeros) EXPECT_EQ(registro_.respostas_de(n).size(), 1u) << n;
}

}  // namespace
