/*
 * Answers a request in steps: the address is cut to a path, the path becomes a key, the key and
 * its fallbacks are looked up, and the stream found is decompressed. Type and policy follow the
 * key found rather than the one asked for, so a fallback to the entry document goes out as HTML
 * with that document's script hashes. Failures become a plain-text response with status 500.
 */
#include "contexto/servir_pagina.hpp"

#include <array>

#include "texto/utf.hpp"

namespace contexto {

namespace {

constexpr std::string_view DOCUMENTO_DE_ENTRADA = "/index.html";

int valor_hexadecimal(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" not followed by two hex digits stays as it is.
std::string decodificar_percentuais(std::string_view s) {
    std::string bytes;
    bytes.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text. "%41" gives 4 * 16 + 1 = 65, "A"; the result is
        // not decoded again, so "%2541" ends as "%41".
        if (s[i] == '%' && i + 2 < s.size()) {
            const int alto = valor_hexadecimal(s[i + 1]);
            const int baixo = valor_hexadecimal(s[i + 2]);
            if (alto >= 0 && baixo >= 0) {
                bytes += static_cast<char>(alto * 16 + baixo);
                i += 2;
                continue;
            }
        }
        bytes += s[i];
    }
    // Checked only once all bytes are joined, because one character may span several escapes, as
    // in "%C3%A9".
    return texto::utf8_para_exibicao(bytes);
}

bool termina_com(std::string_view s, std::string_view fim) {
    // The size test comes first, or the subtraction would wrap for a short text.
    return s.size() >= fim.size() && s.substr(s.size() - fim.size()) == fim;
}

std::string_view aparar(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

RespostaDaPagina falha(std::string texto) {
    RespostaDaPagina resposta;
    resposta.status = 500;
    resposta.tipo = "text/plain";
    resposta.corpo = std::move(texto);
    return resposta;
}

}  // namespace

std::string caminho_do_pedido(std::string_view endereco, std::string_view origem) {
    endereco = endereco.substr(0, endereco.find_first_of("?#"));
    // The empty result is also what the bare origin gives, and it leads to the entry document.
    if (!endereco.starts_with(origem)) return {};
    endereco.remove_prefix(origem.size());
    if (endereco.ends_with('/')) endereco.remove_suffix(1);
    return decodificar_percentuais(endereco);
}

// For example "/assets\x//a.js" becomes "/assets/x/a.js": a separator right after another yields
// an empty stretch, which is skipped.
std::string chave_do_caminho(std::string_view caminho) {
    if (caminho.empty()) return std::string(DOCUMENTO_DE_ENTRADA);
    if (caminho.starts_with('/')) caminho.remove_prefix(1);
    std::string chave;
    std::size_t inicio = 0;
    while (inicio <= caminho.size()) {
        const std::size_t fim = std::min(caminho.find_first_of("/\\", inicio), caminho.size());
        if (fim > inicio) {
            chave += '/';
            chave += caminho.substr(inicio, fim - inicio);
        }
        inicio = fim + 1;
    }
    return chave;
}

// "default-src 'self'; script-src x" with one source S becomes "default-src 'self'; script-src
// 'self' S". The prefix test also drops directives such as script-src-elem. An empty policy still
// yields the script-src part.
std::string politica_com_scripts(std::string_view politica,
                                 const std::vector<std::string_view>& fontes) {
    std::string resultado;
    std::size_t inicio = 0;
    while (inicio <= politica.size()) {
        const std::size_t fim = std::min(politica.find(';', inicio), politica.size());
        const auto diretiva = aparar(politica.substr(inicio, fim - inicio));
        // The program decides script-src; a configured one would be replaced, not merged.
        if (!diretiva.empty() && !diretiva.starts_with("script-src")) {
            resultado += diretiva;
            resultado += "; ";
        }
        inicio = fim + 1;
    }
    resultado += "script-src 'self'";
    for (auto fonte : fontes) {
        resultado += ' ';
        resultado += fonte;
    }
    return resultado;
}

std::string_view tipo_do_conteudo(std::string_view chave) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> TIPOS = {{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".css", "text/css"},
        {".png", "image/png"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
    }};
    for (auto [extensao, tipo] : TIPOS) {
        if (termina_com(chave, extensao)) return tipo;
    }
    return "application/octet-stream";
}

RespostaDaPagina servir_pagina(const PaginaEmbutida& pagina, std::string_view endereco,
                               std::string_view origem, std::string_view politica) {
    const std::string caminho = caminho_do_pedido(endereco, origem);
    const std::string chave = chave_do_caminho(caminho);

    const Recurso* achado = nullptr;
    // "/sobre" is tried as itself, "/sobre.html", "/sobre/index.html" and last "/index.html", so
    // an unknown path gets the entry document with status 200.
    for (const std::string& tentativa :
         {chave, chave + ".html", chave + "/index.html", std::string(DOCUMENTO_DE_ENTRADA)}) {
        if ((achado = pagina.buscar(tentativa))) break;
    }
    // Reached only when the table lacks the entry document too.
    if (!achado) {
        return falha("asset not found: " + caminho);
    }

    auto corpo = descomprimir(achado->brotli);
    if (!corpo) return falha(std::move(corpo.error()));
    RespostaDaPagina resposta;
    resposta.tipo = tipo_do_conteudo(achado->chave);
    resposta.corpo = std::move(*corpo);
    resposta.cabecalhos.emplace_back("Access-Control-Allow-Origin", std::string(origem));
    // Hashes are looked up by the stored key, since the requested one may lack ".html".
    if (termina_com(achado->chave, ".html")) {
        resposta.cabecalhos.emplace_back(
            "Content-Security-Policy",
            politica_com_scripts(politica, pagina.hashes_do_documento(achado->chave)));
    }
    return resposta;
}

}  // namespace contexto
