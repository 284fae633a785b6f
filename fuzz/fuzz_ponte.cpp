// The page's messages to the window host's bridge: whatever the page sends, the bridge neither
// crashes nor answers anything but well-formed JSON text, never acts for a call it refused, and
// answers every call it can read once.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "janela/ponte.hpp"
#include "json/json.hpp"
#include "texto/utf.hpp"

namespace {

std::size_t respostas = 0;

struct Plataforma final : janela::Plataforma {
    void minimizar() override {}
    void alternar_maximizar() override {}
    void fechar() override {}
    void arrastar() override {}
    void escolher(const janela::OpcoesDoDialogo&, Escolhido escolhido) override {
        escolhido(std::vector<std::string>{"/tmp/\"x\"", "/\xff"});
    }
    void entregar(std::vector<std::string> mensagens) override {
        for (const auto& m : mensagens) {
            // As the page's JSON.parse takes it: no depth limit, unpaired surrogate escapes.
            auto lido = json::ler(m, json::SEM_LIMITE, json::Surrogados::wtf8);
            if (!texto::utf8_valido(m) || !lido) std::abort();
            if (const auto* tipo = lido->buscar("tipo"); tipo && *tipo == json::Valor("resposta"))
                ++respostas;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static const auto contexto = contexto::montar_contexto(contexto::PaginaEmbutida{}).value();
    Plataforma plataforma;
    auto fila = std::make_shared<janela::FilaParaAPagina>([] {});
    janela::Ponte ponte(contexto, "main", plataforma, fila);
    ponte.ligar([](nucleo::Chamada c) {
        if (c.nome == "desconhecido") return false;
        // Echo the arguments back, as a command that answers with what it was given would.
        c.responder({true, c.argumentos_json.value_or("null")});
        return true;
    });
    const std::string_view mensagem(reinterpret_cast<const char*>(dados), tamanho);
    ponte.receber(mensagem, "ulvane://app/index.html");
    auto canal = janela::canal_de_eventos(fila);
    canal->emitir("progresso", "{\"atual\":\"a\"}");
    respostas = 0;
    ponte.drenar();
    // A call that the whole reader takes, with its type and a usable id, is answered once; none
    // is answered twice.
    auto lido = json::ler(mensagem, json::LIMITE_PADRAO + 1, json::Surrogados::wtf8);
    const json::Valor* id = lido ? lido->buscar("id") : nullptr;
    const bool chamada = lido && lido->buscar("tipo") &&
                         *lido->buscar("tipo") == json::Valor("chamar") && id &&
                         id->tipo() == json::Tipo::sem_sinal && id->sem_sinal() > 0 &&
                         id->sem_sinal() < (std::uint64_t{1} << 53);
    if (respostas > 1 || (chamada && respostas != 1)) std::abort();
    return 0;
}
