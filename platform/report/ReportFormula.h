// The report formula language: fields in braces, texts, numbers, dates, comparisons, and/or/not,
// IsNull, like with * and ?, if-then-else, and Segment(text, prefix) for the value a segment
// text such as "FRM*7*Y~" holds after a prefix, up to the next "~" (Segment(text, prefix, n): the
// n-th part of that value split at "*", counted from 0), and PersonName(last, first[, middle]) for a
// person's name as every screen shows it (qv::DisplayPersonName). A formula never becomes SQL text with a value in it:
// it compiles to one SQL expression whose every literal is a bound parameter, over fields the
// caller has checked against the schema.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv::report {

// A formula that cannot be read or compiled; the message names the cause and where it is.
class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FieldRef {
    std::string source;   // the table or saved query: the text before the first dot
    std::string column;   // the rest, dots and all ("Claim Form Table.ClaimID" in "All Data")
};

// A value bound to the compiled SQL, in parameter order.
using BoundValue = std::variant<std::monostate, std::int64_t, double, std::string>;

struct CompiledFormula {
    std::string sql;                  // empty for an empty formula
    std::vector<BoundValue> values;   // ?1, ?2, ... in order
};

struct FormulaNode;
using Formula = std::shared_ptr<const FormulaNode>;

// Reads a formula; an empty or blank text gives a null Formula. Throws FormulaError.
Formula ParseFormula(std::string_view text);

struct CompileContext {
    // The SQL of a checked field, or nullopt when the schema has no such field.
    std::function<std::optional<std::string>(const FieldRef&)> field;
    // The named formulas a formula may call as {@Name}; nullptr when there are none.
    std::function<Formula(const std::string&)> namedFormula;
    std::string today;   // "YYYY-MM-DD" for CurrentDate
    // Parameters already bound before this formula in the same statement.
    std::size_t boundBefore = 0;
};

// Throws FormulaError for an unknown field or named formula, or a like pattern that is not text.
CompiledFormula CompileFormula(const Formula& formula, const CompileContext& context);

// The fields a formula reads, in the order they occur (named formulas not followed).
std::vector<FieldRef> FormulaFields(const Formula& formula);

// A formula that is the text itself, for values handed to a report: they stay values.
Formula TextFormula(std::string value);

// Two selection formulas joined so that neither one's and/or can bind into the other: "(a) and (b)".
std::string JoinSelection(std::string_view own, std::string_view extra);

}  // namespace qv::report
