// Recursive-descent FTL parser. Each entry is read on its own; a fault inside one is recorded
// and reading resumes at the next line that can start an entry, so one bad message never hides
// the errors of the others.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "arvore.hpp"
#include "texto/utf.hpp"

namespace fluent {
namespace {

// Turns FTL source text into a Recurso of entries and syntax errors. analisar makes sure the text
// is valid UTF-8, then Analisador walks it with one shared cursor, p_: the skipping helpers look
// ahead from an offset and return a new one, while the ler_ methods move p_ past what they read. A
// pattern is collected as pieces first and stripped of its common indentation afterwards. A
// failure throws Falha with the offset where p_ stands; ler turns it into an ErroDeSintaxe and
// picks the place to resume.
constexpr int FIM = -1;

// Thrown inside the parser only, caught per entry: it never leaves analisar.
struct Falha {
    std::size_t posicao;
    std::string mensagem;
};

// FIM lies outside the tested ranges, so this test and the ones below answer false at the end of
// the text, and scanning loops stop there without a bounds check.
bool inicio_de_identificador(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool parte_de_identificador(int c) {
    return inicio_de_identificador(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool digito(int c) { return c >= '0' && c <= '9'; }

int valor_hexadecimal(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Line and column (in characters) of a byte offset of valid UTF-8 text.
ErroDeSintaxe erro_em(std::string_view s, std::size_t posicao, std::string mensagem) {
    posicao = std::min(posicao, s.size());
    const std::size_t quebra = posicao == 0 ? std::string_view::npos : s.rfind('\n', posicao - 1);
    const std::size_t comeco = quebra == std::string_view::npos ? 0 : quebra + 1;
    const std::size_t linha =
        1 + static_cast<std::size_t>(std::count(s.begin(), s.begin() + comeco, '\n'));
    std::size_t coluna = 1;
    for (std::size_t q = comeco; q < posicao; ++q) {
        // Bytes of the form 10xxxxxx continue a character, so "é", two bytes long, moves the
        // column by one.
        if ((static_cast<unsigned char>(s[q]) & 0xC0) != 0x80) ++coluna;
    }
    return {linha, coluna, std::move(mensagem)};
}

// A piece of a pattern before the common indentation is removed.
struct Peca {
    // conteudo is set just for expressao, and tirar_recuo dereferences it there without a test.
    enum Tipo { texto, recuo, expressao } tipo;
    std::string valor;  // text, or the line ends and spaces of a new line
    std::optional<Expressao> conteudo;
};

class Analisador {
public:
    explicit Analisador(std::string_view fonte) : s_(fonte) {}

    void ler(Recurso& recurso) {
        p_ = pular_linhas_em_branco(0);
        while (p_ < s_.size()) {
            const std::size_t inicio = p_;
            try {
                // The constructor of Aninhamento counts before it throws, and an object whose
                // constructor throws gets no destructor call, so a "too deep" error leaves one
                // level behind. Without this reset, such errors would lower the limit for later
                // entries.
                profundidade_ = 0;
                std::optional<Entrada> entrada = ler_entrada();
                // The entry readers stop on the line end without taking it. This step takes it,
                // and the entry is stored once that has worked.
                esperar_fim_de_linha();
                if (entrada) recurso.entradas.push_back(std::move(*entrada));
            } catch (Falha& falha) {
                // Input that ends too early is reported after its last content, not on the
                // empty line the end of the file stands on.
                if (falha.posicao >= s_.size()) {
                    falha.posicao = s_.find_last_not_of(" \r\n") + 1;
                }
                // Has to run before the error is built, because the next statement needs p_ as the
                // place where reading resumes.
                pular_para_proxima_entrada(inicio, falha.posicao);
                recurso.erros.push_back(
                    erro_em(s_, std::min(falha.posicao, p_), std::move(falha.mensagem)));
            }
            p_ = pular_linhas_em_branco(p_);
        }
    }

private:
    std::string_view s_;
    std::size_t p_ = 0;
    int profundidade_ = 0;
    // linhas_contadas_ is 1 plus the line ends before offset contado_ate_; the two have to change
    // together, as in linha_atual.
    std::size_t contado_ate_ = 0;
    std::size_t linhas_contadas_ = 1;

    // Answers FIM past the end, so lookahead such as em(q + 1) needs no bounds check. The cast
    // keeps bytes from 0x80 up positive; as a signed char, 0xFF would equal FIM.
    int em(std::size_t q) const { return q < s_.size() ? static_cast<unsigned char>(s_[q]) : FIM; }

    // Length of the line end at q: 1 for LF, 2 for CRLF, 0 otherwise (a lone CR is text).
    std::size_t fim_de_linha(std::size_t q) const {
        if (em(q) == '\n') return 1;
        if (em(q) == '\r' && em(q + 1) == '\n') return 2;
        return 0;
    }

    bool fim_de_linha_ou_arquivo(std::size_t q) const {
        return q >= s_.size() || fim_de_linha(q) > 0;
    }

    std::size_t pular_espacos(std::size_t q) const {
        while (em(q) == ' ') ++q;
        return q;
    }

    // Spaces and line ends.
    std::size_t pular_branco(std::size_t q) const {
        for (;;) {
            if (em(q) == ' ') {
                ++q;
            } else if (const std::size_t n = fim_de_linha(q)) {
                q += n;
            } else {
                return q;
            }
        }
    }

    // Whole blank lines from q; answers the start of the first line with content (or the end).
    std::size_t pular_linhas_em_branco(std::size_t q, std::size_t* linhas = nullptr) const {
        for (;;) {
            const std::size_t r = pular_espacos(q);
            if (const std::size_t n = fim_de_linha(r)) {
                q = r + n;
                // ler_padrao starts on the line end that closes the current line, which is counted
                // too, so one blank line in between gives 2.
                if (linhas) ++*linhas;
                continue;
            }
            // The start of the line is returned, not its first character, so callers can still
            // measure the indentation. Spaces that run to the end of the text count as blank.
            return r >= s_.size() ? r : q;
        }
    }

    [[noreturn]] void falhar(std::string mensagem) const { throw Falha{p_, std::move(mensagem)}; }

    void esperar(char c) {
        if (em(p_) != static_cast<unsigned char>(c)) {
            falhar(std::string("esperado \"") + c + "\"");
        }
        ++p_;
    }

    void esperar_fim_de_linha() {
        if (p_ >= s_.size()) return;
        const std::size_t n = fim_de_linha(p_);
        if (n == 0) falhar("esperado o fim da linha");
        p_ += n;
    }

    // Skips the broken entry: resumes at the first later line that begins like an entry.
    void pular_para_proxima_entrada(std::size_t inicio, std::size_t erro) {
        p_ = std::min(erro, s_.size());
        // Going back to the last line end at or before the error makes the line of the error
        // itself a candidate for resuming. The comparison with inicio keeps the search from going
        // back past the start of the broken entry, which would find the same entry again and loop
        // forever.
        const std::size_t ultima_quebra = s_.rfind('\n', p_ == s_.size() ? p_ - 1 : p_);
        if (ultima_quebra != std::string_view::npos && inicio < ultima_quebra) p_ = ultima_quebra;
        while (p_ < s_.size()) {
            // Takes a byte before testing it, so even an error on the first byte of an entry makes
            // progress.
            if (s_[p_++] != '\n') continue;
            const int c = em(p_);
            if (inicio_de_identificador(c) || c == '-' || c == '#') break;
        }
    }

    // nullopt for a comment.
    std::optional<Entrada> ler_entrada() {
        const int c = em(p_);
        if (c == '#') {
            ler_comentario();
            return std::nullopt;
        }
        if (c == '-') return ler_termo();
        if (inicio_de_identificador(c)) return ler_mensagem();
        falhar("esperado o início de uma mensagem, de um termo ou de um comentário");
    }

    void ler_comentario() {
        // Takes up to three "#"; a fourth is not the space expected next, so "####" is an error.
        for (int n = 0; n < 3 && em(p_) == '#'; ++n) ++p_;
        if (fim_de_linha_ou_arquivo(p_)) return;
        esperar(' ');
        while (!fim_de_linha_ou_arquivo(p_)) ++p_;
    }

    // Entries come in file order, so counting goes on from the previous entry.
    std::size_t linha_atual() {
        // Counting starts over if p_ lies before the counted part; otherwise just the stretch
        // since the last call is scanned.
        if (p_ < contado_ate_) contado_ate_ = 0, linhas_contadas_ = 1;
        linhas_contadas_ +=
            static_cast<std::size_t>(std::count(s_.begin() + contado_ate_, s_.begin() + p_, '\n'));
        contado_ate_ = p_;
        return linhas_contadas_;
    }

    Entrada ler_mensagem() {
        Entrada entrada;
        entrada.linha = linha_atual();
        entrada.id = ler_identificador();
        p_ = pular_espacos(p_);
        esperar('=');
        entrada.valor = compartilhar(talvez_padrao());
        entrada.atributos = ler_atributos();
        // Tested after the attributes are read, because a message may consist of attributes alone:
        // "a =" followed by an indented ".b = c" is valid, "a =" by itself is not.
        if (!entrada.valor && entrada.atributos.empty()) {
            falhar("a mensagem \"" + entrada.id + "\" precisa de um valor ou de atributos");
        }
        return entrada;
    }

    Entrada ler_termo() {
        Entrada entrada;
        entrada.termo = true;
        entrada.linha = linha_atual();
        esperar('-');
        entrada.id = ler_identificador();
        p_ = pular_espacos(p_);
        esperar('=');
        entrada.valor = compartilhar(talvez_padrao());
        // Attributes do not make up for a missing value here. Resolvedor dereferences the value of
        // a term without a test, so this check must stay.
        if (!entrada.valor) falhar("o termo \"-" + entrada.id + "\" precisa de um valor");
        entrada.atributos = ler_atributos();
        return entrada;
    }

    std::vector<Atributo> ler_atributos() {
        std::vector<Atributo> atributos;
        for (;;) {
            // The lookahead stays in q: when no "." follows, p_ is left on the line end that ler
            // expects next.
            const std::size_t q = pular_branco(p_);
            if (em(q) != '.') return atributos;
            p_ = q + 1;
            Atributo atributo;
            atributo.nome = ler_identificador();
            p_ = pular_espacos(p_);
            esperar('=');
            atributo.valor = compartilhar(talvez_padrao());
            if (!atributo.valor)
                falhar("esperado um valor para o atributo \"" + atributo.nome + "\"");
            atributos.push_back(std::move(atributo));
        }
    }

    std::string ler_identificador() {
        if (!inicio_de_identificador(em(p_))) falhar("esperado um identificador");
        const std::size_t inicio = p_;
        while (parte_de_identificador(em(p_))) ++p_;
        return std::string(s_.substr(inicio, p_ - inicio));
    }

    // A line that goes on a pattern: indented text that does not start with "[", "*", "." or
    // "}", or a placeable at any indentation.
    bool continua_padrao(std::size_t inicio_da_linha) const {
        const std::size_t q = pular_espacos(inicio_da_linha);
        const int c = em(q);
        if (c == '{') return true;
        if (q == inicio_da_linha || c == FIM) return false;
        // These characters open a variant or an attribute, or close a placeable, so a pattern
        // inside a selection ends before them.
        return c != '}' && c != '.' && c != '[' && c != '*';
    }

    // Answers nullopt and leaves p_ untouched when there is no pattern, so the caller decides
    // whether that is an error. A pattern starts either on this line, where leading spaces are
    // dropped, or on the next line with content, where p_ is put at the line start so that
    // ler_padrao can measure the indentation.
    std::optional<Padrao> talvez_padrao() {
        const std::size_t q = pular_espacos(p_);
        if (!fim_de_linha_ou_arquivo(q)) {
            p_ = q;
            return ler_padrao(false);
        }
        const std::size_t r = pular_linhas_em_branco(q);
        if (r < s_.size() && continua_padrao(r)) {
            p_ = r;
            return ler_padrao(true);
        }
        return std::nullopt;
    }

    static std::shared_ptr<const Padrao> compartilhar(std::optional<Padrao> padrao) {
        if (!padrao) return nullptr;
        return std::make_shared<const Padrao>(std::move(*padrao));
    }

    Padrao ler_padrao(bool em_bloco) {
        std::vector<Peca> pecas;
        // Keeps this value when an inline pattern has no further lines; there is then no recuo
        // piece to cut.
        std::size_t recuo_comum = SIZE_MAX;
        if (em_bloco) {
            const std::size_t q = pular_espacos(p_);
            // The first line of a block pattern counts for the common indentation; that of an
            // inline pattern has none to count.
            recuo_comum = q - p_;
            pecas.push_back({Peca::recuo, std::string(recuo_comum, ' '), {}});
            p_ = q;
        }
        while (p_ < s_.size()) {
            if (fim_de_linha(p_)) {
                std::size_t linhas = 0;
                const std::size_t r = pular_linhas_em_branco(p_, &linhas);
                // p_ is still on the line end here, where the callers expect it.
                if (r >= s_.size() || !continua_padrao(r)) break;
                const std::size_t q = pular_espacos(r);
                // With lines indented by 4 and 6 spaces the minimum is 4: the first piece is cut
                // to nothing, the second to a line end and 2 spaces. A placeable in column 1 makes
                // it 0, and the other lines then keep their full indentation.
                recuo_comum = std::min(recuo_comum, q - r);
                pecas.push_back(
                    {Peca::recuo, std::string(linhas, '\n') + std::string(q - r, ' '), {}});
                p_ = q;
                continue;
            }
            const int c = em(p_);
            if (c == '{') {
                pecas.push_back({Peca::expressao, {}, ler_colocavel()});
            } else if (c == '}') {
                falhar("\"}\" sem \"{\" correspondente");
            } else {
                // c is neither a brace nor the start of a line end, so at least one byte is taken
                // and the outer loop advances.
                const std::size_t inicio = p_;
                while (p_ < s_.size() && em(p_) != '{' && em(p_) != '}' && !fim_de_linha(p_)) ++p_;
                pecas.push_back({Peca::texto, std::string(s_.substr(inicio, p_ - inicio)), {}});
            }
        }
        return tirar_recuo(std::move(pecas), recuo_comum);
    }

    // Removes the indentation common to all continuation lines, joins adjacent text and trims
    // the blank end of the pattern.
    static Padrao tirar_recuo(std::vector<Peca> pecas, std::size_t recuo_comum) {
        Padrao padrao;
        bool ultimo_e_texto = false;
        for (Peca& peca : pecas) {
            if (peca.tipo == Peca::expressao) {
                padrao.elementos.push_back({std::move(*peca.conteudo)});
                ultimo_e_texto = false;
                continue;
            }
            if (peca.tipo == Peca::recuo) {
                // The line ends stand before the spaces, so cutting from the end removes spaces
                // alone. recuo_comum is the minimum over these pieces, so the subtraction cannot
                // wrap.
                peca.valor.resize(peca.valor.size() - recuo_comum);
                if (peca.valor.empty()) continue;
            }
            if (ultimo_e_texto) {
                std::get<std::string>(padrao.elementos.back().conteudo) += peca.valor;
            } else {
                padrao.elementos.push_back({std::move(peca.valor)});
                ultimo_e_texto = true;
            }
        }
        // Just a trailing text element is trimmed, and dropped if nothing remains. Blanks before a
        // placeable stay, and so do those quoted in a string literal, which is an expression.
        if (ultimo_e_texto) {
            auto& texto = std::get<std::string>(padrao.elementos.back().conteudo);
            const std::size_t fim = texto.find_last_not_of(" \n\r");
            texto.erase(fim == std::string::npos ? 0 : fim + 1);
            if (texto.empty()) padrao.elementos.pop_back();
        }
        return padrao;
    }

    // Counts nesting on every path that recurses, so hostile input ends in an error.
    struct Aninhamento {
        Analisador& a;
        explicit Aninhamento(Analisador& analisador) : a(analisador) {
            // An open placeable and an inline expression hold one level each, so n nested braces
            // around a literal reach 2n: 50 pass with the limit of 100, while the 51st brace makes
            // 101 and fails.
            if (++a.profundidade_ > PROFUNDIDADE_MAXIMA) a.falhar("expressões aninhadas demais");
        }
        ~Aninhamento() { --a.profundidade_; }
        Aninhamento(const Aninhamento&) = delete;
        Aninhamento& operator=(const Aninhamento&) = delete;
    };

    Expressao ler_colocavel() {
        Aninhamento aninhamento(*this);
        esperar('{');
        p_ = pular_branco(p_);
        Expressao expressao = ler_expressao();
        esperar('}');
        return expressao;
    }

    Expressao ler_expressao() {
        Expressao seletor = ler_expressao_em_linha();
        p_ = pular_branco(p_);
        if (em(p_) == '-' && em(p_ + 1) == '>') {
            // Done before p_ moves, so an error points at the arrow, and before seletor is moved
            // from.
            validar_seletor(seletor);
            p_ += 2;
            p_ = pular_espacos(p_);
            esperar_fim_de_linha();
            Selecao selecao;
            selecao.seletor = std::make_unique<Expressao>(std::move(seletor));
            selecao.variantes = ler_variantes();
            return Expressao{std::move(selecao)};
        }
        // Reached when no "->" followed: an attribute of a term may choose a variant but not be
        // printed.
        if (auto* termo = std::get_if<ReferenciaDeTermo>(&seletor.forma);
            termo && !termo->atributo.empty()) {
            falhar("atributos de termos não podem ser usados como placeables");
        }
        return seletor;
    }

    // What stays valid as a selector is literals, variables, function calls and attributes of
    // terms.
    void validar_seletor(const Expressao& seletor) const {
        if (auto* mensagem = std::get_if<ReferenciaDeMensagem>(&seletor.forma)) {
            falhar(mensagem->atributo.empty()
                       ? "referências a mensagens não podem ser usadas como seletores"
                       : "atributos de mensagens não podem ser usados como seletores");
        }
        if (auto* termo = std::get_if<ReferenciaDeTermo>(&seletor.forma);
            termo && termo->atributo.empty()) {
            falhar("termos não podem ser usados como seletores");
        }
        if (std::holds_alternative<Colocavel>(seletor.forma)) {
            falhar("placeables não podem ser usados como seletores");
        }
    }

    bool inicio_de_variante(std::size_t q) const {
        if (em(q) == '*') ++q;
        return em(q) == '[';
    }

    // Returns a non-empty list with exactly one default, so Resolvedor has a variant to fall back
    // on whatever the selector gives.
    std::vector<Variante> ler_variantes() {
        std::vector<Variante> variantes;
        bool tem_padrao = false;
        p_ = pular_branco(p_);
        while (inicio_de_variante(p_)) {
            Variante variante;
            if (em(p_) == '*') {
                if (tem_padrao) falhar("só uma variante pode ser a padrão (*)");
                ++p_;
                variante.padrao = tem_padrao = true;
            }
            esperar('[');
            p_ = pular_branco(p_);
            // An identifier cannot start with a digit or "-", so the first byte tells the two
            // kinds of key apart.
            if (digito(em(p_)) || em(p_) == '-') {
                variante.chave = ler_numero();
            } else {
                variante.chave = ler_identificador();
            }
            p_ = pular_branco(p_);
            esperar(']');
            // The pattern ends before a line that starts with "[", "*" or "}", as continua_padrao
            // refuses it. A "}" right after the value is an error in ler_padrao, so the closing
            // brace of a selection needs a new line.
            auto valor = talvez_padrao();
            if (!valor) falhar("esperado um valor para a variante");
            variante.valor = std::move(*valor);
            variantes.push_back(std::move(variante));
            esperar_fim_de_linha();
            p_ = pular_branco(p_);
        }
        if (variantes.empty()) falhar("esperada ao menos uma variante depois de \"->\"");
        if (!tem_padrao) falhar("falta a variante padrão (*)");
        return variantes;
    }

    bool inicio_de_numero(std::size_t q) const {
        return digito(em(q)) || (em(q) == '-' && digito(em(q + 1)));
    }

    void ler_digitos() {
        if (!digito(em(p_))) falhar("esperado um dígito de 0 a 9");
        while (digito(em(p_))) ++p_;
    }

    // Returns the source text unchanged, sign and zeros included. A digit must follow the point,
    // so "1." is refused.
    LiteralNumerico ler_numero() {
        const std::size_t inicio = p_;
        if (em(p_) == '-') ++p_;
        ler_digitos();
        if (em(p_) == '.') {
            ++p_;
            ler_digitos();
        }
        return {std::string(s_.substr(inicio, p_ - inicio))};
    }

    Expressao ler_expressao_em_linha() {
        Aninhamento aninhamento(*this);
        const int c = em(p_);
        if (c == '{') return Expressao{Colocavel{std::make_unique<Expressao>(ler_colocavel())}};
        // Tested before the "-" of a term: "-5" is a number, "-marca" a reference.
        if (inicio_de_numero(p_)) return Expressao{ler_numero()};
        if (c == '"') return Expressao{ler_texto_literal()};
        if (c == '$') {
            ++p_;
            return Expressao{ReferenciaDeVariavel{ler_identificador()}};
        }
        if (c == '-') return Expressao{ler_referencia_de_termo()};
        if (inicio_de_identificador(c)) return ler_mensagem_ou_funcao();
        falhar("esperada uma expressão");
    }

    ReferenciaDeTermo ler_referencia_de_termo() {
        ++p_;
        ReferenciaDeTermo termo;
        termo.id = ler_identificador();
        if (em(p_) == '.') {
            ++p_;
            termo.atributo = ler_identificador();
        }
        // Blanks may stand before "(", but when it does not follow, p_ must stay where the name
        // ended and leave them to the caller.
        const std::size_t q = pular_branco(p_);
        if (em(q) == '(') {
            p_ = q;
            termo.argumentos = ler_argumentos();
        }
        return termo;
    }

    static bool nome_de_funcao(std::string_view nome) {
        return std::all_of(nome.begin(), nome.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || digito(c) || c == '_' || c == '-';
        });
    }

    Expressao ler_mensagem_ou_funcao() {
        std::string id = ler_identificador();
        const std::size_t q = pular_branco(p_);
        if (em(q) == '(') {
            // Tested once "(" is seen; without it a lower-case name is an ordinary message
            // reference.
            if (!nome_de_funcao(id)) falhar("o nome de uma função tem de ser maiúsculo");
            p_ = q;
            return Expressao{ReferenciaDeFuncao{std::move(id), ler_argumentos()}};
        }
        ReferenciaDeMensagem mensagem{std::move(id), {}};
        if (em(p_) == '.') {
            ++p_;
            mensagem.atributo = ler_identificador();
        }
        return Expressao{std::move(mensagem)};
    }

    ArgumentosDeChamada ler_argumentos() {
        ArgumentosDeChamada argumentos;
        esperar('(');
        p_ = pular_branco(p_);
        // A comma may be followed directly by ")", so "F(1, )" is accepted, while "F(,)" fails in
        // ler_argumento.
        while (em(p_) != ')') {
            ler_argumento(argumentos);
            p_ = pular_branco(p_);
            if (em(p_) != ',') break;
            ++p_;
            p_ = pular_branco(p_);
        }
        esperar(')');
        return argumentos;
    }

    void ler_argumento(ArgumentosDeChamada& argumentos) {
        // The name of a named argument is first read as an expression, since the ":" that tells it
        // apart comes later. In "F(x, min: 2)" min arrives as a ReferenciaDeMensagem without an
        // attribute, and its id becomes the name.
        Expressao expressao = ler_expressao_em_linha();
        p_ = pular_branco(p_);
        if (em(p_) != ':') {
            if (!argumentos.nomeados.empty()) {
                falhar("argumentos posicionais não podem vir depois dos nomeados");
            }
            argumentos.posicionais.push_back(std::move(expressao));
            return;
        }
        auto* nome = std::get_if<ReferenciaDeMensagem>(&expressao.forma);
        if (!nome || !nome->atributo.empty()) {
            falhar("o nome de um argumento tem de ser um identificador simples");
        }
        for (const auto& outro : argumentos.nomeados) {
            if (outro.nome == nome->id) falhar("argumento nomeado repetido: " + nome->id);
        }
        ++p_;
        p_ = pular_branco(p_);
        ArgumentoNomeado argumento{std::move(nome->id), LiteralDeTexto{}};
        if (inicio_de_numero(p_)) {
            argumento.valor = ler_numero();
        } else if (em(p_) == '"') {
            argumento.valor = ler_texto_literal();
        } else {
            falhar("esperado um texto entre aspas ou um número");
        }
        argumentos.nomeados.push_back(std::move(argumento));
    }

    LiteralDeTexto ler_texto_literal() {
        esperar('"');
        LiteralDeTexto literal;
        for (;;) {
            // Also serves as the bounds check for s_[p_] below.
            if (fim_de_linha_ou_arquivo(p_)) falhar("texto entre aspas sem a aspa final");
            const char c = s_[p_];
            if (c == '"') break;
            ++p_;
            if (c == '\\') {
                ler_escape(literal.valor);
            } else {
                // Bytes are copied one at a time. In UTF-8 no byte of a multi-byte character
                // equals a quote or a backslash, so characters arrive whole.
                literal.valor += c;
            }
        }
        ++p_;
        return literal;
    }

    void ler_escape(std::string& destino) {
        const int c = em(p_);
        if (c == '\\' || c == '"') {
            destino += static_cast<char>(c);
            ++p_;
        } else if (c == 'u' || c == 'U') {
            ++p_;
            const int digitos = c == 'u' ? 4 : 6;
            char32_t codigo = 0;
            for (int n = 0; n < digitos; ++n) {
                const int h = valor_hexadecimal(em(p_));
                if (h < 0) falhar("sequência de escape Unicode inválida");
                codigo = codigo * 16 + static_cast<char32_t>(h);
                ++p_;
            }
            // Surrogates and values past U+10FFFF are not characters: U+FFFD takes their place.
            texto::acrescentar_utf8(destino, codigo);
        } else {
            falhar("sequência de escape desconhecida");
        }
    }
};

// Invalid UTF-8 is an error of the catalogue; it is read as U+FFFD so parsing can go on.
std::string corrigir_utf8(std::string_view fonte, std::vector<std::size_t>& invalidos) {
    std::string texto;
    texto.reserve(fonte.size());
    std::size_t q = 0;
    while (q < fonte.size()) {
        const std::size_t inicio = q;
        const char32_t codigo = texto::proximo_codigo(fonte, q);
        const std::string_view lido = fonte.substr(inicio, q - inicio);
        // Offsets refer to the corrected text, since erro_em and the parser work on that one.
        // Comparing the bytes read tells a replaced sequence from a U+FFFD the source really
        // contains.
        if (codigo == U'\uFFFD' && lido != "\xEF\xBF\xBD") invalidos.push_back(texto.size());
        texto::acrescentar_utf8(texto, codigo);
    }
    return texto;
}

}  // namespace

Recurso analisar(std::string_view fonte) {
    Recurso recurso;
    if (texto::utf8_valido(fonte)) {
        Analisador(fonte).ler(recurso);
        return recurso;
    }
    std::vector<std::size_t> invalidos;
    // Analisador keeps just a view, so this string has to live until ler returns.
    const std::string texto = corrigir_utf8(fonte, invalidos);
    for (std::size_t posicao : invalidos) {
        recurso.erros.push_back(erro_em(texto, posicao, "UTF-8 inválido"));
    }
    Analisador(texto).ler(recurso);
    // The UTF-8 errors were added ahead of the syntax errors. Sorting merges them by position, and
    // stability keeps the UTF-8 error first where two coincide.
    std::stable_sort(recurso.erros.begin(), recurso.erros.end(), [](const auto& a, const auto& b) {
        return std::pair(a.linha, a.coluna) < std::pair(b.linha, b.coluna);
    });
    return recurso;
}

}  // namespace fluent
