#include "janela/dialogo.hpp"

#include <memory>

namespace janela {

namespace {

struct Aberto {
    GtkFileChooserNative* dialogo;
    Plataforma::Escolhido escolhido;
};

void ao_responder(GtkNativeDialog* dialogo, gint resposta, gpointer dados) {
    std::unique_ptr<Aberto> aberto(static_cast<Aberto*>(dados));
    std::vector<std::string> caminhos;
    if (resposta == GTK_RESPONSE_ACCEPT) {
        GSList* nomes = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialogo));
        bool texto_valido = true;
        for (GSList* n = nomes; n; n = n->next) {
            const auto* nome = static_cast<const char*>(n->data);
            // The page and the engine take paths as UTF-8 text; a name that is not cannot travel.
            texto_valido = texto_valido && g_utf8_validate(nome, -1, nullptr);
            caminhos.emplace_back(nome);
        }
        g_slist_free_full(nomes, g_free);
        if (!texto_valido) {
            caminhos.clear();
            aberto->escolhido(
                std::unexpected(std::string("o caminho escolhido não é texto UTF-8")));
            g_object_unref(dialogo);
            return;
        }
    }
    aberto->escolhido(std::move(caminhos));
    g_object_unref(dialogo);
}

}  // namespace

void mostrar_dialogo(GtkWindow* janela, const OpcoesDoDialogo& opcoes,
                     Plataforma::Escolhido escolhido) {
    const GtkFileChooserAction acao = opcoes.salvar  ? GTK_FILE_CHOOSER_ACTION_SAVE
                                      : opcoes.pasta ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                     : GTK_FILE_CHOOSER_ACTION_OPEN;
    // No button texts of ours: GTK's own, in the desktop's language.
    GtkFileChooserNative* dialogo = gtk_file_chooser_native_new(
        opcoes.titulo.empty() ? nullptr : opcoes.titulo.c_str(), janela, acao, nullptr, nullptr);
    auto* seletor = GTK_FILE_CHOOSER(dialogo);
    gtk_file_chooser_set_local_only(seletor, TRUE);
    gtk_file_chooser_set_select_multiple(seletor, opcoes.multiplos);
    if (opcoes.salvar) gtk_file_chooser_set_do_overwrite_confirmation(seletor, TRUE);
    // GTK would open on "Recent", which lists files and no folder to choose.
    gtk_file_chooser_set_current_folder(seletor, g_get_home_dir());
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialogo), TRUE);
    auto* aberto = new Aberto{dialogo, std::move(escolhido)};
    g_signal_connect(dialogo, "response", G_CALLBACK(ao_responder), aberto);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialogo));
}

}  // namespace janela
