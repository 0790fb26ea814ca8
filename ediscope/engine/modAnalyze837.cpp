// The 837 check: every segment of a claim file, from its ISA on, against the rules of a rule
// set. A failed check is a finding: lines in the report and, in database mode, a row of
// "Claim Response Table" that the main program reads back by claim.
#include "ediscope/engine/AnalysisRun.h"
#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/RuleSets.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/model/Fields.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Cp1252.h"
#include "platform/types/UserLocale.h"

#include <charconv>
#include <ctime>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace modAnalyze::detail {

namespace {

using modMain::OutputLine;
using modUtilities::ElementArray;

constexpr std::string_view kGuideLine =
    "Page numbers refer to the full ANSI 837 Professional implementation guide available at https://x12.org/products";

// Where the guide describes the rule's element; a rule that names no page says nothing of one.
std::string pageText(const Field& rule) {
    return rule.ANSIPage.empty() ? std::string() : " - Page " + rule.ANSIPage;
}

// The findings of the hierarchical loops before a claim's CLM wait under key 0; the CLM hands
// them to its claim.
constexpr std::string_view kClaimKeyStatement =
    "UPDATE \"Claim Response Table\" SET ExportFID = ? WHERE ExportFID = 0";

// A rule's element or component number: blanks around it, an optional sign, digits.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a leading minus but neither a plus sign nor blanks, so both are
    // taken off by hand first: " +3 " becomes 3.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that is no digit, so comparing stop with end rejects
    // "12a" and "1.5" as a whole; a number too large for 64 bits sets error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Converts Windows-1252 text to UTF-8 for the AnalysisError messages; the report lines and
// database rows take the rule texts unconverted.
std::string shownUtf8(std::string_view text) { return qv::cp1252::toUtf8(text); }

// The file's last change in the general date-and-time form; empty when it cannot be read.
std::string fileTimeStamp(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    std::tm local{};
    if (::localtime_r(&status.st_mtime, &local) == nullptr) return {};
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become January 2024.
    const auto date = qv::DateValue::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                               local.tm_min, local.tm_sec);
    return date ? qv::locale::formatDateTime(*date) : std::string();
}

// The valid-values list as the report shows it.
std::string listed(const std::string& validValues) {
    // The stars that end each value become separators, so "A*B*" is shown as "A, B, ".
    std::string list;
    for (const char c : validValues) {
        if (c == '*') list += ", ";
        else list += c;
    }
    return list;
}

// Walks the file once, segment by segment. For each one it first updates the position (loop,
// level, claim key), then tries every rule against the segment. The position lives in members
// because the rules and the finding methods read it, so the order of the steps in Walk matters.
// Findings go to the report and, if there is a writer and saving is on, to the database.
class ClaimCheck {
public:
    // The writer may be null; findings then reach the report alone.
    ClaimCheck(AnalysisRun& run, std::shared_ptr<::Fields> rules, std::shared_ptr<ediscope::RemittanceStaging> writer)
        : run_(run), report_(run.report), rules_(rules->NewEnum()), writer_(std::move(writer)) {
        // Element numbers are parsed once here, not for every segment. An unusable one is kept as
        // nullopt and raises its error in Check.
        for (const auto& rule : rules_) fieldNumbers_.push_back(wholeNumber(rule->ANSIFieldNumber));
    }

    // Resets the envelope tracking and the counters, then runs until the reader returns an empty
    // segment. An exception from a rule leaves this loop at once, so the cut-short notice is then
    // not set.
    void Walk() {
        const char separator = run_.state.ElementSeparator;
        const char terminator = run_.state.SegmentTerminator;
        modUtilities::SegmentReader reader(run_.bytes, 0);
        run_.ends = EnvelopeEnds{};
        segmentNumber_ = 0;
        loopTitle_ = "Header Records";
        subscriberIsPatient_ = false;
        for (std::string_view segment = reader.Next(terminator); !segment.empty(); segment = reader.Next(terminator)) {
            text_.assign(segment);
            e_.Split(text_, separator);
            run_.ends.See(e_.Id());
            // TrackLoop has to run first: ClaimLines tests level_, and Check compares loopId_ and
            // files its findings under claimKey_.
            TrackLoop();
            ClaimLines();
            // A heading is printed when the title changes, so consecutive service lines with the
            // same title share one heading.
            if (loopTitle_ != lastPrintedTitle_) {
                OutputLine(report_, "", 3);
                OutputLine(report_, loopTitle_, 3);
                OutputLine(report_, kSeparatorLine, 3);
                lastPrintedTitle_ = loopTitle_;
            }
            // Pads to four digits by keeping the last four characters: 7 gives "00007" and then
            // "0007". From 10000 on the leading digits drop off, so 12345 is shown as "2345".
            const std::string number = "0000" + std::to_string(segmentNumber_);
            segmentLine_ = number.substr(number.size() - 4) + " " + text_;
            OutputLine(report_, segmentLine_, 3);
            // rules_ and fieldNumbers_ run in parallel; index r must mean the same rule in both.
            for (std::size_t r = 0; r < rules_.size(); ++r) Check(*rules_[r], fieldNumbers_[r]);
            ++segmentNumber_;
        }
        run_.cutShort = run_.ends.CutShortNotice();
    }

private:
    // Moves the position when a segment opens a new loop. A segment that matches no branch leaves
    // everything as it is and so belongs to the loop already open. Key "-1" is for findings
    // outside the claims, "0" for those that wait for a CLM.
    void TrackLoop() {
        const std::string_view id = e_.Id();
        if (id == "ISA" || id == "IEA") {
            claimKey_ = "-1";
            loopTitle_ = "Header Records";
            loopId_ = "0000A";
        } else if (id == "GS") {
            claimKey_ = "-1";
            segmentNumber_ = 0;
            loopId_ = "0000B";
        } else if (id == "ST") {
            claimKey_ = "-1";
            // Numbering restarts with each transaction set: ST is 0001 and the segment after it
            // 0002, because Walk increments after the checks.
            segmentNumber_ = 1;
            loopTitle_ = "Transaction Set Header Records";
            loopId_ = "0000C";
        } else if (id == "SE") {
            claimKey_ = "-1";
            loopTitle_ = "Transaction Set Footer Records";
        } else if (id == "HL") {
            claimKey_ = "0";
            const std::string_view code = e_.At(3);
            if (code == "20") {
                Enter("Loop 2000A - Billing/Pay-To Provider Hierarchical Level", "2000A", 1);
            } else if (code == "22") {
                // Cleared for each new subscriber, so that the answer of the previous one cannot
                // carry over if this one has no SBR.
                subscriberIsPatient_ = false;
                Enter("Loop 2000B - Subscriber Hierarchical Level", "2000B", 2);
            } else if (code == "23") {
                Enter("Loop 2000C - Patient Hierarchical Level", "2000C", 3);
            }
        } else if (id == "CLM") {
            Enter("Loop 2300 - Claim Information", "2300", 4);
            ClaimKey();
        } else if (id == "LX") {
            Enter("Loop 2400 - Service Line", "2400", 5);
        } else if (id == "SVD") {
            // The level is passed through unchanged: this loop sits inside the current one, and
            // later NM1 segments are still matched against rules of that level.
            Enter("Loop 2430 - Line Adjudication Information", "2430", level_);
        } else if (id == "LQ") {
            Enter("Loop 2440 - CMN Form Type, Questions and Answers", "2440", level_);
        } else if (id == "SBR" && level_ >= 4) {
            // At level 2 an SBR describes the subscriber itself and opens no loop. From level 4
            // on, after a CLM or LX, it introduces another subscriber.
            Enter("Loop 2320 - Other Subscriber Information", "2320", level_);
        } else if (id == "NM1") {
            const std::string_view entity = e_.Get(1);
            // An NM1 has no fixed loop; its entity code and the current level select it from the
            // rule set. The first matching rule wins, so rule order counts. The level stays, which
            // lets several NM1 loops follow one another under the same parent, and without a match
            // the previous loop remains open.
            for (const auto& rule : rules_) {
                if (!rule->ANSIQualifier.empty() && rule->ANSIQualifier.find(entity) != std::string::npos &&
                    rule->ANSISegment == id && rule->LoopID == level_) {
                    loopTitle_ = "Loop " + rule->ANSILoop + " - " + rule->LoopName;
                    loopId_ = rule->ANSILoop;
                    break;
                }
            }
        }
    }

    void Enter(std::string title, std::string loopId, std::int16_t level) {
        loopTitle_ = std::move(title);
        loopId_ = std::move(loopId);
        level_ = level;
    }

    // The main program writes the claim's number before the first "-" of CLM01.
    void ClaimKey() {
        const std::string_view reference = e_.Get(1);
        const std::size_t dash = reference.find('-');
        if (reference.empty() || dash == std::string_view::npos) {
            claimKey_ = "0";
            return;
        }
        // "1234-5" gives the key "1234". A reference that starts with the dash has no number
        // before it and is filed under "-1".
        claimKey_ = dash == 0 ? std::string("-1") : std::string(reference.substr(0, dash));
        // Runs before the CLM's own checks, so the rows waiting under 0 are moved first and the
        // claim's later findings are written directly with its key. A failed update is flagged and
        // the analysis goes on.
        if (writer_ && ProgramOptions().SaveResultsToDatabase && !writer_->ExecuteSQL(kClaimKeyStatement, claimKey_)) {
            run_.state.StagingFailed = true;
        }
    }

    // Prints one line naming whose claim is being checked. It depends on segment order: SBR sets
    // the flag that the subscriber's NM1 reads, and that NM1 stores the ID which the patient's
    // line shows later.
    void ClaimLines() {
        const std::string_view id = e_.Id();
        if (id == "SBR" && level_ == 2) {
            subscriberIsPatient_ = e_.At(2) == "18";
        } else if (id == "NM1" && level_ == 2 && e_.Get(1) == "IL") {
            subscriberId_.assign(e_.At(9));
            if (subscriberIsPatient_) {
                OutputLine(report_, "Checking Claim For ", std::string(e_.At(3)) + ", " + std::string(e_.At(4)) + " - " + subscriberId_, 1);
            } else {
                // The subscriber is not the patient here, so just the ID is shown; the name
                // follows with the NM1 of the patient loop.
                OutputLine(report_, "Checking Claim For ", "Insured ID - " + subscriberId_, 1);
            }
        } else if (id == "NM1" && level_ == 3 && e_.Get(1) == "QC") {
            OutputLine(report_, "Checking Claim For ", std::string(e_.At(3)) + ", " + std::string(e_.At(4)) + " - " + subscriberId_, 1);
        }
    }

    // The element a rule names; a negative number is a fault of the rule set.
    std::size_t Position(const Field& rule, std::int64_t fieldNumber) const {
        if (fieldNumber < 0) {
            throw AnalysisError("Subscript out of range: the rule for " + shownUtf8(rule.IndustryFieldName) +
                                " names element " + shownUtf8(rule.ANSIFieldNumber));
        }
        return static_cast<std::size_t>(fieldNumber);
    }

    // Components count from 1 and callers index with number - 1, so 0 or less must be refused
    // here, or the unsigned subtraction would wrap around.
    std::size_t Component(const Field& rule) const {
        const std::optional<std::int64_t> number = wholeNumber(rule.ANSISubFieldNumber);
        if (!number || *number < 1) {
            throw AnalysisError("Type mismatch: the rule for " + shownUtf8(rule.IndustryFieldName) +
                                " names component '" + shownUtf8(rule.ANSISubFieldNumber) + "'");
        }
        return static_cast<std::size_t>(*number);
    }

    // Applies one rule to the current segment: first whether it fits, then the valid values, then
    // presence and length if the field is required. One rule can yield two findings for the same
    // element, an invalid value and an invalid length.
    void Check(const Field& rule, const std::optional<std::int64_t>& fieldNumber) {
        // Tested before the fit, so a rule without a usable element number ends the analysis at
        // the first segment, even if that segment has nothing to do with the rule.
        if (!fieldNumber) {
            throw AnalysisError("Type mismatch: the rule for " + shownUtf8(rule.IndustryFieldName) +
                                " has the element number '" + shownUtf8(rule.ANSIFieldNumber) + "'");
        }
        const std::string_view id = e_.Id();
        const std::string_view qualifier = rule.ANSIQualifier.empty() ? std::string_view() : e_.Get(1);
        // The qualifier is searched for inside the rule's text, so one rule can list several. If
        // the rule has none, or the segment's first element is empty, the segment name decides.
        const bool fits = rule.ANSISegment == id &&
                          (qualifier.empty() || rule.ANSIQualifier.find(qualifier) != std::string::npos);
        if (!fits || rule.ANSILoop != loopId_) return;

        if (!rule.ValidValues.empty()) {
            const std::size_t n = Position(rule, *fieldNumber);
            // An empty element is not an invalid value; whether it may be empty is settled by the
            // required check below.
            if (n < e_.Count() && !e_.Get(n).empty()) {
                const std::string_view element = e_.Get(n);
                std::string value(element);
                if (!rule.ANSISubFieldNumber.empty()) {
                    const std::size_t component = Component(rule);
                    std::vector<std::string> components;
                    // The count test guards the index. With ":" as separator, component 2 of
                    // "HC:99213" is "99213".
                    if (modUtilities::GetComponentArray(value, run_.state.ComponentSeparator, components) >= component) {
                        value = components[component - 1];
                    }
                }
                if (id == "ISA") {
                    // ISA elements have fixed widths and are padded with blanks, which would
                    // defeat the comparison. For "  ZZ " first is 2 and the last non-blank 3, so
                    // two characters remain; an all-blank value becomes empty.
                    const std::size_t first = value.find_first_not_of(' ');
                    value = first == std::string::npos ? std::string() : value.substr(first, value.find_last_not_of(' ') - first + 1);
                }
                // Stars on both sides force a match of the whole value: "A" is sought as "*A*" and
                // not found in "*A1*B2*". This needs a star after the last value of the list too.
                if (("*" + rule.ValidValues).find("*" + value + "*") == std::string::npos) {
                    InvalidValue(rule, element);
                }
            }
        }

        if (!rule.FieldRequired) return;
        const std::size_t n = Position(rule, *fieldNumber);
        // The segment ends before the element, so there is no content to quote and the short
        // one-line finding is used.
        if (n > e_.Count()) {
            Missing(rule);
            return;
        }
        const std::string_view element = e_.Get(n);
        if (!rule.ANSISubFieldNumber.empty()) {
            const std::size_t component = Component(rule);
            std::vector<std::string> components;
            const char separator = run_.state.ComponentSeparator;
            const std::size_t count = modUtilities::GetComponentArray(std::string(element), separator, components);
            // The count is tested first, so that components is not indexed past its end. The
            // return below means that length limits are not applied to components.
            if (count < component || components[component - 1].empty()) MissingData(rule);
            return;
        }
        if (element.empty()) {
            MissingData(rule);
        } else if (rule.MinLength >= 1 &&
                   (element.size() < static_cast<std::size_t>(rule.MinLength) ||
                    static_cast<std::int64_t>(element.size()) > rule.MaxLength)) {
            InvalidLength(rule, element);
        }
    }

    // At detail level 3 Walk has already printed the loop title and the segment, so repeating them
    // before each finding would be redundant.
    void Heading() {
        if (ProgramOptions().OutputDetailLevel == 3) return;
        OutputLine(report_, loopTitle_, 1);
        OutputLine(report_, segmentLine_, 1);
    }

    void Location(const Field& rule) {
        OutputLine(report_, "         QUORVIA LOCATION: ", rule.QuorviaScreen + " - " + rule.QuorviaFieldName, 1);
        OutputLine(report_, "         ANSI INFO: ",
                   rule.IndustryFieldName + " - " + rule.ANSISegment + " " + rule.ANSIFieldNumber + pageText(rule), 1);
    }

    // Stores a finding under the current claim key, with a location such as "2300-CLM-1". A failed
    // write sets StagingFailed and does not stop the checks, so the report is still completed.
    void Row(const Field& rule, std::string_view value, const std::string& text) {
        if (!writer_ || !ProgramOptions().SaveResultsToDatabase) return;
        const std::string location = rule.ANSILoop + "-" + rule.ANSISegment + "-" + rule.ANSIFieldNumber;
        if (!writer_->WriteToDB(claimKey_, "", rule.IndustryFieldName, std::string(value), text, location)) {
            run_.state.StagingFailed = true;
        }
    }

    void InvalidValue(const Field& rule, std::string_view element) {
        Heading();
        OutputLine(report_, "     INVALID VALUE: '", std::string(element) + "'", 1);
        Location(rule);
        OutputLine(report_, "         VALID VALUES: ", listed(rule.ValidValues), 1);
        OutputLine(report_, "", 1);
        // The row gets the whole element, as the report does, even when a single component of it
        // failed.
        Row(rule, element,
            "Invalid Data on " + rule.QuorviaScreen + " - " + rule.QuorviaFieldName + "\r\nValid Values Include: " +
                listed(rule.ValidValues));
    }

    void Missing(const Field& rule) {
        OutputLine(report_, "     MISSING: ",
                   rule.IndustryFieldName + " - " + rule.QuorviaScreen + " - " + rule.QuorviaFieldName + " - " +
                       rule.ANSISegment + " " + rule.ANSIFieldNumber + pageText(rule),
                   1);
        // There is no element text to store, so the value column says "Blank".
        Row(rule, "Blank", "Missing Data in field: " + rule.QuorviaScreen + " - " + rule.QuorviaFieldName);
    }

    // For an element that is empty, or whose required component is absent or empty. Unlike
    // Missing, it shows the segment and, if the rule has them, the permitted values.
    void MissingData(const Field& rule) {
        Heading();
        OutputLine(report_, "     MISSING DATA:", 1);
        Location(rule);
        std::string text = "Missing Data in field: " + rule.QuorviaScreen + " - " + rule.QuorviaFieldName;
        if (!rule.ValidValues.empty()) {
            OutputLine(report_, "         VALID VALUES: ", listed(rule.ValidValues), 1);
            text += "\r\nValid Values Include: " + listed(rule.ValidValues);
        }
        OutputLine(report_, "", 1);
        Row(rule, "Blank", text);
    }

    void InvalidLength(const Field& rule, std::string_view element) {
        Heading();
        OutputLine(report_, "     INVALID LENGTH: '",
                   std::string(element) + "' CURRENT LENGTH: " + std::to_string(element.size()), 1);
        Location(rule);
        OutputLine(report_, "         MIN LENGTH: ",
                   std::to_string(rule.MinLength) + " MAX LENGTH:" + std::to_string(rule.MaxLength), 1);
        OutputLine(report_, "", 1);
        Row(rule, element, "Invalid Length Data on " + rule.QuorviaScreen + " - " + rule.QuorviaFieldName);
    }

    AnalysisRun& run_;
    ediscope::ReportFile& report_;
    std::vector<std::shared_ptr<Field>> rules_;
    // Parsed ANSIFieldNumber of the rule at the same index in rules_; nullopt if it is not a whole
    // number.
    std::vector<std::optional<std::int64_t>> fieldNumbers_;
    std::shared_ptr<ediscope::RemittanceStaging> writer_;
    ElementArray e_;
    std::string text_;
    std::string segmentLine_;
    // Compared with a rule's ANSILoop to decide whether the rule applies at this point; kept apart
    // from the title, which is for display and rule output.
    std::string loopId_;
    std::string loopTitle_ = "Header Records";
    std::string lastPrintedTitle_;
    // Depth in the hierarchy: 1 billing provider, 2 subscriber, 3 patient, 4 claim, 5 service
    // line; 0 until the first of these is opened. NM1 rules are matched on it through LoopID.
    std::int16_t level_ = 0;
    std::string claimKey_;
    std::int32_t segmentNumber_ = 0;
    bool subscriberIsPatient_ = false;
    // Kept beyond the subscriber's loop, because the patient's line prints it with the patient's
    // name.
    std::string subscriberId_;
};

// Shown with the program's title: the analysis ends here, and a batch run fails.
[[noreturn]] void noRuleFile(const std::filesystem::path& path) {
    qv::Message message;
    message.text = "The specification file '" + path.string() + "' could not be found.  Ending analysis.";
    message.caption = ediscope::ProgramTitle();
    qv::messages().show(message);
    throw AnalysisStopped{};
}

}  // namespace

// Writes the report's preamble, settles on a rule file, loads it and runs ClaimCheck over the
// file. With saving on, the findings are enclosed by BeginFindings and EndFindings, whichever way
// the walk ends.
void Run837(AnalysisRun& run) {
    ediscope::ReportFile& report = run.report;
    OutputLine(report, "", 1);
    OutputLine(report, kSeparatorLine, 1);
    OutputLine(report, kGuideLine, 1);
    OutputLine(report, kSeparatorLine, 1);
    OutputLine(report, "", 1);

    // A requested set without its file, or with a name that could reach outside the rules
    // folder, falls back to the generic set.
    // From the window no rule set is passed: the user picks one.
    const std::string ruleSetName = run.ruleSetName.empty() ? ediscope::ChooseRuleSet() : run.ruleSetName;
    std::string fileName(ediscope::kGenericRuleFileName);
    std::optional<std::filesystem::path> path;
    if (!ruleSetName.empty()) {
        const std::string requested = ediscope::RuleFileName(ruleSetName);
        OutputLine(report, "Rule set requested: ", requested, 1);
        // fileName changes only if the requested file was found, so the report names both the
        // request and the file really used.
        if ((path = ediscope::RuleFileInFolder(requested))) fileName = requested;
    }
    if (!path) path = ediscope::RuleFileInFolder(fileName);
    // noRuleFile does not return, so path can be dereferenced from here on.
    if (!path) noRuleFile(ediscope::RulesFolder() / fileName);

    OutputLine(report, "Rule set used during analysis: ", fileName, 1);
    OutputLine(report, "Rule set time stamp: ", fileTimeStamp(*path), 1);
    const std::shared_ptr<ediscope::RemittanceStaging> reader = ediscope::remittanceStaging();
    // Needed even with saving off, because the rule file is read through the same staging object.
    if (!reader) throw AnalysisError("The rule files cannot be read: no billing-database writer is installed.");
    const std::shared_ptr<::Fields> rules = reader->ReadFormat(path->string());

    OutputLine(report, "", 1);
    OutputLine(report, kSeparatorLine, 1);
    OutputLine(report, kSeparatorLine, 1);
    OutputLine(report, "Results", 1);
    OutputLine(report, kSeparatorLine, 1);
    OutputLine(report, kSeparatorLine, 1);

    std::shared_ptr<ediscope::RemittanceStaging> writer =
        ProgramOptions().SaveResultsToDatabase ? StagingForRun(run.state) : std::shared_ptr<ediscope::RemittanceStaging>();
    // One transaction for the file's findings: a disk sync per finding made a file with
    // thousands of them take many seconds.
    if (writer && !writer->BeginFindings()) run.state.StagingFailed = true;
    const auto endFindings = [&writer, &run] {
        if (writer && !writer->EndFindings()) run.state.StagingFailed = true;
    };
    ClaimCheck check(run, rules, writer);
    try {
        check.Walk();
    } catch (...) {
        // What the check found before it stopped is kept, as it was when each finding was
        // stored on its own.
        endFindings();
        // Rethrown after the findings are closed, so the caller still learns that the analysis
        // failed.
        throw;
    }
    endFindings();
}

}  // namespace modAnalyze::detail
