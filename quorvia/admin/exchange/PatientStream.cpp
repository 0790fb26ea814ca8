// Writes and reads the patient stream file that carries one patient row to and from the document manager.
#include "quorvia/admin/exchange/PatientStream.h"

#include "platform/db/PrivateWrite.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/BirthDate.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/PatientSet.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The engine's type code of a column, as the manager's side of the stream expects it.
int typeCode(FieldType type) {
    // A type without a case here falls through to the last return and is written as text, 10.
    // ReadPatientStreamFile steps over the code and goes by its own table's columns.
    switch (type) {
    case FieldType::Boolean: return 1;
    case FieldType::Integer: return 3;
    case FieldType::Long: return 4;
    case FieldType::Currency: return 5;
    case FieldType::Single: return 6;
    case FieldType::Double: return 7;
    case FieldType::Date: return 8;
    case FieldType::Text: return 10;
    }
    return 10;
}

// An entry is three lines counted off by position, so a break inside a value would shift the
// entries after it. The replacement is one for one: CR LF becomes two blanks.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Text of nothing but blanks gives an empty string; without this test substr would be handed
    // npos and throw.
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The text up to the first blank, and the trimmed rest.
std::pair<std::string, std::string> firstWord(const std::string& text) {
    // Expects trimmed text, since a leading blank would give an empty first word. Words may stand
    // several blanks apart: "SMITH  JOHN A" gives "SMITH" and "JOHN A".
    const auto blank = text.find(' ');
    if (blank == std::string::npos) return {text, {}};
    return {text.substr(0, blank), trim(std::string_view(text).substr(blank + 1))};
}

}  // namespace

std::optional<StreamTempFile> StreamTempFile::create(const std::filesystem::path& folder, std::string_view prefix) {
    // mkstemp writes the final name over the six X's in place, so the pattern must be modifiable
    // and holds the real path afterwards.
    std::string pattern = (folder / (std::string(prefix) + "XXXXXX")).string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) return std::nullopt;
    ::fchmod(descriptor, S_IRUSR | S_IWUSR);
    ::close(descriptor);
    return StreamTempFile(pattern);
}

StreamTempFile::StreamTempFile(StreamTempFile&& other) noexcept : path_(std::move(other.path_)) {
    // A moved-from path has no defined content, so it is cleared by hand: the empty path tells the
    // destructor that another object now owns the file.
    other.path_.clear();
}

StreamTempFile::~StreamTempFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

bool WritePatientStreamFile(const std::filesystem::path& databasePath, const std::string& password,
                            const std::string& folderId, const std::filesystem::path& path) {
    // The text is gathered in full before the file is touched, so a database error halfway through
    // the columns leaves the file as it was.
    std::string text;
    try {
        qv::Database own;
        qv::OpenOptions options;
        options.password = password;
        own.open(databasePath, options);
        CPatientSet patients(&own);
        patients.SetFilter("[FLD_ID] = ?1", {folderId});
        patients.Open(RecordsetType::Dynaset, RecordsetBase::ReadOnly);
        if (patients.IsEOF()) {
            patients.Close();
            // Emptied so that no earlier content can be taken for this patient;
            // ReadPatientStreamFile refuses an empty file.
            qv::writePrivateFile(path, {});
            ProgramBox("Could not find patient record");
            return false;
        }
        for (int i = 0; i < patients.GetFieldCount(); ++i) {
            const std::string name = patients.GetFieldName(i);
            if (name == "PatientID") continue;   // the AutoNumber column: the reader's row gets its own
            // A text column ExternalFID holding 00000042 gives the three lines "ExternalFID", "10"
            // and "00000042".
            text += name + "\r\n" + std::to_string(typeCode(patients.GetFieldType(i))) + "\r\n" +
                    oneLine(VariantValueToText(patients.GetFieldValue(name))) + "\r\n";
        }
        patients.Close();
    } catch (const qv::DbError& error) {
        ProgramBox("Exporting Patient Record: " + error.description());
        return false;
    }
    // The document manager reads the file as this same user: owner-only serves it.
    if (const int error = qv::writePrivateFile(path, text); error != 0) {
        ProgramBox("Could not open temporary file for export" +
                   (error == ELOOP || error == EPERM ? ": " + qv::privateWriteProblem(error) : std::string()));
        return false;
    }
    return true;
}

bool ReadPatientStreamFile(qv::Database& db, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ProgramBox("Importing Patient Record: " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    // Splits at LF and drops one CR before it. Empty lines inside the file are kept, because an
    // empty value is a line of its own: "A", "10" and an empty line still make one full entry. A
    // break at the very end adds no further line.
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    if (lines.empty()) {
        ProgramBox("Importing Patient Record: the patient file is empty.");
        return false;
    }
    if (lines.size() % 3 != 0) {
        // Names the entry that was cut off: with 7 lines the remainder is 1, so line index 6 holds
        // its column name.
        ProgramBox("Importing Patient Record: the patient file ends inside the entry of column " +
                   lines[lines.size() - lines.size() % 3] + ".");
        return false;
    }
    try {
        CPatientSet patients(&db);
        // The recordset serves to add one row, so it is narrowed to PatientID 0 instead of reading
        // the patient table.
        patients.SetFilter("[PatientID] = 0");
        patients.Open(RecordsetType::Dynaset);
        patients.AddNew();
        for (std::size_t i = 0; i < lines.size(); i += 3) {
            const std::string& name = lines[i];
            const std::string& value = lines[i + 2];
            bool known = false;
            // The comparison is exact, including case. A column this table does not have is passed
            // over without a message, so a file with extra columns can still be read.
            for (int f = 0; f < patients.GetFieldCount() && !known; ++f) known = patients.GetFieldName(f) == name;
            if (!known || name == "PatientID") continue;
            // The writer gives a null value as an empty line: a date or number column takes it as null.
            if (value == "NULL" || value.empty()) {
                patients.SetFieldNull(name);
                continue;
            }
            // A birth date goes in as the patient page would take it, or the patient does not go in.
            if (const BirthDateColumn* birth = FindBirthDateColumn(name)) {
                if (const auto fault = qv::BirthDateFaultOf(value)) {
                    patients.CancelUpdate();
                    ProgramBox("Importing Patient Record: the " + std::string(birth->whose) + " birth date '" + value +
                               "' " + qv::BirthDateRowReason(*fault) +
                               ".  Nothing was imported: correct the birth date in the document manager and send "
                               "the patient again.");
                    return false;
                }
            }
            patients.SetFieldValue(name, value);
        }
        // The row is stored here in one step, after the last column was accepted; leaving the loop
        // early therefore stores nothing.
        patients.Update();
        patients.Close();
    } catch (const qv::DbError& error) {
        ProgramBox("Importing Patient Record: " + error.description());
        return false;
    }
    return true;
}

std::string NormalizeFolderName(std::string_view text) {
    std::string result = trim(text);
    for (char& c : result) {
        c = qv::textscan::asciiUpper(c);
        if (!((c >= 'A' && c <= 'Z') || c == ' ' || c == '_')) c = ' ';
    }
    return result;
}

FolderNames SplitFolderDescription(std::string_view description) {
    FolderNames names;
    // A character above 127 is one blank, not one for each of its UTF-8 bytes.
    std::string plain;
    for (std::size_t i = 0; i < description.size(); ++i) {
        const auto byte = static_cast<unsigned char>(description[i]);
        // Continuation bytes are dropped and the lead byte becomes '?', which NormalizeFolderName
        // turns into a blank: "Müller" ends as "M LLER".
        if (byte >= 0x80 && byte < 0xC0) continue;
        plain += byte >= 0x80 ? '?' : description[i];
    }
    // Trimmed again because a replaced character at the end, like the period of "Smith, John A.",
    // leaves a blank behind.
    const std::string text = trim(NormalizeFolderName(plain));
    // The comma is looked for in the original description, since normalizing has made it a blank.
    // "Smith, John Adam" gives SMITH, JOHN and A.
    if (description.find(',') != std::string_view::npos) {
        auto [last, rest] = firstWord(text);
        auto [first, remaining] = firstWord(rest);
        names.lastName = last;
        names.firstName = first;
        names.middleInitial = remaining.substr(0, 1);
    } else {
        auto [first, rest] = firstWord(text);
        names.firstName = first;
        const auto blank = rest.find(' ');
        // "John Smith" has one word after the first, so it is the last name. In "Mary A Van Dyke"
        // the second word gives the initial A and the remainder, VAN DYKE, is the last name. A
        // single word becomes the first name and leaves the last name empty.
        if (blank == std::string::npos) {
            names.lastName = rest;
        } else {
            names.middleInitial = rest.substr(0, 1);
            names.lastName = trim(std::string_view(rest).substr(blank + 1));
        }
    }
    return names;
}

std::string MakeFolderDescription(const std::string& last, const std::string& first, const std::string& middle) {
    // Not the shown name: the manager keeps this text and SplitFolderDescription reads it back by its comma.
    std::string description = last + ", " + first;
    if (!middle.empty()) description += " " + middle;
    return description;
}
