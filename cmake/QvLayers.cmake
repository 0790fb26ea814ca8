# The layers check. The layer table is the order of the folders in the top CMakeLists.txt: the
# engine folders (no Qt) lowest first, then the window folders. The configure step writes every
# folder's links into a graph; a test reads it with cmake/CheckLayers.cmake, together with the
# include lines of every folder's sources, so a link or an include that points up fails the suite.

# The names a link item can stand for: the item with generator expressions taken apart
# ("$<LINK_ONLY:a>" gives a, "$<LINK_LIBRARY:WHOLE_ARCHIVE,b>" gives WHOLE_ARCHIVE and b).
# Leftover words name no target and no Qt library, so they pass the check harmlessly.
function(qv_link_item_names item out)
    string(REPLACE "$<" "" item "${item}")
    string(REPLACE ">" "," item "${item}")
    string(REGEX REPLACE "([^:]):([^:])" "\\1,\\2" item "${item}")
    string(REPLACE "," ";" names "${item}")
    list(FILTER names EXCLUDE REGEX "^(::@|$)|-NOTFOUND$")
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# qv_check_layers(ENGINES <folders, lowest first> WINDOWS <folders, lowest first>
#                 KNOWN_EXCEPTIONS "<folder> -> <folder it uses>"...): writes the graph and
# registers the checks. The check takes the test-support folders of the table (*/testing,
# */uitesting) out of the layers: no production library may link them and no production source
# include them. Test programs (*_tests, and helper programs of tests marked with the
# QV_TEST_PROGRAM property) may link anything below them and are left out.
function(qv_check_layers)
    cmake_parse_arguments(ARG "" "" "ENGINES;WINDOWS;KNOWN_EXCEPTIONS" ${ARGN})
    set(graph "")
    set(engines ${ARG_ENGINES})
    # The end-to-end tests and their drivers drive every program from above: they are tests.
    set(windows ${ARG_WINDOWS})
    list(FILTER windows EXCLUDE REGEX "^e2e$")
    set(testing e2e)
    foreach(dir IN LISTS engines)
        string(APPEND graph "engine ${dir}\n")
    endforeach()
    foreach(dir IN LISTS windows)
        string(APPEND graph "window ${dir}\n")
    endforeach()
    foreach(dir IN LISTS testing)
        string(APPEND graph "testing ${dir}\n")
    endforeach()
    foreach(exception IN LISTS ARG_KNOWN_EXCEPTIONS)
        if(NOT exception MATCHES "^([^ ]+) -> ([^ ]+)$")
            message(FATAL_ERROR "A known layer exception reads '<folder> -> <folder>', not '${exception}'")
        endif()
        string(APPEND graph "exception ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
    endforeach()
    set(built ${engines} ${windows})
    foreach(dir IN LISTS built)
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        list(FILTER targets EXCLUDE REGEX "_tests$")
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            get_target_property(testProgram ${target} QV_TEST_PROGRAM)
            if(testProgram OR type STREQUAL "UTILITY")
                continue()
            endif()
            # A library can also be linked by "-l<name>", among the link options too.
            set(names "")
            foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES LINK_OPTIONS INTERFACE_LINK_OPTIONS)
                get_target_property(items ${target} ${property})
                foreach(item IN LISTS items)
                    qv_link_item_names("${item}" itemNames)
                    list(APPEND names ${itemNames})
                endforeach()
            endforeach()
            list(REMOVE_DUPLICATES names)
            foreach(name IN LISTS names)
                set(folder "-")
                set(linkedTarget ${name})
                if(name MATCHES "^-l(.+)$")
                    set(linkedTarget ${CMAKE_MATCH_1})
                endif()
                if(TARGET ${linkedTarget})
                    get_target_property(imported ${linkedTarget} IMPORTED)
                    if(NOT imported)
                        get_target_property(source ${linkedTarget} SOURCE_DIR)
                        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${source})
                    endif()
                endif()
                string(APPEND graph "edge ${dir} ${target} ${name} ${folder}\n")
            endforeach()
        endforeach()
    endforeach()
    set(file ${CMAKE_BINARY_DIR}/engine-link-graph.txt)
    file(WRITE ${file} "${graph}")

    add_test(NAME engine_layers_point_down
             COMMAND ${CMAKE_COMMAND} -DGRAPH=${file} -DSOURCES=${PROJECT_SOURCE_DIR}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    # The check itself must fail on a graph and a tree with links and includes that point up or
    # into Qt, and name each of them; a link or include of the table's own order passes.
    add_test(NAME engine_layers_check_names_upward_links
             COMMAND ${CMAKE_COMMAND} -DGRAPH=${PROJECT_SOURCE_DIR}/cmake/tests/upward-links.graph
                     -DSOURCES=${PROJECT_SOURCE_DIR}/cmake/tests/upward-sources
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    # Each way around the check, in a small tree of its own that takes it once: an include of
    # one of our headers in angle brackets, by a path relative to the including file, from an
    # .inl or .hpp file, a window folder using the window tests' helpers, a Qt library linked
    # by "-l". The check must name it.
    set(escapes
        angle-include "quorvia/db/Rows.cpp includes <quorvia/app/Date.h>: a folder above it"
        relative-include "quorvia/db/Rows.cpp includes \"\\.\\./app/Date.h\": a folder above it"
        inline-files "quorvia/db/Rows.hpp includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.inl includes \"quorvia/app/Date.h\": a folder above it"
        window-test-support "quorvia_ui \\(quorvia/ui\\) links platform_uitesting \\(platform/uitesting\\): a test-support folder.*quorvia/ui/Page.cpp includes \"platform/uitesting/WindowAudit.h\": a test-support folder"
        link-name "ediscope_engine \\(ediscope/engine\\) links -lQt6Core: a Qt library")
    while(escapes)
        list(POP_FRONT escapes name expected)
        set(tree ${PROJECT_SOURCE_DIR}/cmake/tests/escapes/${name})
        add_test(NAME engine_layers_check_names_${name}
                 COMMAND ${CMAKE_COMMAND} -DGRAPH=${tree}/links.graph -DSOURCES=${tree}/sources
                         -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
        set_tests_properties(engine_layers_check_names_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
    endwhile()
    set_tests_properties(engine_layers_check_names_upward_links PROPERTIES
        PASS_REGULAR_EXPRESSION "platform_db \\(platform/db\\) links Qt6::Core: a Qt library.*platform_db \\(platform/db\\) links /usr/lib/x86_64-linux-gnu/libQt6Gui.so.6: a Qt library.*shared_x \\(shared\\) links platform_testing.*quorvia_base \\(quorvia/base\\) links quorvia_db.*quorvia_db \\(quorvia/db\\) links quorvia_app.*ediscope_engine \\(ediscope/engine\\) links quorvia_app.*plimbex_core \\(plimbex/core\\) links quorvia_db.*plimbex_core \\(plimbex/core\\) links quorvia_base.*quorvia_ui \\(quorvia/ui\\) links ediscope_ui.*ediscope/engine/Scan.cpp includes \"quorvia/app/Date.h\": a folder above it.*platform/db/Store.cpp includes <QString>: a Qt header.*platform/db/Store.cpp includes \"quorvia/db/Rows.h\": a folder above it.*plimbex/core/Link.h includes \"platform/testing/Fake.h\": a test-support folder.*quorvia/base/Profile.cpp includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.cpp includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.cpp includes \"quorvia/ui/Page.h\": a folder above it.*listed as a known exception but no longer found: ediscope/model -> quorvia/ui"
        FAIL_REGULAR_EXPRESSION "links (platform_types|ZLIB::ZLIB|ediscope_model|Qt6::Widgets)|quorvia_ui \\(quorvia/ui\\) links quorvia_db|quorvia_db \\(quorvia/db\\) links quorvia_base|quorvia_app \\(quorvia/app\\) links quorvia_db|ediscope_posting|includes \"quorvia/base/|Scan.cpp includes \"quorvia/db/|Date.cpp|Post.cpp|Page.cpp|Missing|tests/")
endfunction()
