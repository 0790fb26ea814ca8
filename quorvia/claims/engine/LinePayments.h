// The Line Item Payments dialog without its window: one service line's payment rows as the grid
// holds them, the entry line, the class totals, the responsible-party rule and the save of every
// changed row in one transaction. Nothing reaches the database before a closing button saves, and
// no way out drops a row the clerk saw listed without asking first.
#pragma once

#include "platform/types/Currency.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {
class Database;
}

namespace claims {

// The entry values a dialog leaves behind, carried to the next line's dialog.
struct PaymentEntryValues {
    std::string type, date, ref1, ref2, code, note;
};

// What the claim page gives the dialog for one line.
struct LinePaymentInputs {
    long billingItemFid = 0;   // 0 while the line is not saved: its payments go by the GUID
    long claimFid = 0;
    long patientFid = 0;
    std::string lineGuid;
    std::string charge, cpt, serviceDate;
    std::string responsibleParty, responsibleChangeDate;
    std::string patientAmountDue, defaultPatientAmountDue;
    PaymentEntryValues remembered;
    bool readOnly = false;
    // Shown in place of the entry line while read-only: why, and what to do first to enter payments.
    std::string readOnlyReason;
    bool hasSecondaryPayer = false;
    bool focusOnAmount = false;
};

// The latest row of a class: its date and references (for "Other Adj" ref1 is the reason code).
struct LatestPayment {
    std::string date, ref1, ref2;
};

// What the page mirrors into the line after OK.
struct LinePaymentResults {
    std::array<qv::Currency, 5> classTotals{};   // in PaymentClasses() order
    LatestPayment patient, insurance, secondary, otherAdjustment;
    std::string responsibleParty, responsibleChangeDate, patientAmountDue;
    qv::Currency totalApplied;
    PaymentEntryValues remembered;
    bool gotoNext = false;
};

// One row of the payment grid.
struct PaymentRow {
    std::string type;
    qv::Currency amount;
    int sortKey = 0;   // 0: none (added rows and types outside the class list)
    std::string date, ref1, ref2, code, note, paymentClass;
    std::optional<std::int64_t> paymentId;
    std::int64_t billingItemFid = 0, claimFid = 0, patientFid = 0;
    std::string guid;
    bool changed = false;   // added or edited (the grid's row status 2)
    bool hidden = false;    // a stored row deleted in the grid
};

// The entry line above the grid.
struct PaymentEntry {
    std::string type;
    std::string amount = "$0.00";
    std::string date, ref1, ref2, code, note;
    std::optional<std::int64_t> paymentId;   // of a row taken back for editing
};

// The adjustment codes of the reason code combos, code and description.
using AdjustmentCodes = std::vector<std::pair<std::string, std::string>>;
// With UseSameCodesAllGroups the library's shared codes, else the current group's; by code.
// Throws qv::DbError.
AdjustmentCodes LoadAdjustmentCodes(qv::Database& db);

class LinePayments {
public:
    static constexpr const char* PartyCodes[3][2] = {
        {"1", "Primary Insurance"}, {"2", "Secondary Insurance"}, {"3", "Patient"}};

    LinePayments(qv::Database& db, LinePaymentInputs inputs);

    // The opening: the stored rows, the totals, the entry line from the remembered values or the
    // responsible party. False (message shown) when the rows cannot be read.
    bool Open();
    // Reads the line's rows again (after a failed amount-due check); false with the message.
    bool Load();

    const LinePaymentInputs& inputs() const { return inputs_; }
    qv::Database& database() { return db_; }
    const std::vector<PaymentRow>& rows() const { return rows_; }

    PaymentEntry entry;
    // The entry line holds something a closing button adds first ("Add and Close"). A refused entry
    // or one cleared back to no type and no amount holds nothing to add.
    bool entryPending = false;
    // Where the focus goes after the opening or an Add: the amount edit, else the type combo.
    bool focusOnAmount = false;
    std::string responsibleParty, responsibleChangeDate, patientAmountDue;

    // The amount edit lost the focus: "15%" becomes that part of the charge, other money is
    // reformatted; a text that is neither stays as typed (Add refuses it).
    void AmountLeft();
    // The clerk changed the entry line: it is pending unless it was cleared.
    void EntryChanged();
    // Add: false (message shown) when the entry cannot be added (no type, no date, no amount), or
    // when the clerk does not confirm an amount of $0.00; nothing is added and the entry stays as
    // typed but no longer pending, so that a closing button closes without it. An entry line left
    // untouched adds nothing.
    bool Add();
    // A double-click on a row: it moves into the entry line until it is added again. Closing
    // without adding it (or taking another row) puts the row back as it was.
    void EditRow(std::size_t row);
    // A click on a row's "Del": with ConfirmLineDeletes the question first. True when deleted.
    bool DeleteRow(std::size_t row);
    // The user picked a party in its combo.
    void SelectResponsibleParty(const std::string& code);
    void EnterDefaultPatientAmountDue() { patientAmountDue = inputs_.defaultPatientAmountDue; }

    // The totals over the visible rows.
    LinePaymentResults Totals() const;
    qv::Currency Balance() const;

    // Writes every changed row in one transaction; false (message shown, nothing stored, rows
    // kept) on failure. Read-only openings write nothing.
    bool Save();
    // A closing button: Add, save, amount-due check. True when the dialog ends with OK.
    bool Close(bool gotoNext);
    // Cancel, Esc or the window's close: true when nothing listed is lost by it, or the clerk said
    // Yes to discarding the rows added or changed since the last save, which the question names.
    bool MayDiscard();
    // The results after OK.
    LinePaymentResults Results() const;

private:
    void applyResponsiblePartyRule();
    std::optional<std::string> storedGuid() const;
    bool entryCleared() const;
    bool refuse(const std::string& message);
    void putBackTakenRow();

    qv::Database& db_;
    LinePaymentInputs inputs_;
    std::vector<PaymentRow> rows_;
    // The row EditRow moved into the entry line, as it was, and its place in the list.
    std::optional<std::pair<std::size_t, PaymentRow>> takenRow_;
    PaymentEntryValues remembered_;
    bool insurancePaymentAdded_ = false;
    bool gotoNext_ = false;
};

}  // namespace claims
