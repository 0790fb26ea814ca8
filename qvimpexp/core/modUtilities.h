// What the import needs besides its own loop: look-ups of codes, providers, payers and claim
// totals on the run's own connection (so they see the rows the run wrote), name splitting,
// and the path, file and database-object tests of the wizard and the run.
#pragma once

#include "qvimpexp/core/JetData.h"

#include "platform/types/Currency.h"
#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv {
class Database;
}

namespace qv::modUtilities {

// Look-ups: an empty key (or id -1, or an empty column) runs no query and gives the empty
// result; a failing query shows its message and gives it too. Keys are bound, never spliced.
JetValue LookupCodeLibrary(qv::Database& database, const std::string& codeKind, const std::string& keyColumn,
                           const std::string& key, const std::string& resultColumn);
JetValue LookupProcCodeLibrary(qv::Database& database, const std::string& keyColumn, const std::string& key,
                               const std::string& resultColumn);
JetValue LookupPhysician(qv::Database& database, const std::string& keyColumn, const std::string& key,
                         const std::string& resultColumn);
JetValue LookupBillingPhysicianID(qv::Database& database, std::int32_t providerId, const std::string& payerName);
// The sum of a money column over the claim's service lines; 0 when there is none.
qv::Currency TotalCharges(qv::Database& database, const std::string& column, std::int32_t claimId);
// Null when the claim has no service lines.
JetValue FirstClaimDate(qv::Database& database, const std::string& column, std::int32_t claimId);
JetValue ServiceLineInfo(qv::Database& database, const std::string& column, std::int32_t lineId);

// The import text fitted to a column (nullopt is Null): a text column takes a text of at most
// `size` characters (no limit for size 0); a date column takes a date, also written as bare
// month-day-year digits (6 or 8); a money column loses "$", "#", "," and blanks but keeps its
// minus sign; other columns take the value as it is. ValueError for a text too long for its
// column and for a value of a date column that is no date: nothing is cut or dropped unsaid.
std::optional<std::string> FormatValue(const std::optional<std::string>& value, FieldType type, std::int16_t size);

// 0 when the value reads as the empty text (Empty, Null, ""), else the value.
JetValue ZeroIfZLS(const JetValue& value);

// The first word, ending before the first comma, else before the first blank; rest trimmed.
std::string CutWord(const std::string& text, std::string& rest);
// "Last, First Middle" or "Last First Middle", with ".", "#" and "-" removed.
void ParseName(const std::string& name, std::string& firstName, std::string& middleInitial, std::string& lastName);

// Splits a "/" path into folder (with its closing "/"), file name and extension (from the
// last dot of the file name). Drive is always empty on Linux.
bool ParsePath(const std::string& path, std::string& drive, std::string& folder, std::string& fileName,
               std::string& extension);
// A regular file by that path; false for an empty path or one that ends in "/".
bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// Kinds "Table", "Tables", "Query" and "Queries" look among tables and saved queries; the
// database holds no forms, reports, macros, modules or pages, so other kinds give false.
bool IsObjectInDB(qv::Database& database, const std::string& kind, const std::string& name);
bool IsExistingField(qv::Database& database, const std::string& table, const std::string& column);

}  // namespace qv::modUtilities
