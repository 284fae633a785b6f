// What the host's main needs at start-up: the message language, the 8 MiB start-up thread, and
// the texts of the reports that end a failed start with exit status 101.
#pragma once

#include <cstddef>
#include <expected>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nucleo {

inline constexpr int SAIDA_DE_FALHA_AO_INICIAR = 101;

// The start-up language tag (maybe empty): ULVANE_TRASMOV_IDIOMA when it is not blank, else the
// user's first preferred UI language. idioma::escolher_idioma turns it into a code.
std::string idioma_inicial();

// The same, with the user's preferred UI languages handed in (tests fake the system's list).
std::string idioma_inicial(const std::function<std::vector<std::string>()>& idiomas_do_sistema);

// The user's preferred UI languages as language tags, most wanted first (maybe none).
std::vector<std::string> idiomas_do_usuario();

inline constexpr std::size_t PILHA_DA_CRIACAO_DO_CONTEXTO = 8 * 1024 * 1024;

// Runs `trabalho` on a new thread with a stack of `pilha` bytes and waits for it. The error is the
// one-line report for standard error: "unable to create thread with 8MiB stack: " and the system's
// text when the thread cannot be made, or a fixed line when `trabalho` throws.
std::expected<void, std::string> rodar_em_thread_de_partida(
    std::move_only_function<void()> trabalho, std::size_t pilha = PILHA_DA_CRIACAO_DO_CONTEXTO);

// "erro ao iniciar o Ulvane Trasmov: " followed by the cause.
std::string relatorio_de_falha_ao_iniciar(std::string_view causa);

}  // namespace nucleo
