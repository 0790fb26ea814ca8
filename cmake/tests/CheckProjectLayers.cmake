# Configures a small project of the layer check's tests (which writes its link graph with
# cmake/QvLayers.cmake) and runs the check on that graph and the project's sources, passing on
# what the check says.
# Usage: cmake -DPROJECT=<its folder> -DBINARY=<a build folder> -DCOMPILER=<g++> -P CheckProjectLayers.cmake
get_filename_component(cmakeDir "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${BINARY} -DQV_CMAKE_DIR=${cmakeDir}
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
