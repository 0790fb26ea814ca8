/*
 * Feeds small format files and hand-built formats to ImportFormat and checks what comes out. The
 * reading tests go through ReadFormat and compare the header values, the Fields added, or the
 * number of the ImportError raised. The command tests build a format in memory with CommandFormat
 * and pass it to RequireUsable through Refusal, which cuts the common frame off the message.
 * Messages are compared word for word, so a change to the wording or to the order of the listed
 * commands shows up here. The last test works on the Fields collection alone.
 */
#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/ImportFormat.h"
#include "qvimpexp/core/RecordCommands.h"

#include "platform/testing/TempFolder.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace {

using impexp::test::kFormatTitle;

struct ReadFormatFixture : ::testing::Test {
    qv::test::TempFolder folder;
    ImportFormat format;
    // Goes through a real file because ReadFormat takes a path. The format member is not reset
    // here, so a second call in one test reads into the same object.
    void Read(const std::string& bytes) { format.ReadFormat(folder.write("format.qvi", bytes)); }
};

TEST_F(ReadFormatFixture, ReadsADelimitedFormatWithCommentsAndShortLines) {
    Read(std::string("Delimited,{COMMA}\r\n10,1\r\n") + kFormatTitle +
         "' the account number\r\n"
         "2,0,0,Last,Patient Table,PatientLastName\r\n"
         "\r\n"
         "-1,,,Group,Patient Table,ContractID,Default,5,,extra\r\n"
         "AB1,12,5,\"Code\",Claim Form Table,ClaimNumber,,,\r\n"
         ",,,Nothing\r\n");
    EXPECT_EQ(format.FormatName, "Delimited");
    EXPECT_EQ(format.Delimiter, ",");
    EXPECT_EQ(format.FieldCount, 10);
    // The first count fills both FieldCount and ClaimLength: the 10 of "10,1" appears in each, and
    // the 1 after it is SkipFirstRow.
    EXPECT_EQ(format.ClaimLength, 10);
    EXPECT_EQ(format.SkipFirstRow, 1);
    Fields& fields = format.GetFields();
    // Six lines follow the title, but the comment and the blank line make no field, which leaves
    // four.
    ASSERT_EQ(fields.Count(), 4);
    const Field& last = fields.Item(1);
    EXPECT_EQ(last.Row, FieldRow(std::int16_t{2}));
    EXPECT_EQ(last.Key, "Last");
    EXPECT_EQ(last.DBTable, "Patient Table");
    EXPECT_EQ(last.DBFieldName, "PatientLastName");
    // The line stops after its sixth item, and the columns it leaves out read as empty text.
    EXPECT_EQ(last.Operation, "");
    EXPECT_EQ(fields.Item(2).Row, FieldRow(std::int16_t{-1}));
    EXPECT_EQ(fields.Item(2).Value, "5");
    // The ninth column is empty on this line and "extra" stands tenth. It must be dropped and not
    // slide into SelectValue.
    EXPECT_EQ(fields.Item(2).SelectValue, "");
    // A row that is a number is held as a 16-bit integer, any other text as a string, and the two
    // kinds are kept apart.
    EXPECT_EQ(fields.Item(3).Row, FieldRow(std::string("AB1")));
    EXPECT_EQ(fields.Item(3).Start, 12);
    EXPECT_EQ(fields.Item(3).Length, 5);
    // Quotes in a field line are part of the text, unlike those around a header item, which are
    // taken off.
    EXPECT_EQ(fields.Item(3).FieldName, "\"Code\"");
    // An empty row becomes the number 0, not an empty string.
    EXPECT_EQ(fields.Item(4).Row, FieldRow(std::int16_t{0}));
    EXPECT_EQ(fields.Item(4).FieldName, "Nothing");
}

// A format edited on two systems: each line ends where it ends, so no field takes in the next line.
TEST_F(ReadFormatFixture, LinesOfMixedEndsAreReadAsTheyShow) {
    Read("Delimited,{COMMA}\n10,1\r\nRow,Start,Length,FieldName,DBTable,DBFieldName,Operation,Value,SelectValue\n"
         "' a comment\r2,0,0,Last,Patient Table,PatientLastName\n3,,,First,Patient Table,PatientFirstName\r\n");
    EXPECT_EQ(format.Delimiter, ",");
    EXPECT_EQ(format.FieldCount, 10);
    EXPECT_EQ(format.SkipFirstRow, 1);
    Fields& fields = format.GetFields();
    ASSERT_EQ(fields.Count(), 2);
    EXPECT_EQ(fields.Item(1).DBFieldName, "PatientLastName");
    EXPECT_EQ(fields.Item(2).DBFieldName, "PatientFirstName");
    EXPECT_EQ(fields.Item(2).FormatLine, 6u);
}

TEST_F(ReadFormatFixture, HeaderItemsMayStandOnTwoLinesAndBeQuoted) {
    Read(std::string("DelimitedRecords\r\n\"{TAB}\"\r\n12\r\n") + kFormatTitle);
    EXPECT_EQ(format.FormatName, "DelimitedRecords");
    EXPECT_EQ(format.Delimiter, "\t");
    EXPECT_EQ(format.FieldCount, 12);
    // The title comes straight after the 12, so there is no second count and the value stays 0.
    EXPECT_EQ(format.SkipFirstRow, 0);
    EXPECT_EQ(format.GetFields().Count(), 0);
}

// These layouts have no delimiter item. What follows the comma in "NSF,3" is therefore already the
// count, where "Delimited,{COMMA}" would have its delimiter.
TEST_F(ReadFormatFixture, PrintImageAndNsfTakeTextAfterTheCommaAsCounts) {
    Read(std::string("NSF,3\r\n") + kFormatTitle + "AA0,4,10,Name,Patient Table,PatientLastName\r\n");
    EXPECT_EQ(format.FormatName, "NSF");
    EXPECT_EQ(format.Delimiter, "");
    EXPECT_EQ(format.FieldCount, 3);
    ASSERT_EQ(format.GetFields().Count(), 1);
    EXPECT_EQ(format.GetFields().Item(1).RowText(), "AA0");
}

TEST_F(ReadFormatFixture, EmptyFileLeavesEverythingEmpty) {
    Read("");
    EXPECT_EQ(format.FormatName, "");
    EXPECT_EQ(format.GetFields().Count(), 0);
}

// ReadFormat adds to the fields already there and does not clear them, so a caller that wants one
// format alone needs a new ImportFormat. The counts are not added up: ClaimLength is 3 after both
// reads.
TEST_F(ReadFormatFixture, ASecondReadAppendsItsFields) {
    const std::string file = std::string("Print Image\r\n3\r\n") + kFormatTitle + "1,1,5,A,Patient Table,PatientLastName\r\n";
    Read(file);
    Read(file);
    EXPECT_EQ(format.GetFields().Count(), 2);
    EXPECT_EQ(format.ClaimLength, 3);
}

struct BadFormatCase {
    const char* name;
    std::string bytes;
    int number;
    // Number of good field lines before the bad one. Fields are added as their lines are read, and
    // an error does not take them back.
    int fieldsKept;
};

// Takes the folder, the format and Read from the fixture and adds just the parameter, hence
// WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test base.
class ReadFormatFailure : public ReadFormatFixture, public ::testing::WithParamInterface<BadFormatCase> {};

TEST_P(ReadFormatFailure, RaisesTheNumberedErrorAndKeepsEarlierFields) {
    try {
        Read(GetParam().bytes);
        FAIL() << "no error";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.Number(), GetParam().number);
    }
    // Checked after the catch because the format outlives the error: with two good lines and then
    // a length of 99999, two fields remain and the failing line adds none.
    EXPECT_EQ(format.GetFields().Count(), GetParam().fieldsKept);
}

const std::string kGood = "1,1,1,A,Patient Table,PatientLastName\r\n";

// Counts, starts and lengths must be plain digits up to 32767: a sign or a letter is a
// TypeMismatch, while 32768 is an Overflow. A Row may be -1, as the delimited format above shows,
// but a Start may not. A header or title that breaks off gives InputPastEnd.
INSTANTIATE_TEST_SUITE_P(Cases, ReadFormatFailure, ::testing::Values(
    BadFormatCase{"ends before the delimiter", "Delimited\r\n", ImportErrorNumber::InputPastEnd, 0},
    BadFormatCase{"ends before the counts", "NSF\r\n", ImportErrorNumber::InputPastEnd, 0},
    BadFormatCase{"ends inside the title", "NSF\r\n3\r\nRow,Start,Length\r\n", ImportErrorNumber::InputPastEnd, 0},
    BadFormatCase{"count with a sign", "NSF\r\n-3\r\n" + std::string(kFormatTitle), ImportErrorNumber::TypeMismatch, 0},
    BadFormatCase{"count above 32767", "NSF\r\n32768\r\n" + std::string(kFormatTitle), ImportErrorNumber::Overflow, 0},
    BadFormatCase{"start of minus one", "NSF\r\n3\r\n" + std::string(kFormatTitle) + kGood + "1,-1,1,B\r\n",
                  ImportErrorNumber::TypeMismatch, 1},
    BadFormatCase{"length with letters", "NSF\r\n3\r\n" + std::string(kFormatTitle) + "1,1,x,B\r\n",
                  ImportErrorNumber::TypeMismatch, 0},
    BadFormatCase{"length above 32767", "NSF\r\n3\r\n" + std::string(kFormatTitle) + kGood + kGood + "1,1,99999,B\r\n",
                  ImportErrorNumber::Overflow, 2},
    BadFormatCase{"row above 32767", "NSF\r\n3\r\n" + std::string(kFormatTitle) + "40000,1,1,B\r\n",
                  ImportErrorNumber::Overflow, 0},
    BadFormatCase{"utf-16", std::string("\xFF\xFEN\0S\0F\0", 8), ImportErrorNumber::UnreadableFile, 0}),
    impexp::test::CaseName());

// A format of the layout whose fields are record commands on the patient table, in this order.
ImportFormat CommandFormat(const std::string& layout, const std::vector<std::string>& operations) {
    ImportFormat format;
    format.FormatName = layout;
    Fields fields;
    for (const std::string& operation : operations) {
        // The database field name QvImport_Command is what makes the field a record command, and
        // the operation names the command. All fields may share the name 'Cmd' because no lookup
        // key is passed.
        fields.Add("Cmd", "Cmd", std::int16_t{1}, 1, 4, "", "Patient Table", "QvImport_Command", operation,
                   "PatientAccountNo", "");
    }
    format.SetFields(std::move(fields));
    return format;
}

// The refusal RequireUsable gives, without its frame; nullopt when it accepts the format.
std::optional<std::string> Refusal(ImportFormat format) {
    try {
        format.RequireUsable("Test");
        return std::nullopt;
    } catch (const ImportError& error) {
        // A non-fatal check, since the fatal GoogleTest macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_EQ(error.Number(), ImportErrorNumber::UnusableFormat);
        std::string text = error.what();
        const std::string head = "The import format 'Test'";
        const std::string tail = "  Nothing was imported.";
        // The frame is cut only if both ends match; otherwise the whole message comes back and the
        // failed comparison shows it. The space after the head stays, which is why the expected
        // texts begin with one: " saves no record: ...".
        if (text.starts_with(head) && text.ends_with(tail)) {
            text = text.substr(head.size(), text.size() - head.size() - tail.size());
        }
        return text;
    }
}

// Expected list for Delimited and DelimitedRecords, in the order the message gives it. It lacks
// EditRecord, which the NSF list has.
const std::string kFieldOperations =
    "StoreTempValue1, AssignDefaults, Ignore, CheckAndSkipIfExists, CheckAndDeleteRecord, "
    "CheckAndAddRecordAndAssignDefaults, CheckAndAddRecord, CheckIfDiffAndAddPatientRecord, "
    "AddToExistingClaimRecordOrSetDefaults, AddClaimRecordAndSetDefaults, CheckIfDiffAndAddClaimRecord, AddRecord or "
    "UpdateRecord.";
const std::string kNsfOperations =
    "StoreTempValue1, Ignore, CheckAndAddRecordAndAssignDefaults, CheckAndAddRecord, AddRecord, UpdateRecord or "
    "EditRecord.";

struct CommandCheckCase {
    const char* name;
    const char* layout;
    std::vector<std::string> operations;
    std::optional<std::string> refusal;  // nullopt: accepted
};

class RecordCommandCheck : public ::testing::TestWithParam<CommandCheckCase> {};

// Each layout knows its own commands by their exact names, and a format must have one that
// writes rows: a save, a claim saved as it is added, or a delete.
TEST_P(RecordCommandCheck, AcceptsOnlyTheLayoutsCommandsAndNeedsOneThatWrites) {
    const CommandCheckCase& c = GetParam();
    EXPECT_EQ(Refusal(CommandFormat(c.layout, c.operations)), c.refusal);
}

// Names are checked before the need for a command that writes: CheckAndDeleteRecord alone in NSF
// is reported as no operation, not as a format that saves nothing. AddRecord passes the name check
// in both layouts but does not count as a save, so a format with AddRecord and no UpdateRecord is
// refused with the second message.
INSTANTIATE_TEST_SUITE_P(
    Formats, RecordCommandCheck,
    ::testing::Values(
        CommandCheckCase{"DelimitedSaves", "Delimited", {"CheckAndAddRecord", "UpdateRecord"}, std::nullopt},
        CommandCheckCase{"DelimitedRecordsOnlyDeletes", "DelimitedRecords", {"CheckAndDeleteRecord"}, std::nullopt},
        CommandCheckCase{"PrintImageSavesEachClaimAsItIsAdded", "Print Image", {"AddClaimRecordAndSetDefaults"},
                         std::nullopt},
        CommandCheckCase{"NsfSaves", "NSF", {"AddRecord", "EditRecord", "UpdateRecord"}, std::nullopt},
        CommandCheckCase{"LetterCaseCounts", "Delimited", {"updaterecord"},
                         " (field 'Cmd'): updaterecord is not an operation; the operations are " + kFieldOperations},
        CommandCheckCase{"EmptyOperation", "Delimited", {"UpdateRecord", ""},
                         " (field 'Cmd'): An empty operation is not an operation; the operations are " +
                             kFieldOperations},
        CommandCheckCase{"NsfCommandInDelimitedRecords", "DelimitedRecords", {"EditRecord", "UpdateRecord"},
                         " (field 'Cmd'): EditRecord is not an operation; the operations are " + kFieldOperations},
        CommandCheckCase{"DelimitedCommandInNsf", "NSF", {"AssignDefaults", "UpdateRecord"},
                         " (field 'Cmd'): AssignDefaults is not an operation; the operations are " + kNsfOperations},
        CommandCheckCase{"DeleteInNsf", "NSF", {"CheckAndDeleteRecord"},
                         " (field 'Cmd'): CheckAndDeleteRecord is not an operation; the operations are " +
                             kNsfOperations},
        CommandCheckCase{"DelimitedAddsWithoutSaving", "Delimited",
                         {"StoreTempValue1", "Ignore", "CheckAndSkipIfExists", "AddRecord"},
                         " saves no record: none of its fields is the record command UpdateRecord, "
                         "CheckIfDiffAndAddPatientRecord, AddToExistingClaimRecordOrSetDefaults, "
                         "AddClaimRecordAndSetDefaults, CheckIfDiffAndAddClaimRecord or CheckAndDeleteRecord."},
        CommandCheckCase{"NsfAddsWithoutSaving", "NSF", {"CheckAndAddRecord", "AddRecord", "EditRecord"},
                         " saves no record: none of its fields is the record command UpdateRecord."}),
    impexp::test::CaseName());

// The other half, that every command the check accepts for a layout has a step there to run it and
// none it refuses has one, is proven where the steps are: a static_assert over this table fails
// the build.
TEST(RecordCommandTable, EachCommandIsAcceptedJustWhereItsLayoutsActOnIt) {
    for (const RecordCommandInfo& command : kRecordCommands) {
        for (const bool nsf : {false, true}) {
            const std::string layout = nsf ? "NSF" : "Delimited";
            const std::string name(command.Name);
            const RecordCommandInfo* found = FindRecordCommand(command.Name, nsf);
            // Compares addresses, so the lookup has to return the table's own entry and not a
            // copy, and nullptr for a command that the layout does not take.
            EXPECT_EQ(found, command.In(nsf) ? &command : nullptr) << name << " in " << layout;
            // UpdateRecord is valid in both layouts and writes, so with it in the format a refusal
            // can come only from the command under test.
            EXPECT_EQ(!Refusal(CommandFormat(layout, {name, "UpdateRecord"})), command.In(nsf))
                << name << " in " << layout;
            if (command.In(nsf)) {
                // Alone, the command must also satisfy the rule that something is written, which
                // holds just when its Write is not None.
                EXPECT_EQ(!Refusal(CommandFormat(layout, {name})), command.Write != RecordWrite::None)
                    << name << " alone in " << layout;
            }
        }
    }
}

TEST(ReadFormatMissing, AMissingFileRaisesFileNotFound) {
    qv::test::TempFolder folder;
    ImportFormat format;
    try {
        format.ReadFormat(folder / "none.qvi");
        FAIL() << "no error";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.Number(), ImportErrorNumber::FileNotFound);
    }
}

TEST(FieldsCollection, ReachesFieldsByPositionAndKeyAndRefusesOthers) {
    Fields fields;
    fields.Add("a", "A", std::int16_t{1}, 0, 0, "", "", "", "", "", "");
    fields.Add("b", "B", std::string("X"), 0, 0, "", "", "", "", "", "", "keyB");
    EXPECT_EQ(fields.Item("keyB").FieldName, "B");
    EXPECT_THROW(fields.Item(3), std::out_of_range);
    // Positions run from 1 to Count, so with two fields both 0 and 3 are out of range.
    EXPECT_THROW(fields.Item(0), std::out_of_range);
    // The first argument of Add is not a lookup key. Only the optional last one is, so "a" finds
    // nothing although a field was added with it.
    EXPECT_THROW(fields.Item("a"), std::out_of_range);
    EXPECT_THROW(fields.Add("c", "C", std::int16_t{0}, 0, 0, "", "", "", "", "", "", "keyB"), std::invalid_argument);
    fields.Remove(1);
    // One field is left of two, so the Add refused for its duplicate key left nothing behind.
    EXPECT_EQ(fields.Count(), 1);
    // Removal closes the gap: B moves from position 2 to 1, while its key still finds it below.
    EXPECT_EQ(fields.Item(1).FieldName, "B");
    fields.Remove("keyB");
    EXPECT_EQ(fields.Count(), 0);
}

}  // namespace
