// The patient stream file that carries one patient row between the program and the document
// manager: for each column but the AutoNumber one, its name, its type code and its value, one to
// a line. Also the manager's folder descriptions and how the program reads names out of them.
#pragma once

#include "platform/db/Database.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// A temporary file for patient data: made by mkstemp in the folder (owner-only), named with the
// prefix, and removed when this object goes, on every path.
class StreamTempFile {
public:
    // nullopt when the file cannot be made (errno tells why).
    static std::optional<StreamTempFile> create(const std::filesystem::path& folder, std::string_view prefix);
    StreamTempFile(StreamTempFile&& other) noexcept;
    StreamTempFile& operator=(StreamTempFile&&) = delete;
    ~StreamTempFile();
    const std::filesystem::path& path() const { return path_; }

private:
    explicit StreamTempFile(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

// Writes the patient whose FLD_ID is the folder identifier, read on a connection of its own to the
// database file. False after telling "Could not open temporary file for export", "Could not find
// patient record" or "Exporting Patient Record: " and the engine's description. A line break in a
// value is written as a blank.
bool WritePatientStreamFile(const std::filesystem::path& databasePath, const std::string& password,
                            const std::string& folderId, const std::filesystem::path& path);

// Adds a new patient from the file: only columns [Patient Table] has, never PatientID, "NULL" for
// null. A file that cannot be read, is empty or ends inside a column's entry, a value the column
// refuses, or a birth date the birth-date rule refuses, stores nothing: "Importing Patient
// Record: " and the reason, and false.
bool ReadPatientStreamFile(qv::Database& db, const std::filesystem::path& path);

// Trimmed, upper case, and every character but A-Z, blank and underscore made a blank.
std::string NormalizeFolderName(std::string_view text);

struct FolderNames {
    std::string firstName, lastName, middleInitial;
};
// The names in a folder's description: "Last, First M" when it holds a comma, else "First M Last".
FolderNames SplitFolderDescription(std::string_view description);
// "Last, First" and, with a middle initial, a blank and the initial.
std::string MakeFolderDescription(const std::string& last, const std::string& first, const std::string& middle);
