// BLAKE3 as its paper defines it, one 32-bit word at a time. This is the definition the vector
// kernels are tested against: it favours the shape of the paper over speed.
#include "nucleo.hpp"

namespace blake3::nucleo {

namespace {

// Turns chunks and parent nodes into 32-byte chaining values, one input after another.
// pedacos_portavel and pais_portavel loop over their inputs and call comprimir, which loads the
// message words, fills a 16-word state, runs the rounds through rodada and g, and folds the state
// into eight words. The chaining value travels in a local array, so nothing is kept between calls.
// Rotation counts must stay within 1 to 31, because shifting a 32-bit word by 32 is undefined.
std::uint32_t girar_a_direita(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The quarter-round: mixes two message words into one column or diagonal of the state.
void g(std::uint32_t v[16], int a, int b, int c, int d, std::uint32_t x, std::uint32_t y) {
    v[a] = v[a] + v[b] + x;
    v[d] = girar_a_direita(v[d] ^ v[a], 16);
    v[c] = v[c] + v[d];
    v[b] = girar_a_direita(v[b] ^ v[c], 12);
    v[a] = v[a] + v[b] + y;
    v[d] = girar_a_direita(v[d] ^ v[a], 8);
    v[c] = v[c] + v[d];
    v[b] = girar_a_direita(v[b] ^ v[c], 7);
}

void rodada(std::uint32_t v[16], const std::uint32_t m[16], const std::uint8_t o[16]) {
    g(v, 0, 4, 8, 12, m[o[0]], m[o[1]]);
    g(v, 1, 5, 9, 13, m[o[2]], m[o[3]]);
    g(v, 2, 6, 10, 14, m[o[4]], m[o[5]]);
    g(v, 3, 7, 11, 15, m[o[6]], m[o[7]]);
    // The diagonals read words that all four column calls have just changed, so they must come
    // after them. Within each set of four the calls touch separate words.
    g(v, 0, 5, 10, 15, m[o[8]], m[o[9]]);
    g(v, 1, 6, 11, 12, m[o[10]], m[o[11]]);
    g(v, 2, 7, 8, 13, m[o[12]], m[o[13]]);
    g(v, 3, 4, 9, 14, m[o[14]], m[o[15]]);
}

// Builds the word from its lowest byte up, whatever the host's byte order or the pointer's
// alignment: bytes 01 02 03 04 give 0x04030201.
std::uint32_t ler_palavra(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

void ler_cv(const std::uint8_t bytes[CV], std::uint32_t cv[8]) {
    for (std::size_t i = 0; i < 8; ++i) cv[i] = ler_palavra(bytes + 4 * i);
}

void escrever_cv(const std::uint32_t cv[8], std::uint8_t bytes[CV]) {
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<std::uint8_t>(cv[i] >> (8 * b));
}

// cv and saida may be the same array: cv is copied into v before saida is written, and
// pedacos_portavel relies on this to chain blocks.
void comprimir(const std::uint32_t cv[8], const std::uint8_t bloco[BLOCO],
               std::uint32_t tamanho_do_bloco, std::uint64_t contador, std::uint32_t flags,
               std::uint32_t saida[8]) {
    std::uint32_t m[16];
    for (std::size_t i = 0; i < 16; ++i) m[i] = ler_palavra(bloco + 4 * i);
    std::uint32_t v[16];
    for (std::size_t i = 0; i < 8; ++i) v[i] = cv[i];
    for (std::size_t i = 0; i < 4; ++i) v[8 + i] = IV[i];
    v[12] = static_cast<std::uint32_t>(contador);
    v[13] = static_cast<std::uint32_t>(contador >> 32);
    v[14] = tamanho_do_bloco;
    v[15] = flags;
    for (std::size_t r = 0; r < RODADAS; ++r) rodada(v, m, ORDEM.da_rodada[r]);
    for (std::size_t i = 0; i < 8; ++i) saida[i] = v[i] ^ v[i + 8];
}

void pedacos_portavel(const std::uint8_t* entrada, std::size_t quantidade, std::uint64_t contador,
                      std::uint8_t* saida) {
    for (std::size_t k = 0; k < quantidade; ++k) {
        std::uint32_t cv[8];
        for (std::size_t i = 0; i < 8; ++i) cv[i] = IV[i];
        for (std::size_t b = 0; b < BLOCOS_POR_PEDACO; ++b) {
            std::uint32_t flags = 0;
            if (b == 0) flags |= INICIO_DO_PEDACO;
            if (b == BLOCOS_POR_PEDACO - 1) flags |= FIM_DO_PEDACO;
            // Every block of a chunk carries the chunk's own counter, contador + k, not a block
            // number.
            comprimir(cv, entrada + k * PEDACO + b * BLOCO, BLOCO, contador + k, flags, cv);
        }
        escrever_cv(cv, saida + k * CV);
    }
}

void pais_portavel(const std::uint8_t* filhos, std::size_t quantidade, std::uint8_t* saida) {
    for (std::size_t k = 0; k < quantidade; ++k) {
        std::uint32_t cv[8];
        // Also works in place: parent k is read whole before its result is written, and that
        // result ends at byte 32k + 32, never beyond the 64k + 64 already consumed.
        comprimir(IV, filhos + k * BLOCO, BLOCO, 0, PAI, cv);
        escrever_cv(cv, saida + k * CV);
    }
}

}  // namespace blake3::nucleo
