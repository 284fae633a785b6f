// The manifest text: written byte for byte as the package build stores it, and read back
// strictly, with every fault named and placed.
#include "rezudiz/manifesto.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using namespace rezudiz;
using manifesto::manifesto_de_json;
using manifesto::manifesto_em_json;

std::string escrito(const Manifesto& m) {
    auto texto = manifesto_em_json(m);
    EXPECT_TRUE(texto.has_value());
    return texto.value_or("");
}

std::string erro_de(std::string_view texto) {
    auto m = manifesto_de_json(texto);
    if (m) return "(read)";
    return m.error().texto();
}

// Two items (the second without a time), no bookmarks file, one program without publisher.
Manifesto esqueleto() {
    Manifesto m;
    m.app = "Ulvane Trasmov 0.1.1";
    m.computador = "PC-SALA";
    m.criado_em = 1700000000;
    m.itens = {
        {Categoria::documentos, "a/b.txt", 12, std::string(64, 'a'), 1699999999},
        {Categoria::imagens, "c.png", 0, std::string(64, 'b'), std::nullopt},
    };
    m.programas = {{"Foo", "1.0", ""}};
    m.ignorados = {1, 2, 3, 4};
    return m;
}

TEST(Manifesto, EsqueletoLinhaPorLinha) {
    const std::string esperado = R"({
  "formato": 1,
  "app": "Ulvane Trasmov 0.1.1",
  "computador": "PC-SALA",
  "criado_em": 1700000000,
  "itens": [
    {
      "categoria": "documentos",
      "relativo": "a/b.txt",
      "tamanho": 12,
      "blake3": ")" + std::string(64, 'a') +
                                 R"(",
      "modificado": 1699999999
    },
    {
      "categoria": "imagens",
      "relativo": "c.png",
      "tamanho": 0,
      "blake3": ")" + std::string(64, 'b') +
                                 R"("
    }
  ],
  "favoritos": [],
  "firefox": false,
  "programas": [
    {
      "nome": "Foo",
      "versao": "1.0"
    }
  ],
  "ignorados": {
    "so_na_nuvem": 1,
    "atalhos_de_pasta": 2,
    "sistema": 3,
    "sem_acesso": 4
  }
})";
    const auto texto = escrito(esqueleto());
    EXPECT_EQ(texto, esperado);
    EXPECT_EQ(texto.back(), '}');
    EXPECT_EQ(texto.find('\r'), std::string::npos);
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 34);
    auto lido = manifesto_de_json(texto);
    ASSERT_TRUE(lido) << lido.error().texto();
    EXPECT_EQ(*lido, esqueleto());
}

TEST(Manifesto, LeituraComFalhasLocalizadas) {
    EXPECT_EQ(erro_de(""), "EOF while parsing a value at line 1 column 0");
    EXPECT_EQ(erro_de("\xEF\xBB\xBF{}"), "expected value at line 1 column 1");
    EXPECT_EQ(erro_de("{}"), "missing field `formato` at line 1 column 2");
}

}  // namespace
