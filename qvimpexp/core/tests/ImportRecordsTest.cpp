/*
 * Runs ImportRecords over small formats and input files written to a temporary folder, and checks
 * which values reach the handler, which rows are noted as problems and which error ends the run.
 * RecordingHandler sits at the receiving end: it logs each call in order and steers the run
 * through scripted answers or by refusing the text "bad". The case table mostly draws on four
 * shared formats, one for each layout, so a change to one of them shifts the expected values of
 * many cases. A case must queue exactly as many answers as the run takes, because leftovers fail
 * it. Cancelling has its own test, since it needs a progress object.
 */
#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/ImportRecords.h"

#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using impexp::test::kFormatTitle;

// Records "name=value" per handed field; answers by field name and value ("name=value").
class RecordingHandler : public FieldHandler {
public:
    // The key holds the value as well as the name, so an answer can aim at one record: "Key=k1"
    // mapped to SkipTable leaves the record with k2 untouched.
    std::map<std::string, FieldAnswer> answers;
    std::vector<std::string> handed;
    FieldAnswer ProcessField(const Field& field, const std::string& value) override {
        const std::string entry = field.FieldName + "=" + value;
        // Logged before the refusal below, so a refused value still shows up in the expected list,
        // as "Last=bad" does.
        handed.push_back(entry);
        if (value == "bad") throw ValueError(field.FieldName, value, "is refused");
        const auto found = answers.find(entry);
        return found == answers.end() ? FieldAnswer::Continue : found->second;
    }
    void ProcessNsfField(const Field& field, const std::string& line) override {
        // The "@" tells a whole line handed for a field from a cut value, which is logged with
        // "=".
        handed.push_back(field.FieldName + "@" + line);
        // Matches anywhere in the line, not the whole value as ProcessField does, because the line
        // still carries its record type: "AA0bad" has to trip it.
        if (line.find("bad") != std::string::npos) throw ValueError(field.FieldName, line, "is refused");
    }
};

struct RecordsCase {
    // The test body does not read this, and the suite passes no name generator, so gtest tells the
    // cases apart by index.
    const char* name;
    std::string format;
    std::string file;
    std::map<std::string, FieldAnswer> answers;
    // Used up in order, one for each question about an undefined record type.
    std::vector<qv::MessageAnswer> questionAnswers;
    std::vector<std::string> handed;
    // Counts what was shown, questions included, so a case with one queued Yes expects 1 here. Row
    // problems are collected without a message.
    std::size_t messages;
    int error;   // 0: none
    // Has a default so that cases without noted rows can leave it out. The texts are compared in
    // the order the run noted them.
    std::vector<std::string> problems = {};
};

class ImportRecordsRun : public ::testing::TestWithParam<RecordsCase> {};

TEST_P(ImportRecordsRun, HandsOverTheFieldsTheLayoutCuts) {
    const RecordsCase& c = GetParam();
    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    auto& recorder = recording.recorder;
    for (qv::MessageAnswer answer : c.questionAnswers) recorder->queueAnswer(answer);
    ImportFormat format;
    format.ReadFormat(folder.write("f.qvi", c.format));
    ImportFile file(folder.write("in.txt", c.file));
    RecordingHandler handler;
    handler.answers = c.answers;
    int error = 0;
    ImportRecords records(format, file, handler);
    // Only Run is inside the try. An exception from reading the format or opening the input fails
    // the test instead of being compared with the expected number, so the error cases have to
    // arise during the run itself.
    try {
        records.Run();
    } catch (const ImportError& e) {
        error = e.Number();
    }
    EXPECT_EQ(error, c.error);
    std::vector<std::string> problems;
    for (const RowProblem& problem : records.Problems()) problems.push_back(problem.Text());
    EXPECT_EQ(problems, c.problems);
    // Every record read is handed over whole or named.
    if (error == 0) {
        // A record given up through SkipRecord leaves no problem text, so it has to count as
        // imported for this sum to hold. An NSF run that stops at a refused line must not count
        // the lines after it as read. The cast keeps the comparison between signed numbers.
        EXPECT_EQ(records.RowsRead(), records.RowsImported() + static_cast<std::int64_t>(problems.size()));
    }
    EXPECT_EQ(handler.handed, c.handed);
    EXPECT_EQ(recorder->shown().size(), c.messages);
    // An answer left in the queue means that a question the case expected was never asked.
    EXPECT_EQ(recorder->pendingAnswers(), 0u);
}

// The 3 is the least number of items a record needs, and the 1 makes the run pass over one heading
// line. Rows name their item by position, counted from 1. The row for item 5 is left out when the
// record is shorter: "k1,Smith,c1" hands over no Extra, while "k2,Lee,c2,x,y" gives "Extra=y". The
// row -1 takes no item and hands over an empty value for each record that gets that far.
const std::string kDelimited = "Delimited,{COMMA}\r\n3,1\r\n" + kFormatTitle +
                               "1,,,Key,Patient Table,QvImport_Command,CheckAndSkipIfExists\r\n"
                               "2,,,Last,Patient Table,PatientLastName\r\n"
                               "3,,,Claim,Claim Form Table,ClaimNumber\r\n"
                               "5,,,Extra,Claim Form Table,Notes\r\n"
                               "-1,,,None,Claim Form Table,Notes\r\n";

// Rows are chosen by record type, and the type itself is item 1, so item 2 of "P|Lee|x" is "Lee".
// An item past the end is handed over empty here ("Missing="), where the Delimited layout leaves
// it out. The type 01 in the format is held as the number 1: the input line "1|99214" matches it,
// but "01|99213" does not.
const std::string kRecords = "DelimitedRecords,|\r\n0\r\n" + kFormatTitle +
                             "P,2,,Name,Patient Table,PatientLastName\r\n"
                             "P,9,,Missing,Patient Table,PatientFirstName\r\n"
                             "01,2,,Code,Billing Item Table,CPT\r\n";

const std::string kPrint = "Print Image\r\n2\r\n" + kFormatTitle +
                           "1,3,4,Name,Patient Table,PatientLastName\r\n"
                           "2,1,2,Code,Billing Item Table,CPT\r\n"
                           "0,1,5,Zero,Patient Table,Notes\r\n";

// The first 3 characters of a line are its record type. The start and length given here are not
// applied by the run: both fields receive the full "AA0Smith42".
const std::string kNsf = "NSF,3\r\n" + kFormatTitle + "AA0,4,5,Name,Patient Table,PatientLastName\r\n"
                                                "AA0,9,2,Age,Patient Table,Age\r\n";

// Row numbers in the problem texts count lines of the file, heading and empty lines included. In
// the unclosed quote case, the quote before Ann finds no proper end, so only row 2 is noted and
// rows 3 and 4 are read again as records of their own. The case with a minimum of 50 builds its
// records from commas: 19 commas make 20 items and 44 make 45, both too few, while 49 make exactly
// 50 and pass.
INSTANTIATE_TEST_SUITE_P(Cases, ImportRecordsRun, ::testing::Values(
    RecordsCase{"delimited skips heading and empty lines, notes short ones, cleans items", kDelimited,
                "K,L,C\r\n k1 ,\"Smith\",c1\r\nshort,line\r\n\r\nk2,Lee,c2,x,y\r\n",
                {}, {},
                {"Key=k1", "Last=Smith", "Claim=c1", "None=", "Key=k2", "Last=Lee", "Claim=c2", "Extra=y", "None="},
                0, 0, {"Row 3: the record has 2 fields where the format needs at least 3."}},
    RecordsCase{"delimited notes a refused value and reads on", kDelimited, "K,L,C\r\nk1,bad,c1\r\nk2,Lee,c2\r\n",
                {}, {}, {"Key=k1", "Last=bad", "Key=k2", "Last=Lee", "Claim=c2", "None="}, 0, 0,
                {"Row 2, field Last: 'bad' is refused."}},
    RecordsCase{"delimited record may go on over lines inside quotes", kDelimited,
                "K,L,C\r\nk1,\"Two\r\nlines\",c1\r\nk2,\"open\r\n", {}, {},
                {"Key=k1", "Last=Two\r\nlines", "Claim=c1", "None="}, 0, 0,
                {"Row 4: a quoted field has no closing quote."}},
    RecordsCase{"delimited unclosed quote gives back the lines read past it", kDelimited,
                "K,L,C\r\nk1,\"Ann,c1\nk2,Bob,c2\nk3,\"Cy\",c3\n", {}, {},
                {"Key=k2", "Last=Bob", "Claim=c2", "None=", "Key=k3", "Last=Cy", "Claim=c3", "None="}, 0, 0,
                {"Row 2: a quoted field has no closing quote."}},
    RecordsCase{"delimited skip state ends with its record", kDelimited,
                "K,L,C\r\nk1,Ann,c1\r\nk2,Bob,c2\r\n",
                {{"Key=k1", FieldAnswer::SkipTable}}, {},
                {"Key=k1", "Claim=c1", "None=", "Key=k2", "Last=Bob", "Claim=c2", "None="}, 0, 0},
    RecordsCase{"delimited claim exists gives up the record", kDelimited,
                "K,L,C\r\nk1,Ann,c1\r\n",
                {{"Key=k1", FieldAnswer::SkipRecord}}, {}, {"Key=k1"}, 0, 0},
    RecordsCase{"delimited quoted comma stays in its item", "Delimited,{COMMA}\r\n2\r\n" + kFormatTitle +
                "1,,,A,Patient Table,X\r\n2,,,B,Patient Table,Y\r\n",
                "\"Lee, Ann\",\"O\"\"Brien\"\r\n", {}, {}, {"A=Lee, Ann", "B=O\"Brien"}, 0, 0},
    RecordsCase{"delimited notes every record of too few items", "Delimited,{COMMA}\r\n50\r\n" + kFormatTitle +
                "1,,,A,Patient Table,X\r\n",
                std::string(19, ',') + "\r\n" + std::string(44, ',') + "\r\n" + std::string(49, ',') + "\r\n",
                {}, {}, {"A="}, 0, 0,
                {"Row 1: the record has 20 fields where the format needs at least 50.",
                 "Row 2: the record has 45 fields where the format needs at least 50."}},
    RecordsCase{"delimited text row fails", "Delimited,{COMMA}\r\n1\r\n" + kFormatTitle + "X,,,A,Patient Table,X\r\n",
                "a\r\n", {}, {}, {}, 0, ImportErrorNumber::TypeMismatch},
    RecordsCase{"delimited heading of an empty file fails", kDelimited, "", {}, {}, {}, 0,
                ImportErrorNumber::InputPastEnd},
    RecordsCase{"records by type, digits held as numbers", kRecords,
                "P|Lee|x\r\n\r\n01|99213\r\n1|99214\r\n",
                {}, {qv::MessageAnswer::Yes},
                {"Name=Lee", "Missing=", "Code=99214"}, 1, 0,
                {"Row 3: the format has no definition for its record type '01'."}},
    RecordsCase{"records: No to an undefined type fails", kRecords, "Q|x\r\nP|Lee\r\n", {},
                {qv::MessageAnswer::No}, {}, 1, ImportErrorNumber::UndefinedRecordType},
    RecordsCase{"records: the line after an undefined type is examined", kRecords, "Q|x\r\nP|Lee\r\n", {},
                {qv::MessageAnswer::Yes}, {"Name=Lee", "Missing="}, 1, 0,
                {"Row 1: the format has no definition for its record type 'Q'."}},
    RecordsCase{"print image claims, short claim gets empty lines", kPrint,
                "abSmith\r\n99\r\nxxJones extra\r\n12\r\nqqLee\r\n",
                {}, {},
                {"Name=Smit", "Code=99", "Zero=", "Name=Jone", "Code=12", "Zero=", "Name=Lee", "Code=", "Zero="},
                0, 0},
    RecordsCase{"print image lines end at lf, crlf and cr alike", kPrint, "abSmith\n99\r\nxxJones\r12\n", {}, {},
                {"Name=Smit", "Code=99", "Zero=", "Name=Jone", "Code=12", "Zero="}, 0, 0},
    RecordsCase{"print image row beyond the claim fails", "Print Image\r\n2\r\n" + kFormatTitle + "3,1,1,A,T,X\r\n",
                "a\r\nb\r\n", {}, {}, {}, 0, 9},
    RecordsCase{"print image start 0 with a length fails", "Print Image\r\n2\r\n" + kFormatTitle + "1,0,1,A,T,X\r\n",
                "a\r\nb\r\n", {}, {}, {}, 0, 5},
    RecordsCase{"print image without lines per claim fails", "Print Image\r\n0\r\n" + kFormatTitle + "1,1,1,A,T,X\r\n",
                "a\r\n", {}, {}, {}, 0, 5},
    RecordsCase{"nsf hands whole lines by type", kNsf, "AA0Smith42\r\nBA0x\r\nAA0Lee\r\n", {},
                {qv::MessageAnswer::Yes},
                {"Name@AA0Smith42", "Age@AA0Smith42", "Name@AA0Lee", "Age@AA0Lee"}, 1, 0,
                {"Row 2: the format has no definition for its record type 'BA0'."}},
    RecordsCase{"nsf stops at the first refused record", kNsf, "AA0bad\r\nAA0Lee\r\n", {}, {}, {"Name@AA0bad"}, 0, 0,
                {"Row 1, field Name: 'AA0bad' is refused."}},
    RecordsCase{"unknown layout imports nothing", "Fixed\r\n1\r\n" + kFormatTitle + "1,1,1,A,T,X\r\n", "a\r\n", {}, {},
                {}, 0, ImportErrorNumber::UnusableFormat}));

TEST(ImportRecordsCancel, CancelStopsTheRunWithItsOwnError) {
    qv::test::TempFolder folder;
    impexp::test::MessageRecording recording;
    auto& recorder = recording.recorder;
    // Has to be set before the run starts, as the test expects the very first progress step to
    // report the cancel.
    recorder->cancelProgressAt(1);
    ImportFormat format;
    format.ReadFormat(folder.write("f.qvi", kNsf));
    ImportFile file(folder.write("in.txt", "AA0Smith42\r\nAA0Lee\r\n"));
    RecordingHandler handler;
    auto progress = qv::messages().beginProgress("Import", true);
    try {
        ImportRecords(format, file, handler).Run(progress.get());
        // A run that returns normally would otherwise skip the check of the error number in the
        // handler below.
        ADD_FAILURE() << "not canceled";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.Number(), ImportErrorNumber::Canceled);
    }
    // The cancel has to be noticed before the first line reaches the handler, not after it.
    EXPECT_TRUE(handler.handed.empty());
}

}  // namespace
