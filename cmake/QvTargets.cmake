# One target per folder: the folder's *.cpp form its library, tests/*.cpp its test program.

find_package(GTest REQUIRED)

find_program(QV_CCACHE ccache)
if(QV_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE})
endif()

add_compile_options(-Wall -Wextra)
if(QV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# No test may touch the real user's folders: every test gets private settings and data roots,
# and a runtime folder of its own (Qt makes one in the temporary folder when none is set).
set(QV_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
set(QV_TEST_ENVIRONMENT
    QV_USER_SETTINGS_DIR=${QV_TEST_HOME}/user-settings
    QV_MACHINE_SETTINGS_DIR=${QV_TEST_HOME}/machine-settings
    XDG_CONFIG_HOME=${QV_TEST_HOME}/config
    XDG_DATA_HOME=${QV_TEST_HOME}/data
    XDG_RUNTIME_DIR=${QV_TEST_HOME}/runtime
    QT_QPA_PLATFORM=offscreen)
file(MAKE_DIRECTORY ${QV_TEST_HOME}/runtime)
file(CHMOD ${QV_TEST_HOME}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The suite's programs start each other from their own folder (the analyzer beside the main
# program, the transfer program's reports opened by the analyzer), as they sit once installed:
# so every program is built into this one folder, with the files that ship beside them.
set(QV_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)
# Every program at once: what `make run` builds, so the main program finds the others beside it.
add_custom_target(programs)

# qv_add_program(<name> <sources>...): one of the suite's programs, built into QV_PROGRAM_DIR.
function(qv_add_program name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QV_PROGRAM_DIR})
    add_dependencies(programs ${name})
endfunction()

# qv_add_library(<name> [DEPS <targets>...] [PUBLIC_LIBS <libs>...])
function(qv_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
endfunction()

# qv_add_tests(<library> [QT] [DBUS] [SHARDS <n>]): tests/*.cpp linked with the library and GoogleTest.
# With DBUS the program runs under dbus-run-session: a private session bus, never the user's.
# With QT the tests run inside a QApplication (offscreen) and may use Qt Test's event helpers.
# Fixtures in tests/data are reachable through the QV_TEST_DATA macro.
# CTest runs each test program whole, in one process (starting a process per test cost more
# than most tests take); a failing test is named in the program's output. SHARDS splits a long
# program into n processes (GoogleTest's sharding) that `ctest -j` runs side by side.
function(qv_add_tests library)
    cmake_parse_arguments(ARG "QT;DBUS" "SHARDS" "" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    set(test_target ${library}_tests)
    if(ARG_QT)
        add_executable(${test_target} ${sources} ${PROJECT_SOURCE_DIR}/cmake/QtTestMain.cpp)
        target_link_libraries(${test_target} PRIVATE ${library} GTest::gtest GTest::gmock Qt6::Widgets Qt6::Test)
    else()
        add_executable(${test_target} ${sources})
        target_link_libraries(${test_target} PRIVATE ${library} GTest::gtest GTest::gmock GTest::gtest_main)
    endif()
    target_link_libraries(${test_target} PRIVATE platform_testing)
    target_compile_definitions(${test_target} PRIVATE QV_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    set(command ${test_target})
    if(ARG_DBUS)
        set(command dbus-run-session -- $<TARGET_FILE:${test_target}>)
    endif()
    if(ARG_SHARDS EQUAL 1)
        add_test(NAME ${test_target} COMMAND ${command})
        set_tests_properties(${test_target} PROPERTIES ENVIRONMENT "${QV_TEST_ENVIRONMENT}")
    else()
        math(EXPR last "${ARG_SHARDS} - 1")
        foreach(index RANGE ${last})
            add_test(NAME ${test_target}/${index} COMMAND ${command})
            set_tests_properties(${test_target}/${index} PROPERTIES ENVIRONMENT
                "${QV_TEST_ENVIRONMENT};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
        endforeach()
    endif()
endfunction()
