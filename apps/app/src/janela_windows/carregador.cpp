/*
 * Loads the WebView2 loader at run time and looks up its environment factory, so a missing DLL
 * becomes a reported error rather than a program that cannot start. Either failing step turns the
 * thread's last error into an HRESULT and then into text, which the caller gets as the unexpected
 * value.
 */
#include "janela_windows/carregador.hpp"

#include <cstdio>

#include "texto/utf.hpp"

namespace janela_windows {

std::string texto_do_hresult(HRESULT codigo) {
    char numero[16];
    std::snprintf(numero, sizeof numero, "0x%08lx", static_cast<unsigned long>(codigo));
    std::string texto = numero;
    wchar_t* mensagem = nullptr;
    // ALLOCATE_BUFFER makes the system allocate the text and store its address through the cast
    // pointer; IGNORE_INSERTS leaves markers such as %1 alone, as no arguments are passed.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(codigo), 0, reinterpret_cast<wchar_t*>(&mensagem), 0, nullptr);
    if (n > 0 && mensagem) {
        std::u16string unidades(reinterpret_cast<const char16_t*>(mensagem), n);
        // System texts usually end in a full stop and line break: "Not found.\r\n" becomes "Not
        // found".
        while (!unidades.empty() && (unidades.back() == u'\n' || unidades.back() == u'\r' ||
                                     unidades.back() == u' ' || unidades.back() == u'.')) {
            unidades.pop_back();
        }
        texto += ": " + texto::utf16_para_exibicao(unidades);
    }
    if (mensagem) LocalFree(mensagem);
    return texto;
}

std::expected<webview2::CriarAmbiente, std::string> carregar_webview2() {
    // Only the folder the program was started from: a copy planted in the current folder or
    // anywhere on the path is never loaded.
    HMODULE carregador =
        LoadLibraryExW(NOME_DO_CARREGADOR, nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
    if (!carregador) {
        return std::unexpected(
            "WebView2Loader.dll could not be loaded from the program's folder: " +
            texto_do_hresult(HRESULT_FROM_WIN32(GetLastError())));
    }
    auto* funcao = GetProcAddress(carregador, webview2::FUNCAO_DO_CARREGADOR);
    if (!funcao) {
        return std::unexpected(std::string("WebView2Loader.dll has no ") +
                               webview2::FUNCAO_DO_CARREGADOR + ": " +
                               texto_do_hresult(HRESULT_FROM_WIN32(GetLastError())));
    }
    // The module stays loaded, since the pointer is valid only as long as it is.
    return reinterpret_cast<webview2::CriarAmbiente>(reinterpret_cast<void*>(funcao));
}

}  // namespace janela_windows
