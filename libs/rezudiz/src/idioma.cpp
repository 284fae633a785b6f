/*
 * Turns message ids into text in one of nine languages, and writes numbers and sizes with that
 * language's separators. The embedded texts are parsed into bundles at the first lookup and only
 * read after that. A lookup without a language code of its own uses the current one, a view into a
 * static table, guarded by a shared mutex so that many threads can read while one changes it.
 * Language tags from outside go through escolher_idioma, which maps every input to a code of the
 * table.
 */
#include "rezudiz/idioma.hpp"

#include <algorithm>
#include <cmath>
#include <shared_mutex>
#include <utility>

#include "idioma_catalogos.hpp"
#include "rezudiz/catalogos_embutidos.hpp"
#include "texto/unicode.hpp"

namespace rezudiz::idioma {

namespace {

// The order must match Posicao below, which indexes this array. The texts are literals, so views
// of them stay valid for the whole run.
constexpr std::array<Idioma, 9> TABELA = {{
    {"pt-BR", "Português (Brasil)"},
    {"pt-PT", "Português (Portugal)"},
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"it", "Italiano"},
    {"ja", "日本語"},
    {"ar", "العربية"},
}};

// Positions in TABELA; every code handed out is a view of one of its texts.
enum Posicao : std::size_t { PT_BR, PT_PT, EN, ES, FR, DE, IT, JA, AR };

constexpr std::string_view codigo(Posicao p) { return TABELA[p].codigo; }

// Leaves out the last element of the array, which in a string literal is the terminating zero:
// "abc" has N = 4 and gives a view of 3 bytes.
template <std::size_t N>
constexpr std::string_view embutido(const char (&bytes)[N]) {
    return {bytes, N - 1};
}

}  // namespace

// constinit makes the array ready before any dynamic initialisation, so start-up code in other
// units can already read it.
constinit const std::array<Idioma, 9> IDIOMAS = TABELA;

constinit const std::array<TextoFtl, 9> TEXTOS_FTL = {{
    {codigo(PT_BR), embutido(embutidos::ftl_pt_BR)},
    {codigo(PT_PT), embutido(embutidos::ftl_pt_PT)},
    {codigo(EN), embutido(embutidos::ftl_en)},
    {codigo(ES), embutido(embutidos::ftl_es)},
    {codigo(FR), embutido(embutidos::ftl_fr)},
    {codigo(DE), embutido(embutidos::ftl_de)},
    {codigo(IT), embutido(embutidos::ftl_it)},
    {codigo(JA), embutido(embutidos::ftl_ja)},
    {codigo(AR), embutido(embutidos::ftl_ar)},
}};

// ---- Catalogues ----------------------------------------------------------------------------

namespace {

std::string listar_erros(const std::vector<fluent::ErroDeSintaxe>& erros) {
    std::string lista;
    for (const auto& erro : erros) {
        if (!lista.empty()) lista += "; ";
        lista += "linha " + std::to_string(erro.linha) + ", coluna " + std::to_string(erro.coluna) +
                 ": " + erro.mensagem;
    }
    return lista;
}

}  // namespace

// Stops at the first text with a fault and drops the bundles built so far: the result is the whole
// set or a message. If two texts had the same code, the later bundle would replace the earlier.
std::expected<Catalogos, std::string> Catalogos::montar(std::span<const TextoFtl> textos) {
    Catalogos catalogos;
    for (const auto& [codigo_ftl, texto] : textos) {
        auto pacote = fluent::Pacote::criar(codigo_ftl);
        if (!pacote) return std::unexpected(std::string("código de idioma válido"));
        auto recurso = fluent::analisar(texto);
        if (!recurso.erros.empty()) {
            // All syntax errors of this one text go into the message, joined by "; ", so they can
            // be seen in one run.
            return std::unexpected("erro em locales/" + std::string(codigo_ftl) + ": " +
                                   listar_erros(recurso.erros));
        }
        if (!pacote->adicionar(std::move(recurso))) {
            return std::unexpected(std::string("frases repetidas no .ftl"));
        }
        catalogos.pacotes_.insert_or_assign(std::string(codigo_ftl), std::move(*pacote));
    }
    return catalogos;
}

const fluent::Pacote* Catalogos::pacote(std::string_view codigo_ftl) const {
    const auto achado = pacotes_.find(codigo_ftl);
    return achado == pacotes_.end() ? nullptr : &achado->second;
}

std::string Catalogos::traduzir(std::string_view idioma, std::string_view id,
                                const Argumentos& args) const {
    // The fallback works per message: one phrase missing in French comes from the base language
    // while the rest stays French. When the base language is the one asked for, it is just tried
    // twice.
    for (const auto lingua : {idioma, IDIOMA_BASE}) {
        const auto* pacote_da_lingua = pacote(lingua);
        if (pacote_da_lingua && pacote_da_lingua->tem_valor(id)) {
            // Formatting problems (a missing variable) are already written into the text.
            std::vector<std::string> descartados;
            return pacote_da_lingua->formatar(id, args, descartados);
        }
    }
    return std::string(id);
}

const Catalogos& CatalogosSobDemanda::obter() {
    // montar returns its faults as a value, so call_once counts a failed build as done and does
    // not repeat it. Afterwards catalogos_ is only read, which is why the lookups take no lock.
    std::call_once(montagem_, [this] { catalogos_ = Catalogos::montar(textos_); });
    if (!catalogos_) throw CatalogoDefeituoso(catalogos_.error());
    return *catalogos_;
}

std::string traduzir(std::string_view idioma, std::string_view id, const Argumentos& args) {
    // Never destroyed: a job still running while the process exits may look a text up.
    static auto* const catalogos = new CatalogosSobDemanda(TEXTOS_FTL);
    return catalogos->obter().traduzir(idioma, id, args);
}

// ---- Current language ----------------------------------------------------------------------

namespace {

// Never destroyed, for the same reason as the catalogues.
std::shared_mutex& trava_do_atual() {
    static auto* const trava = new std::shared_mutex;
    return *trava;
}

// Read and written only under trava_do_atual; Brazilian Portuguese holds until trocar_idioma is
// called.
constinit std::string_view idioma_atual_ = codigo(PT_BR);

// Expects the region in lower case, as escolher_idioma prepares it.
bool regiao_portuguesa(std::string_view regiao) {
    for (const std::string_view r : {"pt", "ao", "mz", "cv", "gw", "st", "tl"}) {
        if (regiao == r) return true;
    }
    return false;
}

}  // namespace

// Only the first two parts of the tag count. "pt_AO" becomes "pt-ao", so "pt" with region "ao"
// gives pt-PT; a plain "pt" gives pt-BR; "fr-CA" gives fr. An empty tag falls to pt-BR, an unknown
// language such as "zh" to English.
std::string_view escolher_idioma(std::string_view tag) {
    std::string normal = texto::minusculas_ascii(texto::aparar(tag));
    std::replace(normal.begin(), normal.end(), '_', '-');
    const std::string_view tudo = normal;
    const auto hifen = tudo.find('-');
    const auto primeira = tudo.substr(0, hifen);
    // The second part ends at the next hyphen, so in "pt-pt-x" the region is "pt". Without any
    // hyphen it is empty and matches no region.
    const auto segunda = hifen == std::string_view::npos
                             ? std::string_view()
                             : tudo.substr(hifen + 1).substr(0, tudo.substr(hifen + 1).find('-'));

    if (primeira.empty()) return codigo(PT_BR);
    if (primeira == "pt") return regiao_portuguesa(segunda) ? codigo(PT_PT) : codigo(PT_BR);
    for (const auto p : {EN, ES, FR, DE, IT, JA, AR}) {
        if (primeira == codigo(p)) return codigo(p);
    }
    return codigo(EN);
}

std::string_view trocar_idioma(std::string_view tag) {
    // Chosen before the lock is taken, so readers wait only for the assignment.
    const auto escolhido = escolher_idioma(tag);
    std::unique_lock escrita(trava_do_atual());
    idioma_atual_ = escolhido;
    return escolhido;
}

std::string_view idioma_atual() {
    std::shared_lock leitura(trava_do_atual());
    // The view is copied under the lock; its characters are static, so it stays good after a later
    // change.
    return idioma_atual_;
}

std::string frase(std::string_view id) { return traduzir(idioma_atual(), id); }

// ---- Numbers -------------------------------------------------------------------------------

namespace {

bool ponto_decimal(std::string_view idioma) {
    return idioma == codigo(EN) || idioma == codigo(JA) || idioma == codigo(AR);
}

std::string_view separador_de_milhar(std::string_view idioma) {
    if (ponto_decimal(idioma)) return ",";
    // A narrow no-break space: three bytes in UTF-8, hence a view and not a single char.
    if (idioma == codigo(FR)) return "\u202f";
    return ".";
}

// x rounded to a whole number, a tie going to the even neighbour. `resto` is the exact error of
// the product that gave x (x + resto is the true value); it decides ties that only look like ties.
std::uint64_t arredondar_par(double x, double resto = 0) {
    const double inteiro = std::floor(x);
    const double fracao = x - inteiro;  // exact: the fraction of a double is a double
    auto n = static_cast<std::uint64_t>(inteiro);
    // With no remainder 2.5 stays 2 and 3.5 becomes 4; with a positive remainder 2.5 was really
    // above the tie and becomes 3. x must not be negative, since n is unsigned.
    const bool sobe = fracao > 0.5 || (fracao == 0.5 && (resto > 0 || (resto == 0 && n % 2 == 1)));
    return sobe ? n + 1 : n;
}

// v with one decimal, rounded half to even on v's exact binary value.
std::string uma_casa(double v) {
    const double dez_v = v * 10;
    // fma computes v * 10 - dez_v with a single rounding, which recovers what the product lost.
    // For 1.25 it is 0, so 12.5 goes to 12 and the text is "1.2"; 1.75 gives "1.8".
    const double resto = std::fma(v, 10, -dez_v);
    const auto decimos = arredondar_par(dez_v, resto);
    return std::to_string(decimos / 10) + "." + std::to_string(decimos % 10);
}

}  // namespace

std::string formatar_inteiro(std::string_view idioma, std::uint64_t n) {
    const auto digitos = std::to_string(n);
    const auto separador = separador_de_milhar(idioma);
    std::string saida;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        // A separator goes where a multiple of three digits remains: 1234567 gets one before "234"
        // and one before "567". The test i > 0 keeps "123" from starting with one.
        if (i > 0 && (digitos.size() - i) % 3 == 0) saida += separador;
        saida += digitos[i];
    }
    return saida;
}

// 1536 bytes are 1.5 KB, written "1,5 KB" in pt-BR and "1.5 KB" in English.
std::string formatar_tamanho(std::string_view idioma, std::uint64_t bytes) {
    if (bytes < 1024) return formatar_inteiro(idioma, bytes) + " bytes";
    static constexpr std::array<std::string_view, 5> UNIDADES = {"", "KB", "MB", "GB", "TB"};
    double v = static_cast<double>(bytes) / 1024;
    std::size_t u = 1;
    // Stops at TB, the last unit, so larger sizes just give a larger number of TB.
    while (u < 4 && v >= 1024) {
        v /= 1024;
        ++u;
    }
    const std::string unidade(UNIDADES[u]);
    // From 100 up the decimal is dropped, with ties to even: 150.5 KB reads "150 KB".
    if (v >= 100) return std::to_string(arredondar_par(v)) + " " + unidade;
    auto texto = uma_casa(v);
    if (!ponto_decimal(idioma)) {
        for (char& c : texto) {
            if (c == '.') c = ',';
        }
    }
    return texto + " " + unidade;
}

}  // namespace rezudiz::idioma
