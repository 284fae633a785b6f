// The window `main`: a GTK window without system decorations around one web view that shows the
// embedded page under the program's own scheme, with the bridge script injected at document start.
// Every GTK and WebKit call happens on the main loop.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contexto/configuracao.hpp"
#include "janela/dialogo.hpp"
#include "janela/moldura.hpp"
#include "janela/ponte.hpp"

namespace janela {

struct OpcoesDaJanela {
    // Test builds only: lets WebKitWebDriver drive the window.
    bool controlada_por_automacao = false;
    // The language code the program started in: the page's first preferred language, so that
    // the page starts in it unless the user chose another one on the page.
    std::string idioma;
};

class Janela final : public Plataforma {
public:
    // `ao_fechar` runs on the main loop when the window is asked to close (its button, the page,
    // the window manager); it decides what happens next.
    Janela(const contexto::Contexto& contexto, std::shared_ptr<FilaParaAPagina> fila,
           std::function<void()> ao_fechar, OpcoesDaJanela opcoes = {});
    ~Janela() override;
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;

    Ponte& ponte() { return ponte_; }
    WebKitWebView* vista() { return vista_; }
    WebKitWebContext* contexto_web() { return contexto_web_; }
    GtkWindow* janela() { return GTK_WINDOW(janela_); }

    // Shows the window and loads the entry document.
    void abrir();
    void esconder();

    // Why the window closed on its own (its page's process ended), if it did.
    const std::optional<std::string>& falha() const { return falha_; }

    void minimizar() override;
    void alternar_maximizar() override;
    // As the window's close button does, open dialogs and all: they are closed first.
    void fechar() override;
    void arrastar() override;
    void escolher(const OpcoesDoDialogo& opcoes, Escolhido escolhido) override;
    void entregar(std::vector<std::string> mensagens) override;

private:
    static gboolean ao_pedir_fechamento(GtkWidget*, GdkEvent*, gpointer dados);
    void pedir_fechamento();
    static void ao_receber_mensagem(WebKitUserContentManager*, WebKitJavascriptResult* resultado,
                                    gpointer dados);
    static gboolean ao_decidir(WebKitWebView*, WebKitPolicyDecision* decisao,
                               WebKitPolicyDecisionType tipo, gpointer dados);
    static void ao_carregar(WebKitWebView*, WebKitLoadEvent evento, gpointer dados);
    static void ao_terminar_processo(WebKitWebView*, WebKitWebProcessTerminationReason motivo,
                                     gpointer dados);

    const contexto::Contexto& contexto_;
    const contexto::ConfiguracaoDaJanela& configuracao_;
    std::function<void()> ao_fechar_;
    WebKitWebContext* contexto_web_ = nullptr;
    WebKitUserContentManager* conteudo_ = nullptr;
    WebKitWebView* vista_ = nullptr;
    GtkWidget* janela_ = nullptr;
    std::unique_ptr<Moldura> moldura_;
    std::unique_ptr<Dialogos> dialogos_;
    Ponte ponte_;
    bool fechando_ = false;
    std::optional<std::string> falha_;
};

}  // namespace janela
