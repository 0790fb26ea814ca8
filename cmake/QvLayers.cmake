# The layers check. The layer table is the order of the folders in the top CMakeLists.txt: the
# engine folders (no Qt) lowest first, then the window folders. The configure step writes every
# folder's links into a graph; a test reads it with cmake/CheckLayers.cmake, together with the
# include lines of every folder's sources, so a link or an include that points up fails the suite.
# It also writes each library's folder and the uses the table forbids, by which another test
# (cmake/CheckSymbols.py) reads the built libraries' symbols: a call up with no include fails too.
# And it writes each product object's folder, by which a third (cmake/CheckHeaders.py) reads the
# headers each object's compile really read: an include brought in by any option fails too.

include(${CMAKE_CURRENT_LIST_DIR}/QvLayerRules.cmake)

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

# Sets <out> to the names the link items of <target>'s <properties> stand for (a library can also
# be linked by "-l<name>", among the link options too).
function(qv_linked_names target properties out)
    set(names "")
    foreach(property IN LISTS properties)
        get_target_property(items ${target} ${property})
        foreach(item IN LISTS items)
            qv_link_item_names("${item}" itemNames)
            list(APPEND names ${itemNames})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# Sets <out> to the values an item with generator expressions can come to, each expression taken as
# what it gives when its condition holds ("$<BUILD_INTERFACE:tests/A.cpp>" and
# "$<$<CONFIG:Debug>:tests/A.cpp>" give tests/A.cpp); what is installed ($<INSTALL_INTERFACE:...>)
# gives nothing. A list item split at a semicolon inside an expression loses the expression's
# opening or closing half alone.
function(qv_genex_values item out)
    if(NOT item MATCHES "[$]<|>$")
        set(${out} "${item}" PARENT_SCOPE)
        return()
    endif()
    while(item MATCHES "[$]<([^$<>]*)>")
        set(inner "${CMAKE_MATCH_1}")
        set(value "")
        if(NOT inner MATCHES "^INSTALL_INTERFACE:" AND inner MATCHES "^[^:]*:(.*)$")
            set(value "${CMAKE_MATCH_1}")
        endif()
        string(REPLACE "$<${inner}>" "${value}" item "${item}")
    endwhile()
    if(item MATCHES "^([$]<[A-Za-z_]+:)*[$]<INSTALL_INTERFACE:")
        set(item "")
    endif()
    string(REGEX REPLACE "^([$]<[A-Za-z_]+:)+" "" item "${item}")
    if(NOT item MATCHES "<")   # not a header named in brackets
        string(REGEX REPLACE ">+$" "" item "${item}")
    endif()
    set(${out} "${item}" PARENT_SCOPE)
endfunction()

# Sets <out> to <target>'s own sources and interface sources, each relative to the project's top,
# those in generator expressions too (qv_genex_values). Objects of another target
# ($<TARGET_OBJECTS:...>) are that target's code, judged as a link of it (qv_other_objects).
function(qv_target_sources target out)
    set(relatives "")
    get_target_property(made ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    get_target_property(interfaceSources ${target} INTERFACE_SOURCES)
    foreach(source IN LISTS sources interfaceSources)
        if(source MATCHES "-NOTFOUND$|[$]<TARGET_OBJECTS:")
            continue()
        endif()
        qv_genex_values("${source}" source)
        if(source STREQUAL "")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${made} NORMALIZE)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
        list(APPEND relatives ${relative})
    endforeach()
    set(${out} ${relatives} PARENT_SCOPE)
endfunction()

# Sets <out> to "<objects> <folder>" for each other target's objects that <target> builds in among
# its sources, judged as links: its library then defines their symbols as its own, out of the
# symbol check's sight. "$<TARGET_OBJECTS:x>" comes with the folders whose code x holds (the folder x
# is made in when it holds none of <table>'s, "." at the top); an object file of the project's tree
# or build tree with "!", a file whose target the check cannot tell.
function(qv_other_objects target table out)
    set(result "")
    get_target_property(made ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    get_target_property(interfaceSources ${target} INTERFACE_SOURCES)
    foreach(source IN LISTS sources interfaceSources)
        if(source MATCHES "-NOTFOUND$")
            continue()
        endif()
        string(REGEX MATCHALL "[$]<TARGET_OBJECTS:[^>]+>" named "${source}")
        foreach(objects IN LISTS named)
            string(REGEX REPLACE "^[$]<TARGET_OBJECTS:(.+)>$" "\\1" other "${objects}")
            if(NOT TARGET ${other})
                continue()   # the generate step fails on it
            endif()
            get_target_property(aliased ${other} ALIASED_TARGET)
            if(aliased)
                set(other ${aliased})
            endif()
            qv_code_folders(${other} "${table}" folders)
            if(NOT folders)
                get_target_property(otherMade ${other} SOURCE_DIR)
                file(RELATIVE_PATH folders ${PROJECT_SOURCE_DIR} ${otherMade})
                if(folders STREQUAL "")
                    set(folders .)
                endif()
            endif()
            foreach(folder IN LISTS folders)
                list(APPEND result "${objects} ${folder}")
            endforeach()
        endforeach()
        if(named)
            continue()
        endif()
        qv_genex_values("${source}" file)
        if(file STREQUAL "")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${made} NORMALIZE)
        get_source_file_property(external ${file} TARGET_DIRECTORY ${target} EXTERNAL_OBJECT)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${file}" NORMALIZE inBuild)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${file}" NORMALIZE inTree)
        if((external OR file MATCHES "[.](o|obj)$") AND (inBuild OR inTree))
            list(APPEND result "${file} !")
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Appends to <forcedOut> the headers <options> force into every source (-include, -imacros) and
# to <searchedOut> the folders they search for headers (-I, -iquote, -isystem, -idirafter), each as
# written. <options> is a list of options or of strings of them (a flags variable, COMPILE_FLAGS).
function(qv_option_uses options forcedOut searchedOut)
    set(forced ${${forcedOut}})
    set(searched ${${searchedOut}})
    set(next "")
    foreach(option IN LISTS options)
        string(REGEX REPLACE "^SHELL:" "" option "${option}")
        qv_genex_values("${option}" option)
        separate_arguments(words UNIX_COMMAND "${option}")
        foreach(word IN LISTS words)
            if(next)
                list(APPEND ${next} "${word}")
                set(next "")
            elseif(word MATCHES "^(-include|-imacros|--include)$")
                set(next forced)
            elseif(word MATCHES "^(-I|-iquote|-isystem|-idirafter|--include-directory)$")
                set(next searched)
            elseif(word MATCHES "^(-include|-imacros|--include=)(.+)$")
                list(APPEND forced "${CMAKE_MATCH_2}")
            elseif(word MATCHES "^(-I|-iquote|-isystem|-idirafter|--include-directory=)(.+)$")
                list(APPEND searched "${CMAKE_MATCH_2}")
            endif()
        endforeach()
    endforeach()
    set(${forcedOut} ${forced} PARENT_SCOPE)
    set(${searchedOut} ${searched} PARENT_SCOPE)
endfunction()

# Appends to <forcedOut> the headers <target>'s <properties> precompile, which every source of what
# uses them includes: a header named in brackets or quotes is looked for from the tree's top.
function(qv_precompiled_headers target properties forcedOut)
    set(forced ${${forcedOut}})
    foreach(property IN LISTS properties)
        get_target_property(headers ${target} ${property})
        foreach(header IN LISTS headers)
            if(header MATCHES "-NOTFOUND$")
                continue()
            endif()
            qv_genex_values("${header}" header)
            if(header MATCHES "^[<\"](.+)[>\"]$")
                if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}")
                    continue()   # a header of the system or of a library
                endif()
                set(header "${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}")
            endif()
            if(NOT header STREQUAL "")
                list(APPEND forced "${header}")
            endif()
        endforeach()
    endforeach()
    set(${forcedOut} ${forced} PARENT_SCOPE)
endfunction()

# Sets <out> to the folders of <table> whose code <target> holds: the folder that makes it, when it
# is one of the table's, and the folder of each of its sources (outside tests/ folders) in the
# table, the deepest that holds it. A target made in one folder, or at the project's top, of another
# folder's sources is that folder's code, and is judged by that folder's place in the table.
function(qv_code_folders target table out)
    set(folders "")
    get_target_property(made ${target} SOURCE_DIR)
    file(RELATIVE_PATH made ${PROJECT_SOURCE_DIR} ${made})
    if(made IN_LIST table)
        list(APPEND folders ${made})
    endif()
    qv_target_sources(${target} sources)
    foreach(relative IN LISTS sources)
        if(relative MATCHES "(^|/)tests/")
            continue()
        endif()
        qv_table_folder_of("${relative}" "${table}" best)
        if(best)
            list(APPEND folders ${best})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Sets <out> to <directory> and every folder added below it.
function(qv_directories_below directory out)
    set(directories ${directory})
    get_property(below DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS below)
        qv_directories_below(${subdirectory} further)
        list(APPEND directories ${further})
    endforeach()
    set(${out} ${directories} PARENT_SCOPE)
endfunction()

# qv_check_layers(ENGINES <folders, lowest first> WINDOWS <folders, lowest first>
#                 KNOWN_EXCEPTIONS "<folder> -> <folder it uses>"...): writes the graph and
# registers the checks. The check takes the test-support folders of the table (*/testing,
# */uitesting, e2e, bench) out of the layers: no production library may link them and no
# production source include them. Test programs (*_tests, and helper programs of tests marked with
# the QV_TEST_PROGRAM property) may link anything below them and are left out; a target marked so
# that builds a product source fails the check.
function(qv_check_layers)
    cmake_parse_arguments(ARG "" "" "ENGINES;WINDOWS;KNOWN_EXCEPTIONS" ${ARGN})
    set(graph "")
    set(engines ${ARG_ENGINES})
    # The end-to-end tests and their drivers drive every program from above, and the benchmarks
    # measure them from above: they are tests.
    set(testing e2e bench)
    set(windows ${ARG_WINDOWS})
    list(REMOVE_ITEM windows ${testing})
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
    set(tableFolders ${built} ${testing})
    # Imported targets made in a folder without GLOBAL are out of sight here: what they link
    # cannot be read, so a link of one is marked "?" and fails the check.
    qv_directories_below(${PROJECT_SOURCE_DIR} directories)
    set(localImports "")
    set(libraryTargets "")
    foreach(directory IN LISTS directories)
        get_property(imports DIRECTORY ${directory} PROPERTY IMPORTED_TARGETS)
        list(APPEND localImports ${imports})
        # A library of the project linked by the path of its file is that library: known by the
        # file's name.
        get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(STATIC|SHARED|MODULE)_LIBRARY$")
                list(APPEND libraryTargets ${target})
                set(names ${target})
                foreach(property IN ITEMS OUTPUT_NAME ARCHIVE_OUTPUT_NAME LIBRARY_OUTPUT_NAME)
                    get_target_property(name ${target} ${property})
                    if(name)
                        list(APPEND names ${name})
                    endif()
                endforeach()
                foreach(name IN LISTS names)
                    set(libraryFile_lib${name}.a ${target})
                    set(libraryFile_lib${name}.so ${target})
                endforeach()
            endif()
        endforeach()
    endforeach()
    set(libraries "")   # "<folder> <target>" of each library, for the symbol check
    # "object <folder> <target> <object file>" and "autogen <folder> <target> <folder>" lines, for
    # the header check
    set(objectLines "")
    # Every target of the project that holds code of a folder of the table, wherever it is made.
    foreach(directory IN LISTS directories)
        get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
        list(FILTER targets EXCLUDE REGEX "_tests$")
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "UTILITY")
                continue()
            endif()
            qv_target_sources(${target} sources)
            # A target marked as a test program (or a test's helper) leaves the check, so the mark
            # is believed only of one that builds no product source.
            get_target_property(testProgram ${target} QV_TEST_PROGRAM)
            if(testProgram)
                set(productSource "")
                foreach(relative IN LISTS sources)
                    qv_table_folder_of("${relative}" "${built}" folder)
                    if(folder AND NOT relative MATCHES "(^|/)tests/")
                        set(productSource ${relative})
                        break()
                    endif()
                endforeach()
                if(NOT productSource)
                    if(target IN_LIST libraryTargets)
                        list(APPEND libraries "tests ${target}")
                    endif()
                    continue()
                endif()
                string(APPEND graph "testmark ${target} ${productSource}\n")
            endif()
            get_target_property(made ${target} SOURCE_DIR)
            # What the compiler is told of each source: the target's options and flags, its
            # sources' own, and the flags variables of the folder it is made in.
            set(options "")
            foreach(property IN ITEMS COMPILE_OPTIONS INTERFACE_COMPILE_OPTIONS COMPILE_FLAGS)
                get_target_property(values ${target} ${property})
                if(values)
                    list(APPEND options ${values})
                endif()
            endforeach()
            foreach(language IN ITEMS C CXX)
                foreach(configuration IN ITEMS "" _DEBUG _RELEASE _RELWITHDEBINFO _MINSIZEREL)
                    get_directory_property(flags DIRECTORY ${made} DEFINITION CMAKE_${language}_FLAGS${configuration})
                    list(APPEND options "${flags}")
                endforeach()
            endforeach()
            set(searched "")
            get_target_property(ownSources ${target} SOURCES)
            get_target_property(interfaceSources ${target} INTERFACE_SOURCES)
            foreach(source IN LISTS ownSources interfaceSources)
                if(source MATCHES "-NOTFOUND$|[$]<")
                    continue()
                endif()
                cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${made} NORMALIZE)
                foreach(property IN ITEMS COMPILE_OPTIONS COMPILE_FLAGS)
                    get_source_file_property(values ${source} TARGET_DIRECTORY ${target} ${property})
                    if(values)
                        list(APPEND options ${values})
                    endif()
                endforeach()
                get_source_file_property(values ${source} TARGET_DIRECTORY ${target} INCLUDE_DIRECTORIES)
                if(values)
                    list(APPEND searched ${values})
                endif()
            endforeach()
            set(forced "")
            qv_option_uses("${options}" forced searched)
            qv_precompiled_headers(${target} "PRECOMPILE_HEADERS;INTERFACE_PRECOMPILE_HEADERS" forced)
            get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
            if(reused)
                qv_precompiled_headers(${reused} PRECOMPILE_HEADERS forced)
            endif()
            # An include names its header from the tree's top, which tells the check its folder: a
            # target that searches another folder of the tree for headers ("Date.h" found in
            # quorvia/app) would hide it.
            foreach(property IN ITEMS INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
                get_target_property(values ${target} ${property})
                if(values)
                    list(APPEND searched ${values})
                endif()
            endforeach()
            foreach(directory IN LISTS searched)
                qv_genex_values("${directory}" directory)
                if(directory MATCHES "-NOTFOUND$" OR directory STREQUAL "")
                    continue()
                endif()
                cmake_path(ABSOLUTE_PATH directory BASE_DIRECTORY ${made} NORMALIZE)
                cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${directory}" NORMALIZE generated)
                cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${directory}" NORMALIZE inTree)
                file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${directory})
                string(REGEX REPLACE "/$" "" relative "${relative}")
                if(inTree AND NOT generated AND NOT relative STREQUAL "")
                    string(APPEND graph "searches ${target} ${relative}\n")
                elseif(generated AND NOT directory MATCHES "_autogen/include(_[^/]*)?$")
                    # A header written into the build tree is never read by this check, whatever
                    # it includes; what the compiler read in the folder of Qt's generators, the
                    # header check judges by what each file is (cmake/CheckHeaders.py).
                    file(RELATIVE_PATH builtFolder ${PROJECT_BINARY_DIR} ${directory})
                    string(APPEND graph "generated ${target} ${builtFolder}\n")
                endif()
            endforeach()
            # Test code stays out of what ships: a source under a tests/ folder built into this target.
            foreach(relative IN LISTS sources)
                if(relative MATCHES "(^|/)tests/" AND NOT relative MATCHES "^[.][.]/")
                    string(APPEND graph "testsource ${target} ${relative}\n")
                endif()
            endforeach()
            qv_code_folders(${target} "${tableFolders}" folders)
            if(target IN_LIST libraryTargets)
                foreach(folder IN LISTS folders)
                    list(APPEND libraries "${folder} ${target}")
                endforeach()
            endif()
            # The end-to-end tests' own targets and the benchmarks' stay out, as tests.
            set(codeFolders ${folders})
            list(REMOVE_ITEM codeFolders ${testing})
            if(NOT codeFolders)
                continue()
            endif()
            # Each object it compiles, for the check of the headers its compile read, with its
            # compile command (which tells the precompiled headers it used), and the folder of its
            # Qt generators, whose files are its code.
            if(type MATCHES "^((STATIC|SHARED|MODULE|OBJECT)_LIBRARY|EXECUTABLE)$")
                set_property(TARGET ${target} PROPERTY EXPORT_COMPILE_COMMANDS ON)
                get_target_property(generators ${target} AUTOGEN_BUILD_DIR)
                if(NOT generators)
                    get_target_property(binaryDir ${target} BINARY_DIR)
                    set(generators ${binaryDir}/${target}_autogen)
                endif()
                set(runsGenerators OFF)
                foreach(generator IN ITEMS AUTOMOC AUTOUIC AUTORCC)
                    get_target_property(runs ${target} ${generator})
                    if(runs)
                        set(runsGenerators ON)
                    endif()
                endforeach()
                foreach(folder IN LISTS codeFolders)
                    set(line "object ${folder} ${target} ")
                    string(APPEND objectLines "${line}$<JOIN:$<TARGET_OBJECTS:${target}>,\n${line}>\n")
                    if(runsGenerators)
                        string(APPEND objectLines "autogen ${folder} ${target} ${generators}\n")
                    endif()
                endforeach()
            endif()
            set(links "")
            qv_linked_names(${target} "LINK_LIBRARIES;INTERFACE_LINK_LIBRARIES;LINK_OPTIONS;INTERFACE_LINK_OPTIONS" pending)
            # What an imported target or a helper (a target holding no code of the table's folders)
            # links, the target that links it links too: those links are followed, each written as
            # the chain that reaches it ("qv_dates->quorvia_app", "Qt6::Core->/usr/lib/.../libQt6Core.so.6"),
            # and so do the headers it forces into the sources of what links it.
            # The edges are written for each folder whose code the target holds.
            set(seen "")
            while(pending)
                list(POP_FRONT pending chain)
                string(REGEX REPLACE ".*->" "" name "${chain}")
                set(linkedFolders "-")
                set(linkedTarget ${name})
                if(name MATCHES "^-l(.+)$")
                    set(linkedTarget ${CMAKE_MATCH_1})
                elseif(NOT TARGET ${name} AND IS_ABSOLUTE "${name}")
                    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${name}" NORMALIZE inBuild)
                    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${name}" NORMALIZE inTree)
                    get_filename_component(fileName "${name}" NAME)
                    if(DEFINED libraryFile_${fileName} AND (inBuild OR inTree))
                        set(linkedTarget ${libraryFile_${fileName}})
                    elseif(inBuild OR inTree)
                        set(linkedFolders "!")
                    endif()
                endif()
                if(NOT TARGET ${linkedTarget} AND linkedTarget IN_LIST localImports)
                    set(linkedFolders "?")
                elseif(TARGET ${linkedTarget})
                    get_target_property(aliased ${linkedTarget} ALIASED_TARGET)
                    if(aliased)
                        set(linkedTarget ${aliased})
                    endif()
                    list(FIND seen ${linkedTarget} met)
                    if(NOT met EQUAL -1)
                        continue()
                    endif()
                    list(APPEND seen ${linkedTarget})
                    get_target_property(imported ${linkedTarget} IMPORTED)
                    set(follow "")
                    if(imported)
                        set(follow INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS IMPORTED_LOCATION
                                   IMPORTED_LINK_INTERFACE_LIBRARIES)
                        get_target_property(configurations ${linkedTarget} IMPORTED_CONFIGURATIONS)
                        foreach(configuration IN LISTS configurations)
                            list(APPEND follow IMPORTED_LOCATION_${configuration}
                                               IMPORTED_LINK_INTERFACE_LIBRARIES_${configuration})
                        endforeach()
                    else()
                        # A target holding code of the table's folders is linking those folders (and
                        # is judged on its own); what any other passes on is followed.
                        qv_code_folders(${linkedTarget} "${tableFolders}" linkedFolders)
                        if(NOT linkedFolders)
                            set(follow LINK_LIBRARIES INTERFACE_LINK_LIBRARIES LINK_OPTIONS INTERFACE_LINK_OPTIONS)
                            # A helper without code of its own only passes its links on; one with
                            # sources is code of a folder outside the table.
                            get_target_property(helperSources ${linkedTarget} SOURCES)
                            get_target_property(interfaceSources ${linkedTarget} INTERFACE_SOURCES)
                            if(helperSources OR interfaceSources)
                                get_target_property(linkedMade ${linkedTarget} SOURCE_DIR)
                                file(RELATIVE_PATH linkedFolders ${PROJECT_SOURCE_DIR} ${linkedMade})
                                if(linkedFolders STREQUAL "")
                                    set(linkedFolders .)
                                endif()
                            endif()
                        endif()
                    endif()
                    if(follow)
                        get_target_property(interfaceOptions ${linkedTarget} INTERFACE_COMPILE_OPTIONS)
                        if(interfaceOptions)
                            set(ignored "")
                            qv_option_uses("${interfaceOptions}" forced ignored)
                        endif()
                        qv_precompiled_headers(${linkedTarget} INTERFACE_PRECOMPILE_HEADERS forced)
                    endif()
                    qv_linked_names(${linkedTarget} "${follow}" further)
                    list(TRANSFORM further PREPEND "${chain}->")
                    list(APPEND pending ${further})
                endif()
                foreach(linkedFolder IN LISTS linkedFolders)
                    list(APPEND links "${chain} ${linkedFolder}")
                endforeach()
            endwhile()
            qv_other_objects(${target} "${tableFolders}" otherObjects)
            list(APPEND links ${otherObjects})
            list(REMOVE_DUPLICATES forced)
            foreach(folder IN LISTS codeFolders)
                foreach(link IN LISTS links)
                    string(APPEND graph "edge ${folder} ${target} ${link}\n")
                endforeach()
                foreach(header IN LISTS forced)
                    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${made} NORMALIZE)
                    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${header}" NORMALIZE generated)
                    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${header}" NORMALIZE inTree)
                    if(generated)
                        file(RELATIVE_PATH builtHeader ${PROJECT_BINARY_DIR} ${header})
                        string(APPEND graph "forces ${folder} ${target} <build>/${builtHeader}\n")
                    elseif(inTree)
                        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
                        string(APPEND graph "forces ${folder} ${target} ${relative}\n")
                    endif()
                endforeach()
            endforeach()
        endforeach()
    endforeach()
    set(file ${CMAKE_BINARY_DIR}/engine-link-graph.txt)
    file(WRITE ${file} "${graph}")
    qv_write_symbol_uses("${graph}" "${libraries}")
    qv_write_header_uses("${graph}" "${objectLines}")
    # Every product source and header says on its first line what it holds.
    find_program(QV_PYTHON NAMES python3 REQUIRED)
    qv_layer_table("${graph}" productFolders ignored testSupport ignored)
    set(openings ${QV_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/check-openings)
    set(skipped ${testSupport})
    list(TRANSFORM skipped PREPEND "--skip=")
    add_test(NAME product_files_open_with_what_they_hold
             COMMAND ${openings} --root ${PROJECT_SOURCE_DIR} ${skipped} ${productFolders})
    # The check itself names a file that opens with code or a blank line, and leaves out the tests'
    # files, those of a test-support folder and files of other kinds.
    set(tree ${PROJECT_SOURCE_DIR}/scripts/tests/openings)
    add_test(NAME product_files_open_check_names_silent_files
             COMMAND ${openings} --root ${tree} --skip=quorvia/db/testing quorvia/db)
    set_tests_properties(product_files_open_check_names_silent_files PROPERTIES
        PASS_REGULAR_EXPRESSION "quorvia/db/Blank.cpp\n  quorvia/db/Rows.cpp\n"
        FAIL_REGULAR_EXPRESSION "Rows.h|RowsTest|Fake.h|Notes|Every one")

    # The check reads the sources through GCC's own lexer (the build's compiler, when it is GCC).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set(lexer ${CMAKE_CXX_COMPILER})
    else()
        find_program(QV_LAYERS_GCC NAMES g++ REQUIRED)
        set(lexer ${QV_LAYERS_GCC})
    endif()
    set(check -DCOMPILER=${lexer} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    add_test(NAME engine_layers_point_down
             COMMAND ${CMAKE_COMMAND} -DGRAPH=${file} -DSOURCES=${PROJECT_SOURCE_DIR} ${check})
    # What the linker sees: each built library's undefined symbols are defined in folders below it.
    set(nm ${CMAKE_NM})
    if(NOT nm)
        set(nm nm)
    endif()
    add_test(NAME engine_layers_symbols_point_down
             COMMAND ${QV_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/CheckSymbols.py --nm ${nm}
                     ${CMAKE_BINARY_DIR}/engine-symbol-uses.txt)
    # What the compiler read: the headers each product object's compile opened are of folders it
    # may use, whatever option brought them in. Ninja keeps the lists; other generators leave a .d
    # file beside each object.
    set(ninja "")
    if(CMAKE_GENERATOR MATCHES "Ninja")
        set(ninja --ninja ${CMAKE_MAKE_PROGRAM})
    endif()
    add_test(NAME engine_layers_headers_point_down
             COMMAND ${QV_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/CheckHeaders.py ${ninja}
                     ${CMAKE_BINARY_DIR}/engine-header-uses.txt)
    # The check itself must fail on a graph and a tree with links and includes that point up or
    # into Qt, and name each of them; a link or include of the table's own order passes.
    add_test(NAME engine_layers_check_names_upward_links
             COMMAND ${CMAKE_COMMAND} -DGRAPH=${PROJECT_SOURCE_DIR}/cmake/tests/upward-links.graph
                     -DSOURCES=${PROJECT_SOURCE_DIR}/cmake/tests/upward-sources ${check})
    # Each way around the check, in a small tree of its own that takes it once, and what the check
    # must say of it: an include of one of our headers in angle brackets, by a path relative to the
    # including file, from an .inl or .hpp file, a window folder using the window tests' helpers, a
    # Qt library linked by "-l", a test header or a test library used by product code; a computed
    # include (a macro naming the header, or one the check cannot follow), a comment or a line break inside an include (and an include inside a comment
    # or a raw string, which is none), includes in .inc and .def files and in a file of another
    # name that one includes, a header that is a symbolic link to a window folder's header, and a
    # line of the graph that does not read.
    set(escapes
        angle-include "quorvia/db/Rows.cpp includes <quorvia/app/Date.h>: a folder above it"
        relative-include "quorvia/db/Rows.cpp includes \"\\.\\./app/Date.h\": a folder above it"
        inline-files "quorvia/db/Rows.hpp includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.inl includes \"quorvia/app/Date.h\": a folder above it"
        window-test-support "quorvia_ui \\(quorvia/ui\\) links platform_uitesting \\(platform/uitesting\\): a test-support folder.*quorvia/ui/Page.cpp includes \"platform/uitesting/WindowAudit.h\": a test-support folder"
        link-name "ediscope_engine \\(ediscope/engine\\) links -lQt6Core: a Qt library"
        computed-include "quorvia/db/Cells.cpp includes QV_ELSEWHERE: a computed include the check cannot follow.*quorvia/db/Rows.cpp includes QV_DATES \\(\"quorvia/app/Date.h\"\\): a folder above it"
        split-include "quorvia/db/Cells.cpp includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.cpp includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.h includes <quorvia/app/Date.h>: a folder above it"
        header-kinds "quorvia/db/Rows.def includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.inc includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.table includes \"quorvia/app/Date.h\": a folder above it"
        symlinked-header "quorvia/db/Rows.cpp includes \"quorvia/db/Dates.h\": a folder above it"
        unreadable-edge "a line of the link graph the check cannot read: 'edge quorvia/db quorvia_db qv_dates '"
        test-header "quorvia/db/Rows.cpp includes \"quorvia/db/tests/NextLevel.h\": test code"
        test-library "quorvia_db \\(quorvia/db\\) links GTest::gtest->/usr/lib/x86_64-linux-gnu/libgtest.a: a test library.*quorvia_db \\(quorvia/db\\) links -lgmock: a test library")
    while(escapes)
        list(POP_FRONT escapes name expected)
        set(tree ${PROJECT_SOURCE_DIR}/cmake/tests/escapes/${name})
        add_test(NAME engine_layers_check_names_${name}
                 COMMAND ${CMAKE_COMMAND} -DGRAPH=${tree}/links.graph -DSOURCES=${tree}/sources ${check})
        set_tests_properties(engine_layers_check_names_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
    endwhile()
    set_tests_properties(engine_layers_check_names_split-include PROPERTIES FAIL_REGULAR_EXPRESSION "Quiet")
    # The ways around the graph's writer, each a small project of its own that this file's
    # qv_check_layers writes the graph of: a link through a helper target made at the project's
    # top, a folder's sources built by a target made at the top or in another folder (judged as
    # the folder they lie in), Qt linked through imported targets of other names (and one the
    # check cannot see), a folder of the tree searched for headers by a target or a helper, test
    # sources built into a product target (also inside a generator expression), headers forced into
    # its sources (by its options, its folder's flags, a source's options, a helper's interface
    # options, a precompiled header), a folder of the build tree searched for headers, folders
    # searched through compile options, a product library marked as a test program, a library
    # linked by the path of its file, a header of the benchmarks, another target's objects built
    # into a product library; and, seen only once built, a call up by a declaration alone or
    # through a template's declaration, headers read through a response file's forced include or a
    # search prefix, through precompiled headers a response file names, and copies of headers (or
    # files no generator wrote) in a folder named as Qt's generators name theirs.
    set(escapes
        include-directory "qv_search searches quorvia/app for headers: .*quorvia_db searches quorvia/app for headers: "
        helper-target "quorvia_db \\(quorvia/db\\) links qv_dates->quorvia_app \\(quorvia/app\\): a folder above it"
        helper-sources "qv_db_dates \\(quorvia/db\\) links quorvia_app \\(quorvia/app\\): a folder above it.*quorvia_app_rows \\(quorvia/db\\) links quorvia_app \\(quorvia/app\\): a folder above it"
        test-sources "quorvia_db builds quorvia/db/tests/Fixture.cpp: test code in a product target"
        forced-include "quorvia_db \\(quorvia/db\\) forces the include of quorvia/app/Date.h: a folder above it.*quorvia_db \\(quorvia/db\\) forces the include of quorvia/db/tests/Fake.h: test code.*quorvia_db \\(quorvia/db\\) forces the include of <build>/Made.h: a generated header the check cannot read"
        generated-header "quorvia_db searches quorvia/db/generated of the build tree for headers: a generated header the check cannot read"
        precompiled-header "quorvia_db \\(quorvia/db\\) forces the include of quorvia/app/Date.h: a folder above it.*quorvia_db \\(quorvia/db\\) forces the include of quorvia/app/Time.h: a folder above it"
        forced-include-options "quorvia_db \\(quorvia/db\\) forces the include of quorvia/app/Clock.h: a folder above it.*quorvia_db \\(quorvia/db\\) forces the include of quorvia/app/Date.h: a folder above it.*quorvia_db \\(quorvia/db\\) forces the include of quorvia/app/Time.h: a folder above it"
        search-option "quorvia_db searches quorvia/app for headers: .*quorvia_db searches quorvia/app/time for headers: "
        interface-test-source "quorvia_db builds quorvia/db/tests/Fixture.cpp: test code in a product target.*quorvia_db builds quorvia/db/tests/Helper.cpp: test code in a product target"
        test-program-library "quorvia_db is marked QV_TEST_PROGRAM but builds quorvia/db/Rows.cpp: product code.*quorvia_db \\(quorvia/db\\) links quorvia_app \\(quorvia/app\\): a folder above it"
        library-path "quorvia_db \\(quorvia/db\\) links [^ ]*/quorvia/app/libquorvia_app.a \\(quorvia/app\\): a folder above it.*quorvia_db \\(quorvia/db\\) links [^ ]*/made/libmade.a: a file of the tree that no library of the project makes"
        bench-header "quorvia/db/Rows.cpp includes \"bench/Timer.h\": a test-support folder"
        declared-symbol "quorvia_db \\(quorvia/db\\) uses benchTicks\\(\\), defined in bench_timer \\(bench\\): a test-support folder.*quorvia_db \\(quorvia/db\\) uses fixtureRows\\(\\), defined in quorvia_db_fixture \\(tests\\): test code.*quorvia_db \\(quorvia/db\\) uses appDate\\(\\), defined in quorvia_app \\(quorvia/app\\): a folder above it"
        target-objects "quorvia_db \\(quorvia/db\\) links [$]<TARGET_OBJECTS:quorvia_app> \\(quorvia/app\\): a folder above it.*quorvia_db \\(quorvia/db\\) links [^ ]*/quorvia/db/Dates.o: a file of the tree that no library of the project makes"
        template-instance "quorvia_db \\(quorvia/db\\) uses int appValue<int>\\(int\\), defined in quorvia_app \\(quorvia/app\\): a folder above it"
        response-file "quorvia/db/CMakeFiles/quorvia_db.dir/Rows.cpp.o \\(quorvia/db\\) read quorvia/app/Date.h \\(quorvia/app\\): a folder above it.*quorvia/db/CMakeFiles/quorvia_db.dir/Rows.cpp.o \\(quorvia/db\\) read quorvia/db/tests/Fake.h: test code.*quorvia/db/CMakeFiles/quorvia_db.dir/Rows.cpp.o \\(quorvia/db\\) read vendor/QtCore/QDate: a Qt header"
        search-prefix "quorvia/db/CMakeFiles/quorvia_db.dir/Rows.cpp.o \\(quorvia/db\\) read quorvia/app/Date.h \\(quorvia/app\\): a folder above it.*quorvia/db/CMakeFiles/quorvia_db.dir/Rows.cpp.o \\(quorvia/db\\) read quorvia/app/time/Clock.h \\(quorvia/app\\): a folder above it"
        precompiled-response-file "quorvia/db/CMakeFiles/quorvia_db.dir/Cells.cpp.o \\(quorvia/db\\) read the precompiled header quorvia/db/Times.h.gch: made without a list of what it read, a precompiled header the check cannot read.*quorvia/db/CMakeFiles/quorvia_db.dir/Rows.cpp.o \\(quorvia/db\\) read quorvia/app/Date.h \\(quorvia/app\\) through the precompiled header quorvia/app/CMakeFiles/quorvia_app.dir/cmake_pch.hxx.gch: a folder above it"
        autogen-copy "quorvia/db/CMakeFiles/quorvia_db.dir/Rows.cpp.o \\(quorvia/db\\) read quorvia/db/quorvia_db_autogen/include/Clock.h of the build tree: a file in a folder of Qt's generators that none of them wrote.*Rows.cpp.o \\(quorvia/db\\) read quorvia/db/quorvia_db_autogen/include/Date.h of the build tree, a copy of quorvia/app/Date.h \\(quorvia/app\\): a folder above it.*Rows.cpp.o \\(quorvia/db\\) read quorvia/db/quorvia_db_autogen/include/Stamp.h of the build tree: a file in a folder of Qt's generators that none of them wrote"
        imported-qt "ediscope_engine \\(ediscope/engine\\) links Hidden::Core: an imported target made in a folder without GLOBAL.*ediscope_engine \\(ediscope/engine\\) links PkgConfig::QTCORE->/usr/lib/x86_64-linux-gnu/libQt6Core.so: a Qt library.*ediscope_engine \\(ediscope/engine\\) links Vendor::Core->/opt/vendor/lib/libQt6Core.so.6: a Qt library")
    while(escapes)
        list(POP_FRONT escapes name expected)
        # The ones a declaration alone makes are seen in the built libraries' symbols, the headers
        # read in what the compiles of the built objects read: with this build's generator, and
        # with Unix Makefiles, whose compiles leave a .d file beside each object.
        # GCC lists nothing of a precompiled header it used: that tree is built by GCC.
        set(built "")
        set(compiler ${CMAKE_CXX_COMPILER})
        if(name MATCHES "^(declared-symbol|template-instance)$")
            set(built -DSYMBOLS=ON)
        elseif(name MATCHES "^(response-file|autogen-copy|precompiled-response-file)$")
            set(built -DHEADERS=ON -DGENERATOR=${CMAKE_GENERATOR} -DMAKE=${CMAKE_MAKE_PROGRAM})
        elseif(name STREQUAL "search-prefix")
            find_program(QV_LAYERS_MAKE NAMES gmake make REQUIRED)
            set(built -DHEADERS=ON "-DGENERATOR=Unix Makefiles" -DMAKE=${QV_LAYERS_MAKE})
        endif()
        if(name STREQUAL "precompiled-response-file")
            set(compiler ${lexer})
        endif()
        if(built)
            list(APPEND built -DCXX=${compiler} -DPYTHON=${QV_PYTHON} -DNM=${nm})
        endif()
        add_test(NAME engine_layers_check_names_${name}
                 COMMAND ${CMAKE_COMMAND} -DPROJECT=${PROJECT_SOURCE_DIR}/cmake/tests/escapes/${name}
                         -DBINARY=${CMAKE_BINARY_DIR}/layer-escapes/${name} -DCOMPILER=${lexer} ${built}
                         -P ${PROJECT_SOURCE_DIR}/cmake/tests/CheckProjectLayers.cmake)
        set_tests_properties(engine_layers_check_names_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
    endwhile()
    # Neither a test helper marked as such, nor an inline function emitted into two libraries, nor a
    # call down, nor objects of a folder below built into one above, nor a header of its own is a
    # use up; of Qt's headers only the one included is named.
    set_tests_properties(engine_layers_check_names_test-program-library PROPERTIES FAIL_REGULAR_EXPRESSION "quorvia_db_fixture")
    set_tests_properties(engine_layers_check_names_target-objects PROPERTIES FAIL_REGULAR_EXPRESSION "quorvia_app \\(quorvia/app\\) links")
    set_tests_properties(engine_layers_check_names_search-prefix PROPERTIES FAIL_REGULAR_EXPRESSION "Cells.h")
    set_tests_properties(engine_layers_check_names_response-file PROPERTIES FAIL_REGULAR_EXPRESSION "qdatetime.h")
    set_tests_properties(engine_layers_check_names_declared-symbol PROPERTIES FAIL_REGULAR_EXPRESSION "rowCount|twice|quorvia_app \\(quorvia/app\\) uses|uses rows")
    set_tests_properties(engine_layers_check_names_upward_links PROPERTIES
        PASS_REGULAR_EXPRESSION "platform_db \\(platform/db\\) links Qt6::Core->/usr/lib/x86_64-linux-gnu/libQt6Core.so.6: a Qt library.*platform_db \\(platform/db\\) links /usr/lib/x86_64-linux-gnu/libQt6Gui.so.6: a Qt library.*shared_x \\(shared\\) links platform_testing.*quorvia_base \\(quorvia/base\\) links quorvia_db.*quorvia_db \\(quorvia/db\\) links quorvia_app.*ediscope_engine \\(ediscope/engine\\) links quorvia_app.*plimbex_core \\(plimbex/core\\) links quorvia_db.*plimbex_core \\(plimbex/core\\) links quorvia_base.*quorvia_ui \\(quorvia/ui\\) links ediscope_ui.*ediscope/engine/Scan.cpp includes \"quorvia/app/Date.h\": a folder above it.*platform/db/Store.cpp includes <QString>: a Qt header.*platform/db/Store.cpp includes \"quorvia/db/Rows.h\": a folder above it.*plimbex/core/Link.h includes \"platform/testing/Fake.h\": a test-support folder.*quorvia/base/Profile.cpp includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.cpp includes \"quorvia/app/Date.h\": a folder above it.*quorvia/db/Rows.cpp includes \"quorvia/ui/Page.h\": a folder above it.*listed as a known exception but no longer found: ediscope/model -> quorvia/ui"
        FAIL_REGULAR_EXPRESSION "links (platform_types|ZLIB::ZLIB|ediscope_model|Qt6::Widgets)|quorvia_ui \\(quorvia/ui\\) links quorvia_db|quorvia_db \\(quorvia/db\\) links quorvia_base|quorvia_app \\(quorvia/app\\) links quorvia_db|ediscope_posting|includes \"quorvia/base/|Scan.cpp includes \"quorvia/db/|Date.cpp|Post.cpp|Page.cpp|Missing|tests/")
endfunction()

# Sets <layersOut>, <enginesOut>, <testingOut> and <exceptionsOut> to the product folders, the
# engine folders among them, the test-support folders and the known exceptions of the table in
# <graph>, as cmake/QvLayerRules.cmake reads it.
function(qv_layer_table graph layersOut enginesOut testingOut exceptionsOut)
    set(layers "")
    set(engines "")
    set(testing "")
    set(exceptions "")
    string(REPLACE "\n" ";" graphLines "${graph}")
    foreach(line IN LISTS graphLines)
        qv_layer_table_line("${line}" matched)
    endforeach()
    set(${layersOut} ${layers} PARENT_SCOPE)
    set(${enginesOut} ${engines} PARENT_SCOPE)
    set(${testingOut} ${testing} PARENT_SCOPE)
    set(${exceptionsOut} ${exceptions} PARENT_SCOPE)
endfunction()

# Writes engine-symbol-uses.txt, what cmake/CheckSymbols.py judges the built libraries by:
# "library <folder> <target> <file>" for each library of the project and each folder of the table
# whose code it holds ("tests" for a library marked as a test's), and "deny <folder> <folder it uses>
# <why>" for each pair of those folders where the first may not use the second, by the rules of
# cmake/QvLayerRules.cmake and the table in <graph>, its known exceptions allowed.
function(qv_write_symbol_uses graph libraries)
    qv_layer_table("${graph}" layers engines testing exceptions)
    set(content "")
    set(folders "")
    foreach(library IN LISTS libraries)
        string(REPLACE " " ";" parts "${library}")
        list(GET parts 0 folder)
        list(GET parts 1 target)
        string(APPEND content "library ${folder} ${target} $<TARGET_FILE:${target}>\n")
        list(APPEND folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    qv_denied_uses("${folders}" "${folders}" denied)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/engine-symbol-uses.txt CONTENT "${content}${denied}")
endfunction()

# Sets <out> to a "deny <folder> <used> <why>" line for each of <folders> that is a product folder
# of the caller's table (layers, testing, exceptions: qv_layer_table) and each of <useds> it may not
# use, by the rules of cmake/QvLayerRules.cmake, its known exceptions allowed; "tests" stands for
# test code. Test code may use anything.
function(qv_denied_uses folders useds out)
    set(content "")
    foreach(folder IN LISTS folders)
        if(NOT folder IN_LIST layers)
            continue()
        endif()
        foreach(used IN LISTS useds)
            set(problem "")
            if(used STREQUAL "tests")
                set(problem "test code")
            elseif(NOT used STREQUAL folder AND NOT "${folder} -> ${used}" IN_LIST exceptions)
                qv_layer_problem(${folder} ${used} problem)
            endif()
            if(problem)
                string(APPEND content "deny ${folder} ${used} ${problem}\n")
            endif()
        endforeach()
    endforeach()
    set(${out} "${content}" PARENT_SCOPE)
endfunction()

# Writes engine-header-uses.txt, what cmake/CheckHeaders.py judges the headers each object's compile
# read by: the source and build folders, "folder <folder>" for each folder of the table in <graph>
# (the test-support ones too), the <objects> lines ("object <folder> <target> <object file>", and
# "autogen <folder> <target> <folder of its Qt generators>") and
# "deny" lines (qv_denied_uses) for each product folder and each folder, or test code, it may not
# use, and for each engine folder and Qt ("Qt").
function(qv_write_header_uses graph objects)
    qv_layer_table("${graph}" layers engines testing exceptions)
    set(content "tree ${PROJECT_SOURCE_DIR}\nbuild ${CMAKE_BINARY_DIR}\n")
    foreach(folder IN LISTS layers testing)
        string(APPEND content "folder ${folder}\n")
    endforeach()
    qv_denied_uses("${layers}" "${layers};${testing};tests" denied)
    foreach(folder IN LISTS engines)
        string(APPEND denied "deny ${folder} Qt a Qt header\n")
    endforeach()
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/engine-header-uses.txt CONTENT "${content}${objects}${denied}")
endfunction()
