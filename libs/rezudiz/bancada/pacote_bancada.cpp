// Builds one package from the profile that ULVANE_TRASMOV_PERFIL names, for the package-build
// benchmark; never part of the product. Prints the seconds the build took, what it copied and
// how many files failed.
//
//   rezudiz_pacote_bancada DESTINO CATEGORIA...
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

#include "rezudiz/pacote.hpp"
#include "rezudiz/perfil.hpp"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DESTINO CATEGORIA...\n", argv[0]);
        return 2;
    }
    rezudiz::Pedido pedido;
    pedido.destino = argv[1];
    for (int i = 2; i < argc; ++i) {
        auto categoria = rezudiz::categoria_pelo_nome(argv[i]);
        if (!categoria) {
            std::fprintf(stderr, "%s: unknown category %s\n", argv[0], argv[i]);
            return 2;
        }
        pedido.categorias.push_back(*categoria);
    }
    std::atomic<bool> parar{false};
    const auto inicio = std::chrono::steady_clock::now();
    auto pronto =
        rezudiz::pacote::preparar_pacote(rezudiz::perfil::pastas_do_perfil(), pedido, parar, {});
    const std::chrono::duration<double> duracao = std::chrono::steady_clock::now() - inicio;
    if (!pronto) {
        std::fprintf(stderr, "%s: %s\n", argv[0], pronto.error().texto().c_str());
        return 1;
    }
    std::printf("%.3f %llu %llu %zu %s\n", duracao.count(),
                static_cast<unsigned long long>(pronto->arquivos),
                static_cast<unsigned long long>(pronto->bytes), pronto->falhas.size(),
                pronto->pasta.c_str());
    return pronto->falhas.empty() ? 0 : 1;
}
