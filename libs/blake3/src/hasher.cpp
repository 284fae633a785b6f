// The BLAKE3 tree over a stream. Chunks of 1024 bytes are the leaves; a parent joins two subtrees,
// the left one holding the largest power of two of chunks that leaves the right one non-empty.
// Only the chaining values of finished subtrees are kept, on a stack. The last node of the input
// must be compressed with the ROOT flag, so nothing that may still turn out to be the root is
// compressed before input beyond it arrives: the last chunk, and the parent of the last two
// subtrees on the stack.
#include <algorithm>
#include <bit>
#include <cstring>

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
// kernels, their parents level by level, before their chaining value joins the stack. Their
// chaining values take 16 KiB of the stack; half of a 1 MiB read fills one.
constexpr std::uint64_t MAIOR_SUBARVORE = 512;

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

// Chunks in the next subtree to hash whole: as many as fit the input, aligned to the chunk
// counter as the tree requires.
std::uint64_t pedacos_da_subarvore(std::uint64_t contador, std::size_t pedacos_inteiros) {
    std::uint64_t pedacos = std::bit_floor(static_cast<std::uint64_t>(pedacos_inteiros));
    if (contador != 0) pedacos = std::min(pedacos, contador & (~contador + 1));
    return std::min(pedacos, MAIOR_SUBARVORE);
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
        // A lone first chunk may be the whole input, and so the root: it waits in the chunk.
        const bool so_o_primeiro_pedaco = pedacos_terminados_ == 0 && tamanho == PEDACO;
        if (pedaco_vazio && tamanho >= PEDACO && !so_o_primeiro_pedaco) {
            atualizar_subarvore(p, tamanho);
        } else {
            atualizar_pedaco(p, tamanho);
        }
    }
}

// Hashes the next whole subtree straight from the input: all its chunks at once, then its parents
// a level at a time. A subtree starting at the first chunk and ending the input may be the whole
// tree, so its top is left undone: its two halves are pushed instead.
void Hasher::atualizar_subarvore(const std::uint8_t*& dados, std::size_t& tamanho) {
    const nucleo::Nucleo nucleo = nucleo::nucleo_em_uso();
    const std::uint64_t pedacos = pedacos_da_subarvore(pedacos_terminados_, tamanho / PEDACO);
    const bool pode_ser_a_arvore = pedacos_terminados_ == 0 && pedacos * PEDACO == tamanho;
    const std::uint64_t topo = pode_ser_a_arvore ? 2 : 1;

    std::uint8_t cvs[MAIOR_SUBARVORE * CV];
    nucleo.pedacos(dados, pedacos, pedacos_terminados_, cvs);
    for (std::uint64_t n = pedacos; n > topo; n /= 2) nucleo.pais(cvs, n / 2, cvs);
    for (std::uint64_t i = 0; i < topo; ++i) empilhar(ler_cv(cvs + i * CV), pedacos / topo);
    dados += pedacos * PEDACO;
    tamanho -= pedacos * PEDACO;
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

// Joins the last two subtrees while the stack is higher than `altura`.
void Hasher::juntar(Pilha& pilha, int altura) {
    while (pilha.altura > altura) {
        const No pai = no_pai(pilha.cvs[pilha.altura - 2], pilha.cvs[pilha.altura - 1]);
        pilha.altura -= 2;
        pilha.cvs[pilha.altura++] = pai.comprimir(0);
    }
}

// Pushes a finished subtree. The pairs of equal subtrees below it are joined first, down to one
// subtree per set bit of the chunks before it: the new one follows them, so none of these
// parents is the root.
void Hasher::empilhar(const Cv& cv, std::uint64_t pedacos) {
    juntar(pilha_, std::popcount(pedacos_terminados_));
    pilha_.cvs[pilha_.altura++] = cv;
    pedacos_terminados_ += pedacos;
}

// The root is the chunk being filled when it is the only one; otherwise the parent at the top of
// the remaining tree, folded from the right: the last chunk joined with each stacked subtree in
// turn or, when the input ended on a subtree, the last two subtrees joined and then the rest.
std::array<std::uint8_t, TAMANHO_DO_HASH> Hasher::finalizar() const {
    Pilha pilha = pilha_;
    const bool pedaco_vazio = blocos_comprimidos_ == 0 && tamanho_do_bloco_ == 0;
    const bool termina_em_subarvores = pedaco_vazio && pilha.altura >= 2;
    // The chunk follows every stacked subtree: equal neighbours among them are joined first.
    if (!termina_em_subarvores) juntar(pilha, std::popcount(pedacos_terminados_));

    std::uint32_t flags = nucleo::FIM_DO_PEDACO;
    if (blocos_comprimidos_ == 0) flags |= nucleo::INICIO_DO_PEDACO;
    std::size_t i = termina_em_subarvores ? pilha.altura - 2 : pilha.altura;
    No no = termina_em_subarvores
                ? no_pai(pilha.cvs[i], pilha.cvs[i + 1])
                : No{cv_do_pedaco_, bloco_, tamanho_do_bloco_, pedacos_terminados_, flags};
    for (; i > 0; --i) no = no_pai(pilha.cvs[i - 1], no.comprimir(0));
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
