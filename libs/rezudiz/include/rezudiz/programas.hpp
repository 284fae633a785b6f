// The programs Windows lists for uninstalling, without runtimes, updates and drivers, sorted and
// without near-duplicates; and the comparison that tells the same program in another version.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rezudiz {

struct Programa {
    std::string nome;  // trimmed, never empty
    std::string versao;
    std::string editor;

    bool operator==(const Programa&) const = default;
};

namespace programas {

// The programs of this computer, read afresh from the three Uninstall keys.
std::vector<Programa> listar_programas();

// What listar_programas does with the entries it read, in reading order: trims the names,
// drops empty and excluded names, sorts by lower-cased name (stable) and drops each program
// that is the same program as the one kept just before it.
std::vector<Programa> organizar(std::vector<Programa> lidos);

// Whether a trimmed, lower-cased name is a runtime, an update or a driver.
bool nome_excluido(std::string_view nome_minusculo);

// Lower-case words without punctuation at their ends, version numbers or architecture words,
// joined by single spaces; empty when nothing is left.
std::string nome_comparavel(std::string_view nome);

// What names are compared by: the comparison key, or, when the key is empty (a name made only
// of numbers, versions or architecture words), the trimmed lower-cased name itself, so that
// such names never all count as one program.
std::string chave_de_comparacao(std::string_view nome);

bool mesmo_programa(std::string_view a, std::string_view b);

std::set<std::string> nomes_comparaveis_instalados(const std::vector<Programa>& instalados);

// The package's programs that are not installed here, in the package's order.
std::vector<Programa> programas_a_reinstalar(const std::vector<Programa>& do_pacote,
                                             const std::vector<Programa>& instalados);

// The programs list for the user: title (with $computador), notice, an empty line, then one
// line per program; UTF-8 with CRLF line ends.
std::string lista_em_texto(std::string_view id_titulo, std::string_view computador,
                           const std::vector<Programa>& lista);

}  // namespace programas

}  // namespace rezudiz
