// A stand-in WebView2Loader.dll, for the tests only: its environment, controller and web view
// record what the host asks of them (in ULVANE_SUBSTITUTO_REGISTRO\registro.txt, one line per
// fact, tab-separated, and each served body in its own file) and play the page's side, step by
// step, from the script in ULVANE_SUBSTITUTO_ROTEIRO: requests for files, web messages,
// navigations, new windows, script dialogs, and the close. Without a script the web view just
// stays, blank: the window can be looked at.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "janela_windows/com.hpp"
#include "janela_windows/webview2.hpp"
#include "texto/utf.hpp"

using namespace webview2;
using janela_windows::ObjetoCom;
using janela_windows::Ref;

namespace {

#define NI(nome, ...) \
    HRESULT STDMETHODCALLTYPE nome(__VA_ARGS__) override { return E_NOTIMPL; }
// Like NI, but reports success without doing or recording anything, for calls whose failure would
// tell the host something untrue, such as removing a handler.
#define OK(nome, ...) \
    HRESULT STDMETHODCALLTYPE nome(__VA_ARGS__) override { return S_OK; }

std::string utf8(std::u16string_view s) { return texto::utf16_para_wtf8(s); }
std::string utf8(LPCWSTR s) {
    // The cast relies on wchar_t being 16 bits wide on Windows, like char16_t. A null pointer
    // becomes an empty string, so optional arguments can be recorded without a check at the call.
    return s ? utf8(std::u16string_view(reinterpret_cast<const char16_t*>(s))) : std::string();
}
std::u16string utf16(std::string_view s) { return texto::wtf8_para_utf16(s); }

// Hands a string out by the COM rule: the memory comes from CoTaskMemAlloc and the caller releases
// it with CoTaskMemFree. The size counts the terminator, so "GET" takes (3 + 1) * 2 = 8 bytes.
HRESULT copiar(const std::u16string& texto, LPWSTR* saida) {
    if (!saida) return E_POINTER;
    const std::size_t bytes = (texto.size() + 1) * sizeof(char16_t);
    *saida = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    std::memcpy(*saida, texto.c_str(), bytes);
    return S_OK;
}

// Returns an environment variable, or an empty string when it is unset, empty or too long for the
// buffer. On success n excludes the terminator; when the buffer is too small n is the size needed,
// which is why n >= 32768 is refused and not used as a length.
std::u16string variavel(const wchar_t* nome) {
    wchar_t valor[32768];
    const DWORD n = GetEnvironmentVariableW(nome, valor, 32768);
    if (n == 0 || n >= 32768) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(valor), n);
}

// Backslash escapes for the record's one line per fact.
std::string escapar(std::string_view s) {
    std::string e;
    for (char c : s) {
        // The backslash is escaped too, so that the record can be read back: a real tab becomes
        // \t, while a backslash followed by the letter t becomes \\t.
        if (c == '\\')
            e += "\\\\";
        else if (c == '\t')
            e += "\\t";
        else if (c == '\r')
            e += "\\r";
        else if (c == '\n')
            e += "\\n";
        else
            e += c;
    }
    return e;
}

struct Substituto;
Substituto& estado();

class Vista;

// The state shared by the COM objects, the timer and the script, reached through estado(). It has
// no lock; the work queued here runs on the thread whose message loop drives the timer.
struct Substituto {
    std::u16string pasta;
    // Null when no record folder is given or the file cannot be opened; anotar then drops its
    // facts.
    FILE* registro = nullptr;
    std::vector<std::string> roteiro;
    // Index in roteiro of the step to run next; a step that is still waiting leaves it where it
    // is.
    std::size_t passo = 0;
    // Tick count at which the current step began to wait, with 0 meaning that it has not. pulsar
    // sets it back to 0 after each finished step, so one wait does not use up the time of the
    // next.
    ULONGLONG espera_desde = 0;
    // Set by the first navigation that the host does not cancel; until then pulsar runs tasks but
    // no script steps.
    bool roteiro_iniciado = false;
    // Callbacks owed to the host, run in order of arrival by pulsar.
    std::deque<std::function<void()>> tarefas;
    // Texts the host posted to the page. They are not removed once matched, so an esperar step
    // also finds a message that came before the step was reached.
    std::vector<std::string> mensagens;
    // Address of the page now loaded: the answer of get_Source and the default origin of messages
    // posted by the script.
    std::u16string documento;
    HWND pai = nullptr;
    // Count of answered requests, used to number the body files: the first is corpo-1.
    int corpos = 0;
    // Not an owning pointer: Controlador holds the reference, sets this when it creates the view
    // and Close clears it. Null makes the steps that need a page record sem_vista.
    Vista* vista = nullptr;
    DWORD fio = 0;  // the thread that created the environment

    // Writes one fact as key, tab, escaped value. Fields that callers join with a tab inside the
    // value therefore show up as the two characters \t, and the line has a single real tab, after
    // the key.
    void anotar(std::string_view chave, std::string_view valor = {}) {
        if (!registro) return;
        std::fprintf(registro, "%.*s\t%s\n", static_cast<int>(chave.size()), chave.data(),
                     escapar(valor).c_str());
        // Flushed line by line so that a test can read the record while the host still runs, and
        // so that the facts survive a host that is terminated.
        std::fflush(registro);
    }
    std::u16string arquivo(std::u16string_view nome) const {
        return pasta + u"\\" + std::u16string(nome);
    }
};

void CALLBACK pulsar(HWND, UINT, UINT_PTR, DWORD);

// Queues work to run after the current call has returned, which is how WebView2 delivers its
// completions. The timer is created once, by the first call, and belongs to that thread, so that
// thread must pump messages or nothing queued here ever runs.
void agendar(std::function<void()> tarefa) {
    auto& e = estado();
    e.tarefas.push_back(std::move(tarefa));
    static UINT_PTR relogio = 0;
    // With no window given, the timer message goes to the thread's queue, and DispatchMessage in
    // whatever loop is running there calls pulsar. That includes the loop of a modal dialog, which
    // lets the script go on while one is open.
    if (!relogio) relogio = SetTimer(nullptr, 0, 5, pulsar);
}

// Records what the host sets, as name=1 or name=0, and keeps no value. The getters are therefore
// not implemented, and a setting that the host never touches leaves no line in the record.
class Configuracoes final : public ObjetoCom<ICoreWebView2Settings> {
    static HRESULT anotar(const char* nome, BOOL v) {
        estado().anotar("configuracao", std::string(nome) + "=" + (v ? "1" : "0"));
        return S_OK;
    }

public:
    NI(get_IsScriptEnabled, BOOL*)
    HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL v) override {
        return anotar("IsScriptEnabled", v);
    }
    NI(get_IsWebMessageEnabled, BOOL*)
    HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL v) override {
        return anotar("IsWebMessageEnabled", v);
    }
    NI(get_AreDefaultScriptDialogsEnabled, BOOL*)
    HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL v) override {
        return anotar("AreDefaultScriptDialogsEnabled", v);
    }
    NI(get_IsStatusBarEnabled, BOOL*)
    HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL v) override {
        return anotar("IsStatusBarEnabled", v);
    }
    NI(get_AreDevToolsEnabled, BOOL*)
    HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL v) override {
        return anotar("AreDevToolsEnabled", v);
    }
    NI(get_AreDefaultContextMenusEnabled, BOOL*)
    HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL v) override {
        return anotar("AreDefaultContextMenusEnabled", v);
    }
    NI(get_AreHostObjectsAllowed, BOOL*)
    HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL v) override {
        return anotar("AreHostObjectsAllowed", v);
    }
    NI(get_IsZoomControlEnabled, BOOL*)
    HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL v) override {
        return anotar("IsZoomControlEnabled", v);
    }
    NI(get_IsBuiltInErrorPageEnabled, BOOL*)
    HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL v) override {
        return anotar("IsBuiltInErrorPageEnabled", v);
    }
};

// The request shown to the host's resource handler: a GET for one address, with neither headers
// nor content.
class Pedido final : public ObjetoCom<ICoreWebView2WebResourceRequest> {
public:
    explicit Pedido(std::u16string uri) : uri_(std::move(uri)) {}
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* v) override { return copiar(uri_, v); }
    NI(put_Uri, LPCWSTR)
    HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* v) override { return copiar(u"GET", v); }
    NI(put_Method, LPCWSTR)
    NI(get_Content, IStream**)
    NI(put_Content, IStream*)
    NI(get_Headers, IUnknown**)

private:
    std::u16string uri_;
};

// Holds what the host passed to CreateWebResourceResponse, in public fields that the pedir step
// reads directly; the COM getters are not needed for that.
class Resposta final : public ObjetoCom<ICoreWebView2WebResourceResponse> {
public:
    Resposta(IStream* conteudo, int status, std::string frase, std::string cabecalhos)
        : status(status), frase(std::move(frase)), cabecalhos(std::move(cabecalhos)) {
        // adotar takes over a reference without adding one, so a borrowed pointer needs its own
        // AddRef first. Without it the stream would be released once too often.
        if (conteudo) conteudo->AddRef();
        this->conteudo = Ref<IStream>::adotar(conteudo);
    }
    NI(get_Content, IStream**)
    NI(put_Content, IStream*)
    NI(get_Headers, IUnknown**)
    NI(get_StatusCode, int*)
    NI(put_StatusCode, int)
    NI(get_ReasonPhrase, LPWSTR*)
    NI(put_ReasonPhrase, LPCWSTR)

    Ref<IStream> conteudo;
    int status;
    std::string frase;
    std::string cabecalhos;
};

// Arguments of one resource request. The host answers through put_Response, and resposta stays
// null if it does not, which the pedir step records as sem_resposta.
class PedidoArgs final : public ObjetoCom<ICoreWebView2WebResourceRequestedEventArgs> {
public:
    explicit PedidoArgs(std::u16string uri)
        : pedido_(Ref<ICoreWebView2WebResourceRequest>::adotar(new Pedido(std::move(uri)))) {}
    HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** v) override {
        // A COM getter gives the caller a reference of its own, which the caller releases; the
        // object keeps pedido_ for itself.
        pedido_->AddRef();
        *v = pedido_.get();
        return S_OK;
    }
    NI(get_Response, ICoreWebView2WebResourceResponse**)
    HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* r) override {
        if (r) r->AddRef();
        resposta = Ref<ICoreWebView2WebResourceResponse>::adotar(r);
        return S_OK;
    }
    // There is no deferral, so the host must put its response before its handler returns.
    NI(GetDeferral, IUnknown**)
    HRESULT STDMETHODCALLTYPE get_ResourceContext(CONTEXTO_DO_RECURSO* c) override {
        *c = CONTEXTO_TODOS;
        return S_OK;
    }
    Ref<ICoreWebView2WebResourceResponse> resposta;

private:
    Ref<ICoreWebView2WebResourceRequest> pedido_;
};

// A message from the page as the host sees it: the origin it claims and its text. Reading it as
// JSON is not implemented, so the host has to take it as a string.
class MensagemArgs final : public ObjetoCom<ICoreWebView2WebMessageReceivedEventArgs> {
public:
    MensagemArgs(std::u16string origem, std::u16string texto)
        : origem_(std::move(origem)), texto_(std::move(texto)) {}
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* v) override { return copiar(origem_, v); }
    NI(get_WebMessageAsJson, LPWSTR*)
    HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* v) override {
        return copiar(texto_, v);
    }

private:
    std::u16string origem_, texto_;
};

class NavegacaoArgs final : public ObjetoCom<ICoreWebView2NavigationStartingEventArgs> {
public:
    explicit NavegacaoArgs(std::u16string uri) : uri_(std::move(uri)) {}
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* v) override { return copiar(uri_, v); }
    NI(get_IsUserInitiated, BOOL*)
    NI(get_IsRedirected, BOOL*)
    NI(get_RequestHeaders, IUnknown**)
    HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* v) override {
        *v = cancelada;
        return S_OK;
    }
    // The flag is read back after the handler returns; as it starts FALSE, a host that has no
    // handler, or does not object, lets the navigation through.
    HRESULT STDMETHODCALLTYPE put_Cancel(BOOL v) override {
        cancelada = v;
        return S_OK;
    }
    NI(get_NavigationId, UINT64*)
    BOOL cancelada = FALSE;

private:
    std::u16string uri_;
};

class ConteudoArgs final : public ObjetoCom<ICoreWebView2ContentLoadingEventArgs> {
public:
    NI(get_IsErrorPage, BOOL*)
    NI(get_NavigationId, UINT64*)
};

class NovaJanelaArgs final : public ObjetoCom<ICoreWebView2NewWindowRequestedEventArgs> {
public:
    explicit NovaJanelaArgs(std::u16string uri) : uri_(std::move(uri)) {}
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* v) override { return copiar(uri_, v); }
    // Notes just whether a view was offered for the new window; the pointer is not kept, so no
    // reference is taken.
    HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2* v) override {
        nova = v != nullptr;
        return S_OK;
    }
    NI(get_NewWindow, ICoreWebView2**)
    HRESULT STDMETHODCALLTYPE put_Handled(BOOL v) override {
        tratada = v;
        return S_OK;
    }
    NI(get_Handled, BOOL*)
    NI(get_IsUserInitiated, BOOL*)
    NI(GetDeferral, IUnknown**)
    NI(get_WindowFeatures, IUnknown**)
    bool nova = false;
    BOOL tratada = FALSE;

private:
    std::u16string uri_;
};

// Arguments of a script dialog. aceito turns true if the host calls Accept, and the dialogo step
// records it.
class DialogoArgs final : public ObjetoCom<ICoreWebView2ScriptDialogOpeningEventArgs> {
public:
    explicit DialogoArgs(TIPO_DO_DIALOGO tipo) : tipo_(tipo) {}
    NI(get_Uri, LPWSTR*)
    HRESULT STDMETHODCALLTYPE get_Kind(TIPO_DO_DIALOGO* v) override {
        *v = tipo_;
        return S_OK;
    }
    NI(get_Message, LPWSTR*)
    HRESULT STDMETHODCALLTYPE Accept() override {
        aceito = true;
        return S_OK;
    }
    NI(get_DefaultText, LPWSTR*)
    NI(get_ResultText, LPWSTR*)
    NI(put_ResultText, LPCWSTR)
    NI(GetDeferral, IUnknown**)
    bool aceito = false;

private:
    TIPO_DO_DIALOGO tipo_;
};

// Stores a handler in the one slot its event has, so a second registration replaces the first and
// a null handler empties the slot. The token is 1 for every event; the remove methods ignore it
// and leave the handler in place.
template <typename I>
HRESULT guardar(Ref<I>& onde, I* m, Ficha* f) {
    // Taken before the slot is assigned, so that registering the same handler again does not let
    // its last reference go when the old value is released.
    if (m) m->AddRef();
    onde = Ref<I>::adotar(m);
    if (f) f->valor = 1;
    return S_OK;
}

// The web view. The host's add calls fill the handler slots, and executar_passo and Navigate
// invoke them to play the page's events. Registering the two navigation handlers is itself
// recorded, so a test can tell that both the page and its frames are covered.
class Vista final : public ObjetoCom<ICoreWebView2> {
public:
    Ref<ICoreWebView2NavigationStartingEventHandler> navegacao, navegacao_de_quadro;
    Ref<ICoreWebView2ContentLoadingEventHandler> conteudo;
    Ref<ICoreWebView2ScriptDialogOpeningEventHandler> dialogo;
    Ref<ICoreWebView2PermissionRequestedEventHandler> permissao;
    Ref<ICoreWebView2ProcessFailedEventHandler> falha;
    Ref<ICoreWebView2WebMessageReceivedEventHandler> mensagem;
    Ref<ICoreWebView2NewWindowRequestedEventHandler> nova_janela;
    Ref<ICoreWebView2WebResourceRequestedEventHandler> recurso;
    Ref<ICoreWebView2Settings> configuracoes =
        Ref<ICoreWebView2Settings>::adotar(new Configuracoes());

    // The same settings object is given out on every call, with a reference added for the caller.
    HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** v) override {
        configuracoes->AddRef();
        *v = configuracoes.get();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* v) override {
        return copiar(estado().documento, v);
    }
    HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override;
    NI(NavigateToString, LPCWSTR)
    HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* m,
                                                     Ficha* f) override {
        estado().anotar("manipulador", "NavigationStarting");
        return guardar(navegacao, m, f);
    }
    OK(remove_NavigationStarting, Ficha)
    HRESULT STDMETHODCALLTYPE add_ContentLoading(ICoreWebView2ContentLoadingEventHandler* m,
                                                 Ficha* f) override {
        return guardar(conteudo, m, f);
    }
    OK(remove_ContentLoading, Ficha)
    NI(add_SourceChanged, IUnknown*, Ficha*)
    OK(remove_SourceChanged, Ficha)
    NI(add_HistoryChanged, IUnknown*, Ficha*)
    OK(remove_HistoryChanged, Ficha)
    NI(add_NavigationCompleted, IUnknown*, Ficha*)
    OK(remove_NavigationCompleted, Ficha)
    HRESULT STDMETHODCALLTYPE
    add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* m, Ficha* f) override {
        estado().anotar("manipulador", "FrameNavigationStarting");
        return guardar(navegacao_de_quadro, m, f);
    }
    OK(remove_FrameNavigationStarting, Ficha)
    NI(add_FrameNavigationCompleted, IUnknown*, Ficha*)
    OK(remove_FrameNavigationCompleted, Ficha)
    HRESULT STDMETHODCALLTYPE
    add_ScriptDialogOpening(ICoreWebView2ScriptDialogOpeningEventHandler* m, Ficha* f) override {
        return guardar(dialogo, m, f);
    }
    OK(remove_ScriptDialogOpening, Ficha)
    HRESULT STDMETHODCALLTYPE
    add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* m, Ficha* f) override {
        return guardar(permissao, m, f);
    }
    OK(remove_PermissionRequested, Ficha)
    HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* m,
                                                Ficha* f) override {
        return guardar(falha, m, f);
    }
    OK(remove_ProcessFailed, Ficha)
    HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
        LPCWSTR script,
        ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* m) override {
        auto& e = estado();
        const std::string texto = utf8(script);
        // The record carries the size in bytes of the UTF-8 text; the text itself goes to
        // script.js, which a later call overwrites.
        e.anotar("script", std::to_string(texto.size()));
        if (FILE* f =
                _wfopen(reinterpret_cast<const wchar_t*>(e.arquivo(u"script.js").c_str()), L"wb")) {
            std::fwrite(texto.data(), 1, texto.size(), f);
            std::fclose(f);
        }
        if (m) m->AddRef();
        auto feito =
            Ref<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>::adotar(m);
        // Completion comes from the timer and not from inside this call, so the host sees the same
        // order as with the real asynchronous method. Capturing the Ref by value keeps the handler
        // alive until then.
        agendar([feito] {
            if (feito) feito->Invoke(S_OK, L"1");
        });
        return S_OK;
    }
    OK(RemoveScriptToExecuteOnDocumentCreated, LPCWSTR)
    NI(ExecuteScript, LPCWSTR, IUnknown*)
    NI(CapturePreview, int, IStream*, IUnknown*)
    NI(Reload)
    HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override {
        // Recorded under its own key and not added to mensagens, so an esperar step does not see
        // messages sent as JSON.
        estado().anotar("mensagem_json", utf8(json));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR texto) override {
        auto& e = estado();
        // WebView2 is called from the thread that made it, never from a job's.
        if (GetCurrentThreadId() != e.fio) e.anotar("fio_errado", "PostWebMessageAsString");
        const std::string m = utf8(texto);
        e.anotar("mensagem", m);
        e.mensagens.push_back(m);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* m,
                                                     Ficha* f) override {
        return guardar(mensagem, m, f);
    }
    OK(remove_WebMessageReceived, Ficha)
    NI(CallDevToolsProtocolMethod, LPCWSTR, LPCWSTR, IUnknown*)
    NI(get_BrowserProcessId, UINT32*)
    NI(get_CanGoBack, BOOL*)
    NI(get_CanGoForward, BOOL*)
    NI(GoBack)
    NI(GoForward)
    NI(GetDevToolsProtocolEventReceiver, LPCWSTR, IUnknown**)
    NI(Stop)
    HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* m,
                                                     Ficha* f) override {
        return guardar(nova_janela, m, f);
    }
    OK(remove_NewWindowRequested, Ficha)
    NI(add_DocumentTitleChanged, IUnknown*, Ficha*)
    OK(remove_DocumentTitleChanged, Ficha)
    NI(get_DocumentTitle, LPWSTR*)
    NI(AddHostObjectToScript, LPCWSTR, VARIANT*)
    NI(RemoveHostObjectFromScript, LPCWSTR)
    NI(OpenDevToolsWindow)
    NI(add_ContainsFullScreenElementChanged, IUnknown*, Ficha*)
    OK(remove_ContainsFullScreenElementChanged, Ficha)
    NI(get_ContainsFullScreenElement, BOOL*)
    HRESULT STDMETHODCALLTYPE
    add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* m, Ficha* f) override {
        return guardar(recurso, m, f);
    }
    OK(remove_WebResourceRequested, Ficha)
    HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri,
                                                            CONTEXTO_DO_RECURSO c) override {
        // The context is written as its number, after the address, so a test can check which
        // requests the host asked to intercept.
        estado().anotar("filtro", utf8(uri) + "\t" + std::to_string(c));
        return S_OK;
    }
    OK(RemoveWebResourceRequestedFilter, LPCWSTR, CONTEXTO_DO_RECURSO)
    NI(add_WindowCloseRequested, IUnknown*, Ficha*)
    OK(remove_WindowCloseRequested, Ficha)
};

// Owns the view and stands between it and the host's window. It draws nothing: bounds are stored
// and recorded, and no child window is created.
class Controlador final : public ObjetoCom<ICoreWebView2Controller> {
public:
    explicit Controlador(HWND pai) : pai_(pai) {
        auto* v = new Vista();
        // Shared state gets the raw pointer, while vista_ below takes over the reference that came
        // with new.
        estado().vista = v;
        vista_ = Ref<ICoreWebView2>::adotar(v);
    }
    NI(get_IsVisible, BOOL*)
    OK(put_IsVisible, BOOL)
    HRESULT STDMETHODCALLTYPE get_Bounds(RECT* r) override {
        *r = limites_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_Bounds(RECT r) override {
        limites_ = r;
        estado().anotar("limites", std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                                       std::to_string(r.right) + "," + std::to_string(r.bottom));
        return S_OK;
    }
    NI(get_ZoomFactor, double*)
    NI(put_ZoomFactor, double)
    NI(add_ZoomFactorChanged, IUnknown*, Ficha*)
    OK(remove_ZoomFactorChanged, Ficha)
    NI(SetBoundsAndZoomFactor, RECT, double)
    OK(MoveFocus, int)
    NI(add_MoveFocusRequested, IUnknown*, Ficha*)
    OK(remove_MoveFocusRequested, Ficha)
    NI(add_GotFocus, IUnknown*, Ficha*)
    OK(remove_GotFocus, Ficha)
    NI(add_LostFocus, IUnknown*, Ficha*)
    OK(remove_LostFocus, Ficha)
    NI(add_AcceleratorKeyPressed, IUnknown*, Ficha*)
    OK(remove_AcceleratorKeyPressed, Ficha)
    HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* v) override {
        *v = pai_;
        return S_OK;
    }
    OK(put_ParentWindow, HWND)
    OK(NotifyParentWindowPositionChanged)
    HRESULT STDMETHODCALLTYPE Close() override {
        estado().anotar("fechado");
        // From here on page steps record sem_vista instead of calling the host, while steps on the
        // window itself, such as janela, still work.
        estado().vista = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** v) override {
        vista_->AddRef();
        *v = vista_.get();
        return S_OK;
    }

private:
    HWND pai_;
    RECT limites_{};
    Ref<ICoreWebView2> vista_;
};

// Creates the controller and the responses. Controller creation is where the parent window enters
// the shared state, and the steps that inspect or close the window depend on it.
class Ambiente final : public ObjetoCom<ICoreWebView2Environment> {
public:
    HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND pai, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* m) override {
        auto& e = estado();
        // Stored at once, before the controller exists, so the window is known even in the run
        // where creating the controller fails.
        e.pai = pai;
        e.anotar("controlador");
        if (m) m->AddRef();
        auto pronto = Ref<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>::adotar(m);
        // Plays a runtime that starts but cannot make a controller: the call itself succeeds and
        // the failure reaches the handler later, as E_FAIL with a null controller.
        if (variavel(L"ULVANE_SUBSTITUTO_SEM_CONTROLADOR") == u"1") {
            agendar([pronto] { pronto->Invoke(E_FAIL, nullptr); });
            return S_OK;
        }
        agendar([pronto, pai] {
            // The local Ref drops its reference when the task ends, so the host must take one of
            // its own in the handler to keep the controller.
            auto c = Ref<ICoreWebView2Controller>::adotar(new Controlador(pai));
            pronto->Invoke(S_OK, c.get());
        });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE
    CreateWebResourceResponse(IStream* conteudo, int status, LPCWSTR frase, LPCWSTR cabecalhos,
                              ICoreWebView2WebResourceResponse** saida) override {
        *saida = new Resposta(conteudo, status, utf8(frase), utf8(cabecalhos));
        return S_OK;
    }
    NI(get_BrowserVersionString, LPWSTR*)
    NI(add_NewBrowserVersionAvailable, IUnknown*, Ficha*)
    OK(remove_NewBrowserVersionAvailable, Ficha)
};

// Reads a stream whole, in pieces of up to 64 KiB, until a read fails or gives nothing. A null
// stream gives an empty body, and a failed read returns what had come so far.
std::string ler_fluxo(IStream* fluxo) {
    std::string corpo;
    if (!fluxo) return corpo;
    LARGE_INTEGER zero{};
    // Whoever filled the stream may have left its position at the end; without going back to the
    // start the body would come out empty.
    fluxo->Seek(zero, STREAM_SEEK_SET, nullptr);
    char pedaco[65536];
    ULONG lidos = 0;
    while (SUCCEEDED(fluxo->Read(pedaco, sizeof pedaco, &lidos)) && lidos > 0) {
        corpo.append(pedaco, lidos);
    }
    return corpo;
}

// Splits at the first tab, so the rest may hold more tabs: "a", tab, "b", tab, "c" gives "a" and
// "b", tab, "c". With no tab the whole line is the first part and the second is empty.
std::pair<std::string, std::string> partir(const std::string& linha) {
    const auto tab = linha.find('\t');
    if (tab == std::string::npos) return {linha, {}};
    return {linha.substr(0, tab), linha.substr(tab + 1)};
}

// Records how the host's window looks to the system: styles, title, geometry, work area, DPI,
// minimum size and state. Positions are in screen coordinates, while the client area is given as a
// size plus the screen position of its corner.
void anotar_janela() {
    auto& e = estado();
    HWND h = e.pai;
    char t[256];
    std::snprintf(t, sizeof t, "%08lx", static_cast<unsigned long>(GetWindowLongW(h, GWL_STYLE)));
    e.anotar("estilo", t);
    std::snprintf(t, sizeof t, "%08lx", static_cast<unsigned long>(GetWindowLongW(h, GWL_EXSTYLE)));
    e.anotar("estilo_ex", t);
    wchar_t titulo[256] = {};
    GetWindowTextW(h, titulo, 256);
    e.anotar("titulo", utf8(titulo));
    RECT j{}, c{};
    GetWindowRect(h, &j);
    GetClientRect(h, &c);
    POINT origem{0, 0};
    ClientToScreen(h, &origem);
    std::snprintf(t, sizeof t, "%ld,%ld,%ld,%ld", j.left, j.top, j.right, j.bottom);
    e.anotar("janela", t);
    std::snprintf(t, sizeof t, "%ld,%ld", c.right - c.left, c.bottom - c.top);
    e.anotar("cliente", t);
    std::snprintf(t, sizeof t, "%ld,%ld", origem.x, origem.y);
    e.anotar("origem_do_cliente", t);
    MONITORINFO m{};
    // GetMonitorInfoW fails unless the structure states its size first.
    m.cbSize = sizeof m;
    GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTOPRIMARY), &m);
    std::snprintf(t, sizeof t, "%ld,%ld,%ld,%ld", m.rcWork.left, m.rcWork.top, m.rcWork.right,
                  m.rcWork.bottom);
    e.anotar("trabalho", t);
    e.anotar("dpi", std::to_string(GetDpiForWindow(h)));
    MINMAXINFO mm{};
    // Asks the window procedure directly for its limits, as the system does while a window is
    // being resized; the structure goes in zeroed.
    SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    // The smallest client area: the smallest window less the frame it has now.
    const long quadro_x = (j.right - j.left) - (c.right - c.left);
    // With a window of 816 by 639 and a client area of 800 by 600, the frame is 16 by 39. A
    // minimum window of 656 by 519 then gives a minimum client area of 640 by 480.
    const long quadro_y = (j.bottom - j.top) - (c.bottom - c.top);
    std::snprintf(t, sizeof t, "%ld,%ld", mm.ptMinTrackSize.x - quadro_x,
                  mm.ptMinTrackSize.y - quadro_y);
    e.anotar("minimo_do_cliente", t);
    e.anotar("visivel", IsWindowVisible(h) ? "1" : "0");
    e.anotar("estado", IsIconic(h) ? "minimizada" : IsZoomed(h) ? "maximizada" : "normal");
    e.anotar("icone", GetClassLongPtrW(h, GCLP_HICON) ? "1" : "0");
}

// One step of the page's side; false while it waits for something.
bool executar_passo(const std::string& linha) {
    auto& e = estado();
    Vista* v = e.vista;
    const auto [acao, resto] = partir(linha);
    // Waits until some message from the host contains the text. The whole list is searched at
    // every try, and with no text given the first message of any kind will do.
    if (acao == "esperar") {
        for (const auto& m : e.mensagens)
            if (m.find(resto) != std::string::npos) return true;
        if (!e.espera_desde) e.espera_desde = GetTickCount64();
        // Not a measure of speed: only keeps a broken host from hanging the test run.
        if (GetTickCount64() - e.espera_desde > 120000) {
            e.anotar("esgotado", resto);
            return true;
        }
        return false;
    }
    // Waits for the host to open a modal dialog, then records its title. The steps after it run
    // while the dialog is still open, from the dialog's own message loop.
    if (acao == "esperar_dialogo") {
        // A modal dialog over the window disables it; its popup is the dialog.
        if (IsWindowEnabled(e.pai)) {
            if (!e.espera_desde) e.espera_desde = GetTickCount64();
            if (GetTickCount64() - e.espera_desde <= 120000) return false;
            e.anotar("esgotado", acao);
            return true;
        }
        struct Busca {
            HWND pai;
            std::string titulo;
        } busca{e.pai, {}};
        // Looks through the windows of this thread for a visible one owned by the host's window,
        // and stops at the first by returning FALSE. If none matches, the title recorded is empty.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM l) -> BOOL {
                auto* b = reinterpret_cast<Busca*>(l);
                if (h == b->pai || GetWindow(h, GW_OWNER) != b->pai || !IsWindowVisible(h))
                    return TRUE;
                wchar_t titulo[256] = {};
                GetWindowTextW(h, titulo, 256);
                b->titulo = utf8(titulo);
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&busca));
        e.anotar("dialogo_aberto", busca.titulo);
        return true;
    }
    if (acao == "janela") {
        anotar_janela();
    } else if (acao == "fechar") {
        // Posted, not sent: the step ends and passo moves on before the window handles the close.
        // If it were sent, a dialog opened by the close handler would pump the timer, and pulsar
        // would run this same step again.
        PostMessageW(e.pai, WM_CLOSE, 0, 0);
    } else if (acao == "alt_f4") {
        // The message the system makes of Alt+F4, so the host's handling of system commands takes
        // part, unlike with a plain WM_CLOSE.
        PostMessageW(e.pai, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (acao == "fim_da_sessao") {
        // Sent, so both are handled in order before the step ends. The answer to the query is not
        // looked at: the end of the session follows even if the host objects.
        SendMessageW(e.pai, WM_QUERYENDSESSION, 0, 0);
        SendMessageW(e.pai, WM_ENDSESSION, TRUE, 0);
    } else if (!v) {
        // The branches below need a view. After Close the step is recorded with its full line and
        // counts as done, so the script goes on to its end.
        e.anotar("sem_vista", linha);
    } else if (acao == "pedir") {
        auto args = Ref<PedidoArgs>::adotar(new PedidoArgs(utf16(resto)));
        // The handler runs inside this call, so the response, if there is one, is in args as soon
        // as Invoke returns.
        if (v->recurso) v->recurso->Invoke(v, args.get());
        // The cast holds because responses are made by CreateWebResourceResponse, which builds a
        // Resposta; an object of another class would be misread here.
        auto* r = static_cast<Resposta*>(args->resposta.get());
        if (!r) {
            e.anotar("sem_resposta", resto);
        } else {
            const std::u16string nome = u"corpo-" + utf16(std::to_string(++e.corpos));
            const std::string corpo = ler_fluxo(r->conteudo.get());
            if (FILE* f =
                    _wfopen(reinterpret_cast<const wchar_t*>(e.arquivo(nome).c_str()), L"wb")) {
                std::fwrite(corpo.data(), 1, corpo.size(), f);
                std::fclose(f);
            }
            // Written after the body file is closed, so a test that sees this line can read the
            // whole body. The value joins address, status, reason, headers and file name.
            e.anotar("resposta", resto + "\t" + std::to_string(r->status) + "\t" + r->frase + "\t" +
                                     r->cabecalhos + "\t" + utf8(nome));
        }
    } else if (acao == "postar" || acao == "postar_de") {
        std::u16string origem = e.documento;
        std::string texto = resto;
        // postar speaks for the current document, while postar_de names its origin first: with the
        // parts "A" and "B", the host sees source "A" and text "B". This lets a test post from a
        // page that the host did not load.
        if (acao == "postar_de") {
            auto [de, json] = partir(resto);
            origem = utf16(de);
            texto = json;
        }
        auto args = Ref<MensagemArgs>::adotar(new MensagemArgs(origem, utf16(texto)));
        if (v->mensagem) v->mensagem->Invoke(v, args.get());
    } else if (acao == "navegar") {
        // Only asks the host and records its answer, 1 meaning cancelled; unlike Vista::Navigate,
        // it leaves documento alone even when the host allows the navigation.
        auto args = Ref<NavegacaoArgs>::adotar(new NavegacaoArgs(utf16(resto)));
        if (v->navegacao) v->navegacao->Invoke(v, args.get());
        e.anotar("navegacao", resto + "\t" + (args->cancelada ? "1" : "0"));
    } else if (acao == "nova_janela") {
        auto args = Ref<NovaJanelaArgs>::adotar(new NovaJanelaArgs(utf16(resto)));
        if (v->nova_janela) v->nova_janela->Invoke(v, args.get());
        e.anotar("nova_janela",
                 resto + "\t" + (args->tratada ? "1" : "0") + "\t" + (args->nova ? "1" : "0"));
    } else if (acao == "dialogo") {
        // The step must give the dialog kind as a number, since stoi throws on anything else.
        auto args = Ref<DialogoArgs>::adotar(new DialogoArgs(std::stoi(resto)));
        if (v->dialogo) v->dialogo->Invoke(v, args.get());
        e.anotar("dialogo", resto + "\t" + (args->aceito ? "1" : "0"));
    } else {
        // An unknown step is recorded and passed over, so a mistyped name shows in the record and
        // does not stall the script.
        e.anotar("passo_desconhecido", linha);
    }
    return true;
}

void CALLBACK pulsar(HWND, UINT, UINT_PTR, DWORD) {
    auto& e = estado();
    while (!e.tarefas.empty()) {
        auto tarefa = std::move(e.tarefas.front());
        // Removed before it runs, because a task may queue others or open a message loop that
        // calls pulsar again; the same task must not be found a second time.
        e.tarefas.pop_front();
        tarefa();
    }
    while (e.roteiro_iniciado && e.passo < e.roteiro.size()) {
        // A waiting step leaves passo as it is and is tried again at the next tick. Steps that do
        // not wait follow one another within the same tick.
        if (!executar_passo(e.roteiro[e.passo])) return;
        e.espera_desde = 0;
        ++e.passo;
    }
}

HRESULT STDMETHODCALLTYPE Vista::Navigate(LPCWSTR uri) {
    auto& e = estado();
    const std::u16string destino = reinterpret_cast<const char16_t*>(uri);
    e.anotar("navegar", utf8(destino));
    // As a page load: the navigation is asked about, then the document starts, then the page's
    // side of the script plays.
    agendar([this, destino] {
        auto& e = estado();
        auto args = Ref<NavegacaoArgs>::adotar(new NavegacaoArgs(destino));
        if (navegacao) navegacao->Invoke(this, args.get());
        e.anotar("navegacao", utf8(destino) + "\t" + (args->cancelada ? "1" : "0"));
        // A cancelled navigation leaves the previous document in place and does not start the
        // script.
        if (args->cancelada) return;
        // Set before ContentLoading is raised, so a host that calls get_Source in that handler
        // already gets the new address.
        e.documento = destino;
        auto conteudo_args = Ref<ConteudoArgs>::adotar(new ConteudoArgs());
        if (conteudo) conteudo->Invoke(this, conteudo_args.get());
        e.roteiro_iniciado = true;
    });
    return S_OK;
}

// Builds the state on first use, from the environment variables, and keeps it until the library is
// unloaded. The initializer works on its own local s and must not call anything that uses
// estado(), which would enter this initialization again.
Substituto& estado() {
    static Substituto e = [] {
        Substituto s;
        s.pasta = variavel(L"ULVANE_SUBSTITUTO_REGISTRO");
        if (!s.pasta.empty()) {
            s.registro = _wfopen(
                reinterpret_cast<const wchar_t*>(s.arquivo(u"registro.txt").c_str()), L"wb");
        }
        const std::u16string roteiro = variavel(L"ULVANE_SUBSTITUTO_ROTEIRO");
        if (FILE* f = roteiro.empty()
                          ? nullptr
                          : _wfopen(reinterpret_cast<const wchar_t*>(roteiro.c_str()), L"rb")) {
            std::string texto;
            char pedaco[4096];
            std::size_t n;
            while ((n = std::fread(pedaco, 1, sizeof pedaco, f)) > 0) texto.append(pedaco, n);
            std::fclose(f);
            std::size_t inicio = 0;
            // Cuts the script into steps, dropping empty lines and the \r of Windows line ends:
            // "a\r\n\nb" gives the steps "a" and "b". A last line without a line break counts too,
            // as fim then falls at the end of the text.
            while (inicio < texto.size()) {
                auto fim = texto.find('\n', inicio);
                if (fim == std::string::npos) fim = texto.size();
                std::string linha = texto.substr(inicio, fim - inicio);
                if (!linha.empty() && linha.back() == '\r') linha.pop_back();
                if (!linha.empty()) s.roteiro.push_back(std::move(linha));
                inicio = fim + 1;
            }
        }
        return s;
    }();
    return e;
}

}  // namespace

// The one function the library exports. It records what the host asked for, then queues the
// delivery of the environment, from which the host goes on to the controller, the view and
// Navigate.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    PCWSTR pasta_do_navegador, PCWSTR pasta_de_dados, ICoreWebView2EnvironmentOptions* opcoes,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* pronto) {
    auto& e = estado();
    // Kept as the thread that PostWebMessageAsString calls are compared with.
    e.fio = GetCurrentThreadId();
    e.anotar("pasta_do_navegador", utf8(pasta_do_navegador));
    e.anotar("pasta_de_dados", utf8(pasta_de_dados));
    LPWSTR idioma = nullptr;
    if (opcoes && SUCCEEDED(opcoes->get_Language(&idioma))) {
        e.anotar("idioma", utf8(idioma));
        // The string was allocated by the host's options object for its caller, so it is released
        // here once recorded.
        CoTaskMemFree(idioma);
    }
    // The checks come after the arguments are recorded, so a test of the failing paths can still
    // see what the host passed.
    if (!pronto) return E_POINTER;
    if (variavel(L"ULVANE_SUBSTITUTO_SEM_RUNTIME") == u"1") {
        // What the real loader answers when no WebView2 Runtime is installed.
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    pronto->AddRef();
    auto feito = Ref<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>::adotar(pronto);
    agendar([feito] {
        auto ambiente = Ref<ICoreWebView2Environment>::adotar(new Ambiente());
        // The host must keep its own reference to the environment, as this one goes when the task
        // ends.
        feito->Invoke(S_OK, ambiente.get());
    });
    return S_OK;
}
