#include "fluent/fluent.hpp"

namespace fluent {

struct Pacote::Definicao {};

Pacote::Pacote(std::string_view locale) : locale_(locale) {}
std::optional<Pacote> Pacote::criar(std::string_view locale) { return Pacote(locale); }
std::expected<void, std::vector<std::string>> Pacote::adicionar(Recurso) { return {}; }
bool Pacote::tem_mensagem(std::string_view) const { return false; }
bool Pacote::tem_valor(std::string_view) const { return false; }
bool Pacote::tem_atributo(std::string_view, std::string_view) const { return false; }
std::string Pacote::formatar(std::string_view id, const Argumentos&,
                             std::vector<std::string>&) const {
    return "{" + std::string(id) + "}";
}
std::string Pacote::formatar_atributo(std::string_view id, std::string_view atributo,
                                      const Argumentos&, std::vector<std::string>&) const {
    return "{" + std::string(id) + "." + std::string(atributo) + "}";
}
std::string texto_do_numero(double) { return "0"; }

}  // namespace fluent
