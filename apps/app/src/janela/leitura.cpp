/*
 * Turns message text into a MensagemLida, either by calling ler_mensagem directly or through
 * LeituraForaDaJanela, which calls it on its own thread. There, ler() queues the text, trabalhar()
 * reads one message per turn and wakes the owner, and prontas() collects the results. soltar()
 * sends finished messages back to be freed. One mutex guards the three queues, and it is released
 * while reading and freeing.
 */
#include "janela/leitura.hpp"

#include <new>
#include <utility>

namespace janela {

MensagemLida ler_mensagem(std::string texto, std::uint64_t documento) {
    MensagemLida lida;
    lida.documento = documento;
    lida.envelope = ler_envelope(texto);
    auto& e = lida.envelope;
    // Only a call that will be dispatched needs its arguments read.
    const bool chamada = e.tipo == "chamar" && e.id && e.nome && !e.recusa;
    try {
        // The view points into `texto`, which ends with this function, so it is copied and then
        // cleared before any return.
        lida.argumentos_json = std::string(e.args.value_or("{}"));
        e.args.reset();
        if (!chamada) return lida;
        // A name with '|' is a platform operation, whose arguments stay a JSON value; any other
        // name is an application command.
        if (e.nome->find('|') == std::string::npos) {
            lida.argumentos = std::make_shared<const nucleo::ArgumentosLidos>(
                nucleo::ler_argumentos(lida.argumentos_json));
        } else {
            lida.da_operacao =
                json::ler(lida.argumentos_json, json::LIMITE_PADRAO, json::Surrogados::wtf8);
        }
    } catch (const std::bad_alloc&) {
        // Arguments too large for the memory there is: the call is still answered.
        e.args.reset();
        // The failure may have come at any step above, so whatever was half filled is dropped, the
        // view included.
        lida.argumentos_json.clear();
        lida.argumentos.reset();
        lida.da_operacao.reset();
        e.recusa.emplace("args", "memory exhausted");
    }
    return lida;
}

LeituraForaDaJanela::LeituraForaDaJanela(std::function<void()> acordar)
    : acordar_(std::move(acordar)), thread_([this](std::stop_token parar) { trabalhar(parar); }) {}

LeituraForaDaJanela::~LeituraForaDaJanela() {
    // The wait watches the stop token, so this wakes an idle thread without a notify.
    thread_.request_stop();
    thread_.join();
}

void LeituraForaDaJanela::ler(std::string texto, std::uint64_t documento) {
    {
        std::lock_guard trava(mutex_);
        pedidos_.push_back({std::move(texto), documento});
    }
    chegou_.notify_one();
}

std::vector<MensagemLida> LeituraForaDaJanela::prontas() {
    std::lock_guard trava(mutex_);
    // Two messages may be ready before the main loop runs: the first call then takes both and the
    // second gets an empty list.
    return std::exchange(prontas_, {});
}

void LeituraForaDaJanela::soltar(MensagemLida lida) {
    {
        std::lock_guard trava(mutex_);
        a_soltar_.push_back(std::move(lida));
    }
    chegou_.notify_one();
}

void LeituraForaDaJanela::trabalhar(std::stop_token parar) {
    std::unique_lock trava(mutex_);
    // The wait also returns true when a stop comes with work still queued; the second test keeps
    // the thread from reading that backlog first.
    while (chegou_.wait(trava, parar, [&] { return !pedidos_.empty() || !a_soltar_.empty(); }) &&
           !parar.stop_requested()) {
        auto soltos = std::exchange(a_soltar_, {});
        std::optional<Pedido> pedido;
        if (!pedidos_.empty()) {
            pedido = std::move(pedidos_.front());
            pedidos_.pop_front();
        }
        trava.unlock();
        // Freed without the lock, so that large arguments do not hold up a caller of ler() or
        // prontas().
        soltos.clear();
        if (pedido) {
            MensagemLida lida;
            lida.documento = pedido->documento;
            try {
                lida = ler_mensagem(std::move(pedido->texto), pedido->documento);
            } catch (const std::bad_alloc&) {
                // Not even its envelope could be read: there is no id to answer, but the main
                // loop still learns that this message is done with.
            }
            trava.lock();
            prontas_.push_back(std::move(lida));
            trava.unlock();
            // Called after unlocking, so that whoever it wakes does not find the mutex held.
            acordar_();
        }
        trava.lock();
    }
}

}  // namespace janela
