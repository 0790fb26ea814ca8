# Fails when a folder links or includes a folder above it, or an engine folder links or includes
# Qt, naming every such link and include line.
# Usage: cmake -DGRAPH=<file> -DSOURCES=<source tree> -DCOMPILER=<g++> -P CheckLayers.cmake. The
# graph (written by cmake/QvLayers.cmake) has "engine <folder>" and then "window <folder>" lines,
# lowest folder first: the layer table; "testing <folder>" lines for the test-support folders;
# "exception <from> <to>" lines for the upward uses the table still knows of; and
# "edge <folder> <target> <linked name> <its folder, - outside the project, ? unreadable, ! a file
# of the tree no library of the project makes>" lines, where the folder is one whose code the target
# holds (it is made there, or builds sources that lie there) and a name reached through an imported
# or helper target is the chain that reaches it ("qv_dates->quorvia_app"), another target's objects
# built into it ("$<TARGET_OBJECTS:quorvia_app>", an object file) linked too; "searches <target>
# <folder>" lines for a folder of the tree other than its top that a target searches for headers,
# and "generated <target> <folder>" lines for a folder of the build tree it searches (whose headers
# the check never reads), each a fault; "testsource <target> <file>" lines for a file under a tests/
# folder built into a product target, a fault; "testmark <target> <file>" lines for a target marked
# QV_TEST_PROGRAM that builds product code, a fault; "forces <folder> <target> <header>" lines for a
# header forced into its sources (-include in any options or flags, a precompiled header), judged as
# an include of the folder. A line of another shape fails the check. No product code uses test code:
# a header under a tests/ folder, a test library (GoogleTest, GoogleMock).
# A folder may use (link, or include a header of) libraries outside the project (an engine folder
# none of Qt, known by the library file or "-l" name it comes to) and the folders that the rules of
# cmake/QvLayerRules.cmake let it use, below it in the table. The main program's own helpers
# (quorvia/app) sit above the database and are that program's alone. A folder of the table named
# testing or uitesting, and the end-to-end tests and benchmarks (e2e, bench), hold the tests' own
# code: no product folder may use them, and their own uses are not checked. The sources of a
# folder are its source and header files of every kind outside tests/ folders that lie in no
# deeper folder of the table, and any file of it one of them includes. Their includes are read as
# the compiler reads them (through its own lexer, see qv_read_directives), in quotes and in angle
# brackets or named by a macro of the tree, a quoted one relative to the including file first, and
# a header that is a symbolic link counts in the folder of the file it links to. A link by
# "-l<name>" is read like the library of that name.
if(NOT EXISTS "${GRAPH}")
    message(FATAL_ERROR "No link graph at '${GRAPH}'")
endif()
file(STRINGS "${GRAPH}" lines)

set(layers "")
set(engines "")
set(testing "")
set(exceptions "")
set(edges "")
set(forcedIncludes "")
set(problems "")
include(${CMAKE_CURRENT_LIST_DIR}/QvLayerRules.cmake)
foreach(line IN LISTS lines)
    qv_layer_table_line("${line}" tableLine)
    if(tableLine)
        continue()
    endif()
    if(line MATCHES "^edge ([^ ]+) ([^ ]+) ([^ ]+) ([^ ]+)$")
        list(APPEND edges "${line}")
    elseif(line MATCHES "^searches ([^ ]+) ([^ ]+)$")
        string(APPEND problems "  ${CMAKE_MATCH_1} searches ${CMAKE_MATCH_2} for headers: an include names its header from the tree's top, so that the check can tell its folder\n")
    elseif(line MATCHES "^generated ([^ ]+) ([^ ]+)$")
        string(APPEND problems "  ${CMAKE_MATCH_1} searches ${CMAKE_MATCH_2} of the build tree for headers: a generated header the check cannot read\n")
    elseif(line MATCHES "^testsource ([^ ]+) ([^ ]+)$")
        string(APPEND problems "  ${CMAKE_MATCH_1} builds ${CMAKE_MATCH_2}: test code in a product target\n")
    elseif(line MATCHES "^testmark ([^ ]+) ([^ ]+)$")
        string(APPEND problems "  ${CMAKE_MATCH_1} is marked QV_TEST_PROGRAM but builds ${CMAKE_MATCH_2}: product code, which the mark would take out of the check\n")
    elseif(line MATCHES "^forces ([^ ]+) ([^ ]+) ([^ ]+)$")
        list(APPEND forcedIncludes "${line}")
    elseif(NOT line STREQUAL "")
        # A line the check cannot read would be a link it never judges.
        string(APPEND problems "  a line of the link graph the check cannot read: '${line}'\n")
    endif()
endforeach()

set(found "")   # the known exceptions met
# Records a problem of folder using used, unless it is a known exception.
macro(qv_report folder used text)
    list(FIND exceptions "${folder} -> ${used}" known)
    if(known EQUAL -1)
        string(APPEND problems "  ${text}\n")
    else()
        list(APPEND found "${folder} -> ${used}")
    endif()
endmacro()

foreach(line IN LISTS edges)
    string(REGEX MATCH "^edge ([^ ]+) ([^ ]+) ([^ ]+) ([^ ]+)$" parsed "${line}")
    set(folder ${CMAKE_MATCH_1})
    set(target ${CMAKE_MATCH_2})
    set(linked ${CMAKE_MATCH_3})
    set(linkedFolder ${CMAKE_MATCH_4})
    list(FIND testing ${folder} testSupport)
    if(NOT testSupport EQUAL -1)
        continue()
    endif()
    set(edge "${target} (${folder}) links ${linked}")
    # A Qt library by what is linked in the end, whatever the targets on the way are called: its
    # library name ("-lQt6Core", "-l:libQt6Core.so.6") or the path of its file.
    string(REGEX REPLACE ".*->" "" library "${linked}")
    if(library MATCHES "(^|/|^-l:?)(lib)?Qt[0-9]+[A-Z]")
        list(FIND engines ${folder} engine)
        if(NOT engine EQUAL -1)
            string(APPEND problems "  ${edge}: a Qt library\n")
        endif()
        continue()
    endif()
    if(library MATCHES "(^|/|^-l:?)(lib)?g(test|mock)(_main)?([.]|$)|^GTest::")
        string(APPEND problems "  ${edge}: a test library\n")
        continue()
    endif()
    if(linkedFolder STREQUAL "?")
        string(APPEND problems "  ${edge}: an imported target made in a folder without GLOBAL, whose links the check cannot read\n")
        continue()
    elseif(linkedFolder STREQUAL "!")
        string(APPEND problems "  ${edge}: a file of the tree that no library of the project makes, whose folder the check cannot tell\n")
        continue()
    elseif(linkedFolder STREQUAL "-")
        continue()
    endif()
    qv_layer_problem(${folder} ${linkedFolder} problem)
    if(problem)
        qv_report(${folder} ${linkedFolder} "${edge} (${linkedFolder}): ${problem}")
    endif()
endforeach()

# The folder of the table (or of test support) that holds a path: the longest that is a prefix.
# Remembered per path: the same headers are included from many files.
function(qv_folder_of path out)
    if(DEFINED folderOf_${path})
        set(${out} "${folderOf_${path}}" PARENT_SCOPE)
        return()
    endif()
    qv_table_folder_of("${path}" "${layers};${testing}" best)
    set(folderOf_${path} "${best}" PARENT_SCOPE)
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The file of the tree an include names (relative to SOURCES), or "" when it names none: a quoted
# name is looked for beside the including file first, then from the top of the tree. A header that
# is a symbolic link is the file it links to, in that file's folder.
function(qv_included_file source delimiter header out)
    set(candidates "")
    if(delimiter STREQUAL "quote")
        get_filename_component(dir "${source}" DIRECTORY)
        list(APPEND candidates "${dir}/${header}")
    endif()
    list(APPEND candidates "${header}")
    foreach(candidate IN LISTS candidates)
        cmake_path(NORMAL_PATH candidate)
        if(NOT candidate MATCHES "^[.][.]/" AND NOT IS_DIRECTORY "${SOURCES}/${candidate}"
           AND EXISTS "${SOURCES}/${candidate}")
            file(REAL_PATH "${SOURCES}/${candidate}" real)
            set(file "")
            string(FIND "${real}" "${sourcesReal}/" at)
            if(at EQUAL 0)
                file(RELATIVE_PATH file "${sourcesReal}" "${real}")
            endif()
            set(${out} "${file}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# Sets <out> to the header names ("<...>" or "\"...\"") an include's operand comes to, following
# the object-like macros the tree defines (define_<name>); empty when it comes to anything else
# (a macro defined nowhere in the tree, on the command line, or one with parameters).
function(qv_header_names operand out)
    set(names "")
    set(pending "${operand}")
    set(steps 0)
    while(pending)
        list(POP_FRONT pending item)
        math(EXPR steps "${steps} + 1")
        if(item MATCHES "^(<[^>]+>|\"[^\"]+\")")
            list(APPEND names "${CMAKE_MATCH_1}")
        elseif(item MATCHES "^[A-Za-z_][A-Za-z0-9_]*$" AND DEFINED define_${item} AND steps LESS 100)
            list(APPEND pending ${define_${item}})
        else()
            set(${out} "" PARENT_SCOPE)
            return()
        endif()
    endwhile()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# Carries the variable <out> over <line>: it holds "raw:<delimiter>" where a raw string literal is
# open and "" where none is, at the line's start on the way in and at its end on the way out. The
# line's other strings and character literals are passed over, so a quote or an "R" in them opens
# nothing.
function(qv_raw_string_after line out)
    set(state "${${out}}")
    set(rest "${line}")
    while(rest)
        if(state MATCHES "^raw:(.*)$")
            string(FIND "${rest}" ")${CMAKE_MATCH_1}\"" at)
            if(at EQUAL -1)
                break()
            endif()
            string(LENGTH ")${CMAKE_MATCH_1}\"" length)
            set(state "")
        else()
            string(REGEX MATCH "(^|[^A-Za-z0-9_])((u8|[uUL])?(R\"([^ ()\\\\\t\"]*)\\(|\"([^\"\\\\]|\\\\.)*\"|'([^'\\\\]|\\\\.)*'))" token "${rest}")
            if(NOT token)
                break()
            endif()
            if(CMAKE_MATCH_4 MATCHES "^R")
                set(state "raw:${CMAKE_MATCH_5}")
            endif()
            string(FIND "${rest}" "${token}" at)
            string(LENGTH "${token}" length)
        endif()
        math(EXPR at "${at} + ${length}")
        string(SUBSTRING "${rest}" ${at} -1 rest)
    endwhile()
    set(${out} "${state}" PARENT_SCOPE)
endfunction()

# Reads the include and define directives of the files <batch> (relative to SOURCES) as the
# compiler does: lines continued by a backslash are joined, then the compiler's own lexer
# (-fpreprocessed) drops the comments, so a comment or a line break inside a directive, or an
# include inside a comment or a raw string, reads as it compiles. The files go through it in one
# run, each after a marker line; a marker that does not come out was swallowed by the file before
# it (one that ends inside a comment or a literal). Sets includes_<file> to the operands of its
# includes and appends the values of object-like macros to define_<name>.
macro(qv_read_directives batch)
    string(RANDOM LENGTH 12 tag)
    set(work "${CMAKE_CURRENT_BINARY_DIR}/.qv-layers-${tag}")
    file(WRITE "${work}.cpp" "")
    set(index 0)
    foreach(source IN LISTS ${batch})
        file(READ "${SOURCES}/${source}" content)
        string(REGEX REPLACE "\\\\\r?\n" "" content "${content}")
        # The output is read as a CMake list: no semicolon may split a line of it, no square
        # bracket join lines (punctuators only, they change nothing the check reads).
        string(REPLACE ";" "," content "${content}")
        string(REPLACE "[" "{" content "${content}")
        string(REPLACE "]" "}" content "${content}")
        file(APPEND "${work}.cpp" "\n__qv_layers_file__ ${index}\n${content}")
        math(EXPR index "${index} + 1")
    endforeach()
    execute_process(COMMAND "${COMPILER}" -w -fpreprocessed -dD -E -P -x c++ "${work}.cpp"
                    OUTPUT_FILE "${work}.i" ERROR_VARIABLE errors RESULT_VARIABLE status)
    # The directives, and the lines that open or close a raw string literal: the lexer leaves
    # those as they are, so a line inside one that looks like a directive is none.
    file(STRINGS "${work}.i" directives
         REGEX "^(__qv_layers_file__ [0-9]+|[ \t]*(#|%:)[ \t]*(include|include_next|import|define)([^A-Za-z0-9_].*)?)$|R\"|\\)[^ ()\\\\\t\"]*\"")
    file(REMOVE "${work}.cpp" "${work}.i")
    set(read "")
    set(raw "")
    foreach(directive IN LISTS directives)
        if(directive MATCHES "^__qv_layers_file__ ([0-9]+)$")
            list(GET ${batch} ${CMAKE_MATCH_1} current)
            list(APPEND read ${current})
            set(includes_${current} "")
            set(raw "")
            continue()
        endif()
        set(inRawString "${raw}")
        qv_raw_string_after("${directive}" raw)
        if(inRawString)
            continue()   # text of a raw string literal, whatever it looks like
        endif()
        if(directive MATCHES "^[ \t]*(#|%:)[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]+(.+)$")
            string(STRIP "${CMAKE_MATCH_3}" value)
            list(APPEND define_${CMAKE_MATCH_2} "${value}")
        elseif(directive MATCHES "^[ \t]*(#|%:)[ \t]*(include|include_next|import)(.*)$")
            string(STRIP "${CMAKE_MATCH_3}" operand)
            list(APPEND includes_${current} "${operand}")
        endif()
    endforeach()
    set(previous "")
    foreach(source IN LISTS ${batch})
        list(FIND read ${source} met)
        if(met EQUAL -1)
            string(APPEND problems "  ${previous}: the check cannot read the files after it as the compiler does (it ends inside a comment or a literal)\n")
            break()
        endif()
        set(previous ${source})
    endforeach()
    if(NOT status EQUAL 0 AND met GREATER -1)
        string(APPEND problems "  the compiler could not read the sources: ${errors}\n")
    endif()
endmacro()

foreach(line IN LISTS forcedIncludes)
    string(REGEX MATCH "^forces ([^ ]+) ([^ ]+) ([^ ]+)$" parsed "${line}")
    set(folder ${CMAKE_MATCH_1})
    set(forced "${CMAKE_MATCH_2} (${folder}) forces the include of ${CMAKE_MATCH_3}")
    set(header ${CMAKE_MATCH_3})
    if(header MATCHES "^<build>/")
        string(APPEND problems "  ${forced}: a generated header the check cannot read\n")
    elseif(header MATCHES "(^|/)tests/")
        string(APPEND problems "  ${forced}: test code\n")
    else()
        qv_folder_of(${header} used)
        if(used)
            qv_layer_problem(${folder} ${used} problem)
            if(problem)
                qv_report(${folder} ${used} "${forced}: ${problem}")
            endif()
        endif()
    endif()
endforeach()

if(SOURCES)
    if(NOT COMPILER)
        message(FATAL_ERROR "No compiler to read the sources with (-DCOMPILER=<g++>)")
    endif()
    file(REAL_PATH "${SOURCES}" sourcesReal)
    # Every kind of source and header; a file of another name that one of them includes is read
    # as well (below).
    set(extensions h hh hpp hxx h++ inl ipp tpp tcc txx inc def c cc cpp cxx c++ ixx cppm)
    set(files "")
    foreach(layer IN LISTS layers)
        set(patterns "")
        foreach(extension IN LISTS extensions)
            list(APPEND patterns "${SOURCES}/${layer}/*.${extension}")
        endforeach()
        file(GLOB_RECURSE layerFiles RELATIVE "${SOURCES}" ${patterns})
        list(APPEND files ${layerFiles})
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(FILTER files EXCLUDE REGEX "(^|/)tests/")
    set(sourceFiles "")
    foreach(source IN LISTS files)
        qv_folder_of(${source} folder)
        list(FIND layers "${folder}" inLayer)
        if(NOT inLayer EQUAL -1)   # else a test-support file
            list(APPEND sourceFiles ${source})
        endif()
    endforeach()
    list(SORT sourceFiles)
    set(batch ${sourceFiles})
    set(checked "")
    while(batch)
        qv_read_directives(batch)
        list(APPEND checked ${batch})
        set(further "")
        foreach(source IN LISTS batch)
            qv_folder_of(${source} folder)
            list(FIND engines ${folder} engine)
            foreach(operand IN LISTS includes_${source})
                qv_header_names("${operand}" names)
                if(NOT names)
                    string(APPEND problems "  ${source} includes ${operand}: a computed include the check cannot follow\n")
                endif()
                foreach(written IN LISTS names)
                    set(shown "${written}")
                    if(NOT operand STREQUAL written)
                        set(shown "${operand} (${written})")
                    endif()
                    string(REGEX REPLACE "^.(.*).$" "\\1" header "${written}")
                    set(delimiter angle)
                    if(written MATCHES "^\"")
                        set(delimiter quote)
                    endif()
                    if(header MATCHES "^(Q[A-Za-z]*|Qt[A-Za-z]+/.+)$")
                        if(NOT engine EQUAL -1)
                            string(APPEND problems "  ${source} includes ${shown}: a Qt header\n")
                        endif()
                        continue()
                    endif()
                    # Not one of ours (a system or library header), or a file the build writes: no folder.
                    qv_included_file(${source} ${delimiter} "${header}" file)
                    set(used "")
                    if(file)
                        qv_folder_of(${file} used)
                    endif()
                    if(file MATCHES "(^|/)tests/")
                        string(APPEND problems "  ${source} includes ${shown}: test code\n")
                    elseif(used)
                        qv_layer_problem(${folder} ${used} problem)
                        if(problem)
                            qv_report(${folder} ${used} "${source} includes ${shown}: ${problem}")
                        endif()
                        # A file of a folder of the table is read too, whatever its name.
                        list(FIND layers "${used}" usedLayer)
                        list(FIND checked "${file}" done)
                        if(NOT usedLayer EQUAL -1 AND done EQUAL -1 AND NOT file MATCHES "(^|/)tests/")
                            list(APPEND further ${file})
                        endif()
                    endif()
                endforeach()
            endforeach()
        endforeach()
        list(REMOVE_DUPLICATES further)
        set(batch ${further})
    endwhile()
endif()

# The list of known exceptions is kept exact: one that is gone must leave the list with it.
foreach(exception IN LISTS exceptions)
    list(FIND found "${exception}" met)
    if(met EQUAL -1)
        string(APPEND problems "  listed as a known exception but no longer found: ${exception}\n")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "Folders must use only the folders below them, and engine folders no Qt:\n${problems}")
endif()
list(LENGTH layers count)
list(LENGTH exceptions known)
message(STATUS "The links and includes of ${count} folders point down (known exceptions: ${known})")
