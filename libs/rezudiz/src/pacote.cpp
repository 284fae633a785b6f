#include "rezudiz/pacote.hpp"

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"
#include "texto/unicode.hpp"
#include "texto/utf.hpp"

namespace rezudiz::pacote {

namespace pl = plataforma;

namespace {

constexpr std::string_view FIM_DE_LINHA = "\r\n";

std::string dois_digitos(unsigned n) {
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

// Year, month and day of the proleptic Gregorian calendar, `dias` after 1970-01-01
// (H. Hinnant's civil_from_days).
struct Data {
    std::int64_t ano;
    unsigned mes;
    unsigned dia;
};

Data data_civil(std::int64_t dias) {
    dias += 719468;
    const std::int64_t era = (dias >= 0 ? dias : dias - 146096) / 146097;
    const auto dia_da_era = static_cast<unsigned>(dias - era * 146097);
    const unsigned ano_da_era =
        (dia_da_era - dia_da_era / 1460 + dia_da_era / 36524 - dia_da_era / 146096) / 365;
    const unsigned dia_do_ano = dia_da_era - (365 * ano_da_era + ano_da_era / 4 - ano_da_era / 100);
    const unsigned mes_desde_marco = (5 * dia_do_ano + 2) / 153;
    const unsigned dia = dia_do_ano - (153 * mes_desde_marco + 2) / 5 + 1;
    const unsigned mes = mes_desde_marco < 10 ? mes_desde_marco + 3 : mes_desde_marco - 9;
    const std::int64_t ano = static_cast<std::int64_t>(ano_da_era) + era * 400 + (mes <= 2);
    return {ano, mes, dia};
}

// Letters and digits of any script, spaces, "-" and "_" stay; everything else becomes "_".
bool fica_no_nome(char32_t c) {
    return c == U' ' || c == U'-' || c == U'_' || texto::alfanumerico(c);
}

}  // namespace

std::string nome_do_app() { return "Ulvane Trasmov 0.1.1"; }

std::string carimbo_de_data(std::int64_t segundos) {
    std::int64_t dias = segundos / 86400;
    std::int64_t resto = segundos % 86400;
    if (resto < 0) resto += 86400, --dias;
    const Data d = data_civil(dias);
    std::string ano = std::to_string(d.ano < 0 ? -d.ano : d.ano);
    if (ano.size() < 4) ano.insert(0, 4 - ano.size(), '0');
    if (d.ano < 0) ano.insert(0, 1, '-');
    return ano + "-" + dois_digitos(d.mes) + "-" + dois_digitos(d.dia) + " " +
           dois_digitos(static_cast<unsigned>(resto / 3600)) + "h" +
           dois_digitos(static_cast<unsigned>(resto % 3600 / 60));
}

std::string nome_da_pasta(std::string_view computador, std::string_view data) {
    std::string limpo;
    std::size_t pos = 0;
    while (pos < computador.size()) {
        const char32_t c = texto::proximo_codigo(computador, pos);
        texto::acrescentar_utf8(limpo, fica_no_nome(c) ? c : U'_');
    }
    std::string_view aparado = limpo;
    while (!aparado.empty() && aparado.front() == ' ') aparado.remove_prefix(1);
    while (!aparado.empty() && aparado.back() == ' ') aparado.remove_suffix(1);
    std::string nome = "Ulvane Trasmov - ";
    nome += aparado.empty() ? std::string_view("PC") : aparado;
    nome += " - ";
    nome += data;
    return nome;
}

pl::Caminho caminho_no_pacote(const pl::Caminho& pacote, Categoria categoria,
                              std::string_view relativo) {
    pl::Caminho caminho =
        juntar_nome(juntar_nome(pacote, "arquivos"), nome_da_categoria(categoria));
    while (true) {
        const auto barra = relativo.find('/');
        caminho = juntar_nome(caminho, relativo.substr(0, barra));
        if (barra == std::string_view::npos) return caminho;
        relativo.remove_prefix(barra + 1);
    }
}

std::string titulo_sublinhado(std::string_view titulo) {
    std::size_t largura = 0;
    std::size_t pos = 0;
    // Wide characters of the CJK ranges take two columns in a monospaced editor.
    while (pos < titulo.size()) largura += texto::proximo_codigo(titulo, pos) >= 0x2E80 ? 2 : 1;
    std::string bloco(titulo);
    bloco += FIM_DE_LINHA;
    bloco.append(largura, '=');
    bloco += FIM_DE_LINHA;
    bloco += FIM_DE_LINHA;
    return bloco;
}

pl::Caminho juntar_nome(const pl::Caminho& pasta, std::string_view nome) {
    return pl::juntar(pasta, pl::CaminhoView(pl::de_utf8(nome)));
}

std::string texto_do_caminho(pl::CaminhoView caminho) { return pl::exibicao(caminho); }

}  // namespace rezudiz::pacote
