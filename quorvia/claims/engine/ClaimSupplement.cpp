// The ambulance and chiropractic rows of a claim. Every value travels as a bound parameter; the
// column names come from the tables below, never from input.
#include "quorvia/claims/engine/ClaimSupplement.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/ClaimEntry.h"

#include <optional>

namespace claims {

namespace {

// Loads, saves, deletes and copies a claim's supplement row with one set of routines, while a
// SupplementKind supplies the table, columns, controls and messages. The field tables fix the
// column order: columnList, readRow and the binding in SaveFields all walk them in that order with
// the optional date last, so these must change together. The texts live in values by control id;
// LoadFields and CopyPrevious fill it, and SaveFields, AllEmpty and SetDefaults read it. An id of
// 0 means no claim or no patient, so the ids must be set before the calls that query by them.
constexpr SupplementField AmbulanceFields[] = {
    {"AmbTransCode", 1551, "&Transport Code:", 1, "AmbTransCode"},
    {"AmbTransReasonCode", 1552, "Transport &Reason Code:", 1, "AmbReasonCode"},
    {"AmbTransMiles", 1553, "&Miles:", 10, "AmbMiles"},
    {"AmbCondInd", 1550, "Condition &Indicator(s):", 15, "AmbConditionInd"},
    {"AmbRTDesc", 1554, "Round Trip &Purpose Description:", 80, "AmbRTDesc"},
    {"AmbStrecherDesc", 1555, "Stretc&her Purpose Description:", 80, "AmbStretcher"},
    {"AmbOriginInfo", 1559, "Line &1:", 40, "AmbOrigin"},
    {"AmbDestinationInfo", 1560, "Line &2:", 40, "AmbDestination"},
    {"AmbBox32Line3", 1561, "Line &3:", 40, "AmbBox32Line3"},
};

// No field here has a default key, so SetDefaults writes nothing for this kind. The manifestation
// date is named in the kind instead of this table, because it is parsed and bound as a date and
// not as text.
constexpr SupplementField ChiropracticFields[] = {
    {"ChiroTreatNumber", 1564, "&Treatment Number:", 9, nullptr},
    {"ChiroTreatSeriesTotal", 1565, "Total Number of Treatments in this &Series:", 15, nullptr},
    {"ChiroTreatNumberInMonth", 1134, "&Number of Treatments this Month:", 15, nullptr},
    {"ChiroTreatSeriesPeriod", 1133, "Time &Period for this Series:", 15, nullptr},
    {"ChiroTreatSeriesPeriodUnit", 1563, "&Units:", 2, nullptr},
    {"ChiroSubLevelCode1", 1131, "Subluxation &Level Codes:", 2, nullptr},
    {"ChiroSubLevelCode2", 1132, "", 2, nullptr},
    {"ChiroNatureOfCondition", 1422, "Natu&re of Condition:", 1, nullptr},
    {"ChiroComplicationInd", 1135, "C&omplication Indicator:", 1, nullptr},
    {"ChiroXRaysAvailable", 1136, "&X-Rays Available:", 1, nullptr},
    {"ChiroConditionDesc1", 1566, "Patient Condition Description &1 (80 Characters Max):", 80, nullptr},
    {"ChiroConditionDesc2", 1567, "Patient Condition Description &2 (80 Characters Max):", 80, nullptr},
};

std::string quoted(const char* name) {
    return qv::quoteIdentifier(name);
}

// The kind's columns in the order of its fields, then the date column.
std::string columnList(const SupplementKind& kind) {
    std::string list;
    for (const SupplementField& field : kind.fields) list += (list.empty() ? "" : ", ") + quoted(field.column);
    if (kind.dateColumn != nullptr) list += ", " + quoted(kind.dateColumn);
    return list;
}

// The row the statement is on into the values: texts as stored, the date in the user's form.
void readRow(const SupplementKind& kind, const qv::Statement& row, std::map<int, std::string>& values) {
    // Columns are read by position, so the SELECT must list them as columnList does. After the
    // loop column is the index of the date, 12 for the twelve chiropractic fields.
    int column = 0;
    for (const SupplementField& field : kind.fields) values[field.controlId] = row.getText(column++);
    if (kind.dateColumn != nullptr) {
        const std::optional<qv::DateValue> date = row.getOptionalDate(column);
        values[kind.dateControl] = date ? qv::locale::formatShortDate(*date) : std::string();
    }
}

// Strips the end only. AllEmpty and SaveFields both pass the date through it, so they agree that a
// date field holding just blanks has no date.
std::string trimmedRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    return text;
}

}  // namespace

const SupplementKind AmbulanceSupplement{
    "Ambulance Table", "AmbClaimFID", AmbulanceFields, nullptr, 0, nullptr, true, "CAmbulanceCertDlg::",
    "OnCopyprevious", "There is no Claim ID set for this ambulance record, data will not be saved.",
    "No previous ambulance data was found.",
    "You must have at least one service line before entering ambulance information."};

const SupplementKind ChiropracticSupplement{
    "Chiropractic Table", "ChiroClaimFID", ChiropracticFields, "ChiroManDate", 1848, "&Acute Manifestation Date:",
    false, "CChiroCertDlg::", "OnChirocopyprev",
    "There is no Claim ID set for this Chiropractic record, data will not be saved.",
    "No previous chiropractic data was found.",
    "You must have at least one service line before entering chiropractic information."};

bool ReadyForSupplement(ClaimEntry& entry, const SupplementKind& kind) {
    // A failed save has told the user already.
    if (!entry.saveView || !entry.saveView()) return false;
    // -1 marks a claim without a row here, whereas ClaimSupplement tests its own claimId against
    // 0. The test has to follow saveView, because saving is what can give the claim its row.
    if (entry.claimId == -1) {
        ProgramBox(kind.noLinesMessage);
        return false;
    }
    return true;
}

// Keeps references, not copies, so the database and the kind must outlive this object. The two
// kinds defined above live as long as the program.
ClaimSupplement::ClaimSupplement(qv::Database& db, const SupplementKind& kind) : db_(db), kind_(kind) {}

const std::string& ClaimSupplement::value(int controlId) const {
    // A control without an entry reads as empty text. The string is static because the method
    // returns a reference, which must stay valid after the call.
    static const std::string empty;
    const auto found = values.find(controlId);
    return found == values.end() ? empty : found->second;
}

void ClaimSupplement::showError(const char* operation, const std::string& description) const {
    // The parts join into one line, for example "CChiroCertDlg::SaveFields: That is not a valid
    // date!".
    ProgramBox(std::string(kind_.messagePrefix) + operation + ": " + description);
}

// A text field holding a single blank counts as filled, since only the date is trimmed. The result
// matters beyond display: SaveFields deletes the claim's row when it is true.
bool ClaimSupplement::AllEmpty() const {
    for (const SupplementField& field : kind_.fields) {
        if (!value(field.controlId).empty()) return false;
    }
    return kind_.dateColumn == nullptr || trimmedRight(value(kind_.dateControl)).empty();
}

void ClaimSupplement::LoadFields() {
    if (claimId == 0) return;
    try {
        qv::Statement row = db_.prepare("SELECT " + columnList(kind_) + " FROM " + quoted(kind_.table) + " WHERE " +
                                        quoted(kind_.claimColumn) + " = ?1");
        row.bind(1, static_cast<std::int64_t>(claimId));
        if (row.step()) {
            readRow(kind_, row, values);
            return;
        }
        if (kind_.defaultsFromProfile) {
            for (const SupplementField& field : kind_.fields) {
                // The key is passed on unchecked, so a kind with defaultsFromProfile needs a
                // default key on every field, as the ambulance table has.
                values[field.controlId] = GetProfileString(AmbulanceSection, field.defaultKey, "");
            }
        } else if (kind_.dateColumn != nullptr) {
            values[kind_.dateControl].clear();
        }
    } catch (const qv::DbError& error) {
        showError("LoadFields", error.description());
    }
}

bool ClaimSupplement::SaveFields() {
    if (claimId == 0) {
        ProgramBox(kind_.noClaimMessage);
        return true;
    }
    // Decided before the date is looked at, so an empty form skips the parsing and goes straight
    // to the delete branch.
    const bool empty = AllEmpty();
    std::optional<qv::DateValue> date;
    if (!empty && kind_.dateColumn != nullptr) {
        const std::string typed = trimmedRight(value(kind_.dateControl));
        if (!typed.empty()) {
            date = qv::locale::parseDate(NormalizeDateText(typed));
            // Stored as nothing would lose what the user typed: the dialog stays open instead.
            if (!date) {
                showError("SaveFields", "That is not a valid date!");
                return false;
            }
        }
    }
    try {
        const std::string table = quoted(kind_.table);
        const std::string claimColumn = quoted(kind_.claimColumn);
        qv::Statement existing = db_.prepare("SELECT 1 FROM " + table + " WHERE " + claimColumn + " = ?1");
        existing.bind(1, static_cast<std::int64_t>(claimId));
        const bool hasRow = existing.step();
        // Ends the lookup before the same table is written, so no read is still active on it.
        existing.reset();
        if (empty) {
            if (hasRow) {
                qv::Statement drop = db_.prepare("DELETE FROM " + table + " WHERE " + claimColumn + " = ?1");
                drop.bind(1, static_cast<std::int64_t>(claimId)).exec();
            }
            return true;
        }
        std::string sql;
        if (hasRow) {
            std::string assignments;
            int position = 1;
            for (const SupplementField& field : kind_.fields) {
                assignments += (assignments.empty() ? "" : ", ") + quoted(field.column) + " = ?" + std::to_string(position++);
            }
            if (kind_.dateColumn != nullptr) {
                assignments += ", " + quoted(kind_.dateColumn) + " = ?" + std::to_string(position++);
            }
            // position has moved past the last value and is now the claim's placeholder: ?10 for
            // the nine ambulance fields, ?14 for twelve chiropractic fields and the date.
            sql = "UPDATE " + table + " SET " + assignments + " WHERE " + claimColumn + " = ?" + std::to_string(position);
        } else {
            std::string placeholders;
            // The last 1 is the claim column: 9 + 0 + 1 = 10 for the ambulance and 12 + 1 + 1 = 14
            // for chiropractic. Placing it last gives the INSERT the same numbering as the UPDATE.
            const std::size_t count = kind_.fields.size() + (kind_.dateColumn != nullptr ? 1 : 0) + 1;
            for (std::size_t k = 1; k <= count; ++k) placeholders += (k == 1 ? "?" : ", ?") + std::to_string(k);
            sql = "INSERT INTO " + table + " (" + columnList(kind_) + ", " + claimColumn + ") VALUES (" + placeholders +
                  ")";
        }
        qv::Statement write = db_.prepare(sql);
        int position = 1;
        // One binding order serves both statements: fields, date if the kind has one, then the
        // claim id. A change to either SQL text must keep it.
        for (const SupplementField& field : kind_.fields) write.bind(position++, value(field.controlId));
        if (kind_.dateColumn != nullptr) write.bind(position++, date);
        write.bind(position, static_cast<std::int64_t>(claimId));
        write.exec();
        return true;
    } catch (const qv::DbError& error) {
        showError("SaveFields", error.description());
        return false;
    }
}

bool ClaimSupplement::DeleteRecord() {
    if (claimId == 0) {
        ProgramBox(kind_.noClaimMessage);
        return false;
    }
    if (!ProgramConfirmDiscard("Are you sure you want to delete this record?", qv::MessageIcon::None)) return false;
    try {
        qv::Statement drop =
            db_.prepare("DELETE FROM " + quoted(kind_.table) + " WHERE " + quoted(kind_.claimColumn) + " = ?1");
        drop.bind(1, static_cast<std::int64_t>(claimId)).exec();
    } catch (const qv::DbError& error) {
        showError("DeleteRecord", error.description());
    }
    // True reports that the user said Yes, not that the row is gone; it is also reached after a
    // database error has been shown.
    return true;
}

void ClaimSupplement::CopyPrevious() {
    if (patientId == 0) return;
    try {
        std::string columns;
        for (const SupplementField& field : kind_.fields) {
            // The prefix ties each column to the supplement table, since the join also brings in
            // the claim table's columns.
            columns += (columns.empty() ? "" : ", ") + std::string("s.") + quoted(field.column);
        }
        if (kind_.dateColumn != nullptr) columns += ", s." + quoted(kind_.dateColumn);
        // The inner join leaves out claims without a supplement row. If the newest claim has none
        // and the one before it does, the older claim's row is copied.
        qv::Statement row = db_.prepare("SELECT " + columns + R"( FROM "Claim Form Table" AS c INNER JOIN )" +
                                        quoted(kind_.table) + " AS s ON c.\"ClaimID\" = s." + quoted(kind_.claimColumn) +
                                        R"( WHERE c."PatientID" = ?1 ORDER BY c."dtmFirstClaimDate" DESC)");
        row.bind(1, static_cast<std::int64_t>(patientId));
        if (!row.step()) {
            ProgramBox(kind_.nothingToCopyMessage, qv::MessageButtons::Ok, qv::MessageIcon::Information);
            return;
        }
        // Reached only with a row in hand, so finding nothing leaves the fields as they were.
        readRow(kind_, row, values);
    } catch (const qv::DbError& error) {
        showError(kind_.copyOperation, error.description());
    }
}

void ClaimSupplement::SetDefaults() const {
    for (const SupplementField& field : kind_.fields) {
        // Empty fields are written too, so emptying a field replaces its earlier default with an
        // empty one.
        if (field.defaultKey != nullptr) WriteProfileString(AmbulanceSection, field.defaultKey, value(field.controlId));
    }
}

}  // namespace claims
