/*
 * Judges each side alone: a 0 by 48 metric gives 32 by 48.
 */
#include "nucleo/icone.hpp"

namespace nucleo {

std::pair<int, int> tamanho_do_icone(int largura_do_sistema, int altura_do_sistema) {
    return {largura_do_sistema < 1 ? 32 : largura_do_sistema,
            altura_do_sistema < 1 ? 32 : altura_do_sistema};
}

}  // namespace nucleo
