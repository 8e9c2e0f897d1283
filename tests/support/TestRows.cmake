# opd_test_rows: data rows of a described PXU, built by the engine's own
# row builder, for tests and benchmarks that feed readers directly.
# Included by the tests and the benchmarks, whichever comes first.
if(NOT TARGET opd_test_rows)
    add_library(opd_test_rows STATIC ${CMAKE_CURRENT_LIST_DIR}/PxuSampleRows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PxuSampleRows.h)
    target_include_directories(opd_test_rows PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(opd_test_rows PUBLIC opd_serial Qt5::Core)
endif()
