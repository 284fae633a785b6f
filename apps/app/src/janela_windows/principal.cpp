#include "janela_windows/principal.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "janela_windows/carregador.hpp"
#include "janela_windows/janela.hpp"
#include "nucleo/inicio.hpp"
#include "nucleo/sistema_windows.hpp"
#include "rezudiz/idioma.hpp"

namespace janela_windows {

int falhar(std::string_view relatorio) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(relatorio.size()), relatorio.data());
    std::fflush(stderr);
    const HANDLE erro = GetStdHandle(STD_ERROR_HANDLE);
    if (erro == nullptr || erro == INVALID_HANDLE_VALUE) {
        MessageBoxW(nullptr, largo(para_utf16(relatorio)), L"Ulvane Trasmov",
                    MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
    return nucleo::SAIDA_DE_FALHA_AO_INICIAR;
}

int executar() {
    OpcoesDaJanela opcoes{
        .idioma = std::string(rezudiz::idioma::trocar_idioma(nucleo::idioma_inicial()))};

    auto montado = contexto::montar_contexto_na_partida();
    if (!montado) return falhar(montado.error());
    const contexto::Contexto& contexto = *montado;

    auto criar_ambiente = carregar_webview2();
    if (!criar_ambiente) {
        return falhar(nucleo::relatorio_de_falha_ao_iniciar(criar_ambiente.error()));
    }
    // WebView2 and the file dialogs want a single-threaded apartment on the window's thread.
    if (const HRESULT hr =
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        FAILED(hr)) {
        return falhar(nucleo::relatorio_de_falha_ao_iniciar("COM cannot be started: " +
                                                            texto_do_hresult(hr)));
    }

    // Where the core's answers find the window: set once it exists, cleared when it is gone.
    auto portal = std::make_shared<std::atomic<HWND>>(nullptr);
    auto fila = std::make_shared<janela::FilaParaAPagina>([portal] {
        if (HWND hwnd = portal->load()) PostMessageW(hwnd, MSG_DRENAR, 0, 0);
    });
    nucleo::Aplicativo aplicativo(janela::canal_de_eventos(fila),
                                  nucleo::sistema_do_windows(nucleo::caminho_do_explorer(), false),
                                  nucleo::operacoes_do_motor());

    std::optional<Janela> janela;
    // Closing stops the running jobs (each removes the file it was writing) before the program
    // ends, so no half-written file is left under its name. The stop is asked for first, as
    // `cancelar` asks it: hiding the window may take a while (two seconds under Wine without a
    // window manager) and the build must not go on meanwhile. Then the window leaves the
    // screen, and then the jobs are waited for.
    janela.emplace(
        contexto, fila, *criar_ambiente,
        [&] {
            nucleo::despachar_comando(aplicativo, nucleo::Chamada{.nome = "cancelar",
                                                                  .argumentos_json = "{}",
                                                                  .responder = [](auto) {}});
            janela->esconder();
            nucleo::encerrar(aplicativo);
            PostQuitMessage(0);
        },
        opcoes);
    janela->ponte().ligar([&aplicativo](nucleo::Chamada chamada) {
        return nucleo::despachar_comando(aplicativo, std::move(chamada));
    });
    if (auto aberta = janela->abrir(); !aberta) {
        return falhar(nucleo::relatorio_de_falha_ao_iniciar(aberta.error()));
    }
    portal->store(janela->hwnd());
    PostMessageW(janela->hwnd(), MSG_DRENAR, 0, 0);

    MSG mensagem;
    while (GetMessageW(&mensagem, nullptr, 0, 0) > 0) {
        TranslateMessage(&mensagem);
        DispatchMessageW(&mensagem);
    }
    portal->store(nullptr);

    int saida = 0;
    if (const auto& falha = janela->falha()) {
        saida = falhar(janela->falhou_ao_iniciar() ? nucleo::relatorio_de_falha_ao_iniciar(*falha)
                                                   : "erro no Ulvane Trasmov: " + *falha);
    }
    janela.reset();
    // A scan or a plan left running at the close runs engine code that the program's static
    // destructors would pull from under it: the process ends here, without them.
    if (nucleo::tarefas_abandonadas(aplicativo) > 0) {
        std::fflush(nullptr);
        std::_Exit(saida);
    }
    return saida;
}

}  // namespace janela_windows
