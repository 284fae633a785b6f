/*
 * Works out where a user's folders are, and which folder each category is taken from and put into.
 * pastas_do_perfil starts from default subfolders of one profile folder, then lets environment
 * variables and last the registry replace single fields, so the later source wins. Registry text
 * is decoded and its %variables% expanded before it becomes a path. The finished PastasDoPerfil is
 * handed to pasta_de_origem and pasta_de_destino, which choose a path by category without looking
 * at the disk. Nothing is cached: each call reads the environment afresh.
 */
#include "rezudiz/perfil.hpp"

#include <algorithm>
#include <utility>

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"
#include "texto/unicode.hpp"
#include "texto/utf.hpp"

namespace rezudiz {

namespace {

using plataforma::Caminho;

struct DadosDaCategoria {
    std::string_view nome;
    std::string_view id;
};

// Indexed by the numeric value of Categoria, so the rows must stand in the order of the
// enumerators; a row out of place gives one category the name and id of another.
constexpr std::array<DadosDaCategoria, 9> DADOS = {{
    {"area_de_trabalho", "cat-area-de-trabalho"},
    {"documentos", "cat-documentos"},
    {"imagens", "cat-imagens"},
    {"musicas", "cat-musicas"},
    {"videos", "cat-videos"},
    {"downloads", "cat-downloads"},
    {"email", "cat-email"},
    {"favoritos", "cat-favoritos"},
    {"programas", "cat-programas"},
}};

// The index is not checked: c must be one of the nine enumerators.
const DadosDaCategoria& dados(Categoria c) { return DADOS[static_cast<std::size_t>(c)]; }

constexpr std::u16string_view CHAVE_PASTAS =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// The UTF-8 form of a variable, when it is defined with a value that is valid Unicode.
std::optional<std::string> variavel_unicode(std::string_view nome) {
    auto valor = plataforma::variavel(plataforma::de_utf8(nome));
    if (!valor) return std::nullopt;
    return plataforma::para_utf8(*valor);
}

// Replaces only the fields whose value can be read and is not empty. The others keep what they
// held, so pastas has to be filled before the call.
void ler_pastas_do_registro(PastasDoPerfil& pastas) {
    auto chave = plataforma::abrir_chave(plataforma::Raiz::usuario_atual, CHAVE_PASTAS,
                                         plataforma::ACESSO_LEITURA);
    if (!chave) return;
    // Pointers to members let one loop fill six different fields. The two AppData folders are not
    // in the list and keep their earlier values.
    const std::pair<std::u16string_view, Caminho PastasDoPerfil::*> valores[] = {
        {u"Desktop", &PastasDoPerfil::area_de_trabalho},
        {u"Personal", &PastasDoPerfil::documentos},
        {u"My Pictures", &PastasDoPerfil::imagens},
        {u"My Music", &PastasDoPerfil::musicas},
        {u"My Video", &PastasDoPerfil::videos},
        {u"{374DE290-123F-4565-9164-39C4925E467B}", &PastasDoPerfil::downloads},
    };
    for (const auto& [nome, campo] : valores)
        if (auto pasta = perfil::pasta_do_registro(*chave, nome)) pastas.*campo = std::move(*pasta);
}

// Registry data as little-endian UTF-16 units; an odd last byte is no whole unit and is dropped.
std::u16string unidades_de(const std::vector<std::byte>& dados) {
    std::u16string unidades(dados.size() / 2, u'\0');
    // The low byte comes first: 0xE9 then 0x00 gives the unit 0x00E9. Shifting instead of copying
    // memory makes the result independent of the machine's byte order.
    for (std::size_t i = 0; i < unidades.size(); ++i)
        unidades[i] = static_cast<char16_t>(std::to_integer<unsigned>(dados[2 * i]) |
                                            (std::to_integer<unsigned>(dados[2 * i + 1]) << 8));
    return unidades;
}

}  // namespace

std::string_view nome_da_categoria(Categoria categoria) { return dados(categoria).nome; }

std::string_view id_da_categoria(Categoria categoria) { return dados(categoria).id; }

// The match is exact, case included: "imagens" is found, "Imagens" is not.
std::optional<Categoria> categoria_pelo_nome(std::string_view nome) {
    for (Categoria c : CATEGORIAS)
        if (dados(c).nome == nome) return c;
    return std::nullopt;
}

// Depends on the order of the enumerators: whatever stands up to and including email counts as
// files. A new enumerator placed before email joins them without a change here.
bool e_categoria_de_arquivos(Categoria categoria) {
    return static_cast<std::size_t>(categoria) <= static_cast<std::size_t>(Categoria::email);
}

namespace perfil {

PastasDoPerfil pastas_padrao(const Caminho& perfil) {
    using plataforma::juntar;
    Caminho appdata = juntar(perfil, "AppData");
    return PastasDoPerfil{
        .perfil = perfil,
        .area_de_trabalho = juntar(perfil, "Desktop"),
        .documentos = juntar(perfil, "Documents"),
        .imagens = juntar(perfil, "Pictures"),
        .musicas = juntar(perfil, "Music"),
        .videos = juntar(perfil, "Videos"),
        .downloads = juntar(perfil, "Downloads"),
        .appdata_local = juntar(appdata, "Local"),
        .appdata_roaming = juntar(appdata, "Roaming"),
    };
}

PastasDoPerfil pastas_do_perfil() {
    // This variable decides the whole layout. Returning here keeps the other variables and the
    // registry from moving a single folder out of it.
    if (auto fixo = plataforma::variavel("ULVANE_TRASMOV_PERFIL")) return pastas_padrao(*fixo);
    auto pasta = plataforma::variavel("USERPROFILE");
    if (!pasta) pasta = plataforma::variavel("HOME");
    // With neither USERPROFILE nor HOME defined, the folders are taken relative to the current
    // one.
    PastasDoPerfil pastas = pastas_padrao(pasta.value_or(plataforma::de_utf8(".")));
    if (auto local = plataforma::variavel("LOCALAPPDATA")) pastas.appdata_local = *local;
    if (auto roaming = plataforma::variavel("APPDATA")) pastas.appdata_roaming = *roaming;
    // Comes last so that a folder the user has moved replaces the default: a "Personal" value of
    // D:\Docs takes the place of Documents under the profile.
    ler_pastas_do_registro(pastas);
    return pastas;
}

std::expected<std::string, plataforma::ErroSistema> ler_texto_do_registro(
    const plataforma::Chave& chave, std::u16string_view nome) {
    auto valor = plataforma::ler_valor(chave, nome);
    if (!valor) return std::unexpected(valor.error());
    // Other value types, such as numbers, are refused with an error, since their bytes are not
    // text.
    if (valor->tipo != plataforma::REG_TEXTO && valor->tipo != plataforma::REG_TEXTO_EXPANSIVEL &&
        valor->tipo != plataforma::REG_TEXTOS)
        return std::unexpected(
            plataforma::ErroSistema::de_codigo(plataforma::ERRO_TIPO_DE_ARQUIVO));
    std::u16string unidades = unidades_de(valor->dados);
    while (!unidades.empty() && unidades.back() == u'\0') unidades.pop_back();
    // The zeros at the end are already gone, so only separators turn into line breaks: a\0b\0\0
    // was cut to a\0b and becomes two lines, with no empty ones after them.
    if (valor->tipo == plataforma::REG_TEXTOS)
        std::replace(unidades.begin(), unidades.end(), u'\0', u'\n');
    return texto::utf16_para_exibicao(unidades);
}

// Makes one pass from left to right and does not scan an inserted value again, so a value that
// itself contains %X% stays literal. With TEMP set to C:\T, "%TEMP%\a" gives "C:\T\a".
std::string expandir_variaveis(std::string_view texto) {
    std::string saida;
    while (true) {
        auto abre = texto.find('%');
        if (abre == std::string_view::npos) {
            saida += texto;
            return saida;
        }
        saida += texto.substr(0, abre);
        auto fecha = texto.find('%', abre + 1);
        if (fecha == std::string_view::npos) {
            // A percent sign without a partner is ordinary text and is kept with the rest.
            saida += texto.substr(abre);
            return saida;
        }
        std::string_view nome = texto.substr(abre + 1, fecha - abre - 1);
        std::optional<std::string> valor;
        // "%%" encloses an empty name: nothing is looked up and both signs are kept.
        if (!nome.empty()) valor = variavel_unicode(nome);
        if (valor)
            saida += *valor;
        else
            saida += texto.substr(abre, fecha - abre + 1);
        // The closing sign is used up even when the name was unknown. In "%a%b%" with a undefined,
        // "%a%" is copied and "b%" follows as plain text.
        texto = texto.substr(fecha + 1);
    }
}

// No value covers three cases: the entry cannot be read, it is not text, or it is empty after
// expansion. ler_pastas_do_registro then leaves the field alone.
std::optional<Caminho> pasta_do_registro(const plataforma::Chave& chave, std::u16string_view nome) {
    auto texto = ler_texto_do_registro(chave, nome);
    if (!texto) return std::nullopt;
    std::string expandido = expandir_variaveis(*texto);
    if (expandido.empty()) return std::nullopt;
    return plataforma::de_utf8(expandido);
}

std::optional<Caminho> pasta_de_origem(const PastasDoPerfil& pastas, Categoria categoria) {
    switch (categoria) {
        case Categoria::area_de_trabalho:
            return pastas.area_de_trabalho;
        case Categoria::documentos:
            return pastas.documentos;
        case Categoria::imagens:
            return pastas.imagens;
        case Categoria::musicas:
            return pastas.musicas;
        case Categoria::videos:
            return pastas.videos;
        case Categoria::downloads:
            return pastas.downloads;
        case Categoria::email:
            return plataforma::juntar(plataforma::juntar(pastas.appdata_local, "Microsoft"),
                                      "Outlook");
        case Categoria::favoritos:
        // These two have no single source folder, so callers must handle the empty result.
        case Categoria::programas:
            return std::nullopt;
    }
    return std::nullopt;
}

// Only three categories land elsewhere than their source; the rest share pasta_de_origem. The
// favourites folder has a translated name, so its path changes with the current language.
std::optional<Caminho> pasta_de_destino(const PastasDoPerfil& pastas, Categoria categoria) {
    switch (categoria) {
        case Categoria::email:
            return plataforma::juntar(pastas.documentos, "Outlook Files");
        case Categoria::favoritos:
            return plataforma::juntar(pastas.documentos,
                                      idioma::traduzir(idioma::idioma_atual(), "pasta-favoritos"));
        case Categoria::programas:
            return pastas.documentos;
        default:
            return pasta_de_origem(pastas, categoria);
    }
}

std::string nome_do_computador() {
    auto nome = variavel_unicode("COMPUTERNAME");
    if (!nome) nome = variavel_unicode("HOSTNAME");
    // A blank name counts as none, but a name that is kept is returned untrimmed.
    if (nome && !texto::aparar(*nome).empty()) return *nome;
    return idioma::traduzir(idioma::idioma_atual(), "pc-antigo");
}

}  // namespace perfil

}  // namespace rezudiz
