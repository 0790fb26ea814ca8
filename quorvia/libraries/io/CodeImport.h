// Moving codes between the libraries and files: the import of the code libraries and of the
// procedure code library (text or legacy archived form), and their exports.
#pragma once

#include "platform/db/Database.h"
#include "quorvia/libraries/io/CodeFile.h"
#include "quorvia/libraries/io/CodeLibraryStore.h"
#include "quorvia/libraries/io/ProcCodeStore.h"

#include <filesystem>

enum class ImportStatus { Done, NotOpened, Cancelled };

struct ImportResult {
    ImportStatus status = ImportStatus::Done;
    // Entries of a known form, whether or not the database took each.
    long count = 0;
};

// Both run in one transaction: an entry the database refuses shows "OnAddOrModifyLib: " and
// the engine's text, is rolled back alone, and the import goes on. A long import shows a
// progress window with Cancel; a cancel leaves the library as it was. A file whose content
// cannot be read throws CodeFileError before anything is stored.

// Entries of 1, 4 or 5 TABs; others (and a lone TAB) are skipped and not counted.
ImportResult ImportCodeFile(qv::Database& db, const CodeScope& scope, const std::filesystem::path& path,
                            CodeFileForm form);
// Ten-field lines; a line that is empty once its trailing blanks and TABs are cut is skipped.
ImportResult ImportProcCodeFile(qv::Database& db, const ProcScope& scope, const std::filesystem::path& path,
                                CodeFileForm form);

// Code, TAB, description per line, in description order. Returns the count; CodeFileError when
// the file cannot be made or written.
long ExportCodes(qv::Database& db, const CodeScope& scope, const std::filesystem::path& path);
// The ten fields per line in description order, amounts as plain numbers.
long ExportProcCodes(qv::Database& db, const ProcScope& scope, const std::filesystem::path& path);
