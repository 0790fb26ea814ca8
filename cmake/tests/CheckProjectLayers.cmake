# Configures a small project of the layer check's tests (which writes its link graph with
# cmake/QvLayers.cmake) and runs the check on that graph and the project's sources, passing on
# what the check says. With -DSYMBOLS=ON the project is built too (by the compiler <cxx>), and the
# symbol check (cmake/CheckSymbols.py, run by <python> with <nm>) reads its libraries.
# Usage: cmake -DPROJECT=<its folder> -DBINARY=<a build folder> -DCOMPILER=<g++>
#              [-DSYMBOLS=ON -DCXX=<compiler> -DPYTHON=<python3> -DNM=<nm>] -P CheckProjectLayers.cmake
get_filename_component(cmakeDir "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
set(compilerOption "")
if(SYMBOLS)
    set(compilerOption -DCMAKE_CXX_COMPILER=${CXX})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${BINARY} -DQV_CMAKE_DIR=${cmakeDir} ${compilerOption}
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
if(SYMBOLS)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The project ${PROJECT} did not build:\n${output}")
    endif()
    execute_process(COMMAND ${PYTHON} ${cmakeDir}/CheckSymbols.py --nm ${NM} ${BINARY}/engine-symbol-uses.txt
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    message("${output}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "The symbol check failed on ${PROJECT}")
    endif()
endif()
