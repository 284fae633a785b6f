# Shared build rules: warnings, sanitizers, GoogleTest for both the native and the mingw build.

add_compile_options(-Wall -Wextra -Werror)
if(WIN32)
    # Wide-char Win32 everywhere; no min/max macros.
    add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
endif()

if(ULVANE_SANITIZE)
    list(JOIN ULVANE_SANITIZE "," _ulvane_san)
    add_compile_options(-fsanitize=${_ulvane_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${_ulvane_san})
endif()

# GoogleTest: Debian's packaged library natively; for mingw, built from the sources Debian ships.
macro(ulvane_googletest)
    if(CMAKE_CROSSCOMPILING)
        set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
        # The vendored sources are not ours: no -Werror for them. They define the GTest:: aliases.
        add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
        foreach(_t gtest gtest_main gmock gmock_main)
            target_compile_options(${_t} PRIVATE -Wno-error)
        endforeach()
    else()
        find_package(GTest REQUIRED)
    endif()
endmacro()

# ulvane_teste(<name> SOURCES ... LIBS ... [LINUX_ONLY] [TSAN])
# One test executable, one CTest entry. Under the windows preset CTest runs it through Wine.
# TSAN marks a race test: the tsan preset builds and runs only those (target testes_tsan).
if(NOT TARGET testes_tsan)
    add_custom_target(testes_tsan)
endif()
function(ulvane_teste nome)
    cmake_parse_arguments(T "LINUX_ONLY;TSAN" "" "SOURCES;LIBS" ${ARGN})
    if(T_LINUX_ONLY AND WIN32)
        return()
    endif()
    add_executable(${nome} ${T_SOURCES})
    target_link_libraries(${nome} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    add_test(NAME ${nome} COMMAND ${nome})
    set_tests_properties(${nome} PROPERTIES ENVIRONMENT "WINEDEBUG=-all")
    if(T_TSAN)
        set_tests_properties(${nome} PROPERTIES LABELS tsan)
        add_dependencies(testes_tsan ${nome})
    endif()
endfunction()
