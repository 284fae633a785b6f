// Test helpers over the OS layer: throwaway folders, files with given bytes, environment
// variables that are put back, and (on Windows) registry keys written by the test itself.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plataforma/plataforma.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace apoio {

namespace p = rezudiz::plataforma;

inline p::Caminho u(std::string_view utf8) { return p::de_utf8(utf8); }

// Removes a tree without following links; used only on folders the tests made.
inline void apagar_arvore(const p::Caminho& caminho) {
    auto m = p::metadados_sem_seguir(caminho);
    if (!m) return;
    if (m->tipo == p::Tipo::pasta) {
        if (auto lista = p::listar(caminho))
            for (const auto& e : *lista) apagar_arvore(p::juntar(caminho, e.nome));
    }
#ifdef _WIN32
    auto sistema = p::para_o_sistema(caminho);
    auto w = reinterpret_cast<const wchar_t*>(sistema.c_str());
    SetFileAttributesW(w, FILE_ATTRIBUTE_NORMAL);
    if (m->e_pasta())
        RemoveDirectoryW(w);
    else
        DeleteFileW(w);
#else
    if (m->tipo == p::Tipo::pasta)
        ::rmdir(caminho.c_str());
    else
        ::unlink(caminho.c_str());
#endif
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class PastaTemporaria {
public:
    PastaTemporaria() {
        static std::atomic<unsigned> contador{0};
#ifdef _WIN32
        auto base = p::variavel("TEMP").value_or(u"C:\\windows\\temp");
        auto pid = std::to_string(GetCurrentProcessId());
#else
        auto base = p::variavel("TMPDIR").value_or("/tmp");
        auto pid = std::to_string(::getpid());
#endif
        for (unsigned tentativa = 0; tentativa < 1000; ++tentativa) {
            caminho_ = p::juntar(base, u("ulvane-teste-" + pid + "-" + std::to_string(contador++)));
            if (p::criar_pasta(caminho_)) return;
        }
        ADD_FAILURE() << "no temporary folder";
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    ~PastaTemporaria() { apagar_arvore(caminho_); }

    const p::Caminho& caminho() const { return caminho_; }
    p::Caminho operator/(std::string_view nome) const { return p::juntar(caminho_, u(nome)); }

private:
    p::Caminho caminho_;
};

inline void gravar(const p::Caminho& caminho, std::string_view conteudo) {
    auto a = p::criar_ou_truncar(caminho);
    ASSERT_TRUE(a) << p::texto_do_erro(a.error());
    auto dados = std::as_bytes(std::span(conteudo.data(), conteudo.size()));
    while (!dados.empty()) {
        auto n = p::escrever(*a, dados);
        ASSERT_TRUE(n && *n > 0);
        dados = dados.subspan(*n);
    }
    ASSERT_TRUE(p::fechar(*a));
}

// Bytes that differ from chunk to chunk, so a chunk written twice or skipped shows.
inline std::string bytes_variados(std::size_t tamanho, std::uint32_t semente) {
    std::string s(tamanho, '\0');
    std::uint32_t x = semente * 2654435761u + 1;
    for (auto& c : s) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

// The file's bytes, or the error between "<" and ">".
inline std::string ler_tudo(const p::Caminho& caminho) {
    auto tudo = p::ler_inteiro(caminho);
    if (tudo) return std::move(*tudo);
    // Piece by piece: g++ 12 warns falsely (-Wrestrict) on "<" + text at -O2 and above.
    std::string falha(1, '<');
    falha += p::texto_do_erro(tudo.error());
    falha += '>';
    return falha;
}

// What a file takes on its volume as the file system itself counts it (0 when that cannot be
// read): st_blocks on POSIX, the AllocationSize of FileStandardInfo on Windows.
inline std::uint64_t ocupado_no_disco(const p::Caminho& arquivo) {
#ifdef _WIN32
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(p::para_o_sistema(arquivo).c_str()),
                           GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    FILE_STANDARD_INFO info{};
    const bool lido = GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info);
    CloseHandle(h);
    return lido ? static_cast<std::uint64_t>(info.AllocationSize.QuadPart) : 0;
#else
    struct stat st {};
    if (::stat(arquivo.c_str(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_blocks) * 512;  // st_blocks counts 512-byte units
#endif
}

// Sets (or removes, with nullopt) variables for the life of the object, then puts back what
// was there.
class Ambiente {
public:
    Ambiente() = default;
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;
    ~Ambiente() {
        for (auto it = antes_.rbegin(); it != antes_.rend(); ++it) {
            if (it->second)
                p::definir_variavel(it->first, p::CaminhoView(*it->second));
            else
                p::definir_variavel(it->first, std::nullopt);
        }
    }
    void definir(const std::string& nome, std::optional<p::Caminho> valor) {
        antes_.emplace_back(nome, p::variavel(p::de_utf8(nome)));
        if (valor)
            p::definir_variavel(nome, p::CaminhoView(*valor));
        else
            p::definir_variavel(nome, std::nullopt);
    }
    void definir(const std::string& nome, const char* valor) { definir(nome, u(valor)); }

private:
    std::vector<std::pair<std::string, std::optional<p::Caminho>>> antes_;
};

#ifdef _WIN32
// A registry key made by the test, deleted with its subkeys at the end.
class ChaveDeTeste {
public:
    ChaveDeTeste(HKEY raiz, std::u16string caminho, REGSAM visao = 0)
        : raiz_(raiz), caminho_(std::move(caminho)), visao_(visao) {
        LSTATUS r = RegCreateKeyExW(raiz_, w(caminho_), 0, nullptr, 0, KEY_ALL_ACCESS | visao_,
                                    nullptr, &chave_, nullptr);
        if (r != ERROR_SUCCESS) ADD_FAILURE() << "RegCreateKeyExW " << r;
    }
    ChaveDeTeste(const ChaveDeTeste&) = delete;
    ChaveDeTeste& operator=(const ChaveDeTeste&) = delete;
    ~ChaveDeTeste() {
        if (chave_ != nullptr) RegCloseKey(chave_);
        if (apagar_) RegDeleteTreeW_visao();
    }

    // Keeps the key after the test (for keys that existed before and are only added to).
    void manter() { apagar_ = false; }

    void gravar(std::u16string_view nome, DWORD tipo, const void* dados, std::size_t tamanho) {
        std::u16string n(nome);
        LSTATUS r = RegSetValueExW(chave_, w(n), 0, tipo, static_cast<const BYTE*>(dados),
                                   static_cast<DWORD>(tamanho));
        if (r != ERROR_SUCCESS) ADD_FAILURE() << "RegSetValueExW " << r;
    }
    void texto(std::u16string_view nome, std::u16string_view valor, DWORD tipo = REG_SZ) {
        std::u16string v(valor);
        gravar(nome, tipo, v.c_str(), (v.size() + 1) * 2);
    }
    void numero(std::u16string_view nome, DWORD valor) {
        gravar(nome, REG_DWORD, &valor, sizeof valor);
    }
    void apagar_valor(std::u16string_view nome) {
        std::u16string n(nome);
        RegDeleteValueW(chave_, w(n));
    }
    // Reads a value as it is (for saving and restoring values the test overwrites).
    std::optional<std::pair<DWORD, std::vector<BYTE>>> valor(std::u16string_view nome) {
        std::u16string n(nome);
        DWORD tipo = 0, tamanho = 0;
        if (RegQueryValueExW(chave_, w(n), nullptr, &tipo, nullptr, &tamanho) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<BYTE> dados(tamanho);
        if (RegQueryValueExW(chave_, w(n), nullptr, &tipo, dados.data(), &tamanho) != ERROR_SUCCESS)
            return std::nullopt;
        dados.resize(tamanho);
        return std::pair{tipo, std::move(dados)};
    }

private:
    static const wchar_t* w(const std::u16string& s) {
        return reinterpret_cast<const wchar_t*>(s.c_str());
    }
    void RegDeleteTreeW_visao() {
        HKEY h = nullptr;
        if (RegOpenKeyExW(raiz_, w(caminho_), 0, KEY_ALL_ACCESS | visao_, &h) != ERROR_SUCCESS)
            return;
        RegDeleteTreeW(h, nullptr);
        RegCloseKey(h);
        auto corte = caminho_.rfind(u'\\');
        HKEY mae = raiz_;
        std::u16string nome = caminho_;
        if (corte != std::u16string::npos) {
            std::u16string m = caminho_.substr(0, corte);
            if (RegOpenKeyExW(raiz_, w(m), 0, KEY_ALL_ACCESS | visao_, &mae) != ERROR_SUCCESS)
                return;
            nome = caminho_.substr(corte + 1);
        }
        RegDeleteKeyExW(mae, w(nome), visao_, 0);
        if (mae != raiz_) RegCloseKey(mae);
    }

    HKEY raiz_;
    std::u16string caminho_;
    REGSAM visao_;
    HKEY chave_ = nullptr;
    bool apagar_ = true;
};
#endif

}  // namespace apoio
