# One target per folder: the folder's *.cpp form its library, tests/*.cpp its test program.

find_package(GTest REQUIRED)

# A launcher given on the command line comes first (scripts/build-cost times each step through one).
find_program(QV_CCACHE ccache)
if(QV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${QV_CCACHE})
endif()

# mold links the test programs several times faster than the default linker; install-deps brings it.
find_program(QV_MOLD mold)
if(QV_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra)
# Optimising std::string's inline copies, GCC 12 reports overlaps of impossible sizes (GCC bug
# 105329): the builds without the sanitizers (the optimised ones) leave that warning out, only
# with that compiler (and so does scripts/check-alone's compile of a source as such a build).
if(NOT QV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
endif()
# The test build: one build of the whole tree under the sanitizers, without debug information (the
# sanitizers name functions all the same), compiled by Clang (`make test`; TEST_COMPILER names
# another). Clang builds the tree under both sanitizers in about three fifths of GCC's processor
# time with the code under test unoptimised, where GCC unoptimised saved only a tenth on its -Og;
# the few libraries every test runs through many times are optimised all the same
# (qv_optimised_in_tests). Under GCC the code under test keeps -Og.
if(QV_SANITIZE)
    # A warning fails the tree every change is tested in, so none lands unseen in a long build log.
    add_compile_options(-Werror -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Og)
    endif()
endif()

# qv_optimised_in_tests(<target>): a library that tests run through so often that unoptimised it
# set the pace of whole test programs (the password hash's 600,000 rounds, six times as long
# unoptimised under the sanitizers; the settings' look-ups, five times), compiled with -O1 in the
# test build as well.
function(qv_optimised_in_tests target)
    if(QV_SANITIZE)
        target_compile_options(${target} PRIVATE -O1)
    endif()
endfunction()

# qv_test_code(<target>): the test programs' own code runs under AddressSanitizer alone, and
# unoptimised. The code they test keeps both sanitizers. On the assertion macros that fill test
# code the undefined-behaviour checks nearly doubled the compile time of a test program and found
# nothing there; optimising them took a third to a half of what remained, for tests that spend
# their time in the code they test. For the same reason, under GCC its memory checks are calls
# into the sanitizer's runtime rather than inline code: they check the same accesses, and a test
# batch compiles in about a tenth less time (under Clang the same choice saved nothing).
function(qv_test_code target)
    if(QV_SANITIZE)
        target_compile_options(${target} PRIVATE -fno-sanitize=undefined -O0)
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE --param=asan-instrumentation-with-call-threshold=0)
        endif()
    endif()
endfunction()

# The tests' temporary files (their databases, archives and work folders) lie in memory where the
# machine has room for them: every commit of a test database syncs its journal and file, and on a
# disk those syncs took a fifth of the whole test run, a test spending more time waiting for them
# than computing. The files are written, synced, renamed and locked the same in memory. Empty: the
# system's temporary folder.
set(QV_TEST_TEMP_DIR "" CACHE PATH "Temporary folder of the tests (empty: /dev/shm where it has 2 GB free)")
if(NOT QV_TEST_TEMP_DIR AND IS_DIRECTORY /dev/shm)
    execute_process(COMMAND df -Pk /dev/shm OUTPUT_VARIABLE shm_space RESULT_VARIABLE shm_failed ERROR_QUIET)
    if(NOT shm_failed AND shm_space MATCHES "\n[^ ]+ +[0-9]+ +[0-9]+ +([0-9]+)")
        if(CMAKE_MATCH_1 GREATER_EQUAL 2097152)
            set(QV_TEST_TEMP_DIR /dev/shm)
        endif()
    endif()
endif()

# No test may touch the real user's folders, nor another test's: every CTest test gets a home of
# its own (settings and data roots, and a runtime folder, which Qt makes in the temporary folder
# when none is set). Tests run side by side, and a setting one of them saves must never reach
# another while it runs.
# qv_set_test_environment(<test> [VAR=value...]): the test's environment, its home made afresh.
function(qv_set_test_environment test)
    string(REPLACE "/" "-" folder "${test}")
    set(home ${CMAKE_BINARY_DIR}/test-home/${folder})
    file(REMOVE_RECURSE ${home})
    file(MAKE_DIRECTORY ${home}/runtime)
    file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(environment
        HOME=${home}
        QV_USER_SETTINGS_DIR=${home}/user-settings
        QV_MACHINE_SETTINGS_DIR=${home}/machine-settings
        XDG_CONFIG_HOME=${home}/config
        XDG_DATA_HOME=${home}/data
        XDG_CACHE_HOME=${home}/cache
        XDG_RUNTIME_DIR=${home}/runtime
        QT_QPA_PLATFORM=offscreen)
    if(QV_TEST_TEMP_DIR)
        list(APPEND environment TMPDIR=${QV_TEST_TEMP_DIR})
    endif()
    # A freed block waits in AddressSanitizer's quarantine before it is handed out again, so a use
    # after free is caught. 16 MB of it instead of the default 256 MB still catches a use soon
    # after the free, and a test process touches far fewer fresh pages (measured on two test
    # programs: under half the page faults and peak memory, a tenth less processor time).
    if(QV_SANITIZE)
        list(APPEND environment
            ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16
            LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt
            UBSAN_OPTIONS=print_stacktrace=1)
    endif()
    list(APPEND environment ${ARGN})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# qv_test_on_desk_screen(<test>): the test's windows open on a desk's 1280x800 screen instead of
# the offscreen default of 800x600, for the windows that open as wide as their lists where the
# screen has room.
function(qv_test_on_desk_screen test)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                 QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/platform/uitesting/desk-screen.json)
endfunction()

# The suite's programs start each other from their own folder (the analyzer beside the main
# program, the transfer program's reports opened by the analyzer), as they sit once installed:
# so every program is built into this one folder, with the files that ship beside them.
set(QV_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)
# Every program at once: what `make run` builds, so the main program finds the others beside it.
add_custom_target(programs)

# qv_batched_sources(<target> <sources>...): adds a target's own sources. With QV_UNITY they are
# compiled in batches of at most QV_UNITY_BATCH_SIZE (0: the whole target in one), each batch one
# generated file of include lines, so the headers every file includes (the standard library, Qt,
# GoogleTest) are parsed once a batch instead of once a file. The include lines name each source
# relative to the source root (an include directory of every target): the generated files read the
# same in every clone of the tree, and the compiler cache serves them all. They are rewritten only
# when their lines change, so a build stays incremental.
# The sources stay in the target as header-only files: AUTOMOC still scans them and their headers,
# and a source including its own "X.moc" finds it in a batch as well.
function(qv_batched_sources target)
    set(sources)
    foreach(source IN LISTS ARGN)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
        list(APPEND sources ${source})
    endforeach()
    list(LENGTH sources count)
    if(NOT QV_UNITY OR count LESS 2)
        target_sources(${target} PRIVATE ${sources})
        return()
    endif()
    set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${sources})
    # Batches of nearly equal size: 17 files make two batches of 9 and 8, not one of 16 and one of 1.
    set(batches 1)
    if(QV_UNITY_BATCH_SIZE GREATER 0)
        math(EXPR batches "(${count} + ${QV_UNITY_BATCH_SIZE} - 1) / ${QV_UNITY_BATCH_SIZE}")
    endif()
    math(EXPR last "${batches} - 1")
    foreach(batch RANGE ${last})
        math(EXPR first "${batch} * ${count} / ${batches}")
        math(EXPR end "(${batch} + 1) * ${count} / ${batches}")
        set(content "// Generated by qv_batched_sources: batch ${batch} of the sources of ${target}.\n")
        while(first LESS end)
            list(GET sources ${first} source)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
            if(relative MATCHES "^\\.\\./")
                message(FATAL_ERROR "${target}: ${source} lies outside the source tree and cannot be batched")
            endif()
            string(APPEND content "#include \"${relative}\"\n")
            math(EXPR first "${first} + 1")
        endwhile()
        set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/batch-${batch}.cpp)
        file(CONFIGURE OUTPUT ${generated} CONTENT "${content}" @ONLY)
        # Only include lines: nothing for moc to find.
        set_source_files_properties(${generated} PROPERTIES SKIP_AUTOGEN ON)
        target_sources(${target} PRIVATE ${generated})
    endforeach()
endfunction()

# qv_add_program(<name> <sources>...): one of the suite's programs, built into QV_PROGRAM_DIR.
function(qv_add_program name)
    add_executable(${name})
    qv_batched_sources(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QV_PROGRAM_DIR})
    add_dependencies(programs ${name})
endfunction()

# qv_add_library(<name> [DEPS <targets>...] [PUBLIC_LIBS <libs>...])
function(qv_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC)
    qv_batched_sources(${name} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
endfunction()

# qv_test_paths(<test program> <NAME> <path> [<NAME> <path>]...): folders and programs a test
# program is given by the build. NAME becomes a macro standing for its path (a const char*).
# The paths are absolute, so they are compiled into one generated source per program and looked up
# by name (platform/testing/TestPaths.h): every other file compiles the same wherever the tree
# lies, and the compiler cache serves another clone or work tree of it.
function(qv_test_paths target)
    get_target_property(generated ${target} QV_TEST_PATHS_SOURCE)
    if(NOT generated)
        set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
        file(GENERATE OUTPUT ${generated} CONTENT "// Generated by qv_test_paths: the paths this test program is given by the build.
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern \"C\" const char* qvTestPath(const char* name)
{
    static const char* const paths[][2] = {
$<TARGET_GENEX_EVAL:${target},$<JOIN:$<TARGET_PROPERTY:${target},QV_TEST_PATHS>,\n>>
    };
    for (const auto& entry : paths)
        if (std::strcmp(entry[0], name) == 0)
            return entry[1];
    std::fprintf(stderr, \"qvTestPath: no path named %s\\n\", name);
    std::abort();
}
")
        target_sources(${target} PRIVATE ${generated})
        target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/platform/testing/TestPaths.h)
        set_target_properties(${target} PROPERTIES QV_TEST_PATHS_SOURCE ${generated})
    endif()
    while(ARGN)
        list(POP_FRONT ARGN name value)
        set_property(TARGET ${target} APPEND PROPERTY QV_TEST_PATHS "        {\"${name}\", \"${value}\"},")
        target_compile_definitions(${target} PRIVATE "${name}=qvTestPath(\"${name}\")")
    endwhile()
endfunction()

# qv_qt_test_main(): the entry point of the test programs with windows (cmake/QtTestMain.cpp),
# compiled once for all of them as the target qv_qt_test_main, which such a program links.
function(qv_qt_test_main)
    if(NOT TARGET qv_qt_test_main)
        add_library(qv_qt_test_main OBJECT ${PROJECT_SOURCE_DIR}/cmake/QtTestMain.cpp)
        target_link_libraries(qv_qt_test_main PUBLIC GTest::gtest Qt6::Widgets)
        set_target_properties(qv_qt_test_main PROPERTIES AUTOMOC OFF QV_TEST_PROGRAM ON)
        qv_test_code(qv_qt_test_main)
    endif()
endfunction()

# The database an installation makes, which the tests of every program over the billing database
# start from (quorvia/db/tests/InstalledDatabase.h): made once a test run, by the fixture test
# quorvia_installed_database (quorvia/db), instead of once in each test process (seconds each).
set(QV_INSTALLED_DATABASE ${CMAKE_BINARY_DIR}/test-home/quorvia_installed_database/installed.db)

# qv_links_to(<target> <wanted> <out>): whether <target> is <wanted> or links it, directly or not.
function(qv_links_to target wanted out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        if(current STREQUAL wanted)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        list(APPEND seen ${current})
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(linked ${current} ${property})
            if(linked)
                list(APPEND queue ${linked})
            endif()
        endforeach()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# qv_add_program_tests(<test program> [SHARDS <n>] [COMMAND <command>...] [ENVIRONMENT <VAR=value>...]):
# the CTest tests that run a GoogleTest program (by <command>, the program itself unless given),
# each with a home of its own. CTest runs a program whole, in one process (starting a process per
# test cost more than most tests take); a failing test is named in the program's output. SHARDS
# splits a long program into n processes (GoogleTest's sharding) that `ctest -j` runs side by
# side. Shards are started before the other tests: CTest starts tests in the order they are
# defined until it has timed them once (a new build tree), and a long program that started last
# would keep one core busy while the others had nothing left to run.
# Sets QV_PROGRAM_TESTS in the caller to the names of the tests.
function(qv_add_program_tests target)
    cmake_parse_arguments(ARG "" "SHARDS" "COMMAND;ENVIRONMENT" ${ARGN})
    if(NOT ARG_COMMAND)
        set(ARG_COMMAND ${target})
    endif()
    if(NOT ARG_SHARDS OR ARG_SHARDS EQUAL 1)
        add_test(NAME ${target} COMMAND ${ARG_COMMAND})
        qv_set_test_environment(${target} ${ARG_ENVIRONMENT})
        set(QV_PROGRAM_TESTS ${target} PARENT_SCOPE)
        return()
    endif()
    set(tests "")
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        add_test(NAME ${target}/${index} COMMAND ${ARG_COMMAND})
        qv_set_test_environment(${target}/${index} GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${index}
                                ${ARG_ENVIRONMENT})
        list(APPEND tests ${target}/${index})
    endforeach()
    # Untimed tests cost 0: CTest starts the costlier first.
    set_tests_properties(${tests} PROPERTIES COST 1)
    set(QV_PROGRAM_TESTS ${tests} PARENT_SCOPE)
endfunction()

# qv_add_tests(<library> [QT] [DBUS] [SHARDS <n>]): tests/*.cpp linked with the library and GoogleTest,
# run by qv_add_program_tests.
# With DBUS the program runs under dbus-run-session: a private session bus, never the user's.
# With QT the tests run inside a QApplication (offscreen) and may use Qt Test's event helpers.
# Fixtures in tests/data are reachable through the QV_TEST_DATA macro.
# The tests of a library over the billing database (one that links quorvia_db) are given the
# installed database made for the run.
function(qv_add_tests library)
    cmake_parse_arguments(ARG "QT;DBUS" "SHARDS" "" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    set(test_target ${library}_tests)
    if(ARG_QT)
        qv_qt_test_main()
    endif()
    add_executable(${test_target})
    qv_test_code(${test_target})
    qv_batched_sources(${test_target} ${sources})
    if(ARG_QT)
        target_link_libraries(${test_target} PRIVATE ${library} GTest::gtest GTest::gmock Qt6::Widgets Qt6::Test
                                                     qv_qt_test_main)
    else()
        target_link_libraries(${test_target} PRIVATE ${library} GTest::gtest GTest::gmock GTest::gtest_main)
    endif()
    target_link_libraries(${test_target} PRIVATE platform_testing)
    qv_test_paths(${test_target} QV_TEST_DATA "${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    set(environment "")
    qv_links_to(${library} quorvia_db overBillingDatabase)
    if(overBillingDatabase)
        add_dependencies(${test_target} quorvia_db_installed_database)
        set(environment QV_INSTALLED_DATABASE=${QV_INSTALLED_DATABASE})
    endif()
    set(command ${test_target})
    if(ARG_DBUS)
        set(command dbus-run-session -- $<TARGET_FILE:${test_target}>)
    endif()
    qv_add_program_tests(${test_target} SHARDS "${ARG_SHARDS}" COMMAND ${command} ENVIRONMENT ${environment})
    if(overBillingDatabase)
        set_tests_properties(${QV_PROGRAM_TESTS} PROPERTIES FIXTURES_REQUIRED qv_installed_database)
    endif()
endfunction()
