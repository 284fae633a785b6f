// The page's messages to the window host's bridge: whatever the page sends, the bridge neither
// crashes nor answers anything but well-formed JSON text, never acts for a call it refused, and
// answers every call whose id it can find once, whatever stands before the id.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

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

namespace {

bool chamada_legivel(std::string_view mensagem) {
    // As the page's JSON.parse takes it: any depth.
    auto lido = json::ler(mensagem, json::SEM_LIMITE, json::Surrogados::wtf8);
    if (!lido) return false;
    const json::Valor* tipo = lido->buscar("tipo");
    const json::Valor* id = lido->buscar("id");
    return tipo && *tipo == json::Valor("chamar") && id && id->tipo() == json::Tipo::sem_sinal &&
           id->sem_sinal() > 0 && id->sem_sinal() < (std::uint64_t{1} << 53);
}

// A value before the id that cannot hide it: a whole JSON value of any depth, or a bad scalar,
// which holds none of the bytes that give a message its shape.
bool nao_esconde_o_id(std::string_view valor) {
    if (json::ler(valor, json::SEM_LIMITE, json::Surrogados::wtf8)) return true;
    return !valor.empty() && valor.find_first_of("\"\\{}[],:") == std::string_view::npos;
}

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
    const auto respondidas = [&](std::string_view mensagem) {
        ponte.receber(std::string(mensagem), "ulvane://app/index.html");
        respostas = 0;
        ponte.drenar();
        while (ponte.em_leitura() > 0) {
            std::this_thread::yield();
            ponte.drenar();
        }
        return respostas;
    };
    const std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
    auto canal = janela::canal_de_eventos(fila);
    canal->emitir("progresso", "{\"atual\":\"a\"}");
    // None is answered twice; a call the whole reader takes, with its type and a usable id, is
    // answered once.
    const auto vezes = respondidas(entrada);
    if (vezes > 1 || (chamada_legivel(entrada) && vezes != 1)) std::abort();
    // The same bytes as a value before the id: the call is answered once all the same.
    const std::string antes =
        R"({"tipo":"chamar","x":)" + std::string(entrada) + R"(,"id":7,"nome":"sobre","args":{}})";
    const auto por_id = respondidas(antes);
    if (por_id > 1 || (nao_esconde_o_id(entrada) && por_id != 1)) std::abort();
    return 0;
}
