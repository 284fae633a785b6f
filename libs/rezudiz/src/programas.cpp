/*
 * Builds a list of installed programs from the registry's uninstall entries, compares such lists
 * and writes them out as text. Each source is read into one raw vector, which is then filtered,
 * sorted and stripped of repeats. Comparisons rest on a key made from the name with version
 * numbers, architecture words and punctuation removed, so two releases of one program count as the
 * same. Sources or entries that cannot be opened are skipped silently, so a short or empty list
 * does not prove that nothing else is installed.
 */
#include "rezudiz/programas.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/perfil.hpp"
#include "texto/unicode.hpp"
#include "texto/utf.hpp"

namespace rezudiz::programas {

namespace {

namespace p = plataforma;

constexpr std::u16string_view CHAVE_DESINSTALAR =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// The access mask also carries the 32-bit or 64-bit registry view, so ler_fonte hands it on to
// open the subkeys in the same view as their parent.
struct Fonte {
    p::Raiz raiz;
    std::uint32_t acesso;
};

// The order matters: organizar sorts stably and keeps the first of equal entries, so for identical
// names the 64-bit machine entry wins over the 32-bit one, and both win over the user's.
constexpr std::array<Fonte, 3> FONTES = {{
    {p::Raiz::maquina_local, p::ACESSO_LEITURA | p::VISAO_64},
    {p::Raiz::maquina_local, p::ACESSO_LEITURA | p::VISAO_32},
    {p::Raiz::usuario_atual, p::ACESSO_LEITURA},
}};

// A broken key could fail at every index without ever saying the list is over.
constexpr unsigned FALHAS_SEGUIDAS_MAXIMAS = 1024;

// Matched against names already in lower case, so an entry with a capital letter here would match
// nothing.
constexpr std::array<std::string_view, 10> PREFIXOS_EXCLUIDOS = {
    "microsoft visual c++",    "microsoft .net", "update for", "security update",         "hotfix",
    "microsoft update health", "windows sdk",    "vulkan run", "microsoft edge webview2", "driver ",
};

std::string texto_ou_vazio(const p::Chave& chave, std::u16string_view nome) {
    return perfil::ler_texto_do_registro(chave, nome).value_or(std::string());
}

// Reads a 32-bit number in either byte order: 01 00 00 00 as little endian and 00 00 00 01 as big
// endian both give 1. A missing value, another type or a size other than 4 bytes gives nothing.
std::optional<std::uint32_t> numero(const p::Chave& chave, std::u16string_view nome) {
    auto valor = p::ler_valor(chave, nome);
    if (!valor || valor->dados.size() != 4) return std::nullopt;
    auto b = [&](std::size_t i) { return std::to_integer<std::uint32_t>(valor->dados[i]); };
    if (valor->tipo == p::REG_NUMERO) return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
    if (valor->tipo == p::REG_NUMERO_BIG_ENDIAN) return b(3) | b(2) << 8 | b(1) << 16 | b(0) << 24;
    return std::nullopt;
}

void ler_subchave(const p::Chave& desinstalar, std::u16string_view nome, std::uint32_t acesso,
                  std::vector<Programa>& lidos) {
    auto chave = p::abrir_subchave(desinstalar, nome, acesso);
    if (!chave) return;
    std::string exibido = texto_ou_vazio(*chave, u"DisplayName");
    // An absent number never equals 1, so entries without this value stay. An entry with an empty
    // display name also passes here and is dropped later by organizar.
    if (numero(*chave, u"SystemComponent") == 1u) return;
    if (!texto_ou_vazio(*chave, u"ParentKeyName").empty()) return;
    lidos.push_back({std::move(exibido), texto_ou_vazio(*chave, u"DisplayVersion"),
                     texto_ou_vazio(*chave, u"Publisher")});
}

void ler_fonte(const Fonte& fonte, std::vector<Programa>& lidos) {
    auto desinstalar = p::abrir_chave(fonte.raiz, CHAVE_DESINSTALAR, fonte.acesso);
    if (!desinstalar) return;
    unsigned falhas_seguidas = 0;
    for (std::uint32_t indice = 0; falhas_seguidas < FALHAS_SEGUIDAS_MAXIMAS; ++indice) {
        auto nome = p::subchave(*desinstalar, indice);
        // The end of the list is tested before failures are counted. Any other error skips that
        // index, and a success resets the count, so scattered failures do not stop the reading.
        if (!nome && nome.error().fim_da_lista()) return;
        if (!nome) {
            ++falhas_seguidas;
            continue;
        }
        // A name that is no valid UTF-16 was still enumerated, so it cannot keep the loop going.
        falhas_seguidas = 0;
        if (texto::utf16_para_utf8(*nome)) ler_subchave(*desinstalar, *nome, fonte.acesso, lidos);
    }
}

// The dot is not a separator, so "23.01" stays one piece and can be recognised as a version.
bool e_separador(char32_t c) {
    return texto::espaco_branco(c) || c == U'(' || c == U')' || c == U'-' || c == U'_' || c == U',';
}

// Trims both ends and leaves the inside alone: "notepad++" becomes "notepad", and "++" becomes
// empty.
std::u32string_view aparar_nao_alfanumericos(std::u32string_view peca) {
    while (!peca.empty() && !texto::alfanumerico(peca.front())) peca.remove_prefix(1);
    while (!peca.empty() && !texto::alfanumerico(peca.back())) peca.remove_suffix(1);
    return peca;
}

// True for an empty string too, so descartavel rules out emptiness before each call.
bool so_digitos_e_pontos(std::u32string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char32_t c) { return (c >= U'0' && c <= U'9') || c == U'.'; });
}

bool descartavel(std::u32string_view peca) {
    if (peca.empty() || peca == U"x64" || peca == U"x86" || peca == U"bit") return true;
    if (so_digitos_e_pontos(peca)) return true;
    // Drops "v2.1" but keeps a lone "v" and words such as "vlc".
    return peca.size() > 1 && peca.front() == U'v' && so_digitos_e_pontos(peca.substr(1));
}

}  // namespace

// Expects a trimmed, lower-case name, as organizar passes it. The prefixes count just at the
// start, the two fragments below anywhere.
bool nome_excluido(std::string_view nome) {
    for (auto prefixo : PREFIXOS_EXCLUIDOS)
        if (nome.starts_with(prefixo)) return true;
    return nome.find("(kb") != std::string_view::npos ||
           nome.find(" driver") != std::string_view::npos;
}

// "7-Zip 23.01 (x64)" splits into "7", "zip", "23.01", "x64" and some empty pieces; only "zip"
// survives. The result is empty when every piece is dropped.
std::string nome_comparavel(std::string_view nome) {
    std::u32string codigos = texto::utf8_para_codigos(texto::minusculas(nome));
    std::string chave;
    std::u32string_view resto = codigos;
    while (true) {
        auto fim = std::find_if(resto.begin(), resto.end(), e_separador);
        auto peca = aparar_nao_alfanumericos(resto.substr(0, fim - resto.begin()));
        if (!descartavel(peca)) {
            if (!chave.empty()) chave += ' ';
            chave += texto::codigos_para_utf8(peca);
        }
        if (fim == resto.end()) return chave;
        // Steps past the separator. If it was the last character, one more turn sees an empty
        // piece, discards it and returns.
        resto = resto.substr(fim - resto.begin() + 1);
    }
}

// A name made just of digits, such as "2048", leaves no comparable piece. Falling back to the
// trimmed lower-case name keeps such programs from all sharing an empty key.
std::string chave_de_comparacao(std::string_view nome) {
    std::string chave = nome_comparavel(nome);
    if (!chave.empty()) return chave;
    return texto::minusculas(texto::aparar(nome));
}

bool mesmo_programa(std::string_view a, std::string_view b) {
    return chave_de_comparacao(a) == chave_de_comparacao(b);
}

std::vector<Programa> organizar(std::vector<Programa> lidos) {
    struct Candidato {
        std::string minusculo;
        Programa programa;
    };
    std::vector<Candidato> candidatos;
    for (auto& lido : lidos) {
        std::string nome(texto::aparar(lido.nome));
        if (nome.empty()) continue;
        std::string minusculo = texto::minusculas(nome);
        if (nome_excluido(minusculo)) continue;
        lido.nome = std::move(nome);
        candidatos.push_back({std::move(minusculo), std::move(lido)});
    }
    // Sorting brings most variants of a name together for the loop below, which compares each key
    // with that of the last entry kept. "Foo 1.0" and "Foo 2.0" share the key "foo", so the first
    // stays, with its own version and publisher.
    std::stable_sort(
        candidatos.begin(), candidatos.end(),
        [](const Candidato& a, const Candidato& b) { return a.minusculo < b.minusculo; });
    std::vector<Programa> lista;
    std::string chave_anterior;
    for (auto& c : candidatos) {
        std::string chave = chave_de_comparacao(c.programa.nome);
        if (!lista.empty() && chave == chave_anterior) continue;
        chave_anterior = std::move(chave);
        lista.push_back(std::move(c.programa));
    }
    return lista;
}

std::vector<Programa> listar_programas() {
    std::vector<Programa> lidos;
    for (const auto& fonte : FONTES) ler_fonte(fonte, lidos);
    return organizar(std::move(lidos));
}

std::set<std::string> nomes_comparaveis_instalados(const std::vector<Programa>& instalados) {
    std::set<std::string> chaves;
    for (const auto& programa : instalados) chaves.insert(chave_de_comparacao(programa.nome));
    return chaves;
}

// Versions play no part: a program installed in any version counts as present. The result keeps
// the order of do_pacote, and its repeats.
std::vector<Programa> programas_a_reinstalar(const std::vector<Programa>& do_pacote,
                                             const std::vector<Programa>& instalados) {
    auto chaves = nomes_comparaveis_instalados(instalados);
    std::vector<Programa> faltando;
    for (const auto& programa : do_pacote)
        if (!chaves.contains(chave_de_comparacao(programa.nome))) faltando.push_back(programa);
    return faltando;
}

std::string lista_em_texto(std::string_view id_titulo, std::string_view computador,
                           const std::vector<Programa>& lista) {
    constexpr std::string_view FIM = "\r\n";
    std::string texto = idioma::traduzir(idioma::idioma_atual(), id_titulo,
                                         {{"computador", std::string(computador)}});
    texto += FIM;
    texto += idioma::traduzir(idioma::idioma_atual(), "prog-aviso");
    texto += FIM;
    texto += FIM;
    // A full line reads "- Foo 1.2 (Bar)"; an empty version or publisher leaves out its space or
    // parentheses as well.
    for (const auto& programa : lista) {
        texto += "- ";
        texto += programa.nome;
        if (!programa.versao.empty()) texto += " " + programa.versao;
        if (!programa.editor.empty()) texto += " (" + programa.editor + ")";
        texto += FIM;
    }
    return texto;
}

}  // namespace rezudiz::programas
