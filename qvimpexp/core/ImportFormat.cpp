// Reads an import format file (.qvi) into its record layout and fields, refusing a record
// command or table it does not know.
#include "qvimpexp/core/ImportFormat.h"

#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/ImportFile.h"
#include "qvimpexp/core/RecordCommands.h"
#include "qvimpexp/core/modString.h"

#include <algorithm>
#include <limits>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// Turns a format file into header values and a list of fields, in two steps: ReadFormat parses and
// stores, and RequireUsable then judges what was stored. Parsing goes through a cursor that holds
// the whole file as lines; the header is taken item by item, the fields line by line. Malformed
// numbers and a header cut short throw while reading, whereas unknown layouts, tables and commands
// are refused only by RequireUsable, so a caller needs both calls in that order.
const char* const kFormatSource = "ReadFormat";

// The record layouts the import walks, and the tables a field may name in DBTable.
constexpr std::string_view kLayouts[] = {"Delimited", "DelimitedRecords", "Print Image", "NSF"};
constexpr std::string_view kTables[] = {"Patient Table", "Claim Form Table", "Billing Item Table", "Payment Table",
                                        "Physician Library Table"};
const char* const kRecordCommand = "QvImport_Command";

using Names = std::span<const std::string_view>;

// The names of the record commands the layout acts on, in the table's order.
std::vector<std::string_view> CommandNames(bool nsf) {
    std::vector<std::string_view> names;
    for (const RecordCommandInfo& command : kRecordCommands) {
        if (command.In(nsf)) names.push_back(command.Name);
    }
    return names;
}

// Those of them that write rows: what they write first, then in the table's order.
std::vector<std::string_view> WritingCommandNames(bool nsf) {
    std::vector<std::string_view> names;
    const RecordWrite order[] = {RecordWrite::SavesPendingRow, RecordWrite::SavesAddedRow,
                                 RecordWrite::DeletesFoundRow};
    for (const RecordWrite write : order) {
        for (const RecordCommandInfo& command : kRecordCommands) {
            if (command.In(nsf) && command.Write == write) names.push_back(command.Name);
        }
    }
    return names;
}

bool IsOneOf(const std::string& text, Names names) {
    return std::find(names.begin(), names.end(), text) != names.end();
}

// Three names A, B and C come out as "A, B or C"; a single name stands alone.
std::string NameList(Names names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    }
    return list;
}

// The format file as lines with a read position, so header items may run across lines as a
// text stream's items do.
class FormatCursor {
public:
    explicit FormatCursor(const std::filesystem::path& path) {
        ImportFile file(path);
        std::string line;
        while (file.ReadLine(line)) lines_.push_back(line);
    }

    bool Empty() const { return lines_.empty(); }
    bool AtEnd() const { return line_ >= lines_.size(); }

    // Blanks skipped; a quoted item runs to its closing quote; any other to the next comma or
    // line end. The comma or line end that ends it is consumed.
    std::string HeaderItem() {
        RequireMore();
        const std::string& text = lines_[line_];
        while (column_ < text.size() && text[column_] == ' ') ++column_;
        std::string item;
        // Commas between the quotes belong to the item. Without a closing quote it runs to the
        // line end, and text between the closing quote and the next comma is dropped.
        if (column_ < text.size() && text[column_] == '"') {
            const std::size_t close = text.find('"', column_ + 1);
            const std::size_t end = close == std::string::npos ? text.size() : close;
            item = text.substr(column_ + 1, end - column_ - 1);
            column_ = close == std::string::npos ? text.size() : close + 1;
            while (column_ < text.size() && text[column_] == ' ') ++column_;
            const std::size_t comma = text.find(',', column_);
            column_ = comma == std::string::npos ? text.size() : comma;
        } else {
            const std::size_t comma = text.find(',', column_);
            const std::size_t end = comma == std::string::npos ? text.size() : comma;
            item = text.substr(column_, end - column_);
            column_ = end;
        }
        // At a comma the cursor steps past it and stays on the line even when nothing follows, so
        // the line "A," gives the item A and then an empty item.
        if (column_ < text.size()) {
            ++column_;
        } else {
            NextLine();
        }
        return item;
    }

    // The number (from 1) of the line the next item is read from.
    std::size_t LineNumber() const { return line_ + 1; }

    // The rest of the current line, which is consumed.
    std::string RestOfLine() {
        RequireMore();
        std::string rest = lines_[line_].substr(std::min(column_, lines_[line_].size()));
        NextLine();
        return rest;
    }

private:
    void RequireMore() const {
        if (AtEnd()) throw ImportError(ImportErrorNumber::InputPastEnd, kFormatSource, "Input past end of file");
    }
    void NextLine() {
        ++line_;
        column_ = 0;
    }

    std::vector<std::string> lines_;
    std::size_t line_ = 0;
    std::size_t column_ = 0;
};

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Callers must pass digits only, as nothing is checked here. The loop stops once the value passes
// 100000, already out of range, so a long run of digits cannot overflow the long long: 99999999
// stops at 999999 and throws. The sign is applied before the range test, so -32768 fits while
// 32768 does not.
std::int16_t ToInt16(std::string_view digits, bool negative) {
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > 100000) break;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int16_t>::max() || value < std::numeric_limits<std::int16_t>::min()) {
        throw ImportError(ImportErrorNumber::Overflow, kFormatSource, "Overflow");
    }
    return static_cast<std::int16_t>(value);
}

// A count, Start or Length: "0" put in front must read as a whole number.
std::int16_t CountItem(const std::string& item) {
    // An empty item becomes 0 and 12 becomes 012, read as 12, while -1 becomes 0-1 and is a type
    // mismatch, so no count is negative.
    const std::string text = "0" + item;
    if (!AllDigits(text)) throw ImportError(ImportErrorNumber::TypeMismatch, kFormatSource, "Type mismatch");
    return ToInt16(text, false);
}

// The text follows the closing quote directly, so callers bring their own leading blank or comma.
// This never returns, and the checks rely on that to stop at the first problem.
[[noreturn]] void RefuseFormat(const std::string& formatName, const std::string& text) {
    throw ImportError(ImportErrorNumber::UnusableFormat, kFormatSource,
                      "The import format '" + formatName + "'" + text + "  Nothing was imported.");
}

// An item of digits with an optional sign becomes a number, so -3 gives -3, while CA0 stays text,
// as does a lone sign. An empty item is row 0. Digits beyond the 16-bit range, such as 40000,
// throw Overflow instead of falling back to text.
FieldRow RowItem(const std::string& item) {
    if (item.empty()) return std::int16_t{0};
    const bool signedItem = item[0] == '-' || item[0] == '+';
    const std::string_view digits = std::string_view(item).substr(signedItem ? 1 : 0);
    if (!AllDigits(digits)) return item;
    return ToInt16(digits, item[0] == '-');
}

}  // namespace

// A numeric row does not keep its written form: 007 is stored as 7 and comes back as "7".
std::string Field::RowText() const {
    if (const auto* number = std::get_if<std::int16_t>(&Row)) return std::to_string(*number);
    return std::get<std::string>(Row);
}

// sKey is the lookup key held beside the field, while Key is only stored inside it, so the two may
// differ. A repeated sKey throws before anything is moved or added; an empty sKey may repeat.
Field& Fields::Add(std::string Key, std::string FieldName, FieldRow Row, std::int16_t Start, std::int16_t Length,
                   std::string FieldType, std::string DBTable, std::string DBFieldName, std::string Operation,
                   std::string Value, std::string SelectValue, std::string sKey) {
    if (!sKey.empty() && PositionOf(sKey) != items_.size()) {
        throw std::invalid_argument("This key is already associated with an element of this collection");
    }
    Field field{std::move(Key),       std::move(FieldName),   std::move(Row),       Start,
                Length,               std::move(FieldType),   std::move(DBTable),   std::move(DBFieldName),
                std::move(Operation), std::move(Value),       std::move(SelectValue)};
    items_.emplace_back(std::move(sKey), std::move(field));
    return items_.back().second;
}

// Returns the item count when nothing matches, which the callers test for. An empty key never
// matches, because fields added without a key hold an empty one.
std::size_t Fields::PositionOf(const std::string& key) const {
    std::size_t at = 0;
    while (at < items_.size() && (key.empty() || items_[at].first != key)) ++at;
    return at;
}

// Indexes run from 1 to Count(), so 0 throws.
Field& Fields::Item(std::int32_t index) {
    if (index < 1 || index > Count()) throw std::out_of_range("Subscript out of range");
    return items_[static_cast<std::size_t>(index - 1)].second;
}

const Field& Fields::Item(std::int32_t index) const {
    if (index < 1 || index > Count()) throw std::out_of_range("Subscript out of range");
    return items_[static_cast<std::size_t>(index - 1)].second;
}

Field& Fields::Item(const std::string& key) {
    const std::size_t at = PositionOf(key);
    if (at == items_.size()) throw std::out_of_range("Invalid procedure call or argument");
    return items_[at].second;
}

// Fields after the removed one move down by one index, which a loop removing by index must allow
// for.
void Fields::Remove(std::int32_t index) {
    if (index < 1 || index > Count()) throw std::out_of_range("Subscript out of range");
    items_.erase(items_.begin() + (index - 1));
}

void Fields::Remove(const std::string& key) {
    const std::size_t at = PositionOf(key);
    if (at == items_.size()) throw std::out_of_range("Invalid procedure call or argument");
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
}

Fields& ImportFormat::GetFields() {
    if (!fields_) fields_ = std::make_unique<Fields>();
    return *fields_;
}

void ImportFormat::ReadFormat(const std::filesystem::path& strFilename) {
    FormatCursor cursor(strFilename);
    Fields& fields = GetFields();
    // An empty file leaves FormatName as it was and adds no fields; RequireUsable refuses an empty
    // name.
    if (cursor.Empty()) return;

    FormatName = cursor.HeaderItem();
    // Only these two layouts carry a delimiter item; reading one for the others would swallow the
    // first count. A comma has its own word because an unquoted one would end the item.
    if (FormatName == "Delimited" || FormatName == "DelimitedRecords") {
        const std::string delimiter = cursor.HeaderItem();
        Delimiter = delimiter == "{TAB}" ? "\t" : delimiter == "{COMMA}" ? "," : delimiter;
    }

    // With the first line Delimited,{TAB},12,1,0 the rest here is 12,1,0: FieldCount 12,
    // SkipFirstRow 1, SkipBadRows 0. If the item before ended its line, the counts come from the
    // next line.
    const std::string counts = cursor.RestOfLine();
    FieldCount = CountItem(modString::GetDelimitedWord(counts, 1, ","));
    ClaimLength = FieldCount;
    SkipFirstRow = CountItem(modString::GetDelimitedWord(counts, 2, ","));
    SkipBadRows = CountItem(modString::GetDelimitedWord(counts, 3, ","));

    // Nine column titles, as many as a field line has items, are read and dropped. They may run
    // across lines; a file that ends among them throws InputPastEnd.
    for (int title = 0; title < 9; ++title) cursor.HeaderItem();

    while (!cursor.AtEnd()) {
        // Taken before RestOfLine, which moves the cursor to the next line.
        const std::size_t lineNumber = cursor.LineNumber();
        const std::string line = cursor.RestOfLine();
        // Only an apostrophe in the first column marks a comment line; after a blank it would be
        // parsed as part of a field.
        if (line.empty() || line[0] == '\'') continue;
        auto item = [&](int index) { return modString::GetDelimitedWord(line, index, ","); };
        FieldRow row = RowItem(item(1));
        const std::int16_t start = CountItem(item(2));
        const std::int16_t length = CountItem(item(3));
        const std::string name = item(4);
        fields.Add(name, name, std::move(row), start, length, "", item(5), item(6), item(7), item(8), item(9))
            .FormatLine = lineNumber;
    }
}

// Works on what ReadFormat stored. The layout is settled before the commands, because
// RequireKnownCommands picks its command set by FormatName.
void ImportFormat::RequireUsable(const std::string& formatName) {
    const auto refuse = [&](const std::string& text) { RefuseFormat(formatName, " " + text); };
    if (FormatName.empty()) refuse("is empty: its first line names no record layout.");
    if (!IsOneOf(FormatName, kLayouts)) {
        refuse("names the record layout '" + FormatName + "', which is none of " + NameList(kLayouts) + ".");
    }
    if (GetFields().Count() == 0) refuse("has no fields.");
    for (const auto& [key, field] : GetFields()) {
        if (field.DBTable.empty()) {
            // A value may be worked out without being written (StoreTempValue1, an empty column).
            if (field.DBFieldName.empty() || field.DBFieldName == kRecordCommand) continue;
            refuse("has the field '" + field.FieldName + "' for the column '" + field.DBFieldName +
                   "', but no table (DBTable) for it.");
        }
        // A record command that names a table is checked here too; only one with an empty table
        // was passed over above.
        if (!IsOneOf(field.DBTable, kTables)) {
            refuse("has the field '" + field.FieldName + "' for the table '" + field.DBTable + "', which is none of " +
                   NameList(kTables) + ".");
        }
    }
    RequireKnownCommands(formatName);
}

// A word no command of the layout has would do nothing, so a misspelt "UpdateRecord" would import
// nothing and still report success: the format is refused instead.
void ImportFormat::RequireKnownCommands(const std::string& formatName) {
    const bool nsf = FormatName == "NSF";
    bool writes = false;
    for (const auto& [key, field] : GetFields()) {
        if (field.DBFieldName != kRecordCommand) continue;
        const RecordCommandInfo* command = FindRecordCommand(field.Operation, nsf);
        if (command == nullptr) {
            // A field whose FormatLine is 0 has no line to point to, so the message names just the
            // field.
            const std::string line = field.FormatLine == 0 ? "" : ", line " + std::to_string(field.FormatLine);
            const std::string word = field.Operation.empty() ? "An empty operation" : field.Operation;
            RefuseFormat(formatName, line + " (field '" + field.FieldName + "'): " + word +
                                         " is not an operation; the operations are " + NameList(CommandNames(nsf)) +
                                         ".");
        }
        writes = writes || command->Write != RecordWrite::None;
    }
    // All commands may be known and still none of them write; a format without any record command
    // ends here as well.
    if (!writes) {
        RefuseFormat(formatName, " saves no record: none of its fields is the record command " +
                                     NameList(WritingCommandNames(nsf)) + ".");
    }
}
