// BLAKE3 in hash mode: the default 32-byte digest of a byte stream, no key, no context string.
// The stream may be fed in pieces of any size; the digest is the same for every split.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace blake3 {

inline constexpr std::size_t TAMANHO_DO_HASH = 32;

class Hasher {
public:
    Hasher();

    void atualizar(std::span<const std::byte> dados);
    void atualizar(const void* dados, std::size_t tamanho);

    // The digest of everything fed so far. The hasher stays usable: more input may follow.
    std::array<std::uint8_t, TAMANHO_DO_HASH> finalizar() const;
    // The same digest as 64 lower-case hexadecimal digits, high nibble first.
    std::string finalizar_hex() const;

private:
    // A chaining value: the 256-bit summary of a chunk or of a subtree of chunks.
    using Cv = std::array<std::uint32_t, 8>;

    static constexpr std::size_t TAMANHO_DO_BLOCO = 64;
    // A BLAKE3 input is below 2^64 bytes, so below 2^54 chunks of 1024 bytes: at most one entry
    // per set bit of the number of finished chunks, and the one just pushed.
    static constexpr std::size_t ALTURA_MAXIMA = 55;

    void atualizar_subarvore(const std::uint8_t*& dados, std::size_t& tamanho);
    void atualizar_pedaco(const std::uint8_t*& dados, std::size_t& tamanho);
    void terminar_pedaco();
    void empilhar(const Cv& cv, std::uint64_t pedacos);

    // Chaining values of the finished subtrees, left to right, each larger than the next but
    // for the last two, which may be equal: they are joined only once input beyond them arrives.
    struct Pilha {
        std::array<Cv, ALTURA_MAXIMA> cvs;
        std::uint8_t altura = 0;
    };
    static void juntar(Pilha& pilha, int altura);

    // The chunk being filled: its chaining value so far, its counter, and the last block, kept
    // back until more input shows whether it ends the chunk.
    Cv cv_do_pedaco_;
    std::uint64_t pedacos_terminados_ = 0;
    std::array<std::uint8_t, TAMANHO_DO_BLOCO> bloco_{};
    std::uint8_t tamanho_do_bloco_ = 0;
    std::uint8_t blocos_comprimidos_ = 0;

    Pilha pilha_;
};

// The hash text of a whole buffer at once.
std::string hash_hex(std::span<const std::byte> dados);

// Which code computes the hash. Every one gives the same digests; the choice exists for tests
// and benchmarks, which compare the vector kernels with the portable code. A program never needs
// to call these: the best one this processor (and its OS) supports is used from the start. The
// choice holds for the whole process, from the next call of atualizar on.
enum class Implementacao { portavel, sse41, avx2 };

bool implementacao_disponivel(Implementacao implementacao);
// False, and nothing changes, when this processor cannot run it.
bool usar_implementacao(Implementacao implementacao);
void usar_a_melhor_implementacao();
Implementacao implementacao_em_uso();

}  // namespace blake3
