// The moments at which the kill tests end a child process: random, from one seed that every run
// prints and that ULVANE_TRASMOV_SEMENTE sets again, so that a failing run can be repeated.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace apoio {

class MomentosDeQueda {
public:
    // `quantos` moments, in microseconds, over [0, ate]: one in each of `quantos` equal slices,
    // so that every stretch of the run gets its kill whatever the seed.
    MomentosDeQueda(int quantos, long ate) : quantos_(quantos), ate_(ate) {
        const char* dada = std::getenv("ULVANE_TRASMOV_SEMENTE");
        semente_ = dada != nullptr && *dada != '\0'
                       ? static_cast<std::uint32_t>(std::strtoul(dada, nullptr, 10))
                       : std::random_device{}();
        aleatorio_.seed(semente_);
        std::cout << "kill moments from ULVANE_TRASMOV_SEMENTE=" << semente_ << std::endl;
        testing::Test::RecordProperty("seed", std::to_string(semente_));
    }

    std::uint32_t semente() const { return semente_; }

    long momento(int vez) {
        const long inicio = ate_ * vez / quantos_;
        const long fim = ate_ * (vez + 1) / quantos_;
        return std::uniform_int_distribution<long>(inicio, std::max(inicio, fim - 1))(aleatorio_);
    }

private:
    int quantos_;
    long ate_;
    std::uint32_t semente_;
    std::mt19937 aleatorio_;
};

// Where a kill fell against the stretch of the run a test wants it in.
enum class Queda { cedo, dentro, tarde };

// A loaded machine stretches or shrinks a run against the one measured, so that every drawn
// moment can miss the stretch a test wants. This looks for it: each try kills halfway between
// the latest moment found too early and the earliest found too late, and doubles the latter
// while nothing has yet come too late. `tentar(espera)` kills at that moment and says where it
// fell. True once one fell inside.
template <class Tentar>
bool procurar_momento(long ate, Tentar tentar, int tentativas = 30) {
    long cedo = 0, tarde = std::max(ate, 2L);
    bool tarde_visto = false;
    for (int vez = 0; vez < tentativas && tarde - cedo > 1; ++vez) {
        const long espera = cedo + (tarde - cedo) / 2;
        switch (tentar(espera)) {
            case Queda::dentro:
                return true;
            case Queda::tarde:
                tarde = espera;
                tarde_visto = true;
                break;
            case Queda::cedo:
                cedo = espera;
                if (!tarde_visto && tarde - cedo <= ate / 4) tarde += ate;
                break;
        }
    }
    return false;
}

}  // namespace apoio
