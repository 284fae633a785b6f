// The rest of the system on POSIX: environment variables, the registry (there is none), the
// clock and the user's preferred UI languages.
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "plataforma/posix_interno.hpp"

namespace rezudiz::plataforma {

using nativo::tempo_de;

// ---- environment

std::optional<Caminho> variavel(CaminhoView nome) {
    // A view need not end in NUL, so getenv gets a terminated copy.
    const char* valor = std::getenv(Caminho(nome).c_str());
    // Only an unset variable is nullopt; one set to nothing gives an empty path.
    if (valor == nullptr) return std::nullopt;
    return Caminho(valor);
}

// An existing value is replaced, and nullopt removes the variable. An empty value is not a
// removal: the variable stays set, to an empty string.
void definir_variavel(std::string_view nome_utf8, std::optional<CaminhoView> valor) {
    std::string nome(nome_utf8);
    if (valor)
        ::setenv(nome.c_str(), Caminho(*valor).c_str(), 1);
    else
        ::unsetenv(nome.c_str());
}

// ---- registry: there is none here

Chave::Chave(Chave&& outra) noexcept
    : alca_(std::exchange(outra.alca_, 0)), acesso_(outra.acesso_) {}

Chave& Chave::operator=(Chave&& outra) noexcept {
    // No key is ever opened here, so the old handle is overwritten with nothing to close.
    alca_ = std::exchange(outra.alca_, 0);
    acesso_ = outra.acesso_;
    return *this;
}

Chave::~Chave() = default;

// ENOENT makes nao_existe() true, so callers see an ordinary missing key.
std::expected<Chave, ErroSistema> abrir_chave(Raiz, std::u16string_view, std::uint32_t) {
    return std::unexpected(ErroSistema::de_codigo(ENOENT));
}

std::expected<Chave, ErroSistema> abrir_subchave(const Chave&, std::u16string_view, std::uint32_t) {
    return std::unexpected(ErroSistema::de_codigo(ENOENT));
}

std::expected<std::u16string, ErroSistema> nativo::subchave(const Chave&, std::uint32_t) {
    return std::unexpected(ErroSistema::de_codigo(ENOENT));
}

std::expected<ValorRegistro, ErroSistema> ler_valor(const Chave&, std::u16string_view) {
    return std::unexpected(ErroSistema::de_codigo(ENOENT));
}

// ---- clock and languages

Tempo agora() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    // A clock time that tempo_de cannot hold becomes 0.
    return tempo_de(t).value_or(0);
}

namespace {

// "pt_BR.UTF-8@euro" -> "pt-BR"; "C" and "POSIX" name no language.
std::string tag_de_locale(std::string_view locale) {
    // Without a "." or "@" the search gives npos, and substr keeps the whole name.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {};
    std::string tag(locale);
    for (char& c : tag)
        if (c == '_') c = '-';
    return tag;
}

}  // namespace

// LANGUAGE is a priority list and wins if it yields at least one tag: "pt_BR::en" gives "pt-BR"
// and "en", the empty piece being skipped. With none, as for "C", the locale variables decide.
std::vector<std::string> idiomas_preferidos() {
    std::vector<std::string> tags;
    if (const char* lista = std::getenv("LANGUAGE"); lista != nullptr && *lista != '\0') {
        std::string_view resto = lista;
        while (!resto.empty()) {
            auto fim = resto.find(':');
            if (auto tag = tag_de_locale(resto.substr(0, fim)); !tag.empty()) tags.push_back(tag);
            // The last piece needs its own case: npos + 1 wraps to 0, which would leave resto
            // unchanged and the loop endless.
            resto = fim == std::string_view::npos ? std::string_view{} : resto.substr(fim + 1);
        }
        if (!tags.empty()) return tags;
    }
    for (const char* nome : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* valor = std::getenv(nome);
        if (valor == nullptr || *valor == '\0') continue;
        if (auto tag = tag_de_locale(valor); !tag.empty()) tags.push_back(tag);
        // The first non-empty variable settles it even without a tag: LC_ALL=C gives an empty list
        // whatever LANG says.
        break;
    }
    return tags;
}

}  // namespace rezudiz::plataforma
