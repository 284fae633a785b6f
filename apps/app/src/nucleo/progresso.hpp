// The `progresso` event: the engine's progress updates of a package build or a receive, sent to
// the page at most once per 100 ms, except that an update with every file done always goes.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "rezudiz/pacote.hpp"

namespace nucleo {

// The engine's update and its progress callback.
using rezudiz::AvisarProgresso;
using rezudiz::Progresso;

// A monotonic clock; tests script it.
using Relogio = std::function<std::chrono::steady_clock::time_point()>;
Relogio relogio_monotonico();

inline constexpr std::chrono::milliseconds INTERVALO_DO_PROGRESSO{100};

// The payload of `progresso`: compact JSON, keys in their fixed order.
std::string progresso_em_json(const Progresso& progresso);

// One per job of `preparar` or `receber`; its call is what the engine receives as its progress
// callback. `enviar` takes the payload; a failure inside it is dropped.
class EmissorDeProgresso {
public:
    EmissorDeProgresso(std::function<void(std::string payload)> enviar, Relogio relogio);

    // emitir_progresso: the first call always sends, later ones only after 100 whole ms since
    // the last event sent, or when arquivos_feitos equals arquivos_total.
    void operator()(const Progresso& progresso);

private:
    std::function<void(std::string)> enviar_;
    Relogio relogio_;
    std::chrono::steady_clock::time_point ultimo_envio_;
};

}  // namespace nucleo
