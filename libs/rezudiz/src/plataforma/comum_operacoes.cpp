// The layer's public file operations, each handed to the system's side (nativo). In test builds
// (ULVANE_FALHAS) each first asks the fault shim, which may answer in the system's place; in the
// shipped program the hooks below compile to nothing and the shim does not exist.
#include "plataforma/nativo.hpp"

#ifdef ULVANE_FALHAS
#include "plataforma/falhas.hpp"

// A fault armed for this operation and path is returned instead of calling the system.
#define FALHA_ARMADA(operacao, caminho)                                                 \
    do {                                                                                \
        if (auto falha_armada = falhas::verificar(falhas::Operacao::operacao, caminho)) \
            return std::unexpected(*falha_armada);                                      \
    } while (false)
#else
// Still an expression, so the semicolon after each use stays valid; the arguments are not
// evaluated. The test form returns from the enclosing function, so uses belong at the top of
// functions that return std::expected.
#define FALHA_ARMADA(operacao, caminho) static_cast<void>(0)
#endif

namespace rezudiz::plataforma {

namespace {

// Only a success is adjusted; an error passes through as it came. With the hook compiled out,
// caminho has no use, hence the attribute.
std::expected<Metadados, ErroSistema> ajustados([[maybe_unused]] const Caminho& caminho,
                                                std::expected<Metadados, ErroSistema> m) {
#ifdef ULVANE_FALHAS
    if (m) falhas::ajustar_metadados(caminho, *m);
#endif
    return m;
}

// A name alone, so that a rename given it stays in the file's own folder.
bool e_um_nome(CaminhoView nome) {
    const Caminho ponto(1, Unidade('.'));
    // "." and ".." hold no separator but stand for folders, so the search below would let them
    // through.
    if (nome.empty() || nome == ponto || nome == ponto + ponto) return false;
#ifdef _WIN32
    // Windows separates with both slashes. Elsewhere a backslash is a legal character in a name
    // and only "/" is refused.
    return nome.find_first_of(u"\\/") == CaminhoView::npos;
#else
    return nome.find('/') == CaminhoView::npos;
#endif
}

}  // namespace

// Each entry carries its own result for the metadata, so one unreadable entry does not fail the
// whole list.
std::expected<std::vector<Entrada>, ErroSistema> listar(const Caminho& pasta) {
    FALHA_ARMADA(listar, pasta);
    auto lista = nativo::listar(pasta);
#ifdef ULVANE_FALHAS
    if (!lista) return lista;
    for (auto& entrada : *lista) {
        Caminho completo = juntar(pasta, entrada.nome);
        // Uses the same operation and full path as metadados, so a fault armed for a file shows up
        // whether it is listed or queried alone.
        if (auto f = falhas::verificar(falhas::Operacao::metadados, completo))
            entrada.metadados = std::unexpected(*f);
        else if (entrada.metadados)
            falhas::ajustar_metadados(completo, *entrada.metadados);
    }
#endif
    return lista;
}

// Shares its fault with metadados and identidade_sem_seguir: calls to any of the three use up the
// counts of the same rule.
std::expected<Metadados, ErroSistema> metadados_sem_seguir(const Caminho& caminho) {
    FALHA_ARMADA(metadados, caminho);
    return ajustados(caminho, nativo::metadados_sem_seguir(caminho));
}

std::expected<Metadados, ErroSistema> metadados(const Caminho& caminho) {
    FALHA_ARMADA(metadados, caminho);
    return ajustados(caminho, nativo::metadados(caminho));
}

std::expected<Arquivo, ErroSistema> abrir_leitura(const Caminho& caminho) {
    FALHA_ARMADA(abrir_leitura, caminho);
    return nativo::abrir_leitura(caminho);
}

std::expected<Arquivo, ErroSistema> abrir_leitura_do_dispositivo(const Caminho& caminho) {
    FALHA_ARMADA(abrir_do_dispositivo, caminho);
    return nativo::abrir_leitura_do_dispositivo(caminho);
}

// The three ways of creating a file answer to one fault, criar, so a test need not know which of
// them the caller picks.
std::expected<Arquivo, ErroSistema> criar_novo(const Caminho& caminho) {
    FALHA_ARMADA(criar, caminho);
    return nativo::criar_novo(caminho);
}

std::expected<Arquivo, ErroSistema> criar_novo_oculto(const Caminho& caminho) {
    FALHA_ARMADA(criar, caminho);
    return nativo::criar_novo_oculto(caminho);
}

std::expected<Arquivo, ErroSistema> criar_ou_truncar(const Caminho& caminho) {
    FALHA_ARMADA(criar, caminho);
    return nativo::criar_ou_truncar(caminho);
}

std::expected<std::size_t, ErroSistema> ler(Arquivo& arquivo, std::span<std::byte> destino) {
    FALHA_ARMADA(ler, arquivo.caminho());
    auto lidos = nativo::ler(arquivo, destino);
#ifdef ULVANE_FALHAS
    // Only the bytes just read are passed on; the rest of destino holds no data from this call.
    if (lidos) falhas::ajustar_leitura(arquivo.caminho(), destino.first(*lidos));
#endif
    return lidos;
}

// The count returned can be smaller than dados.size(), in test builds on purpose, so the caller
// has to go on with the remainder.
std::expected<std::size_t, ErroSistema> escrever(Arquivo& arquivo,
                                                 std::span<const std::byte> dados) {
    FALHA_ARMADA(escrever, arquivo.caminho());
#ifdef ULVANE_FALHAS
    // Shortened before the system call, so that what reaches the file and the count returned
    // agree.
    dados = dados.first(falhas::limitar_escrita(arquivo.caminho(), dados.size()));
    // A write of nothing is the system's answer "0 bytes written", not a call.
    if (dados.empty()) return 0;
#endif
    return nativo::escrever(arquivo, dados);
}

std::expected<void, ErroSistema> descarregar(Arquivo& arquivo) {
    FALHA_ARMADA(descarregar, arquivo.caminho());
    auto feito = nativo::descarregar(arquivo);
#ifdef ULVANE_FALHAS
    // A full flush covers the whole file, hence the range from 0 to the largest value. The hook
    // runs only after a success, when the data is there to be changed.
    if (feito) falhas::depois_de_gravado(arquivo.caminho(), 0, UINT64_MAX);
#endif
    return feito;
}

std::expected<void, ErroSistema> descartar_cache(Arquivo& arquivo) {
    FALHA_ARMADA(descartar_cache, arquivo.caminho());
    return nativo::descartar_cache(arquivo);
}

std::expected<bool, ErroSistema> em_cache(Arquivo& arquivo, std::uint64_t inicio,
                                          std::uint64_t tamanho) {
    FALHA_ARMADA(em_cache, arquivo.caminho());
    return nativo::em_cache(arquivo, inicio, tamanho);
}

// The macro does not fit here: it would return each armed fault as an error, while one that means
// direct reading is unavailable has to come out as false.
std::expected<bool, ErroSistema> ler_sem_cache(Arquivo& arquivo) {
#ifdef ULVANE_FALHAS
    if (auto falha = falhas::verificar(falhas::Operacao::ler_sem_cache, arquivo.caminho())) {
        if (nativo::sem_leitura_direta(*falha)) return false;
        return std::unexpected(*falha);
    }
#endif
    return nativo::ler_sem_cache(arquivo);
}

// Answers to the same fault as abrir_leitura, so a rule armed for opening covers both.
std::expected<Arquivo, ErroSistema> abrir_leitura_sequencial(const Caminho& caminho) {
    FALHA_ARMADA(abrir_leitura, caminho);
    return nativo::abrir_leitura_sequencial(caminho);
}

// Only starts the writing, so no byte is altered here; esperar_gravacao, which reports it
// finished, does that.
std::expected<void, ErroSistema> comecar_gravacao(Arquivo& arquivo, std::uint64_t inicio,
                                                  std::uint64_t tamanho) {
    FALHA_ARMADA(comecar_gravacao, arquivo.caminho());
    return nativo::comecar_gravacao(arquivo, inicio, tamanho);
}

std::expected<void, ErroSistema> esperar_gravacao(Arquivo& arquivo, std::uint64_t inicio,
                                                  std::uint64_t tamanho) {
    FALHA_ARMADA(esperar_gravacao, arquivo.caminho());
    auto feito = nativo::esperar_gravacao(arquivo, inicio, tamanho);
#ifdef ULVANE_FALHAS
    // Reports just the range waited for. A flip armed at position 5000 does not act on a wait for
    // the first 4096 bytes, but on a later one that covers it.
    if (feito) falhas::depois_de_gravado(arquivo.caminho(), inicio, tamanho);
#endif
    return feito;
}

std::expected<void, ErroSistema> descartar_cache_do_trecho(Arquivo& arquivo, std::uint64_t inicio,
                                                           std::uint64_t tamanho) {
    FALHA_ARMADA(descartar_cache, arquivo.caminho());
    return nativo::descartar_cache_do_trecho(arquivo, inicio, tamanho);
}

// Returns one result for each file, in the order given. Files are first handed over together, and
// those that this does not settle are then flushed one by one.
std::vector<std::expected<void, ErroSistema>> descarregar_varios(
    std::span<Arquivo* const> arquivos) {
    // The entries start as successes, so a file settled by the joint flush needs no further
    // assignment.
    std::vector<std::expected<void, ErroSistema>> resultados(arquivos.size());
    std::vector<Arquivo*> pedidos;
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < arquivos.size(); ++i) {
#ifdef ULVANE_FALHAS
        if (auto f = falhas::verificar(falhas::Operacao::descarregar, arquivos[i]->caminho())) {
            resultados[i] = std::unexpected(*f);
            continue;
        }
#endif
        pedidos.push_back(arquivos[i]);
        // Faulted files are left out of pedidos, so positions shift. With three files and a fault
        // on the second, indices is 0 and 2, and the second answer belongs to resultados[2].
        indices.push_back(i);
    }
    const auto feitos = nativo::descarregar_sistemas_de_arquivos(pedidos);
    for (std::size_t k = 0; k < pedidos.size(); ++k) {
        auto& resultado = resultados[indices[k]];
        // Falls back to a flush of the single file when the joint one did not cover it; only then
        // can the system's error reach the result.
        if (!feitos[k]) resultado = nativo::descarregar(*pedidos[k]);
#ifdef ULVANE_FALHAS
        if (resultado) falhas::depois_de_gravado(pedidos[k]->caminho(), 0, UINT64_MAX);
#endif
    }
    return resultados;
}

// Reading ahead returns no result, so there is nothing a fault could replace.
void ler_adiantado(Arquivo& arquivo) { nativo::ler_adiantado(arquivo); }

void ler_adiantado(const Caminho& caminho) { nativo::ler_adiantado(caminho); }

std::expected<Metadados, ErroSistema> informacoes(Arquivo& arquivo) {
    FALHA_ARMADA(informacoes, arquivo.caminho());
    return nativo::informacoes(arquivo);
}

std::expected<void, ErroSistema> definir_modificacao(Arquivo& arquivo, Tempo quando) {
    FALHA_ARMADA(definir_modificacao, arquivo.caminho());
    return nativo::definir_modificacao(arquivo, quando);
}

// Shares the fault apagar with apagar_pasta_se_for; a rule meant for only one of them has to tell
// them apart by path.
std::expected<void, ErroSistema> apagar_se_for(const Caminho& caminho, Identidade quem) {
    FALHA_ARMADA(apagar, caminho);
    return nativo::apagar_se_for(caminho, quem);
}

std::expected<void, ErroSistema> criar_pasta(const Caminho& caminho) {
    FALHA_ARMADA(criar_pasta, caminho);
    auto feito = nativo::criar_pasta(caminho);
#ifdef ULVANE_FALHAS
    // The new name is on record until its parent goes through sincronizar_pasta or
    // sincronizar_pastas. A failed creation gives no name to record.
    if (feito) falhas::nome_dado(caminho);
#endif
    return feito;
}

// A metadata fault reaches this too. In criar_pastas the folder is then made but left out of the
// list of created ones.
std::expected<Identidade, ErroSistema> identidade_sem_seguir(const Caminho& caminho) {
    FALHA_ARMADA(metadados, caminho);
    return nativo::identidade_sem_seguir(caminho);
}

std::expected<void, ErroSistema> apagar_pasta_se_for(const Caminho& caminho, Identidade quem) {
    FALHA_ARMADA(apagar, caminho);
    return nativo::apagar_pasta_se_for(caminho, quem);
}

std::expected<void, ErroSistema> renomear_substituindo(const Caminho& de, const Caminho& para) {
    // The fault is matched against the old path alone; a rule written for the new path does not
    // fire.
    FALHA_ARMADA(renomear, de);
    return nativo::renomear_substituindo(de, para);
}

// nome is a bare name, not a path: the file stays in the folder of de. Anything else is refused
// before the system is asked, with an error that has a description but no code.
std::expected<void, ErroSistema> renomear_sem_substituir(const Caminho& de, const Caminho& nome,
                                                         Identidade quem) {
    FALHA_ARMADA(renomear, de);
    if (!e_um_nome(nome))
        return std::unexpected(ErroSistema::sem_codigo("not a file name: " + exibicao(nome)));
    auto feito = nativo::renomear_sem_substituir(de, nome, quem);
#ifdef ULVANE_FALHAS
    // Rebuilds the full new path for the record. When de has no folder part, the empty folder adds
    // no separator and the name stands alone.
    if (feito) falhas::nome_dado(juntar(pasta_mae(de).value_or(Caminho()), nome));
#endif
    return feito;
}

std::expected<void, ErroSistema> sincronizar_pasta(const Caminho& pasta) {
    FALHA_ARMADA(sincronizar_pasta, pasta);
    auto feito = nativo::sincronizar_pasta(pasta);
#ifdef ULVANE_FALHAS
    if (feito) falhas::pasta_sincronizada(pasta);
#endif
    return feito;
}

// Follows the scheme of descarregar_varios: faulted folders get their error at once, the others go
// to the system together, and indices puts each answer back in its place.
std::vector<std::expected<void, ErroSistema>> sincronizar_pastas(std::span<const Caminho> pastas) {
    std::vector<std::expected<void, ErroSistema>> resultados(pastas.size());
    std::vector<Caminho> pedidas;
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < pastas.size(); ++i) {
#ifdef ULVANE_FALHAS
        if (auto f = falhas::verificar(falhas::Operacao::sincronizar_pasta, pastas[i])) {
            resultados[i] = std::unexpected(*f);
            continue;
        }
#endif
        pedidas.push_back(pastas[i]);
        indices.push_back(i);
    }
    auto feitos = nativo::sincronizar_pastas(pedidas);
    for (std::size_t k = 0; k < pedidas.size(); ++k) {
#ifdef ULVANE_FALHAS
        // Only a folder that was really synced settles its names; after a failure they remain
        // listed as lost.
        if (feitos[k]) falhas::pasta_sincronizada(pedidas[k]);
#endif
        resultados[indices[k]] = std::move(feitos[k]);
    }
    return resultados;
}

// In test builds the order is an armed error, then a fixed amount, then the system, so a test can
// fix the space and still make one query fail.
std::expected<std::uint64_t, ErroSistema> espaco_livre(const Caminho& pasta) {
    FALHA_ARMADA(espaco_livre, pasta);
#ifdef ULVANE_FALHAS
    if (auto fixado = falhas::espaco_livre_fixado()) return *fixado;
#endif
    return nativo::espaco_livre(pasta);
}

std::expected<std::uint64_t, ErroSistema> unidade_de_alocacao(const Caminho& pasta) {
    FALHA_ARMADA(unidade_de_alocacao, pasta);
#ifdef ULVANE_FALHAS
    // A fixed size holds for every folder, since the shim keeps one value and no path with it.
    if (auto fixada = falhas::unidade_de_alocacao_fixada()) return *fixada;
#endif
    return nativo::unidade_de_alocacao(pasta);
}

std::expected<Caminho, ErroSistema> canonico(const Caminho& caminho) {
    FALHA_ARMADA(canonico, caminho);
    return nativo::canonico(caminho);
}

std::expected<std::u16string, ErroSistema> subchave(const Chave& chave, std::uint32_t indice) {
    // A registry key has no file path, so the empty one is given. It matches only rules whose
    // trecho is empty too.
    FALHA_ARMADA(subchave, {});
    return nativo::subchave(chave, indice);
}

}  // namespace rezudiz::plataforma
