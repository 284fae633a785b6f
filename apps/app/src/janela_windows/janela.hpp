// The window `main` on Windows: a Win32 window without the system title bar, resizable from its
// edges, with one WebView2 controller over its client area that shows the embedded page under
// the program's own origin, with the bridge script added before the first navigation. Every
// window and WebView2 call happens on the thread that runs the message loop; other threads only
// post to the window.
#pragma once

#include <shobjidl.h>
#include <windows.h>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contexto/configuracao.hpp"
#include "janela/ponte.hpp"
#include "janela_windows/carregador.hpp"
#include "janela_windows/com.hpp"
#include "janela_windows/webview2.hpp"

namespace janela_windows {

// Messages the window posts to itself (or other threads post to it).
inline constexpr UINT MSG_DRENAR = WM_APP + 1;
inline constexpr UINT MSG_ARRASTAR = WM_APP + 2;
inline constexpr UINT MSG_DIALOGO = WM_APP + 3;

struct OpcoesDaJanela {
    // The language code the program started in: the web view's language.
    std::string idioma;
};

class Janela final : public janela::Plataforma {
public:
    // `ao_fechar` runs on the message loop when the window is asked to close (its button,
    // Alt+F4, the page, the session's end); it decides what happens next.
    Janela(const contexto::Contexto& contexto, std::shared_ptr<janela::FilaParaAPagina> fila,
           webview2::CriarAmbiente criar_ambiente, std::function<void()> ao_fechar,
           OpcoesDaJanela opcoes);
    ~Janela() override;
    Janela(const Janela&) = delete;
    Janela& operator=(const Janela&) = delete;

    janela::Ponte& ponte() { return ponte_; }
    HWND hwnd() const { return hwnd_; }

    // Creates and shows the window and starts the web view's creation, which goes on in the
    // message loop. The error is the report of a window or an environment that cannot be made.
    std::expected<void, std::string> abrir();
    void esconder();

    // Why the window closed on its own, if it did; `ao_iniciar` when its web view could not be
    // made at all (no WebView2 Runtime, say).
    const std::optional<std::string>& falha() const { return falha_; }
    bool falhou_ao_iniciar() const { return falhou_ao_iniciar_; }

    void minimizar() override;
    void alternar_maximizar() override;
    void fechar() override;
    void arrastar() override;
    void escolher(const janela::OpcoesDoDialogo& opcoes, Escolhido escolhido) override;
    void entregar(std::vector<std::string> mensagens) override;

private:
    static LRESULT CALLBACK procedimento(HWND hwnd, UINT msg, WPARAM w, LPARAM l);
    LRESULT tratar(UINT msg, WPARAM w, LPARAM l);
    void pedir_fechamento();
    void falhar(std::string motivo, bool ao_iniciar);
    void ajustar_vista();

    // vista.cpp: the web view.
    HRESULT iniciar_vista();
    HRESULT ao_criar_ambiente(HRESULT resultado, webview2::ICoreWebView2Environment* ambiente);
    HRESULT ao_criar_controlador(HRESULT resultado, webview2::ICoreWebView2Controller* c);
    HRESULT configurar_vista();
    HRESULT servir(webview2::ICoreWebView2WebResourceRequestedEventArgs* args);
    HRESULT receber(webview2::ICoreWebView2WebMessageReceivedEventArgs* args);
    HRESULT decidir_navegacao(webview2::ICoreWebView2NavigationStartingEventArgs* args);

    // dialogo.cpp: the folder picker.
    void mostrar_dialogo();

    const contexto::Contexto& contexto_;
    const contexto::ConfiguracaoDaJanela& configuracao_;
    webview2::CriarAmbiente criar_ambiente_;
    std::function<void()> ao_fechar_;
    OpcoesDaJanela opcoes_;
    janela::Ponte ponte_;
    HWND hwnd_ = nullptr;
    Ref<webview2::ICoreWebView2Environment> ambiente_;
    Ref<webview2::ICoreWebView2Controller> controlador_;
    Ref<webview2::ICoreWebView2> vista_;
    struct PedidoDeDialogo {
        janela::OpcoesDoDialogo opcoes;
        Escolhido escolhido;
    };
    std::optional<PedidoDeDialogo> dialogo_pedido_;
    Ref<IFileDialog> dialogo_aberto_;
    bool fechando_ = false;
    bool falhou_ao_iniciar_ = false;
    std::optional<std::string> falha_;
};

// Texts between the page's UTF-8 and WebView2's UTF-16.
std::u16string para_utf16(std::string_view utf8);
std::string para_utf8(std::u16string_view utf16);

}  // namespace janela_windows
