/*
 * Checks the path from a Chromium Bookmarks file to an HTML bookmark page, first step by step and
 * then on disk. ler_documento parses the text or refuses it, contar_links counts the links, and
 * documento_em_html writes the page using the date, escaping and message helpers.
 * favoritos_em_html does reading and conversion for a path, and coletar_favoritos walks the
 * browsers' folders in a temporary profile and returns one source for each profile that can be
 * read and has links. Expected titles come from the same message lookup as the code, so those
 * tests hold in whatever language is current.
 */
#include "rezudiz/favoritos.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apoio_perfil.hpp"
#include "plataforma/falhas.hpp"
#include "rezudiz/idioma.hpp"

namespace {

using apoio::bookmarks_com;
using apoio::u;
using rezudiz::FonteFavoritos;
namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
namespace favoritos = rezudiz::favoritos;
namespace idioma = rezudiz::idioma;

// The fixtures' folder, given by the build as an absolute path.
std::string pasta_dos_dados() { return ULVANE_DADOS_DE_TESTE "favoritos/"; }

// Uses EXPECT because ASSERT cannot return from a function that yields a value. After a refused
// text the caller gets a default value and goes on, with the failure already recorded along with
// the text.
json::Valor documento(std::string_view texto) {
    auto v = favoritos::ler_documento(texto);
    EXPECT_TRUE(v) << texto;
    return v ? std::move(*v) : json::Valor();
}

// The layout is spelled out byte by byte, while the comment text is looked up at each call. The
// language must therefore not change between building this and converting the document.
std::string cabecalho() {
    return "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- " +
           favoritos::comentario_seguro(idioma::frase("fav-comentario")) +
           " -->\n"
           "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
           "<TITLE>Bookmarks</TITLE>\n"
           "<H1>Bookmarks</H1>\n"
           "<DL><p>\n";
}

// ---- Pure steps ----

struct Data {
    const char* nome;
    std::string no;
    // The whole attribute with its leading space, ready to follow a tag name, or empty when no
    // date is to be written.
    const char* atributo;
};

class DatasDoChromium : public testing::TestWithParam<Data> {};

// Dates are decimal strings of microseconds since 1601, turned into whole seconds since 1970:
// 13300000000000000 / 1000000 - 11644473600 = 1655526400.
TEST_P(DatasDoChromium, Atributo) {
    EXPECT_EQ(favoritos::data_do_chromium(documento(GetParam().no)), GetParam().atributo);
}

// The 1970 instant itself gives no attribute, but one microsecond later gives "0", since the
// fraction is dropped. One leading plus is accepted; a second sign, a space, an exponent or a JSON
// number is not. The largest signed 64-bit value still converts, and one more is refused instead
// of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Favoritos, DatasDoChromium,
    testing::Values(
        Data{"comum", R"({"date_added":"13300000000000000"})", " ADD_DATE=\"1655526400\""},
        Data{"na_epoca", R"({"date_added":"11644473600000000"})", ""},
        Data{"um_depois", R"({"date_added":"11644473600000001"})", " ADD_DATE=\"0\""},
        Data{"um_segundo", R"({"date_added":"11644473601000000"})", " ADD_DATE=\"1\""},
        Data{"mais", R"({"date_added":"+13300000000000000"})", " ADD_DATE=\"1655526400\""},
        Data{"menos", R"({"date_added":"-13300000000000000"})", ""},
        Data{"expoente", R"({"date_added":"1.33e16"})", ""},
        Data{"vazio", R"({"date_added":""})", ""}, Data{"so_sinal", R"({"date_added":"+"})", ""},
        Data{"dois_sinais", R"({"date_added":"++13300000000000000"})", ""},
        Data{"espaco", R"({"date_added":" 13300000000000000"})", ""},
        Data{"numero_json", R"({"date_added":13300000000000000})", ""},
        Data{"maximo_i64", R"({"date_added":"9223372036854775807"})",
             " ADD_DATE=\"9211727563254\""},
        Data{"acima_de_i64", R"({"date_added":"9223372036854775808"})", ""},
        Data{"sem_chave", R"({"name":"x"})", ""}, Data{"nao_objeto", R"([1])", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Favoritos, EscaparHtmlNaOrdem) {
    // The ampersand has to be escaped before the other characters, or the one in "&lt;" would be
    // escaped again.
    EXPECT_EQ(favoritos::escapar_html("A & B <C>\""), "A &amp; B &lt;C&gt;&quot;");
    // Text that already looks escaped is taken literally, so its ampersand is escaped once more.
    // Apostrophes stay as they are.
    EXPECT_EQ(favoritos::escapar_html("&amp; '"), "&amp;amp; '");
    EXPECT_EQ(favoritos::escapar_html("\xc3\xa9 /"), "\xc3\xa9 /");
}

TEST(Favoritos, ComentarioSemHifensDuplos) {
    // A pair of hyphens gives one, in a single pass from left to right: "---" is a pair and a
    // single, hence "--", and "----" is two pairs, hence also "--".
    EXPECT_EQ(favoritos::comentario_seguro("a--b---c"), "a-b--c");
    EXPECT_EQ(favoritos::comentario_seguro("----"), "--");
    EXPECT_EQ(favoritos::comentario_seguro("-a-"), "-a-");
}

TEST(Favoritos, PerfisDoNavegador) {
    // Kept are the exact name "Default" and names that begin with "Profile " and its space, even
    // with nothing after it. Case matters, and the input order is kept: sorting is no part of this
    // step.
    EXPECT_EQ(favoritos::perfis_do_navegador({"Profile 2", "Default", "Profile 10", "Guest Profile",
                                              "System Profile", "Profile", "Profile ", "default",
                                              "Default ", "profile 1"}),
              (std::vector<std::string>{"Profile 2", "Default", "Profile 10", "Profile "}));
}

struct Contagem {
    const char* nome;
    const char* nos;
    std::uint64_t links;
};

class ContarLinks : public testing::TestWithParam<Contagem> {};

TEST_P(ContarLinks, NaLista) {
    auto v = documento(GetParam().nos);
    EXPECT_EQ(favoritos::contar_links(v.lista()), GetParam().links);
}

// A link counts by its type alone, with or without an address, and its children are not looked
// into. Other objects are searched through their "children", whatever their type, but only if that
// is an array. The type has to be the string "url" exactly, so "URL" and ["url"] count nothing.
INSTANTIATE_TEST_SUITE_P(
    Favoritos, ContarLinks,
    testing::Values(
        Contagem{"vazia", "[]", 0},
        Contagem{"links_sem_endereco_contam", R"([{"type":"url"},{"type":"url","url":""}])", 2},
        Contagem{"aninhados",
                 R"([{"type":"folder","children":[{"type":"url"},{"children":[{"type":"url"}]}]}])",
                 2},
        Contagem{"link_com_filhos_conta_um",
                 R"([{"type":"url","children":[{"type":"url"},{"type":"url"}]}])", 1},
        Contagem{"qualquer_tipo_com_filhos", R"([{"type":"feed","children":[{"type":"url"}]}])", 1},
        Contagem{
            "tipos_errados",
            R"([1,"url",null,{"type":"URL"},{"type":["url"]},{"children":{"a":{"type":"url"}}}])",
            0}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- HTML ----

TEST(Favoritos, HtmlByteAByte) {
    // Each odd entry has its own outcome. The bar's date "0" lies before 1970 and is dropped; a
    // folder with an empty name keeps it, while one with no name gets the message; a link with an
    // empty name shows its address. "other" has an empty list and "synced" has no children, so
    // neither appears.
    auto doc = documento(R"({"roots":{
        "bookmark_bar":{"type":"folder","date_added":"0","children":[
            {"type":"url","name":"A & B <C>\"'","url":"https://x.test/?a=1&b=2",
             "date_added":"13300000000000000"},
            {"type":"folder","name":"","children":[]},
            {"type":"folder","date_added":"13300000000000000","children":[
                {"type":"url","url":"https://y.test/","name":""}]}]},
        "other":{"children":[],"name":"Outros"},
        "synced":{"name":"Celular","type":"url","url":"https://z.test/"}}})");
    EXPECT_EQ(favoritos::documento_em_html(doc),
              cabecalho() + "    <DT><H3>" + idioma::frase("fav-barra") +
                  "</H3>\n"
                  "    <DL><p>\n"
                  "        <DT><A HREF=\"https://x.test/?a=1&amp;b=2\" "
                  "ADD_DATE=\"1655526400\">A &amp; B &lt;C&gt;&quot;'</A>\n"
                  "        <DT><H3></H3>\n"
                  "        <DL><p>\n"
                  "        </DL><p>\n"
                  "        <DT><H3 ADD_DATE=\"1655526400\">" +
                  idioma::frase("fav-pasta") +
                  "</H3>\n"
                  "        <DL><p>\n"
                  "            <DT><A HREF=\"https://y.test/\">https://y.test/</A>\n"
                  "        </DL><p>\n"
                  "    </DL><p>\n"
                  "</DL><p>\n");
}

struct Documento {
    const char* nome;
    const char* json;
    const char* corpo;  // what comes between the header and the last line; "@barra", "@outros",
                        // "@celular", "@pasta" stand for the messages
};

class DocumentosEmHtml : public testing::TestWithParam<Documento> {};

// The table is built before any test runs, so it holds markers in place of messages; they are
// looked up here, in the language current when the test runs.
TEST_P(DocumentosEmHtml, Corpo) {
    std::string corpo = GetParam().corpo;
    for (auto [marca, id] :
         {std::pair{"@barra", "fav-barra"}, std::pair{"@outros", "fav-outros"},
          std::pair{"@celular", "fav-celular"}, std::pair{"@pasta", "fav-pasta"}}) {
        // Each search starts again from the beginning, so the loop ends only because no message
        // contains its own marker.
        for (auto i = corpo.find(marca); i != std::string::npos; i = corpo.find(marca)) {
            corpo.replace(i, std::string_view(marca).size(), idioma::frase(id));
        }
    }
    EXPECT_EQ(favoritos::documento_em_html(documento(GetParam().json)),
              cabecalho() + corpo + "</DL><p>\n");
}

// The roots come out as bar, other, synced, whatever their order in the JSON, and an empty root
// name falls back to the message, unlike that of an inner folder. A root with an empty list is
// left out, but one whose entries are all unwritable still gives an empty folder. Links need a
// non-empty string as address, and a name that is a number counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Favoritos, DocumentosEmHtml,
    testing::Values(
        Documento{"sem_roots", R"({"version":1})", ""},
        Documento{"nao_objeto", R"([{"roots":{}}])", ""},
        Documento{"roots_nao_objeto", R"({"roots":[1]})", ""},
        Documento{
            "raizes_vazias",
            R"({"roots":{"bookmark_bar":{"children":[]},"other":{"children":[]},"synced":{"children":[]}}})",
            ""},
        Documento{"raiz_sem_nome_e_com_nome",
                  R"({"roots":{"synced":{"children":[{"type":"url","url":"u"}]},
                     "bookmark_bar":{"name":"Minha barra","children":[{"type":"url","url":"b"}]},
                     "other":{"name":"","children":[{"type":"url","url":"o"}]}}})",
                  "    <DT><H3>Minha barra</H3>\n    <DL><p>\n        <DT><A HREF=\"b\">b</A>\n"
                  "    </DL><p>\n"
                  "    <DT><H3>@outros</H3>\n    <DL><p>\n        <DT><A HREF=\"o\">o</A>\n"
                  "    </DL><p>\n"
                  "    <DT><H3>@celular</H3>\n    <DL><p>\n        <DT><A HREF=\"u\">u</A>\n"
                  "    </DL><p>\n"},
        Documento{"raiz_com_nome_numero_e_filhos_que_nao_se_escrevem",
                  R"({"roots":{"bookmark_bar":{"name":5,"children":[{"type":"url","url":""},
                     {"type":"url"},{"type":"url","url":1},7,{"type":"separator"}]}}})",
                  "    <DT><H3>@barra</H3>\n    <DL><p>\n    </DL><p>\n"},
        Documento{"pasta_sem_children",
                  R"({"roots":{"bookmark_bar":{"children":[{"type":"folder","name":"x"}]}}})",
                  "    <DT><H3>@barra</H3>\n    <DL><p>\n        <DT><H3>x</H3>\n"
                  "        <DL><p>\n        </DL><p>\n    </DL><p>\n"},
        Documento{"nome_de_pasta_numero",
                  R"({"roots":{"bookmark_bar":{"children":[{"type":"folder","name":1}]}}})",
                  "    <DT><H3>@barra</H3>\n    <DL><p>\n        <DT><H3>@pasta</H3>\n"
                  "        <DL><p>\n        </DL><p>\n    </DL><p>\n"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Looks for the message itself, without going through the marker replacement of the table above.
TEST(Favoritos, PastaSemNomeUsaFavPasta) {
    auto doc = documento(R"({"roots":{"bookmark_bar":{"children":[{"type":"folder","name":1}]}}})");
    EXPECT_NE(
        favoritos::documento_em_html(doc).find("<DT><H3>" + idioma::frase("fav-pasta") + "</H3>"),
        std::string::npos);
}

TEST(Favoritos, FundoNoLimiteEscritoSemRecursao) {
    // 128 levels in all: the document, "roots", the bar, its array, then folders and arrays.
    std::string abre = R"({"roots":{"bookmark_bar":{"children":[)";
    std::string fecha = "]}}}";
    // The opening text already holds four levels. Each round adds an object and an array, two
    // levels, and stops at 126 after (126 - 4) / 2 = 61 folders.
    int niveis = 4;
    while (niveis + 2 <= 126) {
        abre += R"({"type":"folder","children":[)";
        // Closers go in front, so that the innermost folder is closed first.
        fecha = "]}" + fecha;
        niveis += 2;
    }
    auto doc = favoritos::ler_documento(abre + R"({"type":"url","url":"x"})" + fecha);
    ASSERT_TRUE(doc);
    auto html = favoritos::documento_em_html(*doc);
    // The bar is indented by one step, the 61 folders take steps 2 to 62, and the link sits at
    // step 63, four spaces each.
    EXPECT_NE(html.find(std::string(4 * 63, ' ') + "<DT><A HREF=\"x\">x</A>\n"), std::string::npos);
    // An empty folder there reaches 128 levels exactly; one level more is not read.
    EXPECT_TRUE(favoritos::ler_documento(abre + R"({"type":"folder","children":[]})" + fecha));
    // The folder object is level 127 and its array 128; the array inside that would be level 129.
    EXPECT_FALSE(favoritos::ler_documento(abre + R"({"type":"folder","children":[[]]})" + fecha));
}

// JSON whitespace after the document is accepted, but any other character there is refused, and so
// is a UTF-8 byte order mark in front. The 100,000 nested arrays must come back as an ordinary
// refusal.
TEST(Favoritos, LeituraRecusaBomSobraEFundoDemais) {
    const std::string valido = bookmarks_com(1);
    EXPECT_TRUE(favoritos::ler_documento(valido + " \r\n\t\n"));
    EXPECT_FALSE(favoritos::ler_documento(valido + "x"));
    EXPECT_FALSE(favoritos::ler_documento("\xEF\xBB\xBF" + valido));
    const std::size_t n = 100'000;
    EXPECT_FALSE(favoritos::ler_documento(std::string(n, '[') + std::string(n, ']')));
}

// The converted fixture, read back by Python's HTML parser, gives the titles, addresses, nesting
// and dates of the JSON.
TEST(Favoritos, HtmlLidoPorOutroLeitorDeHtml) {
#ifdef _WIN32
    GTEST_SKIP() << "python3 runs on the build machine only";
#else
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const auto dados = pasta_dos_dados();
    auto html = favoritos::favoritos_em_html(u(dados + "Bookmarks"));
    ASSERT_TRUE(html);
    apoio::PastaTemporaria tmp;
    apoio::gravar(tmp / "favoritos.html", *html);
    // Gives the script the titles in the current language under fixed keys, so that it can match
    // the translated headings without the message catalogue.
    json::Escritor titulos;
    titulos.abrir_objeto();
    for (auto [chave, id] :
         {std::pair{"bookmark_bar", "fav-barra"}, std::pair{"other", "fav-outros"},
          std::pair{"synced", "fav-celular"}, std::pair{"pasta", "fav-pasta"}}) {
        titulos.chave(chave);
        titulos.texto(idioma::frase(id));
    }
    titulos.fechar_objeto();
    apoio::gravar(tmp / "titulos.json", titulos.resultado());
    // Argument order matters to the script: source JSON, converted page, titles. The quotes keep
    // paths with spaces in one piece.
    const std::string comando = "python3 '" + dados + "conferir_html.py' '" + dados +
                                "Bookmarks' '" + (tmp / "favoritos.html") + "' '" +
                                (tmp / "titulos.json") + "'";
    EXPECT_EQ(std::system(comando.c_str()), 0) << *html;
#endif
}

TEST(Favoritos, ArquivoIlegivelNaoDaHtml) {
    apoio::PastaTemporaria tmp;
    apoio::gravar(tmp / "bom", bookmarks_com(1));
    // The bad byte is joined on as a separate string, since an escape inside a raw literal would
    // stay as plain characters. 0xFF never occurs in valid UTF-8.
    apoio::gravar(tmp / "utf8-ruim", R"({"roots":{"bookmark_bar":{"name":")" + std::string("\xff") +
                                         R"(","children":[{"type":"url","url":"x"}]}}})");
    apoio::gravar(tmp / "sobra", bookmarks_com(1) + "x");
    apoio::gravar(tmp / "fundo", std::string(100'000, '[') + std::string(100'000, ']'));
    EXPECT_TRUE(favoritos::favoritos_em_html(tmp / "bom"));
    for (auto nome : {"utf8-ruim", "sobra", "fundo", "nao-existe"}) {
        EXPECT_FALSE(favoritos::favoritos_em_html(tmp / nome)) << nome;
    }
    // A folder exists but cannot be read as a file, so it gives no page either.
    EXPECT_FALSE(favoritos::favoritos_em_html(tmp.caminho()));
}

// The "Default" profile is left out of the file name; another profile is named in it, which keeps
// two profiles of one browser apart. The first checks follow the current language, and the last
// pins the real pt-BR text.
TEST(Favoritos, NomeDoArquivoHtml) {
    EXPECT_EQ(favoritos::nome_do_arquivo_html({"Chrome", "Default", {}, 3}),
              idioma::traduzir(idioma::idioma_atual(), "arq-favoritos", {{"navegador", "Chrome"}}));
    EXPECT_EQ(favoritos::nome_do_arquivo_html({"Edge", "Profile 3", {}, 3}),
              idioma::traduzir(idioma::idioma_atual(), "arq-favoritos-perfil",
                               {{"navegador", "Edge"}, {"perfil", "Profile 3"}}));
    EXPECT_EQ(idioma::traduzir("pt-BR", "arq-favoritos-perfil",
                               {{"navegador", "Edge"}, {"perfil", "Profile 3"}}),
              "Favoritos do Edge (Profile 3).html");
}

// ---- Collecting from a profile ----

class ColetaEmDisco : public testing::Test {
protected:
    apoio::PerfilDeTeste perfil;

    // Must build the same path as arquivo() below, which the tests use to state where a source was
    // found.
    void bookmarks(std::string_view navegador, std::string_view perfil_do_navegador,
                   std::string_view conteudo) {
        perfil.arquivo(std::string("AppData/Local/") + std::string(navegador) + "/User Data/" +
                           std::string(perfil_do_navegador) + "/Bookmarks",
                       conteudo);
    }
    p::Caminho arquivo(std::string_view navegador, std::string_view perfil_do_navegador) {
        return perfil.caminho(std::string("AppData/Local/") + std::string(navegador) +
                              "/User Data/" + std::string(perfil_do_navegador) + "/Bookmarks");
    }
};

// Browsers come out as Chrome, Edge, Brave, not in alphabetical order. Within one, profiles are
// sorted by bytes: "Profile 10" comes before "Profile 2" because '1' is less than '2'. The files
// are written in another order, and each has its own count, so a mix-up would show.
TEST_F(ColetaEmDisco, NavegadoresNaOrdemEPerfisPorBytes) {
    const auto chrome = "Google/Chrome";
    bookmarks(chrome, "Profile 2", bookmarks_com(2));
    bookmarks(chrome, "Default", bookmarks_com(10));
    bookmarks(chrome, "Profile 10", bookmarks_com(5));
    bookmarks(chrome, "Guest Profile", bookmarks_com(1));
    bookmarks(chrome, "System Profile", bookmarks_com(1));
    bookmarks(chrome, "Profile", bookmarks_com(1));
    bookmarks("Microsoft/Edge", "Profile 3", bookmarks_com(3));
    bookmarks("BraveSoftware/Brave-Browser", "Default", bookmarks_com(4));
    // A file named like a profile holds no Bookmarks.
    perfil.arquivo("AppData/Local/BraveSoftware/Brave-Browser/User Data/Profile 9");

    auto achados = favoritos::coletar_favoritos(perfil.pastas());
    EXPECT_EQ(achados.fontes,
              (std::vector<FonteFavoritos>{
                  {"Chrome", "Default", arquivo(chrome, "Default"), 10},
                  {"Chrome", "Profile 10", arquivo(chrome, "Profile 10"), 5},
                  {"Chrome", "Profile 2", arquivo(chrome, "Profile 2"), 2},
                  {"Edge", "Profile 3", arquivo("Microsoft/Edge", "Profile 3"), 3},
                  {"Brave", "Default", arquivo("BraveSoftware/Brave-Browser", "Default"), 4},
              }));
    EXPECT_FALSE(achados.firefox);
}

// Only profiles 1 and 7 may remain. Profile 4 is read without trouble but has no links, while the
// others fail at reading, and one bad profile must not stop the search from reaching those after
// it.
TEST_F(ColetaEmDisco, PerfisIlegiveisOuSemLinksFicamDeFora) {
    const auto chrome = "Google/Chrome";
    const auto um = bookmarks_com(1);
    bookmarks(chrome, "Profile 1", um + " \n\r\t");
    bookmarks(chrome, "Profile 2", um + "x");
    bookmarks(chrome, "Profile 3", "\xEF\xBB\xBF" + um);
    bookmarks(
        chrome, "Profile 4",
        R"({"roots":{"bookmark_bar":{"children":[]},"other":{"children":[]},"synced":{"children":[]}}})");
    bookmarks(chrome, "Profile 5", std::string(100'000, '[') + std::string(100'000, ']'));
    bookmarks(chrome, "Profile 6",
              R"({"roots":{"other":{"name":"\xff","children":[{"type":"url"}]}}})");
    bookmarks(
        chrome, "Profile 7",
        R"({"roots":{"synced":{"type":"url"},"other":{"children":[{"type":"url","url":""}]}}})");
    // Bookmarks is a folder here, so the name is found but there is no file to read.
    perfil.pasta("AppData/Local/Google/Chrome/User Data/Profile 8/Bookmarks");
    auto achados = favoritos::coletar_favoritos(perfil.pastas());
    std::vector<std::string> perfis;
    std::vector<std::uint64_t> quantidades;
    for (const auto& f : achados.fontes) {
        perfis.push_back(f.perfil);
        quantidades.push_back(f.quantidade);
    }
    EXPECT_EQ(perfis, (std::vector<std::string>{"Profile 1", "Profile 7"}));
    // A root that is itself a link counts one; a link without an address is counted too.
    EXPECT_EQ(quantidades, (std::vector<std::uint64_t>{1, 2}));
}

// Firefox is only reported as present, never read. The Profiles folder has to hold at least one
// entry, and a plain file is enough.
TEST_F(ColetaEmDisco, Firefox) {
    EXPECT_FALSE(favoritos::coletar_favoritos(perfil.pastas()).firefox);
    perfil.pasta("AppData/Roaming/Mozilla/Firefox/Profiles");
    EXPECT_FALSE(favoritos::coletar_favoritos(perfil.pastas()).firefox);
    perfil.arquivo("AppData/Roaming/Mozilla/Firefox/Profiles/profiles.ini");
    EXPECT_TRUE(favoritos::coletar_favoritos(perfil.pastas()).firefox);
    // An entry whose details cannot be read is an entry all the same.
    falhas::Armadilha armadilha;
    falhas::armar({falhas::Operacao::metadados, u("profiles.ini"),
                   p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    EXPECT_TRUE(favoritos::coletar_favoritos(perfil.pastas()).firefox);
    // If the folder cannot be listed, no entry is seen and the answer is no, without an error
    // reaching the caller.
    falhas::armar({falhas::Operacao::listar, u("Profiles"),
                   p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    EXPECT_FALSE(favoritos::coletar_favoritos(perfil.pastas()).firefox);
}

// The profile folders are told by their names only: details that cannot be read do not hide one.
TEST_F(ColetaEmDisco, PerfilComDetalhesIlegiveisELidoPeloNome) {
    bookmarks("Google/Chrome", "Default", bookmarks_com(2));
    falhas::Armadilha armadilha;
    falhas::armar({falhas::Operacao::metadados, u("Default"),
                   p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    auto achados = favoritos::coletar_favoritos(perfil.pastas());
    // Stops here if nothing was found, since the next line reads the first element.
    ASSERT_EQ(achados.fontes.size(), 1u);
    EXPECT_EQ(achados.fontes[0].quantidade, 2u);
}

TEST_F(ColetaEmDisco, ArquivoDaFonteConverteOMesmoQueODocumento) {
    apoio::PastaTemporaria tmp;
    const auto texto = apoio::ler_tudo(u(pasta_dos_dados() + "Bookmarks"));
    bookmarks("Google/Chrome", "Default", texto);
    auto achados = favoritos::coletar_favoritos(perfil.pastas());
    ASSERT_EQ(achados.fontes.size(), 1u);
    // 14 links in the fixture's three roots, those without an address included.
    EXPECT_EQ(achados.fontes[0].quantidade, 14u);
    // Text read from disk and text parsed directly must give the same page. A failed read would
    // give no page at all and so differ as well.
    EXPECT_EQ(favoritos::favoritos_em_html(achados.fontes[0].arquivo),
              favoritos::documento_em_html(documento(texto)));
}

}  // namespace
