# The nine engine catalogues, compiled into the program byte for byte at build time, and the
# tests of the message service that the test glob does not pick up by itself.

set(_idiomas pt-BR pt-PT en es fr de it ja ar)
set(_embutir ${PROJECT_SOURCE_DIR}/tools/embutir/embutir.cmake)
set(_gerado ${CMAKE_CURRENT_BINARY_DIR}/gerado)

set(_entradas)
set(_arquivos)
foreach(_codigo ${_idiomas})
    string(REPLACE "-" "_" _simbolo "ftl_${_codigo}")
    set(_ftl ${CMAKE_CURRENT_SOURCE_DIR}/locales/${_codigo}/rezudiz.ftl)
    list(APPEND _entradas "${_simbolo}=${_ftl}")
    list(APPEND _arquivos ${_ftl})
endforeach()

add_custom_command(
    OUTPUT ${_gerado}/rezudiz/catalogos_embutidos.hpp
    COMMAND ${CMAKE_COMMAND} -DSAIDA=${_gerado}/rezudiz/catalogos_embutidos.hpp
            "-DENTRADAS=${_entradas}" -P ${_embutir}
    DEPENDS ${_arquivos} ${_embutir}
    COMMENT "Embedding the engine catalogues"
    VERBATIM)
# A target of its own, so the generation waits for nothing that rezudiz links.
add_custom_target(rezudiz_catalogos_embutidos DEPENDS ${_gerado}/rezudiz/catalogos_embutidos.hpp)
add_dependencies(rezudiz rezudiz_catalogos_embutidos)
target_include_directories(rezudiz PRIVATE ${_gerado})

if(BUILD_TESTING)
    # The language-choice cases are shared with the page's tests: one plain JSON file, embedded
    # so that the test finds it the same way natively and under Wine.
    set(_casos ${CMAKE_CURRENT_SOURCE_DIR}/tests/dados/escolher_idioma.json)
    add_custom_command(
        OUTPUT ${_gerado}/testes/casos_embutidos.hpp
        COMMAND ${CMAKE_COMMAND} -DSAIDA=${_gerado}/testes/casos_embutidos.hpp
                "-DENTRADAS=casos_escolher_idioma=${_casos}" -P ${_embutir}
        DEPENDS ${_casos} ${_embutir}
        COMMENT "Embedding the language-choice cases"
        VERBATIM)
    add_custom_target(rezudiz_casos_embutidos DEPENDS ${_gerado}/testes/casos_embutidos.hpp)

    # The test programs are made by the glob after this file is read.
    function(_idioma_testes_embutidos)
        foreach(_alvo rezudiz_idioma_test rezudiz_catalogos_test)
            if(TARGET ${_alvo})
                add_dependencies(${_alvo} rezudiz_casos_embutidos)
                target_include_directories(${_alvo} PRIVATE ${_gerado}/testes)
            endif()
        endforeach()
    endfunction()
    cmake_language(DEFER CALL _idioma_testes_embutidos)

    ulvane_teste(rezudiz_idioma_corrida SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/idioma_corrida.cpp
                 LIBS rezudiz TSAN)
endif()
