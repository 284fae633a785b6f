// The fault shim over the platform layer (test builds only): each file operation the copy and
// the package build use can be made to fail, write short, or read back other bytes.
#include "plataforma/falhas.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "apoio_plataforma.hpp"

namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
using apoio::u;

namespace {

// Gives each test its own folder and its own trap. Faults are set through free functions and the
// platform calls find them without being passed anything, so they are shared state; several tests
// end with faults still set, which must not reach the next one. armadilha is declared after tmp
// and is therefore destroyed before it.
class Falhas : public ::testing::Test {
protected:
    apoio::PastaTemporaria tmp;
    falhas::Armadilha armadilha;
};

TEST_F(Falhas, ErroDeLeituraNoSegundoBloco) {
    apoio::gravar(tmp / "dados.bin", std::string(10, 'x'));
    // The fault applies to paths that contain trecho. pular lets that many matching calls through
    // first, and vezes limits how often it fires.
    falhas::armar({.operacao = falhas::Operacao::ler,
                   .trecho = u("dados.bin"),
                   .erro = p::ErroSistema::de_codigo(p::ERRO_LEITURA),
                   .pular = 1,
                   .vezes = 1});
    auto a = p::abrir_leitura(tmp / "dados.bin");
    ASSERT_TRUE(a);
    std::vector<std::byte> buffer(4);
    EXPECT_EQ(p::ler(*a, buffer), 4u);
    auto falhou = p::ler(*a, buffer);
    ASSERT_FALSE(falhou);
    EXPECT_EQ(falhou.error(), p::ErroSistema::de_codigo(p::ERRO_LEITURA));
    // The file has 10 bytes and the first read took 4. A full block of 4 here means that the
    // failed read did not move the position: had it done so, only 2 bytes would be left.
    EXPECT_EQ(p::ler(*a, buffer), 4u);  // fired once only
}

TEST_F(Falhas, MetadadosIlegiveisEArquivosSoNaNuvem) {
    apoio::gravar(tmp / "trancado.txt", "a");
    apoio::gravar(tmp / "nuvem.docx", "b");
    apoio::gravar(tmp / "normal.txt", "c");
    // Without vezes the fault keeps firing: it hits the listing and again the direct query at the
    // end of the test.
    falhas::armar({.operacao = falhas::Operacao::metadados,
                   .trecho = u("trancado"),
                   .erro = p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    // Only the reported attributes change. The file is an ordinary local one, so the cloud case
    // can be tested without a cloud provider.
    falhas::acrescentar_atributos(u("nuvem"), p::ATRIBUTO_RECALL_ON_DATA_ACCESS);
    auto lista = p::listar(tmp.caminho());
    ASSERT_TRUE(lista);
    // An entry whose metadata cannot be read stays in the list and carries its own error; it
    // neither disappears nor fails the whole listing.
    ASSERT_EQ(lista->size(), 3u);
    // Entries are matched by name because the order of a listing is not assumed.
    for (const auto& e : *lista) {
        if (e.nome == u("trancado.txt")) {
            ASSERT_FALSE(e.metadados);
            EXPECT_EQ(e.metadados.error().codigo, p::ERRO_ACESSO_NEGADO);
        } else if (e.nome == u("nuvem.docx")) {
            ASSERT_TRUE(e.metadados);
            EXPECT_TRUE(e.metadados->so_na_nuvem());
        } else {
            ASSERT_TRUE(e.metadados);
            EXPECT_FALSE(e.metadados->so_na_nuvem());
        }
    }
    EXPECT_FALSE(p::metadados_sem_seguir(tmp / "trancado.txt"));
    EXPECT_TRUE(p::metadados(tmp / "nuvem.docx")->so_na_nuvem());
}

TEST_F(Falhas, PastaComoLinkDeNuvemEDiscoCheio) {
    ASSERT_TRUE(p::criar_pasta(tmp / "juncao"));
    // A real folder that reports the reparse attribute and the junction tag has to be classified
    // as a link, so that it is not taken for a plain folder.
    falhas::acrescentar_atributos(u("juncao"), p::ATRIBUTO_REPARSE, p::ETIQUETA_JUNCAO);
    auto m = p::metadados_sem_seguir(tmp / "juncao");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tipo, p::Tipo::link);
    EXPECT_TRUE(m->e_substituto_de_nome());

    // An empty trecho matches every path.
    falhas::armar({.operacao = falhas::Operacao::escrever,
                   .trecho = {},
                   .erro = p::ErroSistema::de_codigo(p::ERRO_DISCO_CHEIO)});
    // An error with a description but no system code, to check that the text arrives unchanged.
    falhas::armar({.operacao = falhas::Operacao::descarregar,
                   .trecho = u("x"),
                   .erro = p::ErroSistema::sem_codigo("flush refused")});
    falhas::fixar_espaco_livre(1048576);
    // Creating is a separate operation from writing, so the file opens normally although every
    // write to it will fail.
    auto a = p::criar_novo(tmp / "x");
    ASSERT_TRUE(a);
    std::string_view texto = "abc";
    EXPECT_EQ(p::escrever(*a, std::as_bytes(std::span(texto))).error().codigo, p::ERRO_DISCO_CHEIO);
    EXPECT_EQ(p::descarregar(*a).error().descricao, "flush refused");
    EXPECT_EQ(p::espaco_livre(tmp.caminho()), 1048576u);
}

TEST_F(Falhas, LeituraCorrompidaEDesarmar) {
    apoio::gravar(tmp / "copia", "AB");
    falhas::corromper_leitura(u("copia"));
    // Each byte comes back inverted: 'A', 0x41, is read as 0xBE and 'B', 0x42, as 0xBD. The file
    // on disk keeps its contents, as the last read of this test shows. The casts are needed
    // because ~ yields an int.
    EXPECT_EQ(apoio::ler_tudo(tmp / "copia"), std::string({char(~'A'), char(~'B')}));
    falhas::armar({.operacao = falhas::Operacao::abrir_leitura,
                   .trecho = u("copia"),
                   .erro = p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    EXPECT_FALSE(p::abrir_leitura(tmp / "copia"));
    // Removes the corruption and the refused open together.
    falhas::desarmar();
    EXPECT_EQ(apoio::ler_tudo(tmp / "copia"), "AB");
    // The figure the disk-full test fixed; the real free space has to be reported again.
    EXPECT_NE(p::espaco_livre(tmp.caminho()), 1048576u);
}

// A view without a copy: the text must outlive the call that uses it. The terminating NUL of a
// literal is not included.
std::span<const std::byte> bytes_de(std::string_view texto) {
    return std::as_bytes(std::span(texto));
}

// gravar_tudo's cases: a write that takes part of the buffer, and one that takes nothing.
TEST_F(Falhas, EscritaCurtaEEscritaDeZeroBytes) {
    // The first write passes whole and the second takes only 3 of its 10 bytes.
    falhas::encurtar_escrita({.trecho = u("curta"), .maximo = 3, .pular = 1, .vezes = 1});
    // Zero bytes is a success, not an error, so a loop that writes until the buffer is empty must
    // notice the lack of progress or it would never end.
    falhas::encurtar_escrita({.trecho = u("zero"), .maximo = 0, .vezes = 1});
    auto curta = p::criar_novo(tmp / "curta");
    ASSERT_TRUE(curta);
    EXPECT_EQ(p::escrever(*curta, bytes_de("0123456789")), 10u);
    EXPECT_EQ(p::escrever(*curta, bytes_de("abcdefghij")), 3u);
    // Carries on after the 3 bytes accepted, abc. The final contents show no gap and no
    // repetition.
    EXPECT_EQ(p::escrever(*curta, bytes_de("defghij")), 7u);
    ASSERT_TRUE(p::fechar(*curta));
    EXPECT_EQ(apoio::ler_tudo(tmp / "curta"), "0123456789abcdefghij");

    auto zero = p::criar_novo(tmp / "zero");
    ASSERT_TRUE(zero);
    EXPECT_EQ(p::escrever(*zero, bytes_de("nada")), 0u);
    ASSERT_TRUE(p::descarregar(*zero));
    // Nothing was stored by the write that answered zero, and the next one works normally.
    EXPECT_EQ(p::informacoes(*zero)->tamanho, 0u);
    EXPECT_EQ(p::escrever(*zero, bytes_de("agora")), 5u);
}

// Every operation of the copy and the build answers the armed error, and the system is not
// asked: nothing is renamed, created or opened.
TEST_F(Falhas, CadaOperacaoDaCopiaFalhaQuandoArmada) {
    apoio::gravar(tmp / "copia", "conteudo");
    const auto erro = p::ErroSistema::de_codigo(p::ERRO_GRAVACAO);
    // The operations return different result types; this reduces them to the error, or nullopt on
    // success, so that one table can hold them.
    auto como_erro = [](auto&& resultado) -> std::optional<p::ErroSistema> {
        if (resultado) return std::nullopt;
        return resultado.error();
    };
    struct Caso {
        const char* nome;
        falhas::Operacao operacao;
        // Called twice by the loop, once for real and once with the fault armed, so each entry
        // must be repeatable or be tidied up in the loop.
        std::function<std::optional<p::ErroSistema>()> chamar;
    };
    // One open file shared by the cases that need a handle.
    auto aberto = p::criar_ou_truncar(tmp / "aberto");
    ASSERT_TRUE(aberto);
    const Caso casos[] = {
        {"criar", falhas::Operacao::criar, [&] { return como_erro(p::criar_novo(tmp / "novo")); }},
        {"criar oculto", falhas::Operacao::criar,
         [&] { return como_erro(p::criar_novo_oculto(tmp / "novo")); }},
        {"escrever", falhas::Operacao::escrever,
         [&] { return como_erro(p::escrever(*aberto, bytes_de("x"))); }},
        {"descarregar", falhas::Operacao::descarregar,
         [&] { return como_erro(p::descarregar(*aberto)); }},
        {"descartar_cache", falhas::Operacao::descartar_cache,
         [&] { return como_erro(p::descartar_cache(*aberto)); }},
        {"definir_modificacao", falhas::Operacao::definir_modificacao,
         [&] { return como_erro(p::definir_modificacao(*aberto, p::TEMPO_1970)); }},
        {"abrir_do_dispositivo", falhas::Operacao::abrir_do_dispositivo,
         [&] { return como_erro(p::abrir_leitura_do_dispositivo(tmp / "copia")); }},
        {"renomear", falhas::Operacao::renomear,
         [&] { return como_erro(p::renomear_substituindo(tmp / "copia", tmp / "movida")); }},
        {"renomear sem substituir", falhas::Operacao::renomear,
         [&] {
             // Made anew on each call, because the rename wants the identity of the file it moves.
             // Both names are removed afterwards: which one exists depends on whether the rename
             // went through.
             auto nosso = p::criar_novo(tmp / "nosso");
             auto id = p::identidade(*nosso);
             p::fechar(*nosso);
             auto movido = como_erro(p::renomear_sem_substituir(tmp / "nosso", u("dele"), *id));
             apoio::apagar_arvore(tmp / "nosso");
             apoio::apagar_arvore(tmp / "dele");
             return movido;
         }},
        {"sincronizar_pasta", falhas::Operacao::sincronizar_pasta,
         [&] { return como_erro(p::sincronizar_pasta(tmp.caminho())); }},
        // From nothing each time: an existing folder is accepted whatever creating it answers.
        {"criar_pasta", falhas::Operacao::criar_pasta,
         [&] {
             apoio::apagar_arvore(tmp / "a");
             return como_erro(p::criar_pastas(p::juntar(tmp / "a", u("b"))));
         }},
        {"espaco_livre", falhas::Operacao::espaco_livre,
         [&] { return como_erro(p::espaco_livre(tmp.caminho())); }},
        {"apagar", falhas::Operacao::apagar,
         [&] {
             auto nosso = p::criar_novo(tmp / "nosso");
             auto id = p::identidade(*nosso);
             p::fechar(*nosso);
             // The single armed failure is spent here, before the cleanup below.
             auto apagado = como_erro(p::apagar_se_for(tmp / "nosso", *id));
             apoio::apagar_arvore(tmp / "nosso");
             return apagado;
         }},
    };
    for (const auto& caso : casos) {
        // Has to succeed first; otherwise a call that is broken anyway could pass for one that the
        // fault stopped.
        EXPECT_EQ(caso.chamar(), std::nullopt) << caso.nome << " before arming";
        falhas::desarmar();
        falhas::armar({.operacao = caso.operacao, .trecho = {}, .erro = erro, .vezes = 1});
        // Comparing the exact error also shows that the system was not asked. For "renomear",
        // copia has already been moved, so a real attempt would answer that the file does not
        // exist.
        EXPECT_EQ(caso.chamar(), erro) << caso.nome;
        falhas::desarmar();
        if (std::string_view(caso.nome) == "renomear") {
            // Puts the file back under its first name, which the checks after the loop rely on.
            ASSERT_TRUE(p::renomear_substituindo(tmp / "movida", tmp / "copia"));
        }
        // Both creating cases use this name, so the second must not find the file left by the
        // first.
        if (caso.operacao == falhas::Operacao::criar) apoio::apagar_arvore(tmp / "novo");
        // The check at the end counts folder creations from the state where a does not exist.
        if (caso.operacao == falhas::Operacao::criar_pasta) apoio::apagar_arvore(tmp / "a");
    }
    // With the fault armed, nothing reached the system.
    falhas::armar({.operacao = falhas::Operacao::renomear, .trecho = {}, .erro = erro});
    EXPECT_FALSE(p::renomear_substituindo(tmp / "copia", tmp / "movida"));
    EXPECT_EQ(apoio::ler_tudo(tmp / "copia"), "conteudo");
    EXPECT_TRUE(p::metadados(tmp / "movida").error().nao_existe());
    // criar_pastas passes each folder it makes through the shim: a/b (missing parent), a, then
    // a/b again, which fails.
    falhas::armar(
        {.operacao = falhas::Operacao::criar_pasta, .trecho = {}, .erro = erro, .pular = 2});
    EXPECT_EQ(p::criar_pastas(p::juntar(tmp / "a", u("b"))).error(), erro);
    // The parent made before the failure stays; criar_pastas does not undo what it has already
    // created.
    auto mae = p::metadados(tmp / "a");
    ASSERT_TRUE(mae);
    EXPECT_EQ(mae->tipo, p::Tipo::pasta);
    EXPECT_TRUE(p::metadados(p::juntar(tmp / "a", u("b"))).error().nao_existe());
}

// A listing that fails part of the way through (a disk error, a dropped share) is an error,
// never the shorter listing of a folder that looks complete.
TEST_F(Falhas, ListagemQueFalhaNoMeioEErro) {
    for (const char* nome : {"a", "b", "c", "d"}) apoio::gravar(tmp / nome, nome);
    const auto erro = p::ErroSistema::de_codigo(p::ERRO_LEITURA);
    // Moves the failing step from the first to the fourth, so the outcome cannot depend on how
    // many entries were already collected.
    for (unsigned pular = 0; pular < 4; ++pular) {
        // The path to match is that of the folder being listed, not of an entry.
        falhas::armar({.operacao = falhas::Operacao::proxima_entrada,
                       .trecho = tmp.caminho(),
                       .erro = erro,
                       .pular = pular,
                       .vezes = 1});
        auto lista = p::listar(tmp.caminho());
        ASSERT_FALSE(lista) << pular;
        EXPECT_EQ(lista.error(), erro);
        falhas::desarmar();
    }
    // The same folder lists completely once disarmed, so the failures came from the fault alone.
    auto inteira = p::listar(tmp.caminho());
    ASSERT_TRUE(inteira);
    EXPECT_EQ(inteira->size(), 4u);
}

// A file system that refuses the no-replace rename (EINVAL; on Windows, a rename through the
// handle): the layer takes its other way, which still never replaces. Any other refusal stands.
TEST_F(Falhas, RenomearSemSubstituirPorOutroCaminho) {
#ifdef _WIN32
    const std::int32_t recusado = 87;  // ERROR_INVALID_PARAMETER
#else
    const std::int32_t recusado = EINVAL;
#endif
    // Writes the file's own name as its contents, so that a later read tells which file sits under
    // a name. Returns the identity that the rename asks for.
    auto criar = [&](const char* nome) {
        auto a = p::criar_novo(tmp / nome);
        EXPECT_TRUE(a);
        EXPECT_EQ(p::escrever(*a, bytes_de(nome)), std::string_view(nome).size());
        auto id = p::identidade(*a);
        EXPECT_TRUE(p::fechar(*a));
        return *id;
    };
    const auto nosso = criar("nosso");
    apoio::gravar(tmp / "ocupado", "dele");
    // No vezes, so both renames below meet the refusal and have to take the other way.
    falhas::armar({.operacao = falhas::Operacao::renomear_sem_substituir,
                   .trecho = {},
                   .erro = p::ErroSistema::de_codigo(recusado)});
    auto tomado = p::renomear_sem_substituir(tmp / "nosso", u("ocupado"), nosso);
    ASSERT_FALSE(tomado);
    EXPECT_TRUE(tomado.error().ja_existe()) << p::texto_do_erro(tomado.error());
    // Neither file was touched: the occupied name keeps its contents and the source stays where it
    // was.
    EXPECT_EQ(apoio::ler_tudo(tmp / "ocupado"), "dele");
    EXPECT_EQ(apoio::ler_tudo(tmp / "nosso"), "nosso");
    ASSERT_TRUE(p::renomear_sem_substituir(tmp / "nosso", u("livre"), nosso));
    EXPECT_EQ(apoio::ler_tudo(tmp / "livre"), "nosso");
    EXPECT_TRUE(p::metadados_sem_seguir(tmp / "nosso").error().nao_existe());

    falhas::desarmar();
    const auto negado = p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO);
    falhas::armar(
        {.operacao = falhas::Operacao::renomear_sem_substituir, .trecho = {}, .erro = negado});
    // The identity belongs to the file and not to its name, so the one taken as "nosso" is still
    // right after the move to "livre".
    EXPECT_EQ(p::renomear_sem_substituir(tmp / "livre", u("outro"), nosso).error(), negado);
    EXPECT_EQ(apoio::ler_tudo(tmp / "livre"), "nosso");
}

// The codes each system answers when the volume, or the user's quota on it, is full.
TEST(ErroSistema, DiscoCheio) {
#ifdef _WIN32
    const std::int32_t cheio[] = {112, 39, 1295};  // DISK_FULL, HANDLE_DISK_FULL, quota exceeded
#else
    const std::int32_t cheio[] = {ENOSPC, EDQUOT};
#endif
    for (auto codigo : cheio)
        EXPECT_TRUE(p::ErroSistema::de_codigo(codigo).disco_cheio()) << codigo;
    // Other failures must not be reported as a full disk.
    for (auto codigo : {p::ERRO_LEITURA, p::ERRO_ACESSO_NEGADO, p::ERRO_JA_EXISTE})
        EXPECT_FALSE(p::ErroSistema::de_codigo(codigo).disco_cheio()) << codigo;
    // Only the code decides; a message that says the disk is full is not interpreted.
    EXPECT_FALSE(p::ErroSistema::sem_codigo("No space left on device").disco_cheio());
}

// A device that returns other bytes than were written, and one that fails mid-way, as the
// read-back sees them.
TEST_F(Falhas, LeituraDoDispositivoCorrompidaOuFalha) {
    apoio::gravar(tmp / "origem", std::string(3000, 'o'));
    apoio::gravar(tmp / "destino", std::string(3000, 'o'));
    // Only the destination is corrupted. Both files hold the same 3000 bytes, so any difference
    // comes from the read.
    falhas::corromper_leitura(u("destino"));
    p::BufferDeCopia buffer(1048576);
    auto origem = p::abrir_leitura(tmp / "origem");
    auto destino = p::abrir_leitura_do_dispositivo(tmp / "destino");
    ASSERT_TRUE(origem && destino);
    ASSERT_EQ(p::ler(*origem, buffer.bytes()), 3000u);
    EXPECT_EQ(buffer.bytes()[0], std::byte{'o'});
    // The same buffer is used again, so the inverted first and last bytes prove that this read
    // filled it from 0 to 2999. The count is the real file size, not that of the 1048576-byte
    // buffer. 'o', 0x6F, turns into 0x90.
    ASSERT_EQ(p::ler(*destino, buffer.bytes()), 3000u);
    EXPECT_EQ(buffer.bytes()[0], ~std::byte{'o'});
    EXPECT_EQ(buffer.bytes()[2999], ~std::byte{'o'});

    // The corruption is still on; a read that fails reports its error all the same.
    falhas::armar({.operacao = falhas::Operacao::ler,
                   .trecho = u("destino"),
                   .erro = p::ErroSistema::de_codigo(p::ERRO_LEITURA)});
    auto de_novo = p::abrir_leitura_do_dispositivo(tmp / "destino");
    // Opening succeeds because the fault is on reading, so a caller learns of the bad device only
    // at the first block.
    ASSERT_TRUE(de_novo);
    EXPECT_EQ(p::ler(*de_novo, buffer.bytes()).error().codigo, p::ERRO_LEITURA);
}

}  // namespace
