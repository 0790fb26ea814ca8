// Walks an import file's records by its format's layout and hands each field's value on.
#include "qvimpexp/core/ImportRecords.h"

#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/modString.h"

#include "platform/messages/MessageService.h"

#include <vector>

namespace {

const char* const kRecordsSource = "RunImport";
const char* const kCrLf = "\r\n";

enum class Cut { Whole, OpenQuote, TextAfterQuote };

// Cuts a record into items as delimited files quote them: an item whose first character after
// blanks is a double quote runs to its closing quote, a doubled quote inside stands for one, and
// delimiters and line ends inside belong to it. Blanks around an item are dropped; a quote inside
// an unquoted item is an ordinary character.
Cut CutItems(const std::string& text, const std::string& delimiter, std::vector<std::string>& items) {
    items.clear();
    const char separator = delimiter.empty() ? '\0' : delimiter.front();
    std::size_t at = 0;
    while (true) {
        std::string item;
        while (at < text.size() && text[at] == ' ' && text[at] != separator) ++at;
        if (at < text.size() && text[at] == '"') {
            ++at;
            while (true) {
                if (at >= text.size()) return Cut::OpenQuote;
                if (text[at] == '"') {
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        item += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                item += text[at++];
            }
            while (at < text.size() && text[at] == ' ' && text[at] != separator) ++at;
            if (at < text.size() && text[at] != separator) return Cut::TextAfterQuote;
        } else {
            const std::size_t end = separator == '\0' ? std::string::npos : text.find(separator, at);
            item = modString::TrimBlanks(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? text.size() : end;
        }
        items.push_back(std::move(item));
        if (at >= text.size()) return Cut::Whole;
        ++at;   // the separator
    }
}

// The item a field's Row names: 0 and 1 both the first; empty past the last.
std::string ItemAt(const std::vector<std::string>& items, std::int32_t position) {
    const std::size_t index = position <= 1 ? 0 : static_cast<std::size_t>(position - 1);
    return index < items.size() ? items[index] : std::string();
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

std::int16_t NumericRow(const Field& field) {
    if (const auto* row = std::get_if<std::int16_t>(&field.Row)) return *row;
    throw ImportError(ImportErrorNumber::TypeMismatch, kRecordsSource, "Type mismatch");
}

}  // namespace

ImportRecords::ImportRecords(ImportFormat& format, ImportFile& file, FieldHandler& handler)
    : format_(format), file_(file), handler_(handler) {}

std::string RowProblem::Text() const {
    std::string text = "Row " + std::to_string(Row);
    if (!FieldName.empty()) text += ", field " + FieldName;
    text += ": ";
    if (!FieldName.empty() || !Value.empty()) text += "'" + Value + "' ";
    return text + Reason + ".";
}

void ImportRecords::Run(qv::Progress* progress, RecordUnit* unit) {
    progress_ = progress;
    unit_ = unit;
    if (progress_ != nullptr) progress_->setRange(static_cast<std::int64_t>(file_.Size()));
    const std::string& name = format_.FormatName;
    if (name == "Delimited") {
        Delimited();
        return;
    }
    // The records of these layouts build on the ones before (a claim on its patient): the first
    // record that cannot be taken ends the reading.
    try {
        if (name == "DelimitedRecords") {
            DelimitedRecords();
        } else if (name == "Print Image") {
            PrintImage();
        } else if (name == "NSF") {
            Nsf();
        } else {
            throw ImportError(ImportErrorNumber::UnusableFormat, kRecordsSource,
                              "Unknown import format '" + name + "'.  No data was imported.");
        }
    } catch (const ValueError& error) {
        NoteProblem(error.FieldName(), error.Value(), error.Reason());
    }
}

void ImportRecords::NoteProblem(std::string fieldName, std::string value, std::string reason, bool passedOver) {
    problems_.push_back({row_, std::move(fieldName), std::move(value), std::move(reason), line_, passedOver});
}

void ImportRecords::TakeRecord(const std::function<void()>& handOver) {
    if (unit_ != nullptr) unit_->Begin();
    try {
        handOver();
    } catch (const ValueError& error) {
        if (unit_ != nullptr) unit_->Drop();
        NoteProblem(error.FieldName(), error.Value(), error.Reason());
        return;
    } catch (...) {
        if (unit_ != nullptr) unit_->Drop();
        throw;
    }
    if (unit_ != nullptr) unit_->Keep();
    ++rowsImported_;
}

bool ImportRecords::NextLine(std::string& line) {
    if (!givenBack_.empty()) {
        lineNumber_ = givenBack_.front().first;
        line = std::move(givenBack_.front().second);
        givenBack_.pop_front();
        return true;
    }
    if (!file_.ReadLine(line)) return false;
    lineNumber_ = ++fileLines_;
    return true;
}

bool ImportRecords::NextDelimitedRecord(std::vector<std::string>& items) {
    if (!NextLine(line_)) return false;
    row_ = lineNumber_;
    Step();
    Cut cut = CutItems(line_, format_.Delimiter, items);
    // A quoted item may hold line ends: the record goes on on the next line, up to the line where
    // its quote closes (only a line with a quote can close it).
    const std::size_t ownLength = line_.size();
    std::vector<std::pair<std::int64_t, std::string>> readPast;
    std::string more;
    while (cut == Cut::OpenQuote && NextLine(more)) {
        line_ += "\r\n" + more;
        if (more.find('"') != std::string::npos) cut = CutItems(line_, format_.Delimiter, items);
        readPast.emplace_back(lineNumber_, std::move(more));
    }
    if (cut != Cut::Whole && !readPast.empty()) {
        // The quote closes nowhere the record could end: the record is its own line alone, and
        // the lines read past it are records of their own, each imported or named in its turn.
        line_.resize(ownLength);
        for (auto line = readPast.rbegin(); line != readPast.rend(); ++line) givenBack_.push_front(std::move(*line));
        cut = CutItems(line_, format_.Delimiter, items);
    }
    if (cut == Cut::OpenQuote) {
        NoteProblem("", "", "a quoted field has no closing quote");
        items.clear();
    } else if (cut == Cut::TextAfterQuote) {
        NoteProblem("", "", "a quoted field is followed by text before the next delimiter");
        items.clear();
    }
    return true;
}

void ImportRecords::Step() {
    if (progress_ != nullptr && !progress_->setPosition(static_cast<std::int64_t>(file_.BytesRead()))) {
        throw ImportError(ImportErrorNumber::Canceled, kRecordsSource, "Import was canceled.");
    }
}

void ImportRecords::Delimited() {
    std::vector<std::string> items;
    if (format_.SkipFirstRow != 0 && !NextLine(line_)) {
        throw ImportError(ImportErrorNumber::InputPastEnd, kRecordsSource, "Input past end of file");
    }
    Fields& fields = format_.GetFields();
    while (NextDelimitedRecord(items)) {
        if (IsBlank(line_)) continue;   // a line without data is no record
        ++rowsRead_;
        if (items.empty()) continue;    // a broken record, noted
        const auto count = static_cast<std::int32_t>(items.size());
        if (count < format_.FieldCount) {
            NoteProblem("", "", "the record has " + std::to_string(count) + " fields where the format needs at least " +
                                    std::to_string(format_.FieldCount));
            continue;
        }
        TakeRecord([&] {
            // The skip state belongs to its record: a patient found in one record must not hide
            // the patient fields of the next.
            bool skipping = false;
            std::string lastTable;
            for (const auto& entry : fields) {
                const Field& field = entry.second;
                const std::int16_t row = NumericRow(field);
                if (row > count) continue;
                if (skipping && field.DBTable == lastTable) continue;
                const std::string value = row == -1 ? std::string() : ItemAt(items, row);
                lastTable = field.DBTable;
                const FieldAnswer answer = handler_.ProcessField(field, value);
                if (answer == FieldAnswer::SkipRecord) break;
                skipping = answer == FieldAnswer::SkipTable;
            }
        });
    }
}

bool ImportRecords::NextRecordLine() {
    while (NextLine(line_)) {
        row_ = lineNumber_;
        if (!line_.empty()) {
            ++rowsRead_;
            Step();
            return true;
        }
    }
    return false;
}

int ImportRecords::FirstFieldOf(const std::string& recordType) {
    Fields& fields = format_.GetFields();
    for (std::int32_t i = 1; i <= fields.Count(); ++i) {
        if (fields.Item(i).RowText() == recordType) return i;
    }
    const std::string question = "Could not find the import definition for record type: '" + recordType + "'" +
                                 kCrLf + kCrLf + "Do you want to continue?";
    if (qv::messages().show({question, "Import Error", qv::MessageButtons::YesNo, qv::MessageIcon::Information}) !=
        qv::MessageAnswer::Yes) {
        throw ImportError(ImportErrorNumber::UndefinedRecordType, "Import Definition Error",
                          "Error in import definition, rolling back transactions");
    }
    return -1;
}

void ImportRecords::DelimitedRecords() {
    Fields& fields = format_.GetFields();
    std::vector<std::string> items;
    while (NextDelimitedRecord(items)) {
        if (line_.empty()) continue;
        ++rowsRead_;
        if (items.empty()) {
            // The broken record is noted; what follows builds on it.
            return;
        }
        const std::string recordType = items.front();
        const int first = FirstFieldOf(recordType);
        if (first < 0) {
            PassOverUndefined(recordType);
            continue;
        }
        const auto count = static_cast<std::int32_t>(items.size());
        for (std::int32_t i = first; i <= fields.Count() && fields.Item(i).RowText() == recordType; ++i) {
            const Field& field = fields.Item(i);
            handler_.ProcessField(field, field.Start > count ? std::string() : ItemAt(items, field.Start));
        }
        ++rowsImported_;
    }
}

void ImportRecords::PassOverUndefined(const std::string& recordType) {
    NoteProblem("", "", "the format has no definition for its record type '" + recordType + "'", true);
}

void ImportRecords::PrintImage() {
    if (format_.ClaimLength < 1) {
        // Without lines per claim the reading would never reach the end of the file.
        throw ImportError(5, kRecordsSource, "The print-image format gives no number of lines per claim.");
    }
    std::vector<std::string> claim(static_cast<std::size_t>(format_.FieldCount) + 1);
    Fields& fields = format_.GetFields();
    while (!file_.AtEnd()) {
        // A claim cut short at the end of the file gets empty lines, never the previous claim's.
        for (std::int16_t i = 1; i <= format_.ClaimLength; ++i) {
            if (!NextLine(claim[static_cast<std::size_t>(i)])) claim[static_cast<std::size_t>(i)].clear();
            if (i == 1) row_ = lineNumber_;
        }
        line_ = claim[1];
        ++rowsRead_;
        Step();
        for (const auto& entry : fields) {
            const Field& field = entry.second;
            std::string value;
            if (field.Length != 0) {
                const std::int16_t row = NumericRow(field);
                if (row < 0 || row > format_.FieldCount) {
                    throw ImportError(9, kRecordsSource, "Subscript out of range");
                }
                if (field.Start < 1) throw ImportError(5, kRecordsSource, "Invalid procedure call or argument");
                value = modString::TrimBlanks(
                    modString::MidChars(claim[static_cast<std::size_t>(row)], field.Start, field.Length));
            }
            handler_.ProcessField(field, value);
        }
        ++rowsImported_;
    }
}

void ImportRecords::Nsf() {
    Fields& fields = format_.GetFields();
    while (NextRecordLine()) {
        const std::string recordType = modString::MidChars(line_, 1, format_.FieldCount);
        const int first = FirstFieldOf(recordType);
        if (first < 0) {
            PassOverUndefined(recordType);
            continue;
        }
        for (std::int32_t i = first; i <= fields.Count() && fields.Item(i).RowText() == recordType; ++i) {
            handler_.ProcessNsfField(fields.Item(i), line_);
        }
        ++rowsImported_;
    }
}
