# The layers check: engine folders (no Qt) link only external libraries that are not Qt and the
# engine folders below them. The configure step writes the link graph of the engine folders;
# a test reads it with cmake/CheckLayers.cmake, so a link that points up fails the suite.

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

# qv_check_layers(<engine folders, lowest first>): writes the graph and registers the checks.
# The test-support folders (*/testing) are no engine folders: no production library may link them.
# Test programs (*_tests, and helper programs of tests marked with the QV_TEST_PROGRAM property)
# may link anything below them and are left out.
function(qv_check_layers)
    set(graph "")
    set(engines ${ARGN})
    list(FILTER engines EXCLUDE REGEX "(^|/)testing$")
    foreach(dir IN LISTS engines)
        string(APPEND graph "engine ${dir}\n")
    endforeach()
    foreach(dir IN LISTS engines)
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        list(FILTER targets EXCLUDE REGEX "_tests$")
        foreach(target IN LISTS targets)
            get_target_property(testProgram ${target} QV_TEST_PROGRAM)
            if(testProgram)
                continue()
            endif()
            get_target_property(direct ${target} LINK_LIBRARIES)
            get_target_property(usage ${target} INTERFACE_LINK_LIBRARIES)
            set(names "")
            foreach(item IN LISTS direct usage)
                qv_link_item_names("${item}" itemNames)
                list(APPEND names ${itemNames})
            endforeach()
            list(REMOVE_DUPLICATES names)
            foreach(name IN LISTS names)
                set(folder "-")
                if(TARGET ${name})
                    get_target_property(imported ${name} IMPORTED)
                    if(NOT imported)
                        get_target_property(source ${name} SOURCE_DIR)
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
             COMMAND ${CMAKE_COMMAND} -DGRAPH=${file} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    # The check itself must fail on a graph with links that point up or into Qt, and name them.
    add_test(NAME engine_layers_check_names_upward_links
             COMMAND ${CMAKE_COMMAND} -DGRAPH=${PROJECT_SOURCE_DIR}/cmake/tests/upward-links.graph
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    set_tests_properties(engine_layers_check_names_upward_links PROPERTIES
        PASS_REGULAR_EXPRESSION "platform_db \\(platform/db\\) links Qt6::Core.*shared_x \\(shared\\) links platform_testing.*quorvia_app \\(quorvia/app\\) links quorvia_db.*ediscope_engine \\(ediscope/engine\\) links quorvia_app"
        FAIL_REGULAR_EXPRESSION "links (platform_types|ZLIB::ZLIB|ediscope_model)|ediscope_posting")
endfunction()
