# One target per folder: the folder's *.cpp form its library, tests/*.cpp its test program.

find_package(GTest REQUIRED)
include(GoogleTest)

find_program(QV_CCACHE ccache)
if(QV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE})
endif()

add_compile_options(-Wall -Wextra)
if(QV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# No test may touch the real user's folders: every test gets private settings and data roots.
set(QV_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
set(QV_TEST_ENVIRONMENT
    QV_USER_SETTINGS_DIR=${QV_TEST_HOME}/user-settings
    QV_MACHINE_SETTINGS_DIR=${QV_TEST_HOME}/machine-settings
    XDG_CONFIG_HOME=${QV_TEST_HOME}/config
    XDG_DATA_HOME=${QV_TEST_HOME}/data
    QT_QPA_PLATFORM=offscreen)

# qv_add_library(<name> [DEPS <targets>...] [PUBLIC_LIBS <libs>...])
function(qv_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
endfunction()

# qv_add_tests(<library> [QT]): tests/*.cpp linked with the library and GoogleTest.
# With QT the tests run inside a QApplication (offscreen) and may use Qt Test's event helpers.
# Fixtures in tests/data are reachable through the QV_TEST_DATA macro.
function(qv_add_tests library)
    cmake_parse_arguments(ARG "QT" "" "" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    set(test_target ${library}_tests)
    if(ARG_QT)
        add_executable(${test_target} ${sources} ${PROJECT_SOURCE_DIR}/cmake/QtTestMain.cpp)
        target_link_libraries(${test_target} PRIVATE ${library} GTest::gtest GTest::gmock Qt6::Widgets Qt6::Test)
    else()
        add_executable(${test_target} ${sources})
        target_link_libraries(${test_target} PRIVATE ${library} GTest::gtest GTest::gmock GTest::gtest_main)
    endif()
    target_compile_definitions(${test_target} PRIVATE
        QV_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        QV_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    file(MAKE_DIRECTORY ${QV_TEST_HOME})
    gtest_discover_tests(${test_target}
        PROPERTIES ENVIRONMENT "${QV_TEST_ENVIRONMENT}"
        DISCOVERY_TIMEOUT 60)
endfunction()
