/*
 * Converts between UTF-8, UTF-16 and WTF-8 by passing single code points from a reader to a
 * writer. decodificar reads bytes and proximo_utf16 reads units; codificar and codificar_utf16
 * write. The public functions are loops over these and differ in what they do with bad input:
 * return nullopt, substitute U+FFFD, or let lone surrogates through for WTF-8. Each loop advances
 * by what the reader consumed, which is at least one byte or unit, so it ends on any input.
 */
#include "texto/utf.hpp"

namespace texto {

namespace {

constexpr char32_t substituto = U'\uFFFD';

bool alto(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool baixo(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Leaves surrogates alone: WTF-8 needs them, acrescentar_utf8 filters them out first.
void codificar(std::string& destino, char32_t c) {
    auto byte = [&](char32_t b) { destino.push_back(static_cast<char>(b)); };
    // The branches follow the payload each length can hold: 7, 11, 16 and 21 bits. U+20AC takes
    // the third one: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

void codificar_utf16(std::u16string& destino, char32_t c) {
    if (c < 0x10000) {
        destino.push_back(static_cast<char16_t>(c));
        return;
    }
    // The 20 bits left after the subtraction are split in two halves of ten. U+10400 leaves 0x400,
    // so the pair is D801 DC00.
    c -= 0x10000;
    destino.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    destino.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// A surrogate pair joined into its code point; an unpaired surrogate comes back as itself.
char32_t proximo_utf16(std::u16string_view s, std::size_t& pos) {
    char32_t u = s[pos++];
    // The low half is consumed only when it really follows. In D800 D800 DC00 the first unit comes
    // back alone and the next two join as U+10000. Callers must pass pos below the size.
    if (alto(u) && pos < s.size() && baixo(s[pos])) {
        char32_t b = s[pos++];
        return 0x10000 + ((u - 0xD800) << 10) + (b - 0xDC00);
    }
    return u;
}

bool substituto_avulso(char32_t c) { return alto(c) || baixo(c); }

struct Decodificado {
    char32_t codigo;      // U+FFFD when not valido
    std::size_t tamanho;  // bytes consumed: the whole sequence, or the maximal invalid subpart
    bool valido;
};

// Strict and WTF-8 reading share this decoder; aceitar_substitutos only widens the range allowed
// after ED. pos must be inside s, since the first byte is read without a check.
Decodificado decodificar(std::string_view s, std::size_t pos, bool aceitar_substitutos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) return {b0, 1, true};

    // The first continuation byte's range depends on the lead: that is what rules out
    // overlongs, surrogates and values above U+10FFFF.
    std::size_t tamanho = 0;
    char32_t codigo = 0;
    unsigned char menor = 0x80;
    unsigned char maior = 0xBF;
    // C0 and C1 are left out because they could only encode values below 0x80, which belong in one
    // byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        tamanho = 2;
        codigo = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        tamanho = 3;
        codigo = b0 & 0x0F;
        if (b0 == 0xE0) menor = 0xA0;
        if (b0 == 0xED && !aceitar_substitutos) maior = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        tamanho = 4;
        codigo = b0 & 0x07;
        if (b0 == 0xF0) menor = 0x90;
        if (b0 == 0xF4) maior = 0x8F;
    } else {
        return {substituto, 1, false};
    }

    for (std::size_t i = 1; i < tamanho; ++i) {
        // On failure i counts the bytes accepted so far, lead included, and the offending byte is
        // left to be read next. F0 9F 98 at the end of input fails with i at 3, so it gives a
        // single U+FFFD.
        if (pos + i >= s.size()) return {substituto, i, false};
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if (b < menor || b > maior) return {substituto, i, false};
        codigo = (codigo << 6) | (b & 0x3F);
        // The narrowed range applies to the first continuation byte alone; later ones may be
        // anything from 80 to BF.
        menor = 0x80;
        maior = 0xBF;
    }
    return {codigo, tamanho, true};
}

}  // namespace

bool utf8_valido(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto d = decodificar(bytes, pos, false);
        if (!d.valido) return false;
        pos += d.tamanho;
    }
    return true;
}

std::optional<std::u16string> utf8_para_utf16(std::string_view bytes) {
    std::u16string saida;
    // One unit per byte is an upper bound: four bytes make at most two units, and shorter
    // sequences make one.
    saida.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto d = decodificar(bytes, pos, false);
        if (!d.valido) return std::nullopt;
        codificar_utf16(saida, d.codigo);
        pos += d.tamanho;
    }
    return saida;
}

std::optional<std::string> utf16_para_utf8(std::u16string_view unidades) {
    std::string saida;
    saida.reserve(unidades.size());
    for (std::size_t pos = 0; pos < unidades.size();) {
        const char32_t c = proximo_utf16(unidades, pos);
        // proximo_utf16 has already joined proper pairs, so a surrogate seen here has no partner.
        if (substituto_avulso(c)) return std::nullopt;
        codificar(saida, c);
    }
    return saida;
}

std::string utf16_para_exibicao(std::u16string_view unidades) {
    std::string saida;
    saida.reserve(unidades.size());
    for (std::size_t pos = 0; pos < unidades.size();) {
        acrescentar_utf8(saida, proximo_utf16(unidades, pos));
    }
    return saida;
}

std::string utf8_para_exibicao(std::string_view bytes) {
    std::string saida;
    saida.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        acrescentar_utf8(saida, proximo_codigo(bytes, pos));
    }
    return saida;
}

std::string utf16_para_wtf8(std::u16string_view unidades) {
    std::string saida;
    saida.reserve(unidades.size());
    for (std::size_t pos = 0; pos < unidades.size();) {
        // Uses codificar directly, since acrescentar_utf8 would replace the lone surrogates that
        // WTF-8 must keep.
        codificar(saida, proximo_utf16(unidades, pos));
    }
    return saida;
}

std::u16string wtf8_para_utf16(std::string_view bytes) {
    std::u16string saida;
    saida.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        // An invalid result needs no branch, as codigo is already U+FFFD then. Two encoded halves
        // in a row, such as ED A0 BD ED B8 80, come out as D83D DE00, which UTF-16 reads as one
        // pair.
        const auto d = decodificar(bytes, pos, true);
        codificar_utf16(saida, d.codigo);
        pos += d.tamanho;
    }
    return saida;
}

void acrescentar_utf8(std::string& destino, char32_t codigo) {
    if (substituto_avulso(codigo) || codigo > 0x10FFFF) codigo = substituto;
    codificar(destino, codigo);
}

char32_t proximo_codigo(std::string_view s, std::size_t& pos) {
    // This guard upholds decodificar's precondition and keeps pos still, so a caller must test the
    // end itself to stop looping.
    if (pos >= s.size()) return substituto;
    const auto d = decodificar(s, pos, false);
    pos += d.tamanho;
    return d.codigo;
}

std::u32string utf8_para_codigos(std::string_view bytes) {
    std::u32string saida;
    saida.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        saida.push_back(proximo_codigo(bytes, pos));
    }
    return saida;
}

std::string codigos_para_utf8(std::u32string_view codigos) {
    std::string saida;
    saida.reserve(codigos.size());
    for (const char32_t c : codigos) acrescentar_utf8(saida, c);
    return saida;
}

}  // namespace texto
