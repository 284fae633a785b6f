// BLAKE3's published test-vector inputs. The expected digests are written down here so that the
// Windows build, where b3sum cannot run, checks them too; natively every one of them is compared
// with b3sum first, so the table cannot drift from the oracle.
#include <string>
#include <vector>

#include "apoio.hpp"

namespace {

struct Vetor {
    std::size_t tamanho;
    const char* hash;
};

constexpr Vetor VETORES[] = {
    {0, "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262"},
    {1, "2d3adedff11b61f14c886e35afa036736dcd87a74d27b5c1510225d0f592e213"},
    {1023, "10108970eeda3eb932baac1428c7a2163b0e924c9a9e25b35bba72b28f70bd11"},
    {1024, "42214739f095a406f3fc83deb889744ac00df831c10daa55189b5d121c855af7"},
    {1025, "d00278ae47eb27b34faecf67b4fe263f82d5412916c1ffd97c8cb7fb814b8444"},
    {2048, "e776b6028c7cd22a4d0ba182a8bf62205d2ef576467e838ed6f2529b85fba24a"},
    {2049, "5f4d72f40d7a5f82b15ca2b2e44b1de3c2ef86c426c95c1af0b6879522563030"},
    {3072, "b98cb0ff3623be03326b373de6b9095218513e64f1ee2edd2525c7ad1e5cffd2"},
    {3073, "7124b49501012f81cc7f11ca069ec9226cecb8a2c850cfe644e327d22d3e1cd3"},
    {4096, "015094013f57a5277b59d8475c0501042c0b642e531b0a1c8f58d2163229e969"},
    {4097, "9b4052b38f1c5fc8b1f9ff7ac7b27cd242487b3d890d15c96a1c25b8aa0fb995"},
    {5120, "9cadc15fed8b5d854562b26a9536d9707cadeda9b143978f319ab34230535833"},
    {5121, "628bd2cb2004694adaab7bbd778a25df25c47b9d4155a55f8fbd79f2fe154cff"},
    {6144, "3e2e5b74e048f3add6d21faab3f83aa44d3b2278afb83b80b3c35164ebeca205"},
    {6145, "f1323a8631446cc50536a9f705ee5cb619424d46887f3c376c695b70e0f0507f"},
    {7168, "61da957ec2499a95d6b8023e2b0e604ec7f6b50e80a9678b89d2628e99ada77a"},
    {7169, "a003fc7a51754a9b3c7fae0367ab3d782dccf28855a03d435f8cfe74605e7817"},
    {8192, "aae792484c8efe4f19e2ca7d371d8c467ffb10748d8a5a1ae579948f718a2a63"},
    {8193, "bab6c09cb8ce8cf459261398d2e7aef35700bf488116ceb94a36d0f5f1b7bc3b"},
    {16384, "f875d6646de28985646f34ee13be9a576fd515f76b5b0a26bb324735041ddde4"},
    {31744, "62b6960e1a44bcc1eb1a611a8d6235b6b4b78f32e7abc4fb4c6cdcce94895c47"},
    {102400, "bc3e3d41a1146b069abffad3c0d44860cf664390afce4d9661f7902e7943e085"},
};

using Vetores = apoio::ComImplementacoes;

#if !defined(_WIN32)
TEST(Tabela, IgualAoB3sum) {
    apoio::PastaTemporaria pasta;
    std::vector<std::filesystem::path> arquivos;
    for (const Vetor& v : VETORES)
        arquivos.push_back(
            pasta.gravar(std::to_string(v.tamanho), apoio::entrada_padrao(v.tamanho)));
    const auto hashes = apoio::b3sum(arquivos);
    ASSERT_EQ(hashes.size(), std::size(VETORES)) << "b3sum (Debian package b3sum) must run here";
    for (std::size_t i = 0; i < hashes.size(); ++i)
        EXPECT_EQ(hashes[i], VETORES[i].hash) << "length " << VETORES[i].tamanho;
}
#endif

TEST_F(Vetores, CadaImplementacaoDaOHashDaTabela) {
    for (const auto implementacao : apoio::implementacoes_disponiveis()) {
        usar(implementacao);
        for (const Vetor& v : VETORES) {
            EXPECT_EQ(blake3::hash_hex(apoio::entrada_padrao(v.tamanho)), v.hash)
                << apoio::nome(implementacao) << ", length " << v.tamanho;
        }
    }
}

// Fed one block, one chunk or one byte at a time, the digest is the one-shot digest. The chunk
// split leaves each chunk complete in the hasher before it learns whether input follows.
TEST_F(Vetores, EmPartesDeUmBlocoDeUmPedacoEDeUmByte) {
    for (const auto implementacao : apoio::implementacoes_disponiveis()) {
        usar(implementacao);
        for (const Vetor& v : VETORES) {
            const auto dados = apoio::entrada_padrao(v.tamanho);
            for (const std::size_t parte : {std::size_t{1}, std::size_t{64}, std::size_t{1024}}) {
                blake3::Hasher hasher;
                for (std::size_t i = 0; i < dados.size(); i += parte)
                    hasher.atualizar(dados.data() + i, std::min(parte, dados.size() - i));
                EXPECT_EQ(hasher.finalizar_hex(), v.hash)
                    << apoio::nome(implementacao) << ", length " << v.tamanho << " in parts of "
                    << parte;
            }
        }
    }
}

}  // namespace
