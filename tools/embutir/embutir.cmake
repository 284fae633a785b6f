# Turns files into C++ byte strings at build time, byte for byte (CR, NUL and invisible
# characters survive, which raw string literals would not guarantee).
#
#   cmake -DSAIDA=<header.hpp> -DENTRADAS=<name=file;name=file;...> -P embutir.cmake
#
# The header defines, in namespace `embutidos`, one `inline constexpr char <name>[]` per file;
# the file's size is sizeof(<name>) - 1 (the literal's own terminating NUL).

if(NOT SAIDA OR NOT ENTRADAS)
    message(FATAL_ERROR "embutir: SAIDA and ENTRADAS are required")
endif()

set(_texto "// Generated at build time by tools/embutir; do not edit.\n#pragma once\n\nnamespace embutidos {\n")
foreach(_entrada IN LISTS ENTRADAS)
    string(FIND "${_entrada}" "=" _igual)
    if(_igual LESS 1)
        message(FATAL_ERROR "embutir: expected name=file, got '${_entrada}'")
    endif()
    string(SUBSTRING "${_entrada}" 0 ${_igual} _nome)
    math(EXPR _inicio "${_igual} + 1")
    string(SUBSTRING "${_entrada}" ${_inicio} -1 _arquivo)
    file(READ "${_arquivo}" _hex HEX)
    # Every byte as a two-digit \x escape, eight to a literal piece; the pieces are
    # joined by the compiler, and no escape can swallow the digit that follows it.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" _escapes "${_hex}")
    string(REGEX REPLACE "((\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f])(\\\\x[0-9a-f][0-9a-f]))"
           "\\1\"\n    \"" _escapes "${_escapes}")
    get_filename_component(_pasta "${_arquivo}" DIRECTORY)
    get_filename_component(_pasta "${_pasta}" NAME)
    get_filename_component(_base "${_arquivo}" NAME)
    string(APPEND _texto "\n// ${_pasta}/${_base}\ninline constexpr char ${_nome}[] =\n    \"${_escapes}\";\n")
endforeach()
string(APPEND _texto "\n}  // namespace embutidos\n")

# Rewrite only on change, so dependants rebuild only when a file really changed.
if(EXISTS "${SAIDA}")
    file(READ "${SAIDA}" _antigo)
    if(_antigo STREQUAL _texto)
        return()
    endif()
endif()
file(WRITE "${SAIDA}" "${_texto}")
