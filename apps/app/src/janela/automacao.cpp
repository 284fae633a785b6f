// The window under WebKitWebDriver, for the tests of the real application. This file is built
// into the test program only: the program that ships cannot be driven from outside.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "janela/principal.hpp"

namespace {

// Tests hold the measurement back to act while it runs: with ULVANE_TRASMOV_TESTE_MEDICAO set to
// a path, each `analisar` job adds a line to "<path>.comecos" when it starts and waits until
// <path> exists before it measures.
std::optional<nucleo::OperacoesDoMotor> medicao_contida() {
    const char* portao = std::getenv("ULVANE_TRASMOV_TESTE_MEDICAO");
    if (portao == nullptr || *portao == '\0') return std::nullopt;
    auto operacoes = nucleo::operacoes_do_motor();
    operacoes.analisar = [medir = operacoes.analisar, portao = std::string(portao)] {
        if (std::FILE* comecos = std::fopen((portao + ".comecos").c_str(), "a")) {
            std::fputs("comecou\n", comecos);
            std::fclose(comecos);
        }
        for (;;) {
            if (std::FILE* aberto = std::fopen(portao.c_str(), "r")) {
                std::fclose(aberto);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return medir();
    };
    return operacoes;
}

WebKitWebView* vista_existente(WebKitAutomationSession*, gpointer vista) {
    return WEBKIT_WEB_VIEW(vista);
}

void ao_iniciar_automacao(WebKitWebContext*, WebKitAutomationSession* sessao, gpointer vista) {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, "ulvane-trasmov");
    webkit_application_info_set_version(info, 0, 1, 1);
    webkit_automation_session_set_application_info(sessao, info);
    webkit_application_info_unref(info);
    // The session drives the one window there is.
    g_signal_connect(sessao, "create-web-view", G_CALLBACK(vista_existente), vista);
}

}  // namespace

int main(int argc, char** argv) {
    janela::OpcoesDeExecucao opcoes;
    opcoes.janela.controlada_por_automacao = true;
    opcoes.operacoes = medicao_contida();
    opcoes.ao_criar = [](janela::Janela& j) {
        webkit_web_context_set_automation_allowed(j.contexto_web(), TRUE);
        g_signal_connect(j.contexto_web(), "automation-started", G_CALLBACK(ao_iniciar_automacao),
                         j.vista());
    };
    return janela::executar(argc, argv, std::move(opcoes));
}
