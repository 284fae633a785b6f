/*
 * Checks reading, writing and the token stream against exact texts, offsets and error messages.
 * Tables of cases drive the round trips, number kinds, errors and escapes, while single tests
 * cover what needs a sequence of calls, such as skipping, peeking and asking again after an error.
 * Many checks compare whole strings, so a change in wording, column counting or spacing shows up
 * here. Very deep inputs check that the tree operations do not recurse once per level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "json/json.hpp"
#include "texto/utf.hpp"

namespace {

using json::Evento;
using json::Tipo;
using json::Valor;

// Gives a text on success too, so a document that is read when it should fail shows up as a plain
// mismatch of strings.
std::string erro_de(std::string_view texto, std::size_t limite = json::LIMITE_PADRAO) {
    auto v = json::ler(texto, limite);
    if (v) return "(no error)";
    return v.error().texto();
}

// ---- Valid documents ----

struct IdaEVolta {
    // Must already be in the compact form that escrever() writes, since the output is compared
    // with it byte for byte.
    const char* texto;
};

class DocumentosValidos : public testing::TestWithParam<IdaEVolta> {};

TEST_P(DocumentosValidos, LidosEEscritosDeVoltaIguais) {
    auto v = json::ler(GetParam().texto);
    // ASSERT leaves the test before *v is used on a failed reading, and prints the error.
    ASSERT_TRUE(v) << v.error().texto();
    EXPECT_EQ(json::escrever(*v), GetParam().texto);
}

// The two long integers are the ends of the 64-bit ranges, and -0.0 must keep both its sign and
// its point. [] and {} check containers closed with nothing in them, and the nested case checks
// that commas resume after an inner container closes.
INSTANTIATE_TEST_SUITE_P(
    Json, DocumentosValidos,
    testing::Values(IdaEVolta{"null"}, IdaEVolta{"true"}, IdaEVolta{"false"}, IdaEVolta{"0"},
                    IdaEVolta{"-1"}, IdaEVolta{"18446744073709551615"},
                    IdaEVolta{"-9223372036854775808"}, IdaEVolta{"1.5"}, IdaEVolta{"-0.0"},
                    IdaEVolta{"[]"}, IdaEVolta{"{}"}, IdaEVolta{"\"\""},
                    IdaEVolta{"[1,[2,[3]],{\"a\":null,\"b\":[{}]}]"},
                    // Key order and repeated keys survive.
                    IdaEVolta{"{\"b\":1,\"a\":2,\"b\":3}"},
                    IdaEVolta{"\"\\\"\\\\\\b\\f\\n\\r\\t\\u0000\\u0001\\u001f\""},
                    // Solidus, DEL and everything outside ASCII stay raw.
                    IdaEVolta{"\"/\x7f \xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80\""}));

// Puts space in each gap between tokens and around the document; the compact output shows that
// none of it reaches the tree.
TEST(Json, EspacosEntreTokensSaoSoEspacoTabLfCr) {
    auto v = json::ler(" \t\r\n{ \"a\" :\n[ 1 ,\t2 ] }\r\n\t ");
    ASSERT_TRUE(v);
    EXPECT_EQ(json::escrever(*v), "{\"a\":[1,2]}");
}

TEST(Json, EscapesDeEntradaViramUtf8) {
    auto v = json::ler(R"("\u00e9\u65E5\ud83d\ude00\/A\u0041")");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->texto(), "\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80/AA");
}

// What JSON.stringify writes for a string with an unpaired surrogate, read as WTF-8: each lone
// half in its own three bytes, a pair written as two escapes still one code point, and whatever
// follows a lone half read as usual.
TEST(Json, SurrogadosSozinhosEmWtf8) {
    struct Caso {
        const char* json;
        // Null when the reading must fail.
        const char* texto;
    };
    for (const auto& caso : {
             Caso{R"("a\ud800b")",
                  "a\xed\xa0\x80"
                  "b"},
             Caso{R"("\uDFFF")", "\xed\xbf\xbf"}, Caso{R"("\ud800\n")", "\xed\xa0\x80\n"},
             Caso{R"("\ud800\u0041")",
                  "\xed\xa0\x80"
                  "A"},
             Caso{R"("\ud800\ud800\udc00")", "\xed\xa0\x80\xf0\x90\x80\x80"},
             Caso{R"("\udc00\ud800")", "\xed\xb0\x80\xed\xa0\x80"},
             Caso{R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"}, Caso{R"("\ud800\u12")", nullptr},
             Caso{R"("\ud800)", nullptr},
             Caso{"\"\xed\xa0\x80\"", nullptr},  // raw surrogate bytes are still not UTF-8
         }) {
        auto v = json::ler(caso.json, json::LIMITE_PADRAO, json::Surrogados::wtf8);
        if (caso.texto == nullptr) {
            EXPECT_FALSE(v) << caso.json;
            continue;
        }
        ASSERT_TRUE(v) << caso.json << ": " << v.error().texto();
        EXPECT_EQ(v->texto(), caso.texto) << caso.json;
        // Going to UTF-16 and back must change nothing. That would not hold if two halves that
        // form a pair had been written as separate three-byte sequences, since they would come
        // back as one code point.
        EXPECT_EQ(texto::utf16_para_wtf8(texto::wtf8_para_utf16(v->texto())), v->texto());
    }
    // Keys too, and skipped values are only checked.
    auto v = json::ler(R"({"\udc01":["\ud801"]})", json::LIMITE_PADRAO, json::Surrogados::wtf8);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->objeto().front().chave, "\xed\xb0\x81");
    // Skipping runs the same checks without storing strings, so the lone half must be accepted
    // there as well.
    json::Leitor leitor(R"(["\ud800",1])", json::LIMITE_PADRAO, json::Surrogados::wtf8);
    EXPECT_TRUE(leitor.pular_valor());
    // The default stays strict.
    EXPECT_FALSE(json::ler(R"("\ud800")"));
}

struct NumeroLido {
    const char* texto;
    // Compared on its own first, so that a wrong kind of number is reported as such.
    Tipo tipo;
    Valor esperado;
};

class Numeros : public testing::TestWithParam<NumeroLido> {};

TEST_P(Numeros, GuardamOTipoEOValorExatos) {
    auto v = json::ler(GetParam().texto);
    ASSERT_TRUE(v) << v.error().texto();
    EXPECT_EQ(v->tipo(), GetParam().tipo);
    EXPECT_EQ(*v, GetParam().esperado);
}

// Checks the edges where the kind changes: 18446744073709551615 is the last unsigned integer and
// one more turns into a double, as does one below the lowest int64_t. 9007199254740993 is 2^53 +
// 1, which a double cannot hold, so it shows that integers do not pass through one. 1E2 is a
// double despite its whole value, and 1e-400 is too small and becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Json, Numeros,
    testing::Values(NumeroLido{"0", Tipo::sem_sinal, Valor(std::uint64_t{0})},
                    NumeroLido{"18446744073709551615", Tipo::sem_sinal,
                               Valor(std::numeric_limits<std::uint64_t>::max())},
                    NumeroLido{"9007199254740993", Tipo::sem_sinal,
                               Valor(std::uint64_t{9007199254740993})},
                    NumeroLido{"-9223372036854775808", Tipo::com_sinal,
                               Valor(std::numeric_limits<std::int64_t>::min())},
                    NumeroLido{"-1", Tipo::com_sinal, Valor(std::int64_t{-1})},
                    // Beyond 64 bits, and -0, are floating point.
                    NumeroLido{"18446744073709551616", Tipo::real, Valor(18446744073709551616.0)},
                    NumeroLido{"-9223372036854775809", Tipo::real, Valor(-9223372036854775809.0)},
                    NumeroLido{"-0", Tipo::real, Valor(-0.0)},
                    NumeroLido{"1E2", Tipo::real, Valor(100.0)},
                    NumeroLido{"2.5e-3", Tipo::real, Valor(0.0025)},
                    NumeroLido{"1e-400", Tipo::real, Valor(0.0)},
                    NumeroLido{"-1.7976931348623157e308", Tipo::real,
                               Valor(-std::numeric_limits<double>::max())}));

// ---- Errors ----

struct TextoComErro {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* nome;
    // A std::string, since one case has a NUL byte inside, where a C string would end.
    std::string texto;
    const char* erro;
};

class Erros : public testing::TestWithParam<TextoComErro> {};

TEST_P(Erros, DescricaoLinhaEColuna) { EXPECT_EQ(erro_de(GetParam().texto), GetParam().erro); }

INSTANTIATE_TEST_SUITE_P(
    Json, Erros,
    testing::Values(
        TextoComErro{"vazio", "", "EOF while parsing a value at line 1 column 0"},
        TextoComErro{"so_espacos", " \n ", "EOF while parsing a value at line 2 column 1"},
        TextoComErro{"bom", "\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
        TextoComErro{"tab_vertical", "\v1", "expected value at line 1 column 1"},
        TextoComErro{"aspas_simples", "'a'", "expected value at line 1 column 1"},
        TextoComErro{"mais", "+1", "expected value at line 1 column 1"},
        TextoComErro{"nan", "NaN", "expected value at line 1 column 1"},
        TextoComErro{"comentario", "[1,/*c*/2]", "expected value at line 1 column 4"},
        TextoComErro{"virgula_final_lista", "[1,]", "trailing comma at line 1 column 4"},
        TextoComErro{"virgula_final_objeto", "{\"a\":1,}", "trailing comma at line 1 column 8"},
        TextoComErro{"virgula_sozinha", "[,]", "expected value at line 1 column 2"},
        TextoComErro{"sem_virgula_lista", "[1 2]", "expected `,` or `]` at line 1 column 4"},
        TextoComErro{"sem_virgula_objeto", "{\"a\":1 \"b\":2}",
                     "expected `,` or `}` at line 1 column 8"},
        TextoComErro{"sem_dois_pontos", "{\"a\" 1}", "expected `:` at line 1 column 6"},
        TextoComErro{"chave_numero", "{1:2}", "key must be a string at line 1 column 2"},
        TextoComErro{"chave_depois_da_virgula", "{\"a\":1,2:3}",
                     "key must be a string at line 1 column 8"},
        TextoComErro{"palavra_cortada", "tru", "EOF while parsing a value at line 1 column 3"},
        TextoComErro{"palavra_errada", "trux", "expected ident at line 1 column 4"},
        TextoComErro{"null_errado", "[nul1]", "expected ident at line 1 column 5"},
        TextoComErro{"palavra_colada", "truex", "trailing characters at line 1 column 5"},
        TextoComErro{"zero_a_esquerda", "01", "invalid number at line 1 column 2"},
        TextoComErro{"menos_sozinho", "-", "EOF while parsing a value at line 1 column 1"},
        TextoComErro{"menos_letra", "-a", "invalid number at line 1 column 2"},
        TextoComErro{"ponto_no_fim", "1.", "EOF while parsing a value at line 1 column 2"},
        TextoComErro{"ponto_sem_digito", "[1.e5]", "invalid number at line 1 column 4"},
        TextoComErro{"expoente_vazio", "1e+", "EOF while parsing a value at line 1 column 3"},
        TextoComErro{"expoente_letra", "[1ex]", "invalid number at line 1 column 4"},
        TextoComErro{"grande_demais", "[1e400]", "number out of range at line 1 column 6"},
        TextoComErro{"negativo_grande_demais", "-2e308", "number out of range at line 1 column 6"},
        TextoComErro{"texto_aberto", "\"abc", "EOF while parsing a string at line 1 column 4"},
        TextoComErro{"controle_no_texto", "\"a\x01\"",
                     "control character (\\u0000-\\u001F) found while parsing a string at line 1 "
                     "column 3"},
        TextoComErro{"lf_no_texto", "\"a\nb\"",
                     "control character (\\u0000-\\u001F) found while parsing a string at line 2 "
                     "column 0"},
        TextoComErro{"escape_invalido", "\"\\x\"", "invalid escape at line 1 column 3"},
        TextoComErro{"escape_maiusculo", "\"\\N\"", "invalid escape at line 1 column 3"},
        TextoComErro{"hex_invalido", "\"\\u12G4\"", "invalid escape at line 1 column 6"},
        TextoComErro{"hex_cortado", "\"\\u12", "EOF while parsing a string at line 1 column 5"},
        TextoComErro{"surrogate_sozinho", "\"\\uD800\"",
                     "lone leading surrogate in hex escape at line 1 column 8"},
        TextoComErro{"surrogate_e_outro_escape", "\"\\uD800\\n\"",
                     "unexpected end of hex escape at line 1 column 9"},
        TextoComErro{"surrogate_sem_par", "\"\\uD800\\u0041\"",
                     "invalid unicode code point at line 1 column 13"},
        TextoComErro{"surrogate_baixo_sozinho", "\"\\uDC00\"",
                     "invalid unicode code point at line 1 column 7"},
        TextoComErro{"surrogate_no_fim", "\"\\uD800",
                     "EOF while parsing a string at line 1 column 7"},
        TextoComErro{"utf8_invalido", "\"\xff\"", "invalid unicode code point at line 1 column 2"},
        TextoComErro{"utf8_surrogate", "\"\xed\xa0\x80\"",
                     "invalid unicode code point at line 1 column 3"},
        TextoComErro{"utf8_longo_demais", "\"\xc0\xaf\"",
                     "invalid unicode code point at line 1 column 2"},
        TextoComErro{"utf8_cortado", "\"\xe6\x97", "EOF while parsing a string at line 1 column 3"},
        TextoComErro{"lista_aberta", "[", "EOF while parsing a list at line 1 column 1"},
        TextoComErro{"lista_sem_fim", "[1", "EOF while parsing a list at line 1 column 2"},
        TextoComErro{"lista_depois_da_virgula", "[1,",
                     "EOF while parsing a value at line 1 column 3"},
        TextoComErro{"objeto_aberto", "{", "EOF while parsing an object at line 1 column 1"},
        TextoComErro{"objeto_depois_da_chave", "{\"a\"",
                     "EOF while parsing an object at line 1 column 4"},
        TextoComErro{"objeto_depois_dos_dois_pontos",
                     "{\"a\":", "EOF while parsing a value at line 1 column 5"},
        TextoComErro{"objeto_depois_do_valor", "{\"a\":1",
                     "EOF while parsing an object at line 1 column 6"},
        TextoComErro{"objeto_depois_da_virgula", "{\"a\":1,",
                     "EOF while parsing an object at line 1 column 7"},
        TextoComErro{"objeto_em_varias_linhas", "{\n\"a\": [1,\n2]\n",
                     "EOF while parsing an object at line 4 column 0"},
        TextoComErro{"fecho_errado", "[1}", "expected `,` or `]` at line 1 column 3"},
        TextoComErro{"sobra", "1 x", "trailing characters at line 1 column 3"},
        TextoComErro{"sobra_noutra_linha", "{}\n\n x", "trailing characters at line 3 column 2"},
        TextoComErro{"segundo_valor", "{}{}", "trailing characters at line 1 column 3"},
        TextoComErro{"nul_depois", std::string("[]\0", 3),
                     "trailing characters at line 1 column 3"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Depth 128 is read, and 129 is refused at the very opening that goes over the limit.
TEST(Json, ProfundidadeNoLimiteEAcima) {
    auto aninhado = [](std::size_t n) { return std::string(n, '[') + std::string(n, ']'); };
    EXPECT_TRUE(json::ler(aninhado(128)));
    EXPECT_EQ(erro_de(aninhado(129)), "recursion limit exceeded at line 1 column 129");
    std::string objetos;
    // Each opening takes 5 bytes, so the 129th brace is at offset 128 * 5 = 640, column 641. The
    // objects are left unclosed, which does not matter because the limit is hit before the end.
    for (int i = 0; i < 129; ++i) objetos += "{\"a\":";
    EXPECT_EQ(erro_de(objetos), "recursion limit exceeded at line 1 column 641");
    // With a limit of 2 passed in, the third bracket is the one refused.
    EXPECT_EQ(erro_de("[[[1]]]", 2), "recursion limit exceeded at line 1 column 3");
}

// The 129th bracket ends the reading whatever the length of the rest, so the reader stops long
// before the nesting could become a burden.
TEST(Json, CemMilNiveisSaoRecusadosSemEstourarAPilha) {
    const std::size_t n = 100'000;
    std::string texto = std::string(n, '[') + std::string(n, ']');
    EXPECT_EQ(erro_de(texto), "recursion limit exceeded at line 1 column 129");
    // Unclosed, too: the reader stops at the limit, not at the end of the text.
    EXPECT_EQ(erro_de(std::string(n, '[')), "recursion limit exceeded at line 1 column 129");
}

// With the limit lifted, a 100,000-deep tree is read, copied, compared, written and destroyed:
// any of them recursing would overflow the stack (ASan makes frames large).
TEST(Json, ArvoreMuitoFundaSemRecursao) {
    const std::size_t n = 100'000;
    std::string texto;
    // Each step opens an object and a list, so the tree is 2 * n containers deep and the limit
    // given to ler() must allow at least that.
    for (std::size_t i = 0; i < n; ++i) texto += "{\"a\":[";
    texto += "1";
    for (std::size_t i = 0; i < n; ++i) texto += "]}";
    auto v = json::ler(texto, 2 * n + 1);
    ASSERT_TRUE(v) << v.error().texto();
    // From here on the copy, comparison, writing, move and assignment each work on the full depth.
    // Assigning to outro also tears down the deep tree it already holds, and the end of the test
    // destroys the remaining ones.
    Valor copia = *v;
    EXPECT_EQ(copia, *v);
    EXPECT_EQ(json::escrever(copia), texto);
    Valor outro = std::move(copia);
    outro = *v;
    EXPECT_EQ(outro, *v);
}

// ---- Writing ----

TEST(Json, EscritaBonitaComDoisEspacos) {
    // b and c are empty and must stay on one line, since the break before a closing sign is
    // written only when the container received an item. d checks the deeper indent and an object
    // as a list item.
    Valor v(json::Objeto{
        {"a", Valor(1)},
        {"b", Valor(json::Lista{})},
        {"c", Valor(json::Objeto{})},
        {"d", Valor(json::Lista{Valor(true), Valor(json::Objeto{{"e", Valor("x")}})})},
    });
    EXPECT_EQ(json::escrever(v, json::Estilo::bonito),
              "{\n"
              "  \"a\": 1,\n"
              "  \"b\": [],\n"
              "  \"c\": {},\n"
              "  \"d\": [\n"
              "    true,\n"
              "    {\n"
              "      \"e\": \"x\"\n"
              "    }\n"
              "  ]\n"
              "}");
    // The same tree in the default style, where neither commas nor colons are followed by a space.
    EXPECT_EQ(json::escrever(v), "{\"a\":1,\"b\":[],\"c\":{},\"d\":[true,{\"e\":\"x\"}]}");
}

// Uses the writer as a stream: each key is followed by one value, and the commas are left to the
// writer. The integers are the extremes of their types, so a conversion through a narrower or
// floating type would show.
TEST(Json, EscritorDiretoSemArvore) {
    json::Escritor e(json::Estilo::compacto);
    e.abrir_objeto();
    e.chave("n");
    e.sem_sinal(std::numeric_limits<std::uint64_t>::max());
    e.chave("i");
    e.com_sinal(std::numeric_limits<std::int64_t>::min());
    e.chave("l");
    e.abrir_lista();
    e.booleano(false);
    e.nulo();
    e.real(0.5);
    // Becomes null in the output, as NaN has no JSON form.
    e.real(std::nan(""));
    e.fechar_lista();
    e.fechar_objeto();
    EXPECT_EQ(
        e.resultado(),
        "{\"n\":18446744073709551615,\"i\":-9223372036854775808,\"l\":[false,null,0.5,null]}");
}

struct Escape {
    // A std::string, so that a case can carry a NUL byte.
    std::string entrada;
    const char* saida;
};

class Escapes : public testing::TestWithParam<Escape> {};

TEST_P(Escapes, TextoEscrito) {
    // Starts non-empty to show that escrever_texto appends, while texto_em_json gives the quoted
    // text alone.
    std::string s = "[";
    json::escrever_texto(s, GetParam().entrada);
    EXPECT_EQ(s, std::string("[") + GetParam().saida);
    EXPECT_EQ(json::texto_em_json(GetParam().entrada), GetParam().saida);
}

INSTANTIATE_TEST_SUITE_P(
    Json, Escapes,
    testing::Values(Escape{"a\"b\\c", "\"a\\\"b\\\\c\""},
                    Escape{"\t\n\r\b\f", "\"\\t\\n\\r\\b\\f\""},
                    Escape{std::string("\0\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
                    Escape{"/\x7f", "\"/\x7f\""}, Escape{"\xc3\xa9", "\"\xc3\xa9\""}));

// Whole numbers gain .0 so that they still read as floating point, and -0.0 keeps its sign.
// Scalars are described with their content, lists and objects by their kind alone.
TEST(Json, TextoDoRealEDescricoes) {
    EXPECT_EQ(json::texto_do_real(1.0), "1.0");
    EXPECT_EQ(json::texto_do_real(-0.0), "-0.0");
    EXPECT_EQ(json::texto_do_real(0.1), "0.1");
    EXPECT_EQ(json::descrever(Valor(nullptr)), "null");
    EXPECT_EQ(json::descrever(Valor(true)), "boolean `true`");
    EXPECT_EQ(json::descrever(Valor(-5)), "integer `-5`");
    EXPECT_EQ(json::descrever(Valor(1.0)), "floating point `1.0`");
    EXPECT_EQ(json::descrever(Valor("a\"b")), "string \"a\\\"b\"");
    EXPECT_EQ(json::descrever(Valor(json::Lista{})), "sequence");
    EXPECT_EQ(json::descrever(Valor(json::Objeto{})), "map");
}

// ---- Pull reader ----

TEST(Json, TokensComSeusLugares) {
    // The leading space moves each offset up by one. Spans are half-open and include the quotes,
    // so "k" runs from 2 to 5 and "s" from 11 to 14; commas, the colon and spaces belong to no
    // token. The end token is empty and stands at 17, the length of the text.
    const std::string texto = " {\"k\": [1, \"s\"]} ";
    json::Leitor leitor(texto);
    struct Esperado {
        Evento evento;
        std::size_t inicio, fim;
    };
    const Esperado esperados[] = {
        {Evento::inicio_objeto, 1, 2}, {Evento::chave, 2, 5},     {Evento::inicio_lista, 7, 8},
        {Evento::escalar, 8, 9},       {Evento::escalar, 11, 14}, {Evento::fim_lista, 14, 15},
        {Evento::fim_objeto, 15, 16},  {Evento::fim, 17, 17},
    };
    for (const auto& e : esperados) {
        auto t = leitor.proximo();
        ASSERT_TRUE(t) << t.error().texto();
        EXPECT_EQ(t->evento, e.evento);
        EXPECT_EQ(t->inicio, e.inicio);
        EXPECT_EQ(t->fim, e.fim);
    }
    // Asking past the end gives the end token again, not an error.
    auto fim = leitor.proximo();
    ASSERT_TRUE(fim);
    EXPECT_EQ(fim->evento, Evento::fim);
}

TEST(Json, PularValorDeQualquerTamanho) {
    json::Leitor leitor(R"({"x": {"y": [1, [2, {"z": null}]]}, "k": 3})");
    ASSERT_EQ(leitor.proximo()->evento, Evento::inicio_objeto);
    ASSERT_EQ(leitor.proximo()->texto, "x");
    // Called right after the key x, this takes the whole nested object, so the next token is the
    // following key. The second call does the same for a plain number.
    ASSERT_TRUE(leitor.pular_valor());
    auto k = leitor.proximo();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->texto, "k");
    EXPECT_TRUE(leitor.pular_valor());
    EXPECT_EQ(leitor.proximo()->evento, Evento::fim_objeto);
    EXPECT_EQ(leitor.proximo()->evento, Evento::fim);
}

// espiar() takes only the separators, so the token it points at is then read as usual, and a
// fault in the separators is still proximo()'s to report.
TEST(Json, EspiarTomaSoOsSeparadores) {
    json::Leitor leitor(R"({"k" : [1 , x], "j" 2})");
    EXPECT_TRUE(leitor.valor_devido());
    // There is nothing to take yet, so the offset is that of the opening brace.
    EXPECT_EQ(leitor.espiar(), 0u);
    ASSERT_EQ(leitor.proximo()->evento, Evento::inicio_objeto);
    // After the brace a key is due, not a value.
    EXPECT_FALSE(leitor.valor_devido());
    ASSERT_EQ(leitor.proximo()->texto, "k");
    // Takes the space and the colon and stops at the bracket, offset 7. The second call finds no
    // separator due and gives 7 again.
    EXPECT_EQ(leitor.espiar(), 7u);
    EXPECT_TRUE(leitor.valor_devido());
    EXPECT_EQ(leitor.espiar(), 7u);
    ASSERT_EQ(leitor.proximo()->evento, Evento::inicio_lista);
    ASSERT_EQ(leitor.proximo()->fim, 9u);
    // Moves past the comma to the x without judging it; the error comes from proximo(), at 12 + 1
    // = column 13.
    EXPECT_EQ(leitor.espiar(), 12u);
    EXPECT_TRUE(leitor.valor_devido());
    EXPECT_EQ(leitor.proximo().error().texto(), "expected value at line 1 column 13");

    json::Leitor sem_dois_pontos(R"({"j" 2})");
    ASSERT_TRUE(sem_dois_pontos.proximo());
    ASSERT_TRUE(sem_dois_pontos.proximo());
    // No colon stands here, so the state does not change and no value is due. proximo() then
    // reports the fault at the 2, offset 5 and column 6.
    EXPECT_EQ(sem_dois_pontos.espiar(), 5u);
    EXPECT_FALSE(sem_dois_pontos.valor_devido());
    EXPECT_EQ(sem_dois_pontos.proximo().error().texto(), "expected `:` at line 1 column 6");

    json::Leitor vazio(" ");
    // With nothing but space the offset is the length of the text, and the end is still reported
    // by proximo().
    EXPECT_EQ(vazio.espiar(), 1u);
    EXPECT_EQ(vazio.proximo().error().texto(), "EOF while parsing a value at line 1 column 1");
}

// The second call returns the stored error instead of reading on from the x, so both must be
// equal.
TEST(Json, ErroSeRepeteDepoisDaPrimeiraVez) {
    json::Leitor leitor("[x]");
    ASSERT_TRUE(leitor.proximo());
    auto a = leitor.proximo();
    auto b = leitor.proximo();
    ASSERT_FALSE(a);
    ASSERT_FALSE(b);
    EXPECT_EQ(a.error(), b.error());
    // erro_em works even after a failure, and gives a message of the caller's own the same format
    // as a syntax error.
    EXPECT_EQ(leitor.erro_em("missing field `x`", 3).texto(),
              "missing field `x` at line 1 column 3");
}

TEST(Json, BuscarChaveRepetidaFicaComAUltima) {
    auto v = json::ler(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(v);
    ASSERT_NE(v->buscar("a"), nullptr);
    // Both members named a are kept in the tree, and the search takes the later one.
    EXPECT_EQ(*v->buscar("a"), Valor(3));
    EXPECT_EQ(v->buscar("c"), nullptr);
    // A value that is no object has no keys, so the search gives null instead of failing.
    EXPECT_EQ(Valor(1).buscar("a"), nullptr);
}

}  // namespace
