// Manifests written by someone else. Each case is a real package folder whose manifest names a
// hostile path (with, where the system allows it, a file at the place that path would be read
// from); the plan and the receive run over it, and the whole temporary tree is compared before
// and after: nothing may be written outside the user's folders, and nothing that existed may
// change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apoio_receber.hpp"
#include "rezudiz/receber.hpp"

namespace {

using apoio::u;
using rezudiz::Categoria;
namespace p = rezudiz::plataforma;
namespace receber = rezudiz::receber;

struct Esperado {
    std::uint64_t inseguros = 0;  // in the plan
    std::size_t falhas = 0;       // in the receive
    std::uint64_t copiados = 0;
};

struct Caso {
    std::string nome;
    std::vector<std::pair<std::string, std::string>> itens;  // relativo, content
    std::vector<std::string> favoritos;
    Esperado esperado;
    std::function<void(const p::Caminho& perfil)> preparar = {};
};

void PrintTo(const Caso& caso, std::ostream* saida) { *saida << caso.nome; }

// The folders a receive may write into (and make): every destination folder of this profile.
bool numa_pasta_do_usuario(const std::string& relativo) {
    for (std::string pasta : {"Desktop", "Documents", "Pictures", "Music", "Videos", "Downloads"})
        if (relativo == "perfil/" + pasta || relativo.starts_with("perfil/" + pasta + "/"))
            return true;
    return false;
}

std::vector<Caso> casos() {
    std::string longo;
    while (longo.size() < 39998) longo += "d/";
    longo += "xx";
    const std::string conteudo = "conteudo hostil";
    auto um = [&](std::string relativo) {
        return std::vector<std::pair<std::string, std::string>>{{std::move(relativo), conteudo}};
    };
    const Esperado recusado{1, 1, 0};
    return {
        {"sobe uma pasta", um("../x"), {}, recusado},
        {"sobe duas pastas", um("a/../../x"), {}, recusado},
        {"absoluto", um("/x/y"), {}, recusado},
        {"unidade e barra invertida", um("C:\\x"), {}, recusado},
        {"unidade relativa", um("C:x"), {}, recusado},
        {"barra invertida", um("a\\b"), {}, recusado},
        {"dois pontos", um("a:b"), {}, recusado},
        {"fluxo alternativo", um("a.txt::$DATA"), {}, recusado},
        {"parte so de espacos", um("   /x"), {}, recusado},
        {"nul", um(std::string("a\0b", 3)), {}, recusado},
        {"controle",
         um("a\x07"
            "b"),
         {},
         recusado},
        {"escape de terminal", um("\x1b]0;x\x07.txt"), {}, recusado},
        {"bidi", um("foto\u202egpj.exe"), {}, recusado},
        {"caminho de 40000 caracteres", um(longo), {}, recusado},
        {"nome de 40000 caracteres", um(std::string(40000, 'n')), {}, recusado},
        {"nome de 256 caracteres", um(std::string(256, 'n')), {}, recusado},
        {"nome de uma pasta que existe",
         um("pasta"),
         {},
         {0, 0, 1},
         [](const p::Caminho& perfil) {
             ASSERT_TRUE(p::criar_pastas(apoio::juntar_relativo(perfil, "Documents/pasta")));
             apoio::gravar(apoio::juntar_relativo(perfil, "Documents/pasta/dentro.txt"), "x");
         }},
        // One package file listed three times with two digests: the first item does not match
        // its bytes (copied, found damaged, removed), the second arrives, the third is the file
        // the second put there.
        {"o mesmo relativo duas vezes",
         {{"dup.txt", "segundo"}, {"dup.txt", "primeiro"}, {"dup.txt", "primeiro"}},
         {},
         {0, 1, 1}},
        {"pasta que e um arquivo",
         um("f.txt/x"),
         {},
         {0, 1, 0},
         [](const p::Caminho& perfil) {
             ASSERT_TRUE(p::criar_pastas(apoio::juntar_relativo(perfil, "Documents")));
             apoio::gravar(apoio::juntar_relativo(perfil, "Documents/f.txt"), "um arquivo");
         }},
        {"favoritos fora da pasta", {}, {"../x.html"}, {0, 1, 0}},
        {"favoritos com barra invertida", {}, {"..\\x.html"}, {0, 1, 0}},
        {"favoritos absoluto", {}, {"/x.html"}, {0, 1, 0}},
    };
}

class Hostil : public testing::TestWithParam<Caso> {};

TEST_P(Hostil, NadaForaDasPastasDoUsuarioNadaQueExistiaMuda) {
    const auto& caso = GetParam();
    apoio::IdiomaDoTeste idioma("pt-BR");
    apoio::PastaTemporaria raiz;
    const auto perfil = raiz / "perfil";
    const auto pastas = rezudiz::perfil::pastas_padrao(perfil);
    // Decoys where an escaping path would land.
    ASSERT_TRUE(p::criar_pastas(raiz / "fora"));
    apoio::gravar(raiz / "x", "de fora");
    apoio::gravar(p::juntar(raiz / "fora", u("x")), "de fora");
    ASSERT_TRUE(p::criar_pastas(perfil));
    apoio::gravar(p::juntar(perfil, u("x")), "do perfil, fora das pastas");
    if (caso.preparar) caso.preparar(perfil);

    apoio::PacoteFeito pacote(raiz / "pacote");
    for (const auto& [relativo, conteudo] : caso.itens) {
        // Windows has no place for a file at a path this long: trying would only make the
        // test's own folders, thousands deep.
        if (relativo.size() > 1000)
            pacote.item(Categoria::documentos, relativo, conteudo);
        else
            pacote.arquivo(Categoria::documentos, relativo, conteudo);
    }
    for (const auto& arquivo : caso.favoritos) pacote.favorito(arquivo, "<html>");
    pacote.escrever();

    const auto antes = apoio::retratar(raiz.caminho());
    std::atomic<bool> parar{false};
    auto ensaio = receber::ensaiar(pacote.pasta(), pastas, parar);
    ASSERT_TRUE(ensaio) << ensaio.error().texto();
    EXPECT_EQ(ensaio->inseguros, caso.esperado.inseguros);
    EXPECT_EQ(ensaio->passos.size() + ensaio->inseguros, caso.itens.size());
    EXPECT_EQ(apoio::retratar(raiz.caminho()), antes) << "the plan wrote something";

    auto recebido = receber::receber_pacote(pacote.pasta(), pastas, parar, {});
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->falhas.size(), caso.esperado.falhas);
    EXPECT_EQ(recebido->copiados, caso.esperado.copiados);
    EXPECT_FALSE(recebido->relatorio.empty());

    const auto depois = apoio::retratar(raiz.caminho());
    for (const auto& [caminho, o_que] : antes) {
        auto achado = depois.find(caminho);
        EXPECT_TRUE(achado != depois.end() && achado->second == o_que)
            << "changed or gone: " << caminho;
    }
    for (const auto& [caminho, o_que] : depois) {
        if (!antes.contains(caminho)) {
            EXPECT_TRUE(numa_pasta_do_usuario(caminho)) << "written outside: " << caminho;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, Hostil, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<Caso>& info) {
                             std::string nome;
                             for (char c : info.param.nome) nome += std::isalnum(c) ? c : '_';
                             return nome;
                         });

}  // namespace
