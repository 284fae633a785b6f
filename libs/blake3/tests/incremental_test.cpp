// The incremental interface against one-shot hashing and against the portable code, on random
// sizes split at random points.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "apoio.hpp"

namespace {

using Incremental = apoio::ComImplementacoes;

// Hashes random data in pieces and in one call, under each implementation the processor can run,
// and expects the portable code's digest every time. Further tests cover finalizing midway, the
// byte and text forms of a digest, choosing an implementation, and agreement with b3sum. The
// chosen implementation is state shared by all the tests, so whoever changes it must put it back.
// Sizes, contents and cuts come from one seeded generator per test, so adding or reordering a draw
// changes all the data after it.
std::vector<std::byte> aleatorios(std::mt19937_64& gerador, std::size_t tamanho) {
    std::vector<std::byte> dados(tamanho);
    for (auto& b : dados) b = static_cast<std::byte>(gerador());
    return dados;
}

// Sizes of every kind: within a chunk, a few chunks, many subtrees, several MiB.
std::vector<std::size_t> tamanhos_aleatorios(std::mt19937_64& gerador) {
    std::vector<std::size_t> tamanhos;
    // Three sizes per limit, twelve in all. A single draw up to 3 MiB would hardly ever land
    // within the first chunks, so the small limits have draws of their own. Zero is a possible
    // size.
    for (const std::size_t limite : {1500u, 20000u, 300000u, 3u << 20})
        for (int i = 0; i < 3; ++i)
            tamanhos.push_back(std::uniform_int_distribution<std::size_t>(0, limite)(gerador));
    return tamanhos;
}

// Cut points mixing tiny pieces with long ones, so pieces end anywhere in a block or chunk.
std::vector<std::size_t> cortes_aleatorios(std::mt19937_64& gerador, std::size_t tamanho) {
    std::vector<std::size_t> cortes;
    const int quantos = std::uniform_int_distribution<int>(0, 24)(gerador);
    for (int i = 0; i < quantos; ++i) {
        const bool perto_do_anterior = !cortes.empty() && gerador() % 2 == 0;
        const std::size_t base = perto_do_anterior ? cortes.back() : 0;
        // 2100 is a little over two chunks of 1024 bytes, so a nearby cut may stay in the same
        // block or cross up to three chunk boundaries.
        const std::size_t alcance = perto_do_anterior ? 2100 : tamanho;
        // The + 1 makes the full reach attainable and keeps the divisor above zero for empty data.
        // The minimum clamps a cut past the end: with 5000 bytes, base 4500 and a draw of 1200,
        // the cut is 5000 and not 5700.
        std::size_t corte = std::min(tamanho, base + gerador() % (alcance + 1));
        // Every third cut on a chunk boundary, where the hasher must hold back what may be the
        // root without knowing whether input follows.
        if (gerador() % 3 == 0) corte -= corte % 1024;
        // Repeated cuts are kept, so some pieces are empty.
        cortes.push_back(corte);
    }
    // em_partes subtracts each cut from the next as unsigned numbers, so an unsorted list would
    // wrap around. Ending with the full size makes the pieces cover all the data, even when no cut
    // was drawn.
    std::sort(cortes.begin(), cortes.end());
    cortes.push_back(tamanho);
    return cortes;
}

// cortes must ascend and end at the data's size; whatever follows the last cut is not hashed.
std::string em_partes(const std::vector<std::byte>& dados, const std::vector<std::size_t>& cortes) {
    blake3::Hasher hasher;
    std::size_t inicio = 0;
    for (const std::size_t fim : cortes) {
        hasher.atualizar(std::span(dados).subspan(inicio, fim - inicio));
        inicio = fim;
    }
    return hasher.finalizar_hex();
}

// Puts the previous implementation back before returning, so it can be called under any selection.
std::string portavel(const std::vector<std::byte>& dados) {
    const auto antes = blake3::implementacao_em_uso();
    blake3::usar_implementacao(blake3::Implementacao::portavel);
    std::string hash = blake3::hash_hex(dados);
    blake3::usar_implementacao(antes);
    return hash;
}

TEST_F(Incremental, PartesAleatoriasIguaisAoPortavelDeUmaVez) {
    std::mt19937_64 gerador(20240611);
    for (const std::size_t tamanho : tamanhos_aleatorios(gerador)) {
        const auto dados = aleatorios(gerador, tamanho);
        const std::string esperado = portavel(dados);
        for (const auto implementacao : apoio::implementacoes_disponiveis()) {
            usar(implementacao);
            EXPECT_EQ(blake3::hash_hex(dados), esperado)
                << apoio::nome(implementacao) << ", one shot of " << tamanho;
            for (int vez = 0; vez < 3; ++vez) {
                const auto cortes = cortes_aleatorios(gerador, tamanho);
                EXPECT_EQ(em_partes(dados, cortes), esperado)
                    << apoio::nome(implementacao) << ", " << tamanho << " bytes in "
                    << cortes.size() << " parts";
            }
        }
    }
}

// finalizar leaves the hasher as it was: each prefix gets its own digest, and the whole input
// still gets the digest of the whole.
TEST_F(Incremental, FinalizarNoMeioNaoMudaOEstado) {
    std::mt19937_64 gerador(7);
    const auto dados = aleatorios(gerador, 9 * 1024 + 100);
    for (const auto implementacao : apoio::implementacoes_disponiveis()) {
        usar(implementacao);
        blake3::Hasher hasher;
        std::size_t feito = 0;
        // The sizes sit on and just after block and chunk ends; the last, 9316, is the whole input
        // of 9 * 1024 + 100 bytes.
        for (const std::size_t corte : {0u, 1u, 64u, 1024u, 1025u, 2048u, 4096u, 8192u, 9316u}) {
            hasher.atualizar(std::span(dados).subspan(feito, corte - feito));
            feito = corte;
            EXPECT_EQ(hasher.finalizar_hex(), blake3::hash_hex(std::span(dados).first(corte)))
                << apoio::nome(implementacao) << ", prefix of " << corte;
            EXPECT_EQ(hasher.finalizar_hex(), hasher.finalizar_hex());
        }
    }
}

TEST(Hasher, DigestoEmBytesEEmTexto) {
    blake3::Hasher hasher;
    hasher.atualizar("abc", 3);
    // A null pointer with length zero must add nothing: the final comparison still expects the
    // digest of "abc" alone.
    hasher.atualizar(nullptr, 0);
    const auto digesto = hasher.finalizar();
    const std::string texto = hasher.finalizar_hex();
    ASSERT_EQ(texto.size(), 2 * blake3::TAMANHO_DO_HASH);
    EXPECT_EQ(texto.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Two digits per byte, the high one first: "a3" must match a byte of 163.
    for (std::size_t i = 0; i < digesto.size(); ++i)
        EXPECT_EQ(std::stoul(texto.substr(2 * i, 2), nullptr, 16), digesto[i]);
    // The explicit 3 leaves out the literal's terminating zero byte.
    EXPECT_EQ(texto, blake3::hash_hex(std::as_bytes(std::span("abc", 3))));
}

TEST(Implementacao, PortavelSempreDisponivelEEscolhaInvalidaNaoMudaNada) {
    EXPECT_TRUE(blake3::implementacao_disponivel(blake3::Implementacao::portavel));
    const auto melhor = blake3::implementacao_em_uso();
    // The list runs from portavel to avx2, so its last element is the most capable one available.
    // This needs the best implementation to be in use when the test starts, which the fixture's
    // TearDown restores after other tests.
    EXPECT_EQ(melhor, apoio::implementacoes_disponiveis().back());
    for (const auto i : {blake3::Implementacao::sse41, blake3::Implementacao::avx2}) {
        // An available implementation is skipped, because choosing it would succeed and change the
        // selection being checked.
        if (blake3::implementacao_disponivel(i)) continue;
        EXPECT_FALSE(blake3::usar_implementacao(i));
        EXPECT_EQ(blake3::implementacao_em_uso(), melhor);
    }
    ASSERT_TRUE(blake3::usar_implementacao(blake3::Implementacao::portavel));
    EXPECT_EQ(blake3::implementacao_em_uso(), blake3::Implementacao::portavel);
    blake3::usar_a_melhor_implementacao();
    EXPECT_EQ(blake3::implementacao_em_uso(), melhor);
}

#if !defined(_WIN32)
TEST(B3sum, AmostraAleatoriaEmPartesIgual) {
    std::mt19937_64 gerador(99);
    apoio::PastaTemporaria pasta;
    std::vector<std::filesystem::path> arquivos;
    std::vector<std::string> nossos;
    for (const std::size_t tamanho : tamanhos_aleatorios(gerador)) {
        const auto dados = aleatorios(gerador, tamanho);
        // The name is the file's index, taken before the list grows: "0", "1" and so on.
        arquivos.push_back(pasta.gravar(std::to_string(arquivos.size()), dados));
        nossos.push_back(em_partes(dados, cortes_aleatorios(gerador, tamanho)));
    }
    // Both lists follow the order of creation. If b3sum cannot run, its list is empty and differs
    // from our twelve digests, so the test fails instead of passing unnoticed.
    EXPECT_EQ(apoio::b3sum(arquivos), nossos);
}
#endif

}  // namespace
