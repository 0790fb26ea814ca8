// Claim templates on the page: reading a stored template or the patient's latest claim, putting it
// on the page, and the template library's save and delete. Every value is bound; a save or
// delete is one transaction, so a failure never leaves half a template.
#include "quorvia/claims/engine/ClaimEntry.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/ColumnAssignments.h"
#include "quorvia/claims/engine/ColumnHeadings.h"
#include "quorvia/claims/engine/UnitsText.h"

#include <span>

namespace claims {

namespace {

// Moves claim data between the database, a ClaimTemplate in memory and the page. BuildTemplate
// reads a library template, or the patient's latest claim under the name UsePreviousClaim, and
// AddTemplate appends its lines to the page, asking before it replaces differing codes or
// providers. SaveAsTemplate goes the other way, from the page into the two library tables, and
// DeleteTemplate removes a template from both. The four-element arrays are parallel: an entry
// moved in one must also move in its partner, or values land in the wrong field.
constexpr int DiagnosisEdits[4] = {ids::Diagnosis1, ids::Diagnosis2, ids::Diagnosis3, ids::Diagnosis4};
// Header order of the providers: rendering, facility, ordering, supervising.
constexpr int ProviderPickers[4] = {ids::Rendering, ids::Facility, ids::Ordering, ids::Supervising};
// The claim table and the library table use the same names for these four columns, so readTemplate
// reads either header with this one list.
constexpr const char* ProviderColumns[4] = {"RenderingPhyFID", "FacilityClaimFID", "OrderingPhyFID", "SupervisingPhyFID"};
constexpr std::size_t DiagnosisWidths[4] = {20, 75, 20, 20};

// Line-grid text columns and the template library's columns. The library keeps column 3 in
// "Type" and column 11 in "EMG"; a claim line keeps them the other way round.
constexpr std::pair<int, const char*> LibraryTexts[] = {{ColPlace, "Place"}, {ColEmg, "Type"}, {ColModifiers, "Modifier"},
                                                       {ColDiagnosis, "Diagnosis"}, {ColEpsdt, "EPSDT"}, {ColType, "EMG"}};
// Used only for reading a previous claim; templates are saved through LibraryTexts alone. Reading
// a library row with this list would swap the ColEmg and ColType cells.
constexpr std::pair<int, const char*> ClaimLineTexts[] = {{ColPlace, "Place"}, {ColEmg, "EMG"}, {ColModifiers, "Modifier"},
                                                         {ColDiagnosis, "Diagnosis"}, {ColEpsdt, "EPSDT"}, {ColType, "Type"}};

// A template keeps the other-fields columns up to the co-pay due; ApprovedAmt is read but never written.
bool templateColumn(const OtherFieldColumn& column) {
    return column.column <= OtherCoPayDue;
}

// Month, day and year without leading zeros, such as 3/7/2024, whatever the user's locale.
// AddTemplate puts this form in serviceDates, while the cells show the locale's short date.
std::string serviceDateText(const qv::DateValue& date) {
    return std::to_string(date.month()) + "/" + std::to_string(date.day()) + "/" + std::to_string(date.year());
}

}  // namespace

// An empty result has two causes: a database error, which has been shown, or no matching template
// or claim, which is not reported here.
std::optional<ClaimTemplate> ClaimEntry::BuildTemplate(const std::string& name) {
    try {
        return readTemplate(name);
    } catch (const qv::DbError& error) {
        ProgramBox(error.description());
        return std::nullopt;
    }
}

std::optional<ClaimTemplate> ClaimEntry::readTemplate(const std::string& name) {
    const bool previous = name == UsePreviousClaim;
    // The latest claim is the one with the highest ClaimID; its dates play no part.
    qv::Statement head = db_.prepare(
        previous ? R"(SELECT * FROM "Claim Form Table" WHERE "PatientID" = ?1 ORDER BY "ClaimID" DESC LIMIT 1)"
                 : R"(SELECT * FROM "Claim Form Library Table" WHERE "ClaimLibraryName" = ?1)");
    if (previous) {
        head.bind(1, static_cast<std::int64_t>(patient.patientId));
    } else {
        head.bind(1, name);
    }
    if (!head.step()) return std::nullopt;
    ClaimTemplate result;
    for (int k = 0; k < 4; ++k) {
        result.diagnoses[k] = head.getText("Diagnosis" + std::to_string(k + 1));
        // A NULL provider becomes 0, which AddTemplate takes as no provider in the template and so
        // leaves the page's choice alone.
        result.providers[k] = static_cast<long>(head.getOptionalInt64(ProviderColumns[k]).value_or(0));
    }
    // The key is copied out before the reset below gives up the row. It then selects the lines
    // from the table that matches the source.
    const std::int64_t key = head.getInt64(previous ? "ClaimID" : "ClaimLibraryID");
    head.reset();

    qv::Statement rows = db_.prepare(previous ? R"(SELECT * FROM "Billing Item Table" WHERE "ClaimID" = ?1 ORDER BY "BillingItemID")"
                                              : R"(SELECT * FROM "Billing Item Library Table" WHERE "ClaimLibraryID" = ?1 )"
                                                R"(ORDER BY "BillingItemLibID")");
    rows.bind(1, key);
    while (rows.step()) {
        TemplateLine line;
        auto& c = line.cells.cells;
        auto& o = line.cells.other;
        // Both lists must have the same number of entries, now six, because a std::span made from
        // an array carries the length in its type and the two branches need a common type.
        for (const auto& [column, stored] : previous ? std::span(ClaimLineTexts) : std::span(LibraryTexts)) {
            c[column] = rows.getText(stored);
        }
        const std::string cpt = rows.getText("CPT");
        const std::string product = rows.getText("ProductCode");
        // CPT 99213 with product A100 shows as 99213/A100; an empty product, or one equal to the
        // CPT, leaves just 99213. SaveAsTemplate splits the cell again with ProcedureColumns.
        c[ColCode] = !product.empty() && product != cpt ? cpt + "/" + product : cpt;
        c[ColCharge] = FormatCurrencyValue(rows.getOptionalCurrency("Charges"));
        c[ColApplied] = FormatCurrencyValue(rows.getOptionalCurrency("AmountPaid"));
        if (std::optional<double> days = rows.getOptionalDouble("fDays")) c[ColUnits] = FormatUnitsG(*days);
        // With providerIdColumns on, both cells come from the entry's current values and the
        // stored COB and ReservedLarge are ignored.
        c[ColQualifier] = providerIdColumns ? lineIdQualifier : rows.getText("COB");
        c[ColProviderId] = providerIdColumns ? lineProviderId : rows.getText("ReservedLarge");
        c[ColPrint] = rows.getText("PrintLineItem");
        // An empty print flag becomes "-1" on reading, but SaveAsTemplate stores "0" for an empty
        // cell, so the two defaults are not interchangeable.
        if (c[ColPrint].empty()) c[ColPrint] = "-1";
        c[ColCmn] = rows.getText("AttachCMN");
        if (c[ColCmn].empty()) c[ColCmn] = "0";
        // The new line must not carry the id of the row it was read from.
        c[ColLineId] = "0";
        o[OtherCode] = cpt;
        o[OtherCharge] = c[ColCharge];
        for (const OtherFieldColumn& column : OtherFieldColumns()) {
            // Column 39 is let through here in addition to what templateColumn accepts; the saving
            // loop has no such exception.
            if (!templateColumn(column) && column.column != 39) continue;
            if (column.kind == CellKind::Text) {
                o[column.column] = rows.getText(column.name);
            } else if (column.kind == CellKind::Date) {
                o[column.column] = DateText(rows.getOptionalDate(column.name));
            } else {
                // Money and MoneyOrNull are read alike; the distinction matters only when saving.
                o[column.column] = FormatCurrencyValue(rows.getOptionalCurrency(column.name));
            }
        }
        // NULL counts as zero, and only an amount above zero sets the flag: 15.00 does, 0.00 and
        // negative amounts do not. AddTemplate adds a contract adjustment payment for each flagged
        // line.
        line.contractAdjustment = rows.getOptionalCurrency("CurrencyCol3").value_or(qv::Currency()) > qv::Currency();
        result.lines.push_back(std::move(line));
    }
    return result;
}

void ClaimEntry::AddTemplate(const ClaimTemplate& source, const std::string& dateText, bool emptyTo) {
    const std::string party = patient.primaryPayer == 0 ? "3" : "1";
    std::string shown, listed;
    // Text that does not parse leaves both strings empty, so the lines are still added, with blank
    // dates.
    if (std::optional<qv::DateValue> date = qv::locale::parseDateTime(dateText)) {
        shown = qv::locale::formatShortDate(*date);
        listed = serviceDateText(*date);
    }
    // The first diagnosis decides for all four: when it is empty, the page keeps its codes even if
    // the template has others.
    if (!source.diagnoses[0].empty()) {
        bool differs = false;
        for (int k = 0; k < 4; ++k) {
            const std::string& current = fields.get(DiagnosisEdits[k]);
            // Only a filled code on the page can conflict. An empty second code is filled without
            // a question, while a filled one facing an empty template code does raise it, since
            // Yes replaces all four and would blank it.
            differs = differs || (!current.empty() && current != source.diagnoses[k]);
        }
        if (!differs ||
            ProgramAsksYes("Do want to overwrite the current diagnostic codes with the codes used in the claim template?")) {
            for (int k = 0; k < 4; ++k) fields.text[DiagnosisEdits[k]] = source.diagnoses[k];
        }
    }
    bool providersDiffer = false;
    for (int k = 0; k < 4; ++k) {
        const auto current = fields.provider.find(ProviderPickers[k]);
        const long selected = current == fields.provider.end() ? 0 : current->second;
        // A conflict needs a provider on both sides. Page 5 against template 7 asks; 0 against 7
        // takes 7; 5 against 0 keeps 5. Answering No copies none of the four, not even into empty
        // pickers.
        providersDiffer = providersDiffer || (selected != 0 && source.providers[k] != 0 && selected != source.providers[k]);
    }
    if (!providersDiffer ||
        ProgramAsksYes("Do want to overwrite the current facility/physicians with the entries used in the claim template?")) {
        for (int k = 0; k < 4; ++k) {
            if (source.providers[k] != 0) fields.provider[ProviderPickers[k]] = source.providers[k];
        }
    }
    const bool keepPayments = DataEntryOptions::Current().SavePaymentsWithTemplates;
    for (const TemplateLine& templateLine : source.lines) {
        ServiceLine line = templateLine.cells;
        line.cells[ColFrom] = shown;
        line.cells[ColTo] = emptyTo ? std::string() : shown;
        line.other[OtherDate] = shown;
        if (!keepPayments) {
            for (int column : {OtherPatientPayment, OtherInsurancePayment, OtherOtherAdj, OtherCasAmount, OtherSecondaryPayment}) {
                line.other[column] = "$0.00";
            }
            for (int column : {7, 8, 9, 10, 21, 22, 23, 24, 25, 26}) line.other[column].clear();
            line.other[OtherResponsible] = party;
            // The payment columns have just been reset, so the applied amount starts again from
            // the line's contract adjustment.
            line.cells[ColApplied] = line.other[OtherContractAdj];
        }
        lines.appendLine(std::move(line));
        // One entry is added per appended line, even an empty one, to keep serviceDates in step
        // with the new lines.
        serviceDates.push_back(listed);
        // Each line made from the template gets a GUID of its own, so its payment row finds only it.
        if (templateLine.contractAdjustment) {
            // lineCount() - 1 is the line just appended, so this has to come after appendLine.
            payments.add(ContractAdjustmentOp{ensureGuid(lines.lineCount() - 1), 0, qv::DateValue::today()});
            paymentsChanged = true;
        }
    }
    // Both calls wait until the loop is done, so that they see all the new lines.
    if (providerIdColumns) FillReservedColumns();
    RecalcTotals();
}

bool ClaimEntry::SaveAsTemplate(const std::string& name, bool saveDiagnoses, bool saveProviders) {
    qv::Statement existing = db_.prepare(R"(SELECT "ClaimLibraryID" FROM "Claim Form Library Table" WHERE "ClaimLibraryName" = ?1)");
    existing.bind(1, name);
    std::optional<std::int64_t> oldId;
    if (existing.step()) oldId = existing.getInt64(0);
    // The lookup is closed before the question, so it does not stay open while the user decides or
    // when the transaction begins.
    existing.reset();
    if (oldId && !ProgramConfirmDiscard("The template already exists.  Are you sure you want to overwrite the current '" +
                                        name + "' with the new data?")) {
        // False means only that the user declined to overwrite. A blank name or a failed save
        // returns true after its message, so true does not prove that a template was stored.
        return false;
    }
    if (name.empty()) {
        ProgramBox("Can not have a blank template name.  The claim template will not be saved.");
        return true;
    }
    // The old template goes only when the new one is complete: one transaction for both.
    std::string stage = "Error saving claim template data: ";
    try {
        qv::Transaction transaction(db_);
        if (oldId) {
            // The lines are deleted before the header whose ClaimLibraryID they carry.
            db_.prepare(R"(DELETE FROM "Billing Item Library Table" WHERE "ClaimLibraryID" = ?1)").bind(1, *oldId).exec();
            db_.prepare(R"(DELETE FROM "Claim Form Library Table" WHERE "ClaimLibraryID" = ?1)").bind(1, *oldId).exec();
        }
        Assignments head;
        head.add("ClaimLibraryName", name);
        for (int k = 0; k < 4; ++k) {
            // Diagnoses left out are passed as no value and providers left out as 0. AddTemplate
            // reads these as nothing to apply, so such a template leaves those parts of the page
            // alone.
            head.add("Diagnosis" + std::to_string(k + 1),
                     saveDiagnoses ? TextValue(fields.get(DiagnosisEdits[k]), DiagnosisWidths[k]) : std::nullopt);
        }
        for (int k = 0; k < 4; ++k) {
            const auto chosen = fields.provider.find(ProviderPickers[k]);
            const long id = saveProviders && chosen != fields.provider.end() ? chosen->second : 0;
            head.add(ProviderColumns[k], static_cast<std::int64_t>(id));
        }
        qv::Statement insertHead = db_.prepare(head.insert("Claim Form Library Table"));
        head.bindAll(insertHead);
        insertHead.exec();
        // Must be read straight after the header insert, because the line inserts below change the
        // last id.
        const std::int64_t libraryId = db_.lastInsertId();

        // Both handlers put stage in front of their message, so it changes here to tell a failing
        // line from a failing header.
        stage = "Save Billing Item Template: ";
        // A refused cell is named by its heading; the headings are read once for all the lines.
        const std::vector<std::string> otherHeadings = OtherColumnHeadings();
        for (int row = 0; row < lines.lineCount(); ++row) {
            auto cell = [&](int column) { return lines.cell(row, column); };
            const std::string where = " (line " + std::to_string(row + 1) + ")";
            Assignments set;
            set.add("ClaimLibraryID", libraryId);
            for (const auto& [column, stored] : LibraryTexts) set.add(stored, TextValue(cell(column)));
            const auto [cpt, product] = ProcedureColumns(cell(ColCode));
            set.add("CPT", cpt);
            set.add("ProductCode", product);
            set.add("Charges", *CellMoney(cell(ColCharge), "Charge" + where));
            set.add("AmountPaid", *CellMoney(cell(ColApplied), "Applied Amt" + where));
            const std::string units = TrimRight(cell(ColUnits));
            // Blank units are stored without a value, and readTemplate then leaves the cell blank
            // instead of showing 0. Other values are narrowed to float first, so 0.1 is stored as
            // about 0.1000000015.
            set.add("fDays", units.empty() ? std::nullopt
                                           : std::optional<double>(static_cast<float>(LeadingNumber(KeepNumericText(units)))));
            // In this mode readTemplate takes both values from the entry, so nothing is stored for
            // them.
            set.add("COB", providerIdColumns ? std::nullopt : TextValue(cell(ColQualifier)));
            set.add("ReservedLarge", providerIdColumns ? std::nullopt : TextValue(cell(ColProviderId)));
            set.add("PrintLineItem", TextValue(cell(ColPrint)).value_or("0"));
            set.add("AttachCMN", TextValue(cell(ColCmn)).value_or("0"));
            for (const OtherFieldColumn& column : OtherFieldColumns()) {
                if (!templateColumn(column)) continue;
                const std::string& text = lines.other(row, column.column);
                const std::string what = otherHeadings[column.column] + where;
                switch (column.kind) {
                case CellKind::Text: set.add(column.name, TextValue(text)); break;
                case CellKind::Date: set.add(column.name, CellDate(text, what)); break;
                case CellKind::Money: set.add(column.name, *CellMoney(text, what)); break;
                // The optional is passed on as it is, so an amount without a value can be stored
                // as none; the Money case dereferences its result and needs a value.
                case CellKind::MoneyOrNull: set.add(column.name, CellMoney(text, what, true)); break;
                }
            }
            qv::Statement insert = db_.prepare(set.insert("Billing Item Library Table"));
            set.bindAll(insert);
            insert.exec();
        }
        transaction.commit();
    } catch (const qv::DbError& error) {
        ProgramBox(stage + error.description());
        return true;
    } catch (const CellError& error) {
        ProgramBox(stage + error.what());
        return true;
    }
    // Reached only after the commit, since both handlers return.
    ProgramBox("The claim template called '" + name + "' has been saved successfully!");
    return true;
}

bool ClaimEntry::DeleteTemplate() {
    // These two names are choices of their own, not templates to delete, so they are refused
    // before any question.
    if (templateName == UseDefaultValues || templateName == UsePreviousClaim) return false;
    if (!ProgramConfirmDiscard("Are you sure you want to delete '" + templateName + "'?")) return false;
    try {
        qv::Transaction transaction(db_);
        qv::Statement found = db_.prepare(R"(SELECT "ClaimLibraryID" FROM "Claim Form Library Table" WHERE "ClaimLibraryName" = ?1)");
        found.bind(1, templateName);
        if (found.step()) {
            const std::int64_t id = found.getInt64(0);
            // The id has been copied out, so the lookup can be closed before its own table is
            // changed.
            found.reset();
            db_.prepare(R"(DELETE FROM "Billing Item Library Table" WHERE "ClaimLibraryID" = ?1)").bind(1, id).exec();
            db_.prepare(R"(DELETE FROM "Claim Form Library Table" WHERE "ClaimLibraryID" = ?1)").bind(1, id).exec();
        }
        // A name that matches no row also ends here: nothing was deleted, and the result is still
        // true.
        transaction.commit();
    } catch (const qv::DbError& error) {
        ProgramBox("Error deleting claim template: " + error.description());
    }
    return true;
}

}  // namespace claims
