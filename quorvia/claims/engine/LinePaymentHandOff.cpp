// The line payments hand-off of the claim page.
#include "quorvia/claims/engine/LinePaymentHandOff.h"

#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/claims/engine/ClaimControls.h"
#include "quorvia/claims/engine/ClaimEntry.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/claims/engine/UnitsText.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/db/LinePaymentMirror.h"

namespace claims {

namespace {

// Other-fields columns the results go to.
enum ResultColumn {
    // These numbers are positions in the other-fields grid and must agree with the order of its
    // headings, where 9 is "Ins Pay Date" and 21 is "Oth Adj Ref".
    PatPayDate = 7, PatRef = 8, InsPayDate = 9, InsPayRef = 10, OthAdjRef = 21, SecInsDate = 22, SecInsRef = 23,
    PatRef2 = 24, InsRef2 = 25, SecInsRef2 = 26, RespChangeDate = 29, OtherAdjDate = 30,
};

// The other-fields column of each class total, in PaymentClasses() order.
constexpr int TotalColumns[5] = {OtherPatientPayment, OtherInsurancePayment, OtherContractAdj, OtherSecondaryPayment,
                                 OtherOtherAdj};

// A blank id or "0" marks a line that has not been stored yet; trailing blanks do not count.
bool savedLine(const std::string& idCell) {
    const std::string id = TrimRight(idCell);
    return !id.empty() && id != "0";
}

}  // namespace

// Writes to the grid when the line has no GUID, then reads the cell back, so a line that already
// has one keeps it.
std::string LinePaymentHandOff::ensureGuid(int line) {
    if (IsNoGuid(entry_.lines.other(line, OtherGuid))) entry_.lines.setOther(line, OtherGuid, LineGuidToStore(""));
    return entry_.lines.other(line, OtherGuid);
}

// Either walks through the lines with the dialog, or saves the claim first and comes back here
// through SelectPaymentLine. The second pass reaches the walk only if the save has set the claim
// id and the id of each line.
void LinePaymentHandOff::OpenLinePayments() {
    ClaimLines& lines = entry_.lines;
    bool unsaved = false;
    // One unsaved line anywhere is enough to need a save, because the walk can move on from the
    // current line to the later ones.
    for (int line = 0; line < lines.lineCount(); ++line) unsaved = unsaved || !savedLine(lines.cell(line, ColLineId));
    if (!entry_.paymentsChanged && entry_.claimId != -1 && !unsaved) {
        if (enableLineGrid) enableLineGrid(false);
        appliedInWalk_ = false;
        // The first dialog starts without copied values. Each further one, asked for by a return
        // of 1, gets the remembered values and starts on the amount.
        int again = EditLinePayments(false, 0);
        while (again == 1) again = EditLinePayments(true, 1);
        // Once the walk is done: a line settled midway leaves the next ones open for entry.
        if (appliedInWalk_) entry_.MarkPaidWhenSettled();
        if (enableLineGrid) enableLineGrid(true);
        return;
    }
    if (row < 0 || row >= lines.lineCount()) return;
    // Cleared before the save, so that this flag does not send the second pass back to saving.
    entry_.paymentsChanged = false;
    // Taken before the save, so the line carries its GUID into it and can be recognised afterwards
    // even if its row number has changed.
    const std::string guid = ensureGuid(row);
    // The save gives the line its id; the line is then found again by its GUID.
    if (!entry_.saveView || !entry_.saveView()) return;
    SelectPaymentLine(guid);
}

bool LinePaymentHandOff::SelectPaymentLine(const std::string& guid) {
    const ClaimLines& lines = entry_.lines;
    for (int line = 0; line < lines.lineCount(); ++line) {
        if (SameGuid(lines.other(line, OtherGuid), guid)) {
            row = line;
            column = ColApplied;
            // The result tells only whether the line was found; a cancelled dialog still gives
            // true.
            OpenLinePayments();
            return true;
        }
    }
    ProgramBox("Could not find the payment line item");
    return false;
}

// With 20 percent and an allowed amount of 80.00 the result is 16.00; with the allowed amount
// blank or 0 and a charge of 150.00 it is 30.00. A percent that is absent or not above 0 leads to
// the fixed co-pay amount, and a product that is not valid money gives zero.
std::string LinePaymentHandOff::DefaultPatientAmountDue(int line) const {
    const ClaimPatient& patient = entry_.patient;
    if (patient.coPayPercent && *patient.coPayPercent > 0) {
        const qv::Currency allowed = CleanedMoney(entry_.lines.other(line, OtherAllowed)).value_or(qv::Currency());
        const qv::Currency base =
            allowed != qv::Currency() ? allowed : CleanedMoney(entry_.lines.cell(line, ColCharge)).value_or(qv::Currency());
        try {
            return MoneyText(base.multipliedBy(FormatUnitsG(*patient.coPayPercent), 2));
        } catch (const qv::InvalidMoney&) {
            return MoneyText(qv::Currency());
        }
    }
    return MoneyText(patient.coPayAmount);
}

LinePaymentInputs LinePaymentHandOff::InputsFor(int line, bool copy, bool continuation) {
    const ClaimLines& lines = entry_.lines;
    LinePaymentInputs inputs;
    // Remembered values are passed on only when the caller asks, the option is on and the line is
    // not the grid's first.
    if (copy && DataEntryOptions::Current().CopyPaymentValues && line != 0) inputs.remembered = remembered;
    inputs.readOnly = !entry_.states.amountsEditable;
    if (inputs.readOnly) {
        inputs.readOnlyReason =
            entry_.fields.isChecked(ids::Paid)
                ? "This claim is marked Paid, so its payments are only shown here. To post a payment, a reversal or a "
                  "correction, close this window, untick \"Paid\" on the claim and open the line's payments again."
                : "Your user rights do not include entering charges, so the payments are only shown here.";
    }
    inputs.hasSecondaryPayer = entry_.patient.secondaryPayer != 0;
    inputs.focusOnAmount = continuation;
    inputs.defaultPatientAmountDue = DefaultPatientAmountDue(line);
    inputs.patientFid = entry_.patient.patientId;
    inputs.claimFid = entry_.claimId;
    // An id of 0 makes LinePayments look the payments up by the GUID below instead.
    inputs.billingItemFid = LeadingDecimal(lines.cell(line, ColLineId));
    inputs.lineGuid = ensureGuid(line);
    inputs.charge = lines.cell(line, ColCharge);
    inputs.cpt = lines.cell(line, ColCode);
    inputs.serviceDate = lines.cell(line, ColFrom);
    inputs.responsibleParty = lines.other(line, OtherResponsible);
    inputs.responsibleChangeDate = lines.other(line, RespChangeDate);
    inputs.patientAmountDue = lines.other(line, OtherCoPayDue);
    return inputs;
}

// Overwrites the cells even with blanks: a class without a dated payment clears its date and
// reference columns, so nothing of a deleted payment stays behind.
void LinePaymentHandOff::ApplyResults(int line, const LinePaymentResults& results) {
    ClaimLines& lines = entry_.lines;
    lines.setCell(line, ColApplied, MoneyText(results.totalApplied));
    lines.setOther(line, OtherCoPayDue, results.patientAmountDue);
    lines.setOther(line, OtherResponsible, results.responsibleParty);
    lines.setOther(line, RespChangeDate, results.responsibleChangeDate);
    for (std::size_t k = 0; k < 5; ++k) lines.setOther(line, TotalColumns[k], MoneyText(results.classTotals[k]));
    const std::pair<const LatestPayment*, std::array<int, 3>> latest[] = {
        {&results.patient, {PatPayDate, PatRef, PatRef2}},
        {&results.insurance, {InsPayDate, InsPayRef, InsRef2}},
        {&results.secondary, {SecInsDate, SecInsRef, SecInsRef2}},
    };
    for (const auto& [payment, columns] : latest) {
        lines.setOther(line, columns[0], payment->date);
        lines.setOther(line, columns[1], payment->ref1);
        lines.setOther(line, columns[2], payment->ref2);
    }
    // An other adjustment has no second reference, and its ref1 holds the adjustment code that
    // Totals put there.
    lines.setOther(line, OtherAdjDate, results.otherAdjustment.date);
    lines.setOther(line, OthAdjRef, results.otherAdjustment.ref1);
    entry_.RecalcTotals();
}

int LinePaymentHandOff::EditLinePayments(bool copy, int continuation) {
    const ClaimLines& lines = entry_.lines;
    if (row < 0 || row >= lines.lineCount() || !dialog) return 0;
    // Set before the dialog runs, so it stays set after Cancel too.
    entry_.paymentsOpened = true;
    const LinePaymentInputs inputs = InputsFor(row, copy, continuation == 1);
    const std::optional<LinePaymentResults> results = dialog(inputs);
    if (!results) return 0;
    // Kept before the row moves on, because InputsFor hands these values to the next line's
    // dialog.
    remembered = results->remembered;
    ApplyResults(row, *results);
    appliedInWalk_ = true;
    const int lastLine = lines.lineCount() - 1;
    if (!results->gotoNext || row >= lastLine) {
        ++column;
        return 0;
    }
    // Lines with a blank procedure code are passed over, but the last line ends the search
    // whatever it holds. From row 0 of four lines, with rows 1 and 2 blank, the walk goes to row
    // 3.
    ++row;
    while (row < lastLine && TrimRight(lines.cell(row, ColCode)).empty()) ++row;
    return 1;
}

}  // namespace claims
