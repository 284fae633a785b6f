// The native file dialogs the page may open over its window: choosing folders or files, and a
// name to save to.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "janela/ponte.hpp"

namespace janela {

class Dialogos {
public:
    explicit Dialogos(GtkWindow* janela);
    ~Dialogos();
    Dialogos(const Dialogos&) = delete;
    Dialogos& operator=(const Dialogos&) = delete;

    // Shows the dialog modal over the window and returns at once; `escolhido` is called once, on
    // the main loop, when the user chose or closed it.
    void mostrar(const OpcoesDoDialogo& opcoes, Plataforma::Escolhido escolhido);

    // Closes every open dialog as if the user had closed it. A modal dialog holds the window's
    // input: while it is open the window itself cannot be closed.
    void fechar_todos();

    std::size_t abertos() const { return abertos_.size(); }

    struct Aberto;

private:
    static void ao_responder(GtkNativeDialog* dialogo, gint resposta, gpointer dados);
    void responder(Aberto* aberto, gint resposta);

    GtkWindow* janela_;
    std::vector<std::unique_ptr<Aberto>> abertos_;
};

}  // namespace janela
