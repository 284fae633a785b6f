// The compression function on several independent inputs at once, one per lane of a vector
// register: word i of every lane's state lives in one register, so the rounds are the portable
// code's rounds with each word operation acting on all lanes. Included only by the kernel files,
// each instantiating it with its own instruction set's operations (a type local to that file, so
// every instance stays inside its file and is compiled for that instruction set alone).
//
// The operations type S provides:
//   V, LANES                         the register type and how many 32-bit lanes it holds
//   somar, ou_exclusivo              lane-wise 32-bit addition and exclusive or
//   girar16, girar12, girar8, girar7 lane-wise rotation to the right
//   repetir(w)                       w in every lane
//   menor_sem_sinal(a, b)            1 in the lanes where a < b as unsigned, else 0
//   SEQUENCIA()                      0, 1, 2, ... across the lanes
//   carregar_mensagens(p, m)         m[i] = word i of the 64-byte block at p[lane], every lane
//   gravar_cvs(h, saida)             lane j's chaining value h[0..7] to saida + 32 j
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "nucleo.hpp"

#define ULVANE_BLAKE3_EMBUTIR inline __attribute__((always_inline))

namespace blake3::nucleo::paralelo {

// The quarter-round: mixes two message words into one column or diagonal of the state. The
// message word is added before b, the value the previous step produced last.
template <class S>
ULVANE_BLAKE3_EMBUTIR void g(typename S::V& a, typename S::V& b, typename S::V& c, typename S::V& d,
                             typename S::V x, typename S::V y) {
    a = S::somar(S::somar(a, x), b);
    d = S::girar16(S::ou_exclusivo(d, a));
    c = S::somar(c, d);
    b = S::girar12(S::ou_exclusivo(b, c));
    a = S::somar(S::somar(a, y), b);
    d = S::girar8(S::ou_exclusivo(d, a));
    c = S::somar(c, d);
    b = S::girar7(S::ou_exclusivo(b, c));
}

template <class S, std::size_t R>
ULVANE_BLAKE3_EMBUTIR void rodada(typename S::V v[16], const typename S::V m[16]) {
    constexpr const std::uint8_t* o = ORDEM.da_rodada[R];
    g<S>(v[0], v[4], v[8], v[12], m[o[0]], m[o[1]]);
    g<S>(v[1], v[5], v[9], v[13], m[o[2]], m[o[3]]);
    g<S>(v[2], v[6], v[10], v[14], m[o[4]], m[o[5]]);
    g<S>(v[3], v[7], v[11], v[15], m[o[6]], m[o[7]]);
    g<S>(v[0], v[5], v[10], v[15], m[o[8]], m[o[9]]);
    g<S>(v[1], v[6], v[11], v[12], m[o[10]], m[o[11]]);
    g<S>(v[2], v[7], v[8], v[13], m[o[12]], m[o[13]]);
    g<S>(v[3], v[4], v[9], v[14], m[o[14]], m[o[15]]);
}

// Compresses `blocos` consecutive 64-byte blocks of every lane's input, all with the same counter
// per lane, the first block also flagged `inicio` and the last `fim`; h holds the chaining values.
template <class S>
ULVANE_BLAKE3_EMBUTIR void comprimir_blocos(const std::uint8_t* const entradas[S::LANES],
                                            std::size_t blocos, typename S::V contador_baixo,
                                            typename S::V contador_alto, std::uint32_t flags,
                                            std::uint32_t inicio, std::uint32_t fim,
                                            typename S::V h[8]) {
    using V = typename S::V;
    for (std::size_t i = 0; i < 8; ++i) h[i] = S::repetir(IV[i]);
    for (std::size_t b = 0; b < blocos; ++b) {
        const std::uint8_t* blocos_das_lanes[S::LANES];
        for (std::size_t j = 0; j < S::LANES; ++j) blocos_das_lanes[j] = entradas[j] + b * BLOCO;
        V m[16];
        S::carregar_mensagens(blocos_das_lanes, m);
        std::uint32_t f = flags;
        if (b == 0) f |= inicio;
        if (b + 1 == blocos) f |= fim;
        V v[16];
        for (std::size_t i = 0; i < 8; ++i) v[i] = h[i];
        for (std::size_t i = 0; i < 4; ++i) v[8 + i] = S::repetir(IV[i]);
        v[12] = contador_baixo;
        v[13] = contador_alto;
        v[14] = S::repetir(BLOCO);
        v[15] = S::repetir(f);
        rodada<S, 0>(v, m);
        rodada<S, 1>(v, m);
        rodada<S, 2>(v, m);
        rodada<S, 3>(v, m);
        rodada<S, 4>(v, m);
        rodada<S, 5>(v, m);
        rodada<S, 6>(v, m);
        for (std::size_t i = 0; i < 8; ++i) h[i] = S::ou_exclusivo(v[i], v[i + 8]);
    }
}

// Up to LANES inputs lying `passo` bytes apart, each `blocos` blocks long; lane j gets counter
// contador + j when `por_lane`, else contador. A short group repeats its last input in the spare
// lanes and keeps only the real lanes' chaining values.
template <class S>
ULVANE_BLAKE3_EMBUTIR void grupo(const std::uint8_t* entrada, std::size_t passo, std::size_t lanes,
                                 std::size_t blocos, std::uint64_t contador, bool por_lane,
                                 std::uint32_t flags, std::uint32_t inicio, std::uint32_t fim,
                                 std::uint8_t* saida) {
    using V = typename S::V;
    const std::uint8_t* entradas[S::LANES];
    for (std::size_t j = 0; j < S::LANES; ++j)
        entradas[j] = entrada + (j < lanes ? j : lanes - 1) * passo;

    const V base = S::repetir(static_cast<std::uint32_t>(contador));
    const V baixo = por_lane ? S::somar(base, S::SEQUENCIA()) : base;
    // A lane whose low word wrapped around carries one into the high word.
    const V alto = S::somar(S::repetir(static_cast<std::uint32_t>(contador >> 32)),
                            S::menor_sem_sinal(baixo, base));
    V h[8];
    comprimir_blocos<S>(entradas, blocos, baixo, alto, flags, inicio, fim, h);
    if (lanes == S::LANES) {
        S::gravar_cvs(h, saida);
    } else {
        std::uint8_t todas[S::LANES * CV];
        S::gravar_cvs(h, todas);
        std::memcpy(saida, todas, lanes * CV);
    }
}

// A kernel's entry points: whole groups of LANES inputs; then a short group if it still fills at
// least half the lanes; what is left goes to the narrower kernel `menor`.
template <class S, FuncaoPedacos menor>
void pedacos(const std::uint8_t* entrada, std::size_t quantidade, std::uint64_t contador,
             std::uint8_t* saida) {
    for (; quantidade >= S::LANES; quantidade -= S::LANES) {
        grupo<S>(entrada, PEDACO, S::LANES, BLOCOS_POR_PEDACO, contador, true, 0, INICIO_DO_PEDACO,
                 FIM_DO_PEDACO, saida);
        entrada += S::LANES * PEDACO;
        contador += S::LANES;
        saida += S::LANES * CV;
    }
    if (2 * quantidade >= S::LANES) {
        grupo<S>(entrada, PEDACO, quantidade, BLOCOS_POR_PEDACO, contador, true, 0,
                 INICIO_DO_PEDACO, FIM_DO_PEDACO, saida);
    } else if (quantidade > 0) {
        menor(entrada, quantidade, contador, saida);
    }
}

template <class S, FuncaoPais menor>
void pais(const std::uint8_t* filhos, std::size_t quantidade, std::uint8_t* saida) {
    for (; quantidade >= S::LANES; quantidade -= S::LANES) {
        grupo<S>(filhos, BLOCO, S::LANES, 1, 0, false, PAI, 0, 0, saida);
        filhos += S::LANES * BLOCO;
        saida += S::LANES * CV;
    }
    if (2 * quantidade >= S::LANES) {
        grupo<S>(filhos, BLOCO, quantidade, 1, 0, false, PAI, 0, 0, saida);
    } else if (quantidade > 0) {
        menor(filhos, quantidade, saida);
    }
}

}  // namespace blake3::nucleo::paralelo
