#include "nucleo/aplicativo.hpp"

#include <array>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "json/json.hpp"
#include "nucleo/argumentos.hpp"
#include "nucleo/caminho_absoluto.hpp"
#include "nucleo/endereco.hpp"
#include "nucleo/erro_json.hpp"
#include "nucleo/tarefas.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/sistema.hpp"

namespace nucleo {

namespace {

// Answers and events pass while it is open; encerrar shuts it, and a call already passing
// finishes first, so once it is shut nothing more reaches the host.
class Portao {
public:
    template <typename Passar>
    void se_aberto(Passar&& passar) {
        std::shared_lock trava(mutex_);
        if (!fechado_) passar();
    }
    void fechar() {
        std::unique_lock trava(mutex_);
        fechado_ = true;
    }

private:
    std::shared_mutex mutex_;
    bool fechado_ = false;
};

Resposta resolver(std::string json) { return {true, std::move(json)}; }
Resposta rejeitar_com_texto(std::string_view texto) { return {false, json::texto_em_json(texto)}; }

}  // namespace

struct Aplicativo::Interno {
    Interno(std::unique_ptr<CanalDeEventos> canal, std::unique_ptr<Sistema> sistema,
            OperacoesDoMotor operacoes, Relogio relogio)
        : canal(std::move(canal)),
          sistema(std::move(sistema)),
          operacoes(std::move(operacoes)),
          relogio(std::move(relogio)) {}

    std::unique_ptr<CanalDeEventos> canal;
    std::unique_ptr<Sistema> sistema;
    OperacoesDoMotor operacoes;
    Relogio relogio;
    Estado estado;
    // Shared with the jobs left running at the close, which outlive this.
    std::shared_ptr<Portao> portao = std::make_shared<Portao>();
    std::once_flag encerrado;
    // Last, so that it is closed before anything the awaited jobs use goes away.
    PoolDeTarefas pool;

    void responder(Responder& responder, Resposta resposta) {
        portao->se_aberto([&] {
            if (responder) responder(std::move(resposta));
        });
    }

    void emitir(std::string_view evento, std::string payload) {
        portao->se_aberto([&] { canal->emitir(evento, std::move(payload)); });
    }

    AvisarProgresso emissor() {
        auto enviar = [this](std::string payload) { emitir("progresso", std::move(payload)); };
        return [emissor = EmissorDeProgresso(enviar, relogio)](const Progresso& p) mutable {
            emissor(p);
        };
    }

    // The job answers: the result's JSON, or the error object. A job that only reads is left
    // to run on at the close (the window must not stay behind a whole scan); one that writes
    // is awaited, stopped by the flag.
    void iniciar(Responder responder, PoolDeTarefas::Corpo corpo,
                 PoolDeTarefas::AoFechar ao_fechar) {
        pool.iniciar(
            std::move(corpo),
            [portao = portao, responder = std::move(responder)](Saida saida) mutable {
                // Once closed, not even the answer is made: a job left running at the close
                // must not reach into anything the program is taking down.
                portao->se_aberto([&] {
                    if (!responder) return;
                    responder(saida ? resolver(std::move(*saida))
                                    : Resposta{false, erro_em_json(saida.error())});
                });
            },
            ao_fechar);
    }

    // The flag is cleared here, on the interface thread, in the order of the page's calls, so
    // that a `cancelar` sent after this call is never undone by a job that starts late.
    std::shared_ptr<std::atomic<bool>> limpar_parar() {
        estado.parar->store(false);
        return estado.parar;
    }
};

namespace {

using Interno = Aplicativo::Interno;
using rezudiz::plataforma::Caminho;

using AoFechar = PoolDeTarefas::AoFechar;

Argumentos argumentos_de(const Chamada& chamada) {
    if (chamada.argumentos_lidos) return Argumentos(chamada.nome, chamada.argumentos_lidos);
    return Argumentos(chamada.nome, chamada.argumentos_json);
}

// `analisar` and `planejar` write nothing: their jobs own what they use and are abandoned at the
// close.
void analisar(Interno& app, Chamada& chamada) {
    app.iniciar(
        std::move(chamada.responder), [medir = app.operacoes.analisar] { return medir(); },
        AoFechar::abandonar);
}

void preparar(Interno& app, Chamada& chamada) {
    Argumentos argumentos = argumentos_de(chamada);
    auto categorias = argumentos.categorias("categorias");
    if (!categorias)
        return app.responder(chamada.responder, rejeitar_com_texto(categorias.error()));
    auto destino = argumentos.texto("destino");
    if (!destino) return app.responder(chamada.responder, rejeitar_com_texto(destino.error()));
    rezudiz::Pedido pedido{std::move(*categorias), rezudiz::plataforma::de_utf8(*destino)};
    app.iniciar(
        std::move(chamada.responder),
        [&app, pedido = std::move(pedido), parar = app.limpar_parar(),
         avisar = app.emissor()]() mutable {
            return app.operacoes.preparar(std::move(pedido), *parar, avisar);
        },
        AoFechar::esperar);
}

void planejar(Interno& app, Chamada& chamada) {
    auto pacote = argumentos_de(chamada).texto("pacote");
    if (!pacote) return app.responder(chamada.responder, rejeitar_com_texto(pacote.error()));
    app.iniciar(
        std::move(chamada.responder),
        [ensaiar = app.operacoes.planejar, pacote = std::move(*pacote),
         parar = app.limpar_parar()]() mutable { return ensaiar(std::move(pacote), *parar); },
        AoFechar::abandonar);
}

void receber(Interno& app, Chamada& chamada) {
    auto pacote = argumentos_de(chamada).texto("pacote");
    if (!pacote) return app.responder(chamada.responder, rejeitar_com_texto(pacote.error()));
    app.iniciar(
        std::move(chamada.responder),
        [&app, pacote = std::move(*pacote), parar = app.limpar_parar(),
         avisar = app.emissor()]() mutable {
            return app.operacoes.receber(std::move(pacote), *parar, avisar);
        },
        AoFechar::esperar);
}

void cancelar(Interno& app, Chamada& chamada) {
    app.estado.parar->store(true);
    app.responder(chamada.responder, resolver("null"));
}

void sobre(Interno& app, Chamada& chamada) {
    json::Escritor escritor;
    escritor.abrir_objeto();
    escritor.chave("url");
    escritor.texto(ENDERECO_DO_PRODUTO);
    escritor.chave("versao");
    escritor.texto(VERSAO);
    escritor.fechar_objeto();
    app.responder(chamada.responder, resolver(escritor.tirar()));
}

std::expected<void, std::string> mostrar_caminho(Sistema& sistema, const std::string& caminho) {
    namespace p = rezudiz::plataforma;
    const std::string nao_encontrado = "não encontrado: " + caminho;
    auto absoluto = caminho_absoluto(p::de_utf8(caminho));
    if (!absoluto || p::alvo(*absoluto) == p::Alvo::nenhum) return std::unexpected(nao_encontrado);
    // Asked again, as a file: a folder is opened, anything else only shown selected.
    bool arquivo = p::alvo(*absoluto) == p::Alvo::outro;
    return arquivo ? sistema.mostrar_arquivo(*absoluto) : sistema.abrir_pasta(*absoluto);
}

void abrir_pasta(Interno& app, Chamada& chamada) {
    auto caminho = argumentos_de(chamada).texto("caminho");
    if (!caminho) return app.responder(chamada.responder, rejeitar_com_texto(caminho.error()));
    auto feito = mostrar_caminho(*app.sistema, *caminho);
    app.responder(chamada.responder, feito ? resolver("null") : rejeitar_com_texto(feito.error()));
}

void abrir_link(Interno& app, Chamada& chamada) {
    auto url = argumentos_de(chamada).texto("url");
    if (!url) return app.responder(chamada.responder, rejeitar_com_texto(url.error()));
    if (!endereco_permitido(*url))
        return app.responder(chamada.responder, rejeitar_com_texto("endereço não permitido"));
    auto feito = app.sistema->abrir_endereco(*url);
    app.responder(chamada.responder, feito ? resolver("null") : rejeitar_com_texto(feito.error()));
}

void definir_idioma(Interno& app, Chamada& chamada) {
    auto codigo = argumentos_de(chamada).texto("codigo");
    if (!codigo) return app.responder(chamada.responder, rejeitar_com_texto(codigo.error()));
    app.responder(chamada.responder,
                  resolver(json::texto_em_json(rezudiz::idioma::trocar_idioma(*codigo))));
}

struct Comando {
    std::string_view nome;
    void (*executar)(Interno&, Chamada&);
};

constexpr std::array<Comando, 9> COMANDOS = {{
    {"analisar", analisar},
    {"preparar", preparar},
    {"planejar", planejar},
    {"receber", receber},
    {"cancelar", cancelar},
    {"sobre", sobre},
    {"abrir_pasta", abrir_pasta},
    {"abrir_link", abrir_link},
    {"definir_idioma", definir_idioma},
}};

}  // namespace

Aplicativo::Aplicativo(std::unique_ptr<CanalDeEventos> canal, std::unique_ptr<Sistema> sistema,
                       OperacoesDoMotor operacoes, Relogio relogio)
    : interno_(std::make_unique<Interno>(std::move(canal), std::move(sistema), std::move(operacoes),
                                         std::move(relogio))) {}

Aplicativo::~Aplicativo() { encerrar(*this); }

Estado& Aplicativo::estado() { return interno_->estado; }

bool despachar_comando(Aplicativo& aplicativo, Chamada chamada) {
    for (const auto& comando : COMANDOS) {
        if (comando.nome != chamada.nome) continue;
        comando.executar(*aplicativo.interno_, chamada);
        return true;
    }
    return false;
}

std::string rejeicao_de_comando_desconhecido(std::string_view nome) {
    return json::texto_em_json("Command " + nome_citado(nome) + " not found");
}

void encerrar(Aplicativo& aplicativo) {
    auto& app = *aplicativo.interno_;
    std::call_once(app.encerrado, [&] {
        // The gate first: a job that sees the flag answers at once, and that answer must not
        // reach the host any more.
        app.portao->fechar();
        app.estado.parar->store(true);
        app.pool.fechar();
    });
}

std::size_t tarefas_abandonadas(Aplicativo& aplicativo) {
    return aplicativo.interno_->pool.abandonaveis_em_curso();
}

}  // namespace nucleo
