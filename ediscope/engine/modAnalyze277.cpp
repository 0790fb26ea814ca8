// The 277 claim status branch: one labelled line for each trace, reference, date, name and
// status that the file carries, in file order. It writes the report only.
#include "ediscope/engine/AnalysisRun.h"
#include "ediscope/engine/modEOBCodes.h"
#include "ediscope/engine/modMain.h"

#include <string>

namespace modAnalyze::detail {

namespace {

using modMain::OutputElement;
using modMain::OutputLine;
using modUtilities::ElementArray;

// REF01 picks the label and REF02 is the value. A qualifier other than these four returns before
// anything is written, so a REF*EA segment gives one line and a REF with an unlisted qualifier
// leaves no trace in the report.
void reference(ediscope::ReportFile& report, const ElementArray& e) {
    const std::string_view qualifier = e.At(1);
    std::string_view label;
    if (qualifier == "EA") label = "Medical Record Number: ";
    else if (qualifier == "EJ") label = "Patient Account Number: ";
    else if (qualifier == "1K") label = "ICN Number: ";
    else if (qualifier == "55") label = "Claim Sequence Number: ";
    else return;
    OutputLine(report, label, e.At(2), 1);
}

// DTP01 picks the label while the date itself is the third element, DTP03; the second names its
// format and is not looked at here. Other qualifiers return without a line.
void date(ediscope::ReportFile& report, const ElementArray& e) {
    const std::string_view qualifier = e.At(1);
    std::string_view label;
    if (qualifier == "150") label = "Service Date: ";
    else if (qualifier == "435") label = "Admitted Date: ";
    else return;
    OutputLine(report, label, modUtilities::FormatCCYYMMDDDate(e.At(3)), 1);
}

// A person (NM102 of "1") is written from three elements as "LAST, FIRST MIDDLE"; any other entity
// has its whole name in NM103. With payerVariant set the three-part form is used whatever NM102
// says.
void name(ediscope::ReportFile& report, const ElementArray& e, bool payerVariant) {
    if (payerVariant || e.At(2) == "1") {
        std::string text(e.At(3));
        text.append(", ").append(e.At(4)).append(" ").append(e.At(5));
        OutputLine(report, "Name: ", text, 1);
    } else {
        OutputLine(report, "Name: ", e.At(3), 1);
    }
    OutputElement(report, "ID Number: ", e, 9, "General", 1);
}

// A code element with its payer message on the line after it.
void codeWithText(ediscope::ReportFile& report, const ElementArray& e, std::size_t index, std::string_view codeLabel,
                  std::string_view textLabel) {
    // Without the code element neither line is written, so a description does not stand in the
    // report without its code.
    if (!e.Has(index)) return;
    OutputLine(report, codeLabel, e.Get(index), 1);
    OutputLine(report, textLabel, modEOBCodes::GetEOBCodeDesc(e.Get(index)), 1);
}

// Writes the elements in the order of their positions. Three lines share the label "Date: "
// (elements 2, 6 and 8) and two share "Amount: " (4 and 5), so their order is what tells them
// apart in the report and has to be kept.
void status(ediscope::ReportFile& report, const ElementArray& e) {
    codeWithText(report, e, 1, "Status Code: ", "Description: ");
    OutputElement(report, "Date: ", e, 2, "Date", 1);
    OutputElement(report, "Action Code: ", e, 3, "General", 1);
    OutputElement(report, "Amount: ", e, 4, "Currency", 1);
    OutputElement(report, "Amount: ", e, 5, "Currency", 1);
    OutputElement(report, "Date: ", e, 6, "Date", 1);
    OutputElement(report, "Payment Method: ", e, 7, "General", 1);
    OutputElement(report, "Date: ", e, 8, "Date", 1);
    OutputElement(report, "Check Number: ", e, 9, "General", 1);
    // "Desription" is how the report has always spelled these two labels.
    codeWithText(report, e, 10, "Industry Code: ", "Desription: ");
    codeWithText(report, e, 11, "Industry Code: ", "Desription: ");
    OutputElement(report, "Message: ", e, 12, "General", 1);
}

}  // namespace

// ReadToEnd hands over the segments one at a time, and the handler keeps nothing between them: a
// REF or DTP is written the same way whichever level it belongs to. payerVariant changes the name
// lines and nothing else.
void Run277(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view firstSegment, bool payerVariant) {
    ediscope::ReportFile& report = run.report;
    ReadToEnd(run, reader, firstSegment, [&](const ElementArray& e) {
        const std::string_view id = e.Id();
        if (id == "TRN") {
            // The empty line sets each trace and the lines that follow it apart from the ones
            // before.
            OutputLine(report, "", 1);
            OutputLine(report, "Trace Number: ", e.At(2), 1);
        } else if (id == "REF") {
            reference(report, e);
        } else if (id == "DTP") {
            date(report, e);
        } else if (id == "NM1") {
            name(report, e, payerVariant);
        } else if (id == "STC") {
            status(report, e);
        }
    });
}

}  // namespace modAnalyze::detail
