#include "rezudiz/receber.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "texto/unicode.hpp"

#include "copia_interno.hpp"
#include "plataforma/plataforma.hpp"
#include "receber_interno.hpp"
#include "rezudiz/idioma.hpp"
#include "rezudiz/manifesto.hpp"
#include "rezudiz/programas.hpp"

namespace rezudiz::receber {

namespace pl = plataforma;

namespace {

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

// The names that copies still waiting for their batch are to take. Until its batch is flushed
// and read back, such a copy is only a temporary file, which a decision does not see: a decision
// that could meet one of those names (the same name, or a marked name made from it) waits for
// the batch first, so that two items never reach for one name and a copy not yet verified is
// never taken for a file already here. Names are compared as a case-insensitive file system
// compares them, letters of any script without regard to case; at worst a batch is concluded
// sooner than it had to be.
class NomesEsperados {
public:
    // The key of `alvo`, to hand back to retirar once its copy is told.
    std::string acrescentar(const pl::Caminho& alvo) {
        std::string chave = chave_de(alvo);
        nomes_.insert(chave);
        return chave;
    }

    void retirar(const std::string& chave) {
        if (auto achado = nomes_.find(chave); achado != nomes_.end()) nomes_.erase(achado);
    }

    // Whether one of the names is `destino` or a marked name of it: in its folder, its stem
    // followed by nothing, by an extension or by a mark in parentheses.
    bool algum_para(const pl::Caminho& destino) const {
        if (nomes_.empty()) return false;
        const std::string prefixo = chave_de(sem_extensao(destino));
        for (auto nome = nomes_.lower_bound(prefixo);
             nome != nomes_.end() && nome->starts_with(prefixo); ++nome) {
            const std::string_view resto = std::string_view(*nome).substr(prefixo.size());
            if (resto.find_first_of("/\\") != std::string_view::npos) continue;  // deeper down
            if (resto.empty() || resto.starts_with('.') || resto.starts_with(" (")) return true;
        }
        return false;
    }

private:
    // The whole path in lower case. A final sigma is folded into the medial one: which of the
    // two a name's sigma becomes depends on what follows it, and the stem is followed by less.
    static std::string chave_de(const pl::Caminho& caminho) {
        std::string chave = texto::minusculas(pl::exibicao(caminho));
        for (auto i = chave.find("\xCF\x82"); i != std::string::npos; i = chave.find("\xCF\x82", i))
            chave[i + 1] = '\x83';
        return chave;
    }

    // The path with the extension of its last name taken off, as marked names are made.
    static pl::Caminho sem_extensao(const pl::Caminho& caminho) {
        const pl::Caminho nome = pl::nome_final(caminho);
        const auto ponto = nome.rfind(pl::Unidade('.'));
        if (ponto == pl::Caminho::npos || ponto == 0 || !caminho.ends_with(nome)) return caminho;
        return caminho.substr(0, caminho.size() - nome.size() + ponto);
    }

    std::multiset<std::string> nomes_;
};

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
            progresso_.bytes_total = interno::somar(progresso_.bytes_total, item.tamanho);
        auto feito = percorrer_itens();
        // The copies written before a cancel are finished and take their names: what was copied
        // before a cancel stays. Only the file being written when it came is gone.
        if (!feito && feito.error().tipo() == Erro::Tipo::cancelado) (void)concluir_copias();
        if (!feito) return feito;
        // The last batch is flushed and read back, and named, before the receive goes on.
        return concluir_copias();
    }

    // Each bookmark file goes in under a free name; the manifest holds no digest for them.
    std::expected<void, Erro> receber_favoritos() {
        if (manifesto_.favoritos.empty()) return {};
        auto pasta = perfil::pasta_de_destino(pastas_, Categoria::favoritos);
        if (!pasta) return {};
        nos_favoritos_ = true;
        // Made here, so that it goes again if no file arrives in it; a failure to make it is
        // each copy's own, told as the copy tells it.
        (void)nomes_.criar(*pasta);
        for (atual_ = 0; atual_ < manifesto_.favoritos.size(); ++atual_) {
            if (parar_.load()) return std::unexpected(Erro::Cancelado{});
            const auto& nome = manifesto_.favoritos[atual_].arquivo;
            const pl::Caminho origem = origem_do_favorito(nome);
            if (!caminho_seguro(nome) || nome.find('/') != std::string::npos ||
                !origens_.aceita(origem)) {
                contar_falha(Categoria::favoritos, nome, idioma::frase("falha-caminho-recusado"));
                continue;
            }
            const pl::Caminho proprio = pl::juntar(*pasta, pl::de_utf8(nome));
            NomeLivre livre(proprio);
            pl::Caminho alvo = livre.primeiro();
            auto copia = interno::copiar_ao_lado(origem, alvo, parar_, {});
            if (!copia) {
                if (copia.error().erro.tipo() == Erro::Tipo::cancelado)
                    return std::unexpected(std::move(copia.error().erro));
                if (anotar_fim(copia.error(), alvo, atual_)) return fim();
                contar_falha(Categoria::favoritos, nome, copia.error().erro.texto());
                continue;
            }
            auto posto = copia->arquivo.dar_nome(alvo);
            while (!posto && posto.error().ja_existe() && livre.outra_tentativa()) {
                alvo = livre.seguinte();
                posto = copia->arquivo.dar_nome(alvo);
            }
            if (!posto) {
                contar_falha(Categoria::favoritos, nome,
                             Erro::de_gravacao(alvo, posto.error()).texto());
                continue;
            }
            nomes_.nome_dado(alvo);
            Desfecho chegou{Categoria::favoritos, nome};
            chegou.alvo = std::move(alvo);
            chegou.favorito = true;
            desfechos_.push_back(std::move(chegou));
        }
        assentar();
        return {};
    }

    void listar_programas() {
        recebimento_.programas_faltando =
            programas::programas_a_reinstalar(manifesto_.programas, programas::listar_programas());
    }

    void escrever_relatorio() {
        if (!nomes_.criar(pastas_.documentos)) return;
        const auto idioma = idioma::idioma_atual();
        const auto nome = idioma::traduzir(
            idioma, "arq-relatorio", {{"quando", pacote::carimbo_de_data(pl::segundos_agora())}});
        NomeLivre livre(pl::juntar(pastas_.documentos, nome));
        pl::Caminho caminho = livre.primeiro();
        const std::string texto = interno::texto_do_relatorio(manifesto_, recebimento_);
        auto gravado = interno::gravar_ao_lado(caminho, texto);
        while (!gravado && gravado.error().ja_existe() && livre.outra_tentativa()) {
            caminho = livre.seguinte();
            gravado = interno::gravar_ao_lado(caminho, texto);
        }
        if (!gravado) return;
        nomes_.nome_dado(caminho);
        nomes_.sincronizar();
        if (!nomes_.falha_do_nome(caminho)) recebimento_.relatorio = pl::exibicao(caminho);
    }

    // Before the receive returns, whatever way it ends: every name it gave is durable, and the
    // folders it made and left empty (every copy into them failed) are gone.
    void terminar() {
        assentar();
        nomes_.apagar_as_vazias();
    }

    Recebimento resultado() && { return std::move(recebimento_); }

private:
    // The name a bookmark file or the report takes: its own when nothing has it, otherwise the
    // first free marked name; and, when the name proves taken as it is given (by something this
    // system does not show, such as a link whose target is missing under Wine, or by a file made
    // meanwhile), the next free one.
    class NomeLivre {
    public:
        explicit NomeLivre(pl::Caminho proprio) : proprio_(std::move(proprio)) {}

        pl::Caminho primeiro() {
            if (!interno::nome_tomado(proprio_)) return proprio_;
            marcado_ = true;
            return interno::nome_livre_desde(proprio_, n_);
        }

        // Whether another name may still be tried. Names taken unseen are few; a system that
        // says every name is taken is not asked forever.
        bool outra_tentativa() { return tentativas_++ < 8; }

        pl::Caminho seguinte() {
            if (marcado_) ++n_;
            marcado_ = true;
            return interno::nome_livre_desde(proprio_, n_);
        }

    private:
        pl::Caminho proprio_;
        std::uint32_t n_ = 1;
        bool marcado_ = false;
        unsigned tentativas_ = 0;
    };

    // A small package file a few items ahead is asked of the device while this one is copied.
    void pedir_ao_dispositivo(const Item& item) {
        if (item.tamanho == 0 || item.tamanho > copia::LeituraAdiantada::ATE ||
            !caminho_seguro(item.relativo))
            return;
        pl::ler_adiantado(pacote::caminho_no_pacote(pacote_, item.categoria, item.relativo));
    }

    std::expected<void, Erro> percorrer_itens() {
        const auto& itens = manifesto_.itens;
        copia::LeituraAdiantada adiantada;
        for (atual_ = 0; atual_ < itens.size(); ++atual_) {
            if (parar_.load()) return std::unexpected(Erro::Cancelado{});
            adiantada.antes_de(atual_, itens.size(),
                               [&](std::size_t k) { pedir_ao_dispositivo(itens[k]); });
            const std::uint64_t antes = progresso_.bytes_feitos;
            auto avanco = receber_item(itens[atual_], antes);
            if (!avanco) return std::unexpected(std::move(avanco.error()));
            ++progresso_.arquivos_feitos;
            progresso_.bytes_feitos = interno::somar(antes, *avanco);
        }
        return {};
    }

    // Handles one item; answers how far bytes_feitos moves past it. A copy is told later, with
    // its batch, still in manifest order; the errors are those that end the whole receive.
    std::expected<std::uint64_t, Erro> receber_item(const Item& item, std::uint64_t antes) {
        progresso_.atual = item.relativo;
        avisar();
        auto destino = interno::destino_aceito(pastas_, item);
        if (!destino) {
            if (auto feito = falhar_em_ordem(item, idioma::frase("falha-caminho-recusado")); !feito)
                return std::unexpected(std::move(feito.error()));
            return 0;
        }
        if (esperados_.algum_para(*destino)) {
            if (auto feito = concluir_copias(); !feito)
                return std::unexpected(std::move(feito.error()));
        }
        auto acao = interno::decidir(*destino, item.tamanho, item.blake3, buffer_.bytes(), parar_);
        if (!acao) {
            if (acao.error().tipo() == Erro::Tipo::cancelado)
                return std::unexpected(std::move(acao.error()));
            if (auto feito = falhar_em_ordem(item, acao.error().texto()); !feito)
                return std::unexpected(std::move(feito.error()));
            return 0;
        }
        if (acao->tipo == Acao::Tipo::ja_existe) {
            ++recebimento_.iguais;
            return item.tamanho;
        }
        pl::Caminho alvo = *destino;
        std::optional<std::string> novo_nome;
        if (acao->tipo == Acao::Tipo::outro_nome) {
            alvo = pl::juntar(pl::pasta_mae(*destino).value_or(pl::Caminho()),
                              pl::de_utf8(acao->nome));
            novo_nome = acao->nome;
        }
        if (auto feito = copiar(item, alvo, antes, std::move(novo_nome)); !feito)
            return std::unexpected(std::move(feito.error()));
        return item.tamanho;
    }

    // The verified copy, under a hidden temporary name beside `alvo`. Once its batch is flushed
    // and read back, the manifest has its word on the package file: only a copy of the file the
    // manifest describes takes the name of `alvo`; any other goes, by its identity.
    std::expected<void, Erro> copiar(const Item& item, const pl::Caminho& alvo, std::uint64_t antes,
                                     std::optional<std::string> novo_nome) {
        const pl::Caminho origem =
            pacote::caminho_no_pacote(pacote_, item.categoria, item.relativo);
        if (!origens_.aceita(origem))
            return falhar_em_ordem(item, idioma::frase("falha-caminho-recusado"));
        if (auto feitas = criar_pastas_de(alvo); !feitas) {
            // Told after the copies still waiting, as the copy's own failure would be.
            if (auto feito = concluir_copias(); !feito) return feito;
            if (!anotar_fim(feitas.error(), alvo, atual_))
                falhar(item.categoria, item.relativo, feitas.error().erro.texto());
            return fim();
        }
        pl::Caminho temporario = interno::temporario_ao_lado(alvo);
        auto chegou = [this, &item, indice = atual_, alvo, temporario,
                       chave = esperados_.acrescentar(alvo),
                       novo_nome = std::move(novo_nome)](copia::Desfecho copia) {
            esperados_.retirar(chave);
            if (!copia) {
                if (!terminou() && !anotar_fim(copia.error(), alvo, indice))
                    contar_falha(
                        item.categoria, item.relativo,
                        interno::no_nome_do_arquivo(std::move(copia.error().erro), temporario, alvo)
                            .texto());
                return;
            }
            // Removed on the way out unless it takes its name.
            interno::Temporario arquivo(temporario, copia->identidade);
            // Once the receive has ended, the copies after the one that ended it go too.
            if (terminou()) return;
            if (copia->blake3 != item.blake3) {
                contar_falha(item.categoria, item.relativo, idioma::frase("falha-danificado"));
                return;
            }
            if (auto posto = arquivo.dar_nome(alvo); !posto) {
                contar_falha(item.categoria, item.relativo,
                             Erro::de_gravacao(alvo, posto.error()).texto());
                return;
            }
            nomes_.nome_dado(alvo);
            Desfecho recebido{item.categoria, item.relativo};
            recebido.alvo = alvo;
            recebido.bytes = copia->tamanho;
            recebido.novo_nome = novo_nome;
            desfechos_.push_back(std::move(recebido));
        };
        auto feito = copiador_.copiar(
            origem, temporario,
            [&](std::uint64_t feitos) {
                progresso_.bytes_feitos = interno::somar(antes, feitos);
                avisar();
            },
            std::move(chegou));
        assentar();
        if (!feito) return feito;
        return fim();
    }

    // The folders up to `alvo`'s, those missing made here; a failure as a copy's would be.
    std::expected<void, copia::FalhaDaCopia> criar_pastas_de(const pl::Caminho& alvo) {
        auto mae = pl::pasta_mae(alvo);
        if (!mae) return {};
        auto feitas = nomes_.criar(*mae);
        if (feitas) return {};
        using copia::Causa;
        return std::unexpected(
            copia::FalhaDaCopia{Erro::de_gravacao(*mae, feitas.error()),
                                feitas.error().disco_cheio() ? Causa::disco_cheio : Causa::outra});
    }

    // Flushes, reads back and names the copies still waiting; answers the end of the receive
    // when one of them found it.
    std::expected<void, Erro> concluir_copias() {
        copiador_.concluir();
        assentar();
        return fim();
    }

    // What the copies that ended come to, once the folders of the names they gave are synced:
    // a file counts as received only when its name is durable. In the order they ended, which
    // is manifest order.
    void assentar() {
        nomes_.sincronizar();
        for (auto& d : std::exchange(desfechos_, {})) {
            if (!d.motivo) {
                if (auto falha = nomes_.falha_do_nome(d.alvo))
                    d.motivo = Erro::de_gravacao(d.alvo, *falha).texto();
            }
            if (d.motivo) {
                falhar(d.categoria, d.relativo, std::move(*d.motivo));
            } else if (d.favorito) {
                recebimento_.favoritos.push_back(pl::exibicao(d.alvo));
            } else {
                ++recebimento_.copiados;
                recebimento_.bytes = interno::somar(recebimento_.bytes, d.bytes);
                if (d.novo_nome) recebimento_.renomeados.push_back({d.relativo, *d.novo_nome});
            }
        }
    }

    // A failure of a copy that ended, told in its turn among the others.
    void contar_falha(Categoria categoria, const std::string& relativo, std::string motivo) {
        Desfecho falhou{categoria, relativo};
        falhou.motivo = std::move(motivo);
        desfechos_.push_back(std::move(falhou));
    }

    // A failure known at once comes after those of the copies still waiting for their batch.
    std::expected<void, Erro> falhar_em_ordem(const Item& item, std::string motivo) {
        if (auto feito = concluir_copias(); !feito) return feito;
        falhar(item.categoria, item.relativo, std::move(motivo));
        return {};
    }

    // Whether a failed copy ends the whole receive, noting with what: the package gone (its
    // drive pulled, its share dropped), which every further file would fail on too; or the
    // destination full, where every further file would fail as well. `desde` is the item, or
    // the bookmark file, that failed. Any other failure is the one file's.
    bool anotar_fim(const copia::FalhaDaCopia& falha, const pl::Caminho& alvo, std::size_t desde) {
        using copia::Causa;
        if (falha.causa == Causa::origem && !pacote_presente()) {
            sumiu_ = true;
            return true;
        }
        if (falha.causa == Causa::disco_cheio) {
            cheio_ = Cheio{desde, alvo};
            return true;
        }
        return false;
    }

    bool terminou() const { return sumiu_ || cheio_.has_value(); }

    // The error that ends the receive, if a copy found one. The free space is measured now,
    // once every copy after the failed one is gone as well.
    std::expected<void, Erro> fim() const {
        if (sumiu_) return std::unexpected(Erro::NaoExiste{pl::exibicao(pacote_)});
        if (cheio_)
            return std::unexpected(
                Erro::SemEspaco{bytes_que_faltam(cheio_->desde), espaco_livre_perto(cheio_->alvo)});
        return {};
    }

    // The package is still there while its folder and its manifest are: then a package file that
    // is missing or unreadable is only that file's failure.
    bool pacote_presente() const {
        auto pasta = pl::metadados(pacote_);
        return pasta && pasta->e_pasta() &&
               pl::metadados(pl::juntar(pacote_, manifesto::NOME)).has_value();
    }

    // What the rest of the receive would still write, the failed file included: the manifest's
    // sizes of the items from it on that have a place here (those written in its batch after it
    // are removed, not kept), or, once the items are done, the sizes of the bookmark files from
    // it on.
    std::uint64_t bytes_que_faltam(std::size_t desde) const {
        std::uint64_t total = 0;
        if (!nos_favoritos_) {
            for (std::size_t i = desde; i < manifesto_.itens.size(); ++i)
                if (interno::destino_aceito(pastas_, manifesto_.itens[i]))
                    total = interno::somar(total, manifesto_.itens[i].tamanho);
            return total;
        }
        for (std::size_t i = desde; i < manifesto_.favoritos.size(); ++i)
            if (auto m = pl::metadados(origem_do_favorito(manifesto_.favoritos[i].arquivo)))
                total = interno::somar(total, m->tamanho);
        return total;
    }

    // The free space where `alvo` was to go: of its folder, or of the nearest folder above it
    // that exists. 0 when the system will not say.
    static std::uint64_t espaco_livre_perto(const pl::Caminho& alvo) {
        for (auto pasta = pl::pasta_mae(alvo); pasta; pasta = pl::pasta_mae(*pasta))
            if (auto livre = pl::espaco_livre(*pasta)) return *livre;
        return 0;
    }

    pl::Caminho origem_do_favorito(std::string_view nome) const {
        return pl::juntar(pl::juntar(pacote_, "favoritos"), pl::de_utf8(nome));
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
    bool nos_favoritos_ = false;  // past the items, at the bookmark files
    std::size_t atual_ = 0;       // the item, or the bookmark file, being handled
    // Each copy of an item is made hidden under a temporary name, and named once verified.
    copia::Copiador copiador_{parar_, copia::Criacao::oculta};
    NomesEsperados esperados_;
    // The folders this receive gave names in, and those it made.
    interno::PastasDaRecepcao nomes_;
    // A copy that ended, waiting for the sync of the folder its name was given in.
    struct Desfecho {
        Desfecho(Categoria c, std::string r) : categoria(c), relativo(std::move(r)) {}
        Categoria categoria;
        std::string relativo;
        std::optional<std::string> motivo;  // why it failed
        pl::Caminho alvo;                   // the name it took
        std::uint64_t bytes = 0;
        std::optional<std::string> novo_nome;
        bool favorito = false;  // a bookmark file
    };
    std::vector<Desfecho> desfechos_;
    // What ended the receive: the package gone, or the destination full from an item on.
    struct Cheio {
        std::size_t desde;
        pl::Caminho alvo;
    };
    bool sumiu_ = false;
    std::optional<Cheio> cheio_;
};

}  // namespace

std::expected<Recebimento, Erro> receber_pacote(const pl::Caminho& pacote,
                                                const PastasDoPerfil& pastas,
                                                const std::atomic<bool>& parar,
                                                const AvisarProgresso& avisar_progresso) {
    auto manifesto = manifesto::ler_pacote(pacote);
    if (!manifesto) return std::unexpected(std::move(manifesto.error()));
    Recepcao recepcao(pacote, pastas, *manifesto, parar, avisar_progresso);
    auto feito = recepcao.receber_itens();
    if (feito) feito = recepcao.receber_favoritos();
    if (feito) {
        recepcao.listar_programas();
        recepcao.escrever_relatorio();
    }
    recepcao.terminar();
    if (!feito) return std::unexpected(std::move(feito.error()));
    return std::move(recepcao).resultado();
}

}  // namespace rezudiz::receber
