# The bridge, the same in both window hosts: its protocol, without any toolkit, and its page side
# web/ponte/injetada.js (the script the page's tests load too), embedded byte for byte, never
# copied, as ${_gerado_janela}/ponte_embutida.hpp. Wants _app and _gerado_janela set.
add_custom_command(
    OUTPUT ${_gerado_janela}/ponte_embutida.hpp
    COMMAND ${CMAKE_COMMAND} -DSAIDA=${_gerado_janela}/ponte_embutida.hpp
            "-DENTRADAS=ponte_injetada=${PROJECT_SOURCE_DIR}/web/ponte/injetada.js"
            -P ${PROJECT_SOURCE_DIR}/tools/embutir/embutir.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/web/ponte/injetada.js
            ${PROJECT_SOURCE_DIR}/tools/embutir/embutir.cmake
    COMMENT "Embedding the page bridge script"
    VERBATIM)

add_library(ponte STATIC ${CMAKE_CURRENT_LIST_DIR}/ponte.cpp ${CMAKE_CURRENT_LIST_DIR}/envelope.cpp
                         ${CMAKE_CURRENT_LIST_DIR}/leitura.cpp)
target_include_directories(ponte PUBLIC ${_app}/src)
target_link_libraries(ponte PUBLIC contexto nucleo json PRIVATE texto)
