/*
 * Runs the platform layer in namespace `p` through GoogleTest: path strings first, then real files
 * and folders, then environment, clock and registry. The path tests work on strings alone, while
 * the `Arquivos` tests act inside a temporary folder held by the fixture. Fallible calls return a
 * result that is tested for truth before its value is read, and whose `error()` is asked for a
 * kind such as `nao_existe()` or `ja_existe()`. Many file tests follow one order: create, take the
 * identity while the file is open, close, then rename or delete by path and identity. Rows and
 * blocks under `_WIN32` hold what differs between systems.
 */
#include "plataforma/plataforma.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "apoio_plataforma.hpp"
#include "apoio_receber.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace p = rezudiz::plataforma;
using apoio::u;

namespace {

// ---- string-level path rules

struct CasoJuntar {
    const char* pasta;
    const char* nome;
    // nullptr stands for the plain case: folder, one separator of the running system, then the
    // name.
    const char* esperado;
};

// A separator goes in unless the folder is empty or already ends in "\", "/" or ":". "D:" plus
// "Desktop" must stay "D:Desktop", because "D:\Desktop" would name the drive's root instead of its
// current folder. The rows run on both systems, so these endings count everywhere.
TEST(Caminhos, JuntarPoeSeparadorSoOndeFalta) {
    // Built from the layer's own constant so that one table serves both systems: the "." row
    // expects ".\Desktop" or "./Desktop" depending on where it runs.
    std::string s(1, static_cast<char>(p::SEPARADOR));
    const CasoJuntar casos[] = {
        {"", "Desktop", "Desktop"},
        {"C:\\Users\\u1\\", "Desktop", "C:\\Users\\u1\\Desktop"},
        {"C:/Users/u1/", "Desktop", "C:/Users/u1/Desktop"},
        {"D:", "Desktop", "D:Desktop"},
        {".", "Desktop", nullptr},
        {"D:\\t\\p", "AppData", nullptr},
    };
    for (const auto& c : casos) {
        std::string esperado = c.esperado ? c.esperado : std::string(c.pasta) + s + c.nome;
        EXPECT_EQ(p::juntar(u(c.pasta), u(c.nome)), u(esperado)) << c.pasta;
    }
}

// A relative path of "/"-separated UTF-8 names is the names joined in turn, on both systems.
TEST(Caminhos, JuntarRelativoJuntaCadaParte) {
    const p::Caminho base = u("/x/Pacote");
    // The expected side is made with `juntar` rather than written out, so the test holds whichever
    // separator the system uses. The space in "b c" must not split the name.
    EXPECT_EQ(p::juntar_relativo(base, "a/b c/d.txt"),
              p::juntar(p::juntar(p::juntar(base, u("a")), u("b c")), u("d.txt")));
    EXPECT_EQ(p::juntar_relativo(base, "ملف.txt"), p::juntar(base, u("ملف.txt")));
    // No names to join leaves the base as it was, without even a separator added at its end.
    EXPECT_EQ(p::juntar_relativo(base, ""), base);
}

// A separator at the end and doubled separators do not count as names: "/tmp/x/" gives "/tmp" and
// "x", and "a//b" gives "a" and "b". The parent of "C:\a" keeps its separator, since "C:" alone
// would mean the drive's current folder. A lone relative name such as "a" has a name but no
// parent.
TEST(Caminhos, PastaMaeENomeFinal) {
    struct Caso {
        const char* caminho;
        const char* mae;   // nullptr: none
        const char* nome;  // nullptr: a root, which has no name
    };
    const Caso casos[] = {
        {"C:\\a\\b.txt", "C:\\a", "b.txt"},
        {"C:\\a", "C:\\", "a"},
        {"C:\\", nullptr, nullptr},
        {"/tmp/x/", "/tmp", "x"},
        {"/x", "/", "x"},
        {"/", nullptr, nullptr},
        {"a", nullptr, "a"},
        {"a//b", "a", "b"},
    };
    for (const auto& c : casos) {
        auto mae = p::pasta_mae(u(c.caminho));
        // The layer answers "no parent" with an empty optional, not with an empty path, so the two
        // cases are checked apart.
        if (c.mae)
            EXPECT_EQ(mae, std::optional(u(c.mae))) << c.caminho;
        else
            EXPECT_FALSE(mae) << c.caminho;
        // For a root only the missing parent is checked; the test asks nothing of `nome_final`
        // there.
        if (c.nome) {
            EXPECT_EQ(p::nome_final(u(c.caminho)), u(c.nome)) << c.caminho;
        }
    }
}

// Comparison goes by whole components, not by leading text: "D:\Docs2" starts with "D:\Docs" and
// is still outside it. The drive letter matches in either case, but names do not, so "docs" and
// "Docs" are different folders. The kind of slash, doubled slashes and "." components are ignored.
// A relative folder never contains a rooted path in these rows, as "/a/b" against "a" shows.
TEST(Caminhos, DentroEIgualPorComponentes) {
    struct Caso {
        const char* caminho;
        const char* pasta;
        // A folder counts as inside itself, so a row with `igual` true has `dentro` true as well.
        bool dentro;
        bool igual;
    };
    const Caso casos[] = {
        {"C:\\U\\Desktop\\Docs\\a.txt", "C:\\U\\Desktop\\Docs", true, false},
        {"C:\\U\\Desktop\\Docs", "C:\\U\\Desktop\\Docs\\", true, true},
        {"c:\\U\\Desktop", "C:\\U\\Desktop", true, true},
        {"C:\\U\\Desktop\\docs\\a", "C:\\U\\Desktop\\Docs", false, false},
        {"D:\\Docs2", "D:\\Docs", false, false},
        {"D:\\Docs", "D:\\Docs\\x", false, false},
        {"D:/Data//Pictures/./x", "D:\\Data\\Pictures", true, false},
        {"./a/b", "./a", true, false},
        {"/a/b", "a", false, false},
        {"D:\\Data", "D:\\Data\\.", true, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(p::dentro_ou_igual(u(c.caminho), u(c.pasta)), c.dentro) << c.caminho;
        EXPECT_EQ(p::mesmo_caminho(u(c.caminho), u(c.pasta)), c.igual) << c.caminho;
    }
}

TEST(Caminhos, TextoParaExibicaoTrocaOQueNaoEUnicode) {
#ifdef _WIN32
    // The literal is cut in two because a hexadecimal escape takes every hex digit after it:
    // written together, the "b" would become part of the escape.
    p::Caminho c =
        u"C:\\a\xD800"
        u"b";
    EXPECT_FALSE(p::para_utf8(c));
    // The sort form keeps the lone surrogate, between U+D7FF and U+E000.
    EXPECT_EQ(p::bytes_de_ordenacao(u"\xD800"), "\xED\xA0\x80");
#else
    // 0xFF can appear nowhere in valid UTF-8. The literal is split so that the "b" is not read as
    // a further hex digit of the escape.
    p::Caminho c =
        "C:\\a\xFF"
        "b";
    EXPECT_FALSE(p::para_utf8(c));
    // Here a path is already bytes, so its sort form is the path itself, invalid byte included.
    EXPECT_EQ(p::bytes_de_ordenacao(c), c);
#endif
    // Display text must exist for any path, even one `para_utf8` refuses: the one bad unit turns
    // into U+FFFD, the bytes EF BF BD, and its neighbours stay.
    EXPECT_EQ(p::exibicao(c),
              "C:\\a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(p::para_utf8(u("Estação")), "Estação");
}

#ifdef _WIN32
// Every path reaches Win32 in its \\?\ form, the names in it exactly as given.
TEST(Caminhos, FormaParaOSistema) {
    // The current folder belongs to the whole process, so it is saved here and put back after the
    // loop; otherwise later tests would start from another folder.
    wchar_t antes[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, antes), 0u);
    // The relative rows below are resolved against this folder, which is why their expected paths
    // begin with "C:\windows".
    ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\windows"));
    struct Caso {
        std::u16string caminho;
        std::u16string esperado;
    };
    // One name of 300 units, past MAX_PATH on its own, to show that length does not change the
    // conversion.
    const p::Caminho longo(300, u'a');
    // ".." is resolved as text and stops at the root: in "C:\a\b\..\..\..\x" the first two remove
    // b and a, the third has nothing left to remove, and "C:\x" results. On a share the root is
    // server plus folder, so ".." never removes those two. The resolving has to happen here
    // because Windows takes "." and ".." literally after the "\\?\" prefix.
    const Caso casos[] = {
        {u"C:\\curto\\a.txt", u"\\\\?\\C:\\curto\\a.txt"},
        {u"c:/Users//u1/./Docs/", u"\\\\?\\c:\\Users\\u1\\Docs"},
        {u"C:\\a\\b\\..\\..\\..\\x", u"\\\\?\\C:\\x"},
        {u"C:\\", u"\\\\?\\C:\\"},
        {u"C:/", u"\\\\?\\C:\\"},
        {u"C:\\a\\..", u"\\\\?\\C:\\"},
        // Names Win32 would rewrite: trailing dots and spaces, device names, "..." as a name.
        {u"C:\\d\\twin.", u"\\\\?\\C:\\d\\twin."},
        {u"C:\\d\\space \\dots...\\CON", u"\\\\?\\C:\\d\\space \\dots...\\CON"},
        {u"C:\\d\\nul.txt\\COM1.log\\aux", u"\\\\?\\C:\\d\\nul.txt\\COM1.log\\aux"},
        {u"C:\\d\\...\\x", u"\\\\?\\C:\\d\\...\\x"},
        {u"C:\\" + longo, u"\\\\?\\C:\\" + longo},
        // Shares.
        {u"\\\\servidor\\pasta\\a\\b.txt", u"\\\\?\\UNC\\servidor\\pasta\\a\\b.txt"},
        {u"//servidor/pasta/a/../b.", u"\\\\?\\UNC\\servidor\\pasta\\b."},
        {u"\\\\servidor\\pasta\\..\\..\\x", u"\\\\?\\UNC\\servidor\\pasta\\x"},
        {u"\\\\servidor\\pasta", u"\\\\?\\UNC\\servidor\\pasta\\"},
        // Already in the system's form: untouched, even where it looks odd.
        {u"\\\\?\\C:\\x\\..\\y.", u"\\\\?\\C:\\x\\..\\y."},
        {u"\\\\?\\UNC\\s\\p\\a", u"\\\\?\\UNC\\s\\p\\a"},
        {u"\\\\.\\COM1", u"\\\\.\\COM1"},
        // No path is no path, never the current folder.
        {u"", u""},
        // Relative paths, resolved against the current folder by the same rules.
        {u"rel\\a.txt", u"\\\\?\\C:\\windows\\rel\\a.txt"},
        {u"rel/twin.", u"\\\\?\\C:\\windows\\rel\\twin."},
        {u"CON", u"\\\\?\\C:\\windows\\CON"},
        {u"space ", u"\\\\?\\C:\\windows\\space "},
        {u".", u"\\\\?\\C:\\windows"},
        {u"..\\..\\x", u"\\\\?\\C:\\x"},
        {u"\\raiz\\nul.txt", u"\\\\?\\C:\\raiz\\nul.txt"},
        {u"C:sub\\dot.", u"\\\\?\\C:\\windows\\sub\\dot."},
        {u"Q:sub\\dot.", u"\\\\?\\Q:\\sub\\dot."},  // a drive never made current: its root
    };
    // Compared as strings, so none of the paths in the table has to exist.
    for (const auto& c : casos)
        EXPECT_EQ(p::para_o_sistema(c.caminho), c.esperado) << p::exibicao(c.caminho);
    SetCurrentDirectoryW(antes);
}
#endif

// ---- files and folders on a real temporary folder

class Arquivos : public ::testing::Test {
protected:
    // `tmp / "x"` is the path of x inside the folder and `tmp.caminho()` the folder itself.
    // GoogleTest builds a new fixture object for each test, so files made in one test are not
    // expected in another.
    apoio::PastaTemporaria tmp;
};

TEST_F(Arquivos, ListarDescreveCadaEntradaSemSeguirLinks) {
    ASSERT_TRUE(p::criar_pasta(tmp / "sub"));
    apoio::gravar(tmp / "a.txt", "12345");
    apoio::gravar(tmp / "vazio", "");
#ifndef _WIN32
    // The target text is relative and is resolved from the folder that holds the link, so "sub"
    // means the folder made above wherever the temporary folder lies.
    ASSERT_EQ(::symlink("sub", (tmp / "link-pasta").c_str()), 0);
    ASSERT_EQ(::symlink("nada", (tmp / "link-quebrado").c_str()), 0);
#endif
    auto lista = p::listar(tmp.caminho());
    ASSERT_TRUE(lista);
    // Entries are looked up by name because the order of a listing is not something the test
    // relies on.
    std::map<p::Caminho, p::Metadados> vistos;
    for (const auto& e : *lista) {
        // Each entry carries its own result, so one that cannot be read would show up here and not
        // as a failure of the whole listing.
        ASSERT_TRUE(e.metadados) << p::exibicao(e.nome);
        vistos[e.nome] = *e.metadados;
    }
    EXPECT_FALSE(vistos.contains(u(".")));
    EXPECT_FALSE(vistos.contains(u("..")));
    EXPECT_EQ(vistos.at(u("a.txt")).tipo, p::Tipo::arquivo);
    // Five bytes were written, and the size comes from the listing itself, with no separate query.
    EXPECT_EQ(vistos.at(u("a.txt")).tamanho, 5u);
    EXPECT_TRUE(vistos.at(u("a.txt")).modificado.has_value());
    EXPECT_EQ(vistos.at(u("vazio")).tamanho, 0u);
    EXPECT_EQ(vistos.at(u("sub")).tipo, p::Tipo::pasta);
    EXPECT_TRUE(vistos.at(u("sub")).e_pasta());
    EXPECT_FALSE(vistos.at(u("sub")).e_reparse());
#ifndef _WIN32
    for (const char* link : {"link-pasta", "link-quebrado"}) {
        const auto& m = vistos.at(u(link));
        EXPECT_EQ(m.tipo, p::Tipo::link) << link;
        EXPECT_TRUE(m.e_substituto_de_nome()) << link;
        EXPECT_FALSE(m.e_pasta()) << link;
    }
    // Three entries made on both systems plus the two links. With "." and ".." let through the
    // count would be seven.
    EXPECT_EQ(vistos.size(), 5u);
    // Followed, the link to a folder is a folder; the dangling one cannot be read.
    EXPECT_EQ(p::metadados(tmp / "link-pasta")->tipo, p::Tipo::pasta);
    // Following this link leads to the missing "nada", so the error is the one for a missing path,
    // although the link itself is there, as the next check shows.
    EXPECT_TRUE(p::metadados(tmp / "link-quebrado").error().nao_existe());
    EXPECT_EQ(p::metadados_sem_seguir(tmp / "link-quebrado")->tipo, p::Tipo::link);
#else
    EXPECT_EQ(vistos.size(), 3u);
#endif
}

// A missing folder must be recognisable as such by its error. Listing a plain file must fail too,
// but no particular kind of error is asked for.
TEST_F(Arquivos, ListarOQueNaoExisteOuNaoEPasta) {
    auto sumida = p::listar(tmp / "nao-ha");
    ASSERT_FALSE(sumida);
    EXPECT_TRUE(sumida.error().nao_existe()) << p::texto_do_erro(sumida.error());
    apoio::gravar(tmp / "f", "x");
    EXPECT_FALSE(p::listar(tmp / "f"));
    auto vazia = p::listar(tmp.caminho());
    ASSERT_TRUE(vazia);
    // "f" is the one entry; "." and ".." are not counted.
    EXPECT_EQ(vazia->size(), 1u);
}

#ifndef _WIN32
// A FIFO or socket in a user folder must never block a later read: the listing reports it as
// an entry that cannot be read, and opening one for reading fails at once.
TEST_F(Arquivos, FifoESocketSaoEntradasIlegiveis) {
    ASSERT_EQ(::mkfifo((tmp / "fila").c_str(), 0600), 0);
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first, so the path copied into `sun_path` is followed by a terminating zero.
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    auto caminho_socket = tmp / "sock";
    // Strictly less than, to leave room for that terminating zero. A temporary folder with a very
    // long path stops the test here instead of overrunning the array.
    ASSERT_LT(caminho_socket.size(), sizeof endereco.sun_path);
    std::copy(caminho_socket.begin(), caminho_socket.end(), endereco.sun_path);
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);

    auto lista = p::listar(tmp.caminho());
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 2u);
    // The listing succeeds as a whole and names both entries; the failure sits in the metadata of
    // each one, so a caller can report it and go on with the rest.
    for (const auto& e : *lista) EXPECT_FALSE(e.metadados) << e.nome;
    EXPECT_FALSE(p::metadados(tmp / "fila"));
    EXPECT_FALSE(p::metadados_sem_seguir(tmp / "sock"));

    // Before the fix this open blocked for good, waiting for a writer.
    EXPECT_FALSE(p::abrir_leitura(tmp / "fila"));
    EXPECT_FALSE(p::abrir_leitura(tmp / "sock"));
    ::close(s);
}
#endif

// Creation must be exclusive: a file, a folder and, outside Windows, a dangling link all count as
// a taken name, and the error must say so, since that is how a caller tells this from other
// failures.
TEST_F(Arquivos, CriarNovoNuncaUsaUmNomeOcupado) {
    apoio::gravar(tmp / "existe", "original");
    ASSERT_TRUE(p::criar_pasta(tmp / "pasta"));
    std::vector<p::Caminho> ocupados{tmp / "existe", tmp / "pasta"};
#ifndef _WIN32
    // The name is taken although the link leads nowhere. Creating through the link would make a
    // file at its target, which is checked further down.
    ASSERT_EQ(::symlink("alvo-que-nao-existe", (tmp / "link").c_str()), 0);
    ocupados.push_back(tmp / "link");
#endif
    for (const auto& c : ocupados) {
        auto a = p::criar_novo(c);
        ASSERT_FALSE(a) << p::exibicao(c);
        EXPECT_TRUE(a.error().ja_existe()) << p::texto_do_erro(a.error());
    }
    // A refused creation must not have emptied the file that was there.
    EXPECT_EQ(apoio::ler_tudo(tmp / "existe"), "original");
    EXPECT_FALSE(p::metadados(tmp / "alvo-que-nao-existe"));
    // A missing parent folder gives the other kind of error, so it cannot be mistaken for a taken
    // name.
    auto sem_pasta = p::criar_novo(p::juntar(tmp / "nao-ha", u("x")));
    ASSERT_FALSE(sem_pasta);
    EXPECT_TRUE(sem_pasta.error().nao_existe());
}

TEST_F(Arquivos, GravarDescarregarDatarELerDeVolta) {
    auto a = p::criar_novo(tmp / "novo.bin");
    ASSERT_TRUE(a);
    // 3 MiB plus 7 bytes is 3145735, an odd length, so the end of the data falls inside a block
    // and not on its edge.
    std::string dados(3 * 1024 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < dados.size(); ++i) dados[i] = static_cast<char>(i * 31 + 7);
    auto resto = std::as_bytes(std::span(dados));
    // A write may take fewer bytes than offered and returns how many it took, so the rest is
    // offered again until nothing is left.
    while (!resto.empty()) {
        auto n = p::escrever(*a, resto);
        ASSERT_TRUE(n);
        resto = resto.subspan(*n);
    }
    ASSERT_TRUE(p::descarregar(*a));
    // 2001-09-09 01:46:40 UTC, whole second.
    const p::Tempo quando = p::TEMPO_1970 + 1'000'000'000LL * 10'000'000;
    // `Tempo` counts 10,000,000 units a second, that is, steps of 100 ns. The date is set after
    // the last write, because writing moves the modification time to now.
    ASSERT_TRUE(p::definir_modificacao(*a, quando));
    auto info = p::informacoes(*a);
    ASSERT_TRUE(info);
    // Asked of the open file, not of its path, and already complete before closing.
    EXPECT_EQ(info->tamanho, dados.size());
    ASSERT_TRUE(p::fechar(*a));
    // A closed file object knows that it is closed, which is what lets the second `fechar`
    // succeed.
    EXPECT_FALSE(a->aberto());
    EXPECT_TRUE(p::fechar(*a));  // closing twice is harmless

    EXPECT_EQ(apoio::ler_tudo(tmp / "novo.bin"), dados);
    auto m = p::metadados(tmp / "novo.bin");
    ASSERT_TRUE(m);
    // Read by path after closing: the close must not have replaced the date that was set.
    EXPECT_EQ(m->modificado, quando);
    EXPECT_EQ(m->tamanho, dados.size());
    auto leitura = p::abrir_leitura(tmp / "novo.bin");
    ASSERT_TRUE(leitura);
    EXPECT_EQ(p::informacoes(*leitura)->modificado, quando);
}

TEST_F(Arquivos, LeituraCompartilhadaComQuemGrava) {
    auto escrita = p::criar_novo(tmp / "aberto.txt");
    ASSERT_TRUE(escrita);
    std::string_view texto = "em uso";
    ASSERT_TRUE(p::escrever(*escrita, std::as_bytes(std::span(texto))));
    // Another opener, as a mail program holding its data file, does not keep us out.
    EXPECT_EQ(apoio::ler_tudo(tmp / "aberto.txt"), "em uso");
    auto lista = p::listar(tmp.caminho());
    ASSERT_TRUE(lista);
    ASSERT_TRUE(lista->at(0).metadados);
    // The writer still has the file open and has not called `descarregar`, yet the listing must
    // already give all six bytes.
    EXPECT_EQ(lista->at(0).metadados->tamanho, 6u);
}

#ifdef _WIN32
// A mail program keeps its data file open without sharing: it is still listed with its size.
TEST_F(Arquivos, ArquivoAbertoSemCompartilharTemMetadados) {
    apoio::gravar(tmp / "Outlook.pst", "0123456789");
    auto caminho = tmp / "Outlook.pst";
    // The share mode 0 makes Windows refuse other openers that want the data for as long as this
    // handle lives.
    HANDLE trava = CreateFileW(reinterpret_cast<const wchar_t*>(caminho.c_str()),
                               GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(trava, INVALID_HANDLE_VALUE);
    // Shows that the lock really holds; without this, the metadata checks below would prove
    // nothing about a locked file.
    EXPECT_FALSE(p::abrir_leitura(caminho));
    auto lista = p::listar(tmp.caminho());
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 1u);
    ASSERT_TRUE(lista->at(0).metadados) << p::texto_do_erro(lista->at(0).metadados.error());
    EXPECT_EQ(lista->at(0).metadados->tamanho, 10u);
    // Size and type must come by a way that does not need read access to the data: listing,
    // `metadados_sem_seguir` and `metadados` are each asked while the lock is held.
    auto m = p::metadados_sem_seguir(caminho);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tamanho, 10u);
    EXPECT_EQ(p::metadados(caminho)->tamanho, 10u);
    CloseHandle(trava);
}
#endif

// Clean-up after a failed copy deletes by name: whatever else now has the name stays.
TEST_F(Arquivos, ApagarSoOArquivoQueCriamos) {
    // Makes an empty file and returns its identity, taken while the file is open; it stays usable
    // after closing. The checks are EXPECT and not ASSERT because ASSERT returns without a value,
    // which a lambda returning an identity cannot do.
    auto criar = [&](const char* nome) {
        auto a = p::criar_novo(tmp / nome);
        EXPECT_TRUE(a) << nome;
        auto id = p::identidade(*a);
        EXPECT_TRUE(id) << nome;
        EXPECT_TRUE(p::fechar(*a));
        return *id;
    };
    const auto meu = criar("meu");
    EXPECT_TRUE(p::apagar_se_for(tmp / "meu", meu));
    EXPECT_TRUE(p::metadados(tmp / "meu").error().nao_existe());
    // With the file gone, a second deletion is a failure, not a silent success.
    EXPECT_FALSE(p::apagar_se_for(tmp / "meu", meu));

    // Ours moved aside (so its identity cannot be reused) and another file put in its place.
    const auto dele = criar("dele");
    // A rename changes the name and not the file, so `dele` now identifies what is called
    // "guardado".
    ASSERT_TRUE(p::renomear_substituindo(tmp / "dele", tmp / "guardado"));
    apoio::gravar(tmp / "dele", "do outro");
    // The name matches and the identity does not, so nothing may be deleted.
    auto recusado = p::apagar_se_for(tmp / "dele", dele);
    ASSERT_FALSE(recusado);
    EXPECT_EQ(apoio::ler_tudo(tmp / "dele"), "do outro");
    // The same identity under the new name is accepted, which also frees "guardado" for the next
    // step.
    EXPECT_TRUE(p::apagar_se_for(tmp / "guardado", dele));

    // A folder in its place stays too.
    const auto pasta = criar("pasta");
    ASSERT_TRUE(p::renomear_substituindo(tmp / "pasta", tmp / "guardado"));
    // `pasta` identifies the file that was moved away, so the new folder shares nothing with it
    // but the name.
    ASSERT_TRUE(p::criar_pasta(tmp / "pasta"));
    EXPECT_FALSE(p::apagar_se_for(tmp / "pasta", pasta));
    EXPECT_EQ(p::metadados(tmp / "pasta")->tipo, p::Tipo::pasta);
#ifndef _WIN32
    // A link to our own file is not our file: neither the link nor its target goes.
    ASSERT_EQ(::symlink("guardado", (tmp / "link").c_str()), 0);
    // `pasta` is the identity of "guardado", which this link leads to. If the check followed the
    // link, the identities would match and something would be deleted.
    EXPECT_FALSE(p::apagar_se_for(tmp / "link", pasta));
    EXPECT_EQ(p::metadados_sem_seguir(tmp / "link")->tipo, p::Tipo::link);
    EXPECT_EQ(p::metadados_sem_seguir(tmp / "guardado")->tipo, p::Tipo::arquivo);
    // A relative path names the file in the current folder.
    char antes[4096];
    // The current folder is shared by the whole process, so it is saved now and restored right
    // after the one relative call.
    ASSERT_NE(::getcwd(antes, sizeof antes), nullptr);
    ASSERT_EQ(::chdir(tmp.caminho().c_str()), 0);
    EXPECT_TRUE(p::apagar_se_for("guardado", pasta));
    ASSERT_EQ(::chdir(antes), 0);
    // Looked up by its full path, so the answer does not depend on the current folder having been
    // restored.
    EXPECT_TRUE(p::metadados_sem_seguir(tmp / "guardado").error().nao_existe());
#endif
}

// A finished file takes its name only where the name is free: a file, a folder, a link or a
// dangling link of that name stays as it was, and the move fails as on a taken name. Only our
// own file is moved, and only within its folder.
TEST_F(Arquivos, RenomearSemSubstituirNuncaTomaUmNomeOcupado) {
    // Writes the content in one call and requires that all of it was taken, then returns the
    // identity, which the rename asks for together with the path.
    auto criar = [&](const char* nome, std::string_view conteudo) {
        auto a = p::criar_novo(tmp / nome);
        EXPECT_TRUE(a) << nome;
        EXPECT_EQ(p::escrever(*a, std::as_bytes(std::span(conteudo))), conteudo.size());
        auto id = p::identidade(*a);
        EXPECT_TRUE(id) << nome;
        EXPECT_TRUE(p::fechar(*a));
        return *id;
    };
    const auto nosso = criar("nosso", "novo");
    // The destination is a bare name, not a path: the file stays in its folder. The identity says
    // which file may be moved.
    auto movido = p::renomear_sem_substituir(tmp / "nosso", u("final"), nosso);
    ASSERT_TRUE(movido) << p::texto_do_erro(movido.error());
    EXPECT_EQ(apoio::ler_tudo(tmp / "final"), "novo");
    EXPECT_TRUE(p::metadados_sem_seguir(tmp / "nosso").error().nao_existe());

    apoio::gravar(tmp / "arquivo", "dele");
    ASSERT_TRUE(p::criar_pasta(tmp / "pasta"));
    // "final" is the file moved just above, so a name taken by an earlier rename is tested as
    // well.
    std::vector<const char*> ocupados = {"arquivo", "pasta", "final"};
#ifndef _WIN32
    ASSERT_EQ(::symlink("arquivo", (tmp / "link").c_str()), 0);
    ASSERT_EQ(::symlink("nada", (tmp / "quebrado").c_str()), 0);
    // Links take a name whether or not they lead anywhere: "quebrado" must be refused like "link",
    // though following it finds nothing.
    ocupados.insert(ocupados.end(), {"link", "quebrado"});
#endif
    const auto outro = criar("outro", "meu");
    // Taken after everything is set up and before the refusals, so the comparison at the end
    // covers them all at once.
    const auto antes = apoio::retratar(tmp.caminho());
    for (const char* nome : ocupados) {
        auto movido = p::renomear_sem_substituir(tmp / "outro", u(nome), outro);
        ASSERT_FALSE(movido) << nome;
        // The kind of error matters here: a caller can try another name only if it can tell a
        // taken name from other failures.
        EXPECT_TRUE(movido.error().ja_existe()) << nome << ": " << p::texto_do_erro(movido.error());
    }
    // Not ours, or not a name alone: nothing moves.
    EXPECT_FALSE(p::renomear_sem_substituir(tmp / "arquivo", u("livre"), outro));
    // "pasta" exists, so "pasta/dentro" would be a possible destination if paths were accepted; it
    // must be refused for not being a single name. The empty name and ".." are refused too.
    for (const char* nome : {"pasta/dentro", "", ".."})
        EXPECT_FALSE(p::renomear_sem_substituir(tmp / "outro", u(nome), outro)) << nome;
    // Compares the folder with the picture taken before: after every refused move it must be just
    // as it was.
    EXPECT_EQ(apoio::retratar(tmp.caminho()), antes);
}

// A file made hidden under its temporary name is shown again when it takes its own name.
TEST_F(Arquivos, CriadoOcultoAparecePeloNovoNome) {
    auto a = p::criar_novo_oculto(tmp / "temporario");
    ASSERT_TRUE(a);
    auto id = p::identidade(*a);
    ASSERT_TRUE(id);
    ASSERT_TRUE(p::fechar(*a));
    // Being hidden does not free the name: a second creation is refused as taken, as with
    // `criar_novo`.
    auto criado = p::criar_novo_oculto(tmp / "temporario");
    ASSERT_FALSE(criado);
    EXPECT_TRUE(criado.error().ja_existe());
#ifdef _WIN32
    // The attribute is required under the temporary name on Windows only; elsewhere the test asks
    // only that it be absent at the end.
    EXPECT_NE(p::metadados(tmp / "temporario")->atributos & p::ATRIBUTO_OCULTO, 0u);
#endif
    // The identity was taken before closing, and this call is also what makes the file visible;
    // the test makes no separate call for that.
    ASSERT_TRUE(p::renomear_sem_substituir(tmp / "temporario", u("visivel.txt"), *id));
    auto m = p::metadados(tmp / "visivel.txt");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->atributos & p::ATRIBUTO_OCULTO, 0u);
}

TEST_F(Arquivos, CriarPastasComAncestrais) {
    // Neither "a" nor "a/b" exists yet, so one call has to make three folders.
    auto funda = tmp / "a";
    funda = p::juntar(p::juntar(funda, u("b")), u("c"));
    ASSERT_TRUE(p::criar_pastas(funda));
    EXPECT_EQ(p::metadados(funda)->tipo, p::Tipo::pasta);
    EXPECT_TRUE(p::criar_pastas(funda));  // an existing folder is accepted
    // The single form is strict where the plural one is lenient: making a folder that exists fails
    // with `ja_existe()`.
    auto criada = p::criar_pasta(funda);
    ASSERT_FALSE(criada);
    EXPECT_TRUE(criada.error().ja_existe());

    apoio::gravar(tmp / "arquivo", "x");
    // An existing entry is accepted only if it is a folder. A file in the way fails both as the
    // last name and as an ancestor.
    EXPECT_FALSE(p::criar_pastas(tmp / "arquivo"));
    EXPECT_FALSE(p::criar_pastas(p::juntar(tmp / "arquivo", u("dentro"))));
}

// criar_pastas lists the folders it made, ancestors first, and only those; each of them goes by
// its identity only while it is empty and still the folder made. A folder that was there, one
// put in the place of ours, a link and a folder with anything in it stay.
TEST_F(Arquivos, PastasCriadasSaemSoVaziasESoAsNossas) {
    // Made beforehand, so it must be missing from the list of created folders although it is part
    // of the path asked for.
    ASSERT_TRUE(p::criar_pasta(tmp / "velha"));
    const auto velha_a = apoio::juntar_relativo(tmp.caminho(), "velha/a");
    const auto funda = apoio::juntar_relativo(tmp / "velha", "a/b");
    std::vector<p::PastaCriada> criadas;
    ASSERT_TRUE(p::criar_pastas(funda, criadas));
    // For "velha/a/b" the list holds "velha/a" and then "velha/a/b". Clean-up has to go through it
    // backwards, because a folder with another inside is not deleted.
    ASSERT_EQ(criadas.size(), 2u);
    EXPECT_EQ(criadas[0].caminho, velha_a);
    EXPECT_EQ(criadas[1].caminho, funda);
    std::vector<p::PastaCriada> de_novo;
    // With the whole path in place the call succeeds and reports nothing as made, so a later
    // clean-up has nothing to remove.
    ASSERT_TRUE(p::criar_pastas(funda, de_novo));
    EXPECT_TRUE(de_novo.empty());

    apoio::gravar(apoio::juntar_relativo(funda, "dele.txt"), "x");
    // The identity is right and the folder is not empty: it holds "dele.txt". The next call fails
    // for the same reason, its content being the folder b.
    EXPECT_FALSE(p::apagar_pasta_se_for(funda, criadas[1].identidade));
    EXPECT_FALSE(p::apagar_pasta_se_for(criadas[0].caminho, criadas[0].identidade));
    auto velha = p::identidade_sem_seguir(tmp / "velha");
    ASSERT_TRUE(velha);
    EXPECT_NE(*velha, criadas[0].identidade);
    // Another folder in the place of ours.
    ASSERT_TRUE(p::renomear_substituindo(velha_a, tmp / "movida"));
    ASSERT_TRUE(p::criar_pasta(velha_a));
    // The new folder is empty, so only the identity can be the reason for refusing.
    EXPECT_FALSE(p::apagar_pasta_se_for(velha_a, criadas[0].identidade));
    EXPECT_TRUE(p::metadados_sem_seguir(velha_a));
    // Ours, emptied: it goes.
    apoio::apagar_arvore(apoio::juntar_relativo(tmp / "movida", "b/dele.txt"));
    // The inner folder moved along with its parent. Its path in `criadas[1]` is out of date, but
    // its identity still holds.
    const auto movida_b = apoio::juntar_relativo(tmp / "movida", "b");
    auto feito = p::apagar_pasta_se_for(movida_b, criadas[1].identidade);
    EXPECT_TRUE(feito) << p::texto_do_erro(feito.error());
    EXPECT_FALSE(p::metadados_sem_seguir(movida_b));
#ifndef _WIN32
    ASSERT_EQ(::symlink("movida", (tmp / "link").c_str()), 0);
    // This is the link's own identity, so it matches what stands at the path; the refusal has to
    // come from the entry not being a folder.
    auto do_link = p::identidade_sem_seguir(tmp / "link");
    ASSERT_TRUE(do_link);
    EXPECT_FALSE(p::apagar_pasta_se_for(tmp / "link", *do_link));
    EXPECT_TRUE(p::metadados_sem_seguir(tmp / "link"));
    // "movida" is empty by now and could be deleted, so its survival shows that the link was not
    // followed to it.
    EXPECT_TRUE(p::metadados_sem_seguir(tmp / "movida"));
#endif
}

// Several folders synced at once, each answered: a missing one fails alone.
TEST_F(Arquivos, SincronizarVariasPastas) {
    ASSERT_TRUE(p::criar_pasta(tmp / "a"));
    ASSERT_TRUE(p::criar_pasta(tmp / "b"));
    // The missing folder stands between good ones, to show that work goes on after a failure and
    // that answers come back in the order of the paths.
    const std::vector<p::Caminho> pastas = {tmp / "a", tmp / "nao-ha", tmp / "b", tmp.caminho()};
    const auto feitos = p::sincronizar_pastas(pastas);
    ASSERT_EQ(feitos.size(), 4u);
    EXPECT_TRUE(feitos[0]);
    ASSERT_FALSE(feitos[1]);
    EXPECT_TRUE(feitos[1].error().nao_existe());
    EXPECT_TRUE(feitos[2]);
    EXPECT_TRUE(feitos[3]);
}

TEST_F(Arquivos, RenomearSubstituiEEspacoLivre) {
    apoio::gravar(tmp / "rezudiz.json.parcial", "novo");
    apoio::gravar(tmp / "rezudiz.json", "velho");
    ASSERT_TRUE(p::renomear_substituindo(tmp / "rezudiz.json.parcial", tmp / "rezudiz.json"));
    EXPECT_EQ(apoio::ler_tudo(tmp / "rezudiz.json"), "novo");
    // The replaced name holds the new content and the partial name is gone: this is a move, not a
    // copy.
    EXPECT_FALSE(p::metadados(tmp / "rezudiz.json.parcial"));

    auto livre = p::espaco_livre(tmp.caminho());
    ASSERT_TRUE(livre) << p::texto_do_erro(livre.error());
    EXPECT_GT(*livre, 0u);
    // Without a folder there is no volume to ask about, and the call fails instead of answering
    // for a folder above it.
    EXPECT_FALSE(p::espaco_livre(tmp / "nao-ha"));
}

// The unit is what the volume rounds a file up to: one byte past a unit takes two of them.
TEST_F(Arquivos, UnidadeDeAlocacaoEOQueUmArquivoOcupa) {
    auto unidade = p::unidade_de_alocacao(tmp.caminho());
    ASSERT_TRUE(unidade) << p::texto_do_erro(unidade.error());
    EXPECT_GE(*unidade, 512u);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 4097 & 4096
    // would be 4096.
    EXPECT_EQ(*unidade & (*unidade - 1), 0u) << *unidade << " is not a power of two";

    const auto arquivo = tmp / "um a mais";
    auto a = p::criar_novo(arquivo);
    ASSERT_TRUE(a);
    // With a unit of 4096 the file has 4097 bytes and must occupy 8192 on disk.
    const std::string bytes(*unidade + 1, 'u');
    ASSERT_TRUE(p::escrever(*a, p::como_bytes(bytes)));
    // File systems may put off assigning space until data is written out, so the flush comes
    // before the space is measured.
    ASSERT_TRUE(p::descarregar(*a));
    ASSERT_TRUE(p::fechar(*a));
    EXPECT_EQ(apoio::ocupado_no_disco(arquivo), 2 * *unidade);

    // A file's path is on the same volume as its folder.
    EXPECT_EQ(p::unidade_de_alocacao(arquivo), *unidade);
#ifndef _WIN32
    EXPECT_FALSE(p::unidade_de_alocacao(tmp / "nao-ha"));
#endif
}

TEST_F(Arquivos, CanonicoResolveLinksECaminhoRelativo) {
    ASSERT_TRUE(p::criar_pastas(p::juntar(tmp / "real", u("x"))));
    // The temporary folder may itself lie behind a link, so its canonical form is the one to
    // compare with, not the path as given.
    auto base = p::canonico(tmp.caminho());
    ASSERT_TRUE(base);
    // The "." in the middle has to disappear, while "real" and "x" stay.
    auto com_ponto = p::canonico(p::juntar(p::juntar(tmp / "real", u(".")), u("x")));
    ASSERT_TRUE(com_ponto);
    EXPECT_TRUE(p::dentro_ou_igual(*com_ponto, *base));
    EXPECT_EQ(p::nome_final(*com_ponto), u("x"));
#ifndef _WIN32
    ASSERT_EQ(::symlink("real", (tmp / "atalho").c_str()), 0);
    // Entering by the link or by the real folder must give one and the same path, which is what
    // makes canonical paths comparable.
    EXPECT_EQ(*p::canonico(p::juntar(tmp / "atalho", u("x"))), *com_ponto);
#endif
    // Resolving needs something that exists; a missing path gives an error, not a guess built from
    // text.
    EXPECT_FALSE(p::canonico(tmp / "nao-ha"));
}

// Paths of 300+ characters: created, written, listed and measured.
TEST_F(Arquivos, CaminhosLongos) {
    p::Caminho pasta = tmp.caminho();
    // Six names of 60 characters with their separators add 366 to the temporary path. Each name
    // alone stays within the usual limit of 255, so only the whole path is long.
    for (int i = 0; i < 6; ++i) pasta = p::juntar(pasta, u(std::string(60, char('a' + i))));
    // Guards the purpose of the test: if the names were shortened, it would stop here instead of
    // passing on short paths.
    ASSERT_GE(pasta.size(), 300u);
    ASSERT_TRUE(p::criar_pastas(pasta));
    auto arquivo = p::juntar(pasta, u(std::string(80, 'z') + ".txt"));
    apoio::gravar(arquivo, "longo");
    auto lista = p::listar(pasta);
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 1u);
    ASSERT_TRUE(lista->at(0).metadados);
    EXPECT_EQ(lista->at(0).metadados->tamanho, 5u);
    EXPECT_EQ(p::metadados(arquivo)->tamanho, 5u);
    EXPECT_EQ(apoio::ler_tudo(arquivo), "longo");
    auto novo = p::criar_novo(p::juntar(pasta, u("novo")));
    ASSERT_TRUE(novo);
    auto id = *p::identidade(*novo);
    ASSERT_TRUE(p::fechar(*novo));
    // Deletion by identity has to cope with the long path as well, not just creation and reading.
    EXPECT_TRUE(p::apagar_se_for(p::juntar(pasta, u("novo")), id));
#ifndef _WIN32
    // Wine's GetFinalPathNameByHandleW answers ERROR_MORE_DATA beyond MAX_PATH whatever the
    // buffer; callers fall back to the path as received when canonico fails.
    auto canon = p::canonico(arquivo);
    ASSERT_TRUE(canon) << p::texto_do_erro(canon.error());
    // Only the last name is compared, since the folders above may be spelled differently once
    // resolved.
    EXPECT_EQ(p::nome_final(*canon), p::nome_final(arquivo));
#endif
    EXPECT_TRUE(p::espaco_livre(pasta));
    EXPECT_TRUE(p::unidade_de_alocacao(pasta));
}

// Names that Win32 rewrites on paths without the \\?\ form: a trailing dot or space is
// stripped ("twin." would open "twin") and device names open the device. Each must be created,
// listed, measured, read, refused as taken and deleted as the very file of that name.
TEST_F(Arquivos, NomesQueOWin32ReescreveSaoUsadosExatos) {
    // Every content is different, and "twin" and "twin." differ in size too (10 and 5 bytes), so
    // opening the wrong one of a pair shows at once.
    const std::vector<std::pair<std::string, std::string>> arquivos = {
        {"twin", std::string(10, 'T')},
        {"twin.", "ponto"},
        {"dot.", "d"},
        {"space ", "espaco"},
        {"dots...", "tres pontos"},
        {"CON", "console?"},
        {"aux", "aux-aux"},
        {"nul.txt", "nada nao"},
        {"COM1.log", "serial"},
    };
    // What was made, by name, with its content and identity; entries are removed as the listing
    // confirms them.
    std::map<p::Caminho, std::pair<std::string, p::Identidade>> criados;
    for (const auto& [nome, conteudo] : arquivos) {
        auto a = p::criar_novo(tmp / nome);
        ASSERT_TRUE(a) << nome << ": " << p::texto_do_erro(a.error());
        ASSERT_EQ(p::escrever(*a, std::as_bytes(std::span(conteudo))), conteudo.size());
        auto id = p::identidade(*a);
        ASSERT_TRUE(id);
        ASSERT_TRUE(p::fechar(*a));
        criados[u(nome)] = {conteudo, *id};
    }
    // Folders of such names are entered like any other.
    for (const char* pasta : {"dir.", "dir ", "PRN", "com2.log"}) {
        ASSERT_TRUE(p::criar_pasta(tmp / pasta)) << pasta;
        // The file's content is the name of its folder, so reading "dir." back from "dir " would
        // be noticed.
        apoio::gravar(p::juntar(tmp / pasta, u("f.txt")), pasta);
        auto dentro = p::listar(tmp / pasta);
        ASSERT_TRUE(dentro) << pasta;
        ASSERT_EQ(dentro->size(), 1u) << pasta;
        EXPECT_EQ(dentro->at(0).nome, u("f.txt"));
        EXPECT_EQ(apoio::ler_tudo(p::juntar(tmp / pasta, u("f.txt"))), pasta);
        EXPECT_EQ(p::metadados_sem_seguir(tmp / pasta)->tipo, p::Tipo::pasta) << pasta;
    }

    auto lista = p::listar(tmp.caminho());
    ASSERT_TRUE(lista);
    // Nine files and four folders, 13 entries. Two names falling together into one would make it
    // fewer.
    EXPECT_EQ(lista->size(), arquivos.size() + 4);
    for (const auto& e : *lista) {
        auto criado = criados.find(e.nome);
        // The four folders are not in the map and were checked above.
        if (criado == criados.end()) continue;
        const auto& [conteudo, id] = criado->second;
        ASSERT_TRUE(e.metadados) << p::exibicao(e.nome);
        EXPECT_EQ(e.metadados->tipo, p::Tipo::arquivo) << p::exibicao(e.nome);
        EXPECT_EQ(e.metadados->tamanho, conteudo.size()) << p::exibicao(e.nome);
        const auto caminho = p::juntar(tmp.caminho(), e.nome);
        EXPECT_EQ(p::metadados(caminho)->tamanho, conteudo.size()) << p::exibicao(e.nome);
        EXPECT_EQ(apoio::ler_tudo(caminho), conteudo);
        // The file is there under exactly this name, so an exclusive creation must find the name
        // taken and not open a device or a shortened name.
        auto de_novo = p::criar_novo(caminho);
        ASSERT_FALSE(de_novo) << p::exibicao(e.nome);
        EXPECT_TRUE(de_novo.error().ja_existe()) << p::texto_do_erro(de_novo.error());
        // Where the system spells the name back exactly it is this name; Wine cuts trailing
        // dots and spaces, and then no answer is better than another file's path.
        if (auto canonico = p::canonico(caminho)) {
            EXPECT_EQ(p::nome_final(*canonico), e.nome);
        }
        // Done last because `conteudo` and `id` refer into this entry. Removing it also makes a
        // name listed twice fall short of the check below, which needs the map empty.
        criados.erase(criado);
    }
    EXPECT_TRUE(criados.empty());

    // Moving "twin." onto "dot." leaves "twin" as it was; deleting each leaves the others.
    ASSERT_TRUE(p::renomear_substituindo(tmp / "twin.", tmp / "dot."));
    EXPECT_EQ(apoio::ler_tudo(tmp / "dot."), "ponto");
    // "twin" is what a trimmed "twin." would have meant, so its content shows that the rename took
    // the exact name.
    EXPECT_EQ(apoio::ler_tudo(tmp / "twin"), std::string(10, 'T'));
    EXPECT_TRUE(p::metadados(tmp / "twin.").error().nao_existe());
    // "twin." is not in this list because it was moved onto "dot." just above.
    for (const char* nome : {"dot.", "space ", "dots...", "CON", "aux", "nul.txt", "COM1.log"}) {
        auto a = p::abrir_leitura(tmp / nome);
        ASSERT_TRUE(a) << nome;
        // Identity can be taken from a file opened for reading too, not only from one just
        // created.
        auto id = *p::identidade(*a);
        ASSERT_TRUE(p::fechar(*a));
        EXPECT_TRUE(p::apagar_se_for(tmp / nome, id)) << nome;
        EXPECT_TRUE(p::metadados_sem_seguir(tmp / nome).error().nao_existe()) << nome;
    }
    EXPECT_EQ(apoio::ler_tudo(tmp / "twin"), std::string(10, 'T'));
    // "twin" and the four folders are left.
    EXPECT_EQ(p::listar(tmp.caminho())->size(), 5u);

    // A name given without replacing is taken exactly too.
    auto twin = p::abrir_leitura(tmp / "twin");
    ASSERT_TRUE(twin);
    const auto id = *p::identidade(*twin);
    ASSERT_TRUE(p::fechar(*twin));
    ASSERT_TRUE(p::renomear_sem_substituir(tmp / "twin", u("ponto."), id));
    EXPECT_TRUE(p::metadados(tmp / "twin").error().nao_existe());
    EXPECT_EQ(apoio::ler_tudo(tmp / "ponto."), std::string(10, 'T'));
    // The identity taken from "twin" still serves after the first rename, because it follows the
    // file and not the name.
    ASSERT_TRUE(p::renomear_sem_substituir(tmp / "ponto.", u("LPT1"), id));
    EXPECT_EQ(apoio::ler_tudo(tmp / "LPT1"), std::string(10, 'T'));
    EXPECT_TRUE(p::metadados(tmp / "ponto.").error().nao_existe());
}

// ---- what the verified copy needs: its buffer, a read-back from the device, durability

std::string dados_de_teste(std::size_t tamanho) {
    // The bytes depend on their position: 0, 131 and 11 for the first three, since 262 % 251 is
    // 11. The `i / 4096` term shifts the pattern from block to block, and byte 4096 is 190 where
    // byte 0 is 0, so a block read from the wrong place does not match.
    std::string dados(tamanho, '\0');
    for (std::size_t i = 0; i < tamanho; ++i)
        dados[i] = static_cast<char>((i * 131 + i / 4096) % 251);
    return dados;
}

TEST(BufferDeCopia, AlinhadoZeradoEMovido) {
    // 1 MiB, the size the read-back tests use as well.
    p::BufferDeCopia buffer(1048576);
    auto bytes = buffer.bytes();
    ASSERT_EQ(bytes.size(), 1048576u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes.data()) % p::BufferDeCopia::ALINHAMENTO, 0u);
    EXPECT_TRUE(
        std::all_of(bytes.begin(), bytes.end(), [](std::byte b) { return b == std::byte{0}; }));
    // A mark to recognise the same memory by after the moves.
    bytes[5] = std::byte{7};

    p::BufferDeCopia movido(std::move(buffer));
    // `bytes` still points at the memory, which now belongs to `movido`. The emptied source has no
    // bytes left to offer, and the equal address shows that the memory was handed over and not
    // copied.
    EXPECT_TRUE(buffer.bytes().empty());
    EXPECT_EQ(movido.bytes().data(), bytes.data());
    EXPECT_EQ(movido.bytes()[5], std::byte{7});
    // Gets memory of its own first, so the assignment has to replace a buffer and not just fill an
    // empty one.
    p::BufferDeCopia outro(4096);
    outro = std::move(movido);
    EXPECT_EQ(outro.bytes().data(), bytes.data());
    EXPECT_TRUE(movido.bytes().empty());
}

// The read-back as the copy does it: written, flushed, cache dropped, then read in whole
// buffers from the device; the last read is short and the one after it ends the file.
TEST_F(Arquivos, LeituraDoDispositivoEmBlocosDoBuffer) {
    // One buffer serves all the files, so bytes of an earlier file may still be in it during a
    // later read.
    p::BufferDeCopia buffer(1048576);
    // An empty file, one block smaller than the buffer, one buffer and a bit, and exactly two
    // buffers: the ends of a file that a block reader meets.
    for (std::size_t tamanho : {std::size_t{0}, std::size_t{4096}, std::size_t{1048576 + 1234},
                                std::size_t{2 * 1048576}}) {
        const auto caminho = tmp / ("copia-" + std::to_string(tamanho));
        const auto dados = dados_de_teste(tamanho);
        auto a = p::criar_novo(caminho);
        ASSERT_TRUE(a);
        auto resto = std::as_bytes(std::span(dados));
        while (!resto.empty()) resto = resto.subspan(*p::escrever(*a, resto));
        ASSERT_TRUE(p::descarregar(*a));
        // Comes after the flush, because pages not yet written out cannot be dropped from the
        // cache.
        auto descartado = p::descartar_cache(*a);
        EXPECT_TRUE(descartado) << p::texto_do_erro(descartado.error());
        ASSERT_TRUE(p::fechar(*a));

        auto leitura = p::abrir_leitura_do_dispositivo(caminho);
        ASSERT_TRUE(leitura) << p::texto_do_erro(leitura.error());
        std::string lido;
        std::vector<std::size_t> blocos;
        while (true) {
            auto n = p::ler(*leitura, buffer.bytes());
            ASSERT_TRUE(n) << tamanho << ": " << p::texto_do_erro(n.error());
            // Recorded before the test for zero, so the read that ends the file is part of what is
            // compared.
            blocos.push_back(*n);
            if (*n == 0) break;
            // Only the first `*n` bytes belong to this read; what follows in the buffer may be
            // left from an earlier one.
            lido.append(reinterpret_cast<const char*>(buffer.bytes().data()), *n);
        }
        // Compared inside EXPECT_TRUE so that a failure prints the size and not megabytes of
        // bytes.
        EXPECT_TRUE(lido == dados) << tamanho;
        std::vector<std::size_t> esperados;
        // For 1049810 bytes this expects 1048576, 1234 and 0; for two full buffers 1048576 twice
        // and 0; for the empty file just 0.
        for (std::size_t feito = 0; feito < tamanho; feito += 1048576)
            esperados.push_back(std::min<std::size_t>(1048576, tamanho - feito));
        esperados.push_back(0);
        EXPECT_EQ(blocos, esperados) << tamanho;
    }
}

TEST_F(Arquivos, LeituraDoDispositivoCompartilhaComQuemGrava) {
    auto escrita = p::criar_novo(tmp / "aberto");
    ASSERT_TRUE(escrita);
    const std::string texto = "ainda aberto";
    ASSERT_TRUE(p::escrever(*escrita, std::as_bytes(std::span(texto))));
    // The reader goes to the device, so the bytes have to be there first, even though the writer
    // stays open.
    ASSERT_TRUE(p::descarregar(*escrita));
    auto leitura = p::abrir_leitura_do_dispositivo(tmp / "aberto");
    ASSERT_TRUE(leitura) << p::texto_do_erro(leitura.error());
    p::BufferDeCopia buffer(1048576);
    // A file much smaller than the buffer gives one short read of 12 bytes and no error.
    EXPECT_EQ(p::ler(*leitura, buffer.bytes()), texto.size());

    auto sumido = p::abrir_leitura_do_dispositivo(tmp / "nao-ha");
    ASSERT_FALSE(sumido);
    EXPECT_TRUE(sumido.error().nao_existe()) << p::texto_do_erro(sumido.error());
    // A folder cannot be opened as a file to read, by this way either.
    EXPECT_FALSE(p::abrir_leitura_do_dispositivo(tmp.caminho()));
}

#ifndef _WIN32
// How many of the file's pages are in the page cache.
std::size_t paginas_em_cache(const p::Caminho& caminho, std::size_t tamanho) {
    int fd = ::open(caminho.c_str(), O_RDONLY);
    // Mapping the file does not load its pages, so measuring does not change what is measured. A
    // failed open ends here as well, since mapping a bad descriptor fails. The mapping outlives
    // the descriptor, which is closed at once.
    void* mapa = ::mmap(nullptr, tamanho, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    // SIZE_MAX means "could not tell", which no real count reaches and which cannot pass for zero
    // pages.
    if (mapa == MAP_FAILED) return SIZE_MAX;
    const std::size_t pagina = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // One byte per page, rounded up so that a partial last page counts: 8 MiB in pages of 4096
    // takes 2048 entries.
    std::vector<unsigned char> residentes((tamanho + pagina - 1) / pagina);
    std::size_t contadas = SIZE_MAX;
    // Bit 0 of each entry tells whether the page is in memory; the other bits are masked off. If
    // the call fails, the count stays SIZE_MAX.
    if (::mincore(mapa, tamanho, residentes.data()) == 0)
        contadas = static_cast<std::size_t>(std::count_if(residentes.begin(), residentes.end(),
                                                          [](unsigned char r) { return r & 1; }));
    ::munmap(mapa, tamanho);
    return contadas;
}

// After the flush, the written pages leave the cache, so the read-back has to ask the device.
TEST_F(Arquivos, DescartarCacheTiraAsPaginasDaMemoria) {
    const std::size_t tamanho = 8 * 1048576;
    const auto caminho = tmp / "grande";
    auto a = p::criar_novo(caminho);
    ASSERT_TRUE(a);
    const auto dados = dados_de_teste(tamanho);
    auto resto = std::as_bytes(std::span(dados));
    while (!resto.empty()) resto = resto.subspan(*p::escrever(*a, resto));
    ASSERT_TRUE(p::descarregar(*a));
    // The helper has removed its mapping by the time it returns, so it does not itself hold pages
    // in the cache while they are being dropped.
    const std::size_t antes = paginas_em_cache(caminho, tamanho);
    ASSERT_TRUE(p::descartar_cache(*a));
    const std::size_t depois = paginas_em_cache(caminho, tamanho);
    // With nothing cached before, a zero afterwards would prove nothing, so the test is skipped
    // and not passed.
    if (antes == 0) GTEST_SKIP() << "this file system keeps no written pages in the cache";
    EXPECT_EQ(depois, 0u) << "of " << antes;
}
#endif

TEST_F(Arquivos, SincronizarPasta) {
    apoio::gravar(tmp / "novo", "x");
    // The usual order when replacing a file: rename, then sync the folder, because the new name is
    // part of the folder and not of the file.
    ASSERT_TRUE(p::renomear_substituindo(tmp / "novo", tmp / "final"));
    auto feito = p::sincronizar_pasta(tmp.caminho());
    EXPECT_TRUE(feito) << p::texto_do_erro(feito.error());
    auto sumida = p::sincronizar_pasta(tmp / "nao-ha");
    ASSERT_FALSE(sumida);
    EXPECT_TRUE(sumida.error().nao_existe()) << p::texto_do_erro(sumida.error());
    // Something that exists but is not a folder is refused too.
    EXPECT_FALSE(p::sincronizar_pasta(tmp / "final"));
}

// ---- environment

TEST(Ambiente, IndefinidaVaziaOuValor) {
    apoio::Ambiente amb;
    // `std::nullopt` removes the variable. Removed and set-but-empty must stay apart: the first
    // gives no value, the second an empty path.
    amb.definir("ULVANE_TESTE_X", std::nullopt);
    EXPECT_EQ(p::variavel(u("ULVANE_TESTE_X")), std::nullopt);
    amb.definir("ULVANE_TESTE_X", "");
    EXPECT_EQ(p::variavel(u("ULVANE_TESTE_X")), std::optional(p::Caminho()));
    // Long enough that a small fixed buffer would cut it, with a letter outside ASCII in front to
    // exercise the conversion as well.
    std::string longo(5000, 'v');
    amb.definir("ULVANE_TESTE_X", u("C:\\Usuários\\" + longo));
    EXPECT_EQ(p::variavel(u("ULVANE_TESTE_X")), std::optional(u("C:\\Usuários\\" + longo)));
#ifdef _WIN32
    // Windows ignores case in the names of variables.
    EXPECT_EQ(p::variavel(u("ulvane_teste_x")), p::variavel(u("ULVANE_TESTE_X")));
    amb.definir("ULVANE_TESTE_X", p::Caminho(u"a\xDC00"));
    // A value that is not valid UTF-16 comes back unit for unit, since a path may hold such units.
    EXPECT_EQ(p::variavel(u("ULVANE_TESTE_X")), std::optional(p::Caminho(u"a\xDC00")));
#endif
}

#ifndef _WIN32
// LANGUAGE comes first and may list several languages split by ":"; when empty it counts as unset.
// LC_ALL comes before LANG, and its value "C" means no preference, so LANG is not consulted after
// it. "ja_JP.UTF-8@x" loses its encoding and modifier, and "_" turns into "-", giving "ja-JP".
TEST(Ambiente, IdiomasPreferidosDoLocale) {
    struct Caso {
        // In these three fields nullptr leaves the variable undefined, which is not the same as
        // "".
        const char* language;
        const char* lc_all;
        const char* lang;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {"pt_BR:en", nullptr, "de_DE.UTF-8", {"pt-BR", "en"}},
        {"", nullptr, "fr_FR.UTF-8", {"fr-FR"}},
        {nullptr, "ja_JP.UTF-8@x", "de_DE", {"ja-JP"}},
        {nullptr, "C", "de_DE", {}},
        {nullptr, nullptr, nullptr, {}},
    };
    for (const auto& c : casos) {
        apoio::Ambiente amb;
        // Keeps unset and empty apart on the way to `definir`, where an empty optional removes the
        // variable.
        auto valor = [](const char* v) { return v ? std::optional(u(v)) : std::nullopt; };
        amb.definir("LANGUAGE", valor(c.language));
        amb.definir("LC_ALL", valor(c.lc_all));
        // Removed for every row, so that the locale of the machine running the tests cannot get
        // into the result.
        amb.definir("LC_MESSAGES", std::nullopt);
        amb.definir("LANG", valor(c.lang));
        EXPECT_EQ(p::idiomas_preferidos(), c.esperado) << (c.language ? c.language : "-");
    }
}
#else
TEST(Ambiente, IdiomasPreferidosDoWindows) {
    // The languages depend on the machine, so the test only asks that there is at least one and
    // that the first is not blank.
    auto tags = p::idiomas_preferidos();
    ASSERT_FALSE(tags.empty());
    EXPECT_FALSE(tags[0].empty());
}
#endif

TEST(Relogio, AgoraDepoisDe2020) {
    // 1,577,836,800 seconds after 1970 is the start of 2020 in UTC, turned into units of 100 ns. A
    // wrong unit or a wrong starting point in `agora` would most likely miss it by far.
    const p::Tempo em_2020 = p::TEMPO_1970 + 1'577'836'800LL * 10'000'000;
    EXPECT_GT(p::agora(), em_2020);
}

// ---- registry

#ifdef _WIN32
TEST(Registro, ValoresSubchavesEVisoes) {
    const std::u16string raiz = u"Software\\UlvaneTrasmovTestePlataforma";
    apoio::ChaveDeTeste chave(HKEY_CURRENT_USER, raiz);
    // Large enough that reading it needs more than a small first buffer.
    std::u16string grande(3000, u'g');
    chave.texto(u"Grande", grande);
    chave.numero(u"Numero", 7);
    // Made as "b" and then "a"; the names are sorted before comparing, so the order of enumeration
    // does not matter.
    apoio::ChaveDeTeste filho1(HKEY_CURRENT_USER, raiz + u"\\b");
    apoio::ChaveDeTeste filho2(HKEY_CURRENT_USER, raiz + u"\\a");

    auto aberta = p::abrir_chave(p::Raiz::usuario_atual, raiz, p::ACESSO_LEITURA);
    ASSERT_TRUE(aberta);
    auto valor = p::ler_valor(*aberta, u"Grande");
    ASSERT_TRUE(valor);
    EXPECT_EQ(valor->tipo, p::REG_TEXTO);
    // The size is in bytes and includes the terminating zero: 3001 units of two bytes are 6002.
    EXPECT_EQ(valor->dados.size(), (grande.size() + 1) * 2);
    EXPECT_EQ(p::ler_valor(*aberta, u"Numero")->tipo, p::REG_NUMERO);
    auto ausente = p::ler_valor(*aberta, u"Nada");
    ASSERT_FALSE(ausente);
    EXPECT_TRUE(ausente.error().nao_existe());

    std::vector<std::u16string> nomes;
    // Subkeys are asked for by index until an error comes, and that error must be the end of the
    // list; any other would also stop the loop but fail the check.
    for (std::uint32_t i = 0;; ++i) {
        auto nome = p::subchave(*aberta, i);
        if (!nome) {
            EXPECT_TRUE(nome.error().fim_da_lista());
            break;
        }
        nomes.push_back(*nome);
    }
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_TRUE(p::abrir_subchave(*aberta, u"a", p::ACESSO_LEITURA));
    EXPECT_FALSE(p::abrir_subchave(*aberta, u"c", p::ACESSO_LEITURA));
}

TEST(Registro, AsDuasVisoesDaMaquinaSaoSeparadas) {
    const std::u16string raiz = u"Software\\UlvaneTrasmovTesteVisoes";
    // The same path in the two views of the machine's registry. Each gets its own text, so reading
    // through the wrong view gives the wrong number.
    apoio::ChaveDeTeste de64(HKEY_LOCAL_MACHINE, raiz, KEY_WOW64_64KEY);
    apoio::ChaveDeTeste de32(HKEY_LOCAL_MACHINE, raiz, KEY_WOW64_32KEY);
    de64.texto(u"Qual", u"64");
    de32.texto(u"Qual", u"32");
    // Opens the key with the view flag added to the access rights and returns the first two units
    // of the value, leaving out its terminating zero. "?" stands for a key that did not open,
    // which matches neither expected text.
    auto ler = [&](std::uint32_t visao) {
        auto c = p::abrir_chave(p::Raiz::maquina_local, raiz, p::ACESSO_LEITURA | visao);
        if (!c) return std::u16string(u"?");
        auto v = p::ler_valor(*c, u"Qual");
        return std::u16string(reinterpret_cast<const char16_t*>(v->dados.data()), 2);
    };
    EXPECT_EQ(ler(p::VISAO_64), u"64");
    EXPECT_EQ(ler(p::VISAO_32), u"32");
}
#else
TEST(Registro, NaoHaRegistroAqui) {
    // Where there is no registry, opening a key answers "does not exist", so callers can treat it
    // as a key that is not there and need no branch for the system.
    auto c = p::abrir_chave(p::Raiz::usuario_atual, u"Software", p::ACESSO_LEITURA);
    ASSERT_FALSE(c);
    EXPECT_TRUE(c.error().nao_existe());
}
#endif

}  // namespace
