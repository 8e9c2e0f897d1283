# opd_test_broker: a real mosquitto broker on 127.0.0.1 (BrokerFixture) and
# a recording subscriber (MqttRecorder), for the publish tests and benchmark.
# Included by the tests and the benchmarks, whichever comes first.
if(NOT TARGET opd_test_broker)
    if(NOT TARGET PkgConfig::MOSQUITTO)
        find_package(PkgConfig REQUIRED)
        pkg_check_modules(MOSQUITTO REQUIRED IMPORTED_TARGET GLOBAL libmosquitto)
    endif()
    add_library(opd_test_broker STATIC
        ${CMAKE_CURRENT_LIST_DIR}/BrokerFixture.cpp ${CMAKE_CURRENT_LIST_DIR}/BrokerFixture.h
        ${CMAKE_CURRENT_LIST_DIR}/MqttRecorder.cpp ${CMAKE_CURRENT_LIST_DIR}/MqttRecorder.h)
    target_include_directories(opd_test_broker PUBLIC ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(opd_test_broker PUBLIC Qt5::Core Qt5::Test PkgConfig::MOSQUITTO)
endif()
