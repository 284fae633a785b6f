/*
 * Checks how a list of installed programs is turned into comparable keys, cleaned, compared with
 * another list and printed, first on plain data and then, on Windows, from registry entries. The
 * key drops versions and architecture words, and it decides both which neighbours count as
 * duplicates and which programs still have to be reinstalled. The pure tests build their input in
 * memory and need no set-up, apart from the text test, which depends on the process-wide language.
 * The registry tests write uninstall keys through a fixture, call the real listing and pick out
 * their own entries by name.
 */
#include "rezudiz/programas.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "apoio_plataforma.hpp"
#include "plataforma/falhas.hpp"
#include "rezudiz/idioma.hpp"
#include "texto/unicode.hpp"

namespace programas = rezudiz::programas;
using rezudiz::Programa;

namespace {

// Keeps the order of the list, so comparing the result checks sorting as well as content.
std::vector<std::string> nomes(const std::vector<Programa>& lista) {
    std::vector<std::string> n;
    for (const auto& p : lista) n.push_back(p.nome);
    return n;
}

// Version and publisher stay empty, which suits the tests where the name alone decides.
std::vector<Programa> so_nomes(std::initializer_list<const char*> lista) {
    std::vector<Programa> v;
    for (const char* n : lista) v.push_back({n, "", ""});
    return v;
}

TEST(NomeComparavel, TiraVersoesArquiteturaEPontuacao) {
    struct Caso {
        const char* nome;
        const char* chave;
    };
    // Punctuation splits a name into words, then numbers, versions and architecture words go:
    // "7-Zip 23.01 (x64)" becomes 7, Zip, 23.01, x64, and "zip" is left. A lone "v" is no version
    // and stays, and "v1.2.3b" stays whole, dots included, because of its trailing letter. A name
    // made of nothing but dropped words gives an empty key.
    const Caso casos[] = {
        {"Mozilla Firefox (x64 en-US)", "mozilla firefox en us"},
        {"7-Zip 23.01 (x64)", "zip"},
        {"Audacity 3.4.2 (64-bit)", "audacity"},
        {"Notepad++ v8.6", "notepad"},
        {"v 2", "v"},
        {"Git 2.45.1 (64-bit)", "git"},
        {"Git 2.40", "git"},
        {"Git Extensions", "git extensions"},
        {"  Foo,Bar_Baz  ", "foo bar baz"},
        {"ÁRVORE Editor 2.0", "árvore editor"},
        {"Office 2019 X86", "office"},
        {"Program v1.2.3b", "program v1.2.3b"},
        {"\"Quoted\" Tool!", "quoted tool"},
        {"1.0", ""},
        {"x64 (32-bit)", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(programas::nome_comparavel(c.nome), c.chave) << c.nome;
}

TEST(Organizar, FiltrosDeNome) {
    struct Caso {
        const char* nome;
        bool fica;
    };
    // The filters look at words, not substrings: "Driver Booster" goes but "DriverPack" and
    // "Drivers Cloud" stay, and "Update for Office" goes but "Updater for X" stays. In the same
    // way ".NET" does not match inside "ASP.NET". Names that are empty or blank are dropped too.
    const Caso casos[] = {
        {"Microsoft .NET Runtime - 8.0.1 (x64)", false},
        {"Security Update for Windows (KB5034441)", false},
        {"Realtek Audio Driver", false},
        {"Driver Booster", false},
        {"Microsoft Edge WebView2 Runtime", false},
        {"Microsoft Visual C++ 2015-2022 Redistributable (x64)", false},
        {"Update for Office", false},
        {"HOTFIX 12", false},
        {"Microsoft Update Health Tools", false},
        {"Windows SDK AddOn", false},
        {"Vulkan Run Time Libraries", false},
        {"Tool (KB123)", false},
        {"", false},
        {"   ", false},
        {"Microsoft Edge", true},
        {"DriverPack", true},
        {"Microsoft ASP.NET Core", true},
        {"Drivers Cloud", true},
        {"Updater for X", true},
    };
    for (const auto& c : casos) {
        // One name per call, so a missing entry can come from the filter but not from duplicate
        // removal.
        auto lista = programas::organizar(so_nomes({c.nome}));
        EXPECT_EQ(lista.size(), c.fica ? 1u : 0u) << "[" << c.nome << "]";
    }
}

TEST(Organizar, AparaONomeMasNaoAVersao) {
    // The spaces around version and publisher must survive, since those two fields are passed on
    // exactly as they were read.
    auto lista = programas::organizar({{"\t Nome  ", " 1.0 ", " Editor "}});
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], (Programa{"Nome", " 1.0 ", " Editor "}));
}

TEST(Organizar, OrdemEVizinhosIguais) {
    struct Caso {
        const char* descricao;
        std::vector<Programa> lidos;
        std::vector<std::string> esperado;
    };
    // Sorting uses the lower-cased full name, and then an entry is dropped if its key equals that
    // of the neighbour before it. "Foo 1.0" and "Foo x64" share the key "foo", yet both stay
    // because "Foo Bar" sorts between them. The sort is stable, so of "ALPHA" and "alpha" the one
    // read first wins. In UTF-8 "z" is 7A, "á" C3 A1 and "é" C3 A9, hence Zeta, ábaco, Émile.
    const Caso casos[] = {
        {"same key, 64-bit view read first stays",
         {{"zoom", "64", ""}, {"Zoom", "32", ""}},
         {"zoom"}},
        {"another key between two equal keys",
         so_nomes({"Foo x64", "Foo Bar", "Foo 1.0"}),
         {"Foo 1.0", "Foo Bar", "Foo x64"}},
        {"x64 sorts before x86", so_nomes({"Foo (x86)", "Foo (x64)"}), {"Foo (x64)"}},
        {"prefix first, case ignored, stable",
         so_nomes({"beta", "Alpha Two", "ALPHA", "alpha"}),
         {"ALPHA", "Alpha Two", "beta"}},
        {"byte order of UTF-8", so_nomes({"Zeta", "Émile", "ábaco"}), {"Zeta", "ábaco", "Émile"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomes(programas::organizar(c.lidos)), c.esperado) << c.descricao;
    // The surviving record is kept whole: its version is the one from the first entry, not from
    // the dropped one.
    EXPECT_EQ(programas::organizar({{"zoom", "64", ""}, {"Zoom", "32", ""}})[0].versao, "64");
}

// Names whose key is empty (only numbers, versions or architecture words) used to be all the
// same program: unrelated ones were dropped as duplicates and counted as installed.
TEST(Organizar, ChaveVaziaNaoJuntaProgramasDiferentes) {
    // With an empty key the names themselves are compared, so these three stay apart and sort by
    // their first bytes.
    EXPECT_EQ(nomes(programas::organizar(so_nomes({"2048", "1.0", "x64"}))),
              (std::vector<std::string>{"1.0", "2048", "x64"}));
    // The fallback still ignores outer spaces, so this pair remains a duplicate.
    EXPECT_EQ(nomes(programas::organizar(so_nomes({"2048", " 2048 "}))),
              (std::vector<std::string>{"2048"}));
    EXPECT_FALSE(programas::mesmo_programa("2048", "1.5"));
    EXPECT_TRUE(programas::mesmo_programa("2048", " 2048"));
    EXPECT_TRUE(programas::mesmo_programa("Git 2.40", "git 2.45.1 (64-bit)"));
    // Both names have an empty key; "2048" must be reported as missing even though "1.5" is
    // installed.
    auto faltando = programas::programas_a_reinstalar(so_nomes({"2048", "1.5"}), so_nomes({"1.5"}));
    EXPECT_EQ(nomes(faltando), (std::vector<std::string>{"2048"}));
}

TEST(AReinstalar, PelaChaveNaOrdemDoPacote) {
    auto pacote = std::vector<Programa>{{"Git 2.40", "2.40", "Git"},
                                        {"Git Extensions", "", ""},
                                        {"Zeta", "", ""},
                                        {"Git Extensions", "", ""}};
    auto aqui = so_nomes({"Git 2.45.1 (64-bit)", "ZETA (x64)"});
    auto faltando = programas::programas_a_reinstalar(pacote, aqui);
    // Keys must match in full: an installed Git covers "Git 2.40" (key "git") but not "Git
    // Extensions". The result follows the package's order and keeps its repeated entry, so no
    // sorting or duplicate removal happens here.
    EXPECT_EQ(faltando, (std::vector<Programa>{pacote[1], pacote[3]}));
    EXPECT_EQ(programas::programas_a_reinstalar(pacote, {}), pacote);
    EXPECT_EQ(programas::nomes_comparaveis_instalados(aqui),
              (std::set<std::string>{"git", "zeta"}));
}

TEST(ListaEmTexto, LinhasComCrlf) {
    // The language is global state and decides the header text, so it is set explicitly before the
    // first comparison.
    rezudiz::idioma::trocar_idioma("pt-BR");
    const std::string cabecalho =
        "Programas instalados em PC1 (gerado pelo Ulvane Trasmov)\r\n"
        "Programas não são copiados entre computadores: reinstale cada um pelo site oficial do "
        "fabricante e ative com a sua licença.\r\n\r\n";
    // An empty list still yields the full header with its closing blank line.
    EXPECT_EQ(programas::lista_em_texto("prog-titulo", "PC1", {}), cabecalho);
    // Covers the four combinations of present and absent version and publisher; an absent field
    // leaves no stray space or parentheses. Since " 1.0" is not trimmed, "Tudo" is followed by two
    // spaces.
    std::vector<Programa> lista{{"Só Editor", "", "Ed"},
                                {"Tudo", " 1.0", " Ed "},
                                {"Só Versão", "2", ""},
                                {"Nada", "", ""}};
    EXPECT_EQ(programas::lista_em_texto("prog-titulo", "PC1", lista),
              cabecalho + "- Só Editor (Ed)\r\n- Tudo  1.0 ( Ed )\r\n- Só Versão 2\r\n- Nada\r\n");
    rezudiz::idioma::trocar_idioma("en");
    auto ingles = programas::lista_em_texto("prog-titulo-faltando", "Old", {});
    // The English text is already built, so the language can go back to pt-BR before the checks,
    // and later tests do not inherit English.
    rezudiz::idioma::trocar_idioma("pt-BR");
    EXPECT_TRUE(ingles.starts_with(
        "Programs to reinstall, which were on Old (generated by Ulvane Trasmov)\r\nPrograms are "
        "not copied"))
        << ingles;
    EXPECT_TRUE(ingles.ends_with("license.\r\n\r\n"));
}

#ifdef _WIN32
// Uninstall entries written into the three sources of the test's own Wine registry.
class Registro : public ::testing::Test {
protected:
    static constexpr const char16_t* DESINSTALAR =
        u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

    // Creates one uninstall key and returns it for further values. The key's last letter comes
    // from the number of keys so far (none gives "UlvTeste-A", one gives "UlvTeste-B"), so entries
    // of one test never overwrite each other within the alphabet. An empty nome_exibido leaves
    // DisplayName unwritten instead of writing an empty string.
    apoio::ChaveDeTeste& entrada(HKEY raiz, REGSAM visao, std::u16string_view nome_exibido) {
        auto caminho = std::u16string(DESINSTALAR) + u"UlvTeste-" +
                       std::u16string(1, static_cast<char16_t>(u'A' + chaves.size()));
        auto& chave =
            *chaves.emplace_back(std::make_unique<apoio::ChaveDeTeste>(raiz, caminho, visao));
        if (!nome_exibido.empty()) chave.texto(u"DisplayName", nome_exibido);
        return chave;
    }

    // Held by pointer so that references returned by entrada stay valid when the vector grows.
    std::vector<std::unique_ptr<apoio::ChaveDeTeste>> chaves;
};

TEST_F(Registro, ListarDasTresFontes) {
    const HKEY hklm = HKEY_LOCAL_MACHINE;
    auto& zoom = entrada(hklm, KEY_WOW64_64KEY, u"UlvTeste Zoom");
    zoom.texto(u"DisplayVersion", u"64");
    zoom.texto(u"Publisher", u"Zoom Inc");
    entrada(hklm, KEY_WOW64_64KEY, u"UlvTeste Foo (x64)");
    // A nonzero numeric SystemComponent hides an entry. The next two show that zero does not, and
    // neither does the text "1".
    entrada(hklm, KEY_WOW64_64KEY, u"UlvTeste Sys").numero(u"SystemComponent", 1);
    entrada(hklm, KEY_WOW64_64KEY, u"UlvTeste SysZero").numero(u"SystemComponent", 0);
    entrada(hklm, KEY_WOW64_64KEY, u"UlvTeste SysTexto").texto(u"SystemComponent", u"1");
    // A ParentKeyName with content marks a part of another program and hides the entry; the empty
    // one on the next entry does not.
    entrada(hklm, KEY_WOW64_64KEY, u"UlvTeste Filho").texto(u"ParentKeyName", u"Pai");
    entrada(hklm, KEY_WOW64_64KEY, u"UlvTeste Pai Vazio").texto(u"ParentKeyName", u"");
    entrada(hklm, KEY_WOW64_64KEY, u"").texto(u"Publisher", u"UlvTeste sem nome");
    entrada(hklm, KEY_WOW64_64KEY, u"Security Update for UlvTeste (KB1)");
    // Has the same key as the 64-bit entry and differs in case alone. The 64-bit view is read
    // first, so version "64" must win over "32".
    auto& zoom32 = entrada(hklm, KEY_WOW64_32KEY, u"ulvteste zoom");
    zoom32.texto(u"DisplayVersion", u"32");
    entrada(hklm, KEY_WOW64_32KEY, u"UlvTeste Foo (x86)");
    entrada(hklm, KEY_WOW64_32KEY, u"UlvTeste Só32");
    auto& usuario = entrada(HKEY_CURRENT_USER, 0, u"UlvTeste Usuario");
    usuario.texto(u"DisplayVersion", u" 2.0 ");
    // Expandable strings have to be read as text just like plain ones.
    usuario.texto(u"Publisher", u"Eu", REG_EXPAND_SZ);
    entrada(HKEY_CURRENT_USER, 0, u"  UlvTeste Espacos \t");
    // The number 1 with its highest byte first; this registry type also counts as a number, so the
    // entry is hidden.
    const BYTE um_big_endian[] = {0, 0, 0, 1};
    entrada(HKEY_CURRENT_USER, 0, u"UlvTeste BigEndian")
        .gravar(u"SystemComponent", REG_DWORD_BIG_ENDIAN, um_big_endian, 4);

    std::vector<Programa> nossos;
    // The registry may hold other programs, so the test keeps its own. The search ignores case so
    // that a surviving "ulvteste zoom" would be noticed.
    for (auto& p : programas::listar_programas())
        if (texto::minusculas(p.nome).find("ulvteste") != std::string::npos) nossos.push_back(p);
    // "Só32" comes after "SysZero" because the first byte of "ó" (C3) is greater than "y" (79).
    EXPECT_EQ(nomes(nossos), (std::vector<std::string>{"UlvTeste Espacos", "UlvTeste Foo (x64)",
                                                       "UlvTeste Pai Vazio", "UlvTeste SysTexto",
                                                       "UlvTeste SysZero", "UlvTeste Só32",
                                                       "UlvTeste Usuario", "UlvTeste Zoom"}));
    // The result is dereferenced directly, so ask just for names contained in the list above.
    auto achar = [&](std::string_view nome) {
        return *std::find_if(nossos.begin(), nossos.end(),
                             [&](const Programa& p) { return p.nome == nome; });
    };
    EXPECT_EQ(achar("UlvTeste Zoom"), (Programa{"UlvTeste Zoom", "64", "Zoom Inc"}));
    EXPECT_EQ(achar("UlvTeste Usuario"), (Programa{"UlvTeste Usuario", " 2.0 ", "Eu"}));
}

// Subkeys whose names hold an unpaired surrogate are passed over one by one; however many of
// them come in a row, they are no failing enumeration and the entries after them are read.
TEST_F(Registro, NomesQueNaoSaoUtf16ValidoNaoEncerramALista) {
    constexpr int QUANTOS = 1100;
    // Counting from 10000 keeps the suffix at five digits (10000 to 11099), which makes the subkey
    // names unique and of equal length.
    for (int i = 0; i < QUANTOS; ++i) {
        // U+D800 sorts after every ASCII name, so these come together, before U+E000 below.
        std::u16string nome = u"\xD800 UlvTeste " + apoio::u(std::to_string(10000 + i));
        chaves.push_back(std::make_unique<apoio::ChaveDeTeste>(HKEY_CURRENT_USER,
                                                               std::u16string(DESINSTALAR) + nome));
        // The display name itself is valid, so an entry that was read by mistake would show up in
        // the result.
        chaves.back()->texto(u"DisplayName", u"UlvTeste Ilegivel");
    }
    // U+E000 is a valid character that sorts after the surrogates, so this entry is reached after
    // the whole run has been passed over.
    chaves.push_back(std::make_unique<apoio::ChaveDeTeste>(
        HKEY_CURRENT_USER, std::u16string(DESINSTALAR) + u"\xE000 UlvTeste depois"));
    chaves.back()->texto(u"DisplayName", u"UlvTeste Depois");

    std::vector<std::string> nossos;
    for (auto& p : programas::listar_programas())
        if (p.nome.starts_with("UlvTeste")) nossos.push_back(p.nome);
    EXPECT_EQ(nossos, (std::vector<std::string>{"UlvTeste Depois"}));
}

// A key deleted while it is enumerated answers ERROR_KEY_DELETED at every index and never
// "no more items": the listing must still come to an end.
TEST_F(Registro, EnumeracaoQueSoFalhaTermina) {
    // A real entry exists, so the empty result below comes from the failing enumeration and not
    // from an empty key.
    entrada(HKEY_CURRENT_USER, 0, u"UlvTeste Usuario");
    rezudiz::plataforma::falhas::Armadilha armadilha;
    rezudiz::plataforma::falhas::armar(
        {.operacao = rezudiz::plataforma::falhas::Operacao::subchave,
         .trecho = {},
         .erro = rezudiz::plataforma::ErroSistema::de_codigo(ERROR_KEY_DELETED)});
    // Failure in the enumeration gives an empty list and throws nothing.
    EXPECT_TRUE(programas::listar_programas().empty());
}
#endif

}  // namespace
