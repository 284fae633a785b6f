// The program's own URI scheme: every request of the window to it is answered from the embedded
// page, decoded on a worker thread so the main loop never waits for Brotli.
#pragma once

#include <webkit2/webkit2.h>

#include "contexto/configuracao.hpp"

namespace janela {

// The scheme is registered as secure and CORS-enabled, so the page's module scripts (fetched in
// CORS mode) load from it; the context must outlive `web_context`.
void registrar_esquema(WebKitWebContext* web_context, const contexto::Contexto& contexto);

}  // namespace janela
