// What the BLAKE3 tests share: inputs, the list of implementations this processor can run, and
// (natively) Debian's b3sum as the oracle.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "blake3/blake3.hpp"

#if !defined(_WIN32)
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#endif

namespace apoio {

// The input of BLAKE3's published test vectors: byte i is i % 251.
inline std::vector<std::byte> entrada_padrao(std::size_t tamanho) {
    std::vector<std::byte> dados(tamanho);
    for (std::size_t i = 0; i < tamanho; ++i) dados[i] = static_cast<std::byte>(i % 251);
    return dados;
}

inline const char* nome(blake3::Implementacao i) {
    switch (i) {
        case blake3::Implementacao::portavel:
            return "portavel";
        case blake3::Implementacao::sse41:
            return "sse41";
        case blake3::Implementacao::avx2:
            return "avx2";
    }
    return "?";
}

inline std::vector<blake3::Implementacao> implementacoes_disponiveis() {
    std::vector<blake3::Implementacao> lista;
    for (auto i : {blake3::Implementacao::portavel, blake3::Implementacao::sse41,
                   blake3::Implementacao::avx2})
        if (blake3::implementacao_disponivel(i)) lista.push_back(i);
    return lista;
}

// Every test that picks an implementation leaves the best one in use afterwards.
class ComImplementacoes : public testing::Test {
protected:
    void TearDown() override { blake3::usar_a_melhor_implementacao(); }

    static void usar(blake3::Implementacao i) { ASSERT_TRUE(blake3::usar_implementacao(i)); }
};

#if !defined(_WIN32)
// A folder of its own under the system's temporary folder, removed with everything in it.
class PastaTemporaria {
public:
    PastaTemporaria() {
        std::string modelo = (std::filesystem::temp_directory_path() / "blake3-XXXXXX").string();
        if (mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        caminho_ = modelo;
    }
    ~PastaTemporaria() {
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    std::filesystem::path gravar(const std::string& nome, const std::vector<std::byte>& dados) {
        const auto arquivo = caminho_ / nome;
        std::ofstream saida(arquivo, std::ios::binary);
        saida.write(reinterpret_cast<const char*>(dados.data()),
                    static_cast<std::streamsize>(dados.size()));
        if (!saida.flush()) throw std::runtime_error("cannot write " + arquivo.string());
        return arquivo;
    }

private:
    std::filesystem::path caminho_;
};

// b3sum's hash text of each file, in order. Empty when b3sum cannot be run.
inline std::vector<std::string> b3sum(const std::vector<std::filesystem::path>& arquivos) {
    std::string comando = "b3sum --no-names";
    for (const auto& a : arquivos) comando += " '" + a.string() + "'";
    comando += " 2>&1";
    std::vector<std::string> linhas;
    FILE* saida = popen(comando.c_str(), "r");
    if (saida == nullptr) return linhas;
    char linha[256];
    while (std::fgets(linha, sizeof linha, saida) != nullptr) {
        std::string texto = linha;
        if (!texto.empty() && texto.back() == '\n') texto.pop_back();
        linhas.push_back(texto);
    }
    if (pclose(saida) != 0) linhas.clear();
    return linhas;
}
#endif

}  // namespace apoio
