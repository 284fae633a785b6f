#include <windows.h>

#include <algorithm>

#include "nucleo/icone.hpp"

namespace nucleo {

namespace {

// The handles of one loaded icon, all released when it goes.
struct Alcas {
    HICON icone = nullptr;
    ICONINFO info{};
    HDC dc = nullptr;
    ~Alcas() {
        if (dc != nullptr) DeleteDC(dc);
        if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
        if (icone != nullptr) DestroyIcon(icone);
    }
};

// The bitmap as top-down 32-bit pixels (B, G, R, A); nothing when fewer lines are read.
std::optional<std::vector<std::uint8_t>> pixels(HDC dc, HBITMAP bitmap, int largura, int altura) {
    BITMAPINFO formato{};
    formato.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    formato.bmiHeader.biWidth = largura;
    formato.bmiHeader.biHeight = -altura;
    formato.bmiHeader.biPlanes = 1;
    formato.bmiHeader.biBitCount = 32;
    formato.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> dados(static_cast<std::size_t>(largura) * altura * 4);
    int linhas =
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(altura), dados.data(), &formato, DIB_RGB_COLORS);
    if (linhas < altura) return std::nullopt;
    return dados;
}

}  // namespace

std::optional<IconeRgba> icone_do_recurso(int id) {
    auto [largura, altura] =
        tamanho_do_icone(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    HMODULE modulo = GetModuleHandleW(nullptr);
    if (modulo == nullptr) return std::nullopt;
    Alcas alcas;
    alcas.icone = static_cast<HICON>(
        LoadImageW(modulo, MAKEINTRESOURCEW(id), IMAGE_ICON, largura, altura, LR_DEFAULTCOLOR));
    if (alcas.icone == nullptr || !GetIconInfo(alcas.icone, &alcas.info)) return std::nullopt;
    // A monochrome icon has no colour bitmap.
    if (alcas.info.hbmColor == nullptr) return std::nullopt;
    alcas.dc = CreateCompatibleDC(nullptr);
    if (alcas.dc == nullptr) return std::nullopt;
    auto cor = pixels(alcas.dc, alcas.info.hbmColor, largura, altura);
    if (!cor) return std::nullopt;
    bool sem_alfa = true;
    for (std::size_t i = 3; i < cor->size(); i += 4) sem_alfa = sem_alfa && (*cor)[i] == 0;
    // An icon without an alpha channel keeps its transparency in the mask: set bits are clear.
    if (sem_alfa) {
        auto mascara = pixels(alcas.dc, alcas.info.hbmMask, largura, altura);
        if (!mascara) return std::nullopt;
        for (std::size_t i = 0; i < cor->size(); i += 4)
            (*cor)[i + 3] = (*mascara)[i] == 0 ? 255 : 0;
    }
    for (std::size_t i = 0; i < cor->size(); i += 4) std::swap((*cor)[i], (*cor)[i + 2]);
    return IconeRgba{std::move(*cor), static_cast<std::uint32_t>(largura),
                     static_cast<std::uint32_t>(altura)};
}

std::optional<IconeRgba> icone_padrao() { return icone_do_recurso(ICONE_DO_APLICATIVO); }

}  // namespace nucleo
