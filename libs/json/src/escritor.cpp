/*
 * Turns JSON values into text, either through a stream of calls on an Escritor or from a finished
 * tree. Openings, keys and scalars first pass through antes_de_um_valor(), which writes the comma
 * and, in the bonito style, the line break that the position calls for. Two pieces of state drive
 * it: vazios_, one flag per open container saying that nothing has been written in it yet, and
 * depois_da_chave_, set between a key and its value. Callers must pair openings with closings and
 * follow each key with a value.
 */
#include <charconv>
#include <cmath>
#include <utility>

#include "json/json.hpp"

namespace json {

std::string texto_em_json(std::string_view texto) {
    std::string saida;
    escrever_texto(saida, texto);
    return saida;
}

// Bytes that need no escape are copied in runs: inicio marks the first byte not yet written, and a
// run is flushed at an escape or at the end. The result is appended, so what saida already holds
// stays.
void escrever_texto(std::string& saida, std::string_view texto) {
    static constexpr char HEX[] = "0123456789abcdef";
    saida += '"';
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // Unsigned, because where char is signed the UTF-8 bytes from 0x80 up would compare below
        // 0x20 and be escaped as control characters.
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        saida.append(texto.substr(inicio, i - inicio));
        inicio = i + 1;
        switch (c) {
            case '"':
                saida += "\\\"";
                break;
            case '\\':
                saida += "\\\\";
                break;
            case '\b':
                saida += "\\b";
                break;
            case '\f':
                saida += "\\f";
                break;
            case '\n':
                saida += "\\n";
                break;
            case '\r':
                saida += "\\r";
                break;
            case '\t':
                saida += "\\t";
                break;
            default:
                saida += "\\u00";
                saida += HEX[c >> 4];
                saida += HEX[c & 0xF];
        }
    }
    saida.append(texto.substr(inicio));
    saida += '"';
}

std::string texto_do_real(double d) {
    char buffer[64];
    auto [fim, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    (void)ec;
    std::string s(buffer, fim);
    // to_chars gives the shortest digits that read back as the same double, so 1.0 comes out as 1,
    // and the suffix keeps it floating point when read again. Text with a point, an exponent or
    // letters, such as 1e+20, is left alone.
    if (s.find_first_not_of("-0123456789") == std::string::npos) s += ".0";
    return s;
}

std::string descrever(const Valor& v) {
    switch (v.tipo()) {
        case Tipo::nulo:
            return "null";
        case Tipo::booleano:
            return v.booleano() ? "boolean `true`" : "boolean `false`";
        case Tipo::sem_sinal:
            return "integer `" + std::to_string(v.sem_sinal()) + "`";
        case Tipo::com_sinal:
            return "integer `" + std::to_string(v.com_sinal()) + "`";
        case Tipo::real:
            return "floating point `" + texto_do_real(v.real()) + "`";
        case Tipo::texto: {
            std::string s = "string ";
            escrever_texto(s, v.texto());
            return s;
        }
        case Tipo::lista:
            return "sequence";
        case Tipo::objeto:
            return "map";
    }
    return {};
}

void Escritor::quebrar_linha(std::size_t nivel) {
    saida_ += '\n';
    saida_.append(2 * nivel, ' ');
}

// The first item of a container gets no comma, later ones do. A value right after its key gets
// neither comma nor break, since the key already took them.
void Escritor::antes_de_um_valor() {
    if (depois_da_chave_) {
        depois_da_chave_ = false;
        return;
    }
    if (vazios_.empty()) return;
    if (!vazios_.back()) saida_ += ',';
    vazios_.back() = false;
    if (estilo_ == Estilo::bonito) quebrar_linha(vazios_.size());
}

void Escritor::abrir(char c) {
    antes_de_um_valor();
    saida_ += c;
    vazios_.push_back(true);
}

// The level is taken after the pop, so the closing sign lines up with the line that opened the
// container; an empty one closes at once, as []. Must be called with a container open.
void Escritor::fechar(char c) {
    const bool vazio = vazios_.back();
    vazios_.pop_back();
    if (!vazio && estilo_ == Estilo::bonito) quebrar_linha(vazios_.size());
    saida_ += c;
}

void Escritor::abrir_objeto() { abrir('{'); }
void Escritor::fechar_objeto() { fechar('}'); }
void Escritor::abrir_lista() { abrir('['); }
void Escritor::fechar_lista() { fechar(']'); }

void Escritor::chave(std::string_view chave) {
    antes_de_um_valor();
    escrever_texto(saida_, chave);
    saida_ += estilo_ == Estilo::bonito ? ": " : ":";
    depois_da_chave_ = true;
}

void Escritor::texto(std::string_view texto) {
    antes_de_um_valor();
    escrever_texto(saida_, texto);
}

void Escritor::sem_sinal(std::uint64_t n) {
    antes_de_um_valor();
    saida_ += std::to_string(n);
}

void Escritor::com_sinal(std::int64_t n) {
    antes_de_um_valor();
    saida_ += std::to_string(n);
}

void Escritor::real(double d) {
    antes_de_um_valor();
    // JSON has no notation for NaN or the infinities.
    saida_ += std::isfinite(d) ? texto_do_real(d) : "null";
}

void Escritor::booleano(bool b) {
    antes_de_um_valor();
    saida_ += b ? "true" : "false";
}

void Escritor::nulo() {
    antes_de_um_valor();
    saida_ += "null";
}

// Walks the tree with its own stack instead of recursion, so nesting depth costs heap and not call
// stack. A container is opened, then one child is written per turn of the loop until its index
// passes the end and it is closed.
void Escritor::valor(const Valor& raiz) {
    struct Aberto {
        const Valor* valor;
        std::size_t proximo;
    };
    std::vector<Aberto> abertos;
    auto escrever_um = [&](const Valor& v) {
        switch (v.tipo()) {
            case Tipo::nulo:
                nulo();
                break;
            case Tipo::booleano:
                booleano(v.booleano());
                break;
            case Tipo::sem_sinal:
                sem_sinal(v.sem_sinal());
                break;
            case Tipo::com_sinal:
                com_sinal(v.com_sinal());
                break;
            case Tipo::real:
                real(v.real());
                break;
            case Tipo::texto:
                texto(v.texto());
                break;
            case Tipo::lista:
                abrir_lista();
                abertos.push_back({&v, 0});
                break;
            case Tipo::objeto:
                abrir_objeto();
                abertos.push_back({&v, 0});
                break;
        }
    };
    escrever_um(raiz);
    while (!abertos.empty()) {
        const Valor& v = *abertos.back().valor;
        // The index is advanced before the child is written, because escrever_um may push to
        // abertos and move its entries. v refers to the tree itself and is not affected.
        const std::size_t i = abertos.back().proximo++;
        if (v.e_lista()) {
            if (i < v.lista().size()) {
                escrever_um(v.lista()[i]);
            } else {
                abertos.pop_back();
                fechar_lista();
            }
        } else if (i < v.objeto().size()) {
            chave(v.objeto()[i].chave);
            escrever_um(v.objeto()[i].valor);
        } else {
            abertos.pop_back();
            fechar_objeto();
        }
    }
}

std::string escrever(const Valor& v, Estilo estilo) {
    Escritor e(estilo);
    e.valor(v);
    return e.tirar();
}

}  // namespace json
