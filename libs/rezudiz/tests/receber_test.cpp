// The decision for one file, the plan, and the receive on hand-written packages: progress,
// damaged and missing package files, cancel, bookmark files, links in a package, and the report
// byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoio_receber.hpp"
#include "plataforma/falhas.hpp"
#include "receber_interno.hpp"
#include "rezudiz/receber.hpp"

#include <cerrno>
#include <map>
#include <tuple>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using apoio::hash_de;
using apoio::u;
using rezudiz::Acao;
using rezudiz::Categoria;
using rezudiz::Erro;
using rezudiz::Falha;
using rezudiz::Progresso;
namespace p = rezudiz::plataforma;
namespace falhas = rezudiz::plataforma::falhas;
namespace receber = rezudiz::receber;
namespace idioma = rezudiz::idioma;
namespace interno = rezudiz::receber::interno;

class Receber : public testing::Test {
protected:
    p::Caminho documentos(std::string_view relativo) const {
        return apoio::juntar_relativo(perfil.pastas().documentos, relativo);
    }

    std::expected<rezudiz::Recebimento, Erro> receber() {
        pacote.escrever();
        avisos.clear();
        return receber::receber_pacote(pacote.pasta(), perfil.pastas(), parar,
                                       [&](const Progresso& pr) {
                                           avisos.push_back(pr);
                                           if (ao_avisar) ao_avisar(pr);
                                       });
    }

    std::expected<rezudiz::Ensaio, Erro> ensaiar() {
        pacote.escrever();
        return receber::ensaiar(pacote.pasta(), perfil.pastas(), parar);
    }

    // The reports in Documents, by name.
    std::vector<std::string> relatorios() const {
        return apoio::com_prefixo(perfil.pastas().documentos, "Ulvane Trasmov - ");
    }

    // The temporary files a receive left in a folder.
    static std::vector<std::string> temporarios(const p::Caminho& pasta) {
        return apoio::com_prefixo(pasta, interno::PREFIXO_TEMPORARIO);
    }

    apoio::IdiomaDoTeste idioma_{"pt-BR"};
    apoio::PerfilDeTeste perfil;
    apoio::PastaTemporaria fora;
    apoio::PacoteFeito pacote{fora / "pacote"};
    std::atomic<bool> parar{false};
    std::vector<Progresso> avisos;
    std::function<void(const Progresso&)> ao_avisar;
    falhas::Armadilha armadilha;
};

// ---- the decision

TEST_F(Receber, DecisaoPorArquivo) {
    const std::string conteudo = "o arquivo do PC antigo";
    const auto hash = hash_de(conteudo);
    struct Caso {
        const char* idioma;
        std::vector<std::pair<const char*, const char*>>
            existentes;  // name, content ("/" = folder)
        Acao esperada;
    };
    const std::string outro = "um arquivo diferente!!";  // same size, other bytes
    const Caso casos[] = {
        {"pt-BR", {}, Acao::copiar()},
        {"pt-BR", {{"foto.jpg", conteudo.c_str()}}, Acao::ja_existe()},
        {"pt-BR", {{"foto.jpg", "curto"}}, Acao::outro_nome("foto (PC antigo).jpg")},
        {"pt-BR", {{"foto.jpg", outro.c_str()}}, Acao::outro_nome("foto (PC antigo).jpg")},
        {"pt-BR",
         {{"foto.jpg", outro.c_str()}, {"foto (PC antigo).jpg", outro.c_str()}},
         Acao::outro_nome("foto (PC antigo 2).jpg")},
        // An identical copy under another language's marked name is already there...
        {"pt-BR",
         {{"foto.jpg", outro.c_str()}, {"foto (old PC).jpg", conteudo.c_str()}},
         Acao::ja_existe()},
        // ... also past a taken first name of that language...
        {"pt-BR",
         {{"foto.jpg", outro.c_str()},
          {"foto (PC antiguo).jpg", outro.c_str()},
          {"foto (PC antiguo 2).jpg", conteudo.c_str()}},
         Acao::ja_existe()},
        // ... but not past its first free one.
        {"pt-BR",
         {{"foto.jpg", outro.c_str()}, {"foto (PC antiguo 2).jpg", conteudo.c_str()}},
         Acao::outro_nome("foto (PC antigo).jpg")},
        // pt-PT shares pt-BR's mark: the pt-BR search covers its names.
        {"pt-PT",
         {{"foto.jpg", outro.c_str()}, {"foto (PC antigo).jpg", conteudo.c_str()}},
         Acao::ja_existe()},
        // A new name is always the current language's.
        {"en",
         {{"foto.jpg", outro.c_str()}, {"foto (PC antigo).jpg", outro.c_str()}},
         Acao::outro_nome("foto (old PC).jpg")},
        {"ja", {{"foto.jpg", outro.c_str()}}, Acao::outro_nome("foto (古い PC).jpg")},
        {"pt-BR", {{"foto.jpg", "/"}}, Acao::outro_nome("foto (PC antigo).jpg")},
        {"pt-BR",
         {{"foto.jpg", outro.c_str()}, {"foto (PC antigo).jpg", "/"}},
         Acao::outro_nome("foto (PC antigo 2).jpg")},
    };
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(i);
        apoio::IdiomaDoTeste idioma(c.idioma);
        const auto pasta = documentos("decisao " + std::to_string(i++));
        ASSERT_TRUE(p::criar_pastas(pasta));
        for (const auto& [nome, texto] : c.existentes) {
            if (std::string_view(texto) == "/")
                ASSERT_TRUE(p::criar_pasta(p::juntar(pasta, u(nome))));
            else
                apoio::gravar(p::juntar(pasta, u(nome)), texto);
        }
        const auto antes = apoio::retratar(pasta);
        auto acao =
            receber::decidir_destino(p::juntar(pasta, u("foto.jpg")), conteudo.size(), hash, parar);
        ASSERT_TRUE(acao) << acao.error().texto();
        EXPECT_EQ(*acao, c.esperada) << acao->nome;
        EXPECT_EQ(apoio::retratar(pasta), antes);
    }
}

TEST_F(Receber, IgualExigeArquivoTamanhoEHashExatos) {
    const std::string conteudo = "abc";
    perfil.arquivo("Documents/a.txt", conteudo);
    const auto hash = hash_de(conteudo);
    std::string maiusculo = hash;
    for (auto& c : maiusculo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(receber::ja_esta_igual(documentos("a.txt"), 3, hash, parar), true);
    EXPECT_EQ(receber::ja_esta_igual(documentos("a.txt"), 3, maiusculo, parar), false);
    EXPECT_EQ(receber::ja_esta_igual(documentos("a.txt"), 4, hash, parar), false);
    EXPECT_EQ(receber::ja_esta_igual(documentos("falta.txt"), 3, hash, parar), false);
    EXPECT_EQ(receber::ja_esta_igual(perfil.pastas().documentos, 0, hash_de(""), parar), false);
    // Only a same-size file is read: a file that cannot be read is then an error.
    falhas::armar({falhas::Operacao::abrir_leitura, u("a.txt"),
                   p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    EXPECT_EQ(receber::ja_esta_igual(documentos("a.txt"), 4, hash, parar), false);
    auto erro = receber::ja_esta_igual(documentos("a.txt"), 3, hash, parar);
    ASSERT_FALSE(erro);
    EXPECT_EQ(erro.error().tipo(), Erro::Tipo::leitura);
    falhas::desarmar();
    parar = true;
    auto cancelado = receber::ja_esta_igual(documentos("a.txt"), 3, hash, parar);
    ASSERT_FALSE(cancelado);
    EXPECT_EQ(cancelado.error().tipo(), Erro::Tipo::cancelado);
}

// ---- the plan

TEST_F(Receber, PlanoContaCadaItemENaoEscreveNada) {
    pacote.arquivo(Categoria::documentos, "novo.txt", "novo");
    pacote.arquivo(Categoria::documentos, "igual.txt", "igual");
    pacote.arquivo(Categoria::imagens, "foto.jpg", "foto nova");
    pacote.item(Categoria::documentos, "../fora.txt", "fora");
    pacote.arquivo(Categoria::favoritos, "Chrome.html", "<html>");  // under the bookmark folder
    pacote.favorito("Chrome.html", "<html>");
    pacote.manifesto().firefox = true;
    pacote.manifesto().programas = {{"Editor Exemplo", "2.0", "Exemplo Ltda"}};
    perfil.arquivo("Documents/igual.txt", "igual");
    perfil.arquivo("Pictures/foto.jpg", "foto velha");
    const auto antes = apoio::retratar(fora.caminho());
    const auto antes_perfil = apoio::retratar(perfil.raiz());

    auto ensaio = ensaiar();
    ASSERT_TRUE(ensaio) << ensaio.error().texto();
    EXPECT_EQ(ensaio->computador, "PC-VELHO");
    EXPECT_EQ(ensaio->criado_em, 1797348659);
    const std::vector<rezudiz::Passo> passos = {
        {Categoria::documentos, "novo.txt", 4, Acao::copiar()},
        {Categoria::documentos, "igual.txt", 5, Acao::ja_existe()},
        {Categoria::imagens, "foto.jpg", 9, Acao::outro_nome("foto (PC antigo).jpg")},
        {Categoria::favoritos, "Chrome.html", 6, Acao::copiar()},
    };
    EXPECT_EQ(ensaio->passos, passos);
    EXPECT_EQ(ensaio->novos, 2u);
    EXPECT_EQ(ensaio->iguais, 1u);
    EXPECT_EQ(ensaio->outro_nome, 1u);
    EXPECT_EQ(ensaio->bytes, 4u + 9u + 6u);
    EXPECT_EQ(ensaio->inseguros, 1u);
    EXPECT_EQ(ensaio->favoritos, pacote.manifesto().favoritos);
    EXPECT_TRUE(ensaio->firefox);
    EXPECT_EQ(ensaio->programas_faltando, pacote.manifesto().programas);
    EXPECT_EQ(ensaio->programas_instalados, 0u);
    EXPECT_EQ(apoio::retratar(fora.caminho()), [&] {
        auto r = antes;
        r["pacote/rezudiz.json"] = apoio::retratar(pacote.pasta())["rezudiz.json"];
        return r;
    }());
    EXPECT_EQ(apoio::retratar(perfil.raiz()), antes_perfil);
}

TEST_F(Receber, PlanoCanceladoOuComArquivoIlegivel) {
    // No items: the flag is never looked at, and the programs are still compared.
    parar = true;
    pacote.manifesto().programas = {{"Editor Exemplo", "", ""}};
    auto vazio = ensaiar();
    ASSERT_TRUE(vazio);
    EXPECT_TRUE(vazio->passos.empty());
    EXPECT_EQ(vazio->programas_faltando.size(), 1u);

    pacote.arquivo(Categoria::documentos, "a.txt", "abc");
    auto cancelado = ensaiar();
    ASSERT_FALSE(cancelado);
    EXPECT_EQ(cancelado.error().tipo(), Erro::Tipo::cancelado);

    parar = false;
    perfil.arquivo("Documents/a.txt", "xyz");
    falhas::armar({falhas::Operacao::abrir_leitura, u("a.txt"),
                   p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO)});
    auto ilegivel = ensaiar();
    ASSERT_FALSE(ilegivel);
    EXPECT_EQ(ilegivel.error().tipo(), Erro::Tipo::leitura);
    // The receive records it and goes on.
    auto recebido = receber();
    ASSERT_TRUE(recebido);
    ASSERT_EQ(recebido->falhas.size(), 1u);
    EXPECT_EQ(recebido->falhas[0].relativo, "a.txt");
}

TEST_F(Receber, PacoteInvalidoNaoEscreveNada) {
    auto ensaio = receber::ensaiar(fora / "nada", perfil.pastas(), parar);
    ASSERT_FALSE(ensaio);
    EXPECT_EQ(ensaio.error().tipo(), Erro::Tipo::pacote_invalido);
    const auto antes = apoio::retratar(perfil.raiz());
    auto recebido = receber::receber_pacote(fora / "nada", perfil.pastas(), parar, {});
    ASSERT_FALSE(recebido);
    EXPECT_EQ(recebido.error().tipo(), Erro::Tipo::pacote_invalido);
    EXPECT_EQ(apoio::retratar(perfil.raiz()), antes);
}

// ---- the receive

TEST_F(Receber, ProgressoContaOsRecusadosNoTotal) {
    pacote.arquivo(Categoria::documentos, "a", std::string(10, 'a'));
    pacote.item(Categoria::documentos, "../b", std::string(20, 'b'));
    pacote.arquivo(Categoria::documentos, "c", std::string(30, 'c'));
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    const std::vector<Progresso> esperados = {
        {"copiando", 0, 3, 0, 60, "a"},     {"copiando", 0, 3, 10, 60, "a"},
        {"copiando", 1, 3, 10, 60, "../b"},  // refused: bytes_feitos does not move
        {"copiando", 2, 3, 10, 60, "c"},    {"copiando", 2, 3, 40, 60, "c"},
    };
    EXPECT_EQ(avisos, esperados);
    EXPECT_EQ(recebido->copiados, 2u);
    EXPECT_EQ(recebido->bytes, 40u);
    const std::vector<Falha> falhas = {
        {Categoria::documentos, "../b", "caminho recusado por segurança"}};
    EXPECT_EQ(recebido->falhas, falhas);
    EXPECT_EQ(apoio::ler_tudo(documentos("c")), std::string(30, 'c'));
}

TEST_F(Receber, SemItensNenhumAvisoEUmRelatorioCurto) {
    auto recebido = receber();
    ASSERT_TRUE(recebido);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(recebido->copiados + recebido->iguais + recebido->bytes, 0u);
    ASSERT_FALSE(recebido->relatorio.empty());
    EXPECT_EQ(apoio::ler_tudo(p::de_utf8(recebido->relatorio)),
              "Relatório da mudança (Ulvane Trasmov)\r\n" + std::string(37, '=') +
                  "\r\n\r\nVindo de: PC-VELHO\r\nCopiados: 0 (0 bytes)\r\n"
                  "Já estavam aqui (iguais): 0\r\nGravados com outro nome: 0\r\n"
                  "Não copiados: 0\r\n\r\n");
}

TEST_F(Receber, ArquivoDanificadoOuFaltandoNoPacote) {
    pacote.arquivo(Categoria::documentos, "bom.txt", "bom");
    pacote.colocar(Categoria::documentos, "dano.txt", "conteudo trocado");
    pacote.item(Categoria::documentos, "dano.txt", "conteudo original");
    // Refused at once, while the damaged copy before it still waits for its read-back: the
    // failures are listed in manifest order all the same.
    pacote.item(Categoria::documentos, "../fora.txt", "fora");
    pacote.item(Categoria::documentos, "sumiu.txt", "sumiu");
    pacote.item(Categoria::documentos, "pasta nova/sumiu.txt", "sumiu");
    pacote.arquivo(Categoria::documentos, "depois.txt", "depois");
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->copiados, 2u);
    ASSERT_EQ(recebido->falhas.size(), 4u);
    EXPECT_EQ(recebido->falhas[0], (Falha{Categoria::documentos, "dano.txt",
                                          idioma::traduzir("pt-BR", "falha-danificado")}));
    EXPECT_EQ(recebido->falhas[1], (Falha{Categoria::documentos, "../fora.txt",
                                          idioma::traduzir("pt-BR", "falha-caminho-recusado")}));
    EXPECT_EQ(recebido->falhas[2].relativo, "sumiu.txt");
    EXPECT_NE(recebido->falhas[2].motivo.find("sumiu.txt"), std::string::npos)
        << recebido->falhas[2].motivo;
    EXPECT_EQ(recebido->falhas[3].relativo, "pasta nova/sumiu.txt");
    // The damaged copy does not stay; the rest arrives. A file the package lacks gets no folder.
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("dano.txt")));
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("sumiu.txt")));
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("pasta nova")));
    EXPECT_EQ(temporarios(perfil.pastas().documentos), std::vector<std::string>{});
    EXPECT_EQ(apoio::ler_tudo(documentos("bom.txt")), "bom");
    EXPECT_EQ(apoio::ler_tudo(documentos("depois.txt")), "depois");
}

// Two items for one name, the first one's package file damaged: its copy still waits for its
// read-back when the second is decided, and the second must not count the damaged copy, which
// goes, as the file it would have been. The second arrives.
TEST_F(Receber, DecisaoNaoContaComUmaCopiaAindaNaoConferida) {
    pacote.colocar(Categoria::documentos, "a.txt", "conteudo DDDD");
    pacote.item(Categoria::documentos, "a.txt", "conteudo CCCC");
    pacote.item(Categoria::documentos, "a.txt", "conteudo DDDD");
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->copiados, 1u);
    EXPECT_EQ(recebido->iguais, 0u);
    ASSERT_EQ(recebido->falhas.size(), 1u);
    EXPECT_EQ(recebido->falhas[0].motivo, idioma::traduzir("pt-BR", "falha-danificado"));
    EXPECT_EQ(apoio::ler_tudo(documentos("a.txt")), "conteudo DDDD");
}

TEST_F(Receber, CanceladoNoTerceiroArquivo) {
    for (const char* nome : {"1.txt", "2.txt", "3.txt", "4.txt"})
        pacote.arquivo(Categoria::documentos, nome, std::string("conteudo ") + nome);
    pacote.favorito("Chrome.html", "<html>");
    int avisos_do_terceiro = 0;
    ao_avisar = [&](const Progresso& pr) {
        // The second update of the third file comes from inside its copy.
        if (pr.arquivos_feitos == 2 && ++avisos_do_terceiro == 2) parar = true;
    };
    auto recebido = receber();
    ASSERT_FALSE(recebido);
    EXPECT_EQ(recebido.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_EQ(apoio::ler_tudo(documentos("1.txt")), "conteudo 1.txt");
    EXPECT_EQ(apoio::ler_tudo(documentos("2.txt")), "conteudo 2.txt");
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("3.txt")));
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("4.txt")));
    EXPECT_EQ(temporarios(perfil.pastas().documentos), std::vector<std::string>{});
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("Favoritos do PC antigo")));
    EXPECT_TRUE(relatorios().empty());
}

// ---- the temporary name, the pulled drive, the full disk

// While a file is copied it exists only under a hidden temporary name beside its target, 36
// characters that say nothing of its own name; it takes that name whole and shown. Nothing of
// the temporary names stays after the receive.
TEST_F(Receber, ArquivoChegaPorUmNomeTemporarioOculto) {
    pacote.arquivo(Categoria::documentos, "sub/a.txt", "aaa");
    pacote.favorito("Chrome.html", "<html>");
    std::vector<std::string> durante;
    bool ja_com_o_nome = true;
    ao_avisar = [&](const Progresso& pr) {
        if (pr.bytes_feitos == 0) return;  // the update from inside the copy, after its chunk
        durante = temporarios(documentos("sub"));
        ja_com_o_nome = p::metadados_sem_seguir(documentos("sub/a.txt")).has_value();
#ifdef _WIN32
        ASSERT_EQ(durante.size(), 1u);
        auto m = p::metadados_sem_seguir(documentos("sub/" + durante[0]));
        ASSERT_TRUE(m);
        EXPECT_NE(m->atributos & p::ATRIBUTO_OCULTO, 0u);
#endif
    };
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    ASSERT_EQ(durante.size(), 1u);
    const std::string& nome = durante[0];
    EXPECT_EQ(nome.size(), 36u) << nome;
    EXPECT_TRUE(nome.starts_with(".ulvane-trasmov-") && nome.ends_with(".tmp")) << nome;
    EXPECT_EQ(nome.substr(16, 16).find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(ja_com_o_nome);

    EXPECT_EQ(recebido->copiados, 1u);
    const auto favoritos = documentos("Favoritos do PC antigo");
    for (const auto& pasta : {perfil.pastas().documentos, documentos("sub"), favoritos})
        EXPECT_EQ(temporarios(pasta), std::vector<std::string>{}) << p::exibicao(pasta);
    for (const auto& arquivo : {documentos("sub/a.txt"), p::juntar(favoritos, u("Chrome.html")),
                                p::de_utf8(recebido->relatorio)}) {
        auto m = p::metadados_sem_seguir(arquivo);
        ASSERT_TRUE(m) << p::exibicao(arquivo);
        EXPECT_EQ(m->atributos & p::ATRIBUTO_OCULTO, 0u) << p::exibicao(arquivo);
    }
    EXPECT_EQ(apoio::ler_tudo(documentos("sub/a.txt")), "aaa");
}

// What a killed receive left (temporary files, one beside the very file it was writing) is
// neither counted nor listed, and never taken for a file: the next receive delivers under the
// file's own name and leaves those temporary files as they were.
TEST_F(Receber, SobrasDeUmaRecepcaoMortaFicamDeFora) {
    pacote.arquivo(Categoria::documentos, "a.txt", "o arquivo inteiro");
    perfil.arquivo("Documents/.ulvane-trasmov-0123456789abcdef.tmp", "o arquivo");
    const auto sobra = documentos(".ulvane-trasmov-0123456789abcdef.tmp");
    perfil.arquivo("Documents/sub/.ulvane-trasmov-fedcba9876543210.tmp", "");
    auto ensaio = ensaiar();
    ASSERT_TRUE(ensaio);
    EXPECT_EQ(ensaio->passos,
              (std::vector<rezudiz::Passo>{{Categoria::documentos, "a.txt", 17, Acao::copiar()}}));
    auto recebido = receber();
    ASSERT_TRUE(recebido);
    EXPECT_EQ(recebido->copiados, 1u);
    EXPECT_TRUE(recebido->renomeados.empty());
    EXPECT_EQ(apoio::ler_tudo(documentos("a.txt")), "o arquivo inteiro");
    EXPECT_EQ(apoio::ler_tudo(sobra), "o arquivo");
    EXPECT_EQ(apoio::ler_tudo(p::de_utf8(recebido->relatorio)).find("ulvane-trasmov"),
              std::string::npos);
}

// Someone else takes the name while the file is being copied: the finished copy replaces
// nothing, that one file fails as creating it would have, and its copy goes.
TEST_F(Receber, NomeTomadoDuranteACopiaNaoESubstituido) {
    pacote.arquivo(Categoria::documentos, "a.txt", "do pacote");
    pacote.arquivo(Categoria::documentos, "b.txt", "b");
    ao_avisar = [&](const Progresso& pr) {
        if (pr.atual == "a.txt" && pr.bytes_feitos > 0) apoio::gravar(documentos("a.txt"), "dele");
    };
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(apoio::ler_tudo(documentos("a.txt")), "dele");
    EXPECT_EQ(apoio::ler_tudo(documentos("b.txt")), "b");
    EXPECT_EQ(recebido->copiados, 1u);
    ASSERT_EQ(recebido->falhas.size(), 1u);
    EXPECT_EQ(recebido->falhas[0].relativo, "a.txt");
    EXPECT_TRUE(
        recebido->falhas[0].motivo.starts_with(apoio::comeco_de_gravacao(documentos("a.txt"))))
        << recebido->falhas[0].motivo;
    EXPECT_EQ(temporarios(perfil.pastas().documentos), std::vector<std::string>{});
}

// The package folder goes away mid-receive (the drive pulled, the share dropped): the receive
// stops at once with nao_existe for the package folder, as a cancel would. What arrived stays,
// no folder is made for what did not, and once the package is back, receiving again finishes.
TEST_F(Receber, PacoteQueSomeParaARecepcao) {
    const std::vector<std::tuple<Categoria, std::string, std::string>> arquivos = {
        {Categoria::documentos, "1.txt", "um"},
        {Categoria::musicas, "Álbum 3/faixa.mp3", "faixa"},
        {Categoria::email, "Outlook.pst", "correio"},
    };
    for (const auto& [categoria, relativo, conteudo] : arquivos)
        pacote.arquivo(categoria, relativo, conteudo);
    pacote.favorito("Chrome.html", "<html>");
    ao_avisar = [&](const Progresso& pr) {
        if (pr.arquivos_feitos == 1 && pr.bytes_feitos == 2) apoio::apagar_arvore(pacote.pasta());
    };
    auto recebido = receber();
    ASSERT_FALSE(recebido);
    EXPECT_EQ(recebido.error(), Erro(Erro::NaoExiste{p::exibicao(pacote.pasta())}));
    EXPECT_EQ(apoio::ler_tudo(documentos("1.txt")), "um");
    EXPECT_FALSE(p::metadados_sem_seguir(perfil.caminho("Music/Álbum 3")));
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("Outlook Files")));
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("Favoritos do PC antigo")));
    EXPECT_EQ(temporarios(perfil.pastas().documentos), std::vector<std::string>{});
    EXPECT_TRUE(relatorios().empty());

    // The drive is back.
    ao_avisar = {};
    for (const auto& [categoria, relativo, conteudo] : arquivos)
        pacote.colocar(categoria, relativo, conteudo);
    ASSERT_TRUE(p::criar_pastas(fora / "pacote/favoritos"));
    apoio::gravar(fora / "pacote/favoritos/Chrome.html", "<html>");
    auto de_novo = receber();
    ASSERT_TRUE(de_novo) << de_novo.error().texto();
    EXPECT_EQ(de_novo->iguais, 1u);
    EXPECT_EQ(de_novo->copiados, 2u);
    EXPECT_TRUE(de_novo->renomeados.empty());
    EXPECT_TRUE(de_novo->falhas.empty());
    EXPECT_EQ(de_novo->favoritos.size(), 1u);
    EXPECT_EQ(apoio::ler_tudo(perfil.caminho("Music/Álbum 3/faixa.mp3")), "faixa");
    EXPECT_EQ(apoio::ler_tudo(documentos("Outlook Files/Outlook.pst")), "correio");
}

// The destination fills up: the first copy that finds it full ends the receive with sem_espaco,
// giving what the rest would need (the failed file and those after it that have a place here)
// and what is free. What arrived stays, the failed copy leaves nothing, nothing more is tried.
// Each step of a copy that can meet a full disk, with each code the system answers for it.
TEST_F(Receber, DiscoCheioParaARecepcao) {
    pacote.arquivo(Categoria::documentos, "a.txt", std::string(10, 'a'));
    pacote.arquivo(Categoria::documentos, "sub/b.txt", std::string(20, 'b'));
    pacote.item(Categoria::documentos, "../fora.txt", std::string(40, 'f'));
    pacote.arquivo(Categoria::documentos, "c.txt", std::string(30, 'c'));
    pacote.favorito("Chrome.html", "<html>");
    falhas::fixar_espaco_livre(12345);
#ifdef _WIN32
    const std::int32_t codigos[] = {112, 39, 1295};  // ERROR_DISK_FULL, _HANDLE_DISK_FULL, quota
#else
    const std::int32_t codigos[] = {ENOSPC, EDQUOT};
#endif
    const falhas::Operacao passos[] = {falhas::Operacao::criar_pasta, falhas::Operacao::criar,
                                       falhas::Operacao::escrever, falhas::Operacao::descarregar};
    for (const auto codigo : codigos) {
        for (const auto passo : passos) {
            SCOPED_TRACE(std::to_string(codigo) + " at step " + std::to_string(int(passo)));
            apoio::apagar_arvore(documentos("sub"));
            falhas::armar({passo, documentos("sub"), p::ErroSistema::de_codigo(codigo)});
            auto recebido = receber();
            falhas::desarmar();
            falhas::fixar_espaco_livre(12345);
            ASSERT_FALSE(recebido);
            EXPECT_EQ(recebido.error(), Erro(Erro::SemEspaco{20 + 30, 12345}));
            EXPECT_EQ(apoio::ler_tudo(documentos("a.txt")), std::string(10, 'a'));
            EXPECT_EQ(temporarios(documentos("sub")), std::vector<std::string>{});
            EXPECT_FALSE(p::metadados_sem_seguir(documentos("sub/b.txt")));
            EXPECT_FALSE(p::metadados_sem_seguir(documentos("c.txt")));
            EXPECT_FALSE(p::metadados_sem_seguir(documentos("Favoritos do PC antigo")));
            EXPECT_TRUE(relatorios().empty());
        }
    }
    // Any other write error is the one file's failure, and the receive goes on.
    falhas::armar({falhas::Operacao::escrever, documentos("sub"),
                   p::ErroSistema::de_codigo(p::ERRO_GRAVACAO)});
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->falhas.size(), 2u);  // sub/b.txt and the refused path
    EXPECT_EQ(apoio::ler_tudo(documentos("c.txt")), std::string(30, 'c'));
}

// Every failure of a received file names the file's own destination, never the hidden
// temporary it was being written under: a folder that refuses the file, a write, flush or
// read-back that fails, a copy that does not match what was written, for an item and for a
// bookmark file alike.
TEST_F(Receber, MotivoNomeiaOArquivoDoUsuario) {
    pacote.arquivo(Categoria::documentos, "sub/b.txt", "bbbb bbbb");
    pacote.favorito("Chrome.html", "<html>");
    const auto favorito = documentos("Favoritos do PC antigo/Chrome.html");
    const auto erro_io = p::ErroSistema::de_codigo(p::ERRO_GRAVACAO);
    const auto negado = p::ErroSistema::de_codigo(p::ERRO_ACESSO_NEGADO);
    const std::string nao_confere = idioma::traduzir("pt-BR", "erro-nao-confere");
    struct Caso {
        const char* nome;
        std::function<void()> armar;
        p::Caminho alvo;
        const char* id;  // erro-gravacao or erro-leitura
        std::string mensagem;
    };
    const Caso casos[] = {
        {"write refused",
         [&] {
             falhas::armar({falhas::Operacao::criar, documentos("sub"), negado});
         },
         documentos("sub/b.txt"), "erro-gravacao", p::texto_do_erro(negado)},
        {"write error",
         [&] {
             falhas::armar({falhas::Operacao::escrever, documentos("sub"), erro_io});
         },
         documentos("sub/b.txt"), "erro-gravacao", p::texto_do_erro(erro_io)},
        {"flush error",
         [&] {
             falhas::armar({falhas::Operacao::descarregar, documentos("sub"), erro_io});
         },
         documentos("sub/b.txt"), "erro-gravacao", p::texto_do_erro(erro_io)},
        {"read-back cannot open",
         [&] {
             falhas::armar({falhas::Operacao::abrir_do_dispositivo, documentos("sub"), erro_io});
         },
         documentos("sub/b.txt"), "erro-leitura", p::texto_do_erro(erro_io)},
        {"read-back read error",
         [&] {
             falhas::armar({falhas::Operacao::ler, documentos("sub"), erro_io});
         },
         documentos("sub/b.txt"), "erro-leitura", p::texto_do_erro(erro_io)},
        {"damaged on the device", [&] { falhas::virar_byte_gravado(documentos("sub"), 4); },
         documentos("sub/b.txt"), "erro-gravacao", nao_confere},
        {"bookmark file refused",
         [&] {
             falhas::armar({falhas::Operacao::criar, documentos("Favoritos"), negado});
         },
         favorito, "erro-gravacao", p::texto_do_erro(negado)},
        {"bookmark file damaged on the device",
         [&] { falhas::virar_byte_gravado(documentos("Favoritos"), 2); }, favorito, "erro-gravacao",
         nao_confere},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::apagar_arvore(perfil.pastas().documentos);
        falhas::desarmar();
        c.armar();
        auto recebido = receber();
        falhas::desarmar();
        ASSERT_TRUE(recebido) << recebido.error().texto();
        ASSERT_EQ(recebido->falhas.size(), 1u);
        const std::string esperado = idioma::traduzir(
            "pt-BR", c.id, {{"caminho", p::exibicao(c.alvo)}, {"mensagem", c.mensagem}});
        EXPECT_EQ(recebido->falhas[0].motivo, esperado);
        const std::string relatorio = apoio::ler_tudo(p::de_utf8(recebido->relatorio));
        EXPECT_NE(relatorio.find(esperado), std::string::npos) << relatorio;
        EXPECT_EQ(relatorio.find(interno::PREFIXO_TEMPORARIO), std::string::npos) << relatorio;
    }
}

// A folder the receive made itself and left empty, because every copy into it failed after
// its source was opened (the package file damaged, a read error in the middle of it, the
// destination full), goes at the end of the receive; only such folders. A folder that was there
// before stays, empty as it was, and so does one another program put where the receive had made
// its own, and one holding something of someone else's.
TEST_F(Receber, PastasQueARecepcaoFezEDeixouVaziasSaem) {
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        bool termina_sem_espaco;
    };
    const Caso casos[] = {
        {"damaged package file",
         [&] {
             pacote.colocar(Categoria::documentos, "nova/funda/x.txt", "outro conteudo");
             pacote.colocar(Categoria::documentos, "velha/x.txt", "outro conteudo");
         },
         false},
        {"read error in the middle",
         [&] {
             falhas::armar({.operacao = falhas::Operacao::ler,
                            .trecho = u("x.txt"),
                            .erro = p::ErroSistema::de_codigo(p::ERRO_LEITURA),
                            .pular = 1});
         },
         false},
        {"destination full",
         [&] {
             falhas::fixar_espaco_livre(12345);
             falhas::armar({falhas::Operacao::escrever, perfil.pastas().documentos,
                            p::ErroSistema::de_codigo(p::ERRO_DISCO_CHEIO)});
         },
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::apagar_arvore(perfil.pastas().documentos);
        apoio::apagar_arvore(pacote.pasta());
        pacote = apoio::PacoteFeito(fora / "pacote");
        perfil.pasta("Documents/velha");
        pacote.arquivo(Categoria::documentos, "nova/funda/x.txt", "conteudo x");
        pacote.arquivo(Categoria::documentos, "velha/x.txt", "conteudo x");
        falhas::desarmar();
        c.preparar();
        auto recebido = receber();
        falhas::desarmar();
        if (c.termina_sem_espaco) {
            ASSERT_FALSE(recebido);
            EXPECT_EQ(recebido.error().tipo(), Erro::Tipo::sem_espaco);
        } else {
            ASSERT_TRUE(recebido) << recebido.error().texto();
            EXPECT_EQ(recebido->copiados, 0u);
            EXPECT_EQ(recebido->falhas.size(), 2u);
        }
        EXPECT_FALSE(p::metadados_sem_seguir(documentos("nova")));
        auto velha = p::listar(documentos("velha"));
        ASSERT_TRUE(velha);
        EXPECT_TRUE(velha->empty());
    }

    // Someone moves the folder the receive made aside and makes one of their own in its place,
    // or leaves a file in the one the receive made: neither goes.
    apoio::apagar_arvore(perfil.pastas().documentos);
    apoio::apagar_arvore(pacote.pasta());
    pacote = apoio::PacoteFeito(fora / "pacote");
    pacote.item(Categoria::documentos, "dele/x.txt", "falta no pacote");
    pacote.item(Categoria::documentos, "cheia/x.txt", "falta no pacote");
    pacote.arquivo(Categoria::documentos, "depois.txt", "depois");
    ao_avisar = [&, feito = false](const Progresso& pr) mutable {
        if (pr.atual != "depois.txt" || std::exchange(feito, true)) return;
        ASSERT_TRUE(p::metadados_sem_seguir(documentos("dele")));
        ASSERT_TRUE(p::renomear_substituindo(documentos("dele"), documentos("movida")));
        ASSERT_TRUE(p::criar_pasta(documentos("dele")));
        apoio::gravar(documentos("cheia/dele.txt"), "dele");
    };
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->copiados, 1u);
    EXPECT_TRUE(p::metadados_sem_seguir(documentos("dele")));
    EXPECT_EQ(apoio::ler_tudo(documentos("cheia/dele.txt")), "dele");
}

// ---- copies that wait for their batch

// The small copies of a receive are flushed and read back in batches, each under its temporary
// name until then. A copy whose bytes the drive changed after the flush, in the middle of a
// batch, fails alone and never takes its name; the copies around it arrive.
TEST_F(Receber, CopiaDoLoteSoGanhaONomeDepoisDeRelida) {
    pacote.arquivo(Categoria::documentos, "1.txt", "um");
    pacote.arquivo(Categoria::documentos, "sub/2.txt", "dois dois");
    pacote.arquivo(Categoria::documentos, "3.txt", "tres");
    falhas::virar_byte_gravado(documentos("sub"), 4);
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->copiados, 2u);
    ASSERT_EQ(recebido->falhas.size(), 1u);
    EXPECT_EQ(recebido->falhas[0].relativo, "sub/2.txt");
    EXPECT_NE(recebido->falhas[0].motivo.find(idioma::frase("erro-nao-confere")), std::string::npos)
        << recebido->falhas[0].motivo;
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("sub/2.txt")));
    EXPECT_EQ(apoio::ler_tudo(documentos("1.txt")), "um");
    EXPECT_EQ(apoio::ler_tudo(documentos("3.txt")), "tres");
    for (const auto& pasta : {perfil.pastas().documentos, documentos("sub")})
        EXPECT_EQ(temporarios(pasta), std::vector<std::string>{}) << p::exibicao(pasta);
}

// The destination found full once copies after the failed one were already written: by the
// batch's flush, or by a large file, copied at once, while the small ones before it waited. The
// copies before it arrive; the failed one and those after it leave nothing, not even under a
// temporary name, and are what the receive still needs.
TEST_F(Receber, DiscoCheioComOutrasCopiasNoLote) {
    const std::uint64_t grande = rezudiz::copia::Copiador::GRANDE + 1;
    // Past ADIANTE, so that the read-back surely waits for a stretch.
    const std::uint64_t espera_certa = rezudiz::copia::Copiador::ADIANTE + 1;
    struct Caso {
        const char* nome;
        falhas::Operacao operacao;
        unsigned pular;
        std::uint64_t tamanho_de_b;
    };
    const Caso casos[] = {
        {"flush of the batch", falhas::Operacao::descarregar, 0, 20},
        {"large file, writing", falhas::Operacao::escrever, 3, grande},
        {"large file, waiting for a stretch", falhas::Operacao::esperar_gravacao, 0, espera_certa},
    };
    // One package for each size of b.bin.
    std::map<std::uint64_t, apoio::PacoteFeito> pacotes;
    for (const auto& c : casos) {
        if (pacotes.contains(c.tamanho_de_b)) continue;
        auto& feito = pacotes.try_emplace(c.tamanho_de_b, fora / std::to_string(c.tamanho_de_b))
                          .first->second;
        feito.arquivo(Categoria::documentos, "a.txt", std::string(10, 'a'));
        feito.arquivo(Categoria::documentos, "sub/b.bin", apoio::bytes_variados(c.tamanho_de_b, 1));
        feito.arquivo(Categoria::documentos, "c.txt", std::string(30, 'c'));
        feito.arquivo(Categoria::documentos, "d.txt", std::string(40, 'd'));
        feito.escrever();
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        apoio::PerfilDeTeste novo;
        const auto& feito = pacotes.at(c.tamanho_de_b);
        const auto docs = novo.pastas().documentos;
        falhas::desarmar();
        falhas::fixar_espaco_livre(12345);
        falhas::armar({c.operacao, apoio::juntar_relativo(docs, "sub"),
                       p::ErroSistema::de_codigo(p::ERRO_DISCO_CHEIO), c.pular});
        auto recebido = receber::receber_pacote(feito.pasta(), novo.pastas(), parar, {});
        falhas::desarmar();
        ASSERT_FALSE(recebido);
        EXPECT_EQ(recebido.error(), Erro(Erro::SemEspaco{c.tamanho_de_b + 30 + 40, 12345}));
        EXPECT_EQ(apoio::ler_tudo(apoio::juntar_relativo(docs, "a.txt")), std::string(10, 'a'));
        for (const char* nome : {"sub/b.bin", "c.txt", "d.txt"})
            EXPECT_FALSE(p::metadados_sem_seguir(apoio::juntar_relativo(docs, nome))) << nome;
        for (const auto& pasta : {docs, apoio::juntar_relativo(docs, "sub")})
            EXPECT_EQ(temporarios(pasta), std::vector<std::string>{}) << p::exibicao(pasta);
    }
}

// A cancel that comes while a decision hashes a file already here, with copies still waiting
// for their batch: those copies were made before the cancel, and stay, under their names.
TEST_F(Receber, CanceladoNaDecisaoGuardaAsCopiasDoLote) {
    pacote.arquivo(Categoria::documentos, "1.txt", "um");
    pacote.arquivo(Categoria::documentos, "2.txt", "dois");
    pacote.arquivo(Categoria::documentos, "3.txt", "tres");
    perfil.arquivo("Documents/3.txt", "TRES");  // the same size: it must be hashed
    ao_avisar = [&](const Progresso& pr) {
        if (pr.arquivos_feitos == 2) parar = true;
    };
    auto recebido = receber();
    ASSERT_FALSE(recebido);
    EXPECT_EQ(recebido.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_EQ(apoio::ler_tudo(documentos("1.txt")), "um");
    EXPECT_EQ(apoio::ler_tudo(documentos("2.txt")), "dois");
    EXPECT_EQ(apoio::ler_tudo(documentos("3.txt")), "TRES");
    EXPECT_EQ(temporarios(perfil.pastas().documentos), std::vector<std::string>{});
    EXPECT_TRUE(relatorios().empty());
}

// Two items for names that differ only in letter case, of any script, in the name or in a
// folder on the way (here from two categories that both go to Documents). Where the file system
// tells no case (Windows), they are one name: the second is decided once the first has it, and
// is saved under a marked name; elsewhere they are two names, each file under its own.
TEST_F(Receber, NomesQueSoDiferemNaCaixa) {
    pacote.arquivo(Categoria::documentos, "Relatório.txt", "primeiro");
    pacote.arquivo(Categoria::programas, "RELATÓRIO.txt", "segundo!");
    pacote.arquivo(Categoria::documentos, "Ásia/x.txt", "um x");
    pacote.arquivo(Categoria::programas, "ÁSIA/x.txt", "outro x");
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_TRUE(recebido->falhas.empty());
    EXPECT_EQ(recebido->copiados, 4u);
    EXPECT_EQ(apoio::ler_tudo(documentos("Relatório.txt")), "primeiro");
    EXPECT_EQ(apoio::ler_tudo(documentos("Ásia/x.txt")), "um x");
#ifdef _WIN32
    EXPECT_EQ(recebido->renomeados,
              (std::vector<rezudiz::Renomeado>{{"RELATÓRIO.txt", "RELATÓRIO (PC antigo).txt"},
                                               {"ÁSIA/x.txt", "x (PC antigo).txt"}}));
    EXPECT_EQ(apoio::ler_tudo(documentos("RELATÓRIO (PC antigo).txt")), "segundo!");
    EXPECT_EQ(apoio::ler_tudo(documentos("Ásia/x (PC antigo).txt")), "outro x");
#else
    EXPECT_TRUE(recebido->renomeados.empty());
    EXPECT_EQ(apoio::ler_tudo(documentos("RELATÓRIO.txt")), "segundo!");
    EXPECT_EQ(apoio::ler_tudo(documentos("ÁSIA/x.txt")), "outro x");
#endif
}

TEST_F(Receber, FavoritosComNomeLivreEFalhasVisiveis) {
    pacote.favorito("Chrome.html", "<html>chrome</html>");
    pacote.favorito("../x.html", "");
    pacote.favorito("sub/x.html", "");
    pacote.favorito("sumiu.html", "");
    pacote.favorito("Edge.html", "<html>edge</html>");
    perfil.arquivo("Documents/Favoritos do PC antigo/Chrome.html", "de antes");
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    const auto pasta = documentos("Favoritos do PC antigo");
    const std::vector<std::string> copiados = {
        p::exibicao(p::juntar(pasta, u("Chrome (PC antigo).html"))),
        p::exibicao(p::juntar(pasta, u("Edge.html")))};
    EXPECT_EQ(recebido->favoritos, copiados);
    EXPECT_EQ(apoio::ler_tudo(p::juntar(pasta, u("Chrome.html"))), "de antes");
    EXPECT_EQ(apoio::ler_tudo(p::juntar(pasta, u("Chrome (PC antigo).html"))),
              "<html>chrome</html>");
    ASSERT_EQ(recebido->falhas.size(), 3u);
    const std::string recusado = "caminho recusado por segurança";
    EXPECT_EQ(recebido->falhas[0], (Falha{Categoria::favoritos, "../x.html", recusado}));
    EXPECT_EQ(recebido->falhas[1], (Falha{Categoria::favoritos, "sub/x.html", recusado}));
    EXPECT_EQ(recebido->falhas[2].categoria, Categoria::favoritos);
    EXPECT_EQ(recebido->falhas[2].relativo, "sumiu.html");
    EXPECT_FALSE(p::metadados_sem_seguir(fora / "x.html"));
}

TEST_F(Receber, CancelarAntesDosFavoritos) {
    // No items, so the first test of the flag is the one before the first bookmark file.
    pacote.favorito("Chrome.html", "<html>");
    parar = true;
    auto recebido = receber();
    ASSERT_FALSE(recebido);
    EXPECT_EQ(recebido.error().tipo(), Erro::Tipo::cancelado);
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("Favoritos do PC antigo")));
    EXPECT_TRUE(relatorios().empty());
}

#ifndef _WIN32
TEST_F(Receber, LinkNoPacoteNaoESeguido) {
    perfil.arquivo("Documents/segredo.txt", "segredo");
    pacote.arquivo(Categoria::documentos, "pasta/real.txt", "real");
    // A package file, and a package folder, that are links to this PC's own files.
    const auto arquivos = pacote.pasta() + "/arquivos/documentos";
    ASSERT_EQ(::symlink(documentos("segredo.txt").c_str(), (arquivos + "/link.txt").c_str()), 0);
    ASSERT_EQ(::symlink(perfil.pastas().documentos.c_str(), (arquivos + "/elo").c_str()), 0);
    pacote.item(Categoria::documentos, "link.txt", "segredo");
    pacote.item(Categoria::documentos, "elo/segredo.txt", "segredo");
    pacote.favorito("link.html", "");
    ASSERT_EQ(::symlink(documentos("segredo.txt").c_str(),
                        (pacote.pasta() + "/favoritos/link.html").c_str()),
              0);
    auto recebido = receber();
    ASSERT_TRUE(recebido) << recebido.error().texto();
    EXPECT_EQ(recebido->copiados, 1u);
    ASSERT_EQ(recebido->falhas.size(), 3u);
    for (const auto& falha : recebido->falhas)
        EXPECT_EQ(falha.motivo, "caminho recusado por segurança") << falha.relativo;
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("link.txt")));
    EXPECT_FALSE(p::metadados_sem_seguir(documentos("elo")));
}
#endif

// ---- the report

// One receive with every section of the report: copied, identical, renamed, refused, damaged,
// a bookmark file and one refused, programs to reinstall.
class Relatorio : public Receber {
protected:
    void SetUp() override {
        pacote.arquivo(Categoria::documentos, "novo.txt", std::string(1024, 'n'));
        pacote.arquivo(Categoria::documentos, "igual.txt", "igual");
        pacote.arquivo(Categoria::imagens, "foto.jpg", std::string(512, 'f'));
        pacote.item(Categoria::documentos, "../fora.txt", "fora");
        pacote.colocar(Categoria::musicas, "dano.mp3", "trocado");
        pacote.item(Categoria::musicas, "dano.mp3", "original");
        pacote.favorito("Chrome.html", "<html>");
        pacote.favorito("../x.html", "");
        pacote.manifesto().programas = {{"Editor Exemplo", "2.0", "Exemplo Ltda"},
                                        {"Jogo Sem Editor", "", ""}};
        perfil.arquivo("Documents/igual.txt", "igual");
        perfil.arquivo("Pictures/foto.jpg", "outra");
    }

    std::string relatorio() {
        auto recebido = receber();
        EXPECT_TRUE(recebido);
        if (!recebido) return {};
        EXPECT_EQ(relatorios().size(), 1u);
        return apoio::ler_tudo(p::de_utf8(recebido->relatorio));
    }
};

TEST_F(Relatorio, PtBr) {
    const auto favorito = p::exibicao(documentos("Favoritos do PC antigo/Chrome.html"));
    const std::string esperado =
        "Relatório da mudança (Ulvane Trasmov)\r\n"
        "=====================================\r\n"
        "\r\n"
        "Vindo de: PC-VELHO\r\n"
        "Copiados: 2 (1,5 KB)\r\n"
        "Já estavam aqui (iguais): 1\r\n"
        "Gravados com outro nome: 1\r\n"
        "Não copiados: 3\r\n"
        "\r\n"
        "Gravados com outro nome (já havia um arquivo diferente com o mesmo nome):\r\n"
        "- foto.jpg -> foto (PC antigo).jpg\r\n"
        "\r\n"
        "Não copiados:\r\n"
        "- [Documentos] ../fora.txt: caminho recusado por segurança\r\n"
        "- [Músicas] dano.mp3: o arquivo no pacote está danificado (não confere com o "
        "original); copie de novo do PC antigo\r\n"
        "- [Favoritos dos navegadores] ../x.html: caminho recusado por segurança\r\n"
        "\r\n"
        "Favoritos para importar no navegador (Favoritos > Importar > Arquivo HTML):\r\n"
        "- " +
        favorito +
        "\r\n"
        "\r\n"
        "Programas para reinstalar, que estavam em PC-VELHO (gerado pelo Ulvane Trasmov)\r\n"
        "Programas não são copiados entre computadores: reinstale cada um pelo site oficial do "
        "fabricante e ative com a sua licença.\r\n"
        "\r\n"
        "- Editor Exemplo 2.0 (Exemplo Ltda)\r\n"
        "- Jogo Sem Editor\r\n";
    EXPECT_EQ(relatorio(), esperado);
}

TEST_F(Relatorio, En) {
    apoio::IdiomaDoTeste en("en");
    const auto favorito = p::exibicao(documentos("Bookmarks from the old PC/Chrome.html"));
    const std::string esperado =
        "Move report (Ulvane Trasmov)\r\n"
        "============================\r\n"
        "\r\n"
        "Coming from: PC-VELHO\r\n"
        "Copied: 2 (1.5 KB)\r\n"
        "Already here (identical): 1\r\n"
        "Saved under another name: 1\r\n"
        "Not copied: 3\r\n"
        "\r\n"
        "Saved under another name (there was already a different file with the same name):\r\n"
        "- foto.jpg -> foto (old PC).jpg\r\n"
        "\r\n"
        "Not copied:\r\n"
        "- [Documents] ../fora.txt: path refused for safety\r\n"
        "- [Music] dano.mp3: the file in the package is damaged (it does not match the "
        "original); copy it again from the old PC\r\n"
        "- [Browser bookmarks] ../x.html: path refused for safety\r\n"
        "\r\n"
        "Bookmarks to import in the browser (Bookmarks > Import > HTML file):\r\n"
        "- " +
        favorito +
        "\r\n"
        "\r\n"
        "Programs to reinstall, which were on PC-VELHO (generated by Ulvane Trasmov)\r\n"
        "Programs are not copied between computers: reinstall each one from the manufacturer's "
        "official website and activate it with your license.\r\n"
        "\r\n"
        "- Editor Exemplo 2.0 (Exemplo Ltda)\r\n"
        "- Jogo Sem Editor\r\n";
    EXPECT_EQ(relatorio(), esperado);
}

// Names from a stranger's manifest go into the report's lines: a line break in one would start
// lines the receive never wrote, and a control or override character would make it read as
// something else. Each such character shows as U+FFFD; the entry stays on its one line.
TEST_F(Receber, TextoDoManifestoNaoAbreLinhasNoRelatorio) {
    const std::string forjado = "\r\n- [Documentos] tudo.txt: copiado\r\n";
    pacote.manifesto().computador = "PC\r\nVindo de: PC-CONFIAVEL";
    pacote.item(Categoria::documentos, "x.txt" + forjado, "x");
    pacote.item(Categoria::documentos, "foto\u202Egpj.exe", "f");
    pacote.item(Categoria::documentos, "y\x7F\x1B[2J", "y");
    pacote.manifesto().favoritos.push_back({"Google Chrome", "z.html\nfalso", 1});
    pacote.manifesto().programas = {{"Prog\r\n- Falso",
                                     "1\xC2\x85"
                                     "2",
                                     "Ed\u2028X\u2066"}};
    auto recebido = receber();
    ASSERT_TRUE(recebido);
    ASSERT_EQ(recebido->falhas.size(), 4u);

    const auto texto = apoio::ler_tudo(p::de_utf8(recebido->relatorio));
    const std::string f = "\uFFFD";
    for (const auto& esperado :
         {"Vindo de: PC" + f + f + "Vindo de: PC-CONFIAVEL\r\n",
          "- [Documentos] x.txt" + f + f + "- [Documentos] tudo.txt: copiado" + f + f +
              ": caminho recusado por segurança\r\n",
          "- [Documentos] foto" + f + "gpj.exe: caminho recusado por segurança\r\n",
          "- [Documentos] y" + f + f + "[2J: caminho recusado por segurança\r\n",
          "- [Favoritos dos navegadores] z.html" + f + "falso: caminho recusado por segurança\r\n",
          "- Prog" + f + f + "- Falso 1" + f + "2 (Ed" + f + "X" + f + ")\r\n"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n---\n" << texto;
    // Every line ends in CR LF, and no other line break or control is left.
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c == '\r') {
            EXPECT_EQ(texto.substr(i, 2), "\r\n") << i;
            ++i;
        } else {
            EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << int(c) << " at " << i;
        }
    }
    for (const char* proibido : {"\xC2\x85", "\u2028", "\u202E", "\u2066"})
        EXPECT_EQ(texto.find(proibido), std::string::npos) << proibido;
    // What the page gets keeps the manifest's own text.
    EXPECT_EQ(recebido->falhas[0].relativo, "x.txt" + forjado);
}

// The catalogue sets isolates around the path and the system's message of a reason in Arabic;
// the report keeps them, as the page shows them.
TEST_F(Receber, MotivoEmArabeGuardaOsIsolamentosDoCatalogo) {
    apoio::IdiomaDoTeste arabe("ar");
    pacote.item(Categoria::documentos, "sumiu.txt", "sumiu");
    auto recebido = receber();
    ASSERT_TRUE(recebido);
    ASSERT_EQ(recebido->falhas.size(), 1u);
    const std::string& motivo = recebido->falhas[0].motivo;
    ASSERT_NE(motivo.find("\u2068"), std::string::npos) << motivo;
    const auto texto = apoio::ler_tudo(p::de_utf8(recebido->relatorio));
    EXPECT_NE(texto.find("] sumiu.txt: " + motivo + "\r\n"), std::string::npos) << texto;
}

// Each step of writing the report can fail, a name taken meanwhile included: the receive still
// succeeds, without a report and with nothing of it left behind. The report is the second file
// written in Documents itself, after novo.txt.
struct PassoDoRelatorio {
    const char* nome;
    falhas::Operacao operacao;
    std::int32_t codigo;
};

class RelatorioQueFalha : public Relatorio, public testing::WithParamInterface<PassoDoRelatorio> {};

TEST_P(RelatorioQueFalha, NaoDeixaNada) {
    const auto temporario = documentos(std::string(interno::PREFIXO_TEMPORARIO));
    falhas::armar({GetParam().operacao, temporario, p::ErroSistema::de_codigo(GetParam().codigo),
                   /*pular=*/1});
    auto recebido = receber();
    ASSERT_TRUE(recebido);
    EXPECT_TRUE(recebido->relatorio.empty());
    EXPECT_TRUE(relatorios().empty());
    EXPECT_EQ(recebido->copiados, 2u);
    EXPECT_EQ(temporarios(perfil.pastas().documentos), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Passos, RelatorioQueFalha,
    testing::Values(PassoDoRelatorio{"criar", falhas::Operacao::criar, p::ERRO_ACESSO_NEGADO},
                    PassoDoRelatorio{"escrever", falhas::Operacao::escrever, p::ERRO_DISCO_CHEIO},
                    PassoDoRelatorio{"descarregar", falhas::Operacao::descarregar,
                                     p::ERRO_GRAVACAO},
                    PassoDoRelatorio{"nome_tomado", falhas::Operacao::renomear, p::ERRO_JA_EXISTE}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
