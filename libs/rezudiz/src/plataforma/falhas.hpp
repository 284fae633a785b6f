// Fault injection for tests: disk full, read and write errors, short writes, flush failures,
// unreadable metadata, cloud-only attributes and devices that read back wrong bytes. It exists
// only in test builds (ULVANE_FALHAS): there the layer's public functions consult it before they
// reach the system, and it is inert until a test arms it. The shipped program has none of it.
#pragma once

#ifndef ULVANE_FALHAS
#error "the fault shim is compiled into test builds only (CMake option ULVANE_FALHAS)"
#endif

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "plataforma/plataforma.hpp"

namespace rezudiz::plataforma::falhas {

enum class Operacao {
    listar,
    // The system's call for each further entry of a listing (readdir, FindNextFileW), matched
    // on the folder: a listing that fails part of the way through.
    proxima_entrada,
    metadados,             // with or without following links, and each entry of a listing
    abrir_leitura,         // also abrir_leitura_sequencial
    abrir_do_dispositivo,  // abrir_leitura_do_dispositivo, the read-back's open
    criar,                 // criar_novo, criar_novo_oculto and criar_ou_truncar
    ler,
    escrever,
    descarregar,  // also each file of descarregar_varios
    comecar_gravacao,
    esperar_gravacao,
    descartar_cache,  // also descartar_cache_do_trecho
    em_cache,         // an error there: whether a drop left pages cached cannot be told
    // ler_sem_cache; an error the system gives a file system without uncached reads (EINVAL on
    // POSIX) is answered as that.
    ler_sem_cache,
    // Inside abrir_leitura_do_dispositivo on Windows, only the unbuffered open: an error that
    // says the file system does not take it gets the plain open, any other is the answer.
    abrir_sem_buffer,
    informacoes,
    definir_modificacao,
    apagar,
    criar_pasta,  // also each folder criar_pastas makes
    renomear,     // both renames, matched on the path moved from
    // Inside renomear_sem_substituir, only the system's own no-replace rename (renameat2 with
    // RENAME_NOREPLACE, FileRenameInfo through the handle): a file system that refuses it
    // (EINVAL) makes the layer take its other way.
    renomear_sem_substituir,
    sincronizar_pasta,
    espaco_livre,
    unidade_de_alocacao,
    canonico,
    subchave,  // registry enumeration; registry keys have no path, so use an empty trecho
};

struct Falha {
    Operacao operacao;
    Caminho trecho;  // fires for paths containing this; empty matches every path
    ErroSistema erro;
    unsigned pular = 0;  // matching calls let through before the first failure
    unsigned vezes = std::numeric_limits<unsigned>::max();
};

void armar(Falha falha);

// Writes to files whose path contains `trecho` take at most `maximo` bytes each; with 0 the
// write writes nothing and reports 0 bytes written. `pular` and `vezes` count writes as in Falha.
struct EscritaCurta {
    Caminho trecho;
    std::size_t maximo = 0;
    unsigned pular = 0;
    unsigned vezes = std::numeric_limits<unsigned>::max();
};

void encurtar_escrita(EscritaCurta curta);

// Entries (and metadata queries) whose path contains `trecho` get these attribute bits added,
// and the reparse tag replaced when `etiqueta` is not 0.
void acrescentar_atributos(Caminho trecho, std::uint32_t atributos, std::uint32_t etiqueta = 0);

// Reads from files whose path contains `trecho` come back with every byte inverted: a device
// that returns other bytes than were written (through abrir_leitura_do_dispositivo as well).
void corromper_leitura(Caminho trecho);

// The byte at `posicao` of the next file whose path contains `trecho` is inverted on the device
// once the copy has put it there (right after the esperar_gravacao or descarregar that covers
// it): a drive that changes a byte after it was written. Fires once.
void virar_byte_gravado(Caminho trecho, std::uint64_t posicao);

// espaco_livre answers this instead of asking the system.
void fixar_espaco_livre(std::uint64_t bytes);

// unidade_de_alocacao answers this instead of asking the system: a volume of other clusters.
void fixar_unidade_de_alocacao(std::uint64_t bytes);
// A power cut, as crash tests model one: a name given in a folder (a file renamed into it, a
// folder made in it) survives only once that folder has been synced after it. From this call
// on, the shim keeps every name given that no sincronizar_pasta of its folder has covered yet.
void registrar_nomes();

// The names a power cut now would lose: given since registrar_nomes, in that order, and not
// covered by a later successful sync of their folder.
std::vector<Caminho> nomes_perdidos_num_corte();

// Back to inert.
void desarmar();

// Arms nothing itself; disarms everything when it goes out of scope.
class Armadilha {
public:
    Armadilha() = default;
    Armadilha(const Armadilha&) = delete;
    Armadilha& operator=(const Armadilha&) = delete;
    ~Armadilha() { desarmar(); }
};

// ---- used by the layer itself

std::optional<ErroSistema> verificar(Operacao operacao, CaminhoView caminho);
// How many of `tamanho` bytes one write to this path may take.
std::size_t limitar_escrita(CaminhoView caminho, std::size_t tamanho);
void ajustar_metadados(CaminhoView caminho, Metadados& metadados);
void ajustar_leitura(CaminhoView caminho, std::span<std::byte> lidos);
// After the bytes [inicio, inicio + tamanho) of the file were made durable.
void depois_de_gravado(const Caminho& caminho, std::uint64_t inicio, std::uint64_t tamanho);
std::optional<std::uint64_t> espaco_livre_fixado();
std::optional<std::uint64_t> unidade_de_alocacao_fixada();
// After a name was given (renomear_sem_substituir, criar_pasta) or a folder synced.
void nome_dado(const Caminho& caminho);
void pasta_sincronizada(const Caminho& pasta);

}  // namespace rezudiz::plataforma::falhas
