/*
 * Turns the text of a page's call into typed values, or into the rejection text the page is told.
 * ler_argumentos reads the text once and leaves a byte payload mark, a refusal, a JSON object, or
 * none of these when the JSON is valid but no object. texto and categorias both fetch their key
 * through valor, which checks those outcomes in a fixed order, and then test the JSON type
 * themselves. Their failures leave through argumentos_invalidos, so they share one prefix and one
 * conversion to showable text.
 */
#include "nucleo/argumentos.hpp"

#include <initializer_list>
#include <utility>

#include "texto/utf.hpp"

namespace nucleo {

namespace {

// Appending piece by piece: g++ 12 warns falsely (-Wrestrict) on chains of operator+ at -O3.
std::string juntar(std::initializer_list<std::string_view> partes) {
    std::string texto;
    for (auto parte : partes) texto.append(parte);
    return texto;
}

std::string tipo_invalido(const json::Valor& achado, std::string_view esperado) {
    return juntar({"invalid type: ", json::descrever(achado), ", expected ", esperado});
}

std::string variante_desconhecida(std::string_view nome) {
    std::string texto = juntar({"unknown variant `", nome, "`, expected one of "});
    bool primeiro = true;
    for (auto categoria : rezudiz::CATEGORIAS) {
        if (!primeiro) texto += ", ";
        primeiro = false;
        texto.append(juntar({"`", rezudiz::nome_da_categoria(categoria), "`"}));
    }
    return texto;
}

// One element of `categorias`: a name, or an object of exactly one key whose value is null.
std::expected<rezudiz::Categoria, std::string> categoria_do_elemento(const json::Valor& elemento) {
    // A bare name has nothing beside it; nullptr tells categoria_do_argumento to skip the null
    // check.
    if (elemento.e_texto()) return categoria_do_argumento(elemento.texto(), nullptr);
    if (!elemento.e_objeto()) return std::unexpected(tipo_invalido(elemento, "string or map"));
    const auto& membros = elemento.objeto();
    // Checked before front() is used, which an empty object could not give. An object with two
    // keys is refused here too, without looking up either name.
    if (membros.size() != 1)
        return std::unexpected(std::string("invalid value: map, expected map with a single key"));
    return categoria_do_argumento(membros.front().chave, &membros.front().valor);
}

}  // namespace

std::expected<rezudiz::Categoria, std::string> categoria_do_argumento(
    std::string_view nome, const json::Valor* acompanhante) {
    auto categoria = rezudiz::categoria_pelo_nome(nome);
    // The name is judged before its companion, so an unknown name beside a number is reported as
    // an unknown variant, not as a wrong type.
    if (!categoria) return std::unexpected(variante_desconhecida(nome));
    // A category carries no data: only null may stand beside its name.
    if (acompanhante != nullptr && !acompanhante->e_nulo())
        return std::unexpected(tipo_invalido(*acompanhante, "unit"));
    return *categoria;
}

ArgumentosLidos ler_argumentos(const std::optional<std::string>& json) {
    ArgumentosLidos lidos;
    lidos.bytes = !json.has_value();
    // The other two fields stay empty, so only `bytes` tells this call from one whose JSON was not
    // an object.
    if (!json) return lidos;
    // A path may hold an unpaired surrogate (a Windows name can): it reaches the engine as WTF-8.
    auto lido = json::ler(*json, json::LIMITE_PADRAO, json::Surrogados::wtf8);
    // Valid JSON such as [1] sets neither field; valor then reports the key as missing.
    if (!lido) {
        lidos.ilegivel = lido.error().texto();
    } else if (lido->e_objeto()) {
        lidos.objeto = std::move(*lido);
    }
    return lidos;
}

Argumentos::Argumentos(std::string_view comando, const std::optional<std::string>& json)
    : Argumentos(comando, std::make_shared<const ArgumentosLidos>(ler_argumentos(json))) {}

// Shares a reading already made instead of repeating it. `lidos` must not be null: valor
// dereferences it without a check.
Argumentos::Argumentos(std::string_view comando, std::shared_ptr<const ArgumentosLidos> lidos)
    : comando_(comando), lidos_(std::move(lidos)) {}

std::string nome_citado(std::string_view nome) {
    if (nome.size() <= NOME_CITADO) return std::string(nome);
    // nome[64] exists because the name is longer than 64 bytes. A sequence has at most four bytes,
    // so three steps back reach its start: for a character beginning at byte 62, corte goes 64,
    // 63, 62 and the whole character is left out.
    std::size_t corte = NOME_CITADO;
    // Back to the first byte of a UTF-8 (or WTF-8) sequence, never past a whole character.
    while (corte > NOME_CITADO - 3 && (static_cast<unsigned char>(nome[corte]) & 0xC0) == 0x80)
        --corte;
    return juntar({nome.substr(0, corte), "…"});
}

std::string argumentos_invalidos(std::string_view comando, std::string_view chave,
                                 std::string_view motivo) {
    // The reason may quote a value read as WTF-8; the page is told in text it can show.
    std::string texto = juntar({"invalid args `", nome_citado(chave), "` for command `",
                                nome_citado(comando), "`: ", motivo});
    if (!texto::utf8_valido(texto))
        texto = texto::utf16_para_exibicao(texto::wtf8_para_utf16(texto));
    return texto;
}

std::string Argumentos::rejeicao(std::string_view chave, std::string_view motivo) const {
    return argumentos_invalidos(comando_, chave, motivo);
}

std::expected<const json::Valor*, std::string> Argumentos::valor(std::string_view chave) const {
    // Must come first: a byte payload has neither an error nor an object, and would otherwise be
    // reported as a missing key.
    if (lidos_->bytes)
        return std::unexpected(
            rejeicao(chave, juntar({"command ", comando_, " expected a value for key ", chave,
                                    " but the IPC call used a bytes payload"})));
    if (lidos_->ilegivel) return std::unexpected(rejeicao(chave, *lidos_->ilegivel));
    // The pointer leads into the object held by lidos_, so it must not outlive the last owner of
    // that reading.
    const json::Valor* valor = lidos_->objeto ? lidos_->objeto->buscar(chave) : nullptr;
    if (valor == nullptr)
        return std::unexpected(
            rejeicao(chave, juntar({"command ", comando_, " missing required key ", chave})));
    return valor;
}

std::expected<std::string, std::string> Argumentos::texto(std::string_view chave) const {
    auto achado = valor(chave);
    if (!achado) return std::unexpected(std::move(achado.error()));
    if (!(*achado)->e_texto())
        return std::unexpected(rejeicao(chave, tipo_invalido(**achado, "a string")));
    return (*achado)->texto();
}

// Keeps the page's order and any duplicates, and gives an empty list for an empty array. The first
// bad element rejects the whole argument, and the categories gathered so far are dropped.
std::expected<std::vector<rezudiz::Categoria>, std::string> Argumentos::categorias(
    std::string_view chave) const {
    auto achado = valor(chave);
    if (!achado) return std::unexpected(std::move(achado.error()));
    if (!(*achado)->e_lista())
        return std::unexpected(rejeicao(chave, tipo_invalido(**achado, "a sequence")));
    std::vector<rezudiz::Categoria> categorias;
    for (const auto& elemento : (*achado)->lista()) {
        auto categoria = categoria_do_elemento(elemento);
        if (!categoria) return std::unexpected(rejeicao(chave, categoria.error()));
        categorias.push_back(*categoria);
    }
    return categorias;
}

}  // namespace nucleo
