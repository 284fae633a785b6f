#include "janela/janela.hpp"

#include <string>
#include <vector>

#include "janela/dialogo.hpp"
#include "janela/esquema.hpp"
#include "nucleo/inicio.hpp"
#include "ponte_embutida.hpp"
#include "rezudiz/idioma.hpp"

namespace janela {

namespace {

constexpr const char* CANAL = "ulvane";

// The only script the program ever hands the web view besides the page itself: a fixed function
// that passes each message, as a string argument, to the receiver the bridge script installed.
constexpr const char* ENTREGA = "for (let i = 0; i < n; i++) window.__ULVANE_RECEBER__(ms[i]);";

WebKitSettings* configuracoes() {
    WebKitSettings* s = webkit_settings_new();
    webkit_settings_set_enable_javascript(s, TRUE);
    webkit_settings_set_javascript_can_open_windows_automatically(s, FALSE);
    webkit_settings_set_enable_developer_extras(s, FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(s, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(s, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(s, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(s, FALSE);
    return s;
}

void injetar_ponte(WebKitUserContentManager* conteudo, const contexto::Contexto& contexto) {
    // Only the top document of the program's own origin gets the bridge.
    const std::string origem = std::string(contexto.configuracao.origem) + "/*";
    const char* permitidos[] = {origem.c_str(), nullptr};
    WebKitUserScript* script =
        webkit_user_script_new(embutidos::ponte_injetada, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, permitidos, nullptr);
    webkit_user_content_manager_add_script(conteudo, script);
    webkit_user_script_unref(script);
}

// The page takes its language from navigator.language, unless the user chose one on the page.
// Left alone, WebKitGTK makes it from the C library's LC_CTYPE locale only: "C" when the user's
// locale is not installed, and blind to LANGUAGE and LC_MESSAGES. The page must start in the
// language the program started in (ULVANE_TRASMOV_IDIOMA, or else the user's first preferred
// language), followed by the user's preferred languages, as on Windows.
void preferir_idiomas(WebKitWebContext* contexto, const std::string& idioma_inicial) {
    auto idiomas = nucleo::idiomas_do_usuario();
    // The user's own tag says more (de-AT rather than de) when it names the same language.
    if (!idioma_inicial.empty() &&
        (idiomas.empty() || rezudiz::idioma::escolher_idioma(idiomas.front()) != idioma_inicial)) {
        idiomas.insert(idiomas.begin(), idioma_inicial);
    }
    if (idiomas.empty()) return;
    std::vector<const char*> lista;
    for (const auto& idioma : idiomas) lista.push_back(idioma.c_str());
    lista.push_back(nullptr);
    webkit_web_context_set_preferred_languages(contexto, lista.data());
}

// The page is granted no message boxes: alert, confirm and prompt return at once as dismissed
// (nothing, false, null) and nothing is shown. A page that asks before it is left is left: there
// is nobody to ask.
gboolean sem_caixas_de_mensagem(WebKitWebView*, WebKitScriptDialog* dialogo, gpointer) {
    if (webkit_script_dialog_get_dialog_type(dialogo) ==
        WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
        webkit_script_dialog_confirm_set_confirmed(dialogo, TRUE);
    }
    return TRUE;
}

gboolean sem_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
    return TRUE;
}

// No new windows: the page opens none, and nothing else may.
GtkWidget* sem_nova_vista(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

gboolean negar_permissao(WebKitWebView*, WebKitPermissionRequest* pedido, gpointer) {
    webkit_permission_request_deny(pedido);
    return TRUE;
}

void cancelar_download(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
}

void aplicar_icone(GtkWindow* janela, const nucleo::IconeRgba& icone) {
    auto* bytes = g_bytes_new(icone.rgba.data(), icone.rgba.size());
    GdkPixbuf* imagem = gdk_pixbuf_new_from_bytes(
        bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icone.largura),
        static_cast<int>(icone.altura), static_cast<int>(icone.largura) * 4);
    gtk_window_set_icon(janela, imagem);
    g_object_unref(imagem);
    g_bytes_unref(bytes);
}

}  // namespace

Janela::Janela(const contexto::Contexto& contexto, std::shared_ptr<FilaParaAPagina> fila,
               std::function<void()> ao_fechar, OpcoesDaJanela opcoes)
    : contexto_(contexto),
      configuracao_(contexto.configuracao.janelas.front()),
      ao_fechar_(std::move(ao_fechar)),
      ponte_(contexto, configuracao_.rotulo, *this, std::move(fila)) {
    contexto_web_ = webkit_web_context_new();
    preferir_idiomas(contexto_web_, opcoes.idioma);
    registrar_esquema(contexto_web_, contexto_);
    g_signal_connect(contexto_web_, "download-started", G_CALLBACK(cancelar_download), nullptr);

    conteudo_ = webkit_user_content_manager_new();
    injetar_ponte(conteudo_, contexto_);
    // Connected before the handler is registered, so no message can slip past.
    g_signal_connect(conteudo_, (std::string("script-message-received::") + CANAL).c_str(),
                     G_CALLBACK(ao_receber_mensagem), this);
    webkit_user_content_manager_register_script_message_handler(conteudo_, CANAL);

    WebKitSettings* settings = configuracoes();
    vista_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto_web_,
                                          "user-content-manager", conteudo_, "settings", settings,
                                          "is-controlled-by-automation",
                                          opcoes.controlada_por_automacao, nullptr));
    g_object_unref(settings);
    g_signal_connect(vista_, "decide-policy", G_CALLBACK(ao_decidir), this);
    g_signal_connect(vista_, "create", G_CALLBACK(sem_nova_vista), nullptr);
    g_signal_connect(vista_, "context-menu", G_CALLBACK(sem_menu), nullptr);
    g_signal_connect(vista_, "permission-request", G_CALLBACK(negar_permissao), nullptr);
    g_signal_connect(vista_, "script-dialog", G_CALLBACK(sem_caixas_de_mensagem), nullptr);
    g_signal_connect(vista_, "load-changed", G_CALLBACK(ao_carregar), this);
    g_signal_connect(vista_, "web-process-terminated", G_CALLBACK(ao_terminar_processo), this);
    g_signal_connect_swapped(vista_, "close", G_CALLBACK(+[](Janela* j) { j->fechar(); }), this);
    // Files dropped on the window are not the page's business: no drop target at all, so a
    // dropped file can never make the view navigate to it.
    gtk_drag_dest_unset(GTK_WIDGET(vista_));

    janela_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* janela = GTK_WINDOW(janela_);
    const std::string titulo(configuracao_.titulo);
    gtk_window_set_title(janela, titulo.c_str());
    gtk_window_set_decorated(janela, configuracao_.moldura_do_sistema);
    gtk_window_set_resizable(janela, configuracao_.redimensionavel);
    gtk_window_set_default_size(janela, configuracao_.largura, configuracao_.altura);
    GdkGeometry minimo{};
    minimo.min_width = configuracao_.largura_minima;
    minimo.min_height = configuracao_.altura_minima;
    gtk_window_set_geometry_hints(janela, nullptr, &minimo, GDK_HINT_MIN_SIZE);
    if (configuracao_.centralizada) gtk_window_set_position(janela, GTK_WIN_POS_CENTER);
    if (contexto_.icone) aplicar_icone(janela, *contexto_.icone);
    g_signal_connect(janela_, "delete-event", G_CALLBACK(ao_pedir_fechamento), this);

    moldura_ = std::make_unique<Moldura>(janela, GTK_WIDGET(vista_));
    dialogos_ = std::make_unique<Dialogos>(janela);
}

Janela::~Janela() {
    dialogos_.reset();
    if (janela_) gtk_widget_destroy(janela_);
    g_clear_object(&conteudo_);
    g_clear_object(&contexto_web_);
}

void Janela::abrir() {
    // The load is asked for before the window is shown: the page's first paint then comes some
    // 30 ms sooner (scripts/bancada/janela). Nothing the page sends is read before the main loop
    // runs, so the order loses nothing.
    const std::string endereco =
        std::string(contexto_.configuracao.origem) + "/" + std::string(configuracao_.conteudo);
    webkit_web_view_load_uri(vista_, endereco.c_str());
    gtk_widget_show_all(janela_);
    gtk_widget_grab_focus(GTK_WIDGET(vista_));
}

// The close blocks the main loop while it stops the jobs that write: the request to hide is sent
// to the display now, or it would wait in the output buffer and leave the window on screen,
// frozen, for as long as the jobs take.
void Janela::esconder() {
    gtk_widget_hide(janela_);
    gdk_display_flush(gtk_widget_get_display(janela_));
}

void Janela::minimizar() { gtk_window_iconify(janela()); }

void Janela::alternar_maximizar() {
    if (gtk_window_is_maximized(janela())) {
        gtk_window_unmaximize(janela());
    } else {
        gtk_window_maximize(janela());
    }
}

// Not through the window's delete event: GTK drops that while a modal dialog holds the input,
// and a SIGTERM with the folder picker open would be lost.
void Janela::fechar() {
    dialogos_->fechar_todos();
    pedir_fechamento();
}

void Janela::arrastar() { moldura_->arrastar(); }

void Janela::escolher(const OpcoesDoDialogo& opcoes, Escolhido escolhido) {
    dialogos_->mostrar(opcoes, std::move(escolhido));
}

void Janela::entregar(std::vector<std::string> mensagens) {
    // Arguments may only be numbers, strings and dictionaries: the list goes as {"0": ..., ...}.
    GVariantBuilder textos;
    g_variant_builder_init(&textos, G_VARIANT_TYPE("a{sv}"));
    for (std::size_t i = 0; i < mensagens.size(); ++i) {
        g_variant_builder_add(&textos, "{sv}", std::to_string(i).c_str(),
                              g_variant_new_string(mensagens[i].c_str()));
    }
    GVariantBuilder argumentos;
    g_variant_builder_init(&argumentos, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&argumentos, "{sv}", "n",
                          g_variant_new_int64(static_cast<gint64>(mensagens.size())));
    g_variant_builder_add(&argumentos, "{sv}", "ms", g_variant_builder_end(&textos));
    webkit_web_view_call_async_javascript_function(vista_, ENTREGA, -1,
                                                   g_variant_builder_end(&argumentos), nullptr,
                                                   nullptr, nullptr, nullptr, nullptr);
}

gboolean Janela::ao_pedir_fechamento(GtkWidget*, GdkEvent*, gpointer dados) {
    static_cast<Janela*>(dados)->fechar();
    return TRUE;  // the owner decides when the window goes
}

void Janela::pedir_fechamento() {
    if (fechando_) return;
    fechando_ = true;
    ponte_.encerrar();
    ao_fechar_();
}

void Janela::ao_receber_mensagem(WebKitUserContentManager*, WebKitJavascriptResult* resultado,
                                 gpointer dados) {
    auto* j = static_cast<Janela*>(dados);
    JSCValue* valor = webkit_javascript_result_get_js_value(resultado);
    if (!jsc_value_is_string(valor)) return;
    char* texto = jsc_value_to_string(valor);
    const char* endereco = webkit_web_view_get_uri(j->vista_);
    j->ponte_.receber(texto, endereco ? endereco : "");
    g_free(texto);
    // A short command has answered already: deliver now rather than a turn of the loop later.
    j->ponte_.drenar();
}

gboolean Janela::ao_decidir(WebKitWebView*, WebKitPolicyDecision* decisao,
                            WebKitPolicyDecisionType tipo, gpointer dados) {
    auto* j = static_cast<Janela*>(dados);
    switch (tipo) {
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
            auto* acao = webkit_navigation_policy_decision_get_navigation_action(
                WEBKIT_NAVIGATION_POLICY_DECISION(decisao));
            const char* destino =
                webkit_uri_request_get_uri(webkit_navigation_action_get_request(acao));
            // Any frame, any way: only the program's own pages are ever shown.
            if (destino && da_origem(destino, j->contexto_.configuracao.origem)) {
                webkit_policy_decision_use(decisao);
            } else {
                webkit_policy_decision_ignore(decisao);
            }
            return TRUE;
        }
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            webkit_policy_decision_ignore(decisao);
            return TRUE;
        case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
            // Nothing is ever downloaded.
            if (!webkit_response_policy_decision_is_mime_type_supported(
                    WEBKIT_RESPONSE_POLICY_DECISION(decisao))) {
                webkit_policy_decision_ignore(decisao);
                return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

void Janela::ao_carregar(WebKitWebView*, WebKitLoadEvent evento, gpointer dados) {
    if (evento == WEBKIT_LOAD_COMMITTED) static_cast<Janela*>(dados)->ponte_.novo_documento();
}

// Without its page the window is useless: it closes, which stops the running jobs the same way
// the close button does, and the owner reports why.
void Janela::ao_terminar_processo(WebKitWebView*, WebKitWebProcessTerminationReason motivo,
                                  gpointer dados) {
    auto* j = static_cast<Janela*>(dados);
    j->falha_ = motivo == WEBKIT_WEB_PROCESS_CRASHED ? "o processo da página falhou"
                : motivo == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                    ? "o processo da página excedeu o limite de memória"
                    : "o processo da página foi encerrado";
    j->fechar();
}

}  // namespace janela
