// The program's start on Linux: the message language, the context built on its 8 MiB start-up
// thread, the core, and the window `main` until it is closed.
#pragma once

#include <functional>
#include <optional>

#include "janela/janela.hpp"
#include "nucleo/motor.hpp"

namespace janela {

struct OpcoesDeExecucao {
    OpcoesDaJanela janela;
    // Called once the window exists, before it opens (test builds hook automation in here).
    std::function<void(Janela&)> ao_criar;
    // The engine behind the long commands; the benchmark hands in a fake one.
    std::optional<nucleo::OperacoesDoMotor> operacoes;
};

// The process's exit status: 0 once the window was closed; 101 with a report on standard error
// when the program could not start.
int executar(int argc, char** argv, OpcoesDeExecucao opcoes = {});

}  // namespace janela
