#include "qvimpexp/core/ImportRecords.h"

#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/modString.h"

#include "platform/messages/MessageService.h"

#include <vector>

namespace {

const char* const kSource = "RunImport";
const char* const kCrLf = "\r\n";

std::string CleanItem(const std::string& item) {
    return modString::TrimBlanks(modString::StripChars(item, "\""));
}

std::int16_t NumericRow(const Field& field) {
    if (const auto* row = std::get_if<std::int16_t>(&field.Row)) return *row;
    throw ImportError(ImportErrorNumber::TypeMismatch, kSource, "Type mismatch");
}

}  // namespace

ImportRecords::ImportRecords(ImportFormat& format, ImportFile& file, FieldHandler& handler)
    : format_(format), file_(file), handler_(handler) {}

void ImportRecords::Run(qv::Progress* progress) {
    progress_ = progress;
    if (progress_ != nullptr) progress_->setRange(static_cast<std::int64_t>(file_.Size()));
    const std::string& name = format_.FormatName;
    if (name == "Delimited") {
        Delimited();
    } else if (name == "DelimitedRecords") {
        DelimitedRecords();
    } else if (name == "Print Image") {
        PrintImage();
    } else if (name == "NSF") {
        Nsf();
    } else {
        qv::messages().show({"Unknown import format.  No data was imported.", "", qv::MessageButtons::Ok,
                             qv::MessageIcon::None});
    }
}

void ImportRecords::Step() {
    if (progress_ != nullptr && !progress_->setPosition(static_cast<std::int64_t>(file_.BytesRead()))) {
        throw ImportError(ImportErrorNumber::Canceled, kSource, "Import was canceled.");
    }
}

void ImportRecords::Delimited() {
    if (format_.SkipFirstRow != 0 && !file_.ReadLine(line_)) {
        throw ImportError(ImportErrorNumber::InputPastEnd, kSource, "Input past end of file");
    }
    Fields& fields = format_.GetFields();
    while (file_.ReadLine(line_)) {
        Step();
        const std::int32_t count = modString::CountDelimitedWords(line_, format_.Delimiter);
        if (count > 10 && count < format_.FieldCount - 10) {
            qv::messages().show({std::string("The following import record is not formatted correctly and will be "
                                             "skipped.  There may be a carriage return (line feed) in the notes "
                                             "area.  Please correct the record, re-export, and try again.") +
                                     kCrLf + kCrLf + line_,
                                 "QvImport Error", qv::MessageButtons::Ok, qv::MessageIcon::Error});
            continue;
        }
        if (count < format_.FieldCount) continue;
        // The skip state belongs to its record: a patient found in one record must not hide the
        // patient fields of the next.
        bool skipping = false;
        std::string lastTable;
        for (const auto& entry : fields) {
            const Field& field = entry.second;
            const std::int16_t row = NumericRow(field);
            if (row > count) continue;
            if (skipping && field.DBTable == lastTable) continue;
            const std::string value =
                row == -1 ? std::string() : CleanItem(modString::GetDelimitedWord(line_, row, format_.Delimiter));
            lastTable = field.DBTable;
            const FieldAnswer answer = handler_.ProcessField(field, value);
            if (answer == FieldAnswer::SkipRecord) break;
            skipping = answer == FieldAnswer::SkipTable;
        }
    }
}

bool ImportRecords::NextRecordLine() {
    while (file_.ReadLine(line_)) {
        if (!line_.empty()) {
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
    while (NextRecordLine()) {
        const std::string recordType = modString::GetDelimitedWord(line_, 1, format_.Delimiter);
        const int first = FirstFieldOf(recordType);
        if (first < 0) continue;
        const std::int32_t count = modString::CountDelimitedWords(line_, format_.Delimiter);
        for (std::int32_t i = first; i <= fields.Count() && fields.Item(i).RowText() == recordType; ++i) {
            const Field& field = fields.Item(i);
            const std::string value =
                field.Start > count ? std::string() : CleanItem(modString::GetDelimitedWord(line_, field.Start, format_.Delimiter));
            handler_.ProcessField(field, value);
        }
    }
}

void ImportRecords::PrintImage() {
    if (format_.ClaimLength < 1) {
        // Without lines per claim the reading would never reach the end of the file.
        throw ImportError(5, kSource, "The print-image format gives no number of lines per claim.");
    }
    std::vector<std::string> claim(static_cast<std::size_t>(format_.FieldCount) + 1);
    Fields& fields = format_.GetFields();
    while (!file_.AtEnd()) {
        // A claim cut short at the end of the file gets empty lines, never the previous claim's.
        for (std::int16_t i = 1; i <= format_.ClaimLength; ++i) {
            if (!file_.ReadLine(claim[static_cast<std::size_t>(i)])) claim[static_cast<std::size_t>(i)].clear();
        }
        line_ = claim[1];
        Step();
        for (const auto& entry : fields) {
            const Field& field = entry.second;
            std::string value;
            if (field.Length != 0) {
                const std::int16_t row = NumericRow(field);
                if (row < 0 || row > format_.FieldCount) {
                    throw ImportError(9, kSource, "Subscript out of range");
                }
                if (field.Start < 1) throw ImportError(5, kSource, "Invalid procedure call or argument");
                value = modString::TrimBlanks(
                    modString::MidChars(claim[static_cast<std::size_t>(row)], field.Start, field.Length));
            }
            handler_.ProcessField(field, value);
        }
    }
}

void ImportRecords::Nsf() {
    Fields& fields = format_.GetFields();
    while (NextRecordLine()) {
        const std::string recordType = modString::MidChars(line_, 1, format_.FieldCount);
        const int first = FirstFieldOf(recordType);
        if (first < 0) continue;
        for (std::int32_t i = first; i <= fields.Count() && fields.Item(i).RowText() == recordType; ++i) {
            handler_.ProcessNsfField(fields.Item(i), line_);
        }
    }
}
