# Checks the export table of the built shared library: the classes a host calls are there; the
# platform layer, the library's own modules and the test doubles are not.
# Usage: cmake -DLIBRARY=<libplimbex50.so> -DNM=<nm> -P CheckExports.cmake
execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${NM} cannot read '${LIBRARY}'")
endif()
string(REGEX REPLACE "\n$" "" table "${table}")
string(REPLACE "\n" ";" lines "${table}")
# The name alone, without address and kind.
list(TRANSFORM lines REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "")

set(problems "")
foreach(wanted IN ITEMS "^PlimbexGlobals::QBConnect\\(" "^Company::Company\\(\\)$" "^Customers::Customers\\(\\)$"
                        "^typeinfo for plimbex::ComError$" "^typeinfo for plimbex::RequestProcessor$"
                        "^plimbex::registerRequestProcessor\\(" "^ItemService::ItemService\\(\\)$"
                        "^PriceLevels::PriceLevels\\(\\)$" "^typeinfo for pxItem$" "^plimbex::RegisterItemClasses\\(")
    set(found ${lines})
    list(FILTER found INCLUDE REGEX "${wanted}")
    if(NOT found)
        string(APPEND problems "  nothing exported matches ${wanted}\n")
    endif()
endforeach()
foreach(unwanted IN ITEMS "(^| for )qv::" "ScriptedRequestProcessor" "(^| for )modQBObjLib::"
                          "(^| for )plimbex::session\\(" "(^| for )plimbex::OfflineRequestProcessor")
    set(found ${lines})
    list(FILTER found INCLUDE REGEX "${unwanted}")
    foreach(symbol IN LISTS found)
        string(APPEND problems "  exported but internal: ${symbol}\n")
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "${LIBRARY}:\n${problems}")
endif()
list(LENGTH lines count)
message(STATUS "${LIBRARY} exports ${count} symbols")
