// The rest of the system on Windows: environment variables, the registry, the clock and the
// user's preferred UI languages.
#include <algorithm>
#include <utility>

#include "plataforma/windows_interno.hpp"

namespace rezudiz::plataforma {

using nativo::tempo_de;
using nativo::w;

// ---- environment

std::optional<Caminho> variavel(CaminhoView nome) {
    Caminho n(nome);
    // Win32 stops reading at the first NUL, so a name with one inside would ask for a different,
    // shorter variable.
    if (n.find(u'\0') != Caminho::npos) return std::nullopt;
    std::u16string buffer(256, u'\0');
    while (true) {
        // A return of 0 means either a failure or a variable that is set but empty. Clearing the
        // last error first keeps a stale ERROR_ENVVAR_NOT_FOUND from making an empty variable look
        // absent.
        SetLastError(ERROR_SUCCESS);
        DWORD k =
            GetEnvironmentVariableW(w(n), w(buffer.data()), static_cast<DWORD>(buffer.size()));
        if (k == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return Caminho();
        }
        if (k < buffer.size()) {
            buffer.resize(k);
            return buffer;
        }
        // A value of 300 units makes the first call return 301, and the second then returns 300,
        // which is below the size. The loop also covers a value that grows between two calls.
        buffer.resize(k);  // k counts the terminating NUL when the buffer was too small
    }
}

// No value removes the variable, while an empty value is passed on as an empty string.
void definir_variavel(std::string_view nome_utf8, std::optional<CaminhoView> valor) {
    Caminho nome = de_utf8(nome_utf8);
    if (valor) {
        Caminho v(*valor);
        SetEnvironmentVariableW(w(nome), w(v));
    } else {
        SetEnvironmentVariableW(w(nome), nullptr);
    }
}

// ---- registry

namespace {

ErroSistema erro_de(LSTATUS codigo) {
    return ErroSistema::de_codigo(static_cast<std::int32_t>(codigo));
}

HKEY hkey(const Chave& c) { return reinterpret_cast<HKEY>(c.alca()); }

HKEY raiz_de(Raiz raiz) {
    return raiz == Raiz::maquina_local ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// The name is copied because a view need not end in NUL, which RegOpenKeyExW requires. The
// returned Chave owns the handle and closes it.
std::expected<Chave, ErroSistema> abrir(HKEY mae, std::u16string_view nome, std::uint32_t acesso) {
    std::u16string n(nome);
    HKEY h = nullptr;
    LSTATUS r = RegOpenKeyExW(mae, w(n), 0, acesso, &h);
    if (r != ERROR_SUCCESS) return std::unexpected(erro_de(r));
    return Chave(reinterpret_cast<std::uintptr_t>(h), acesso);
}

}  // namespace

// The handle has one owner: the source is left with 0, which the destructor takes as nothing to
// close.
Chave::Chave(Chave&& outra) noexcept
    : alca_(std::exchange(outra.alca_, 0)), acesso_(outra.acesso_) {}

Chave& Chave::operator=(Chave&& outra) noexcept {
    // Without this test, a move onto itself would close the very handle it is meant to keep.
    if (this != &outra) {
        if (alca_ != 0) RegCloseKey(reinterpret_cast<HKEY>(alca_));
        alca_ = std::exchange(outra.alca_, 0);
        acesso_ = outra.acesso_;
    }
    return *this;
}

Chave::~Chave() {
    if (alca_ != 0) RegCloseKey(reinterpret_cast<HKEY>(alca_));
}

std::expected<Chave, ErroSistema> abrir_chave(Raiz raiz, std::u16string_view subchave,
                                              std::uint32_t acesso) {
    return abrir(raiz_de(raiz), subchave, acesso);
}

std::expected<Chave, ErroSistema> abrir_subchave(const Chave& chave, std::u16string_view nome,
                                                 std::uint32_t acesso) {
    return abrir(hkey(chave), nome, acesso);
}

// Going through the subkeys means raising indice from 0 until the error answers true to
// fim_da_lista.
std::expected<std::u16string, ErroSistema> nativo::subchave(const Chave& chave,
                                                            std::uint32_t indice) {
    char16_t nome[2048];
    // On entry this is the room in the buffer, NUL included; on success it becomes the length of
    // the name without the NUL.
    DWORD tamanho = 2048;
    LSTATUS r =
        RegEnumKeyExW(hkey(chave), indice, w(nome), &tamanho, nullptr, nullptr, nullptr, nullptr);
    if (r != ERROR_SUCCESS) return std::unexpected(erro_de(r));
    return std::u16string(nome, tamanho);
}

std::expected<ValorRegistro, ErroSistema> ler_valor(const Chave& chave, std::u16string_view nome) {
    std::u16string n(nome);
    ValorRegistro valor;
    valor.dados.resize(2048);
    while (true) {
        DWORD tipo = 0;
        DWORD tamanho = static_cast<DWORD>(valor.dados.size());
        LSTATUS r = RegQueryValueExW(hkey(chave), w(n), nullptr, &tipo,
                                     reinterpret_cast<BYTE*>(valor.dados.data()), &tamanho);
        if (r == ERROR_MORE_DATA) {
            // A value of 5000 bytes fails at 2048 and is read on the next turn at 5000. The "+ 1"
            // makes the buffer grow even if the reported size is no larger than the one just
            // tried, so the same size is not tried twice.
            valor.dados.resize(std::max<std::size_t>(tamanho, valor.dados.size() + 1));
            continue;
        }
        if (r != ERROR_SUCCESS) return std::unexpected(erro_de(r));
        valor.tipo = tipo;
        // Cut to the bytes really written. They stay raw, so whoever decodes them must go by tipo
        // and cannot count on a terminating NUL in text.
        valor.dados.resize(tamanho);
        return valor;
    }
}

// ---- clock and languages

Tempo agora() {
    FILETIME ft;
    GetSystemTimePreciseAsFileTime(&ft);
    return tempo_de(ft);
}

std::vector<std::string> idiomas_preferidos() {
    ULONG quantos = 0;
    ULONG tamanho = 0;
    // The first call, with no buffer, asks just for the size in UTF-16 units; the second fills a
    // buffer of that size. A failure of either gives an empty list.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &quantos, nullptr, &tamanho)) return {};
    std::u16string buffer(tamanho, u'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &quantos, w(buffer.data()), &tamanho))
        return {};
    return idiomas_da_lista(
        std::u16string_view(buffer.data(), std::min<std::size_t>(tamanho, buffer.size())));
}

}  // namespace rezudiz::plataforma
