#include "janela/dialogo.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace janela {

struct Dialogos::Aberto {
    Dialogos* dono;
    GtkFileChooserNative* dialogo;
    Plataforma::Escolhido escolhido;
    gulong resposta;  // the handler of its "response"
};

namespace {

// The chosen paths, or why they cannot travel.
std::expected<std::vector<std::string>, std::string> escolha(GtkFileChooser* seletor) {
    std::vector<std::string> caminhos;
    GSList* nomes = gtk_file_chooser_get_filenames(seletor);
    bool texto_valido = true;
    for (GSList* n = nomes; n; n = n->next) {
        const auto* nome = static_cast<const char*>(n->data);
        // The page and the engine take paths as UTF-8 text; a name that is not cannot travel.
        texto_valido = texto_valido && g_utf8_validate(nome, -1, nullptr);
        caminhos.emplace_back(nome);
    }
    g_slist_free_full(nomes, g_free);
    if (!texto_valido) return std::unexpected(std::string("o caminho escolhido não é texto UTF-8"));
    return caminhos;
}

}  // namespace

void Dialogos::ao_responder(GtkNativeDialog*, gint resposta, gpointer dados) {
    auto* aberto = static_cast<Aberto*>(dados);
    aberto->dono->responder(aberto, resposta);
}

// Answers the page once and lets the dialog go.
void Dialogos::responder(Aberto* aberto, gint resposta) {
    auto it = std::find_if(abertos_.begin(), abertos_.end(),
                           [&](const auto& a) { return a.get() == aberto; });
    if (it == abertos_.end()) return;
    std::unique_ptr<Aberto> fechado = std::move(*it);
    abertos_.erase(it);
    g_signal_handler_disconnect(fechado->dialogo, fechado->resposta);
    auto* nativo = GTK_NATIVE_DIALOG(fechado->dialogo);
    std::expected<std::vector<std::string>, std::string> escolhido = std::vector<std::string>{};
    if (resposta == GTK_RESPONSE_ACCEPT) escolhido = escolha(GTK_FILE_CHOOSER(fechado->dialogo));
    gtk_native_dialog_destroy(nativo);
    g_object_unref(fechado->dialogo);
    fechado->escolhido(std::move(escolhido));
}

void Dialogos::mostrar(const OpcoesDoDialogo& opcoes, Plataforma::Escolhido escolhido) {
    const GtkFileChooserAction acao = opcoes.salvar  ? GTK_FILE_CHOOSER_ACTION_SAVE
                                      : opcoes.pasta ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                     : GTK_FILE_CHOOSER_ACTION_OPEN;
    // No button texts of ours: GTK's own, in the desktop's language.
    GtkFileChooserNative* dialogo = gtk_file_chooser_native_new(
        opcoes.titulo.empty() ? nullptr : opcoes.titulo.c_str(), janela_, acao, nullptr, nullptr);
    auto* seletor = GTK_FILE_CHOOSER(dialogo);
    gtk_file_chooser_set_local_only(seletor, TRUE);
    gtk_file_chooser_set_select_multiple(seletor, opcoes.multiplos);
    if (opcoes.salvar) gtk_file_chooser_set_do_overwrite_confirmation(seletor, TRUE);
    // GTK would open on "Recent", which lists files and no folder to choose.
    gtk_file_chooser_set_current_folder(seletor, g_get_home_dir());
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialogo), TRUE);
    auto aberto = std::make_unique<Aberto>(Aberto{this, dialogo, std::move(escolhido), 0});
    aberto->resposta =
        g_signal_connect(dialogo, "response", G_CALLBACK(ao_responder), aberto.get());
    abertos_.push_back(std::move(aberto));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialogo));
}

Dialogos::Dialogos(GtkWindow* janela) : janela_(janela) {}

Dialogos::~Dialogos() { fechar_todos(); }

void Dialogos::fechar_todos() {
    while (!abertos_.empty()) responder(abertos_.back().get(), GTK_RESPONSE_CANCEL);
}

}  // namespace janela
