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

}  // namespace apoio
