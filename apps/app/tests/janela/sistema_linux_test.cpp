// The short commands' desktop side on Linux, against a file manager of our own on a private
// session bus (the test runs under dbus-run-session) and a default handler of our own that writes
// down the arguments it was started with.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "janela/sistema_linux.hpp"

namespace {

namespace fs = std::filesystem;

// Exercises the object from janela::sistema_do_linux and checks what reaches two receivers.
// GerenciadorFalso takes the file manager's bus name and stores each method call as a Chamada,
// while SistemaLinuxTest installs a shell script as the default handler for folders and https and
// reads back the arguments it saved. Calls to the fake are dispatched by the main context, so the
// tests have to turn it while they wait, up to 30 seconds. The suite points the XDG variables at
// its own temporary tree first, and SetUp clears the previous record before each test.
struct Chamada {
    std::string metodo;
    std::vector<std::string> uris;
    std::string inicio;
};

// Answers ShowItems and ShowFolders on a connection of its own, like a file manager would, or
// with an error when told to fail.
class GerenciadorFalso {
public:
    // Opens its own connection instead of the process's shared one, so the fake is a separate peer
    // on the bus with its own unique name. The object is exported before the name is requested, so
    // a caller that finds the name also finds the methods.
    explicit GerenciadorFalso(bool falhar) : falhar_(falhar) {
        const char* endereco = g_getenv("DBUS_SESSION_BUS_ADDRESS");
        // MESSAGE_BUS_CONNECTION makes GIO send the Hello greeting. A bus gives no unique name,
        // and so no well-known one, to a client that skips it.
        conexao_ = g_dbus_connection_new_for_address_sync(
            endereco,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        GDBusNodeInfo* no = g_dbus_node_info_new_for_xml(R"(
            <node><interface name="org.freedesktop.FileManager1">
              <method name="ShowFolders"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
              <method name="ShowItems"><arg type="as" direction="in"/><arg type="s" direction="in"/></method>
            </interface></node>)",
                                                         nullptr);
        static const GDBusInterfaceVTable TABELA = {
            &GerenciadorFalso::ao_chamar, nullptr, nullptr, {}};
        // Callbacks arrive in the main context that is the thread default at this point, with
        // `this` as their data. The object must therefore stay at one address until it is
        // unregistered.
        registro_ =
            g_dbus_connection_register_object(conexao_, "/org/freedesktop/FileManager1",
                                              no->interfaces[0], &TABELA, this, nullptr, nullptr);
        // The registration holds its own reference to the interface description, so the parsed XML
        // can be released here.
        g_dbus_node_info_unref(no);
        GVariant* r = g_dbus_connection_call_sync(
            conexao_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.FileManager1", 4u), nullptr,
            G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        if (r) g_variant_unref(r);
    }

    // Unregisters first, so that no later call can reach ao_chamar with a destroyed object.
    // Closing the connection then makes the bus drop the name, and the next test can claim it.
    ~GerenciadorFalso() {
        g_dbus_connection_unregister_object(conexao_, registro_);
        g_dbus_connection_close_sync(conexao_, nullptr, nullptr);
        g_object_unref(conexao_);
        // The bus must have seen the name go before the next test asks for it.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }

    // Calls in order of arrival, including the ones answered with an error. It fills only while
    // the main context is being turned.
    std::vector<Chamada> chamadas;

private:
    // Records the call before answering it, so a refused call still shows up in `chamadas`. Each
    // invocation gets exactly one reply, because either return function consumes it.
    static void ao_chamar(GDBusConnection*, const char*, const char*, const char*,
                          const char* metodo, GVariant* parametros,
                          GDBusMethodInvocation* invocacao, gpointer dados) {
        auto* g = static_cast<GerenciadorFalso*>(dados);
        Chamada c{metodo, {}, {}};
        GVariantIter* uris = nullptr;
        const char* inicio = nullptr;
        const char* uri = nullptr;
        // "as" hands over an iterator that must be freed here, while "&s" only lends pointers into
        // `parametros`. The strings are therefore copied into the Chamada.
        g_variant_get(parametros, "(as&s)", &uris, &inicio);
        while (g_variant_iter_next(uris, "&s", &uri)) c.uris.emplace_back(uri);
        g_variant_iter_free(uris);
        c.inicio = inicio;
        g->chamadas.push_back(std::move(c));
        if (g->falhar_) {
            g_dbus_method_invocation_return_dbus_error(
                invocacao, "org.freedesktop.DBus.Error.Failed", "no window");
        } else {
            // Null stands for an empty result, which fits the XML above: neither method declares
            // an output argument.
            g_dbus_method_invocation_return_value(invocacao, nullptr);
        }
    }

    bool falhar_;
    GDBusConnection* conexao_ = nullptr;
    guint registro_ = 0;
};

class SistemaLinuxTest : public testing::Test {
protected:
    // GIO reads these the first time a default handler is looked up: set before any test runs.
    static void SetUpTestSuite() {
        // The process id keeps two runs at the same time out of each other's tree.
        raiz_ = new fs::path(fs::temp_directory_path() /
                             ("ulvane-sistema-" + std::to_string(::getpid())));
        fs::create_directories(*raiz_ / "dados/applications");
        fs::create_directories(*raiz_ / "config");
        fs::create_directories(*raiz_ / "sistema");
        const auto registrar = *raiz_ / "registrar";
        // The script writes the argument count and then one argument per line. It writes to a
        // temporary name and renames it, so once `recebido` exists its content is complete.
        // Started with the single argument "/a b", it leaves the lines "1" and "/a b".
        std::ofstream(registrar) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" +
                                        (*raiz_ / "recebido.tmp").string() + "\"\nmv \"" +
                                        (*raiz_ / "recebido.tmp").string() + "\" \"" +
                                        (*raiz_ / "recebido").string() + "\"\n";
        fs::permissions(registrar, fs::perms::owner_all);
        // Claims folders and https only, so an address of another scheme has no handler in this
        // tree. %u takes one item per launch, which is why the tests expect a count of 1.
        std::ofstream(*raiz_ / "dados/applications/registro.desktop")
            << "[Desktop Entry]\nType=Application\nName=Registro\nExec=" << registrar.string()
            << " %u\nMimeType=inode/directory;x-scheme-handler/https;\n";
        std::ofstream(*raiz_ / "config/mimeapps.list")
            << "[Default Applications]\ninode/directory=registro.desktop\n"
               "x-scheme-handler/https=registro.desktop\n";
        g_setenv("XDG_DATA_HOME", (*raiz_ / "dados").c_str(), TRUE);
        g_setenv("XDG_CONFIG_HOME", (*raiz_ / "config").c_str(), TRUE);
        // The system-wide lists point to an empty folder, so handlers installed on the machine
        // take no part in the lookup.
        g_setenv("XDG_DATA_DIRS", (*raiz_ / "sistema").c_str(), TRUE);
        g_setenv("XDG_CONFIG_DIRS", (*raiz_ / "sistema").c_str(), TRUE);
    }

    static void TearDownTestSuite() {
        fs::remove_all(*raiz_);
        delete raiz_;
    }

    void SetUp() override {
        // A record left by the previous test would end the next wait at once and be taken for this
        // test's own.
        fs::remove(*raiz_ / "recebido");
        // Both names carry quotes, spaces and shell syntax. If a shell ever parsed the path,
        // $(touch invadido) would create a file that the tests look for.
        pasta_ = *raiz_ / "Área de \"Trabalho\" $(touch invadido) ; 'x'";
        fs::create_directories(pasta_);
        arquivo_ = pasta_ / "relatório `id`.txt";
        std::ofstream(arquivo_) << "r";
    }

    // Needs an absolute path, since GLib gives no URI for a relative one. The URI string comes
    // from GLib's allocator and is released with g_free after the copy.
    static std::string uri(const fs::path& p) {
        char* u = g_filename_to_uri(p.c_str(), nullptr, nullptr);
        std::string s(u);
        g_free(u);
        return s;
    }

    static bool barramento() { return g_getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr; }

    // The handler runs on its own; give the main loop its turn while waiting for its record.
    std::vector<std::string> argumentos_recebidos() {
        // Returns the record's lines, the count first, or an empty vector when nothing arrives in
        // time. The caller's comparison then fails instead of the run hanging.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(*raiz_ / "recebido") && std::chrono::steady_clock::now() < fim) {
            g_main_context_iteration(nullptr, FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream f(*raiz_ / "recebido");
        std::vector<std::string> linhas;
        for (std::string l; std::getline(f, l);) linhas.push_back(l);
        return linhas;
    }

    template <typename Condicao>
    void girar_ate(Condicao condicao) {
        // Gives up quietly at the deadline, so a caller has to check the condition again
        // afterwards.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condicao() && std::chrono::steady_clock::now() < fim) {
            g_main_context_iteration(nullptr, FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Shared by the whole suite: created in SetUpTestSuite and freed in TearDownTestSuite.
    static inline fs::path* raiz_ = nullptr;
    fs::path pasta_;
    fs::path arquivo_;
    // Built anew for each test. The fixture object is constructed after SetUpTestSuite, so the
    // environment is already in place by then.
    std::unique_ptr<nucleo::Sistema> sistema_ = janela::sistema_do_linux();
};

TEST_F(SistemaLinuxTest, GerenciadorMostraOArquivoSelecionadoEAPasta) {
    if (!barramento())
        GTEST_SKIP() << "needs a session bus (ctest runs this under dbus-run-session)";
    GerenciadorFalso gerenciador(false);
    ASSERT_TRUE(sistema_->mostrar_arquivo(arquivo_.string()).has_value());
    ASSERT_TRUE(sistema_->abrir_pasta(pasta_.string()).has_value());
    // The requests may have returned before the fake has seen them, because its callback runs only
    // when the main context turns.
    girar_ate([&] { return gerenciador.chamadas.size() == 2; });
    ASSERT_EQ(gerenciador.chamadas.size(), 2u);
    EXPECT_EQ(gerenciador.chamadas[0].metodo, "ShowItems");
    EXPECT_EQ(gerenciador.chamadas[0].uris, std::vector<std::string>{uri(arquivo_)});
    EXPECT_EQ(gerenciador.chamadas[1].metodo, "ShowFolders");
    EXPECT_EQ(gerenciador.chamadas[1].uris, std::vector<std::string>{uri(pasta_)});
    // No record means that the default handler was not started as well: the file manager's answer
    // was enough.
    EXPECT_FALSE(fs::exists(*raiz_ / "recebido"));
    EXPECT_FALSE(fs::exists("invadido"));
}

TEST_F(SistemaLinuxTest, GerenciadorQueFalhaDaLugarAPastaPeloPadrao) {
    if (!barramento())
        GTEST_SKIP() << "needs a session bus (ctest runs this under dbus-run-session)";
    GerenciadorFalso gerenciador(true);
    // Success is expected although the manager answers with an error. What matters is that the
    // folder then reaches the default handler.
    ASSERT_TRUE(sistema_->mostrar_arquivo(arquivo_.string()).has_value());
    // The file itself is never handed to anything that could open or run it: only its folder,
    // which GIO gives a handler of local files as its path, in one argument.
    EXPECT_EQ(argumentos_recebidos(), (std::vector<std::string>{"1", pasta_.string()}));
}

TEST_F(SistemaLinuxTest, SemGerenciadorAPastaAbrePeloPadraoComoUmaSoUri) {
    // No GerenciadorFalso is created here, so the folder has to arrive through the default
    // handler. This is also why the test does not ask for a session bus.
    ASSERT_TRUE(sistema_->abrir_pasta(pasta_.string()).has_value());
    EXPECT_EQ(argumentos_recebidos(), (std::vector<std::string>{"1", pasta_.string()}));
    // Without this the second wait would find the first record and pass without a second launch.
    fs::remove(*raiz_ / "recebido");
    ASSERT_TRUE(sistema_->mostrar_arquivo(arquivo_.string()).has_value());
    EXPECT_EQ(argumentos_recebidos(), (std::vector<std::string>{"1", pasta_.string()}));
    EXPECT_FALSE(fs::exists("invadido"));
    EXPECT_FALSE(fs::exists(pasta_ / "invadido"));
}

TEST_F(SistemaLinuxTest, EnderecoVaiAoNavegadorComoUmArgumento) {
    // The &, $( ) and # would split, expand or cut the address in a shell. It has to arrive whole,
    // as the one argument after the count.
    const std::string url = "https://ulvane.example/trasmov?a=b%20c&d=$(id)#x";
    ASSERT_TRUE(sistema_->abrir_endereco(url).has_value());
    EXPECT_EQ(argumentos_recebidos(), (std::vector<std::string>{"1", url}));
}

TEST_F(SistemaLinuxTest, SemQuemAbraOErroEOTextoDoSistema) {
    // No entry of the suite's tree claims ftp, so the lookup finds nobody and the error must carry
    // some text.
    const auto r = sistema_->abrir_endereco("ftp://ulvane.example/");
    ASSERT_FALSE(r.has_value());
    EXPECT_FALSE(r.error().empty());
    EXPECT_FALSE(sistema_->abrir_pasta("relativo/sem/raiz").has_value());
}

}  // namespace
