// The verified copy and the file hash, on real files, with the fault shim standing in for
// faulty drives.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apoio_pacote.hpp"
#include "copia_interno.hpp"
#include "plataforma/falhas.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/pacote.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using apoio::hash_de;
using apoio::u;
using rezudiz::Erro;
namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
namespace pacote = rezudiz::pacote;
namespace copia = rezudiz::copia;

constexpr std::size_t MIB = 1048576;
constexpr p::Tempo TICKS = 10'000'000;

std::string conteudo(std::size_t tamanho, std::uint32_t semente = 7) {
    return apoio::bytes_variados(tamanho, semente);
}

// Writes the file and gives it a last-write time (a FILETIME value).
void gravar_com_tempo(const p::Caminho& caminho, std::string_view texto, p::Tempo quando) {
    auto a = p::criar_ou_truncar(caminho);
    ASSERT_TRUE(a);
    ASSERT_TRUE(pacote::gravar_tudo(*a, std::as_bytes(std::span(texto.data(), texto.size()))));
    ASSERT_TRUE(p::definir_modificacao(*a, quando));
    ASSERT_TRUE(p::fechar(*a));
}

p::Tempo modificado_em(const p::Caminho& caminho) {
    auto m = p::metadados(caminho);
    return m && m->modificado ? *m->modificado : -1;
}

bool existe(const p::Caminho& caminho) { return p::metadados_sem_seguir(caminho).has_value(); }

// "d7.bin" for ("d", 7, ".bin"); appended piece by piece (g++ 12 warns falsely at -O3 about a
// temporary's concatenation).
std::string numerado(std::string_view prefixo, std::size_t n, std::string_view sufixo = {}) {
    std::string nome(prefixo);
    nome += std::to_string(n);
    nome += sufixo;
    return nome;
}

// 2001-09-09 01:46:40 UTC, as seconds and as a FILETIME.
constexpr std::int64_t UM_BILHAO = 1'000'000'000;
constexpr p::Tempo UM_BILHAO_FT = UM_BILHAO * TICKS + p::TEMPO_1970;

class Copia : public testing::Test {
protected:
    void SetUp() override { rezudiz::idioma::trocar_idioma("en"); }
    void TearDown() override { rezudiz::idioma::trocar_idioma("pt-BR"); }

    // Copies and records every progress call; `tambem` runs inside each call.
    std::expected<rezudiz::Copia, Erro> copiar(const p::Caminho& origem, const p::Caminho& destino,
                                               std::function<void(std::uint64_t)> tambem = {}) {
        avisos.clear();
        return pacote::copiar_conferindo(origem, destino, parar, [&](std::uint64_t n) {
            avisos.push_back(n);
            if (tambem) tambem(n);
        });
    }

    p::Caminho em(std::string_view nome) const { return tmp / nome; }

    apoio::PastaTemporaria tmp;
    std::atomic<bool> parar{false};
    std::vector<std::uint64_t> avisos;
    falhas::Armadilha armadilha;
};

// ---- what a good copy gives

TEST_F(Copia, TamanhosPedacosEAvisos) {
    struct Caso {
        std::size_t tamanho;
        std::vector<std::uint64_t> avisos;
    };
    const Caso casos[] = {
        {0, {}},
        {1, {1}},
        {MIB - 1, {MIB - 1}},
        {MIB, {MIB}},  // one chunk; then a read of 0 bytes ends the loop
        {MIB + 1, {MIB, MIB + 1}},
        {MIB * 5 / 2, {MIB, 2 * MIB, MIB * 5 / 2}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamanho);
        const auto dados = conteudo(c.tamanho, static_cast<std::uint32_t>(c.tamanho));
        const auto origem = em("origem-" + std::to_string(c.tamanho));
        // Missing parents are made.
        const auto destino = p::juntar(p::juntar(em("a"), u("b")), u(std::to_string(c.tamanho)));
        gravar_com_tempo(origem, dados, UM_BILHAO_FT);
        auto copia = copiar(origem, destino);
        ASSERT_TRUE(copia) << copia.error().texto();
        EXPECT_EQ(copia->tamanho, c.tamanho);
        EXPECT_EQ(copia->blake3, hash_de(dados));
        EXPECT_EQ(copia->modificado, UM_BILHAO);
        EXPECT_EQ(avisos, c.avisos);
        EXPECT_EQ(apoio::ler_tudo(destino), dados);
        EXPECT_EQ(modificado_em(destino), UM_BILHAO_FT);
        // The identity handed back is the file's at `destino`: what a caller may still remove.
        auto aberto = p::abrir_leitura(destino);
        ASSERT_TRUE(aberto);
        EXPECT_EQ(p::identidade(*aberto), copia->identidade);
    }
    EXPECT_EQ(hash_de(""), "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262");
}

TEST_F(Copia, TempoSoEmSegundosInteirosEDesde1970) {
    struct Caso {
        const char* nome;
        p::Tempo fonte;
        std::optional<std::int64_t> modificado;
        bool destino_com_o_tempo_da_fonte;  // else the destination keeps the time it was written
    };
    const Caso casos[] = {
        {"fracao", UM_BILHAO_FT + 9'000'000, UM_BILHAO, false},
        {"1970", p::TEMPO_1970, 0, true},
        {"antes-de-1970", p::TEMPO_1970 - 1, std::nullopt, false},
        // 1965-06-01
        {"1965", p::TEMPO_1970 - 144'000'000 * TICKS, std::nullopt, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto origem = em(std::string("o-") + c.nome);
        const auto destino = em(std::string("d-") + c.nome);
        gravar_com_tempo(origem, "x", c.fonte);
        const p::Tempo antes = p::agora();
        auto copia = copiar(origem, destino);
        ASSERT_TRUE(copia) << copia.error().texto();
        EXPECT_EQ(copia->modificado, c.modificado);
        const auto tempo = modificado_em(destino);
        if (c.destino_com_o_tempo_da_fonte) {
            EXPECT_EQ(tempo, c.fonte);
        } else if (c.modificado) {
            EXPECT_EQ(tempo, *c.modificado * TICKS + p::TEMPO_1970);  // the fraction dropped
        } else {
            EXPECT_GE(tempo, antes - 10 * TICKS);  // the time it was written, give or take
        }
    }
}

TEST_F(Copia, TempoIlegivelOuQueNaoSeGravaNaoImpede) {
    gravar_com_tempo(em("o"), "abc", UM_BILHAO_FT);
    falhas::armar({falhas::Operacao::informacoes, {}, p::ErroSistema::de_codigo(5)});
    auto sem_tempo = copiar(em("o"), em("d1"));
    ASSERT_TRUE(sem_tempo);
    EXPECT_FALSE(sem_tempo->modificado);
    falhas::desarmar();
    falhas::armar({falhas::Operacao::definir_modificacao, {}, p::ErroSistema::de_codigo(5)});
    auto sem_gravar = copiar(em("o"), em("d2"));
    ASSERT_TRUE(sem_gravar);
    EXPECT_EQ(sem_gravar->modificado, UM_BILHAO);
    EXPECT_NE(modificado_em(em("d2")), UM_BILHAO_FT);
}

#ifndef _WIN32
// tmpfs and btrfs keep 64-bit seconds, far past what a FILETIME holds: such a time cannot be
// read as one, so the copy carries none.
TEST_F(Copia, TempoAlemDoQueUmFiletimeGuarda) {
    if (!p::metadados(u("/dev/shm")).has_value()) GTEST_SKIP() << "no /dev/shm";
    apoio::Ambiente ambiente;
    ambiente.definir("TMPDIR", "/dev/shm");
    apoio::PastaTemporaria memoria;
    const auto origem = memoria / "o";
    apoio::gravar(origem, "abc");
    const int fd = ::open(origem.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const timespec tempos[2] = {{0, UTIME_OMIT}, {9'000'000'000'000'000'000, 0}};
    const bool guardado = ::futimens(fd, tempos) == 0;
    ::close(fd);
    if (!guardado) GTEST_SKIP() << "this file system keeps no such time";
    auto copia = copiar(origem, em("d"));
    ASSERT_TRUE(copia) << copia.error().texto();
    EXPECT_FALSE(copia->modificado);
    EXPECT_EQ(apoio::ler_tudo(em("d")), "abc");
}
#endif

// A drive root is a folder that the system will not create again, and it says "access denied"
// rather than "already exists": a copy into it goes ahead all the same.
TEST_F(Copia, PastaMaeQueExisteMesmoQueOSistemaNegueCriala) {
    apoio::gravar(em("origem"), "abc");
    ASSERT_TRUE(p::criar_pasta(em("raiz")));
    falhas::armar({falhas::Operacao::criar_pasta, u("raiz"),
                   p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    const auto destino = p::juntar(em("raiz"), u("a.txt"));
    auto copia = copiar(em("origem"), destino);
    ASSERT_TRUE(copia) << copia.error().texto();
    EXPECT_EQ(apoio::ler_tudo(destino), "abc");
}

// A source that grows while it is copied: everything up to the end it then has is copied, and
// the result describes those bytes.
TEST_F(Copia, FonteQueCresceDuranteACopia) {
    const auto inicio = conteudo(MIB + 10);
    const auto mais = conteudo(MIB, 99);
    apoio::gravar(em("o"), inicio);
    bool acrescentado = false;
    auto copia = copiar(em("o"), em("d"), [&](std::uint64_t) {
        if (acrescentado) return;
        acrescentado = true;
        apoio::gravar(em("o"), inicio + mais);  // the same file, rewritten longer
    });
    ASSERT_TRUE(copia) << copia.error().texto();
    EXPECT_EQ(copia->tamanho, inicio.size() + mais.size());
    EXPECT_EQ(copia->blake3, hash_de(inicio + mais));
    EXPECT_EQ(apoio::ler_tudo(em("d")), inicio + mais);
}

// ---- the destination is never anything that was there

TEST_F(Copia, DestinoExistenteFicaIntocado) {
    apoio::gravar(em("o"), "novo");
    apoio::gravar(em("arquivo"), "antigo");
    ASSERT_TRUE(p::criar_pasta(em("pasta")));
    apoio::gravar(em("pasta") + p::Caminho(1, p::SEPARADOR) + u("dentro"), "x");
    std::vector<std::string> nomes = {"arquivo", "pasta"};
#ifndef _WIN32
    apoio::gravar(em("alvo"), "alvo do link");
    ASSERT_EQ(::symlink(em("alvo").c_str(), em("link").c_str()), 0);
    ASSERT_EQ(::symlink("nada-aqui", em("quebrado").c_str()), 0);
    nomes.insert(nomes.end(), {"link", "quebrado"});
#endif
    for (const auto& nome : nomes) {
        SCOPED_TRACE(nome);
        auto copia = copiar(em("o"), em(nome));
        ASSERT_FALSE(copia);
        EXPECT_EQ(copia.error().tipo(), Erro::Tipo::gravacao);
        EXPECT_EQ(copia.error().caminho(), p::exibicao(em(nome)));
        EXPECT_TRUE(avisos.empty());
    }
    EXPECT_EQ(apoio::ler_tudo(em("arquivo")), "antigo");
    EXPECT_EQ(apoio::ler_tudo(em("pasta") + p::Caminho(1, p::SEPARADOR) + u("dentro")), "x");
#ifndef _WIN32
    EXPECT_EQ(apoio::ler_tudo(em("alvo")), "alvo do link");
    EXPECT_EQ(p::metadados_sem_seguir(em("link"))->tipo, p::Tipo::link);
    EXPECT_EQ(p::metadados_sem_seguir(em("quebrado"))->tipo, p::Tipo::link);
    EXPECT_FALSE(existe(em("nada-aqui")));
#endif
}

// ---- cancel

TEST_F(Copia, PararJaPedidoCriaEApagaODestinoVazio) {
    apoio::gravar(em("o"), "abc");
    parar = true;
    const auto destino = p::juntar(em("nova"), u("d"));
    auto copia = copiar(em("o"), destino);
    ASSERT_FALSE(copia);
    EXPECT_EQ(copia.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_TRUE(p::metadados(em("nova")));  // the parent was made before the check
    EXPECT_FALSE(existe(destino));
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Copia, PararNoMeioDeUmArquivoGrandeNaoDeixaNada) {
    apoio::gravar(em("o"), conteudo(5 * MIB));
    auto copia = copiar(em("o"), em("d"), [&](std::uint64_t n) {
        if (n == 2 * MIB) parar = true;
    });
    ASSERT_FALSE(copia);
    EXPECT_EQ(copia.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_EQ(avisos, (std::vector<std::uint64_t>{MIB, 2 * MIB}));
    EXPECT_FALSE(existe(em("d")));
}

// The re-read checks `parar` too: a cancel after the last chunk still stops the copy.
TEST_F(Copia, PararDepoisDoUltimoPedacoParaARelida) {
    apoio::gravar(em("o"), conteudo(10));
    auto copia = copiar(em("o"), em("d"), [&](std::uint64_t) { parar = true; });
    ASSERT_FALSE(copia);
    EXPECT_EQ(copia.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_FALSE(existe(em("d")));
}

// ---- faults: each one is reported as what it is and leaves no file behind

TEST_F(Copia, FalhasDeDiscoNaoDeixamArquivo) {
    const auto dados = conteudo(3 * MIB + 5);
    apoio::gravar(em("origem"), dados);
    const p::ErroSistema cheio = p::ErroSistema::de_codigo(p::ERRO_DISCO_CHEIO);
    const p::ErroSistema es = p::ErroSistema::de_codigo(p::ERRO_LEITURA);
    struct Caso {
        const char* nome;
        falhas::Falha falha;
        Erro::Tipo tipo;
        const char* caminho;  // the name in the error's path
        std::string mensagem;
        bool destino_criado;  // the copy had made the file before it failed
    };
    const std::string texto_cheio = p::texto_do_erro(cheio);
    const std::string texto_es = p::texto_do_erro(es);
    const Caso casos[] = {
        {"leitura da origem",
         {falhas::Operacao::ler, u("origem"), es, 1},
         Erro::Tipo::leitura,
         "origem",
         texto_es,
         true},
        {"disco cheio",
         {falhas::Operacao::escrever, u("destino"), cheio, 2},
         Erro::Tipo::gravacao,
         "destino",
         texto_cheio,
         true},
        {"descarga",
         {falhas::Operacao::descarregar, u("destino"), es},
         Erro::Tipo::gravacao,
         "destino",
         texto_es,
         true},
        {"releitura",
         {falhas::Operacao::ler, u("destino"), es, 1},
         Erro::Tipo::leitura,
         "destino",
         texto_es,
         true},
        // The read-back opens the copy for reading from the device.
        {"abrir a releitura",
         {falhas::Operacao::abrir_do_dispositivo, u("destino"), es},
         Erro::Tipo::leitura,
         "destino",
         texto_es,
         true},
        {"abrir a origem",
         {falhas::Operacao::abrir_leitura, u("origem"), es},
         Erro::Tipo::leitura,
         "origem",
         texto_es,
         false},
        {"criar o destino",
         {falhas::Operacao::criar, u("destino"), cheio},
         Erro::Tipo::gravacao,
         "destino",
         texto_cheio,
         false},
        {"pasta do destino",
         {falhas::Operacao::criar_pasta, u("pasta-nova"), cheio},
         Erro::Tipo::gravacao,
         "pasta-nova",
         texto_cheio,
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::apagar_arvore(em("pasta-nova"));  // each case makes it anew
        falhas::desarmar();
        falhas::armar(c.falha);
        const auto destino = p::juntar(em("pasta-nova"), u("destino"));
        auto copia = copiar(em("origem"), destino);
        falhas::desarmar();
        ASSERT_FALSE(copia);
        EXPECT_EQ(copia.error().tipo(), c.tipo);
        EXPECT_TRUE(copia.error().caminho().ends_with(c.caminho)) << copia.error().caminho();
        EXPECT_EQ(copia.error().mensagem(), c.mensagem);
        EXPECT_FALSE(existe(destino));
        EXPECT_EQ(apoio::ler_tudo(em("origem")), dados);

        // Again with the removal refused: a file the copy had made now stays to be seen, and
        // only such a file.
        apoio::apagar_arvore(em("pasta-nova"));
        falhas::armar(c.falha);
        falhas::armar({falhas::Operacao::apagar, u("destino"), cheio});
        auto de_novo = copiar(em("origem"), destino);
        falhas::desarmar();
        ASSERT_FALSE(de_novo);
        EXPECT_EQ(de_novo.error().tipo(), c.tipo);
        EXPECT_EQ(existe(destino), c.destino_criado);
    }
}

// The source is opened before any folder is made for the copy: a source that is gone (its
// drive pulled) leaves no empty folder behind.
TEST_F(Copia, OrigemQueFaltaNaoCriaPastas) {
    const auto destino = p::juntar(p::juntar(em("nova"), u("sub")), u("d"));
    auto copia = copiar(em("nao-ha"), destino);
    ASSERT_FALSE(copia);
    EXPECT_EQ(copia.error().tipo(), Erro::Tipo::leitura);
    EXPECT_TRUE(copia.error().caminho().ends_with("nao-ha")) << copia.error().caminho();
    EXPECT_FALSE(existe(em("nova")));
}

// Why a copy failed, as the receive needs to know it: the source (perhaps its drive gone), a
// full destination at any step that writes there, or anything else.
TEST_F(Copia, CausaDaFalha) {
    using Causa = copia::Causa;
    apoio::gravar(em("origem"), conteudo(2 * MIB));
    // Past ADIANTE, so that the read-back surely waits for a stretch.
    apoio::gravar(em("origem-grande"), conteudo(copia::Copiador::ADIANTE + 1));
    const auto cheio = p::ErroSistema::de_codigo(p::ERRO_DISCO_CHEIO);
    const auto es = p::ErroSistema::de_codigo(p::ERRO_LEITURA);
    using Op = falhas::Operacao;
    struct Caso {
        const char* nome;
        const char* origem;
        falhas::Falha falha;
        Causa causa;
    };
    // A small copy, then a large one, whose read-back runs on a thread of its own.
    const Caso casos[] = {
        {"abrir a origem", "origem", {Op::abrir_leitura, u("origem"), es}, Causa::origem},
        {"ler a origem", "origem", {Op::ler, u("origem"), es, 1}, Causa::origem},
        {"pasta cheia", "origem", {Op::criar_pasta, u("pasta-nova"), cheio}, Causa::disco_cheio},
        {"criar cheio", "origem", {Op::criar, u("destino"), cheio}, Causa::disco_cheio},
        {"escrever cheio", "origem", {Op::escrever, u("destino"), cheio, 1}, Causa::disco_cheio},
        {"descarregar cheio", "origem", {Op::descarregar, u("destino"), cheio}, Causa::disco_cheio},
        {"escrever com erro", "origem", {Op::escrever, u("destino"), es}, Causa::outra},
        {"reler", "origem", {Op::ler, u("destino"), es}, Causa::outra},
        {"grande: ler a origem", "origem-grande", {Op::ler, u("origem"), es, 5}, Causa::origem},
        {"grande: escrever cheio",
         "origem-grande",
         {Op::escrever, u("destino"), cheio, 2},
         Causa::disco_cheio},
        {"grande: comecar cheio",
         "origem-grande",
         {Op::comecar_gravacao, u("destino"), cheio},
         Causa::disco_cheio},
        {"grande: esperar cheio",
         "origem-grande",
         {Op::esperar_gravacao, u("destino"), cheio},
         Causa::disco_cheio},
        {"grande: descarregar cheio",
         "origem-grande",
         {Op::descarregar, u("destino"), cheio},
         Causa::disco_cheio},
        {"grande: reler", "origem-grande", {Op::ler, u("destino"), es, 3}, Causa::outra},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::apagar_arvore(em("pasta-nova"));
        falhas::armar(c.falha);
        auto copia =
            copia::copiar_conferindo(em(c.origem), p::juntar(em("pasta-nova"), u("destino")), parar,
                                     {}, copia::Criacao::visivel);
        falhas::desarmar();
        ASSERT_FALSE(copia);
        EXPECT_EQ(copia.error().causa, c.causa) << copia.error().erro.texto();
        EXPECT_FALSE(existe(p::juntar(em("pasta-nova"), u("destino"))));
    }
    parar = true;
    auto cancelada =
        copia::copiar_conferindo(em("origem"), em("d"), parar, {}, copia::Criacao::visivel);
    ASSERT_FALSE(cancelada);
    EXPECT_EQ(cancelada.error().erro.tipo(), Erro::Tipo::cancelado);
    EXPECT_EQ(cancelada.error().causa, Causa::outra);
}

// Writes that take only part of the buffer are completed; a write that takes nothing fails
// instead of looping; an interrupted write is made again.
TEST_F(Copia, GravarTudoCompletaRepeteERecusaEscritaVazia) {
    const auto dados = conteudo(2 * MIB + 3);
    apoio::gravar(em("origem"), dados);

    falhas::encurtar_escrita({u("curta"), 1000});
    auto curta = copiar(em("origem"), em("curta"));
    ASSERT_TRUE(curta) << curta.error().texto();
    EXPECT_EQ(apoio::ler_tudo(em("curta")), dados);

    falhas::encurtar_escrita({u("vazia"), 0, 1});
    auto vazia = copiar(em("origem"), em("vazia"));
    ASSERT_FALSE(vazia);
    EXPECT_EQ(vazia.error().tipo(), Erro::Tipo::gravacao);
    EXPECT_EQ(vazia.error().mensagem(), "failed to write whole buffer");
    EXPECT_FALSE(existe(em("vazia")));

#ifndef _WIN32
    falhas::armar({falhas::Operacao::escrever, u("interrompida"),
                   p::ErroSistema::de_codigo(p::ERRO_INTERROMPIDO), 1, 3});
    auto interrompida = copiar(em("origem"), em("interrompida"));
    ASSERT_TRUE(interrompida) << interrompida.error().texto();
    EXPECT_EQ(apoio::ler_tudo(em("interrompida")), dados);
#endif
}

// A drive that gives back other bytes than it was given: the copy is refused as not matching
// and removed.
TEST_F(Copia, ReleituraDiferenteEAcusadaEApagada) {
    apoio::gravar(em("origem"), conteudo(MIB + 3));
    falhas::corromper_leitura(u("destino"));
    auto copia = copiar(em("origem"), em("destino"));
    ASSERT_FALSE(copia);
    EXPECT_EQ(copia.error().tipo(), Erro::Tipo::gravacao);
    EXPECT_EQ(copia.error().caminho(), p::exibicao(em("destino")));
    EXPECT_EQ(copia.error().mensagem(), "the copy does not match the original (faulty drive?)");
    EXPECT_FALSE(existe(em("destino")));
}

// Pages that cannot be dropped from the cache (the drop fails, or answers success and leaves
// them there): the read-back then reads past the cache, from the device, and where it cannot the
// copy fails rather than verify what the cache holds. Only a file system that has no reads past
// its cache is read back from it. Small files are read back with their batch, large ones a
// stretch behind the writing; both end on a partial page.
TEST_F(Copia, SemDescartarOCacheReleDoDispositivoOuFalha) {
#ifdef _WIN32
    const auto sem_leitura_direta = p::ErroSistema::de_codigo(87);  // ERROR_INVALID_PARAMETER
#else
    const auto sem_leitura_direta = p::ErroSistema::de_codigo(22);  // EINVAL
#endif
    const auto es = p::ErroSistema::de_codigo(p::ERRO_LEITURA);
    struct Caso {
        const char* nome;
        std::optional<p::ErroSistema> ler_sem_cache;  // what reading past the cache answers
        bool copiado;
    };
    const Caso casos[] = {
        {"lido do dispositivo", std::nullopt, true},
        {"sistema de arquivos sem leitura direta", sem_leitura_direta, true},
        {"leitura direta recusada", es, false},
    };
    // The drop fails; or it answers success, and whether the pages left cannot be told.
    const falhas::Operacao ficam_no_cache[] = {falhas::Operacao::descartar_cache,
                                               falhas::Operacao::em_cache};
    for (const std::size_t tamanho : {std::size_t{3}, copia::Copiador::GRANDE + 4097}) {
        const auto dados = conteudo(tamanho);
        apoio::gravar(em("origem"), dados);
        for (const auto& c : casos) {
            for (const auto operacao : ficam_no_cache) {
                SCOPED_TRACE(std::string(c.nome) + ", " + std::to_string(tamanho) + ", " +
                             (operacao == falhas::Operacao::em_cache ? "sem efeito" : "falhou"));
                falhas::armar({operacao, u("destino"), es});
                if (c.ler_sem_cache)
                    falhas::armar(
                        {falhas::Operacao::ler_sem_cache, u("destino"), *c.ler_sem_cache});
                auto copia = copiar(em("origem"), em("destino"));
                falhas::desarmar();
                if (c.copiado) {
                    ASSERT_TRUE(copia) << copia.error().texto();
                    EXPECT_EQ(copia->blake3, hash_de(dados));
                    EXPECT_EQ(apoio::ler_tudo(em("destino")), dados);
                    ASSERT_TRUE(p::apagar_se_for(em("destino"), copia->identidade));
                    continue;
                }
                ASSERT_FALSE(copia);
                EXPECT_EQ(copia.error(), Erro::de_leitura(em("destino"), es));
                EXPECT_FALSE(existe(em("destino")));
            }
        }
    }
}

#ifdef _WIN32
// The unbuffered open of the read-back: only the answers of a file system that does not take
// unbuffered reads at all give a plain, cached open; any other failure fails the copy.
TEST_F(Copia, AberturaSemBufferSoCaiParaACacheOndeNaoHa) {
    apoio::gravar(em("origem"), conteudo(MIB + 5));
    struct Caso {
        std::int32_t codigo;
        bool copiado;
    };
    const Caso casos[] = {
        {ERROR_INVALID_PARAMETER, true},  {ERROR_NOT_SUPPORTED, true},
        {ERROR_INVALID_FUNCTION, true},   {ERROR_ACCESS_DENIED, false},
        {ERROR_SHARING_VIOLATION, false}, {ERROR_NOT_READY, false},
        {ERROR_NETNAME_DELETED, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto erro = p::ErroSistema::de_codigo(c.codigo);
        falhas::armar({falhas::Operacao::abrir_sem_buffer, u("destino"), erro});
        auto copia = copiar(em("origem"), em("destino"));
        falhas::desarmar();
        if (c.copiado) {
            ASSERT_TRUE(copia) << copia.error().texto();
            ASSERT_TRUE(p::apagar_se_for(em("destino"), copia->identidade));
            continue;
        }
        ASSERT_FALSE(copia);
        EXPECT_EQ(copia.error(), Erro::de_leitura(em("destino"), erro));
        EXPECT_FALSE(existe(em("destino")));
    }
}
#endif

// A failed delete does not hide why the copy failed.
TEST_F(Copia, FalhaAoApagarNaoTrocaOErro) {
    apoio::gravar(em("origem"), "abc");
    falhas::armar({falhas::Operacao::descarregar, u("destino"), p::ErroSistema::de_codigo(5)});
    falhas::armar({falhas::Operacao::apagar, u("destino"), p::ErroSistema::de_codigo(13)});
    auto copia = copiar(em("origem"), em("destino"));
    ASSERT_FALSE(copia);
    EXPECT_EQ(copia.error().tipo(), Erro::Tipo::gravacao);
    EXPECT_EQ(copia.error().mensagem(), p::texto_do_erro(p::ErroSistema::de_codigo(5)));
}

// Someone puts another file under the name while the copy runs: when the copy then fails, the
// clean-up leaves that file alone.
TEST_F(Copia, LimpezaNuncaApagaOArquivoDeOutro) {
    apoio::gravar(em("origem"), conteudo(3 * MIB));
    auto copia = copiar(em("origem"), em("destino"), [&](std::uint64_t n) {
        if (n != MIB) return;
        ASSERT_TRUE(p::renomear_substituindo(em("destino"), em("afastado")));
        apoio::gravar(em("destino"), "de outro programa");
        parar = true;
    });
    ASSERT_FALSE(copia);
    EXPECT_EQ(copia.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_EQ(apoio::ler_tudo(em("destino")), "de outro programa");
}

// ---- what the copy reads back is what the device holds

// A drive that changes one byte after it was written, before the copy reads it back: the copy
// reads the file back rather than trusting the bytes it handed over, so it fails, leaving no
// file. Small files are read back with their batch, large ones a stretch behind the writing.
TEST_F(Copia, ByteViradoNoDispositivoDepoisDaEscrita) {
    const std::uint64_t grande = copia::Copiador::GRANDE + 4097;
    struct Caso {
        const char* nome;
        std::uint64_t tamanho;
        std::uint64_t posicao;
    };
    const Caso casos[] = {
        {"pequeno", 3 * MIB + 5, 2 * MIB},
        {"grande, no meio", grande, copia::Copiador::TRECHO * 2 + 7},
        {"grande, ultimo byte", grande, grande - 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto dados = conteudo(c.tamanho, static_cast<std::uint32_t>(c.posicao));
        apoio::gravar(em("origem"), dados);
        falhas::desarmar();
        falhas::virar_byte_gravado(u("destino"), c.posicao);
        auto copia = copiar(em("origem"), em("destino"));
        falhas::desarmar();
        ASSERT_FALSE(copia);
        EXPECT_EQ(copia.error().tipo(), Erro::Tipo::gravacao);
        EXPECT_EQ(copia.error().mensagem(), "the copy does not match the original (faulty drive?)");
        EXPECT_FALSE(existe(em("destino")));
        EXPECT_EQ(apoio::ler_tudo(em("origem")), dados);
    }
}

// ---- a large file, read back while it is written

TEST_F(Copia, ArquivoGrandeReleAoLadoDaEscrita) {
    for (const std::uint64_t tamanho : {copia::Copiador::GRANDE, copia::Copiador::GRANDE + 4097}) {
        SCOPED_TRACE(tamanho);
        const auto dados = conteudo(tamanho, static_cast<std::uint32_t>(tamanho));
        const auto destino = p::juntar(em("nova"), u(std::to_string(tamanho)));
        gravar_com_tempo(em("origem"), dados, UM_BILHAO_FT);
        auto copia = copiar(em("origem"), destino);
        ASSERT_TRUE(copia) << copia.error().texto();
        EXPECT_EQ(copia->tamanho, tamanho);
        EXPECT_EQ(copia->blake3, hash_de(dados));
        EXPECT_EQ(copia->modificado, UM_BILHAO);
        EXPECT_EQ(modificado_em(destino), UM_BILHAO_FT);
        ASSERT_EQ(avisos.size(), (tamanho + MIB - 1) / MIB);
        EXPECT_EQ(avisos.front(), MIB);
        EXPECT_EQ(avisos.back(), tamanho);
        EXPECT_EQ(apoio::ler_tudo(destino) == dados, true);
        auto aberto = p::abrir_leitura(destino);
        ASSERT_TRUE(aberto);
        EXPECT_EQ(p::identidade(*aberto), copia->identidade);
    }
}

// Every fault of a large copy, on either thread, is told as what it is and leaves no file.
TEST_F(Copia, FalhasDoArquivoGrandeNaoDeixamArquivo) {
    // Past ADIANTE, so that the read-back surely waits for a stretch (a smaller file may be
    // written and flushed whole before the read-back first looks); the last read is the tail.
    constexpr std::uint64_t inteiros = copia::Copiador::ADIANTE + 3 * MIB;
    const auto dados = conteudo(inteiros + 1);
    apoio::gravar(em("origem"), dados);
    const p::ErroSistema es = p::ErroSistema::de_codigo(p::ERRO_LEITURA);
    using Op = falhas::Operacao;
    constexpr auto leitura = Erro::Tipo::leitura;
    constexpr auto gravacao = Erro::Tipo::gravacao;
    struct Caso {
        const char* nome;
        Op operacao;
        const char* arquivo;  // the file the fault hits and the error names
        unsigned pular;
        Erro::Tipo tipo;
    };
    const Caso casos[] = {
        {"leitura da origem", Op::ler, "origem", 20, leitura},
        {"escrita", Op::escrever, "destino", 25, gravacao},
        {"comeco da gravacao", Op::comecar_gravacao, "destino", 2, gravacao},
        {"espera da gravacao", Op::esperar_gravacao, "destino", 0, gravacao},
        {"descarga", Op::descarregar, "destino", 0, gravacao},
        {"releitura no meio", Op::ler, "destino", 12, leitura},
        {"releitura no fim", Op::ler, "destino", inteiros / MIB, leitura},
        {"abrir a releitura", Op::abrir_do_dispositivo, "destino", 0, leitura},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        falhas::desarmar();
        falhas::armar({c.operacao, u(c.arquivo), es, c.pular});
        auto copia = copiar(em("origem"), em("destino"));
        falhas::desarmar();
        ASSERT_FALSE(copia);
        EXPECT_EQ(copia.error().tipo(), c.tipo);
        EXPECT_TRUE(copia.error().caminho().ends_with(c.arquivo)) << copia.error().caminho();
        EXPECT_EQ(copia.error().mensagem(), p::texto_do_erro(es));
        EXPECT_FALSE(existe(em("destino")));
    }
}

TEST_F(Copia, PararNoMeioDoArquivoGrandeNaoDeixaNada) {
    apoio::gravar(em("o"), conteudo(copia::Copiador::GRANDE + MIB));
    auto copia = copiar(em("o"), em("d"), [&](std::uint64_t n) {
        if (n == 20 * MIB) parar = true;
    });
    ASSERT_FALSE(copia);
    EXPECT_EQ(copia.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_EQ(avisos.size(), 20u);
    EXPECT_FALSE(existe(em("d")));
}

// A progress callback that throws while a large file is written (the read-back running on its
// own thread): the exception reaches the caller, the read-back stops, the half-written copy is
// removed, and the copier can copy again.
TEST_F(Copia, AvisoQueLancaNoMeioDoArquivoGrande) {
    struct AvisoFalhou {};
    apoio::gravar(em("o"), conteudo(copia::Copiador::GRANDE + MIB));
    for (const std::uint64_t quando : {std::uint64_t{MIB}, copia::Copiador::GRANDE}) {
        SCOPED_TRACE(quando);
        const std::atomic<bool> nunca{false};
        copia::Copiador copiador(nunca);
        EXPECT_THROW((void)copiador.copiar(em("o"), em("d"),
                                           [&](std::uint64_t n) {
                                               if (n == quando) throw AvisoFalhou{};
                                           },
                                           {}),
                     AvisoFalhou);
        EXPECT_FALSE(existe(em("d")));
        std::optional<copia::Desfecho> desfecho;
        ASSERT_TRUE(copiador.copiar(em("o"), em("d"), {},
                                    [&](copia::Desfecho d) { desfecho = std::move(d); }));
        ASSERT_TRUE(desfecho && *desfecho) << desfecho->error().erro.texto();
        EXPECT_EQ((*desfecho)->tamanho, copia::Copiador::GRANDE + MIB);
        ASSERT_TRUE(p::apagar_se_for(em("d"), (*desfecho)->identidade));
    }
}

// ---- many copies through one copier

// Outcomes are told in the order the copies were asked for, failures in their place; each
// failure is its own file's; the small copies that wait for their batch are flushed and read
// back with it, and a drive that changed one of them fails that one alone.
TEST_F(Copia, CopiadorContaNaOrdemCadaUmComSeuDesfecho) {
    const std::size_t n = copia::Copiador::ARQUIVOS_POR_LOTE + 9;  // two batches
    std::vector<std::string> dados;
    for (std::size_t i = 0; i < n; ++i) {
        dados.push_back(
            conteudo(i % 40 == 0 ? 2 * MIB + i : 100 + i, static_cast<std::uint32_t>(i)));
        apoio::gravar(em(numerado("o", i)), dados.back());
    }
    apoio::gravar(em("o-grande"), conteudo(copia::Copiador::GRANDE));
    auto destino_de = [&](std::size_t i) { return em(numerado("d", i, ".bin")); };
    apoio::gravar(destino_de(5), "ja estava");
    falhas::armar({falhas::Operacao::descarregar, u("d8.bin"), p::ErroSistema::de_codigo(5)});
    falhas::virar_byte_gravado(u("d11.bin"), 50);

    std::vector<std::pair<std::size_t, copia::Desfecho>> contados;
    {
        copia::Copiador copiador(parar);
        for (std::size_t i = 0; i < n; ++i) {
            // One large file among them: the small ones before it are told first.
            const bool grande = i == 20;
            const auto origem = grande ? em("o-grande") : em(numerado("o", i));
            const auto origem_real = i == 3 ? em("nao-existe") : origem;
            auto feito = copiador.copiar(origem_real, destino_de(i), {}, [&, i](copia::Desfecho r) {
                contados.emplace_back(i, std::move(r));
            });
            ASSERT_TRUE(feito);
            if (grande) {
                EXPECT_EQ(contados.size(), i + 1) << "the large copy is told at once";
            }
        }
        copiador.concluir();
    }
    ASSERT_EQ(contados.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(contados[i].first, i);
        const auto& r = contados[i].second;
        const auto destino = destino_de(i);
        if (i == 3 || i == 5 || i == 8 || i == 11) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().erro.caminho(), p::exibicao(i == 3 ? em("nao-existe") : destino));
            EXPECT_EQ(r.error().causa, i == 3 ? copia::Causa::origem : copia::Causa::outra);
            if (i == 5)
                EXPECT_EQ(apoio::ler_tudo(destino), "ja estava");
            else
                EXPECT_FALSE(existe(destino));
            continue;
        }
        ASSERT_TRUE(r) << r.error().erro.texto();
        const auto& esperado = i == 20 ? conteudo(copia::Copiador::GRANDE) : dados[i];
        EXPECT_EQ(r->blake3, hash_de(esperado));
        EXPECT_TRUE(apoio::ler_tudo(destino) == esperado);
    }
}

// A cancel removes only the copy being written: the ones written before it are finished and
// told, and stay.
TEST_F(Copia, CopiadorCanceladoTerminaOsQueJaForamEscritos) {
    for (int i = 0; i < 6; ++i) apoio::gravar(em(numerado("o", i)), conteudo(3 * MIB, i));
    std::vector<std::size_t> contados;
    copia::Copiador copiador(parar);
    for (std::size_t i = 0; i < 6; ++i) {
        auto feito = copiador.copiar(
            em(numerado("o", i)), em(numerado("d", i)),
            [&, i](std::uint64_t bytes) {
                if (i == 4 && bytes == 2 * MIB) parar = true;
            },
            [&, i](copia::Desfecho r) {
                EXPECT_TRUE(r);
                contados.push_back(i);
            });
        if (i < 4) {
            ASSERT_TRUE(feito);
            continue;
        }
        ASSERT_FALSE(feito);
        EXPECT_EQ(feito.error().tipo(), Erro::Tipo::cancelado);
        break;
    }
    EXPECT_EQ(contados, (std::vector<std::size_t>{0, 1, 2, 3}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(apoio::ler_tudo(em(numerado("d", i))), conteudo(3 * MIB, i));
    EXPECT_FALSE(existe(em("d4")));
}

// ---- the file hash

TEST_F(Copia, HashDoArquivo) {
    const auto dados = conteudo(2 * MIB + 17);
    apoio::gravar(em("a"), dados);
    auto hash = pacote::hash_do_arquivo(em("a"), parar);
    ASSERT_TRUE(hash);
    EXPECT_EQ(*hash, hash_de(dados));

    auto faltando = pacote::hash_do_arquivo(em("nao-existe"), parar);
    ASSERT_FALSE(faltando);
    EXPECT_EQ(faltando.error().tipo(), Erro::Tipo::leitura);
    EXPECT_EQ(faltando.error().caminho(), p::exibicao(em("nao-existe")));

    falhas::armar({falhas::Operacao::ler, u("a"), p::ErroSistema::de_codigo(p::ERRO_LEITURA), 1});
    auto ilegivel = pacote::hash_do_arquivo(em("a"), parar);
    ASSERT_FALSE(ilegivel);
    EXPECT_EQ(ilegivel.error().tipo(), Erro::Tipo::leitura);
    falhas::desarmar();

    parar = true;
    auto cancelado = pacote::hash_do_arquivo(em("a"), parar);
    ASSERT_FALSE(cancelado);
    EXPECT_EQ(cancelado.error().tipo(), Erro::Tipo::cancelado);
}

// One caller's buffer serves file after file: nothing of a longer file read earlier reaches the
// digest of a shorter one, and the chunk size does not change a digest.
TEST_F(Copia, HashDoArquivoNoBufferDeQuemChama) {
    std::vector<std::byte> buffer(4096);
    for (std::size_t tamanho : {2 * MIB + 17, std::size_t{5}, std::size_t{0}, std::size_t{4097}}) {
        const auto dados = conteudo(tamanho);
        apoio::gravar(em("a"), dados);
        auto hash = pacote::hash_do_arquivo(em("a"), buffer, parar);
        ASSERT_TRUE(hash) << tamanho;
        EXPECT_EQ(*hash, hash_de(dados)) << tamanho;
    }
}

}  // namespace
