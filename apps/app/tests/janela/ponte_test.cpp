// The native side of the page bridge, without a window: what the page's messages make it do, what
// it sends back, and what it refuses.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "janela/ponte.hpp"
#include "json/json.hpp"
#include "nucleo/argumentos.hpp"
#include "texto/utf.hpp"

namespace {

using namespace janela;

// Sends a Ponte the JSON a page would send and compares the exact JSON that comes back.
// PlataformaFalsa stands for the window, and the fixture stands for the core by storing the calls
// it is handed, so a test chooses when, in what order and from which thread each is answered.
// Answers and events pass through one FilaParaAPagina and reach the fake window when the bridge is
// drained, which `entregar` does. The last test drives the queue alone from several threads.
constexpr std::string_view PAGINA = "ulvane://app/index.html";

// Records what the bridge asks of the window and does none of it. `dialogos` and `escolhas` grow
// together, so the same index gives a dialog's options and the callback that answers it.
struct PlataformaFalsa final : Plataforma {
    std::vector<std::string> acoes;
    std::vector<std::string> entregues;
    std::vector<OpcoesDoDialogo> dialogos;
    std::vector<Escolhido> escolhas;

    void minimizar() override { acoes.push_back("minimizar"); }
    void alternar_maximizar() override { acoes.push_back("alternar_maximizar"); }
    void fechar() override { acoes.push_back("fechar"); }
    void arrastar() override { acoes.push_back("arrastar"); }
    // The callback is kept and not run, as a real dialog stays open: the call has no answer until
    // a test invokes it.
    void escolher(const OpcoesDoDialogo& opcoes, Escolhido escolhido) override {
        dialogos.push_back(opcoes);
        escolhas.push_back(std::move(escolhido));
    }
    void entregar(std::vector<std::string> mensagens) override {
        for (auto& m : mensagens) entregues.push_back(std::move(m));
    }
};

// One bridge for the window "main", with a fake platform and a fake core. Tests send with
// `chamar`, answer through `chamadas`, and read the outcome with `entregar`.
class PonteTest : public testing::Test {
protected:
    PonteTest()
        : contexto(contexto::montar_contexto(contexto::PaginaEmbutida{}).value()),
          fila(std::make_shared<FilaParaAPagina>([this] {
              // The count changes under the same mutex that `entregar` waits on. Without it a wake
              // could fall between that wait's check and its sleep, and be missed.
              std::lock_guard trava(mutex);
              ++acordadas;
              acordou.notify_all();
          })),
          ponte(contexto, "main", plataforma, fila) {
        // Returning false tells the bridge that the core has no such command. Other calls are
        // stored unanswered, with the responder that a test runs later.
        ponte.ligar([this](nucleo::Chamada c) {
            if (c.nome.starts_with("desconhecido")) return false;
            chamadas.push_back(std::move(c));
            return true;
        });
    }

    // `nome` goes between quotes without escaping, so it must hold no quote or backslash. `args`
    // is pasted as raw JSON, which lets a test send malformed arguments.
    void chamar(std::uint64_t id, std::string_view nome, std::string_view args = "{}",
                std::string_view endereco = PAGINA) {
        ponte.receber(R"({"tipo":"chamar","id":)" + std::to_string(id) + R"(,"nome":")" +
                          std::string(nome) + R"(","args":)" + std::string(args) + "}",
                      endereco);
    }

    // Waits for the messages read off the main loop, as the window's main loop would.
    std::vector<std::string> entregar() {
        for (;;) {
            // Read before draining: a wake that comes during or after `drenar` makes the count
            // differ, so the wait below returns at once. Read afterwards, that wake would already
            // be counted and the wait might never end.
            const int vistas = acordadas;
            ponte.drenar();
            if (ponte.em_leitura() == 0) break;
            std::unique_lock trava(mutex);
            acordou.wait(trava, [&] { return acordadas != vistas; });
        }
        // Hands over what was delivered and leaves the list empty, so the next call returns new
        // messages alone.
        return std::exchange(plataforma.entregues, {});
    }

    // The message is answered once, as call 5, refused with `valor`.
    void esperar_recusa(const std::string& mensagem, std::string_view valor) {
        // The whole list is compared, so a second answer or a stray event fails too. A failure
        // prints just the first 120 characters, as some messages are as long as the limit.
        ponte.receber(mensagem, PAGINA);
        EXPECT_EQ(entregar(), std::vector<std::string>{R"({"tipo":"resposta","id":5,"ok":false,)"
                                                       R"("valor":)" +
                                                       json::texto_em_json(valor) + "}"})
            << mensagem.substr(0, 120);
    }

    // The order of the members matters: the queue's callback uses the mutex, the condition and the
    // counter, and the bridge uses the context, the platform and the queue. What is used is
    // declared first, and so is also destroyed last.
    contexto::Contexto contexto;
    std::mutex mutex;
    std::condition_variable acordou;
    std::atomic<int> acordadas = 0;
    PlataformaFalsa plataforma;
    std::shared_ptr<FilaParaAPagina> fila;
    Ponte ponte;
    std::vector<nucleo::Chamada> chamadas;
};

TEST_F(PonteTest, ComandoVaiAoNucleoERespostaVoltaDeOutraThread) {
    chamar(7, "preparar", R"({"categorias":["documentos"],"destino":"/tmp/x \"y\""})");
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].nome, "preparar");
    EXPECT_EQ(chamadas[0].argumentos_json,
              R"({"categorias":["documentos"],"destino":"/tmp/x \"y\""})");
    // The command has been taken but not answered, so the page has nothing to receive yet.
    EXPECT_EQ(entregar(), std::vector<std::string>{});

    std::thread([&] { chamadas[0].responder({false, R"({"erro":"cancelado"})"}); }).join();
    // The small message itself caused no wake; the one counted here comes from the answer.
    EXPECT_EQ(acordadas, 1);
    EXPECT_EQ(entregar(),
              std::vector<std::string>{
                  R"({"tipo":"resposta","id":7,"ok":false,"valor":{"erro":"cancelado"}})"});
}

// Absent arguments become an empty object. Anything else goes on as its original text, even an
// array or fields the command may not know, because judging them is left to the command.
TEST_F(PonteTest, ArgumentosComoAPaginaMandou) {
    ponte.receber(R"({"tipo":"chamar","id":1,"nome":"sobre"})", PAGINA);
    chamar(2, "planejar", "[1,2]");
    chamar(3, "planejar", R"({"pacote":null,"extra":true})");
    ASSERT_EQ(chamadas.size(), 3u);
    EXPECT_EQ(chamadas[0].argumentos_json, "{}");
    EXPECT_EQ(chamadas[1].argumentos_json, "[1,2]");
    EXPECT_EQ(chamadas[2].argumentos_json, R"({"pacote":null,"extra":true})");
}

TEST_F(PonteTest, ComandoDesconhecidoERejeitadoComOTextoDoNucleo) {
    chamar(3, "desconhecido");
    EXPECT_EQ(
        entregar(),
        std::vector<std::string>{
            R"({"tipo":"resposta","id":3,"ok":false,"valor":"Command desconhecido not found"})"});
}

TEST_F(PonteTest, SoAOrigemDoProgramaEOuvida) {
    // Some of these begin with the program's origin and continue it into another host, so a plain
    // prefix test would let them in. Scheme and host are compared with case. A refused sender gets
    // no answer at all, not even an error.
    for (std::string_view alheio :
         {"https://exemplo.invalid/", "ulvane://app.exemplo/", "ulvane://appx", "ulvane://",
          "file:///ulvane://app/", "", "about:blank", "ULVANE://APP/"}) {
        chamar(1, "sobre", "{}", alheio);
        chamar(2, "janela|fechar", R"({"janela":"main"})", alheio);
    }
    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(plataforma.acoes.empty());
    EXPECT_TRUE(entregar().empty());

    chamar(1, "sobre", "{}", "ulvane://app");
    chamar(2, "sobre", "{}", "ulvane://app/qualquer/tela?x#y");
    EXPECT_EQ(chamadas.size(), 2u);
}

TEST_F(PonteTest, MensagensMalFormadasNaoFazemNada) {
    // Without a usable id there is no call to answer, so these are dropped in silence. An id is a
    // whole number from 1 up to 2^53 - 1, the largest integer that JavaScript holds exactly; the
    // last case is 2^53.
    for (std::string_view ruim : {
             "",
             "nada",
             "[]",
             "\"texto\"",
             R"({"tipo":"resposta","id":1,"nome":"sobre"})",
             R"({"id":1,"nome":"sobre"})",
             R"({"tipo":"chamar","nome":"sobre"})",
             R"({"tipo":"chamar","id":0,"nome":"sobre"})",
             R"({"tipo":"chamar","id":-1,"nome":"sobre"})",
             R"({"tipo":"chamar","id":1.5,"nome":"sobre"})",
             R"({"tipo":"chamar","id":"1","nome":"sobre"})",
             R"({"tipo":"chamar","id":9007199254740992,"nome":"sobre"})",
         }) {
        ponte.receber(std::string(ruim), PAGINA);
    }
    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(entregar().empty());

    // Here the id is good and only the name is wrong, so the page can be told.
    ponte.receber(R"({"tipo":"chamar","id":4,"nome":5})", PAGINA);
    EXPECT_EQ(entregar(),
              std::vector<std::string>{
                  R"({"tipo":"resposta","id":4,"ok":false,"valor":"mensagem sem nome"})"});
}

// Whatever the reader refuses in a call that has its type, id and name is still answered: the
// page's promise must settle. Arguments too deep or not JSON are refused naming the argument they
// were in; a message over the limit is refused unread.
TEST_F(PonteTest, ChamadaQueOLeitorRecusaAindaERespondida) {
    // Nests `n` arrays. The arguments may be 128 levels deep, counted from their own outermost
    // bracket: an object around 127 arrays passes, one around 128 does not.
    const auto fundo = [](std::size_t n) { return std::string(n, '[') + std::string(n, ']'); };
    struct Caso {
        std::string mensagem;
        std::string valor;
    };
    const std::string envelope = R"({"tipo":"chamar","id":5,"nome":"planejar","args":)";
    // The columns count from the start of the whole message, not of the arguments. In the first
    // case the envelope takes 49 characters and `{"pacote":` 10 more, so the 128th bracket, the
    // first one too deep, is at 49 + 10 + 128 = 187. In the last case, 47 is the text around the
    // run of brackets: 46 before it and the closing brace.
    const std::vector<Caso> casos = {
        {envelope + R"({"pacote":)" + fundo(128) + "}}",
         "invalid args `pacote` for command `planejar`: recursion limit exceeded at line 1 "
         "column 187"},
        {envelope + fundo(129) + "}",
         "invalid args `args` for command `planejar`: recursion limit exceeded at line 1 "
         "column 178"},
        {envelope + R"({"pacote":"a","b":})",
         "invalid args `b` for command `planejar`: expected "
         "value at line 1 column 68"},
        {envelope + R"({"pacote":"a"}} x)",
         "invalid args `args` for command `planejar`: trailing characters at line 1 column 66"},
        {envelope + R"({"pacote":"a")",
         "invalid args `args` for command `planejar`: EOF while parsing an object at line 1 "
         "column 62"},
        {R"({"tipo":"chamar","id":5,"nome":"evento|ouvir","args":{"evento":)" + fundo(200) + "}}",
         "invalid args `evento` for command `evento|ouvir`: recursion limit exceeded at line 1 "
         "column 191"},
        {R"({"tipo":"chamar","id":5,"nome":"sobre","args":)" +
             std::string(LIMITE_DA_MENSAGEM, '[') + "}",
         "invalid args `args` for command `sobre`: the message of " +
             std::to_string(LIMITE_DA_MENSAGEM + 47) + " bytes is over the limit of " +
             std::to_string(LIMITE_DA_MENSAGEM) + " bytes"},
    };
    for (const auto& caso : casos) esperar_recusa(caso.mensagem, caso.valor);
    EXPECT_TRUE(chamadas.empty());
    // The refused evento|ouvir among the cases must not have left a subscription behind.
    EXPECT_EQ(ponte.inscricoes(), 0u);

    // At the limit of depth the arguments go on to the command as the page wrote them.
    const auto no_limite = R"({"pacote":)" + fundo(127) + "}";
    chamar(6, "planejar", no_limite);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].argumentos_json, no_limite);
}

// The id is found whatever stands before it or around it, and the call is answered by it: a value
// the reader refuses, one nested far deeper than its limit, brackets that do not match, the
// arguments first in a message over the limit, or the bulk of such a message outside them.
TEST_F(PonteTest, ChamadaERespondidaPeloIdSejaOQueForQueVenhaAntes) {
    const std::string fundo = std::string(10'000, '[') + std::string(10'000, ']');
    const std::string muito(LIMITE_DA_MENSAGEM, 'x');
    // The tail that completes most cases: the id and the name come after the damage, so they are
    // found only if the search gets past it.
    const std::string depois = R"("id":5,"nome":"sobre","args":{}})";
    const auto grande = [](std::size_t tamanho) {
        return "invalid args `args` for command `sobre`: the message of " +
               std::to_string(tamanho) + " bytes is over the limit of " +
               std::to_string(LIMITE_DA_MENSAGEM) + " bytes";
    };
    struct Caso {
        std::string mensagem;
        std::string valor;
    };
    // The error is still placed where reading failed. In `"x":tru,` the value starts at column 22,
    // and the comma at 25 stands where the `e` should be. The nested `"id":9` in the fourth case
    // is not the call's id: the answer goes to 5.
    std::vector<Caso> casos = {
        {R"({"tipo":"chamar","x":tru,)" + depois,
         "invalid args `args` for command `sobre`: expected ident at line 1 column 25"},
        {R"({"tipo":"chamar","x":)" + fundo + "," + depois,
         "invalid args `args` for command `sobre`: recursion limit exceeded at line 1 column 150"},
        {R"({"tipo":"chamar","x":[1},)" + depois,
         "invalid args `args` for command `sobre`: expected `,` or `]` at line 1 column 24"},
        {R"({"x":{"id":9,},"tipo":"chamar",)" + depois,
         "invalid args `args` for command `sobre`: trailing comma at line 1 column 14"},
        {R"({"tipo":"chamar","args":{"p":")" + muito + R"("},"id":5,"nome":"sobre"})", ""},
        {R"({"tipo":"chamar","id":5,"nome":"sobre","args":{},"x":")" + muito + R"("})", ""},
        {R"({"tipo":"chamar","id":5,"nome":"sobre","x":")" + muito + R"("})", ""},
    };
    // The last three expectations quote the size of their own message, so they are filled in once
    // the message exists.
    for (auto& caso : casos) {
        if (caso.valor.empty()) caso.valor = grande(caso.mensagem.size());
    }
    for (const auto& caso : casos) esperar_recusa(caso.mensagem, caso.valor);
    EXPECT_TRUE(chamadas.empty());
}

// Quotes, brackets, commas and an "id" inside a value before the envelope's own fields are the
// value's, not the envelope's.
TEST_F(PonteTest, CamposDentroDeUmValorNaoSaoDoEnvelope) {
    ponte.receber(R"({"x":{"id":9,"tipo":"x"},"y":"a\"},[{:\\","tipo":"chamar","id":5,)"
                  R"("z":["id",1],"nome":"planejar","args":{"pacote":"}\"{"}})",
                  PAGINA);
    ASSERT_EQ(chamadas.size(), 1u);
    // The text is cut out as sent: the brace and the escaped quote inside the string neither end
    // the object early nor get rewritten.
    EXPECT_EQ(chamadas[0].argumentos_json, R"({"pacote":"}\"{"})");
    chamadas[0].responder({true, "null"});
    EXPECT_EQ(entregar(),
              std::vector<std::string>{R"({"tipo":"resposta","id":5,"ok":true,"valor":null})"});
}

// A name of any length is quoted back by a short prefix of it, never whole.
TEST_F(PonteTest, NomeLongoECitadoPeloComeco) {
    const std::string longo = "desconhecido" + std::string(1 << 20, 'x');
    // The quote keeps 64 characters, the 12 of "desconhecido" and 52 of the filling, and an
    // ellipsis marks the cut.
    const std::string citado = "desconhecido" + std::string(52, 'x') + "…";
    struct Caso {
        std::string nome;
        std::string args;
        std::string valor;
    };
    // Three refusals that quote the name: a command the core lacks, an operation not granted, and
    // bad arguments. In the second, the `|` that makes it an operation lies far beyond the cut, so
    // the quoted text is the same.
    const std::vector<Caso> casos = {
        {longo, "{}", "Command " + citado + " not found"},
        {longo + "|x", "{}", "operação não permitida: " + citado},
        {longo, "[", "invalid args `args` for command `" + citado + "`: "},
    };
    for (const auto& caso : casos) {
        std::string mensagem = R"({"tipo":"chamar","id":5,"nome":)";
        json::escrever_texto(mensagem, caso.nome);
        ponte.receber(mensagem + R"(,"args":)" + caso.args + "}", PAGINA);
        const auto entregues = entregar();
        ASSERT_EQ(entregues.size(), 1u);
        auto resposta = json::ler(entregues[0]);
        ASSERT_TRUE(resposta);
        const auto* valor = resposta->buscar("valor");
        ASSERT_TRUE(valor && valor->e_texto());
        // A prefix is enough, since in the last case the reader's own error follows it.
        EXPECT_TRUE(valor->texto().starts_with(caso.valor)) << valor->texto().substr(0, 200);
        // Bounds the whole answer: a name of a megabyte must not travel back to the page.
        EXPECT_LT(entregues[0].size(), 300u);
    }
}

// A large message is read off the main loop: receber returns before its call is dispatched, and
// the small ones after it wait their turn, so the calls reach the core and the window in the
// order they were sent, each answered once, with the arguments read where the message was.
TEST_F(PonteTest, MensagemGrandeELidaForaDoLacoENaOrdem) {
    // The string alone fills LIMITE_NA_JANELA, so the message around it is over the limit.
    const std::string grande = R"({"pacote":")" + std::string(LIMITE_NA_JANELA, 'x') + "\"}";
    chamar(1, "planejar", grande);
    chamar(2, "sobre");
    chamar(3, "janela|minimizar", R"({"janela":"main"})");
    chamar(4, "planejar", "[");
    // Calls are dispatched when this thread drains, not by the reading thread, so these checks
    // hold even if the reading has already finished.
    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(plataforma.acoes.empty());
    // Calls 3 and 4 are settled by the bridge itself and answered at once. Calls 1 and 2 went to
    // the core and stay open until their responders run below.
    EXPECT_EQ(entregar(),
              (std::vector<std::string>{
                  R"({"tipo":"resposta","id":3,"ok":true,"valor":null})",
                  R"({"tipo":"resposta","id":4,"ok":false,"valor":"invalid args `args` for )"
                  R"(command `planejar`: expected value at line 1 column 51"})"}));
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].nome, "planejar");
    EXPECT_EQ(chamadas[0].argumentos_json, grande);
    // The arguments arrive already parsed beside their text, which spares the command from reading
    // a large text again.
    ASSERT_TRUE(chamadas[0].argumentos_lidos && chamadas[0].argumentos_lidos->objeto);
    EXPECT_EQ(*chamadas[0].argumentos_lidos->objeto->buscar("pacote"),
              json::Valor(std::string(LIMITE_NA_JANELA, 'x')));
    EXPECT_EQ(chamadas[1].nome, "sobre");
    EXPECT_EQ(plataforma.acoes, std::vector<std::string>{"minimizar"});
    chamadas[0].responder({true, "1"});
    chamadas[1].responder({true, "2"});
    EXPECT_EQ(entregar(),
              (std::vector<std::string>{R"({"tipo":"resposta","id":1,"ok":true,"valor":1})",
                                        R"({"tipo":"resposta","id":2,"ok":true,"valor":2})"}));
    // With nothing left to read, a small message is taken at once again.
    chamar(5, "sobre");
    EXPECT_EQ(chamadas.size(), 3u);
}

// A document replaced while its large message was being read gets nothing from it: no answer
// and no subscription. After the close nothing still being read is taken.
TEST_F(PonteTest, MensagemGrandeDeDocumentoSubstituidoOuDepoisDeFechar) {
    const std::string muito(LIMITE_NA_JANELA, 'x');
    chamar(1, "evento|ouvir",
           R"({"evento":"progresso","alvo":{"tipo":"qualquer"},"retorno":3,"x":")" + muito + "\"}");
    chamar(2, "receber", R"({"pacote":")" + muito + "\"}");
    // Replaces the document while both messages are still waiting to be taken.
    ponte.novo_documento();
    EXPECT_TRUE(entregar().empty());
    EXPECT_EQ(ponte.inscricoes(), 0u);
    // The core command still runs, although its document is gone; what is dropped is its answer,
    // below. The subscription has no use without its page and is not made.
    ASSERT_EQ(chamadas.size(), 1u);
    chamadas[0].responder({true, "null"});
    EXPECT_TRUE(entregar().empty());

    chamar(3, "receber", R"({"pacote":")" + muito + "\"}");
    // Closing differs from a new document: the call still being read does not reach the core
    // either, so the count stays at 1.
    ponte.encerrar();
    EXPECT_TRUE(entregar().empty());
    EXPECT_EQ(chamadas.size(), 1u);
}

// JSON.stringify writes "\ud800" for a string with an unpaired surrogate; the command gets the
// text as the page sent it and reads it as WTF-8.
TEST_F(PonteTest, SurrogadoSozinhoChegaAoComando) {
    chamar(1, "abrir_pasta", R"({"caminho":"/tmp/a\ud800b"})");
    chamar(2, "dialogo|abrir", R"({"opcoes":{"pasta":true,"titulo":"\udc00"}})");
    ASSERT_EQ(chamadas.size(), 1u);
    // The escape stays as six characters of text, because the core receives the arguments unread.
    // The dialog's title below is decoded by the bridge.
    EXPECT_EQ(chamadas[0].argumentos_json, R"({"caminho":"/tmp/a\ud800b"})");
    ASSERT_EQ(plataforma.dialogos.size(), 1u);
    // U+DC00 in the three-byte pattern of UTF-8, a form that strict UTF-8 forbids for surrogates.
    EXPECT_EQ(plataforma.dialogos[0].titulo, "\xed\xb0\x80");
    // Both calls are still open: one waits for the core, the other for the dialog.
    EXPECT_TRUE(entregar().empty());
}

// Fields the bridge script does not write, in any order, change nothing.
TEST_F(PonteTest, CamposDesconhecidosSaoIgnorados) {
    ponte.receber(
        R"({"extra":{"a":[1,{"b":null}]},"args":{"pacote":"/p"},"nome":"planejar","id":3,)"
        R"("tipo":"chamar","outro":"\ud800"})",
        PAGINA);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].argumentos_json, R"({"pacote":"/p"})");
}

// Everything sent to the page carries the mark of the document that asked, so a document that
// replaced it before the answer was delivered drops it.
TEST_F(PonteTest, RespostasEEventosLevamAMarcaDoDocumento) {
    // `marca` is pasted as JSON, so a test can send a mark that is no string.
    const auto com_marca = [this](std::uint64_t id, std::string_view marca, std::string_view nome,
                                  std::string_view args) {
        ponte.receber(R"({"tipo":"chamar","id":)" + std::to_string(id) + R"(,"documento":)" +
                          std::string(marca) + R"(,"nome":")" + std::string(nome) + R"(","args":)" +
                          std::string(args) + "}",
                      PAGINA);
    };
    com_marca(1, R"("m1")", "evento|ouvir",
              R"({"evento":"progresso","alvo":{"tipo":"qualquer"},"retorno":2})");
    com_marca(2, R"("m\"2")", "receber", R"({"pacote":"/p"})");
    // A mark that is a number, or a text of 65 characters, is left out of the answer, but the call
    // itself is carried out and answered.
    com_marca(3, "7", "sobre", "{}");
    com_marca(4, ('"' + std::string(65, 'x') + '"'), "sobre", "{}");
    ASSERT_EQ(chamadas.size(), 3u);
    // Only calls 2, 3 and 4 are in `chamadas`, as the subscription was handled by the bridge. The
    // event enters the queue before their answers and carries the mark of the document that
    // subscribed.
    canal_de_eventos(fila)->emitir("progresso", "{}");
    chamadas[0].responder({true, "{}"});
    chamadas[1].responder({true, "null"});
    chamadas[2].responder({true, "null"});
    EXPECT_EQ(
        entregar(),
        (std::vector<std::string>{
            R"({"tipo":"resposta","documento":"m1","id":1,"ok":true,"valor":1})",
            R"({"tipo":"evento","documento":"m1","retorno":2,"evento":{"nome":"progresso","id":1,"dados":{}}})",
            R"({"tipo":"resposta","documento":"m\"2","id":2,"ok":true,"valor":{}})",
            R"({"tipo":"resposta","id":3,"ok":true,"valor":null})",
            R"({"tipo":"resposta","id":4,"ok":true,"valor":null})"}));
}

TEST_F(PonteTest, OperacaoForaDaConcessaoERecusada) {
    // A name with a `|` is treated as an operation and never offered to the core, whether it is
    // unknown, a lone separator or a granted name with something after it.
    for (std::string_view op : {"janela|maximizar", "janela|desmaximizar", "dialogo|mensagem",
                                "evento|emitir", "menu|novo", "|", "janela|fechar|"}) {
        chamar(5, op, R"({"janela":"main"})");
        const auto entregues = entregar();
        ASSERT_EQ(entregues.size(), 1u);
        EXPECT_EQ(entregues[0],
                  R"({"tipo":"resposta","id":5,"ok":false,"valor":"operação não permitida: )" +
                      std::string(op) + "\"}");
    }
    EXPECT_TRUE(plataforma.acoes.empty());
    EXPECT_TRUE(chamadas.empty());
}

// The argument `janela` must name the bridge's own window. Another name, a missing one, or
// arguments that are no object are refused with different texts, and none of the three reaches the
// platform.
TEST_F(PonteTest, OperacoesDaJanela) {
    chamar(1, "janela|minimizar", R"({"janela":"main"})");
    chamar(2, "janela|alternar_maximizar", R"({"janela":"main"})");
    chamar(3, "janela|alternar_maximizar_interno", R"({"janela":"main"})");
    chamar(4, "janela|arrastar", R"({"janela":"main"})");
    chamar(5, "janela|fechar", R"({"janela":"main"})");
    chamar(6, "janela|fechar", R"({"janela":"outra"})");
    chamar(7, "janela|fechar", R"({})");
    chamar(8, "janela|fechar", "[]");
    // Two entries for maximising: the plain operation and the internal one end in the same action.
    EXPECT_EQ(plataforma.acoes,
              (std::vector<std::string>{"minimizar", "alternar_maximizar", "alternar_maximizar",
                                        "arrastar", "fechar"}));
    const auto entregues = entregar();
    ASSERT_EQ(entregues.size(), 8u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entregues[i], R"({"tipo":"resposta","id":)" + std::to_string(i + 1) +
                                    R"(,"ok":true,"valor":null})");
    }
    EXPECT_EQ(entregues[5],
              R"({"tipo":"resposta","id":6,"ok":false,"valor":"janela desconhecida: outra"})");
    EXPECT_EQ(
        entregues[6],
        R"({"tipo":"resposta","id":7,"ok":false,"valor":"argumentos inválidos para janela|fechar: `janela` deve ser um texto"})");
    EXPECT_EQ(
        entregues[7],
        R"({"tipo":"resposta","id":8,"ok":false,"valor":"argumentos inválidos para janela|fechar: esperado um objeto"})");
}

TEST_F(PonteTest, EventosChegamAsInscricoesAtuais) {
    // The value answered is the subscription's id, numbered from 1 by the bridge. `retorno` is the
    // page's own number and comes back in the event, so the page can tell which callback to run.
    chamar(1, "evento|ouvir", R"({"evento":"progresso","alvo":{"tipo":"qualquer"},"retorno":3})");
    chamar(2, "evento|ouvir", R"({"evento":"outro","alvo":{"tipo":"qualquer"},"retorno":4})");
    EXPECT_EQ(entregar(),
              (std::vector<std::string>{R"({"tipo":"resposta","id":1,"ok":true,"valor":1})",
                                        R"({"tipo":"resposta","id":2,"ok":true,"valor":2})"}));

    auto canal = canal_de_eventos(fila);
    // Events come from another thread, as a running job's would. The one named "nenhum" has no
    // subscriber and leaves no message.
    std::thread([&] {
        canal->emitir("progresso", R"({"etapa":"copiando","atual":"a/\"b\""})");
        canal->emitir("nenhum", "{}");
    }).join();
    EXPECT_EQ(
        entregar(),
        std::vector<std::string>{
            R"({"tipo":"evento","retorno":3,"evento":{"nome":"progresso","id":1,"dados":{"etapa":"copiando","atual":"a/\"b\""}}})"});

    // Ends the subscription by the id it was given, 1, not by its `retorno`, 3. The event emitted
    // right after finds nobody, and the subscription to "outro" remains.
    chamar(3, "evento|parar", R"({"evento":"progresso","id":1})");
    canal->emitir("progresso", "{}");
    EXPECT_EQ(entregar(),
              std::vector<std::string>{R"({"tipo":"resposta","id":3,"ok":true,"valor":null})"});
    EXPECT_EQ(ponte.inscricoes(), 1u);
}

TEST_F(PonteTest, RespostasEEventosNaOrdemEmQueSairam) {
    chamar(1, "evento|ouvir", R"({"evento":"progresso","alvo":{"tipo":"qualquer"},"retorno":9})");
    chamar(2, "preparar", "{}");
    // Discards the answer to the subscription, so the list below holds just the events and the
    // final answer.
    entregar();
    auto canal = canal_de_eventos(fila);
    std::thread([&] {
        for (int i = 0; i < 3; ++i) canal->emitir("progresso", std::to_string(i));
        chamadas[0].responder({true, "{}"});
    }).join();
    // Progress must arrive before the answer that ends the command, or the page would hear of a
    // job it considers finished. One queue for both kinds keeps that order.
    const auto entregues = entregar();
    ASSERT_EQ(entregues.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(entregues[i].find(R"("dados":)" + std::to_string(i) + "}"), std::string::npos);
    }
    EXPECT_EQ(entregues[3], R"({"tipo":"resposta","id":2,"ok":true,"valor":{}})");
}

TEST_F(PonteTest, InscricaoComArgumentosRuins) {
    // Each case spoils one field: `evento` missing or empty, `retorno` zero, `alvo` of another
    // kind or missing.
    for (std::string_view args : {
             R"({"alvo":{"tipo":"qualquer"},"retorno":3})",
             R"({"evento":"","alvo":{"tipo":"qualquer"},"retorno":3})",
             R"({"evento":"progresso","alvo":{"tipo":"qualquer"},"retorno":0})",
             R"({"evento":"progresso","alvo":{"tipo":"janela"},"retorno":3})",
             R"({"evento":"progresso","retorno":3})",
         }) {
        chamar(1, "evento|ouvir", args);
        const auto entregues = entregar();
        ASSERT_EQ(entregues.size(), 1u);
        EXPECT_NE(
            entregues[0].find(R"("ok":false,"valor":"argumentos inválidos para evento|ouvir)"),
            std::string::npos)
            << entregues[0];
    }
    // A refused subscription leaves nothing that could receive events later.
    EXPECT_EQ(ponte.inscricoes(), 0u);
}

TEST_F(PonteTest, NovoDocumentoNaoRecebeRespostasDoAnterior) {
    chamar(1, "evento|ouvir", R"({"evento":"progresso","alvo":{"tipo":"qualquer"},"retorno":1})");
    chamar(2, "receber", R"({"pacote":"/p"})");
    entregar();
    ponte.novo_documento();
    EXPECT_EQ(ponte.inscricoes(), 0u);
    // Uses id 2 again, as a reloaded page that restarts its count would. The old answer carries
    // the same id, so the id alone could not tell the two apart: the queue has to know the
    // document of each call.
    chamar(2, "sobre");
    canal_de_eventos(fila)->emitir("progresso", "{}");
    chamadas[0].responder({true, R"("antiga")"});
    chamadas[1].responder({true, R"("nova")"});
    EXPECT_EQ(entregar(),
              std::vector<std::string>{R"({"tipo":"resposta","id":2,"ok":true,"valor":"nova"})"});
}

TEST_F(PonteTest, Dialogos) {
    chamar(1, "dialogo|abrir", R"({"opcoes":{"pasta":true,"multiplos":false,"titulo":"Escolha"}})");
    chamar(2, "dialogo|abrir", R"({"opcoes":{"multiplos":true}})");
    chamar(3, "dialogo|salvar", R"({"opcoes":{"titulo":"Salvar","pasta":true}})");
    chamar(4, "dialogo|abrir", R"({"opcoes":{"pasta":"sim"}})");
    // Three and not four: bad options are refused before any dialog opens.
    ASSERT_EQ(plataforma.dialogos.size(), 3u);
    EXPECT_TRUE(plataforma.dialogos[0].pasta);
    EXPECT_FALSE(plataforma.dialogos[0].multiplos);
    EXPECT_EQ(plataforma.dialogos[0].titulo, "Escolha");
    EXPECT_TRUE(plataforma.dialogos[1].multiplos);
    EXPECT_TRUE(plataforma.dialogos[2].salvar);
    // The page asked for a folder, but a save dialog ignores that option.
    EXPECT_FALSE(plataforma.dialogos[2].pasta);
    // Only the refused call is answered at this point; the other three wait for their choices.
    EXPECT_EQ(
        entregar(),
        std::vector<std::string>{
            R"({"tipo":"resposta","id":4,"ok":false,"valor":"argumentos inválidos para dialogo|abrir: `pasta` e `multiplos` devem ser booleanos"})"});

    // The shape of the answer follows the request: one text for a single choice, an array when
    // several were allowed, and null when nothing was chosen. An error from the platform, further
    // down, rejects the call with its text.
    plataforma.escolhas[0](std::vector<std::string>{"/home/u/Pasta \"nova\""});
    plataforma.escolhas[1](std::vector<std::string>{"/a", "/b"});
    plataforma.escolhas[2](std::vector<std::string>{});
    EXPECT_EQ(entregar(),
              (std::vector<std::string>{
                  R"({"tipo":"resposta","id":1,"ok":true,"valor":"/home/u/Pasta \"nova\""})",
                  R"({"tipo":"resposta","id":2,"ok":true,"valor":["/a","/b"]})",
                  R"({"tipo":"resposta","id":3,"ok":true,"valor":null})"}));

    chamar(5, "dialogo|abrir", R"({"opcoes":{"pasta":true}})");
    plataforma.escolhas[3](std::unexpected(std::string("falhou")));
    EXPECT_EQ(entregar(), std::vector<std::string>{
                              R"({"tipo":"resposta","id":5,"ok":false,"valor":"falhou"})"});
}

TEST_F(PonteTest, TextoQueNaoEUtf8ChegaComoTexto) {
    chamar(1, "analisar");
    // The bytes FF and FE can come from a file name that is not UTF-8. They must be replaced
    // before delivery, so that the message stays valid text and valid JSON.
    chamadas[0].responder({true, "{\"pasta\":\"/home/\xff\xfe\"}"});
    const auto entregues = entregar();
    ASSERT_EQ(entregues.size(), 1u);
    EXPECT_TRUE(texto::utf8_valido(entregues[0]));
    EXPECT_TRUE(json::ler(entregues[0]).has_value());
}

TEST_F(PonteTest, DepoisDeEncerrarNadaEntraNemSai) {
    chamar(1, "receber", R"({"pacote":"/p"})");
    ponte.encerrar();
    chamar(2, "sobre");
    chamar(3, "janela|fechar", R"({"janela":"main"})");
    // The call was taken before the close, and answering it late must be harmless: the job may end
    // at any time, and its answer is dropped.
    chamadas[0].responder({true, "{}"});
    EXPECT_EQ(chamadas.size(), 1u);
    EXPECT_TRUE(plataforma.acoes.empty());
    EXPECT_TRUE(entregar().empty());
}

// Many jobs answering at once: every answer arrives once, and each thread's in its own order.
TEST(FilaParaAPagina, MuitasThreadsAoMesmoTempo) {
    std::atomic<int> acordadas = 0;
    FilaParaAPagina fila([&] { ++acordadas; });
    // Touched by the draining thread alone until it is joined, so it needs no lock.
    std::vector<FilaParaAPagina::Item> recebidos;
    std::atomic<bool> fim = false;
    std::thread drenagem([&] {
        while (!fim) {
            for (auto& item : fila.tirar()) recebidos.push_back(std::move(item));
        }
        // A last take after the flag: items may have come in after the loop's final one. The flag
        // is set once the producers are joined, so nothing can arrive later.
        for (auto& item : fila.tirar()) recebidos.push_back(std::move(item));
    });
    std::vector<std::thread> threads;
    for (std::uint64_t t = 1; t <= 4; ++t) {
        threads.emplace_back([&fila, t] {
            for (std::uint64_t i = 1; i <= 2000; ++i) {
                // `documento` serves as the number of the producing thread, and `id` as the
                // position within it.
                fila.por({.documento = t,
                          .pagina = {},
                          .id = i,
                          .ok = true,
                          .evento = {},
                          .json = "null"});
            }
        });
    }
    for (auto& t : threads) t.join();
    fim = true;
    drenagem.join();
    ASSERT_EQ(recebidos.size(), 8000u);
    // Five places, so that threads 1 to 4 index it directly; place 0 stays unused.
    std::vector<std::uint64_t> ultimo(5, 0);
    for (const auto& item : recebidos) {
        // Each id must follow the last one of the same thread, so a lost, repeated or swapped item
        // fails here. The order between threads is left free.
        EXPECT_EQ(item.id, ultimo[item.documento] + 1);
        ultimo[item.documento] = item.id;
    }
    // The number of wakes is not fixed, since one may serve many items; that there was one is all
    // that is required.
    EXPECT_GE(acordadas.load(), 1);
}

}  // namespace
