# Sanitizer builds apply to every target of the project, so the tests,
# the simulator and the benchmarks are instrumented alike.
if(OPD_SANITIZE AND OPD_TSAN)
    message(FATAL_ERROR "OPD_SANITIZE and OPD_TSAN cannot be combined")
endif()
if(OPD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(OPD_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
