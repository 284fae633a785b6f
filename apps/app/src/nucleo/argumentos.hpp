// Reading a call's arguments: each named value must be of its JSON type, or the call is rejected
// with "invalid args `key` for command `name`: " and the reason, in the words of serde's messages.
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "rezudiz/perfil.hpp"

namespace nucleo {

// A call's arguments once read, which Argumentos answers from. The reading depends on the text
// alone, so a host may do it ahead, on any thread (the window's bridge reads a large message off
// the interface thread).
struct ArgumentosLidos {
    bool bytes = false;                   // the call carried a byte payload
    std::optional<std::string> ilegivel;  // the reader's explanation of a text it refused
    std::optional<json::Valor> objeto;    // the arguments, when they are a JSON object
};

// `json` is nullopt for a call that carried a byte payload. Text that is not a JSON object has
// no keys; text the reader refuses (too deep, not JSON) fails every key with the reader's
// explanation.
ArgumentosLidos ler_argumentos(const std::optional<std::string>& json);

class Argumentos {
public:
    Argumentos(std::string_view comando, const std::optional<std::string>& json);
    Argumentos(std::string_view comando, std::shared_ptr<const ArgumentosLidos> lidos);

    // The errors are the whole rejection text (not yet a JSON string).
    std::expected<std::string, std::string> texto(std::string_view chave) const;
    std::expected<std::vector<rezudiz::Categoria>, std::string> categorias(
        std::string_view chave) const;

private:
    std::expected<const json::Valor*, std::string> valor(std::string_view chave) const;
    std::string rejeicao(std::string_view chave, std::string_view motivo) const;

    std::string comando_;
    std::shared_ptr<const ArgumentosLidos> lidos_;
};

// A name from the page as a rejection quotes it: a page may send megabytes of name, and the
// rejection need only show which one it was. At most NOME_CITADO bytes, cut where a character
// begins, and "…" after a name that was cut.
inline constexpr std::size_t NOME_CITADO = 64;
std::string nome_citado(std::string_view nome);

// "invalid args `chave` for command `comando`: " and the reason, both names quoted as
// nome_citado has them: how a call whose arguments cannot be taken is refused, by the core and by
// the host's bridge alike.
std::string argumentos_invalidos(std::string_view comando, std::string_view chave,
                                 std::string_view motivo);

// A category named by text, with the JSON value that came beside it (the value of a one-key
// object) or nullptr: the reason is the error.
std::expected<rezudiz::Categoria, std::string> categoria_do_argumento(
    std::string_view nome, const json::Valor* acompanhante);

}  // namespace nucleo
