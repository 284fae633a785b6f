#include "rezudiz/varredura.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio_perfil.hpp"
#include "plataforma/falhas.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using apoio::u;
using rezudiz::Categoria;
using rezudiz::Ignorados;
namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
namespace varredura = rezudiz::varredura;

std::vector<std::string> relativos(const rezudiz::Varredura& v) {
    std::vector<std::string> r;
    for (const auto& item : v.itens) r.push_back(item.relativo);
    return r;
}

rezudiz::Varredura varrer(const rezudiz::PastasDoPerfil& pastas, Categoria categoria) {
    auto v = varredura::varrer_categoria(pastas, categoria);
    EXPECT_TRUE(v) << (v ? "" : v.error().texto());
    return v ? *v : rezudiz::Varredura{};
}

// ---- Names ----

struct Nome {
    const char* nome;
    bool esperado;
};

class ArquivosDeSistema : public testing::TestWithParam<Nome> {};

TEST_P(ArquivosDeSistema, PeloNome) {
    EXPECT_EQ(varredura::e_arquivo_de_sistema(GetParam().nome), GetParam().esperado)
        << GetParam().nome;
}

INSTANTIATE_TEST_SUITE_P(
    Varredura, ArquivosDeSistema,
    testing::Values(Nome{"desktop.ini", true}, Nome{"DESKTOP.INI", true}, Nome{"Thumbs.db", true},
                    Nome{"ehthumbs.db", true}, Nome{".DS_Store", true}, Nome{"~$report.docx", true},
                    Nome{"x.TMP", true}, Nome{"film.mp4.crdownload", true}, Nome{"a.partial", true},
                    Nome{".tmp", true}, Nome{"abc.tmp.txt", false}, Nome{"desktop.ini.bak", false},
                    Nome{"my thumbs.db", false}, Nome{"~report.docx", false}, Nome{"$~a", false},
                    // Only A-Z are lowered: a Turkish dotted capital I is not "i".
                    Nome{"THUMBS.DB", true}, Nome{"\xc4\xb0.tmp", true},
                    Nome{"x.tmp\xc4\xb0", false}));

class ArquivosPst : public testing::TestWithParam<Nome> {};

TEST_P(ArquivosPst, PeloFim) {
    EXPECT_EQ(varredura::e_arquivo_pst(GetParam().nome), GetParam().esperado) << GetParam().nome;
}

INSTANTIATE_TEST_SUITE_P(Varredura, ArquivosPst,
                         testing::Values(Nome{"Outlook.pst", true}, Nome{"Outlook.PST", true},
                                         Nome{"a.Pst", true}, Nome{".pst", true},
                                         Nome{"archive.ost", false}, Nome{"pst", false},
                                         Nome{"a.pst.bak", false}, Nome{"a.pstx", false}));

// ---- Other user folders, on path text alone ----

struct Sobreposicao {
    const char* nome;
    const char* area_de_trabalho;
    const char* documentos;
    const char* imagens;
    const char* appdata_local;
    Categoria categoria;
    std::vector<const char*> esperadas;
};

class OutrasCategorias : public testing::TestWithParam<Sobreposicao> {};

TEST_P(OutrasCategorias, PastasDentroDaRaiz) {
    const auto& caso = GetParam();
    auto pastas = rezudiz::perfil::pastas_padrao(u("Q:\\nada"));
    pastas.area_de_trabalho = u(caso.area_de_trabalho);
    pastas.documentos = u(caso.documentos);
    pastas.imagens = u(caso.imagens);
    pastas.appdata_local = u(caso.appdata_local);
    auto raiz = rezudiz::perfil::pasta_de_origem(pastas, caso.categoria);
    ASSERT_TRUE(raiz);
    std::vector<p::Caminho> esperadas;
    for (auto e : caso.esperadas) esperadas.push_back(u(e));
    EXPECT_EQ(varredura::pastas_de_outras_categorias(pastas, caso.categoria, *raiz), esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Varredura, OutrasCategorias,
    testing::Values(Sobreposicao{"documentos_na_area",
                                 "C:\\U\\Desktop",
                                 "C:\\U\\Desktop\\Docs",
                                 "C:\\U\\Pics",
                                 "C:\\U\\AppData\\Local",
                                 Categoria::area_de_trabalho,
                                 {"C:\\U\\Desktop\\Docs"}},
                    Sobreposicao{"vista_de_dentro",
                                 "C:\\U\\Desktop",
                                 "C:\\U\\Desktop\\Docs",
                                 "C:\\U\\Pics",
                                 "C:\\U\\AppData\\Local",
                                 Categoria::documentos,
                                 {}},
                    Sobreposicao{"imagens_nos_documentos",
                                 "C:\\U\\Desktop",
                                 "D:\\Data",
                                 "D:\\Data\\Pictures",
                                 "C:\\U\\AppData\\Local",
                                 Categoria::documentos,
                                 {"D:\\Data\\Pictures"}},
                    Sobreposicao{"mesma_pasta",
                                 "C:\\U\\Desktop",
                                 "D:\\Data",
                                 "D:\\Data",
                                 "C:\\U\\AppData\\Local",
                                 Categoria::documentos,
                                 {}},
                    Sobreposicao{"caixa_diferente",
                                 "C:\\U\\Desktop",
                                 "C:\\U\\desktop\\Docs",
                                 "C:\\U\\Pics",
                                 "C:\\U\\AppData\\Local",
                                 Categoria::area_de_trabalho,
                                 {}},
                    Sobreposicao{"letra_de_unidade",
                                 "C:\\U\\Desktop",
                                 "c:\\U\\Desktop\\Docs",
                                 "C:\\U\\Pics",
                                 "C:\\U\\AppData\\Local",
                                 Categoria::area_de_trabalho,
                                 {"c:\\U\\Desktop\\Docs"}},
                    Sobreposicao{"separadores_repetidos",
                                 "C:\\U\\Desktop\\",
                                 "C:/U//Desktop\\.\\Docs\\",
                                 "C:\\U\\Pics",
                                 "C:\\U\\AppData\\Local",
                                 Categoria::area_de_trabalho,
                                 {"C:/U//Desktop\\.\\Docs\\"}},
                    // The mail folder takes no part, neither as the root nor as another folder.
                    Sobreposicao{"email_nao_tira",
                                 "C:\\U\\Desktop",
                                 "C:\\U\\Desktop\\Microsoft\\Outlook\\x",
                                 "C:\\U\\Pics",
                                 "C:\\U\\Desktop",
                                 Categoria::email,
                                 {}},
                    Sobreposicao{"email_nao_e_tirado",
                                 "C:\\U\\Desktop",
                                 "C:\\U\\Docs",
                                 "C:\\U\\Pics",
                                 "C:\\U\\Desktop",
                                 Categoria::area_de_trabalho,
                                 {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- Walking real folders ----

class VarreduraEmDisco : public testing::Test {
protected:
    apoio::PerfilDeTeste perfil;
    falhas::Armadilha armadilha;
};

TEST_F(VarreduraEmDisco, OrdemPorBytesUtf8ComCaminhoETamanho) {
    for (auto nome : {"b.txt", "C.txt", "A-b.txt", "A.txt", "A/x.txt", "A/B/c.txt", "Z.txt",
                      "\xc3\xa9.txt", "\xef\xbd\x9e.txt", "\xf0\x9f\x98\x80.txt"}) {
        perfil.arquivo(std::string("Documents/") + nome, nome);
    }
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    // Code point order: U+FF5E before U+1F600, which UTF-16 units would reverse.
    EXPECT_EQ(relativos(v), (std::vector<std::string>{"A-b.txt", "A.txt", "A/B/c.txt", "A/x.txt",
                                                      "C.txt", "Z.txt", "b.txt", "\xc3\xa9.txt",
                                                      "\xef\xbd\x9e.txt", "\xf0\x9f\x98\x80.txt"}));
    for (const auto& item : v.itens) {
        EXPECT_EQ(item.caminho, perfil.caminho("Documents/" + item.relativo));
        EXPECT_EQ(item.tamanho, item.relativo.size());
    }
    EXPECT_EQ(v.ignorados, Ignorados{});
    // Two scans of the same tree agree.
    EXPECT_EQ(varrer(perfil.pastas(), Categoria::documentos), v);
}

TEST_F(VarreduraEmDisco, NomesDeSistemaContadosEPastasComEssesNomesEntradas) {
    for (auto nome :
         {"Thumbs.db", ".DS_Store", "~$report.docx", "x.TMP", "film.mp4.crdownload", "a.partial",
          "desktop.ini", "abc.tmp.txt", "desktop.ini.bak", "ehthumbs.db/dentro.txt"}) {
        perfil.arquivo(std::string("Desktop/") + nome);
    }
    auto v = varrer(perfil.pastas(), Categoria::area_de_trabalho);
    EXPECT_EQ(relativos(v), (std::vector<std::string>{"abc.tmp.txt", "desktop.ini.bak",
                                                      "ehthumbs.db/dentro.txt"}));
    EXPECT_EQ(v.ignorados, (Ignorados{.sistema = 7}));
}

TEST_F(VarreduraEmDisco, EmailSoPstOutrosNaoContados) {
    for (auto nome : {"Outlook.PST", "archive.ost", "~$x.pst", "sub/velho.pst", "notas.txt"}) {
        perfil.arquivo(std::string("AppData/Local/Microsoft/Outlook/") + nome, "1234");
    }
    auto v = varrer(perfil.pastas(), Categoria::email);
    EXPECT_EQ(relativos(v), (std::vector<std::string>{"Outlook.PST", "sub/velho.pst"}));
    EXPECT_EQ(v.ignorados, (Ignorados{.sistema = 1}));
}

TEST_F(VarreduraEmDisco, RaizesSemArquivosESemContagens) {
    // Missing folder; a file in place of the folder; the categories without a folder.
    perfil.arquivo("Pictures", "not a folder");
    for (auto c :
         {Categoria::documentos, Categoria::imagens, Categoria::favoritos, Categoria::programas}) {
        auto v = varredura::varrer_categoria(perfil.pastas(), c);
        ASSERT_TRUE(v);
        EXPECT_EQ(*v, rezudiz::Varredura{}) << static_cast<int>(c);
    }
}

TEST_F(VarreduraEmDisco, RaizQueEJuncaoNaoEPercorrida) {
    perfil.arquivo("Documents/a.txt");
    falhas::acrescentar_atributos(perfil.pastas().documentos, p::ATRIBUTO_REPARSE,
                                  p::ETIQUETA_JUNCAO);
    EXPECT_EQ(varrer(perfil.pastas(), Categoria::documentos), rezudiz::Varredura{});
}

TEST_F(VarreduraEmDisco, RaizQueEMarcadorDaNuvemEPercorrida) {
    perfil.arquivo("Documents/a.txt", "abc");
    falhas::acrescentar_atributos(perfil.pastas().documentos, p::ATRIBUTO_REPARSE, 0x9000601A);
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    EXPECT_EQ(relativos(v), std::vector<std::string>{"a.txt"});
}

TEST_F(VarreduraEmDisco, MetadadosDaRaizIlegiveisSaoErroDeLeitura) {
    perfil.arquivo("Music/a.mp3");
    const auto erro = p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO);
    // The first query (following links) answers; the raiz's own metadata does not.
    falhas::armar({falhas::Operacao::metadados, perfil.pastas().musicas, erro, 1, 1});
    auto v = varredura::varrer_categoria(perfil.pastas(), Categoria::musicas);
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error(), rezudiz::Erro(rezudiz::Erro::Leitura{p::exibicao(perfil.pastas().musicas),
                                                              p::texto_do_erro(erro)}));
}

TEST_F(VarreduraEmDisco, RaizQueNaoSeListaContaUmSemAcesso) {
    perfil.arquivo("Videos/a.mp4");
    falhas::armar({falhas::Operacao::listar, perfil.pastas().videos,
                   p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    auto v = varrer(perfil.pastas(), Categoria::videos);
    EXPECT_TRUE(v.itens.empty());
    EXPECT_EQ(v.ignorados, (Ignorados{.sem_acesso = 1}));
}

// A listing that fails part of the way through (a disk error, a share that drops) is a folder
// that could not be listed: counted, nothing of it listed, never taken for a complete folder.
TEST_F(VarreduraEmDisco, ListagemQueFalhaNoMeioContaUmSemAcesso) {
    for (auto nome : {"a.txt", "quebrada/b.txt", "quebrada/c.txt", "quebrada/d.txt", "z.txt"})
        perfil.arquivo(std::string("Documents/") + nome, "12345");
    falhas::armar({falhas::Operacao::proxima_entrada, perfil.caminho("Documents/quebrada"),
                   p::ErroSistema::de_codigo(p::ERRO_LEITURA), /*pular=*/2});
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    EXPECT_EQ(relativos(v), (std::vector<std::string>{"a.txt", "z.txt"}));
    EXPECT_EQ(v.ignorados, (Ignorados{.sem_acesso = 1}));
}

// One row per decision of the table, each on its own entry in one folder.
TEST_F(VarreduraEmDisco, TabelaDeDecisaoPelaCamadaDeFalhas) {
    const auto negado = p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO);
    for (auto nome :
         {"ok.txt", "ilegivel.txt", "trancada/dentro.txt", "trancada/sub/fundo.txt",
          "juncao/dentro.txt", "marcador/dentro.txt", "link-arquivo.txt", "nuvem-offline.txt",
          "nuvem-abrir.txt", "nuvem-acesso.txt", "pasta-offline/f.txt", "~$nuvem.docx"}) {
        perfil.arquivo(std::string("Downloads/") + nome, "12345");
    }
    falhas::armar({falhas::Operacao::metadados, u("ilegivel.txt"), negado});
    falhas::armar({falhas::Operacao::listar, u("trancada"), negado});
    falhas::acrescentar_atributos(u("juncao"), p::ATRIBUTO_REPARSE, p::ETIQUETA_JUNCAO);
    falhas::acrescentar_atributos(u("marcador"), p::ATRIBUTO_REPARSE, 0x9000601A);
    falhas::acrescentar_atributos(u("link-arquivo"), p::ATRIBUTO_REPARSE,
                                  p::ETIQUETA_LINK_SIMBOLICO);
    falhas::acrescentar_atributos(u("nuvem-offline"), p::ATRIBUTO_OFFLINE);
    falhas::acrescentar_atributos(u("nuvem-abrir"), p::ATRIBUTO_RECALL_ON_OPEN);
    falhas::acrescentar_atributos(u("nuvem-acesso"), p::ATRIBUTO_RECALL_ON_DATA_ACCESS);
    // A folder with a cloud attribute is still entered; only its file is cloud-only here.
    falhas::acrescentar_atributos(u("pasta-offline"), p::ATRIBUTO_OFFLINE);
    // Cloud-only comes before the system-name test.
    falhas::acrescentar_atributos(u("~$nuvem"), p::ATRIBUTO_OFFLINE);

    auto v = varrer(perfil.pastas(), Categoria::downloads);
    EXPECT_EQ(relativos(v), std::vector<std::string>{"ok.txt"});
    EXPECT_EQ(v.ignorados,
              (Ignorados{.so_na_nuvem = 5, .atalhos_de_pasta = 3, .sistema = 0, .sem_acesso = 2}));
}

TEST_F(VarreduraEmDisco, ArquivosDeOutraPastaDoUsuarioFicamSoNela) {
    perfil.arquivo("Desktop/a.txt");
    perfil.arquivo("Desktop/Docs/b.txt");
    perfil.arquivo("Desktop/Docs/lixo.tmp");
    perfil.arquivo("Desktop/Docsx/c.txt");
    perfil.pastas().documentos = perfil.caminho("Desktop/Docs");

    auto area = varrer(perfil.pastas(), Categoria::area_de_trabalho);
    EXPECT_EQ(relativos(area), (std::vector<std::string>{"Docsx/c.txt", "a.txt"}));
    // What the walk counted inside the other folder stays counted.
    EXPECT_EQ(area.ignorados, (Ignorados{.sistema = 1}));

    auto docs = varrer(perfil.pastas(), Categoria::documentos);
    EXPECT_EQ(relativos(docs), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(docs.ignorados, (Ignorados{.sistema = 1}));
}

TEST_F(VarreduraEmDisco, MesmaPastaEmDuasCategoriasListadaPorAmbas) {
    perfil.arquivo("Data/a.jpg");
    perfil.pastas().documentos = perfil.caminho("Data");
    perfil.pastas().imagens = perfil.caminho("Data");
    EXPECT_EQ(relativos(varrer(perfil.pastas(), Categoria::documentos)),
              std::vector<std::string>{"a.jpg"});
    EXPECT_EQ(relativos(varrer(perfil.pastas(), Categoria::imagens)),
              std::vector<std::string>{"a.jpg"});
}

TEST_F(VarreduraEmDisco, PastaDeEmailDentroDosDocumentosListadaPelosDois) {
    perfil.pastas().appdata_local = perfil.caminho("Documents/AppData");
    perfil.arquivo("Documents/AppData/Microsoft/Outlook/a.pst", "x");
    EXPECT_EQ(relativos(varrer(perfil.pastas(), Categoria::documentos)),
              std::vector<std::string>{"AppData/Microsoft/Outlook/a.pst"});
    EXPECT_EQ(relativos(varrer(perfil.pastas(), Categoria::email)),
              std::vector<std::string>{"a.pst"});
}

// Names Win32 rewrites without the \\?\ form (a trailing dot or space stripped, device names):
// each file is listed under its own name with its own size, and folders of such names are
// entered. "twin." must not come out with the bytes of "twin".
TEST_F(VarreduraEmDisco, NomesQueOWin32ReescreveListadosExatos) {
    const std::vector<std::string> nomes = {
        "COM1.log", "CON",     "PRN/f.txt", "aux",    "com2.log/f.txt", "dir /f.txt", "dir./f.txt",
        "dot.",     "dots...", "nul.txt",   "space ", "twin",           "twin."};
    // Distinct sizes and contents, so a file read under another's name shows.
    auto conteudo = [](const std::string& relativo) { return relativo + relativo; };
    for (const auto& nome : nomes) perfil.arquivo("Documents/" + nome, conteudo(nome));
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    EXPECT_EQ(relativos(v), nomes);
    for (const auto& item : v.itens) {
        EXPECT_EQ(item.caminho, perfil.caminho("Documents/" + item.relativo));
        EXPECT_EQ(item.tamanho, conteudo(item.relativo).size()) << item.relativo;
        EXPECT_EQ(apoio::ler_tudo(item.caminho), conteudo(item.relativo));
    }
    EXPECT_EQ(v.ignorados, Ignorados{});
}

// Past the 260-character limit of the plain Win32 calls.
TEST_F(VarreduraEmDisco, CaminhoLongoListadoComTamanho) {
    std::string relativo;
    for (int i = 0; i < 6; ++i) relativo += std::string(55, static_cast<char>('a' + i)) + "/";
    relativo += "arquivo.txt";
    perfil.arquivo("Documents/" + relativo, "conteudo");
    ASSERT_GT(perfil.caminho("Documents/" + relativo).size(), 300u);
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    ASSERT_EQ(v.itens.size(), 1u);
    EXPECT_EQ(v.itens[0].relativo, relativo);
    EXPECT_EQ(v.itens[0].tamanho, 8u);
}

#ifdef _WIN32
// Opening with no access rights does not collide with the other program's sharing mode.
TEST_F(VarreduraEmDisco, ArquivoPresoPorOutroProgramaListadoComTamanho) {
    perfil.arquivo("AppData/Local/Microsoft/Outlook/Outlook.pst", "0123456789");
    const auto caminho =
        p::para_o_sistema(perfil.caminho("AppData/Local/Microsoft/Outlook/Outlook.pst"));
    HANDLE preso =
        CreateFileW(reinterpret_cast<const wchar_t*>(caminho.c_str()), GENERIC_READ | GENERIC_WRITE,
                    0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(preso, INVALID_HANDLE_VALUE);
    auto v = varrer(perfil.pastas(), Categoria::email);
    CloseHandle(preso);
    ASSERT_EQ(relativos(v), std::vector<std::string>{"Outlook.pst"});
    EXPECT_EQ(v.itens[0].tamanho, 10u);
    EXPECT_EQ(v.ignorados, Ignorados{});
}

TEST_F(VarreduraEmDisco, NomeComSurrogateSozinhoVemComSubstitutoNoRelativo) {
    perfil.pasta("Documents");
    p::Caminho nome = u"a";
    nome += char16_t(0xD800);
    nome += u".txt";
    const auto exato = p::juntar(perfil.pastas().documentos, nome);
    auto criado = p::criar_novo(exato);
    if (!criado) GTEST_SKIP() << "this file system refuses unpaired surrogates";
    ASSERT_TRUE(p::fechar(*criado));
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    ASSERT_EQ(v.itens.size(), 1u);
    EXPECT_EQ(v.itens[0].relativo, "a\xef\xbf\xbd.txt");
    EXPECT_EQ(v.itens[0].caminho, exato);
}
#else
TEST_F(VarreduraEmDisco, LinksNaoSaoSeguidos) {
    perfil.arquivo("Documents/real/a.txt");
    perfil.arquivo("fora/b.txt");
    ASSERT_EQ(
        ::symlink(perfil.caminho("fora").c_str(), perfil.caminho("Documents/link-pasta").c_str()),
        0);
    ASSERT_EQ(::symlink(perfil.caminho("fora/b.txt").c_str(),
                        perfil.caminho("Documents/link-arquivo").c_str()),
              0);
    ASSERT_EQ(::symlink("/nao/existe", perfil.caminho("Documents/quebrado").c_str()), 0);
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    EXPECT_EQ(relativos(v), std::vector<std::string>{"real/a.txt"});
    EXPECT_EQ(v.ignorados, (Ignorados{.atalhos_de_pasta = 3}));
}

TEST_F(VarreduraEmDisco, RaizQueELinkOuLinkQuebrado) {
    perfil.arquivo("fora/b.txt");
    ASSERT_EQ(::symlink(perfil.caminho("fora").c_str(), perfil.caminho("Documents").c_str()), 0);
    ASSERT_EQ(::symlink("/nao/existe", perfil.caminho("Music").c_str()), 0);
    EXPECT_EQ(varrer(perfil.pastas(), Categoria::documentos), rezudiz::Varredura{});
    EXPECT_EQ(varrer(perfil.pastas(), Categoria::musicas), rezudiz::Varredura{});
}

// Never opened, so the scan cannot block on it.
TEST_F(VarreduraEmDisco, FifoEUmaEntradaQueNaoSeLe) {
    perfil.arquivo("Documents/a.txt");
    ASSERT_EQ(::mkfifo(perfil.caminho("Documents/fila").c_str(), 0600), 0);
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    EXPECT_EQ(relativos(v), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(v.ignorados, (Ignorados{.sem_acesso = 1}));
}

TEST_F(VarreduraEmDisco, NomeQueNaoEUtf8VemComSubstitutoNoRelativo) {
    perfil.pasta("Documents");
    const auto exato = p::juntar(perfil.pastas().documentos, "ruim\xff.txt");
    apoio::gravar(exato, "x");
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    ASSERT_EQ(v.itens.size(), 1u);
    EXPECT_EQ(v.itens[0].relativo, "ruim\xef\xbf\xbd.txt");
    EXPECT_EQ(v.itens[0].caminho, exato);
}

// The walk keeps its own stack: depth is not bounded by the call stack.
TEST_F(VarreduraEmDisco, ArvoreFunda) {
    std::string relativo;
    for (int i = 0; i < 400; ++i) relativo += "d/";
    perfil.arquivo("Documents/" + relativo + "f.txt");
    auto v = varrer(perfil.pastas(), Categoria::documentos);
    EXPECT_EQ(relativos(v), std::vector<std::string>{relativo + "f.txt"});
}
#endif

}  // namespace
