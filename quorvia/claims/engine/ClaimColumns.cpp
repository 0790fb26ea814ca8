// The claim row's columns by the page's fields, with their lengths and captions.
#include "quorvia/claims/engine/ClaimColumns.h"

#include "quorvia/claims/engine/ClaimControls.h"

namespace claims {

namespace {

using R = ClaimRule;
// Ties columns of the claim row to control ids of the page in one constant table, which callers
// get as a read-only view and walk from top to bottom. The rule in a row says how the value is
// stored, and max counts for Text rows alone: DelayCode holds 2 characters, while CmnText has 0
// and so no limit from this table. ClaimNote has control 0 because the note lives in claimNote and
// not in fields.text. LoadClaim in ClaimEntry.cpp reads through lists of its own, so a new stored
// field needs an entry in both places.
constexpr ClaimColumn Columns[] = {
    {"MultiplyUnits", ids::MultiplyUnits, R::Flag, 0, "Multiply Charge by Units"},
    {"SuppressAmtPaid", ids::PrintZeroPaid, R::Flag, 0, "Print $0.00 in the Amount Paid field"},
    {"TotalLastPageOnly", ids::TotalsLastPage, R::Flag, 0, "Totals On Last Page Only"},
    {"ChargesLocked", ids::Permanent, R::Flag, 0, "Permanent"},
    {"bShowInsPaymentsOnly", ids::UseInsuranceBalance, R::Flag, 0, "Use Insurance Charge Balance"},
    {"bArchived", ids::Archived, R::Flag, 0, "Archived"},
    {"bReadyForExport", ids::ReadyForEdi, R::Flag, 0, "Ready For EDI"},
    {"bBillSecondary", ids::BillSecondary, R::Flag, 0, "Bill Secondary"},
    {"TotalCharge", ids::TotalCharge, R::Money, 0, "Total Charge"},
    {"AmountPaid", ids::TotalApplied, R::Money, 0, "Total Applied Amt"},
    {"BalanceDue", ids::Balance, R::Money, 0, "Balance"},
    {"PriorAuthorizationNo", ids::PriorAuth, R::Text, 50, "Prior Authorization No."},
    {"SecondaryPriorAuthorizationNo", ids::SecPriorAuth, R::Text, 50, "Prior Authorization No. (secondary)"},
    {"Diagnosis1", ids::Diagnosis1, R::Text, 20, "Diagnostic Code 1"},
    {"Diagnosis2", ids::Diagnosis2, R::Text, 75, "Diagnostic Code 2"},
    {"Diagnosis3", ids::Diagnosis3, R::Text, 20, "Diagnostic Code 3"},
    {"Diagnosis4", ids::Diagnosis4, R::Text, 20, "Diagnostic Code 4"},
    {"dtmBillDate", ids::BillDate, R::Date, 0, "Bill Date"},
    {"dtmSecBillDate", ids::SecBillDate, R::Date, 0, "Bill Date (secondary)"},
    {"dtmPaidDate", ids::PaidDate, R::Date, 0, "Paid date"},
    {"dtmFollowUp", ids::FollowUpDate, R::Date, 0, "Follow Up Date"},
    {"dtmDateOfCurrent", ids::DateOfCurrent, R::Date, 0, "Date Of Current"},
    {"ClaimNote", 0, R::Note, 0, "Claim Notes"},
    {"DMEFormData", ids::CmnText, R::Text, 0, "CMN Form"},
    {"MedicaidResubmissionCode", ids::ResubmissionCode, R::Text, 50, "Resub Code"},
    {"OriginalRefNo", ids::OriginalRef, R::Text, 50, "Original Ref. No."},
    {"RenderingPhyFID", ids::Rendering, R::Provider, 0, "Rendering Provider"},
    {"FacilityClaimFID", ids::Facility, R::Provider, 0, "Facility"},
    {"OrderingPhyFID", ids::Ordering, R::Provider, 0, "Ordering Physician"},
    {"SupervisingPhyFID", ids::Supervising, R::Provider, 0, "Supervising Physician"},
    {"AdmittedDateClaim", ids::Admitted, R::Date, 0, "Hosp. Dates Rel.To Current Services (from)"},
    {"DischargedDateClaim", ids::Discharged, R::Date, 0, "Hosp. Dates Rel.To Current Services (to)"},
    {"DateLastSeen", ids::LastSeen, R::Date, 0, "Date Last Seen"},
    {"FollowUpReference", ids::FollowUpRef, R::Text, 30, "Follow Up Ref"},
    {"ClaimDelayCode", ids::DelayCode, R::Text, 2, "Claim Delay Code"},
    {"ClaimAdjustment", ids::ClaimAdjustment, R::Text, 50, "Claim Adjustments"},
    {"OtherDateQualifier", ids::OtherQualifier, R::Text, 3, "Other Dates and Qualifiers (first qualifier)"},
    {"dtmOtherClaimDate", ids::OtherDate, R::Date, 0, "Other Dates and Qualifiers (first date)"},
    {"OtherDateQualifier2", ids::OtherQualifier2, R::Text, 3, "Other Dates and Qualifiers (second qualifier)"},
    {"dtmOtherClaimDate2", ids::OtherDate2, R::Date, 0, "Other Dates and Qualifiers (second date)"},
    {"ClaimStatus", ids::ClaimStatus, R::Text, 20, "Status"},
    {"PaperWorkControlNumber", ids::PaperControl, R::Text, 20, "Paperwork Ctrl Num"},
    {"MOASegment", ids::MoaSegment, R::Text, 30, "MAO Segment"},
    {"OtherPayerPhyQualifier", ids::SupervisingQualifier, R::Text, 2, "Supervising Physician/Qualifier"},
    {"ClaimReserved19", ids::Reserved19, R::Text, 75, "Reserved Box 19"},
};

}  // namespace

// The view points into a constant array with static lifetime, so a caller may keep it or copy it
// without owning anything. Rows cannot be changed through it, and their order is part of the
// contract, as the header promises the order written.
std::span<const ClaimColumn> ClaimColumns() {
    // The array turns into a span that carries its own length, so a row added to or taken from the
    // table reaches callers without a count to keep in step. Returning a pointer instead would
    // lose that length.
    return Columns;
}

}  // namespace claims
