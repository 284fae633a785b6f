#include "rezudiz/receber.hpp"

#include <cstdint>
#include <optional>
#include <set>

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
            progresso_.bytes_total = interno::somar(progresso_.bytes_total, item.tamanho);
        const auto& itens = manifesto_.itens;
        pacote::LeituraAdiantada adiantada;
        for (std::size_t i = 0; i < itens.size(); ++i) {
            if (parar_.load()) return std::unexpected(Erro::Cancelado{});
            adiantada.antes_de(i, itens.size(),
                               [&](std::size_t k) { pedir_ao_dispositivo(itens[k]); });
            const std::uint64_t antes = progresso_.bytes_feitos;
            auto avanco = receber_item(itens[i], antes);
            if (!avanco) return std::unexpected(std::move(avanco.error()));
            ++progresso_.arquivos_feitos;
            progresso_.bytes_feitos = interno::somar(antes, *avanco);
        }
        // The last batch of copies is flushed and read back before the receive goes on.
        copiador_.concluir();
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
        const std::string texto = interno::texto_do_relatorio(manifesto_, recebimento_);
        if (gravar_novo(caminho, texto)) recebimento_.relatorio = pl::exibicao(caminho);
    }

    Recebimento resultado() && { return std::move(recebimento_); }

private:
    // A small package file a few items ahead is asked of the device while this one is copied.
    void pedir_ao_dispositivo(const Item& item) {
        if (item.tamanho == 0 || item.tamanho > pacote::LeituraAdiantada::ATE ||
            !caminho_seguro(item.relativo))
            return;
        pl::ler_adiantado(pacote::caminho_no_pacote(pacote_, item.categoria, item.relativo));
    }

    // Copies still waiting for their batch are concluded before a decision they could change:
    // one to the same name, or to a marked name made from it.
    void concluir_copias_em(const pl::Caminho& destino) {
        auto pasta = pl::pasta_mae(destino);
        if (!pasta) return;
        pl::Caminho base = pl::nome_final(destino);
        const auto ponto = base.rfind(pl::Unidade('.'));
        if (ponto != pl::Caminho::npos && ponto > 0) base.resize(ponto);
        if (copiador_.pendente(*pasta, base)) copiador_.concluir();
    }

    // Handles one item; answers how far bytes_feitos moves past it.
    std::expected<std::uint64_t, Erro> receber_item(const Item& item, std::uint64_t antes) {
        progresso_.atual = item.relativo;
        avisar();
        auto destino = interno::destino_aceito(pastas_, item);
        if (!destino) {
            falhar_em_ordem(item.categoria, item.relativo, idioma::frase("falha-caminho-recusado"));
            return 0;
        }
        concluir_copias_em(*destino);
        auto acao = interno::decidir(*destino, item.tamanho, item.blake3, buffer_.bytes(), parar_);
        if (!acao) {
            if (acao.error().tipo() == Erro::Tipo::cancelado)
                return std::unexpected(std::move(acao.error()));
            falhar_em_ordem(item.categoria, item.relativo, acao.error().texto());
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
        std::optional<std::string> novo_nome;
        if (acao->tipo == Acao::Tipo::outro_nome) novo_nome = acao->nome;
        if (auto feito = copiar(item, alvo, antes, std::move(novo_nome)); !feito)
            return std::unexpected(std::move(feito.error()));
        return item.tamanho;
    }

    // The verified copy, then the manifest's word on the package file: a copy of a damaged
    // file does not stay. It is removed by the identity of the file this copy created, so that
    // whatever took its name since is left alone. A small copy is told later, with its batch,
    // still in manifest order; only a cancel is an error.
    std::expected<void, Erro> copiar(const Item& item, const pl::Caminho& alvo, std::uint64_t antes,
                                     std::optional<std::string> novo_nome) {
        const pl::Caminho origem =
            pacote::caminho_no_pacote(pacote_, item.categoria, item.relativo);
        if (!origens_.aceita(origem)) {
            falhar_em_ordem(item.categoria, item.relativo, idioma::frase("falha-caminho-recusado"));
            return {};
        }
        auto chegou = [this, &item, alvo,
                       novo_nome = std::move(novo_nome)](std::expected<Copia, Erro> copia) {
            if (!copia) {
                falhar(item.categoria, item.relativo, copia.error().texto());
                return;
            }
            if (copia->blake3 != item.blake3) {
                (void)pl::apagar_se_for(alvo, copia->identidade);
                falhar(item.categoria, item.relativo, idioma::frase("falha-danificado"));
                return;
            }
            ++recebimento_.copiados;
            recebimento_.bytes = interno::somar(recebimento_.bytes, copia->tamanho);
            if (novo_nome) recebimento_.renomeados.push_back({item.relativo, *novo_nome});
        };
        return copiador_.copiar(
            origem, alvo,
            [&](std::uint64_t feitos) {
                progresso_.bytes_feitos = interno::somar(antes, feitos);
                avisar();
            },
            std::move(chegou));
    }

    void falhar(Categoria categoria, const std::string& relativo, std::string motivo) {
        recebimento_.falhas.push_back({categoria, relativo, std::move(motivo)});
    }

    // A failure known at once comes after those of the copies still waiting for their batch.
    void falhar_em_ordem(Categoria categoria, const std::string& relativo, std::string motivo) {
        copiador_.concluir();
        falhar(categoria, relativo, std::move(motivo));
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
    pacote::Copiador copiador_{parar_};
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

}  // namespace rezudiz::receber
