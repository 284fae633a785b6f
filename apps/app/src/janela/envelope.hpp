// What a message of the page says about itself (its type, id, document mark, name and the text
// of its arguments) and why its arguments cannot be taken. The id is found whatever stands
// before it or around it, so that a call whose id can be found is always answered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace json {
struct Valor;
}

namespace janela {

// A page message longer than this is refused with its arguments unread, whatever part of it
// holds the bulk: no call of the page needs a fraction of it.
inline constexpr std::size_t LIMITE_DA_MENSAGEM = 16 * 1024 * 1024;

// A page's mark longer than this is no mark of the bridge script's: it is not echoed.
inline constexpr std::size_t MAIOR_MARCA_DA_PAGINA = 64;

// An id or a callback's number as the page writes them: a positive integer that a double holds
// exactly.
std::optional<std::uint64_t> inteiro_positivo(const json::Valor* valor);

struct Envelope {
    std::optional<std::string> tipo;
    std::optional<std::uint64_t> id;
    std::optional<std::string> nome;
    std::string pagina;                    // the document's mark, when it sent one
    std::optional<std::string_view> args;  // the arguments' own JSON text, as sent
    // Why the arguments cannot be taken: the argument it concerns ("args" for the whole) and the
    // reader's reason. The call is refused with it once its id and name are known.
    std::optional<std::pair<std::string, std::string>> recusa;
};

// Reads the envelope of a call in two passes. The first walks the text as tokens only
// (strings, brackets, commas and colons), with no limit of depth and no judgement of values,
// and takes the envelope's fields from the top-level object, the last of a field given twice:
// a bad or deep value, or the arguments, before the id cannot hide it. The second, skipped for
// a message over LIMITE_DA_MENSAGEM, reads the whole message as JSON and reports its first
// fault.
Envelope ler_envelope(std::string_view mensagem);

}  // namespace janela
