/*
 * Decodes the embedded PNG into an RGBA buffer without gaps between rows. The loader owns the
 * decoded image, so the pixels are copied out before the loader is released, and any other pixel
 * layout than 8-bit RGB with alpha yields no icon.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "contexto/configuracao.hpp"
#include "contexto_embutido.hpp"

namespace contexto {

std::optional<nucleo::IconeRgba> icone_padrao() {
    GdkPixbufLoader* leitor = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (!leitor) return std::nullopt;
    const bool lido =
        gdk_pixbuf_loader_write(leitor, reinterpret_cast<const guchar*>(embutidos::icone_128),
                                sizeof embutidos::icone_128 - 1, nullptr) &&
        gdk_pixbuf_loader_close(leitor, nullptr);
    // Borrowed from the loader, so it gets no unref of its own.
    GdkPixbuf* imagem = lido ? gdk_pixbuf_loader_get_pixbuf(leitor) : nullptr;
    std::optional<nucleo::IconeRgba> icone;
    // Like the Windows icon, any failure just leaves the window without one.
    if (imagem && gdk_pixbuf_get_colorspace(imagem) == GDK_COLORSPACE_RGB &&
        gdk_pixbuf_get_bits_per_sample(imagem) == 8 && gdk_pixbuf_get_has_alpha(imagem) &&
        gdk_pixbuf_get_n_channels(imagem) == 4) {
        const int largura = gdk_pixbuf_get_width(imagem);
        const int altura = gdk_pixbuf_get_height(imagem);
        const int passo = gdk_pixbuf_get_rowstride(imagem);
        const guchar* pixels = gdk_pixbuf_read_pixels(imagem);
        icone.emplace();
        icone->largura = static_cast<std::uint32_t>(largura);
        icone->altura = static_cast<std::uint32_t>(altura);
        for (int y = 0; y < altura; ++y) {
            // Rows start passo bytes apart, which may be more than largura * 4; copying just the
            // pixels drops the padding. At 128 pixels wide, each row adds 512 bytes.
            const guchar* linha = pixels + static_cast<std::ptrdiff_t>(y) * passo;
            icone->rgba.insert(icone->rgba.end(), linha, linha + largura * 4);
        }
    }
    g_object_unref(leitor);
    return icone;
}

}  // namespace contexto
