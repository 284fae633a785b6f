// The message bundles behind idioma::traduzir, kept apart from the built-in texts so that broken
// catalogue data can be exercised too.
#pragma once

#include <expected>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "fluent/fluent.hpp"
#include "rezudiz/idioma.hpp"

namespace rezudiz::idioma {

// One bundle per language code, immutable once built.
class Catalogos {
public:
    // The bundles of the given texts, or the fault message that bad data calls for.
    static std::expected<Catalogos, std::string> montar(std::span<const TextoFtl> textos);

    // The bundle stored under exactly this code, or null.
    const fluent::Pacote* pacote(std::string_view codigo) const;

    // The message in that language, else in pt-BR, else the id itself.
    std::string traduzir(std::string_view idioma, std::string_view id,
                         const Argumentos& args) const;

private:
    std::map<std::string, fluent::Pacote, std::less<>> pacotes_;
};

// Builds the catalogues on first use, from any thread, exactly once. A failed build is kept:
// the first lookup and every later one throw CatalogoDefeituoso with the same message.
class CatalogosSobDemanda {
public:
    explicit CatalogosSobDemanda(std::span<const TextoFtl> textos) : textos_(textos) {}

    const Catalogos& obter();

private:
    std::span<const TextoFtl> textos_;
    std::once_flag montagem_;
    std::expected<Catalogos, std::string> catalogos_ = std::unexpected(std::string());
};

}  // namespace rezudiz::idioma
