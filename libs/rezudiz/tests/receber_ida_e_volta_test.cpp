// A package built by the real package build from a fixture profile (names in several scripts,
// names holding the direction marks programs write, paths over 260 characters, names Win32
// rewrites), then received into other profiles: empty, holding the same files, holding different
// files of the same names, and holding an identical file under another language's mark. The plan
// must announce exactly what the receive does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apoio_receber.hpp"
#include "rezudiz/receber.hpp"

namespace {

using apoio::u;
using rezudiz::Acao;
using rezudiz::Categoria;
namespace p = rezudiz::plataforma;
namespace receber = rezudiz::receber;
namespace pacote = rezudiz::pacote;

// Two folders of 100 letters and an 84-character file name make a relative path of 296 characters
// (10 + 100 + 1 + 100 + 1 + 84), past 260 although no single part is over-long. ARQUIVOS uses this
// while being initialised, so it must stay defined above it.
const std::string LONGA(100, 'l');

// Relative to the profile, with their contents.
const std::vector<std::pair<std::string, std::string>> ARQUIVOS = {
    {"Desktop/nota.", "uma nota"},
    {"Documents/relatório.txt", "relatório"},
    {"Documents/日本語/メモ.txt", "メモの中身"},
    {"Documents/عربي/ملف.txt", "محتوى"},
    {"Documents/Ελληνικά/αρχείο.txt", "περιεχόμενο"},
    {"Documents/WhatsApp Chat with \u202a+55 11 99999-9999\u202c.txt", "conversa"},
    {"Documents/Conversa com \u2068Maria\u2069.txt", "copiado de uma página"},
    {"Documents/sub/vazio.txt", ""},
    {"Documents/.config", "oculto"},
    {"Documents/win/twin", "0123456789"},
    {"Documents/win/twin.", "abcde"},
    {"Documents/win/dot.", "ponto"},
    {"Documents/win/space ", "espaco"},
    {"Documents/win/dots...", "pontos"},
    {"Documents/win/CON", "con"},
    {"Documents/win/aux", "aux"},
    {"Documents/win/nul.txt", "nul"},
    {"Documents/win/COM1.log", "com1"},
    {"Documents/" + LONGA + "/" + LONGA + "/" + std::string(80, 'f') + ".txt", "longe"},
    {"Music/a.tar.gz", "tar"},
};

// Must cover the category of every entry in ARQUIVOS, plus pictures for grande.bin and favourites
// for the bookmark file. A category dropped here makes the file count checked in SetUp fall short.
const std::vector<Categoria> CATEGORIAS = {Categoria::area_de_trabalho, Categoria::documentos,
                                           Categoria::imagens, Categoria::musicas,
                                           Categoria::favoritos};

// A package file of 2.5 MiB: several chunks.
std::string grande() {
    std::string dados(2621440, '\0');
    // The pattern repeats every 251 bytes, a prime, so it never lines up with chunks whose size is
    // a power of two: a chunk swapped or written at the wrong offset changes the content. For
    // example byte 1 is 7 and byte 36 is 252 % 251 = 1.
    for (std::size_t i = 0; i < dados.size(); ++i) dados[i] = static_cast<char>(i * 7 % 251);
    return dados;
}

// What the plan announced must be what the receive did, item by item.
void conferir_acordo(const rezudiz::Ensaio& ensaio, const rezudiz::Recebimento& recebido) {
    // Built in the order of the plan's steps, so the comparison below also requires the receive to
    // report its renames in that order.
    std::vector<rezudiz::Renomeado> renomeados;
    for (const auto& passo : ensaio.passos)
        if (passo.acao.tipo == Acao::Tipo::outro_nome)
            renomeados.push_back({passo.relativo, passo.acao.nome});
    EXPECT_EQ(recebido.falhas, std::vector<rezudiz::Falha>{});
    // A file that arrives under another name is still a copy: with 20 renamed and 1 new, the
    // receive must count 21.
    EXPECT_EQ(recebido.copiados, ensaio.novos + ensaio.outro_nome);
    EXPECT_EQ(recebido.iguais, ensaio.iguais);
    EXPECT_EQ(recebido.renomeados, renomeados);
}

// The received tree of a category folder, without what the receive adds beside the files.
apoio::Retrato recebidos(const p::Caminho& pasta) {
    auto retrato = apoio::retratar(pasta);
    // The keys are paths relative to the folder pictured, so the prefixes match only at its top
    // level, together with everything below a matching folder. Both bookmark folder names are
    // listed because that name follows the language in use.
    std::erase_if(retrato, [](const auto& e) {
        return e.first.starts_with("Ulvane Trasmov - ") ||
               e.first.starts_with("Favoritos do PC antigo") ||
               e.first.starts_with("Bookmarks from the old PC");
    });
    return retrato;
}

// Each test gets a freshly built package and its own destinations under `outros`; the source
// profile stays available for comparing trees.
class IdaEVolta : public testing::Test {
protected:
    // The ASSERTs matter here: a fatal failure in SetUp makes gtest skip the test body, so no test
    // runs against a package that is missing or incomplete.
    void SetUp() override {
        for (const auto& [relativo, conteudo] : ARQUIVOS) perfil.arquivo(relativo, conteudo);
        perfil.arquivo("Pictures/grande.bin", grande());
        perfil.arquivo("AppData/Local/Google/Chrome/User Data/Default/Bookmarks",
                       apoio::bookmarks_com(3));
        ASSERT_TRUE(p::criar_pastas(saida.caminho()));
        auto pronto =
            pacote::preparar_pacote(perfil.pastas(), {CATEGORIAS, saida.caminho()}, parar, {});
        ASSERT_TRUE(pronto) << pronto.error().texto();
        ASSERT_TRUE(pronto->falhas.empty())
            << pronto->falhas[0].relativo << ": " << pronto->falhas[0].motivo;
        // The 20 listed files and grande.bin, 21 in all. The bookmark file is not counted among
        // the files.
        ASSERT_EQ(pronto->arquivos, ARQUIVOS.size() + 1);
        pasta_do_pacote = p::de_utf8(pronto->pasta);
    }

    // Plan then receive into `pastas`; both must agree.
    rezudiz::Recebimento ensaiar_e_receber(const rezudiz::PastasDoPerfil& pastas,
                                           rezudiz::Ensaio* ensaio_de_fora = nullptr) {
        // The plan has to come first: once the receive has run, the files it placed would be found
        // as already there and the two could no longer agree.
        auto ensaio = receber::ensaiar(pasta_do_pacote, pastas, parar);
        // ASSERT macros need a function returning void, so a failure is recorded with EXPECT and
        // an empty result is returned.
        EXPECT_TRUE(ensaio);
        if (!ensaio) return {};
        // The plan holds a step for each item, including those that need no copy.
        EXPECT_EQ(ensaio->passos.size(), ARQUIVOS.size() + 1);
        auto recebido = receber::receber_pacote(pasta_do_pacote, pastas, parar, {});
        EXPECT_TRUE(recebido);
        if (!recebido) return {};
        conferir_acordo(*ensaio, *recebido);
        // Filled only when both calls succeeded; otherwise the caller's plan keeps what it held
        // before.
        if (ensaio_de_fora) *ensaio_de_fora = *ensaio;
        return *recebido;
    }

    // Fixes the language so that the marks the tests look for, such as " (PC antigo)", do not
    // depend on the machine.
    apoio::IdiomaDoTeste idioma_{"pt-BR"};
    apoio::PerfilDeTeste perfil;
    apoio::PastaTemporaria saida;
    apoio::PastaTemporaria outros;
    std::atomic<bool> parar{false};
    p::Caminho pasta_do_pacote;
};

TEST_F(IdaEVolta, PerfilVazioDepoisOMesmoPacoteDeNovo) {
    const auto pastas = rezudiz::perfil::pastas_padrao(outros / "novo");
    rezudiz::Ensaio ensaio;
    const auto primeiro = ensaiar_e_receber(pastas, &ensaio);
    EXPECT_EQ(ensaio.novos, ARQUIVOS.size() + 1);
    EXPECT_EQ(primeiro.copiados, ARQUIVOS.size() + 1);
    // Sizes are in UTF-8 bytes, not characters, and the bookmark file and the report are left out
    // of the total.
    EXPECT_EQ(
        primeiro.bytes, 2621440u + [] {
            std::uint64_t n = 0;
            for (const auto& a : ARQUIVOS) n += a.second.size();
            return n;
        }());
    ASSERT_EQ(primeiro.favoritos.size(), 1u);
    ASSERT_FALSE(primeiro.relatorio.empty());
    for (const char* pasta : {"Desktop", "Documents", "Pictures", "Music"}) {
        SCOPED_TRACE(pasta);
        EXPECT_EQ(recebidos(perfil.caminho(pasta)),
                  recebidos(p::juntar(outros / "novo", u(pasta))));
    }
#ifndef _WIN32
    // Independent witnesses: diff for the trees, b3sum for the manifest's digests.
    for (const char* pasta : {"Desktop", "Documents", "Pictures", "Music"}) {
        // The -x patterns leave out what the receive adds, as recebidos does; diff exits with 0
        // only when the trees match.
        const std::string comando =
            "diff -r -x 'Ulvane Trasmov - *' -x 'Favoritos do PC antigo' '" +
            perfil.caminho(pasta) + "' '" + outros.caminho() + "/novo/" + pasta + "'";
        EXPECT_EQ(std::system(comando.c_str()), 0) << comando;
    }
    auto manifesto = rezudiz::manifesto::ler_pacote(pasta_do_pacote);
    ASSERT_TRUE(manifesto);
    std::string linhas;
    // Digest, two spaces, path: the line format b3sum reads when checking. The digest comes from
    // the manifest but the path is the destination, so the received bytes are what gets checked.
    for (const auto& item : manifesto->itens)
        linhas += item.blake3 + "  " +
                  *receber::destino_do_item(pastas, item.categoria, item.relativo) + "\n";
    EXPECT_TRUE(apoio::b3sum_confere_linhas(outros.caminho(), linhas, outros / "b3sums"));
#endif

    // The same package again: every file is already there; the bookmark file and the report
    // come under free names.
    const auto antes = recebidos(pastas.documentos);
    // Overwrites the first plan in `ensaio`; the same destination now holds all 21 files, so
    // nothing may be copied.
    const auto segundo = ensaiar_e_receber(pastas, &ensaio);
    EXPECT_EQ(ensaio.iguais, ARQUIVOS.size() + 1);
    EXPECT_EQ(segundo.iguais, ARQUIVOS.size() + 1);
    EXPECT_EQ(segundo.copiados, 0u);
    EXPECT_EQ(recebidos(pastas.documentos), antes);
    ASSERT_EQ(segundo.favoritos.size(), 1u);
    EXPECT_NE(segundo.favoritos[0], primeiro.favoritos[0]);
    EXPECT_NE(segundo.favoritos[0].find(" (PC antigo)"), std::string::npos) << segundo.favoritos[0];
    EXPECT_EQ(apoio::ler_tudo(p::de_utf8(segundo.favoritos[0])),
              apoio::ler_tudo(p::de_utf8(primeiro.favoritos[0])));
    ASSERT_FALSE(segundo.relatorio.empty());
    EXPECT_NE(segundo.relatorio, primeiro.relatorio);
    EXPECT_TRUE(p::metadados(p::de_utf8(primeiro.relatorio)));
    EXPECT_TRUE(p::metadados(p::de_utf8(segundo.relatorio)));
}

TEST_F(IdaEVolta, ArquivosDiferentesDeMesmoNomeGanhamNomesMarcados) {
    // Replaces the fixture's pt-BR for this test, after SetUp has already built the package, so
    // the marks expected below are the English ones.
    apoio::IdiomaDoTeste en("en");
    const auto raiz = outros / "diferente";
    const auto pastas = rezudiz::perfil::pastas_padrao(raiz);
    for (const auto& [relativo, conteudo] : ARQUIVOS) {
        const auto caminho = apoio::juntar_relativo(raiz, relativo);
        ASSERT_TRUE(p::criar_pastas(*p::pasta_mae(caminho)));
        // The prefix makes every file differ from the package's, even the empty vazio.txt, which
        // becomes "outro: ". grande.bin is not written, which leaves it as the one new file.
        apoio::gravar(caminho, "outro: " + conteudo);
    }
    const auto antes = apoio::retratar(raiz);
    rezudiz::Ensaio ensaio;
    const auto recebido = ensaiar_e_receber(pastas, &ensaio);
    EXPECT_EQ(ensaio.outro_nome, ARQUIVOS.size());
    EXPECT_EQ(ensaio.novos, 1u);  // Pictures/grande.bin
    for (const auto& r : recebido.renomeados)
        EXPECT_NE(r.novo_nome.find(" (old PC)"), std::string::npos) << r.novo_nome;
    // Every file that was there is still there, unchanged.
    const auto depois = apoio::retratar(raiz);
    // `at` throws when a path is gone, so a removed file fails the test just as a changed one
    // does.
    for (const auto& [caminho, o_que] : antes) EXPECT_EQ(depois.at(caminho), o_que) << caminho;
    // And the marked copies hold the old PC's bytes.
    for (const auto& passo : ensaio.passos) {
        if (passo.acao.tipo != Acao::Tipo::outro_nome) continue;
        auto destino = *receber::destino_do_item(pastas, passo.categoria, passo.relativo);
        // The action carries only a file name, so it is joined to the folder the item would have
        // gone to.
        auto marcado = p::juntar(*p::pasta_mae(destino), p::de_utf8(passo.acao.nome));
        auto origem = pacote::caminho_no_pacote(pasta_do_pacote, passo.categoria, passo.relativo);
        EXPECT_EQ(apoio::ler_tudo(marcado), apoio::ler_tudo(origem)) << passo.relativo;
    }
    // "twin." is not "twin": each was decided and named on its own.
    const auto win = p::juntar(pastas.documentos, u("win"));
    EXPECT_EQ(apoio::ler_tudo(p::juntar(win, u("twin (old PC)"))), "0123456789");
    // The mark goes before the final dot, which is treated as the extension: "twin." becomes "twin
    // (old PC).", distinct from "twin (old PC)".
    EXPECT_EQ(apoio::ler_tudo(p::juntar(win, u("twin (old PC)."))), "abcde");
}

TEST_F(IdaEVolta, IgualSobAMarcaDeOutroIdiomaJaExiste) {
    const auto raiz = outros / "marcas";
    const auto pastas = rezudiz::perfil::pastas_padrao(raiz);
    ASSERT_TRUE(p::criar_pastas(apoio::juntar_relativo(raiz, "Documents/sub")));
    apoio::gravar(apoio::juntar_relativo(raiz, "Documents/relatório.txt"), "diferente");
    // The plain name is taken by different bytes, but this Spanish-marked neighbour equals the
    // package's file, so the item must count as already there although the test runs in pt-BR.
    apoio::gravar(apoio::juntar_relativo(raiz, "Documents/relatório (PC antiguo).txt"),
                  "relatório");
    apoio::gravar(apoio::juntar_relativo(raiz, "Documents/sub/vazio.txt"), "não vazio");
    // The same with an empty file: an empty marked neighbour is a match like any other.
    apoio::gravar(apoio::juntar_relativo(raiz, "Documents/sub/vazio (古い PC).txt"), "");
    rezudiz::Ensaio ensaio;
    const auto recebido = ensaiar_e_receber(pastas, &ensaio);
    EXPECT_EQ(ensaio.iguais, 2u);
    EXPECT_EQ(recebido.iguais, 2u);
    // A receive that looked only for its own language's mark would have written this second copy.
    EXPECT_FALSE(p::metadados(apoio::juntar_relativo(raiz, "Documents/relatório (PC antigo).txt")));
}

}  // namespace
