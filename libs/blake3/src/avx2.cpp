// The 8-lane kernel: eight chunks, or eight parents, at once in 256-bit registers.
#include <immintrin.h>

#include "paralelo.hpp"

namespace blake3::nucleo {

namespace {

// Supplies the 256-bit operations that the shared templates in paralelo are instantiated with, one
// 32-bit word per lane and one chunk or parent per lane. Message blocks enter through
// carregar_mensagens, which turns eight separate blocks into sixteen registers, each holding one
// word of all lanes. gravar_cvs does the reverse for the results, giving each lane its own 32
// bytes. The two functions at the end pass this type to the templates together with the matching
// SSE4.1 kernel.
struct Avx2 {
    using V = __m256i;
    static constexpr std::size_t LANES = 8;

    static ULVANE_BLAKE3_EMBUTIR V somar(V a, V b) { return _mm256_add_epi32(a, b); }
    static ULVANE_BLAKE3_EMBUTIR V ou_exclusivo(V a, V b) { return _mm256_xor_si256(a, b); }
    static ULVANE_BLAKE3_EMBUTIR V repetir(std::uint32_t w) {
        return _mm256_set1_epi32(static_cast<int>(w));
    }
    // setr lists the lowest lane first, so lane j holds j.
    static ULVANE_BLAKE3_EMBUTIR V SEQUENCIA() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }

    // Rotations by whole bytes are byte shuffles; the others are two shifts.
    static ULVANE_BLAKE3_EMBUTIR V girar16(V x) {
        // The shuffle works within each 128-bit half, hence the 16-index pattern given twice.
        // Indices 2, 3, 0, 1 turn 0x11223344, stored as 44 33 22 11, into 0x33441122: a rotation
        // to the right.
        return _mm256_shuffle_epi8(
            x, _mm256_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13, 2, 3, 0, 1, 6,
                                7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13));
    }
    static ULVANE_BLAKE3_EMBUTIR V girar8(V x) {
        return _mm256_shuffle_epi8(
            x, _mm256_setr_epi8(1, 2, 3, 0, 5, 6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12, 1, 2, 3, 0, 5,
                                6, 7, 4, 9, 10, 11, 8, 13, 14, 15, 12));
    }
    static ULVANE_BLAKE3_EMBUTIR V girar12(V x) {
        return _mm256_or_si256(_mm256_srli_epi32(x, 12), _mm256_slli_epi32(x, 20));
    }
    static ULVANE_BLAKE3_EMBUTIR V girar7(V x) {
        return _mm256_or_si256(_mm256_srli_epi32(x, 7), _mm256_slli_epi32(x, 25));
    }

    // Gives 1 in each lane where a < b unsigned, else 0. AVX2 compares only signed words, so
    // flipping the top bit of both maps unsigned order onto signed order. For a = 1 and b =
    // 0x80000000 the flipped values are 0x80000001 (negative) and 0, so the lane yields 1.
    static ULVANE_BLAKE3_EMBUTIR V menor_sem_sinal(V a, V b) {
        const V sinal = _mm256_set1_epi32(static_cast<int>(0x80000000));
        const V menor = _mm256_cmpgt_epi32(_mm256_xor_si256(b, sinal), _mm256_xor_si256(a, sinal));
        // A true lane is all ones; the shift leaves just 1, which can be added as a carry.
        return _mm256_srli_epi32(menor, 31);
    }

    // Rows r[j] (eight words of lane j) become columns (word i of every lane).
    static ULVANE_BLAKE3_EMBUTIR void transpor(V r[8]) {
        // Unpacking never crosses the 128-bit halves: t0 holds word 0 of lanes 0 and 1, then their
        // word 1, and in the upper half words 4 and 5 likewise.
        const V t0 = _mm256_unpacklo_epi32(r[0], r[1]);
        const V t1 = _mm256_unpackhi_epi32(r[0], r[1]);
        const V t2 = _mm256_unpacklo_epi32(r[2], r[3]);
        const V t3 = _mm256_unpackhi_epi32(r[2], r[3]);
        const V t4 = _mm256_unpacklo_epi32(r[4], r[5]);
        const V t5 = _mm256_unpackhi_epi32(r[4], r[5]);
        const V t6 = _mm256_unpacklo_epi32(r[6], r[7]);
        const V t7 = _mm256_unpackhi_epi32(r[6], r[7]);
        // Words 0 and 4 of lanes 0-3 (u0) and of lanes 4-7 (u4), and so on.
        const V u0 = _mm256_unpacklo_epi64(t0, t2);
        const V u1 = _mm256_unpackhi_epi64(t0, t2);
        const V u2 = _mm256_unpacklo_epi64(t1, t3);
        const V u3 = _mm256_unpackhi_epi64(t1, t3);
        const V u4 = _mm256_unpacklo_epi64(t4, t6);
        const V u5 = _mm256_unpackhi_epi64(t4, t6);
        const V u6 = _mm256_unpacklo_epi64(t5, t7);
        const V u7 = _mm256_unpackhi_epi64(t5, t7);
        // 0x20 joins the two low halves and 0x31 the two high ones, so u0 and u4 give word 0 of
        // lanes 0-7 here and word 4 in r[4].
        r[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
        r[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
        r[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
        r[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
        r[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
        r[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
        r[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
        r[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
    }

    // Words 4q to 4q + 3 of lanes j and j + 4 are loaded into the two halves of one register; a
    // 4x4 transpose within each half then leaves word i of all eight lanes in one register.
    static ULVANE_BLAKE3_EMBUTIR void carregar_mensagens(const std::uint8_t* const p[LANES],
                                                         V m[16]) {
        // Each pass takes 16 bytes per lane: q = 2 reads bytes 32-47 and fills m[8] to m[11]. The
        // loads accept any alignment.
        for (std::size_t q = 0; q < 4; ++q) {
            V r[4];
            for (std::size_t j = 0; j < 4; ++j) {
                const __m128i baixo =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(p[j] + 16 * q));
                const __m128i alto =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(p[j + 4] + 16 * q));
                // The cast leaves the upper half undefined until the insert fills it.
                r[j] = _mm256_inserti128_si256(_mm256_castsi128_si256(baixo), alto, 1);
            }
            const V t0 = _mm256_unpacklo_epi32(r[0], r[1]);
            const V t1 = _mm256_unpackhi_epi32(r[0], r[1]);
            const V t2 = _mm256_unpacklo_epi32(r[2], r[3]);
            const V t3 = _mm256_unpackhi_epi32(r[2], r[3]);
            m[4 * q] = _mm256_unpacklo_epi64(t0, t2);
            m[4 * q + 1] = _mm256_unpackhi_epi64(t0, t2);
            m[4 * q + 2] = _mm256_unpacklo_epi64(t1, t3);
            m[4 * q + 3] = _mm256_unpackhi_epi64(t1, t3);
        }
    }

    // A transpose undoes itself, so the same routine turns words by lane back into one row per
    // lane. It works in place, hence the copy of the const input. 256 bytes are written, lane j at
    // 32 * j.
    static ULVANE_BLAKE3_EMBUTIR void gravar_cvs(const V h[8], std::uint8_t* saida) {
        V r[8];
        for (std::size_t i = 0; i < 8; ++i) r[i] = h[i];
        transpor(r);
        for (std::size_t j = 0; j < LANES; ++j)
            _mm256_storeu_si256(reinterpret_cast<V*>(saida + CV * j), r[j]);
    }
};

}  // namespace

void pedacos_avx2(const std::uint8_t* entrada, std::size_t quantidade, std::uint64_t contador,
                  std::uint8_t* saida) {
    paralelo::pedacos<Avx2, pedacos_sse41>(entrada, quantidade, contador, saida);
}

void pais_avx2(const std::uint8_t* filhos, std::size_t quantidade, std::uint8_t* saida) {
    paralelo::pais<Avx2, pais_sse41>(filhos, quantidade, saida);
}

}  // namespace blake3::nucleo
