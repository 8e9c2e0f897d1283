# opd_add_test(<name> SOURCES <files...> LIBS <targets...> TIMEOUT <s> [LABELS <l...>] [ARGS <test functions...>]
#              [GROUPS <group>=<function>,<function>... ...])
# Builds tests/<area>/<name>.cpp into bin/<name> and registers it with CTest,
# always on the offscreen platform and started from the source tree so a
# test that needs the tuning file or scenarios finds them. TIMEOUT is about
# three times the program's run time on a loaded machine (ctest -j6 beside
# other work), at least 30 s: a hang is caught soon, load alone fails
# nothing. Sanitizer builds run slower and get three times as long.
# The timeout is also the test's COST, so in a tree without test times the
# long programs start first instead of ending the run.
# GROUPS splits a long program into ctest entries run side by side: each
# <name>_<group> runs the functions listed for it (TIMEOUT applies to each),
# <name> runs every other function, also those added later. <name>_ENTRIES
# names every entry, for properties set after the call.
function(opd_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS;ARGS;GROUPS" ${ARGN})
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
    if(T_GROUPS AND T_ARGS)
        message(FATAL_ERROR "opd_add_test(${name}): GROUPS and ARGS exclude each other")
    endif()
    set(entries ${name})
    set(listed)
    foreach(group ${T_GROUPS})
        string(REPLACE "=" ";" group_fields "${group}")
        list(GET group_fields 0 part_name)
        list(GET group_fields 1 part_functions)
        string(REPLACE "," ";" part_functions "${part_functions}")
        add_test(NAME ${name}_${part_name} COMMAND ${name} ${part_functions})
        list(APPEND entries ${name}_${part_name})
        list(APPEND listed ${part_functions})
    endforeach()
    if(T_GROUPS)
        add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/run_other_functions.sh
                 $<TARGET_FILE:${name}> ${listed})
    else()
        add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
    endif()
    set(${name}_ENTRIES ${entries} PARENT_SCOPE)
    set_tests_properties(${entries} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        COST ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OPD_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        LABELS "${T_LABELS}")
endfunction()
