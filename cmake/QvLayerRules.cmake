# The rules of the layer table, in one home for the checks that judge a use: of a link or an
# include (cmake/CheckLayers.cmake) and of a symbol (the table of uses cmake/QvLayers.cmake writes
# for cmake/CheckSymbols.py), and which folder of the table holds a file.

# Reads one line of the table into the caller's layers, engines, testing and exceptions lists
# ("engine <folder>", "window <folder>", "testing <folder>", "exception <from> <to>"); sets
# <matched> to whether it was one.
macro(qv_layer_table_line line matched)
    set(${matched} TRUE)
    if("${line}" MATCHES "^(engine|window) ([^ ]+)$")
        set(qvLayerKind ${CMAKE_MATCH_1})
        set(qvLayerFolder ${CMAKE_MATCH_2})
        if(qvLayerFolder MATCHES "(^|/)(ui)?testing$")
            list(APPEND testing ${qvLayerFolder})
        else()
            list(APPEND layers ${qvLayerFolder})
            if(qvLayerKind STREQUAL "engine")
                list(APPEND engines ${qvLayerFolder})
            endif()
        endif()
    elseif("${line}" MATCHES "^testing ([^ ]+)$")
        list(APPEND testing ${CMAKE_MATCH_1})
    elseif("${line}" MATCHES "^exception ([^ ]+) ([^ ]+)$")
        list(APPEND exceptions "${CMAKE_MATCH_1} -> ${CMAKE_MATCH_2}")
    else()
        set(${matched} FALSE)
    endif()
endmacro()

# Sets <out> to what is wrong with <folder> using <used> (empty when the use points down), by the
# caller's layers and testing lists. A known exception is judged here as any other use.
# A folder may use libraries outside the project; the folders before it in the table, among them:
# platform folders; shared (all but the platform); the folders of its own program (the first part
# of its path: quorvia, ediscope, plimbex, ...); the billing database's services (quorvia/db) and
# the helpers below them (quorvia/base: profile, program state, text helpers), which every program
# that writes the billing tables shares so that locks and payment rules stay one implementation
# (the accounting library writes none and depends on no billing folder); the accounting-link
# library (plimbex), which a program speaks to the accounting program through; and the
# month-calendar control (brixcal), a library of its own that windows show.
function(qv_layer_problem folder used out)
    set(problem "")
    list(FIND layers ${folder} rank)
    list(FIND layers ${used} usedRank)
    list(FIND testing ${used} testSupport)
    if(NOT testSupport EQUAL -1)
        set(problem "a test-support folder")
    elseif(usedRank EQUAL -1)
        set(problem "not a folder of the layer table")
    elseif(NOT used STREQUAL folder)
        string(REGEX REPLACE "/.*" "" group ${folder})
        string(REGEX REPLACE "/.*" "" usedGroup ${used})
        set(allowed platform)
        if(NOT group STREQUAL "platform")
            list(APPEND allowed shared ${group})
        endif()
        list(FIND allowed ${usedGroup} allowedAt)
        if(NOT group MATCHES "^(platform|shared)$")
            if(used MATCHES "^quorvia/(base|db)$" AND NOT group STREQUAL "plimbex")
                set(allowedAt 0)
            endif()
            if(usedGroup MATCHES "^(plimbex|brixcal)$")
                set(allowedAt 0)
            endif()
        endif()
        if(allowedAt EQUAL -1 OR usedRank GREATER rank)
            set(problem "a folder above it")
        endif()
    endif()
    set(${out} "${problem}" PARENT_SCOPE)
endfunction()

# Sets <out> to the folder of <table> that holds the file <relative> (to the project's top): the
# deepest; empty when none does.
function(qv_table_folder_of relative table out)
    set(best "")
    foreach(folder IN LISTS table)
        string(LENGTH "${folder}" length)
        string(LENGTH "${best}" bestLength)
        if(length GREATER bestLength AND relative MATCHES "^${folder}/")
            set(best ${folder})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()
