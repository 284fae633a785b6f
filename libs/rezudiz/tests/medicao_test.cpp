/*
 * Runs medir_perfil over profiles built on disk and checks the rows, ignored counts, bookmark
 * sources and errors it returns. Each test first creates its files, then arms simulated attributes
 * or failures where real ones would be hard to produce, and only then measures. Expected rows come
 * from a shared helper, so the tests supply only file and byte counts. Rows are compared by
 * position, which makes the category order part of what is checked.
 */
#include "rezudiz/medicao.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio_perfil.hpp"
#include "plataforma/falhas.hpp"
#include "rezudiz/idioma.hpp"

namespace {

using apoio::bookmarks_com;
using rezudiz::Categoria;
using rezudiz::CategoriaMedida;
using rezudiz::Ignorados;
namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
namespace varredura = rezudiz::varredura;

// The folder text is derived through pasta_de_origem, with "" when the category has no source
// folder. A wrong answer from that function would therefore show up on both sides of a comparison,
// so some tests also check pasta directly.
CategoriaMedida linha(const rezudiz::PastasDoPerfil& pastas, Categoria c, std::uint64_t arquivos,
                      std::uint64_t bytes) {
    auto origem = rezudiz::perfil::pasta_de_origem(pastas, c);
    return {c, rezudiz::idioma::frase(rezudiz::id_da_categoria(c)),
            origem ? p::exibicao(*origem) : "", arquivos, bytes};
}

// GoogleTest builds a new fixture for each test, so files created in one test are not expected in
// another.
class MedicaoEmDisco : public testing::Test {
protected:
    apoio::PerfilDeTeste perfil;
    falhas::Armadilha armadilha;
};

// Mixes files that count with files that must not. Documents expects 2 files and 1000 + 1 = 1001
// bytes, without the ~$ file. Email expects 1 file of 300 bytes although two of that size exist.
// Thumbs.db, ~$c.doc, x.crdownload and Outlook.ost all stay out of the rows, yet sistema is 3, not
// 4.
TEST_F(MedicaoEmDisco, PerfilGeradoLinhaPorLinha) {
    perfil.arquivo("Desktop/a.txt", "12345");
    perfil.arquivo("Desktop/Thumbs.db", "xx");
    perfil.arquivo("Documents/sub/b.doc", std::string(1000, 'b'));
    perfil.arquivo("Documents/c.doc", "c");
    perfil.arquivo("Documents/~$c.doc", "lock");
    perfil.arquivo("Pictures/p.jpg", std::string(70000, 'p'));
    perfil.arquivo("Music/nuvem.mp3", "abc");
    perfil.arquivo("Downloads/x.crdownload", "partial");
    perfil.arquivo("AppData/Local/Microsoft/Outlook/Outlook.pst", std::string(300, 'o'));
    perfil.arquivo("AppData/Local/Microsoft/Outlook/Outlook.ost", std::string(300, 'o'));
    // Past 300 characters: measured like any other file.
    std::string longo = "Videos";
    // Each round adds a slash and 55 characters, so the folder path reaches 6 + 6 * 56 = 342
    // characters while each single name stays short enough for the file system.
    for (int i = 0; i < 6; ++i) longo += "/" + std::string(55, static_cast<char>('k' + i));
    perfil.arquivo(longo + "/filme.mp4", "filme");
    // The file really holds 3 bytes; only the reported attribute changes. It must move from the
    // music row, expected as 0 files and 0 bytes, to so_na_nuvem.
    falhas::acrescentar_atributos(apoio::u("nuvem.mp3"), p::ATRIBUTO_OFFLINE);
    perfil.arquivo("AppData/Local/Google/Chrome/User Data/Default/Bookmarks", bookmarks_com(10));
    perfil.arquivo("AppData/Local/Google/Chrome/User Data/Profile 1/Bookmarks", bookmarks_com(5));
    perfil.arquivo("AppData/Local/Microsoft/Edge/User Data/Default/Bookmarks", bookmarks_com(3));
    perfil.arquivo("AppData/Roaming/Mozilla/Firefox/Profiles/x.default/places.sqlite");

    auto m = varredura::medir_perfil(perfil.pastas());
    ASSERT_TRUE(m) << m.error().texto();
    const auto& pastas = perfil.pastas();
    // Programs come from the machine running the test, not from the generated profile, so the
    // expected count has to be read here instead of written as a constant.
    const auto programas = rezudiz::programas::listar_programas();
    EXPECT_EQ(m->categorias, (std::vector<CategoriaMedida>{
                                 linha(pastas, Categoria::area_de_trabalho, 1, 5),
                                 linha(pastas, Categoria::documentos, 2, 1001),
                                 linha(pastas, Categoria::imagens, 1, 70000),
                                 linha(pastas, Categoria::musicas, 0, 0),
                                 linha(pastas, Categoria::videos, 1, 5),
                                 linha(pastas, Categoria::downloads, 0, 0),
                                 linha(pastas, Categoria::email, 1, 300),
                                 linha(pastas, Categoria::favoritos, 18, 0),
                                 linha(pastas, Categoria::programas, programas.size(), 0),
                             }));
    // Rows 7 and 8 are bookmarks and programs, which have no single source folder.
    EXPECT_EQ(m->categorias[7].pasta, "");
    EXPECT_EQ(m->categorias[8].pasta, "");
    EXPECT_EQ(m->ignorados, (Ignorados{.so_na_nuvem = 1, .sistema = 3}));
    std::vector<std::pair<std::string, std::uint64_t>> fontes;
    // Two Chrome profiles stay separate entries, in the order Default, Profile 1, then Edge. Their
    // 10 + 5 + 3 give the 18 in the bookmarks row, where bytes stay 0.
    for (const auto& f : m->favoritos) fontes.emplace_back(f.navegador, f.quantidade);
    EXPECT_EQ(fontes, (std::vector<std::pair<std::string, std::uint64_t>>{
                          {"Chrome", 10}, {"Chrome", 5}, {"Edge", 3}}));
    EXPECT_TRUE(m->firefox);
    EXPECT_EQ(m->programas, programas);
    EXPECT_EQ(m->computador, rezudiz::perfil::nome_do_computador());
}

// Files whose names Win32 rewrites without the \\?\ form are measured, not left out.
TEST_F(MedicaoEmDisco, NomesQueOWin32ReescreveSaoMedidos) {
    // Ordinary Win32 path handling drops a trailing dot, which would make these two names one
    // file. The different sizes expose that: only reading both gives 15 bytes.
    perfil.arquivo("Documents/twin", std::string(10, 't'));
    perfil.arquivo("Documents/twin.", std::string(5, 't'));
    for (const char* nome : {"dot.", "space ", "dots...", "CON", "aux", "nul.txt", "COM1.log"})
        perfil.arquivo(std::string("Documents/") + nome, "1");
    // The same problem for folders: a device name, and a name ending in a dot and a space, must
    // both be entered to reach the file inside.
    perfil.arquivo("Documents/NUL/dentro.txt", "22");
    perfil.arquivo("Documents/pasta. /dentro.txt", "333");
    auto m = varredura::medir_perfil(perfil.pastas());
    ASSERT_TRUE(m) << m.error().texto();
    // 2 twins, 7 one-byte files and 2 files in folders make 11; the last 5 bytes are the 2 + 3
    // from those folders.
    EXPECT_EQ(m->categorias[1], linha(perfil.pastas(), Categoria::documentos, 11, 10 + 5 + 7 + 5));
    EXPECT_EQ(m->ignorados, Ignorados{});
}

TEST_F(MedicaoEmDisco, IgnoradosSaoASomaDasSeteVarreduras) {
    const auto negado = p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO);
    perfil.arquivo("Desktop/x.tmp");
    perfil.arquivo("Desktop/Docs/y.tmp");
    perfil.arquivo("Pictures/trancada/a.jpg");
    perfil.arquivo("Music/ilegivel.mp3");
    perfil.arquivo("Downloads/juncao/a");
    perfil.arquivo("AppData/Local/Microsoft/Outlook/~$a.pst");
    // Documents now lies inside Desktop, so the two scans overlap and the same file is met twice.
    perfil.pastas().documentos = perfil.caminho("Desktop/Docs");
    // Listing fails for one folder and metadata for one file. Each adds one to sem_acesso, and the
    // scan goes on instead of failing.
    falhas::armar({falhas::Operacao::listar, apoio::u("trancada"), negado});
    falhas::armar({falhas::Operacao::metadados, apoio::u("ilegivel"), negado});
    falhas::acrescentar_atributos(apoio::u("juncao"), p::ATRIBUTO_REPARSE, p::ETIQUETA_JUNCAO);

    Ignorados soma;
    // Values 0 to 6 are the categories scanned as files, desktop to email; bookmarks and programs
    // are left out. The armed failures must still act when medir_perfil repeats these scans
    // afterwards.
    for (int c = 0; c <= 6; ++c) {
        auto v = varredura::varrer_categoria(perfil.pastas(), static_cast<Categoria>(c));
        ASSERT_TRUE(v);
        soma += v->ignorados;
    }
    auto m = varredura::medir_perfil(perfil.pastas());
    ASSERT_TRUE(m);
    // Agreement with the sum alone could hide an error common to both, so literal counts follow.
    // The 4 in sistema is x.tmp once, y.tmp twice and ~$a.pst once.
    EXPECT_EQ(m->ignorados, soma);
    // y.tmp is counted by both the Desktop scan and the Documents scan.
    EXPECT_EQ(m->ignorados,
              (Ignorados{.so_na_nuvem = 0, .atalhos_de_pasta = 1, .sistema = 4, .sem_acesso = 2}));
}

TEST_F(MedicaoEmDisco, NoveLinhasMesmoSemPastaNenhuma) {
    auto m = varredura::medir_perfil(perfil.pastas());
    ASSERT_TRUE(m);
    ASSERT_EQ(m->categorias.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        const auto c = rezudiz::CATEGORIAS[i];
        EXPECT_EQ(m->categorias[i].categoria, c);
        // The programs row is exempt because its count depends on what is installed on the
        // machine.
        if (i < 8) {
            EXPECT_EQ(m->categorias[i].arquivos, 0u);
        }
        EXPECT_EQ(m->categorias[i].bytes, 0u);
        auto origem = rezudiz::perfil::pasta_de_origem(perfil.pastas(), c);
        EXPECT_EQ(m->categorias[i].pasta, origem ? p::exibicao(*origem) : "");
    }
    // The email row names its folder even when no mail file was found.
    EXPECT_FALSE(m->categorias[6].pasta.empty());
    EXPECT_TRUE(m->favoritos.empty());
    EXPECT_FALSE(m->firefox);
    EXPECT_EQ(m->ignorados, Ignorados{});
}

TEST_F(MedicaoEmDisco, FalhaDeUmaVarreduraEAFalhaDaMedicao) {
    perfil.arquivo("Desktop/a.txt");
    perfil.arquivo("Music/a.mp3");
    const auto erro = p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO);
    // The failure hits the Music folder itself, not a file in it. An unreadable file is only
    // counted as ignored, but an unreadable root must fail the whole measurement, with no partial
    // result for Desktop.
    falhas::armar({falhas::Operacao::metadados, perfil.pastas().musicas, erro, 1, 1});
    auto m = varredura::medir_perfil(perfil.pastas());
    ASSERT_FALSE(m);
    EXPECT_EQ(m.error(), rezudiz::Erro(rezudiz::Erro::Leitura{p::exibicao(perfil.pastas().musicas),
                                                              p::texto_do_erro(erro)}));
}

}  // namespace
