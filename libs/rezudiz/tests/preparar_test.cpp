// The package build on throwaway profiles: what lands in the package and the manifest, the
// progress it reports, the checks before anything is written, and what faults and a cancel
// leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apoio_pacote.hpp"
#include "apoio_perfil.hpp"
#include "copia_interno.hpp"
#include "plataforma/falhas.hpp"
#include "rezudiz/favoritos.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/manifesto.hpp"
#include "rezudiz/pacote.hpp"
#include "texto/utf.hpp"
#include "ulvane/versao.hpp"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using apoio::u;
using rezudiz::Categoria;
using rezudiz::Erro;
using rezudiz::Falha;
using rezudiz::Progresso;
namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
namespace pacote = rezudiz::pacote;
namespace copia = rezudiz::copia;
namespace manifesto = rezudiz::manifesto;

constexpr std::size_t MIB = 1048576;

// Every file below a folder, by "/"-joined relative path, with its bytes; links are not followed.
std::map<std::string, std::string> arvore(const p::Caminho& raiz) {
    std::map<std::string, std::string> arquivos;
    std::vector<std::pair<p::Caminho, std::string>> pendentes{{raiz, ""}};
    while (!pendentes.empty()) {
        auto [pasta, relativo] = pendentes.back();
        pendentes.pop_back();
        auto lista = p::listar(pasta);
        if (!lista) {
            ADD_FAILURE() << "cannot list " << p::exibicao(pasta);
            continue;
        }
        for (const auto& e : *lista) {
            const auto nome = relativo + (relativo.empty() ? "" : "/") + p::exibicao(e.nome);
            const auto caminho = p::juntar(pasta, e.nome);
            if (e.metadados && e.metadados->tipo == p::Tipo::pasta)
                pendentes.emplace_back(caminho, nome);
            else
                arquivos[nome] = apoio::ler_tudo(caminho);
        }
    }
    return arquivos;
}

std::vector<std::string> nomes_em(const p::Caminho& pasta) {
    std::vector<std::string> nomes;
    if (auto lista = p::listar(pasta))
        for (const auto& e : *lista) nomes.push_back(p::exibicao(e.nome));
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// Names in many scripts and directions, and the names Win32 rewrites or maps to devices when a
// path does not reach it in its \\?\ form.
const std::vector<std::pair<std::string, std::string>> DOCUMENTOS = {
    {"Relatório de março.docx", "relatório"},
    {"日本語/ファイル名.txt", "japonês"},
    {"العربية/تقرير سنوي.txt", "árabe"},
    {"עברית/קובץ.txt", "hebraico"},
    {"Ελληνικά.txt", "grego"},
    {"русский/файл.txt", "russo"},
    {"देवनागरी.txt", "devanágari"},
    {"한국어.txt", "coreano"},
    {"café.txt", "nfc"},
    {"cafe\xCC\x81.txt", "nfd, another name"},
    {"\xE2\x80\xAEtxt.exe", "right-to-left override"},
    {"emoji 😀.txt", "emoji"},
    {"twin", "0123456789"},
    {"twin.", "abcde"},
    {"dot.", "dot"},
    {"space ", "space"},
    {"dots...", "dots"},
    {"CON", "con"},
    {"aux", "aux"},
    {"nul.txt", "nul"},
    {"COM1.log", "com1"},
    {"pasta. /LPT1.txt", "inside a folder whose name ends in a dot and a space"},
    {"COM2/x.txt", "inside a folder named COM2"},
    {"vazio.txt", ""},
};

class Montagem : public testing::Test {
protected:
    void SetUp() override {
        rezudiz::idioma::trocar_idioma("en");
        ambiente.definir("COMPUTERNAME", "PC Teste");
        ambiente.definir("HOSTNAME", "PC Teste");
    }
    void TearDown() override { rezudiz::idioma::trocar_idioma("pt-BR"); }

    std::expected<rezudiz::PacotePronto, Erro> construir(std::vector<Categoria> categorias,
                                                         std::optional<p::Caminho> para = {}) {
        progresso.clear();
        rezudiz::Pedido pedido{std::move(categorias), para.value_or(destino.caminho())};
        auto r = pacote::preparar_pacote(perfil.pastas(), pedido, parar, [&](const Progresso& q) {
            progresso.push_back(q);
            if (ao_avisar) ao_avisar(q);
        });
        if (r) pasta = p::de_utf8(r->pasta);
        return r;
    }

    p::Caminho no_pacote(std::string_view relativo) const {
        return apoio::juntar_relativo(pasta, relativo);
    }

    // The one folder made in the destination, whatever the build's result.
    p::Caminho unica_pasta_criada() const {
        auto nomes = nomes_em(destino.caminho());
        EXPECT_EQ(nomes.size(), 1u);
        return nomes.empty() ? p::Caminho() : destino / nomes[0];
    }

    apoio::PerfilDeTeste perfil;
    apoio::PastaTemporaria destino;
    apoio::Ambiente ambiente;
    std::atomic<bool> parar{false};
    std::vector<Progresso> progresso;
    std::function<void(const Progresso&)> ao_avisar;
    p::Caminho pasta;
    falhas::Armadilha armadilha;
};

// ---- a whole package

TEST_F(Montagem, PacoteCompletoEmMuitasEscritas) {
    for (const auto& [relativo, conteudo] : DOCUMENTOS)
        perfil.arquivo("Documents/" + relativo, conteudo);
    const std::string grande(MIB * 5 / 2, 'g');
    perfil.arquivo("Pictures/foto.jpg", grande);
    perfil.arquivo("Pictures/álbum/a.png", "png");
    perfil.arquivo("Desktop/nota.txt", "nota");
    perfil.arquivo("Music/fica.mp3", "not chosen");

    auto r = construir({Categoria::documentos, Categoria::imagens, Categoria::area_de_trabalho});
    ASSERT_TRUE(r) << r.error().texto();
    EXPECT_TRUE(r->falhas.empty());
    EXPECT_EQ(r->arquivos, DOCUMENTOS.size() + 3);
    EXPECT_TRUE(p::nome_final(pasta).starts_with(u("Ulvane Trasmov - PC Teste - ")));

    // Every chosen folder arrives whole, each file under its own exact name.
    EXPECT_EQ(arvore(no_pacote("arquivos/documentos")), arvore(perfil.caminho("Documents")));
    EXPECT_EQ(arvore(no_pacote("arquivos/imagens")), arvore(perfil.caminho("Pictures")));
    EXPECT_EQ(arvore(no_pacote("arquivos/area_de_trabalho")), arvore(perfil.caminho("Desktop")));
    EXPECT_EQ(nomes_em(no_pacote("arquivos")),
              (std::vector<std::string>{"area_de_trabalho", "documentos", "imagens"}));
    EXPECT_EQ(apoio::ler_tudo(no_pacote("arquivos/documentos/twin")), "0123456789");
    EXPECT_EQ(apoio::ler_tudo(no_pacote("arquivos/documentos/twin.")), "abcde");
    EXPECT_EQ(nomes_em(pasta),
              (std::vector<std::string>{"README.txt", "arquivos", "rezudiz.json"}));

    auto lido = manifesto::ler_pacote(pasta);
    ASSERT_TRUE(lido) << lido.error().texto();
    EXPECT_EQ(lido->computador, "PC Teste");
    EXPECT_EQ(lido->app, "Ulvane Trasmov " ULVANE_VERSAO);
    EXPECT_TRUE(p::nome_final(pasta).ends_with(u(pacote::carimbo_de_data(lido->criado_em))));
    ASSERT_EQ(lido->itens.size(), r->arquivos);
    std::uint64_t bytes = 0;
    for (const auto& item : lido->itens) {
        const char* pasta_de_origem = item.categoria == Categoria::documentos ? "Documents/"
                                      : item.categoria == Categoria::imagens  ? "Pictures/"
                                                                              : "Desktop/";
        const auto origem = apoio::juntar_relativo(perfil.caminho(pasta_de_origem), item.relativo);
        const auto dados = apoio::ler_tudo(origem);
        EXPECT_EQ(item.tamanho, dados.size()) << item.relativo;
        EXPECT_EQ(item.blake3, apoio::hash_de(dados)) << item.relativo;
        EXPECT_EQ(item.modificado, (*p::metadados(origem)->modificado - p::TEMPO_1970) / 10000000)
            << item.relativo;
        bytes += item.tamanho;
    }
    EXPECT_EQ(r->bytes, bytes);
    // Copy order: categories as chosen, each in the scan's order.
    EXPECT_EQ(lido->itens.front().categoria, Categoria::documentos);
    EXPECT_EQ(lido->itens.back().relativo, "nota.txt");

#ifndef _WIN32
    // Independent witnesses: diff for the trees, b3sum for the manifest's hashes.
    const std::string raiz = pasta;
    for (const auto& [origem, categoria] : {std::pair{"Documents", "documentos"},
                                            {"Pictures", "imagens"},
                                            {"Desktop", "area_de_trabalho"}}) {
        const std::string comando =
            "diff -r '" + perfil.caminho(origem) + "' '" + raiz + "/arquivos/" + categoria + "'";
        EXPECT_EQ(std::system(comando.c_str()), 0) << comando;
    }
    EXPECT_TRUE(apoio::b3sum_confere(pasta, *lido, destino / "b3sums"));
#endif
}

TEST_F(Montagem, LeiaMeByteAByte) {
    perfil.arquivo("Documents/a.txt", std::string(1000, 'a'));
    perfil.arquivo("Documents/b.txt", std::string(536, 'b'));
    auto r = construir({Categoria::documentos});
    ASSERT_TRUE(r) << r.error().texto();
    EXPECT_EQ(apoio::ler_tudo(no_pacote("README.txt")),
              "Ulvane Trasmov move package\r\n"
              "===========================\r\n"
              "\r\n"
              "Source computer: PC Teste\r\n"
              "Files: 2 (1.5 KB)\r\n"
              "\r\n"
              "To receive it on the new computer: install Ulvane Trasmov, choose \"This is the new "
              "computer\" and point to this folder.\r\n"
              "The app checks every file and never replaces anything that already exists on the "
              "new computer.\r\n"
              "\r\n"
              "The files are also in \"arquivos\", in the same folders as before, if you prefer to "
              "copy them by hand.\r\n"
              "Do not wipe the old computer before checking everything on the new one.\r\n"
              "\r\n"
              "https://ulvane.example/trasmov\r\n");
}

// The README and its file name follow the current language; in Japanese the title is
// underlined two columns per character.
TEST_F(Montagem, LeiaMeNoIdiomaAtual) {
    rezudiz::idioma::trocar_idioma("ja");
    auto r = construir({Categoria::documentos});
    ASSERT_TRUE(r) << r.error().texto();
    const auto nome = rezudiz::idioma::frase("arq-leia-me");
    const auto texto = apoio::ler_tudo(no_pacote(nome));
    std::vector<std::string> linhas;
    for (std::size_t i = 0; i < texto.size();) {
        auto fim = texto.find("\r\n", i);
        ASSERT_NE(fim, std::string::npos);
        linhas.push_back(texto.substr(i, fim - i));
        i = fim + 2;
    }
    ASSERT_EQ(linhas.size(), 13u);
    EXPECT_EQ(linhas[0], rezudiz::idioma::frase("leia-titulo"));
    std::size_t largura = 0;
    for (char32_t c : texto::utf8_para_codigos(linhas[0])) largura += c >= 0x3000 ? 2 : 1;
    EXPECT_EQ(linhas[1], std::string(largura, '='));  // "引" is wide, "U" is not
    EXPECT_GT(largura, texto::utf8_para_codigos(linhas[0]).size());
    EXPECT_EQ(linhas[12], "https://ulvane.example/trasmov");
    EXPECT_EQ(texto.find('\n'), texto.find("\r\n") + 1);
}

// Paths far past 260 characters, and a destination spelled with "/" and "..": the package is
// made in the folder that path leads to, every file under its exact name.
TEST_F(Montagem, CaminhosLongosEDestinoComBarrasEPontos) {
    std::string fundo;
    for (int i = 0; i < 8; ++i)
        fundo += "pasta de nome bem comprido número " + std::to_string(i) + "/";
    perfil.arquivo("Documents/" + fundo + "arquivo.txt", "no fundo");
    perfil.arquivo("Documents/" + fundo + "CON", "con");
    perfil.arquivo("Documents/" + fundo + "twin.", "ponto");
    ASSERT_GT(perfil.caminho("Documents/" + fundo + "arquivo.txt").size(), 300u);
    ASSERT_TRUE(p::criar_pasta(destino / "sub"));
    std::string com_barras = p::exibicao(destino.caminho());
    std::replace(com_barras.begin(), com_barras.end(), '\\', '/');
    auto r = construir({Categoria::documentos}, u(com_barras + "/sub/../sub/"));
    ASSERT_TRUE(r) << r.error().texto();
    EXPECT_TRUE(r->falhas.empty());
    const auto feitas = nomes_em(destino / "sub");
    ASSERT_EQ(feitas.size(), 1u);
    EXPECT_EQ(nomes_em(destino.caminho()), (std::vector<std::string>{"sub"}));
    const auto feita = p::juntar(destino / "sub", u(feitas[0]));
    EXPECT_EQ(arvore(apoio::juntar_relativo(feita, "arquivos/documentos")),
              arvore(perfil.caminho("Documents")));
    auto lido = manifesto::ler_pacote(feita);
    ASSERT_TRUE(lido) << lido.error().texto();
    EXPECT_EQ(lido->itens.size(), 3u);
}

// ---- progress

// Three files, the second failing: one update before each file, one after each chunk, the
// bytes moving by the listed sizes, and nothing after the last file.
TEST_F(Montagem, ProgressoDeTresArquivosComOSegundoFalhando) {
    perfil.arquivo("Documents/a.txt", std::string(10, 'a'));
    perfil.arquivo("Documents/b.txt", std::string(20, 'b'));
    perfil.arquivo("Documents/c.txt", std::string(MIB + 30, 'c'));
    falhas::armar({falhas::Operacao::abrir_leitura, u("b.txt"),
                   p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    auto r = construir({Categoria::documentos});
    ASSERT_TRUE(r) << r.error().texto();
    const std::uint64_t total = 10 + 20 + MIB + 30;
    auto q = [&](std::uint64_t feitos, std::uint64_t bytes, const char* atual) {
        return Progresso{"copiando", feitos, 3, bytes, total, atual};
    };
    EXPECT_EQ(progresso, (std::vector<Progresso>{
                             q(0, 0, "a.txt"),
                             q(0, 10, "a.txt"),
                             q(1, 10, "b.txt"),
                             q(2, 30, "c.txt"),
                             q(2, 30 + MIB, "c.txt"),
                             q(2, total, "c.txt"),
                         }));
    EXPECT_EQ(r->arquivos, 2u);
    ASSERT_EQ(r->falhas.size(), 1u);
    EXPECT_EQ(r->falhas[0].relativo, "b.txt");
    EXPECT_EQ(r->falhas[0].motivo,
              Erro::de_leitura(perfil.caminho("Documents/b.txt"),
                               p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO))
                  .texto());
}

// A file that changed size after the scan: its item holds the copied size, the progress moves
// by the listed one.
TEST_F(Montagem, ArquivoQueMudouDepoisDaVarredura) {
    perfil.arquivo("Documents/a.txt", "curto");
    perfil.arquivo("Documents/b.txt", "b");
    ao_avisar = [&](const Progresso& q) {
        if (q.atual == "a.txt" && q.bytes_feitos == 0)
            apoio::gravar(perfil.caminho("Documents/a.txt"), "bem mais comprido");
    };
    auto r = construir({Categoria::documentos});
    ASSERT_TRUE(r) << r.error().texto();
    EXPECT_EQ(progresso.at(2).bytes_feitos, 5u);  // before b.txt: the listed 5 bytes
    auto lido = manifesto::ler_pacote(pasta);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->itens.at(0).tamanho, 17u);
    EXPECT_EQ(r->bytes, 18u);
}

// ---- cancel

TEST_F(Montagem, CancelarNoMeioDeUmArquivoGrande) {
    perfil.arquivo("Documents/1.txt", "um");
    perfil.arquivo("Documents/2.txt", "dois");
    perfil.arquivo("Documents/3.bin", std::string(4 * MIB, '3'));
    perfil.arquivo("Documents/4.txt", "quatro");
    ao_avisar = [&](const Progresso& q) {
        if (q.atual == "3.bin" && q.bytes_feitos >= 6 + 2 * MIB) parar = true;
    };
    auto r = construir({Categoria::documentos});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), Erro::Tipo::cancelado);
    const auto feita = unica_pasta_criada();
    EXPECT_EQ(arvore(feita),
              (std::map<std::string, std::string>{{"arquivos/documentos/1.txt", "um"},
                                                  {"arquivos/documentos/2.txt", "dois"}}));
    auto lido = manifesto::ler_pacote(feita);
    ASSERT_FALSE(lido);
    EXPECT_EQ(lido.error().motivo(), rezudiz::idioma::frase("motivo-sem-manifesto"));
}

TEST_F(Montagem, CancelarAntesDoPrimeiroArquivo) {
    perfil.arquivo("Documents/1.txt", "um");
    parar = true;
    auto r = construir({Categoria::documentos});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_TRUE(progresso.empty());
    EXPECT_TRUE(nomes_em(unica_pasta_criada()).empty());
}

// ---- faults in single files: each a Falha, no half-written file, the build goes on

TEST_F(Montagem, FalhasPorArquivoNaoDeixamMeioArquivo) {
    const std::string grande(2 * MIB + 1, 'g');
    for (const char* nome :
         {"escrita.bin", "ilegivel.bin", "descarga.bin", "defeito.bin", "ok.bin"})
        perfil.arquivo(std::string("Documents/") + nome, grande);
    const auto eg = p::ErroSistema::de_codigo(p::ERRO_GRAVACAO);
    const auto es = p::ErroSistema::de_codigo(p::ERRO_LEITURA);
    falhas::armar({falhas::Operacao::escrever, u("escrita.bin"), eg, 1});
    falhas::armar({falhas::Operacao::ler,
                   u("Documents") + p::Caminho(1, p::SEPARADOR) + u("ilegivel.bin"), es, 1});
    falhas::armar({falhas::Operacao::descarregar, u("descarga.bin"), es});
    // The package's copy reads back wrong; the source is read as it is.
    falhas::corromper_leitura(u("documentos") + p::Caminho(1, p::SEPARADOR) + u("defeito.bin"));

    auto r = construir({Categoria::documentos});
    ASSERT_TRUE(r) << r.error().texto();
    auto destino_de = [&](const char* nome) {
        return no_pacote(std::string("arquivos/documentos/") + nome);
    };
    EXPECT_EQ(r->falhas,
              (std::vector<Falha>{
                  {Categoria::documentos, "defeito.bin",
                   Erro(Erro::Gravacao{p::exibicao(destino_de("defeito.bin")),
                                       "the copy does not match the original (faulty drive?)"})
                       .texto()},
                  {Categoria::documentos, "descarga.bin",
                   Erro::de_gravacao(destino_de("descarga.bin"), es).texto()},
                  {Categoria::documentos, "escrita.bin",
                   Erro::de_gravacao(destino_de("escrita.bin"), eg).texto()},
                  {Categoria::documentos, "ilegivel.bin",
                   Erro::de_leitura(perfil.caminho("Documents/ilegivel.bin"), es).texto()},
              }));
    EXPECT_EQ(nomes_em(no_pacote("arquivos/documentos")), (std::vector<std::string>{"ok.bin"}));
    auto lido = manifesto::ler_pacote(pasta);
    ASSERT_TRUE(lido);
    ASSERT_EQ(lido->itens.size(), 1u);
    EXPECT_EQ(lido->itens[0].relativo, "ok.bin");
}

// The destination fills up during the build although it had room when the build began (something
// else took the space meanwhile): the first copy that finds it full ends the build with
// sem_espaco, what a new package needs against what is free, instead of failing every file
// after it. The files before it stay in the package folder, which has no manifest; the failed one
// and those written after it in its batch do not. Each step of a copy that can meet a full disk,
// in a batch of small copies and in a large file.
TEST_F(Montagem, DiscoQueEncheNoMeioTerminaEmSemEspaco) {
    const std::uint64_t grande = copia::Copiador::GRANDE + 1;
    // Past ADIANTE, so that the read-back surely waits for a stretch.
    const std::uint64_t espera_certa = copia::Copiador::ADIANTE + 1;
    struct Caso {
        const char* nome;
        falhas::Operacao operacao;
        unsigned pular;
        std::uint64_t tamanho_de_b;
    };
    const Caso casos[] = {
        {"making its folder", falhas::Operacao::criar_pasta, 0, 20},
        {"creating it", falhas::Operacao::criar, 0, 20},
        {"writing it", falhas::Operacao::escrever, 0, 20},
        {"the batch's flush", falhas::Operacao::descarregar, 0, 20},
        {"large file, writing", falhas::Operacao::escrever, 3, grande},
        {"large file, waiting for a stretch", falhas::Operacao::esperar_gravacao, 0, espera_certa},
    };
    const auto cheio = p::ErroSistema::de_codigo(p::ERRO_DISCO_CHEIO);
    perfil.arquivo("Documents/a.txt", std::string(10, 'a'));
    perfil.arquivo("Documents/c.txt", std::string(30, 'c'));
    perfil.arquivo("Documents/d.txt", std::string(40, 'd'));
    std::uint64_t tamanho_feito = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.tamanho_de_b != tamanho_feito) {
            perfil.arquivo("Documents/b/b.bin", apoio::bytes_variados(c.tamanho_de_b, 2));
            tamanho_feito = c.tamanho_de_b;
        }
        apoio::apagar_arvore(destino.caminho());
        ASSERT_TRUE(p::criar_pastas(destino.caminho()));
        falhas::desarmar();
        falhas::fixar_espaco_livre(200 * MIB);
        falhas::fixar_unidade_de_alocacao(4096);
        falhas::armar(
            {c.operacao, u("documentos") + p::Caminho(1, p::SEPARADOR) + u("b"), cheio, c.pular});
        auto r = construir({Categoria::documentos});
        falhas::desarmar();
        ASSERT_FALSE(r);
        // What a new package of all four files needs, as the check at the start counts it: a,
        // c and d take one unit of 4 KiB each, b its size rounded up to whole units.
        const std::uint64_t ocupam = 3 * 4096 + (c.tamanho_de_b + 4095) / 4096 * 4096;
        EXPECT_EQ(r.error(), Erro(Erro::SemEspaco{ocupam + ocupam / 100 + 67108864, 200 * MIB}));
        const auto feita = unica_pasta_criada();
        EXPECT_EQ(arvore(feita), (std::map<std::string, std::string>{
                                     {"arquivos/documentos/a.txt", std::string(10, 'a')}}));
    }
}

// The destination fills up where the build writes anything but a copy: the package folder, the
// bookmark files, the README, the folders' sync or the manifest. The build ends with sem_espaco
// as a full disk during the copies does (what a new package needs, against what is free), not
// with gravacao, and the folder it leaves is no package.
TEST_F(Montagem, DiscoQueEncheForaDasCopiasTerminaEmSemEspaco) {
    perfil.arquivo("Documents/a.txt", std::string(10, 'a'));
    perfil.arquivo("AppData/Local/Google/Chrome/User Data/Default/Bookmarks",
                   apoio::bookmarks_com(3));
    const auto cheio = p::ErroSistema::de_codigo(p::ERRO_DISCO_CHEIO);
    struct Caso {
        const char* nome;
        falhas::Operacao operacao;
        const char* trecho;
    };
    const Caso casos[] = {
        {"the package folder", falhas::Operacao::criar_pasta, "Ulvane Trasmov - "},
        {"the bookmarks folder", falhas::Operacao::criar_pasta, "favoritos"},
        {"a bookmarks file, creating it", falhas::Operacao::criar, "Chrome bookmarks"},
        {"a bookmarks file, writing it", falhas::Operacao::escrever, "Chrome bookmarks"},
        {"the README, creating it", falhas::Operacao::criar, "README"},
        {"the README, writing it", falhas::Operacao::escrever, "README"},
        {"the README, flushing it", falhas::Operacao::descarregar, "README"},
        {"the folders' sync", falhas::Operacao::sincronizar_pasta, "documentos"},
        {"the manifest, writing it", falhas::Operacao::escrever, ".parcial"},
        {"the manifest, flushing it", falhas::Operacao::descarregar, ".parcial"},
        {"the manifest, taking its name", falhas::Operacao::renomear, ".parcial"},
    };
    // a.txt takes one unit of 4 KiB; the package's own files are in the margin.
    const Erro esperado(Erro::SemEspaco{4096 + 40 + 67108864, 200 * MIB});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::apagar_arvore(destino.caminho());
        ASSERT_TRUE(p::criar_pastas(destino.caminho()));
        falhas::desarmar();
        falhas::fixar_espaco_livre(200 * MIB);
        falhas::fixar_unidade_de_alocacao(4096);
        falhas::armar({c.operacao, u(c.trecho), cheio, 0, 1});
        auto r = construir({Categoria::documentos, Categoria::favoritos});
        falhas::desarmar();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), esperado) << r.error().texto();
        const auto feitas = nomes_em(destino.caminho());
        if (feitas.empty()) continue;  // the package folder itself could not be made
        EXPECT_FALSE(manifesto::ler_pacote(unica_pasta_criada()));
    }
}

// A category given more than once is one category: its files are listed, counted and copied
// once, in the place of its first mention, and none of them is reported as failed.
TEST_F(Montagem, CategoriaRepetidaContaUmaVez) {
    perfil.arquivo("Documents/a.txt", "a");
    perfil.arquivo("Documents/sub/b.txt", "bb");
    perfil.arquivo("Pictures/c.png", "ccc");
    auto r = construir(
        {Categoria::documentos, Categoria::imagens, Categoria::documentos, Categoria::imagens});
    ASSERT_TRUE(r) << r.error().texto();
    EXPECT_TRUE(r->falhas.empty());
    EXPECT_EQ(r->arquivos, 3u);
    EXPECT_EQ(r->bytes, 6u);
    ASSERT_FALSE(progresso.empty());
    EXPECT_EQ(progresso.front().arquivos_total, 3u);
    EXPECT_EQ(progresso.front().bytes_total, 6u);
    std::vector<std::string> vistos;
    for (const auto& q : progresso)
        if (vistos.empty() || vistos.back() != q.atual) vistos.push_back(q.atual);
    EXPECT_EQ(vistos, (std::vector<std::string>{"a.txt", "sub/b.txt", "c.png"}));
    auto lido = manifesto::ler_pacote(pasta);
    ASSERT_TRUE(lido);
    ASSERT_EQ(lido->itens.size(), 3u);
    EXPECT_EQ(lido->itens[0].categoria, Categoria::documentos);
    EXPECT_EQ(lido->itens[2].categoria, Categoria::imagens);
}

// ---- faults that stop the build: it is not reported ready

TEST_F(Montagem, ArquivosDoPacoteQueNaoSeGravam) {
    perfil.arquivo("Documents/a.txt", "a");
    const auto es = p::ErroSistema::de_codigo(p::ERRO_GRAVACAO);
    struct Caso {
        const char* nome;
        falhas::Falha falha;
        const char* caminho;  // the end of the error's path; nullptr: the package folder
        const char* motivo;   // what ler_pacote then says; nullptr: it reads the package
    };
    const Caso casos[] = {
        {"README",
         {falhas::Operacao::criar, u("README"), es},
         "README.txt",
         "motivo-sem-manifesto"},
        {"README flush",
         {falhas::Operacao::descarregar, u("README"), es},
         "README.txt",
         "motivo-sem-manifesto"},
        // The manifest reaches the device before it takes its name.
        {"parcial",
         {falhas::Operacao::escrever, u(".parcial"), es},
         "rezudiz.json.parcial",
         "motivo-incompleto"},
        {"parcial flush",
         {falhas::Operacao::descarregar, u(".parcial"), es},
         "rezudiz.json.parcial",
         "motivo-incompleto"},
        {"rename",
         {falhas::Operacao::renomear, u(".parcial"), es},
         "rezudiz.json.parcial",
         "motivo-incompleto"},
        // The folders that received copies are synced before the manifest is written...
        {"folder sync",
         {falhas::Operacao::sincronizar_pasta, u("documentos"), es},
         "documentos",
         "motivo-sem-manifesto"},
        // ...and the package folder once more after the manifest took its name: a package
        // whose name may not be on the device is not reported ready.
        {"package sync",
         {falhas::Operacao::sincronizar_pasta, u("Ulvane Trasmov - "), es, 3},
         nullptr,
         nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        falhas::desarmar();
        falhas::armar(c.falha);
        auto r = construir({Categoria::documentos});
        falhas::desarmar();
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().tipo(), Erro::Tipo::gravacao);
        const auto feita = unica_pasta_criada();
        if (c.caminho)
            EXPECT_TRUE(r.error().caminho().ends_with(c.caminho)) << r.error().caminho();
        else
            EXPECT_EQ(r.error().caminho(), p::exibicao(feita));
        EXPECT_EQ(r.error().mensagem(), p::texto_do_erro(es));
        auto lido = manifesto::ler_pacote(feita);
        if (c.motivo) {
            ASSERT_FALSE(lido);
            EXPECT_EQ(lido.error().motivo(), rezudiz::idioma::frase(c.motivo));
        } else {
            EXPECT_TRUE(lido);
        }
        apoio::apagar_arvore(feita);
    }
}

// ---- checks before anything is written

TEST_F(Montagem, NadaEscolhidoVemPrimeiro) {
    auto r = construir({}, destino / "nao-existe");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), Erro(Erro::NadaEscolhido{}));
}

TEST_F(Montagem, DestinoQueNaoEPasta) {
    apoio::gravar(destino / "arquivo", "x");
    for (const char* nome : {"arquivo", "nao-existe"}) {
        auto r = construir({Categoria::imagens}, destino / nome);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), Erro(Erro::NaoExiste{p::exibicao(destino / nome)}));
    }
}

TEST_F(Montagem, DestinoDentroDeUmaOrigemEscolhida) {
    perfil.pasta("Documents/sub");
    perfil.pasta("Documents2");
    perfil.pasta("AppData/Local/Microsoft/Outlook/x");
    struct Caso {
        const char* destino;
        std::vector<Categoria> categorias;
        bool recusado;
    };
    const Caso casos[] = {
        {"Documents", {Categoria::documentos}, true},
        {"Documents/sub", {Categoria::imagens, Categoria::documentos}, true},
        {"Documents/sub", {Categoria::imagens, Categoria::favoritos}, false},
        {"Documents2", {Categoria::documentos}, false},
        {"AppData/Local/Microsoft/Outlook/x", {Categoria::email}, true},
        {"AppData/Local/Microsoft/Outlook/x", {Categoria::documentos}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.destino);
        auto alvo = perfil.caminho(c.destino);
        const auto antes = nomes_em(alvo);
        auto r = construir(c.categorias, alvo);
        if (c.recusado) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error(), Erro(Erro::DestinoDentroDaOrigem{p::exibicao(alvo)}));
            EXPECT_EQ(nomes_em(alvo), antes);  // nothing was made there
        } else {
            ASSERT_TRUE(r) << r.error().texto();
            apoio::apagar_arvore(pasta);
        }
    }
}

// The source and the destination are compared as the file system names them.
TEST_F(Montagem, DestinoDentroDaOrigemPorOutroCaminho) {
    perfil.pasta("Documents/sub");
#ifdef _WIN32
    // The drive letter in another case, and a "." and ".." on the way.
    auto alvo = perfil.caminho("Documents/sub");
    alvo[0] = static_cast<p::Unidade>(alvo[0] ^ 0x20);
    alvo = p::juntar(p::juntar(p::juntar(alvo, u(".")), u("..")), u("sub"));
#else
    auto alvo = destino / "atalho";
    ASSERT_EQ(::symlink(perfil.caminho("Documents/sub").c_str(), alvo.c_str()), 0);
#endif
    auto r = construir({Categoria::documentos}, alvo);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), Erro(Erro::DestinoDentroDaOrigem{p::exibicao(alvo)}));
}

// A destination the file system will not resolve is compared as it was given, against the
// resolved source folder; on Windows with its drive letter in another case.
TEST_F(Montagem, DestinoSemFormaCanonicaComparadoComoVeio) {
    perfil.pasta("Documents/sub");
    auto alvo = perfil.caminho("Documents/sub");
#ifdef _WIN32
    alvo[0] = static_cast<p::Unidade>(alvo[0] ^ 0x20);
#endif
    falhas::armar({falhas::Operacao::canonico, u("sub"), p::ErroSistema::de_codigo(5)});
    auto r = construir({Categoria::documentos}, alvo);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), Erro(Erro::DestinoDentroDaOrigem{p::exibicao(alvo)}));
}

// The check counts each file in whole allocation units of the destination, then 1 % of that
// and 64 MiB; equality passes. A file of 250 bytes takes one unit; on a volume that does not
// tell its unit the files count by their bytes (250 + 250 / 100 + 64 MiB).
TEST_F(Montagem, EspacoLivre) {
    perfil.arquivo("Documents/a.bin", std::string(250, 'a'));
    struct Caso {
        const char* nome;
        std::optional<std::uint64_t> unidade;  // nullopt: the volume does not tell it
        std::uint64_t precisa;
    };
    const Caso casos[] = {
        {"4 KiB clusters", 4096, 4096 + 40 + 67108864},
        {"32 KiB clusters", 32768, 32768 + 327 + 67108864},
        {"no unit told", std::nullopt, 250 + 2 + 67108864},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        falhas::desarmar();
        if (c.unidade)
            falhas::fixar_unidade_de_alocacao(*c.unidade);
        else
            falhas::armar(
                {falhas::Operacao::unidade_de_alocacao, {}, p::ErroSistema::de_codigo(5)});
        falhas::fixar_espaco_livre(c.precisa - 1);
        auto r = construir({Categoria::documentos});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), Erro(Erro::SemEspaco{c.precisa, c.precisa - 1}));
        EXPECT_TRUE(nomes_em(destino.caminho()).empty());

        falhas::fixar_espaco_livre(c.precisa);
        ASSERT_TRUE(construir({Categoria::documentos}));
        apoio::apagar_arvore(pasta);
    }

    // A volume that does not say how much room it has is not held against the build.
    falhas::desarmar();
    falhas::desarmar();
    falhas::armar({falhas::Operacao::espaco_livre, {}, p::ErroSistema::de_codigo(5)});
    ASSERT_TRUE(construir({Categoria::documentos}));
}

// Many small files take far more room than their bytes: each takes whole allocation units of
// the destination. A destination with room for their bytes and the margin but not for what they
// take is refused at the start, before anything is written, with what they take as `precisa`;
// with exactly that much free the build goes ahead. On clusters of 4 KiB, 32 KiB, and the
// destination's own (what its file system gives a file of one byte).
TEST_F(Montagem, ArquivosPequenosContamPeloQueOcupamNoDestino) {
    constexpr std::uint64_t PEQUENOS = 200;
    for (std::uint64_t i = 0; i < PEQUENOS; ++i)
        perfil.arquivo("Documents/pequenos/" + std::to_string(i) + ".txt", std::string(100, 'p'));
    perfil.arquivo("Documents/medio.bin", std::string(40000, 'm'));
    // Their bytes: 200 x 100 + 40,000 = 60,000.
    auto unidade_propria = [&]() -> std::uint64_t {
        const auto sonda = destino / "sonda";
        apoio::gravar(sonda, "s");
        const auto ocupa = apoio::ocupado_no_disco(sonda);
        apoio::apagar_arvore(sonda);
        return ocupa;
    };
    struct Caso {
        const char* nome;
        std::optional<std::uint64_t> unidade;  // nullopt: the destination's own
        std::uint64_t ocupam;                  // 0: worked out from the destination's own unit
    };
    const Caso casos[] = {
        {"4 KiB clusters", 4096, 200 * 4096 + 40960},     // medio.bin in 10 units
        {"32 KiB clusters", 32768, 200 * 32768 + 65536},  // medio.bin in 2 units
        {"the destination's own", std::nullopt, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        falhas::desarmar();
        std::uint64_t ocupam = c.ocupam;
        if (c.unidade) {
            falhas::fixar_unidade_de_alocacao(*c.unidade);
        } else {
            const std::uint64_t unidade = unidade_propria();
            if (unidade == 0) {
                ADD_FAILURE() << "the file system gives a file of one byte no room of its own";
                continue;
            }
            ocupam = PEQUENOS * unidade + (40000 + unidade - 1) / unidade * unidade;
        }
        const std::uint64_t precisa = ocupam + ocupam / 100 + 67108864;
        falhas::fixar_espaco_livre(precisa - 1);
        auto r = construir({Categoria::documentos});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), Erro(Erro::SemEspaco{precisa, precisa - 1}));
        EXPECT_TRUE(nomes_em(destino.caminho()).empty());
        EXPECT_TRUE(progresso.empty());

        falhas::fixar_espaco_livre(precisa);
        auto feito = construir({Categoria::documentos});
        ASSERT_TRUE(feito) << feito.error().texto();
        EXPECT_EQ(feito->arquivos, PEQUENOS + 1);
        EXPECT_TRUE(feito->falhas.empty());
        apoio::apagar_arvore(pasta);
    }
}

TEST_F(Montagem, SoFavoritosEProgramas) {
    perfil.arquivo("AppData/Local/Google/Chrome/User Data/Default/Bookmarks",
                   apoio::bookmarks_com(3));
    perfil.arquivo("AppData/Local/Microsoft/Edge/User Data/Profile 2/Bookmarks", "{damaged");
    perfil.arquivo("AppData/Local/Microsoft/Edge/User Data/Default/Bookmarks",
                   apoio::bookmarks_com(2));
    perfil.arquivo("Documents/a.txt", "not chosen");
    falhas::fixar_espaco_livre(67108864);  // the fixed margin alone is enough
    auto r = construir({Categoria::favoritos, Categoria::programas, Categoria::favoritos});
    ASSERT_TRUE(r) << r.error().texto();
    EXPECT_TRUE(progresso.empty());
    EXPECT_EQ(r->arquivos, 0u);
    EXPECT_EQ(r->favoritos, 5u);
    EXPECT_TRUE(r->falhas.empty());
    EXPECT_EQ(nomes_em(no_pacote("favoritos")),
              (std::vector<std::string>{"Chrome bookmarks.html", "Edge bookmarks.html"}));
    EXPECT_EQ(apoio::ler_tudo(no_pacote("favoritos/Chrome bookmarks.html")),
              *rezudiz::favoritos::favoritos_em_html(
                  perfil.caminho("AppData/Local/Google/Chrome/User Data/Default/Bookmarks")));
    auto lido = manifesto::ler_pacote(pasta);
    ASSERT_TRUE(lido);
    EXPECT_TRUE(lido->itens.empty());
    EXPECT_EQ(lido->favoritos,
              (std::vector<rezudiz::ItemFavoritos>{{"Chrome", "Chrome bookmarks.html", 3},
                                                   {"Edge", "Edge bookmarks.html", 2}}));
    EXPECT_EQ(r->programas, lido->programas.size());
}

#ifdef _WIN32
// The programs list, from Uninstall entries the test writes into its own Wine registry.
TEST_F(Montagem, ListaDeProgramasByteAByte) {
    const std::u16string desinstalar = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    apoio::ChaveDeTeste alfa(HKEY_CURRENT_USER, desinstalar + u"UlvTeste-Alfa");
    alfa.texto(u"DisplayName", u"UlvTeste Álfa");
    alfa.texto(u"DisplayVersion", u"1.0");
    alfa.texto(u"Publisher", u"Editora");
    apoio::ChaveDeTeste beta(HKEY_CURRENT_USER, desinstalar + u"UlvTeste-Beta");
    beta.texto(u"DisplayName", u"UlvTeste Beta");
    auto r = construir({Categoria::programas});
    ASSERT_TRUE(r) << r.error().texto();
    EXPECT_EQ(r->programas, 2u);
    EXPECT_EQ(apoio::ler_tudo(no_pacote("Programs from the old PC.txt")),
              "Programs installed on PC Teste (generated by Ulvane Trasmov)\r\n"
              "Programs are not copied between computers: reinstall each one from the "
              "manufacturer's official website and activate it with your license.\r\n"
              "\r\n"
              "- UlvTeste Beta\r\n"
              "- UlvTeste Álfa 1.0 (Editora)\r\n");
    auto lido = manifesto::ler_pacote(pasta);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->programas,
              (std::vector<rezudiz::Programa>{{"UlvTeste Beta", "", ""},
                                              {"UlvTeste Álfa", "1.0", "Editora"}}));
}
#endif

// ---- the folder name

TEST_F(Montagem, NomeDaPastaJaUsadoGanhaUmNumero) {
    perfil.arquivo("Documents/a.txt", "a");
    // The names of this minute and the next, so that the clock cannot move past them.
    const auto agora = (p::agora() - p::TEMPO_1970) / 10000000;
    for (std::int64_t s : {agora, agora + 60}) {
        const auto base = pacote::nome_da_pasta("PC Teste", pacote::carimbo_de_data(s));
        apoio::gravar(destino / base, "a file takes the name too");
        ASSERT_TRUE(p::criar_pasta(destino / (base + " (2)")));
    }
    auto r = construir({Categoria::documentos});
    ASSERT_TRUE(r) << r.error().texto();
    EXPECT_TRUE(p::nome_final(pasta).ends_with(u(" (3)")));
}

TEST_F(Montagem, NovecentasENoventaENovePastasOcupadas) {
    perfil.arquivo("Documents/a.txt", "a");
    const auto agora = (p::agora() - p::TEMPO_1970) / 10000000;
    for (std::int64_t s : {agora, agora + 60}) {
        const auto base = pacote::nome_da_pasta("PC Teste", pacote::carimbo_de_data(s));
        ASSERT_TRUE(p::criar_pasta(destino / base));
        for (int n = 2; n <= 999; ++n)
            ASSERT_TRUE(p::criar_pasta(destino / (base + " (" + std::to_string(n) + ")")));
    }
    auto r = construir({Categoria::documentos});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), Erro(Erro::Gravacao{p::exibicao(destino.caminho()),
                                             "too many folders with the same name"}));
}

TEST_F(Montagem, PastaQueNaoSeCriaPorOutroMotivo) {
    falhas::armar({falhas::Operacao::criar_pasta, u("Ulvane Trasmov"),
                   p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    auto r = construir({Categoria::documentos});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), Erro::Tipo::gravacao);
    EXPECT_TRUE(r.error().caminho().find("Ulvane Trasmov - PC Teste - ") != std::string::npos);
    EXPECT_FALSE(r.error().caminho().ends_with(")"));
}

}  // namespace
