// The page's messages to the window host's bridge: whatever the page sends, the bridge neither
// crashes nor answers anything but well-formed JSON text, and never acts for a call it refused.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "janela/ponte.hpp"
#include "json/json.hpp"
#include "texto/utf.hpp"

namespace {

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
            if (!texto::utf8_valido(m) || !json::ler(m)) std::abort();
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
        // Echo the arguments back, as a command that answers with what it was given would.
        c.responder({true, c.argumentos_json.value_or("null")});
        return c.nome != "desconhecido";
    });
    const std::string_view mensagem(reinterpret_cast<const char*>(dados), tamanho);
    ponte.receber(mensagem, "ulvane://app/index.html");
    auto canal = janela::canal_de_eventos(fila);
    canal->emitir("progresso", "{\"atual\":\"a\"}");
    ponte.drenar();
    return 0;
}
