// The BLAKE3 tree over a stream. Chunks of 1024 bytes are the leaves; a parent joins two subtrees,
// the left one always holding the largest power of two of chunks that leaves the right one
// non-empty. Only the chaining values of finished, complete subtrees are kept: one per set bit of
// the number of finished chunks. A chunk or subtree is finished only once input beyond it has
// arrived, since the last node of the input must be compressed with the ROOT flag.
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "blake3/blake3.hpp"
#include "nucleo.hpp"

namespace blake3 {

namespace {

using nucleo::BLOCO;
using nucleo::BLOCOS_POR_PEDACO;
using nucleo::CV;
using nucleo::PEDACO;
using Cv = std::array<std::uint32_t, 8>;

// Whole subtrees of up to this many chunks are hashed straight from the caller's buffer by the
// kernels, their parents level by level, before their chaining value joins the stack.
constexpr std::uint64_t MAIOR_SUBARVORE = 64;

constexpr Cv CV_INICIAL = {nucleo::IV[0], nucleo::IV[1], nucleo::IV[2], nucleo::IV[3],
                           nucleo::IV[4], nucleo::IV[5], nucleo::IV[6], nucleo::IV[7]};

Cv ler_cv(const std::uint8_t* p) {
    Cv cv;
    nucleo::ler_cv(p, cv.data());
    return cv;
}

void escrever_cv(const Cv& cv, std::uint8_t* p) { nucleo::escrever_cv(cv.data(), p); }

// A node whose compression is put off until it is known whether it is the root.
struct No {
    Cv cv;
    std::array<std::uint8_t, BLOCO> bloco;
    std::uint32_t tamanho_do_bloco;
    std::uint64_t contador;
    std::uint32_t flags;

    Cv comprimir(std::uint32_t flags_extra) const {
        Cv saida;
        nucleo::comprimir(cv.data(), bloco.data(), tamanho_do_bloco, contador, flags | flags_extra,
                          saida.data());
        return saida;
    }
};

No no_pai(const Cv& esquerdo, const Cv& direito) {
    No no{CV_INICIAL, {}, BLOCO, 0, nucleo::PAI};
    escrever_cv(esquerdo, no.bloco.data());
    escrever_cv(direito, no.bloco.data() + CV);
    return no;
}

// Chunks in the next subtree to hash whole: aligned to the chunk counter, as the tree requires,
// and leaving at least one byte of input after it.
std::uint64_t pedacos_da_subarvore(std::uint64_t contador, std::size_t tamanho) {
    std::uint64_t pedacos = std::bit_floor(static_cast<std::uint64_t>((tamanho - 1) / PEDACO));
    if (contador != 0) pedacos = std::min(pedacos, contador & (~contador + 1));
    return std::min(pedacos, MAIOR_SUBARVORE);
}

Cv cv_da_subarvore(const std::uint8_t* entrada, std::uint64_t pedacos, std::uint64_t contador) {
    const nucleo::Nucleo nucleo = nucleo::nucleo_em_uso();
    alignas(64) std::uint8_t nivel_a[MAIOR_SUBARVORE * CV];
    alignas(64) std::uint8_t nivel_b[MAIOR_SUBARVORE / 2 * CV];
    std::uint8_t* filhos = nivel_a;
    std::uint8_t* pais = nivel_b;
    nucleo.pedacos(entrada, pedacos, contador, filhos);
    for (std::uint64_t n = pedacos; n > 1; n /= 2) {
        nucleo.pais(filhos, n / 2, pais);
        std::swap(filhos, pais);
    }
    return ler_cv(filhos);
}

}  // namespace

Hasher::Hasher() : cv_do_pedaco_(CV_INICIAL) {}

void Hasher::atualizar(std::span<const std::byte> dados) { atualizar(dados.data(), dados.size()); }

void Hasher::atualizar(const void* dados, std::size_t tamanho) {
    auto p = static_cast<const std::uint8_t*>(dados);
    while (tamanho > 0) {
        const bool pedaco_cheio =
            blocos_comprimidos_ == BLOCOS_POR_PEDACO - 1 && tamanho_do_bloco_ == BLOCO;
        if (pedaco_cheio) terminar_pedaco();
        const bool pedaco_vazio = blocos_comprimidos_ == 0 && tamanho_do_bloco_ == 0;
        if (pedaco_vazio && tamanho > PEDACO) {
            const std::uint64_t pedacos = pedacos_da_subarvore(pedacos_terminados_, tamanho);
            empilhar(cv_da_subarvore(p, pedacos, pedacos_terminados_), pedacos);
            p += pedacos * PEDACO;
            tamanho -= pedacos * PEDACO;
            continue;
        }
        atualizar_pedaco(p, tamanho);
    }
}

// Takes input into the current chunk up to its end. A full block is compressed only when more
// input follows it, so the last block of the chunk is always still in bloco_.
void Hasher::atualizar_pedaco(const std::uint8_t*& dados, std::size_t& tamanho) {
    while (tamanho > 0) {
        if (tamanho_do_bloco_ == BLOCO) {
            if (blocos_comprimidos_ == BLOCOS_POR_PEDACO - 1) return;
            const std::uint32_t flags = blocos_comprimidos_ == 0 ? nucleo::INICIO_DO_PEDACO : 0u;
            nucleo::comprimir(cv_do_pedaco_.data(), bloco_.data(), BLOCO, pedacos_terminados_,
                              flags, cv_do_pedaco_.data());
            ++blocos_comprimidos_;
            tamanho_do_bloco_ = 0;
            bloco_.fill(0);
        }
        const std::size_t n = std::min(BLOCO - tamanho_do_bloco_, tamanho);
        std::memcpy(bloco_.data() + tamanho_do_bloco_, dados, n);
        tamanho_do_bloco_ += static_cast<std::uint8_t>(n);
        dados += n;
        tamanho -= n;
    }
}

void Hasher::terminar_pedaco() {
    const No pedaco{cv_do_pedaco_, bloco_, tamanho_do_bloco_, pedacos_terminados_,
                    nucleo::FIM_DO_PEDACO};
    empilhar(pedaco.comprimir(0), 1);
    cv_do_pedaco_ = CV_INICIAL;
    bloco_.fill(0);
    tamanho_do_bloco_ = 0;
    blocos_comprimidos_ = 0;
}

// Pushes a finished subtree and joins every pair of equal subtrees it completes. Called only when
// input follows, so none of the parents made here can be the root.
void Hasher::empilhar(const Cv& cv, std::uint64_t pedacos) {
    pilha_[altura_++] = cv;
    pedacos_terminados_ += pedacos;
    while (altura_ > std::popcount(pedacos_terminados_)) {
        const No pai = no_pai(pilha_[altura_ - 2], pilha_[altura_ - 1]);
        altura_ -= 2;
        pilha_[altura_++] = pai.comprimir(0);
    }
}

std::array<std::uint8_t, TAMANHO_DO_HASH> Hasher::finalizar() const {
    std::uint32_t flags = nucleo::FIM_DO_PEDACO;
    if (blocos_comprimidos_ == 0) flags |= nucleo::INICIO_DO_PEDACO;
    No no{cv_do_pedaco_, bloco_, tamanho_do_bloco_, pedacos_terminados_, flags};
    for (std::size_t i = altura_; i > 0; --i) no = no_pai(pilha_[i - 1], no.comprimir(0));
    std::array<std::uint8_t, TAMANHO_DO_HASH> hash;
    escrever_cv(no.comprimir(nucleo::RAIZ), hash.data());
    return hash;
}

std::string Hasher::finalizar_hex() const {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string texto;
    texto.reserve(2 * TAMANHO_DO_HASH);
    for (const std::uint8_t b : finalizar()) {
        texto += HEX[b >> 4];
        texto += HEX[b & 0xF];
    }
    return texto;
}

std::string hash_hex(std::span<const std::byte> dados) {
    Hasher hasher;
    hasher.atualizar(dados);
    return hasher.finalizar_hex();
}

}  // namespace blake3
