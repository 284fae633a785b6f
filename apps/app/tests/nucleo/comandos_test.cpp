// The short commands and the dispatcher's table, through despachar_comando as the host calls it:
// every answer and rejection as the exact JSON text the page receives.
#include <gtest/gtest.h>

#include "apoio.hpp"
#include "apoio_plataforma.hpp"
#include "json/json.hpp"
#include "rezudiz/idioma.hpp"
#include "ulvane/versao.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

namespace p = rezudiz::plataforma;
using apoio::chamada;

// Each test gets a fresh application wired to the doubles: answers and events go to `registro_`,
// requests to the system go to `pedidos`, and the engine operations return at once. The tests send
// a call through `chamar` and compare the exact text, then look at `sistema_` or the language for
// side effects.
class Comandos : public ::testing::Test {
protected:
    Comandos() {
        auto sistema = std::make_unique<apoio::SistemaFalso>();
        // The raw pointer is taken before the move below, because ownership of the fake passes to
        // the application. It lets a test read `pedidos` and set `falha` afterwards.
        sistema_ = sistema.get();
        aplicativo_ =
            std::make_unique<nucleo::Aplicativo>(std::make_unique<apoio::CanalFalso>(registro_),
                                                 std::move(sistema), apoio::operacoes_simples());
    }
    // The language is set through a free function, not through the application, so a change made
    // by one test would carry over to the next in the same process.
    ~Comandos() override { rezudiz::idioma::trocar_idioma("pt-BR"); }

    // A short command answers before despachar_comando returns.
    std::string chamar(std::string nome, std::optional<std::string> argumentos = "{}") {
        // A fresh number per call lets `respostas_de` pick out this call's answers from a log that
        // keeps growing through the test.
        int numero = ++chamadas_;
        EXPECT_TRUE(nucleo::despachar_comando(
            *aplicativo_, chamada(registro_, numero, std::move(nome), std::move(argumentos))));
        // The log is read without waiting, unlike `Registro::resposta`, so a command that answered
        // later would fail here with a count of 0, and one that answered twice with a count of 2.
        auto respostas = registro_.respostas_de(numero);
        EXPECT_EQ(respostas.size(), 1u);
        // EXPECT_EQ does not end the function, so a missing answer must not reach `front()` on an
        // empty vector.
        return respostas.empty() ? "" : respostas.front();
    }

    // Declared before `aplicativo_` so that it is destroyed after it: the fake channel holds a
    // reference to this log.
    apoio::Registro registro_;
    // Not owned; usable only while `aplicativo_` is alive.
    apoio::SistemaFalso* sistema_;
    std::unique_ptr<nucleo::Aplicativo> aplicativo_;
    int chamadas_ = 0;
};

// A false return means that no answer was or will be given through the call, so the caller has to
// reject it itself, with the text from `rejeicao_de_comando_desconhecido`. Names match exactly:
// case, surrounding spaces and a mere prefix such as `abrir` all make a different name.
TEST_F(Comandos, NomesQueNaoSaoComandosNaoSaoRespondidos) {
    for (std::string nome : {"Sobre", "sobre ", " sobre", "SOBRE", "", "abrir", "evento|ouvir"}) {
        EXPECT_FALSE(nucleo::despachar_comando(*aplicativo_, chamada(registro_, 1, nome))) << nome;
    }
    EXPECT_TRUE(registro_.saidas().empty());
    EXPECT_EQ(nucleo::rejeicao_de_comando_desconhecido("Sobre"), "\"Command Sobre not found\"");
    EXPECT_EQ(nucleo::rejeicao_de_comando_desconhecido("a\"b"), "\"Command a\\\"b not found\"");
    // Of a long name only the beginning is quoted, never half a character.
    EXPECT_EQ(nucleo::rejeicao_de_comando_desconhecido(std::string(1 << 20, 'x')),
              "\"Command " + std::string(64, 'x') + "… not found\"");
    // The limit counts bytes, not characters: 62 plus the two UTF-8 bytes of `ç` is exactly 64, so
    // `ç` stays and the cut falls before `ã`.
    EXPECT_EQ(nucleo::rejeicao_de_comando_desconhecido(std::string(62, 'x') + "ção"),
              "\"Command " + std::string(62, 'x') + "ç… not found\"");
    // Here `ç` would end at byte 65, so it is dropped whole and only 63 bytes are quoted.
    EXPECT_EQ(nucleo::rejeicao_de_comando_desconhecido(std::string(63, 'x') + "ção"),
              "\"Command " + std::string(63, 'x') + "… not found\"");
}

TEST_F(Comandos, SobreIgnoraOsArgumentos) {
    // `ULVANE_VERSAO` is a string literal joined to its neighbours at compile time, so the
    // expected text follows the version of the build.
    const std::string esperado =
        "ok:{\"url\":\"https://ulvane.example/trasmov\",\"versao\":\"" ULVANE_VERSAO "\"}";
    EXPECT_EQ(chamar("sobre"), esperado);
    EXPECT_EQ(chamar("sobre", "{\"url\":\"x\",\"versao\":2}"), esperado);
    EXPECT_EQ(chamar("sobre", "not json"), esperado);
    EXPECT_EQ(chamar("sobre", std::nullopt), esperado);
}

TEST_F(Comandos, CancelarDeixaOSinalLigado) {
    // The flag itself is held by reference, so the later check sees what the command did to it. No
    // job is running, yet the answer is still a success, and a second cancel does not toggle the
    // flag back.
    auto& parar = *aplicativo_->estado().parar;
    EXPECT_FALSE(parar.load());
    EXPECT_EQ(chamar("cancelar"), "ok:null");
    EXPECT_EQ(chamar("cancelar", std::nullopt), "ok:null");
    EXPECT_TRUE(parar.load());
}

// The answer is the code that took effect, not the one sent: `de-AT` falls back to `de`, while `
// PT_ao ` is trimmed, read regardless of case and with `_` as a separator, and becomes `pt-PT`.
TEST_F(Comandos, DefinirIdiomaRespondeOCodigoAplicado) {
    EXPECT_EQ(chamar("definir_idioma", R"({"codigo":"de-AT"})"), "ok:\"de\"");
    EXPECT_EQ(rezudiz::idioma::idioma_atual(), "de");
    EXPECT_EQ(chamar("definir_idioma", R"({"codigo":"  PT_ao "})"), "ok:\"pt-PT\"");
    EXPECT_EQ(chamar("definir_idioma", R"({"codigo":""})"), "ok:\"pt-BR\"");
    EXPECT_EQ(rezudiz::idioma::idioma_atual(), "pt-BR");
}

// One table for the argument reader as the short commands use it; none of these starts anything
// or changes the language.
TEST_F(Comandos, ArgumentosRuinsSaoRecusadosSemEfeito) {
    // A language other than the fixture's default makes an unwanted change visible, including a
    // fall back to that default. The expected texts stay in English all the same.
    rezudiz::idioma::trocar_idioma("fr");
    // `argumentos` without a value stands for a call that carried no JSON text, which the reader
    // reports as a bytes payload.
    struct Caso {
        std::string nome;
        std::optional<std::string> argumentos;
        std::string esperado;
    };
    const std::string caminho = "erro:\"invalid args `caminho` for command `abrir_pasta`: ";
    // Valid JSON that is not an object counts as a missing key, and keys are case-sensitive.
    // Columns count from 1: in `{"caminho":"/"} x` the object ends at 15, the space is 16 and the
    // stray `x` is 17. In the nested case 11 characters precede the value, so column 139 is the
    // 128th of the 200 opening brackets.
    const std::vector<Caso> casos = {
        {"abrir_pasta", "{}", caminho + "command abrir_pasta missing required key caminho\""},
        {"abrir_pasta", "[]", caminho + "command abrir_pasta missing required key caminho\""},
        {"abrir_pasta", "\"x\"", caminho + "command abrir_pasta missing required key caminho\""},
        {"abrir_pasta", R"({"Caminho":"/"})",
         caminho + "command abrir_pasta missing required key caminho\""},
        {"abrir_pasta", std::nullopt,
         caminho + "command abrir_pasta expected a value for key caminho but the IPC call used a "
                   "bytes payload\""},
        {"abrir_pasta", R"({"caminho":null})", caminho + "invalid type: null, expected a string\""},
        {"abrir_pasta", R"({"caminho":1})",
         caminho + "invalid type: integer `1`, expected a string\""},
        {"abrir_pasta", R"({"caminho":-2})",
         caminho + "invalid type: integer `-2`, expected a string\""},
        {"abrir_pasta", R"({"caminho":1.5})",
         caminho + "invalid type: floating point `1.5`, expected a string\""},
        {"abrir_pasta", R"({"caminho":true})",
         caminho + "invalid type: boolean `true`, expected a string\""},
        {"abrir_pasta", R"({"caminho":["/"]})",
         caminho + "invalid type: sequence, expected a string\""},
        {"abrir_pasta", R"({"caminho":{}})", caminho + "invalid type: map, expected a string\""},
        {"abrir_link", R"({"url":7})",
         "erro:\"invalid args `url` for command `abrir_link`: invalid type: integer `7`, "
         "expected a string\""},
        {"definir_idioma", R"({"idioma":"en"})",
         "erro:\"invalid args `codigo` for command `definir_idioma`: command definir_idioma "
         "missing required key codigo\""},
        {"definir_idioma", R"({"codigo":null})",
         "erro:\"invalid args `codigo` for command `definir_idioma`: invalid type: null, "
         "expected a string\""},
        // Text the reader refuses is named with its explanation, not taken for missing keys.
        {"abrir_pasta", "not json", caminho + "expected ident at line 1 column 2\""},
        {"abrir_pasta", R"({"caminho":"/"} x)",
         caminho + "trailing characters at line 1 column 17\""},
        {"abrir_pasta", R"({"caminho":)" + std::string(200, '[') + std::string(200, ']') + "}",
         caminho + "recursion limit exceeded at line 1 column 139\""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(chamar(c.nome, c.argumentos), c.esperado)
            << c.nome << " " << c.argumentos.value_or("(bytes)");
    // Checked once after the whole table: a single case that got through to the system or changed
    // the language would show here.
    EXPECT_TRUE(sistema_->pedidos.empty());
    EXPECT_EQ(rezudiz::idioma::idioma_atual(), "fr");
}

TEST_F(Comandos, AbrirPastaAbrePastasEMostraArquivos) {
    apoio::PastaTemporaria pasta;
    apoio::gravar(pasta / "nota.txt", "x");
    ASSERT_TRUE(p::criar_pasta(pasta / "sub"));
    auto texto = [](const p::Caminho& c) { return p::exibicao(c); };
    // The path goes through the JSON writer, which adds the quotes and escapes; a Windows path
    // pasted in raw would have its backslashes read as escapes.
    auto argumento = [&](const p::Caminho& c) {
        std::string s;
        json::escrever_texto(s, texto(c));
        return "{\"caminho\":" + s + "}";
    };
    EXPECT_EQ(chamar("abrir_pasta", argumento(pasta.caminho())), "ok:null");
    EXPECT_EQ(chamar("abrir_pasta", argumento(pasta / "sub")), "ok:null");
    EXPECT_EQ(chamar("abrir_pasta", argumento(pasta / "nota.txt")), "ok:null");
    // The page sends the same command for all three; whether the path is a folder or a file
    // decides which system operation is called.
    EXPECT_EQ(sistema_->pedidos,
              (std::vector<std::string>{"pasta " + texto(pasta.caminho()),
                                        "pasta " + texto(pasta / "sub"),
                                        "arquivo " + texto(pasta / "nota.txt")}));

    // What does not exist is named back as the page wrote it, relative or not.
    sistema_->pedidos.clear();
    auto ausente = texto(pasta / "ausente");
    EXPECT_EQ(
        chamar("abrir_pasta", argumento(pasta / "ausente")), "erro:" + [&] {
            std::string s;
            json::escrever_texto(s, "não encontrado: " + ausente);
            return s;
        }());
    // The raw literal holds JSON escapes, so the command sees plain quotes around `aqui` and the
    // answer must escape them again.
    EXPECT_EQ(chamar("abrir_pasta", R"({"caminho":"nao/existe \"aqui\""})"),
              "erro:\"não encontrado: nao/existe \\\"aqui\\\"\"");
    EXPECT_EQ(chamar("abrir_pasta", R"({"caminho":""})"), "erro:\"não encontrado: \"");
    // A path that does not exist is rejected before the system is asked.
    EXPECT_TRUE(sistema_->pedidos.empty());

    // The system's own failure is the rejection text.
    sistema_->falha = "o gerenciador de arquivos não abriu";
    EXPECT_EQ(chamar("abrir_pasta", argumento(pasta.caminho())),
              "erro:\"o gerenciador de arquivos não abriu\"");
}

// JSON.stringify writes "\ud800" for a name with an unpaired surrogate, which Windows allows: the
// command gets the very folder, and a path that is not there is named back as it came.
TEST_F(Comandos, AbrirPastaComSurrogadoSozinho) {
    apoio::PastaTemporaria pasta;
    std::string argumento;
    json::escrever_texto(argumento, p::exibicao(pasta.caminho()));
    // Drops the closing quote so that the tests can append a raw escape and close the string
    // themselves; the writer could not be relied on to produce that escape.
    argumento.pop_back();
    std::string ausente;
    json::escrever_texto(ausente,
                         "não encontrado: " + p::exibicao(pasta.caminho()) + "/a\xed\xaf\xbfz");
    // Needs no such folder on disk, so it runs before the skip and is checked on every platform.
    EXPECT_EQ(chamar("abrir_pasta", R"({"caminho":)" + argumento + R"(/a\udbffz"})"),
              "erro:" + ausente);
    // Wine keeps its files on a Linux file system, where such a name has no form.
    const auto estranha = p::juntar(pasta.caminho(), p::de_utf8("a\xed\xa0\x80z"));
    if (!p::criar_pasta(estranha)) GTEST_SKIP() << "no folder with an unpaired surrogate here";
    EXPECT_EQ(chamar("abrir_pasta", R"({"caminho":)" + argumento + R"(/a\ud800z"})"), "ok:null");
    EXPECT_EQ(sistema_->pedidos, std::vector<std::string>{"pasta " + p::exibicao(estranha)});
}

// A relative name that looks like a switch reaches the system as an absolute path.
TEST_F(Comandos, AbrirPastaEntregaOCaminhoAbsoluto) {
    apoio::PastaTemporaria pasta;
    apoio::gravar(pasta / "-n", "x");
    apoio::gravar(pasta / "select,x", "x");
#ifdef _WIN32
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the test ends.
    std::vector<wchar_t> antes(MAX_PATH * 4);
    GetCurrentDirectoryW(static_cast<DWORD>(antes.size()), antes.data());
    ASSERT_TRUE(SetCurrentDirectoryW(reinterpret_cast<const wchar_t*>(pasta.caminho().c_str())));
#else
    // With a null buffer `getcwd` allocates the result with malloc, hence `std::free` as the
    // deleter.
    std::unique_ptr<char, decltype(&std::free)> antes(::getcwd(nullptr, 0), &std::free);
    ASSERT_EQ(::chdir(pasta.caminho().c_str()), 0);
#endif
    // The checks up to the restore are EXPECT, not ASSERT: a failure must not leave the test
    // before the old directory is back.
    EXPECT_EQ(chamar("abrir_pasta", R"({"caminho":"-n"})"), "ok:null");
    EXPECT_EQ(chamar("abrir_pasta", R"({"caminho":"select,x"})"), "ok:null");
#ifdef _WIN32
    SetCurrentDirectoryW(antes.data());
#else
    ASSERT_EQ(::chdir(antes.get()), 0);
#endif
    EXPECT_EQ(sistema_->pedidos,
              (std::vector<std::string>{"arquivo " + p::exibicao(pasta / "-n"),
                                        "arquivo " + p::exibicao(pasta / "select,x")}));
}

// The address must match exactly, case included, and then either end or go on with `/`, `?` or
// `#`. Any other next character, such as `x`, `.` or `@`, could belong to a different address and
// is refused.
TEST_F(Comandos, AbrirLinkSoAbreOEnderecoDoProduto) {
    for (std::string url : {"https://ulvane.example/trasmov", "https://ulvane.example/trasmov/",
                            "https://ulvane.example/trasmov/ajuda?x=1",
                            "https://ulvane.example/trasmov?x", "https://ulvane.example/trasmov#a"})
        EXPECT_EQ(chamar("abrir_link", "{\"url\":\"" + url + "\"}"), "ok:null") << url;
    EXPECT_EQ(sistema_->pedidos.size(), 5u);
    EXPECT_EQ(sistema_->pedidos.front(), "endereco https://ulvane.example/trasmov");

    sistema_->pedidos.clear();
    // The four backslashes in the source are two in the JSON text and one in the address the
    // command reads. The leading space shows that the address is not trimmed first.
    for (std::string url :
         {"https://ulvane.example/trasmovx", "https://ulvane.example/trasmo",
          "https://ulvane.example/trasmov.evil.example", "https://ulvane.example.evil/trasmov",
          "HTTPS://ulvane.example/trasmov", "https://Ulvane.example/trasmov",
          "http://ulvane.example/trasmov", " https://ulvane.example/trasmov",
          "https://ulvane.example/trasmov\\\\evil", "https://ulvane.example/trasmov@evil", "",
          "file:///etc/passwd", "javascript:alert(1)"})
        EXPECT_EQ(chamar("abrir_link", "{\"url\":\"" + url + "\"}"),
                  "erro:\"endereço não permitido\"")
            << url;
    EXPECT_TRUE(sistema_->pedidos.empty());

    // With a permitted address the rejection carries the system's own text, so it can be told
    // apart from a refusal.
    sistema_->falha = "sem navegador";
    EXPECT_EQ(chamar("abrir_link", R"({"url":"https://ulvane.example/trasmov"})"),
              "erro:\"sem navegador\"");
}

}  // namespace
