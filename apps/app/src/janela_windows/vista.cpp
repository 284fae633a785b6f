// The web view of the window `main`: its environment, its settings, the page served from the
// embedded table, the bridge, and everything the page may not do refused.
#include <shlobj.h>
#include <shlwapi.h>

#include "contexto/servir_pagina.hpp"
#include "janela_windows/carregador.hpp"
#include "janela_windows/janela.hpp"
#include "janela_windows/opcoes_do_ambiente.hpp"
#include "ponte_embutida.hpp"

namespace janela_windows {

using namespace webview2;

namespace {

// The web view's profile lives under the user's local application data, in a folder named by
// the configuration's identifier: never beside the program, which may not be writable.
std::u16string pasta_de_dados(std::string_view identificador) {
    PWSTR local = nullptr;
    std::u16string pasta;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &local))) {
        pasta = reinterpret_cast<const char16_t*>(local);
    }
    CoTaskMemFree(local);
    if (pasta.empty()) return {};
    return pasta + u"\\" + para_utf16(identificador);
}

std::u16string cabecalhos_de(const contexto::RespostaDaPagina& r) {
    std::string texto = "Content-Type: " + r.tipo;
    for (const auto& [nome, valor] : r.cabecalhos) texto += "\r\n" + nome + ": " + valor;
    return para_utf16(texto);
}

}  // namespace

HRESULT Janela::iniciar_vista() {
    auto opcoes = opcoes_do_ambiente(para_utf16(opcoes_.idioma));
    const std::u16string dados = pasta_de_dados(contexto_.configuracao.identificador);
    auto pronto = manipulador<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
        [this](HRESULT resultado, ICoreWebView2Environment* ambiente) {
            return ao_criar_ambiente(resultado, ambiente);
        });
    return criar_ambiente_(nullptr, dados.empty() ? nullptr : largo(dados), opcoes.get(),
                           pronto.get());
}

HRESULT Janela::ao_criar_ambiente(HRESULT resultado, ICoreWebView2Environment* ambiente) {
    if (fechando_) return S_OK;
    if (FAILED(resultado) || !ambiente) {
        falhar("the WebView2 environment cannot be created: " + texto_do_hresult(resultado), true);
        return S_OK;
    }
    ambiente->AddRef();
    ambiente_ = Ref<ICoreWebView2Environment>::adotar(ambiente);
    auto pronto = manipulador<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
        [this](HRESULT r, ICoreWebView2Controller* c) { return ao_criar_controlador(r, c); });
    if (const HRESULT hr = ambiente_->CreateCoreWebView2Controller(hwnd_, pronto.get());
        FAILED(hr)) {
        falhar("the WebView2 controller cannot be created: " + texto_do_hresult(hr), true);
    }
    return S_OK;
}

HRESULT Janela::ao_criar_controlador(HRESULT resultado, ICoreWebView2Controller* c) {
    if (fechando_) {
        if (c) c->Close();
        return S_OK;
    }
    if (FAILED(resultado) || !c) {
        falhar("the WebView2 controller cannot be created: " + texto_do_hresult(resultado), true);
        return S_OK;
    }
    c->AddRef();
    controlador_ = Ref<ICoreWebView2Controller>::adotar(c);
    if (const HRESULT hr = configurar_vista(); FAILED(hr)) {
        falhar("the web view cannot be set up: " + texto_do_hresult(hr), true);
    }
    return S_OK;
}

HRESULT Janela::configurar_vista() {
    HRESULT hr = controlador_->get_CoreWebView2(vista_.receber());
    if (FAILED(hr)) return hr;
    ajustar_vista();

    Ref<ICoreWebView2Settings> s;
    if (FAILED(hr = vista_->get_Settings(s.receber()))) return hr;
    s->put_IsScriptEnabled(TRUE);
    s->put_IsWebMessageEnabled(TRUE);
    // alert, confirm and prompt come to the handler below and return at once, dismissed.
    s->put_AreDefaultScriptDialogsEnabled(FALSE);
    s->put_IsStatusBarEnabled(FALSE);
    s->put_AreDevToolsEnabled(FALSE);
    s->put_AreDefaultContextMenusEnabled(FALSE);
    s->put_AreHostObjectsAllowed(FALSE);
    s->put_IsZoomControlEnabled(FALSE);

    Ficha f{};
    const std::u16string filtro = para_utf16(std::string(contexto_.configuracao.origem) + "/*");
    if (FAILED(hr = vista_->AddWebResourceRequestedFilter(largo(filtro), CONTEXTO_TODOS))) {
        return hr;
    }
    vista_->add_WebResourceRequested(
        manipulador<ICoreWebView2WebResourceRequestedEventHandler>(
            [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* a) {
                return servir(a);
            })
            .get(),
        &f);
    vista_->add_WebMessageReceived(
        manipulador<ICoreWebView2WebMessageReceivedEventHandler>(
            [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* a) {
                return receber(a);
            })
            .get(),
        &f);
    // Any frame, any way: only the program's own pages are ever shown.
    auto navegacao = manipulador<ICoreWebView2NavigationStartingEventHandler>(
        [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* a) {
            return decidir_navegacao(a);
        });
    vista_->add_NavigationStarting(navegacao.get(), &f);
    vista_->add_FrameNavigationStarting(navegacao.get(), &f);
    vista_->add_ContentLoading(manipulador<ICoreWebView2ContentLoadingEventHandler>(
                                   [this](ICoreWebView2*, ICoreWebView2ContentLoadingEventArgs*) {
                                       ponte_.novo_documento();
                                       return S_OK;
                                   })
                                   .get(),
                               &f);
    // No new windows: the page opens none (links go through abrir_link), and nothing else may.
    vista_->add_NewWindowRequested(
        manipulador<ICoreWebView2NewWindowRequestedEventHandler>(
            [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* a) {
                return a->put_Handled(TRUE);
            })
            .get(),
        &f);
    // The page is granted no message boxes; a page that asks before it is left is left.
    vista_->add_ScriptDialogOpening(
        manipulador<ICoreWebView2ScriptDialogOpeningEventHandler>(
            [](ICoreWebView2*, ICoreWebView2ScriptDialogOpeningEventArgs* a) {
                TIPO_DO_DIALOGO tipo = DIALOGO_ALERT;
                if (SUCCEEDED(a->get_Kind(&tipo)) && tipo == DIALOGO_BEFOREUNLOAD) a->Accept();
                return S_OK;
            })
            .get(),
        &f);
    vista_->add_PermissionRequested(
        manipulador<ICoreWebView2PermissionRequestedEventHandler>(
            [](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* a) {
                return a->put_State(PERMISSAO_NEGADA);
            })
            .get(),
        &f);
    // Without its page the window is useless: it closes as the close button does.
    vista_->add_ProcessFailed(manipulador<ICoreWebView2ProcessFailedEventHandler>(
                                  [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs*) {
                                      falhar("o processo da página falhou", false);
                                      return S_OK;
                                  })
                                  .get(),
                              &f);

    // The bridge goes in before the first document: the page is navigated to only once it is.
    const std::u16string ponte = para_utf16(
        std::string_view(embutidos::ponte_injetada, sizeof embutidos::ponte_injetada - 1));
    return vista_->AddScriptToExecuteOnDocumentCreated(
        largo(ponte),
        manipulador<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>([this](
                                                                                          HRESULT r,
                                                                                          LPCWSTR) {
            if (fechando_ || !vista_) return S_OK;
            if (FAILED(r)) {
                falhar("the bridge cannot be added to the page: " + texto_do_hresult(r), true);
                return S_OK;
            }
            const std::u16string inicio = para_utf16(std::string(contexto_.configuracao.origem) +
                                                     "/" + std::string(configuracao_.conteudo));
            vista_->Navigate(largo(inicio));
            return S_OK;
        }).get());
}

HRESULT Janela::servir(ICoreWebView2WebResourceRequestedEventArgs* args) {
    Ref<ICoreWebView2WebResourceRequest> pedido;
    LPWSTR uri = nullptr;
    if (!ambiente_ || FAILED(args->get_Request(pedido.receber())) ||
        FAILED(pedido->get_Uri(&uri))) {
        return S_OK;
    }
    const std::string endereco = para_utf8(tomar_texto(uri));
    const auto& c = contexto_;
    const auto resposta = contexto::servir_pagina(c.pagina, endereco, c.configuracao.origem,
                                                  c.configuracao.politica_de_conteudo);
    // The stream keeps its own copy of the bytes: the answer may be read after this returns.
    auto corpo =
        Ref<IStream>::adotar(SHCreateMemStream(reinterpret_cast<const BYTE*>(resposta.corpo.data()),
                                               static_cast<UINT>(resposta.corpo.size())));
    if (!corpo) return E_OUTOFMEMORY;
    Ref<ICoreWebView2WebResourceResponse> saida;
    const HRESULT hr = ambiente_->CreateWebResourceResponse(
        corpo.get(), resposta.status, resposta.status == 200 ? L"OK" : L"Internal Server Error",
        largo(cabecalhos_de(resposta)), saida.receber());
    if (FAILED(hr)) return hr;
    return args->put_Response(saida.get());
}

HRESULT Janela::receber(ICoreWebView2WebMessageReceivedEventArgs* args) {
    LPWSTR texto = nullptr;
    LPWSTR origem = nullptr;
    // The bridge sends text only; anything else is no call of its.
    if (FAILED(args->TryGetWebMessageAsString(&texto))) return S_OK;
    const std::u16string mensagem = tomar_texto(texto);
    if (FAILED(args->get_Source(&origem))) return S_OK;
    const std::u16string documento = tomar_texto(origem);
    ponte_.receber(para_utf8(mensagem), para_utf8(documento));
    // A short command has answered already: deliver now rather than a message later.
    ponte_.drenar();
    return S_OK;
}

HRESULT Janela::decidir_navegacao(ICoreWebView2NavigationStartingEventArgs* args) {
    LPWSTR uri = nullptr;
    if (FAILED(args->get_Uri(&uri))) return args->put_Cancel(TRUE);
    const std::string destino = para_utf8(tomar_texto(uri));
    if (!janela::da_origem(destino, contexto_.configuracao.origem)) args->put_Cancel(TRUE);
    return S_OK;
}

}  // namespace janela_windows
