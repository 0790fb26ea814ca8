// Totals, the Paid box with its pay-off, the Multiply box and the two edit states.
#include "quorvia/claims/engine/ClaimEntry.h"

#include "platform/types/UserLocale.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/base/UserSecurity.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/UnitsText.h"
#include "quorvia/db/MarkClaimPaid.h"

namespace claims {

namespace {

// An empty or unreadable cell counts as zero, so one bad cell does not stop the totals.
qv::Currency cellAmount(const std::string& text) {
    return CleanedMoney(text).value_or(qv::Currency());
}

}  // namespace

// Sums the cells as they stand on the page, not the stored claim. Insurance payments are shown in
// their own total and do not reduce the balance, which is charges less applied amounts. The four
// texts must be set before the Paid box is handled, because OnPaid reads the Balance text.
void ClaimEntry::RecalcTotals() {
    qv::Currency charges, applied, insurance;
    const bool multiply = fields.isChecked(ids::MultiplyUnits);
    for (int row = 0; row < lines.lineCount(); ++row) {
        std::string units = KeepNumericText(TrimRight(lines.cell(row, ColUnits)));
        // Units that are not a plain decimal count as 1, so the charge is still added once.
        if (!PlainDecimal(units)) units = "1";
        const std::string& charge = lines.cell(row, ColCharge);
        if (!charge.empty()) {
            try {
                // With the box ticked, a charge of $50.00 and 3 units adds $150.00; without it the
                // line adds $50.00.
                charges += multiply ? cellAmount(charge).multipliedBy(units) : cellAmount(charge);
            } catch (const qv::InvalidMoney&) {
                // A product that cannot be held as money falls back to the plain charge.
                charges += cellAmount(charge);
            }
        }
        applied += cellAmount(lines.cell(row, ColApplied));
        insurance += cellAmount(lines.other(row, OtherInsurancePayment));
    }
    balance = charges - applied;
    fields.text[ids::TotalCharge] = MoneyText(charges);
    fields.text[ids::TotalApplied] = MoneyText(applied);
    fields.text[ids::Balance] = MoneyText(balance);
    fields.text[ids::InsuranceTotal] = MoneyText(insurance);
    if (DataEntryOptions::Current().AutoPaid) {
        if (balance <= qv::Currency() && charges > qv::Currency() && !fields.isChecked(ids::Paid)) {
            // Set before OnPaid, which tests the box and may pay off the claim and come back into
            // this method; the box being ticked already keeps that inner call from repeating this
            // step.
            fields.checked[ids::Paid] = true;
            OnPaid();
        }
        // Tests the member balance, which a pay-off just above may have changed. With the box
        // cleared, OnPaid only refreshes the control states.
        if (balance > qv::Currency() && fields.isChecked(ids::Paid)) {
            fields.checked[ids::Paid] = false;
            OnPaid();
        }
    }
}

void ClaimEntry::UpdateInsuranceTotal() {
    qv::Currency insurance;
    for (int row = 0; row < lines.lineCount(); ++row) insurance += cellAmount(lines.other(row, OtherInsurancePayment));
    fields.text[ids::InsuranceTotal] = MoneyText(insurance);
}

// Only ticking asks for confirmation. The returned value is the state that was kept, so after a No
// it is false although the caller passed true.
bool ClaimEntry::OnMultiplyUnits(bool checked) {
    if (checked && ProgramBox("DO NOT use this feature for electronic claims. This feature is used for special "
                              "paper-billing purposes only.\n\nAre you sure you want to check this box?",
                              qv::MessageButtons::YesNo, qv::MessageIcon::Question) != qv::MessageAnswer::Yes) {
        checked = false;
    }
    fields.checked[ids::MultiplyUnits] = checked;
    RecalcTotals();
    return checked;
}

void ClaimEntry::OnPaid() {
    const DataEntryOptionValues& options = DataEntryOptions::Current();
    if (fields.isChecked(ids::Paid)) {
        if (fields.get(ids::PaidDate).empty() && options.AutoPaidDate) {
            fields.text[ids::PaidDate] = qv::locale::formatShortDate(qv::DateValue::today());
        }
        const std::optional<qv::Currency> shown = CleanedMoney(fields.get(ids::Balance));
        // A Balance text that cannot be read is treated as an open balance, so the question is
        // still asked.
        if ((!shown || *shown != qv::Currency()) && options.AutoEnterPaymentsToZeroBalance &&
            ProgramAsksYes("Do you want a payment applied to each line item balance to zero out the claim?")) {
            payOff();
        }
    }
    EnableStatusControls();
}

// Needs RecalcTotals to have run, as it compares the member balance with the shown charges. Only
// an exact zero balance on positive charges settles the claim. It does not go through OnPaid, so
// no pay-off is offered, and the date is filled whatever AutoPaidDate says.
void ClaimEntry::MarkPaidWhenSettled() {
    const std::optional<qv::Currency> charges = CleanedMoney(fields.get(ids::TotalCharge));
    if (fields.isChecked(ids::Paid) || !charges || *charges <= qv::Currency() || balance != qv::Currency()) return;
    fields.checked[ids::Paid] = true;
    if (fields.get(ids::PaidDate).empty()) fields.text[ids::PaidDate] = qv::locale::formatShortDate(qv::DateValue::today());
    EnableStatusControls();
}

void ClaimEntry::payOff() {
    // The page is saved first because the pay-off works on the claim by its id; if saving fails or
    // no save function is set, nothing is posted.
    if (!saveView || !saveView()) return;
    std::string type, date, reason, ref1, ref2, note;
    // Cancel in the Zero Claim dialog posts nothing.
    if (!AskZeroClaimPayment(type, date, reason, ref1, ref2, note)) return;
    // On failure nothing was posted and the page already shows the claim as just stored.
    if (!MarkClaimPaid(claimId, type, date, reason, ref1, ref2, note)) return;
    // Lines and service dates are emptied together before the reload, and the totals come last
    // because they are summed from the reloaded cells.
    lines.clear();
    serviceDates.clear();
    LoadGrid(claimId);
    RecalcTotals();
}

void ClaimEntry::EnableStatusControls() {
    const CUserSecurity& security = UserSecurity();
    const bool off = !security.bSecurityEnabled;
    states.permanentEnabled = off || security.bChangeLockedClaims;
    states.paidEnabled = off || security.bChangePaidClaims;
    const bool charges = off || security.bChargesEntry;
    const bool permanent = fields.isChecked(ids::Permanent);
    const bool paid = fields.isChecked(ids::Paid);
    // Paid closes both kinds of editing, while Permanent closes only the claim itself: a
    // permanent, unpaid claim keeps its amounts editable for a user with the charges right.
    states.claimEditable = !permanent && !paid && charges;
    states.amountsEditable = !paid && charges;
    states.reportsEnabled = off || security.bReports;
    states.printEnabled = off || security.bPrintClaims;
}

}  // namespace claims
