// Validation before a save, and the save itself: the claim row (added for a new claim), its lines,
// the deleted lines' audit copies and deletes, the payment links, the queued payments and the first
// service date, all in one transaction. A failure stores nothing and leaves the page as it was, so
// the next save tries the same again.
#include "quorvia/claims/engine/ClaimEntry.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/base/YesNoMark.h"
#include "quorvia/claims/engine/Authorizations.h"
#include "quorvia/claims/engine/ClaimCertificate.h"
#include "quorvia/claims/engine/ClaimColumns.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/ColumnAssignments.h"
#include "quorvia/claims/engine/ColumnHeadings.h"
#include "quorvia/claims/engine/UnitsText.h"
#include "quorvia/db/ClaimCopy.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/LineGuid.h"

#include <cstdio>

namespace claims {

namespace {

// Save checks the From dates, lets ValidateClaim put its questions, and then opens one transaction
// in which writeClaimColumns, writeLines, the queued payments and the first service date follow in
// that order. The lines need the claim's id, so the claim row comes first. writeLines changes ids
// and GUIDs on the page as it goes and notes the old texts in newIds and guidChanges_; when an
// exception ends the transaction, restoreAfterFailure puts them back. A refused cell travels as a
// CellError up to Save, which shows it to the clerk.
constexpr const char* ContinueText =
    "  Do you want to continue saving the claim?\n\nClick Yes to save the claim and continue.\nClick No to edit the claim.";

// ISO text is tried first, then the user's own date format. The time is dropped so that
// ValidateClaim compares whole days. Null, a number or unreadable text gives no date, which
// ValidateClaim treats as an open end of the range.
std::optional<qv::DateValue> storedDate(const qv::CellValue& cell) {
    if (cell.kind != qv::CellValue::Kind::Text) return std::nullopt;
    if (std::optional<qv::DateValue> iso = qv::DateValue::fromIso(cell.text)) return iso->dateOnly();
    if (std::optional<qv::DateValue> typed = qv::locale::parseDateTime(cell.text)) return typed->dateOnly();
    return std::nullopt;
}

// Null counts as 0, so an authorization without a matching units row, which the LEFT JOIN returns
// with a Null UnitsUsed, has 0 units used.
double storedNumber(const qv::CellValue& cell) {
    switch (cell.kind) {
    case qv::CellValue::Kind::Integer: return static_cast<double>(cell.integer);
    case qv::CellValue::Kind::Real: return cell.real;
    case qv::CellValue::Kind::Text: return LeadingNumber(cell.text);
    default: return 0.0;
    }
}

// Numbers become text so that a code held as the integer 1234 can match a grid cell reading
// "1234". Null gives an empty text.
std::string storedText(const qv::CellValue& cell) {
    switch (cell.kind) {
    case qv::CellValue::Kind::Text: return std::string(cell.text);
    case qv::CellValue::Kind::Integer: return std::to_string(cell.integer);
    case qv::CellValue::Kind::Real: return FormatUnitsG(cell.real);
    default: return {};
    }
}

// The format must hold one %s and two %.2f: for a missing one find returns npos and replace throws
// std::out_of_range. The first %.2f takes b and is gone after that, so the same search then finds
// the place for c.
std::string printf2(const char* format, const std::string& a, double b, double c) {
    std::string first = FormatFixed2(b), second = FormatFixed2(c);
    std::string text = format;
    text.replace(text.find("%s"), 2, a);
    text.replace(text.find("%.2f"), 4, first);
    text.replace(text.find("%.2f"), 4, second);
    return text;
}

// A text longer than its column holds is refused by the field's caption, never cut: what the clerk
// sees is what is stored. The fields stop at their length as they are typed; this holds for a text
// that reached a field another way.
std::optional<std::string> fittingText(const std::string& text, std::size_t max, const char* caption) {
    std::optional<std::string> value = TextValue(text);
    // A max of 0 switches the length check off.
    if (value && max > 0 && CharacterCount(*value) > max) {
        throw CellError(std::string(caption) + " holds at most " + std::to_string(max) + " characters; '" + *value +
                        "' has " + std::to_string(CharacterCount(*value)) + ".");
    }
    return value;
}

// The failures of a save and the messages they get.
struct LinesFailed {
    std::string description;
};
// Thrown when SaveDeletedLineItems returns false. It carries no text, so Save shows only the
// general message about the line items.
struct AlreadyReported {};

}  // namespace

// A question comes up only when the page disagrees with itself: a certificate is selected but no
// line is marked, or a line is marked but no certificate is selected. The result is false only
// when the clerk answers No.
bool ClaimEntry::ConfirmCertificateMarks(bool selected) {
    if (lines.lineCount() == 0 || !DataEntryOptions::Current().ConfirmCMNs) return true;
    bool marked = false;
    for (int row = 0; row < lines.lineCount(); ++row) {
        // A mark that is neither Yes nor No still asks for a certificate until the clerk says which.
        marked = marked || ReadStoredCmnMark(lines.cell(row, ColCmn)) != false;
    }
    if (selected && !marked &&
        !ProgramAsksYes("A CMN has been selected but not 'attached' to any service lines.  Do you want to continue?")) {
        return false;
    }
    return !(!selected && marked &&
             !ProgramAsksYes("A CMN is required for 1 or more service lines but a CMN as not been selected.  Do you want "
                             "to continue?"));
}

// Returns false only after the clerk has answered No to a question. The reminder about remaining
// units does not stop a save, and a database error in the authorization check is shown but leaves
// the result as it stood.
bool ClaimEntry::ValidateClaim() {
    if (lines.lineCount() == 0) return true;
    const DataEntryOptionValues& options = DataEntryOptions::Current();
    if (!attachingCertificate && !ConfirmCertificateMarks(!fields.get(ids::CmnText).empty())) return false;
    const std::string number = fields.get(ids::PriorAuth);
    // The page's units are added to the stored UnitsUsed further down; the newClaim test keeps a
    // claim that is already saved out of that sum.
    if (number.empty() || !newClaim || !options.ValidateAuths) return true;
    bool result = true;
    try {
        // The units of this patient only: the saved query would aggregate every patient's lines.
        qv::Statement query = db_.prepare(
            AuthorizationUnitsOfPatient() +
            R"(SELECT u."UnitsUsed", a."278_HI01_6_Quantity", a."278_DTP03_DateStart", a."278_DTP03_DateEnd", )"
            R"(a."278_HI01_2_ProcedureCode", a."278ProductCode" FROM "278_2000F_ServiceLevel" AS a )"
            R"(LEFT JOIN "Authorization Units" AS u ON a."PatientFID" = u."PatientID" AND )"
            R"(a."278_HCR02_CertificationNumber" = u."AuthNumber" AND a."278_HI01_2_ProcedureCode" = u."ProcCode" AND )"
            R"(a."278ProductCode" = u."ProductCode" WHERE a."278_HCR02_CertificationNumber" = :Number AND )"
            R"(a."PatientFID" = :AuthPatient)");
        query.bind(":Number", number).bind(AuthorizationPatientParameter, static_cast<std::int64_t>(patient.patientId));
        bool any = false;
        while (query.step()) {
            any = true;
            qv::CellValue cells[6];
            query.readCells(0, cells);
            const double used = storedNumber(cells[0]);
            const double allowed = storedNumber(cells[1]);
            const std::optional<qv::DateValue> start = storedDate(cells[2]);
            const std::optional<qv::DateValue> end = storedDate(cells[3]);
            // any is already true here, so an authorization without a procedure code counts as on
            // file and avoids the last question, but it limits no line.
            if (cells[4].kind == qv::CellValue::Kind::Null) continue;
            // The key is the code alone when the product equals it, otherwise both joined by a
            // slash: code "A100" with product "B2" gives "A100/B2", which is compared with the
            // line's code cell.
            std::string key = storedText(cells[4]);
            const std::string product = storedText(cells[5]);
            if (product != key) key += "/" + product;
            std::size_t compared = std::string::npos;
            // A star matches any ending. "A10*" cuts the key to "A10" and longer line codes to 3
            // characters, so "A100" and "A109/X" both match, while the shorter "A1" stays whole
            // and does not.
            if (const std::size_t star = key.find('*'); star != std::string::npos) {
                key.resize(star);
                compared = star;
            }
            double units = 0;
            bool outside = false;
            for (int row = 0; row < lines.lineCount(); ++row) {
                std::string code = lines.cell(row, ColCode);
                if (compared != std::string::npos && code.size() > compared) code.resize(compared);
                if (code != key) continue;
                // A line date that does not parse is neither inside nor outside; a missing end is open.
                std::optional<qv::DateValue> date = qv::locale::parseDateTime(lines.cell(row, ColFrom));
                if (!date) continue;
                const qv::DateValue day = date->dateOnly();
                // Both end days count as inside, and a missing start is open too. With a range of
                // 1 to 31 March, a line of 31 March adds its units and a line of 1 April sets
                // outside.
                if ((!start || *start <= day) && (!end || day <= *end)) {
                    units += LeadingNumber(lines.cell(row, ColUnits));
                } else {
                    outside = true;
                }
            }
            if (units > 0) {
                // With 8 units used and 10 allowed, 3 units on the page make 11 and bring up the
                // question. With 2 units the total is 10, which is not over the limit; 0 remain,
                // and the reminder appears if AuthReminderUnits is 0 or more.
                const double total = used + units;
                if (total > allowed) {
                    if (!ProgramAsksYes(printf2("You are over the unit limit with authorization '%s'\n\n%.2f are used but only "
                                     "%.2f are allowed.",
                                     number, total, allowed) +
                             ContinueText)) {
                        // The loop goes on after a No, so further authorization rows still get
                        // their questions, and a later Yes does not turn the result back to true.
                        result = false;
                    }
                } else if (allowed - total <= options.AuthReminderUnits) {
                    ProgramBox("NOTICE: There are " + FormatUnitsG(allowed - total) + " units remaining for authorization '" +
                                   number + "'",
                               qv::MessageButtons::Ok, qv::MessageIcon::Warning);
                }
            }
            if (outside && !ProgramAsksYes("At least one service date for procedure code '" + key +
                                "' is outside the authorized date range of " + DateText(start) + " to " + DateText(end) +
                                "." + ContinueText)) {
                result = false;
            }
        }
        if (!any && options.ShowWarningIfAuthMissing &&
            !ProgramAsksYes("Authorization '" + number + "' is not on file for this patient." + ContinueText)) {
            result = false;
        }
    } catch (const qv::DbError& error) {
        ProgramBox("Validate Claim: Authorizations: " + error.description());
    }
    return result;
}

// Collects names and values for the whole row first and then runs a single UPDATE, so a refused
// field throws before this method has written anything. The row must already exist; for a new
// claim Save inserts it just before.
void ClaimEntry::writeClaimColumns(long id) {
    Assignments set;
    set.add("PatientID", static_cast<std::int64_t>(patient.patientId));
    for (const ClaimColumn& column : ClaimColumns()) {
        const std::string& text = fields.get(column.control);
        switch (column.rule) {
        case ClaimRule::Flag:
            set.add(column.name, fields.isChecked(column.control));
            break;
        case ClaimRule::Money:
            set.add(column.name, *CellMoney(text, column.caption));
            break;
        case ClaimRule::Text:
            set.add(column.name, fittingText(text, column.max, column.caption));
            break;
        case ClaimRule::Note:
            // The note comes from fields.claimNote and not from the control's text, and its length
            // is not checked here.
            set.add(column.name, fields.claimNote);
            break;
        case ClaimRule::Date:
            set.add(column.name, CellDate(text, column.caption));
            break;
        case ClaimRule::Provider:
            // A provider control without an entry in the map adds no column, so the UPDATE leaves
            // the stored provider as it is.
            if (auto found = fields.provider.find(column.control); found != fields.provider.end()) {
                set.add(column.name, static_cast<std::int64_t>(found->second));
            }
            break;
        }
        // ContractID is written along with BalanceDue, and Paid along with OriginalRefNo. Renaming
        // or dropping either of these entries in ClaimColumns would silently leave its companion
        // out of the UPDATE. The program's current contract goes before the patient's own.
        if (std::string_view(column.name) == "BalanceDue") {
            const std::string& contract = Program().currentContract;
            set.add("ContractID", static_cast<std::int64_t>(contract.empty() ? patient.contractId : LeadingDecimal(contract)));
        }
        if (std::string_view(column.name) == "OriginalRefNo") {
            set.add("Paid", std::string(fields.isChecked(ids::Paid) ? "Paid" : "Not Paid"));
        }
    }
    // The certificate placeholder of an attachment in progress counts as selected but is never stored.
    for (std::size_t i = 0; i < set.names.size(); ++i) {
        if (set.names[i] == "DMEFormData" && TrimRight(fields.get(ids::CmnText)) == CertificatePlaceholder) {
            // Only the binder is swapped and the name stays in the list, so the parameter
            // positions still agree with the UPDATE text.
            set.binders[i] = [](qv::Statement& statement, int position) { statement.bindNull(position); };
        }
    }
    // Read before the UPDATE overwrites it, because the transfer time depends on whether the
    // stored claim already had an invoice number.
    qv::Statement stored = db_.prepare(R"(SELECT "ClaimQBInvoiceNumber" FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
    stored.bind(1, static_cast<std::int64_t>(id));
    if (!stored.step()) throw CellError("The claim is no longer in the database; another workstation may have deleted it.");
    const bool hadInvoice = !stored.getText(0).empty();
    stored.reset();
    const std::optional<std::string> invoice = fittingText(fields.get(ids::QbInvoice), InvoiceNumberLength, "QB Invoice #");
    if (invoice) {
        // Only the first number sets the transfer time. Changing an existing number leaves
        // ClaimQBTransferred out of the UPDATE and so keeps the old time, while clearing the
        // number empties both columns, so that a number entered later gets a new time.
        if (!hadInvoice) set.add("ClaimQBTransferred", qv::locale::formatDateTime(qv::DateValue::now()));
        set.add("ClaimQBInvoiceNumber", invoice);
    } else {
        set.add("ClaimQBTransferred", nullptr);
        set.add("ClaimQBInvoiceNumber", nullptr);
    }
    const std::string report = TrimRight(fields.get(ids::PaperReport));
    // Without a report the column becomes Null even if a transmission is filled in. A report "AB"
    // without a transmission is joined as "AB*BM".
    if (report.empty()) {
        set.add("PaperWorkInd", nullptr);
    } else {
        const std::string transmission = TrimRight(fields.get(ids::PaperTransmission));
        set.add("PaperWorkInd", TextValue(report + "*" + (transmission.empty() ? "BM" : transmission), 20));
    }
    qv::Statement update = db_.prepare(set.update("Claim Form Table", "ClaimID"));
    set.bindAll(update);
    // The id takes the position after the last column: with 40 columns it is parameter 41.
    update.bind(static_cast<int>(set.names.size() + 1), static_cast<std::int64_t>(id));
    if (update.exec() == 0) throw CellError("The claim is no longer in the database; another workstation may have deleted it.");
}

// Runs the pending deletes first, then updates or inserts the lines in grid order. firstDate
// receives the earliest From date, and newIds the row and former id text of each inserted line.
// The page is changed before the commit, so a caller that catches an exception from here must call
// restoreAfterFailure.
void ClaimEntry::writeLines(long id, std::optional<qv::DateValue>& firstDate,
                            std::vector<std::pair<int, std::string>>& newIds) {
    DeletedLineAudit audit{Program().options.saveDeletedLineItems, Program().workstationName, Program().programUserName};
    qv::Statement remove = db_.prepare(R"(DELETE FROM "Billing Item Table" WHERE "BillingItemID" = ?1)");
    for (const std::string& entry : deletedLineIds) {
        if (entry.empty()) continue;
        const long lineId = LeadingDecimal(entry);
        // The audit copy comes before the delete, since afterwards there is no row left to copy.
        // If it returns false, the line is not deleted and the whole save ends.
        if (!SaveDeletedLineItems(db_, audit, 0, 0, lineId)) throw AlreadyReported{};
        remove.bind(1, static_cast<std::int64_t>(lineId)).exec();
    }
    qv::Statement exists = db_.prepare(R"(SELECT 1 FROM "Billing Item Table" WHERE "BillingItemID" = ?1)");
    // A refused cell is named by its heading; the headings are read once for all the lines.
    const std::vector<std::string> otherHeadings = OtherColumnHeadings();
    for (int row = 0; row < lines.lineCount(); ++row) {
        const std::string idText = lines.cell(row, ColLineId);
        // An empty id or "0" marks a line that is not stored yet. An id whose row is gone is
        // reported and then treated the same way, so the line is inserted again under a new id.
        bool known = !idText.empty() && idText != "0";
        if (known) {
            exists.bind(1, static_cast<std::int64_t>(LeadingDecimal(idText)));
            known = exists.step();
            // One prepared statement serves all the lines, so it is reset as soon as its answer is
            // held in known.
            exists.reset();
            if (!known) {
                ProgramBox("Quorvia could not find the line item to edit, please make sure the claim is correct after saving.");
            }
        }
        auto cell = [&](int column) { return lines.cell(row, column); };
        const std::string where = " (line " + std::to_string(row + 1) + ")";
        Assignments set;
        set.add("ClaimID", static_cast<std::int64_t>(id));
        set.add("PatientID", static_cast<std::int64_t>(patient.patientId));
        const std::optional<qv::DateValue> from = CellDate(cell(ColFrom), "From date" + where);
        set.add("FromDate", from);
        set.add("ToDate", CellDate(cell(ColTo), "To date" + where));
        set.add("Place", TextValue(cell(ColPlace)));
        set.add("EMG", TextValue(cell(ColEmg)));
        const auto [cpt, product] = ProcedureColumns(cell(ColCode));
        set.add("CPT", cpt);
        set.add("ProductCode", product);
        set.add("Modifier", TextValue(cell(ColModifiers)));
        set.add("Diagnosis", TextValue(cell(ColDiagnosis)));
        set.add("Charges", *CellMoney(cell(ColCharge), "Charge" + where));
        set.add("AmountPaid", *CellMoney(cell(ColApplied), "Applied Amt" + where));
        const std::string units = TrimRight(cell(ColUnits));
        // An empty cell stores no value rather than 0. Other units are narrowed to float and
        // widened again, so 0.1 is passed on as about 0.100000001.
        set.add("fDays", units.empty() ? std::nullopt
                                       : std::optional<double>(static_cast<float>(LeadingNumber(KeepNumericText(units)))));
        set.add("EPSDT", TextValue(cell(ColEpsdt)));
        // With providerIdColumns set, both columns are written without a value, whatever the two
        // cells hold.
        set.add("COB", providerIdColumns ? std::nullopt : TextValue(cell(ColQualifier)));
        set.add("ReservedLarge", providerIdColumns ? std::nullopt : TextValue(cell(ColProviderId)));
        // An empty mark is stored as "0", so a line left without a Print mark is not printed or
        // exported.
        set.add("PrintLineItem", TextValue(cell(ColPrint)).value_or("0"));
        set.add("AttachCMN", TextValue(cell(ColCmn)).value_or("0"));
        for (const OtherFieldColumn& column : OtherFieldColumns()) {
            const std::string& text = lines.other(row, column.column);
            const std::string what = otherHeadings[column.column] + where;
            switch (column.kind) {
            case CellKind::Text: {
                std::optional<std::string> value = TextValue(text);
                // A column with a whenEmpty value gets it in place of an empty text; the others
                // are stored without a value.
                if (!value && column.whenEmpty) value = column.whenEmpty;
                set.add(column.name, value);
                break;
            }
            case CellKind::Date:
                set.add(column.name, CellDate(text, what));
                break;
            case CellKind::Money:
                set.add(column.name, *CellMoney(text, what));
                break;
            case CellKind::MoneyOrNull:
                set.add(column.name, CellMoney(text, what, true));
                break;
            }
        }
        const std::string guid = LineGuidToStore(lines.other(row, OtherGuid));
        set.add("LineItemGUID", guid);
        if (known) {
            qv::Statement update = db_.prepare(set.update("Billing Item Table", "BillingItemID"));
            set.bindAll(update);
            update.bind(static_cast<int>(set.names.size() + 1), static_cast<std::int64_t>(LeadingDecimal(idText)));
            update.exec();
        } else {
            qv::Statement insert = db_.prepare(set.insert("Billing Item Table"));
            set.bindAll(insert);
            insert.exec();
            // The old text is noted before the new id replaces it. If the new id stayed on the
            // page after a failed save, the next save would look for a row that was never
            // committed.
            newIds.emplace_back(row, idText);
            lines.setCell(row, ColLineId, std::to_string(db_.lastInsertId()));
        }
        // The page takes over a changed GUID only after the row has been written, and the old text
        // is kept for restoreAfterFailure.
        if (guid != lines.other(row, OtherGuid)) {
            guidChanges_.emplace_back(row, lines.other(row, OtherGuid));
            lines.setOther(row, OtherGuid, guid);
        }
        if (from && (!firstDate || *from < *firstDate)) firstDate = from;
    }
    // Payments entered before their line existed point to it now.
    db_.execute(R"(UPDATE "Billing Item Payments Table" SET "BillingItemFID" = (SELECT b."BillingItemID" FROM )"
                R"("Billing Item Table" AS b WHERE b."LineItemGUID" = "Billing Item Payments Table"."BillingItemGUID" )"
                R"(LIMIT 1) WHERE "BillingItemFID" = 0 AND EXISTS (SELECT 1 FROM "Billing Item Table" AS b WHERE )"
                R"(b."LineItemGUID" = "Billing Item Payments Table"."BillingItemGUID"))");
}

// Each early return leaves outcome.saved false, except for a new claim without lines. claimId,
// newClaim and the queued payments change only after the commit or after the claim has been
// deleted.
SaveOutcome ClaimEntry::Save() {
    SaveOutcome outcome;
    // A new claim without lines has nothing to store. It counts as saved, so no empty claim row is
    // created.
    if (claimId == -1 && lines.lineCount() == 0) {
        outcome.saved = true;
        return outcome;
    }
    // A line without its date of service cannot be billed: the save stops and names it.
    for (int row = 0; row < lines.lineCount(); ++row) {
        if (!TrimRight(lines.cell(row, ColFrom)).empty()) continue;
        const std::string code = TrimRight(lines.cell(row, ColCode));
        ProgramBox("Line " + std::to_string(row + 1) + (code.empty() ? "" : " (" + code + ")") +
                       " has no From date, so the claim was not saved.\n\nEnter the line's date of service in its "
                       "From column, or clear the line, and save again.",
                   qv::MessageButtons::Ok, qv::MessageIcon::Warning);
        return outcome;
    }
    // These questions come before the transaction opens, so a No leaves nothing to undo.
    if (!ValidateClaim()) return outcome;
    if (lines.lineCount() == 0) {
        // Every line was removed: the claim goes with what hangs on it.
        DeletedLineAudit audit{Program().options.saveDeletedLineItems, Program().workstationName,
                               Program().programUserName};
        try {
            if (!DeleteSavedClaim(db_, audit, claimId)) return outcome;
        } catch (const qv::DbError& error) {
            if (error.code() == qv::DbError::NoCurrentRecord) {
                ProgramBox("Could not find the claim.\n\nSaveCurrentView\n\nClose and reopen Quorvia and try again.");
            } else {
                ProgramBox("SaveCurrentView: " + error.description());
            }
            return outcome;
        }
        // With claimId back at -1, a further save without lines returns at once, and one with
        // lines inserts a new claim row.
        claimId = -1;
        fields.text[ids::ClaimIdLine] = ClaimIdLineText(claimId, {});
        // The pending deletes and payments belonged to the deleted claim; if they were kept, a
        // later save would run them again.
        deletedLineIds.clear();
        payments.clear();
        outcome.saved = outcome.claimDeleted = true;
        return outcome;
    }
    // Declared outside the try block so that the handlers can still reach it.
    std::vector<std::pair<int, std::string>> newIds;
    // A successful save leaves its entries in this list. Without clearing it, a failure now would
    // put back GUID texts from that earlier save.
    guidChanges_.clear();
    // The work is done on a local id. claimId stays at -1 until the commit, so after a failed save
    // of a new claim the next one inserts its row again.
    long id = claimId;
    // Tells the handler for database errors which step was running, so that it can choose the
    // message.
    enum class Phase { NewRow, Claim, Lines, After } phase = Phase::NewRow;
    try {
        // Being local to the try block, the transaction object is destroyed before a handler runs,
        // so the page is restored and the message shown after the transaction has ended.
        qv::Transaction transaction(db_, qv::TransactionMode::Immediate);
        if (id == -1) {
            qv::Statement add = db_.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID") VALUES (?1))");
            // Only the patient is given here; writeClaimColumns fills in the rest with the same
            // UPDATE that an existing claim gets.
            add.bind(1, static_cast<std::int64_t>(patient.patientId)).exec();
            id = static_cast<long>(db_.lastInsertId());
        }
        phase = Phase::Claim;
        writeClaimColumns(id);
        phase = Phase::Lines;
        std::optional<qv::DateValue> firstDate;
        writeLines(id, firstDate, newIds);
        phase = Phase::After;
        // The queue is run here but emptied only after the commit, so a failed save keeps the
        // payments for the next try.
        payments.run(db_);
        // If no line gave a date, the day 365 days from today is stored instead.
        const qv::DateValue first = firstDate ? *firstDate : qv::DateValue::now().addDays(365).dateOnly();
        qv::Statement update = db_.prepare(R"(UPDATE "Claim Form Table" SET "dtmFirstClaimDate" = ?1 WHERE "ClaimID" = ?2)");
        update.bind(1, first).bind(2, static_cast<std::int64_t>(id)).exec();
        transaction.commit();
    } catch (const qv::DbError& error) {
        restoreAfterFailure(newIds);
        if (phase == Phase::NewRow) {
            ProgramBox("SaveCurrentView5: " + error.description());
        } else if (phase == Phase::Lines) {
            ProgramBox("Save Grid: " + error.description());
            ProgramBox("There was an error saving your line items.  Line item changes have not been saved.");
        } else {
            ProgramBox("Error saving claim data: " + error.description());
        }
        return outcome;
    } catch (const CellError& error) {
        restoreAfterFailure(newIds);
        ProgramBox(std::string("Error saving claim data: ") + error.what());
        return outcome;
    } catch (const qv::InvalidMoney& error) {
        restoreAfterFailure(newIds);
        ProgramBox(std::string("Error saving claim data: ") + error.what());
        return outcome;
    } catch (const AlreadyReported&) {
        restoreAfterFailure(newIds);
        ProgramBox("There was an error saving your line items.  Line item changes have not been saved.");
        return outcome;
    }
    // Must be read before claimId takes the new id, or an added claim would no longer be
    // recognised.
    outcome.claimAdded = claimId == -1;
    claimId = id;
    // The clerk sees the new claim's number at once, not after it is loaded again.
    if (outcome.claimAdded) fields.text[ids::ClaimIdLine] = ClaimIdLineText(claimId, {});
    newClaim = false;
    payments.clear();
    outcome.saved = true;
    return outcome;
}

// The lists hold row numbers, so this must run before lines are removed or reordered. A row
// appears at most once in each list, so the order of restoring does not matter.
void ClaimEntry::restoreAfterFailure(const std::vector<std::pair<int, std::string>>& newIds) {
    for (const auto& [row, text] : newIds) {
        if (row < lines.lineCount()) lines.setCell(row, ColLineId, text);
    }
    for (const auto& [row, text] : guidChanges_) {
        if (row < lines.lineCount()) lines.setOther(row, OtherGuid, text);
    }
    guidChanges_.clear();
}

}  // namespace claims
