// The real engine behind the long commands, on a throwaway profile: what the page receives.
#include <gtest/gtest.h>

#include "apoio.hpp"
#include "apoio_perfil.hpp"
#include "apoio_receber.hpp"
#include "json/json.hpp"

namespace {

using apoio::chamada;

// Runs the commands against the real engine on temporary folders and checks the JSON and files
// that result. A test writes files into perfil_, sends commands with chamar, which waits for each
// answer, and then reads the answer, the recorded events or the disk. The language and computer
// name are fixed so that answers can be compared as literal text. Packages are built by preparar
// and fed back to planejar and receber, so those tests depend on the commands running in that
// order.
class Motor : public ::testing::Test {
protected:
    Motor()
        : aplicativo_(std::make_unique<apoio::CanalFalso>(registro_),
                      std::make_unique<apoio::SistemaFalso>(), nucleo::operacoes_do_motor()) {
        // Windows and other systems keep the name in different variables, so both are set. The
        // application already exists at this point, so the engine has to read the name when a
        // command runs.
        ambiente_.definir("COMPUTERNAME", "PC-DE-TESTE");
        ambiente_.definir("HOSTNAME", "PC-DE-TESTE");
    }

    std::string chamar(std::string nome, std::string argumentos = "{}") {
        int numero = ++chamadas_;
        EXPECT_TRUE(nucleo::despachar_comando(
            aplicativo_, chamada(registro_, numero, std::move(nome), std::move(argumentos))));
        return registro_.resposta(numero);
    }

    // The events that reached the host after the first `desde` outputs.
    std::vector<std::string> eventos_desde(std::size_t desde) {
        std::vector<std::string> eventos;
        auto saidas = registro_.saidas();
        // The starting point counts all outputs, answers included, not only events. Take it from
        // registro_.saidas().size() just before the call of interest.
        for (std::size_t i = desde; i < saidas.size(); ++i)
            if (saidas[i].tipo == apoio::Saida::Tipo::evento) eventos.push_back(saidas[i].texto);
        return eventos;
    }

    // Language, profile and environment are declared before the application, so they are in place
    // when it is built and are undone only after it is gone.
    apoio::IdiomaDoTeste idioma_{"pt-BR"};
    apoio::PerfilDeTeste perfil_;
    apoio::Ambiente ambiente_;
    apoio::Registro registro_;
    nucleo::Aplicativo aplicativo_;
    int chamadas_ = 0;
};

TEST_F(Motor, AnalisarMedeOPerfil) {
    perfil_.arquivo("Documents/carta.txt", "12345");
    perfil_.arquivo("Documents/sub/nota.txt", "abc");
    perfil_.arquivo("Music/a.mp3", "x");
    auto resposta = chamar("analisar");
    ASSERT_TRUE(resposta.starts_with("ok:")) << resposta;
    auto medicao = json::ler(resposta.substr(3));
    ASSERT_TRUE(medicao && medicao->e_objeto()) << resposta;
    // The position is checked as well as the value: the key order is part of what the page
    // receives.
    EXPECT_EQ(medicao->objeto().front().chave, "computador");
    EXPECT_EQ(medicao->buscar("computador")->texto(), "PC-DE-TESTE");
    const auto& categorias = medicao->buscar("categorias")->lista();
    ASSERT_EQ(categorias.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(categorias[i].buscar("categoria")->texto(),
                  rezudiz::nome_da_categoria(rezudiz::CATEGORIAS[i]));
    // The subfolder counts too: carta.txt has 5 bytes and sub/nota.txt has 3, which makes 2 files
    // and 8 bytes.
    EXPECT_EQ(categorias[1].buscar("arquivos")->sem_sinal(), 2u);
    EXPECT_EQ(categorias[1].buscar("bytes")->sem_sinal(), 8u);
    // This is the translated name, which is why the fixture fixes the language to pt-BR.
    EXPECT_EQ(categorias[1].buscar("nome")->texto(), "Documentos");
    EXPECT_EQ(categorias[3].buscar("arquivos")->sem_sinal(), 1u);
}

// A package built through the page's command, its progress reaching the host before its answer.
TEST_F(Motor, PrepararConstroiOPacote) {
    perfil_.arquivo("Documents/carta.txt", "12345");
    perfil_.arquivo("Pictures/f\xc3\xb3to 1.jpg", "imagem");
    apoio::PastaTemporaria destino;
    std::string destino_json;
    // A Windows path contains backslashes, which must be escaped before it can go into the JSON
    // arguments.
    json::escrever_texto(destino_json, rezudiz::plataforma::exibicao(destino.caminho()));

    auto pronto = chamar(
        "preparar", R"({"categorias":["documentos","imagens"],"destino":)" + destino_json + "}");
    ASSERT_TRUE(pronto.starts_with("ok:")) << pronto;
    auto pacote = json::ler(pronto.substr(3));
    ASSERT_TRUE(pacote);
    EXPECT_EQ(pacote->objeto().front().chave, "pasta");
    EXPECT_EQ(pacote->buscar("arquivos")->sem_sinal(), 2u);
    // 5 bytes of text plus 6 of "imagem".
    EXPECT_EQ(pacote->buscar("bytes")->sem_sinal(), 11u);
    EXPECT_TRUE(pacote->buscar("falhas")->lista().empty());
    auto saidas = registro_.saidas();
    ASSERT_GE(saidas.size(), 2u);
    EXPECT_EQ(saidas.front().tipo, apoio::Saida::Tipo::evento);
    EXPECT_TRUE(saidas.front().texto.starts_with(R"(progresso {"etapa":"copiando",)"))
        << saidas.front().texto;
    EXPECT_EQ(saidas.back().tipo, apoio::Saida::Tipo::resposta);

    // The categories are refused before the destination matters: "x" is no prepared folder, yet
    // the error is about the empty choice.
    EXPECT_EQ(chamar("preparar", R"({"categorias":[],"destino":"x"})"),
              R"(erro:{"erro":"nada_escolhido"})");
}

// A package built through `preparar` on one throwaway profile, then planned and received into a
// second one that already holds a different file under one of its names: the page's JSON answers
// byte for byte, the progress of the receive, and the files that arrived.
TEST_F(Motor, PlanejarEReceberNoutroPerfil) {
    perfil_.arquivo("Documents/carta.txt", "12345");
    perfil_.arquivo("Pictures/f\xc3\xb3to 1.jpg", "imagem");
    apoio::PastaTemporaria destino;
    auto pronto =
        chamar("preparar",
               R"({"categorias":["documentos","imagens"],"destino":)" +
                   json::texto_em_json(rezudiz::plataforma::exibicao(destino.caminho())) + "}");
    ASSERT_TRUE(pronto.starts_with("ok:")) << pronto;
    // The engine names the package folder, so the test takes its path from the answer.
    const auto pasta = json::ler(pronto.substr(3))->buscar("pasta")->texto();
    const std::string pacote = R"({"pacote":)" + json::texto_em_json(pasta) + "}";

    // This has to come after preparar, which would otherwise read its files from the new, empty
    // profile.
    apoio::PerfilDeTeste novo;  // ULVANE_TRASMOV_PERFIL now names the new PC's profile
    // Same name but other contents, which forces the engine to pick a second name. Equal contents
    // would be counted under iguais.
    novo.arquivo("Documents/carta.txt", "outra carta");

    auto plano = chamar("planejar", pacote);
    ASSERT_TRUE(plano.starts_with("ok:")) << plano;
    auto ensaio = json::ler(plano.substr(3));
    ASSERT_TRUE(ensaio) << plano;
    // The creation time differs on each run, so it is taken from the answer and put into the
    // expected text; everything else is compared literally.
    const auto criado_em = std::to_string(ensaio->buscar("criado_em")->sem_sinal());
    // The photo is the one new file and the letter the one renamed. Both will be copied, so bytes
    // is 5 + 6 = 11.
    EXPECT_EQ(plano, R"(ok:{"computador":"PC-DE-TESTE","criado_em":)" + criado_em +
                         R"(,"passos":[)"
                         R"({"categoria":"documentos","relativo":"carta.txt","tamanho":5,)"
                         R"("acao":{"tipo":"outro_nome","nome":"carta (PC antigo).txt"}},)"
                         R"({"categoria":"imagens","relativo":")"
                         "f\xc3\xb3to 1.jpg"
                         R"(","tamanho":6,)"
                         R"("acao":{"tipo":"copiar"}}],)"
                         R"("novos":1,"iguais":0,"outro_nome":1,"bytes":11,"inseguros":0,)"
                         R"("favoritos":[],"firefox":false,"programas_faltando":[],)"
                         R"("programas_instalados":0})");

    // Events from the earlier preparar are already recorded, so the position is saved to leave
    // them out.
    const auto antes = registro_.saidas().size();
    auto recebido = chamar("receber", pacote);
    ASSERT_TRUE(recebido.starts_with("ok:")) << recebido;
    auto recebimento = json::ler(recebido.substr(3));
    ASSERT_TRUE(recebimento) << recebido;
    const auto relatorio = recebimento->buscar("relatorio")->texto();
    // The renamed letter counts among the two copied files and is listed under renomeados as well.
    // The report path is read from the answer because it belongs to a temporary folder.
    EXPECT_EQ(recebido,
              R"(ok:{"copiados":2,"iguais":0,)"
              R"("renomeados":[{"relativo":"carta.txt","novo_nome":"carta (PC antigo).txt"}],)"
              R"("bytes":11,"falhas":[],"favoritos":[],"programas_faltando":[],)"
              R"("relatorio":)" +
                  json::texto_em_json(relatorio) + "}");
    const auto eventos = eventos_desde(antes);
    ASSERT_FALSE(eventos.empty());
    // The first event goes out before anything is copied: 0 of 2 files and 0 of 11 bytes. Later
    // events depend on elapsed time, so their number is not checked.
    EXPECT_EQ(eventos.front(),
              R"(progresso {"etapa":"copiando","arquivos_feitos":0,"arquivos_total":2,)"
              R"("bytes_feitos":0,"bytes_total":11,"atual":"carta.txt"})");

    // The letter that was already on the new PC must survive unchanged, with the old one beside
    // it.
    EXPECT_EQ(apoio::ler_tudo(novo.caminho("Documents/carta.txt")), "outra carta");
    EXPECT_EQ(apoio::ler_tudo(novo.caminho("Documents/carta (PC antigo).txt")), "12345");
    EXPECT_EQ(apoio::ler_tudo(novo.caminho("Pictures/f\xc3\xb3to 1.jpg")), "imagem");
    const auto no_relatorio = rezudiz::plataforma::de_utf8(relatorio);
    EXPECT_EQ(rezudiz::plataforma::pasta_mae(no_relatorio), novo.pastas().documentos);
    EXPECT_NE(apoio::ler_tudo(no_relatorio).find("carta.txt -> carta (PC antigo).txt\r\n"),
              std::string::npos);

    // Received once more: everything is already there.
    auto de_novo = chamar("receber", pacote);
    // The second run must recognise the letter under the name it was given before. Otherwise it
    // would make a third copy and report a new rename.
    ASSERT_TRUE(de_novo.starts_with(R"(ok:{"copiados":0,"iguais":2,"renomeados":[],"bytes":0,)"))
        << de_novo;
}

// A folder that is not a package: the error object the page shows.
TEST_F(Motor, PlanejarRecusaPastaQueNaoEPacote) {
    // The folder exists and has a file in it, so the refusal comes from the missing rezudiz.json
    // and not from a bad path.
    perfil_.arquivo("Documents/carta.txt", "12345");
    const std::string pasta =
        R"({"pacote":)" +
        json::texto_em_json(rezudiz::plataforma::exibicao(perfil_.caminho("Documents"))) + "}";
    EXPECT_EQ(chamar("planejar", pasta),
              R"(erro:{"erro":"pacote_invalido","motivo":"falta o arquivo rezudiz.json"})");
    // receber makes the same check by itself and does not rely on planejar having been called.
    EXPECT_EQ(chamar("receber", pasta),
              R"(erro:{"erro":"pacote_invalido","motivo":"falta o arquivo rezudiz.json"})");
    // Counting from 0 covers both calls: a refused package must fail before any progress is
    // announced.
    EXPECT_TRUE(eventos_desde(0).empty());
}

}  // namespace
