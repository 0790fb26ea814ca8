// The group's library names come from the code rows themselves: a library exists while it has codes.
#include "quorvia/db/ProcedureLibraryNames.h"

std::vector<std::string> QueryProcedureLibraryNames(qv::Database& db, bool allGroups, long contractId) {
    qv::Statement query = db.prepare(
        allGroups ? "SELECT \"ProcLibraryName\" FROM \"Procedure Code Library\" WHERE \"ProcLibraryName\" IS NOT NULL "
                    "GROUP BY \"ProcLibraryName\" ORDER BY \"ProcLibraryName\""
                  : "SELECT \"ProcLibraryName\" FROM \"Procedure Code Library\" WHERE \"ProcContractID\" = ?1 AND "
                    "\"ProcLibraryName\" IS NOT NULL GROUP BY \"ProcLibraryName\" ORDER BY \"ProcLibraryName\"");
    if (!allGroups) query.bind(1, static_cast<std::int64_t>(contractId));
    std::vector<std::string> names;
    while (query.step()) names.emplace_back(query.getText(0));
    return names;
}
