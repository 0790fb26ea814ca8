// What one run of Analyze hands to the X12 envelope and to the transaction-set branches:
// the input, the read position, the report and log, and how the run ended. Internal to the engine.
#pragma once

#include "ediscope/engine/ReportFile.h"
#include "ediscope/engine/modUtilities.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace modAnalyze::detail {

// The 52 hyphens between report blocks.
inline constexpr std::string_view kSeparatorLine = "----------------------------------------------------";

struct AnalysisRun {
    std::string inputPath;   // as named to the user (UTF-8)
    std::string reportPath;
    std::string ruleSetName;
    modUtilities::Bytes bytes;
    ediscope::ReportFile report;
    ediscope::ReportFile log;
    std::string result;          // "835" once that branch runs; else the report path is returned
    std::string transactionSet;  // ST01, or "277TMHP"
    bool endedWithoutTrailer = false;  // a branch ended the run at its start (no database)
};

// A run-time error of the analysis that is no subscript error: a value that does not convert,
// a record written before its loop began. Analyze's handler shows it.
class AnalysisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the interchange envelope at the start of the bytes, writes its blocks and runs the one
// transaction-set branch that the first ST names.
void RunEnvelope(AnalysisRun& run);

// The 835 branch from the segment after ST (reader positioned after it) to the end of the data.
void Run835(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view firstSegment);

}  // namespace modAnalyze::detail
