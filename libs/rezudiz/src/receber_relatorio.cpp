// The move report a receive leaves in Documents. Much of it is text from the manifest, which
// comes from another computer and is made safe to show on a line of its own.
#include "rezudiz/receber.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "receber_interno.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/pacote.hpp"
#include "rezudiz/programas.hpp"
#include "texto/utf.hpp"

namespace rezudiz::receber {

namespace {

constexpr std::string_view FIM_DE_LINHA = "\r\n";

bool e_isolamento(char32_t c) { return c >= 0x2066 && c <= 0x2069; }

// The C0 controls, DEL and the C1 controls (every line break among them), the line and paragraph
// separators, and the bidirectional embeddings and overrides.
bool mal_se_le(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E);
}

// Text from the manifest (the old PC's name, program names, a refused file's path, and the
// paths built from them) as one piece of a report line. It comes from another computer: a line
// break in it would start lines this receive never wrote, and a control, override or isolate
// would make it read as something else. Each such character becomes U+FFFD. A failure's reason
// keeps its isolates: they are the catalogue's own, set around the path and the system's message
// in right-to-left languages, and a path that reaches a reason holds none (caminho_seguro).
enum class Isolamentos { trocar, manter };

std::string para_a_linha(std::string_view texto, Isolamentos isolamentos = Isolamentos::trocar) {
    std::string limpo;
    limpo.reserve(texto.size());
    for (std::size_t pos = 0; pos < texto.size();) {
        const char32_t c = texto::proximo_codigo(texto, pos);
        const bool trocar = mal_se_le(c) || (isolamentos == Isolamentos::trocar && e_isolamento(c));
        texto::acrescentar_utf8(limpo, trocar ? U'\uFFFD' : c);
    }
    return limpo;
}

std::vector<Programa> para_as_linhas(const std::vector<Programa>& programas) {
    std::vector<Programa> limpos;
    limpos.reserve(programas.size());
    for (const auto& programa : programas)
        limpos.push_back({para_a_linha(programa.nome), para_a_linha(programa.versao),
                          para_a_linha(programa.editor)});
    return limpos;
}

}  // namespace

namespace interno {

std::string texto_do_relatorio(const Manifesto& manifesto, const Recebimento& recebimento) {
    const auto idioma = idioma::idioma_atual();
    std::string texto = pacote::titulo_sublinhado(idioma::traduzir(idioma, "rel-titulo"));
    auto linha = [&](std::string_view id, const idioma::Argumentos& args = {}) {
        texto += idioma::traduzir(idioma, id, args);
        texto += FIM_DE_LINHA;
    };
    auto qtd = [&](std::uint64_t n) { return idioma::formatar_inteiro(idioma, n); };
    const std::string computador = para_a_linha(manifesto.computador);
    linha("rel-vindo", {{"computador", computador}});
    linha("rel-copiados", {{"qtd", qtd(recebimento.copiados)},
                           {"tamanho", idioma::formatar_tamanho(idioma, recebimento.bytes)}});
    linha("rel-iguais", {{"qtd", qtd(recebimento.iguais)}});
    linha("rel-outro-nome", {{"qtd", qtd(recebimento.renomeados.size())}});
    linha("rel-nao-copiados", {{"qtd", qtd(recebimento.falhas.size())}});
    texto += FIM_DE_LINHA;
    auto secao = [&](std::string_view id, const auto& lista, auto&& escrever) {
        if (lista.empty()) return;
        linha(id);
        for (const auto& entrada : lista) {
            texto += "- ";
            escrever(entrada);
            texto += FIM_DE_LINHA;
        }
        texto += FIM_DE_LINHA;
    };
    secao("rel-lista-renomeados", recebimento.renomeados, [&](const Renomeado& r) {
        texto += para_a_linha(r.relativo);
        texto += " -> ";
        texto += para_a_linha(r.novo_nome);
    });
    // Appended piece by piece: g++ 12 at -O3 warns falsely about "[" + a temporary.
    secao("rel-lista-falhas", recebimento.falhas, [&](const Falha& f) {
        texto += '[';
        texto += idioma::traduzir(idioma, id_da_categoria(f.categoria));
        texto += "] ";
        texto += para_a_linha(f.relativo);
        texto += ": ";
        texto += para_a_linha(f.motivo, Isolamentos::manter);
    });
    secao("rel-lista-favoritos", recebimento.favoritos,
          [&](const std::string& caminho) { texto += para_a_linha(caminho); });
    if (!recebimento.programas_faltando.empty())
        texto += programas::lista_em_texto("prog-titulo-faltando", computador,
                                           para_as_linhas(recebimento.programas_faltando));
    return texto;
}

}  // namespace interno

}  // namespace rezudiz::receber
