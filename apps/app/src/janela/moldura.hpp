// What the missing system frame would do: resize handles along the window's edges and corners,
// and moving the window from the page's drag region.
#pragma once

#include <gtk/gtk.h>

#include <array>

namespace janela {

class Moldura {
public:
    // Puts `conteudo` inside an overlay that carries the resize handles, and that overlay into
    // `janela`. `conteudo` is where the page's presses arrive.
    Moldura(GtkWindow* janela, GtkWidget* conteudo);
    Moldura(const Moldura&) = delete;
    Moldura& operator=(const Moldura&) = delete;

    // The page asked to move the window: it moves once the pointer travels the drag threshold
    // with the left button still down, so a double press still reaches the page.
    void arrastar();

private:
    static gboolean ao_apertar(GtkWidget*, GdkEventButton* evento, gpointer dados);
    static gboolean ao_soltar(GtkWidget*, GdkEventButton* evento, gpointer dados);
    static gboolean ao_mover(GtkWidget*, GdkEventMotion* evento, gpointer dados);
    static gboolean ao_mudar_estado(GtkWidget*, GdkEventWindowState* evento, gpointer dados);

    GtkWindow* janela_;
    std::array<GtkWidget*, 8> alcas_{};
    // The last left-button press on the page, while it is held.
    bool botao_preso_ = false;
    bool arrasto_armado_ = false;
    double x_ = 0, y_ = 0;
    guint32 quando_ = 0;
};

}  // namespace janela
