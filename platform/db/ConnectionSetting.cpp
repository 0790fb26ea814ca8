// A connection setting changed for one piece of work and put back however it ends.
#include "platform/db/ConnectionSetting.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <cstdint>
#include <span>

namespace qv {

namespace {

// What reading the setting gives back, as a value that sets it again: secure_delete reads 2
// for "fast" but takes 2 for "on".
std::string restorable(std::string_view name, std::int64_t value) {
    if (name == "secure_delete" && value == 2) return "FAST";
    return std::to_string(value);
}

}  // namespace

ConnectionSetting::ConnectionSetting(Database& database, std::string_view name, std::string_view value)
    : database_(database), name_(name) {
    {
        Statement current = database_.prepare("PRAGMA " + name_);
        if (current.step()) {
            // The engine's settings read as numbers; a setting of the file layer's reads as text.
            CellValue value;
            current.readCells(0, std::span(&value, 1));
            previous_ = value.kind == CellValue::Kind::Text ? std::string(value.text) : restorable(name_, current.getInt64(0));
        }
    }
    database_.execute("PRAGMA " + name_ + " = " + std::string(value));
}

ConnectionSetting::~ConnectionSetting() {
    if (previous_.empty()) return;
    try {
        database_.execute("PRAGMA " + name_ + " = " + previous_);
    } catch (const DbError&) {
        // The connection is closing; its settings go with it.
    }
}

ConnectionSetting ConnectionSetting::fastSecureDelete(Database& database) {
    return ConnectionSetting(database, "secure_delete", "FAST");
}

std::optional<ConnectionSetting> ConnectionSetting::sortThroughFile(Database& database) {
    try {
        return std::optional<ConnectionSetting>(std::in_place, database, "temp_store", "FILE");
    } catch (const DbError&) {
        return std::nullopt;
    }
}

std::optional<ConnectionSetting> ConnectionSetting::engineDefaultCache(Database& database) {
    if (database.inTransaction()) return std::nullopt;
    return std::optional<ConnectionSetting>(std::in_place, database, "cache_size", "-2000");
}

}  // namespace qv
