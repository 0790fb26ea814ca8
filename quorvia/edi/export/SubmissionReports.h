// The exported-claims report of a batch and the analyzer's findings, shown through the
// program's report viewer. A report file in the database's folder comes first; the one that
// ships in the program folder serves otherwise.
#pragma once

#include <filesystem>
#include <string>

// Prints "submit.rpt" for the claims of the batch, with the file's name as its "FileName".
void PrintSubmissionReport(const std::filesystem::path& databasePath, const std::filesystem::path& programFolder,
                           const std::string& batchNumber, const std::string& fileName);
// Previews "analyzer.special.rpt" over every row of [Claim Response Table].
void ShowAnalyzerReport(const std::filesystem::path& databasePath, const std::filesystem::path& programFolder);
