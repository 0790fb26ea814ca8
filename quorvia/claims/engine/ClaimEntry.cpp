// The claim page's state: blank page, claim-level fields of a new claim, load of a saved claim and
// its lines, the certificate caption.
#include "quorvia/claims/engine/ClaimEntry.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/ClaimCertificate.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/cmn/CmnFamily.h"
#include "quorvia/claims/engine/UnitsText.h"

#include <utility>

namespace claims {

namespace {

// Turns database rows into the texts, check boxes and provider ids of the claim page, and blanks
// them for a new claim. LoadClaim is the main path: LoadPatient has to succeed first, because a
// new claim and the default-values row both copy from patient.columns. A saved claim then passes
// through the column tables, ShowPrintExportStatus, LoadGrid and the totals, in that order.
// LoadGrid appends to lines and serviceDates, which LoadClaim does not empty, so ResetForNewClaim
// or the like must come before a further load. Database errors are caught here and shown in a box.
const std::string Empty;

// Claim columns shown in text edits, in the order of the load.
constexpr std::pair<const char*, int> ClaimTexts[] = {
    {"PriorAuthorizationNo", ids::PriorAuth}, {"SecondaryPriorAuthorizationNo", ids::SecPriorAuth},
    {"Diagnosis1", ids::Diagnosis1},          {"Diagnosis2", ids::Diagnosis2},
    {"Diagnosis3", ids::Diagnosis3},          {"Diagnosis4", ids::Diagnosis4},
    {"DMEFormData", ids::CmnText},            {"OriginalRefNo", ids::OriginalRef},
    {"MedicaidResubmissionCode", ids::ResubmissionCode}, {"FollowUpReference", ids::FollowUpRef},
    {"ClaimDelayCode", ids::DelayCode},       {"ClaimAdjustment", ids::ClaimAdjustment},
    {"ClaimQBInvoiceNumber", ids::QbInvoice}, {"OtherDateQualifier", ids::OtherQualifier},
    {"OtherDateQualifier2", ids::OtherQualifier2}, {"MOASegment", ids::MoaSegment},
    {"OtherPayerPhyQualifier", ids::SupervisingQualifier}, {"ClaimReserved19", ids::Reserved19},
    {"PaperWorkControlNumber", ids::PaperControl},
};
// These columns pass through DateText on the load, so the fields hold dates in the form the page
// shows and not as stored.
constexpr std::pair<const char*, int> ClaimDates[] = {
    {"dtmBillDate", ids::BillDate},  {"dtmSecBillDate", ids::SecBillDate},   {"dtmPaidDate", ids::PaidDate},
    {"dtmFollowUp", ids::FollowUpDate}, {"dtmDateOfCurrent", ids::DateOfCurrent},
    {"AdmittedDateClaim", ids::Admitted}, {"DischargedDateClaim", ids::Discharged}, {"DateLastSeen", ids::LastSeen},
    {"dtmOtherClaimDate", ids::OtherDate}, {"dtmOtherClaimDate2", ids::OtherDate2},
};
// A NULL in one of these columns loads as unchecked. Paid is missing from the list because its
// column holds words, which LoadClaim compares itself.
constexpr std::pair<const char*, int> ClaimFlags[] = {
    {"MultiplyUnits", ids::MultiplyUnits},   {"SuppressAmtPaid", ids::PrintZeroPaid},
    {"ChargesLocked", ids::Permanent},       {"TotalLastPageOnly", ids::TotalsLastPage},
    {"bShowInsPaymentsOnly", ids::UseInsuranceBalance}, {"bArchived", ids::Archived},
    {"bReadyForExport", ids::ReadyForEdi},   {"bBillSecondary", ids::BillSecondary},
};
// The patient's line defaults and where they go.
constexpr std::pair<const char*, int> PatientDefaults[] = {
    {"DefaultPlace", ids::DefaultPlace},      {"DefaultType", ids::DefaultType},
    {"DefaultProcedure", ids::DefaultCode},   {"DefaultModifier", ids::DefaultModifiers},
    {"DefaultDiagnosisCode", ids::DefaultPointer}, {"DefaultEPSDT", ids::DefaultEpsdt},
    {"DefaultEMG", ids::DefaultEmg},          {"DefaultCOB", ids::DefaultCob},
    {"DefaultReserved", ids::DefaultReserved},
};

}  // namespace

// -1 stands for a claim not yet saved, which has no number and shows no schedule. A saved claim 52
// with schedule "Monthly" gives "Claim ID: 52", 18 spaces and "Monthly".
std::string ClaimIdLineText(long claimId, const std::string& schedule) {
    if (claimId == -1) return "Claim ID: <New>";
    return "Claim ID: " + std::to_string(claimId) + std::string(18, ' ') + schedule;
}

// Reading an unknown id adds no entry, unlike fields.text[id]. The result is a reference, so the
// fallback has to be the shared Empty: a temporary string would be gone on return.
const std::string& ClaimFields::get(int id) const {
    auto found = text.find(id);
    return found == text.end() ? Empty : found->second;
}

// A box that was never set counts as unchecked.
bool ClaimFields::isChecked(int id) const {
    auto found = checked.find(id);
    return found != checked.end() && found->second;
}

// The database is kept by reference and has to outlive the entry.
ClaimEntry::ClaimEntry(qv::Database& db) : shownMonth(qv::DateValue::today()), db_(db) {}

// Empties what a load adds to, such as the lines and their service dates, and forgets the claim
// id. Most text fields are left to ClearClaimFields, which LoadClaim calls for a new claim.
void ClaimEntry::ResetForNewClaim() {
    paymentsChanged = false;
    serviceDates.clear();
    ShowMonth(qv::DateValue::today());
    otherFieldsShown = false;
    for (int picker : {ids::Rendering, ids::Facility, ids::Ordering, ids::Supervising}) fields.provider[picker] = 0;
    claimId = -1;
    deletedLineIds.clear();
    lines.clear();
    fields.text[ids::CmnText].clear();
}

// Needs the patient loaded beforehand: diagnoses, dates, authorization and two providers are
// copied from patient.columns, and an earlier patient's values would be copied otherwise.
void ClaimEntry::ClearClaimFields() {
    const DataEntryOptionValues& options = DataEntryOptions::Current();
    fields.text[ids::StatusText] = "Not Printed\nNot Exported";
    for (int box : {ids::Paid, ids::MultiplyUnits, ids::PrintZeroPaid, ids::Permanent, ids::TotalsLastPage,
                    ids::Archived, ids::BillSecondary}) {
        fields.checked[box] = false;
    }
    // These two boxes start as the user's data entry options say, which is why they are not in the
    // loop above.
    fields.checked[ids::UseInsuranceBalance] = options.AutoUseInsuranceTotals;
    fields.checked[ids::ReadyForEdi] = options.AutoReadyForExport;
    for (int total : {ids::TotalCharge, ids::TotalApplied, ids::Balance}) fields.text[total] = "$0.00";
    // The balance is held twice, as text for the page and as an amount to calculate with, so both
    // are reset together.
    balance = qv::Currency();
    for (int id : {ids::BillDate, ids::PaidDate, ids::FollowUpDate, ids::FollowUpRef, ids::DelayCode,
                   ids::ClaimAdjustment, ids::QbInvoice, ids::OtherDate, ids::OtherQualifier, ids::OtherDate2,
                   ids::OtherQualifier2, ids::MoaSegment, ids::SupervisingQualifier}) {
        fields.text[id].clear();
    }
    fields.text[ids::ClaimStatus] = "Unbilled";
    const auto& row = patient.columns;
    auto column = [&](const char* name) {
        auto found = row.find(name);
        // LoadPatient leaves out most NULL columns, so a missing name is normal and means an empty
        // field.
        return found == row.end() ? std::string() : found->second;
    };
    // The four dates can be copied as they are, because LoadPatient has already put them in the
    // user's form.
    fields.text[ids::DateOfCurrent] = column("DateOfInjury");
    fields.text[ids::Admitted] = column("AdmittedDate");
    fields.text[ids::Discharged] = column("DischargedDate");
    fields.text[ids::LastSeen] = column("DateLastSeen");
    fields.text[ids::CmnText].clear();
    fields.text[ids::PriorAuth] = column("PriorAuthorizationNo");
    fields.text[ids::Diagnosis1] = column("Diagnosis1");
    fields.text[ids::Diagnosis2] = column("Diagnosis2");
    fields.text[ids::Diagnosis3] = column("Diagnosis3");
    fields.text[ids::Diagnosis4] = column("Diagnosis4");
    fields.text[ids::Reserved19] = column("Reserved19");
    fields.claimNote.clear();
    for (int picker : {ids::Rendering, ids::Facility, ids::Ordering, ids::Supervising}) fields.provider[picker] = 0;
    for (int id : {ids::ResubmissionCode, ids::OriginalRef, ids::PaperTransmission, ids::PaperReport, ids::PaperControl}) {
        fields.text[id].clear();
    }
    // All four pickers were set to 0 above. Facility and rendering provider then come from the
    // patient where the id is not 0; ordering and supervising stay unchosen.
    const long facility = LeadingDecimal(column("FacilityFID"));
    if (facility != 0) fields.provider[ids::Facility] = facility;
    const long rendering = LeadingDecimal(column("RenderingProviderFID"));
    if (rendering != 0) fields.provider[ids::Rendering] = rendering;
    fields.text[ids::ClaimIdLine] = ClaimIdLineText(-1, {});
}

bool ClaimEntry::LoadPatient(long patientId) {
    try {
        qv::Statement row = db_.prepare(R"(SELECT * FROM "Patient Table" WHERE "PatientID" = ?1)");
        row.bind(1, static_cast<std::int64_t>(patientId));
        if (!row.step()) {
            ProgramBox("The patient could not be found.");
            return false;
        }
        // The row is gathered in a local object and moved into patient at the very end, so a
        // database error halfway leaves the patient loaded before untouched.
        ClaimPatient read;
        read.patientId = patientId;
        for (int i = 0; i < row.columnCount(); ++i) {
            // NULL columns get no entry. Readers of the map therefore treat a missing name as
            // empty and need no separate mark for NULL.
            if (row.isNull(i)) continue;
            std::string value;
            qv::CellValue cell;
            row.readCells(i, std::span<qv::CellValue>(&cell, 1));
            if (cell.kind == qv::CellValue::Kind::Integer) {
                value = std::to_string(cell.integer);
            } else if (cell.kind == qv::CellValue::Kind::Real) {
                // Numbers with a fraction go through the same formatter as the units of the
                // service lines, so both look alike on the page.
                value = FormatUnitsG(cell.real);
            } else {
                value = std::string(cell.text);
            }
            read.columns[row.columnName(i)] = value;
        }
        read.contractId = row.getOptionalInt64("ContractID").value_or(0);
        read.codeLibrary = row.getText("CodeLibraryName");
        // A patient without a code library of their own uses the one named "Default".
        if (read.codeLibrary.empty()) read.codeLibrary = "Default";
        read.displayName =
            qv::DisplayPersonName(row.getText("PatientLastName"), row.getText("PatientFirstName"), row.getText("PatientMI"));
        read.primaryPayer = static_cast<long>(row.getOptionalInt64("PrimaryPayerFKey").value_or(0));
        // 0 means no secondary payer; ShowsSecondaryBilling and ApplyAuthorization both test for
        // it.
        read.secondaryPayer = static_cast<long>(row.getOptionalInt64("SecondaryPayerFKey").value_or(0));
        // The percentage stays optional, so none recorded differs from 0 percent. The amount below
        // does not keep that difference: NULL becomes zero.
        read.coPayPercent = row.getOptionalDouble("CoPayPercent");
        read.coPayAmount = row.getOptionalCurrency("CoPayAmount").value_or(qv::Currency());
        // Dates the page shows in the user's form.
        for (const char* date : {"DateOfInjury", "AdmittedDate", "DischargedDate", "DateLastSeen"}) {
            // Replaces the raw value the loop stored. This has to follow the loop, which would
            // otherwise write the database form over it.
            read.columns[date] = DateText(row.getOptionalDate(date));
        }
        read.columns["DefaultCharge"] = FormatCurrencyValue(row.getOptionalCurrency("DefaultCharge"));
        read.columns["DefaultAmountPaid"] = FormatCurrencyValue(row.getOptionalCurrency("DefaultAmountPaid"));
        if (std::optional<double> days = row.getOptionalDouble("DefaultfDays")) {
            read.columns["DefaultfDays"] = FormatUnitsG(*days);
        }
        patient = std::move(read);
        return true;
    } catch (const qv::DbError& error) {
        ProgramBox("LoadClaim: " + error.description());
        return false;
    }
}

// Returns false when the patient or claim is not found or can't be read, with a message already
// shown. Some fields may have been replaced by then, so a caller should not take the page as
// unchanged after false.
bool ClaimEntry::LoadClaim(long patientId, long id, bool isNew) {
    paymentsOpened = false;
    newClaim = isNew;
    deletedLineIds.clear();
    payments.clear();
    if (!LoadPatient(patientId)) return false;
    fields.text[ids::PatientName] = patient.displayName;
    // isNew wins over the id: a new claim is blanked from the patient even when a claim number is
    // passed along.
    if (isNew || id == -1) {
        claimId = -1;
        ClearClaimFields();
    } else {
        try {
            qv::Statement row = db_.prepare(R"(SELECT * FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
            row.bind(1, static_cast<std::int64_t>(id));
            if (!row.step()) {
                ProgramBox("Could not find the claim.");
                return false;
            }
            claimId = id;
            // Any text other than exactly "Not Paid" checks the box, an empty column included.
            fields.checked[ids::Paid] = row.getText("Paid") != "Not Paid";
            for (const auto& [column, control] : ClaimFlags) {
                fields.checked[control] = row.getOptionalInt64(column).value_or(0) != 0;
            }
            // Kept optional until the lines are loaded: a claim with no stored total is calculated
            // further down, while a stored total of zero is taken as it is.
            const std::optional<qv::Currency> total = row.getOptionalCurrency("TotalCharge");
            fields.text[ids::TotalCharge] = FormatCurrencyValue(total);
            fields.text[ids::TotalApplied] = FormatCurrencyValue(row.getOptionalCurrency("AmountPaid"));
            fields.text[ids::Balance] = FormatCurrencyValue(row.getOptionalCurrency("BalanceDue"));
            for (const auto& [column, control] : ClaimTexts) fields.text[control] = row.getText(column);
            for (const auto& [column, control] : ClaimDates) fields.text[control] = DateText(row.getOptionalDate(column));
            const std::string paperwork = row.getText("PaperWorkInd");
            fields.text[ids::PaperReport] = paperwork.substr(0, 2);
            // The column holds two characters, a separator and two more: "AB-CD" gives the report
            // "AB" and the transmission "CD". At any length other than 5 the transmission stays
            // empty.
            fields.text[ids::PaperTransmission] = paperwork.size() == 5 ? paperwork.substr(3, 2) : std::string();
            fields.text[ids::ClaimIdLine] = ClaimIdLineText(id, row.getText("RecurringTimeFrame"));
            fields.claimNote = row.getText("ClaimNote");
            fields.text[ids::ClaimStatus] = row.getText("ClaimStatus");
            for (const auto& [column, control] :
                 {std::pair{"RenderingPhyFID", ids::Rendering}, std::pair{"FacilityClaimFID", ids::Facility},
                  std::pair{"SupervisingPhyFID", ids::Supervising}, std::pair{"OrderingPhyFID", ids::Ordering}}) {
                const long provider = static_cast<long>(row.getOptionalInt64(column).value_or(0));
                fields.provider[control] = provider;
            }
            // Ends this read before the methods below run queries of their own.
            row.reset();
            // Comes after the flags are loaded, because the choice between primary and secondary
            // dates depends on the Bill Secondary box.
            ShowPrintExportStatus();
            LoadGrid(id);
            if (!total) {
                // Runs after LoadGrid, so the claim's lines are in place when the totals are
                // worked out.
                RecalcTotals();
            } else {
                UpdateInsuranceTotal();
                // The amount is read back from the text just shown, so the two agree. Text that is
                // no amount, such as an empty one, gives zero.
                balance = qv::locale::parseMoney(KeepNumericText(fields.get(ids::Balance))).value_or(qv::Currency());
            }
        } catch (const qv::DbError& error) {
            ProgramBox("LoadClaim: " + error.description());
            return false;
        }
    }
    // The patient's line defaults fill the "Default Values:" row.
    auto column = [&](const char* name) {
        auto found = patient.columns.find(name);
        return found == patient.columns.end() ? std::string() : found->second;
    };
    // New and saved claims both get this row: the defaults belong to the patient and serve lines
    // still to be added.
    for (const auto& [name, control] : PatientDefaults) fields.text[control] = column(name);
    fields.text[ids::DefaultCharge] = column("DefaultCharge");
    fields.text[ids::DefaultApplied] = column("DefaultAmountPaid");
    if (patient.columns.count("DefaultfDays")) fields.text[ids::DefaultUnits] = column("DefaultfDays");
    FillReservedColumns();
    EnableStatusControls();
    return true;
}

void ClaimEntry::LoadGrid(long id) {
    std::optional<qv::DateValue> latest;
    try {
        qv::Statement rows = db_.prepare(
            R"(SELECT * FROM "Billing Item Table" WHERE "ClaimID" = ?1 ORDER BY "FromDate", "ToDate", "BillingItemID")");
        rows.bind(1, static_cast<std::int64_t>(id));
        while (rows.step()) {
            ServiceLine line;
            auto& c = line.cells;
            // Kept as a date besides its text, because the calendar month is chosen from it after
            // the last line.
            const std::optional<qv::DateValue> from = rows.getOptionalDate("FromDate");
            c[ColFrom] = DateText(from);
            c[ColTo] = DateText(rows.getOptionalDate("ToDate"));
            c[ColPlace] = rows.getText("Place");
            c[ColEmg] = rows.getText("EMG");
            const std::string cpt = rows.getText("CPT");
            const std::string product = rows.getText("ProductCode");
            // The product code is added after a slash when it differs from the procedure code:
            // "E0100" with "KIT" shows as "E0100/KIT", the form ApplyAuthorization also builds. An
            // equal or empty product leaves the code alone.
            c[ColCode] = !product.empty() && product != cpt ? cpt + "/" + product : cpt;
            c[ColModifiers] = rows.getText("Modifier");
            c[ColDiagnosis] = rows.getText("Diagnosis");
            c[ColCharge] = FormatCurrencyValue(rows.getOptionalCurrency("Charges"));
            c[ColApplied] = FormatCurrencyValue(rows.getOptionalCurrency("AmountPaid"));
            if (std::optional<double> days = rows.getOptionalDouble("fDays")) c[ColUnits] = FormatUnitsG(*days);
            c[ColEpsdt] = rows.getText("EPSDT");
            c[ColType] = rows.getText("Type");
            // With providerIdColumns on, this column and the next show the entry's own qualifier
            // and provider id, the same on each line, in place of the line's COB and
            // ReservedLarge.
            c[ColQualifier] = providerIdColumns ? lineIdQualifier : rows.getText("COB");
            c[ColProviderId] = providerIdColumns ? lineProviderId : rows.getText("ReservedLarge");
            c[ColPrint] = rows.getText("PrintLineItem");
            c[ColCmn] = rows.getText("AttachCMN");
            // An empty mark becomes "0", so the CMN cell is not blank after a load.
            if (c[ColCmn].empty()) c[ColCmn] = "0";
            c[ColLineId] = std::to_string(rows.getInt64("BillingItemID"));
            auto& o = line.other;
            for (const OtherFieldColumn& column : OtherFieldColumns()) {
                switch (column.kind) {
                case CellKind::Text:
                    o[column.column] = rows.getText(column.name);
                    break;
                case CellKind::Date:
                    o[column.column] = DateText(rows.getOptionalDate(column.name));
                    break;
                case CellKind::Money:
                // Both money kinds read alike here, and a NULL amount goes to the formatter as no
                // value.
                case CellKind::MoneyOrNull:
                    o[column.column] = FormatCurrencyValue(rows.getOptionalCurrency(column.name));
                    break;
                }
            }
            // These cells repeat the main row for the other-fields view. They are copied from the
            // finished cells so that both views agree, except that the code is shown without its
            // product.
            o[OtherDate] = c[ColFrom];
            o[OtherCode] = cpt;
            o[OtherCharge] = c[ColCharge];
            o[OtherGuid] = rows.getText("LineItemGUID");
            serviceDates.push_back(c[ColFrom]);
            // The query sorts by FromDate, so the last date seen is the latest. Lines without a
            // date are passed over and can't clear it.
            if (from) latest = from;
            // The line is moved into the list, so c and o, which refer into it, must not be used
            // after this.
            lines.appendLine(std::move(line));
        }
    } catch (const qv::DbError& error) {
        ProgramBox("LoadGrid1: " + error.description());
    }
    // The calendar opens on the month of the latest service, or on the current month when no line
    // has a date.
    ShowMonth(latest.value_or(qv::DateValue::today()));
}

bool ClaimEntry::ShowsSecondaryBilling() const {
    // True when exactly one side holds: the Bill Secondary box, or the other-fields view of a
    // patient with a secondary payer. With the box checked, opening that view switches the status
    // back to the primary dates.
    return fields.isChecked(ids::BillSecondary) != (otherFieldsShown && patient.secondaryPayer != 0);
}

void ClaimEntry::ShowPrintExportStatus() {
    // A claim not saved yet has no row to read, so the status text set by ClearClaimFields stays.
    if (claimId == -1 || newClaim) return;
    try {
        qv::Statement row = db_.prepare(R"(SELECT "dtmPrinted", "dtmExported", "dtmSecPrinted", "dtmSecExported" )"
                                        R"(FROM "Claim Form Table" WHERE "ClaimID" = ?1)");
        row.bind(1, static_cast<std::int64_t>(claimId));
        if (!row.step()) return;
        const bool secondary = ShowsSecondaryBilling();
        const std::string prefix = secondary ? "Sec " : "";
        // Columns 2 and 3 of the query are the secondary dates, 0 and 1 the primary ones; the
        // order of the SELECT must match. A claim printed but not exported to the secondary payer
        // reads "Sec Printed: " with its time, then "Sec Not Exported".
        const std::string printed = DateTimeText(row.getOptionalDate(secondary ? 2 : 0));
        const std::string exported = DateTimeText(row.getOptionalDate(secondary ? 3 : 1));
        fields.text[ids::StatusText] =
            (printed.empty() ? prefix + "Not Printed\n" : prefix + "Printed: " + printed + "\n") +
            (exported.empty() ? prefix + "Not Exported" : prefix + "Exported: " + exported);
    } catch (const qv::DbError& error) {
        ProgramBox("ShowPrintExportStatus: " + error.description());
    }
}

// Expects the box's new state in fields.checked already, since both steps read it. Ready For EDI
// is set when the option asks for it, but unchecking Bill Secondary does not clear it again.
void ClaimEntry::OnBillSecondary() {
    ShowPrintExportStatus();
    if (DataEntryOptions::Current().SetReadyForEDIOnSecondary && fields.isChecked(ids::BillSecondary)) {
        fields.checked[ids::ReadyForEdi] = true;
    }
}

// Looks through all claims, not just the one on the page, and stops at the first hit. The limit is
// the present moment, so a follow-up dated today at midnight already counts. An error is shown and
// answered with false.
bool ClaimEntry::HasFollowUps() {
    try {
        qv::Statement due = db_.prepare(
            R"(SELECT 1 FROM "Claim Form Table" WHERE "dtmFollowUp" IS NOT NULL AND "dtmFollowUp" <= ?1 LIMIT 1)");
        due.bind(1, qv::DateValue::now().toIsoDateTime());
        return due.step();
    } catch (const qv::DbError& error) {
        ProgramBox("Quorvia: Check for followups: " + error.description());
        return false;
    }
}

std::string ClaimEntry::CertificateCaption() const {
    // While the button's save runs, and the picker after it, no certificate is attached yet.
    const std::string& text = fields.get(ids::CmnText);
    // Trailing blanks are ignored for the comparison alone; a real certificate's text reaches the
    // label as stored.
    return cmn::ClaimPageLabel(TrimRight(text) == CertificatePlaceholder ? std::string() : text);
}

void ClaimEntry::ShowMonth(const qv::DateValue& date) {
    // The month is held as its first day. Every month has a day 1, so the date can be built and
    // the result used without a check.
    shownMonth = *qv::DateValue::fromParts(date.year(), date.month(), 1);
}

void ClaimEntry::PreviousMonth() {
    const int month = shownMonth.month() == 1 ? 12 : shownMonth.month() - 1;
    // The year is worked out while shownMonth still holds the old month, as ShowMonth replaces it:
    // January 2026 gives 12 and 2025.
    const int year = shownMonth.month() == 1 ? shownMonth.year() - 1 : shownMonth.year();
    ShowMonth(*qv::DateValue::fromParts(year, month, 1));
}

void ClaimEntry::NextMonth() {
    const int month = shownMonth.month() == 12 ? 1 : shownMonth.month() + 1;
    // December is the one month that moves the year on: December 2025 gives 1 and 2026.
    const int year = shownMonth.month() == 12 ? shownMonth.year() + 1 : shownMonth.year();
    ShowMonth(*qv::DateValue::fromParts(year, month, 1));
}

}  // namespace claims
