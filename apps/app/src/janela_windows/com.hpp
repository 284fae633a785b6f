// The little COM this host needs: an owning reference, and the event handlers WebView2 calls,
// each a function behind the handler's one Invoke.
#pragma once

#include <objbase.h>

#include <atomic>
#include <functional>
#include <string>
#include <utility>

namespace janela_windows {

template <typename I>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes a reference the caller already holds (a new object, or one handed out by a getter).
    static Ref adotar(I* p) {
        Ref r;
        r.p_ = p;
        return r;
    }
    Ref(const Ref& o) : p_(o.p_) {
        if (p_) p_->AddRef();
    }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~Ref() {
        if (p_) p_->Release();
    }
    I* get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For the getters that hand out a reference: the old one is released first.
    I** receber() {
        *this = nullptr;
        return &p_;
    }

private:
    I* p_ = nullptr;
};

// A counted object answering for IUnknown and for interface I (identified by I::iid).
template <typename I>
class ObjetoCom : public I {
public:
    virtual ~ObjetoCom() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** saida) override {
        if (!saida) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, I::iid)) {
            *saida = static_cast<I*>(this);
            this->AddRef();
            return S_OK;
        }
        *saida = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++referencias_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG restantes = --referencias_;
        if (restantes == 0) delete this;
        return restantes;
    }

private:
    std::atomic<ULONG> referencias_{1};
};

template <typename I, typename M = decltype(&I::Invoke)>
class Manipulador;

template <typename I, typename C, typename... A>
class Manipulador<I, HRESULT (STDMETHODCALLTYPE C::*)(A...)> final : public ObjetoCom<I> {
public:
    explicit Manipulador(std::function<HRESULT(A...)> funcao) : funcao_(std::move(funcao)) {}
    HRESULT STDMETHODCALLTYPE Invoke(A... a) override { return funcao_(a...); }

private:
    std::function<HRESULT(A...)> funcao_;
};

template <typename I, typename F>
Ref<I> manipulador(F funcao) {
    return Ref<I>::adotar(new Manipulador<I>(std::move(funcao)));
}

// A text WebView2 handed out (CoTaskMemAlloc'd), taken and freed.
inline std::u16string tomar_texto(LPWSTR texto) {
    std::u16string s = texto ? std::u16string(reinterpret_cast<const char16_t*>(texto)) : u"";
    CoTaskMemFree(texto);
    return s;
}

inline const wchar_t* largo(const std::u16string& s) {
    return reinterpret_cast<const wchar_t*>(s.c_str());
}

}  // namespace janela_windows
