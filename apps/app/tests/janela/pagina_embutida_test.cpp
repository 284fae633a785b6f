// The embedded page: the table made by tools/pagina from a small fixture folder and from the
// real page's build, and the answers the window gets from it.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <brotli/encode.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "contexto/pagina_embutida.hpp"
#include "contexto/servir_pagina.hpp"

namespace contexto {
// Checks the embedded page from its table up to the answers the window receives. The helpers
// recompute from the files on disk what the table should hold: keys, bytes and script hashes. The
// tests then go through lookup, decompression, the mapping of an address to a key, and the headers
// with their script policy. The last test repeats the table checks on the program's real page,
// where names and counts come from the build folder and are not written here.
PaginaEmbutida pagina_de_teste();
}

namespace {

using namespace contexto;
namespace fs = std::filesystem;

// Has no final slash, so a key, which starts with one, can be appended directly to form an
// address.
constexpr std::string_view ORIGEM = "ulvane://app";
// Carries no script-src: that directive is added when a document is served, and the tests below
// compare it.
constexpr std::string_view POLITICA =
    "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' "
    "data:";

// Binary mode keeps line endings as they are, since the result is compared and hashed byte for
// byte. A file that cannot be opened reads as an empty string.
std::string ler(const fs::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Gives the hash in the form a content policy lists it, quotes included. The 32 digest bytes
// become 44 base64 characters, and EVP_EncodeBlock adds a zero byte after them, which lets the
// buffer be read as a C string. The whole is 8 + 44 + 1 = 53 characters long.
std::string fonte_sha256(std::string_view bytes) {
    unsigned char digest[32];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_sha256(), nullptr);
    unsigned char base64[64] = {};
    EVP_EncodeBlock(base64, digest, 32);
    return "'sha256-" + std::string(reinterpret_cast<char*>(base64)) + "'";
}

// The buffer starts at the encoder's worst case for this input. `tamanho` goes in as the room
// available and comes back as the bytes written, so the string is cut to it afterwards.
std::string comprimir(std::string_view bytes) {
    std::string saida(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
    std::size_t tamanho = saida.size();
    EXPECT_TRUE(BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW,
                                      BROTLI_MODE_GENERIC, bytes.size(),
                                      reinterpret_cast<const uint8_t*>(bytes.data()), &tamanho,
                                      reinterpret_cast<uint8_t*>(saida.data())));
    saida.resize(tamanho);
    return saida;
}

// The key of a file below the front-end folder. Appended, not "/" + ...: g++ 12 at -O3 warns
// wrongly (-Wrestrict) about that concatenation.
std::string chave_de(const fs::path& raiz, const fs::path& arquivo) {
    std::string chave = "/";
    // generic_string writes forward slashes on every platform, as the keys do: assets/a.js below
    // the root becomes /assets/a.js.
    chave += fs::relative(arquivo, raiz).generic_string();
    return chave;
}

// Returns the first header with exactly this name, case included, or null. The pointer leads into
// `r` and dies with it, so callers keep the answer in a variable.
const std::string* cabecalho(const RespostaDaPagina& r, std::string_view nome) {
    for (const auto& [n, v] : r.cabecalhos) {
        if (n == nome) return &v;
    }
    return nullptr;
}

// Splits the script-src directive of a policy into its sources, or returns none when the directive
// is absent.
std::vector<std::string> fontes_de_script(const std::string& politica) {
    const auto inicio = politica.find("script-src ");
    if (inicio == std::string::npos) return {};
    // 11 is the length of "script-src " with its space. When no semicolon follows, find gives npos
    // and the count stays huge, so substr takes everything to the end of the policy.
    std::string diretiva = politica.substr(inicio + 11, politica.find(';', inicio) - inicio - 11);
    std::vector<std::string> fontes;
    std::size_t i = 0;
    while (i < diretiva.size()) {
        // The last source has no space after it, and min turns npos into the end of the text. For
        // "'self' 'a'" the cuts fall at 6 and 10, then i becomes 11 and the loop stops.
        const auto fim = std::min(diretiva.find(' ', i), diretiva.size());
        fontes.push_back(diretiva.substr(i, fim - i));
        i = fim + 1;
    }
    return fontes;
}

// Walks the folder and looks every file up, which shows that none is missing or altered.
TEST(TabelaDaPagina, TemCadaArquivoDaPastaComSeusBytes) {
    const auto pagina = pagina_de_teste();
    std::vector<std::string> chaves;
    for (const auto& e : fs::recursive_directory_iterator(FIXTURA_DA_PAGINA)) {
        if (!e.is_regular_file()) continue;
        const auto chave = chave_de(FIXTURA_DA_PAGINA, e.path());
        chaves.push_back(chave);
        const auto* recurso = pagina.buscar(chave);
        ASSERT_NE(recurso, nullptr) << chave;
        EXPECT_EQ(descomprimir(recurso->brotli).value(), ler(e.path())) << chave;
    }
    // With every file already found, equal counts mean that the table has no entry beyond the
    // folder's files.
    EXPECT_EQ(chaves.size(), pagina.recursos.size());
    EXPECT_TRUE(std::ranges::is_sorted(pagina.recursos, {}, &Recurso::chave));
}

// Lookup does no normalising: case, the leading slash and a trailing slash all count. Turning an
// address into a key is the job of servir_pagina, tested further down.
TEST(TabelaDaPagina, BuscaSoAChaveExata) {
    const auto pagina = pagina_de_teste();
    EXPECT_NE(pagina.buscar("/assets/ação.css"), nullptr);
    for (std::string_view ausente :
         {"/Index.html", "index.html", "/index.htm", "/index.html/", "/assets", "", "/"}) {
        EXPECT_EQ(pagina.buscar(ausente), nullptr) << ausente;
    }
}

TEST(TabelaDaPagina, HashesDosScriptsEDoDocumento) {
    const auto pagina = pagina_de_teste();
    const fs::path raiz = FIXTURA_DA_PAGINA;
    // These are views into the hashes that `pagina` holds, so `pagina` has to outlive them.
    const std::vector<std::string_view> scripts(pagina.hashes_dos_scripts.begin(),
                                                pagina.hashes_dos_scripts.end());
    // The order is part of the check: a.js before b.js. The views made from temporary strings stay
    // valid because the comparison ends within the same statement.
    EXPECT_EQ(scripts, (std::vector<std::string_view>{fonte_sha256(ler(raiz / "assets/a.js")),
                                                      fonte_sha256(ler(raiz / "assets/b.js"))}));
    EXPECT_EQ(pagina.hashes_do_documento("/index.html"), scripts);
    auto sobre = scripts;
    // Named, not passed as a temporary, because `sobre` keeps a view of it until the comparison
    // below. The document's inline script comes after the shared script files.
    const std::string embutido = fonte_sha256("window.sobre = 1;");
    sobre.push_back(embutido);
    EXPECT_EQ(pagina.hashes_do_documento("/sobre.html"), sobre);
}

TEST(Descomprimir, FluxosGrandesEDanificados) {
    const std::string grande(3'000'000, 'x');  // grows the buffer from a few bytes many times
    EXPECT_EQ(descomprimir(comprimir(grande)).value(), grande);
    // An empty file is a valid result and must not be taken for a failure.
    EXPECT_EQ(descomprimir(comprimir("")).value(), "");

    const auto fluxo = comprimir("texto de exemplo, texto de exemplo");
    // A stream cut short, one with bytes after its end, and bytes that are no stream must each
    // give an error, not partial output.
    EXPECT_FALSE(descomprimir(fluxo.substr(0, fluxo.size() - 2)).has_value());
    EXPECT_FALSE(descomprimir(fluxo + "lixo").has_value());
    EXPECT_FALSE(descomprimir("\xff\xff\xff\xff").has_value());
}

// A stream of a few bytes starts the buffer at its least, 64 bytes, which then grows fourfold:
// sizes that fill it exactly, and one byte either side, at each step.
TEST(Descomprimir, TamanhosNasBordasDoBuffer) {
    for (std::size_t tamanho : {63, 64, 65, 255, 256, 257, 1023, 1024, 1025, 4096, 16384}) {
        // With 'x' a tail left at zero would show up as a difference; with '\0' the length must
        // come from the stream and not from a search for a zero byte.
        for (char c : {'\0', 'x'}) {
            const std::string bytes(tamanho, c);
            EXPECT_EQ(descomprimir(comprimir(bytes)).value(), bytes) << tamanho;
        }
    }
}

// An address, and the key of the file whose contents must come back for it.
struct CasoDePedido {
    std::string endereco;
    std::string chave_servida;
};

TEST(ServirPagina, CaminhosEAlternativas) {
    const auto pagina = pagina_de_teste();
    // The query and fragment are dropped, repeated slashes and backslashes count as one slash, a
    // trailing slash is ignored and percent escapes are decoded. A path with no file of its own is
    // then tried as a document: /sobre finds /sobre.html and /sub finds /sub/index.html. What
    // still matches nothing, including an address of another origin, gets /index.html.
    const CasoDePedido casos[] = {
        {"ulvane://app", "/index.html"},
        {"ulvane://app/", "/index.html"},
        {"ulvane://app/index.html?x=1#y", "/index.html"},
        {"ulvane://app/#/tela", "/index.html"},
        {"ulvane://app/assets/a.js", "/assets/a.js"},
        {"ulvane://app/assets/a.js/", "/assets/a.js"},
        {"ulvane://app//assets///a.js", "/assets/a.js"},
        {"ulvane://app/assets\\a.js", "/assets/a.js"},
        {"ulvane://app/assets/a%2Ejs", "/assets/a.js"},
        {"ulvane://app/assets/a%c3%a7%C3%A3o.css", "/assets/ação.css"},
        {"ulvane://app/assets/a%C3%A7%C3%A3o.css", "/assets/ação.css"},
        {"ulvane://app/sobre", "/sobre.html"},
        {"ulvane://app/sub", "/sub/index.html"},
        {"ulvane://app/sub/", "/sub/index.html"},
        {"ulvane://app/tela-antiga", "/index.html"},
        {"ulvane://app/../index.html", "/index.html"},
        {"ulvane://app/assets/%FF.js", "/index.html"},
        {"ulvane://outro/assets/a.js", "/index.html"},
        {"https://app/assets/a.js", "/index.html"},
    };
    for (const auto& caso : casos) {
        const auto r = servir_pagina(pagina, caso.endereco, ORIGEM, POLITICA);
        // An unknown path is no error here: /tela-antiga answers 200 with the entry document, so a
        // screen's address can be loaded directly.
        EXPECT_EQ(r.status, 200) << caso.endereco;
        EXPECT_EQ(r.corpo, descomprimir(pagina.buscar(caso.chave_servida)->brotli).value())
            << caso.endereco;
    }
}

TEST(ServirPagina, CaminhoDecodificado) {
    // Escapes are decoded and the trailing slash removed, while an incomplete or non-hexadecimal
    // escape stays as written.
    EXPECT_EQ(caminho_do_pedido("ulvane://app/a%20b/", ORIGEM), "/a b");
    EXPECT_EQ(caminho_do_pedido("ulvane://app/%", ORIGEM), "/%");
    EXPECT_EQ(caminho_do_pedido("ulvane://app/%4", ORIGEM), "/%4");
    EXPECT_EQ(caminho_do_pedido("ulvane://app/%zz", ORIGEM), "/%zz");
    // The byte FF cannot stand in UTF-8, so it becomes the replacement character U+FFFD, whose
    // three bytes are EF BF BD.
    EXPECT_EQ(caminho_do_pedido("ulvane://app/%FF", ORIGEM), "/\xEF\xBF\xBD");
    // The question mark comes before any slash, so "/b" belongs to the query and the path is
    // empty.
    EXPECT_EQ(caminho_do_pedido("ulvane://app?a/b", ORIGEM), "");
    EXPECT_EQ(caminho_do_pedido("ulvane://ap", ORIGEM), "");
    // An empty path names the entry document, whereas a lone slash loses its trailing slash and
    // leaves an empty key. Only separators are merged in the last case: two backslashes become one
    // slash.
    EXPECT_EQ(chave_do_caminho(""), "/index.html");
    EXPECT_EQ(chave_do_caminho("/"), "");
    EXPECT_EQ(chave_do_caminho("/a\\\\b//c"), "/a/b/c");
}

TEST(ServirPagina, CabecalhosPorTipoDeArquivo) {
    const auto pagina = pagina_de_teste();
    const std::pair<std::string_view, std::string_view> tipos[] = {
        {"/index.html", "text/html"},       {"/assets/a.js", "text/javascript"},
        {"/assets/estilo.css", "text/css"}, {"/assets/logo.png", "image/png"},
        {"/assets/f.woff2", "font/woff2"},  {"/assets/f.woff", "font/woff"},
    };
    for (auto [chave, tipo] : tipos) {
        const auto r =
            servir_pagina(pagina, std::string(ORIGEM) + std::string(chave), ORIGEM, POLITICA);
        EXPECT_EQ(r.tipo, tipo) << chave;
        ASSERT_NE(cabecalho(r, "Access-Control-Allow-Origin"), nullptr);
        EXPECT_EQ(*cabecalho(r, "Access-Control-Allow-Origin"), ORIGEM);
        // The policy header goes with documents alone; scripts, styles, images and fonts are
        // served without it.
        EXPECT_EQ(cabecalho(r, "Content-Security-Policy") != nullptr, chave.ends_with(".html"))
            << chave;
    }
}

TEST(ServirPagina, PoliticaDoDocumentoTemOsHashesDosScriptsServidos) {
    const auto pagina = pagina_de_teste();
    // This path has no file, so the entry document is served, and its policy must be that
    // document's own.
    const auto r = servir_pagina(pagina, "ulvane://app/qualquer/tela", ORIGEM, POLITICA);
    const auto* politica = cabecalho(r, "Content-Security-Policy");
    ASSERT_NE(politica, nullptr);
    // The hashes are computed from the bodies actually served, so a script altered between the
    // table and the window would no longer match the policy.
    EXPECT_EQ(*politica,
              std::string(POLITICA) + "; script-src 'self' " +
                  fonte_sha256(
                      servir_pagina(pagina, "ulvane://app/assets/a.js", ORIGEM, POLITICA).corpo) +
                  " " +
                  fonte_sha256(
                      servir_pagina(pagina, "ulvane://app/assets/b.js", ORIGEM, POLITICA).corpo));
    const auto sobre = servir_pagina(pagina, "ulvane://app/sobre.html", ORIGEM, POLITICA);
    // Four sources: 'self', the two script files and the inline script of this document.
    EXPECT_EQ(fontes_de_script(*cabecalho(sobre, "Content-Security-Policy")).size(), 4u);
}

TEST(ServirPagina, PoliticaConfiguradaNaoDecideScriptSrc) {
    // Empty directives and outer spaces disappear, the configured script-src is discarded whole,
    // and the computed one goes last. A `*` in the configuration therefore cannot widen what
    // scripts may run.
    EXPECT_EQ(politica_com_scripts(" default-src 'self' ;; script-src *; img-src data:", {"'a'"}),
              "default-src 'self'; img-src data:; script-src 'self' 'a'");
}

TEST(ServirPagina, SemDocumentoDeEntradaResponde500) {
    constexpr Recurso RECURSOS[] = {{"/a.js", "\x0b\x00\x80x\x03"}};
    PaginaEmbutida sem_entrada;
    sem_entrada.recursos = RECURSOS;
    // Nothing matches and there is no /index.html to fall back on. The error text shows the
    // decoded path, so %20 appears as a space.
    const auto r = servir_pagina(sem_entrada, "ulvane://app/b%20c", ORIGEM, POLITICA);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.tipo, "text/plain");
    EXPECT_EQ(r.corpo, "asset not found: /b c");

    // Here the entry document exists but does not decompress, which also ends in a 500.
    constexpr Recurso DANIFICADO[] = {{"/index.html", "\xff\xff"}};
    PaginaEmbutida danificada;
    danificada.recursos = DANIFICADO;
    EXPECT_EQ(servir_pagina(danificada, "ulvane://app/", ORIGEM, POLITICA).status, 500);
}

// The program's own page, as its build made it.
TEST(PaginaDoPrograma, CadaArquivoDoBuildComOsHashesDosScripts) {
    const auto pagina = pagina_do_programa();
    std::size_t arquivos = 0, scripts = 0;
    std::vector<std::string> hashes;
    for (const auto& e : fs::recursive_directory_iterator(PAGINA_DO_PROGRAMA)) {
        if (!e.is_regular_file()) continue;
        ++arquivos;
        const auto chave = chave_de(PAGINA_DO_PROGRAMA, e.path());
        const auto* recurso = pagina.buscar(chave);
        ASSERT_NE(recurso, nullptr) << chave;
        EXPECT_EQ(descomprimir(recurso->brotli).value(), ler(e.path())) << chave;
        if (chave.ends_with(".js")) ++scripts;
    }
    EXPECT_EQ(pagina.recursos.size(), arquivos);
    EXPECT_EQ(pagina.hashes_dos_scripts.size(), scripts);
    // Equal to the number of script files, so the build's index.html must add no inline script of
    // its own.
    EXPECT_EQ(pagina.hashes_do_documento("/index.html").size(), scripts);

    const auto r = servir_pagina(pagina, "ulvane://app/", ORIGEM, POLITICA);
    const auto fontes = fontes_de_script(*cabecalho(r, "Content-Security-Policy"));
    // One more than the scripts, for 'self', which comes first.
    ASSERT_EQ(fontes.size(), scripts + 1);
    EXPECT_EQ(fontes[0], "'self'");
    // 53 is the length of a quoted SHA-256 source, as fonte_sha256 builds it.
    for (std::size_t i = 1; i < fontes.size(); ++i) EXPECT_EQ(fontes[i].size(), 53u) << fontes[i];
}

}  // namespace
