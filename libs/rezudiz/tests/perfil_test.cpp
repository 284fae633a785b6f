/*
 * Checks how a user's folders are found and how the categories are tied to them. pastas_padrao
 * builds the default folders under one base; pastas_do_perfil picks that base from the environment
 * and then, unless ULVANE_TRASMOV_PERFIL is set, replaces single folders with what LOCALAPPDATA,
 * APPDATA and, on Windows, the registry give. pasta_de_origem and pasta_de_destino read the
 * resulting struct for one category. The environment, the registry key and the current language
 * outlive a single test, so a test that changes one must put it back or later tests see the
 * change.
 */
#include "rezudiz/perfil.hpp"

#include <gtest/gtest.h>

#include "apoio_plataforma.hpp"
#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"

namespace p = rezudiz::plataforma;
namespace perfil = rezudiz::perfil;
using apoio::u;
using rezudiz::Categoria;
using rezudiz::PastasDoPerfil;

namespace {

// A native path from pieces joined by the system's separator.
p::Caminho nativo(std::initializer_list<std::string_view> partes) {
    p::Caminho c;
    for (auto parte : partes) {
        // No separator goes before the first piece, so {"P", "Desktop"} gives a relative path on
        // both systems, with a backslash on Windows and a slash elsewhere.
        if (!c.empty()) c.push_back(p::SEPARADOR);
        c += u(parte);
    }
    return c;
}

// ---- categories

TEST(Categorias, NomesIdsEOrdem) {
    struct Caso {
        Categoria categoria;
        const char* nome;
        const char* id;
        bool de_arquivos;
    };
    const Caso casos[] = {
        {Categoria::area_de_trabalho, "area_de_trabalho", "cat-area-de-trabalho", true},
        {Categoria::documentos, "documentos", "cat-documentos", true},
        {Categoria::imagens, "imagens", "cat-imagens", true},
        {Categoria::musicas, "musicas", "cat-musicas", true},
        {Categoria::videos, "videos", "cat-videos", true},
        {Categoria::downloads, "downloads", "cat-downloads", true},
        {Categoria::email, "email", "cat-email", true},
        {Categoria::favoritos, "favoritos", "cat-favoritos", false},
        {Categoria::programas, "programas", "cat-programas", false},
    };
    // An assertion that stops the test, because the loop below indexes CATEGORIAS by the length of
    // this table.
    ASSERT_EQ(std::size(casos), rezudiz::CATEGORIAS.size());
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& c = casos[i];
        EXPECT_EQ(rezudiz::CATEGORIAS[i], c.categoria);
        // The enum value doubles as the position in CATEGORIAS, so enumerators and array have to
        // be reordered together.
        EXPECT_EQ(static_cast<std::size_t>(c.categoria), i);
        EXPECT_EQ(rezudiz::nome_da_categoria(c.categoria), c.nome);
        EXPECT_EQ(rezudiz::id_da_categoria(c.categoria), c.id);
        EXPECT_EQ(rezudiz::e_categoria_de_arquivos(c.categoria), c.de_arquivos);
        EXPECT_EQ(rezudiz::categoria_pelo_nome(c.nome), c.categoria);
    }
    // The lookup is exact: a capital, a trailing space, the dashes of the id form or a missing
    // plural each give nullopt.
    for (const char* estranho : {"Documentos", "", "email ", "area-de-trabalho", "favorito"})
        EXPECT_EQ(rezudiz::categoria_pelo_nome(estranho), std::nullopt) << estranho;
}

TEST(Categorias, PastasDeOrigemEDeDestino) {
    PastasDoPerfil pastas = perfil::pastas_padrao(u("P"));
    // A base other than P shows that the e-mail source comes from this field and is not rebuilt
    // from the profile folder.
    pastas.appdata_local = u("L");
    struct Caso {
        Categoria categoria;
        // Empty for the categories that are not made of files: they have a destination but no
        // folder to copy from.
        std::optional<p::Caminho> origem;
        std::optional<p::Caminho> destino;
    };
    const Caso casos[] = {
        {Categoria::area_de_trabalho, nativo({"P", "Desktop"}), nativo({"P", "Desktop"})},
        {Categoria::downloads, nativo({"P", "Downloads"}), nativo({"P", "Downloads"})},
        {Categoria::email, nativo({"L", "Microsoft", "Outlook"}),
         nativo({"P", "Documents", "Outlook Files"})},
        {Categoria::favoritos, std::nullopt, nativo({"P", "Documents", "Favoritos do PC antigo"})},
        {Categoria::programas, std::nullopt, nativo({"P", "Documents"})},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(perfil::pasta_de_origem(pastas, c.categoria), c.origem)
            << rezudiz::nome_da_categoria(c.categoria);
        EXPECT_EQ(perfil::pasta_de_destino(pastas, c.categoria), c.destino)
            << rezudiz::nome_da_categoria(c.categoria);
    }
}

TEST(Categorias, PastaDeFavoritosSegueOIdiomaDoMomento) {
    PastasDoPerfil pastas = perfil::pastas_padrao(u("P"));
    rezudiz::idioma::trocar_idioma("en");
    auto em_ingles = perfil::pasta_de_destino(pastas, Categoria::favoritos);
    // Switched back before the comparison: the table in the test above expects the Portuguese
    // folder name and would fail if English stayed on.
    rezudiz::idioma::trocar_idioma("pt-BR");
    EXPECT_EQ(em_ingles, nativo({"P", "Documents", "Bookmarks from the old PC"}));
}

// ---- profile folders

TEST(PastasPadrao, JuntaSemSeparadorDobrado) {
    // The base already ends in a backslash, and none is added after it, even where the system's
    // separator is a slash. Only the join between AppData and its subfolder uses the native
    // separator, hence nativo for those two fields.
    PastasDoPerfil esperado{
        .perfil = u("C:\\Users\\u1\\"),
        .area_de_trabalho = u("C:\\Users\\u1\\Desktop"),
        .documentos = u("C:\\Users\\u1\\Documents"),
        .imagens = u("C:\\Users\\u1\\Pictures"),
        .musicas = u("C:\\Users\\u1\\Music"),
        .videos = u("C:\\Users\\u1\\Videos"),
        .downloads = u("C:\\Users\\u1\\Downloads"),
        .appdata_local = nativo({"C:\\Users\\u1\\AppData", "Local"}),
        .appdata_roaming = nativo({"C:\\Users\\u1\\AppData", "Roaming"}),
    };
    EXPECT_EQ(perfil::pastas_padrao(u("C:\\Users\\u1\\")), esperado);
    // A bare drive counts as already separated too. The result is a path relative to the current
    // folder of D:, not to its root.
    EXPECT_EQ(perfil::pastas_padrao(u("D:")).documentos, u("D:Documents"));
}

// The environment variables and, on Windows, the User Shell Folders values of one test.
class Perfil : public ::testing::Test {
protected:
    // Starts each test with none of the variables that choose a profile, so the machine's own user
    // folders cannot leak into the results. The members are built before this body runs, so
    // ambiente is usable here although it is declared last.
    Perfil() {
        for (const char* nome :
             {"ULVANE_TRASMOV_PERFIL", "USERPROFILE", "HOME", "LOCALAPPDATA", "APPDATA"})
            ambiente.definir(nome, std::nullopt);
#ifdef _WIN32
        // The test's own Wine prefix has this key; its values are put back at the end.
        for (const auto* nome : VALORES) {
            // Saved before it is deleted, and only if it was there; a value that was missing is
            // not in salvos and stays missing afterwards.
            if (auto v = pastas_do_shell.valor(nome)) salvos.emplace_back(nome, std::move(*v));
            pastas_do_shell.apagar_valor(nome);
        }
        pastas_do_shell.manter();
#endif
    }
#ifdef _WIN32
    ~Perfil() override {
        // Deletes first, then restores: otherwise a value that a test wrote, but that did not
        // exist before, would remain in the key. This body runs before the members are destroyed,
        // so the key object can still be used.
        for (const auto* nome : VALORES) pastas_do_shell.apagar_valor(nome);
        for (const auto& [nome, v] : salvos)
            pastas_do_shell.gravar(nome, v.first, v.second.data(), v.second.size());
    }
    // The values pastas_do_perfil reads from the key. The one named by a GUID holds the downloads
    // folder.
    static constexpr const char16_t* VALORES[] = {
        u"Desktop",  u"Personal", u"My Pictures",
        u"My Music", u"My Video", u"{374DE290-123F-4565-9164-39C4925E467B}"};
    apoio::ChaveDeTeste pastas_do_shell{
        HKEY_CURRENT_USER,
        u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"};
    // Name, registry type and raw bytes. Keeping the type and the bytes lets a REG_EXPAND_SZ value
    // go back with its %NAME% references unexpanded.
    std::vector<std::pair<std::u16string, std::pair<DWORD, std::vector<BYTE>>>> salvos;
#endif
    apoio::Ambiente ambiente;
};

TEST_F(Perfil, VariavelDoPerfilDecideTudo) {
    apoio::PastaTemporaria tmp;
    ambiente.definir("ULVANE_TRASMOV_PERFIL", tmp.caminho());
    ambiente.definir("LOCALAPPDATA", "C:\\outro\\Local");
    ambiente.definir("USERPROFILE", "C:\\Users\\outro");
#ifdef _WIN32
    // Set to prove that the override also beats the registry, not just the other variables.
    pastas_do_shell.texto(u"Personal", u"C:\\Elsewhere\\Docs");
#endif
    EXPECT_EQ(perfil::pastas_do_perfil(), perfil::pastas_padrao(tmp.caminho()));

    // Defined but empty still counts as set, so the USERPROFILE above is not consulted. The base
    // is then the empty path, and the folders come out relative, with no leading separator.
    ambiente.definir("ULVANE_TRASMOV_PERFIL", "");
    auto vazio = perfil::pastas_do_perfil();
    EXPECT_EQ(vazio.perfil, u(""));
    EXPECT_EQ(vazio.area_de_trabalho, u("Desktop"));
    EXPECT_EQ(vazio.appdata_local, nativo({"AppData", "Local"}));
}

TEST_F(Perfil, SemVariaveisNemChaveFicaNaPastaAtual) {
    // With no variable set and the shell values deleted by the fixture, the base falls back to the
    // current folder.
    EXPECT_EQ(perfil::pastas_do_perfil(), perfil::pastas_padrao(u(".")));
    EXPECT_EQ(perfil::pastas_do_perfil().area_de_trabalho, nativo({".", "Desktop"}));
}

TEST_F(Perfil, PerfilDoUsuarioEPastasDeAplicativos) {
    ambiente.definir("HOME", "/home/h");
    EXPECT_EQ(perfil::pastas_do_perfil().perfil, u("/home/h"));
    // HOME is still set here, so this shows that USERPROFILE wins when both exist.
    ambiente.definir("USERPROFILE", "C:\\Users\\u1");
    // An empty APPDATA is taken as it is: appdata_roaming becomes empty instead of going back to
    // the default under the profile.
    ambiente.definir("APPDATA", "");
    ambiente.definir("LOCALAPPDATA", "E:\\Local");
    auto pastas = perfil::pastas_do_perfil();
    EXPECT_EQ(pastas.perfil, u("C:\\Users\\u1"));
    EXPECT_EQ(pastas.documentos, nativo({"C:\\Users\\u1", "Documents"}));
    EXPECT_EQ(pastas.appdata_local, u("E:\\Local"));
    EXPECT_EQ(pastas.appdata_roaming, u(""));
}

#ifdef _WIN32
TEST_F(Perfil, ValoresDaChaveUserShellFolders) {
    ambiente.definir("USERPROFILE", "C:\\Users\\u1");
    // E exists but is empty and NOPE does not exist. The two lead to different results below: an
    // empty expansion drops the value, an unknown name stays in the text.
    ambiente.definir("E", "");
    ambiente.definir("NOPE", std::nullopt);
    ambiente.definir("APPDATA", "C:\\R");
    // The lower-case name still finds USERPROFILE, since Windows ignores case in variable names.
    pastas_do_shell.texto(u"Personal", u"%userprofile%\\Docs", REG_EXPAND_SZ);
    // A number where text is expected is ignored, so the music folder keeps its default.
    pastas_do_shell.numero(u"My Music", 5);
    pastas_do_shell.texto(u"My Video", u"%NOPE%\\x", REG_EXPAND_SZ);
    pastas_do_shell.texto(u"Desktop", u"%E%", REG_EXPAND_SZ);
    pastas_do_shell.texto(u"My Pictures", u"");
    // The literal adds its own terminator to the two written here, so 11 characters and 3 NULs are
    // stored, 28 bytes in all. The NULs at the end must not become part of the path.
    const char16_t dois_nuls[] = u"D:\\Baixados\0\0";
    pastas_do_shell.gravar(u"{374DE290-123F-4565-9164-39C4925E467B}", REG_SZ, dois_nuls,
                           sizeof dois_nuls);
    auto pastas = perfil::pastas_do_perfil();
    auto padrao = perfil::pastas_padrao(u("C:\\Users\\u1"));
    EXPECT_EQ(pastas.documentos, u("C:\\Users\\u1\\Docs"));
    EXPECT_EQ(pastas.musicas, padrao.musicas);
    EXPECT_EQ(pastas.videos, u("%NOPE%\\x"));
    // The value expanded to nothing, and an empty folder from the registry never replaces the
    // default.
    EXPECT_EQ(pastas.area_de_trabalho, padrao.area_de_trabalho);
    EXPECT_EQ(pastas.imagens, padrao.imagens);
    EXPECT_EQ(pastas.downloads, u("D:\\Baixados"));
    EXPECT_EQ(pastas.appdata_roaming, u("C:\\R"));
}

TEST_F(Perfil, CadaValorDaChaveVaiParaOSeuCampo) {
    ambiente.definir("USERPROFILE", "C:\\Users\\u1");
    ambiente.definir("LOCALAPPDATA", "C:\\L");
    ambiente.definir("APPDATA", "C:\\R");
    // Pairs each value name with the field it must fill. Each value gets a folder of its own, such
    // as E:\My Music, so two swapped fields would show up in the comparison.
    const std::pair<const char16_t*, p::Caminho PastasDoPerfil::*> valores[] = {
        {u"Desktop", &PastasDoPerfil::area_de_trabalho},
        {u"Personal", &PastasDoPerfil::documentos},
        {u"My Pictures", &PastasDoPerfil::imagens},
        {u"My Music", &PastasDoPerfil::musicas},
        {u"My Video", &PastasDoPerfil::videos},
        {u"{374DE290-123F-4565-9164-39C4925E467B}", &PastasDoPerfil::downloads},
    };
    auto esperado = perfil::pastas_padrao(u("C:\\Users\\u1"));
    esperado.appdata_local = u("C:\\L");
    esperado.appdata_roaming = u("C:\\R");
    for (const auto& [nome, campo] : valores) {
        p::Caminho pasta = u"E:\\" + std::u16string(nome);
        pastas_do_shell.texto(nome, pasta);
        esperado.*campo = pasta;
    }
    // The prefix's own "AppData" and "Local AppData" values are never read.
    EXPECT_EQ(perfil::pastas_do_perfil(), esperado);
}

TEST(Registro, LerTextoDoRegistro) {
    const std::u16string raiz = u"Software\\UlvaneTrasmovTestePerfil";
    apoio::ChaveDeTeste chave(HKEY_CURRENT_USER, raiz);
    // Stored as a, NUL, b and three NULs with the literal's own. The NUL between the strings is
    // read as a line break and those at the end are dropped, giving "a\nb".
    const char16_t multi[] = u"a\0b\0\0";
    chave.gravar(u"Multi", REG_MULTI_SZ, multi, sizeof multi);
    chave.texto(u"Expansivel", u"%USERPROFILE%\\x", REG_EXPAND_SZ);
    chave.numero(u"Numero", 1);
    // Five bytes make two whole UTF-16 units and a half; the odd last byte is dropped, which
    // leaves "ab".
    chave.gravar(u"Impar", REG_SZ, "a\0b\0c", 5);
    // A lone surrogate has no UTF-8 form, so it is read as U+FFFD, the bytes EF BF BD.
    const char16_t avulso[] = u"x\xD800y";
    chave.gravar(u"Avulso", REG_SZ, avulso, sizeof avulso);
    chave.texto(u"Grande", std::u16string(5000, u'g'));
    auto aberta = p::abrir_chave(p::Raiz::usuario_atual, raiz, p::ACESSO_LEITURA);
    ASSERT_TRUE(aberta);
    EXPECT_EQ(perfil::ler_texto_do_registro(*aberta, u"Multi"), "a\nb");
    // Reading leaves references alone; expanding them is a separate step.
    EXPECT_EQ(perfil::ler_texto_do_registro(*aberta, u"Expansivel"), "%USERPROFILE%\\x");
    EXPECT_EQ(perfil::ler_texto_do_registro(*aberta, u"Numero").error().codigo, 222);
    EXPECT_EQ(perfil::ler_texto_do_registro(*aberta, u"Impar"), "ab");
    EXPECT_EQ(perfil::ler_texto_do_registro(*aberta, u"Avulso"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(perfil::ler_texto_do_registro(*aberta, u"Grande"), std::string(5000, 'g'));
    EXPECT_TRUE(perfil::ler_texto_do_registro(*aberta, u"Nada").error().nao_existe());
    // The error seen above becomes nullopt here, which is how an unusable value ends up leaving
    // the default folder in place.
    EXPECT_EQ(perfil::pasta_do_registro(*aberta, u"Numero"), std::nullopt);
}
#endif

// ---- %NAME% expansion

TEST(Expandir, ReferenciasEntrePorcentos) {
    apoio::Ambiente amb;
    amb.definir("ULV_A", "1");
    amb.definir("ULV_B", "2");
    amb.definir("ULV_E", "");
    amb.definir("ULV_R", "%ULV_A%");
    amb.definir("ULV_NOPE", std::nullopt);
    struct Caso {
        const char* texto;
        const char* esperado;
    };
    // A percent sign pairs with the next one, and the name between them is replaced only if it is
    // set. A pair that is kept uses up both signs: in "%%ULV_A%" the first two form an empty name,
    // so the last one has no partner and nothing is expanded. In "x%ULV_A%y%" the first pair gives
    // 1 and the third sign stays.
    const Caso casos[] = {
        {"C:\\a%b", "C:\\a%b"},
        {"50%%x", "50%%x"},
        {"%ULV_A%%ULV_B%", "12"},
        {"%ULV_NOPE%\\x", "%ULV_NOPE%\\x"},
        {"%ULV_E%", ""},
        {"%ULV_R%", "%ULV_A%"},  // an appended value is not scanned again
        {"%%ULV_A%", "%%ULV_A%"},
        {"x%ULV_A%y%", "x1y%"},
        {"", ""},
        {"sem referencias", "sem referencias"},
#ifdef _WIN32
        {"%ulv_a%", "1"},
#endif
    };
    for (const auto& c : casos)
        EXPECT_EQ(perfil::expandir_variaveis(c.texto), c.esperado) << c.texto;
}

TEST(Expandir, ValorQueNaoEUnicodeFicaComoEscrito) {
    apoio::Ambiente amb;
#ifdef _WIN32
    // An unpaired surrogate here, and the byte FF on other systems, cannot be turned into UTF-8.
    // The variable is set, yet the reference is kept as if it were not.
    amb.definir("ULV_RUIM", p::Caminho(u"a\xD800"));
#else
    amb.definir("ULV_RUIM", p::Caminho("a\xFF"));
#endif
    EXPECT_EQ(perfil::expandir_variaveis("%ULV_RUIM%\\x"), "%ULV_RUIM%\\x");
}

// ---- computer name

TEST(NomeDoComputador, VariaveisENomePadrao) {
    struct Caso {
        std::optional<p::Caminho> computername;
        std::optional<p::Caminho> hostname;
        const char* esperado;
    };
#ifdef _WIN32
    p::Caminho ruim = u"PC\xDC00";
#else
    p::Caminho ruim = "PC\xFF";
#endif
    // COMPUTERNAME is asked first. One that is missing or not valid Unicode passes the turn to
    // HOSTNAME, but an empty or blank one does not: it leads straight to the default name even
    // when HOSTNAME is good. A usable name is returned with its outer spaces.
    const Caso casos[] = {
        {u("PC1"), u("h"), "PC1"},
        {std::nullopt, u("h"), "h"},
        {u("   "), u("h"), "PC antigo"},
        {u(" Estação "), std::nullopt, " Estação "},
        {std::nullopt, std::nullopt, "PC antigo"},
        {std::nullopt, u("\t"), "PC antigo"},
        {ruim, u("h"), "h"},
        {u(""), u("h"), "PC antigo"},
    };
    for (const auto& c : casos) {
        apoio::Ambiente amb;
        amb.definir("COMPUTERNAME", c.computername);
        amb.definir("HOSTNAME", c.hostname);
        EXPECT_EQ(perfil::nome_do_computador(), c.esperado);
    }
    apoio::Ambiente amb;
    amb.definir("COMPUTERNAME", std::nullopt);
    amb.definir("HOSTNAME", std::nullopt);
    rezudiz::idioma::trocar_idioma("en");
    EXPECT_EQ(perfil::nome_do_computador(), "Old PC");
    // The default name follows the language, and the cases above expect it in Portuguese.
    rezudiz::idioma::trocar_idioma("pt-BR");
}

}  // namespace
