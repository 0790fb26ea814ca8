// Values between the engine, the fields and the bound members: a row read into values of the
// members' own types, and a value of any type converted into a member as the engine converts
// it (a text "12.50" into money), or refused with the engine's error.
#include "quorvia/db/RecordsetBase.h"

#include "quorvia/db/FieldConversion.h"
#include "quorvia/db/RecordsetDetail.h"

#include "platform/db/DbError.h"
#include "platform/types/TextScan.h"
#include "platform/types/UserLocale.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <system_error>
#include <type_traits>

using qv::textscan::asciiUppered;
using qv::textscan::trimBlanks;

using namespace recordset_detail;

namespace {

// Moves values from the engine's cells into FieldValues or a page's packed form, from there into
// the bound members, and back out of the members. convertCells is the strict way in: it refuses a
// cell of another type and hands the rest to a ValueStore or a PackedStore. setMember and
// ConvertFieldValue are the lenient way, converting between types where they can and throwing a
// DbError where they cannot. A row shown from a page stays packed until currentRow unpacks it into
// current_, and currentPageRow_ tells which of the two holds it. Showing a row clears marks_,
// which afterwards record the fields set to a value or to null.
[[noreturn]] void conversionFailed(std::string_view column, const std::string& what) {
    throw qv::DbError(ConversionError, "Data type conversion error.",
                      "the field '" + std::string(column) + "' cannot take " + what);
}

// Never returns, so the code after a call may rely on the value being in range.
[[noreturn]] void overflow(std::string_view column, long long value) {
    throw qv::DbError(NumericOverflow, "Numeric field overflow.",
                      "the value " + std::to_string(value) + " does not fit the field '" + std::string(column) + "'");
}

// Compares as long long before the cast, both limits included: for std::int16_t, 32767 passes and
// 32768 throws instead of wrapping round.
template <typename Integer>
Integer narrowed(std::string_view column, long long value) {
    if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) {
        overflow(column, value);
    }
    return static_cast<Integer>(value);
}

// A whole number as text, blanks around it allowed.
std::optional<long long> wholeNumber(std::string_view text) {
    const std::string_view clean = trimBlanks(text);
    std::string_view digits = clean;
    // from_chars reads a leading minus but not a plus, so the plus is taken off here and "+12"
    // gives 12.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must have been used: "12.5" stops at the point and gives nothing, as does a
    // number too large for long long, which sets error.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// from_chars ignores the user's locale, so the decimal mark is a point. It reads "1e3", and also
// "inf" and "nan", so a caller that needs a finite number has to check the range itself.
std::optional<double> realNumber(std::string_view text) {
    const std::string_view clean = trimBlanks(text);
    double value = 0;
    const auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (clean.empty() || error != std::errc() || end != clean.data() + clean.size()) return std::nullopt;
    return value;
}

// Words are tried first and numbers after them: "yes" gives true, "0.0" false and "-1" true.
// Upper-casing does no harm to a number, since from_chars reads an exponent with E as well.
std::optional<bool> flagText(std::string_view text) {
    const std::string word = asciiUppered(trimBlanks(text));
    if (word == "TRUE" || word == "YES" || word == "ON") return true;
    if (word == "FALSE" || word == "NO" || word == "OFF") return false;
    if (auto number = realNumber(word)) return *number != 0;
    return std::nullopt;
}

}  // namespace

namespace recordset_detail {

// The common step for whole-number members, whose range narrowed checks afterwards. True counts as
// -1, and fractions round with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
long long asWholeNumber(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [&](std::monostate) -> long long { return 0; },
                          [](bool flag) -> long long { return flag ? -1 : 0; },
                          [](std::uint8_t number) -> long long { return number; },
                          [](std::int16_t number) -> long long { return number; },
                          [](std::int32_t number) -> long long { return number; },
                          [&](float number) -> long long {
                              const double rounded = std::round(static_cast<double>(number));
                              // Written as a negated less-than so that NaN, for which the
                              // comparison is false, is refused too. The limit lies just under the
                              // largest long long, about 9.22e18; casting a real beyond that is
                              // undefined.
                              if (!(std::fabs(rounded) < 9.2e18)) conversionFailed(column, "that number");
                              return static_cast<long long>(rounded);
                          },
                          [&](double number) -> long long {
                              const double rounded = std::round(number);
                              if (!(std::fabs(rounded) < 9.2e18)) conversionFailed(column, "that number");
                              return static_cast<long long>(rounded);
                          },
                          [](const qv::Currency& money) -> long long {
                              // Integer division cuts towards zero, so both parts carry the
                              // amount's sign: -2.5 splits into -2 and minus half of Scale, and
                              // the second test below makes it -3. This agrees with std::round
                              // without passing through a double.
                              const long long whole = money.raw() / qv::Currency::Scale;
                              const long long rest = money.raw() % qv::Currency::Scale;
                              if (rest >= qv::Currency::Scale / 2) return whole + 1;
                              if (rest <= -qv::Currency::Scale / 2) return whole - 1;
                              return whole;
                          },
                          [&](const qv::DateValue&) -> long long { conversionFailed(column, "a date"); },
                          [&](const std::string& text) -> long long {
                              // The exact reading comes first, since a double would lose the last
                              // digits of a long number. "12.5" fails here, is read as a real on
                              // the next line and becomes 13.
                              if (auto number = wholeNumber(text)) return *number;
                              if (auto real = realNumber(text); real && std::fabs(*real) < 9.2e18) {
                                  return static_cast<long long>(std::round(*real));
                              }
                              conversionFailed(column, "the text '" + text + "'");
                          },
                      },
                      value);
}

}  // namespace recordset_detail

namespace {

// Goes through text with four decimals, so 0.12567 is handed to the parser as 0.1257. The buffer
// holds the longest finite double in this form, 309 digits before the point. A refusal by the
// parser becomes the same conversion error as elsewhere, naming the field.
qv::Currency moneyFromReal(std::string_view column, double number) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.4f", number);
    try {
        return qv::parsePlainNumber(buffer);
    } catch (const qv::InvalidMoney&) {
        conversionFailed(column, "that number");
    }
}

// Text is read by the rules of qv::locale here, whereas asWholeNumber and asReal read theirs with
// from_chars, so the same text may pass in one and fail in another.
qv::Currency asMoney(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return qv::Currency(); },
                          [](const qv::Currency& money) { return money; },
                          [&](const std::string& text) {
                              if (auto money = qv::locale::parseMoney(text)) return *money;
                              conversionFailed(column, "the text '" + text + "'");
                          },
                          [&](const qv::DateValue&) -> qv::Currency { conversionFailed(column, "a date"); },
                          [&](float number) { return moneyFromReal(column, number); },
                          [&](double number) { return moneyFromReal(column, number); },
                          [&](const auto& whole) {
                              // The flag and the integer types are what is left for this case, so
                              // true becomes minus one whole unit of money.
                              const long long units = asWholeNumber(column, whole);
                              // The limits are divided rather than units multiplied, because a
                              // test of the product would come after the signed overflow it is
                              // meant to prevent.
                              if (units > std::numeric_limits<std::int64_t>::max() / qv::Currency::Scale ||
                                  units < std::numeric_limits<std::int64_t>::min() / qv::Currency::Scale) {
                                  overflow(column, units);
                              }
                              return qv::Currency::fromRaw(units * qv::Currency::Scale);
                          },
                      },
                      value);
}

// Money is divided as doubles, which keeps the fraction that an integer division would cut off.
// Flags and integers take the last case, where true gives -1.0.
double asReal(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](float number) { return static_cast<double>(number); },
                          [](double number) { return number; },
                          [](const qv::Currency& money) {
                              return static_cast<double>(money.raw()) / static_cast<double>(qv::Currency::Scale);
                          },
                          [&](const std::string& text) {
                              if (auto number = realNumber(text)) return *number;
                              conversionFailed(column, "the text '" + text + "'");
                          },
                          [&](const qv::DateValue&) -> double { conversionFailed(column, "a date"); },
                          [&](const auto& whole) { return static_cast<double>(asWholeNumber(column, whole)); },
                      },
                      value);
}

// Gives no date only for a null. A text that parseDateTime cannot read throws, and so do numbers,
// money and flags: none of them is taken as a count of days.
std::optional<qv::DateValue> asDate(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<qv::DateValue> { return std::nullopt; },
                          [](const qv::DateValue& date) -> std::optional<qv::DateValue> { return date; },
                          [&](const std::string& text) -> std::optional<qv::DateValue> {
                              if (auto date = qv::locale::parseDateTime(text)) return date;
                              conversionFailed(column, "the text '" + text + "'");
                          },
                          [&](const auto&) -> std::optional<qv::DateValue> { conversionFailed(column, "a number"); },
                      },
                      value);
}

// Numbers and money are compared with zero as reals, without rounding first, so 0.4 is true. A
// text goes by flagText, and a word it does not know throws.
bool asFlag(std::string_view column, const FieldValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](bool flag) { return flag; },
                          [&](const std::string& text) {
                              if (auto flag = flagText(text)) return *flag;
                              conversionFailed(column, "the text '" + text + "'");
                          },
                          [&](const qv::DateValue&) -> bool { conversionFailed(column, "a date"); },
                          [&](const auto& number) { return asReal(column, number) != 0; },
                      },
                      value);
}

// A value put into a text field: the engine's own text of it, as the column would give it back.
std::string asText(const FieldValue& value) {
    // A flag becomes "1" or "0" here, although asWholeNumber counts true as -1.
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](const std::string& text) { return text; },
                          [](bool flag) { return std::string(flag ? "1" : "0"); },
                          [](std::uint8_t number) { return std::to_string(number); },
                          [](std::int16_t number) { return std::to_string(number); },
                          [](std::int32_t number) { return std::to_string(number); },
                          [](float number) {
                              char buffer[64];
                              // Seven digits, because the float is widened to a double whose
                              // further digits are noise: 0.1 stays "0.1" where fifteen digits
                              // would give "0.100000001490116".
                              std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(number));
                              return std::string(buffer);
                          },
                          [](double number) {
                              char buffer[64];
                              // Fifteen digits hide the usual binary remainder: the sum of 0.1 and
                              // 0.2 comes out as "0.3".
                              std::snprintf(buffer, sizeof buffer, "%.15g", number);
                              return std::string(buffer);
                          },
                          [](const qv::Currency& money) { return money.toShortText(); },
                          [](const qv::DateValue& date) { return date.toIso(); },
                      },
                      value);
}

// A null in a member: an empty text, no date, zero.
template <typename Member>
void showNull(Member* member) {
    // Clearing a string leaves its buffer in place on the usual libraries, so the next row's text
    // can go into it without a new allocation.
    if constexpr (std::is_same_v<Member, std::string>) {
        member->clear();
    } else {
        *member = Member{};
    }
}

// Stores a null or a value of the member's own type; false for any other value.
template <typename Member>
bool showSame(Member* member, const FieldValue& value) {
    using Stored = std::conditional_t<std::is_same_v<Member, std::optional<qv::DateValue>>, qv::DateValue, Member>;
    // A date member is an optional while a FieldValue holds the bare DateValue, so only for dates
    // does the type looked for differ from the member's.
    if (const auto* same = std::get_if<Stored>(&value)) {
        *member = *same;
        return true;
    }
    // A value of another type leaves the member untouched, and false tells showRow to have it
    // converted by setMember.
    if (!std::holds_alternative<std::monostate>(value)) return false;
    showNull(member);
    return true;
}

}  // namespace

namespace {

// There is no default case, so a compiler can warn when Kind gains a value without words here.
const char* kindName(qv::CellValue::Kind kind) {
    switch (kind) {
    case qv::CellValue::Kind::Integer: return "an integer";
    case qv::CellValue::Kind::Real: return "a real number";
    case qv::CellValue::Kind::Text: return "text";
    case qv::CellValue::Kind::Binary: return "binary data";
    case qv::CellValue::Kind::Null: break;
    }
    return "Null";
}

// A stored value the field cannot hold: the column holds another type than the member's.
[[noreturn]] void refuseCell(const std::string& column, const qv::CellValue& cell, const char* wanted) {
    throw qv::DbError::fromCode(qv::DbError::TypeMismatch, {},
                                "the field '" + column + "' holds " + kindName(cell.kind) + ", not " + wanted);
}


// Converts cells, the values of the fields first, first + 1, ... of a row, to the types of
// the members, handing store a null, a text or a value of the member's type; a value of
// another type is refused by its field.
template <typename Bindings, typename Store>
void convertCells(const Bindings& bindings, std::size_t first, std::span<const qv::CellValue> cells, Store& store) {
    using Kind = qv::CellValue::Kind;
    // cells may be only a part of the row: i counts fields and i - first counts cells, so for a
    // batch that begins at field 8, cell 0 belongs to field 8.
    for (std::size_t i = first; i < first + cells.size(); ++i) {
        const qv::CellValue& cell = cells[i - first];
        const std::string& column = bindings[i].column;
        // Settled before the member's type is looked at, so a null is accepted for every type.
        if (cell.kind == Kind::Null) {
            store.null(i);
            continue;
        }
        // The visit only picks the case by the member's type. The pointers are not followed, so
        // reading a row, or packing a page of them, leaves the members as they are.
        std::visit(Overloaded{
                       [&](std::string*) {
                           // Binary data is taken as text too, its bytes passed on as they stand.
                           if (cell.kind != Kind::Text && cell.kind != Kind::Binary) {
                               refuseCell(column, cell, "text");
                           } else if (cell.text.empty()) {
                               // The billing tables keep no empty text: an empty one is a null.
                               store.null(i);
                           } else {
                               store.text(i, cell.text);
                           }
                       },
                       [&](std::optional<qv::DateValue>*) {
                           if (cell.kind != Kind::Text) {
                               refuseCell(column, cell, "a date");
                           } else if (cell.text.empty()) {
                               store.null(i);
                           } else if (auto date = qv::DateValue::fromIso(cell.text)) {
                               store.value(i, *date);
                           } else {
                               throw qv::DbError::fromCode(qv::DbError::TypeMismatch, {},
                                                           "the field '" + column + "' holds '" +
                                                               std::string(cell.text) + "', not a date");
                           }
                       },
                       [&](auto* number) {
                           using Member = std::remove_pointer_t<decltype(number)>;
                           if constexpr (std::is_floating_point_v<Member>) {
                               if (cell.kind == Kind::Real) {
                                   store.value(i, static_cast<Member>(cell.real));
                               } else if (cell.kind == Kind::Integer) {
                                   // A real member accepts a cell stored as an integer: 5 is read
                                   // as 5.0.
                                   store.value(i, static_cast<Member>(static_cast<double>(cell.integer)));
                               } else {
                                   refuseCell(column, cell, "a number");
                               }
                           } else if (cell.kind != Kind::Integer) {
                               // Nothing is rounded here: a Real cell is refused for a whole
                               // number, a flag or money, even when it holds 5.0.
                               refuseCell(column, cell,
                                          std::is_same_v<Member, qv::Currency> ? "an amount of money" : "an integer");
                           } else if constexpr (std::is_same_v<Member, bool>) {
                               // Every integer but zero is true, so flags stored as 1 and as -1
                               // both read as set.
                               store.value(i, cell.integer != 0);
                           } else if constexpr (std::is_same_v<Member, qv::Currency>) {
                               // The column holds raw units, so the integer is taken without
                               // scaling: a cell equal to Currency::Scale is one whole unit of
                               // money.
                               store.value(i, qv::Currency::fromRaw(cell.integer));
                           } else {
                               // An integer beyond the member's range throws: 40000 does not go
                               // into a std::int16_t.
                               store.value(i, narrowed<Member>(column, cell.integer));
                           }
                       },
                   },
                   bindings[i].member);
    }
}

// Copies the characters, so the value does not depend on the view afterwards. A string already
// held is assigned to, which reuses its buffer row after row; emplace serves a value that last
// held a null or another type.
void assignText(FieldValue& value, std::string_view text) {
    if (auto* held = std::get_if<std::string>(&value)) {
        held->assign(text);
    } else {
        value.emplace<std::string>(text);
    }
}

// Where convertCells puts a row: values of the members' types, or a page's packed values.
struct ValueStore {
    // Borrowed, and never grown here: it must already have an entry for each field, which
    // readCurrentRow sees to before the conversion starts.
    std::vector<FieldValue>& values;
    void null(std::size_t i) { values[i] = std::monostate(); }
    void text(std::size_t i, std::string_view text) { assignText(values[i], text); }
    void value(std::size_t i, const auto& value) { values[i] = value; }
};

// The values go to room made for all of the row's fields (next), not through a push for each.
template <typename Page, typename Value>
struct PackedStore {
    Page& page;
    // The next free slot of page.values, advanced without a bounds check. PagePacker::step makes
    // room for a whole row beforehand, and page.values must not be resized while a row is being
    // written, or this pointer would dangle.
    Value* next;
    // A null takes no slot. forEachPacked recognises it by the gap in the field numbers, which
    // works only because the fields are stored in ascending order.
    void null(std::size_t) {}
    void text(std::size_t i, std::string_view text) {
        *next++ = {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(text.size()), page.texts.size()};
        // Appended after the offset was taken: with 10 characters in page.texts, "abc" gets offset
        // 10 and length 3, and the texts grow to 13.
        page.texts.append(text);
    }
    void value(std::size_t i, const auto& value) {
        using Field = std::decay_t<decltype(value)>;
        // Each type has its own way into these 64 bits, and forEachPacked undoes it by the
        // member's type, so the two have to change together.
        std::uint64_t payload = 0;
        if constexpr (std::is_same_v<Field, qv::DateValue>) {
            // A date is held by its index in page.dates, taken before the push: the first date of
            // a page gets 0.
            payload = page.dates.size();
            page.dates.push_back(value);
        } else if constexpr (std::is_same_v<Field, qv::Currency>) {
            payload = static_cast<std::uint64_t>(value.raw());
        } else if constexpr (std::is_same_v<Field, float>) {
            // The float's bits go unchanged into the low half, so exactly the same value comes
            // back.
            payload = std::bit_cast<std::uint32_t>(value);
        } else if constexpr (std::is_same_v<Field, double>) {
            payload = std::bit_cast<std::uint64_t>(value);
        } else {
            // Widened with its sign before it becomes unsigned, so that -1 is read back as -1 and
            // not as a large positive number.
            payload = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        }
        *next++ = {static_cast<std::uint32_t>(i), 0, payload};
    }
};

}  // namespace

void RecordsetBase::readCurrentRow(const qv::Statement& statement, std::vector<FieldValue>& values) {
    // One cell for each binding, from column 0 on. cells_ is a member so that its storage serves
    // row after row.
    cells_.resize(bindings_.size());
    statement.readCells(0, cells_);
    // Resizing to the same length keeps the old values, whose strings assignText can then fill
    // again.
    values.resize(bindings_.size());
    ValueStore store{values};
    convertCells(bindings_, 0, cells_, store);
}

void RecordsetBase::PackedRows::reset(std::size_t count) {
    // Every row starts with a default Span and gets a real one from keep. values is left alone:
    // what it still holds is overwritten by later rows, and no span points at it any more.
    rows.assign(count, Span{});
    texts.clear();
    dates.clear();
}

// Reads one more row onto the end of the page, for the time being only: unless keep is called
// before the next step, the row is dropped again. Returns false when stepGathered does, with
// anything that call added removed.
bool RecordsetBase::PagePacker::step(qv::Statement& query) {
    dropUnkept();
    // Room for all of the row's fields, written in place rather than pushed one by one, and
    // made once for a page reused: making it anew each time cost as much as filling it.
    if (page_.values.size() < keptValues_ + bindings_.size()) page_.values.resize(keptValues_ + bindings_.size());
    // Set after the resize, which may move the storage. Starting from keptValues_ also gives up
    // the slots of a row that was not kept: with 20 slots kept, the next row begins at slot 20
    // whatever was written there before.
    next_ = page_.values.data() + keptValues_;
    if (query.stepGathered(bindings_.size(), *this)) return true;
    dropUnkept();
    return false;
}

void RecordsetBase::PagePacker::keep(std::size_t row) {
    // take has moved next_ past the row's last slot. With 20 slots kept before and three fields
    // that are not null, the span runs from 20 up to but not including 23.
    const auto end = static_cast<std::size_t>(next_ - page_.values.data());
    // row is the place in the page, not the order of arrival, so rows can be kept in any order. It
    // must be below the count given to reset, as the index is not checked.
    page_.rows[row] = PackedRows::Span{static_cast<std::uint32_t>(keptValues_), static_cast<std::uint32_t>(end), true};
    // The three counts move together, which makes the row permanent: dropUnkept cuts back to them.
    keptValues_ = end;
    keptTexts_ = page_.texts.size();
    keptDates_ = page_.dates.size();
}

// Takes off the texts and dates of a row that was not kept. Values need no cutting, since the next
// row writes over their slots. The counts must match this page's contents, or kept rows would lose
// their texts.
void RecordsetBase::PagePacker::dropUnkept() {
    page_.texts.resize(keptTexts_);
    page_.dates.erase(page_.dates.begin() + static_cast<std::ptrdiff_t>(keptDates_), page_.dates.end());
}

// A row may arrive in several batches: first is the field of the batch's first cell, and next_
// carries the place from one batch to the next. The batches have to come in field order, as
// forEachPacked expects ascending field numbers.
void RecordsetBase::PagePacker::take(std::size_t first, std::span<const qv::CellValue> cells) {
    // A local store, whose place the compiler keeps in a register through the row.
    PackedStore<PackedRows, PackedRows::Value> store{page_, next_};
    convertCells(bindings_, first, cells, store);
    // Written back for the next batch, or for keep, to go on from.
    next_ = store.next;
}

namespace {

// Hands show each field of a packed row: its value of the member's type (a text as a view) or,
// for a null, std::monostate.
template <typename Bindings, typename Page, typename Show>
void forEachPacked(const Bindings& bindings, const Page& page, std::size_t row, Show&& show) {
    const auto& span = page.rows[row];
    const auto* next = page.values.data() + span.first;
    const auto* const end = page.values.data() + span.end;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        // Slots are in field order and exist only for fields that are not null, so a slot of a
        // later field means that this one is null: with slots for fields 0 and 3, fields 1 and 2
        // are shown as nulls and the slot of 3 waits for its turn.
        if (next == end || next->field != i) {
            show(i, std::monostate());
            continue;
        }
        const auto& packed = *next++;
        // Signed again, undoing the widening in PackedStore; the narrower casts below then give
        // back the value that was stored.
        const auto number = static_cast<std::int64_t>(packed.payload);
        // The cases follow the order of the types in MemberRef. Reordering that variant would read
        // the payloads as wrong types, and the assertion below would not notice, since it checks
        // only how many types there are.
        switch (bindings[i].member.index()) {
        // A view into the page's texts, good only until the page changes; whoever keeps the text
        // has to copy it.
        case 0: show(i, std::string_view(page.texts).substr(packed.payload, packed.length)); break;
        case 1: show(i, packed.payload != 0); break;
        case 2: show(i, static_cast<std::int16_t>(number)); break;
        case 3: show(i, static_cast<std::int32_t>(number)); break;
        case 4: show(i, qv::Currency::fromRaw(number)); break;
        case 5: show(i, std::bit_cast<float>(static_cast<std::uint32_t>(packed.payload))); break;
        case 6: show(i, std::bit_cast<double>(packed.payload)); break;
        case 7: show(i, page.dates[packed.payload]); break;
        default: break;
        }
    }
    static_assert(std::variant_size_v<typename std::decay_t<decltype(bindings[0].member)>> == 8,
                  "every member type has its case above");
}

}  // namespace

void RecordsetBase::unpackRow(const std::vector<Binding>& bindings, const PackedRows& page, std::size_t row,
                              std::vector<FieldValue>& values) {
    values.resize(bindings.size());
    // Texts are copied out of the page, so the unpacked row remains valid when the page is filled
    // again.
    forEachPacked(bindings, page, row, [&](std::size_t i, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
            assignText(values[i], value);
        } else {
            values[i] = value;
        }
    });
}

// The row of the page straight into the members, once for each: the current row's values
// are made from the page only when something asks for them (see currentRow).
void RecordsetBase::showPackedRow(std::size_t row) {
    forEachPacked(bindings_, page_, row, [&](std::size_t i, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        const MemberRef& member = bindings_[i].member;
        if constexpr (std::is_same_v<Value, std::monostate>) {
            // A switch rather than a visit: most fields of a wide row are null.
            switch (member.index()) {
            // get_if gives a pointer to the pointer held in the variant, so one star yields the
            // address of the member to be emptied.
            case 0: showNull(*std::get_if<0>(&member)); break;
            case 1: showNull(*std::get_if<1>(&member)); break;
            case 2: showNull(*std::get_if<2>(&member)); break;
            case 3: showNull(*std::get_if<3>(&member)); break;
            case 4: showNull(*std::get_if<4>(&member)); break;
            case 5: showNull(*std::get_if<5>(&member)); break;
            case 6: showNull(*std::get_if<6>(&member)); break;
            case 7: showNull(*std::get_if<7>(&member)); break;
            default: break;
            }
        } else if constexpr (std::is_same_v<Value, std::string_view>) {
            (*std::get_if<std::string*>(&member))->assign(value);
        } else if constexpr (std::is_same_v<Value, qv::DateValue>) {
            **std::get_if<std::optional<qv::DateValue>*>(&member) = value;
        } else {
            **std::get_if<Value*>(&member) = value;
        }
    });
    // From here current_ is out of date, so the row has to be asked for through currentRow. page_
    // must keep this row for as long as currentPageRow_ is set, or currentRow would unpack another
    // one.
    currentPageRow_ = row;
    clearMarks();
}

// Unpacks the shown row at the first request and forgets its place in the page, so further calls
// return current_ at once. Although const, it writes to current_ and currentPageRow_, so calls
// from two threads would need a lock. The reference is to current_ itself and changes with the
// next row stored there.
const std::vector<FieldValue>& RecordsetBase::currentRow() const {
    if (currentPageRow_) {
        unpackRow(bindings_, page_, *currentPageRow_, current_);
        currentPageRow_.reset();
    }
    return current_;
}

void RecordsetBase::showRow(const std::vector<FieldValue>& values) {
    // restoreCurrent hands over current_ itself, which needs no copy.
    if (&values != &current_) current_ = values;
    currentPageRow_.reset();
    // Held in locals: the stores through the members would otherwise make the compiler read
    // both vectors' bounds again for every field.
    const Binding* const bindings = bindings_.data();
    const FieldValue* const row = current_.data();
    // Counted by the bindings, so the row must hold at least that many values; its own length is
    // not checked.
    const std::size_t count = bindings_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const FieldValue& value = row[i];
        const MemberRef& member = bindings[i].member;
        // A value read from the row is null or of the member's own type: stored at once, row
        // after row of a scan, by a switch the compiler sees through. Anything else is
        // converted by setMember.
        bool shown = false;
        switch (member.index()) {
        case 0: shown = showSame(*std::get_if<0>(&member), value); break;
        case 1: shown = showSame(*std::get_if<1>(&member), value); break;
        case 2: shown = showSame(*std::get_if<2>(&member), value); break;
        case 3: shown = showSame(*std::get_if<3>(&member), value); break;
        case 4: shown = showSame(*std::get_if<4>(&member), value); break;
        case 5: shown = showSame(*std::get_if<5>(&member), value); break;
        case 6: shown = showSame(*std::get_if<6>(&member), value); break;
        case 7: shown = showSame(*std::get_if<7>(&member), value); break;
        default: break;
        }
        static_assert(std::variant_size_v<MemberRef> == 8, "every member type has its case above");
        // Still to be shown is a value of another type, such as a text for a money member, which
        // setMember converts or refuses by throwing.
        if (!shown) setMember(i, value);
    }
    clearMarks();
}

void RecordsetBase::showInitial() {
    currentPageRow_.reset();
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        // The row is all null even where the member gets an initial value, so memberMatches, given
        // this row, compares a member with null and not with its initial value. current_ must
        // already have an entry for each binding.
        current_[i] = std::monostate();
        // Goes through setMember, so an initial value may be of any type that converts to the
        // member's.
        setMember(i, bindings_[i].initial);
    }
    clearMarks();
}

// Puts back the current row's values after an add or edit ended.
void RecordsetBase::restoreCurrent() {
    // Before the first row, past the last and on a removed row there is nothing to put back. The
    // order of the tests matters: the sign before the cast to an unsigned index, and the bound
    // before removed_ is read.
    if (position_ >= 0 && static_cast<std::size_t>(position_) < keys_.size() && !removed_[static_cast<std::size_t>(position_)]) {
        showRow(currentRow());
    } else {
        showInitial();
    }
}

// With no marks left, IsFieldNull goes by the members and the row that was read.
void RecordsetBase::clearMarks() {
    std::fill(marks_.begin(), marks_.end(), Marked::No);
}

// An empty text or a missing date is given as null, but a zero or false as a value, because the
// member alone cannot tell it from a null. GetFieldValue therefore asks IsFieldNull first.
FieldValue RecordsetBase::memberValue(std::size_t index) const {
    return std::visit(Overloaded{
                          [](const std::string* text) -> FieldValue {
                              if (text->empty()) return std::monostate();
                              return *text;
                          },
                          [](const std::optional<qv::DateValue>* date) -> FieldValue {
                              if (!*date) return std::monostate();
                              return **date;
                          },
                          [](const auto* plain) -> FieldValue { return *plain; },
                      },
                      bindings_[index].member);
}

// Converts as setMember does, but chooses by FieldType and returns the value without touching a
// member. A null stays null for every type. For Integer, the text "12.5" gives 13 and the text
// "40000" throws an overflow.
FieldValue ConvertFieldValue(std::string_view column, FieldType type, const FieldValue& value) {
    if (IsNullValue(value)) return std::monostate();
    switch (type) {
    case FieldType::Text:
        if (const auto* text = std::get_if<std::string>(&value)) return *text;
        return asText(value);
    case FieldType::Boolean: return asFlag(column, value);
    case FieldType::Integer: return narrowed<std::int16_t>(column, asWholeNumber(column, value));
    case FieldType::Long: return narrowed<std::int32_t>(column, asWholeNumber(column, value));
    case FieldType::Currency: return asMoney(column, value);
    case FieldType::Single: return static_cast<float>(asReal(column, value));
    case FieldType::Double: return asReal(column, value);
    case FieldType::Date:
        if (auto date = asDate(column, value)) return *date;
        return std::monostate();
    }
    return value;
}

// Stores a value of any type in the member, converted to the member's type.
void RecordsetBase::setMember(std::size_t index, const FieldValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        // A null is the member's empty form: no text, no date, zero.
        std::visit(
            [](auto* member) {
                using Member = std::remove_pointer_t<decltype(member)>;
                if constexpr (std::is_same_v<Member, std::string>) {
                    member->clear();
                } else {
                    *member = Member{};
                }
            },
            bindings_[index].member);
        return;
    }
    const std::string& column = bindings_[index].column;
    // A value of the member's own type is copied and any other converted first, so when a
    // conversion throws, the member keeps what it held. marks_ is left to the caller.
    std::visit(Overloaded{
                   [&](std::string* text) {
                       if (const auto* stored = std::get_if<std::string>(&value)) {
                           *text = *stored;
                       } else {
                           *text = asText(value);
                       }
                   },
                   [&](std::optional<qv::DateValue>* date) { *date = asDate(column, value); },
                   [&](auto* plain) {
                       using Member = std::remove_pointer_t<decltype(plain)>;
                       // Tried before the converters, so money or a real of the right type is
                       // taken exactly and not by way of text or rounding.
                       if (const auto* same = std::get_if<Member>(&value)) {
                           *plain = *same;
                       } else if constexpr (std::is_same_v<Member, bool>) {
                           *plain = asFlag(column, value);
                       } else if constexpr (std::is_same_v<Member, qv::Currency>) {
                           *plain = asMoney(column, value);
                       } else if constexpr (std::is_floating_point_v<Member>) {
                           *plain = static_cast<Member>(asReal(column, value));
                       } else {
                           *plain = narrowed<Member>(column, asWholeNumber(column, value));
                       }
                   },
               },
               bindings_[index].member);
}

// Whether the member still holds what was read (a null read as the member's empty form).
bool RecordsetBase::memberMatches(std::size_t index, const FieldValue& stored) const {
    // The stored value must be of the member's own type to match: a std::int32_t of 5 does not
    // match a std::int16_t member holding 5. Reals are compared exactly.
    return std::visit(Overloaded{
                          [&](const std::string* text) {
                              if (IsNullValue(stored)) return text->empty();
                              const auto* value = std::get_if<std::string>(&stored);
                              return value != nullptr && *value == *text;
                          },
                          [&](const std::optional<qv::DateValue>* date) {
                              if (IsNullValue(stored)) return !date->has_value();
                              const auto* value = std::get_if<qv::DateValue>(&stored);
                              return value != nullptr && *date && **date == *value;
                          },
                          [&](const auto* plain) {
                              using Plain = std::decay_t<decltype(*plain)>;
                              // A null matches zero or false, the form in which the member shows
                              // it, so this alone cannot tell a zero set by the program from a
                              // null that was read.
                              if (IsNullValue(stored)) return *plain == Plain{};
                              const auto* value = std::get_if<Plain>(&stored);
                              return value != nullptr && *value == *plain;
                          },
                      },
                      bindings_[index].member);
}

FieldValue RecordsetBase::GetFieldValue(std::string_view column) const {
    const std::size_t index = fieldIndex(column);
    // Asked first because a number set to null holds zero in its member: the mark makes it a null
    // here, where memberValue would return 0.
    if (IsFieldNull(column)) return std::monostate();
    return memberValue(index);
}

void RecordsetBase::SetFieldValue(std::string_view column, const FieldValue& value) {
    const std::size_t index = fieldIndex(column);
    // Left to SetFieldNull so that the field is marked Null and not Value.
    if (IsNullValue(value)) {
        SetFieldNull(column);
        return;
    }
    setMember(index, value);
    // Marked only after the conversion succeeded; if setMember throws, the earlier mark stays. The
    // mark lets a 0 set over a null count as a value.
    marks_[index] = Marked::Value;
}

bool RecordsetBase::IsFieldNull(std::string_view column) const {
    const std::size_t index = fieldIndex(column);
    // A mark outranks the member and the row: a number set to null is null although its member
    // shows 0, and a 0 set by SetFieldValue is not.
    if (marks_[index] != Marked::No) return marks_[index] == Marked::Null;
    const MemberRef& member = bindings_[index].member;
    if (const auto* text = std::get_if<std::string*>(&member)) return (*text)->empty();
    if (const auto* date = std::get_if<std::optional<qv::DateValue>*>(&member)) return !(*date)->has_value();
    // A row being added has no stored values to compare with, so an unmarked number or flag counts
    // as a value, zero included.
    if (editMode_ == EditMode::Add) return false;
    const FieldValue& stored = currentRow()[index];
    // The row was null here and the member still shows zero. Once the program puts 5 straight into
    // the member, the field is no longer null; a stored 0 never counts as null.
    return IsNullValue(stored) && memberMatches(index, stored);
}

void RecordsetBase::SetFieldNull(std::string_view column) {
    const std::size_t index = fieldIndex(column);
    setMember(index, std::monostate());
    // The member now holds only its empty form, and this mark is what tells a null number from a
    // true zero.
    marks_[index] = Marked::Null;
}

