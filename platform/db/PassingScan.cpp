// A scan's pages passed through a small cache and read ahead, for the scan's length only.
#include "platform/db/PassingScan.h"

#include "platform/db/Database.h"

namespace qv {

PassingScan::PassingScan(Database& database) {
    if (database.inTransaction()) return;
    // Pages, not KiB: room for the deepest tree a scan walks and for the pages other statements
    // of the connection hold meanwhile.
    cache_.emplace(database, "cache_size", "64");
    readAhead_.emplace(database, "qv_read_ahead", "1");
}

}  // namespace qv
