// Results and error objects as the exact text the page receives.
#include <gtest/gtest.h>

#include "nucleo/erro_json.hpp"
#include "nucleo/progresso.hpp"
#include "nucleo/resultados.hpp"
#include "rezudiz/caminho.hpp"

namespace {

using rezudiz::Categoria;
using rezudiz::Erro;

// The expected text is compared whole, so key order, escaping and the lack of spaces count as much
// as the values. An empty folder still prints as "pasta":"", while an empty version or publisher
// of a program drops its key.
TEST(Resultados, MedicaoComChavesNaOrdemEProgramasSemCamposVazios) {
    rezudiz::Medicao m;
    // The last two bytes are é in UTF-8. They must come out unchanged, while the quotes, the
    // backslash and the tab each gain a backslash.
    m.computador = "PC \"da\" Ana\\\t\xc3\xa9";
    // The byte count is 2^64 - 1, the largest 64-bit value. A writer that went through a double
    // would print 18446744073709551616 instead.
    m.categorias = {{Categoria::documentos, "Documentos", "C:\\Users\\ana\\Documents", 3,
                     18446744073709551615ull},
                    {Categoria::favoritos, "Favoritos dos navegadores", "", 0, 0}};
    // Four different numbers, so two swapped counters show up in the text.
    m.ignorados = {1, 2, 3, 4};
    // The path of the bookmarks file is filled in here but has no key in the expected text: the
    // page gets browser, profile and count only.
    m.favoritos = {
        {"Chrome", "Default", rezudiz::plataforma::de_utf8("C:\\secreto\\Bookmarks"), 10}};
    m.firefox = true;
    // The fields are name, version and publisher, and the four entries cover each mix: neither,
    // publisher only, version only, both.
    m.programas = {{"Foo", "", ""}, {"Bar", "", "Ed"}, {"Baz", "1.0", ""}, {"Qux", "2", "E"}};
    EXPECT_EQ(nucleo::medicao_em_json(m),
              R"({"computador":"PC \"da\" Ana\\\té",)"
              R"("categorias":[{"categoria":"documentos","nome":"Documentos",)"
              R"("pasta":"C:\\Users\\ana\\Documents","arquivos":3,"bytes":18446744073709551615},)"
              R"({"categoria":"favoritos","nome":"Favoritos dos navegadores","pasta":"",)"
              R"("arquivos":0,"bytes":0}],)"
              R"("ignorados":{"so_na_nuvem":1,"atalhos_de_pasta":2,"sistema":3,"sem_acesso":4},)"
              R"("favoritos":[{"navegador":"Chrome","perfil":"Default","quantidade":10}],)"
              R"("firefox":true,)"
              R"("programas":[{"nome":"Foo"},{"nome":"Bar","editor":"Ed"},)"
              R"({"nome":"Baz","versao":"1.0"},{"nome":"Qux","versao":"2","editor":"E"}]})");
}

// With nothing measured the keys stay, holding "", 0, false or [], so the page can read each list
// without checking that it exists.
TEST(Resultados, MedicaoVaziaTemListasVazias) {
    rezudiz::Medicao m;
    EXPECT_EQ(nucleo::medicao_em_json(m),
              R"({"computador":"","categorias":[],"ignorados":{"so_na_nuvem":0,)"
              R"("atalhos_de_pasta":0,"sistema":0,"sem_acesso":0},"favoritos":[],)"
              R"("firefox":false,"programas":[]})");
}

TEST(Resultados, PacoteProntoComFalhas) {
    // Filled by position: folder, files 2, bytes 4096, bookmarks 7, programs 9 and an empty
    // failure list. Adding or reordering fields in the struct changes what these numbers mean.
    rezudiz::PacotePronto p{"E:\\Ulvane Trasmov - PC - 2026-01-02 03h04", 2, 4096, 7, 9, {}};
    EXPECT_EQ(nucleo::pacote_pronto_em_json(p),
              R"({"pasta":"E:\\Ulvane Trasmov - PC - 2026-01-02 03h04","arquivos":2,)"
              R"("bytes":4096,"favoritos":7,"programas":9,"falhas":[]})");
    p.falhas = {{Categoria::area_de_trabalho, "a/\x1f\x7f/b.txt", "sem acesso"},
                {Categoria::email, "c.pst", "x\r\n\b\f"}};
    // Ordinary literals here, because the raw 0x7F byte needs an escape that a raw literal would
    // leave as text. A doubled backslash in the source is thus one backslash in the output.
    EXPECT_EQ(nucleo::pacote_pronto_em_json(p),
              "{\"pasta\":\"E:\\\\Ulvane Trasmov - PC - 2026-01-02 03h04\",\"arquivos\":2,"
              "\"bytes\":4096,\"favoritos\":7,\"programas\":9,\"falhas\":["
              "{\"categoria\":\"area_de_trabalho\",\"relativo\":\"a/\\u001f\x7f/b.txt\","
              "\"motivo\":\"sem acesso\"},"
              "{\"categoria\":\"email\",\"relativo\":\"c.pst\",\"motivo\":\"x\\r\\n\\b\\f\"}]}");
}

TEST(Resultados, ProgressoNaOrdemDasChaves) {
    // In the path the quotes and the backslash are escaped, while the forward slash and the Á go
    // out as they are.
    rezudiz::Progresso p{"copiando", 1, 2, 3, 18446744073709551615ull, "Área \"1\"/a\\b.txt"};
    EXPECT_EQ(nucleo::progresso_em_json(p),
              R"({"etapa":"copiando","arquivos_feitos":1,"arquivos_total":2,"bytes_feitos":3,)"
              R"("bytes_total":18446744073709551615,"atual":"Área \"1\"/a\\b.txt"})");
}

// Every kind, its keys in byte order.
TEST(ObjetoDeErro, CadaTipoComSeusCampos) {
    // Pairs an error with its full text, so covering a new kind of error takes one more row.
    struct Caso {
        Erro erro;
        std::string esperado;
    };
    // Byte order puts "caminho" before "erro" and "erro" before "mensagem". SemEspaco takes the
    // needed bytes first and the free ones second, yet prints "livre":1000 before
    // "precisa":5000000000, a number too big for 32 bits. The row with "(os error 5)" uses the
    // delimiter j because its text contains a parenthesis followed by a quote, which would end a
    // plain raw literal early.
    const std::vector<Caso> casos = {
        {Erro::Cancelado{}, R"({"erro":"cancelado"})"},
        {Erro::NaoExiste{"C:\\x"}, R"({"caminho":"C:\\x","erro":"nao_existe"})"},
        {Erro::Leitura{"C:\\x", "m"}, R"({"caminho":"C:\\x","erro":"leitura","mensagem":"m"})"},
        {Erro::Leitura{"", "task 3 panicked with message \"boom\""},
         R"({"caminho":"","erro":"leitura","mensagem":"task 3 panicked with message \"boom\""})"},
        {Erro::Gravacao{"D:\\ä", "Acesso negado. (os error 5)"},
         R"j({"caminho":"D:\\ä","erro":"gravacao","mensagem":"Acesso negado. (os error 5)"})j"},
        {Erro::DestinoDentroDaOrigem{"/home/a"},
         R"({"caminho":"/home/a","erro":"destino_dentro_da_origem"})"},
        {Erro::SemEspaco{5000000000, 1000},
         R"({"erro":"sem_espaco","livre":1000,"precisa":5000000000})"},
        {Erro::PacoteInvalido{"sem \"rezudiz.json\""},
         R"({"erro":"pacote_invalido","motivo":"sem \"rezudiz.json\""})"},
        {Erro::NadaEscolhido{}, R"({"erro":"nada_escolhido"})"},
    };
    // EXPECT_EQ does not stop the loop, so one run reports each row that differs.
    for (const auto& c : casos) EXPECT_EQ(nucleo::erro_em_json(c.erro), c.esperado);
}

}  // namespace

namespace {

TEST(Resultados, EnsaioComCadaAcao) {
    rezudiz::Ensaio e;
    e.computador = "PC-ANTIGO";
    // A negative value shows that the field is written as a signed number.
    e.criado_em = -5;
    // The size 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; it would
    // come out ending in 992. The last step has an empty new name, and "nome":"" must still be
    // written, unlike the empty fields of a program.
    e.passos = {{Categoria::imagens, "a/foto.jpg", 10, rezudiz::Acao::copiar()},
                {Categoria::documentos, "b.txt", 0, rezudiz::Acao::ja_existe()},
                {Categoria::musicas, "c.mp3", 9007199254740993ull,
                 rezudiz::Acao::outro_nome("c (PC antigo).mp3")},
                {Categoria::videos, "d", 1, rezudiz::Acao::outro_nome("")}};
    // The totals are set by hand and must be printed as given. For example, bytes is 11 although
    // the sizes of the four steps add up to far more, so a writer that summed the steps would
    // fail.
    e.novos = 1;
    e.iguais = 1;
    e.outro_nome = 2;
    e.bytes = 11;
    e.inseguros = 3;
    e.favoritos = {{"Chrome", "Favoritos do Chrome.html", 4}};
    e.firefox = true;
    // No version, so only "nome" and "editor" are expected, the same rule as in the measurement.
    e.programas_faltando = {{"7-Zip", "", "Igor"}};
    e.programas_instalados = 12;
    EXPECT_EQ(nucleo::ensaio_em_json(e),
              R"({"computador":"PC-ANTIGO","criado_em":-5,"passos":[)"
              R"({"categoria":"imagens","relativo":"a/foto.jpg","tamanho":10,)"
              R"("acao":{"tipo":"copiar"}},)"
              R"({"categoria":"documentos","relativo":"b.txt","tamanho":0,)"
              R"("acao":{"tipo":"ja_existe"}},)"
              R"({"categoria":"musicas","relativo":"c.mp3","tamanho":9007199254740993,)"
              R"("acao":{"tipo":"outro_nome","nome":"c (PC antigo).mp3"}},)"
              R"({"categoria":"videos","relativo":"d","tamanho":1,)"
              R"("acao":{"tipo":"outro_nome","nome":""}}],)"
              R"("novos":1,"iguais":1,"outro_nome":2,"bytes":11,"inseguros":3,)"
              R"("favoritos":[{"navegador":"Chrome","arquivo":"Favoritos do Chrome.html",)"
              R"("quantidade":4}],"firefox":true,)"
              R"("programas_faltando":[{"nome":"7-Zip","editor":"Igor"}],)"
              R"("programas_instalados":12})");
    // A default-built value prints zeros, which also holds the struct to giving its numbers a
    // starting value.
    EXPECT_EQ(nucleo::ensaio_em_json({}),
              R"({"computador":"","criado_em":0,"passos":[],"novos":0,"iguais":0,)"
              R"("outro_nome":0,"bytes":0,"inseguros":0,"favoritos":[],"firefox":false,)"
              R"("programas_faltando":[],"programas_instalados":0})");
}

TEST(Resultados, Recebimento) {
    rezudiz::Recebimento r;
    r.copiados = 3;
    r.iguais = 4;
    // The old side is a relative path with its folder, the new side a bare file name.
    r.renomeados = {{"x/a.txt", "a (PC antigo).txt"}};
    r.bytes = 5;
    r.falhas = {{Categoria::downloads, "z.iso", "não coube"}};
    // Here the bookmarks are plain path strings, not objects as in the measurement and the
    // rehearsal.
    r.favoritos = {"C:\\Users\\b\\Documents\\Favoritos do PC antigo\\Favoritos do Edge.html"};
    r.programas_faltando = {{"Foo", "1", ""}};
    r.relatorio = "C:\\Users\\b\\Documents\\relatório.txt";
    EXPECT_EQ(nucleo::recebimento_em_json(r),
              R"({"copiados":3,"iguais":4,"renomeados":[{"relativo":"x/a.txt",)"
              R"("novo_nome":"a (PC antigo).txt"}],"bytes":5,"falhas":[{"categoria":"downloads",)"
              R"("relativo":"z.iso","motivo":"não coube"}],"favoritos":[)"
              R"("C:\\Users\\b\\Documents\\Favoritos do PC antigo\\Favoritos do Edge.html"],)"
              R"("programas_faltando":[{"nome":"Foo","versao":"1"}],)"
              R"("relatorio":"C:\\Users\\b\\Documents\\relatório.txt"})");
    // An empty report path stays as "" and its key is kept.
    EXPECT_EQ(nucleo::recebimento_em_json({}),
              R"({"copiados":0,"iguais":0,"renomeados":[],"bytes":0,"falhas":[],)"
              R"("favoritos":[],"programas_faltando":[],"relatorio":""})");
}

}  // namespace
