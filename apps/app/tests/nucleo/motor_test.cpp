// The real engine behind the long commands, on a throwaway profile: what the page receives.
#include <gtest/gtest.h>

#include "apoio.hpp"
#include "apoio_perfil.hpp"
#include "json/json.hpp"

namespace {

using apoio::chamada;

class Motor : public ::testing::Test {
protected:
    Motor()
        : aplicativo_(std::make_unique<apoio::CanalFalso>(registro_),
                      std::make_unique<apoio::SistemaFalso>(), nucleo::operacoes_do_motor()) {
        ambiente_.definir("COMPUTERNAME", "PC-DE-TESTE");
        ambiente_.definir("HOSTNAME", "PC-DE-TESTE");
    }

    std::string chamar(std::string nome, std::string argumentos = "{}") {
        int numero = ++chamadas_;
        EXPECT_TRUE(nucleo::despachar_comando(
            aplicativo_, chamada(registro_, numero, std::move(nome), std::move(argumentos))));
        return registro_.resposta(numero);
    }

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
    EXPECT_EQ(medicao->objeto().front().chave, "computador");
    EXPECT_EQ(medicao->buscar("computador")->texto(), "PC-DE-TESTE");
    const auto& categorias = medicao->buscar("categorias")->lista();
    ASSERT_EQ(categorias.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(categorias[i].buscar("categoria")->texto(),
                  rezudiz::nome_da_categoria(rezudiz::CATEGORIAS[i]));
    EXPECT_EQ(categorias[1].buscar("arquivos")->sem_sinal(), 2u);
    EXPECT_EQ(categorias[1].buscar("bytes")->sem_sinal(), 8u);
    EXPECT_EQ(categorias[1].buscar("nome")->texto(), "Documentos");
    EXPECT_EQ(categorias[3].buscar("arquivos")->sem_sinal(), 1u);
}

// A package built through the page's command, its progress reaching the host before its answer.
TEST_F(Motor, PrepararConstroiOPacote) {
    perfil_.arquivo("Documents/carta.txt", "12345");
    perfil_.arquivo("Pictures/f\xc3\xb3to 1.jpg", "imagem");
    apoio::PastaTemporaria destino;
    std::string destino_json;
    json::escrever_texto(destino_json, rezudiz::plataforma::exibicao(destino.caminho()));

    auto pronto = chamar(
        "preparar", R"({"categorias":["documentos","imagens"],"destino":)" + destino_json + "}");
    ASSERT_TRUE(pronto.starts_with("ok:")) << pronto;
    auto pacote = json::ler(pronto.substr(3));
    ASSERT_TRUE(pacote);
    EXPECT_EQ(pacote->objeto().front().chave, "pasta");
    EXPECT_EQ(pacote->buscar("arquivos")->sem_sinal(), 2u);
    EXPECT_EQ(pacote->buscar("bytes")->sem_sinal(), 11u);
    EXPECT_TRUE(pacote->buscar("falhas")->lista().empty());
    auto saidas = registro_.saidas();
    ASSERT_GE(saidas.size(), 2u);
    EXPECT_EQ(saidas.front().tipo, apoio::Saida::Tipo::evento);
    EXPECT_TRUE(saidas.front().texto.starts_with(R"(progresso {"etapa":"copiando",)"))
        << saidas.front().texto;
    EXPECT_EQ(saidas.back().tipo, apoio::Saida::Tipo::resposta);

    EXPECT_EQ(chamar("preparar", R"({"categorias":[],"destino":"x"})"),
              R"(erro:{"erro":"nada_escolhido"})");
}

}  // namespace
