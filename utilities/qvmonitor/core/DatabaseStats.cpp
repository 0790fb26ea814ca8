// The monitor's row counts: one line per table that has rows.
#include "utilities/qvmonitor/core/DatabaseStats.h"

#include "platform/db/Database.h"
#include "platform/db/PasswordOpen.h"
#include "platform/types/UserLocale.h"
#include "utilities/qvmonitor/core/modDatabaseUtils.h"

#include <vector>

namespace qvmonitor {

// Builds the report in one pass over a read-only connection that closes on return. A failed open
// reaches the caller as an exception, whereas a failed listing or count is shown by the helpers
// and taken as 0, so the report still comes back.
std::string LoadDatabaseStats(const std::filesystem::path& path, const qv::DateValue& now) {
    std::string text = "Database Table Record Counts: " + qv::locale::formatDateTime(now) + "\r\n";
    qv::Database database;
    qv::OpenOptions options;
    options.readOnly = true;   // the monitor only reads
    qv::openAskingPassword(database, path, options);
    std::vector<std::string> tables;
    const int count = modDatabaseUtils::ObjectsToArray(database, "Table", tables);
    for (int i = 0; i < count; ++i) {
        const std::string& name = tables[static_cast<std::size_t>(i)];
        // The comparison is case-sensitive: "MSysObjects" is skipped, but "msysNotes" is counted
        // like an ordinary table.
        if (name.compare(0, 4, "MSys") == 0) continue;
        if (const std::int32_t rows = modDatabaseUtils::RecordCount(database, name); rows != 0) {
            text += name + ": " + std::to_string(rows) + "\r\n";
        }
    }
    return text;
}

}  // namespace qvmonitor
