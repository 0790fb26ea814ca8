// What one run of Analyze hands to the X12 envelope and to the transaction-set branches: the state
// of the run it belongs to, the input, the read position, the report and log, and how the analysis
// ended. Internal to the engine.
#pragma once

#include "ediscope/engine/RemittanceStaging.h"
#include "ediscope/engine/ReportFile.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modUtilities.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace modAnalyze::detail {

// The 52 hyphens between report blocks.
inline constexpr std::string_view kSeparatorLine = "----------------------------------------------------";

// Whether the data ends where an X12 file should: every ST closed by its SE, every ISA by its
// IEA. Fed the identifier of each segment read after the first ISA.
class EnvelopeEnds {
public:
    void See(std::string_view segmentId) {
        if (segmentId == "ST") transactionOpen_ = true;
        else if (segmentId == "SE") transactionOpen_ = false;
        else if (segmentId == "ISA") interchangeOpen_ = true;
        else if (segmentId == "IEA") interchangeOpen_ = false;
    }
    // Empty when the data ended properly; else the note that says what is missing.
    std::string CutShortNotice() const {
        if (transactionOpen_) {
            return "This file is cut short: it ends inside a transaction (the transaction set begun by its last ST "
                   "segment has no SE segment).";
        }
        if (interchangeOpen_) return "This file is cut short: it ends before the IEA segment that closes its interchange.";
        return {};
    }

private:
    bool transactionOpen_ = false;
    bool interchangeOpen_ = true;  // the envelope has read the first ISA
};

struct AnalysisRun {
    explicit AnalysisRun(RunState& runState) : state(runState) {}
    RunState& state;         // of the run the analysis belongs to
    std::string inputPath;   // as named to the user (UTF-8)
    std::string reportPath;
    std::string ruleSetName;
    modUtilities::Bytes bytes;
    ediscope::ReportFile report;
    ediscope::ReportFile log;
    std::string result;          // "835" once that branch runs; else the report path is returned
    std::string transactionSet;  // ST01, or "277TMHP"
    EnvelopeEnds ends;
    // Set when the data ends inside a transaction or an interchange: what is missing. The
    // report and the log say so, and nothing of the file is staged.
    std::string cutShort;
};

// A run-time error of the analysis that is no subscript error: a value that does not convert,
// a record written before its loop began. Analyze's handler shows it.
class AnalysisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Ends an analysis whose branch has already said why (the report keeps what was written, no
// trailer; Analyze returns no result and shows nothing more).
struct AnalysisStopped {};

// The billing database's writer for the run, connected and with its staging tables emptied the
// first time the run asks; null when there is none to write to. A database that cannot be used is
// reported once a run (nothing is staged, the report is still written) and, in database mode,
// fails the run.
std::shared_ptr<ediscope::RemittanceStaging> StagingForRun(RunState& run);

// Reads the interchange envelope at the start of the bytes, writes its blocks and runs the one
// transaction-set branch that the first ST names.
void RunEnvelope(AnalysisRun& run);

// The 835 branch from the segment after ST (reader positioned after it) to the end of the data.
void Run835(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view firstSegment);

// The report-only branches read past SE to the end of the data: every segment from the one
// after ST is split and handed over, and the envelope's segments tell whether the file ended
// where it should.
template <class SegmentHandler>
void ReadToEnd(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view segment,
               SegmentHandler&& handle) {
    const char separator = run.state.ElementSeparator;
    const char terminator = run.state.SegmentTerminator;
    modUtilities::ElementArray elements;
    do {
        elements.Split(segment, separator);
        run.ends.See(elements.Id());
        handle(elements);
        segment = reader.Next(terminator);
    } while (!segment.empty());
    run.cutShort = run.ends.CutShortNotice();
}

// The 277 claim status account; payerVariant: the state Medicaid payer's form of the names.
void Run277(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view firstSegment, bool payerVariant);

// The 278 services review: fills Current278, writes its report section, result "278".
void Run278(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view firstSegment);

// The 837 check against the run's rule set, from the file's first byte to the end of the data.
void Run837(AnalysisRun& run);

// The 997, 824 and 864 acknowledgments, chosen by run.transactionSet.
void RunAcknowledgment(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view firstSegment);

// The payer reports that are no X12, by the format's name; any other name writes nothing.
void RunPayerReport(AnalysisRun& run, const std::string& fileFormat);

}  // namespace modAnalyze::detail
