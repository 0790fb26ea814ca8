# Configures a small project of the layer check's tests (which writes its link graph with
# cmake/QvLayers.cmake) and runs the check on that graph and the project's sources, passing on
# what the check says. With -DSYMBOLS=ON or -DHEADERS=ON the project is built too (by the compiler
# <cxx>, with the generator <generator> and its program <make> when given), and the symbol check
# (cmake/CheckSymbols.py, run by <python> with <nm>) reads its libraries, or the header check
# (cmake/CheckHeaders.py) what each of its objects' compiles read.
# Usage: cmake -DPROJECT=<its folder> -DBINARY=<a build folder> -DCOMPILER=<g++>
#              [-DSYMBOLS=ON|-DHEADERS=ON -DCXX=<compiler> -DPYTHON=<python3> -DNM=<nm>
#               -DGENERATOR=<generator> -DMAKE=<make>] -P CheckProjectLayers.cmake
get_filename_component(cmakeDir "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
set(buildOptions "")
if(SYMBOLS OR HEADERS)
    set(buildOptions -DCMAKE_CXX_COMPILER=${CXX})
endif()
if(GENERATOR)
    list(APPEND buildOptions -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE})
endif()
# A folder configured before with another compiler is configured afresh: CMake will not change a
# configured folder's compiler in place.
if(CXX AND EXISTS ${BINARY}/CMakeCache.txt)
    file(STRINGS ${BINARY}/CMakeCache.txt cached REGEX "^CMAKE_CXX_COMPILER:[A-Z]+=")
    string(REGEX REPLACE "^[^=]*=" "" cached "${cached}")
    if(NOT cached STREQUAL "${CXX}")
        file(REMOVE ${BINARY}/CMakeCache.txt)
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${BINARY} -DQV_CMAKE_DIR=${cmakeDir} ${buildOptions}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The project ${PROJECT} did not configure:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${BINARY}/engine-link-graph.txt -DSOURCES=${PROJECT}
                        -DCOMPILER=${COMPILER} -P ${cmakeDir}/CheckLayers.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The layer check failed on ${PROJECT}")
endif()
if(NOT SYMBOLS AND NOT HEADERS)
    return()
endif()
# Built afresh: a compile that an option in a file the build does not track changes is redone too.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --clean-first
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The project ${PROJECT} did not build:\n${output}")
endif()
if(HEADERS)
    set(ninja "")
    if(GENERATOR MATCHES "Ninja")
        set(ninja --ninja ${MAKE})
    endif()
    set(checkName "header check")
    set(check ${cmakeDir}/CheckHeaders.py ${ninja} ${BINARY}/engine-header-uses.txt)
else()
    set(checkName "symbol check")
    set(check ${cmakeDir}/CheckSymbols.py --nm ${NM} ${BINARY}/engine-symbol-uses.txt)
endif()
execute_process(COMMAND ${PYTHON} ${check} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The ${checkName} failed on ${PROJECT}")
endif()
