// Explorer's command line as a started program really receives it: a program of ours stands in
// for Explorer and writes back the arguments it got.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "apoio_plataforma.hpp"
#include "nucleo/sistema_windows.hpp"

namespace {

namespace p = rezudiz::plataforma;

// Gives the path of eco_argv.exe in the folder of the running test program, so the current
// directory does not matter.
std::u16string eco() {
    // 32768 units is enough for the longest Windows path, so the name is not cut short.
    std::u16string caminho(32768, u'\0');
    DWORD n = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(caminho.data()),
                                 static_cast<DWORD>(caminho.size()));
    // The call returns the length without the closing null; the rest of the buffer must go before
    // the last backslash is looked up.
    caminho.resize(n);
    return caminho.substr(0, caminho.rfind(u'\\') + 1) + u"eco_argv.exe";
}

using Lista = std::vector<std::u16string>;

class ComoOExplorer : public ::testing::Test {
protected:
    // The variable has to be set before a program starts, since a child gets its copy of the
    // environment at that moment.
    ComoOExplorer() { ambiente_.definir("ULVANE_ECO", pasta_ / "argv.bin"); }

    // What the stand-in received: as the C runtime split it, and as CommandLineToArgvW did.
    std::pair<Lista, Lista> recebidos() {
        auto bytes = apoio::ler_tudo(pasta_ / "argv.bin");
        std::u16string u(bytes.size() / 2, u'\0');
        std::memcpy(u.data(), bytes.data(), u.size() * 2);
        std::size_t i = 0;
        // Reads one list: a count, then a length and that many UTF-16 units per argument. For a"b
        // alone that is 1, 3 and the three units. The position i is shared, so the next call goes
        // on where this one stopped.
        auto lista = [&] {
            Lista argumentos;
            for (std::size_t n = i < u.size() ? u[i++] : 0; n > 0; --n) {
                std::size_t tamanho = u[i++];
                argumentos.push_back(u.substr(i, tamanho));
                i += tamanho;
            }
            return argumentos;
        };
        // Read in its own statement because the C runtime's list comes first in the file.
        auto crt = lista();
        return {crt, lista()};
    }

    apoio::PastaTemporaria pasta_;
    apoio::Ambiente ambiente_;
};

TEST_F(ComoOExplorer, RecebeExatamenteUmArgumento) {
    const Lista argumentos = {
        u"C:\\Users\\ana",
        u"C:\\a b\\c.txt",
        u"/select,C:\\a b\\c.txt",
        u"C:\\a b\\",
        u"C:\\a b\\\\",
        u"C:\\sem espaço\\",
        u"a\"b",
        u"a\\\"b",
        u"\"",
        u"\\\\servidor\\pasta com espaço\\",
        u"tab\there",
        u"日本語\\ñ 😀",
        u"https://ulvane.example/trasmov?a=1&b=\"2\"",
        u"x & del C:\\ | calc",
    };
    for (const auto& argumento : argumentos) {
        ASSERT_TRUE(nucleo::iniciar_programa(eco(), argumento, true));
        auto [crt, shell] = recebidos();
        EXPECT_EQ(crt, Lista{argumento});
        EXPECT_EQ(shell, Lista{argumento});
    }
}

TEST_F(ComoOExplorer, PastaArquivoEEndereco) {
    auto sistema = nucleo::sistema_do_windows(eco(), true);
    const p::Caminho pasta = u"C:\\Users\\ana\\Documentos com espaço\\";
    ASSERT_TRUE(sistema->abrir_pasta(pasta));
    EXPECT_EQ(recebidos().first, Lista{pasta});
    ASSERT_TRUE(sistema->mostrar_arquivo(u"C:\\x y\\relatório.txt"));
    EXPECT_EQ(recebidos().first, Lista{u"/select,C:\\x y\\relatório.txt"});
    ASSERT_TRUE(sistema->abrir_endereco("https://ulvane.example/trasmov#ç"));
    EXPECT_EQ(recebidos().first, Lista{u"https://ulvane.example/trasmov#ç"});
}

TEST_F(ComoOExplorer, ProgramaQueNaoExisteDaOTextoDoSistema) {
    auto feito = nucleo::iniciar_programa(u"C:\\nao\\existe.exe", u"x");
    ASSERT_FALSE(feito);
    // Windows error 2 is a missing file and 3 a missing folder.
    EXPECT_TRUE(feito.error().ends_with("(os error 2)") || feito.error().ends_with("(os error 3)"))
        << feito.error();
    // The length 3 keeps the null inside the string. A command line ends at its first null, so
    // such an argument must be refused, not cut to "a".
    EXPECT_FALSE(nucleo::iniciar_programa(eco(), std::u16string(u"a\0b", 3)));
}

TEST(Explorer, PeloCaminhoCompletoNaPastaDoWindows) {
    auto explorer = nucleo::caminho_do_explorer();
    EXPECT_TRUE(explorer.ends_with(u"\\explorer.exe"));
    // A colon at index 1 means a drive letter comes first, which a bare or relative name would not
    // have.
    EXPECT_EQ(explorer.find(u":\\"), 1u);
}

}  // namespace
