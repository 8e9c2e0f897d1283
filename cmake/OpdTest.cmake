# opd_add_test(<name> SOURCES <files...> LIBS <targets...> TIMEOUT <s> [LABELS <l...>] [ARGS <test functions...>])
# Builds tests/<area>/<name>.cpp into bin/<name> and registers it with CTest,
# always on the offscreen platform and started from the source tree so a
# test that needs the tuning file or scenarios finds them. TIMEOUT is about
# three times the program's run time on a loaded machine (ctest -j6 beside
# other work), at least 30 s: a hang is caught soon, load alone fails
# nothing. Sanitizer builds run slower and get three times as long.
function(opd_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;ARGS" ${ARGN})
    if(NOT T_SOURCES)
        set(T_SOURCES ${name}.cpp)
    endif()
    if(NOT T_TIMEOUT)
        message(FATAL_ERROR "opd_add_test(${name}): TIMEOUT missing")
    endif()
    if(OPD_SANITIZE OR OPD_TSAN)
        math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OPD_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        LABELS "${T_LABELS}")
endfunction()
