/*
 * Opens folders, files' locations and web addresses through the desktop. For folders and files it
 * first looks on the session bus for a file manager and sends it the request without waiting for
 * the outcome; otherwise, or if that request later fails, it opens the folder with the default
 * application. Addresses go straight to the default application. A failure to build a URI or in a
 * direct launch returns as text, but one after the request is sent does not reach the caller.
 */
#include "janela/sistema_linux.hpp"

#include <gio/gio.h>

#include <string>

namespace janela {

namespace {

// Serves as both the bus name and the interface name in the call.
constexpr const char* GERENCIADOR = "org.freedesktop.FileManager1";
constexpr const char* OBJETO = "/org/freedesktop/FileManager1";

// Owns the error a GLib call may fill in and frees it on every way out. texto() copies the
// message, so the result outlives the error.
struct ErroG {
    GError* erro = nullptr;
    ~ErroG() { g_clear_error(&erro); }
    std::string texto() const { return erro ? erro->message : "erro desconhecido"; }
};

// GLib accepts only an absolute path here and reports an error for others. The text it returns is
// copied and then freed.
std::expected<std::string, std::string> uri_de(const rezudiz::plataforma::Caminho& caminho) {
    ErroG e;
    char* uri = g_filename_to_uri(caminho.c_str(), nullptr, &e.erro);
    if (!uri) return std::unexpected(e.texto());
    std::string texto(uri);
    g_free(uri);
    return texto;
}

std::expected<void, std::string> abrir_com_o_padrao(const std::string& uri) {
    ErroG e;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &e.erro)) {
        return std::unexpected(e.texto());
    }
    return {};
}

// On the session bus now, or startable by it.
GDBusConnection* barramento_com_gerenciador() {
    // The returned connection carries a reference that passes to the caller on success, which must
    // release it; the failure path releases it here.
    GDBusConnection* barramento = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!barramento) return nullptr;
    for (const char* metodo : {"NameHasOwner", "ListActivatableNames"}) {
        const bool pergunta_pelo_nome = std::string_view(metodo) == "NameHasOwner";
        // Each question blocks for at most 2000 ms, so the pair can hold the caller for about 4
        // seconds. A failed question only moves on to the next one.
        GVariant* resposta = g_dbus_connection_call_sync(
            barramento, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            metodo, pergunta_pelo_nome ? g_variant_new("(s)", GERENCIADOR) : nullptr, nullptr,
            G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
        if (!resposta) continue;
        bool achou = false;
        if (pergunta_pelo_nome) {
            gboolean tem_dono = FALSE;
            g_variant_get(resposta, "(b)", &tem_dono);
            achou = tem_dono;
        } else {
            GVariantIter* nomes = nullptr;
            const char* nome = nullptr;
            g_variant_get(resposta, "(as)", &nomes);
            // "&s" lends each name from inside the reply instead of copying it, so the reply must
            // be released only after the loop.
            while (!achou && g_variant_iter_next(nomes, "&s", &nome)) {
                achou = std::string_view(nome) == GERENCIADOR;
            }
            g_variant_iter_free(nomes);
        }
        g_variant_unref(resposta);
        if (achou) return barramento;
    }
    g_object_unref(barramento);
    return nullptr;
}

// The file manager answers after it has opened its window; the page is not kept waiting for
// that. Should it fail, the folder opens the plain way.
void ao_responder_gerenciador(GObject* barramento, GAsyncResult* resultado, gpointer dados) {
    // Takes over the string allocated in pedir_ao_gerenciador(), so it is freed whether the
    // request succeeded or not.
    std::unique_ptr<std::string> pasta(static_cast<std::string*>(dados));
    GVariant* resposta =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(barramento), resultado, nullptr);
    if (resposta) {
        g_variant_unref(resposta);
    } else {
        (void)abrir_com_o_padrao(*pasta);
    }
}

void pedir_ao_gerenciador(GDBusConnection* barramento, const char* metodo, const std::string& uri,
                          const std::string& pasta_de_reserva) {
    const char* uris[] = {uri.c_str(), nullptr};
    // The variant copies the URIs, so the local array may go once this returns. The pending call
    // also keeps the connection alive, which lets mostrar() release its reference at once.
    g_dbus_connection_call(barramento, GERENCIADOR, OBJETO, GERENCIADOR, metodo,
                           g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                           nullptr, ao_responder_gerenciador, new std::string(pasta_de_reserva));
}

// For "/a/b.txt" this gives "/a".
rezudiz::plataforma::Caminho pasta_de(const rezudiz::plataforma::Caminho& arquivo) {
    char* pasta = g_path_get_dirname(arquivo.c_str());
    rezudiz::plataforma::Caminho resultado(pasta);
    g_free(pasta);
    return resultado;
}

class SistemaLinux final : public nucleo::Sistema {
public:
    std::expected<void, std::string> abrir_pasta(
        const rezudiz::plataforma::Caminho& pasta) override {
        auto uri = uri_de(pasta);
        if (!uri) return std::unexpected(uri.error());
        // The folder is its own fallback, so the same URI serves as both the item to show and the
        // place to open.
        return mostrar("ShowFolders", *uri, *uri);
    }

    std::expected<void, std::string> mostrar_arquivo(
        const rezudiz::plataforma::Caminho& arquivo) override {
        auto uri = uri_de(arquivo);
        auto pasta = uri_de(pasta_de(arquivo));
        if (!uri) return std::unexpected(uri.error());
        if (!pasta) return std::unexpected(pasta.error());
        // The fallback is the parent folder: without a file manager the folder opens, with the
        // file not pointed out, rather than the file being launched.
        return mostrar("ShowItems", *uri, *pasta);
    }

    std::expected<void, std::string> abrir_endereco(std::string_view url) override {
        // The copy supplies the terminating zero that the C call needs and a string_view does not
        // promise.
        return abrir_com_o_padrao(std::string(url));
    }

private:
    // Success through the file manager means only that the request was sent;
    // ao_responder_gerenciador() deals with a later failure.
    static std::expected<void, std::string> mostrar(const char* metodo, const std::string& uri,
                                                    const std::string& pasta) {
        if (GDBusConnection* barramento = barramento_com_gerenciador()) {
            pedir_ao_gerenciador(barramento, metodo, uri, pasta);
            g_object_unref(barramento);
            return {};
        }
        return abrir_com_o_padrao(pasta);
    }
};

}  // namespace

std::unique_ptr<nucleo::Sistema> sistema_do_linux() { return std::make_unique<SistemaLinux>(); }

}  // namespace janela
