// Start-up: the language tag from the environment or the system's list, the 8 MiB start-up
// thread, and the report texts of a failed start.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "apoio_plataforma.hpp"
#include "nucleo/inicio.hpp"
#include "rezudiz/idioma.hpp"

namespace {

std::vector<std::string> lista_pt_pt() { return {"pt-PT", "en-US"}; }
std::vector<std::string> lista_vazia() { return {}; }

TEST(IdiomaInicial, VariavelQueNaoEstaEmBrancoGanhaDaLista) {
    struct Caso {
        std::optional<std::string> variavel;
        std::vector<std::string> (*lista)();
        std::string tag;
        std::string_view codigo;
    };
    const std::vector<Caso> casos = {
        {"  fr-CA  ", lista_pt_pt, "  fr-CA  ", "fr"},
        {"xx", lista_pt_pt, "xx", "en"},
        {"", lista_pt_pt, "pt-PT", "pt-PT"},
        {" \t\r\n\xc2\xa0\xe3\x80\x80\xe2\x80\xa8", lista_pt_pt, "pt-PT", "pt-PT"},
        {std::nullopt, lista_pt_pt, "pt-PT", "pt-PT"},
        {std::nullopt, lista_vazia, "", "pt-BR"},
        {"\xe2\x80\x8b", lista_vazia, "\xe2\x80\x8b", "en"},  // U+200B is not White_Space
    };
    for (const auto& c : casos) {
        apoio::Ambiente ambiente;
        if (c.variavel)
            ambiente.definir("ULVANE_TRASMOV_IDIOMA", apoio::u(*c.variavel));
        else
            ambiente.definir("ULVANE_TRASMOV_IDIOMA", std::nullopt);
        auto tag = nucleo::idioma_inicial(c.lista);
        EXPECT_EQ(tag, c.tag) << c.variavel.value_or("(unset)");
        EXPECT_EQ(rezudiz::idioma::escolher_idioma(tag), c.codigo);
    }
}

// A value that is not valid Unicode says nothing.
TEST(IdiomaInicial, VariavelInvalidaEIgnorada) {
    apoio::Ambiente ambiente;
#ifdef _WIN32
    ambiente.definir("ULVANE_TRASMOV_IDIOMA", std::u16string(u"fr\xd800"));
#else
    ambiente.definir("ULVANE_TRASMOV_IDIOMA", std::string("fr\xff"));
#endif
    EXPECT_EQ(nucleo::idioma_inicial(lista_pt_pt), "pt-PT");
}

// The system's own list: GetUserPreferredUILanguages under Wine, the locale variables on Linux.
TEST(IdiomaInicial, ListaDoSistema) {
    apoio::Ambiente ambiente;
    ambiente.definir("ULVANE_TRASMOV_IDIOMA", std::nullopt);
#ifndef _WIN32
    ambiente.definir("LANGUAGE", "");
    ambiente.definir("LC_ALL", std::nullopt);
    ambiente.definir("LC_MESSAGES", "de_AT.UTF-8@euro");
    ambiente.definir("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(nucleo::idioma_inicial(), "de-AT");
    ambiente.definir("LANGUAGE", ":es_MX:fr");
    EXPECT_EQ(nucleo::idioma_inicial(), "es-MX");
    ambiente.definir("LANGUAGE", std::nullopt);
    ambiente.definir("LC_MESSAGES", "C");
    EXPECT_EQ(nucleo::idioma_inicial(), "");
#else
    auto lista = rezudiz::plataforma::idiomas_preferidos();
    ASSERT_FALSE(lista.empty());
    EXPECT_EQ(nucleo::idioma_inicial(), lista.front());
#endif
}

// Deeper than the 1 MiB a Windows main thread has, and than what a thread gets by default there.
TEST(ThreadDePartida, TemOitoMiBDePilha) {
    std::uint64_t soma = 0;
    auto feito = nucleo::rodar_em_thread_de_partida([&] {
        volatile unsigned char grande[6 * 1024 * 1024];
        for (std::size_t i = 0; i < sizeof grande; i += 4096)
            grande[i] = static_cast<unsigned char>(i >> 12);
        for (std::size_t i = 0; i < sizeof grande; i += 4096) soma += grande[i];
    });
    EXPECT_TRUE(feito.has_value());
    EXPECT_EQ(soma, 6u * (255u * 256u / 2u));  // every page written and read back
}

TEST(ThreadDePartida, FalhasViramALinhaDoRelatorio) {
    auto lancou = nucleo::rodar_em_thread_de_partida([] { throw std::runtime_error("x"); });
    EXPECT_EQ(lancou, std::unexpected(
                          std::string("o contexto do aplicativo falhou durante a sua criação")));

    bool rodou = false;
    auto sem_thread =
        nucleo::rodar_em_thread_de_partida([&] { rodou = true; }, std::size_t(1) << 62);
    ASSERT_FALSE(sem_thread.has_value());
    EXPECT_TRUE(sem_thread.error().starts_with("unable to create thread with 8MiB stack: "))
        << sem_thread.error();
    EXPECT_TRUE(sem_thread.error().ends_with(")")) << sem_thread.error();
    EXPECT_FALSE(rodou);

    EXPECT_EQ(nucleo::relatorio_de_falha_ao_iniciar("no display"),
              "erro ao iniciar o Ulvane Trasmov: no display");
    EXPECT_EQ(nucleo::SAIDA_DE_FALHA_AO_INICIAR, 101);
}

}  // namespace

namespace {

// A buffer literal with its inner NULs.
template <std::size_t N>
std::u16string buffer(const char16_t (&unidades)[N]) {
    return std::u16string(unidades, N - 1);
}

// The system's buffer: a name that is not valid UTF-16 is passed over, so the next one counts.
TEST(IdiomaInicial, ListaDoWindowsSemNomesInvalidos) {
    namespace p = rezudiz::plataforma;
    using Lista = std::vector<std::string>;
    EXPECT_EQ(p::idiomas_da_lista(buffer(u"pt-PT\0en-US\0")), (Lista{"pt-PT", "en-US"}));
    EXPECT_EQ(p::idiomas_da_lista(buffer(u"f\xd800r\0de-AT\0")), Lista{"de-AT"});
    EXPECT_EQ(p::idiomas_da_lista(buffer(u"\0\0ja\0")), Lista{"ja"});
    EXPECT_EQ(p::idiomas_da_lista(u"it"), Lista{"it"});
    EXPECT_EQ(p::idiomas_da_lista(buffer(u"\0")), Lista{});
    EXPECT_EQ(p::idiomas_da_lista(u""), Lista{});
}

}  // namespace
