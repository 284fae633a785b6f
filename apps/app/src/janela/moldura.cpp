/*
 * Gives an undecorated window its resize edges and its move by dragging. The constructor lays
 * eight invisible handles over the content, and a press on one starts a resize by the window
 * manager. A move takes three steps: ao_apertar records the press, arrastar() arms the drag while
 * the button is down, and ao_mover starts it once the pointer has gone far enough. Releasing the
 * button or starting the move clears both flags.
 */
#include "janela/moldura.hpp"

#include <cmath>

namespace janela {

namespace {

constexpr int BORDA = 5;          // thickness of an edge handle, in logical pixels
constexpr int CANTO = 2 * BORDA;  // a corner handle is this big on both sides

// FILL on an axis stretches the handle along it; a corner fills neither axis.
struct Alca {
    GdkWindowEdge borda;
    const char* cursor;
    GtkAlign horizontal;
    GtkAlign vertical;
};

// Edges first, corners after, so the corners lie on top where they overlap.
constexpr std::array<Alca, 8> ALCAS = {{
    {GDK_WINDOW_EDGE_NORTH, "n-resize", GTK_ALIGN_FILL, GTK_ALIGN_START},
    {GDK_WINDOW_EDGE_SOUTH, "s-resize", GTK_ALIGN_FILL, GTK_ALIGN_END},
    {GDK_WINDOW_EDGE_WEST, "w-resize", GTK_ALIGN_START, GTK_ALIGN_FILL},
    {GDK_WINDOW_EDGE_EAST, "e-resize", GTK_ALIGN_END, GTK_ALIGN_FILL},
    {GDK_WINDOW_EDGE_NORTH_WEST, "nw-resize", GTK_ALIGN_START, GTK_ALIGN_START},
    {GDK_WINDOW_EDGE_NORTH_EAST, "ne-resize", GTK_ALIGN_END, GTK_ALIGN_START},
    {GDK_WINDOW_EDGE_SOUTH_WEST, "sw-resize", GTK_ALIGN_START, GTK_ALIGN_END},
    {GDK_WINDOW_EDGE_SOUTH_EAST, "se-resize", GTK_ALIGN_END, GTK_ALIGN_END},
}};

// An event box without a visible window catches input through a window of its own that GTK
// does not hand out; it is the child window whose user data is the box.
void definir_cursor(GtkWidget* caixa, gpointer nome) {
    GdkWindow* pai = gtk_widget_get_window(caixa);
    // The list belongs to GDK and is not freed here.
    for (GList* filho = gdk_window_peek_children(pai); filho; filho = filho->next) {
        auto* janela = static_cast<GdkWindow*>(filho->data);
        gpointer dono = nullptr;
        gdk_window_get_user_data(janela, &dono);
        if (dono != caixa) continue;
        GdkCursor* cursor =
            gdk_cursor_new_from_name(gtk_widget_get_display(caixa), static_cast<const char*>(nome));
        gdk_window_set_cursor(janela, cursor);
        // The name may be missing from the cursor theme, which gives null; the handle then shows
        // its parent's cursor.
        if (cursor) g_object_unref(cursor);
    }
}

gboolean ao_apertar_alca(GtkWidget* caixa, GdkEventButton* evento, gpointer borda) {
    // GDK sends a double click as an extra event of another type; the test on the type keeps it
    // from starting a second resize.
    if (evento->type != GDK_BUTTON_PRESS || evento->button != GDK_BUTTON_PRIMARY) return FALSE;
    gtk_window_begin_resize_drag(
        GTK_WINDOW(gtk_widget_get_toplevel(caixa)),
        static_cast<GdkWindowEdge>(GPOINTER_TO_INT(borda)), static_cast<gint>(evento->button),
        static_cast<gint>(evento->x_root), static_cast<gint>(evento->y_root), evento->time);
    return TRUE;
}

GtkWidget* nova_alca(const Alca& alca) {
    GtkWidget* caixa = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(caixa), FALSE);
    gtk_widget_add_events(caixa, GDK_BUTTON_PRESS_MASK);
    gtk_widget_set_halign(caixa, alca.horizontal);
    gtk_widget_set_valign(caixa, alca.vertical);
    // The north edge fills horizontally, so it asks for -1 by 5: no width of its own, stretched by
    // the alignment. The north-west corner fills neither way and asks for 10 by 10.
    const bool canto = alca.horizontal != GTK_ALIGN_FILL && alca.vertical != GTK_ALIGN_FILL;
    gtk_widget_set_size_request(caixa,
                                canto ? CANTO : (alca.horizontal == GTK_ALIGN_FILL ? -1 : BORDA),
                                canto ? CANTO : (alca.vertical == GTK_ALIGN_FILL ? -1 : BORDA));
    // Connected after the default handler, because the input window that takes the cursor is
    // created while the box is realized.
    g_signal_connect_after(caixa, "realize", G_CALLBACK(definir_cursor),
                           const_cast<char*>(alca.cursor));
    g_signal_connect(caixa, "button-press-event", G_CALLBACK(ao_apertar_alca),
                     GINT_TO_POINTER(alca.borda));
    return caixa;
}

}  // namespace

// The handlers keep `this`, so the object must stay at its address for as long as the widgets can
// send events.
Moldura::Moldura(GtkWindow* janela, GtkWidget* conteudo) : janela_(janela) {
    GtkWidget* sobreposicao = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(sobreposicao), conteudo);
    for (std::size_t i = 0; i < ALCAS.size(); ++i) {
        alcas_[i] = nova_alca(ALCAS[i]);
        gtk_overlay_add_overlay(GTK_OVERLAY(sobreposicao), alcas_[i]);
    }
    gtk_container_add(GTK_CONTAINER(janela), sobreposicao);

    gtk_widget_add_events(
        conteudo, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
    g_signal_connect(conteudo, "button-press-event", G_CALLBACK(ao_apertar), this);
    g_signal_connect(conteudo, "button-release-event", G_CALLBACK(ao_soltar), this);
    g_signal_connect(conteudo, "motion-notify-event", G_CALLBACK(ao_mover), this);
    g_signal_connect(janela, "window-state-event", G_CALLBACK(ao_mudar_estado), this);
}

void Moldura::arrastar() {
    // A request may arrive after the button is up. Arming then would let a later motion start a
    // move from an old press.
    if (botao_preso_) arrasto_armado_ = true;
}

// The page still gets every press: these handlers only watch.
gboolean Moldura::ao_apertar(GtkWidget*, GdkEventButton* evento, gpointer dados) {
    auto* m = static_cast<Moldura*>(dados);
    if (evento->button != GDK_BUTTON_PRIMARY) return FALSE;
    m->botao_preso_ = true;
    // Each press starts unarmed, so a move needs a new call of arrastar() during it.
    m->arrasto_armado_ = false;
    // Root coordinates stay comparable if the window itself moves, and they are what the move call
    // below expects.
    m->x_ = evento->x_root;
    m->y_ = evento->y_root;
    m->quando_ = evento->time;
    return FALSE;
}

gboolean Moldura::ao_soltar(GtkWidget*, GdkEventButton* evento, gpointer dados) {
    auto* m = static_cast<Moldura*>(dados);
    if (evento->button == GDK_BUTTON_PRIMARY) m->botao_preso_ = m->arrasto_armado_ = false;
    return FALSE;
}

gboolean Moldura::ao_mover(GtkWidget* conteudo, GdkEventMotion* evento, gpointer dados) {
    auto* m = static_cast<Moldura*>(dados);
    // The button state in the event is checked too, in case the release never reached ao_soltar.
    if (!m->arrasto_armado_ || !(evento->state & GDK_BUTTON1_MASK)) return FALSE;
    gint limiar = 8;
    // The user's GTK setting replaces the 8. With a threshold of 8, going 5 pixels right and 5
    // down (about 7.1) is still a click, while 6 and 6 (about 8.5) starts the move.
    g_object_get(gtk_widget_get_settings(conteudo), "gtk-dnd-drag-threshold", &limiar, nullptr);
    if (std::hypot(evento->x_root - m->x_, evento->y_root - m->y_) < limiar) return FALSE;
    // Cleared before the move starts, because the window manager then takes the pointer and the
    // release may not come here.
    m->arrasto_armado_ = m->botao_preso_ = false;
    // The position and time are those of the press, not of this motion, so the window stays under
    // the point where it was grabbed.
    gtk_window_begin_move_drag(m->janela_, GDK_BUTTON_PRIMARY, static_cast<gint>(m->x_),
                               static_cast<gint>(m->y_), m->quando_);
    return TRUE;
}

// A maximised window has no edges to pull.
gboolean Moldura::ao_mudar_estado(GtkWidget*, GdkEventWindowState* evento, gpointer dados) {
    auto* m = static_cast<Moldura*>(dados);
    // The event carries the whole new state, not just what changed: leaving full screen for a
    // maximised window still hides the handles, and they return once none of the three flags is
    // set.
    const bool sem_bordas =
        evento->new_window_state &
        (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED);
    for (GtkWidget* alca : m->alcas_) gtk_widget_set_visible(alca, !sem_bordas);
    return FALSE;
}

}  // namespace janela
