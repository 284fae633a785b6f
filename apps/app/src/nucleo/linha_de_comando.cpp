#include "nucleo/linha_de_comando.hpp"

namespace nucleo {

std::u16string citar_argumento(std::u16string_view argumento) {
    if (!argumento.empty() && argumento.find_first_of(u" \t\n\v\"") == std::u16string_view::npos)
        return std::u16string(argumento);
    std::u16string citado = u"\"";
    std::size_t barras = 0;
    for (char16_t c : argumento) {
        if (c == u'\\') {
            ++barras;
            continue;
        }
        // Backslashes are literal unless a quote follows them.
        citado.append(c == u'"' ? 2 * barras + 1 : barras, u'\\');
        citado += c;
        barras = 0;
    }
    // The closing quote follows: the trailing backslashes are doubled.
    citado.append(2 * barras, u'\\');
    citado += u'"';
    return citado;
}

std::u16string linha_de_comando(std::u16string_view programa, std::u16string_view argumento) {
    // A program path holds no quote; quoted whole, its blanks do not split it.
    std::u16string linha = u"\"";
    linha.append(programa);
    linha += u"\" ";
    linha += citar_argumento(argumento);
    return linha;
}

}  // namespace nucleo
