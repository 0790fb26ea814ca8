// The types of the billing tables' columns as the tables' recordset classes bind them: the
// schema declares money, flags and whole numbers all as INTEGER and dates as TEXT, so the
// classes are the one place that tells them apart.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {
class Database;
}

// The recordset class of a billing table, unopened; nullptr for a table without one.
std::unique_ptr<RecordsetBase> BillingTypeSource(qv::Database& database, const std::string& table);

// Column types of the tables met so far, looked up by table and column (any case).
class BillingColumnTypes {
public:
    explicit BillingColumnTypes(qv::Database& database);
    ~BillingColumnTypes();
    std::optional<FieldType> TypeOf(const std::string& table, const std::string& column);

private:
    struct Table;
    qv::Database& database_;
    std::vector<std::unique_ptr<Table>> tables_;
};
