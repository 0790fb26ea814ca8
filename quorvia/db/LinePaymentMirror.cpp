// The class-to-mirror table of service lines, shared by the pay-off and the remittance posting.
#include "quorvia/db/LinePaymentMirror.h"

#include "platform/types/UserLocale.h"

namespace {

// The line's Text columns hold the date as the user writes it, without time; OtherAdjDate is a date.
enum class DateForm { None, Text, Date };

// One payment class and the line columns it fills. A null column name means the class has no such
// column, and addAssignments then leaves it out.
struct Mirror {
    const char* paymentClass;
    int sortKey;   // the order the payment screens list the classes in
    const char* amount;
    const char* date;   // null when the class keeps no date
    DateForm dateForm;
    // The last row's values, written with MirrorColumns::TotalsAndReferences only.
    const char* ref1 = nullptr;
    const char* ref2 = nullptr;
    const char* code1 = nullptr;
};

// A row's place here is also its index in the writer's prepared_, and the sort keys must be 1 to 5
// without gap or repeat, because PaymentClasses uses them as array positions. A sixth class needs
// both five-element arrays enlarged.
constexpr Mirror Mirrors[] = {
    {"Insurance Pmt", 2, "CurrencyCol2", "TextCol3", DateForm::Text, "TextCol4", "InsPayRef2"},
    {"Sec Ins Pmt", 4, "CurrencyCol6", "TextCol8", DateForm::Text, "TextCol9", "SecInsPayRef2"},
    {"Patient Pmt", 1, "CurrencyCol1", "TextCol1", DateForm::Text},
    {"Contract Adj", 3, "CurrencyCol3", nullptr, DateForm::None},
    {"Other Adj", 5, "CurrencyCol4", "OtherAdjDate", DateForm::Date, nullptr, nullptr, "TextCol7"},
};

// The class names are compared exactly: a class spelt otherwise fills no mirror.
const Mirror* mirrorOf(std::string_view paymentClass) {
    for (const Mirror& mirror : Mirrors)
        if (paymentClass == mirror.paymentClass) return &mirror;
    return nullptr;
}

}  // namespace

// Built from the table on the first call and kept: "Insurance Pmt" with sort key 2 lands at index
// 1.
const std::array<const char*, 5>& PaymentClasses() {
    static const std::array<const char*, 5> classes = [] {
        std::array<const char*, 5> ordered{};
        for (const Mirror& mirror : Mirrors) ordered[static_cast<std::size_t>(mirror.sortKey - 1)] = mirror.paymentClass;
        return ordered;
    }();
    return classes;
}

int PaymentClassSortKey(std::string_view paymentClass) {
    const Mirror* mirror = mirrorOf(paymentClass);
    return mirror ? mirror->sortKey : 0;
}

// Numbers the parameters in the order of the assignments, the line's ID last: two columns take ?1
// and ?2, the ID ?3. The list must not be empty, or the SET clause would have no column.
std::string LineUpdateStatement(const std::vector<MirrorAssignment>& assignments) {
    std::string sql = R"(UPDATE "Billing Item Table" SET )";
    int position = 1;
    for (const MirrorAssignment& assignment : assignments) {
        if (position > 1) sql += ", ";
        sql += qv::quoteIdentifier(assignment.column) + " = ?" + std::to_string(position++);
    }
    return sql + R"( WHERE "BillingItemID" = ?)" + std::to_string(position);
}

// The assignments must have the same columns in the same order as those the statement was built
// from, since values are matched by position alone. The reset and clearing come first because one
// statement serves many lines.
void BindLineUpdate(qv::Statement& update, const std::vector<MirrorAssignment>& assignments, std::int64_t line) {
    update.reset();
    update.clearBindings();
    int position = 1;
    for (const MirrorAssignment& assignment : assignments) {
        // A text without a value has no characters to point at, so it goes through the general
        // bind below, as amounts and dates do.
        if (const auto* text = std::get_if<std::optional<std::string>>(&assignment.value); text != nullptr && *text) {
            update.bindKeptText(position++, **text);   // read where it is: the assignments outlive the run
        } else {
            std::visit([&](const auto& value) { update.bind(position++, value); }, assignment.value);
        }
    }
    update.bind(position, line);
}

LinePaymentMirrorWriter::LinePaymentMirrorWriter(qv::Database& db, MirrorColumns columns) : db_(db), columns_(columns) {}

// Takes the total by value so that the reference texts can be moved out of it. A column is added
// even when its value is missing, so the column list depends on the class and columns_ alone,
// never on the row.
void LinePaymentMirrorWriter::addAssignments(LinePaymentTotal total, std::vector<MirrorAssignment>& into) const {
    const Mirror* mirror = mirrorOf(total.paymentClass);
    if (mirror == nullptr) return;
    into.emplace_back(mirror->amount, total.sum);
    if (mirror->dateForm == DateForm::Text) {
        std::string text;
        // Without a latest date the column is given an empty text, not a missing value.
        if (total.latest) {
            const qv::DateValue date = total.latest->dateOnly();
            // Formats again only when the day differs from the last one; the time is dropped
            // first, so two payments of one day share the text. This const method changes the
            // cache, so two threads must not use one writer at the same time.
            if (!lastDateText_ || lastDateText_->first != date) lastDateText_.emplace(date, qv::locale::formatShortDate(date));
            text = lastDateText_->second;
        }
        into.emplace_back(mirror->date, std::optional<std::string>(std::move(text)));
    } else if (mirror->dateForm == DateForm::Date) {
        into.emplace_back(mirror->date, total.latest);
    }
    if (columns_ == MirrorColumns::TotalsAndReferences) {
        if (mirror->ref1) into.emplace_back(mirror->ref1, std::move(total.lastRef1));
        if (mirror->ref2) into.emplace_back(mirror->ref2, std::move(total.lastRef2));
        if (mirror->code1) into.emplace_back(mirror->code1, std::move(total.lastCode1));
    }
}

// Runs a total without values through addAssignments, so the text matches what write prepares for
// the class.
std::string LinePaymentMirrorWriter::statementFor(std::string_view paymentClass) const {
    LinePaymentTotal total;
    total.paymentClass = paymentClass;
    std::vector<MirrorAssignment> columns;
    addAssignments(std::move(total), columns);
    return columns.empty() ? std::string() : LineUpdateStatement(columns);
}

void LinePaymentMirrorWriter::write(const LinePaymentTotal& total) {
    const Mirror* mirror = mirrorOf(total.paymentClass);
    if (mirror == nullptr) return;
    // The distance from the start of Mirrors picks the class's statement. It can be kept from line
    // to line because the columns of a class do not change with the values.
    auto& slot = prepared_[static_cast<std::size_t>(mirror - Mirrors)];
    std::vector<MirrorAssignment> columns;
    addAssignments(total, columns);
    if (!slot) slot = db_.prepare(LineUpdateStatement(columns));
    BindLineUpdate(*slot, columns, total.line);
    slot->exec();
}
