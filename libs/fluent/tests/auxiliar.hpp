// Small helpers shared by the fluent tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fluent/fluent.hpp"

namespace fluent::teste {

// A bundle built from one FTL text that must parse cleanly.
inline Pacote pacote_de(std::string_view ftl, std::string_view locale = "en") {
    Recurso recurso = analisar(ftl);
    EXPECT_TRUE(recurso.erros.empty()) << "first error: line " << recurso.erros.front().linha
                                       << ": " << recurso.erros.front().mensagem;
    Pacote pacote(locale);
    EXPECT_TRUE(pacote.adicionar(std::move(recurso)).has_value());
    return pacote;
}

struct Formatado {
    std::string texto;
    std::vector<std::string> erros;
};

inline Formatado formatar(const Pacote& pacote, std::string_view id,
                          const Argumentos& argumentos = {}) {
    Formatado f;
    f.texto = pacote.formatar(id, argumentos, f.erros);
    return f;
}

}  // namespace fluent::teste
