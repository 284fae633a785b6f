// Helpers for the receive's tests: a package folder written by hand (its manifest possibly
// hostile), a picture of a whole folder tree to tell what a receive wrote or changed, and the
// message language put back after a test.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "apoio_pacote.hpp"
#include "apoio_perfil.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/manifesto.hpp"
#include "rezudiz/pacote.hpp"

namespace apoio {

class IdiomaDoTeste {
public:
    explicit IdiomaDoTeste(std::string_view codigo) : antes_(rezudiz::idioma::idioma_atual()) {
        rezudiz::idioma::trocar_idioma(codigo);
    }
    ~IdiomaDoTeste() { rezudiz::idioma::trocar_idioma(antes_); }
    IdiomaDoTeste(const IdiomaDoTeste&) = delete;
    IdiomaDoTeste& operator=(const IdiomaDoTeste&) = delete;

private:
    std::string_view antes_;
};

// Every entry below a folder, links not followed, by its path relative to the folder (names as
// WTF-8 on Windows, bytes on POSIX, joined by "/"): "pasta", "link", or the size and the BLAKE3
// of a file's bytes.
using Retrato = std::map<std::string, std::string>;

inline Retrato retratar(const p::Caminho& raiz) {
    Retrato retrato;
    std::vector<std::pair<p::Caminho, std::string>> pendentes{{raiz, ""}};
    while (!pendentes.empty()) {
        auto [pasta, relativo] = pendentes.back();
        pendentes.pop_back();
        auto lista = p::listar(pasta);
        if (!lista) continue;
        for (const auto& e : *lista) {
            const auto nome =
                relativo + (relativo.empty() ? "" : "/") + p::bytes_de_ordenacao(e.nome);
            const auto caminho = p::juntar(pasta, e.nome);
            if (!e.metadados) {
                retrato[nome] = "?";
            } else if (e.metadados->tipo == p::Tipo::pasta) {
                retrato[nome] = "pasta";
                pendentes.emplace_back(caminho, nome);
            } else if (e.metadados->tipo == p::Tipo::link) {
                retrato[nome] = "link";
            } else {
                const auto bytes = ler_tudo(caminho);
                retrato[nome] = std::to_string(bytes.size()) + " " + hash_de(bytes);
            }
        }
    }
    return retrato;
}

// How a failed write of the file at `caminho` begins, in pt-BR: the system's own words follow.
inline std::string comeco_de_gravacao(const p::Caminho& caminho) {
    return rezudiz::idioma::traduzir("pt-BR", "erro-gravacao",
                                     {{"caminho", p::exibicao(caminho)}, {"mensagem", ""}});
}

// The names in a folder that begin with `prefixo` (the receive's temporary files), in order.
inline std::vector<std::string> com_prefixo(const p::Caminho& pasta, std::string_view prefixo) {
    std::vector<std::string> nomes;
    if (auto lista = p::listar(pasta))
        for (const auto& e : *lista)
            if (auto nome = p::exibicao(e.nome); nome.starts_with(prefixo))
                nomes.push_back(std::move(nome));
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// A package folder written by hand: files put where the package keeps them, with the manifest
// listing them, and anything else a test wants in the manifest.
class PacoteFeito {
public:
    explicit PacoteFeito(p::Caminho pasta) : pasta_(std::move(pasta)) {
        manifesto_.app = rezudiz::pacote::nome_do_app();
        manifesto_.computador = "PC-VELHO";
        manifesto_.criado_em = 1797348659;
        EXPECT_TRUE(p::criar_pastas(pasta_));
    }

    const p::Caminho& pasta() const { return pasta_; }
    rezudiz::Manifesto& manifesto() { return manifesto_; }

    // The file in the package and its manifest item.
    void arquivo(rezudiz::Categoria categoria, std::string_view relativo,
                 std::string_view conteudo) {
        colocar(categoria, relativo, conteudo);
        item(categoria, relativo, conteudo);
    }

    // Only the file, where the package would read it from; a hostile path may name a place
    // the system refuses, and then there is no file.
    void colocar(rezudiz::Categoria categoria, std::string_view relativo,
                 std::string_view conteudo) {
        const auto caminho = rezudiz::pacote::caminho_no_pacote(pasta_, categoria, relativo);
        if (auto mae = p::pasta_mae(caminho)) (void)p::criar_pastas(*mae);
        auto arquivo = p::criar_ou_truncar(caminho);
        if (!arquivo) return;
        auto dados = std::as_bytes(std::span(conteudo.data(), conteudo.size()));
        while (!dados.empty()) {
            auto n = p::escrever(*arquivo, dados);
            if (!n || *n == 0) break;
            dados = dados.subspan(*n);
        }
        (void)p::fechar(*arquivo);
    }

    // Only the manifest item, with the size and digest of `conteudo`.
    void item(rezudiz::Categoria categoria, std::string_view relativo, std::string_view conteudo) {
        manifesto_.itens.push_back(
            {categoria, std::string(relativo), conteudo.size(), hash_de(conteudo), std::nullopt});
    }

    void favorito(std::string_view arquivo, std::string_view conteudo) {
        const auto pasta = p::juntar(pasta_, u("favoritos"));
        (void)p::criar_pastas(pasta);
        if (!conteudo.empty()) gravar(p::juntar(pasta, u(arquivo)), conteudo);
        manifesto_.favoritos.push_back({"Google Chrome", std::string(arquivo), 3});
    }

    void escrever() const {
        auto texto = rezudiz::manifesto::manifesto_em_json(manifesto_);
        ASSERT_TRUE(texto);
        gravar(p::juntar(pasta_, u("rezudiz.json")), *texto);
    }

private:
    p::Caminho pasta_;
    rezudiz::Manifesto manifesto_;
};

}  // namespace apoio
