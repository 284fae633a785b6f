#include "rezudiz/pacote.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "copia_interno.hpp"
#include "plataforma/plataforma.hpp"
#include "rezudiz/favoritos.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/manifesto.hpp"
#include "rezudiz/programas.hpp"
#include "rezudiz/varredura.hpp"
#include "texto/unicode.hpp"
#include "texto/utf.hpp"
#include "ulvane/versao.hpp"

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

std::string nome_do_app() { return "Ulvane Trasmov " ULVANE_VERSAO; }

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
    return pl::juntar_relativo(
        pl::juntar(pl::juntar(pacote, "arquivos"), nome_da_categoria(categoria)), relativo);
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

std::string texto_do_caminho(pl::CaminhoView caminho) { return pl::exibicao(caminho); }

std::string escrever_leia_me(const Manifesto& manifesto) {
    const auto idioma = idioma::idioma_atual();
    std::uint64_t bytes = 0;
    for (const auto& item : manifesto.itens) bytes += item.tamanho;
    auto linha = [&](std::string_view id, const idioma::Argumentos& args = {}) {
        return idioma::traduzir(idioma, id, args) + std::string(FIM_DE_LINHA);
    };
    std::string texto = titulo_sublinhado(idioma::traduzir(idioma, "leia-titulo"));
    texto += linha("leia-origem", {{"computador", manifesto.computador}});
    texto +=
        linha("leia-arquivos", {{"qtd", idioma::formatar_inteiro(idioma, manifesto.itens.size())},
                                {"tamanho", idioma::formatar_tamanho(idioma, bytes)}});
    texto += FIM_DE_LINHA;
    texto += linha("leia-receber");
    texto += linha("leia-confere");
    texto += FIM_DE_LINHA;
    texto += linha("leia-a-mao");
    texto += linha("leia-nao-apague");
    texto += FIM_DE_LINHA;
    texto += ENDERECO_DO_PRODUTO;
    texto += FIM_DE_LINHA;
    return texto;
}

// ---------------------------------------------------------------------------------------------
// The package build

namespace {

constexpr std::uint64_t MARGEM_FIXA = 67108864;  // 64 MiB on top of the files and 1 %
constexpr int MAIOR_NUMERO_DE_PASTA = 999;

struct Listado {
    Categoria categoria;
    ArquivoAchado arquivo;
};

struct Listagem {
    std::vector<Listado> arquivos;
    Ignorados ignorados;
    std::uint64_t total = 0;
};

bool escolhida(const Pedido& pedido, Categoria categoria) {
    return std::find(pedido.categorias.begin(), pedido.categorias.end(), categoria) !=
           pedido.categorias.end();
}

// The path as the file system spells it, or as given when that cannot be had; on Windows
// without the \\?\ prefix, so that both forms compare by the same components (the drive
// letter first, whose case does not count).
pl::Caminho canonico_ou_igual(const pl::Caminho& caminho) {
    auto c = pl::canonico(caminho);
    pl::Caminho resultado = c ? *c : caminho;
#ifdef _WIN32
    if (resultado.starts_with(u"\\\\?\\UNC\\")) return u"\\\\" + resultado.substr(8);
    if (resultado.starts_with(u"\\\\?\\")) return resultado.substr(4);
#endif
    return resultado;
}

std::expected<void, Erro> verificar_pedido(const PastasDoPerfil& pastas, const Pedido& pedido) {
    if (pedido.categorias.empty()) return std::unexpected(Erro::NadaEscolhido{});
    auto m = pl::metadados(pedido.destino);
    if (!m || !m->e_pasta())
        return std::unexpected(Erro::NaoExiste{texto_do_caminho(pedido.destino)});
    // A package written into a folder being copied would copy itself.
    const pl::Caminho destino = canonico_ou_igual(pedido.destino);
    for (auto categoria : pedido.categorias) {
        auto origem = perfil::pasta_de_origem(pastas, categoria);
        if (origem && pl::dentro_ou_igual(destino, canonico_ou_igual(*origem)))
            return std::unexpected(Erro::DestinoDentroDaOrigem{texto_do_caminho(pedido.destino)});
    }
    return {};
}

// The categories in the order of their first mention, each once: a category named twice is
// still one category, whose files go into the package once.
std::vector<Categoria> sem_repeticao(const std::vector<Categoria>& categorias) {
    std::vector<Categoria> unicas;
    for (auto categoria : categorias)
        if (std::find(unicas.begin(), unicas.end(), categoria) == unicas.end())
            unicas.push_back(categoria);
    return unicas;
}

std::expected<Listagem, Erro> listar(const PastasDoPerfil& pastas, const Pedido& pedido) {
    Listagem listagem;
    for (auto categoria : sem_repeticao(pedido.categorias)) {
        if (!e_categoria_de_arquivos(categoria)) continue;
        auto varredura = varredura::varrer_categoria(pastas, categoria);
        if (!varredura) return std::unexpected(std::move(varredura.error()));
        for (auto& achado : varredura->itens) {
            listagem.total += achado.tamanho;
            listagem.arquivos.push_back({categoria, std::move(achado)});
        }
        listagem.ignorados += varredura->ignorados;
    }
    return listagem;
}

// What a file of `tamanho` bytes takes on a volume of this allocation unit: whole units.
std::uint64_t em_unidades(std::uint64_t tamanho, std::uint64_t unidade) {
    if (unidade <= 1) return tamanho;
    return (tamanho / unidade + (tamanho % unidade != 0 ? 1 : 0)) * unidade;
}

// The room a package of these files needs on the destination: each file as the volume stores
// it, in whole allocation units (many small files take far more than their bytes), then 1 % and
// a fixed margin. A volume that will not tell its unit has its files counted by their bytes.
std::uint64_t espaco_necessario(const pl::Caminho& destino, const std::vector<Listado>& arquivos) {
    const std::uint64_t unidade = pl::unidade_de_alocacao(destino).value_or(1);
    std::uint64_t ocupam = 0;
    for (const auto& listado : arquivos) ocupam += em_unidades(listado.arquivo.tamanho, unidade);
    return ocupam + ocupam / 100 + MARGEM_FIXA;
}

std::expected<void, Erro> verificar_espaco(const pl::Caminho& destino, std::uint64_t precisa) {
    auto livre = pl::espaco_livre(destino);
    // A volume that will not say how much room it has is not held against the build.
    if (livre && *livre < precisa) return std::unexpected(Erro::SemEspaco{precisa, *livre});
    return {};
}

// A write of the build's own (a folder, the bookmark files, the programs list, the README, the
// manifest, a folder's sync) that failed: where, and the system's reason.
struct NaoGravado {
    pl::Caminho caminho;
    pl::ErroSistema erro;
};
using Escrita = std::expected<void, NaoGravado>;

// A full destination, wherever the build meets it: what a new package needs, as the check at
// the start counts it, against what is free there now. A build does not resume, so what its
// unwritten part would need says nothing the user can act on.
Erro sem_espaco(std::uint64_t precisa, const pl::Caminho& pasta) {
    return Erro::SemEspaco{precisa, pl::espaco_livre(pasta).value_or(0)};
}

// A failed write of the build's own: sem_espaco when the destination is full, as when a copy
// finds it so; otherwise gravacao at the path that failed. `pasta` is where the room is measured.
Erro erro_de_gravacao(const NaoGravado& falha, std::uint64_t precisa, const pl::Caminho& pasta) {
    if (falha.erro.disco_cheio()) return sem_espaco(precisa, pasta);
    return Erro::de_gravacao(falha.caminho, falha.erro);
}

std::expected<pl::Caminho, Erro> criar_pasta_do_pacote(const pl::Caminho& destino,
                                                       const std::string& base,
                                                       std::uint64_t precisa) {
    for (int n = 1; n <= MAIOR_NUMERO_DE_PASTA; ++n) {
        std::string nome = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        pl::Caminho pasta = pl::juntar(destino, nome);
        auto criada = pl::criar_pasta(pasta);
        if (criada) return pasta;
        if (!criada.error().ja_existe())
            return std::unexpected(erro_de_gravacao({pasta, criada.error()}, precisa, destino));
    }
    return std::unexpected(
        Erro::Gravacao{texto_do_caminho(destino), idioma::frase("erro-pastas-demais")});
}

// A file of the package other than the copies: written whole and flushed before it is closed,
// so that nothing the manifest stands for is still only in the cache when the manifest appears.
Escrita escrever_duravel(const pl::Caminho& caminho, std::string_view texto) {
    auto arquivo = pl::criar_ou_truncar(caminho);
    if (!arquivo) return std::unexpected(NaoGravado{caminho, arquivo.error()});
    auto feito = gravar_tudo(*arquivo, pl::como_bytes(texto));
    if (feito) feito = pl::descarregar(*arquivo);
    if (feito) feito = pl::fechar(*arquivo);
    if (!feito) return std::unexpected(NaoGravado{caminho, feito.error()});
    return {};
}

Escrita sincronizar(const pl::Caminho& pasta) {
    if (auto feito = pl::sincronizar_pasta(pasta); !feito)
        return std::unexpected(NaoGravado{pasta, feito.error()});
    return {};
}

// A flushed file can still lose its name: on POSIX a new entry lasts only once its folder has
// been synced. These are the folders of the package that received entries, the package folder
// and the folder it was made in included.
class PastasTocadas {
public:
    explicit PastasTocadas(pl::Caminho pacote) : pacote_(std::move(pacote)) {}

    // The folders from the file's own up to, not including, the package folder.
    void acrescentar_arquivo(const pl::Caminho& arquivo) {
        auto pasta = pl::pasta_mae(arquivo);
        while (pasta && pasta->size() > pacote_.size() && pastas_.insert(*pasta).second)
            pasta = pl::pasta_mae(*pasta);
    }

    Escrita sincronizar_todas() const {
        for (const auto& pasta : pastas_)
            if (auto feito = sincronizar(pasta); !feito) return feito;
        if (auto feito = sincronizar(pacote_); !feito) return feito;
        if (auto mae = pl::pasta_mae(pacote_))
            if (auto feito = sincronizar(*mae); !feito) return feito;
        return {};
    }

private:
    pl::Caminho pacote_;
    std::set<pl::Caminho> pastas_;
};

class Construcao {
public:
    // `precisa`: what the package needs on the destination, as the check at the start said.
    Construcao(const PastasDoPerfil& pastas, const pl::Caminho& pasta,
               const std::atomic<bool>& parar, const AvisarProgresso& avisar, std::uint64_t precisa)
        : pastas_(pastas),
          pasta_(pasta),
          parar_(parar),
          avisar_(avisar),
          tocadas_(pasta),
          precisa_(precisa) {}

    std::expected<void, Erro> copiar(const std::vector<Listado>& arquivos, std::uint64_t total) {
        progresso_.etapa = "copiando";
        progresso_.arquivos_total = arquivos.size();
        progresso_.bytes_total = total;
        auto feito = copiar_todos(arquivos);
        // The copies written before a cancel are finished and stay, as every file copied before
        // it does; only the file being written when it came is gone.
        if (!feito && feito.error().tipo() == Erro::Tipo::cancelado) copiador_.concluir();
        if (!feito) return feito;
        // The last batch of small copies is flushed and read back before anything else is
        // written: every file is on the device before the manifest names it.
        return concluir_copias();
    }

    std::expected<void, Erro> exportar_favoritos() {
        const auto achados = favoritos::coletar_favoritos(pastas_);
        manifesto_.firefox = achados.firefox;
        const pl::Caminho pasta = pl::juntar(pasta_, "favoritos");
        for (const auto& fonte : achados.fontes) {
            auto html = favoritos::favoritos_em_html(fonte.arquivo);
            if (!html) continue;  // an unreadable profile is left out without a word
            if (auto criada = pl::criar_pastas(pasta); !criada)
                return falhou({pasta, criada.error()});
            const std::string nome = favoritos::nome_do_arquivo_html(fonte);
            const pl::Caminho arquivo = pl::juntar(pasta, nome);
            if (auto feito = escrever_duravel(arquivo, *html); !feito) return falhou(feito.error());
            tocadas_.acrescentar_arquivo(arquivo);
            manifesto_.favoritos.push_back({fonte.navegador, nome, fonte.quantidade});
        }
        return {};
    }

    std::expected<void, Erro> escrever_programas() {
        manifesto_.programas = programas::listar_programas();
        if (manifesto_.programas.empty()) return {};
        const auto texto =
            programas::lista_em_texto("prog-titulo", manifesto_.computador, manifesto_.programas);
        return como_erro(
            escrever_duravel(pl::juntar(pasta_, idioma::frase("arq-programas")), texto));
    }

    std::expected<void, Erro> escrever_leia_me() {
        return como_erro(escrever_duravel(pl::juntar(pasta_, idioma::frase("arq-leia-me")),
                                          pacote::escrever_leia_me(manifesto_)));
    }

    // Written under a temporary name and moved into place only once everything it names, and
    // the manifest itself, are on the device: a package that is there is complete.
    std::expected<void, Erro> escrever_manifesto() {
        auto texto = manifesto::manifesto_em_json(manifesto_);
        if (!texto) return std::unexpected(Erro::de_serializacao(pasta_, texto.error()));
        if (auto feito = tocadas_.sincronizar_todas(); !feito) return falhou(feito.error());
        const pl::Caminho parcial = pl::juntar(pasta_, manifesto::NOME_PARCIAL);
        if (auto feito = escrever_duravel(parcial, *texto); !feito) return falhou(feito.error());
        if (auto movido = pl::renomear_substituindo(parcial, pl::juntar(pasta_, manifesto::NOME));
            !movido)
            return falhou({parcial, movido.error()});
        return como_erro(sincronizar(pasta_));
    }

    PacotePronto pronto() && {
        PacotePronto resultado;
        resultado.pasta = texto_do_caminho(pasta_);
        resultado.arquivos = manifesto_.itens.size();
        for (const auto& item : manifesto_.itens) resultado.bytes += item.tamanho;
        for (const auto& f : manifesto_.favoritos) resultado.favoritos += f.quantidade;
        resultado.programas = manifesto_.programas.size();
        resultado.falhas = std::move(falhas_);
        return resultado;
    }

    Manifesto& manifesto() { return manifesto_; }

private:
    // A write of the build's own that failed, as the build's end (see erro_de_gravacao).
    std::unexpected<Erro> falhou(const NaoGravado& falha) const {
        return std::unexpected(erro_de_gravacao(falha, precisa_, pasta_));
    }

    std::expected<void, Erro> como_erro(const Escrita& feito) const {
        if (!feito) return falhou(feito.error());
        return {};
    }

    std::expected<void, Erro> copiar_todos(const std::vector<Listado>& arquivos) {
        copia::LeituraAdiantada adiantada;
        for (std::size_t i = 0; i < arquivos.size(); ++i) {
            if (parar_.load()) return std::unexpected(Erro::Cancelado{});
            adiantada.antes_de(i, arquivos.size(), [&](std::size_t k) {
                if (arquivos[k].arquivo.tamanho <= copia::LeituraAdiantada::ATE)
                    pl::ler_adiantado(arquivos[k].arquivo.caminho);
            });
            if (auto feito = copiar_um(arquivos, i); !feito) return feito;
            ++progresso_.arquivos_feitos;
        }
        return {};
    }

    std::expected<void, Erro> copiar_um(const std::vector<Listado>& arquivos, std::size_t i) {
        const auto& [categoria, arquivo] = arquivos[i];
        progresso_.atual = arquivo.relativo;
        avisar();
        const std::uint64_t antes = progresso_.bytes_feitos;
        const pl::Caminho destino = caminho_no_pacote(pasta_, categoria, arquivo.relativo);
        // A small copy is told later, with its batch; the copies are told in this order.
        auto contar = [this, &arquivos, i, destino](copia::Desfecho copia) {
            const Listado& listado = arquivos[i];
            if (cheio_) {
                // The build has ended at a copy before this one: what it still needs counts
                // this file too, which therefore does not stay.
                if (copia) (void)pl::apagar_se_for(destino, copia->identidade);
                return;
            }
            if (!copia && copia.error().causa == copia::Causa::disco_cheio) {
                cheio_ = true;
                return;
            }
            const auto& relativo = listado.arquivo.relativo;
            if (!copia) {
                falhas_.push_back({listado.categoria, relativo, copia.error().erro.texto()});
                return;
            }
            tocadas_.acrescentar_arquivo(destino);
            manifesto_.itens.push_back({listado.categoria, relativo, copia->tamanho,
                                        std::move(copia->blake3), copia->modificado});
        };
        auto feito = copiador_.copiar(
            arquivo.caminho, destino,
            [&](std::uint64_t feitos) {
                progresso_.bytes_feitos = antes + feitos;
                avisar();
            },
            contar);
        // The next file's update carries this state: none is sent after the last file.
        progresso_.bytes_feitos = antes + arquivo.tamanho;
        if (!feito) return feito;
        return fim();
    }

    // Flushes and reads back the copies still waiting; answers the end of the build when one of
    // them found the destination full.
    std::expected<void, Erro> concluir_copias() {
        copiador_.concluir();
        return fim();
    }

    // A full destination ends the build at the first copy that finds it so: every file after it
    // would fail alike. The build began only with room for everything, so something else took
    // the space meanwhile. The free space is measured once the copies after the failed one are
    // gone too.
    std::expected<void, Erro> fim() const {
        if (!cheio_) return {};
        return std::unexpected(sem_espaco(precisa_, pasta_));
    }

    void avisar() {
        if (avisar_) avisar_(progresso_);
    }

    const PastasDoPerfil& pastas_;
    pl::Caminho pasta_;
    const std::atomic<bool>& parar_;
    const AvisarProgresso& avisar_;
    Progresso progresso_;
    Manifesto manifesto_;
    std::vector<Falha> falhas_;
    PastasTocadas tocadas_;
    copia::Copiador copiador_{parar_};
    std::uint64_t precisa_;
    bool cheio_ = false;  // a copy found the destination full
};

}  // namespace

std::expected<PacotePronto, Erro> preparar_pacote(const PastasDoPerfil& pastas,
                                                  const Pedido& pedido,
                                                  const std::atomic<bool>& parar,
                                                  const AvisarProgresso& avisar_progresso) {
    if (auto valido = verificar_pedido(pastas, pedido); !valido)
        return std::unexpected(std::move(valido.error()));
    auto listagem = listar(pastas, pedido);
    if (!listagem) return std::unexpected(std::move(listagem.error()));
    const std::uint64_t precisa = espaco_necessario(pedido.destino, listagem->arquivos);
    if (auto cabe = verificar_espaco(pedido.destino, precisa); !cabe)
        return std::unexpected(std::move(cabe.error()));

    const std::string computador = perfil::nome_do_computador();
    const std::int64_t criado_em = pl::segundos_agora();
    auto pasta = criar_pasta_do_pacote(
        pedido.destino, nome_da_pasta(computador, carimbo_de_data(criado_em)), precisa);
    if (!pasta) return std::unexpected(std::move(pasta.error()));

    Construcao construcao(pastas, *pasta, parar, avisar_progresso, precisa);
    auto& manifesto = construcao.manifesto();
    manifesto.formato = manifesto::FORMATO;
    manifesto.app = nome_do_app();
    manifesto.computador = computador;
    manifesto.criado_em = criado_em;
    manifesto.ignorados = listagem->ignorados;

    auto feito = construcao.copiar(listagem->arquivos, listagem->total);
    if (feito && escolhida(pedido, Categoria::favoritos)) feito = construcao.exportar_favoritos();
    if (feito && escolhida(pedido, Categoria::programas)) feito = construcao.escrever_programas();
    if (feito) feito = construcao.escrever_leia_me();
    if (feito) feito = construcao.escrever_manifesto();
    if (!feito) return std::unexpected(std::move(feito.error()));
    return std::move(construcao).pronto();
}

}  // namespace rezudiz::pacote
