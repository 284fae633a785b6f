// The verified copy: every file of a move is written under create-only-if-free, hashed as it
// is written, made durable and read back from the device before it counts as copied.
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>

#include "blake3/blake3.hpp"
#include "copia_interno.hpp"
#include "plataforma/plataforma.hpp"
#include "rezudiz/idioma.hpp"

namespace rezudiz::copia {

namespace pl = plataforma;
using pacote::PEDACO;

namespace {

// The last-write time in whole seconds since 1970; none before 1970 or when it cannot be read.
std::optional<std::int64_t> segundos_de_modificacao(
    const std::expected<pl::Metadados, pl::ErroSistema>& info) {
    if (!info || !info->modificado || *info->modificado < pl::TEMPO_1970) return std::nullopt;
    return (*info->modificado - pl::TEMPO_1970) / pl::TICKS_POR_SEGUNDO;
}

// Reads the open file to its end through `buffer`, checking `parar` before every read; each
// chunk is hashed and then handed to `com_o_pedaco` (the copy writes it there).
template <typename ComOPedaco>
std::expected<std::string, Erro> ler_com_hash(pl::Arquivo& arquivo, const pl::Caminho& caminho,
                                              std::span<std::byte> buffer,
                                              const std::atomic<bool>& parar,
                                              ComOPedaco&& com_o_pedaco) {
    blake3::Hasher hasher;
    while (true) {
        if (parar.load()) return std::unexpected(Erro::Cancelado{});
        auto lidos = pl::ler(arquivo, buffer);
        if (!lidos) return std::unexpected(Erro::de_leitura(caminho, lidos.error()));
        if (*lidos == 0) return hasher.finalizar_hex();
        const auto pedaco = buffer.first(*lidos);
        hasher.atualizar(pedaco);
        if (auto feito = com_o_pedaco(pedaco); !feito) return std::unexpected(feito.error());
    }
}

std::expected<std::string, Erro> hash_do_aberto(pl::Arquivo& arquivo, const pl::Caminho& caminho,
                                                std::span<std::byte> buffer,
                                                const std::atomic<bool>& parar) {
    return ler_com_hash(arquivo, caminho, buffer, parar,
                        [](std::span<const std::byte>) -> std::expected<void, Erro> { return {}; });
}

// The file a copy created, known by its identity: on a failure it is deleted only while its name
// still leads to it, so a file someone else put there in the meantime is never touched.
class Criado {
public:
    Criado(pl::Arquivo arquivo, pl::Identidade identidade)
        : arquivo_(std::move(arquivo)), identidade_(identidade) {}
    Criado(const Criado&) = delete;
    Criado& operator=(const Criado&) = delete;
    ~Criado() {
        if (!aceito_) {
            (void)pl::fechar(arquivo_);
            (void)pl::apagar_se_for(caminho_, identidade_);
        }
    }

    pl::Arquivo& arquivo() { return arquivo_; }
    const pl::Identidade& identidade() const { return identidade_; }
    void aceitar() { aceito_ = true; }

private:
    pl::Arquivo arquivo_;
    pl::Caminho caminho_ = arquivo_.caminho();
    pl::Identidade identidade_;
    bool aceito_ = false;
};

Erro nao_confere(const pl::Caminho& destino) {
    return Erro::Gravacao{pacote::texto_do_caminho(destino), idioma::frase("erro-nao-confere")};
}

// A failure to make or write the destination: its volume may be full.
FalhaDaCopia falha_de_gravacao(const pl::Caminho& caminho, const pl::ErroSistema& erro) {
    return {Erro::de_gravacao(caminho, erro),
            erro.disco_cheio() ? Causa::disco_cheio : Causa::outra};
}

// Why the reading of the source into the copy stopped. The only reads there are the source's;
// `cheio` says whether a step that wrote found the destination full.
FalhaDaCopia falha_da_transferencia(Erro erro, bool cheio) {
    const Causa causa = erro.tipo() == Erro::Tipo::leitura ? Causa::origem
                        : cheio                            ? Causa::disco_cheio
                                                           : Causa::outra;
    return {std::move(erro), causa};
}

// A step of the writing that failed: the error it is told as, noting a full destination.
std::expected<void, Erro> falhou_ao_gravar(const pl::Caminho& destino, const pl::ErroSistema& erro,
                                           bool& cheio) {
    cheio = erro.disco_cheio();
    return std::unexpected(Erro::de_gravacao(destino, erro));
}

// One chunk written whole into the copy and counted, and the caller told how far it is.
std::expected<void, Erro> gravar_pedaco(pl::Arquivo& alvo, const pl::Caminho& destino,
                                        std::span<const std::byte> pedaco, Copia& copia,
                                        const AvisarBytes& avisar_bytes, bool& cheio) {
    if (auto gravado = pacote::gravar_tudo(alvo, pedaco); !gravado)
        return falhou_ao_gravar(destino, gravado.error(), cheio);
    copia.tamanho += pedaco.size();
    if (avisar_bytes) avisar_bytes(copia.tamanho);
    return {};
}

constexpr std::uint64_t PAGINA = pl::BufferDeCopia::ALINHAMENTO;

std::uint64_t inicio_da_pagina(std::uint64_t posicao) { return posicao / PAGINA * PAGINA; }

// Opens the copy again by its name for the read-back: the name must still lead to the file this
// copy wrote.
std::expected<pl::Arquivo, Erro> abrir_releitura(const pl::Caminho& destino,
                                                 const pl::Identidade& criado) {
    auto copia = pl::abrir_leitura_do_dispositivo(destino);
    if (!copia) return std::unexpected(Erro::de_leitura(destino, copia.error()));
    auto quem = pl::identidade(*copia);
    if (!quem) return std::unexpected(Erro::de_leitura(destino, quem.error()));
    if (*quem != criado) return std::unexpected(nao_confere(destino));
    return std::move(*copia);
}

// Whether the drop of the copy's pages left some of them cached: a drop only attempts it. A
// cache that cannot be asked counts as holding them.
bool ainda_em_cache(pl::Arquivo& releitura, std::uint64_t inicio, std::uint64_t tamanho) {
    return pl::em_cache(releitura, inicio, tamanho).value_or(true);
}

// For a copy whose cached pages could not be dropped: its read-back bypasses the cache from
// here on, the read position being where such reads may start (a multiple of the chunk). A file
// system that has no such reads has nothing but its cache to be read from, and is read so.
std::expected<void, Erro> reler_sem_cache(pl::Arquivo& releitura, const pl::Caminho& destino) {
    if (auto direto = pl::ler_sem_cache(releitura); !direto)
        return std::unexpected(Erro::de_leitura(destino, direto.error()));
    return {};
}

// Whole seconds only: the copy never carries the fraction of its source's time.
void dar_o_tempo(pl::Arquivo& arquivo, const Copia& copia) {
    if (copia.modificado)
        (void)pl::definir_modificacao(arquivo,
                                      *copia.modificado * pl::TICKS_POR_SEGUNDO + pl::TEMPO_1970);
}

// What the writing tells the read-back of a large copy: how far the file is written, with its
// write-back started, and whether it is whole and flushed. Either side may give up.
class Andamento {
public:
    struct Estado {
        std::uint64_t escrito = 0;
        bool inteiro = false;
        bool desistiu = false;
    };

    void avancar(std::uint64_t escrito, bool inteiro) {
        {
            std::lock_guard trava(trava_);
            estado_.escrito = escrito;
            estado_.inteiro = inteiro;
        }
        mudou_.notify_all();
    }

    void desistir() {
        {
            std::lock_guard trava(trava_);
            estado_.desistiu = true;
        }
        mudou_.notify_all();
    }

    // The writing waits while it is too far ahead of the read-back (the dirty pages one copy
    // holds).
    Estado esperar_releitura(std::uint64_t escrito) {
        std::unique_lock trava(trava_);
        mudou_.wait(trava,
                    [&] { return estado_.desistiu || escrito < relido_ + Copiador::ADIANTE; });
        return estado_;
    }

    // The read-back waits for more than `conhecido` bytes, or for the end.
    Estado esperar_escrita(std::uint64_t conhecido, std::uint64_t relido) {
        std::unique_lock trava(trava_);
        relido_ = relido;
        mudou_.notify_all();
        mudou_.wait(trava, [&] {
            return estado_.desistiu || estado_.inteiro || estado_.escrito > conhecido;
        });
        return estado_;
    }

private:
    std::mutex trava_;
    std::condition_variable mudou_;
    Estado estado_;
    std::uint64_t relido_ = 0;
};

// Makes the read-back give up when it goes out of scope, on every way out.
class Desistencia {
public:
    explicit Desistencia(Andamento& andamento) : andamento_(andamento) {}
    Desistencia(const Desistencia&) = delete;
    Desistencia& operator=(const Desistencia&) = delete;
    ~Desistencia() { andamento_.desistir(); }

private:
    Andamento& andamento_;
};

// The read-back of a large copy, on its own thread: each stretch, once on the device, leaves
// the cache and is read back from the device into one sequential hash of the whole file.
std::expected<std::string, FalhaDaCopia> reler_acompanhando(
    pl::Arquivo& alvo, pl::Arquivo& releitura, const pl::Caminho& destino,
    std::span<std::byte> buffer, const std::atomic<bool>& parar, Andamento& andamento) {
    auto falha = [](Erro erro) { return std::unexpected(FalhaDaCopia{std::move(erro)}); };
    blake3::Hasher hasher;
    std::uint64_t no_dispositivo = 0;
    std::uint64_t relido = 0;
    bool direto = false;
    while (true) {
        const auto estado = andamento.esperar_escrita(no_dispositivo, relido);
        if (estado.desistiu) return falha(Erro::Cancelado{});
        if (estado.escrito > no_dispositivo) {
            // A whole file was flushed by its writer; a stretch is waited for here.
            if (!estado.inteiro) {
                auto gravado =
                    pl::esperar_gravacao(alvo, no_dispositivo, estado.escrito - no_dispositivo);
                if (!gravado) return std::unexpected(falha_de_gravacao(destino, gravado.error()));
            }
            // From the page where the last stretch ended: its first part was on the device
            // already, so the whole page is clean now and can go. A whole file goes to the end
            // of its last page, which a partial one would leave cached. Pages that cannot go are
            // read past from then on.
            const std::uint64_t desde = inicio_da_pagina(no_dispositivo);
            const std::uint64_t ate =
                estado.inteiro ? inicio_da_pagina(estado.escrito + PAGINA - 1) : estado.escrito;
            if (!direto && (!pl::descartar_cache_do_trecho(releitura, desde, ate - desde) ||
                            ainda_em_cache(releitura, desde, ate - desde))) {
                if (auto feito = reler_sem_cache(releitura, destino); !feito)
                    return falha(std::move(feito.error()));
                direto = true;
            }
            no_dispositivo = estado.escrito;
        }
        // Whole chunks only, so that every read starts where an unbuffered read may, until the
        // file is whole; then to its end.
        while (estado.inteiro || relido + buffer.size() <= no_dispositivo) {
            if (parar.load()) return falha(Erro::Cancelado{});
            auto lidos = pl::ler(releitura, buffer);
            if (!lidos) return falha(Erro::de_leitura(destino, lidos.error()));
            if (*lidos == 0) {
                if (estado.inteiro) return hasher.finalizar_hex();
                return falha(nao_confere(destino));  // shorter than was written
            }
            hasher.atualizar(buffer.first(*lidos));
            relido += *lidos;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Copiador

// A small copy written and waiting for its batch's flush and read-back, or one that already
// failed and waits only to be told in its turn.
struct Copiador::Pendente {
    pl::Caminho destino;
    std::optional<Criado> criado;
    Copia copia;
    std::optional<FalhaDaCopia> erro;
    AoConcluir ao_concluir;
    std::expected<pl::Arquivo, Erro> releitura = pl::Arquivo();
};

Copiador::Copiador(const std::atomic<bool>& parar, Criacao criacao)
    : parar_(parar), criacao_(criacao), buffer_(PEDACO) {}

Copiador::~Copiador() = default;

void Copiador::esperar(std::unique_ptr<Pendente> pendente) {
    bytes_do_lote_ += pendente->copia.tamanho;
    lote_.push_back(std::move(pendente));
}

namespace {

std::expected<pl::Arquivo, pl::ErroSistema> criar_alvo(const pl::Caminho& destino,
                                                       Criacao criacao) {
    return criacao == Criacao::oculta ? pl::criar_novo_oculto(destino) : pl::criar_novo(destino);
}

}  // namespace

std::expected<void, Erro> Copiador::copiar(const pl::Caminho& origem, const pl::Caminho& destino,
                                           const AvisarBytes& avisar_bytes,
                                           AoConcluir ao_concluir) {
    auto pendente = std::make_unique<Pendente>();
    pendente->destino = destino;
    pendente->ao_concluir = std::move(ao_concluir);
    auto falhar = [&](FalhaDaCopia falha) -> std::expected<void, Erro> {
        if (falha.erro.tipo() == Erro::Tipo::cancelado) {
            // Only the copy being written goes; the ones written before it are finished.
            pendente.reset();
            concluir();
            return std::unexpected(std::move(falha.erro));
        }
        const bool com_causa = falha.causa != Causa::outra;
        pendente->criado.reset();  // a failed copy leaves no file
        pendente->erro = std::move(falha);
        esperar(std::move(pendente));
        if (com_causa || lote_.size() >= ARQUIVOS_POR_LOTE) concluir();
        return {};
    };

    // The source first: a source that is gone (its drive pulled) leaves no folder made for it.
    auto fonte = pl::abrir_leitura_sequencial(origem);
    if (!fonte) return falhar({Erro::de_leitura(origem, fonte.error()), Causa::origem});
    if (auto mae = pl::pasta_mae(destino)) {
        if (auto feito = pl::criar_pastas(*mae); !feito)
            return falhar(falha_de_gravacao(*mae, feito.error()));
    }
    auto info = pl::informacoes(*fonte);
    pendente->copia.modificado = segundos_de_modificacao(info);
    if (info && info->tamanho >= GRANDE) {
        // Whatever waits is told first, in its turn.
        concluir();
        return copiar_grande(*fonte, origem, destino, std::move(pendente->copia), avisar_bytes,
                             pendente->ao_concluir);
    }

    auto alvo = criar_alvo(destino, criacao_);
    if (!alvo) return falhar(falha_de_gravacao(destino, alvo.error()));
    auto identidade = pl::identidade(*alvo);
    // Without its identity the new file could not be told from one that later takes its name,
    // so it is not written to at all.
    if (!identidade) return falhar(falha_de_gravacao(destino, identidade.error()));
    pendente->criado.emplace(std::move(*alvo), *identidade);
    auto& criado = *pendente->criado;
    auto& copia = pendente->copia;

    bool cheio = false;
    auto gravar = [&](std::span<const std::byte> pedaco) {
        return gravar_pedaco(criado.arquivo(), destino, pedaco, copia, avisar_bytes, cheio);
    };
    auto hash = ler_com_hash(*fonte, origem, buffer_.bytes(), parar_, gravar);
    if (!hash) return falhar(falha_da_transferencia(std::move(hash.error()), cheio));
    copia.blake3 = std::move(*hash);
    // The device starts on it now, while the next files are read and written.
    if (auto iniciado = pl::comecar_gravacao(criado.arquivo(), 0, copia.tamanho); !iniciado)
        return falhar(falha_de_gravacao(destino, iniciado.error()));
    esperar(std::move(pendente));
    if (lote_.size() >= ARQUIVOS_POR_LOTE || bytes_do_lote_ >= BYTES_POR_LOTE) concluir();
    return {};
}

void Copiador::concluir() {
    auto lote = std::exchange(lote_, {});
    bytes_do_lote_ = 0;

    // One flush for the whole batch.
    std::vector<pl::Arquivo*> alvos;
    std::vector<Pendente*> escritos;
    for (auto& p : lote) {
        if (p->erro) continue;
        alvos.push_back(&p->criado->arquivo());
        escritos.push_back(p.get());
    }
    const auto duraveis = pl::descarregar_varios(alvos);
    for (std::size_t i = 0; i < escritos.size(); ++i) {
        auto& p = *escritos[i];
        if (!duraveis[i]) {
            p.erro = falha_de_gravacao(p.destino, duraveis[i].error());
            continue;
        }
        auto& arquivo = p.criado->arquivo();
        dar_o_tempo(arquivo, p.copia);
        const bool descartado = pl::descartar_cache(arquivo).has_value();
        if (auto fechado = pl::fechar(arquivo); !fechado) {
            p.erro = falha_de_gravacao(p.destino, fechado.error());
            continue;
        }
        p.releitura = abrir_releitura(p.destino, p.criado->identidade());
        if (!p.releitura) continue;
        if (!descartado || ainda_em_cache(*p.releitura, 0, p.copia.tamanho)) {
            // Its pages stayed in the cache: this one is read past them.
            if (auto direto = reler_sem_cache(*p.releitura, p.destino); !direto)
                p.releitura = std::unexpected(std::move(direto.error()));
            continue;
        }
        // Every file of the batch is asked of the device at once.
        pl::ler_adiantado(*p.releitura);
    }

    // A batch is finished even when a cancel comes meanwhile: these copies were written before
    // it, and what was copied before a cancel stays. A batch is small, so this is quick.
    static const std::atomic<bool> nunca{false};
    for (auto& p : lote) {
        if (!p->erro && !p->releitura) p->erro = FalhaDaCopia{std::move(p->releitura.error())};
        if (!p->erro) {
            auto relido = hash_do_aberto(*p->releitura, p->destino, buffer_.bytes(), nunca);
            if (!relido)
                p->erro = FalhaDaCopia{std::move(relido.error())};
            else if (*relido != p->copia.blake3)
                p->erro = FalhaDaCopia{nao_confere(p->destino)};
        }
        p->releitura = pl::Arquivo();
        if (p->erro) {
            p->criado.reset();  // closed and removed before its failure is told
            if (p->ao_concluir) p->ao_concluir(std::unexpected(std::move(*p->erro)));
            continue;
        }
        p->criado->aceitar();
        p->copia.identidade = p->criado->identidade();
        if (p->ao_concluir) p->ao_concluir(std::move(p->copia));
    }
}

// A large file: the read-back follows the writing on a second thread, a stretch behind, so that
// reading the source, writing the copy and reading it back keep the device busy together.
std::expected<void, Erro> Copiador::copiar_grande(pl::Arquivo& fonte, const pl::Caminho& origem,
                                                  const pl::Caminho& destino, Copia copia,
                                                  const AvisarBytes& avisar_bytes,
                                                  const AoConcluir& ao_concluir) {
    auto contar = [&](std::expected<void, FalhaDaCopia> resultado) -> std::expected<void, Erro> {
        if (!resultado && resultado.error().erro.tipo() == Erro::Tipo::cancelado)
            return std::unexpected(std::move(resultado.error().erro));
        if (!resultado && ao_concluir) ao_concluir(std::unexpected(std::move(resultado.error())));
        if (resultado && ao_concluir) ao_concluir(std::move(copia));
        return {};
    };

    auto alvo = criar_alvo(destino, criacao_);
    if (!alvo) return contar(std::unexpected(falha_de_gravacao(destino, alvo.error())));
    auto identidade = pl::identidade(*alvo);
    if (!identidade) return contar(std::unexpected(falha_de_gravacao(destino, identidade.error())));
    Criado criado(std::move(*alvo), *identidade);
    auto releitura = abrir_releitura(destino, *identidade);
    if (!releitura) return contar(std::unexpected(FalhaDaCopia{std::move(releitura.error())}));
    if (!buffer_da_releitura_) buffer_da_releitura_.emplace(PEDACO);

    Andamento andamento;
    std::expected<std::string, FalhaDaCopia> relido =
        std::unexpected(FalhaDaCopia{Erro::Cancelado{}});
    std::exception_ptr excecao_da_releitura;
    std::jthread releitor([&] {
        try {
            relido = reler_acompanhando(criado.arquivo(), *releitura, destino,
                                        buffer_da_releitura_->bytes(), parar_, andamento);
        } catch (...) {
            excecao_da_releitura = std::current_exception();
        }
        if (!relido) andamento.desistir();
    });
    // Should the writing end in an exception (the caller's progress callback, memory), the
    // read-back gives up before its thread is joined, and the copy is removed as a failed one.
    const Desistencia desistencia(andamento);
    std::uint64_t iniciado = 0;
    bool cheio = false;
    auto gravar = [&](std::span<const std::byte> pedaco) -> std::expected<void, Erro> {
        if (auto feito =
                gravar_pedaco(criado.arquivo(), destino, pedaco, copia, avisar_bytes, cheio);
            !feito)
            return feito;
        // Stretches end on a page, so that each page leaves the cache only once it is whole.
        const std::uint64_t ate = inicio_da_pagina(copia.tamanho);
        if (ate < iniciado + TRECHO) return {};
        if (auto feito = pl::comecar_gravacao(criado.arquivo(), iniciado, ate - iniciado); !feito)
            return falhou_ao_gravar(destino, feito.error(), cheio);
        iniciado = ate;
        if (andamento.esperar_releitura(ate).desistiu) return std::unexpected(Erro::Cancelado{});
        andamento.avancar(ate, false);
        return {};
    };
    auto escrito = ler_com_hash(fonte, origem, buffer_.bytes(), parar_, gravar);
    std::expected<void, FalhaDaCopia> feito;
    if (!escrito) {
        feito = std::unexpected(falha_da_transferencia(std::move(escrito.error()), cheio));
    } else if (auto duravel = pl::descarregar(criado.arquivo()); !duravel) {
        feito = std::unexpected(falha_de_gravacao(destino, duravel.error()));
    } else {
        dar_o_tempo(criado.arquivo(), copia);
        andamento.avancar(copia.tamanho, true);
    }
    if (!feito) andamento.desistir();
    releitor.join();
    if (excecao_da_releitura) std::rethrow_exception(excecao_da_releitura);
    // A writer that stopped because the read-back failed tells the read-back's failure.
    const bool so_parou =
        !feito && feito.error().erro.tipo() == Erro::Tipo::cancelado && !parar_.load();
    if (!relido && (feito || so_parou)) feito = std::unexpected(std::move(relido.error()));
    if (feito) {
        if (auto fechado = pl::fechar(criado.arquivo()); !fechado)
            feito = std::unexpected(falha_de_gravacao(destino, fechado.error()));
    }
    // The name must still lead to this copy when it is accepted.
    if (feito) {
        auto ainda = abrir_releitura(destino, *identidade);
        if (!ainda) feito = std::unexpected(FalhaDaCopia{std::move(ainda.error())});
    }
    if (feito && *relido != *escrito) feito = std::unexpected(FalhaDaCopia{nao_confere(destino)});
    if (!feito) return contar(std::move(feito));
    copia.blake3 = std::move(*escrito);
    copia.identidade = *identidade;
    criado.aceitar();
    return contar({});
}

std::expected<Copia, FalhaDaCopia> copiar_conferindo(const pl::Caminho& origem,
                                                     const pl::Caminho& destino,
                                                     const std::atomic<bool>& parar,
                                                     const AvisarBytes& avisar_bytes,
                                                     Criacao criacao) {
    std::optional<Desfecho> desfecho;
    Copiador copiador(parar, criacao);
    auto feito = copiador.copiar(origem, destino, avisar_bytes,
                                 [&](Desfecho d) { desfecho = std::move(d); });
    if (!feito) return std::unexpected(FalhaDaCopia{std::move(feito.error())});
    copiador.concluir();
    return std::move(*desfecho);
}

}  // namespace rezudiz::copia

namespace rezudiz::pacote {

namespace pl = plataforma;

std::expected<void, pl::ErroSistema> gravar_tudo(pl::Arquivo& arquivo,
                                                 std::span<const std::byte> dados) {
    while (!dados.empty()) {
        auto escritos = pl::escrever(arquivo, dados);
        if (!escritos) {
            if (escritos.error().interrompido()) continue;
            return std::unexpected(escritos.error());
        }
        if (*escritos == 0)
            return std::unexpected(pl::ErroSistema::sem_codigo("failed to write whole buffer"));
        dados = dados.subspan(std::min(*escritos, dados.size()));
    }
    return {};
}

std::expected<std::string, Erro> hash_do_arquivo(const pl::Caminho& caminho,
                                                 const std::atomic<bool>& parar) {
    pl::BufferDeCopia buffer(PEDACO);
    return hash_do_arquivo(caminho, buffer.bytes(), parar);
}

std::expected<std::string, Erro> hash_do_arquivo(const pl::Caminho& caminho,
                                                 std::span<std::byte> buffer,
                                                 const std::atomic<bool>& parar) {
    auto arquivo = pl::abrir_leitura(caminho);
    if (!arquivo) return std::unexpected(Erro::de_leitura(caminho, arquivo.error()));
    return copia::hash_do_aberto(*arquivo, caminho, buffer, parar);
}

std::expected<Copia, Erro> copiar_conferindo(const pl::Caminho& origem, const pl::Caminho& destino,
                                             const std::atomic<bool>& parar,
                                             const AvisarBytes& avisar_bytes) {
    auto copia =
        copia::copiar_conferindo(origem, destino, parar, avisar_bytes, copia::Criacao::visivel);
    if (!copia) return std::unexpected(std::move(copia.error().erro));
    return std::move(*copia);
}

}  // namespace rezudiz::pacote
