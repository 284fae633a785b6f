/*
 * Makes a path absolute by text alone, without checking that it exists. Windows resolves it
 * through the system; elsewhere the current folder is put before a relative path, and ".." stays
 * as written.
 */
#include "nucleo/caminho_absoluto.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <memory>
#endif

namespace nucleo {

using rezudiz::plataforma::Caminho;

#ifdef _WIN32

std::optional<Caminho> caminho_absoluto(const Caminho& caminho) {
    if (caminho.empty() || caminho.find(u'\0') != Caminho::npos) return std::nullopt;
    auto texto = reinterpret_cast<const wchar_t*>(caminho.c_str());
    // With no buffer the call counts the terminator; on success the second call does not: 5, then
    // 4, for "C:\a".
    DWORD tamanho = GetFullPathNameW(texto, 0, nullptr, nullptr);
    if (tamanho == 0) return std::nullopt;
    Caminho absoluto(tamanho, u'\0');
    tamanho =
        GetFullPathNameW(texto, tamanho, reinterpret_cast<wchar_t*>(absoluto.data()), nullptr);
    if (tamanho == 0 || tamanho >= absoluto.size()) return std::nullopt;
    absoluto.resize(tamanho);
    return absoluto;
}

#else

std::optional<Caminho> caminho_absoluto(const Caminho& caminho) {
    if (caminho.empty() || caminho.find('\0') != Caminho::npos) return std::nullopt;
    if (caminho.front() == '/') return caminho;
    std::unique_ptr<char, decltype(&std::free)> atual(::getcwd(nullptr, 0), &std::free);
    if (!atual) return std::nullopt;
    Caminho absoluto = atual.get();
    // In the root folder "a" becomes "/a", not "//a".
    if (absoluto.back() != '/') absoluto += '/';
    return absoluto + caminho;
}

#endif

}  // namespace nucleo
