// Line Item Payments: loading a line's rows, the entry line, totals, the responsible-party rule and
// the save. Every value reaches the statements bound; the line's GUID in its one stored form.
#include "quorvia/claims/engine/LinePayments.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/base/TextHelpers.h"
#include "quorvia/claims/engine/ClaimText.h"
#include "quorvia/db/LineGuid.h"
#include "quorvia/db/LinePaymentMirror.h"

#include <algorithm>
#include <charconv>

namespace claims {

namespace {

// Keeps the payments of one claim line in memory while they are edited, and writes them to the
// database on closing. Open loads the rows and prefills the entry line; Add turns the entry into a
// row, and EditRow takes a row out of the list into the entry line, holding the original in
// takenRow_. Totals is worked out anew from the listed rows and feeds the balance, the
// responsible-party rule and the results. Close adds a pending entry, puts back a taken row and
// saves, in that order, and Results is meant to be read after it.
constexpr const char* PaymentsByLine =
    R"(SELECT "PaymentID", "PaymentType", "PaymentAmount", "PaymentDate", "PaymentRef1", "PaymentRef2", )"
    R"("PaymentCode1", "PaymentNote", "PaymentClass", "BillingItemFID", "ClaimFID", "PatientFID", "BillingItemGUID" )"
    R"(FROM "Billing Item Payments Table" WHERE "BillingItemFID" = ?1 ORDER BY "PaymentDate")";
// Must list the same columns in the same order as PaymentsByLine, since Load reads both by
// position.
constexpr const char* PaymentsByGuid =
    R"(SELECT "PaymentID", "PaymentType", "PaymentAmount", "PaymentDate", "PaymentRef1", "PaymentRef2", )"
    R"("PaymentCode1", "PaymentNote", "PaymentClass", "BillingItemFID", "ClaimFID", "PatientFID", "BillingItemGUID" )"
    R"(FROM "Billing Item Payments Table" WHERE "BillingItemGUID" = ?1 ORDER BY "PaymentDate")";
constexpr const char* DeletePayment = R"(DELETE FROM "Billing Item Payments Table" WHERE "PaymentID" = ?1)";
// The created date and the line, claim and patient keys are left as they were when the row was
// inserted.
constexpr const char* UpdatePayment =
    R"(UPDATE "Billing Item Payments Table" SET "PaymentType" = ?1, "PaymentAmount" = ?2, "PaymentDate" = ?3, )"
    R"("PaymentRef1" = ?4, "PaymentRef2" = ?5, "PaymentCode1" = ?6, "PaymentNote" = ?7, "PaymentClass" = ?8, )"
    R"("PaymentLastModifiedDate" = ?9 WHERE "PaymentID" = ?10)";
// Parameter 9 fills both the created and the modified date, so fourteen columns take thirteen
// values.
constexpr const char* InsertPayment =
    R"(INSERT INTO "Billing Item Payments Table" ("PaymentClass", "PaymentType", "PaymentAmount", "PaymentDate", )"
    R"("PaymentRef1", "PaymentRef2", "PaymentCode1", "PaymentNote", "PaymentCreatedDate", "PaymentLastModifiedDate", )"
    R"("BillingItemFID", "ClaimFID", "PatientFID", "BillingItemGUID") )"
    R"(VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9, ?10, ?11, ?12, ?13))";

constexpr const char* TypeRequired =
    "A payment type is required for each payment entry.  Please enter a payment type or delete the entry before closing.";
constexpr const char* EntryTypeRequired = "Choose the Payment Type of this entry: nothing is added without one.";

// A payment of nothing is real (a denial posted by hand) but more often a slip, so the clerk says
// which: No, the default, keeps the entry as typed and adds nothing.
bool zeroAmountConfirmed(const std::string& type, const std::string& date) {
    std::string question = "The amount of this " + type + " is $0.00.\n\nDo you want to record it?  It is saved as a $0.00 " +
                           type + " dated " + date +
                           ", which changes no total and shows that nothing was paid on this line, as for a denial.";
    // Matches Add, which notes an insurance payment whatever its amount, so that even $0.00 counts
    // as the primary payer's answer.
    if (type == "Insurance Pmt") {
        question += "  As the primary payer's answer it moves the line's responsible party on.";
    }
    return qv::messages().askYesNo(question, ProgramCaption, false);
}

std::string cutTo(const std::string& text, std::size_t length) {
    return text.size() > length ? text.substr(0, length) : text;
}

// Nullopt can also come from text that is no date; a caller that must tell the two apart checks
// for empty text itself, as Save does.
std::optional<qv::DateValue> parsedDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return qv::locale::parseDate(text);
}

// "15%" -> "15"; nullopt when the rest is no plain number.
std::optional<std::string> percentOf(const std::string& text) {
    std::string number;
    for (char c : text)
        if (c != '%' && c != ' ') number += c;
    try {
        // Called only for its exception; the number goes on as text to multipliedBy.
        qv::parsePlainNumber(number);
    } catch (const qv::InvalidMoney&) {
        return std::nullopt;
    }
    return number;
}

// An amount with a percent sign is a share of the line's charge: "20%" of 150.00 is 30.00. A
// charge that cannot be read counts as zero, and nullopt means the text is neither money nor a
// percentage.
std::optional<qv::Currency> entryAmount(const std::string& text, const std::string& charge) {
    if (text.find('%') != std::string::npos) {
        const std::optional<std::string> percent = percentOf(text);
        if (!percent) return std::nullopt;
        try {
            return CleanedMoney(charge).value_or(qv::Currency()).multipliedBy(*percent, 2);
        } catch (const qv::InvalidMoney&) {
            return std::nullopt;
        }
    }
    return qv::locale::parseMoney(text);
}

// How the question before a discard names a row: "Patient Pmt $20.00 on 1/2/2024 (CASH)".
std::string rowText(const PaymentRow& row) {
    std::string text = row.type + " " + MoneyText(row.amount) + " on " + row.date;
    if (!row.ref1.empty()) text += " (" + row.ref1 + ")";
    return text;
}

}  // namespace

AdjustmentCodes LoadAdjustmentCodes(qv::Database& db) {
    const bool shared = DataEntryOptions::Current().UseSameCodesAllGroups;
    std::string sql = R"(SELECT "LibCode", "LibDescription" FROM "Code Libraries" WHERE "LibField" = 'Adjustment Codes')";
    // The contract condition and the bind below depend on the same flag; parameter 1 exists only
    // when the codes are kept by contract.
    if (!shared) sql += R"( AND "ContractID" = ?1)";
    qv::Statement query = db.prepare(sql + R"( ORDER BY "LibCode")");
    if (!shared) query.bind(1, static_cast<std::int64_t>(LeadingDecimal(Program().currentContract)));
    AdjustmentCodes codes;
    while (query.step()) codes.emplace_back(query.getText(0), query.getText(1));
    return codes;
}

LinePayments::LinePayments(qv::Database& db, LinePaymentInputs inputs) : db_(db), inputs_(std::move(inputs)) {
    // A line without a responsible party starts with the primary payer, "1".
    responsibleParty = inputs_.responsibleParty.empty() ? "1" : inputs_.responsibleParty;
    responsibleChangeDate = inputs_.responsibleChangeDate;
    patientAmountDue = inputs_.patientAmountDue;
    // If no entry is added, the remembered values go back to the caller as they came.
    remembered_ = inputs_.remembered;
}

// Nullopt when the line's text is no GUID. Load treats that as an error if it needs the GUID for
// the lookup, while Save stores "0" in its place.
std::optional<std::string> LinePayments::storedGuid() const {
    return ReadGuid(inputs_.lineGuid);
}

bool LinePayments::Open() {
    if (!Load()) return false;
    const PaymentEntryValues& remembered = inputs_.remembered;
    entry.type = remembered.type;
    if (entry.type.empty()) {
        // Without a remembered type, the payer who is now responsible suggests it; a code other
        // than 1 to 3 leaves it blank.
        entry.type = responsibleParty == "1" ? "Insurance Pmt"
                   : responsibleParty == "2" ? "Sec Ins Pmt"
                   : responsibleParty == "3" ? "Patient Pmt"
                                             : "";
    }
    entry.date = remembered.date;
    if (entry.date.empty() && DataEntryOptions::Current().AutoEnterTransDate) {
        entry.date = qv::locale::formatShortDate(qv::DateValue::today());
    }
    entry.ref1 = remembered.ref1;
    entry.ref2 = remembered.ref2;
    entry.note = remembered.note;
    entry.code = remembered.code;
    focusOnAmount = inputs_.focusOnAmount;
    // The prefilled values are not the clerk's input. Were they pending, closing an untouched
    // window would try to add them.
    entryPending = false;
    return true;
}

// Reads into a local list and replaces rows_ only at the end, so a failed read leaves the listed
// rows as they were.
bool LinePayments::Load() {
    std::vector<PaymentRow> loaded;
    try {
        // A line without an id can be found only by its GUID.
        const bool byGuid = inputs_.billingItemFid == 0;
        qv::Statement query = db_.prepare(byGuid ? PaymentsByGuid : PaymentsByLine);
        if (byGuid) {
            const std::optional<std::string> guid = storedGuid();
            if (!guid) {
                throw qv::DbError::fromCode(qv::DbError::TypeMismatch, {},
                                            "the line's GUID '" + inputs_.lineGuid + "' is not a GUID");
            }
            query.bind(1, *guid);
        } else {
            query.bind(1, static_cast<std::int64_t>(inputs_.billingItemFid));
        }
        while (query.step()) {
            PaymentRow row;
            row.paymentId = query.getInt64(0);
            row.type = query.getText(1);
            // A null amount in the table is read as zero.
            row.amount = query.getOptionalCurrency(2).value_or(qv::Currency());
            row.date = DateText(query.getOptionalDate(3));
            row.ref1 = query.getText(4);
            row.ref2 = query.getText(5);
            row.code = query.getText(6);
            row.note = query.getText(7);
            row.paymentClass = query.getText(8);
            row.billingItemFid = query.getInt64(9);
            row.claimFid = query.getInt64(10);
            row.patientFid = query.getInt64(11);
            row.guid = query.getText(12);
            row.sortKey = PaymentClassSortKey(row.type);
            loaded.push_back(std::move(row));
        }
    } catch (const qv::DbError& error) {
        ProgramBox("PaymentRef: LoadData2: " + error.description());
        return false;
    }
    // By class, then the latest date first; rows without a type sort first, as their key is empty.
    std::stable_sort(loaded.begin(), loaded.end(), [](const PaymentRow& a, const PaymentRow& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        const std::optional<qv::DateValue> da = parsedDate(a.date), db = parsedDate(b.date);
        // An empty optional compares less than a date, so undated rows come last in their class.
        // Rows with equal keys keep the order of the query, because the sort is stable.
        return db < da;
    });
    rows_ = std::move(loaded);
    return true;
}

// Rewrites the typed amount as money: with a charge of 150.00, "20%" becomes the text for 30.00.
// Text that cannot be read stays as typed, so that Add can quote it in its message.
void LinePayments::AmountLeft() {
    std::string text = entry.amount;
    if (text.find('%') != std::string::npos) {
        const std::optional<qv::Currency> amount = entryAmount(text, inputs_.charge);
        if (amount) text = MoneyText(*amount);
    } else {
        const std::string formatted = FormatMoneyText(text);
        if (!formatted.empty()) text = formatted;
    }
    // Only a real change of the text counts as input; passing through an amount already in its
    // final form leaves entryPending alone.
    if (text != entry.amount) {
        entry.amount = text;
        EntryChanged();
    }
}

void LinePayments::EntryChanged() {
    entryPending = !entryCleared();
}

// No type and no amount: nothing a row could be made of, whatever the other fields still hold.
bool LinePayments::entryCleared() const {
    if (!entry.type.empty()) return false;
    if (entry.amount.find_first_not_of(' ') == std::string::npos) return true;
    const std::optional<qv::Currency> amount = entryAmount(entry.amount, inputs_.charge);
    // An unreadable amount does not count as cleared. The entry stays pending, and Add then tells
    // the clerk what is wrong with it.
    return amount && *amount == qv::Currency();
}

// A refused entry stays on the line as typed for correcting, but a closing button no longer
// offers to add it: the clerk was told it is not added and may close without it.
bool LinePayments::refuse(const std::string& message) {
    ProgramBox(message);
    entryPending = false;
    return false;
}

// True means that nothing stands in the way of closing, which includes having nothing to add. The
// checks run before the rows or the remembered values are touched, so a refused entry changes
// neither.
bool LinePayments::Add() {
    if (!entryPending) return true;
    if (entry.type.empty()) return refuse(EntryTypeRequired);
    const std::optional<qv::Currency> amount = entryAmount(entry.amount, inputs_.charge);
    if (!amount) return refuse("The amount '" + entry.amount + "' is neither a money amount nor a percentage.");
    const std::string date = NormalizeDateText(entry.date);
    if (date.empty()) return refuse("Every payment must have a date entered.");
    const std::string type = entry.type;
    if (*amount == qv::Currency() && !zeroAmountConfirmed(type, date)) {
        entryPending = false;
        return false;
    }
    // Must be set before the responsible-party rule runs below, since a $0.00 payment cannot be
    // seen in the totals.
    if (type == "Insurance Pmt") insurancePaymentAdded_ = true;
    remembered_.date = date;
    // After an insurance payment the entry line offers a contract adjustment. Remembering that one
    // would replace the insurance type and its references, which the next line should start with;
    // the date is remembered for either.
    if (type != "Contract Adj") {
        remembered_.type = type;
        remembered_.ref1 = entry.ref1;
        remembered_.ref2 = entry.ref2;
        remembered_.code = entry.code;
        remembered_.note = entry.note;
    }
    PaymentRow row;
    row.type = type;
    row.amount = *amount;
    row.date = date;
    row.ref1 = entry.ref1;
    row.ref2 = entry.ref2;
    row.code = entry.code;
    row.note = entry.note;
    row.paymentClass = type;
    // An entry taken from a stored row keeps that row's id, so Save updates the payment instead of
    // inserting a second one.
    row.paymentId = entry.paymentId;
    row.changed = true;
    rows_.push_back(std::move(row));
    // The new row replaces the one taken for editing. If the original were kept, Close would put
    // it back beside its edited copy.
    takenRow_.reset();

    entry = PaymentEntry{};
    entry.date = date;
    // Runs after the row is in the list, because the rule works from the totals.
    applyResponsiblePartyRule();
    if (type == "Insurance Pmt") {
        entry.type = "Contract Adj";
        focusOnAmount = true;
    } else {
        focusOnAmount = false;
    }
    // A contract adjustment type that was only prefilled must not count as an entry, or closing
    // would demand an amount for it.
    entryPending = false;
    return true;
}

// Moves a row into the entry line for correcting. Until it is added again or put back it is absent
// from rows_, and so from the totals and the balance.
void LinePayments::EditRow(std::size_t index) {
    if (inputs_.readOnly || index >= rows_.size() || rows_[index].hidden) return;
    // The chosen row comes out first: the index refers to the list as it stands, and putting an
    // earlier row back could shift it. The put-back also clears entry.paymentId, so it must come
    // before the entry is filled.
    PaymentRow row = std::move(rows_[index]);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    putBackTakenRow();
    entry.type = row.type;
    entry.amount = MoneyText(row.amount);
    entry.date = row.date;
    entry.ref1 = row.ref1;
    entry.ref2 = row.ref2;
    entry.code = row.code;
    entry.note = row.note;
    entry.paymentId = row.paymentId;
    // Holds the row with its original values and its changed flag; the fields had to be copied to
    // the entry line before this move.
    takenRow_.emplace(index, std::move(row));
    // Pending even if nothing is edited, so that closing adds the row again. If the clerk clears
    // type and amount instead, the original goes back.
    entryPending = true;
}

void LinePayments::putBackTakenRow() {
    if (!takenRow_) return;
    auto& [place, row] = *takenRow_;
    // The list may have become shorter since the row was taken, so the place is limited to its
    // end: a row from place 3 goes to place 2 when two rows are left.
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(std::min(place, rows_.size())), std::move(row));
    takenRow_.reset();
    // The entry line no longer stands for that row: added later it is a payment of its own.
    entry.paymentId.reset();
}

bool LinePayments::DeleteRow(std::size_t index) {
    if (inputs_.readOnly || index >= rows_.size() || rows_[index].hidden) return false;
    if (DataEntryOptions::Current().ConfirmLineDeletes && !ProgramConfirmDiscard("Delete Record?")) return false;
    // A stored payment is only hidden, because Save needs its id to delete it from the table. A
    // row that was never stored can simply go.
    if (rows_[index].paymentId) {
        rows_[index].hidden = true;
    } else {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    focusOnAmount = false;
    return true;
}

// Accepts a step backwards as well; the forward-only limit lies in applyResponsiblePartyRule. The
// change date becomes today even when the code stays the same.
void LinePayments::SelectResponsibleParty(const std::string& code) {
    responsibleParty = code;
    responsibleChangeDate = qv::locale::formatShortDate(qv::DateValue::today());
}

LinePaymentResults LinePayments::Totals() const {
    LinePaymentResults totals;
    const auto& classes = PaymentClasses();
    std::array<std::optional<qv::DateValue>, 5> latest{};
    for (const PaymentRow& row : rows_) {
        if (row.hidden) continue;
        // Added before the class is looked at, so a row of unknown class still counts here. Rows
        // of 20.00 as "Patient Pmt" and 5.00 of no known class give 25.00 applied but only 20.00
        // among the class totals.
        totals.totalApplied += row.amount;
        const int key = PaymentClassSortKey(row.paymentClass);
        if (key == 0) continue;
        // Sort keys run from 1 in the order of PaymentClasses(), with 0 for an unknown class,
        // hence the minus one.
        const std::size_t slot = static_cast<std::size_t>(key - 1);
        totals.classTotals[slot] += row.amount;
        const std::string_view name = classes[slot];
        LatestPayment* kept = name == "Patient Pmt"     ? &totals.patient
                            : name == "Insurance Pmt" ? &totals.insurance
                            : name == "Sec Ins Pmt"   ? &totals.secondary
                            : name == "Other Adj"     ? &totals.otherAdjustment
                                                      : nullptr;
        const std::optional<qv::DateValue> date = parsedDate(row.date);
        // Contract adjustments have no latest payment to report, and an undated row cannot be the
        // latest. Both are already in the totals by now.
        if (kept == nullptr || !date) continue;
        // Only a strictly later date replaces the kept row: on equal dates the higher row stays.
        if (latest[slot] && !(*latest[slot] < *date)) continue;
        latest[slot] = date;
        kept->date = qv::locale::formatShortDate(*date);
        if (name == "Other Adj") {
            // For this class the caller shows the adjustment code as the reference.
            kept->ref1 = row.code;
        } else {
            kept->ref1 = row.ref1;
            kept->ref2 = row.ref2;
        }
    }
    return totals;
}

// Negative when more is applied than was charged: 150.00 less 170.00 gives -20.00. A charge that
// cannot be read counts as zero.
qv::Currency LinePayments::Balance() const {
    return CleanedMoney(inputs_.charge).value_or(qv::Currency()) - Totals().totalApplied;
}

void LinePayments::applyResponsiblePartyRule() {
    const LinePaymentResults totals = Totals();
    auto total = [&](std::string_view name) {
        const auto& classes = PaymentClasses();
        for (std::size_t k = 0; k < classes.size(); ++k)
            if (name == classes[k]) return totals.classTotals[k];
        return qv::Currency();
    };
    const qv::Currency zero;
    const qv::Currency insurance = total("Insurance Pmt"), secondary = total("Sec Ins Pmt");
    const qv::Currency patient = total("Patient Pmt"), contract = total("Contract Adj");
    // The flag covers a denial posted as $0.00, which leaves the insurance total at zero.
    const bool primaryPaid = insurance != zero || insurancePaymentAdded_;
    std::string proposal;
    if (!primaryPaid) {
        if (contract == zero && secondary == zero && patient == zero) proposal = "1";
    } else if (inputs_.hasSecondaryPayer) {
        // With a secondary payer, the first insurance payment moves the line from "1" to "2", and
        // a secondary payment then moves it to "3". Without one, the insurance payment leads
        // straight to "3".
        proposal = secondary == zero ? "2" : "3";
    } else if (secondary == zero) {
        proposal = "3";
    }
    // The party only moves forward: primary, then secondary, then the patient.
    if (!proposal.empty() && proposal > responsibleParty) SelectResponsibleParty(proposal);
}

bool LinePayments::Save() {
    if (inputs_.readOnly) return true;
    try {
        qv::Transaction transaction(db_, qv::TransactionMode::Immediate);
        const qv::DateValue now = qv::DateValue::now();
        // Each statement is prepared when the first row needs it and is then bound anew for each
        // further row.
        std::optional<qv::Statement> remove, update, insert;
        for (const PaymentRow& row : rows_) {
            if (row.hidden && row.paymentId) {
                if (!remove) remove = db_.prepare(DeletePayment);
                remove->bind(1, *row.paymentId).exec();
                continue;
            }
            // Passes over rows that were deleted before being stored, and stored rows nobody
            // changed. A row without an id is written whatever its changed flag says.
            if (row.hidden || (!row.changed && row.paymentId)) continue;
            // Returns before the commit, as does an error below, so one bad row stops the save as
            // a whole.
            if (row.type.empty()) {
                ProgramBox(TypeRequired);
                return false;
            }
            const std::optional<qv::DateValue> date = parsedDate(cutTo(row.date, 20));
            // An empty date is allowed and passed on as no date, but text that cannot be read ends
            // the save, so it is not silently lost.
            if (!row.date.empty() && !date) {
                throw qv::DbError::fromCode(qv::DbError::TypeMismatch, {}, "'" + row.date + "' is not a date");
            }
            if (row.paymentId) {
                if (!update) update = db_.prepare(UpdatePayment);
                update->bind(1, row.type).bind(2, row.amount).bind(3, date);
                // References, code and class are cut to 20 and the note to 100, the same limits as
                // in the insert below.
                update->bind(4, cutTo(row.ref1, 20)).bind(5, cutTo(row.ref2, 20)).bind(6, cutTo(row.code, 20));
                update->bind(7, cutTo(row.note, 100)).bind(8, cutTo(row.paymentClass, 20)).bind(9, now);
                update->bind(10, *row.paymentId).exec();
                continue;
            }
            if (!insert) insert = db_.prepare(InsertPayment);
            const std::optional<std::string> guid = storedGuid();
            insert->bind(1, cutTo(row.paymentClass, 20)).bind(2, row.type).bind(3, row.amount).bind(4, date);
            insert->bind(5, cutTo(row.ref1, 20)).bind(6, cutTo(row.ref2, 20)).bind(7, cutTo(row.code, 20));
            insert->bind(8, cutTo(row.note, 100)).bind(9, now);
            insert->bind(10, static_cast<std::int64_t>(inputs_.billingItemFid));
            insert->bind(11, static_cast<std::int64_t>(inputs_.claimFid));
            insert->bind(12, static_cast<std::int64_t>(inputs_.patientFid));
            insert->bind(13, guid ? *guid : std::string("0"));
            insert->exec();
        }
        transaction.commit();
        return true;
    } catch (const qv::DbError& error) {
        ProgramBox("Error saving payment data: " + error.description());
        return false;
    }
}

// False keeps the window open: the entry was refused, the save failed or the patient amount due is
// too low. The wish to go on to the next line is noted first, for Results to report.
bool LinePayments::Close(bool gotoNext) {
    gotoNext_ = gotoNext;
    if (!Add()) return false;
    // The entry line holds nothing to add: a row taken from the list for editing goes back unchanged.
    putBackTakenRow();
    if (!Save()) return false;
    if (!patientAmountDue.empty()) {
        const std::optional<qv::Currency> due = qv::locale::parseMoney(patientAmountDue);
        const qv::Currency paid = Totals().classTotals[0];
        // An amount due of 10.00 against 15.00 paid by the patient is refused. A blank, unreadable
        // or zero amount due is not compared.
        if (due && *due > qv::Currency() && *due < paid) {
            ProgramBox("The Patient Amount Due can not be less than what the Patient has already paid.");
            // The save has already been committed, but new rows in memory have no ids yet. Reading
            // them back supplies the ids; otherwise the next Close would insert the same payments
            // again.
            Load();
            return false;
        }
    }
    return true;
}

bool LinePayments::MayDiscard() {
    if (inputs_.readOnly) return true;
    std::vector<const PaymentRow*> unsaved;
    for (const PaymentRow& row : rows_)
        if (row.changed && !row.hidden) unsaved.push_back(&row);
    // A row being edited is not in rows_, so it is looked at separately. It counts only if it had
    // unsaved changes before it was taken.
    if (takenRow_ && takenRow_->second.changed) unsaved.push_back(&takenRow_->second);
    if (unsaved.empty()) return true;
    const bool one = unsaved.size() == 1;
    std::string question = one ? "This payment was added or changed here and is not saved yet:\n"
                               : "These payments were added or changed here and are not saved yet:\n";
    for (const PaymentRow* row : unsaved) question += "\n" + rowText(*row);
    question += one ? "\n\nDiscard it?  No keeps it listed: Close saves it."
                    : "\n\nDiscard them?  No keeps them listed: Close saves them.";
    return ProgramConfirmDiscard(question);
}

// Joins fresh totals with the state gathered during the dialog. A row still in the entry line is
// missing from them, which is why Close puts it back first.
LinePaymentResults LinePayments::Results() const {
    LinePaymentResults results = Totals();
    results.responsibleParty = responsibleParty;
    results.responsibleChangeDate = responsibleChangeDate;
    results.patientAmountDue = patientAmountDue;
    results.remembered = remembered_;
    results.gotoNext = gotoNext_;
    return results;
}

}  // namespace claims
