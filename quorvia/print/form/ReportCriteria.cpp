// Turns the Reports dialog's criteria into a selection formula and the same criteria in words.
#include "quorvia/print/form/ReportCriteria.h"

#include "platform/report/ReportFormula.h"

#include <cstddef>

namespace {

// What a criterion tests, apart from the field name that a given query uses for it; fieldFor turns
// the one into the other.
enum class Role {
    Procedure, Diagnosis1, Diagnosis2, Diagnosis3, Diagnosis4, ResponsibleParty, ClaimId, ServiceDate, TransactionDate,
    PaymentDate, BillDate, PaidDate, PrintedDate, ExportedDate, DeletionDate, Facility, Patient, Active, PrimaryPayer, Group
};

struct RoleNames {
    Role role;
    const char* byDefault;
    const char* allData;
};

// Service, transaction and payment date share one field here but stay separate roles, because
// kQueryRoles renames them one at a time: "All Payments" changes the payment date and leaves the
// other two alone.
constexpr RoleNames kRoles[] = {
    {Role::Procedure, "{Billing Item Table.CPT}", "{All Data.CPT}"},
    {Role::Diagnosis1, "{Claim Form Table.Diagnosis1}", "{All Data.Claim Form Table.Diagnosis1}"},
    {Role::Diagnosis2, "{Claim Form Table.Diagnosis2}", "{All Data.Claim Form Table.Diagnosis2}"},
    {Role::Diagnosis3, "{Claim Form Table.Diagnosis3}", "{All Data.Claim Form Table.Diagnosis3}"},
    {Role::Diagnosis4, "{Claim Form Table.Diagnosis4}", "{All Data.Claim Form Table.Diagnosis4}"},
    {Role::ResponsibleParty, "{Billing Item Table.ResponsibleParty}", "{All Data.ResponsibleParty}"},
    {Role::ClaimId, "{Claim Form Table.ClaimID}", "{All Data.Claim Form Table.ClaimID}"},
    {Role::ServiceDate, "{Billing Item Table.FromDate}", "{All Data.FromDate}"},
    {Role::TransactionDate, "{Billing Item Table.FromDate}", "{All Data.FromDate}"},
    {Role::PaymentDate, "{Billing Item Table.FromDate}", "{All Data.FromDate}"},
    {Role::BillDate, "{Claim Form Table.dtmBillDate}", "{All Data.dtmBillDate}"},
    {Role::PaidDate, "{Claim Form Table.dtmPaidDate}", "{All Data.dtmPaidDate}"},
    {Role::PrintedDate, "{Claim Form Table.dtmPrinted}", "{All Data.dtmPrinted}"},
    {Role::ExportedDate, "{Claim Form Table.dtmExported}", "{All Data.dtmExported}"},
    {Role::DeletionDate, "", ""},
    {Role::Facility, "{Claim Form Table.FacilityClaimFID}", "{All Data.FacilityClaimFID}"},
    {Role::Patient, "{Patient Table.PatientID}", "{All Data.Patient Table.PatientID}"},
    {Role::Active, "{Patient Table.Active}", "{All Data.Active}"},
    {Role::PrimaryPayer, "{Patient Table.PrimaryPayerFKey}", "{All Data.PrimaryPayerFKey}"},
    {Role::Group, "{Patient Table.ContractID}", "{All Data.Patient Table.ContractID}"},
};

// The queries other than "All Data" that rename a role of their own.
struct QueryRole {
    const char* query;
    Role role;
    const char* name;
};

constexpr QueryRole kQueryRoles[] = {
    {"Deleted Line Items", Role::ServiceDate, "{Billing Item Table - Deleted Items.FromDate}"},
    {"Deleted Line Items", Role::DeletionDate, "{Billing Item Table - Deleted Items.DeletedDate}"},
    {"Statement Query", Role::TransactionDate, "{Statement Query.ItemDate}"},
    {"Unpaid Service Line Data", Role::TransactionDate, "{Unpaid Service Line Data.ItemDate}"},
    {"All Payments", Role::PaymentDate, "{All Payments.PaymentDate}"},
};

// The renames of single queries come first, then the "All Data" or the default column. For
// TransactionDate, "Statement Query" gives {Statement Query.ItemDate}, "All Data" gives {All
// Data.FromDate}, and a query with no entry of its own gives {Billing Item Table.FromDate}.
std::string fieldFor(Role role, const std::string& query) {
    for (const QueryRole& r : kQueryRoles) {
        if (r.role == role && query == r.query) return r.name;
    }
    for (const RoleNames& r : kRoles) {
        if (r.role == role) return query == "All Data" ? r.allData : r.byDefault;
    }
    return {};
}

// One choice of the claim status list. Both formula and words must end in "and ", since
// BuildReportCriteria joins clauses by appending them and cuts the last four characters at the
// end.
struct StatusPiece {
    const char* text;
    const char* formula;   // "%p": the printed date, "%e": the exported date
    const char* words;
};

constexpr StatusPiece kStatuses[] = {
    {"Unbilled Claims", "({Claim Form Table.ClaimStatus}=\"Unbilled\") and ", "Unbilled Claims and "},
    {"Submitted Claims", "({Claim Form Table.ClaimStatus}=\"Submitted\") and ", "Submitted Claims and "},
    {"Resubmitted Claims", "({Claim Form Table.ClaimStatus}=\"Resubmitted\") and ", "Resubmitted Claims and "},
    {"Forwarded Claims", "({Claim Form Table.ClaimStatus}=\"Forwarded\") and ", "Forwarded Claims and "},
    {"Accepted Claims", "({Claim Form Table.ClaimStatus}=\"Accepted\") and ", "Accepted Claims and "},
    {"Denied Claims", "({Claim Form Table.ClaimStatus}=\"Denied\") and ", "Denied Claims and "},
    {"Printed", "(not isnull(%p)) and ", "Printed Claims and "},
    {"Not Printed", "(isnull(%p)) and ", "Claims Not Printed and "},
    {"Exported", "(not isnull(%e)) and ", "Exported Claims and "},
    {"Not Exported", "(isnull(%e)) and ", "Claims Not Exported and "},
    {"Paid", "({Claim Form Table.Paid}=\"Paid\") and ", "Paid claims and "},
    {"Not Paid", "({Claim Form Table.Paid}=\"Not Paid\") and ", "Claims Not Paid and "},
    {"Ready for EDI", "({Claim Form Table.bReadyForExport}=1) and ", "Claims Ready for EDI and "},
    {"Not Ready for EDI", "({Claim Form Table.bReadyForExport}=0) and ", "Claims Not Ready for EDI and "},
    {"Permanent", "({Claim Form Table.ChargesLocked}=1) and ", "Claims Marked Permanent and "},
    {"Not Permanent", "({Claim Form Table.ChargesLocked}=0) and ", "Claims Not Marked Permanent and "},
    {"Archived", "({Claim Form Table.bArchived}=1) and ", "Claims Marked Archived and "},
    {"Not Archived", "({Claim Form Table.bArchived}=0) and ", "Claims Not Marked Archived and "},
};

// One choice of the date list. withTime marks fields compared with a time of day, whose range must
// run to the last second of the final day.
struct RangeSource {
    const char* text;
    Role role;
    bool withTime;
    const char* label;
};

// The first row is also the fallback for a range source that matches no row, so its place matters.
constexpr RangeSource kRangeSources[] = {
    {"Date of Service", Role::ServiceDate, false, "Service Date between "},
    {"Claim Bill Date", Role::BillDate, false, "Claim Bill Date between "},
    {"Printed Date", Role::PrintedDate, true, "Printed Date between "},
    {"Exported Date", Role::ExportedDate, true, "Exported Date between "},
    {"Claim Paid Date", Role::PaidDate, false, "Claim Paid Date between "},
    {"Payment Date", Role::PaymentDate, false, "Payment Date between "},
    {"Transaction Date", Role::TransactionDate, false, "Transaction Date between "},
    {"Date of Deletion", Role::DeletionDate, false, "Deleted Date between "},
};

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again; doubling a quote would otherwise never end. The searched text must not be
// empty, as that matches at every position.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Year, month, day is the argument order of Date() and DateTime() in the formula; dateWords gives
// the same parts as month/day/year for the reader.
std::string dateArguments(const CDateParts& d) { return d.m_Year4 + "," + d.m_Month + "," + d.m_Day; }
std::string dateWords(const CDateParts& d) { return d.m_Month + "/" + d.m_Day + "/" + d.m_Year4; }

}  // namespace

// Doubling the quotes keeps a typed quote from ending the literal early: O'Neil becomes 'O''Neil'.
std::string FormulaTextLiteral(const std::string& text) {
    return "'" + replaceAll(text, "'", "''") + "'";
}

// Formula and words grow side by side: each criterion that applies appends to both a clause ending
// in "and ", and one that does not apply appends to neither. With query "All Data" and only
// procedure 99213 set, the formula is "({All Data.CPT} like '99213') " and the comment "Report
// Criteria: Procedure Code is 99213 ", each with the one space left by the cut.
ReportCriteria BuildReportCriteria(const ReportCriteriaInput& in) {
    const std::string& q = in.queryName;
    std::string f;
    std::string t;

    if (!in.procedure.empty()) {
        const std::string procedure = fieldFor(Role::Procedure, q);
        // The minus sign is taken off before the pattern is quoted. The IsNull part keeps lines
        // without a procedure code in the report, since a comparison with null alone would not
        // select them.
        if (in.procedure[0] == '-') {
            const std::string pattern = in.procedure.substr(1);
            f += "((IsNull(" + procedure + ")) or (not (" + procedure + " like " + FormulaTextLiteral(pattern) + "))) and ";
            t += "Procedure Code is not " + pattern + " and ";
        } else {
            f += "(" + procedure + " like " + FormulaTextLiteral(in.procedure) + ") and ";
            t += "Procedure Code is " + in.procedure + " and ";
        }
    }
    if (!in.diagnosis.empty()) {
        const std::string pattern = FormulaTextLiteral(in.diagnosis);
        // A claim qualifies when one of its four diagnoses matches. The outer parentheses hold the
        // "or" chain together against the "and" clauses around it.
        f += "((" + fieldFor(Role::Diagnosis1, q) + " like " + pattern + ") or (" + fieldFor(Role::Diagnosis2, q) +
             " like " + pattern + ") or (" + fieldFor(Role::Diagnosis3, q) + " like " + pattern + ") or (" +
             fieldFor(Role::Diagnosis4, q) + " like " + pattern + ")) and ";
        t += "Diagnostic Code is " + in.diagnosis + " and ";
    }
    // The texts in the table differ, so at most one row applies. "Show All" is not among them and
    // therefore adds no condition.
    for (const StatusPiece& s : kStatuses) {
        if (in.claimStatus != s.text) continue;
        // The printed and exported dates are named differently from query to query, so their rows
        // carry markers that are filled in here; rows without a marker pass through unchanged.
        f += replaceAll(replaceAll(s.formula, "%p", fieldFor(Role::PrintedDate, q)), "%e", fieldFor(Role::ExportedDate, q));
        t += s.words;
    }
    const struct {
        const char* text;
        const char* value;
        const char* words;
    } parties[] = {{"Primary Insurance", "='1' and ", "Primary Insurance responsible for balances and "},
                   {"Secondary Insurance", "='2' and ", "Secondary Insurance responsible for balances and "},
                   {"Patient", "='3' and ", "Patient responsible for balances and "}};
    // The party is compared as text, '1' to '3', not as a number. "Show All" matches no entry and
    // adds nothing.
    for (const auto& p : parties) {
        if (in.responsibleParty != p.text) continue;
        f += fieldFor(Role::ResponsibleParty, q) + p.value;
        t += p.words;
    }

    // A single claim replaces the date, facility, patient and payer criteria, while procedure,
    // diagnosis, status, party and group still narrow the result. With the box ticked but no claim
    // (-1), the other branch applies as if it were not ticked.
    if (in.currentClaimOnly && in.claimId != -1) {
        f += fieldFor(Role::ClaimId, q) + "=" + std::to_string(in.claimId) + " and ";
        t += "Claim ID is " + std::to_string(in.claimId) + " and ";
    } else {
        if (in.useDates) {
            // Stays in force when rangeSource is empty or unknown, so the dates then limit the
            // date of service.
            RangeSource source = kRangeSources[0];
            for (const RangeSource& r : kRangeSources) {
                if (in.rangeSource == r.text) source = r;
            }
            const std::string x = fieldFor(source.role, q);
            // With a time, the upper bound is 23:59:59, so a claim printed at 15:30 on the last
            // day still counts; a bound at midnight would lose it. Both ends of the range are
            // included in either form.
            if (source.withTime) {
                f += x + " >= DateTime(" + dateArguments(in.from) + ",0,0,0)  and " + x + " <= DateTime(" +
                     dateArguments(in.to) + ",23,59,59) and ";
            } else {
                f += x + " >= Date(" + dateArguments(in.from) + ")  and " + x + " <= Date(" + dateArguments(in.to) + ") and ";
            }
            t += std::string(source.label) + dateWords(in.from) + " and " + dateWords(in.to) + " and ";
        }
        // A blank facility is looked for as 0 in the field. -1 reaches neither branch and leaves
        // facilities unrestricted.
        if (in.facility == -2) {
            f += "(" + fieldFor(Role::Facility, q) + "=0) and ";
            t += "Facility Name is blank and ";
        } else if (in.facility != -1) {
            f += fieldFor(Role::Facility, q) + " = " + std::to_string(in.facility) + " and ";
            t += "Facility Name is '" + in.facilityText + "' and ";
        }
        // Ids start at 0 here, so the negative values are free for the list's special entries. -3
        // matches no branch and gives all patients, active or not.
        if (in.patient >= 0) {
            f += fieldFor(Role::Patient, q) + " = " + std::to_string(in.patient) + " and ";
            t += "Patient is '" + in.patientText + "' and ";
        } else if (in.patient == -2) {
            f += fieldFor(Role::Active, q) + " = 1 and ";
            t += "Active Patients and ";
        } else if (in.patient == -1) {
            f += fieldFor(Role::Active, q) + " = 0 and ";
            t += "Inactive Patients and ";
        }
        // Same codes as for the facility: -2 looks for 0, -1 adds nothing, and another value is
        // compared as the payer's key.
        if (in.payer == -2) {
            f += "(" + fieldFor(Role::PrimaryPayer, q) + "=0) and ";
            t += "Payer Name is blank and ";
        } else if (in.payer != -1) {
            f += fieldFor(Role::PrimaryPayer, q) + " = " + std::to_string(in.payer) + " and ";
            t += "Payer is '" + in.payerText + "' and ";
        }
    }
    if (!in.groupFilter.empty()) {
        // Each [ContractID] in the filter is replaced, so "(([ContractID]=3) or ([ContractID]=5))"
        // works with two groups. The filter must bring its own outer parentheses, as none are
        // added here and an "or" would otherwise spread to the other clauses.
        f += replaceAll(in.groupFilter, "[ContractID]", fieldFor(Role::Group, q)) + " and ";
        t += in.groupCriteria + " and ";
    }

    ReportCriteria result;
    // Drops the final "and ". A text that is not empty ends in it, so there are always four
    // characters to cut.
    if (!f.empty()) result.formula = f.substr(0, f.size() - 4);
    if (!t.empty()) {
        result.comments = "Report Criteria: " + t.substr(0, t.size() - 4);
        // The limit counts the "Report Criteria: " prefix and may fall in the middle of a word.
        // Only the words are shortened; the formula stays whole, since a cut there would break it.
        if (result.comments.size() > 511) result.comments.resize(511);
    }
    return result;
}

std::string AddCriteriaToSelection(const std::string& own, const std::string& criteria) {
    // Without criteria the own selection comes back exactly as it was, with no parentheses added.
    return criteria.empty() ? own : qv::report::JoinSelection(own, criteria);
}
