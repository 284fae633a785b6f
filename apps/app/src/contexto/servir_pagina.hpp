// How the window's requests to the program's own origin are answered from the embedded page:
// plain data in, plain data out, so the rule is tested without a web view.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contexto/pagina_embutida.hpp"

namespace contexto {

struct RespostaDaPagina {
    int status = 200;
    std::string tipo;  // the content type
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    std::string corpo;
};

// `endereco` is the whole request address, `origem` the window's origin ("ulvane://app"),
// `politica` the configured content security policy (without script-src).
RespostaDaPagina servir_pagina(const PaginaEmbutida& pagina, std::string_view endereco,
                               std::string_view origem, std::string_view politica);

// The path of an address below the origin, cut at "?" or "#", without one trailing "/", and
// percent-decoded (bytes that are not UTF-8 become U+FFFD).
std::string caminho_do_pedido(std::string_view endereco, std::string_view origem);

// The key a path is looked up under: "/" and the path's names, "\" also separating names and
// empty names dropped; the entry document for an empty path.
std::string chave_do_caminho(std::string_view caminho);

// The configured policy with script-src set to 'self' and the given sources.
std::string politica_com_scripts(std::string_view politica,
                                 const std::vector<std::string_view>& fontes);

std::string_view tipo_do_conteudo(std::string_view chave);

}  // namespace contexto
