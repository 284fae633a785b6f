// Path helpers that are plain string work, and the copy buffer: the same on both systems.
#include <algorithm>
#include <new>
#include <stdexcept>

#include "plataforma/plataforma.hpp"
#include "texto/utf.hpp"

namespace rezudiz::plataforma {

namespace {

// Both slashes separate on either system, so the helpers below split C:\a/b into the same parts
// everywhere.
bool e_separador(Unidade u) { return u == Unidade('\\') || u == Unidade('/'); }

bool e_letra_ascii(Unidade u) {
    return (u >= Unidade('a') && u <= Unidade('z')) || (u >= Unidade('A') && u <= Unidade('Z'));
}

// Exactly a letter and a colon. Such a path needs care because "C:x" is relative to the drive's
// current folder while "C:\x" starts at its root.
bool e_unidade_nua(CaminhoView c) {
    return c.size() == 2 && e_letra_ascii(c[0]) && c[1] == Unidade(':');
}

Unidade minuscula_ascii(Unidade u) {
    return (u >= Unidade('A') && u <= Unidade('Z')) ? Unidade(u + ('a' - 'A')) : u;
}

// Keeps at least one unit, so "a//" becomes "a" but "///" becomes "/" and not an empty path. "C:\"
// becomes the bare "C:".
CaminhoView sem_separadores_finais(CaminhoView c) {
    while (c.size() > 1 && e_separador(c.back())) c.remove_suffix(1);
    return c;
}

// Case is ignored only for two drive letters in first place: C:\a equals c:\a, but C:\A does not
// equal C:\a.
bool mesmo_componente(CaminhoView a, CaminhoView b, bool primeiro) {
    if (primeiro && e_unidade_nua(a) && e_unidade_nua(b))
        return minuscula_ascii(a[0]) == minuscula_ascii(b[0]);
    return a == b;
}

}  // namespace

Caminho de_utf8(std::string_view utf8) {
#ifdef _WIN32
    return texto::wtf8_para_utf16(utf8);
#else
    return Caminho(utf8);
#endif
}

// Callers must expect no value: a path that is not valid Unicode is refused here, while exibicao
// returns text for showing.
std::optional<std::string> para_utf8(CaminhoView caminho) {
#ifdef _WIN32
    return texto::utf16_para_utf8(caminho);
#else
    if (!texto::utf8_valido(caminho)) return std::nullopt;
    return std::string(caminho);
#endif
}

std::string exibicao(CaminhoView caminho) {
#ifdef _WIN32
    return texto::utf16_para_exibicao(caminho);
#else
    return texto::utf8_para_exibicao(caminho);
#endif
}

// WTF-8 can also carry unpaired surrogates, so two different Windows paths do not fall together
// when sorted by these bytes.
std::string bytes_de_ordenacao(CaminhoView caminho) {
#ifdef _WIN32
    return texto::utf16_para_wtf8(caminho);
#else
    return std::string(caminho);
#endif
}

Caminho juntar(CaminhoView pasta, CaminhoView nome) {
    Caminho resultado(pasta);
    // No separator follows an empty folder, one already ending in a separator, or a bare drive:
    // "a" and "b" give a\b on Windows, "" and "b" give b, "C:" and "b" give C:b, still relative to
    // the drive.
    if (!pasta.empty() && !e_separador(pasta.back()) && !e_unidade_nua(pasta))
        resultado.push_back(SEPARADOR);
    resultado.append(nome);
    return resultado;
}

#ifdef _WIN32
Caminho juntar(CaminhoView pasta, std::string_view nome_utf8) {
    return juntar(pasta, CaminhoView(de_utf8(nome_utf8)));
}
#endif

// The relative path is split at "/" and joined part by part, so the result gets the system's own
// separator. An empty one returns the folder unchanged.
Caminho juntar_relativo(CaminhoView pasta, std::string_view relativo_utf8) {
    Caminho caminho(pasta);
    if (relativo_utf8.empty()) return caminho;
    for (;;) {
        const auto barra = relativo_utf8.find('/');
        // On the last part barra is npos and substr takes all that is left. A doubled slash yields
        // an empty part, which adds at most one separator, so "a//b" ends up like "a/b".
        caminho = juntar(caminho, relativo_utf8.substr(0, barra));
        if (barra == std::string_view::npos) return caminho;
        relativo_utf8.remove_prefix(barra + 1);
    }
}

// C:\a\b gives C:\a, and C:\a gives C:\. A single name, "/" and "C:\" have no parent and give no
// value, which is what ends the climb in criar_pastas.
std::optional<Caminho> pasta_mae(CaminhoView caminho) {
    CaminhoView c = sem_separadores_finais(caminho);
    auto ultimo = std::find_if(c.rbegin(), c.rend(), e_separador);
    if (ultimo == c.rend()) return std::nullopt;
    std::size_t pos = static_cast<std::size_t>(c.rend() - ultimo) - 1;
    if (pos + 1 == c.size()) return std::nullopt;  // the path is a root such as "/" or "\"
    CaminhoView antes = c.substr(0, pos);
    // The root of a drive or of the file system keeps its separator.
    if (antes.empty() || e_unidade_nua(antes)) return Caminho(c.substr(0, pos + 1));
    // Removes the rest of a run of separators: for "a//b" the text before the last one is "a/",
    // and the parent is "a".
    return Caminho(sem_separadores_finais(antes));
}

// "C:\a\b\" gives "b". A path without separators is returned whole, so "C:\" gives "C:", while "/"
// gives an empty name.
Caminho nome_final(CaminhoView caminho) {
    CaminhoView c = sem_separadores_finais(caminho);
    auto ultimo = std::find_if(c.rbegin(), c.rend(), e_separador);
    if (ultimo == c.rend()) return Caminho(c);
    std::size_t pos = static_cast<std::size_t>(c.rend() - ultimo);
    return Caminho(c.substr(pos));
}

std::vector<Caminho> componentes(CaminhoView caminho) {
    std::vector<Caminho> partes;
    std::size_t i = 0;
    std::size_t iniciais = 0;
    while (i < caminho.size() && e_separador(caminho[i])) ++i, ++iniciais;
    // A leading separator (root) or two (a share) is a component of its own.
    if (iniciais > 0) partes.emplace_back(std::min<std::size_t>(iniciais, 2), Unidade('\\'));
    while (i < caminho.size()) {
        std::size_t fim = i;
        while (fim < caminho.size() && !e_separador(caminho[fim])) ++fim;
        CaminhoView parte = caminho.substr(i, fim - i);
        // A lone "." is dropped unless it comes first: "a/./b" equals "a/b", but "./a" does not
        // equal "a".
        bool ponto = parte.size() == 1 && parte[0] == Unidade('.');
        if (!parte.empty() && !(ponto && !partes.empty())) partes.emplace_back(parte);
        i = fim;
        while (i < caminho.size() && e_separador(caminho[i])) ++i;
    }
    return partes;
}

namespace {

bool prefixo_de_componentes(const std::vector<Caminho>& caminho,
                            const std::vector<Caminho>& pasta) {
    // Must come before the loop, which indexes both lists up to the size of pasta.
    if (pasta.size() > caminho.size()) return false;
    for (std::size_t i = 0; i < pasta.size(); ++i)
        if (!mesmo_componente(caminho[i], pasta[i], i == 0)) return false;
    return true;
}

}  // namespace

bool mesmo_caminho(CaminhoView a, CaminhoView b) {
    auto ca = componentes(a);
    auto cb = componentes(b);
    // With equal sizes, a prefix is the whole path.
    return ca.size() == cb.size() && prefixo_de_componentes(ca, cb);
}

// Compares whole components, so C:\ab is not inside C:\a although its text begins with it. An
// empty pasta has no components and contains every path.
bool dentro_ou_igual(CaminhoView caminho, CaminhoView pasta) {
    return prefixo_de_componentes(componentes(caminho), componentes(pasta));
}

// The source is left null with size 0, so just one object holds the memory.
BufferDeCopia::BufferDeCopia(BufferDeCopia&& outro) noexcept
    : dados_(std::exchange(outro.dados_, nullptr)), tamanho_(std::exchange(outro.tamanho_, 0)) {}

BufferDeCopia& BufferDeCopia::operator=(BufferDeCopia&& outro) noexcept {
    BufferDeCopia antigo(std::move(*this));  // released on the way out
    dados_ = std::exchange(outro.dados_, nullptr);
    tamanho_ = std::exchange(outro.tamanho_, 0);
    return *this;
}

ErroSistema ErroSistema::de_codigo(std::int32_t codigo) { return ErroSistema{codigo, {}}; }

ErroSistema ErroSistema::sem_codigo(std::string descricao) {
    return ErroSistema{std::nullopt, std::move(descricao)};
}

// A result longer than limite means the file is larger than allowed; that is not reported as an
// error, so the caller has to compare the size.
std::expected<std::string, ErroSistema> ler_inteiro(const Caminho& caminho, std::uint64_t limite) {
    auto arquivo = abrir_leitura(caminho);
    if (!arquivo) return std::unexpected(arquivo.error());
    try {
        // One byte beyond the size the file reports, so that the end is met without regrowing;
        // and never more than one byte beyond the limit, which tells a file that grew past it.
        auto info = informacoes(*arquivo);
        const std::uint64_t esperado = info ? std::min(info->tamanho, limite) + 1 : 0;
        std::string texto(static_cast<std::size_t>(std::max<std::uint64_t>(esperado, 4096)), '\0');
        std::size_t usados = 0;
        while (usados <= limite) {
            // Doubles up to a cap. With limite 10000 and no reported size, the buffer grows from
            // 4096 to 8192 and then to 10001.
            if (usados == texto.size())
                texto.resize(
                    static_cast<std::size_t>(std::min<std::uint64_t>(2 * usados, limite + 1)));
            std::span<std::byte> livre(reinterpret_cast<std::byte*>(texto.data()) + usados,
                                       texto.size() - usados);
            auto n = ler(*arquivo, livre);
            if (!n) return std::unexpected(n.error());
            // Zero bytes mean the end of the file; a short read simply goes round again.
            if (*n == 0) break;
            usados += *n;
        }
        texto.resize(usados);
        return texto;
    } catch (const std::bad_alloc&) {
        return std::unexpected(ErroSistema::sem_codigo("out of memory"));
    } catch (const std::length_error&) {
        return std::unexpected(ErroSistema::sem_codigo("out of memory"));
    }
}

Alvo alvo(const Caminho& caminho) {
    auto m = metadados(caminho);
    // Any failure to read the metadata counts as nenhum, not only a missing path.
    if (!m) return Alvo::nenhum;
    return m->e_pasta() ? Alvo::pasta : Alvo::outro;
}

std::string texto_do_codigo(std::int32_t codigo) {
    return texto_do_erro(ErroSistema::de_codigo(codigo));
}

#ifdef _WIN32
std::optional<Caminho> variavel(std::string_view nome_utf8) {
    return variavel(CaminhoView(de_utf8(nome_utf8)));
}
#endif

// Creates from the first missing ancestor down; an existing folder anywhere is accepted.
std::expected<void, ErroSistema> criar_pastas(const Caminho& caminho) {
    std::vector<PastaCriada> criadas;
    return criar_pastas(caminho, criadas);
}

// Works with a stack. For a\b\c where only a exists, c fails as not found, a\b is pushed and made,
// then c is tried again. Folders made are appended to criadas from the outermost in, and stay
// there if a later step fails.
std::expected<void, ErroSistema> criar_pastas(const Caminho& caminho,
                                              std::vector<PastaCriada>& criadas) {
    struct Pendente {
        Caminho caminho;
        bool mae_tratada = false;  // a second "not found" after that is final
    };
    std::vector<Pendente> faltando{{caminho}};
    while (!faltando.empty()) {
        auto criada = criar_pasta(faltando.back().caminho);
        // Taken before the block below can turn criada into a success; otherwise an existing
        // folder would be recorded as made here.
        const bool feita_aqui = criada.has_value();
        // An existing folder is what was asked for, whatever the system answers for it: a drive
        // root says "access denied" rather than "already exists".
        if (!criada) {
            auto m = metadados(faltando.back().caminho);
            if (m && m->e_pasta()) criada = {};
        }
        if (criada) {
            // Made here only when the system says so; a folder found there is not ours.
            if (feita_aqui) {
                if (auto quem = identidade_sem_seguir(faltando.back().caminho))
                    criadas.push_back({faltando.back().caminho, *quem});
            }
            faltando.pop_back();
            // The parent now exists, so another "not found" has a different cause. Without this
            // mark the loop could push the same parent for ever.
            if (!faltando.empty()) faltando.back().mae_tratada = true;
            continue;
        }
        auto mae = pasta_mae(faltando.back().caminho);
        if (!criada.error().nao_existe() || !mae || faltando.back().mae_tratada) return criada;
        faltando.push_back({std::move(*mae)});
    }
    return {};
}

// Entries end in a zero unit: pt\0en\0\0 gives pt and en. Empty entries and those that are not
// valid Unicode are skipped without ending the list.
std::vector<std::string> idiomas_da_lista(std::u16string_view lista) {
    std::vector<std::string> tags;
    while (!lista.empty()) {
        auto fim = std::min(lista.find(u'\0'), lista.size());
        if (auto tag = texto::utf16_para_utf8(lista.substr(0, fim)); tag && !tag->empty())
            tags.push_back(std::move(*tag));
        // The bound matters for a last entry without a zero: removing more than the view holds is
        // undefined.
        lista.remove_prefix(std::min(fim + 1, lista.size()));
    }
    return tags;
}

}  // namespace rezudiz::plataforma
