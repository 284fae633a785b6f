/*
 * Checks the exact texts an Erro gives in two languages and the conversions that build one from
 * system and JSON failures. The current language is shared by the whole process, so the tests that
 * change it run on a fixture that puts it back. texto() builds its sentence at the time of the
 * call, in the language current then, while the paths and messages held in the error stay as they
 * were given. The remaining tests build errors through the de_ functions and read back type, path
 * and message, or pin the system sentences through texto_do_erro.
 */
#include "rezudiz/erro.hpp"

#include <gtest/gtest.h>

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"

namespace p = rezudiz::plataforma;
using rezudiz::Erro;
namespace idioma = rezudiz::idioma;

namespace {

// The destructor also runs when a test stops early at a failed ASSERT, so a later test never
// inherits "en" from one that uses this fixture.
class NoIdioma : public ::testing::Test {
protected:
    ~NoIdioma() override { idioma::trocar_idioma("pt-BR"); }
};

struct CasoTexto {
    Erro erro;
    const char* nome;
    const char* pt_br;
    const char* en;
};

TEST_F(NoIdioma, TextoDeCadaTipoEmPtBrEEn) {
    // Sizes go by powers of 1024 and the number format follows the language: 1610612736 is 1.5 *
    // 1024^3, so it prints "1,5 GB" in pt-BR and "1.5 GB" in en. 1023 is still below the first
    // unit and prints as whole bytes with a thousands mark.
    const CasoTexto casos[] = {
        {Erro::Cancelado{}, "cancelado", "cancelado; nada foi apagado nem substituído",
         "canceled; nothing was deleted or replaced"},
        {Erro::NaoExiste{"C:\\x"}, "nao_existe", "não encontrado: C:\\x", "not found: C:\\x"},
        // An empty path is passed on empty.
        {Erro::Leitura{"", "m"}, "leitura", "não foi possível ler : m", "could not read : m"},
        {Erro::Gravacao{"E:\\p\\a.txt", "disco cheio"}, "gravacao",
         "não foi possível gravar E:\\p\\a.txt: disco cheio",
         "could not write E:\\p\\a.txt: disco cheio"},
        {Erro::DestinoDentroDaOrigem{"C:\\U\\Documents"}, "destino_dentro_da_origem",
         "o destino C:\\U\\Documents fica dentro de uma pasta que vai ser copiada; escolha um "
         "disco externo ou outra pasta",
         "the destination C:\\U\\Documents is inside a folder that will be copied; choose an "
         "external drive or another folder"},
        {Erro::SemEspaco{1610612736, 1048576}, "sem_espaco",
         "falta espaço no destino: precisa de 1,5 GB e há 1,0 MB livres",
         "not enough space at the destination: 1.5 GB needed and 1.0 MB free"},
        {Erro::SemEspaco{0, 1023}, "sem_espaco",
         "falta espaço no destino: precisa de 0 bytes e há 1.023 bytes livres",
         "not enough space at the destination: 0 bytes needed and 1,023 bytes free"},
        {Erro::PacoteInvalido{"r"}, "pacote_invalido",
         "esta pasta não tem um pacote completo do Ulvane Trasmov: r",
         "this folder does not have a complete Ulvane Trasmov package: r"},
        {Erro::NadaEscolhido{}, "nada_escolhido", "nenhuma categoria escolhida",
         "no category chosen"},
    };
    for (const auto& c : casos) {
        // From the second round on the language is still "en" at this point, so this also shows
        // that the name does not depend on the language.
        EXPECT_EQ(c.erro.nome(), c.nome);
        idioma::trocar_idioma("pt-BR");
        EXPECT_EQ(c.erro.texto(), c.pt_br);
        idioma::trocar_idioma("en");
        EXPECT_EQ(c.erro.texto(), c.en);
    }
}

TEST_F(NoIdioma, PacoteInvalidoGuardaOIdiomaDoMotivo) {
    idioma::trocar_idioma("en");
    // The reason is translated here, while "en" is current, and kept as plain text. Only the
    // sentence around it follows the later switch, so the final text mixes the two languages.
    Erro erro = Erro::PacoteInvalido{idioma::frase("motivo-sem-manifesto")};
    idioma::trocar_idioma("pt-BR");
    EXPECT_EQ(erro.texto(), "esta pasta não tem um pacote completo do Ulvane Trasmov: " +
                                idioma::traduzir("en", "motivo-sem-manifesto"));
    // Were the two translations equal, the check above would pass even if the reason were
    // translated again on reading.
    EXPECT_NE(idioma::traduzir("en", "motivo-sem-manifesto"),
              idioma::traduzir("pt-BR", "motivo-sem-manifesto"));
}

TEST(Erro, CaminhoVaiComoTextoDeExibicao) {
#ifdef _WIN32
    // A low surrogate with no high one before it: not valid UTF-16, though a wide path can hold
    // it.
    p::Caminho ruim = u"C:\\a\xDC01.txt";
#else
    // 0xC3 opens a two-byte UTF-8 sequence, but a full stop follows, so the sequence is broken.
    p::Caminho ruim = "/a\xC3.txt";
#endif
    Erro erro = Erro::de_gravacao(ruim, p::ErroSistema::sem_codigo("failed to write whole buffer"));
    EXPECT_EQ(erro.tipo(), Erro::Tipo::gravacao);
    EXPECT_EQ(erro.caminho(), p::exibicao(ruim));
    // EF BF BD is U+FFFD in UTF-8: the broken unit is replaced and the rest of the name survives.
    EXPECT_NE(erro.caminho().find("\xEF\xBF\xBD.txt"), std::string::npos);
    EXPECT_EQ(erro.mensagem(), "failed to write whole buffer");
}

TEST(Erro, TextoDoErroJson) {
    auto caminho = p::de_utf8("pacote");
    Erro na_escrita = Erro::de_serializacao(caminho, {"disk full (os error 112)", 0, 0});
    EXPECT_EQ(na_escrita.tipo(), Erro::Tipo::gravacao);
    EXPECT_EQ(na_escrita.caminho(), "pacote");
    EXPECT_EQ(na_escrita.mensagem(), "disk full (os error 112)");
    Erro com_lugar = Erro::de_serializacao(caminho, {"key must be a string", 3, 7});
    EXPECT_EQ(com_lugar.mensagem(), "key must be a string at line 3 column 7");
}

TEST(Erro, MensagemDoSistemaTerminaComOCodigo) {
    for (std::int32_t codigo : {p::ERRO_NAO_ENCONTRADO, p::ERRO_ACESSO_NEGADO}) {
        Erro erro = Erro::de_leitura(p::de_utf8("x"), p::ErroSistema::de_codigo(codigo));
        EXPECT_EQ(erro.tipo(), Erro::Tipo::leitura);
        std::string sufixo = " (os error " + std::to_string(codigo) + ")";
        const std::string& m = erro.mensagem();
        // Must stop the test on failure: the index taken below, m.size() - sufixo.size() - 1,
        // would wrap around on a shorter message.
        ASSERT_GT(m.size(), sufixo.size());
        EXPECT_TRUE(m.ends_with(sufixo)) << m;
        // "OS Error" opens the fallback form, used when the system has no sentence for the code;
        // both codes here must have one.
        EXPECT_FALSE(m.starts_with("OS Error")) << m;
        // The system's sentence has no trailing blank or line break before the suffix.
        char antes = m[m.size() - sufixo.size() - 1];
        EXPECT_TRUE(antes != ' ' && antes != '\n' && antes != '\r' && antes != '\t') << m;
    }
    EXPECT_EQ(p::texto_do_erro(p::ErroSistema::sem_codigo("entity not found")), "entity not found");
}

#ifdef _WIN32
TEST(Erro, MensagemDeNtstatusEDeCodigoDesconhecido) {
    // STATUS_ACCESS_DENIED as an HRESULT with the NT facility bit: the message is looked up in
    // NTDLL without that bit, and the suffix keeps the code as it was, sign included. Wine's
    // NTDLL carries no message table, so there the fallback form comes out.
    const std::int32_t nt = static_cast<std::int32_t>(0xD0000022u);
    std::string m = p::texto_do_erro(p::ErroSistema::de_codigo(nt));
    EXPECT_TRUE(m.ends_with(" (os error -805306334)")) << m;
    EXPECT_TRUE(!m.starts_with("OS Error") ||
                m.starts_with("OS Error -805306334 (FormatMessageW() returned error "))
        << m;

    // With the bit cleared, 0x10000005 is error 5, which the system's own table knows: only
    // clearing the bit finds a sentence for it.
    std::string com_bit = p::texto_do_erro(p::ErroSistema::de_codigo(0x10000005));
    EXPECT_FALSE(com_bit.starts_with("OS Error")) << com_bit;
    EXPECT_TRUE(com_bit.ends_with(" (os error 268435461)")) << com_bit;

    // The failure's own code is the one FormatMessageW left: no message for that id (317).
    EXPECT_EQ(p::texto_do_erro(p::ErroSistema::de_codigo(99999)),
              "OS Error 99999 (FormatMessageW() returned error 317) (os error 99999)");
}
#else
TEST(Erro, MensagemDoErrno) {
    EXPECT_EQ(p::texto_do_erro(p::ErroSistema::de_codigo(2)),
              "No such file or directory (os error 2)");
}
#endif

}  // namespace
