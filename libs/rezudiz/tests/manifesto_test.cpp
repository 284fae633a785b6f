// The manifest text: written byte for byte as the package build stores it, read back strictly
// with every fault named and placed, and the package folder accepted or refused by it.
#include "rezudiz/manifesto.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "apoio_plataforma.hpp"
#include "plataforma/falhas.hpp"
#include "rezudiz/idioma.hpp"
#include "texto/utf.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace rezudiz;
namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
using apoio::u;
using manifesto::manifesto_de_json;
using manifesto::manifesto_em_json;

std::string escrito(const Manifesto& m) {
    // On failure this records the fault and returns an empty text, so the caller's own comparison
    // fails too, without touching a value that is not there.
    auto texto = manifesto_em_json(m);
    EXPECT_TRUE(texto.has_value());
    return texto.value_or("");
}

// Reduces a read to one text, the error message or the marker "(read)", so that success can be
// expected with the same comparison as a fault.
std::string erro_de(std::string_view texto) {
    auto m = manifesto_de_json(texto);
    if (m) return "(read)";
    return m.error().texto();
}

// Two items (the second without a time), no bookmarks file, one program without publisher.
Manifesto esqueleto() {
    // formato is not set here; the expected text shows that its default is 1.
    Manifesto m;
    m.app = "Ulvane Trasmov 0.1.1";
    m.computador = "PC-SALA";
    m.criado_em = 1700000000;
    m.itens = {
        {Categoria::documentos, "a/b.txt", 12, std::string(64, 'a'), 1699999999},
        {Categoria::imagens, "c.png", 0, std::string(64, 'b'), std::nullopt},
    };
    // An empty publisher means unknown, and the writer leaves the key out instead of storing an
    // empty string.
    m.programas = {{"Foo", "1.0", ""}};
    m.ignorados = {1, 2, 3, 4};
    return m;
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST(EscritaDoManifesto, EsqueletoLinhaPorLinha) {
    // The raw string is broken off twice to insert the 64-character hashes. Note what is written
    // and what is not: an empty favoritos still appears as [] and firefox as false, but an item
    // without a time has no modificado key and a program without a publisher has no editor key.
    // Keys come in this fixed order.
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
    // 35 lines have 34 breaks between them, so the text ends at the closing brace without a final
    // line break.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 34);
    // Holds on Windows too: the text is the same bytes on each platform.
    EXPECT_EQ(texto.find('\r'), std::string::npos);
}

TEST(EscritaDoManifesto, CamposOpcionaisEEscapes) {
    Manifesto m;
    m.formato = 1;
    m.app = "a";
    m.computador = "Tab\there \"q\" back\\slash \x1f/ \x7f ção";
    m.criado_em = -1;
    // A negative time, before 1970, is a legal value and must not be confused with an absent one.
    // The hash "h" shows that the writer does not check its form.
    m.itens = {{Categoria::email, "x", 0, "h", std::int64_t{-5}}};
    m.favoritos = {{"Google Chrome", "Chrome.html", 3}};
    m.firefox = true;
    m.programas = {{"Só nome", "", ""}, {"Editor", "", "Ed"}};
    const auto texto = escrito(m);
    // The DEL byte sits in an ordinary literal between two raw ones, because a raw string would
    // keep \x7f as four characters.
    EXPECT_NE(texto.find(R"("computador": "Tab\there \"q\" back\\slash \u001f/ )"
                         "\x7f"
                         R"( ção")"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("\"criado_em\": -1,"), std::string::npos);
    EXPECT_NE(texto.find("\"modificado\": -5\n"), std::string::npos);
    // With version and publisher both empty, nome is the last key, so no comma may follow it.
    EXPECT_NE(texto.find("{\n      \"nome\": \"Só nome\"\n    }"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\"nome\": \"Editor\",\n      \"editor\": \"Ed\"\n"), std::string::npos);
    EXPECT_NE(texto.find("\"firefox\": true,"), std::string::npos);
    EXPECT_NE(texto.find("\"quantidade\": 3\n"), std::string::npos);
}

TEST(EscritaDoManifesto, TextoQueNaoEUtf8NaoViraManifesto) {
    Manifesto m = esqueleto();
    // The byte 0xFF does not occur in UTF-8. The writer has to refuse the whole manifest, since
    // JSON that holds it could not be read back.
    m.itens[1].relativo = "a\xff";
    auto texto = manifesto_em_json(m);
    ASSERT_FALSE(texto);
    // The message gives the field's name but not which item it was in.
    EXPECT_EQ(texto_do_erro_json(texto.error()), "field `relativo` is not valid UTF-8");
}

// Texts from every script and direction, with the characters that need escaping and those that
// must stay raw.
class Sorteio {
public:
    // The same seed gives the same sequence with the same standard library, so a failing round can
    // be repeated.
    explicit Sorteio(unsigned semente) : gerador_(semente) {}

    // The upper bound is included: ate(8) gives one of nine values, and an index into an array
    // needs its size minus one.
    std::uint64_t ate(std::uint64_t n) {
        return std::uniform_int_distribution<std::uint64_t>(0, n)(gerador_);
    }
    bool moeda() { return ate(1) == 1; }
    std::uint64_t u64() {
        // A quarter of the draws are small, a quarter lie within two of the 64-bit maximum and the
        // other half are arbitrary bits. Uniform draws alone would hardly reach either end of the
        // range.
        switch (ate(3)) {
            case 0:
                return ate(10);
            case 1:
                return std::numeric_limits<std::uint64_t>::max() - ate(2);
            default:
                return gerador_();
        }
    }
    // The cast wraps, so values near the unsigned maximum turn into small negative ones: the
    // maximum itself becomes -1 and the maximum minus 2 becomes -3.
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }

    std::string texto() {
        // Chosen for the places where writers differ: controls with a short escape and without
        // one, NUL, combining and direction marks, the line separators U+2028 and U+2029, the byte
        // order mark, noncharacters, and characters beyond U+FFFF up to the last code point.
        static constexpr char32_t AMOSTRAS[] = {
            U'a',      U'Z',      U'0',      U' ',      U'"',      U'\\',         U'/',
            U'\x7f',   U'\0',     U'\b',     U'\t',     U'\n',     U'\f',         U'\r',
            U'\x1b',   U'\x1f',   U'é',      U'ç',      U'ß',      U'Ω',          U'Ж',
            U'א',      U'ש',      U'ع',      U'ل',      U'\u0301', U'\u200e',     U'\u200f',
            U'\u202e', U'\u2028', U'\u2029', U'\ufeff', U'中',     U'文',         U'日',
            U'カ',     U'한',     U'ह',      U'ि',      U'ก',      U'\ufffd',     U'\uffff',
            U'😀',      U'👩',      U'\u200d', U'💻',      U'𝄞',      U'\U0010ffff',
        };
        std::string s;
        // Zero to twelve characters, so empty texts turn up as well.
        auto n = ate(12);
        for (std::uint64_t i = 0; i < n; ++i)
            texto::acrescentar_utf8(s, AMOSTRAS[ate(std::size(AMOSTRAS) - 1)]);
        return s;
    }

    Manifesto manifesto() {
        Manifesto m;
        // Keeps the low 32 bits, so versions above 1 occur often. manifesto_de_json accepts them;
        // it is ler_pacote that refuses a newer version.
        m.formato = static_cast<std::uint32_t>(u64());
        m.app = texto();
        m.computador = texto();
        m.criado_em = i64();
        for (auto n = ate(4); n > 0; --n) {
            std::optional<std::int64_t> quando;
            if (moeda()) quando = i64();
            // Values in a braced list are evaluated from left to right, so the draws happen in a
            // fixed order and a seed gives the same record again. Arguments in a plain call would
            // have no such order.
            m.itens.push_back({CATEGORIAS[ate(8)], texto(), u64(), texto(), quando});
        }
        for (auto n = ate(2); n > 0; --n) m.favoritos.push_back({texto(), texto(), u64()});
        m.firefox = moeda();
        for (auto n = ate(3); n > 0; --n) {
            // Half of the programs lack a version and half lack a publisher, independently, which
            // covers the four combinations of omitted keys.
            Programa p{texto(), moeda() ? texto() : "", moeda() ? texto() : ""};
            if (p.nome.empty()) p.nome = "n";
            m.programas.push_back(p);
        }
        m.ignorados = {u64(), u64(), u64(), u64()};
        return m;
    }

private:
    std::mt19937_64 gerador_;
};

// What we write is what Python's own pretty printer writes for the same data, and reads back to
// the same record.
TEST(EscritaDoManifesto, IgualAoJsonDumpsDoPythonEVoltaIgual) {
    apoio::PastaTemporaria tmp;
    Sorteio sorteio(20240601);
    std::string arquivos;
    for (int i = 0; i < 300; ++i) {
        const auto m = sorteio.manifesto();
        const auto texto = escrito(m);
        auto lido = manifesto_de_json(texto);
        // Reading back is checked first and on each platform; Python is needed only for the
        // comparison of the layout further down.
        ASSERT_TRUE(lido) << lido.error().texto() << "\n" << texto;
        ASSERT_EQ(*lido, m) << texto;
        const auto nome = std::to_string(i) + ".json";
        apoio::gravar(tmp / nome, texto);
        // The single quotes keep the shell from splitting a path that has spaces in it.
        arquivos += " '" + p::exibicao(tmp / nome) + "'";
    }
#ifdef _WIN32
    // By this point the 300 round trips have already been checked, so what is skipped here is the
    // comparison with Python.
    GTEST_SKIP() << "python3 runs on the build machine only";
#else
    // Runs an empty program first, so that a machine without Python is told apart from one where
    // the comparison fails.
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // The script parses each file, prints it again with an indent of 2 and non-ASCII left raw, and
    // compares bytes. It goes through all files and names each one that differs before it exits
    // with 1.
    apoio::gravar(tmp / "conferir.py", R"(import json, sys
ruins = 0
for nome in sys.argv[1:]:
    dado = open(nome, "rb").read()
    refeito = json.dumps(json.loads(dado.decode("utf-8")), indent=2, ensure_ascii=False)
    if refeito.encode("utf-8") != dado:
        print("differs:", nome)
        ruins += 1
sys.exit(1 if ruins else 0)
)");
    const auto comando = "python3 '" + p::exibicao(tmp / "conferir.py") + "'" + arquivos;
    // All 300 paths go into a single command, so Python starts once. The result is zero when the
    // script exits with 0, which means that no file differed.
    EXPECT_EQ(std::system(comando.c_str()), 0);
#endif
}

// ---------------------------------------------------------------------------------------------
// Reading

// The start of a valid manifest up to the opening of `itens`; a fault put on the next line is
// then reported on line 2, with the column counted from that line's start.
const std::string INICIO = R"({"formato":1,"app":"a","computador":"c","criado_em":0,"itens":[)"
                           "\n";
// 66 characters long and complete without the optional modificado, which helps to check the
// columns below: in ITEM followed by ",]" the comma is at column 67 and the bracket, where the
// fault is reported, at 68.
const std::string ITEM = R"({"categoria":"documentos","relativo":"r","tamanho":1,"blake3":"h"})";

// One document and the exact message it must give. The texts are std::string because many rows
// join INICIO, ITEM or special bytes when the table is built.
struct CasoDeLeitura {
    const char* nome;
    std::string texto;
    // Lines count from 1, and the column tells how far the reader got on that line, so 0 means
    // nothing of it was consumed. A scalar of the wrong kind is placed at its last character: in
    // {"formato":"1"} the string fills columns 12 to 14, giving 14. A list or object is placed
    // just before its bracket, so {"formato":[1]} gives 11.
    std::string erro;
};

// When a text has more than one fault, the expected message settles which is met first. In
// {"app":"a","app":@} the repeated key is reported at column 16, its closing quote, and the @
// behind it is not reached. Missing fields come last, once the closing brace was read, and the
// first one in field order is named.
TEST(LeituraDoManifesto, CadaFalhaComSeuTextoELugar) {
    // The byte order mark in UTF-8. The reader does not skip it: its first byte is already an
    // unexpected value at column 1.
    const std::string bom = "\xEF\xBB\xBF";
    // The tail of the unknown variant message, with the nine names in the reader's order. A text
    // or object key that is not one of them, such as "Documentos" with a capital, gets this list.
    // A number, null or array is refused before any name is compared and gives "expected value"
    // instead.
    const std::string nove =
        "`area_de_trabalho`, `documentos`, `imagens`, `musicas`, `videos`, `downloads`, "
        "`email`, `favoritos`, `programas`";
    // An integer that fits in 64 bits is judged by its range, one that does not by its kind. So
    // 4294967296 for a u32 is an invalid value, but 18446744073709551616, one above the largest
    // 64-bit number, has become floating point and is an invalid type. -9223372036854775809 is
    // then shown as -9223372036854775808.0, the nearest double. -0 is floating point too, since an
    // integer cannot hold its sign.
    const CasoDeLeitura casos[] = {
        // The text as a whole.
        {"vazio", "", "EOF while parsing a value at line 1 column 0"},
        {"so espacos", " \n\t", "EOF while parsing a value at line 2 column 1"},
        {"bom", bom + "{}", "expected value at line 1 column 1"},
        {"sobra", INICIO + "]}\n x", "trailing characters at line 3 column 2"},
        {"segundo valor", INICIO + "]} {}", "trailing characters at line 2 column 4"},
        {"escalar", "5", "invalid type: integer `5`, expected struct Manifesto at line 1 column 1"},
        {"nulo", " null", "invalid type: null, expected struct Manifesto at line 1 column 5"},
        // Syntax, in the skipped value of an unknown key and in the records themselves.
        {"eof lista", INICIO + "[", "EOF while parsing a list at line 2 column 1"},
        {"eof lista externa", INICIO, "EOF while parsing a list at line 2 column 0"},
        {"eof objeto", R"({"x":{"y":1)", "EOF while parsing an object at line 1 column 11"},
        {"eof depois da virgula", R"({"formato":1,)",
         "EOF while parsing an object at line 1 column 13"},
        {"eof texto", R"({"app":"abc)", "EOF while parsing a string at line 1 column 11"},
        {"eof valor", R"({"app":)", "EOF while parsing a value at line 1 column 7"},
        {"eof palavra", R"({"x":nul)", "EOF while parsing a value at line 1 column 8"},
        {"eof numero", R"({"x":1.)", "EOF while parsing a value at line 1 column 7"},
        {"sem dois pontos", R"({"app" "x"})", "expected `:` at line 1 column 8"},
        {"lista sem virgula", R"({"x":[1 2]})", "expected `,` or `]` at line 1 column 9"},
        {"itens sem virgula", INICIO + ITEM + " " + ITEM,
         "expected `,` or `]` at line 2 column 68"},
        {"objeto sem virgula", R"({"formato":1 "app":"a"})",
         "expected `,` or `}` at line 1 column 14"},
        {"palavra errada", R"({"x":tru})", "expected ident at line 1 column 9"},
        {"palavra errada no registro", R"({"firefox":fals})", "expected ident at line 1 column 16"},
        {"sem valor", R"({"x":@})", "expected value at line 1 column 6"},
        {"ponto inicial", R"({"x":.5})", "expected value at line 1 column 6"},
        {"escape desconhecido", R"({"x":"a\q"})", "invalid escape at line 1 column 9"},
        {"hex ruim", R"({"app":"\u12G4"})", "invalid escape at line 1 column 13"},
        {"substituto sozinho", R"({"x":"\uD800"})",
         "lone leading surrogate in hex escape at line 1 column 13"},
        {"substituto sem par", R"({"x":"\uD800\n"})",
         "unexpected end of hex escape at line 1 column 14"},
        {"substituto baixo", R"({"x":"\uDC00"})", "invalid unicode code point at line 1 column 12"},
        {"par errado", R"({"x":"\uD800\u0041"})", "invalid unicode code point at line 1 column 18"},
        {"zero a esquerda", R"({"x":01})", "invalid number at line 1 column 7"},
        {"menos sozinho", R"({"x":-})", "invalid number at line 1 column 7"},
        {"ponto sem digitos", R"({"x":1.e1})", "invalid number at line 1 column 8"},
        {"expoente sem digitos", R"({"x":1e+})", "invalid number at line 1 column 9"},
        {"numero grande demais", R"({"x":1e400})", "number out of range at line 1 column 10"},
        {"numero grande no registro", INICIO + R"({"tamanho":-1.5e309})",
         "number out of range at line 2 column 19"},
        {"controle no texto", "{\"app\":\"a\x01\"}",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 10"},
        {"linha no texto", "{\"x\":[\"a\nb\"]}",
         "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0"},
        {"chave nao texto", R"({1:2})", "key must be a string at line 1 column 2"},
        {"chave nao texto no fundo", R"({"x":[{"a":{}},{,}]})",
         "key must be a string at line 1 column 17"},
        {"virgula final lista", R"({"x":[1,]})", "trailing comma at line 1 column 9"},
        {"virgula final objeto", R"({"x":{"a":1,}})", "trailing comma at line 1 column 13"},
        {"virgula final registro", R"({"formato":1,})", "trailing comma at line 1 column 14"},
        {"virgula final itens", INICIO + ITEM + ",]", "trailing comma at line 2 column 68"},
        // Wrong kinds, one per expected kind.
        {"u32 texto", R"({"formato":"1"})",
         "invalid type: string \"1\", expected u32 at line 1 column 14"},
        {"u32 nulo", R"({"formato":null})", "invalid type: null, expected u32 at line 1 column 15"},
        {"u32 real", R"({"formato":1.0})",
         "invalid type: floating point `1.0`, expected u32 at line 1 column 14"},
        {"u32 menos zero", R"({"formato":-0})",
         "invalid type: floating point `-0.0`, expected u32 at line 1 column 13"},
        {"u32 lista", R"({"formato":[1]})",
         "invalid type: sequence, expected u32 at line 1 column 11"},
        {"i64 real", R"({"formato":1,"app":"a","computador":"c","criado_em":1e2})",
         "invalid type: floating point `100.0`, expected i64 at line 1 column 55"},
        {"i64 mapa", R"({"formato":1,"app":"a","computador":"c","criado_em":{}})",
         "invalid type: map, expected i64 at line 1 column 52"},
        {"u64 real", INICIO + R"({"tamanho":1.0})",
         "invalid type: floating point `1.0`, expected u64 at line 2 column 14"},
        {"u64 alem de 64 bits", INICIO + R"({"tamanho":18446744073709551616})",
         "invalid type: floating point `18446744073709551616.0`, expected u64 at line 2 column 31"},
        {"u64 booleano", R"({"ignorados":{"sistema":true}})",
         "invalid type: boolean `true`, expected u64 at line 1 column 28"},
        {"texto inteiro", R"({"app":5})",
         "invalid type: integer `5`, expected a string at line 1 column 8"},
        {"texto escapado na descricao", R"({"app":"x","computador":"c","criado_em":"a\"b\\c\td"})",
         "invalid type: string \"a\\\"b\\\\c\\td\", expected i64 at line 1 column 52"},
        {"booleano texto", R"({"firefox":"true"})",
         "invalid type: string \"true\", expected a boolean at line 1 column 17"},
        {"booleano nulo", R"({"firefox":null})",
         "invalid type: null, expected a boolean at line 1 column 15"},
        {"lista objeto", R"({"itens":{}})",
         "invalid type: map, expected a sequence at line 1 column 9"},
        {"lista nula", R"({"favoritos":null})",
         "invalid type: null, expected a sequence at line 1 column 17"},
        {"programas texto", R"({"programas":"Foo"})",
         "invalid type: string \"Foo\", expected a sequence at line 1 column 18"},
        {"item inteiro", INICIO + "5]",
         "invalid type: integer `5`, expected struct Item at line 2 column 1"},
        {"favoritos texto", R"({"favoritos":["x"]})",
         "invalid type: string \"x\", expected struct ItemFavoritos at line 1 column 17"},
        {"programa nulo", R"({"programas":[null]})",
         "invalid type: null, expected struct Programa at line 1 column 18"},
        {"ignorados nulo", R"({"ignorados":null})",
         "invalid type: null, expected struct Ignorados at line 1 column 17"},
        {"versao nula", R"({"programas":[{"nome":"n","versao":null}]})",
         "invalid type: null, expected a string at line 1 column 39"},
        {"unidade inteira", INICIO + R"({"categoria":{"documentos":0}})",
         "invalid type: integer `0`, expected unit at line 2 column 28"},
        {"unidade lista", INICIO + R"({"categoria":{"documentos":[null]}})",
         "invalid type: sequence, expected unit at line 2 column 27"},
        // Integers outside the field's range.
        {"u32 negativo", R"({"formato":-1})",
         "invalid value: integer `-1`, expected u32 at line 1 column 13"},
        {"u32 grande", R"({"formato":4294967296})",
         "invalid value: integer `4294967296`, expected u32 at line 1 column 21"},
        {"u64 negativo", INICIO + R"({"tamanho":-1})",
         "invalid value: integer `-1`, expected u64 at line 2 column 13"},
        {"quantidade negativa", R"({"favoritos":[["n","a",-5]]})",
         "invalid value: integer `-5`, expected u64 at line 1 column 25"},
        {"i64 grande", R"({"criado_em":9223372036854775808})",
         "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 32"},
        {"i64 abaixo de 64 bits", R"({"criado_em":-9223372036854775809})",
         "invalid type: floating point `-9223372036854775808.0`, expected i64 at line 1 column 33"},
        {"modificado grande", INICIO + R"({"modificado":18446744073709551615})",
         "invalid value: integer `18446744073709551615`, expected i64 at line 2 column 34"},
        {"modificado real", INICIO + R"({"modificado":0.5})",
         "invalid type: floating point `0.5`, expected i64 at line 2 column 17"},
        // Missing fields, in field order, placed after the record's closing brace.
        {"nada", "{}", "missing field `formato` at line 1 column 2"},
        {"sem itens", R"({"criado_em":0,"computador":"c","app":"a","formato":2} )",
         "missing field `itens` at line 1 column 54"},
        {"sem app", "{\"formato\":1,\n\"itens\":[]\n}", "missing field `app` at line 3 column 1"},
        {"item sem blake3", INICIO + R"({"relativo":"r","categoria":"imagens","tamanho":0})",
         "missing field `blake3` at line 2 column 50"},
        {"favoritos sem quantidade", R"({"favoritos":[{"arquivo":"a","navegador":"n"}]})",
         "missing field `quantidade` at line 1 column 45"},
        {"programa sem nome", R"({"programas":[{"versao":"1"}]})",
         "missing field `nome` at line 1 column 28"},
        {"ignorados sem sistema",
         R"({"ignorados":{"so_na_nuvem":0,"atalhos_de_pasta":0,"sem_acesso":0}})",
         "missing field `sistema` at line 1 column 66"},
        // Repeated keys, refused at once, before their value is read.
        {"formato duas vezes", R"({"formato":1,"formato":1})",
         "duplicate field `formato` at line 1 column 22"},
        {"duplicada antes de valor ruim", R"({"app":"a","app":@})",
         "duplicate field `app` at line 1 column 16"},
        {"duplicada escapada", R"({"app":"a","\u0061pp":"a"})",
         "duplicate field `app` at line 1 column 21"},
        {"categoria duas vezes", INICIO + R"({"categoria":"imagens","categoria":"imagens"})",
         "duplicate field `categoria` at line 2 column 34"},
        {"ignorados duplicado", R"({"ignorados":{"sistema":1,"sistema":1}})",
         "duplicate field `sistema` at line 1 column 35"},
        // Categories.
        {"categoria maiuscula", INICIO + R"({"categoria":"Documentos"})",
         "unknown variant `Documentos`, expected one of " + nove + " at line 2 column 25"},
        {"categoria vazia", INICIO + R"({"categoria":""})",
         "unknown variant ``, expected one of " + nove + " at line 2 column 15"},
        {"categoria objeto desconhecida", INICIO + R"({"categoria":{"docs":null}})",
         "unknown variant `docs`, expected one of " + nove + " at line 2 column 20"},
        {"categoria numero", INICIO + R"({"categoria":7})", "expected value at line 2 column 14"},
        {"categoria nula", INICIO + R"({"categoria":null})", "expected value at line 2 column 14"},
        {"categoria lista", INICIO + R"({"categoria":["documentos"]})",
         "expected value at line 2 column 14"},
        {"categoria objeto vazio", INICIO + R"({"categoria":{}})",
         "expected value at line 2 column 15"},
        {"categoria duas chaves", INICIO + R"({"categoria":{"documentos":null, "imagens":null}})",
         "expected value at line 2 column 32"},
        // Anything but a string or an object is refused by its first byte, however the rest looks.
        {"categoria palavra errada", INICIO + R"({"categoria":tru})",
         "expected value at line 2 column 14"},
        {"categoria numero malformado", INICIO + R"({"categoria": -})",
         "expected value at line 2 column 15"},
        {"categoria numero enorme", INICIO + R"({"categoria":1e999})",
         "expected value at line 2 column 14"},
        {"categoria na forma de lista", INICIO + R"([01,"r",1,"h"])",
         "expected value at line 2 column 2"},
        // Array forms: short, long, and with a comma before the bracket.
        {"manifesto curto", R"([1,"a","c"])",
         "invalid length 3, expected struct Manifesto with 9 elements at line 1 column 11"},
        {"manifesto vazio", "[ ]",
         "invalid length 0, expected struct Manifesto with 9 elements at line 1 column 3"},
        {"manifesto longo", R"([1,"a","c",0,[],[],false,[],[0,0,0,0],{}])",
         "trailing characters at line 1 column 39"},
        {"item curto", INICIO + R"(["documentos","r",1])",
         "invalid length 3, expected struct Item with 5 elements at line 2 column 20"},
        {"item longo", INICIO + R"(["documentos","r",1,"h",null,"x"])",
         "trailing characters at line 2 column 30"},
        {"item virgula final", INICIO + R"(["documentos","r",1,"h",null,])",
         "trailing comma at line 2 column 30"},
        // A further element is refused by its first byte, before anything in it is read.
        {"item longo malformado", INICIO + R"(["documentos","r",1,"h",null,@])",
         "trailing characters at line 2 column 30"},
        {"ignorados longo numero ruim", R"({"ignorados":[1,2,3,4, 01]})",
         "trailing characters at line 1 column 24"},
        {"ignorados longo texto ruim", R"({"ignorados":[1,2,3,4,"\q"]})",
         "trailing characters at line 1 column 23"},
        {"ignorados longo sem fim", R"({"ignorados":[1,2,3,4,"abc)",
         "trailing characters at line 1 column 23"},
        {"ignorados sem virgula", R"({"ignorados":[1,2,3,4 5]})",
         "expected `,` or `]` at line 1 column 23"},
        {"ignorados virgula e fim", R"({"ignorados":[1,2,3,4,)",
         "EOF while parsing a value at line 1 column 22"},
        {"favoritos curto", R"({"favoritos":[["n","a"]]})",
         "invalid length 2, expected struct ItemFavoritos with 3 elements at line 1 column 23"},
        {"programa curto", R"({"programas":[[]]})",
         "invalid length 0, expected struct Programa with 3 elements at line 1 column 16"},
        {"programa longo", R"({"programas":[["n","v","e","x"]]})",
         "trailing characters at line 1 column 28"},
        {"ignorados curto", R"({"ignorados":[1,2,3]})",
         "invalid length 3, expected struct Ignorados with 4 elements at line 1 column 20"},
        {"ignorados longo", R"({"ignorados":[1,2,3,4,5]})",
         "trailing characters at line 1 column 23"},
        {"ignorados virgula final", R"({"ignorados":[1,2,3,4,]})",
         "trailing comma at line 1 column 23"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the name tells which row it was.
    for (const auto& c : casos) EXPECT_EQ(erro_de(c.texto), c.erro) << c.nome;
}

TEST(LeituraDoManifesto, FormasAceitas) {
    const std::string com_desconhecidas = R"({
  "x": 1, "formato": 0, "x": [1, {"y": [null, true, "\u00e9\ud83d\ude00"]}], "app": "a",
  "computador": "c", "criado_em": -9223372036854775808, "\u0069tens": [
    {"categoria": "documentos", "z": {}, "relativo": "r", "tamanho": 18446744073709551615,
     "blake3": "h", "modificado": null, "z": -1.5e300},
    {"categoria": {"imagens": null}, "relativo": "s", "tamanho": 0, "blake3": "", "modificado": 9223372036854775807},
    ["email", "t", 1, "h"],
    ["musicas", "u", 2, "h", -1]
  ],
  "favoritos": [{"w": 0, "navegador": "n", "arquivo": "a", "quantidade": 2}, ["m", "b", 0]],
  "firefox": true,
  "programas": [{"nome": "p", "q": "", "editor": "e"}, ["p2"], ["p3", "v"]],
  "ignorados": {"k": [], "so_na_nuvem": 1, "atalhos_de_pasta": 2, "sistema": 3, "sem_acesso": 4, "k": {}},
  "fim": "\"\\\/\b\f\n\r\t"
} )";
    auto m = manifesto_de_json(com_desconhecidas);
    ASSERT_TRUE(m) << m.error().texto();
    Manifesto esperado;
    // Zero differs from the default of 1, which proves that the number was taken from the text.
    esperado.formato = 0;
    esperado.app = "a";
    esperado.computador = "c";
    esperado.criado_em = std::numeric_limits<std::int64_t>::min();
    // The first item has modificado as null and the third ends before it; both must come out as no
    // value, not as 0. The first two also carry the largest u64 and i64, which a detour through
    // double would alter.
    esperado.itens = {
        {Categoria::documentos, "r", std::numeric_limits<std::uint64_t>::max(), "h", std::nullopt},
        {Categoria::imagens, "s", 0, "", std::numeric_limits<std::int64_t>::max()},
        {Categoria::email, "t", 1, "h", std::nullopt},
        {Categoria::musicas, "u", 2, "h", -1},
    };
    esperado.favoritos = {{"n", "a", 2}, {"m", "b", 0}};
    esperado.firefox = true;
    esperado.programas = {{"p", "", "e"}, {"p2", "", ""}, {"p3", "v", ""}};
    esperado.ignorados = {1, 2, 3, 4};
    EXPECT_EQ(*m, esperado);

    // Only what is required; the array form of the whole manifesto without its optional tail.
    auto minimo =
        manifesto_de_json(R"({"itens":[],"criado_em":5,"computador":"","app":"","formato":1})");
    ASSERT_TRUE(minimo);
    // The fields not set here keep their defaults, and those must equal what the reader fills in
    // for absent keys.
    Manifesto vazio;
    vazio.criado_em = 5;
    EXPECT_EQ(*minimo, vazio);
    // Five elements are the required ones: formato, app, computador, criado_em and itens. The four
    // after them may be left off.
    auto em_lista = manifesto_de_json(R"([1, "", "", 5, []])");
    ASSERT_TRUE(em_lista);
    EXPECT_EQ(*em_lista, vazio);
    auto inteiro = manifesto_de_json(R"([1,"","",5,[],[],true,[],[0,0,0,9]])");
    ASSERT_TRUE(inteiro);
    // Reuses the same record: the full array of nine differs from the short one in firefox and in
    // the last counter alone.
    vazio.firefox = true;
    vazio.ignorados.sem_acesso = 9;
    EXPECT_EQ(*inteiro, vazio);
}

// Whatever an unknown key holds is skipped without recursion, without a nesting limit and
// without copying its strings; a fault deep inside it is still found and placed.
TEST(LeituraDoManifesto, ValoresDesconhecidosDeQualquerTamanho) {
    // Deep enough that a reader calling itself once for each level would be likely to run out of
    // stack.
    const std::size_t fundo = 500'000;
    const std::string cabeca = R"({"formato":1,"app":"a","computador":"c","criado_em":0,"x":)";
    const std::string cauda = R"(,"itens":[]})";
    std::string aninhado = cabeca;
    // Even levels open an array and odd ones an object, so the reader has to remember the kind of
    // each open level and not just how many there are. The last level, 499999, is an object, and
    // the long string below becomes its value.
    for (std::size_t i = 0; i < fundo; ++i) aninhado += i % 2 ? "{\"k\":" : "[";
    // Puts a quote on either side of 16 million letters, a size at which needless copying would
    // show.
    aninhado += std::string(16'000'000, 'x').insert(0, 1, '"') + '"';
    // Closes in reverse order. The test comes before the decrement, so the unsigned counter runs
    // from 499999 down to 0 and the loop ends without using a wrapped value.
    for (std::size_t i = fundo; i-- > 0;) aninhado += i % 2 ? "}" : "]";
    aninhado += cauda;
    EXPECT_EQ(erro_de(aninhado), "(read)");

    // The text has no line break, so the column of the fault is the full length.
    std::string aberto = cabeca + std::string(fundo, '[');
    EXPECT_EQ(erro_de(aberto),
              "EOF while parsing a list at line 1 column " + std::to_string(aberto.size()));
    // The innermost open level is an array waiting for a value, so the brace itself is the fault,
    // not a bracket that does not match.
    std::string errado = cabeca + std::string(fundo, '[') + "}";
    EXPECT_EQ(erro_de(errado), "expected value at line 1 column " + std::to_string(errado.size()));
}

// ---------------------------------------------------------------------------------------------
// The package folder

std::string motivo(std::string_view id, const idioma::Argumentos& args = {}) {
    // The expected reason is fixed to Portuguese, which matches ler_pacote only while pt-BR is the
    // current language. The fixture below sees to that.
    return idioma::traduzir("pt-BR", id, args);
}

Erro invalido(std::string_view id, const idioma::Argumentos& args = {}) {
    // Builds a complete error, so comparing it covers kind and reason together.
    return Erro::PacoteInvalido{motivo(id, args)};
}

// The parser's message goes into the translated sentence as an argument and stays in English.
Erro ilegivel(const std::string& erro) { return invalido("motivo-ilegivel", {{"erro", erro}}); }

std::string manifesto_com_formato(const std::string& formato) {
    // The version is passed as text so that numbers too large for the field can be written as
    // well. It starts at column 12, so the ten digits of 4294967296 end at column 21.
    return R"({"formato":)" + formato + R"(,"app":"a","computador":"c","criado_em":0,"itens":[]})";
}

// Makes a link and tells whether it worked, so that a case can be left out where links are not
// available. The target need not exist, which is how the broken links are made.
bool ligar(const p::Caminho& alvo, const p::Caminho& link, bool pasta) {
#ifdef _WIN32
    // The converted paths are kept in variables because the call takes bare pointers into them.
    // Windows wants the link first and the target second.
    auto de = p::para_o_sistema(link);
    auto para = p::para_o_sistema(alvo);
    // Wine 8 answers success without making anything: only a link that is there counts.
    return CreateSymbolicLinkW(reinterpret_cast<const wchar_t*>(de.c_str()),
                               reinterpret_cast<const wchar_t*>(para.c_str()),
                               pasta ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) != 0 &&
           p::metadados_sem_seguir(link).has_value();
#else
    (void)pasta;
    // The order is the opposite of the Windows call: target first, then the link.
    return ::symlink(alvo.c_str(), link.c_str()) == 0;
#endif
}

class LerPacote : public ::testing::Test {
protected:
    // Reasons are put into words when the failure happens, in the language current at that moment,
    // and the expected ones are Portuguese.
    void SetUp() override { idioma::trocar_idioma("pt-BR"); }

    // Just a path. The folder is not there until criar_pacote makes it, and one test relies on its
    // absence.
    p::Caminho pacote() const { return tmp / "pacote"; }
    p::Caminho manifesto() const { return p::juntar(pacote(), u("rezudiz.json")); }
    p::Caminho parcial() const { return p::juntar(pacote(), u("rezudiz.json.parcial")); }
    void criar_pacote() { ASSERT_TRUE(p::criar_pasta(pacote())); }

    apoio::PastaTemporaria tmp;
};

// One state of a package folder and what ler_pacote must make of it.
struct CasoDePacote {
    const char* nome;
    // Puts whatever the case needs into the (already created) package folder; false when this
    // system cannot make it (links under Wine).
    std::function<bool(const p::Caminho& pacote, const p::Caminho& fora)> montar;
    // A read error names the file's full path, which is not known when the table is written. Those
    // rows leave it empty, and the loop fills it in.
    std::expected<std::uint32_t, Erro> esperado;  // the formato read, or the error
};

TEST_F(LerPacote, CasosDaPasta) {
    const std::string bom = "\xEF\xBB\xBF";
    auto arquivo = [](const char* nome, std::string conteudo) {
        // Captures by copy, since the step runs long after this function has returned and its
        // parameters are gone.
        return [=](const p::Caminho& pacote, const p::Caminho&) {
            apoio::gravar(p::juntar(pacote, u(nome)), conteudo);
            return true;
        };
    };
    auto pasta = [](const char* nome) {
        return [=](const p::Caminho& pacote, const p::Caminho&) {
            return p::criar_pasta(p::juntar(pacote, u(nome))).has_value();
        };
    };
    auto tudo = [](auto... passos) {
        return [=](const p::Caminho& pacote, const p::Caminho& fora) {
            // Runs the steps from left to right and stops at the first that fails. With no steps
            // at all the fold gives true, which is what the empty folder uses.
            return (passos(pacote, fora) && ...);
        };
    };
    // The target is a name inside the second folder, where the loop puts bom.json and a subfolder
    // called pasta. nada.json is not created there, so a link to it is broken.
    auto link = [](const char* nome, const char* alvo, bool pasta) {
        return [=](const p::Caminho& pacote, const p::Caminho& fora) {
            return ligar(p::juntar(fora, u(alvo)), p::juntar(pacote, u(nome)), pasta);
        };
    };
    const auto valido = manifesto_com_formato("1");
    // Text that is not UTF-8 counts as a failed read, not as bad JSON. The two rows that use it
    // hold 0xC3 without a proper byte after it, and the surrogate U+D800 encoded in three bytes,
    // which UTF-8 forbids.
    const auto nao_utf8 = Erro::Leitura{"", "stream did not contain valid UTF-8"};
    // The order of decisions: a regular file under the final name wins, even beside a .parcial.
    // Without one, a .parcial of either kind means incomplete, otherwise there is no manifest.
    // Links are followed for both names, so a broken one counts as absent. The version is looked
    // at after parsing: version 2 without itens is reported for the missing field, not as too new.
    const CasoDePacote casos[] = {
        {"vazia", tudo(), std::unexpected(invalido("motivo-sem-manifesto"))},
        {"so parcial arquivo", arquivo("rezudiz.json.parcial", valido),
         std::unexpected(invalido("motivo-incompleto"))},
        {"so parcial pasta", pasta("rezudiz.json.parcial"),
         std::unexpected(invalido("motivo-incompleto"))},
        {"manifesto pasta", pasta("rezudiz.json"),
         std::unexpected(invalido("motivo-sem-manifesto"))},
        {"manifesto pasta e parcial", tudo(pasta("rezudiz.json"), pasta("rezudiz.json.parcial")),
         std::unexpected(invalido("motivo-incompleto"))},
        {"os dois nomes",
         tudo(arquivo("rezudiz.json", valido), arquivo("rezudiz.json.parcial", "x")), 1u},
        {"link para manifesto", link("rezudiz.json", "bom.json", false), 1u},
        {"link quebrado", link("rezudiz.json", "nada.json", false),
         std::unexpected(invalido("motivo-sem-manifesto"))},
        {"link quebrado e parcial",
         tudo(link("rezudiz.json", "nada.json", false), arquivo("rezudiz.json.parcial", "")),
         std::unexpected(invalido("motivo-incompleto"))},
        {"link para pasta", link("rezudiz.json", "pasta", true),
         std::unexpected(invalido("motivo-sem-manifesto"))},
        {"parcial link quebrado", link("rezudiz.json.parcial", "nada.json", false),
         std::unexpected(invalido("motivo-sem-manifesto"))},
        {"bom", arquivo("rezudiz.json", bom + valido),
         std::unexpected(ilegivel("expected value at line 1 column 1"))},
        {"nao utf8", arquivo("rezudiz.json", manifesto_com_formato("1").insert(10, "\xC3\x28")),
         std::unexpected(nao_utf8)},
        {"substituto em utf8", arquivo("rezudiz.json", "{\"app\":\"\xED\xA0\x80\"}"),
         std::unexpected(nao_utf8)},
        {"vazio", arquivo("rezudiz.json", ""),
         std::unexpected(ilegivel("EOF while parsing a value at line 1 column 0"))},
        {"formato 0", arquivo("rezudiz.json", manifesto_com_formato("0")), 0u},
        {"formato 1", arquivo("rezudiz.json", manifesto_com_formato("1")), 1u},
        {"formato 2", arquivo("rezudiz.json", manifesto_com_formato("2")),
         std::unexpected(invalido("motivo-versao-nova"))},
        {"formato 4294967295", arquivo("rezudiz.json", manifesto_com_formato("4294967295")),
         std::unexpected(invalido("motivo-versao-nova"))},
        {"formato 4294967296", arquivo("rezudiz.json", manifesto_com_formato("4294967296")),
         std::unexpected(
             ilegivel("invalid value: integer `4294967296`, expected u32 at line 1 column 21"))},
        {"formato 2 sem itens",
         arquivo("rezudiz.json", R"({"formato":2,"app":"a","computador":"c","criado_em":0})"),
         std::unexpected(ilegivel("missing field `itens` at line 1 column 54"))},
    };
    std::size_t n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto pacote = tmp / ("pacote" + std::to_string(n));
        // The counter moves on here, after both names have used it, so each case gets a fresh pair
        // of folders and sees nothing from the one before.
        const auto fora = tmp / ("fora" + std::to_string(n++));
        ASSERT_TRUE(p::criar_pasta(pacote));
        ASSERT_TRUE(p::criar_pasta(fora));
        apoio::gravar(p::juntar(fora, u("bom.json")), valido);
        ASSERT_TRUE(p::criar_pasta(p::juntar(fora, u("pasta"))));
        if (!c.montar(pacote, fora)) {
#ifdef _WIN32
            // Printed by hand because GTEST_SKIP would end the whole test and drop the cases that
            // follow.
            std::cout << "[   SKIP   ] " << c.nome << ": no symbolic links here\n";
            continue;
#else
            // On this side links can be made, so a failed setup is a real fault and must not pass
            // unnoticed.
            FAIL() << "could not set up";
#endif
        }
        auto lido = manifesto::ler_pacote(pacote);
        if (c.esperado) {
            ASSERT_TRUE(lido) << lido.error().texto();
            EXPECT_EQ(lido->formato, *c.esperado);
        } else {
            ASSERT_FALSE(lido);
            // A copy, because the table is const and the path may still have to be put in.
            auto esperado = c.esperado.error();
            // Rebuilds the error with this case's real path and keeps the message from the table.
            if (esperado.tipo() == Erro::Tipo::leitura) {
                esperado = Erro::Leitura{p::exibicao(p::juntar(pacote, u("rezudiz.json"))),
                                         esperado.mensagem()};
            }
            EXPECT_EQ(lido.error(), esperado) << lido.error().texto();
        }
    }
}

TEST_F(LerPacote, PastaQueNaoExisteNaoEErroDeLeitura) {
    auto lido = manifesto::ler_pacote(pacote());
    ASSERT_FALSE(lido);
    // A package folder that does not exist gets the same answer as an empty one, not a system
    // error about a path.
    EXPECT_EQ(lido.error(), invalido("motivo-sem-manifesto"));
    // Spelled out here because the comparison above takes both sides from the same catalogue and
    // would not notice a changed sentence.
    EXPECT_EQ(lido.error().motivo(), "falta o arquivo rezudiz.json");
}

TEST_F(LerPacote, MotivoNoIdiomaDaHoraDaFalha) {
    criar_pacote();
    apoio::gravar(manifesto(), "");
    idioma::trocar_idioma("en");
    auto lido = manifesto::ler_pacote(pacote());
    // Switched back before the checks, so they show that the reason was fixed at the time of the
    // failure: it stays English, while texto() wraps it in the Portuguese sentence.
    idioma::trocar_idioma("pt-BR");
    ASSERT_FALSE(lido);
    EXPECT_EQ(lido.error().motivo(),
              "rezudiz.json cannot be read (EOF while parsing a value at line 1 column 0)");
    EXPECT_EQ(lido.error().texto(),
              "esta pasta não tem um pacote completo do Ulvane Trasmov: rezudiz.json cannot be "
              "read (EOF while parsing a value at line 1 column 0)");
}

TEST_F(LerPacote, ManifestoPresenteQueNaoAbreOuNaoLe) {
    criar_pacote();
    // The content is valid, so the errors below can come only from the armed faults.
    apoio::gravar(manifesto(), manifesto_com_formato("1"));
    const p::ErroSistema negado = p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO);
    const p::ErroSistema sumiu = p::ErroSistema::de_codigo(p::ERRO_NAO_ENCONTRADO);
    const p::ErroSistema falhou = p::ErroSistema::de_codigo(p::ERRO_LEITURA);
    struct Caso {
        falhas::Operacao operacao;
        p::ErroSistema erro;
    };
    // The middle case is the subtle one: "not found" on opening a file that was there a moment
    // ago. It has to remain a read error with its cause and must not turn into the answer for a
    // folder without a manifest.
    for (const auto& c :
         {Caso{falhas::Operacao::abrir_leitura, negado},
          Caso{falhas::Operacao::abrir_leitura, sumiu}, Caso{falhas::Operacao::ler, falhou}}) {
        // Declared inside the loop, ahead of arming, so each round has its own and the faults of
        // different rounds do not share one.
        falhas::Armadilha armadilha;
        falhas::armar({c.operacao, u("rezudiz.json"), c.erro});
        auto lido = manifesto::ler_pacote(pacote());
        ASSERT_FALSE(lido);
        EXPECT_EQ(lido.error(), Erro::de_leitura(manifesto(), c.erro));
    }
    // A read that fails only after the first chunk loses nothing either.
    falhas::Armadilha armadilha;
    // The 1 at the end lets one read through before the failure. What was read by then must not be
    // parsed as if it were the whole text.
    falhas::armar({falhas::Operacao::ler, u("rezudiz.json"), falhou, 1});
    EXPECT_EQ(manifesto::ler_pacote(pacote()).error(), Erro::de_leitura(manifesto(), falhou));
}

#ifdef _WIN32
// A manifest that another program holds open without sharing is there, and cannot be read.
TEST_F(LerPacote, ManifestoPresoPorOutroPrograma) {
    criar_pacote();
    apoio::gravar(manifesto(), manifesto_com_formato("1"));
    auto sistema = p::para_o_sistema(manifesto());
    // A share mode of 0 refuses other opens for as long as this handle lives, so ler_pacote has to
    // run before CloseHandle.
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(sistema.c_str()), GENERIC_READ, 0,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    auto lido = manifesto::ler_pacote(pacote());
    // Closed before the assertions, since a failing ASSERT would leave the test with the file
    // still held.
    CloseHandle(h);
    ASSERT_FALSE(lido);
    EXPECT_EQ(lido.error(),
              Erro::de_leitura(manifesto(), p::ErroSistema::de_codigo(ERROR_SHARING_VIOLATION)));
}
#endif

#ifndef _WIN32
// A FIFO under the manifest's name is no file: taken as absent, and never opened, so nothing
// waits for a writer that will not come.
TEST_F(LerPacote, FifoNaoEManifesto) {
    criar_pacote();
    // Mode 0600 gives the owner read and write access, so it is the kind of the entry that makes
    // it be ignored, not its permissions.
    ASSERT_EQ(::mkfifo(manifesto().c_str(), 0600), 0);
    EXPECT_EQ(manifesto::ler_pacote(pacote()).error(), invalido("motivo-sem-manifesto"));
}
#endif

// A file of `tamanho` bytes of which none was written: where the file system allows, a hole
// that takes no room.
bool arquivo_esparso(const p::Caminho& caminho, std::uint64_t tamanho) {
#ifdef _WIN32
    auto sistema = p::para_o_sistema(caminho);
    // CREATE_NEW fails when the name is already taken, so an existing file is not resized by
    // mistake.
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(sistema.c_str()), GENERIC_WRITE, 0,
                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER fim;
    fim.QuadPart = static_cast<LONGLONG>(tamanho);
    // Moves the position to the wanted size and makes that the end of the file. The second call is
    // skipped if the first fails, as it would set the wrong end.
    const bool feito = SetFilePointerEx(h, fim, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    // CloseHandle stands first so that the handle is closed even when setting the size failed.
    return CloseHandle(h) && feito;
#else
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    // Extending a file this way adds no data; the new part reads as zeros.
    const bool feito = ::ftruncate(fd, static_cast<off_t>(tamanho)) == 0;
    // As above, close comes first in the condition so that it runs whatever ftruncate returned.
    return ::close(fd) == 0 && feito;
#endif
}

// A manifest larger than any package could need (a hostile one) is refused by its size alone,
// before anything of it is read into memory.
TEST_F(LerPacote, ManifestoGrandeDemaisRecusadoSemLer) {
    criar_pacote();
    // The smallest size that must be refused: one byte over a limit that the message gives as
    // 2147483648 bytes, which is 2^31.
    ASSERT_TRUE(arquivo_esparso(manifesto(), manifesto::TAMANHO_MAXIMO + 1));
    falhas::Armadilha armadilha;
    // Any read of it would fail the test with a read error instead.
    falhas::armar(
        {falhas::Operacao::ler, u("rezudiz.json"), p::ErroSistema::de_codigo(p::ERRO_LEITURA)});
    auto lido = manifesto::ler_pacote(pacote());
    ASSERT_FALSE(lido);
    // The size is reported as an unreadable manifest with its own text, so the user learns the
    // reason and the limit, not a system error.
    EXPECT_EQ(lido.error(), ilegivel("file too large: a manifest has at most 2147483648 bytes"));
}

TEST_F(LerPacote, ManifestoGrandeLidoInteiro) {
    criar_pacote();
    Manifesto m;
    m.app = "Ulvane Trasmov 0.1.1";
    // Each item takes more than 200 bytes when written, so the text passes four million bytes and
    // cannot come from a few small reads. Path, size and time change with i, so a piece lost,
    // repeated or swapped between reads would show in the comparison.
    for (int i = 0; i < 20'000; ++i) {
        // The last value is the time. For the first item it is 0, which must be written and read
        // back as a time and not be taken for an absent one.
        m.itens.push_back({Categoria::documentos, "pasta/arquivo " + std::to_string(i) + ".txt",
                           static_cast<std::uint64_t>(i), std::string(64, 'f'), i});
    }
    apoio::gravar(manifesto(), escrito(m));
    auto lido = manifesto::ler_pacote(pacote());
    ASSERT_TRUE(lido);
    EXPECT_EQ(*lido, m);
}

}  // namespace
