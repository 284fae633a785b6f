// The measurement of a large generated profile, driven by scripts/medir-perfil-grande: skipped
// unless ULVANE_MEDICAO_ESPERADA names the file of counts that `find` gave on the same tree
// (one line per file category: name, files, bytes). Prints the peak resident set size.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "apoio_plataforma.hpp"
#include "rezudiz/medicao.hpp"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

TEST(MedicaoGrande, ContagensIguaisAsDoFind) {
    auto esperada = rezudiz::plataforma::variavel(apoio::u("ULVANE_MEDICAO_ESPERADA"));
    if (!esperada) GTEST_SKIP() << "run by scripts/medir-perfil-grande";

    auto m = rezudiz::varredura::medir_perfil(rezudiz::perfil::pastas_do_perfil());
    ASSERT_TRUE(m) << m.error().texto();

    std::istringstream linhas(apoio::ler_tudo(*esperada));
    std::string nome;
    std::uint64_t arquivos = 0, bytes = 0, total = 0;
    int categorias = 0;
    while (linhas >> nome >> arquivos >> bytes) {
        auto c = rezudiz::categoria_pelo_nome(nome);
        ASSERT_TRUE(c) << nome;
        const auto& linha = m->categorias[static_cast<std::size_t>(*c)];
        EXPECT_EQ(linha.arquivos, arquivos) << nome;
        EXPECT_EQ(linha.bytes, bytes) << nome;
        total += linha.arquivos;
        ++categorias;
    }
    EXPECT_EQ(categorias, 7);
    EXPECT_EQ(m->ignorados, rezudiz::Ignorados{});
#ifndef _WIN32
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("files measured: %llu, peak RSS: %ld KiB\n", static_cast<unsigned long long>(total),
                uso.ru_maxrss);
#endif
}

}  // namespace
