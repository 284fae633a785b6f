// The environment options the host hands the loader: only the web view's language is set, the
// language the program started in, as the GTK host gives WebKit its preferred languages.
#pragma once

#include <string>

#include "janela_windows/com.hpp"
#include "janela_windows/webview2.hpp"

namespace janela_windows {

Ref<webview2::ICoreWebView2EnvironmentOptions> opcoes_do_ambiente(std::u16string idioma);

}  // namespace janela_windows
