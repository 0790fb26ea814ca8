// The import's look-ups of codes, providers, payers and claim totals on the run's own connection, and name
// splitting.
#include "qvimpexp/core/modUtilities.h"

#include "qvimpexp/core/ImportError.h"

#include "qvimpexp/core/modString.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/UserLocale.h"

#include <algorithm>
#include <filesystem>

namespace qv::modUtilities {
namespace {

// Makes a short-lived helper bound to the caller's connection, so a look-up runs on that
// connection and opens none of its own.
CJetData On(qv::Database& database) {
    CJetData jet;
    jet.Database(&database);
    return jet;
}

// Three forms count as empty: Empty, Null and a text of length 0. The number 0 and a text of
// blanks are values, so both give false.
bool IsEmptyText(const JetValue& value) {
    if (std::holds_alternative<JetEmpty>(value) || std::holds_alternative<JetNull>(value)) return true;
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr && text->empty();
}

// Runs `body` and gives its result. A database error is shown with its code and description,
// another standard exception through showMemberError, both under `title`, and then `fallback` is
// given back. An exception of any other type passes through to the caller.
template <typename Result, typename Body>
Result Guarded(const char* title, Result fallback, Body body) {
    try {
        return body();
    } catch (const qv::DbError& error) {
        qv::messages().show({"Error: " + std::to_string(error.code()) + ". " + error.description(), title,
                             qv::MessageButtons::Ok, qv::MessageIcon::None});
    } catch (const std::exception& error) {
        qv::showMemberError(title, error);
    }
    return fallback;
}

}  // namespace

JetValue LookupCodeLibrary(qv::Database& database, const std::string& codeKind, const std::string& keyColumn,
                           const std::string& key, const std::string& resultColumn) {
    if (key.empty()) return JetEmpty{};
    // Procedure codes have their own table with other column names, so the two names that differ
    // are translated and other names pass unchanged. A search by LibProductCode for LibCode
    // becomes one by ProcProductCode for ProcCode.
    if (codeKind == "CPT Procedure Code") {
        const std::string result = resultColumn == "LibCode" ? "ProcCode" : resultColumn;
        const std::string column = keyColumn == "LibProductCode" ? "ProcProductCode" : keyColumn;
        return LookupProcCodeLibrary(database, column, key, result);
    }
    CJetData jet = On(database);
    // The column name goes into the condition as a quoted identifier, since only values can be
    // bound. A name the table does not have ends here with Empty instead of reaching the query.
    if (!IsExistingField(database, "Code Libraries", keyColumn)) return JetEmpty{};
    return jet.DomainLookup(resultColumn, "Code Libraries",
                            {"\"LibField\" = ? AND " + qv::quoteIdentifier(keyColumn) + " = ?", {codeKind, key}});
}

JetValue LookupProcCodeLibrary(qv::Database& database, const std::string& keyColumn, const std::string& key,
                               const std::string& resultColumn) {
    if (key.empty() || !IsExistingField(database, "Procedure Code Library", keyColumn)) return JetEmpty{};
    return On(database).DomainLookup(resultColumn, "Procedure Code Library",
                                     {qv::quoteIdentifier(keyColumn) + " = ?", {key}});
}

JetValue LookupPhysician(qv::Database& database, const std::string& keyColumn, const std::string& key,
                         const std::string& resultColumn) {
    if (key.empty() || !IsExistingField(database, "Physician Library Table", keyColumn)) return JetEmpty{};
    return On(database).DomainLookup(resultColumn, "Physician Library Table",
                                     {qv::quoteIdentifier(keyColumn) + " = ?", {key}});
}

// Works in two steps: the payer's name gives its PayerKey, and that key together with the
// provider's id finds the PhyIDNumber.
JetValue LookupBillingPhysicianID(qv::Database& database, std::int32_t providerId, const std::string& payerName) {
    if (payerName.empty() || providerId == 0) return JetEmpty{};
    CJetData jet = On(database);
    const JetValue payerKey = jet.DomainLookup("PayerKey", "Payer Table", {"\"PayerName\" = ?", {payerName}});
    // An unknown payer yields no integer here. Without this stop the second query would have no
    // payer key to bind.
    const auto* key = std::get_if<std::int64_t>(&payerKey);
    if (key == nullptr) return JetEmpty{};
    return jet.DomainLookup("PhyIDNumber", "Physician ID Table",
                            {"\"PhyRecFID\" = ? AND \"PhyIDPayerFID\" = ?", {std::int64_t{providerId}, *key}});
}

qv::Currency TotalCharges(qv::Database& database, const std::string& column, std::int32_t claimId) {
    if (claimId == -1 || column.empty()) return {};
    const JetValue sum = On(database).DomainSum(column, "Billing Item Table", {"\"ClaimID\" = ?", {std::int64_t{claimId}}});
    // Money columns keep ten-thousandths.
    const auto* raw = std::get_if<std::int64_t>(&sum);
    // A stored sum of 125000 becomes 12.50. A sum over no service lines holds no integer, so the
    // amount is zero.
    return raw == nullptr ? qv::Currency() : qv::Currency::fromRaw(*raw);
}

JetValue FirstClaimDate(qv::Database& database, const std::string& column, std::int32_t claimId) {
    if (claimId == -1 || column.empty()) return JetNull{};
    return On(database).DomainMin(column, "Billing Item Table", {"\"ClaimID\" = ?", {std::int64_t{claimId}}});
}

JetValue ServiceLineInfo(qv::Database& database, const std::string& column, std::int32_t lineId) {
    if (lineId == -1 || column.empty()) return JetNull{};
    const JetValue value =
        On(database).DomainLookup(column, "Billing Item Table", {"\"BillingItemID\" = ?", {std::int64_t{lineId}}});
    // An Empty look-up result is turned into Null, so a line that is not found reads the same as
    // line id -1 or an empty column name.
    return std::holds_alternative<JetEmpty>(value) ? JetValue(JetNull{}) : value;
}

std::optional<std::string> FormatValue(const std::optional<std::string>& value, FieldType type, std::int16_t size) {
    if (!value) return value;
    switch (type) {
    case FieldType::Text:
        // Comparing the text with its own first `size` characters measures characters, where
        // value->size() would count bytes. "Zoë" takes four bytes in UTF-8 but fits a column of
        // size 3.
        if (size > 0 && modString::MidChars(*value, 1, size) != *value) {
            throw ValueError("", *value, "is longer than the " + std::to_string(size) + " characters its column holds");
        }
        return value;
    case FieldType::Date: {
        // A date the locale can already read is returned as written; it is not brought into one
        // common form.
        if (qv::locale::parseDateTime(*value)) return value;
        std::string text;
        // Bare digits get their slashes by position: 010203 becomes 01/02/03 and 12252007 becomes
        // 12/25/2007. A text of any other length leaves `text` empty.
        if (value->size() == 6) {
            text = value->substr(0, 2) + "/" + value->substr(2, 2) + "/" + value->substr(4, 2);
        } else if (value->size() == 8) {
            text = value->substr(0, 2) + "/" + value->substr(2, 2) + "/" + value->substr(4, 4);
        }
        // The rebuilt date is parsed again because the length alone proves nothing: 999999 becomes
        // 99/99/99, which is no date and throws. The message carries the value as it was imported.
        if (text.empty() || !qv::locale::parseDateTime(text)) throw ValueError("", *value, "is not a date");
        return text;
    }
    case FieldType::Currency:
        // The minus sign stays: a refund or an adjustment must not turn into a charge.
        return modString::StripChars(*value, "$#, ");
    default:
        return value;
    }
}

JetValue ZeroIfZLS(const JetValue& value) {
    return IsEmptyText(value) ? JetValue(std::int64_t{0}) : value;
}

std::string CutWord(const std::string& text, std::string& rest) {
    // Works on a copy because ParseName passes the same string as `text` and `rest`; writing
    // `rest` would otherwise change the text still being cut.
    const std::string trimmed = modString::TrimBlanks(text);
    std::size_t end = trimmed.find(',');
    // A blank counts only when there is no comma at all, so "La Doe, Jo" gives "La Doe" and leaves
    // "Jo". Without a comma the first word would be just "La".
    if (end == std::string::npos) end = trimmed.find(' ');
    if (end == std::string::npos) {
        rest.clear();
        return trimmed;
    }
    rest = modString::TrimBlanks(trimmed.substr(end + 1));
    return trimmed.substr(0, end);
}

// Cuts the last name first and then the first name, each time from what the cut before left over.
// "Doe, Jo Q." loses its dot and gives "Doe", "Jo" and "Q"; a full middle name is reduced to its
// first character, and missing parts come out empty.
void ParseName(const std::string& name, std::string& firstName, std::string& middleInitial, std::string& lastName) {
    std::string rest = modString::StripChars(name, ".#-");
    lastName = CutWord(rest, rest);
    firstName = CutWord(rest, rest);
    middleInitial = modString::TrimBlanks(modString::MidChars(rest, 1, 1));
}

bool ParsePath(const std::string& path, std::string& drive, std::string& folder, std::string& fileName,
               std::string& extension) {
    drive.clear();
    folder.clear();
    extension.clear();
    // "/tmp/out.txt" gives the folder "/tmp/", the file name "out" and the extension ".txt", so
    // folder, name and extension joined give the path again. "/tmp/dir/" gives "/tmp/" and "dir/".
    // Paths of fewer than two characters skip the slash search, because size() - 2 would wrap
    // around.
    std::string rest = path;
    // A "/" that is the last character belongs to the file name part, as FileExists expects.
    const std::size_t slash = rest.size() < 2 ? std::string::npos : rest.rfind('/', rest.size() - 2);
    if (slash != std::string::npos) {
        folder = rest.substr(0, slash + 1);
        rest = rest.substr(slash + 1);
    }
    // The dot is searched only after the folder is cut off, so a dot in a folder name starts no
    // extension. A name such as ".profile" becomes all extension with an empty file name.
    const std::size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        extension = rest.substr(dot);
        rest = rest.substr(0, dot);
    }
    fileName = rest;
    return true;
}

bool FileExists(const std::string& path) {
    if (path.empty() || path.back() == '/') return false;
    std::error_code ec;
    // The error_code form gives false when the path cannot be examined, where the form without it
    // would throw.
    return std::filesystem::is_regular_file(path, ec);
}

bool DirExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool IsObjectInDB(qv::Database& database, const std::string& kind, const std::string& name) {
    return Guarded("IsObjectInDB", false, [&] {
        // The kind only decides whether to search. Tables and views are then both searched, so
        // "Table" also finds a saved query of that name. Names must match in case.
        if (kind != "Table" && kind != "Tables" && kind != "Query" && kind != "Queries") return false;
        const auto tables = database.tables();
        const auto views = database.views();
        return std::find(tables.begin(), tables.end(), name) != tables.end() ||
               std::find(views.begin(), views.end(), name) != views.end();
    });
}

// The look-ups call this before they build a condition. The column name must match in case, and a
// failure while reading the table's structure is shown and counts as "no such column", so the
// look-up then gives Empty.
bool IsExistingField(qv::Database& database, const std::string& table, const std::string& column) {
    return Guarded("IsExistingField", false, [&] {
        if (!database.hasTable(table)) return false;
        for (const qv::ColumnInfo& info : database.columns(table)) {
            if (info.name == column) return true;
        }
        return false;
    });
}

}  // namespace qv::modUtilities
