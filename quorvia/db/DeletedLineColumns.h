// The columns a service line shares with its copy in [Billing Item Table - Deleted Items]:
// every audit copy of deleted lines (the upgrade's clean-ups and the program's deletes) is
// built from the same list, so an older or extra column never breaks one of them.
#pragma once

#include "platform/db/Database.h"

#include <initializer_list>
#include <string>
#include <string_view>

struct DeletedLineColumns {
    std::string targets;   // audit column names, each followed by ", "
    std::string sources;   // the line's values in the same order, each followed by ", "
};

// What a text the audit column cannot hold whole does: cut to its size, as the engine's append
// did, or refused, so that the copy fails and the lines stay where they are.
enum class TooLongText { Cut, Refuse };

// Columns matched by name in any case; the audit table's key and the bookkeeping columns the
// caller fills itself are left out. lineReference is how the SELECT names the line table (a
// quoted table name or an alias).
DeletedLineColumns deletedLineColumns(qv::Database& db, std::string_view lineReference,
                                      std::initializer_list<std::string_view> bookkeeping, TooLongText tooLong);
