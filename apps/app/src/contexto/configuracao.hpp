// The application context: everything the window host is started with, fixed when the program
// is built. Nothing is read from a file, the registry or the environment.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contexto/pagina_embutida.hpp"
#include "contexto/permissoes.hpp"
#include "nucleo/icone.hpp"

namespace contexto {

struct ConfiguracaoDaJanela {
    std::string_view rotulo;
    std::string_view conteudo;  // the entry document, below the origin
    std::string_view titulo;
    int largura;  // inner size, logical pixels
    int altura;
    int largura_minima;
    int altura_minima;
    bool centralizada;
    bool redimensionavel;
    bool moldura_do_sistema;
    bool recebe_arquivos_soltos;
};

struct Configuracao {
    std::string_view nome_do_produto;
    std::string_view versao;
    std::string_view identificador;
    std::string_view pasta_da_pagina;
    std::vector<std::string_view> icones_do_instalador;
    std::vector<ConfiguracaoDaJanela> janelas;
    std::string_view politica_de_conteudo;
    std::string_view esquema;  // the URI scheme the page is served under
    std::string_view origem;   // "<esquema>://<host>"
};

struct VersaoSemantica {
    std::uint64_t maior = 0;
    std::uint64_t menor = 0;
    std::uint64_t correcao = 0;
    std::string pre_lancamento;
    std::string compilacao;
    bool operator==(const VersaoSemantica&) const = default;
};

std::expected<VersaoSemantica, std::string> ler_versao(std::string_view texto);

struct InformacaoDoPacote {
    std::string_view nome;
    VersaoSemantica versao;
    std::vector<std::string_view> autores;
    std::string_view descricao;
    std::string_view nome_do_pacote;
};

struct Contexto {
    Configuracao configuracao;
    Permissoes permissoes;
    InformacaoDoPacote pacote;
    std::optional<nucleo::IconeRgba> icone;
    PaginaEmbutida pagina;
};

// Builds the context around the page it is given, which it keeps. Only a broken built-in value
// (a version or grant that does not parse) gives an error, and then the program must not start.
std::expected<Contexto, std::string> montar_contexto(PaginaEmbutida pagina);

// The program's context as its start-up makes it: the program's own page and the context around
// it, once, on the start-up thread of their own. The error is the start-up failure's report.
std::expected<Contexto, std::string> montar_contexto_na_partida();

// The window icon, from the program's own resources (on Linux the embedded 128x128 picture of
// the installer icons); nothing when it cannot be had.
std::optional<nucleo::IconeRgba> icone_padrao();

}  // namespace contexto
