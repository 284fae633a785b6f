// Paths on Windows: the \\?\ form in which every path reaches Win32, resolved here rather than by
// GetFullPathNameW, which rewrites names; and the system's own spelling of a path.
#include <algorithm>
#include <optional>
#include <vector>

#include "plataforma/windows_interno.hpp"

namespace rezudiz::plataforma {

using nativo::w;

namespace {

bool e_separador(char16_t c) { return c == u'\\' || c == u'/'; }

bool e_letra_ascii(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// "X:" at the start, as in "X:\a" (absolute) or "X:a" (relative to that drive's folder).
bool comeca_com_unidade(CaminhoView c) {
    return c.size() >= 2 && e_letra_ascii(c[0]) && c[1] == u':';
}

bool ja_tem_prefixo(CaminhoView c) {
    return c.starts_with(u"\\\\?\\") || c.starts_with(u"\\\\.\\");
}

// The next name of `resto` (separators before it skipped), taken off the front.
CaminhoView proximo_nome(CaminhoView& resto) {
    while (!resto.empty() && e_separador(resto.front())) resto.remove_prefix(1);
    auto fim = std::find_if(resto.begin(), resto.end(), e_separador);
    CaminhoView nome = resto.substr(0, static_cast<std::size_t>(fim - resto.begin()));
    resto.remove_prefix(nome.size());
    return nome;
}

// An absolute path taken apart: its root in extended form ("\\?\C:", "\\?\UNC\srv\share")
// and its names below the root.
struct Decomposto {
    Caminho raiz;
    std::vector<CaminhoView> nomes;
};

// Adds the names of `resto`: empty names (repeated separators) and "." go, ".." takes back the
// name before it but never the root. Every other name stays exactly as it is: a trailing dot
// or space and a device name such as CON or nul.txt are part of the name, which the \\?\ form
// hands to the file system untouched.
void acrescentar_nomes(CaminhoView resto, std::vector<CaminhoView>& nomes) {
    while (!resto.empty()) {
        CaminhoView nome = proximo_nome(resto);
        if (nome.empty() || nome == u".") continue;
        if (nome == u"..") {
            if (!nomes.empty()) nomes.pop_back();
            continue;
        }
        nomes.push_back(nome);
    }
}

// `absoluto` is "X:\...", "\\server\share\..." or already in a \\?\ or \\.\ form (the current
// folder can be); the views in the result point into it.
Decomposto decompor(CaminhoView absoluto) {
    Decomposto d;
    CaminhoView resto = absoluto;
    if (ja_tem_prefixo(resto)) {
        d.raiz = Caminho(resto.substr(0, 4));
        resto.remove_prefix(4);
        CaminhoView primeiro = proximo_nome(resto);
        d.raiz += primeiro;
        bool unc = primeiro.size() == 3 && (primeiro[0] | 0x20) == u'u' &&
                   (primeiro[1] | 0x20) == u'n' && (primeiro[2] | 0x20) == u'c';
        if (unc) {
            d.raiz += u'\\';
            d.raiz += proximo_nome(resto);
            d.raiz += u'\\';
            d.raiz += proximo_nome(resto);
        }
    } else if (comeca_com_unidade(resto)) {
        d.raiz = u"\\\\?\\" + Caminho(resto.substr(0, 2));
        resto.remove_prefix(2);
    } else {
        d.raiz = u"\\\\?\\UNC\\";
        d.raiz += proximo_nome(resto);
        d.raiz += u'\\';
        d.raiz += proximo_nome(resto);
    }
    acrescentar_nomes(resto, d.nomes);
    return d;
}

Caminho montar_estendido(const Decomposto& d) {
    Caminho saida = d.raiz;
    // The root of a drive or share keeps its separator: "\\?\C:" alone would be the volume.
    if (d.nomes.empty()) saida += u'\\';
    for (CaminhoView nome : d.nomes) {
        saida += u'\\';
        saida += nome;
    }
    return saida;
}

bool e_absoluto(CaminhoView c) {
    if (comeca_com_unidade(c)) return c.size() >= 3 && e_separador(c[2]);
    return c.size() >= 2 && e_separador(c[0]) && e_separador(c[1]);
}

std::optional<Caminho> pasta_atual() {
    std::u16string buffer(MAX_PATH, u'\0');
    while (true) {
        DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), w(buffer.data()));
        if (n == 0) return std::nullopt;
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(n);  // n counts the terminating NUL when the buffer was too small
    }
}

// The current folder of one drive ("X:" alone), which the system keeps per drive. The text
// holds no name of ours, so GetFullPathNameW has nothing to rewrite.
std::optional<Caminho> pasta_atual_da_unidade(CaminhoView unidade) {
    Caminho pedido(unidade.substr(0, 2));
    std::u16string buffer(MAX_PATH, u'\0');
    while (true) {
        DWORD n = GetFullPathNameW(w(pedido), static_cast<DWORD>(buffer.size()), w(buffer.data()),
                                   nullptr);
        if (n == 0) return std::nullopt;
        if (n < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(n);
    }
}

}  // namespace

Caminho para_o_sistema(const Caminho& caminho) {
    if (caminho.empty() || ja_tem_prefixo(caminho)) return caminho;
    if (e_absoluto(caminho)) return montar_estendido(decompor(caminho));
    // A relative path is resolved here, lexically, against the current folder: GetFullPathNameW
    // would also strip trailing dots and spaces from the names and turn CON into the console.
    CaminhoView resto = caminho;
    std::optional<Caminho> base;
    bool so_a_raiz = false;
    if (comeca_com_unidade(resto)) {
        base = pasta_atual_da_unidade(resto);
        resto.remove_prefix(2);
    } else {
        base = pasta_atual();
        so_a_raiz = e_separador(resto.front());  // "\a": from the root of the current drive
    }
    if (!base) return caminho;
    Decomposto d = decompor(*base);
    if (so_a_raiz) d.nomes.clear();
    acrescentar_nomes(resto, d.nomes);
    return montar_estendido(d);
}

namespace nativo {

std::expected<Caminho, ErroSistema> canonico(const Caminho& caminho) {
    auto aberto = criar(caminho, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!aberto) return std::unexpected(aberto.error());
    std::u16string buffer(MAX_PATH, u'\0');
    while (true) {
        DWORD n = GetFinalPathNameByHandleW(alca_de(*aberto), w(buffer.data()),
                                            static_cast<DWORD>(buffer.size()),
                                            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) return std::unexpected(erro_win32());
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        buffer.resize(n);
    }
    // Wine answers with trailing dots and spaces cut from the names ("twin." comes back as
    // "twin", another file or none): an answer that does not lead back to this very file is
    // refused, and the caller keeps the path it has.
    auto de_volta = criar(buffer, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    auto esperada = identidade(*aberto);
    auto achada = de_volta ? identidade(*de_volta) : std::unexpected(de_volta.error());
    if (!esperada || !achada || *esperada != *achada)
        return std::unexpected(
            ErroSistema::sem_codigo("the system's name for this path leads to another file"));
    return buffer;
}

}  // namespace nativo

}  // namespace rezudiz::plataforma
