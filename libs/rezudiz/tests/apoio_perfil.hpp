// A throwaway user profile: ULVANE_TRASMOV_PERFIL points at a temporary folder for the life of
// the object, and files and folders are made in it by "/"-separated relative paths.
#pragma once

#include <string>
#include <string_view>

#include "apoio_plataforma.hpp"
#include "rezudiz/perfil.hpp"

namespace apoio {

// Joins each "/"-separated name in turn, so the same text works on both systems.
using p::juntar_relativo;

// A Bookmarks text with `n` links in the bookmarks bar.
inline std::string bookmarks_com(int n) {
    std::string filhos;
    for (int i = 0; i < n; ++i) {
        if (i > 0) filhos += ",";
        filhos += R"({"type":"url","name":"L)" + std::to_string(i) + R"(","url":"https://l)" +
                  std::to_string(i) + R"(.example/"})";
    }
    return R"({"roots":{"bookmark_bar":{"type":"folder","children":[)" + filhos + "]}}}";
}

class PerfilDeTeste {
public:
    PerfilDeTeste() {
        ambiente_.definir("ULVANE_TRASMOV_PERFIL", pasta_.caminho());
        pastas_ = rezudiz::perfil::pastas_do_perfil();
    }

    const rezudiz::PastasDoPerfil& pastas() const { return pastas_; }
    rezudiz::PastasDoPerfil& pastas() { return pastas_; }
    const p::Caminho& raiz() const { return pasta_.caminho(); }

    p::Caminho caminho(std::string_view relativo) const {
        return juntar_relativo(pasta_.caminho(), relativo);
    }

    void pasta(std::string_view relativo) const {
        auto feito = p::criar_pastas(caminho(relativo));
        ASSERT_TRUE(feito) << p::texto_do_erro(feito.error());
    }

    // Makes the file and every folder above it.
    void arquivo(std::string_view relativo, std::string_view conteudo = "") const {
        auto c = caminho(relativo);
        if (auto mae = p::pasta_mae(c)) {
            ASSERT_TRUE(p::criar_pastas(*mae));
        }
        gravar(c, conteudo);
    }

private:
    PastaTemporaria pasta_;
    Ambiente ambiente_;
    rezudiz::PastasDoPerfil pastas_;
};

}  // namespace apoio
