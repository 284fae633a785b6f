// The window under WebKitWebDriver, for the tests of the real application. This file is built
// into the test program only: the program that ships cannot be driven from outside.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "janela/principal.hpp"

namespace {

// Waits until the file at `portao` exists, after adding a line to "<portao>.comecos".
void esperar_o_portao(const std::string& portao) {
    if (std::FILE* comecos = std::fopen((portao + ".comecos").c_str(), "a")) {
        std::fputs("comecou\n", comecos);
        std::fclose(comecos);
    }
    for (;;) {
        if (std::FILE* aberto = std::fopen(portao.c_str(), "r")) {
            std::fclose(aberto);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string variavel(const char* nome) {
    const char* valor = std::getenv(nome);
    return valor != nullptr ? valor : "";
}

// Tests hold jobs back to act while they run. With ULVANE_TRASMOV_TESTE_MEDICAO set to a path,
// each `analisar` job adds a line to "<path>.comecos" when it starts and waits until <path>
// exists before it measures. ULVANE_TRASMOV_TESTE_PREPARO does the same for `preparar`, whose
// wait does not look at the stop flag, as a long scan of a large folder has not yet.
std::optional<nucleo::OperacoesDoMotor> operacoes_contidas() {
    const std::string medicao = variavel("ULVANE_TRASMOV_TESTE_MEDICAO");
    const std::string preparo = variavel("ULVANE_TRASMOV_TESTE_PREPARO");
    if (medicao.empty() && preparo.empty()) return std::nullopt;
    auto operacoes = nucleo::operacoes_do_motor();
    if (!medicao.empty()) {
        operacoes.analisar = [medir = operacoes.analisar, medicao] {
            esperar_o_portao(medicao);
            return medir();
        };
    }
    if (!preparo.empty()) {
        operacoes.preparar = [preparar = operacoes.preparar, preparo](
                                 rezudiz::Pedido pedido, const std::atomic<bool>& parar,
                                 const nucleo::AvisarProgresso& avisar) {
            esperar_o_portao(preparo);
            return preparar(std::move(pedido), parar, avisar);
        };
    }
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
    opcoes.operacoes = operacoes_contidas();
    opcoes.ao_criar = [](janela::Janela& j) {
        webkit_web_context_set_automation_allowed(j.contexto_web(), TRUE);
        g_signal_connect(j.contexto_web(), "automation-started", G_CALLBACK(ao_iniciar_automacao),
                         j.vista());
    };
    return janela::executar(argc, argv, std::move(opcoes));
}
