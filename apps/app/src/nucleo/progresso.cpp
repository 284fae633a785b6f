/*
 * Turns the engine's progress updates into JSON events and thins them out by time. Each call
 * compares the clock with the moment of the last event, drops the update if it comes too soon, and
 * otherwise stamps the new moment before sending. That moment changes without a lock, so calls on
 * one emitter must not overlap.
 */
#include "nucleo/progresso.hpp"

#include <utility>

#include "json/json.hpp"

namespace nucleo {

Relogio relogio_monotonico() {
    return [] { return std::chrono::steady_clock::now(); };
}

std::string progresso_em_json(const Progresso& progresso) {
    json::Escritor escritor;
    escritor.abrir_objeto();
    escritor.chave("etapa");
    escritor.texto(progresso.etapa);
    escritor.chave("arquivos_feitos");
    escritor.sem_sinal(progresso.arquivos_feitos);
    escritor.chave("arquivos_total");
    escritor.sem_sinal(progresso.arquivos_total);
    escritor.chave("bytes_feitos");
    escritor.sem_sinal(progresso.bytes_feitos);
    escritor.chave("bytes_total");
    escritor.sem_sinal(progresso.bytes_total);
    escritor.chave("atual");
    escritor.texto(progresso.atual);
    escritor.fechar_objeto();
    return escritor.tirar();
}

// Starting one second in the past puts the first call beyond the 100 ms limit. `relogio_` must
// stay declared before `ultimo_envio_`, whose initializer calls it.
EmissorDeProgresso::EmissorDeProgresso(std::function<void(std::string)> enviar, Relogio relogio)
    : enviar_(std::move(enviar)),
      relogio_(std::move(relogio)),
      ultimo_envio_(relogio_() - std::chrono::seconds(1)) {}

void EmissorDeProgresso::operator()(const Progresso& progresso) {
    auto agora = relogio_();
    // A clock that stands still or steps back counts as zero time passed, never as a negative
    // span.
    auto passado = agora > ultimo_envio_ ? agora - ultimo_envio_ : decltype(agora - agora){};
    // Whole milliseconds: 99.9 ms is still 99 and skips.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(passado);
    // Equal counts skip the limit, and 0 of 0 files is equal too.
    if (ms < INTERVALO_DO_PROGRESSO && progresso.arquivos_feitos != progresso.arquivos_total)
        return;
    // Stamped before the send, so an event whose sending throws still starts a new interval.
    ultimo_envio_ = relogio_();
    // The engine is never told of a failure to send.
    try {
        enviar_(progresso_em_json(progresso));
    } catch (...) {
    }
}

}  // namespace nucleo
