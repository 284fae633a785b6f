/*
 * Implements the COM options object that tells WebView2 how to create its environment. The texts
 * are kept as UTF-16 strings: setters replace them, getters hand out fresh copies, so no caller
 * ever holds a pointer into the object. Its lifetime is counted by ObjetoCom, and the factory at
 * the end returns it as an owning reference.
 */
#include "janela_windows/opcoes_do_ambiente.hpp"

#include <cstring>

namespace janela_windows {

namespace {

// Each getter hands out a copy the caller frees with CoTaskMemFree, as the interface requires.
HRESULT copiar(const std::u16string& texto, LPWSTR* saida) {
    if (!saida) return E_POINTER;
    // The extra unit is the terminator: "pt-BR" has 5 units, so 6 are copied, 12 bytes.
    const std::size_t bytes = (texto.size() + 1) * sizeof(char16_t);
    *saida = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (!*saida) return E_OUTOFMEMORY;
    std::memcpy(*saida, texto.c_str(), bytes);
    return S_OK;
}

// A null text is stored as an empty one, since building a string from a null pointer is undefined.
std::u16string de(LPCWSTR texto) {
    return texto ? std::u16string(reinterpret_cast<const char16_t*>(texto)) : std::u16string();
}

class OpcoesDoAmbiente final : public ObjetoCom<webview2::ICoreWebView2EnvironmentOptions> {
public:
    explicit OpcoesDoAmbiente(std::u16string idioma) : idioma_(std::move(idioma)) {}

    HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* v) override {
        return copiar(argumentos_, v);
    }
    HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR v) override {
        argumentos_ = de(v);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* v) override { return copiar(idioma_, v); }
    HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR v) override {
        idioma_ = de(v);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* v) override {
        return copiar(versao_, v);
    }
    HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR v) override {
        versao_ = de(v);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* v) override {
        if (!v) return E_POINTER;
        *v = FALSE;
        return S_OK;
    }
    // The value is accepted but dropped: the getter goes on answering FALSE.
    HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override {
        return S_OK;
    }

private:
    std::u16string idioma_;
    std::u16string argumentos_;
    // The runtime of the first stable WebView2 release: the host calls nothing newer.
    std::u16string versao_ = u"86.0.616.0";
};

}  // namespace

Ref<webview2::ICoreWebView2EnvironmentOptions> opcoes_do_ambiente(std::u16string idioma) {
    // A new object already counts one reference, so it is adopted without AddRef; a second count
    // would never be released and the object would leak.
    return Ref<webview2::ICoreWebView2EnvironmentOptions>::adotar(
        new OpcoesDoAmbiente(std::move(idioma)));
}

}  // namespace janela_windows
