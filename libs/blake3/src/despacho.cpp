// Picks the kernels at run time. The vector code is compiled into every x86-64 build, but only
// called after CPUID says the processor has the instructions and, for AVX2, XGETBV says the OS
// saves the 256-bit registers across context switches.
#include <atomic>

#include "blake3/blake3.hpp"
#include "nucleo.hpp"

#if defined(ULVANE_BLAKE3_X86_64)
#include <cpuid.h>
#endif

namespace blake3 {

namespace {

// Detection runs once and is cached; the best implementation found becomes the initial value of
// one atomic shared by the whole process. Requests to change it are checked against the same
// cached result, so the stored choice is one this processor can run. nucleo_em_uso then turns that
// choice into a pair of function pointers.
struct Recursos {
    bool sse41 = false;
    bool avx2 = false;
};

#if defined(ULVANE_BLAKE3_X86_64)
// XGETBV raises an invalid-opcode fault unless OSXSAVE is set, so the caller must test that bit
// first.
std::uint64_t ler_xcr0() {
    std::uint32_t baixo, alto;
    __asm__ volatile("xgetbv" : "=a"(baixo), "=d"(alto) : "c"(0));
    return static_cast<std::uint64_t>(alto) << 32 | baixo;
}

Recursos detectar() {
    Recursos r;
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return r;
    r.sse41 = (c & bit_SSSE3) && (c & bit_SSE4_1);
    // The order of the tests matters: short-circuiting keeps ler_xcr0 from running without
    // OSXSAVE. Bits 1 and 2 stand for the XMM and YMM state, and both must be set: 0b010 alone
    // fails.
    const bool ymm_salvos = (c & bit_OSXSAVE) && (c & bit_AVX) && (ler_xcr0() & 0b110) == 0b110;
    if (ymm_salvos && __get_cpuid_count(7, 0, &a, &b, &c, &d)) r.avx2 = b & bit_AVX2;
    return r;
}
#else
Recursos detectar() { return {}; }
#endif

const Recursos& recursos() {
    // A local static is initialised once even when threads race, and on first use, so static
    // initialisers elsewhere may already hash.
    static const Recursos r = detectar();
    return r;
}

Implementacao melhor() {
    if (recursos().avx2) return Implementacao::avx2;
    if (recursos().sse41) return Implementacao::sse41;
    return Implementacao::portavel;
}

std::atomic<Implementacao>& escolhida() {
    static std::atomic<Implementacao> e{melhor()};
    return e;
}

}  // namespace

bool implementacao_disponivel(Implementacao implementacao) {
    switch (implementacao) {
        case Implementacao::portavel:
            return true;
        case Implementacao::sse41:
            return recursos().sse41;
        case Implementacao::avx2:
            return recursos().avx2;
    }
    // Reached only by a value that is none of the enumerators.
    return false;
}

bool usar_implementacao(Implementacao implementacao) {
    if (!implementacao_disponivel(implementacao)) return false;
    // Relaxed order is enough because no other data is published through this value.
    escolhida().store(implementacao, std::memory_order_relaxed);
    return true;
}

void usar_a_melhor_implementacao() { escolhida().store(melhor(), std::memory_order_relaxed); }

Implementacao implementacao_em_uso() { return escolhida().load(std::memory_order_relaxed); }

namespace nucleo {

Nucleo nucleo_em_uso() {
    switch (implementacao_em_uso()) {
#if defined(ULVANE_BLAKE3_X86_64)
        case Implementacao::avx2:
            return {pedacos_avx2, pais_avx2};
        case Implementacao::sse41:
            return {pedacos_sse41, pais_sse41};
#endif
        // Also catches the vector choices in builds where their cases are left out.
        default:
            return {pedacos_portavel, pais_portavel};
    }
}

}  // namespace nucleo

}  // namespace blake3
