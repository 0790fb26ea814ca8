// Prior authorizations: units used per patient, the library rows and their save, the selection.
#include "quorvia/claims/engine/Authorizations.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/UnitsText.h"

#include <algorithm>

namespace claims {

namespace {

// One half of the units: lines of the patient's claims whose primary or secondary authorization
// number names an authorization of the line's patient, inside its dates, with a matching code.
// The units allowed are those of the group's first authorization row, as in the saved query.
std::string unitsHalf(const char* numberColumn) {
    // A column name cannot be a bound parameter, so it is joined into the text; the two callers
    // pass fixed names. The patient stays bound through AuthorizationPatientParameter.
    const std::string number = std::string("c.\"") + numberColumn + "\"";
    // The inner query sums billed days per patient, number, procedure pattern and product pattern.
    // It keeps only the lowest authorization id of each group, and the outer join uses that id to
    // fetch the units allowed: if rows 12 and 15 share number and codes, UnitsAllowed comes from
    // row 12. In the stored codes '*' becomes '%' and '?' becomes '_' for LIKE, so "9921*" covers
    // a line billed as 99213.
    return "SELECT g.\"PatientID\", g.\"InsuredID\", g.\"AuthNumber\", g.\"ProcCode\", g.\"ProductCode\", g.\"UnitsUsed\", "
           "f.\"278_HI01_6_Quantity\" AS \"UnitsAllowed\", g.\"MinFromDate\", g.\"MaxFromDate\" FROM ("
           "SELECT c.\"PatientID\" AS \"PatientID\", p.\"InsuredIDNo\" AS \"InsuredID\", " + number + " AS \"AuthNumber\", "
           "a.\"278_HI01_2_ProcedureCode\" AS \"ProcCode\", a.\"278ProductCode\" AS \"ProductCode\", "
           "SUM(b.\"fDays\") AS \"UnitsUsed\", MIN(a.\"278_2000F_ID\") AS \"FirstAuthorization\", "
           "MIN(b.\"FromDate\") AS \"MinFromDate\", MAX(b.\"FromDate\") AS \"MaxFromDate\" "
           "FROM \"Claim Form Table\" AS c JOIN \"Patient Table\" AS p ON p.\"PatientID\" = c.\"PatientID\" "
           "JOIN \"Billing Item Table\" AS b ON b.\"ClaimID\" = c.\"ClaimID\" "
           "JOIN \"278_2000F_ServiceLevel\" AS a ON a.\"PatientFID\" = b.\"PatientID\" AND "
           "a.\"278_HCR02_CertificationNumber\" = " + number + " "
           "WHERE c.\"PatientID\" = " + AuthorizationPatientParameter + " AND "
           "b.\"FromDate\" BETWEEN a.\"278_DTP03_DateStart\" AND a.\"278_DTP03_DateEnd\" AND "
           "b.\"CPT\" LIKE REPLACE(REPLACE(a.\"278_HI01_2_ProcedureCode\", '*', '%'), '?', '_') AND "
           "b.\"ProductCode\" LIKE REPLACE(REPLACE(a.\"278ProductCode\", '*', '%'), '?', '_') "
           "GROUP BY c.\"PatientID\", p.\"InsuredIDNo\", " + number +
           ", a.\"278_HI01_2_ProcedureCode\", a.\"278ProductCode\") AS g "
           "JOIN \"278_2000F_ServiceLevel\" AS f ON f.\"278_2000F_ID\" = g.\"FirstAuthorization\"";
}

// NULL gives empty text rather than a zero, so a quantity that was never entered stays
// distinguishable from one entered as 0.
std::string numberText(const std::optional<double>& value) {
    return value ? FormatUnitsG(*value) : std::string();
}

// Turns a stored ISO date into the user's form and drops any time part. Text that does not parse
// is returned unchanged, so an odd stored value still shows up in the grid instead of vanishing.
std::string storedDateText(qv::Statement& row, int column) {
    const std::string text = row.getText(column);
    if (text.empty()) return text;
    if (std::optional<qv::DateValue> date = qv::DateValue::fromIso(text)) return DateText(date->dateOnly());
    return text;
}

}  // namespace

// UNION, not UNION ALL, drops a row that both halves give identically, as when the same claims
// carry one number in both columns. The parameter name occurs in both halves, yet
// LoadAuthorizationChoices binds it once by name. The trailing space lets the caller append its
// SELECT directly.
std::string AuthorizationUnitsOfPatient() {
    return "WITH \"Authorization Units\" AS (" + unitsHalf("PriorAuthorizationNo") + " UNION " +
           unitsHalf("SecondaryPriorAuthorizationNo") + ") ";
}

std::vector<AuthorizationRow> LoadAuthorizationLibrary(qv::Database& db) {
    // Declared outside the try block so that the rows read before a database error are still
    // returned.
    std::vector<AuthorizationRow> rows;
    try {
        // The left join keeps an authorization whose patient is not in the patient table; its name
        // parts then come back NULL. The columns are read by position below, so the order of this
        // list and the indexes 0 to 12 must change together.
        qv::Statement query = db.prepare(
            R"(SELECT a."PatientFID", p."PatientLastName", p."PatientFirstName", p."PatientMI", )"
            R"(a."278_2010E_NM1_ServiceProviderName", a."278_HCR02_CertificationNumber", a."278_DTP03_DateStart", )"
            R"(a."278_DTP03_DateEnd", a."278_HI01_2_ProcedureCode", a."278_HI01_6_Quantity", a."278ProductCode", )"
            R"(a."278_2000C_NM109_SubscriberIdentificationCode", a."278_2000F_ID" FROM "278_2000F_ServiceLevel" AS a )"
            R"(LEFT JOIN "Patient Table" AS p ON a."PatientFID" = p."PatientID" ORDER BY p."PatientLastName", )"
            R"(p."PatientFirstName", p."PatientMI", a."278_HCR02_CertificationNumber", a."278_HI01_2_ProcedureCode", )"
            R"(a."278ProductCode")");
        while (query.step()) {
            AuthorizationRow row;
            // A NULL patient leaves patientId empty. If such a row is edited, checkRow reports the
            // patient as missing until one is chosen.
            if (std::optional<std::int64_t> patient = query.getOptionalInt64(0)) row.patientId = std::to_string(*patient);
            row.patientName = qv::DisplayPersonName(query.getText(1), query.getText(2), query.getText(3));
            row.provider = query.getText(4);
            row.number = query.getText(5);
            row.start = storedDateText(query, 6);
            row.end = storedDateText(query, 7);
            row.procedure = query.getText(8);
            // Unlike numberText, a NULL quantity is formatted as 0 here.
            row.units = FormatUnitsG(query.getOptionalDouble(9).value_or(0));
            row.product = query.getText(10);
            // Counterpart of the fallback in writeRows, which stores the procedure code when the
            // product is empty. A row stored as 99213 and 99213 shows no product, and when its
            // procedure is edited to 99214 the save stores 99214 in both columns.
            if (row.product == row.procedure) row.product.clear();
            row.insuredId = query.getText(11);
            // The key is the row's id as text. An empty key marks a row not stored yet, and
            // writeRows chooses between insert and update by it.
            row.key = std::to_string(query.getInt64(12));
            rows.push_back(std::move(row));
        }
    } catch (const qv::DbError& error) {
        ProgramBox(error.description());
    }
    return rows;
}

// Database errors are not caught here, unlike in the two loaders, so the caller has to handle
// them. Names are not made distinct: two matching physicians with the same name give two entries.
std::vector<std::string> AuthorizationProviderNames(qv::Database& db) {
    std::vector<std::string> names;
    qv::Statement rows = db.prepare(R"(SELECT "PhyName" FROM "Physician Library Table" WHERE "PhyType" = 'General' OR )"
                                    R"("PhyType" = 'Rendering' ORDER BY "PhyName")");
    while (rows.step()) names.push_back(rows.getText(0));
    return names;
}

std::string AuthorizationPatientName(qv::Database& db, long patientId) {
    qv::Statement row = db.prepare(
        R"(SELECT "PatientLastName", "PatientFirstName", "PatientMI" FROM "Patient Table" WHERE "PatientID" = ?1)");
    row.bind(1, static_cast<std::int64_t>(patientId));
    // An unknown id ends here with an empty name, before any column is read.
    if (!row.step()) return {};
    return qv::DisplayPersonName(row.getText(0), row.getText(1), row.getText(2));
}

std::optional<std::string> AuthorizationDateText(const std::string& typed) {
    // The save does not come through here: checkRow parses the text of the row itself, with
    // qv::locale::parseDateTime.
    const std::optional<qv::DateValue> date = ReadTypedDate(typed);
    if (!date) return std::nullopt;
    return DateText(*date);
}

namespace {

// A changed row that passed the checks, with what they read from it.
struct Checked {
    // An index into the caller's row list, not a pointer. It holds only as long as no row is
    // erased or moved, which is why SaveAuthorizationLibrary erases last.
    std::size_t row;
    // Both dates are set in every Checked that checkRow returns; writeRows dereferences them
    // without a test and relies on that.
    std::optional<qv::DateValue> start, end;
    double units = 0;
};

// The row's required fields, dates and quantity, each failure told; nothing when one failed.
std::optional<Checked> checkRow(const AuthorizationRow& row, std::size_t i) {
    // Trailing blanks are cut first, so a field of spaces counts as missing. Product, insured id
    // and provider are not listed because writeRows has a substitute for each when it is empty.
    const std::pair<std::string, const char*> required[] = {
        {TrimRight(row.number), "The authorization number is a required field.  Delete the record before closing."},
        {TrimRight(row.start), "The start date is a required field.  Delete the record before closing."},
        {TrimRight(row.end), "The end date is a required field.  Delete the record before closing."},
        {TrimRight(row.procedure), "The procedure code is a required field.  Delete the record before closing."},
        {TrimRight(row.units), "The total quantity allowed is a required field.  Delete the record before closing."},
        {TrimRight(row.patientId), "The patient name is a required field.  Delete the record before closing."},
    };
    // A flag instead of an early return, so that a row with three missing fields gets three
    // messages in one pass.
    bool failed = false;
    for (const auto& [value, message] : required) {
        if (value.empty()) {
            ProgramBox(message);
            failed = true;
        }
    }
    Checked checked{i, std::nullopt, std::nullopt, 0};
    // Dates and quantity are parsed only when every required field is filled; otherwise an empty
    // start date would be reported a second time as not being a date.
    if (!failed) {
        // Each pair joins a text to the place its date goes, so one loop body fills start and then
        // end. The pointers refer to the local checked, which is returned only after the loop.
        for (const auto& [text, date] : {std::pair{&row.start, &checked.start}, std::pair{&row.end, &checked.end}}) {
            if (std::optional<qv::DateValue> parsed = qv::locale::parseDateTime(TrimRight(*text))) {
                *date = parsed->dateOnly();
            } else {
                ProgramBox("'" + TrimRight(*text) + "' is not a date.  Correct the record before closing.");
                failed = true;
            }
        }
        // PlainDecimal decides whether the text is a number at all; LeadingNumber then only
        // converts text already accepted.
        if (std::optional<std::string> units = PlainDecimal(row.units)) {
            checked.units = LeadingNumber(*units);
        } else {
            ProgramBox("The total quantity allowed must be a number.  Correct the record before closing.");
            failed = true;
        }
    }
    if (failed) return std::nullopt;
    return checked;
}

// Removes the deleted rows and writes the checked ones, in one transaction; the keys of the
// rows inserted, by their place in `rows`. Throws qv::DbError.
std::vector<std::pair<std::size_t, std::string>> writeRows(qv::Database& db, const std::vector<AuthorizationRow>& rows,
                                                           const std::vector<Checked>& valid) {
    std::vector<std::pair<std::size_t, std::string>> newKeys;
    // Nothing is kept until the commit at the end. A DbError from any statement leaves the
    // function before that point, and the keys collected so far are dropped with it.
    qv::Transaction transaction(db);
    qv::Statement remove = db.prepare(R"(DELETE FROM "278_2000F_ServiceLevel" WHERE "278_2000F_ID" = ?1)");
    for (const AuthorizationRow& row : rows) {
        // A deleted row without a key was never stored, so there is nothing to remove from the
        // table; SaveAuthorizationLibrary merely drops it from the list.
        if (row.deleted && !row.key.empty()) remove.bind(1, static_cast<std::int64_t>(LeadingDecimal(row.key))).exec();
    }
    // Parameters 1 to 9 mean the same column here and in the INSERT below, so one chain of binds
    // serves both statements. A new column has to get the same number in both, and the key's ?10
    // has to move along with it.
    const char* columns =
        R"("278_2000C_NM109_SubscriberIdentificationCode" = ?1, "278_HCR02_CertificationNumber" = ?2, )"
        R"("278_DTP03_DateStart" = ?3, "278_DTP03_DateEnd" = ?4, "278_HI01_2_ProcedureCode" = ?5, )"
        R"("278_HI01_6_Quantity" = ?6, "278_2010E_NM1_ServiceProviderName" = ?7, "278ProductCode" = ?8, )"
        R"("PatientFID" = ?9)";
    qv::Statement update = db.prepare(std::string(R"(UPDATE "278_2000F_ServiceLevel" SET )") + columns +
                                      R"( WHERE "278_2000F_ID" = ?10)");
    qv::Statement insert = db.prepare(
        R"(INSERT INTO "278_2000F_ServiceLevel" ("278_2000C_NM109_SubscriberIdentificationCode", )"
        R"("278_HCR02_CertificationNumber", "278_DTP03_DateStart", "278_DTP03_DateEnd", "278_HI01_2_ProcedureCode", )"
        R"("278_HI01_6_Quantity", "278_2010E_NM1_ServiceProviderName", "278ProductCode", "PatientFID") )"
        R"(VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9))");
    // The checked rows arrive last row first, as SaveAuthorizationLibrary collects them, so new
    // rows are inserted from the bottom of the list upwards.
    for (const Checked& checked : valid) {
        const AuthorizationRow& row = rows[checked.row];
        const std::string procedure = TrimRight(row.procedure);
        const std::string product = TrimRight(row.product);
        const std::string insured = TrimRight(row.insuredId);
        const std::string provider = TrimRight(row.provider);
        qv::Statement& statement = row.key.empty() ? insert : update;
        // Substitutes for the optional fields: an empty insured id is stored as "NA", an empty
        // provider as NULL, and an empty product as the procedure code. The last one matters
        // because the units query and the selection join on the product code.
        statement.bind(1, insured.empty() ? std::string("NA") : insured)
            .bind(2, TrimRight(row.number))
            .bind(3, *checked.start)
            .bind(4, *checked.end)
            .bind(5, procedure)
            .bind(6, checked.units)
            .bind(7, provider.empty() ? std::nullopt : std::optional<std::string>(provider))
            .bind(8, product.empty() ? procedure : product)
            .bind(9, static_cast<std::int64_t>(LeadingDecimal(row.patientId)));
        if (row.key.empty()) {
            statement.exec();
            // The new id must be read right after its own insert, since the next insert replaces
            // it. It is stored with the row's index because the rows are const here.
            newKeys.emplace_back(checked.row, std::to_string(db.lastInsertId()));
        } else {
            statement.bind(10, static_cast<std::int64_t>(LeadingDecimal(row.key))).exec();
        }
    }
    transaction.commit();
    return newKeys;
}

}  // namespace

bool SaveAuthorizationLibrary(qv::Database& db, std::vector<AuthorizationRow>& rows) {
    std::vector<Checked> valid;
    bool allWritten = true;
    // Counts down without letting the unsigned index wrap: three rows give 2, 1, 0 and an empty
    // list gives no pass. Problems are therefore reported from the bottom row up.
    for (std::size_t i = rows.size(); i-- > 0;) {
        const AuthorizationRow& row = rows[i];
        // Deleted rows skip the checks, so an incomplete row can always be got rid of by deleting
        // it, as the messages of checkRow suggest.
        if (row.deleted || !row.changed) continue;
        if (std::optional<Checked> checked = checkRow(row, i)) {
            valid.push_back(*checked);
        } else {
            // The row keeps its changed mark, so the next save checks it again. The valid rows are
            // still written.
            allWritten = false;
        }
    }
    std::vector<std::pair<std::size_t, std::string>> newKeys;
    try {
        // Called even when no changed row is valid, because deletions may still be waiting in
        // rows.
        newKeys = writeRows(db, rows, valid);
    } catch (const qv::DbError& error) {
        ProgramBox("Error saving auth data: " + error.description());
        return false;
    }
    // Only now, with the rows stored, do they take their keys and lose their marks.
    for (const auto& [index, key] : newKeys) rows[index].key = key;
    for (const Checked& checked : valid) rows[checked.row].changed = false;
    // Erasing comes last because it shifts the positions held in newKeys and valid. With row 0
    // deleted and row 1 new, the key must reach index 1 before that row slides to 0.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const AuthorizationRow& row) { return row.deleted; }), rows.end());
    return allWritten;
}

std::vector<AuthorizationChoice> LoadAuthorizationChoices(qv::Database& db, long patientId) {
    std::vector<AuthorizationChoice> choices;
    try {
        // The left joins keep an authorization with no billed units or no code description. As the
        // units are joined on number and both codes, each authorization is matched by its stored
        // patterns, not by the codes on the billed lines.
        qv::Statement query = db.prepare(
            AuthorizationUnitsOfPatient() +
            R"(SELECT a."278_2000C_NM109_SubscriberIdentificationCode", a."278_HCR02_CertificationNumber", u."UnitsUsed", )"
            R"(a."278_HI01_6_Quantity", a."278_DTP03_DateStart", a."278_DTP03_DateEnd", a."278_HI01_2_ProcedureCode", )"
            R"(a."278ProductCode", d."CodeDescription", a."278_2010E_NM1_ServiceProviderName", )"
            R"(a."278_UM04_1_FacilityCodeValue", a."278_HSD02_Quantity", a."278_HSD01_QuantityQualifier", )"
            R"(a."278_HSD04_SampleSelectionModulus", a."278_HSD03_UnitOfBasisForMeasurementCode", a."RenderingPhyFID" )"
            R"(FROM ("278_2000F_ServiceLevel" AS a LEFT JOIN "Procedure Code Descriptions" AS d ON )"
            R"(a."278ProductCode" = d."ProcProductCode" AND a."278_HI01_2_ProcedureCode" = d."ProcedureCode") )"
            R"(LEFT JOIN "Authorization Units" AS u ON a."PatientFID" = u."PatientID" AND )"
            R"(a."278_HI01_2_ProcedureCode" = u."ProcCode" AND a."278_HCR02_CertificationNumber" = u."AuthNumber" AND )"
            R"(a."278ProductCode" = u."ProductCode" WHERE a."PatientFID" = :AuthPatient )"
            R"(ORDER BY a."278_DTP03_DateStart" DESC, a."278_HCR02_CertificationNumber", a."278_HI01_2_ProcedureCode", )"
            R"(a."278ProductCode")");
        query.bind(AuthorizationPatientParameter, static_cast<std::int64_t>(patientId));
        while (query.step()) {
            AuthorizationChoice choice;
            // No billed units reads as 0 used, and a NULL quantity as 0 allowed.
            const double used = query.getOptionalDouble(2).value_or(0);
            const double allowed = query.getOptionalDouble(3).value_or(0);
            choice.insuredId = query.getText(0);
            choice.number = query.getText(1);
            // Not held at zero: 10 allowed and 4 used leave 6, while 12 used leave -2.
            choice.remaining = FormatFixed6(allowed - used);
            choice.allowed = FormatUnitsG(allowed);
            choice.start = storedDateText(query, 4);
            choice.end = storedDateText(query, 5);
            choice.procedure = query.getText(6);
            choice.product = query.getText(7);
            if (choice.product == choice.procedure) choice.product.clear();
            choice.description = query.getText(8);
            choice.provider = query.getText(9);
            choice.place = query.getText(10);
            // A NULL quantity leaves the number part empty, but the separating blank stays.
            choice.billingUnits = numberText(query.getOptionalDouble(11)) + " " + query.getText(12);
            choice.per = numberText(query.getOptionalDouble(13)) + " " + query.getText(14);
            choice.providerId = std::to_string(query.getOptionalInt64(15).value_or(0));
            // Reaching the limit exactly counts: 10 used of 10 is used up, and so is an
            // authorization with 0 allowed and nothing billed.
            choice.usedUp = used >= allowed;
            choices.push_back(std::move(choice));
        }
    } catch (const qv::DbError& error) {
        ProgramBox("AuthsSelect::LoadData: " + error.description());
    }
    return choices;
}

}  // namespace claims
