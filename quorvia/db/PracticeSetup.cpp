// Telling whether the billing database already holds a practice.
#include "quorvia/db/PracticeSetup.h"

#include "platform/db/Database.h"

bool PracticeAlreadySetUp(qv::Database& db) {
    qv::Statement found = db.prepare(
        "SELECT 1 FROM \"Contract Table\" WHERE \"ContractID\" = 0 AND (COALESCE(\"DfltBillingPhyFID\", 0) <> 0 OR "
        "COALESCE(\"Box33Pin\", '') <> '' OR COALESCE(\"Box33Grp\", '') <> '') "
        "UNION ALL SELECT 1 FROM (SELECT 1 FROM \"Patient Table\" LIMIT 1)");
    return found.step();
}
