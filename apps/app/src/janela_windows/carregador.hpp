// WebView2Loader.dll, the redistributable that finds the WebView2 Runtime: loaded at run time
// from the program's own folder only, never along the search path.
#pragma once

#include <windows.h>

#include <expected>
#include <string>

#include "janela_windows/webview2.hpp"

namespace janela_windows {

inline constexpr const wchar_t* NOME_DO_CARREGADOR = L"WebView2Loader.dll";

// The loader's CreateCoreWebView2EnvironmentWithOptions, or why it cannot be had.
std::expected<webview2::CriarAmbiente, std::string> carregar_webview2();

// "0x80070002: " and the system's text for the code, when it has one.
std::string texto_do_hresult(HRESULT codigo);

}  // namespace janela_windows
