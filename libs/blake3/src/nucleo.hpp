// What the portable code and the vector kernels share: the constants of BLAKE3 and the two bulk
// operations every kernel offers. Kept free of anything but plain types: the kernel files are
// compiled for other instruction sets, and an inline function they pulled in could end up as the
// copy the whole program links.
#pragma once

#include <cstddef>
#include <cstdint>

namespace blake3::nucleo {

inline constexpr std::size_t BLOCO = 64;
inline constexpr std::size_t PEDACO = 1024;
inline constexpr std::size_t BLOCOS_POR_PEDACO = PEDACO / BLOCO;
inline constexpr std::size_t CV = 32;

inline constexpr std::uint32_t IV[8] = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                        0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};

enum Flag : std::uint32_t {
    INICIO_DO_PEDACO = 1,
    FIM_DO_PEDACO = 2,
    PAI = 4,
    RAIZ = 8,
};

// Between rounds the sixteen message words are permuted; round r therefore reads word
// ORDEM.da_rodada[r][i] of the block where round 0 reads word i.
inline constexpr std::size_t RODADAS = 7;
inline constexpr std::uint8_t PERMUTACAO[16] = {2, 6,  3,  10, 7, 0,  4,  13,
                                                1, 11, 12, 5,  9, 14, 15, 8};

struct Ordem {
    std::uint8_t da_rodada[RODADAS][16];
};

constexpr Ordem gerar_ordem() {
    Ordem o{};
    for (std::uint8_t i = 0; i < 16; ++i) o.da_rodada[0][i] = i;
    for (std::size_t r = 1; r < RODADAS; ++r)
        for (std::size_t i = 0; i < 16; ++i) o.da_rodada[r][i] = o.da_rodada[r - 1][PERMUTACAO[i]];
    return o;
}

inline constexpr Ordem ORDEM = gerar_ordem();

// The compression function, truncated to the 8 words of a chaining value (the only output hash
// mode with a 32-byte digest needs). `saida` may be `cv`.
void comprimir(const std::uint32_t cv[8], const std::uint8_t bloco[BLOCO],
               std::uint32_t tamanho_do_bloco, std::uint64_t contador, std::uint32_t flags,
               std::uint32_t saida[8]);

// A chaining value as words and as its 32 little-endian bytes.
void ler_cv(const std::uint8_t bytes[CV], std::uint32_t cv[8]);
void escrever_cv(const std::uint32_t cv[8], std::uint8_t bytes[CV]);

// Chaining values of `quantidade` whole chunks lying one after another from `entrada`, the first
// with chunk counter `contador`; written one after another, 32 little-endian bytes each. None of
// them may be the root.
using FuncaoPedacos = void (*)(const std::uint8_t* entrada, std::size_t quantidade,
                               std::uint64_t contador, std::uint8_t* saida);

// Chaining values of `quantidade` non-root parent nodes, whose blocks (the two children's
// chaining values, 64 bytes) lie one after another from `filhos`. `saida` may be `filhos`: a
// level of the tree is reduced in place, each parent written only after its children are read.
using FuncaoPais = void (*)(const std::uint8_t* filhos, std::size_t quantidade,
                            std::uint8_t* saida);

void pedacos_portavel(const std::uint8_t* entrada, std::size_t quantidade, std::uint64_t contador,
                      std::uint8_t* saida);
void pais_portavel(const std::uint8_t* filhos, std::size_t quantidade, std::uint8_t* saida);

void pedacos_sse41(const std::uint8_t* entrada, std::size_t quantidade, std::uint64_t contador,
                   std::uint8_t* saida);
void pais_sse41(const std::uint8_t* filhos, std::size_t quantidade, std::uint8_t* saida);

void pedacos_avx2(const std::uint8_t* entrada, std::size_t quantidade, std::uint64_t contador,
                  std::uint8_t* saida);
void pais_avx2(const std::uint8_t* filhos, std::size_t quantidade, std::uint8_t* saida);

struct Nucleo {
    FuncaoPedacos pedacos;
    FuncaoPais pais;
};

// The kernels of the implementation in use (see blake3::usar_implementacao).
Nucleo nucleo_em_uso();

}  // namespace blake3::nucleo
