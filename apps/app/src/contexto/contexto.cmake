# The application context, included by the window host's build: the configuration, the grant
# (capabilities/main.json, embedded) and the page's files, embedded from a fresh build of web/.

find_program(ULVANE_NODE node REQUIRED)
find_program(ULVANE_NPM npm REQUIRED)
if(WIN32)
    # Debian's mingw-w64 has zlib (libz-mingw-w64-dev) and no Brotli: the Windows table is zlib.
    # Linked in: the program needs no zlib1.dll beside it.
    set(ZLIB_USE_STATIC_LIBS ON)
    find_package(ZLIB REQUIRED)
    set(_formato_da_tabela --zlib)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlidec)
    pkg_check_modules(PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
    set(_formato_da_tabela)
endif()

set(_app ${CMAKE_CURRENT_LIST_DIR}/../..)
set(_gerado ${CMAKE_CURRENT_BINARY_DIR}/gerado)
set(_embutir_pagina ${PROJECT_SOURCE_DIR}/tools/pagina/embutir_pagina.mjs)
set(_web ${PROJECT_SOURCE_DIR}/web)

# Everything the page's build reads, so that a change anywhere rebuilds the table. The engine's
# catalogues are copied into web/locales by the build itself.
file(GLOB_RECURSE _fontes_da_pagina CONFIGURE_DEPENDS
    ${_web}/src/* ${_web}/ponte/* ${_web}/locales/*/rezudiz-telas.ftl
    ${PROJECT_SOURCE_DIR}/libs/rezudiz/locales/*/rezudiz.ftl)
list(APPEND _fontes_da_pagina ${_web}/index.html ${_web}/package.json ${_web}/package-lock.json
    ${_web}/vite.config.ts ${_web}/tsconfig.json ${_web}/scripts/copiar-catalogos.mjs)

add_custom_command(
    OUTPUT ${_gerado}/pagina_do_programa.cpp
    COMMAND ${ULVANE_NPM} run --silent build
    COMMAND ${ULVANE_NODE} ${_embutir_pagina} ${PROJECT_SOURCE_DIR}/ui/dist
            ${_gerado}/pagina_do_programa.cpp pagina_do_programa ${_formato_da_tabela}
    WORKING_DIRECTORY ${_web}
    DEPENDS ${_fontes_da_pagina} ${_embutir_pagina}
    COMMENT "Building the page and embedding ui/dist"
    VERBATIM)

# The grant and the window icon, byte for byte.
add_custom_command(
    OUTPUT ${_gerado}/contexto_embutido.hpp
    COMMAND ${CMAKE_COMMAND} -DSAIDA=${_gerado}/contexto_embutido.hpp
            "-DENTRADAS=concessao_main=${_app}/capabilities/main.json;icone_128=${_app}/icons/128x128.png"
            -P ${PROJECT_SOURCE_DIR}/tools/embutir/embutir.cmake
    DEPENDS ${_app}/capabilities/main.json ${_app}/icons/128x128.png
            ${PROJECT_SOURCE_DIR}/tools/embutir/embutir.cmake
    COMMENT "Embedding the page's grant and the window icon"
    VERBATIM)

add_library(contexto STATIC
    ${CMAKE_CURRENT_LIST_DIR}/pagina_embutida.cpp
    ${CMAKE_CURRENT_LIST_DIR}/servir_pagina.cpp
    ${CMAKE_CURRENT_LIST_DIR}/permissoes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/configuracao.cpp
    ${_gerado}/contexto_embutido.hpp)
target_include_directories(contexto PUBLIC ${_app}/src PRIVATE ${_gerado})
target_link_libraries(contexto PUBLIC json nucleo PRIVATE texto)
if(WIN32)
    target_sources(contexto PRIVATE ${CMAKE_CURRENT_LIST_DIR}/descomprimir_windows.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/icone_windows.cpp)
    target_link_libraries(contexto PRIVATE ZLIB::ZLIB)
else()
    target_sources(contexto PRIVATE ${CMAKE_CURRENT_LIST_DIR}/descomprimir_brotli.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/icone_linux.cpp)
    target_link_libraries(contexto PRIVATE PkgConfig::BROTLI PkgConfig::PIXBUF)
endif()

# The real page, apart, so that the context's own tests do not wait for the page's build.
add_library(pagina_do_programa STATIC ${_gerado}/pagina_do_programa.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/partida.cpp)
target_link_libraries(pagina_do_programa PUBLIC contexto)

if(BUILD_TESTING AND NOT WIN32)
    find_package(OpenSSL REQUIRED)
    pkg_check_modules(BROTLI_ENC REQUIRED IMPORTED_TARGET libbrotlienc)
    set(_fixtura ${_app}/tests/janela/dados/pagina)
    file(GLOB_RECURSE _arquivos_da_fixtura CONFIGURE_DEPENDS ${_fixtura}/*)
    add_custom_command(
        OUTPUT ${_gerado}/pagina_de_teste.cpp
        COMMAND ${ULVANE_NODE} ${_embutir_pagina} ${_fixtura} ${_gerado}/pagina_de_teste.cpp
                pagina_de_teste
        DEPENDS ${_arquivos_da_fixtura} ${_embutir_pagina}
        COMMENT "Embedding the test page"
        VERBATIM)
    ulvane_teste(contexto_testes
        SOURCES ${_app}/tests/janela/pagina_embutida_test.cpp ${_app}/tests/janela/permissoes_test.cpp
                ${_app}/tests/janela/configuracao_test.cpp ${_gerado}/pagina_de_teste.cpp
        LIBS pagina_do_programa OpenSSL::Crypto PkgConfig::BROTLI_ENC LINUX_ONLY)
    target_compile_definitions(contexto_testes PRIVATE
        FIXTURA_DA_PAGINA="${_fixtura}" PAGINA_DO_PROGRAMA="${PROJECT_SOURCE_DIR}/ui/dist")
endif()
