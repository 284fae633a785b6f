// Each vector kernel against the portable code, called directly: group sizes that fill, half fill
// and overflow the lanes, and chunk counters whose low word wraps inside a group, which no input
// shorter than 4 TiB reaches through the hasher.
#include <random>
#include <vector>

#include "apoio.hpp"
#include "nucleo.hpp"

namespace {

using namespace blake3::nucleo;

// Feeds the same pseudo-random bytes to each vector kernel and to the portable functions and
// expects identical chaining values. kernels_disponiveis pairs each implementation with its two
// entry points, and both tests walk that table over a range of group sizes. Where the x86-64 macro
// is not defined the table is empty and the loops have nothing to run.
struct Kernel {
    blake3::Implementacao implementacao;
    FuncaoPedacos pedacos;
    FuncaoPais pais;
};

std::vector<Kernel> kernels_disponiveis() {
    std::vector<Kernel> lista;
#if defined(ULVANE_BLAKE3_X86_64)
    // The macro decides whether the kernels can be named at all; this check keeps their
    // instructions from running on a processor that lacks them.
    if (blake3::implementacao_disponivel(blake3::Implementacao::sse41))
        lista.push_back({blake3::Implementacao::sse41, pedacos_sse41, pais_sse41});
    if (blake3::implementacao_disponivel(blake3::Implementacao::avx2))
        lista.push_back({blake3::Implementacao::avx2, pedacos_avx2, pais_avx2});
#endif
    return lista;
}

std::vector<std::uint8_t> aleatorios(std::size_t tamanho) {
    // Seeding with the length gives the same bytes for the same size on every run, so a failure
    // can be repeated.
    std::mt19937 gerador(static_cast<std::uint32_t>(tamanho));
    std::vector<std::uint8_t> dados(tamanho);
    for (auto& b : dados) b = static_cast<std::uint8_t>(gerador());
    return dados;
}

// For four lanes, 1 falls through to the portable code, 2 and 3 make a short group, 4 fills one,
// and 33 makes eight full groups and a leftover.
constexpr std::size_t QUANTIDADES[] = {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 33};

TEST(Nucleos, PedacosIguaisAoPortavel) {
    for (const Kernel& k : kernels_disponiveis()) {
        // With 2^32 - 3, lanes 0 to 2 keep high word 0 and lane 3 wraps to low word 0 with high
        // word 1. The last counter has a high word set without wrapping.
        for (const std::uint64_t contador :
             {std::uint64_t{0}, std::uint64_t{5}, (std::uint64_t{1} << 32) - 3,
              (std::uint64_t{7} << 32) - 1, (std::uint64_t{1} << 53) + 11}) {
            for (const std::size_t n : QUANTIDADES) {
                const auto entrada = aleatorios(n * PEDACO);
                // The extra 0xEE byte reveals a write past the end; it is removed before the
                // comparison so that both sizes match.
                std::vector<std::uint8_t> esperado(n * CV), obtido(n * CV + 1, 0xEE);
                pedacos_portavel(entrada.data(), n, contador, esperado.data());
                k.pedacos(entrada.data(), n, contador, obtido.data());
                EXPECT_EQ(obtido.back(), 0xEE) << "wrote past the last chaining value";
                obtido.pop_back();
                EXPECT_EQ(obtido, esperado) << apoio::nome(k.implementacao) << ", " << n
                                            << " chunks from counter " << contador;
            }
        }
    }
}

TEST(Nucleos, PaisIguaisAoPortavel) {
    for (const Kernel& k : kernels_disponiveis()) {
        for (const std::size_t n : QUANTIDADES) {
            const auto filhos = aleatorios(n * BLOCO);
            std::vector<std::uint8_t> esperado(n * CV), obtido(n * CV + 1, 0xEE);
            pais_portavel(filhos.data(), n, esperado.data());
            k.pais(filhos.data(), n, obtido.data());
            EXPECT_EQ(obtido.back(), 0xEE) << "wrote past the last chaining value";
            obtido.pop_back();
            EXPECT_EQ(obtido, esperado) << apoio::nome(k.implementacao) << ", " << n << " parents";
            // A level of the tree is reduced in place.
            auto no_lugar = filhos;
            // Works because a group is read entirely before its results are stored, and results
            // take half the room of their inputs: the first four parents write bytes 0 to 127,
            // while the next group starts at byte 256.
            k.pais(no_lugar.data(), n, no_lugar.data());
            no_lugar.resize(n * CV);
            EXPECT_EQ(no_lugar, esperado)
                << apoio::nome(k.implementacao) << ", " << n << " parents in place";
        }
    }
}

}  // namespace
