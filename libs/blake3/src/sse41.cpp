// The 4-lane kernel: four chunks, or four parents, at once in 128-bit registers.
#include <immintrin.h>

#include "paralelo.hpp"

namespace blake3::nucleo {

namespace {

// Supplies the four-lane operations that the shared templates need and exposes the two resulting
// entry points. Input bytes are transposed on loading, so that each register holds one word
// position of all four lanes, and the chaining values are transposed back on storing. Groups of
// four, and a remainder of two or three, run in the registers, while a single leftover goes to the
// portable code: 7 inputs become 4 + 3, and 5 become 4 + 1.
struct Sse41 {
    using V = __m128i;
    static constexpr std::size_t LANES = 4;

    static ULVANE_BLAKE3_EMBUTIR V somar(V a, V b) { return _mm_add_epi32(a, b); }
    static ULVANE_BLAKE3_EMBUTIR V ou_exclusivo(V a, V b) { return _mm_xor_si128(a, b); }
    static ULVANE_BLAKE3_EMBUTIR V repetir(std::uint32_t w) {
        return _mm_set1_epi32(static_cast<int>(w));
    }
    static ULVANE_BLAKE3_EMBUTIR V SEQUENCIA() { return _mm_setr_epi32(0, 1, 2, 3); }

    // Rotations by whole bytes are byte shuffles; the others are two shifts.
    static ULVANE_BLAKE3_EMBUTIR V girar16(V x) {
        // Each index names the source byte for that position. 0x11223344 lies in memory as 44 33
        // 22 11 and becomes 22 11 44 33, which is 0x33441122.
        return _mm_shuffle_epi8(
            x, _mm_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13));
    }
    static ULVANE_BLAKE3_EMBUTIR V girar8(V x) {
        return _mm_shuffle_epi8(
            x, _mm_setr_epi8(1, 2, 3, 0, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12));
    }
    static ULVANE_BLAKE3_EMBUTIR V girar12(V x) {
        return _mm_or_si128(_mm_srli_epi32(x, 12), _mm_slli_epi32(x, 20));
    }
    static ULVANE_BLAKE3_EMBUTIR V girar7(V x) {
        return _mm_or_si128(_mm_srli_epi32(x, 7), _mm_slli_epi32(x, 25));
    }

    static ULVANE_BLAKE3_EMBUTIR V menor_sem_sinal(V a, V b) {
        // The comparison instruction is signed, so flipping the top bit of both sides maps
        // unsigned order onto signed order: 0 and 0xFFFFFFFF become the smallest and the largest
        // signed values.
        const V sinal = _mm_set1_epi32(static_cast<int>(0x80000000));
        const V menor = _mm_cmplt_epi32(_mm_xor_si128(a, sinal), _mm_xor_si128(b, sinal));
        // The comparison leaves all ones in a true lane; the shift reduces that to 1, which grupo
        // adds as the carry.
        return _mm_srli_epi32(menor, 31);
    }

    // Rows r[j] (four words of lane j) become columns (word i of every lane).
    static ULVANE_BLAKE3_EMBUTIR void transpor(V r[4]) {
        // The four temporaries must be complete before r is overwritten. t0 holds words 0 and 1 of
        // lanes 0 and 1 interleaved, t2 the same for lanes 2 and 3, so their low halves together
        // form word 0 of every lane.
        const V t0 = _mm_unpacklo_epi32(r[0], r[1]);
        const V t1 = _mm_unpackhi_epi32(r[0], r[1]);
        const V t2 = _mm_unpacklo_epi32(r[2], r[3]);
        const V t3 = _mm_unpackhi_epi32(r[2], r[3]);
        r[0] = _mm_unpacklo_epi64(t0, t2);
        r[1] = _mm_unpackhi_epi64(t0, t2);
        r[2] = _mm_unpacklo_epi64(t1, t3);
        r[3] = _mm_unpackhi_epi64(t1, t3);
    }

    static ULVANE_BLAKE3_EMBUTIR void carregar_mensagens(const std::uint8_t* const p[LANES],
                                                         V m[16]) {
        // Each pass takes 16 bytes from every lane, so quarter 2 fills m[8] to m[11] with words 8
        // to 11.
        for (std::size_t quarto = 0; quarto < 4; ++quarto) {
            V* r = m + 4 * quarto;
            for (std::size_t j = 0; j < LANES; ++j)
                r[j] = _mm_loadu_si128(reinterpret_cast<const V*>(p[j] + 16 * quarto));
            transpor(r);
        }
    }

    static ULVANE_BLAKE3_EMBUTIR void gravar_cvs(const V h[8], std::uint8_t* saida) {
        for (std::size_t metade = 0; metade < 2; ++metade) {
            // Transposing is its own inverse, so the same step turns word columns back into one
            // row per lane. Lane 1 gets its first half at byte 32 and its second at byte 48. All
            // 128 bytes are written whatever the group's real size, which is why grupo gives short
            // groups a temporary buffer.
            V r[4] = {h[4 * metade], h[4 * metade + 1], h[4 * metade + 2], h[4 * metade + 3]};
            transpor(r);
            for (std::size_t j = 0; j < LANES; ++j)
                _mm_storeu_si128(reinterpret_cast<V*>(saida + CV * j + 16 * metade), r[j]);
        }
    }
};

}  // namespace

void pedacos_sse41(const std::uint8_t* entrada, std::size_t quantidade, std::uint64_t contador,
                   std::uint8_t* saida) {
    paralelo::pedacos<Sse41, pedacos_portavel>(entrada, quantidade, contador, saida);
}

void pais_sse41(const std::uint8_t* filhos, std::size_t quantidade, std::uint8_t* saida) {
    paralelo::pais<Sse41, pais_portavel>(filhos, quantidade, saida);
}

}  // namespace blake3::nucleo
