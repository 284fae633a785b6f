// Measurements of the window host beside a plain WebKitGTK window, for scripts/bancada/janela.
// Each mode runs one window, measures inside its page with the same script for both sides, prints
// one JSON line on standard output and ends.
//
//   bancada_janela ulvane-ida-e-volta | par-ida-e-volta    round trips of one call from the page
//   bancada_janela ulvane-eventos     | par-eventos        10,000 events a second for 3 seconds
//   bancada_janela ulvane-pintura     | par-pintura        the page's first contentful paint, as
//                                                          a wall-clock time in milliseconds
//   bancada_janela ulvane-mensagem-texto | par-mensagem-texto   how long one 1 MiB call holds the
//   bancada_janela ulvane-mensagem-lista | par-mensagem-lista   window's thread: one long text, or
//                                                               80,000 category names
#include <gtk/gtk.h>
#include <time.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "janela/principal.hpp"

namespace {

// The page's clock ticks in whole milliseconds, about one round trip: each sample is the mean of
// a batch of calls made one after another.
constexpr int LOTES = 400;
constexpr int POR_LOTE = 10;
constexpr int EVENTOS = 30'000;
constexpr int EVENTOS_POR_SEGUNDO = 10'000;

// The page side of each measurement: an async function body whose value is printed as JSON.
// `chamar()` is the one thing that differs: our bridge's call, or the bare echo.
constexpr std::string_view MEDIR_VOLTAS = R"(
    const tempos = [];
    for (let i = 0; i < 200; i++) await chamar();
    for (let l = 0; l < LOTES; l++) {
        const inicio = performance.now();
        for (let i = 0; i < POR_LOTE; i++) await chamar();
        tempos.push((performance.now() - inicio) / POR_LOTE);
    }
    tempos.sort((a, b) => a - b);
    const q = (p) => tempos[Math.min(tempos.length - 1, Math.floor(p * tempos.length))];
    return JSON.stringify({p50: q(0.5), p99: q(0.99), lotes: tempos.length});
)";

constexpr std::string_view MEDIR_PINTURA = R"(
    const pintura = await new Promise((fim) => {
        const ja = performance.getEntriesByName('first-contentful-paint')[0];
        if (ja) return fim(ja);
        new PerformanceObserver((lista) => fim(lista.getEntries()[0])).observe({type: 'paint'});
    });
    return JSON.stringify({pintura: performance.timeOrigin + pintura.startTime,
                           navegacao: performance.timeOrigin});
)";

std::string com_voltas(std::string_view corpo) {
    return "const LOTES = " + std::to_string(LOTES) + ", POR_LOTE = " + std::to_string(POR_LOTE) +
           ";" + std::string(corpo);
}

// ---- What one large message costs the window's thread. ----
// The page waits until the program's own start-up calls are done, then sends calls of about
// 1 MiB, one at a time and a moment apart. The window's side wraps its main loop's poll: each
// stretch between two polls is time the loop was held, unable to draw or take input. For each
// message the figure is the longest stretch that ended between its arrival (an emission hook on
// the message signal, which runs before any handler) and the next message's: the handler and
// whatever the message left for later turns of the loop. The first MENSAGENS_DE_AQUECIMENTO are
// left out. Each stretch is timed by the wall clock and by the thread's own processor time, which
// a busy machine does not stretch.
constexpr int MENSAGENS_GRANDES = 40;
constexpr int MENSAGENS_DE_AQUECIMENTO = 5;
constexpr std::size_t TAMANHO_GRANDE = 512 * 1024;

using Relogio = std::chrono::steady_clock;
struct Trecho {
    Relogio::time_point fim;
    double ms;
    double ms_de_processador;
};
std::vector<Trecho> ocupado;
std::vector<Relogio::time_point> chegadas;
std::optional<Relogio::time_point> fim_do_poll;
double processador_no_fim_do_poll = 0;

double processador_da_thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

gint poll_medido(GPollFD* fds, guint n, gint espera) {
    const auto inicio = Relogio::now();
    const double processador = processador_da_thread_ms();
    if (fim_do_poll) {
        ocupado.push_back({inicio,
                           std::chrono::duration<double, std::milli>(inicio - *fim_do_poll).count(),
                           processador - processador_no_fim_do_poll});
    }
    const gint r = g_poll(fds, n, espera);
    fim_do_poll = Relogio::now();
    processador_no_fim_do_poll = processador_da_thread_ms();
    return r;
}

void medir_mensagens() {
    g_main_context_set_poll_func(g_main_context_default(), poll_medido);
    g_signal_add_emission_hook(
        g_signal_lookup("script-message-received", WEBKIT_TYPE_USER_CONTENT_MANAGER), 0,
        +[](GSignalInvocationHint*, guint, const GValue*, gpointer) -> gboolean {
            chegadas.push_back(Relogio::now());
            return TRUE;
        },
        nullptr, nullptr);
}

// The page's line, with the window side's figures put in.
std::string com_duracoes(std::string pagina) {
    if (chegadas.size() < MENSAGENS_GRANDES || pagina.empty() || pagina.back() != '}')
        return pagina;
    std::vector<double> d, p;
    for (auto i = chegadas.size() - MENSAGENS_GRANDES; i < chegadas.size(); ++i) {
        const auto ate = i + 1 < chegadas.size() ? chegadas[i + 1] : Relogio::time_point::max();
        double maior = 0, maior_de_processador = 0;
        for (const auto& t : ocupado) {
            if (t.fim <= chegadas[i] || t.fim > ate) continue;
            maior = std::max(maior, t.ms);
            maior_de_processador = std::max(maior_de_processador, t.ms_de_processador);
        }
        d.push_back(maior);
        p.push_back(maior_de_processador);
    }
    std::sort(d.begin(), d.end());
    std::sort(p.begin(), p.end());
    pagina.pop_back();
    pagina += ",\"medidas\":" + std::to_string(d.size()) +
              ",\"mediana\":" + std::to_string(d[d.size() / 2]) +
              ",\"minimo\":" + std::to_string(d.front()) +
              ",\"maximo\":" + std::to_string(d.back()) +
              ",\"mediana_de_processador\":" + std::to_string(p[p.size() / 2]) +
              ",\"maximo_de_processador\":" + std::to_string(p.back()) + "}";
    return pagina;
}

// The two shapes of about 1 MiB, as the page's bridge would send them.
constexpr std::string_view ARGUMENTOS_GRANDES = R"(
    const argumentos = FORMA === 'texto'
        ? {categorias: ['documentos'], destino: '/' + 'x'.repeat(1 << 20)}
        : {categorias: new Array(80000).fill('documentos'), destino: '/x'};
    const espera = (ms) => new Promise((fim) => setTimeout(fim, ms));
    await espera(3000);
)";

constexpr std::string_view MEDIR_MENSAGENS = R"(
    for (let i = 0; i < TOTAL; i++) {
        await chamar_grande();
        await espera(30);
    }
    return JSON.stringify({mensagens: TOTAL});
)";

std::string mensagens_grandes(std::string_view forma, std::string_view chamar) {
    return "const FORMA = '" + std::string(forma) +
           "', TOTAL = " + std::to_string(MENSAGENS_GRANDES + MENSAGENS_DE_AQUECIMENTO) + ";" +
           std::string(ARGUMENTOS_GRANDES) + std::string(chamar) + std::string(MEDIR_MENSAGENS);
}

void imprimir_e_sair(GObject* vista, GAsyncResult* resultado, gpointer fechar) {
    GError* erro = nullptr;
    JSCValue* valor = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(vista),
                                                                            resultado, &erro);
    if (valor) {
        char* texto = jsc_value_to_string(valor);
        std::printf("%s\n", com_duracoes(texto).c_str());
        g_free(texto);
        g_object_unref(valor);
    } else {
        std::printf("{\"erro\":\"%s\"}\n", erro ? erro->message : "?");
        g_clear_error(&erro);
    }
    std::fflush(stdout);
    reinterpret_cast<void (*)()>(fechar)();
}

void medir_quando_carregar(WebKitWebView* vista, std::string corpo, void (*fechar)()) {
    struct Medida {
        std::string corpo;
        void (*fechar)();
        bool feita = false;
    };
    auto* medida = new Medida{std::move(corpo), fechar};
    g_signal_connect_data(
        vista, "load-changed",
        G_CALLBACK(+[](WebKitWebView* v, WebKitLoadEvent evento, gpointer dados) {
            auto* m = static_cast<Medida*>(dados);
            if (evento != WEBKIT_LOAD_FINISHED || m->feita) return;
            m->feita = true;
            webkit_web_view_call_async_javascript_function(
                v, m->corpo.c_str(), -1, nullptr, nullptr, nullptr, nullptr, imprimir_e_sair,
                reinterpret_cast<gpointer>(m->fechar));
        }),
        medida, [](gpointer m, GClosure*) { delete static_cast<Medida*>(m); }, G_CONNECT_DEFAULT);
}

// ---- Our side: the real host, the real core, a fake engine where the engine would be. ----

janela::Janela* janela_atual = nullptr;
void fechar_janela() { janela_atual->fechar(); }

int ulvane(std::string corpo, std::optional<nucleo::OperacoesDoMotor> operacoes = {}) {
    janela::OpcoesDeExecucao opcoes;
    opcoes.operacoes = std::move(operacoes);
    opcoes.ao_criar = [corpo = std::move(corpo)](janela::Janela& j) {
        janela_atual = &j;
        medir_quando_carregar(j.vista(), corpo, fechar_janela);
    };
    char nome[] = "bancada_janela";
    char* argv[] = {nome, nullptr};
    return janela::executar(1, argv, std::move(opcoes));
}

constexpr std::string_view CHAMAR_SOBRE =
    "const chamar = () => window.__PONTE_ULVANE__.chamar('sobre', {});";

// Every update has all files done, so the core's throttle lets each one through: what is
// measured is the way from the job's thread to the page.
nucleo::OperacoesDoMotor motor_que_emite() {
    nucleo::OperacoesDoMotor operacoes;
    operacoes.preparar = [](rezudiz::Pedido, const std::atomic<bool>&,
                            const nucleo::AvisarProgresso& avisar) -> nucleo::Saida {
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 1; i <= EVENTOS; ++i) {
            std::this_thread::sleep_until(
                inicio + std::chrono::microseconds(1'000'000LL * i / EVENTOS_POR_SEGUNDO));
            const auto n = static_cast<std::uint64_t>(i);
            avisar({"copiando", n, n, n * 1024, n * 1024, "Documents/arquivo.bin"});
        }
        return std::string("{}");
    };
    return operacoes;
}

// A build that ends at once: what is measured is the call's way in, not the engine.
nucleo::OperacoesDoMotor motor_que_responde() {
    nucleo::OperacoesDoMotor operacoes;
    operacoes.preparar = [](rezudiz::Pedido, const std::atomic<bool>&,
                            const nucleo::AvisarProgresso&) -> nucleo::Saida {
        return std::string("{}");
    };
    return operacoes;
}

constexpr std::string_view CHAMAR_GRANDE_ULVANE =
    "const chamar_grande = () => window.__PONTE_ULVANE__.chamar('preparar', argumentos);";

int ulvane_mensagens(std::string_view forma) {
    janela::OpcoesDeExecucao opcoes;
    opcoes.operacoes = motor_que_responde();
    opcoes.ao_criar = [corpo = mensagens_grandes(forma, CHAMAR_GRANDE_ULVANE)](janela::Janela& j) {
        janela_atual = &j;
        medir_mensagens();
        medir_quando_carregar(j.vista(), corpo, fechar_janela);
    };
    char nome[] = "bancada_janela";
    char* argv[] = {nome, nullptr};
    return janela::executar(1, argv, std::move(opcoes));
}

constexpr std::string_view MEDIR_EVENTOS_ULVANE = R"(
    const ponte = window.__PONTE_ULVANE__;
    let recebidos = 0, ultimo = 0;
    const retorno = ponte.registrar(() => {
        ultimo = performance.now();
        recebidos++;
    });
    await ponte.chamar('evento|ouvir', {evento: 'progresso', alvo: {tipo: 'qualquer'}, retorno});
    const inicio = performance.now();
    await ponte.chamar('preparar', {categorias: ['documentos'], destino: '/nenhum'});
    return JSON.stringify({recebidos, taxa: recebidos / ((ultimo - inicio) / 1000)});
)";

// ---- The peer: a plain WebKitGTK window with a message handler that echoes. ----

constexpr const char* PAGINA_NUA =
    "<!doctype html><html><head><meta charset='utf-8'><title>par</title></head>"
    "<body><p>Ulvane Trasmov</p></body></html>";

constexpr std::string_view CHAMAR_ECO = R"(
    const pendentes = new Map();
    let proximo = 0;
    window.__eco = (texto) => { const m = JSON.parse(texto); pendentes.get(m.id)(m); pendentes.delete(m.id); };
    const chamar = () => new Promise((fim) => {
        const id = ++proximo;
        pendentes.set(id, fim);
        window.webkit.messageHandlers.eco.postMessage(JSON.stringify({id}));
    });
)";

// The same text through the bare handler, answered with a short text: the floor of any host.
constexpr std::string_view CHAMAR_GRANDE_PAR = R"(
    window.__eco = (texto) => window.__fim_grande();
    const chamar_grande = () => new Promise((fim) => {
        window.__fim_grande = fim;
        window.webkit.messageHandlers.eco.postMessage(JSON.stringify(
            {tipo: 'chamar', id: 1, documento: 'x', nome: 'preparar', args: argumentos}));
    });
)";

constexpr std::string_view MEDIR_EVENTOS_PAR = R"(
    let recebidos = 0, ultimo = 0;
    const inicio = performance.now();
    await new Promise((fim) => {
        window.__evento = (texto) => {
            const m = JSON.parse(texto);
            if (m.fim) return fim();
            ultimo = performance.now();
            recebidos++;
        };
        window.webkit.messageHandlers.eco.postMessage('{"comecar":true}');
    });
    return JSON.stringify({recebidos, taxa: recebidos / ((ultimo - inicio) / 1000)});
)";

GMainLoop* laco = nullptr;
void sair_do_laco() { g_main_loop_quit(laco); }

void responder(WebKitWebView* vista, const char* funcao, const std::string& texto) {
    GVariantDict argumentos;
    g_variant_dict_init(&argumentos, nullptr);
    g_variant_dict_insert(&argumentos, "m", "s", texto.c_str());
    const std::string corpo = std::string("window.") + funcao + "(m);";
    webkit_web_view_call_async_javascript_function(vista, corpo.c_str(), -1,
                                                   g_variant_dict_end(&argumentos), nullptr,
                                                   nullptr, nullptr, nullptr, nullptr);
}

WebKitWebView* vista_do_par = nullptr;

// The naive push: one call into the page per event, posted from the emitting thread.
void emitir_no_par() {
    std::thread([] {
        const auto inicio = std::chrono::steady_clock::now();
        for (int i = 1; i <= EVENTOS + 1; ++i) {
            if (i <= EVENTOS) {
                std::this_thread::sleep_until(
                    inicio + std::chrono::microseconds(1'000'000LL * i / EVENTOS_POR_SEGUNDO));
            }
            auto* texto = new std::string(i <= EVENTOS ? R"({"etapa":"copiando","n":)" +
                                                             std::to_string(i) + "}"
                                                       : R"({"fim":true})");
            g_idle_add_full(
                G_PRIORITY_DEFAULT,
                [](gpointer t) -> gboolean {
                    responder(vista_do_par, "__evento", *static_cast<std::string*>(t));
                    return G_SOURCE_REMOVE;
                },
                texto, [](gpointer t) { delete static_cast<std::string*>(t); });
        }
    }).detach();
}

bool medir_mensagens_no_par = false;

int par(std::string corpo) {
    gtk_init(nullptr, nullptr);
    laco = g_main_loop_new(nullptr, FALSE);
    WebKitUserContentManager* conteudo = webkit_user_content_manager_new();
    WebKitWebView* vista = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", conteudo, nullptr));
    vista_do_par = vista;
    g_signal_connect(
        conteudo, "script-message-received::eco",
        G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* r, gpointer v) {
            char* texto = jsc_value_to_string(webkit_javascript_result_get_js_value(r));
            if (std::string_view(texto) == R"({"comecar":true})") {
                emitir_no_par();
            } else if (std::strlen(texto) >= TAMANHO_GRANDE) {
                responder(WEBKIT_WEB_VIEW(v), "__eco", "{}");
            } else {
                responder(WEBKIT_WEB_VIEW(v), "__eco", texto);
            }
            g_free(texto);
        }),
        vista);
    webkit_user_content_manager_register_script_message_handler(conteudo, "eco");
    if (medir_mensagens_no_par) medir_mensagens();
    GtkWidget* janela = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(janela), 1280, 800);
    gtk_container_add(GTK_CONTAINER(janela), GTK_WIDGET(vista));
    gtk_widget_show_all(janela);
    medir_quando_carregar(vista, std::move(corpo), sair_do_laco);
    webkit_web_view_load_html(vista, PAGINA_NUA, "about:blank");
    g_main_loop_run(laco);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view modo = argc > 1 ? argv[1] : "";
    if (modo == "ulvane-ida-e-volta") {
        return ulvane(std::string(CHAMAR_SOBRE) + com_voltas(MEDIR_VOLTAS));
    }
    if (modo == "ulvane-eventos") {
        return ulvane(std::string(MEDIR_EVENTOS_ULVANE), motor_que_emite());
    }
    if (modo == "ulvane-pintura") return ulvane(std::string(MEDIR_PINTURA));
    if (modo == "par-ida-e-volta") {
        return par(std::string(CHAMAR_ECO) + com_voltas(MEDIR_VOLTAS));
    }
    if (modo == "par-eventos") return par(std::string(MEDIR_EVENTOS_PAR));
    if (modo == "par-pintura") return par(std::string(MEDIR_PINTURA));
    for (std::string_view forma : {"texto", "lista"}) {
        if (modo == "ulvane-mensagem-" + std::string(forma)) return ulvane_mensagens(forma);
        if (modo == "par-mensagem-" + std::string(forma)) {
            medir_mensagens_no_par = true;
            return par(mensagens_grandes(forma, CHAMAR_GRANDE_PAR));
        }
    }
    std::fprintf(stderr,
                 "usage: bancada_janela {ulvane|par}-{ida-e-volta|eventos|pintura|mensagem-texto|"
                 "mensagem-lista}\n");
    return 2;
}
