// The payer reports that are no X12 interchange: the Florida Blue Cross Blue Shield message
// file, Availity's pipe-delimited batch report and United HealthCare's fixed-column reject
// report. Each is turned into report lines only.
#include "ediscope/engine/AnalysisRun.h"
#include "ediscope/engine/modMain.h"
#include "platform/types/Cp1252.h"

#include <array>
#include <string>

namespace modAnalyze::detail {

namespace {

using modMain::OutputElement;
using modMain::OutputLine;
using modUtilities::ElementArray;

// One column range of a fixed-position record. The offset counts from the start of the record, not
// of the file, so that one table can serve repeated records.
struct Field {
    std::size_t offset;
    std::size_t length;
    std::string_view label;
    // Set only on fields 11 bytes long: fixedField puts the decimal point after the ninth
    // character, which leaves two for the cents.
    bool amount = false;
};

// The ranges leave no gap: each offset is the offset before it plus its length, and the last one,
// 213 + 137, ends at 350, the value of kRejectHeaderLength. The order of the rows is the order of
// the report lines.
constexpr std::array<Field, 25> kRejectHeader = {{
    {0, 16, "SUBMITTER ID: "},
    {16, 6, "PROCESS DATE: "},
    {22, 8, "PROCESS TIME: "},
    {30, 6, "RECEIVE DATE: "},
    {36, 5, "CARRIER NUMBER: "},
    {41, 16, "SUBMITTER CODE: "},
    {57, 6, "SUBMISSION NUMBER: "},
    {63, 8, "SUBMITTER CREATE DATE: "},
    {71, 8, "SUBMITTED TIME: "},
    {79, 4, "TEST/PROD INDICATOR: "},
    {83, 3, "RECORD SEQUENCE NUMBER: "},
    {86, 2, "REGION INDICATOR: "},
    {88, 1, "EMC MEDIUM: "},
    {89, 11, "CHARGES SUBMITTED: $", true},
    {100, 9, "CLAIMS SUBMITTED: "},
    {109, 11, "CHARGES ACCEPTED: $", true},
    {120, 9, "CLAIMS ACCEPTED: "},
    {129, 11, "CHARGES REJECTED: $", true},
    {140, 9, "CLAIMS REJECTED: "},
    {149, 40, "EMC CONTACT: "},
    {189, 10, "EMC CONTACT PHONE NUMBER: "},
    {199, 5, "EMC NATIONAL VERSION CODE: "},
    {204, 1, "INPUT TYPE INDICATOR: "},
    {205, 8, "DATE OF RECEIPT: "},
    {213, 137, "FILLER : "},
}};

// Offsets here start again at 0 for each reject record. They also join without a gap, up to 159 +
// 35 = 194, which must stay equal to kRejectRecordLength.
constexpr std::array<Field, 18> kRejectRecord = {{
    {0, 12, "  INSURED ID NUMBER: "},
    {12, 17, "  PATIENT CONTROL NUMBER: "},
    {29, 17, "  LINE ITEM CONTROL NUMBER: "},
    {46, 15, "  EMC PROVIDER ID: "},
    {61, 4, "  BATCH NUMBER: "},
    {65, 6, "  BATCH ID: "},
    {71, 15, "  PROVIDER NUMBER: "},
    {86, 6, "  SEQUENCE NUMBER: "},
    {92, 3, "  LINE NUMBER: "},
    {95, 6, "  CLAIM ID NUMBER: "},
    {101, 2, "  SERVICE LINE SEQUENCE NO: "},
    {103, 3, "  RECORD ID: "},
    {106, 7, "  EDIT MESSAGE CODE: "},
    {113, 8, "  SERVICE FROM DT: "},
    {121, 8, "  SERVICE TO DT: "},
    {129, 15, "  INPUT FIELD: "},
    {144, 15, "  COMPUTED FIELD: "},
    {159, 35, "  ERROR MESSAGE: "},
}};

constexpr std::size_t kRejectHeaderLength = 350;
// Also the distance from one record to the next, as no separator is skipped between them.
constexpr std::size_t kRejectRecordLength = 194;
constexpr std::size_t kRejectRecords = 20;

// Both paths are converted from UTF-8 to code page 1252 before they go into the report. Like the
// other lines of these three reports they have level 1, so detail level 1 already shows
// everything.
void pathLines(AnalysisRun& run) {
    OutputLine(run.report, "Analyzing File: ", qv::cp1252::fromUtf8(run.inputPath), 1);
    OutputLine(run.report, "Analyzed Results Saved To: ", qv::cp1252::fromUtf8(run.reportPath), 1);
    OutputLine(run.report, "", 1);
}

// The text is copied without being parsed. An empty file needs its own case, because size() - 1 on
// an unsigned zero would wrap round to a huge length.
void messageFile(AnalysisRun& run) {
    OutputLine(run.report, "System Messages", 1);
    OutputLine(run.report, "", 1);
    // The file's last byte (as a rule its closing line feed) is left out.
    const std::size_t length = run.bytes.empty() ? 0 : run.bytes.size() - 1;
    OutputLine(run.report, modUtilities::GetTextFromBytes(run.bytes, length, 0), 1);
}

// The text cut to the width or padded with blanks to it.
std::string column(std::string_view text, std::size_t width) {
    // Taking a substring from position 0 stops at the end of a shorter text, so the resize only
    // ever adds blanks: a 5-character name in a width of 25 gets 20 of them.
    std::string cell(text.substr(0, width));
    cell.resize(width, ' ');
    return cell;
}

// Each record is handled by its first field and written at once, in file order. A record of
// another type is passed over without a message.
void batchReport(AnalysisRun& run) {
    ediscope::ReportFile& report = run.report;
    pathLines(run);
    OutputLine(report, "Header Record Information", 1);
    OutputLine(report, kSeparatorLine, 1);
    run.state.ElementSeparator = '|';
    modUtilities::SegmentReader reader(run.bytes, 0);
    ElementArray e;
    // The first empty record that Next returns ends the loop, and nothing after it is read.
    for (std::string_view record = reader.Next('\n'); !record.empty(); record = reader.Next('\n')) {
        e.Split(record, '|');
        const std::string_view type = e.Id();
        if (type == "1") {
            std::string received(e.At(1));
            received.append(" ").append(e.At(2));
            OutputLine(report, "Date and Time Received: ", received, 1);
            // OutputElement leaves out the whole line, label included, when the record has no such
            // field; OutputLine above prints its label in any case.
            OutputElement(report, "Sender ID: ", e, 3, "General", 1);
            OutputElement(report, "File Control #: ", e, 4, "General", 1);
            OutputElement(report, "Availity Claim Batch ID: ", e, 5, "General", 1);
            OutputElement(report, "Total # Claims Received: ", e, 6, "General", 1);
            OutputElement(report, "Total # Claims Rejected: ", e, 7, "General", 1);
            OutputLine(report, kSeparatorLine, 1);
            OutputLine(report, "", 1);
        } else if (type == "2") {
            OutputElement(report, " Payer: ", e, 1, "General", 1);
            OutputLine(report, " ", kSeparatorLine, 1);
        } else if (type == "3") {
            // The widths 25 and 15 match the heading printed below, where "Claim ID" starts 25
            // characters after "Patient Name" and "Claim Amount" 15 after that. Change both
            // together.
            const std::string claim = "  " + column(e.At(1), 25) + column(e.At(4), 15) + std::string(e.At(5));
            OutputLine(report, "", 1);
            OutputLine(report, "  Patient Name             Claim ID       Claim Amount", 1);
            OutputLine(report, claim, 1);
            OutputLine(report, "  ", kSeparatorLine, 1);
        } else if (type == "3e") {
            // An error line is tied to its claim only by following it in the file. It shows fields
            // 5, 7 and 4 in that order.
            std::string error("    ");
            error.append(e.At(5)).append(" - ").append(e.At(7)).append(" - ").append(e.At(4));
            OutputLine(report, error, 1);
        }
    }
}

// The base is where the record starts. The error message of the second reject record is read at
// 350 + 194 + 159 = 703.
void fixedField(ediscope::ReportFile& report, const modUtilities::Bytes& bytes, const Field& field, std::size_t base) {
    const std::string text = modUtilities::GetStringFromBytes(bytes, field.length, base + field.offset);
    // Empty text takes the plain branch, since substr(9) on it would throw. "00000123456" is shown
    // as "000001234.56", with its leading zeros kept.
    if (field.amount && !text.empty()) {
        // Cents without a decimal point.
        OutputLine(report, field.label, text.substr(0, 9) + "." + text.substr(9), 1);
    } else {
        OutputLine(report, field.label, text, 1);
    }
}

void rejectReport(AnalysisRun& run) {
    pathLines(run);
    for (const Field& field : kRejectHeader) fixedField(run.report, run.bytes, field, 0);
    OutputLine(run.report, "", 1);
    OutputLine(run.report, "Error Details", 1);
    // The count is fixed and is not taken from the header or the file's size. Records start at
    // 350, 544 and so on, the last at 350 + 194 * 19 = 4036.
    for (std::size_t record = 0; record < kRejectRecords; ++record) {
        OutputLine(run.report, "", 1);
        for (const Field& field : kRejectRecord) {
            fixedField(run.report, run.bytes, field, kRejectHeaderLength + kRejectRecordLength * record);
        }
    }
}

}  // namespace

// The format name is compared whole and with its letter case. Any other name returns with nothing
// written and no error.
void RunPayerReport(AnalysisRun& run, const std::string& fileFormat) {
    if (fileFormat == "FLBCBS") {
        messageFile(run);
    } else if (fileFormat == "Availity EBR Raw Data File") {
        batchReport(run);
    } else if (fileFormat == "United HealthCare Medicare Part B and DMEPOS Electronic Claim Reject Report") {
        rejectReport(run);
    }
}

}  // namespace modAnalyze::detail
