// The native file dialogs the page may open: choosing folders or files, and a name to save to.
#pragma once

#include <gtk/gtk.h>

#include "janela/ponte.hpp"

namespace janela {

// Shows the dialog modal over `janela` and returns at once; `escolhido` is called once, on the
// main loop, when the user chose or closed it.
void mostrar_dialogo(GtkWindow* janela, const OpcoesDoDialogo& opcoes,
                     Plataforma::Escolhido escolhido);

}  // namespace janela
