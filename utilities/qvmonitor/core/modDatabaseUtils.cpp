// The monitor's database helpers: the names of one kind of object, and a table's row count.
#include "utilities/qvmonitor/core/modDatabaseUtils.h"

#include "platform/messages/MessageService.h"

namespace modDatabaseUtils {

namespace {

// Both helpers catch a DbError, show it here under their own name as the caption and return 0. A
// caller therefore cannot tell a failure from an empty result by the return value alone.
void showError(const char* member, const qv::DbError& error) {
    qv::messages().inform("Error: " + std::to_string(error.code()) + ". " + error.description(), member,
                          qv::MessageIcon::None);
}

}  // namespace

int ObjectsToArray(qv::Database& database, std::string_view kind, std::vector<std::string>& names) {
    try {
        std::vector<std::string> found;
        if (kind == "Table") found = database.tables();
        else if (kind == "Query") found = database.views();
        // Returns before names is touched, so the caller's list is replaced only when something
        // was found.
        if (found.empty()) return 0;
        names = std::move(found);
        return static_cast<int>(names.size());
    } catch (const qv::DbError& error) {
        showError("ObjectsToArray", error);
        return 0;
    }
}

std::int32_t RecordCount(qv::Database& database, const std::string& table) {
    try {
        // Quoting lets names with spaces or quotes, such as "Payer Table", stand in the statement;
        // the alias is what getInt64 reads by.
        qv::Statement count = database.prepare("SELECT COUNT(*) AS CountOfRecords FROM " + qv::quoteIdentifier(table));
        count.step();
        return static_cast<std::int32_t>(count.getInt64("CountOfRecords"));
    } catch (const qv::DbError& error) {
        showError("RecordCount", error);
        return 0;
    }
}

}  // namespace modDatabaseUtils
