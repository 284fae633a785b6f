/*
 * Turns built-in constants into the value the window host starts from, and parses semantic
 * versions strictly. montar_contexto takes the version, then the grant, and returns the first
 * error; configuration, icon and page join only once both have parsed. ler_versao cuts suffixes
 * off the end of its text, then splits what is left at the dots, with one checker for numbers and
 * another for dotted identifiers.
 */
#include "contexto/configuracao.hpp"

#include <charconv>

#include "contexto_embutido.hpp"
#include "ulvane/versao.hpp"

namespace contexto {

namespace {

constexpr std::string_view VERSAO = ULVANE_VERSAO;

// Digits without a leading zero (except "0" itself), the whole text.
std::optional<std::uint64_t> numero_da_versao(std::string_view texto) {
    // from_chars would read "01" as 1, so a leading zero is refused before it runs.
    if (texto.empty() || (texto.size() > 1 && texto.front() == '0')) return std::nullopt;
    std::uint64_t n = 0;
    auto [fim, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    // A value past 64 bits sets ec, and trailing characters leave fim short of the end: "3.4"
    // stops at the dot and is refused.
    if (ec != std::errc() || fim != texto.data() + texto.size()) return std::nullopt;
    return n;
}

// Dot-separated, non-empty identifiers of letters, digits and "-".
bool identificadores_validos(std::string_view texto) {
    if (texto.empty()) return false;
    std::size_t inicio = 0;
    // The bound is <= so that a trailing dot is caught: for "a." the second turn starts at 2, the
    // size, finds an empty identifier and fails. For "a", inicio becomes 2, past the size of 1,
    // and the loop ends.
    while (inicio <= texto.size()) {
        const std::size_t fim = std::min(texto.find('.', inicio), texto.size());
        if (fim == inicio) return false;
        for (char c : texto.substr(inicio, fim - inicio)) {
            const bool letra_ou_digito = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                                         (c >= 'A' && c <= 'Z') || c == '-';
            if (!letra_ou_digito) return false;
        }
        inicio = fim + 1;
    }
    return true;
}

// The views point at string literals, so they stay valid for the whole run. The origin has to
// begin with the scheme of the same branch, so the two change together.
Configuracao configuracao() {
    return Configuracao{
        .nome_do_produto = "Ulvane Trasmov",
        .versao = VERSAO,
        .identificador = "com.ulvane.trasmov",
        .pasta_da_pagina = "ui/dist",
        .icones_do_instalador = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                 "icons/icon.ico"},
        .janelas = {ConfiguracaoDaJanela{
            .rotulo = "main",
            .conteudo = "index.html",
            .titulo = "Ulvane Trasmov",
            .largura = 1280,
            .altura = 800,
            .largura_minima = 1024,
            .altura_minima = 560,
            .centralizada = true,
            .redimensionavel = true,
            .moldura_do_sistema = false,
            .recebe_arquivos_soltos = false,
        }},
        .politica_de_conteudo =
            "default-src 'self'; img-src 'self' data:; style-src 'self' "
            "'unsafe-inline'; font-src 'self' data:",
#ifdef _WIN32
        // WebView2 hands the program the requests of an https origin it filters; a scheme of
        // our own would need the newer environment options.
        .esquema = "https",
        .origem = "https://ulvane.localhost",
#else
        .esquema = "ulvane",
        .origem = "ulvane://app",
#endif
    };
}

}  // namespace

std::expected<VersaoSemantica, std::string> ler_versao(std::string_view texto) {
    const auto erro = [&] {
        return std::unexpected("not a semantic version: " + std::string(texto));
    };
    VersaoSemantica versao;
    // Build metadata goes first because it may itself hold a "-": "1.2.3-rc.1+a-b" gives "a-b",
    // then "rc.1", then "1.2.3". Cutting at "-" first would split "1.2.3+a-b" inside its metadata.
    if (const auto mais = texto.find('+'); mais != std::string_view::npos) {
        versao.compilacao = std::string(texto.substr(mais + 1));
        if (!identificadores_validos(versao.compilacao)) return erro();
        texto = texto.substr(0, mais);
    }
    if (const auto menos = texto.find('-'); menos != std::string_view::npos) {
        versao.pre_lancamento = std::string(texto.substr(menos + 1));
        if (!identificadores_validos(versao.pre_lancamento)) return erro();
        texto = texto.substr(0, menos);
    }
    const auto ponto1 = texto.find('.');
    // With no first dot, ponto2 takes npos too, so the single test below refuses both "1" and
    // "1.2".
    const auto ponto2 = ponto1 == std::string_view::npos ? ponto1 : texto.find('.', ponto1 + 1);
    if (ponto2 == std::string_view::npos) return erro();
    const auto maior = numero_da_versao(texto.substr(0, ponto1));
    const auto menor = numero_da_versao(texto.substr(ponto1 + 1, ponto2 - ponto1 - 1));
    const auto correcao = numero_da_versao(texto.substr(ponto2 + 1));
    if (!maior || !menor || !correcao) return erro();
    versao.maior = *maior;
    versao.menor = *menor;
    versao.correcao = *correcao;
    return versao;
}

std::expected<Contexto, std::string> montar_contexto(PaginaEmbutida pagina) {
    auto versao = ler_versao(VERSAO);
    if (!versao) return std::unexpected(versao.error());
    // sizeof gives the text's length only while the grant is an array, not a pointer; the last
    // byte is kept out of the parse.
    auto permissoes = resolver_permissoes(
        std::string_view(embutidos::concessao_main, sizeof embutidos::concessao_main - 1));
    if (!permissoes) return std::unexpected(permissoes.error());
    return Contexto{
        .configuracao = configuracao(),
        .permissoes = std::move(*permissoes),
        .pacote =
            InformacaoDoPacote{
                .nome = "Ulvane Trasmov",
                .versao = std::move(*versao),
                .autores = {},
                .descricao = "Ulvane Trasmov: o app com telas",
                .nome_do_pacote = "ulvane-trasmov-app",
            },
        .icone = icone_padrao(),
        .pagina = pagina,
    };
}

}  // namespace contexto
