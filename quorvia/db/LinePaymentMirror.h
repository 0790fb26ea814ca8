// The payment mirrors of a service line: for each payment class the columns of
// "Billing Item Table" that show the line's total of that class beside its payment rows, and the
// form the latest date takes there. Paying a claim off and posting a remittance both keep them.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The five payment classes ("Patient Pmt", "Insurance Pmt", "Contract Adj", "Sec Ins Pmt",
// "Other Adj") in the order the payment screens list and sort them.
const std::array<const char*, 5>& PaymentClasses();
// A class's place in that order, from 1; 0 for any other text (compared exactly).
int PaymentClassSortKey(std::string_view paymentClass);

// One line's payment rows of one class, as the saved query "Total Payments" sums them up.
struct LinePaymentTotal {
    std::int64_t line = 0;
    std::string paymentClass;
    std::optional<qv::Currency> sum;
    std::optional<qv::DateValue> latest;
    // Of the class's last row (highest PaymentID).
    std::optional<std::string> lastCode1;
    std::optional<std::string> lastRef1;
    std::optional<std::string> lastRef2;
};

// A column of a service line and the value it is to take. Built where it is kept (emplace_back):
// GCC at -O2 takes a moved temporary's text alternative for one read uninitialised.
struct MirrorAssignment {
    template <typename Value>
    MirrorAssignment(const char* column, Value&& value) : column(column), value(std::forward<Value>(value)) {}

    const char* column;
    std::variant<std::optional<qv::Currency>, std::optional<std::string>, std::optional<qv::DateValue>> value;
};

// The most columns one class's total sets (amount, date and the last row's two references).
constexpr std::size_t ClassAssignmentsAtMost = 4;

// "UPDATE "Billing Item Table" SET <each column> = ?n ... WHERE "BillingItemID" = ?last", and its
// bindings. The statement reads the assignments' texts where they are: they stay unchanged until
// it has run.
std::string LineUpdateStatement(const std::vector<MirrorAssignment>& assignments);
void BindLineUpdate(qv::Statement& update, const std::vector<MirrorAssignment>& assignments, std::int64_t line);

enum class MirrorColumns {
    Totals,                // amount and latest date
    TotalsAndReferences,   // also the last row's references (payments) and reason (other adjustments)
};

// Writes class totals into their lines. The statements are prepared once per class. A class
// with no mirror ("Refund", a class spelt otherwise) writes nothing. Throws qv::DbError.
class LinePaymentMirrorWriter {
public:
    LinePaymentMirrorWriter(qv::Database& db, MirrorColumns columns);
    void write(const LinePaymentTotal& total);
    // Appends to `into` what write sets for the total, in its statement's order; nothing when the
    // class has no mirror. A caller that writes more of the line can put these into its own
    // update of the row.
    void addAssignments(LinePaymentTotal total, std::vector<MirrorAssignment>& into) const;
    // The statement write runs for the class; empty when the class has no mirror.
    std::string statementFor(std::string_view paymentClass) const;

private:
    qv::Database& db_;
    MirrorColumns columns_;
    std::array<std::optional<qv::Statement>, 5> prepared_;
    // The last date written as text, and its text: a remittance's rows share a few dates, and
    // a posting writes hundreds of thousands of lines.
    mutable std::optional<std::pair<qv::DateValue, std::string>> lastDateText_;
};
