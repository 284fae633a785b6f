// The page's files, carried inside the program: a table fixed when the program is built, from
// the page's build output, of each file's key ("/index.html", "/assets/...") and its bytes as
// one Brotli stream, with the script hashes the content security policy needs beside it.
#pragma once

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace contexto {

struct Recurso {
    std::string_view chave;
    std::string_view brotli;  // a zlib stream in the Windows build (embutir_pagina.mjs --zlib)
};

struct HashesDoDocumento {
    std::string_view chave;
    std::span<const std::string_view> fontes;
};

struct PaginaEmbutida {
    // Sorted by the keys' bytes, as the build step writes them.
    std::span<const Recurso> recursos;
    // "'sha256-<Base64>'" of every script file, in key order.
    std::span<const std::string_view> hashes_dos_scripts;
    // The sources of each HTML document's inline scripts; sorted by key.
    std::span<const HashesDoDocumento> hashes_por_documento;

    // Exact, case-sensitive match; nullptr when the key is absent.
    const Recurso* buscar(std::string_view chave) const;

    // The script hashes followed by the document's own sources.
    std::vector<std::string_view> hashes_do_documento(std::string_view chave) const;
};

// The table of this program's page (generated into the build tree).
PaginaEmbutida pagina_do_programa();

// Decodes one stored stream into a new buffer. An error only when the stream is damaged, which
// the build step never produces.
std::expected<std::string, std::string> descomprimir(std::string_view brotli);

}  // namespace contexto
