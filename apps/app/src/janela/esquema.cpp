/*
 * Answers a URI request in three steps that share one Pedido: ao_pedir copies the address into it
 * on the main loop, servir_na_thread fills in its answer on a worker, and terminar, back on the
 * main loop, turns that answer into a WebKit response. GTask orders the steps, so the Pedido needs
 * no lock. registrar_esquema has to run before the first page load, or WebKit has no handler for
 * the scheme.
 */
#include "janela/esquema.hpp"

#include <memory>
#include <string>

#include "contexto/servir_pagina.hpp"

namespace janela {

namespace {

struct Pedido {
    const contexto::Contexto* contexto;
    std::string endereco;
    contexto::RespostaDaPagina resposta;
};

// Touches only the Pedido and the context, since WebKit objects stay with the main loop. The TRUE
// is not read by terminar: the outcome is in the answer's status.
void servir_na_thread(GTask* tarefa, gpointer, gpointer dados, GCancellable*) {
    auto* pedido = static_cast<Pedido*>(dados);
    const auto& c = *pedido->contexto;
    pedido->resposta = contexto::servir_pagina(c.pagina, pedido->endereco, c.configuracao.origem,
                                               c.configuracao.politica_de_conteudo);
    g_task_return_boolean(tarefa, TRUE);
}

void terminar(GObject* objeto, GAsyncResult* resultado, gpointer) {
    auto* requisicao = WEBKIT_URI_SCHEME_REQUEST(objeto);
    auto* pedido = static_cast<Pedido*>(g_task_get_task_data(G_TASK(resultado)));
    auto& r = pedido->resposta;

    // The body's buffer belongs to the answer: WebKit frees it when it is done with it.
    auto* corpo = new std::string(std::move(r.corpo));
    // The pointer is taken after the move into the heap string: a short body can live inside the
    // string object itself, so its address would not survive another move.
    GBytes* bytes = g_bytes_new_with_free_func(
        corpo->data(), corpo->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
        corpo);
    GInputStream* fluxo = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* resposta =
        webkit_uri_scheme_response_new(fluxo, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(resposta, static_cast<guint>(r.status), nullptr);
    webkit_uri_scheme_response_set_content_type(resposta, r.tipo.c_str());
    SoupMessageHeaders* cabecalhos = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // Also as a header, which is what the page's fetch() reads the type from.
    soup_message_headers_replace(cabecalhos, "Content-Type", r.tipo.c_str());
    for (const auto& [nome, valor] : r.cabecalhos) {
        soup_message_headers_append(cabecalhos, nome.c_str(), valor.c_str());
    }
    // The response takes over the headers, so they are not freed here, unlike the three objects
    // released below.
    webkit_uri_scheme_response_set_http_headers(resposta, cabecalhos);
    webkit_uri_scheme_request_finish_with_response(requisicao, resposta);
    g_object_unref(resposta);
    g_object_unref(fluxo);
    g_bytes_unref(bytes);
}

void ao_pedir(WebKitURISchemeRequest* requisicao, gpointer dados) {
    auto* pedido = new Pedido{static_cast<const contexto::Contexto*>(dados),
                              webkit_uri_scheme_request_get_uri(requisicao),
                              {}};
    // The task holds a reference to the request until terminar has run, and frees the Pedido when
    // it ends itself.
    GTask* tarefa = g_task_new(requisicao, nullptr, terminar, nullptr);
    g_task_set_task_data(tarefa, pedido, [](gpointer p) { delete static_cast<Pedido*>(p); });
    g_task_run_in_thread(tarefa, servir_na_thread);
    g_object_unref(tarefa);
}

}  // namespace

void registrar_esquema(WebKitWebContext* web_context, const contexto::Contexto& contexto) {
    const std::string esquema(contexto.configuracao.esquema);
    auto* seguranca = webkit_web_context_get_security_manager(web_context);
    webkit_security_manager_register_uri_scheme_as_secure(seguranca, esquema.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(seguranca, esquema.c_str());
    // The context is passed unowned, with no destroy function. The cast only fits it to gpointer;
    // ao_pedir makes it const again.
    webkit_web_context_register_uri_scheme(web_context, esquema.c_str(), ao_pedir,
                                           const_cast<contexto::Contexto*>(&contexto), nullptr);
}

}  // namespace janela
