// WebView2's COM interfaces as this program uses them, declared here from the published facts:
// each interface's IID and the order of its methods, which fixes its vtable. Methods the host
// never calls keep their slot with the simplest parameter types of the same size. The test
// tests/janela_windows/webview2_test.cpp holds every IID and every slot against those facts.
#pragma once

#include <objidl.h>
#include <windows.h>

namespace webview2 {

// WebView2 writes one through the pointer given to an `add_` method and takes it back by value in
// the matching `remove_`. configurar_vista passes the same variable to every registration, so each
// token overwrites the one before, and no handler can later be removed through it.
struct Ficha {  // EventRegistrationToken
    __int64 valor;
};

using CONTEXTO_DO_RECURSO = int;  // COREWEBVIEW2_WEB_RESOURCE_CONTEXT
inline constexpr CONTEXTO_DO_RECURSO CONTEXTO_TODOS = 0;

using TIPO_DO_DIALOGO = int;  // COREWEBVIEW2_SCRIPT_DIALOG_KIND
// Also the starting value in the dialog handler: if get_Kind fails, the kind still reads as an
// alert and the dialog is not accepted.
inline constexpr TIPO_DO_DIALOGO DIALOGO_ALERT = 0;
inline constexpr TIPO_DO_DIALOGO DIALOGO_CONFIRM = 1;
inline constexpr TIPO_DO_DIALOGO DIALOGO_PROMPT = 2;
// The one kind the handler accepts. Accepting it lets the page be left; without that, a page could
// hold back its own navigation.
inline constexpr TIPO_DO_DIALOGO DIALOGO_BEFOREUNLOAD = 3;

using ESTADO_DA_PERMISSAO = int;  // COREWEBVIEW2_PERMISSION_STATE
// The states are 0 for the default, 1 for allow and 2 for deny. The default would leave the
// decision to WebView2, which may ask the user, so a refusal has to be set explicitly.
inline constexpr ESTADO_DA_PERMISSAO PERMISSAO_NEGADA = 2;

// The interfaces name one another in their parameters before they are defined. A pointer to an
// incomplete type is enough for that, so these declarations free the definitions below from any
// order among themselves.
struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;
struct ICoreWebView2Settings;
struct ICoreWebView2WebResourceResponse;
struct ICoreWebView2WebResourceRequest;

// Gives an interface its identifier as a static member, so a template can reach it as `T::iid`. A
// static member adds nothing to the object or to the vtable. The first use below yields
// 2fde08a8-1e9a-4766-8c05-95a9ceb9d1c5: one 32-bit part, two 16-bit parts and eight single bytes.
#define WV2_IID(a, b, c, d0, d1, d2, d3, d4, d5, d6, d7) \
    static constexpr GUID iid{a, b, c, {d0, d1, d2, d3, d4, d5, d6, d7}};
// The calling convention is part of the binary contract: in a 32-bit build a stdcall method clears
// its own arguments, and a mismatch would corrupt the stack. Failures come back as an HRESULT, not
// as exceptions.
#define WV2_M virtual HRESULT STDMETHODCALLTYPE

// Here the calls run the other way: iniciar_vista hands such an object to the loader, and WebView2
// reads it through the getters. By COM's rule, a string returned from a getter is allocated with
// CoTaskMemAlloc, because the caller frees it.
struct ICoreWebView2EnvironmentOptions : IUnknown {
    WV2_IID(0x2fde08a8, 0x1e9a, 0x4766, 0x8c, 0x05, 0x95, 0xa9, 0xce, 0xb9, 0xd1, 0xc5)
    WV2_M get_AdditionalBrowserArguments(LPWSTR* valor) = 0;
    WV2_M put_AdditionalBrowserArguments(LPCWSTR valor) = 0;
    WV2_M get_Language(LPWSTR* valor) = 0;
    WV2_M put_Language(LPCWSTR valor) = 0;
    WV2_M get_TargetCompatibleBrowserVersion(LPWSTR* valor) = 0;
    WV2_M put_TargetCompatibleBrowserVersion(LPCWSTR valor) = 0;
    WV2_M get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* valor) = 0;
    WV2_M put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL valor) = 0;
};

// The environment is only lent for the length of Invoke. That is why ao_criar_ambiente calls
// AddRef before adopting the pointer, after checking both the result and the pointer for null.
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    WV2_IID(0x4e8a3389, 0xc9d8, 0x4bd2, 0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d)
    WV2_M Invoke(HRESULT resultado, ICoreWebView2Environment* ambiente) = 0;
};

// Creation is asynchronous, so the window may already be closing when this arrives.
// ao_criar_controlador then closes the new controller and does not keep it.
struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    WV2_IID(0x6c4819f3, 0xc9b7, 0x4260, 0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c)
    WV2_M Invoke(HRESULT resultado, ICoreWebView2Controller* controlador) = 0;
};

// IUnknown fills vtable slots 0 to 2, so CreateCoreWebView2Controller is slot 3 and
// CreateWebResourceResponse slot 4. The same count from 3 holds for each interface here.
struct ICoreWebView2Environment : IUnknown {
    WV2_IID(0xb96d755e, 0x0319, 0x4e92, 0xa2, 0x96, 0x23, 0x43, 0x6f, 0x46, 0xa1, 0xfc)
    WV2_M CreateCoreWebView2Controller(
        HWND pai, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* manipulador) = 0;
    // The headers travel as one string, with a CR LF between them and none needed after the last;
    // cabecalhos_de builds it so. The response reads its body from the stream later, so the bytes
    // behind it must outlive this call.
    WV2_M CreateWebResourceResponse(IStream* conteudo, int status, LPCWSTR frase,
                                    LPCWSTR cabecalhos,
                                    ICoreWebView2WebResourceResponse** resposta) = 0;
    WV2_M get_BrowserVersionString(LPWSTR* versao) = 0;
    // An IUnknown pointer accepts any COM object without a compile error. Before this is called,
    // the parameter should get the handler's own interface, so that the compiler checks what is
    // passed.
    WV2_M add_NewBrowserVersionAvailable(IUnknown* manipulador, Ficha* ficha) = 0;
    WV2_M remove_NewBrowserVersionAvailable(Ficha ficha) = 0;
};

struct ICoreWebView2Controller : IUnknown {
    WV2_IID(0x4d00c0d1, 0x9434, 0x4eb6, 0x80, 0x78, 0x86, 0x97, 0xa5, 0x60, 0x33, 0x4f)
    WV2_M get_IsVisible(BOOL* visivel) = 0;
    WV2_M put_IsVisible(BOOL visivel) = 0;
    WV2_M get_Bounds(RECT* limites) = 0;
    // The rectangle goes by value, as in the real signature. Taking a pointer instead would change
    // how the argument is passed on 32-bit builds.
    WV2_M put_Bounds(RECT limites) = 0;
    WV2_M get_ZoomFactor(double* zoom) = 0;
    WV2_M put_ZoomFactor(double zoom) = 0;
    WV2_M add_ZoomFactorChanged(IUnknown* manipulador, Ficha* ficha) = 0;
    WV2_M remove_ZoomFactorChanged(Ficha ficha) = 0;
    WV2_M SetBoundsAndZoomFactor(RECT limites, double zoom) = 0;
    WV2_M MoveFocus(int motivo) = 0;
    WV2_M add_MoveFocusRequested(IUnknown* manipulador, Ficha* ficha) = 0;
    WV2_M remove_MoveFocusRequested(Ficha ficha) = 0;
    WV2_M add_GotFocus(IUnknown* manipulador, Ficha* ficha) = 0;
    WV2_M remove_GotFocus(Ficha ficha) = 0;
    WV2_M add_LostFocus(IUnknown* manipulador, Ficha* ficha) = 0;
    WV2_M remove_LostFocus(Ficha ficha) = 0;
    WV2_M add_AcceleratorKeyPressed(IUnknown* manipulador, Ficha* ficha) = 0;
    WV2_M remove_AcceleratorKeyPressed(Ficha ficha) = 0;
    WV2_M get_ParentWindow(HWND* pai) = 0;
    WV2_M put_ParentWindow(HWND pai) = 0;
    WV2_M NotifyParentWindowPositionChanged() = 0;
    // Ends the view and its browser side; the controller is of no further use afterwards.
    // Releasing the last reference is not a substitute for an orderly close.
    WV2_M Close() = 0;
    // Returns a reference the caller owns. configurar_vista fetches it first, since the settings,
    // the filter and each event are reached through it.
    WV2_M get_CoreWebView2(ICoreWebView2** vista) = 0;
};

// Changes apply from the next top-level navigation, so configurar_vista makes them before the
// first Navigate. The getters stay because each one holds the slot before its setter.
struct ICoreWebView2Settings : IUnknown {
    WV2_IID(0xe562e4f0, 0xd7fa, 0x43ac, 0x8d, 0x71, 0xc0, 0x51, 0x50, 0x49, 0x9f, 0x00)
    WV2_M get_IsScriptEnabled(BOOL* v) = 0;
    WV2_M put_IsScriptEnabled(BOOL v) = 0;
    WV2_M get_IsWebMessageEnabled(BOOL* v) = 0;
    // The bridge depends on this: when it is off, messages posted by the page raise no
    // WebMessageReceived event.
    WV2_M put_IsWebMessageEnabled(BOOL v) = 0;
    WV2_M get_AreDefaultScriptDialogsEnabled(BOOL* v) = 0;
    // ScriptDialogOpening is raised only while this is FALSE; with TRUE the browser would show its
    // own dialogs and the handler would not run.
    WV2_M put_AreDefaultScriptDialogsEnabled(BOOL v) = 0;
    WV2_M get_IsStatusBarEnabled(BOOL* v) = 0;
    WV2_M put_IsStatusBarEnabled(BOOL v) = 0;
    WV2_M get_AreDevToolsEnabled(BOOL* v) = 0;
    WV2_M put_AreDevToolsEnabled(BOOL v) = 0;
    WV2_M get_AreDefaultContextMenusEnabled(BOOL* v) = 0;
    WV2_M put_AreDefaultContextMenusEnabled(BOOL v) = 0;
    WV2_M get_AreHostObjectsAllowed(BOOL* v) = 0;
    WV2_M put_AreHostObjectsAllowed(BOOL v) = 0;
    WV2_M get_IsZoomControlEnabled(BOOL* v) = 0;
    WV2_M put_IsZoomControlEnabled(BOOL v) = 0;
    WV2_M get_IsBuiltInErrorPageEnabled(BOOL* v) = 0;
    WV2_M put_IsBuiltInErrorPageEnabled(BOOL v) = 0;
};

struct ICoreWebView2WebResourceRequest : IUnknown {
    WV2_IID(0x97055cd4, 0x512c, 0x4264, 0x8b, 0x5f, 0xe3, 0xf4, 0x46, 0xce, 0xa6, 0xa5)
    WV2_M get_Uri(LPWSTR* uri) = 0;
    WV2_M put_Uri(LPCWSTR uri) = 0;
    WV2_M get_Method(LPWSTR* metodo) = 0;
    WV2_M put_Method(LPCWSTR metodo) = 0;
    WV2_M get_Content(IStream** conteudo) = 0;
    WV2_M put_Content(IStream* conteudo) = 0;
    WV2_M get_Headers(IUnknown** cabecalhos) = 0;
};

// servir supplies the body, status, phrase and headers when it creates the response, so it needs
// none of these setters.
struct ICoreWebView2WebResourceResponse : IUnknown {
    WV2_IID(0xaafcc94f, 0xfa27, 0x48fd, 0x97, 0xdf, 0x83, 0x0e, 0xf7, 0x5a, 0xae, 0xc9)
    WV2_M get_Content(IStream** conteudo) = 0;
    WV2_M put_Content(IStream* conteudo) = 0;
    WV2_M get_Headers(IUnknown** cabecalhos) = 0;
    WV2_M get_StatusCode(int* status) = 0;
    WV2_M put_StatusCode(int status) = 0;
    WV2_M get_ReasonPhrase(LPWSTR* frase) = 0;
    WV2_M put_ReasonPhrase(LPCWSTR frase) = 0;
};

struct ICoreWebView2WebResourceRequestedEventArgs : IUnknown {
    WV2_IID(0x453e667f, 0x12c7, 0x49d4, 0xbe, 0x6d, 0xdd, 0xbe, 0x79, 0x56, 0xf5, 0x7a)
    WV2_M get_Request(ICoreWebView2WebResourceRequest** pedido) = 0;
    WV2_M get_Response(ICoreWebView2WebResourceResponse** resposta) = 0;
    // Without a response the request simply carries on as if nobody had handled it; that is what
    // happens when servir returns early with S_OK.
    WV2_M put_Response(ICoreWebView2WebResourceResponse* resposta) = 0;
    // Needed only to answer after the handler has returned. servir sets its response inside the
    // call.
    WV2_M GetDeferral(IUnknown** adiamento) = 0;
    WV2_M get_ResourceContext(CONTEXTO_DO_RECURSO* contexto) = 0;
};

// Registering the handler is not enough: it runs only for addresses matching a filter added with
// AddWebResourceRequestedFilter.
struct ICoreWebView2WebResourceRequestedEventHandler : IUnknown {
    WV2_IID(0xab00b74c, 0x15f1, 0x4646, 0x80, 0xe8, 0xe7, 0x63, 0x41, 0xd2, 0x5d, 0x71)
    WV2_M Invoke(ICoreWebView2* vista, ICoreWebView2WebResourceRequestedEventArgs* args) = 0;
};

struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    WV2_IID(0x0f99a40c, 0xe962, 0x4207, 0x9e, 0x92, 0xe3, 0xd5, 0x42, 0xef, 0xf8, 0x49)
    WV2_M get_Source(LPWSTR* origem) = 0;
    WV2_M get_WebMessageAsJson(LPWSTR* json) = 0;
    // Fails when the page posted something other than a string: posting "x" succeeds, posting an
    // object does not. receber treats that failure as a message to ignore.
    WV2_M TryGetWebMessageAsString(LPWSTR* texto) = 0;
};

struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    WV2_IID(0x57213f19, 0x00e6, 0x49fa, 0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2)
    WV2_M Invoke(ICoreWebView2* vista, ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};

struct ICoreWebView2NavigationStartingEventArgs : IUnknown {
    WV2_IID(0x5b495469, 0xe119, 0x438a, 0x9b, 0x18, 0x76, 0x04, 0xf2, 0x5f, 0x2e, 0x49)
    WV2_M get_Uri(LPWSTR* uri) = 0;
    WV2_M get_IsUserInitiated(BOOL* v) = 0;
    WV2_M get_IsRedirected(BOOL* v) = 0;
    WV2_M get_RequestHeaders(IUnknown** cabecalhos) = 0;
    WV2_M get_Cancel(BOOL* cancelar) = 0;
    // Has effect only while the handler runs, as there is no deferral here. decidir_navegacao
    // cancels both when the address is outside the origin and when it cannot be read.
    WV2_M put_Cancel(BOOL cancelar) = 0;
    WV2_M get_NavigationId(UINT64* id) = 0;
};

// The same interface serves the main document and its frames, which lets configurar_vista register
// one handler object for both events.
struct ICoreWebView2NavigationStartingEventHandler : IUnknown {
    WV2_IID(0x9adbe429, 0xf36d, 0x432b, 0x9d, 0xdc, 0xf8, 0x88, 0x1f, 0xbd, 0x76, 0xe3)
    WV2_M Invoke(ICoreWebView2* vista, ICoreWebView2NavigationStartingEventArgs* args) = 0;
};

struct ICoreWebView2ContentLoadingEventArgs : IUnknown {
    WV2_IID(0x0c8a1275, 0x9b6b, 0x4901, 0x87, 0xad, 0x70, 0xdf, 0x25, 0xba, 0xfa, 0x6e)
    WV2_M get_IsErrorPage(BOOL* v) = 0;
    WV2_M get_NavigationId(UINT64* id) = 0;
};

// Raised before any content of the new document loads, including injected scripts, so
// ponte_.novo_documento() runs before the bridge starts in that document.
struct ICoreWebView2ContentLoadingEventHandler : IUnknown {
    WV2_IID(0x364471e7, 0xf2be, 0x4910, 0xbd, 0xba, 0xd7, 0x20, 0x77, 0xd5, 0x1c, 0x4b)
    WV2_M Invoke(ICoreWebView2* vista, ICoreWebView2ContentLoadingEventArgs* args) = 0;
};

struct ICoreWebView2NewWindowRequestedEventArgs : IUnknown {
    WV2_IID(0x34acb11c, 0xfc37, 0x4418, 0x91, 0x32, 0xf9, 0xc2, 0x1d, 0x1e, 0xaf, 0xb9)
    WV2_M get_Uri(LPWSTR* uri) = 0;
    WV2_M put_NewWindow(ICoreWebView2* nova) = 0;
    WV2_M get_NewWindow(ICoreWebView2** nova) = 0;
    // TRUE without a put_NewWindow means that no window is loaded; left FALSE, WebView2 would open
    // one of its own.
    WV2_M put_Handled(BOOL tratado) = 0;
    WV2_M get_Handled(BOOL* tratado) = 0;
    WV2_M get_IsUserInitiated(BOOL* v) = 0;
    WV2_M GetDeferral(IUnknown** adiamento) = 0;
    WV2_M get_WindowFeatures(IUnknown** caracteristicas) = 0;
};

struct ICoreWebView2NewWindowRequestedEventHandler : IUnknown {
    WV2_IID(0xd4c185fe, 0xc81c, 0x4989, 0x97, 0xaf, 0x2d, 0x3f, 0xa7, 0xab, 0x56, 0x51)
    WV2_M Invoke(ICoreWebView2* vista, ICoreWebView2NewWindowRequestedEventArgs* args) = 0;
};

struct ICoreWebView2ScriptDialogOpeningEventArgs : IUnknown {
    WV2_IID(0x7390bb70, 0xabe0, 0x4843, 0x95, 0x29, 0xf1, 0x43, 0xb3, 0x1b, 0x03, 0xd6)
    WV2_M get_Uri(LPWSTR* uri) = 0;
    WV2_M get_Kind(TIPO_DO_DIALOGO* tipo) = 0;
    WV2_M get_Message(LPWSTR* mensagem) = 0;
    // A dialog that is not accepted counts as cancelled: confirm gives false and prompt gives
    // null.
    WV2_M Accept() = 0;
    WV2_M get_DefaultText(LPWSTR* texto) = 0;
    WV2_M get_ResultText(LPWSTR* texto) = 0;
    WV2_M put_ResultText(LPCWSTR texto) = 0;
    WV2_M GetDeferral(IUnknown** adiamento) = 0;
};

struct ICoreWebView2ScriptDialogOpeningEventHandler : IUnknown {
    WV2_IID(0xef381bf9, 0xafa8, 0x4e37, 0x91, 0xc4, 0x8a, 0xc4, 0x85, 0x24, 0xbd, 0xfb)
    WV2_M Invoke(ICoreWebView2* vista, ICoreWebView2ScriptDialogOpeningEventArgs* args) = 0;
};

struct ICoreWebView2PermissionRequestedEventArgs : IUnknown {
    WV2_IID(0x973ae2ef, 0xff18, 0x4894, 0x8f, 0xb2, 0x3c, 0x75, 0x8f, 0x04, 0x68, 0x10)
    WV2_M get_Uri(LPWSTR* uri) = 0;
    WV2_M get_PermissionKind(int* tipo) = 0;
    WV2_M get_IsUserInitiated(BOOL* v) = 0;
    WV2_M get_State(ESTADO_DA_PERMISSAO* estado) = 0;
    WV2_M put_State(ESTADO_DA_PERMISSAO estado) = 0;
    WV2_M GetDeferral(IUnknown** adiamento) = 0;
};

struct ICoreWebView2PermissionRequestedEventHandler : IUnknown {
    WV2_IID(0x15e1c6a3, 0xc72a, 0x4df3, 0x91, 0xd7, 0xd0, 0x97, 0xfb, 0xec, 0x6b, 0xfd)
    WV2_M Invoke(ICoreWebView2* vista, ICoreWebView2PermissionRequestedEventArgs* args) = 0;
};

struct ICoreWebView2ProcessFailedEventArgs : IUnknown {
    // The handler does not read the kind, so each reported failure is treated alike.
    WV2_IID(0x8155a9a4, 0x1474, 0x4a86, 0x8c, 0xae, 0x15, 0x1b, 0x0f, 0xa6, 0xb8, 0xca)
    WV2_M get_ProcessFailedKind(int* tipo) = 0;
};

struct ICoreWebView2ProcessFailedEventHandler : IUnknown {
    WV2_IID(0x79e0aea4, 0x990b, 0x42d9, 0xaa, 0x1d, 0x0f, 0xcc, 0x2e, 0x5b, 0xc7, 0xf1)
    WV2_M Invoke(ICoreWebView2* vista, ICoreWebView2ProcessFailedEventArgs* args) = 0;
};

// The id is lent for the call and would be needed only to remove the script again. The first
// Navigate is issued from this callback.
struct ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler : IUnknown {
    WV2_IID(0xb99369f3, 0x9b11, 0x47b5, 0xbc, 0x6f, 0x8e, 0x78, 0x95, 0xfc, 0xea, 0x17)
    WV2_M Invoke(HRESULT resultado, LPCWSTR id) = 0;
};

// Unused pairs cannot be dropped. add_FrameNavigationStarting is slot 17; without the two
// SourceChanged methods it would become slot 15, and the call would land on
// add_NavigationCompleted.
struct ICoreWebView2 : IUnknown {
    WV2_IID(0x76eceacb, 0x0462, 0x4d94, 0xac, 0x83, 0x42, 0x3a, 0x67, 0x93, 0x77, 0x5e)
    WV2_M get_Settings(ICoreWebView2Settings** configuracoes) = 0;
    WV2_M get_Source(LPWSTR* uri) = 0;
    WV2_M Navigate(LPCWSTR uri) = 0;
    WV2_M NavigateToString(LPCWSTR html) = 0;
    WV2_M add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* m, Ficha* f) = 0;
    WV2_M remove_NavigationStarting(Ficha f) = 0;
    WV2_M add_ContentLoading(ICoreWebView2ContentLoadingEventHandler* m, Ficha* f) = 0;
    WV2_M remove_ContentLoading(Ficha f) = 0;
    WV2_M add_SourceChanged(IUnknown* m, Ficha* f) = 0;
    WV2_M remove_SourceChanged(Ficha f) = 0;
    WV2_M add_HistoryChanged(IUnknown* m, Ficha* f) = 0;
    WV2_M remove_HistoryChanged(Ficha f) = 0;
    WV2_M add_NavigationCompleted(IUnknown* m, Ficha* f) = 0;
    WV2_M remove_NavigationCompleted(Ficha f) = 0;
    WV2_M add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* m, Ficha* f) = 0;
    WV2_M remove_FrameNavigationStarting(Ficha f) = 0;
    WV2_M add_FrameNavigationCompleted(IUnknown* m, Ficha* f) = 0;
    WV2_M remove_FrameNavigationCompleted(Ficha f) = 0;
    WV2_M add_ScriptDialogOpening(ICoreWebView2ScriptDialogOpeningEventHandler* m, Ficha* f) = 0;
    WV2_M remove_ScriptDialogOpening(Ficha f) = 0;
    WV2_M add_PermissionRequested(ICoreWebView2PermissionRequestedEventHandler* m, Ficha* f) = 0;
    WV2_M remove_PermissionRequested(Ficha f) = 0;
    WV2_M add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* m, Ficha* f) = 0;
    WV2_M remove_ProcessFailed(Ficha f) = 0;
    // The script runs in documents created after it is registered, not in the current one, and
    // registration finishes asynchronously.
    WV2_M AddScriptToExecuteOnDocumentCreated(
        LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler* m) = 0;
    WV2_M RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) = 0;
    WV2_M ExecuteScript(LPCWSTR script, IUnknown* m) = 0;
    WV2_M CapturePreview(int formato, IStream* imagem, IUnknown* m) = 0;
    WV2_M Reload() = 0;
    WV2_M PostWebMessageAsJson(LPCWSTR json) = 0;
    WV2_M PostWebMessageAsString(LPCWSTR texto) = 0;
    WV2_M add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* m, Ficha* f) = 0;
    WV2_M remove_WebMessageReceived(Ficha f) = 0;
    WV2_M CallDevToolsProtocolMethod(LPCWSTR metodo, LPCWSTR json, IUnknown* m) = 0;
    WV2_M get_BrowserProcessId(UINT32* id) = 0;
    WV2_M get_CanGoBack(BOOL* v) = 0;
    WV2_M get_CanGoForward(BOOL* v) = 0;
    WV2_M GoBack() = 0;
    WV2_M GoForward() = 0;
    WV2_M GetDevToolsProtocolEventReceiver(LPCWSTR evento, IUnknown** receptor) = 0;
    WV2_M Stop() = 0;
    WV2_M add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* m, Ficha* f) = 0;
    WV2_M remove_NewWindowRequested(Ficha f) = 0;
    WV2_M add_DocumentTitleChanged(IUnknown* m, Ficha* f) = 0;
    WV2_M remove_DocumentTitleChanged(Ficha f) = 0;
    WV2_M get_DocumentTitle(LPWSTR* titulo) = 0;
    WV2_M AddHostObjectToScript(LPCWSTR nome, VARIANT* objeto) = 0;
    WV2_M RemoveHostObjectFromScript(LPCWSTR nome) = 0;
    WV2_M OpenDevToolsWindow() = 0;
    WV2_M add_ContainsFullScreenElementChanged(IUnknown* m, Ficha* f) = 0;
    WV2_M remove_ContainsFullScreenElementChanged(Ficha f) = 0;
    WV2_M get_ContainsFullScreenElement(BOOL* v) = 0;
    WV2_M add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* m, Ficha* f) = 0;
    WV2_M remove_WebResourceRequested(Ficha f) = 0;
    WV2_M AddWebResourceRequestedFilter(LPCWSTR uri, CONTEXTO_DO_RECURSO contexto) = 0;
    WV2_M RemoveWebResourceRequestedFilter(LPCWSTR uri, CONTEXTO_DO_RECURSO contexto) = 0;
    WV2_M add_WindowCloseRequested(IUnknown* m, Ficha* f) = 0;
    WV2_M remove_WindowCloseRequested(Ficha f) = 0;
};

#undef WV2_M
#undef WV2_IID

// The loader's one export.
using CriarAmbiente = HRESULT(STDAPICALLTYPE*)(
    PCWSTR pasta_do_navegador, PCWSTR pasta_de_dados, ICoreWebView2EnvironmentOptions* opcoes,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* manipulador);

// Export names are narrow and case-sensitive, so this must match exactly. The address found under
// it has no type; casting it to CriarAmbiente is unchecked, and the two must be kept in step.
inline constexpr const char* FUNCAO_DO_CARREGADOR = "CreateCoreWebView2EnvironmentWithOptions";

}  // namespace webview2
