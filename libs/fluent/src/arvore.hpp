// The parsed form of patterns, shared by the parser and the resolver.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "fluent/fluent.hpp"

namespace fluent {

struct Expressao;
struct Elemento;

struct LiteralDeTexto {
    std::string valor;  // escapes already decoded
};

// Kept as text: "1.50" keeps its two fraction digits for the plural rules and for output.
struct LiteralNumerico {
    std::string fonte;
};

struct ReferenciaDeVariavel {
    std::string nome;
};

struct ReferenciaDeMensagem {
    std::string id;
    std::string atributo;  // empty: the value
};

struct ArgumentoNomeado {
    std::string nome;
    std::variant<LiteralDeTexto, LiteralNumerico> valor;
};

struct ArgumentosDeChamada {
    std::vector<Expressao> posicionais;
    std::vector<ArgumentoNomeado> nomeados;
};

struct ReferenciaDeTermo {
    std::string id;
    std::string atributo;
    ArgumentosDeChamada argumentos;
};

struct ReferenciaDeFuncao {
    std::string nome;
    ArgumentosDeChamada argumentos;
};

struct Colocavel {
    std::unique_ptr<Expressao> interna;
};

}  // namespace fluent

// The public forward declaration names this type; its body lives here.
struct fluent::Padrao {
    std::vector<Elemento> elementos;
};

namespace fluent {

struct Variante {
    std::variant<std::string, LiteralNumerico> chave;  // identifier or number
    bool padrao = false;
    Padrao valor;
};

struct Selecao {
    std::unique_ptr<Expressao> seletor;
    std::vector<Variante> variantes;
};

struct Expressao {
    std::variant<LiteralDeTexto, LiteralNumerico, ReferenciaDeVariavel, ReferenciaDeMensagem,
                 ReferenciaDeTermo, ReferenciaDeFuncao, Colocavel, Selecao>
        forma;
};

struct Elemento {
    std::variant<std::string, Expressao> conteudo;  // text or placeable
};

// Nesting the parser accepts (a placeable and the expression inside it count one each); deeper
// input is an error, never a stack overflow.
inline constexpr int PROFUNDIDADE_MAXIMA = 100;

}  // namespace fluent
