// Reading the page's messages, on the main loop for a small one and on a thread of its own for a
// large one, so that a message of megabytes never holds the window: the text is taken over
// whole, read there (envelope and arguments), and handed back to the main loop in the order the
// messages came.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "janela/envelope.hpp"
#include "json/json.hpp"
#include "nucleo/argumentos.hpp"

namespace janela {

// A message up to this size is read on the main loop, where it takes well under a frame
// (scripts/bancada/janela measures one of 1 MiB); a larger one on the reading thread.
inline constexpr std::size_t LIMITE_NA_JANELA = 64 * 1024;

// One message of the page as read, ready to be answered or dispatched. It holds no view into the
// message's text, which is dropped where it was read.
struct MensagemLida {
    std::uint64_t documento = 0;  // the page document it came from
    Envelope envelope;            // its args empty: their text is in argumentos_json
    std::string argumentos_json;  // "{}" when the message had none
    // An application command's arguments, read; a platform operation's, as a JSON value.
    std::shared_ptr<const nucleo::ArgumentosLidos> argumentos;
    std::optional<std::expected<json::Valor, json::ErroDeLeitura>> da_operacao;
};

MensagemLida ler_mensagem(std::string texto, std::uint64_t documento);

class LeituraForaDaJanela {
public:
    // `acordar` is called from the reading thread each time a message is read; it must only
    // schedule a call of prontas() on the main loop.
    explicit LeituraForaDaJanela(std::function<void()> acordar);
    // Waits for the message being read, if any; those not yet read are dropped.
    ~LeituraForaDaJanela();
    LeituraForaDaJanela(const LeituraForaDaJanela&) = delete;
    LeituraForaDaJanela& operator=(const LeituraForaDaJanela&) = delete;

    void ler(std::string texto, std::uint64_t documento);
    // The messages read since the last call, in the order they were handed to ler().
    std::vector<MensagemLida> prontas();
    // Hands what a read message still holds (its arguments, however large) back to the reading
    // thread to be freed there.
    void soltar(MensagemLida lida);

private:
    struct Pedido {
        std::string texto;
        std::uint64_t documento = 0;
    };

    void trabalhar(std::stop_token parar);

    std::function<void()> acordar_;
    std::mutex mutex_;
    std::condition_variable_any chegou_;
    std::deque<Pedido> pedidos_;
    std::vector<MensagemLida> prontas_;
    std::vector<MensagemLida> a_soltar_;
    std::jthread thread_;  // last: it starts once everything it uses exists, and stops first
};

}  // namespace janela
