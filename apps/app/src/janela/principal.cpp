#include "janela/principal.hpp"

#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "janela/sistema_linux.hpp"
#include "nucleo/inicio.hpp"
#include "rezudiz/idioma.hpp"

namespace janela {

namespace {

int falhar(std::string_view relatorio) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(relatorio.size()), relatorio.data());
    return nucleo::SAIDA_DE_FALHA_AO_INICIAR;
}

// Where the core's answers find the window: set once it exists, cleared when it is gone. Only
// the main loop reads or writes it.
struct Portal {
    Janela* janela = nullptr;
};

void agendar_entrega(const std::shared_ptr<Portal>& portal) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer dados) -> gboolean {
            if (auto* janela = (*static_cast<std::shared_ptr<Portal>*>(dados))->janela) {
                janela->ponte().drenar();
            }
            return G_SOURCE_REMOVE;
        },
        new std::shared_ptr<Portal>(portal),
        [](gpointer dados) { delete static_cast<std::shared_ptr<Portal>*>(dados); });
}

}  // namespace

int executar(int argc, char** argv, OpcoesDeExecucao opcoes) {
    opcoes.janela.idioma = rezudiz::idioma::trocar_idioma(nucleo::idioma_inicial());

    auto montado = contexto::montar_contexto_na_partida();
    if (!montado) return falhar(montado.error());
    const contexto::Contexto& contexto = *montado;

    if (!gtk_init_check(&argc, &argv)) {
        const char* tela = std::getenv("DISPLAY");
        return falhar(nucleo::relatorio_de_falha_ao_iniciar(std::string("cannot open display: ") +
                                                            (tela && *tela ? tela : "(none)")));
    }

    auto portal = std::make_shared<Portal>();
    auto fila = std::make_shared<FilaParaAPagina>([portal] { agendar_entrega(portal); });
    nucleo::Aplicativo aplicativo(
        canal_de_eventos(fila), sistema_do_linux(),
        opcoes.operacoes ? std::move(*opcoes.operacoes) : nucleo::operacoes_do_motor());

    std::optional<Janela> janela;
    // Closing hides the window at once, then stops the running jobs (each removes the file it
    // was writing) before the program ends, so no half-written file is left under its name.
    janela.emplace(
        contexto, fila,
        [&] {
            janela->esconder();
            nucleo::encerrar(aplicativo);
            gtk_main_quit();
        },
        opcoes.janela);
    janela->ponte().ligar([&aplicativo](nucleo::Chamada chamada) {
        return nucleo::despachar_comando(aplicativo, std::move(chamada));
    });
    portal->janela = &*janela;
    if (opcoes.ao_criar) opcoes.ao_criar(*janela);
    janela->abrir();
    // A session that ends (or a kill without -9) takes the same way out as the close button,
    // so a job is stopped and its half-written file removed before the program goes.
    for (int sinal : {SIGTERM, SIGHUP, SIGINT}) {
        g_unix_signal_add(
            sinal,
            +[](gpointer j) -> gboolean {
                static_cast<Janela*>(j)->fechar();
                return G_SOURCE_CONTINUE;
            },
            &*janela);
    }
    gtk_main();
    portal->janela = nullptr;

    int saida = 0;
    if (const auto& falha = janela->falha()) saida = falhar("erro no Ulvane Trasmov: " + *falha);
    // A scan or a plan left running at the close runs engine code that the program's static
    // destructors would pull from under it: the process ends here, without them.
    if (nucleo::tarefas_abandonadas(aplicativo) > 0) {
        std::fflush(nullptr);
        std::_Exit(saida);
    }
    return saida;
}

}  // namespace janela
