// The package benchmarks' driver, never part of the product. With ULVANE_TRASMOV_PERFIL naming
// the profile, it builds a package, receives one, or plans a receive, and prints the seconds
// that took and what it did:
//
//   rezudiz_pacote_bancada DESTINO CATEGORIA...   build: seconds, files, bytes, failures, folder
//   rezudiz_pacote_bancada --receber PACOTE       receive: seconds, copied, identical, failures
//   rezudiz_pacote_bancada --ensaiar PACOTE       plan: seconds, new, identical, other name
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "rezudiz/pacote.hpp"
#include "rezudiz/perfil.hpp"
#include "rezudiz/receber.hpp"

namespace {

using Relogio = std::chrono::steady_clock;

// The steady clock never goes back, so a change to the system time during a run cannot distort the
// result; the count comes out as fractional seconds.
double segundos_desde(Relogio::time_point inicio) {
    return std::chrono::duration<double>(Relogio::now() - inicio).count();
}

// std::uint64_t may be unsigned long or unsigned long long depending on the platform; the cast
// makes each count match %llu in printf.
unsigned long long n(std::uint64_t valor) { return static_cast<unsigned long long>(valor); }

// Errors go to stderr, so stdout carries nothing but the result line. The status 1 is handed back
// for main to return.
int falhou(const char* programa, const rezudiz::Erro& erro) {
    std::fprintf(stderr, "%s: %s\n", programa, erro.texto().c_str());
    return 1;
}

// Nothing here ever sets parar, so the run is not cancelled from this side. The timed span
// includes finding the profile's folders. Files that failed still get the result line, but turn
// the exit status to 1.
int receber(const char* programa, const char* pacote) {
    std::atomic<bool> parar{false};
    const auto inicio = Relogio::now();
    auto recebido =
        rezudiz::receber::receber_pacote(pacote, rezudiz::perfil::pastas_do_perfil(), parar, {});
    const double duracao = segundos_desde(inicio);
    if (!recebido) return falhou(programa, recebido.error());
    std::printf("%.3f %llu %llu %zu\n", duracao, n(recebido->copiados), n(recebido->iguais),
                recebido->falhas.size());
    return recebido->falhas.empty() ? 0 : 1;
}

int ensaiar(const char* programa, const char* pacote) {
    std::atomic<bool> parar{false};
    const auto inicio = Relogio::now();
    auto ensaio = rezudiz::receber::ensaiar(pacote, rezudiz::perfil::pastas_do_perfil(), parar);
    const double duracao = segundos_desde(inicio);
    if (!ensaio) return falhou(programa, ensaio.error());
    std::printf("%.3f %llu %llu %llu\n", duracao, n(ensaio->novos), n(ensaio->iguais),
                n(ensaio->outro_nome));
    // A finished plan exits with 0 whatever its counts are.
    return 0;
}

// Needs argc of at least 3, which main checks first: argv[1] is the destination and categories
// start at argv[2].
int preparar(const char* programa, int argc, char** argv) {
    rezudiz::Pedido pedido;
    pedido.destino = argv[1];
    for (int i = 2; i < argc; ++i) {
        auto categoria = rezudiz::categoria_pelo_nome(argv[i]);
        // An unknown name ends the run before the clock starts or a package is begun, with 2 as
        // for wrong usage, while a failed run gives 1.
        if (!categoria) {
            std::fprintf(stderr, "%s: unknown category %s\n", programa, argv[i]);
            return 2;
        }
        pedido.categorias.push_back(*categoria);
    }
    std::atomic<bool> parar{false};
    const auto inicio = Relogio::now();
    auto pronto =
        rezudiz::pacote::preparar_pacote(rezudiz::perfil::pastas_do_perfil(), pedido, parar, {});
    const double duracao = segundos_desde(inicio);
    if (!pronto) return falhou(programa, pronto.error());
    // The folder comes last, so a path with spaces still reads as the rest of the line.
    std::printf("%.3f %llu %llu %zu %s\n", duracao, n(pronto->arquivos), n(pronto->bytes),
                pronto->falhas.size(), pronto->pasta.c_str());
    return pronto->falhas.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Both options must be tested before the build: with argc 3, "--receber" would otherwise be
    // taken as the destination and the package as a category.
    if (argc == 3 && std::string_view(argv[1]) == "--receber") return receber(argv[0], argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "--ensaiar") return ensaiar(argv[0], argv[2]);
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: %s DESTINO CATEGORIA... | --receber PACOTE | --ensaiar PACOTE\n",
                     argv[0]);
        return 2;
    }
    return preparar(argv[0], argc, argv);
}
