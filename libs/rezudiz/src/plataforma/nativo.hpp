// The system side of the file operations: the windows_*.cpp or posix_*.cpp files define these,
// and comum_operacoes.cpp defines the public ones of plataforma.hpp on top (through the fault
// shim in test builds). Two faults can only be armed from inside: a listing that fails part of
// the way through, and a file system that refuses the no-replace rename; the listing and the
// rename ask the shim about those calls themselves.
#pragma once

#include "plataforma/plataforma.hpp"

namespace rezudiz::plataforma::nativo {

std::expected<std::vector<Entrada>, ErroSistema> listar(const Caminho& pasta);
std::expected<Metadados, ErroSistema> metadados_sem_seguir(const Caminho& caminho);
std::expected<Metadados, ErroSistema> metadados(const Caminho& caminho);
std::expected<Arquivo, ErroSistema> abrir_leitura(const Caminho& caminho);
std::expected<Arquivo, ErroSistema> abrir_leitura_do_dispositivo(const Caminho& caminho);
std::expected<Arquivo, ErroSistema> criar_novo(const Caminho& caminho);
std::expected<Arquivo, ErroSistema> criar_novo_oculto(const Caminho& caminho);
std::expected<Arquivo, ErroSistema> criar_ou_truncar(const Caminho& caminho);
std::expected<std::size_t, ErroSistema> ler(Arquivo& arquivo, std::span<std::byte> destino);
std::expected<std::size_t, ErroSistema> escrever(Arquivo& arquivo,
                                                 std::span<const std::byte> dados);
std::expected<void, ErroSistema> descarregar(Arquivo& arquivo);
std::expected<void, ErroSistema> descartar_cache(Arquivo& arquivo);
std::expected<bool, ErroSistema> ler_sem_cache(Arquivo& arquivo);
std::expected<bool, ErroSistema> em_cache(Arquivo& arquivo, std::uint64_t inicio,
                                          std::uint64_t tamanho);
// The answer of a file system that has no reads bypassing its cache (to O_DIRECT on POSIX,
// to FILE_FLAG_NO_BUFFERING on Windows): not a failure, only what this file system is.
bool sem_leitura_direta(const ErroSistema& erro);
std::expected<Arquivo, ErroSistema> abrir_leitura_sequencial(const Caminho& caminho);
std::expected<void, ErroSistema> comecar_gravacao(Arquivo& arquivo, std::uint64_t inicio,
                                                  std::uint64_t tamanho);
std::expected<void, ErroSistema> esperar_gravacao(Arquivo& arquivo, std::uint64_t inicio,
                                                  std::uint64_t tamanho);
std::expected<void, ErroSistema> descartar_cache_do_trecho(Arquivo& arquivo, std::uint64_t inicio,
                                                           std::uint64_t tamanho);
// Flushes the file systems the files are on where the system can do that in one call (POSIX
// syncfs): true for each file so made durable; the others are left to descarregar.
std::vector<bool> descarregar_sistemas_de_arquivos(std::span<Arquivo* const> arquivos);
void ler_adiantado(Arquivo& arquivo);
void ler_adiantado(const Caminho& caminho);
#ifdef ULVANE_FALHAS
// The fault shim's drive that changes a byte: inverts the byte at `posicao` of the file through
// a handle of its own and flushes it; false when the file is shorter or cannot be opened.
bool virar_byte(const Caminho& caminho, std::uint64_t posicao);
#endif
std::expected<Metadados, ErroSistema> informacoes(Arquivo& arquivo);
std::expected<void, ErroSistema> definir_modificacao(Arquivo& arquivo, Tempo quando);
std::expected<void, ErroSistema> apagar_se_for(const Caminho& caminho, Identidade quem);
std::expected<void, ErroSistema> criar_pasta(const Caminho& caminho);
std::expected<Identidade, ErroSistema> identidade_sem_seguir(const Caminho& caminho);
std::expected<void, ErroSistema> apagar_pasta_se_for(const Caminho& caminho, Identidade quem);
std::expected<void, ErroSistema> renomear_substituindo(const Caminho& de, const Caminho& para);
std::expected<void, ErroSistema> renomear_sem_substituir(const Caminho& de, const Caminho& nome,
                                                         Identidade quem);
std::expected<void, ErroSistema> sincronizar_pasta(const Caminho& pasta);
std::vector<std::expected<void, ErroSistema>> sincronizar_pastas(std::span<const Caminho> pastas);
std::expected<std::uint64_t, ErroSistema> espaco_livre(const Caminho& pasta);
std::expected<std::uint64_t, ErroSistema> unidade_de_alocacao(const Caminho& pasta);
std::expected<Caminho, ErroSistema> canonico(const Caminho& caminho);
std::expected<std::u16string, ErroSistema> subchave(const Chave& chave, std::uint32_t indice);

}  // namespace rezudiz::plataforma::nativo
