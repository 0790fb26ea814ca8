// The answers to a submission: the 997 functional acknowledgment with its codes spelled out,
// the 824 application advice's errors and notes, and the 864 text message. Report lines only.
#include "ediscope/engine/AnalysisRun.h"
#include "ediscope/engine/modMain.h"
#include "platform/types/Cp1252.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace modAnalyze::detail {

namespace {

using modMain::OutputLine;
using modUtilities::ElementArray;

// The array size is part of the type, so syntaxText takes its upper bound from the table itself.
// Too many texts for the stated size fail to compile, while too few compile and leave empty
// entries at the end.
template <std::size_t N>
using CodeTable = std::array<std::string_view, N>;

// The position is the code: the text for code n stands at index n - 1, in this table and the three
// after it. Inserting or removing an entry shifts the meaning of every later code.
constexpr CodeTable<8> kSegmentErrors = {
    "Unrecognized segment ID",         "Unexpected segment",
    "Mandatory segment missing",       "Loop Occurs Over Maximum Times",
    "Segment Exceeds Maximum Use",     "Segment Not in Defined Transaction Set",
    "Segment Not in Proper Sequence",  "Segment Has Data Element Errors",
};

constexpr CodeTable<10> kElementErrors = {
    "Mandatory data element missing",  "Conditional required data element missing",
    "Too many data elements",          "Data element too short",
    "Data element too long",           "Invalid character in data element",
    "Invalid code value",              "Invalid Date",
    "Invalid Time",                    "Exclusion Condition Violated",
};

// The five empty texts hold the places of codes 16 to 20, so that code 21 lands on the control
// number text. A code in that gap is printed with nothing after the dash.
constexpr CodeTable<25> kTransactionSetErrors = {
    "Transaction Set Not Supported",
    "Transaction Set Trailer Missing",
    "Transaction Set Control Number in Header and Trailer Do Not Match",
    "Number of Included Segments Does Not Match Actual Count",
    "One or More Segments in Error",
    "Missing or Invalid Transaction Set Identifier",
    "Authentication Key Name Unknown",
    "Encryption Key Name Unknown",
    "Requested Not Service(Authentication Or Encrypted)",
    "Unknown Security Recipient",
    "Incorrect Message Length (Encryption Only)",
    "Message Authentication Code Failed",
    "Unknown Security Originator",
    "Syntax Error in Decrypted Text",
    "Security Not Supported",
    "", "", "", "", "",
    "Transaction Set Control Number Not Unique within the Functional Group",
    "S3E Security End Segment Missing for S3S Security Start Segment",
    "S3S Security Start Segment Missing for S3E Security End Segment",
    "S4E Security End Segment Missing for S4S Security Start Segment",
    "S4S Security Start Segment Missing for S4E Security End Segment",
};

// Numbered differently from the transaction set table, so the two can't be shared: code 10 is the
// authentication key text here but the security recipient text there. The empty entries keep
// places 7 to 9 and 19 to 22.
constexpr CodeTable<26> kGroupErrors = {
    "Functional Group Not Supported",
    "Functional Group Version Not Supported",
    "Functional Group Trailer Missing",
    "Group Control Number in the Functional Group Header and Trailer Do Not Agree",
    "Number of Included Transaction Sets Does Not Match Actual Count",
    "Group Control Number Violates Syntax",
    "", "", "",
    "Authentication Key Name Unknown",
    "Encryption Key Name Unknown",
    "Requested Service (Authentication or Encryption) Not Available",
    "Unknown Security Recipient",
    "Unknown Security Originator",
    "Syntax Error in Decrypted Text",
    "Security Not Supported",
    "Incorrect Message Length (Encryption Only)",
    "Message Authentication Code Failed",
    "", "", "", "",
    "S3E Security End Segment Missing for S3S Security Start Segment",
    "S3S Security Start Segment Missing for S3E End Segment",
    "S4E Security End Segment Missing for S4S Security Start Segment",
    "S4S Security Start Segment Missing for S4E Security End Segment",
};

// The comparison is exact, so a lower-case or space-padded code gives "Unknown Code". "P" is known
// only with groupLevel set, which AK9 does and AK5 does not. Unlike syntaxText, an unknown code
// here never stops the analysis.
std::string_view acknowledgmentText(std::string_view code, bool groupLevel) {
    if (code == "A") return "Accepted";
    if (code == "E") return "Accepted But Errors Were Noted";
    if (code == "M") return "Rejected, Message Authentication Code (MAC) Failed";
    if (code == "P" && groupLevel) return "Partially Accepted, At Least Once Transaction Set Was Rejected";
    if (code == "R") return "Rejected";
    if (code == "W") return "Rejected, Assurance Failed Validity Tests";
    if (code == "X") return "Rejected, Content After Decryption Could Not Be Analyzed";
    return "Unknown Code";
}

// A syntax error code is a number; only a whole one within the table has a text. A code that
// is no number at all ends the analysis.
template <std::size_t N>
std::string_view syntaxText(std::string_view code, const CodeTable<N>& table, std::string_view element) {
    std::string_view text = code;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars rejects a leading plus sign, so it is dropped first and "+5" reads as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const char* const end = text.data() + text.size();
    // The fixed format takes no exponent: "1e1" stops at the "e", which leaves stop short of end
    // and counts as not a number. Decimals are read, so "5.0" is the same code as "5".
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // An empty or all-blank code throws as well, so callers must pass a code that is present. The
    // isfinite test is needed because from_chars accepts "inf" and "nan".
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        throw AnalysisError("Type mismatch: the syntax error code (" + std::string(element) + ") '" +
                            qv::cp1252::toUtf8(code) + "' is not a number");
    }
    // The range test comes before the cast below, which would be undefined for a negative or
    // oversized value. With the 8 segment texts, 0, 9 and 2.5 all give an empty text rather than
    // an error.
    if (value < 1 || value > static_cast<double>(N) || value != std::floor(value)) return {};
    return table[static_cast<std::size_t>(value) - 1];
}

template <std::size_t N>
void codeLine(ediscope::ReportFile& report, std::string_view label, std::string_view code, const CodeTable<N>& table,
              std::string_view element) {
    std::string line(code);
    // The text is looked up before anything is written, so a code that throws leaves no
    // half-finished line of its own. A segment code of 8 gives "8 - Segment Has Data Element
    // Errors".
    line.append(" - ").append(syntaxText(code, table, element));
    OutputLine(report, label, line, 1);
}

// Works on one segment at a time and keeps nothing between calls, so the report follows the order
// of the segments in the data. Segments with other IDs add no lines.
void functionalAcknowledgment(ediscope::ReportFile& report, const ElementArray& e) {
    const std::string_view id = e.Id();
    if (id == "AK1") {
        OutputLine(report, "", 1);
        OutputLine(report, "***** The following number matches the group control number sent with the claims *****", 1);
        OutputLine(report, "***** The submission report shows the group control number(s) used for the batch *****", 1);
        OutputLine(report, "", 1);
        OutputLine(report, "Functional Group Control Number: ", e.Get(2), 1);
        OutputLine(report, "", 1);
        // 86 asterisks match the width of the two starred sentences above; a change to their
        // wording needs a new count.
        OutputLine(report, std::string(86, '*'), 1);
        OutputLine(report, "", 1);
    } else if (id == "AK2") {
        OutputLine(report, "  Transaction Set Control Number: ", e.At(2), 1);
        OutputLine(report, "", 1);
    } else if (id == "AK3") {
        OutputLine(report, "   Segment ID Code: ", e.At(1), 1);
        OutputLine(report, "   Submitted File Line Number: ", e.At(2), 1);
        OutputLine(report, "   Loop Identifier Code: ", e.At(3), 1);
        if (e.Has(4)) codeLine(report, "   Segment Syntax Error Code: ", e.Get(4), kSegmentErrors, "AK304");
        OutputLine(report, "", 1);
    } else if (id == "AK4") {
        OutputLine(report, "    Position in Segment: ", e.At(1), 1);
        OutputLine(report, "    Data Element Reference Number: ", e.At(2), 1);
        // No presence test stands in front of this code, unlike AK304 above, so an empty value
        // ends the analysis in syntaxText.
        codeLine(report, "    Data Element Syntax Error Code: ", e.At(3), kElementErrors, "AK403");
        OutputLine(report, "    Current Value: ", e.At(4), 1);
        OutputLine(report, "", 1);
    } else if (id == "AK5") {
        std::string line(e.At(1));
        line.append(" - ").append(acknowledgmentText(e.At(1), false));
        OutputLine(report, "  Transaction Set Acknowledgement Code: ", line, 1);
        // Up to five codes can follow the acknowledgment code. With a Count of 4, k takes 2 and 3,
        // and the codes are named AK502 and AK503 in an error message.
        for (std::size_t k = 2; k <= 6 && k < e.Count(); ++k) {
            codeLine(report, "Transaction Set Syntax Error Code: ", e.At(k), kTransactionSetErrors,
                     "AK50" + std::to_string(k));
        }
        OutputLine(report, "", 1);
    } else if (id == "AK9") {
        std::string line(e.At(1));
        line.append(" - ").append(acknowledgmentText(e.At(1), true));
        OutputLine(report, "Functional Group Acknowledgement Code: ", line, 1);
        OutputLine(report, "", 1);
        OutputLine(report, "Number of Transaction Sets Included: ", e.At(2), 1);
        OutputLine(report, "Number of Received Transaction Sets: ", e.At(3), 1);
        OutputLine(report, "Number of Accepted Transaction Sets: ", e.At(4), 1);
        for (std::size_t k = 5; k <= 9 && k < e.Count(); ++k) {
            // The name is built by appending k, which works only while k is a single digit. The
            // temporary string lives until codeLine returns, so the view passed to it stays valid.
            codeLine(report, "Functional Group Syntax Error Code: ", e.At(k), kGroupErrors, "AK90" + std::to_string(k));
        }
        OutputLine(report, "", 1);
    }
}

void applicationAdvice(ediscope::ReportFile& report, const ElementArray& e) {
    if (e.Id() == "TED") {
        OutputLine(report, "Error: ", e.At(2), 1);
        // The report order differs from the element order: element 5 is printed as the field
        // before element 4 as the line.
        std::string line(e.Get(3));
        line.append("  Field: ").append(e.Get(5)).append("  Line: ").append(e.Get(4));
        OutputLine(report, "Segment: ", line, 1);
    } else if (e.Id() == "NTE") {
        OutputLine(report, "Info: ", e.Get(2), 1);
        OutputLine(report, "", 1);
    }
}

void textMessage(ediscope::ReportFile& report, const ElementArray& e) {
    if (e.Id() == "MSG") {
        OutputLine(report, e.At(1), 1);
    } else if (e.Id() == "MIT") {
        OutputLine(report, "", 1);
        OutputLine(report, "---- New Page ----", 1);
        OutputLine(report, "", 1);
    }
}

}  // namespace

// Expects run.transactionSet to be set already, as RunEnvelope does from the segment it reads as
// ST. The three branches differ only in the function that handles each segment and in the blank
// line that opens an 824.
void RunAcknowledgment(AnalysisRun& run, modUtilities::SegmentReader& reader, std::string_view firstSegment) {
    ediscope::ReportFile& report = run.report;
    if (run.transactionSet == "997") {
        ReadToEnd(run, reader, firstSegment, [&](const ElementArray& e) { functionalAcknowledgment(report, e); });
    } else if (run.transactionSet == "824") {
        OutputLine(report, "", 1);
        ReadToEnd(run, reader, firstSegment, [&](const ElementArray& e) { applicationAdvice(report, e); });
    } else {
        // Takes every value other than 997 and 824. The envelope calls this function for just one
        // more, 864, so another set routed here without its own branch would be read as a text
        // message.
        ReadToEnd(run, reader, firstSegment, [&](const ElementArray& e) { textMessage(report, e); });
    }
}

}  // namespace modAnalyze::detail
