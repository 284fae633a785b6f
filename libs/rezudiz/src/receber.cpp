#include "rezudiz/receber.hpp"

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>

#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/manifesto.hpp"
#include "rezudiz/programas.hpp"
#include "texto/utf.hpp"

namespace rezudiz {

std::string_view Acao::nome_do_tipo() const {
    switch (tipo) {
        case Tipo::copiar:
            return "copiar";
        case Tipo::ja_existe:
            return "ja_existe";
        case Tipo::outro_nome:
            return "outro_nome";
    }
    return "copiar";
}

namespace receber {

namespace pl = plataforma;

namespace {

// The "/"-separated parts of a relative path, empty ones included.
std::vector<std::string_view> partes(std::string_view relativo) {
    std::vector<std::string_view> lista;
    while (true) {
        const auto barra = relativo.find('/');
        lista.push_back(relativo.substr(0, barra));
        if (barra == std::string_view::npos) return lista;
        relativo.remove_prefix(barra + 1);
    }
}

// C0 controls and DEL: no Windows name holds them, so no genuine package does, and in a name
// shown to a person (the report, the page) they only mislead.
bool tem_controle(std::string_view parte) {
    return std::any_of(parte.begin(), parte.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// U+202A..U+202E (embeddings and overrides) and U+2066..U+2069 (isolates), by their UTF-8
// bytes: they reorder how a name is shown, so "foto<U+202E>gpj.exe" reads as "fotoexe.jpg".
bool tem_controle_bidi(std::string_view parte) {
    for (std::size_t i = 0; i + 2 < parte.size(); ++i) {
        if (parte[i] != '\xE2') continue;
        const auto b1 = static_cast<unsigned char>(parte[i + 1]);
        const auto b2 = static_cast<unsigned char>(parte[i + 2]);
        if (b1 == 0x80 && b2 >= 0xAA && b2 <= 0xAE) return true;
        if (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9) return true;
    }
    return false;
}

// Length in UTF-16 units, the measure of Windows names and paths.
std::size_t unidades_utf16(std::string_view texto) {
    std::size_t n = 0;
    for (char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if ((u & 0xC0) != 0x80) n += u >= 0xF0 ? 2 : 1;
    }
    return n;
}

// No Windows file system holds a longer name, nor a longer path: no genuine package has one,
// and creating the folders of such a path on Windows would fill the user's folder with
// thousands of nested folders before the name finally fails.
constexpr std::size_t MAIOR_NOME = 255;
constexpr std::size_t MAIOR_CAMINHO = 32767;

bool parte_segura(std::string_view parte) {
    if (parte.empty() || parte == "." || parte == "..") return false;
    if (unidades_utf16(parte) > MAIOR_NOME) return false;
    if (parte.find_first_of(std::string_view(":\\\0", 3)) != std::string_view::npos) return false;
    // Win32 strips trailing spaces, so to every other program such a part is an empty one.
    if (parte.find_first_not_of(' ') == std::string_view::npos) return false;
    return !tem_controle(parte) && !tem_controle_bidi(parte);
}

// The mark of the n-th marked name in a language: "PC antigo", "PC antigo 2", ...
std::string marca(std::string_view idioma, std::uint32_t n) {
    if (n == 1) return idioma::traduzir(idioma, "marca-pc-antigo");
    return idioma::traduzir(idioma, "marca-pc-antigo-n", {{"n", static_cast<double>(n)}});
}

// Whether the last component is a file name at all ("..", "." or nothing is not).
bool e_nome_de_arquivo(pl::CaminhoView nome) {
    const pl::Caminho ponto(1, pl::Unidade('.'));
    return !nome.empty() && nome != ponto && nome != ponto + ponto;
}

}  // namespace

bool caminho_seguro(std::string_view relativo) {
    if (relativo.empty() || relativo.front() == '/') return false;
    if (unidades_utf16(relativo) > MAIOR_CAMINHO) return false;
    const auto lista = partes(relativo);
    return std::all_of(lista.begin(), lista.end(), parte_segura);
}

std::optional<pl::Caminho> destino_do_item(const PastasDoPerfil& pastas, Categoria categoria,
                                           std::string_view relativo) {
    auto destino = perfil::pasta_de_destino(pastas, categoria);
    if (!destino) return std::nullopt;
    for (auto parte : partes(relativo)) *destino = pl::juntar(*destino, pl::de_utf8(parte));
    return destino;
}

std::string texto_do_nome(pl::CaminhoView nome) { return pl::exibicao(nome); }

pl::Caminho nome_com_marca(std::string_view idioma, const pl::Caminho& caminho, std::uint32_t n) {
    const pl::Caminho nome = pl::nome_final(caminho);
    const bool tem_nome = e_nome_de_arquivo(nome);
    std::string novo;
    std::optional<std::string> extensao;
    if (!tem_nome) {
        // Text of the language in use, not of the mark's: it names the file, not its origin.
        novo = idioma::traduzir(idioma::idioma_atual(), "arquivo-sem-nome");
    } else {
        // A dot that is the first character starts a hidden name, not an extension.
        const auto ponto = nome.rfind(pl::Unidade('.'));
        if (ponto == pl::Caminho::npos || ponto == 0) {
            novo = texto_do_nome(nome);
        } else {
            novo = texto_do_nome(pl::CaminhoView(nome).substr(0, ponto));
            extensao = texto_do_nome(pl::CaminhoView(nome).substr(ponto + 1));
        }
    }
    novo += " (";
    novo += marca(idioma, n);
    novo += ")";
    if (extensao) {
        novo += ".";
        novo += *extensao;
    }
    if (!tem_nome) return pl::juntar(caminho, pl::de_utf8(novo));
    auto mae = pl::pasta_mae(caminho);
    return mae ? pl::juntar(*mae, pl::de_utf8(novo)) : pl::de_utf8(novo);
}

pl::Caminho nome_livre(const pl::Caminho& caminho) {
    const auto idioma = idioma::idioma_atual();
    for (std::uint32_t n = 1;; ++n) {
        auto candidato = nome_com_marca(idioma, caminho, n);
        if (!pl::metadados(candidato)) return candidato;
    }
}

// ---------------------------------------------------------------------------------------------
// The decision

namespace {

// The languages whose marked names are searched: the current one first, then every other whose
// mark reads differently (pt-PT shares pt-BR's, so the pt-BR search already covers it).
std::vector<std::string_view> idiomas_da_busca() {
    const std::string_view atual = idioma::idioma_atual();
    const std::string marca_atual = idioma::traduzir(atual, "marca-pc-antigo");
    std::vector<std::string_view> lista{atual};
    for (const auto& outro : idioma::IDIOMAS) {
        if (std::find(lista.begin(), lista.end(), outro.codigo) != lista.end()) continue;
        if (idioma::traduzir(outro.codigo, "marca-pc-antigo") != marca_atual)
            lista.push_back(outro.codigo);
    }
    return lista;
}

// ja_esta_igual once the metadata is in hand: the size decides before any byte is read. The
// hash reads through `buffer`, the one chunk buffer of a whole plan or receive.
std::expected<bool, Erro> mesmo_conteudo(const pl::Caminho& caminho, const pl::Metadados& m,
                                         std::uint64_t tamanho, std::string_view blake3,
                                         std::span<std::byte> buffer,
                                         const std::atomic<bool>& parar) {
    if (m.e_pasta() || m.e_substituto_de_nome() || m.tamanho != tamanho) return false;
    auto hash = pacote::hash_do_arquivo(caminho, buffer, parar);
    if (!hash) return std::unexpected(std::move(hash.error()));
    return *hash == blake3;
}

// decidir_destino, hashing through the caller's buffer: the plan and the receive each take one
// for all their files, so a package of many small files does not map a buffer for each.
std::expected<Acao, Erro> decidir(const pl::Caminho& destino, std::uint64_t tamanho,
                                  std::string_view blake3, std::span<std::byte> buffer,
                                  const std::atomic<bool>& parar) {
    auto m = pl::metadados(destino);
    if (!m) return Acao::copiar();
    auto igual = mesmo_conteudo(destino, *m, tamanho, blake3, buffer, parar);
    if (!igual) return std::unexpected(std::move(igual.error()));
    if (*igual) return Acao::ja_existe();

    const auto idiomas = idiomas_da_busca();
    pl::Caminho livre;
    for (std::size_t i = 0; i < idiomas.size(); ++i) {
        for (std::uint32_t n = 1;; ++n) {
            auto candidato = nome_com_marca(idiomas[i], destino, n);
            auto mc = pl::metadados(candidato);
            if (!mc) {
                // A new name is always one of the current language.
                if (i == 0) livre = std::move(candidato);
                break;
            }
            auto achado = mesmo_conteudo(candidato, *mc, tamanho, blake3, buffer, parar);
            if (!achado) return std::unexpected(std::move(achado.error()));
            if (*achado) return Acao::ja_existe();
        }
    }
    return Acao::outro_nome(texto_do_nome(pl::nome_final(livre)));
}

}  // namespace

std::expected<bool, Erro> ja_esta_igual(const pl::Caminho& caminho, std::uint64_t tamanho,
                                        std::string_view blake3, const std::atomic<bool>& parar) {
    auto m = pl::metadados(caminho);
    if (!m) return false;
    pl::BufferDeCopia buffer(pacote::PEDACO);
    return mesmo_conteudo(caminho, *m, tamanho, blake3, buffer.bytes(), parar);
}

std::expected<Acao, Erro> decidir_destino(const pl::Caminho& destino, std::uint64_t tamanho,
                                          std::string_view blake3, const std::atomic<bool>& parar) {
    pl::BufferDeCopia buffer(pacote::PEDACO);
    return decidir(destino, tamanho, blake3, buffer.bytes(), parar);
}

// ---------------------------------------------------------------------------------------------
// The plan

namespace {

// Sizes come from the manifest: a hostile one must not wrap a total around.
std::uint64_t somar(std::uint64_t a, std::uint64_t b) {
    return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

// Where an item goes, when its path is safe and its category has a folder here.
std::optional<pl::Caminho> destino_aceito(const PastasDoPerfil& pastas, const Item& item) {
    if (!caminho_seguro(item.relativo)) return std::nullopt;
    auto destino = destino_do_item(pastas, item.categoria, item.relativo);
#ifdef _WIN32
    // The whole path, \\?\ included, must fit too (see MAIOR_CAMINHO).
    if (destino && pl::para_o_sistema(*destino).size() > MAIOR_CAMINHO) return std::nullopt;
#endif
    return destino;
}

}  // namespace

std::expected<Ensaio, Erro> ensaiar(const pl::Caminho& pacote, const PastasDoPerfil& pastas,
                                    const std::atomic<bool>& parar) {
    auto manifesto = manifesto::ler_pacote(pacote);
    if (!manifesto) return std::unexpected(std::move(manifesto.error()));
    Ensaio ensaio;
    pl::BufferDeCopia buffer(pacote::PEDACO);
    for (const auto& item : manifesto->itens) {
        if (parar.load()) return std::unexpected(Erro::Cancelado{});
        auto destino = destino_aceito(pastas, item);
        if (!destino) {
            ++ensaio.inseguros;
            continue;
        }
        auto acao = decidir(*destino, item.tamanho, item.blake3, buffer.bytes(), parar);
        if (!acao) return std::unexpected(std::move(acao.error()));
        switch (acao->tipo) {
            case Acao::Tipo::copiar:
                ++ensaio.novos;
                ensaio.bytes = somar(ensaio.bytes, item.tamanho);
                break;
            case Acao::Tipo::ja_existe:
                ++ensaio.iguais;
                break;
            case Acao::Tipo::outro_nome:
                ++ensaio.outro_nome;
                ensaio.bytes = somar(ensaio.bytes, item.tamanho);
                break;
        }
        ensaio.passos.push_back({item.categoria, item.relativo, item.tamanho, std::move(*acao)});
    }
    ensaio.programas_faltando =
        programas::programas_a_reinstalar(manifesto->programas, programas::listar_programas());
    ensaio.programas_instalados = manifesto->programas.size() - ensaio.programas_faltando.size();
    ensaio.computador = std::move(manifesto->computador);
    ensaio.criado_em = manifesto->criado_em;
    ensaio.favoritos = std::move(manifesto->favoritos);
    ensaio.firefox = manifesto->firefox;
    return ensaio;
}

// ---------------------------------------------------------------------------------------------
// The receive

namespace {

constexpr std::string_view FIM_DE_LINHA = "\r\n";

// A package is someone else's folder, perhaps on a stranger's stick. The build only ever puts
// real folders and files in it, so a link there (to a file of this PC, or to a share that would
// be sent this user's credentials when opened) is refused rather than followed. Folders already
// seen are remembered: the check costs one query per file.
class OrigensConferidas {
public:
    explicit OrigensConferidas(pl::Caminho pacote) : pacote_(std::move(pacote)) {}

    // Whether every name from inside the package folder down to the file is a real folder or
    // file. A name that cannot be read passes: opening it then fails with its own error.
    bool aceita(const pl::Caminho& arquivo) {
        auto m = pl::metadados_sem_seguir(arquivo);
        if (m && (m->tipo != pl::Tipo::arquivo || m->e_substituto_de_nome())) return false;
        auto pasta = pl::pasta_mae(arquivo);
        std::vector<pl::Caminho> novas;
        while (pasta && pasta->size() > pacote_.size() && !conferidas_.contains(*pasta)) {
            auto mp = pl::metadados_sem_seguir(*pasta);
            if (!mp) return true;  // nothing to follow there: opening the file fails by itself
            if (mp->tipo != pl::Tipo::pasta || mp->e_substituto_de_nome()) return false;
            novas.push_back(*pasta);
            pasta = pl::pasta_mae(*pasta);
        }
        conferidas_.insert(novas.begin(), novas.end());
        return true;
    }

private:
    pl::Caminho pacote_;
    std::set<pl::Caminho> conferidas_;
};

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

// The move report, in the current language: UTF-8, CRLF line ends.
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

// Creates the file only if the name is free and writes it whole. A file left half-written is
// one this receive created: it is removed again, by its identity.
bool gravar_novo(const pl::Caminho& caminho, std::string_view texto) {
    auto arquivo = pl::criar_novo(caminho);
    if (!arquivo) return false;
    const auto quem = pl::identidade(*arquivo);
    auto feito = pacote::gravar_tudo(*arquivo, pl::como_bytes(texto));
    if (feito) feito = pl::fechar(*arquivo);
    if (feito) return true;
    (void)pl::fechar(*arquivo);
    if (quem) (void)pl::apagar_se_for(caminho, *quem);
    return false;
}

class Recepcao {
public:
    Recepcao(const pl::Caminho& pacote, const PastasDoPerfil& pastas, const Manifesto& manifesto,
             const std::atomic<bool>& parar, const AvisarProgresso& avisar)
        : pacote_(pacote),
          pastas_(pastas),
          manifesto_(manifesto),
          parar_(parar),
          avisar_(avisar),
          origens_(pacote) {}

    std::expected<void, Erro> receber_itens() {
        progresso_.etapa = "copiando";
        progresso_.arquivos_total = manifesto_.itens.size();
        for (const auto& item : manifesto_.itens)
            progresso_.bytes_total = somar(progresso_.bytes_total, item.tamanho);
        for (const auto& item : manifesto_.itens) {
            if (parar_.load()) return std::unexpected(Erro::Cancelado{});
            const std::uint64_t antes = progresso_.bytes_feitos;
            auto avanco = receber_item(item, antes);
            if (!avanco) return std::unexpected(std::move(avanco.error()));
            ++progresso_.arquivos_feitos;
            progresso_.bytes_feitos = somar(antes, *avanco);
        }
        return {};
    }

    // Each bookmark file goes in under a free name; the manifest holds no digest for them.
    std::expected<void, Erro> receber_favoritos() {
        if (manifesto_.favoritos.empty()) return {};
        auto pasta = perfil::pasta_de_destino(pastas_, Categoria::favoritos);
        if (!pasta) return {};
        const pl::Caminho origem_base = pacote::juntar_nome(pacote_, "favoritos");
        for (const auto& favorito : manifesto_.favoritos) {
            if (parar_.load()) return std::unexpected(Erro::Cancelado{});
            const auto& nome = favorito.arquivo;
            const pl::Caminho origem = pl::juntar(origem_base, pl::de_utf8(nome));
            if (!caminho_seguro(nome) || nome.find('/') != std::string::npos ||
                !origens_.aceita(origem)) {
                falhar(Categoria::favoritos, nome, idioma::frase("falha-caminho-recusado"));
                continue;
            }
            pl::Caminho alvo = pl::juntar(*pasta, pl::de_utf8(nome));
            if (pl::metadados(alvo)) alvo = nome_livre(alvo);
            auto copia = pacote::copiar_conferindo(origem, alvo, parar_, {});
            if (!copia) {
                if (copia.error().tipo() == Erro::Tipo::cancelado)
                    return std::unexpected(std::move(copia.error()));
                falhar(Categoria::favoritos, nome, copia.error().texto());
                continue;
            }
            recebimento_.favoritos.push_back(pl::exibicao(alvo));
        }
        return {};
    }

    void listar_programas() {
        recebimento_.programas_faltando =
            programas::programas_a_reinstalar(manifesto_.programas, programas::listar_programas());
    }

    void escrever_relatorio() {
        if (!pl::criar_pastas(pastas_.documentos)) return;
        const auto idioma = idioma::idioma_atual();
        const auto nome = idioma::traduzir(
            idioma, "arq-relatorio", {{"quando", pacote::carimbo_de_data(pl::segundos_agora())}});
        pl::Caminho caminho = pacote::juntar_nome(pastas_.documentos, nome);
        if (pl::metadados(caminho)) caminho = nome_livre(caminho);
        const std::string texto = texto_do_relatorio(manifesto_, recebimento_);
        if (gravar_novo(caminho, texto)) recebimento_.relatorio = pl::exibicao(caminho);
    }

    Recebimento resultado() && { return std::move(recebimento_); }

private:
    // Handles one item; answers how far bytes_feitos moves past it.
    std::expected<std::uint64_t, Erro> receber_item(const Item& item, std::uint64_t antes) {
        progresso_.atual = item.relativo;
        avisar();
        auto destino = destino_aceito(pastas_, item);
        if (!destino) {
            falhar(item.categoria, item.relativo, idioma::frase("falha-caminho-recusado"));
            return 0;
        }
        auto acao = decidir(*destino, item.tamanho, item.blake3, buffer_.bytes(), parar_);
        if (!acao) {
            if (acao.error().tipo() == Erro::Tipo::cancelado)
                return std::unexpected(std::move(acao.error()));
            falhar(item.categoria, item.relativo, acao.error().texto());
            return 0;
        }
        if (acao->tipo == Acao::Tipo::ja_existe) {
            ++recebimento_.iguais;
            return item.tamanho;
        }
        pl::Caminho alvo = *destino;
        if (acao->tipo == Acao::Tipo::outro_nome)
            alvo = pl::juntar(pl::pasta_mae(*destino).value_or(pl::Caminho()),
                              pl::de_utf8(acao->nome));
        auto chegou = copiar(item, alvo, antes);
        if (!chegou) return std::unexpected(std::move(chegou.error()));
        if (*chegou && acao->tipo == Acao::Tipo::outro_nome)
            recebimento_.renomeados.push_back({item.relativo, acao->nome});
        return item.tamanho;
    }

    // The verified copy, then the manifest's word on the package file: a copy of a damaged
    // file does not stay. It is removed by the identity of the file this copy created, so that
    // whatever took its name since is left alone.
    // Answers whether the file arrived and stays; only a cancel is an error.
    std::expected<bool, Erro> copiar(const Item& item, const pl::Caminho& alvo,
                                     std::uint64_t antes) {
        const pl::Caminho origem =
            pacote::caminho_no_pacote(pacote_, item.categoria, item.relativo);
        if (!origens_.aceita(origem)) {
            falhar(item.categoria, item.relativo, idioma::frase("falha-caminho-recusado"));
            return false;
        }
        auto copia = pacote::copiar_conferindo(origem, alvo, parar_, [&](std::uint64_t feitos) {
            progresso_.bytes_feitos = somar(antes, feitos);
            avisar();
        });
        if (!copia) {
            if (copia.error().tipo() == Erro::Tipo::cancelado)
                return std::unexpected(std::move(copia.error()));
            falhar(item.categoria, item.relativo, copia.error().texto());
            return false;
        }
        if (copia->blake3 != item.blake3) {
            (void)pl::apagar_se_for(alvo, copia->identidade);
            falhar(item.categoria, item.relativo, idioma::frase("falha-danificado"));
            return false;
        }
        ++recebimento_.copiados;
        recebimento_.bytes = somar(recebimento_.bytes, copia->tamanho);
        return true;
    }

    void falhar(Categoria categoria, const std::string& relativo, std::string motivo) {
        recebimento_.falhas.push_back({categoria, relativo, std::move(motivo)});
    }

    void avisar() {
        if (avisar_) avisar_(progresso_);
    }

    const pl::Caminho& pacote_;
    const PastasDoPerfil& pastas_;
    const Manifesto& manifesto_;
    const std::atomic<bool>& parar_;
    const AvisarProgresso& avisar_;
    OrigensConferidas origens_;
    pl::BufferDeCopia buffer_{pacote::PEDACO};  // the decisions' hashes; each copy has its own
    Progresso progresso_;
    Recebimento recebimento_;
};

}  // namespace

std::expected<Recebimento, Erro> receber_pacote(const pl::Caminho& pacote,
                                                const PastasDoPerfil& pastas,
                                                const std::atomic<bool>& parar,
                                                const AvisarProgresso& avisar_progresso) {
    auto manifesto = manifesto::ler_pacote(pacote);
    if (!manifesto) return std::unexpected(std::move(manifesto.error()));
    Recepcao recepcao(pacote, pastas, *manifesto, parar, avisar_progresso);
    if (auto feito = recepcao.receber_itens(); !feito) return std::unexpected(feito.error());
    if (auto feito = recepcao.receber_favoritos(); !feito) return std::unexpected(feito.error());
    recepcao.listar_programas();
    recepcao.escrever_relatorio();
    return std::move(recepcao).resultado();
}

}  // namespace receber

}  // namespace rezudiz
