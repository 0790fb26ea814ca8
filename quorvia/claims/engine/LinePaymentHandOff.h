// The claim page's side of the Line Item Payments dialog: when it may open (a saved, unchanged
// claim whose lines all have ids, else the claim is saved first and the line found again by its
// GUID), what the dialog is given for the current line, the results written back into both grids,
// and the walk to the next line with a procedure code.
#pragma once

#include "quorvia/claims/engine/LinePayments.h"

#include <functional>
#include <optional>
#include <string>

namespace claims {

class ClaimEntry;

// The dialog, shown modally: the results on OK, nothing on Cancel.
using LinePaymentsDialog = std::function<std::optional<LinePaymentResults>(const LinePaymentInputs&)>;

class LinePaymentHandOff {
public:
    explicit LinePaymentHandOff(ClaimEntry& entry) : entry_(entry) {}

    LinePaymentsDialog dialog;
    // The window disables its line grid while a walk through the lines runs.
    std::function<void(bool enabled)> enableLineGrid;

    // The line grid's current cell, kept in step with the window.
    int row = 0;
    int column = 0;
    // The entry values the last dialog left, carried to the next line.
    PaymentEntryValues remembered;

    // Opens the payments of the current line (the applied-amount click, Ctrl+P).
    void OpenLinePayments();
    // Makes the line with this GUID current and opens its payments; false (message shown) when no
    // line has it.
    bool SelectPaymentLine(const std::string& guid);
    // Runs the dialog once for the current line; 1 when it is to run again for the line now current.
    int EditLinePayments(bool copy, int continuation);

    // What the dialog is given for the line of row.
    LinePaymentInputs InputsFor(int row, bool copy, bool continuation);
    // The default patient amount due: the patient's co-pay percent of the allowed amount (of the
    // charge when that is 0), else the patient's co-pay amount.
    std::string DefaultPatientAmountDue(int row) const;
    // The dialog's results into the line of row.
    void ApplyResults(int row, const LinePaymentResults& results);

private:
    std::string ensureGuid(int row);

    ClaimEntry& entry_;
    bool appliedInWalk_ = false;   // a dialog of the current walk ended with OK
};

}  // namespace claims
