// What the page may ask of the window host besides the application's own commands. The host's
// operations are grouped in areas, each with a default set; the grant (capabilities/main.json,
// embedded in the program) names permissions for the window `main`, and is resolved once at
// start-up into the table every platform call is checked against.
#pragma once

#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace contexto {

// "*" any run of characters, "?" one character; everything else is itself.
class PadraoDeJanela {
public:
    static std::expected<PadraoDeJanela, std::string> compilar(std::string_view padrao);
    bool casa(std::string_view rotulo) const;
    const std::string& texto() const { return texto_; }

private:
    std::string texto_;
};

enum class Origem { local, remota };

struct Concessao {
    Origem contexto = Origem::local;
    std::vector<PadraoDeJanela> janelas;
};

struct Permissoes {
    // "area|operacao" -> the grants that name it, sorted by operation.
    std::map<std::string, std::vector<Concessao>, std::less<>> concedidas;
    std::map<std::string, std::vector<Concessao>, std::less<>> negadas;

    bool permite(std::string_view operacao, std::string_view janela, Origem origem) const;
};

// The host's own areas and their operations, as "area|operacao".
std::vector<std::string> operacoes_da_plataforma();

// Resolves a grant document (JSON) against the host's areas. An unknown permission, a window
// pattern that does not compile or a malformed document is an error.
std::expected<Permissoes, std::string> resolver_permissoes(std::string_view concessao_json);

}  // namespace contexto
