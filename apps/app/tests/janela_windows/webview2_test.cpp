// Our WebView2 declarations against the published facts: each interface's IID, and for each of
// its methods, in the published order, the vtable slot it must take (IUnknown's three first).
// The facts are written here as the reference gives them, apart from the declarations, so a
// method left out, added or moved, or a mistyped IID, fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "janela_windows/webview2.hpp"

namespace {

using namespace webview2;

// The vtable slot of a virtual method, from its member pointer (Itanium C++ ABI, which GCC
// uses on Windows too: the pointer part is 1 + the slot's byte offset).
template <typename C, typename M>
std::ptrdiff_t slot(M C::*metodo) {
    // Mirrors how this ABI stores a pointer to member function: a pointer-sized word, then the
    // adjustment to apply to `this`. The order and widths of the two fields must stay as they are,
    // since the bytes are copied over them blindly.
    struct {
        // For a virtual method this holds 1 + the byte offset into the vtable; for a non-virtual
        // one it holds the function's address, whose low bit is expected to be clear.
        std::uintptr_t ptr;
        // Never read here. It is present so that the struct has the full size of the member
        // pointer, and so that ptr lands on the first word.
        std::ptrdiff_t ajuste;
    } partes;
    // Stops the build on a compiler whose member pointers have another size, such as MSVC, where a
    // pointer into a simple class is a single word. Without it the memcpy would read past the
    // argument and the slot numbers would mean nothing.
    static_assert(sizeof metodo == sizeof partes);
    // The language has no cast from a member pointer to an integer, so the bytes are copied.
    // memcpy also keeps clear of the aliasing trouble that reading through a cast pointer would
    // bring.
    std::memcpy(&partes, &metodo, sizeof partes);
    // -1 can never equal an expected slot, which is 3 or more, so a method declared without
    // virtual shows up as a failed comparison and not as a wild number.
    if ((partes.ptr & 1) == 0) return -1;  // not virtual
    // Takes off the tag bit, then turns bytes into entries. With 8-byte pointers,
    // ICoreWebView2::Navigate should give ptr 41: (41 - 1) / 8 = slot 5, the third method after
    // IUnknown's three.
    return static_cast<std::ptrdiff_t>((partes.ptr - 1) / sizeof(void*));
}

// Writes a GUID in the form the table uses: lower-case hex, four hyphens, no braces. The
// comparison is plain text, so an IID typed into the table in capitals or with braces would fail
// even with the right value.
std::string texto_do_iid(const GUID& g) {
    // The text takes 32 hex digits, 4 hyphens and the terminator, 37 bytes in all, so 40 is
    // enough.
    char s[40];
    // The widths keep leading zeros: Data2 of ICoreWebView2's IID is 0x0462 and must print as
    // 0462, not 462. The first three fields print as whole numbers, while Data4 goes byte by byte,
    // two bytes before the last hyphen and six after it. The cast makes Data1 match %lx whatever
    // integer type GUID gives it.
    std::snprintf(s, sizeof s, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                  g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    // Builds a std::string from the buffer, so the caller gets its own copy and not a pointer into
    // this stack frame.
    return s;
}

// One method of an interface as the compiler laid it out. The slot it should have is not stored:
// it follows from the position of the entry in Declarada::metodos.
struct Metodo {
    // Points at a string literal made by the M macro, so it needs no owner. It serves only to name
    // the method in a failure message.
    const char* nome;
    // Result of slot(): counted from 0 with IUnknown's methods included, or -1 if the method is
    // not virtual.
    std::ptrdiff_t slot_declarado;
};

// One row of the table: what the reference says about an interface beside what the header
// declares. The tests compare the two halves and know nothing else about the interface.
struct Declarada {
    const char* nome;
    // Typed by hand from the reference. It must not be derived from the header, or the IID test
    // would compare the declaration with itself.
    const char* iid_publicado;
    // A std::string and not a const char*, so that EXPECT_EQ against iid_publicado compares
    // characters; between two const char* it would compare addresses.
    std::string iid_declarado;
    // The order is part of the data: the entry at index k is expected in slot k + 3. Sorting or
    // regrouping the entries would break the slot test.
    std::vector<Metodo> metodos;  // in the published order
};

// Makes the label and the measurement from the same token, so a failure message cannot name a
// method other than the one measured. A method that the interface does not declare stops the build
// here, before any test runs. The name must not be overloaded, or slot() could not deduce its
// type.
#define M(I, nome) \
    Metodo { #nome, slot(&I::nome) }
// Builds a Declarada from the interface name, its published IID and a list of M(...) entries. Only
// the IID string and the order of the entries come from the reference; texto_do_iid and slot read
// the rest from the declaration. The variadic part carries the commas between entries into the
// braces that fill metodos.
#define FATOS(I, publicado, ...)                             \
    Declarada {                                              \
#I, publicado, texto_do_iid(I::iid), { __VA_ARGS__ } \
    }

// Builds the whole table anew on each call, so the tests share no state. The k + 3 rule holds for
// interfaces derived straight from IUnknown; for one derived from another interface, the inherited
// methods would have to be listed first, as they fill the earlier slots.
std::vector<Declarada> fatos() {
    // ICoreWebView2 has to stay the last row, because the final test reaches it through back().
    // New interfaces go anywhere before it.
    return {
        FATOS(ICoreWebView2EnvironmentOptions, "2fde08a8-1e9a-4766-8c05-95a9ceb9d1c5",
              M(ICoreWebView2EnvironmentOptions, get_AdditionalBrowserArguments),
              M(ICoreWebView2EnvironmentOptions, put_AdditionalBrowserArguments),
              M(ICoreWebView2EnvironmentOptions, get_Language),
              M(ICoreWebView2EnvironmentOptions, put_Language),
              M(ICoreWebView2EnvironmentOptions, get_TargetCompatibleBrowserVersion),
              M(ICoreWebView2EnvironmentOptions, put_TargetCompatibleBrowserVersion),
              M(ICoreWebView2EnvironmentOptions, get_AllowSingleSignOnUsingOSPrimaryAccount),
              M(ICoreWebView2EnvironmentOptions, put_AllowSingleSignOnUsingOSPrimaryAccount)),
        FATOS(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
              "4e8a3389-c9d8-4bd2-b6b5-124fee6cc14d",
              M(ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, Invoke)),
        FATOS(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
              "6c4819f3-c9b7-4260-8127-c9f5bde7f68c",
              M(ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, Invoke)),
        FATOS(ICoreWebView2Environment, "b96d755e-0319-4e92-a296-23436f46a1fc",
              M(ICoreWebView2Environment, CreateCoreWebView2Controller),
              M(ICoreWebView2Environment, CreateWebResourceResponse),
              M(ICoreWebView2Environment, get_BrowserVersionString),
              M(ICoreWebView2Environment, add_NewBrowserVersionAvailable),
              M(ICoreWebView2Environment, remove_NewBrowserVersionAvailable)),
        FATOS(
            ICoreWebView2Controller, "4d00c0d1-9434-4eb6-8078-8697a560334f",
            M(ICoreWebView2Controller, get_IsVisible), M(ICoreWebView2Controller, put_IsVisible),
            M(ICoreWebView2Controller, get_Bounds), M(ICoreWebView2Controller, put_Bounds),
            M(ICoreWebView2Controller, get_ZoomFactor), M(ICoreWebView2Controller, put_ZoomFactor),
            M(ICoreWebView2Controller, add_ZoomFactorChanged),
            M(ICoreWebView2Controller, remove_ZoomFactorChanged),
            M(ICoreWebView2Controller, SetBoundsAndZoomFactor),
            M(ICoreWebView2Controller, MoveFocus),
            M(ICoreWebView2Controller, add_MoveFocusRequested),
            M(ICoreWebView2Controller, remove_MoveFocusRequested),
            M(ICoreWebView2Controller, add_GotFocus), M(ICoreWebView2Controller, remove_GotFocus),
            M(ICoreWebView2Controller, add_LostFocus), M(ICoreWebView2Controller, remove_LostFocus),
            M(ICoreWebView2Controller, add_AcceleratorKeyPressed),
            M(ICoreWebView2Controller, remove_AcceleratorKeyPressed),
            M(ICoreWebView2Controller, get_ParentWindow),
            M(ICoreWebView2Controller, put_ParentWindow),
            M(ICoreWebView2Controller, NotifyParentWindowPositionChanged),
            M(ICoreWebView2Controller, Close), M(ICoreWebView2Controller, get_CoreWebView2)),
        FATOS(ICoreWebView2Settings, "e562e4f0-d7fa-43ac-8d71-c05150499f00",
              M(ICoreWebView2Settings, get_IsScriptEnabled),
              M(ICoreWebView2Settings, put_IsScriptEnabled),
              M(ICoreWebView2Settings, get_IsWebMessageEnabled),
              M(ICoreWebView2Settings, put_IsWebMessageEnabled),
              M(ICoreWebView2Settings, get_AreDefaultScriptDialogsEnabled),
              M(ICoreWebView2Settings, put_AreDefaultScriptDialogsEnabled),
              M(ICoreWebView2Settings, get_IsStatusBarEnabled),
              M(ICoreWebView2Settings, put_IsStatusBarEnabled),
              M(ICoreWebView2Settings, get_AreDevToolsEnabled),
              M(ICoreWebView2Settings, put_AreDevToolsEnabled),
              M(ICoreWebView2Settings, get_AreDefaultContextMenusEnabled),
              M(ICoreWebView2Settings, put_AreDefaultContextMenusEnabled),
              M(ICoreWebView2Settings, get_AreHostObjectsAllowed),
              M(ICoreWebView2Settings, put_AreHostObjectsAllowed),
              M(ICoreWebView2Settings, get_IsZoomControlEnabled),
              M(ICoreWebView2Settings, put_IsZoomControlEnabled),
              M(ICoreWebView2Settings, get_IsBuiltInErrorPageEnabled),
              M(ICoreWebView2Settings, put_IsBuiltInErrorPageEnabled)),
        FATOS(ICoreWebView2WebResourceRequest, "97055cd4-512c-4264-8b5f-e3f446cea6a5",
              M(ICoreWebView2WebResourceRequest, get_Uri),
              M(ICoreWebView2WebResourceRequest, put_Uri),
              M(ICoreWebView2WebResourceRequest, get_Method),
              M(ICoreWebView2WebResourceRequest, put_Method),
              M(ICoreWebView2WebResourceRequest, get_Content),
              M(ICoreWebView2WebResourceRequest, put_Content),
              M(ICoreWebView2WebResourceRequest, get_Headers)),
        FATOS(ICoreWebView2WebResourceResponse, "aafcc94f-fa27-48fd-97df-830ef75aaec9",
              M(ICoreWebView2WebResourceResponse, get_Content),
              M(ICoreWebView2WebResourceResponse, put_Content),
              M(ICoreWebView2WebResourceResponse, get_Headers),
              M(ICoreWebView2WebResourceResponse, get_StatusCode),
              M(ICoreWebView2WebResourceResponse, put_StatusCode),
              M(ICoreWebView2WebResourceResponse, get_ReasonPhrase),
              M(ICoreWebView2WebResourceResponse, put_ReasonPhrase)),
        FATOS(ICoreWebView2WebResourceRequestedEventArgs, "453e667f-12c7-49d4-be6d-ddbe7956f57a",
              M(ICoreWebView2WebResourceRequestedEventArgs, get_Request),
              M(ICoreWebView2WebResourceRequestedEventArgs, get_Response),
              M(ICoreWebView2WebResourceRequestedEventArgs, put_Response),
              M(ICoreWebView2WebResourceRequestedEventArgs, GetDeferral),
              M(ICoreWebView2WebResourceRequestedEventArgs, get_ResourceContext)),
        FATOS(ICoreWebView2WebResourceRequestedEventHandler, "ab00b74c-15f1-4646-80e8-e76341d25d71",
              M(ICoreWebView2WebResourceRequestedEventHandler, Invoke)),
        FATOS(ICoreWebView2WebMessageReceivedEventArgs, "0f99a40c-e962-4207-9e92-e3d542eff849",
              M(ICoreWebView2WebMessageReceivedEventArgs, get_Source),
              M(ICoreWebView2WebMessageReceivedEventArgs, get_WebMessageAsJson),
              M(ICoreWebView2WebMessageReceivedEventArgs, TryGetWebMessageAsString)),
        FATOS(ICoreWebView2WebMessageReceivedEventHandler, "57213f19-00e6-49fa-8e07-898ea01ecbd2",
              M(ICoreWebView2WebMessageReceivedEventHandler, Invoke)),
        FATOS(ICoreWebView2NavigationStartingEventArgs, "5b495469-e119-438a-9b18-7604f25f2e49",
              M(ICoreWebView2NavigationStartingEventArgs, get_Uri),
              M(ICoreWebView2NavigationStartingEventArgs, get_IsUserInitiated),
              M(ICoreWebView2NavigationStartingEventArgs, get_IsRedirected),
              M(ICoreWebView2NavigationStartingEventArgs, get_RequestHeaders),
              M(ICoreWebView2NavigationStartingEventArgs, get_Cancel),
              M(ICoreWebView2NavigationStartingEventArgs, put_Cancel),
              M(ICoreWebView2NavigationStartingEventArgs, get_NavigationId)),
        FATOS(ICoreWebView2NavigationStartingEventHandler, "9adbe429-f36d-432b-9ddc-f8881fbd76e3",
              M(ICoreWebView2NavigationStartingEventHandler, Invoke)),
        FATOS(ICoreWebView2ContentLoadingEventArgs, "0c8a1275-9b6b-4901-87ad-70df25bafa6e",
              M(ICoreWebView2ContentLoadingEventArgs, get_IsErrorPage),
              M(ICoreWebView2ContentLoadingEventArgs, get_NavigationId)),
        FATOS(ICoreWebView2ContentLoadingEventHandler, "364471e7-f2be-4910-bdba-d72077d51c4b",
              M(ICoreWebView2ContentLoadingEventHandler, Invoke)),
        FATOS(ICoreWebView2NewWindowRequestedEventArgs, "34acb11c-fc37-4418-9132-f9c21d1eafb9",
              M(ICoreWebView2NewWindowRequestedEventArgs, get_Uri),
              M(ICoreWebView2NewWindowRequestedEventArgs, put_NewWindow),
              M(ICoreWebView2NewWindowRequestedEventArgs, get_NewWindow),
              M(ICoreWebView2NewWindowRequestedEventArgs, put_Handled),
              M(ICoreWebView2NewWindowRequestedEventArgs, get_Handled),
              M(ICoreWebView2NewWindowRequestedEventArgs, get_IsUserInitiated),
              M(ICoreWebView2NewWindowRequestedEventArgs, GetDeferral),
              M(ICoreWebView2NewWindowRequestedEventArgs, get_WindowFeatures)),
        FATOS(ICoreWebView2NewWindowRequestedEventHandler, "d4c185fe-c81c-4989-97af-2d3fa7ab5651",
              M(ICoreWebView2NewWindowRequestedEventHandler, Invoke)),
        FATOS(ICoreWebView2ScriptDialogOpeningEventArgs, "7390bb70-abe0-4843-9529-f143b31b03d6",
              M(ICoreWebView2ScriptDialogOpeningEventArgs, get_Uri),
              M(ICoreWebView2ScriptDialogOpeningEventArgs, get_Kind),
              M(ICoreWebView2ScriptDialogOpeningEventArgs, get_Message),
              M(ICoreWebView2ScriptDialogOpeningEventArgs, Accept),
              M(ICoreWebView2ScriptDialogOpeningEventArgs, get_DefaultText),
              M(ICoreWebView2ScriptDialogOpeningEventArgs, get_ResultText),
              M(ICoreWebView2ScriptDialogOpeningEventArgs, put_ResultText),
              M(ICoreWebView2ScriptDialogOpeningEventArgs, GetDeferral)),
        FATOS(ICoreWebView2ScriptDialogOpeningEventHandler, "ef381bf9-afa8-4e37-91c4-8ac48524bdfb",
              M(ICoreWebView2ScriptDialogOpeningEventHandler, Invoke)),
        FATOS(ICoreWebView2PermissionRequestedEventArgs, "973ae2ef-ff18-4894-8fb2-3c758f046810",
              M(ICoreWebView2PermissionRequestedEventArgs, get_Uri),
              M(ICoreWebView2PermissionRequestedEventArgs, get_PermissionKind),
              M(ICoreWebView2PermissionRequestedEventArgs, get_IsUserInitiated),
              M(ICoreWebView2PermissionRequestedEventArgs, get_State),
              M(ICoreWebView2PermissionRequestedEventArgs, put_State),
              M(ICoreWebView2PermissionRequestedEventArgs, GetDeferral)),
        FATOS(ICoreWebView2PermissionRequestedEventHandler, "15e1c6a3-c72a-4df3-91d7-d097fbec6bfd",
              M(ICoreWebView2PermissionRequestedEventHandler, Invoke)),
        FATOS(ICoreWebView2ProcessFailedEventArgs, "8155a9a4-1474-4a86-8cae-151b0fa6b8ca",
              M(ICoreWebView2ProcessFailedEventArgs, get_ProcessFailedKind)),
        FATOS(ICoreWebView2ProcessFailedEventHandler, "79e0aea4-990b-42d9-aa1d-0fcc2e5bc7f1",
              M(ICoreWebView2ProcessFailedEventHandler, Invoke)),
        FATOS(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
              "b99369f3-9b11-47b5-bc6f-8e7895fcea17",
              M(ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler, Invoke)),
        FATOS(
            ICoreWebView2, "76eceacb-0462-4d94-ac83-423a6793775e", M(ICoreWebView2, get_Settings),
            M(ICoreWebView2, get_Source), M(ICoreWebView2, Navigate),
            M(ICoreWebView2, NavigateToString), M(ICoreWebView2, add_NavigationStarting),
            M(ICoreWebView2, remove_NavigationStarting), M(ICoreWebView2, add_ContentLoading),
            M(ICoreWebView2, remove_ContentLoading), M(ICoreWebView2, add_SourceChanged),
            M(ICoreWebView2, remove_SourceChanged), M(ICoreWebView2, add_HistoryChanged),
            M(ICoreWebView2, remove_HistoryChanged), M(ICoreWebView2, add_NavigationCompleted),
            M(ICoreWebView2, remove_NavigationCompleted),
            M(ICoreWebView2, add_FrameNavigationStarting),
            M(ICoreWebView2, remove_FrameNavigationStarting),
            M(ICoreWebView2, add_FrameNavigationCompleted),
            M(ICoreWebView2, remove_FrameNavigationCompleted),
            M(ICoreWebView2, add_ScriptDialogOpening), M(ICoreWebView2, remove_ScriptDialogOpening),
            M(ICoreWebView2, add_PermissionRequested), M(ICoreWebView2, remove_PermissionRequested),
            M(ICoreWebView2, add_ProcessFailed), M(ICoreWebView2, remove_ProcessFailed),
            M(ICoreWebView2, AddScriptToExecuteOnDocumentCreated),
            M(ICoreWebView2, RemoveScriptToExecuteOnDocumentCreated),
            M(ICoreWebView2, ExecuteScript), M(ICoreWebView2, CapturePreview),
            M(ICoreWebView2, Reload), M(ICoreWebView2, PostWebMessageAsJson),
            M(ICoreWebView2, PostWebMessageAsString), M(ICoreWebView2, add_WebMessageReceived),
            M(ICoreWebView2, remove_WebMessageReceived),
            M(ICoreWebView2, CallDevToolsProtocolMethod), M(ICoreWebView2, get_BrowserProcessId),
            M(ICoreWebView2, get_CanGoBack), M(ICoreWebView2, get_CanGoForward),
            M(ICoreWebView2, GoBack), M(ICoreWebView2, GoForward),
            M(ICoreWebView2, GetDevToolsProtocolEventReceiver), M(ICoreWebView2, Stop),
            M(ICoreWebView2, add_NewWindowRequested), M(ICoreWebView2, remove_NewWindowRequested),
            M(ICoreWebView2, add_DocumentTitleChanged),
            M(ICoreWebView2, remove_DocumentTitleChanged), M(ICoreWebView2, get_DocumentTitle),
            M(ICoreWebView2, AddHostObjectToScript), M(ICoreWebView2, RemoveHostObjectFromScript),
            M(ICoreWebView2, OpenDevToolsWindow),
            M(ICoreWebView2, add_ContainsFullScreenElementChanged),
            M(ICoreWebView2, remove_ContainsFullScreenElementChanged),
            M(ICoreWebView2, get_ContainsFullScreenElement),
            M(ICoreWebView2, add_WebResourceRequested),
            M(ICoreWebView2, remove_WebResourceRequested),
            M(ICoreWebView2, AddWebResourceRequestedFilter),
            M(ICoreWebView2, RemoveWebResourceRequestedFilter),
            M(ICoreWebView2, add_WindowCloseRequested),
            M(ICoreWebView2, remove_WindowCloseRequested)),
    };
}

// Matters because COM finds an interface by its IID alone: with a wrong digit, QueryInterface
// would not recognise the interface that the code asks for or implements.
TEST(WebView2, CadaIidEOPublicado) {
    // EXPECT, not ASSERT, so one run reports every interface that differs, each with its name.
    for (const auto& i : fatos()) EXPECT_EQ(i.iid_declarado, i.iid_publicado) << i.nome;
}

// Calls through a COM interface go by vtable position and not by name, so a method in the wrong
// slot would compile and then call a different function with the wrong arguments.
TEST(WebView2, CadaMetodoOcupaOSlotPublicado) {
    for (const auto& i : fatos()) {
        // Restarts at 0 for each interface, since each has its own vtable numbering.
        for (std::size_t k = 0; k < i.metodos.size(); ++k) {
            // Slots 0, 1 and 2 belong to QueryInterface, AddRef and Release, hence the + 3: Close,
            // at index 21 of ICoreWebView2Controller, must be in slot 24. One method missing or
            // extra in the middle of a declaration shifts all those after it, so in a run of
            // failures the first is the one to look at. The cast keeps both sides signed, as
            // slot_declarado may be -1.
            EXPECT_EQ(i.metodos[k].slot_declarado, static_cast<std::ptrdiff_t>(k + 3))
                << i.nome << "::" << i.metodos[k].nome;
        }
    }
}

// ICoreWebView2 has 58 methods of its own; later ones live in ICoreWebView2_2 and beyond.
TEST(WebView2, AVistaTemCinquentaEOitoMetodosProprios) {
    // Kept in a named variable because back() returns a reference into the vector, which must
    // still be alive when it is read.
    const auto todas = fatos();
    // Guards the table itself. The slot test checks only the entries it is given, so a method
    // dropped from the end of the ICoreWebView2 row would otherwise go unnoticed.
    EXPECT_EQ(todas.back().metodos.size(), 58u);
    // The last of 58 methods has index 57, and 57 + 3 = 60. The number is written out and not
    // taken from the table, so a method left out of both the table and the declaration, which the
    // slot test would accept, still fails here.
    EXPECT_EQ(slot(&ICoreWebView2::remove_WindowCloseRequested), 60);
}

}  // namespace
