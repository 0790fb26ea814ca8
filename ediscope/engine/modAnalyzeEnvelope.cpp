// The X12 interchange envelope: delimiters from the fixed-length ISA segment, the ISA, TA1, GS
// and ST report blocks, and the choice of the one branch that reads the rest of the data.
#include "ediscope/engine/AnalysisRun.h"
#include "platform/types/Cp1252.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "platform/types/UserLocale.h"

#include <array>
#include <string>

namespace modAnalyze::detail {

namespace {

using modMain::OutputLine;
using modUtilities::ElementArray;

// Bytes of the ISA segment, the fixed-length start of every interchange.
constexpr std::size_t kIsaLength = 106;

constexpr std::array<std::string_view, 32> kTa105Notes = {
    "No error",
    "The Interchange Control Number in the header and trailer do not match. The value from the header is used in the acknowledgment.",
    "This Standard as noted in the Control Standards Identifier is not supported.",
    "This Version of the controls is not supported",
    "The Segment Terminator is invalid",
    "Invalid Interchange ID Qualifier for sender",
    "Invalid Interchange Sender ID",
    "Invalid Interchange ID Qualifier for receiver",
    "Invalid Interchange Receiver ID",
    "Unknown Interchange Receiver ID",
    "Invalid Authorization Information Qualifier value",
    "Invalid Authorization Information value",
    "Invalid Security Information Qualifier value",
    "Invalid Security Information value",
    "Invalid Interchange Date value",
    "Invalid Interchange Time value",
    "Invalid Interchange Standards Identifier value",
    "Invalid Interchange Version ID value",
    "Invalid Interchange Control Number",
    "Invalid Acknowledgment Requested value",
    "Invalid Test Indicator value",
    "Invalid Number of Included Group value",
    "Invalid control structure",
    "Improper (Premature) end-of-file (Transmission)",
    "Invalid Interchange Content (e.g., invalid GS Segment)",
    "Duplicate Interchange Control Number",
    "Invalid Data Element Separator",
    "Invalid Component Element Separator",
    "Invalid delivery date in Deferred Delivery Request",
    "Invalid delivery time in Deferred Delivery Request",
    "Invalid delivery time Code in Deferred Delivery Request",
    "Invalid grade of Service Code",
};

// "000" to "031"; anything else has no note.
std::string_view ta105Note(std::string_view code) {
    if (code.size() != 3 || code[0] != '0') return {};
    if (code[1] < '0' || code[1] > '3' || code[2] < '0' || code[2] > '9') return {};
    const std::size_t number = static_cast<std::size_t>((code[1] - '0') * 10 + (code[2] - '0'));
    return number < kTa105Notes.size() ? kTa105Notes[number] : std::string_view();
}

void blockHeading(AnalysisRun& run, std::string_view title, std::string_view rawSegment) {
    OutputLine(run.report, title, 1);
    OutputLine(run.report, kSeparatorLine, 3);
    OutputLine(run.report, rawSegment, 3);
    OutputLine(run.report, kSeparatorLine, 1);
}

std::string_view detailLevelName(std::int32_t level) {
    switch (level) {
        case 1: return "Summary";
        case 2: return "Normal";
        case 3: return "All";
        default: return "";
    }
}

// The ISA segment at the start of the bytes, its delimiters made the run's: the file is checked
// to hold an interchange whose ISA has its fixed 106 characters, and CR LF pairs after the
// segments are removed.
std::string readIsa(modUtilities::Bytes& bytes, RunState& state) {
    // The byte after a standard ISA tells whether segments end in a line feed alone (kept: the
    // segment reader skips it) or in CR LF pairs (removed before reading).
    if (bytes.size() <= kIsaLength) {
        throw modUtilities::SubscriptError("Subscript out of range: the file holds " + std::to_string(bytes.size()) +
                                           " bytes, too few for an X12 interchange (an ISA segment of 106 "
                                           "characters and the segments after it)");
    }
    if (bytes[kIsaLength] != '\n') {
        modUtilities::RemoveCRLFFromChars(bytes);
    }
    std::string isa = modUtilities::GetStringFromBytes(bytes, kIsaLength, 0);
    if (isa.size() != kIsaLength) {
        throw modUtilities::SubscriptError("Subscript out of range: the ISA segment is shorter than 106 characters");
    }
    // A standard ISA has the same separator after "ISA" as in front of ISA16; when they differ
    // the segment is not 106 characters long and its delimiters would be taken from elsewhere.
    if (isa[103] != isa[3]) {
        throw AnalysisError("The ISA segment is not 106 characters long: character 104 ('" +
                            qv::cp1252::toUtf8(std::string_view(&isa[103], 1)) +
                            "') is not the element separator that follows \"ISA\" ('" +
                            qv::cp1252::toUtf8(std::string_view(&isa[3], 1)) + "').");
    }
    state.SegmentTerminator = isa[105];
    state.ComponentSeparator = isa[104];
    state.ElementSeparator = isa[103];
    return isa;
}

// The report's heading and its ISA block, of the ISA split into `elements`.
void reportIsa(AnalysisRun& run, std::int32_t detailLevel, const std::string& isa, const ElementArray& elements) {
    OutputLine(run.report, "Analyzing File: ", qv::cp1252::fromUtf8(run.inputPath), 1);
    OutputLine(run.report, "Analyzed Results Saved To: ", qv::cp1252::fromUtf8(run.reportPath), 1);
    OutputLine(run.report, "Detail Level: ", detailLevelName(detailLevel), 1);
    OutputLine(run.report, "", 1);
    blockHeading(run, "ISA Header Information", isa);
    OutputLine(run.report, "Interchange Sender ID: ", elements.At(6), 1);
    OutputLine(run.report, "Interchange Receiver ID: ", elements.At(8), 1);
    const std::string_view interchangeDate = elements.At(9);
    OutputLine(run.report, "Interchange Date: ", interchangeDate, 1);
    // Only checked: an interchange whose date is no date is not read any further.
    if (!qv::locale::parseDate(modUtilities::FormatYYMMDDDate(interchangeDate))) {
        throw AnalysisError("Type mismatch: the interchange date (ISA09) '" + qv::cp1252::toUtf8(interchangeDate) +
                            "' is not a date");
    }
    OutputLine(run.report, "Interchange Time: ", elements.At(10), 1);
    OutputLine(run.report, "Interchange Control Number: ", elements.At(13), 1);
    OutputLine(run.report, "Usage Indicator: ", elements.At(15) == "P" ? "Production" : "Test", 1);
    OutputLine(run.report, "", 1);
}

// The TA1 block of the TA1 segment split into `elements`.
void reportTa1(AnalysisRun& run, std::string_view segment, const ElementArray& elements) {
    blockHeading(run, "TA1 Header Information", segment);
    OutputLine(run.report, "Interchange Control Number: ", elements.At(1), 1);
    OutputLine(run.report, "Interchange Date: ", elements.At(2), 1);
    OutputLine(run.report, "Interchange Time: ", elements.At(3), 1);
    OutputLine(run.report, "Interchange Acknowledgement Code: ", elements.At(4), 1);
    const std::string_view noteCode = elements.At(5);
    std::string note(noteCode);
    note.append(" - ").append(ta105Note(noteCode));
    OutputLine(run.report, "Interchange Note Code: ", note, 1);
    OutputLine(run.report, "", 1);
}

// The GS block of the segment split into `elements`, whatever segment it is; gives the group's
// sender code.
std::string reportGs(AnalysisRun& run, std::string_view segment, const ElementArray& elements) {
    blockHeading(run, "GS Header Information", segment);
    std::string groupSender(elements.At(2));
    OutputLine(run.report, "Application's Sender Code: ", groupSender, 1);
    OutputLine(run.report, "Application's Receiver Code: ", elements.At(3), 1);
    if (elements.Count() >= 6) {
        OutputLine(run.report, "Group Control Number: ", elements.At(6), 1);
    }
    OutputLine(run.report, "", 1);
    return groupSender;
}

// The branch of the run's transaction set reads the rest of the data from the segment after ST.
void runTransactionSet(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view first) {
    const RunState& state = run.state;
    // Only the claim file's check reads the file again from its start.
    if (run.transactionSet != "837") reader.ReleasePassed(run.bytes);
    if (run.transactionSet == "835") {
        Run835(run, reader, first);
    } else if (run.transactionSet == "277" || run.transactionSet == "277TMHP") {
        Run277(run, reader, first, run.transactionSet == "277TMHP");
    } else if (run.transactionSet == "278") {
        Run278(run, reader, first);
    } else if (run.transactionSet == "997" || run.transactionSet == "824" || run.transactionSet == "864") {
        RunAcknowledgment(run, reader, first);
    } else if (run.transactionSet == "837") {
        Run837(run);
    } else {
        // No branch reads the rest; it is still walked to see whether the file ends properly.
        ElementArray elements;
        for (std::string_view rest = first; !rest.empty(); rest = reader.Next(state.SegmentTerminator)) {
            elements.Split(rest, state.ElementSeparator);
            run.ends.See(elements.Id());
        }
        run.cutShort = run.ends.CutShortNotice();
    }
}

}  // namespace

void RunEnvelope(AnalysisRun& run) {
    RunState& state = run.state;
    const std::string isa = readIsa(run.bytes, state);
    const char elementSeparator = state.ElementSeparator;
    const char terminator = state.SegmentTerminator;

    ElementArray elements;
    elements.Split(isa, elementSeparator);
    reportIsa(run, ProgramOptions().OutputDetailLevel, isa, elements);

    modUtilities::SegmentReader reader(run.bytes, kIsaLength);
    std::string_view segment = reader.Next(terminator);
    elements.Split(segment, elementSeparator);
    if (elements.Id() == "TA1") {
        reportTa1(run, segment, elements);
        segment = reader.Next(terminator);
        elements.Split(segment, elementSeparator);
    }

    // Whatever segment is at hand is read as the GS.
    run.ends.See(elements.Id());
    const std::string groupSender = reportGs(run, segment, elements);

    segment = reader.Next(terminator);
    elements.Split(segment, elementSeparator);
    run.ends.See(elements.Id());
    run.transactionSet = std::string(elements.At(1));
    OutputLine(run.report, "Transaction Set: ", run.transactionSet, 1);
    const std::string_view first = reader.Next(terminator);
    if (groupSender == "617591011C21T") {
        run.transactionSet = "277TMHP";
    }
    runTransactionSet(run, reader, first);
}

}  // namespace modAnalyze::detail
