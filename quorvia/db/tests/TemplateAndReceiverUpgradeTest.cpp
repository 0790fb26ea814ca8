// Tests of the upgrade steps for export parameters, auto-fill and claim template tables (with the
// import of template files), recurring claims and the receiver library: older layouts are built
// here, filled, upgraded and checked row by row; a second pass must change nothing.
#include "quorvia/db/TemplateAndReceiverUpgrade.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/CoreTablesUpgrade.h"
#include "quorvia/db/UpdateDB.h"

#include "quorvia/db/tests/ArchiveBytes.h"
#include "platform/db/tests/SchemaSnapshot.h"
#include "quorvia/db/tests/OlderLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::archived;
using qvtest::archivedWide;
using qvtest::cell;
using qvtest::Prefix;

using namespace std::string_literals;

namespace fs = std::filesystem;
using qv::ColumnDef;
using qv::ColumnType;
using qv::DbError;

using namespace olderlayout;

// Fixture for the upgrade steps. A test builds an older layout through schema, fills it with
// execute, runs a range of steps and compares the result as text through rows, layout or snapshot.
// Settings and shown messages go through the sandbox, and the database file lives in a temporary
// folder of its own.
class TemplateAndReceiverUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.open(folder.file("billing.db"), qvtest::createOptions());
        // The tables of earlier steps that these steps read, as far as they read them.
        schema.createTable("Claim Form Table", {longInt("ClaimID"), longInt("PatientID")});
        schema.createIndex("Claim Form Table", primaryIndex("PrimaryKey", {"ClaimID"}));
        // The patient group table as it stands before the receiver library steps: the qualifier
        // and first name columns, such as SenderIDQual_ISA05, are absent, and combined values like
        // 'ZZ*123' still sit in one column.
        schema.createTable("Contract Table",
                           {longInt("ContractID"), text("CompanyName", 50), text("SubID", 50), text("SubName", 50),
                            text("SubContact", 50), text("SubTelephone", 50), text("SubIndicator", 20),
                            text("Password", 20), integer("StripChars"), text("SenderID", 20), text("SenderCode", 20),
                            integer("AckRequested")});
        schema.createIndex("Contract Table", primaryIndex("ContractID", {"ContractID"}));
    }

    // Runs the group's steps whose numbers lie from first to last, both included; numbers the
    // group does not have are simply passed over. Each step gets a transaction of its own, so a
    // step that throws never reaches commit and its changes are taken back, while the steps before
    // it stay.
    void runSteps(int first, int last) {
        for (const UpgradeStep& step : templateAndReceiverUpgradeSteps()) {
            if (step.number < first || step.number > last) continue;
            qv::Transaction transaction(db);
            step.run(run);
            transaction.commit();
        }
    }
    void runStep(int number) { runSteps(number, number); }
    // 81 is the highest number in this group, so the range covers all of its steps.
    void runAll() { runSteps(1, 81); }

    void execute(const std::string& sql) { db.execute(sql); }

    std::vector<std::string> rows(const std::string& sql) { return qvtest::queryRows(db, sql); }
    std::string layout(const std::string& table) { return qvtest::columnLayout(db, schema, table); }
    std::string snapshot() { return qvtest::schemaSnapshot(db); }

    // The texts of the messages shown so far, in the order the sandbox returns them. The list
    // grows over the whole test, so a test that triggers several messages has to compare counts
    // before and after.
    std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        for (const qv::Message& message : sandbox.shownMessages()) texts.push_back(message.text);
        return texts;
    }

    // The template folder, named in the profile.
    fs::path templates() {
        const fs::path path = folder.path() / "memorized";
        fs::create_directories(path);
        // Without this profile entry the import looks in the folder of the database instead, so a
        // test must call templates() before the steps if its files lie in "memorized".
        WriteProfileString("Defaults", "Memorized Claims Path", path.string());
        return path;
    }
    static void writeFile(const fs::path& path, const std::string& bytes) { qv::test::SettingsSandbox::writeFile(path, bytes); }

    // The order of these members matters. The schema editor is built from db and run from both, so
    // db must be constructed before them. Destruction goes the other way round, so the database is
    // gone before its temporary folder is.
    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder;
    qv::Database db;
    qv::SchemaEditor schema{db};
    UpgradeRun run{db, schema};
};

// ---- Steps and layouts ----------------------------------------------------------------------

TEST_F(TemplateAndReceiverUpgradeTest, StepsCarryTheirNumbersAndFailureNames) {
    const std::pair<int, const char*> expected[] = {
        {39, "UpdateDB Create Export Params"},
        {47, "UpdateDB Create AutoFill Table"},
        {48, "UpdateDB Create Claim Form Library Table"},
        {49, "UpdateDB Billing Item Library Table"},
        {51, "UpdateDB Create Recurring Claims Table"},
        {52, "UpdateDB Create Receiver Library Table"},
        {53, "UpdateDB Update Receiver Library Table"},
        {81, "UpdateDB Create Claim File Table"},
    };
    const auto steps = templateAndReceiverUpgradeSteps();
    // Has to stop the test on a mismatch, because the loop below indexes expected by the position
    // in steps.
    ASSERT_EQ(steps.size(), std::size(expected));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].number, expected[i].first);
        EXPECT_STREQ(steps[i].name, expected[i].second);
        EXPECT_NE(steps[i].run, nullptr);
    }
}

TEST_F(TemplateAndReceiverUpgradeTest, NewDatabaseGetsEveryTableIndexAndTheAutoFillImportMark) {
    // Getting the default 7 back shows that the entry does not exist yet, so the -1 found after
    // the run can only come from the steps.
    ASSERT_EQ(GetProfileInt("Defaults", "ImportAutoFill", 7), 7);
    runAll();

    // The layout text lists the columns in table order, with the width in brackets for text
    // columns; numbers, amounts and dates carry none. A changed order or width therefore fails
    // here as well as a missing column.
    EXPECT_EQ(layout("Export Params"),
              "ExportFormat(80),ReceiverName(80),ReceiverID(80),ReceiverCode(80),ZipFile,ReceiverIDQual_ISA07(2),"
              "ReceiverIDCode_NM109(80)");
    EXPECT_EQ(layout("AutoFill Table"),
              "AutoFillRecID,AutoFillType(75),AutoFillField1(75),AutoFillField2(75),AutoFillField3(75),"
              "AutoFillField4(75),AutoFillField5(75)");
    EXPECT_EQ(layout("Claim Form Library Table"),
              "ClaimLibraryID,ClaimLibraryName(255),Diagnosis1(20),Diagnosis2(75),Diagnosis3(20),Diagnosis4(20),"
              "RenderingPhyFID,FacilityClaimFID,SupervisingPhyFID,OrderingPhyFID");
    EXPECT_EQ(layout("Billing Item Library Table"),
              "BillingItemLibID,ClaimLibraryID,CPT(48),Place(5),Type(5),Modifier(20),Diagnosis(10),Charges,EPSDT(5),"
              "EMG(5),COB(5),AmountPaid,fDays,AllowedAmount,PayorAmountPaid,PurSvcCharge,PurSvcProvNPI(15),"
              "TextCol1(20),TextCol2(20),TextCol3(20),TextCol4(20),TextCol5(20),TextCol6(20),TextCol7(20),"
              "TextCol8(20),TextCol9(20),CoPayRef2(20),InsPayRef2(20),SecInsPayRef2(20),CurrencyCol1,CurrencyCol2,"
              "CurrencyCol3,CurrencyCol4,CurrencyCol5,CurrencyCol6,CurrencyCol7,CurrencyCol8,LineItemDesc(255),"
              "ReservedLarge(100),ProductCode(50),PrintLineItem(5),AttachCMN(5),ResponsibleParty(5),"
              "RespChangeDate,OtherAdjDate,CoPayAmountDue,ApprovedAmt");
    EXPECT_EQ(layout("Recurring Claims"), "RecurringID,ClaimFID,dtmDateToEnter,ClaimNewFID,dtmEnteredDate");
    EXPECT_EQ(layout("Receiver Library Table"),
              "ID,EntryName(100),AuthorizationInformationQualifier_ISA01(2),AuthorizationInformation_ISA02(10),"
              "SubmitterPassword_ISA04(10),SenderIDQualifier_ISA05(2),SenderID_ISA06(15),"
              "ReceiverIDQualifier_ISA07(2),ReceiverID_ISA08(15),AcknowledgementRequested_ISA14,"
              "TestProductionIndicator_ISA15(1),SenderCode_GS02(15),ReceiverCode_GS03(15),PayerName_NM103(35),"
              "PayerID_NM109(80),ReceiverIDQualifier_NM108(2),ReceiverIDCode_NM109(80),SubmitterName_NM103(35),"
              "SubmitterID_NM109(80),SubmitterContact_PER02(60),SubmitterTelephone_PER04(80),"
              "ReceiverName_NM103(35),StripChars,SecurityInfoQual_ISA03(2),ZipFile,ReceiverNotes(255),"
              "SubmitterFirstName_NM104(25),SubmitterQualifier_NM102(1),SubmitterContactQual_PER03(2),"
              "RecLibExportFormat(80)");
    EXPECT_EQ(layout("Claim File Table"),
              "ClaimFileID,FileName,TempFileName,BatchNumber(14),FileSize,Checksum(64),dtmCreated");
    // These columns are not in the fixture's own Contract Table, so finding them shows that the
    // receiver library steps extended it.
    EXPECT_TRUE(schema.fieldExists("Contract Table", "SenderIDQual_ISA05"));
    EXPECT_EQ(schema.columnSize("Contract Table", "SubmitterFirstName_NM104"), 25);

    const std::pair<const char*, const char*> indexes[] = {
        {"Export Params", "ExportFormatReceiverName"}, {"AutoFill Table", "AutoFillRecID"},
        {"Claim Form Library Table", "ClaimLibraryID"}, {"Claim Form Library Table", "ClaimLibraryName"},
        {"Billing Item Library Table", "BillingItemLibID"}, {"Billing Item Library Table", "ClaimLibraryID"},
        {"Recurring Claims", "RecurringID"}, {"Recurring Claims", "ClaimFID"}, {"Recurring Claims", "ClaimNewFID"},
        {"Receiver Library Table", "ID"}, {"Claim File Table", "ClaimFileID"},
    };
    for (const auto& [table, index] : indexes) {
        EXPECT_TRUE(schema.indexExists(table, index)) << table << " " << index;
    }
    // The relation's name is the parent table's name followed directly by the child table's, with
    // nothing between them.
    EXPECT_TRUE(schema.relationExists("Claim Form TableRecurring Claims"));
    EXPECT_EQ(GetProfileInt("Defaults", "ImportAutoFill", 0), -1);

    // The defaults of the full-form columns.
    execute(R"(INSERT INTO "Claim Form Library Table" ("Diagnosis1") VALUES ('250.00'))");
    // The insert leaves the name out, so the text 'Name' comes from the column's default. rows()
    // puts texts in single quotes, leaves numbers and NULL bare and separates columns with '|'.
    EXPECT_EQ(rows(R"(SELECT "ClaimLibraryName" FROM "Claim Form Library Table")"), std::vector<std::string>{"'Name'"});
    execute(R"(INSERT INTO "Billing Item Library Table" ("ClaimLibraryID") VALUES (1))");
    // All three are text columns, hence the quotes around -1, 0 and 1. Imported service lines rely
    // on the same defaults when no continuation line gives them a value.
    EXPECT_EQ(rows(R"(SELECT "PrintLineItem", "AttachCMN", "ResponsibleParty" FROM "Billing Item Library Table")"),
              std::vector<std::string>{"'-1'|'0'|'1'"});
}

TEST_F(TemplateAndReceiverUpgradeTest, SecondPassChangesNothing) {
    execute(R"(INSERT INTO "Claim Form Table" ("ClaimID") VALUES (1))");
    execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName", "SubID", "SubName") VALUES (0, 'Acme', 'S1', '1*Ann Lee'))");
    // Step 39 runs alone first because the row below needs its table, and the row must be there
    // before steps 52 and 53 so that the first full pass has a value to split.
    runStep(39);
    execute(R"(INSERT INTO "Export Params" ("ExportFormat", "ReceiverName", "ReceiverID") VALUES ('Ansi 837', 'Payer', 'ZZ*123'))");
    runAll();
    execute(R"(INSERT INTO "Recurring Claims" ("ClaimFID") VALUES (1))");
    // 0 differs both from the -1 that the steps write and from the default 7 used when reading, so
    // a rewritten entry and a removed one would both be noticed.
    WriteProfileInt("Defaults", "ImportAutoFill", 0);

    // Taken after the first pass has split the values and filled the library. A second split or a
    // second fill would change rows and show up in the comparison.
    const std::string before = snapshot();
    runAll();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(GetProfileInt("Defaults", "ImportAutoFill", 7), 0);   // only the pass that makes the table marks it
}

TEST_F(TemplateAndReceiverUpgradeTest, OlderExportParamsWithAcceptedKeyNameKeepIt) {
    schema.createTable("Export Params", {text("ExportFormat", 80), text("ReceiverName", 80), text("ReceiverID", 80),
                                         text("ReceiverCode", 80), integer("ZipFile")});
    // The key covers the same two columns as the one the step makes, but under a longer name.
    schema.createIndex("Export Params", primaryIndex("Export Params_ExportFormat_ReceiverName_PK",
                                                     {"ExportFormat", "ReceiverName"}));
    runStep(39);
    // The existing key counts as the table's key, so no second one is put beside it under the
    // usual name.
    EXPECT_FALSE(schema.indexExists("Export Params", "ExportFormatReceiverName"));
}

// ---- Claim template tables -------------------------------------------------------------------

TEST_F(TemplateAndReceiverUpgradeTest, OlderTemplateTablesGetProviderColumnsWiderModifierAndZeroAmounts) {
    // This layout ends with RenderingPhyFID and lacks the other three provider columns. One row
    // holds a provider and the other NULL, so that filling the new columns can be told apart from
    // touching the old one.
    schema.createTable("Claim Form Library Table",
                       {column("ClaimLibraryID", ColumnType::AutoNumber), text("ClaimLibraryName", 255),
                        text("Diagnosis1", 20), text("Diagnosis2", 75), text("Diagnosis3", 20), text("Diagnosis4", 20),
                        longInt("RenderingPhyFID")});
    execute(R"(INSERT INTO "Claim Form Library Table" ("ClaimLibraryName", "RenderingPhyFID") VALUES
               ('O''Brien', 7), ('Smith "Jr"', NULL))");
    // Modifier is 10 wide here and has to become 20. The amount columns after Charges are missing
    // altogether.
    std::vector<ColumnDef> oldLines = {column("BillingItemLibID", ColumnType::AutoNumber), longInt("ClaimLibraryID"),
                                       text("CPT", 48), text("Modifier", 10), column("Charges", ColumnType::Currency)};
    schema.createTable("Billing Item Library Table", oldLines);
    // Amounts are kept as whole ten-thousandths, so 1234567 stands for 123.4567. The upgrade must
    // carry it over digit for digit, together with a Modifier that is NULL.
    execute(R"(INSERT INTO "Billing Item Library Table" ("ClaimLibraryID", "CPT", "Modifier", "Charges") VALUES
               (1, '99213', '25 59', 1234567), (2, '97110', NULL, 5))");
    // Present files are not read: the line table existed before this pass.
    writeFile(templates() / "Unread.qvc", archived("A\tB\tC\tD\r\n"));

    runSteps(47, 49);

    // The added provider columns hold 0 in the old rows, while the NULL that was already in
    // RenderingPhyFID stays NULL: only new columns are filled.
    EXPECT_EQ(rows(R"(SELECT "ClaimLibraryName", "RenderingPhyFID", "FacilityClaimFID", "SupervisingPhyFID",
                      "OrderingPhyFID" FROM "Claim Form Library Table" ORDER BY "ClaimLibraryID")"),
              (std::vector<std::string>{"'O'Brien'|7|0|0|0", "'Smith \"Jr\"'|NULL|0|0|0"}));
    EXPECT_EQ(schema.columnSize("Billing Item Library Table", "Modifier"), 20);
    // ModifierSmall serves as the intermediate copy while Modifier is widened and must not remain
    // once the values are back.
    EXPECT_FALSE(schema.fieldExists("Billing Item Library Table", "ModifierSmall"));
    // Among the added columns the amounts are set to 0, but the date stays NULL.
    EXPECT_EQ(rows(R"(SELECT "ClaimLibraryID", "CPT", "Modifier", "Charges", "CoPayAmountDue", "ApprovedAmt",
                      "RespChangeDate" FROM "Billing Item Library Table" ORDER BY "BillingItemLibID")"),
              (std::vector<std::string>{"1|'99213'|'25 59'|1234567|0|0|NULL", "2|'97110'|NULL|5|0|0|NULL"}));
    // Still the two old templates. Had the folder been read, the file would have added a third one
    // named Unread.
    EXPECT_EQ(rows(R"(SELECT COUNT(*) FROM "Claim Form Library Table")"), std::vector<std::string>{"2"});
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(TemplateAndReceiverUpgradeTest, ModifierLeftOnlyAsSmallCopyIsTakenBack) {
    // The table has no Modifier column, and the value sits only in ModifierSmall, as in a widening
    // that stopped halfway. The step has to make Modifier at its full width, copy 'GP' into it and
    // drop the small column; starting with a fresh empty column would lose the value.
    schema.createTable("Billing Item Library Table", {column("BillingItemLibID", ColumnType::AutoNumber),
                                                      longInt("ClaimLibraryID"), text("ModifierSmall", 10)});
    execute(R"(INSERT INTO "Billing Item Library Table" ("ClaimLibraryID", "ModifierSmall") VALUES (1, 'GP'))");
    runSteps(48, 49);
    EXPECT_EQ(rows(R"(SELECT "Modifier" FROM "Billing Item Library Table")"), std::vector<std::string>{"'GP'"});
    EXPECT_EQ(schema.columnSize("Billing Item Library Table", "Modifier"), 20);
    EXPECT_FALSE(schema.fieldExists("Billing Item Library Table", "ModifierSmall"));
}

TEST_F(TemplateAndReceiverUpgradeTest, ExistingAutoFillTableLeavesTheProfileAlone) {
    // The table and its key are already there, the key under the name PrimaryKey.
    schema.createTable("AutoFill Table", {column("AutoFillRecID", ColumnType::AutoNumber), text("AutoFillType", 75)});
    schema.createIndex("AutoFill Table", primaryIndex("PrimaryKey", {"AutoFillRecID"}));
    runStep(47);
    // The import mark belongs to the creation of the table. With the table already present the
    // entry stays unset and the default comes back.
    EXPECT_EQ(GetProfileInt("Defaults", "ImportAutoFill", 7), 7);
    EXPECT_FALSE(schema.indexExists("AutoFill Table", "AutoFillRecID"));
}

// ---- Template files ------------------------------------------------------------------------

struct ArchiveCase {
    // Becomes the last part of the test's name, so it must be unique and may hold nothing but
    // letters, digits and underscores.
    const char* name;
    // The bytes as they stand in the file, with the length prefix in front; text below is the
    // UTF-8 they must turn into.
    std::string bytes;
    std::string text;
};

// GoogleTest finds this function by its argument type and prints the case's name in place of the
// raw bytes.
void PrintTo(const ArchiveCase& c, std::ostream* out) { *out << c.name; }

class ArchivedTextDecodes : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ArchivedTextDecodes, ToUtf8) { EXPECT_EQ(decodeArchivedText(GetParam().bytes), GetParam().text); }

// A length of up to 254 fits into one byte. The byte FF announces a 16-bit length, and FF FF in
// its place a 32-bit one, so 255 characters are the first that need the longer form. FF FE FF
// marks 16-bit characters. The length alone decides where the text ends: "trailing" is ignored.
// Narrow text is read as Windows-1252, where 80 is the euro sign, and a surrogate without its
// partner becomes the replacement character U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Forms, ArchivedTextDecodes,
    ::testing::Values(
        ArchiveCase{"Empty", std::string(1, '\0'), ""},
        ArchiveCase{"LengthByte", archived("abc") + "trailing", "abc"},
        ArchiveCase{"LongestByteForm", archived(std::string(254, 'x')), std::string(254, 'x')},
        ArchiveCase{"SixteenBits", archived(std::string(255, 'y')), std::string(255, 'y')},
        ArchiveCase{"SixteenBitsForShortText", archived("ab", Prefix::Sixteen), "ab"},
        ArchiveCase{"ThirtyTwoBits", archived("abc", Prefix::ThirtyTwo), "abc"},
        ArchiveCase{"Windows1252", archived("caf\xE9 \x80 \x93q\x94"), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"},
        ArchiveCase{"WideCharacters", archivedWide(u"A\u00E9\u20AC"), "A\xC3\xA9\xE2\x82\xAC"},
        ArchiveCase{"WideSurrogatePair", archivedWide(u"\U0001F600"), "\xF0\x9F\x98\x80"},
        ArchiveCase{"WideLoneSurrogate", archivedWide(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<ArchiveCase>& info) { return std::string(info.param.name); });

TEST(ArchivedTextRefuses, BytesThatEndBeforeTheText) {
    // The s suffix keeps the zero bytes inside the literals, which a plain C string would end at.
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows: "\x05abcd" would be read as one oversized escape.
    const std::string truncated[] = {
        ""s,                                    // no length at all
        "\x05" "abcd"s,                         // one byte short
        "\xFF\x10"s,                            // half a 16-bit length
        "\xFF\xFF\xFF\x01\x00"s,                // half a 32-bit length
        "\xFF\xFE\xFF\x02" "A\0B"s,             // a 16-bit text missing its last byte
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF" "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s,   // a 64-bit length beyond the file
    };
    // The length must be checked against the bytes that are left before anything is read or
    // reserved; the last case would otherwise ask for an enormous text.
    for (const std::string& bytes : truncated) {
        EXPECT_THROW(decodeArchivedText(bytes), TemplateFileError) << testing::PrintToString(bytes);
    }
}

TEST_F(TemplateAndReceiverUpgradeTest, TemplateFilesAreReadIntoTheNewTemplateTables) {
    const fs::path dir = templates();
    // A diagnosis line, a service line continued by a line of 28 fields, then a service line of 12 fields.
    const std::string continuation =
        "x\ty\t80.00\t$1,234.5\t(2.25)\t1234567890\tT1\tT2\tT3\tT4\tT5\tT6\t1\t2\t3\t4\t5\t6\t7\t0.0001\t"
        "T7\tT8\tT9\tCP\tIP\tSP\t2\tKnee brace";
    // Four fields make the first line a diagnosis line, and its empty third field must become
    // NULL. The service lines have twelve fields: place, type, CPT, modifier, diagnosis, charges,
    // amount paid, units, EPSDT, EMG, COB and the reserved text. The last text has no line feed
    // and must not become a row.
    const std::string knee = "250.00\t401.9\t\t715.96\r\n"
                             "11\t1\t99213\t25\t1\t$75.00\t10\t1.5\t\t\t\tReserved\r\n" +
                             continuation + "\r\n" +
                             "11\t1\t97110\t\t12\t45\t\t2\tN\tY\tC\t\r\n"
                             "this last line has no line feed";
    writeFile(dir / "Knee Exam.qvc", archived(knee));
    // Upper-case extension, quotes in the name and a 16-bit length for a short text, all in one
    // file. The name has to reach the table unchanged, with both kinds of quotes.
    writeFile(dir / "O'Brien \"Jr\".QVC", archived("21\t\t99212\t\t\t0\t\t\t\t\t\t\r\n", Prefix::Sixteen));
    // A readable template under another extension. Its CPT 99999 must not turn up in the line
    // table.
    writeFile(dir / "notes.qvn", archived("11\t\t99999\t\t\t1\t\t\t\t\t\t\r\n"));
    // Announces a 16-bit length but holds just one byte of it, so decoding fails. The other files
    // must still be imported.
    writeFile(dir / "Broken.qvc", "\xFF\x10");

    runSteps(47, 49);

    // Broken would sort before Knee Exam, yet Knee Exam has number 1: a file that cannot be
    // decoded uses up no template number.
    EXPECT_EQ(rows(R"(SELECT "ClaimLibraryID", "ClaimLibraryName", "Diagnosis1", "Diagnosis2", "Diagnosis3", "Diagnosis4"
                      FROM "Claim Form Library Table" ORDER BY "ClaimLibraryName")"),
              (std::vector<std::string>{"1|'Knee Exam'|'250.00'|'401.9'|NULL|'715.96'",
                                        "2|'O'Brien \"Jr\"'|NULL|NULL|NULL|NULL"}));
    // "$75.00" becomes 750000 in ten-thousandths. An empty field becomes NULL, while a typed 0
    // stays 0, as the charges of 99212 show. ResponsibleParty is '2' just in the first row, where
    // the continuation line sets it; the other two rows keep the default '1'.
    EXPECT_EQ(
        rows(R"(SELECT "ClaimLibraryID", "Place", "Type", "CPT", "Modifier", "Diagnosis", "Charges", "AmountPaid", "fDays",
                "EPSDT", "EMG", "COB", "ReservedLarge", "PrintLineItem", "AttachCMN", "ResponsibleParty"
                FROM "Billing Item Library Table" ORDER BY "BillingItemLibID")"),
        (std::vector<std::string>{
            "1|'11'|'1'|'99213'|'25'|'1'|750000|100000|1.5|NULL|NULL|NULL|'Reserved'|'-1'|'0'|'2'",
            "1|'11'|'1'|'97110'|NULL|'12'|450000|NULL|2|'N'|'Y'|'C'|NULL|'-1'|'0'|'1'",
            "2|'21'|NULL|'99212'|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|'-1'|'0'|'1'"}));
    // The values of the continuation line, which land in the row of the service line before it.
    // Amounts may carry a dollar sign and thousands commas, and brackets make them negative:
    // "$1,234.5" gives 12345000 and "(2.25)" gives -22500. "0.0001" gives 1, the smallest amount
    // the columns can hold.
    EXPECT_EQ(rows(R"(SELECT "AllowedAmount", "PayorAmountPaid", "PurSvcCharge", "PurSvcProvNPI", "TextCol1", "TextCol6",
                      "CurrencyCol1", "CurrencyCol7", "CurrencyCol8", "TextCol7", "TextCol9", "CoPayRef2", "InsPayRef2",
                      "SecInsPayRef2", "LineItemDesc" FROM "Billing Item Library Table" WHERE "CPT" = '99213')"),
              std::vector<std::string>{"800000|12345000|-22500|'1234567890'|'T1'|'T6'|10000|70000|1|'T7'|'T9'|'CP'|"
                                       "'IP'|'SP'|'Knee brace'"});

    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 1u);
    // The message names the file by its resolved path, hence canonical(): the temporary folder may
    // itself be reached through a link. The template's name is the file name without its
    // extension.
    EXPECT_EQ(shown[0], "OnNewDocument, AddTemplateToDBLibrary: The file \"" + (fs::canonical(dir) / "Broken.qvc").string() +
                            "\" could not be read. The file ends before its text does.\n\nClaim Template Name: Broken");
    EXPECT_TRUE(fs::exists(dir / "Knee Exam.qvc"));   // the files stay
}

TEST_F(TemplateAndReceiverUpgradeTest, WithoutAProfileFolderTheDatabaseFolderIsRead) {
    // templates() is not called here, so the profile names no folder, and the file lies beside
    // billing.db.
    writeFile(folder.file("Plain.qvc"), archived("11\t\t99213\t\t\t50\t\t\t\t\t\t\r\n"));
    runSteps(48, 49);
    EXPECT_EQ(rows(R"(SELECT "ClaimLibraryName" FROM "Claim Form Library Table")"), std::vector<std::string>{"'Plain'"});
    EXPECT_EQ(rows(R"(SELECT "CPT", "Charges" FROM "Billing Item Library Table")"),
              std::vector<std::string>{"'99213'|500000"});
}

TEST_F(TemplateAndReceiverUpgradeTest, MissingTemplateFolderMovesNothing) {
    // A folder that is named but absent is not the same as no folder named: the import must not
    // fall back to the database's folder, where a readable template is waiting.
    WriteProfileString("Defaults", "Memorized Claims Path", (folder.path() / "no such folder").string());
    writeFile(folder.file("Beside the database.qvc"), archived("11\t\t99213\t\t\t50\t\t\t\t\t\t\r\n"));
    runSteps(48, 49);
    EXPECT_EQ(rows(R"(SELECT COUNT(*) FROM "Claim Form Library Table")"), std::vector<std::string>{"0"});
    // The absent folder is passed over without a message, unlike a file that cannot be read.
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(TemplateAndReceiverUpgradeTest, LinksLeadingOutOfTheFolderAreNotFollowed) {
    const fs::path dir = templates();
    const fs::path outside = folder.file("outside.qvc");
    // The file behind the link is a valid template, so the link itself is the one reason for
    // leaving it out.
    writeFile(outside, archived("11\t\t99213\t\t\t50\t\t\t\t\t\t\r\n"));
    fs::create_symlink(outside, dir / "Escape.qvc");
    runSteps(48, 49);
    EXPECT_EQ(rows(R"(SELECT COUNT(*) FROM "Claim Form Library Table")"), std::vector<std::string>{"0"});
    const auto shown = shownTexts();
    // The link is reported under its own name, Escape, and not dropped silently, so the user
    // learns why the template is missing.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Claim Template Name: Escape"), std::string::npos) << shown[0];
}

// A template the tables refuse, or whose text cannot be stored, leaves nothing behind and is
// reported with the text not yet read; the next template is still added.
TEST_F(TemplateAndReceiverUpgradeTest, RefusedTemplatesLeaveNothingAndAreReported) {
    // Creates the two template tables; no template files are in place, so they start empty and the
    // texts can be added directly.
    runSteps(48, 49);
    // Takes the name that the first refused case tries again, and gives the one service line that
    // must be left at the end.
    ASSERT_TRUE(AddTemplateToDBLibrary(db, "Office Visit", "11\t\t99213\t\t\t50\t\t\t\t\t\t\r\n"));

    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // "Bad Amount" and "Too Long" begin with a good line, so a row has already been accepted when
    // the second line fails, and it has to go together with the template. The quoted text starts
    // at the line that failed, not at the top of the template. In "Too Long" the place 123456 has
    // six characters for a column of five.
    const Case cases[] = {
        {"office visit", "11\t\t99214\t\t\t60\t\t\t\t\t\t\r\n", ""},   // the name is taken, in any case
        {"Bad Amount", "11\t\t99213\t\t\t50\t\t\t\t\t\t\r\n21\t\t99214\t\t\tfifty\t\t\t\t\t\t\r\n",
         "OnNewDocument, AddTemplateToDBLibrary: The text \"fifty\" for Charges is not an amount of money."
         "\n\nClaim Template Name: Bad Amount\n\nLine: 21\t\t99214\t\t\tfifty\t\t\t\t\t\t\r\n"},
        {"Bad Units", "11\t\t99213\t\t\t50\t\t1..5\t\t\t\t\r\n",
         "OnNewDocument, AddTemplateToDBLibrary: The text \"1..5\" for fDays is not a number."
         "\n\nClaim Template Name: Bad Units\n\nLine: 11\t\t99213\t\t\t50\t\t1..5\t\t\t\t\r\n"},
        {"Too Long", "11\t\t99213\t\t\t50\t\t\t\t\t\t\r\n123456\t\t99213\t\t\t50\t\t\t\t\t\t\r\n", ""},
    };
    for (const Case& c : cases) {
        // Messages pile up over the loop, so each refusal is measured against the count before it:
        // exactly one message may be added.
        const std::size_t before = sandbox.shownMessages().size();
        EXPECT_FALSE(AddTemplateToDBLibrary(db, c.name, c.text)) << c.name;
        const auto shown = shownTexts();
        ASSERT_EQ(shown.size(), before + 1) << c.name;
        const std::string& message = shown.back();
        // A case without a message is refused by the tables themselves. The reason's wording is
        // left open there, and just the frame around it is compared: the source in front, then the
        // template's name and the unread text.
        if (!c.message.empty()) {
            EXPECT_EQ(message, c.message);
        } else {
            // rfind with position 0 can match nowhere but at the start, so this tests for a
            // prefix.
            EXPECT_EQ(message.rfind("OnNewDocument, AddTemplateToDBLibrary: ", 0), 0u) << message;
            EXPECT_NE(message.find("\n\nClaim Template Name: " + std::string(c.name) + "\n\nLine: "), std::string::npos)
                << message;
        }
    }
    // Neither a template row without lines nor lines without a template may remain from the four
    // refused texts.
    EXPECT_EQ(rows(R"(SELECT "ClaimLibraryName" FROM "Claim Form Library Table")"),
              std::vector<std::string>{"'Office Visit'"});
    EXPECT_EQ(rows(R"(SELECT "CPT" FROM "Billing Item Library Table")"), std::vector<std::string>{"'99213'"});
}

TEST_F(TemplateAndReceiverUpgradeTest, TemplateLinesFollowTheirLineFeeds) {
    runSteps(48, 49);
    // A full continuation line of 28 fields in which just the third, AllowedAmount, is filled. It
    // has no line feed of its own; the cases add one where the line is meant to count.
    const std::string longLine = "\t\t70\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";   // 27 tabs
    struct Case {
        const char* name;
        std::string text;
        const char* lines;   // CPT and AllowedAmount of each line row
    };
    // A line counts once its line feed is there; the return before it is optional. A first line of
    // four fields holds diagnoses, one of five is already a service line. More than twelve fields
    // continue the service line before, so thirteen are enough: the 5 in the third field becomes
    // its AllowedAmount, 50000. An unfinished last line is dropped without refusing the template.
    const Case cases[] = {
        {"Only a diagnosis line", "A\tB\tC\tD\r\n", ""},
        {"Diagnosis without line feed", "A\tB\tC\tD", ""},
        {"First line of five fields is a line", "11\t\t99213\t\t\r\n", "'99213' NULL;"},
        {"Continuation of the last line without line feed", "11\t\t99213\t\t\t\t\t\t\t\t\t\r\n" + longLine,
         "'99213' NULL;"},
        {"Continuation then a twelve-field line",
         "11\t\t99213\t\t\t\t\t\t\t\t\t\r\n" + longLine + "\r\n11\t\t99214\t\t\t\t\t\t\t\t\t\r\n",
         "'99213' 700000;'99214' NULL;"},
        {"Thirteen fields continue a line",
         "11\t\t99213\t\t\t\t\t\t\t\t\t\r\n\t\t5\t\t\t\t\t\t\t\t\t\t\r\n", "'99213' 50000;"},
        {"Line feeds without returns", "11\t\t99213\t\t\t\t\t\t\t\t\t\n11\t\t99214\t\t\t\t\t\t\t\t\t\n",
         "'99213' NULL;'99214' NULL;"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(AddTemplateToDBLibrary(db, c.name, c.text)) << c.name;
        std::string lines;
        // The template's name is bound as a parameter and the lines come in the order of their
        // numbers, so the joined text also checks that they were stored in the order of the file.
        qv::Statement select = db.prepare(R"(SELECT b."CPT", b."AllowedAmount" FROM "Billing Item Library Table" b
            JOIN "Claim Form Library Table" c ON c."ClaimLibraryID" = b."ClaimLibraryID"
            WHERE c."ClaimLibraryName" = ? ORDER BY b."BillingItemLibID")");
        select.bind(1, c.name);
        while (select.step()) lines += cell(select, 0) + " " + cell(select, 1) + ";";
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    // A template without service lines is still kept, with its diagnoses.
    EXPECT_EQ(rows(R"(SELECT "Diagnosis4" FROM "Claim Form Library Table" WHERE "ClaimLibraryName" = 'Only a diagnosis line')"),
              std::vector<std::string>{"'D'"});
    // The template is added here too, but its single line has no line feed and is not read, so the
    // diagnosis stays NULL.
    EXPECT_EQ(rows(R"(SELECT "Diagnosis1" FROM "Claim Form Library Table" WHERE "ClaimLibraryName" = 'Diagnosis without line feed')"),
              std::vector<std::string>{"NULL"});
}

// ---- Recurring claims ----------------------------------------------------------------------

TEST_F(TemplateAndReceiverUpgradeTest, RecurringRowsOfDeletedClaimsGoWhenTheRelationIsMade) {
    execute(R"(INSERT INTO "Claim Form Table" ("ClaimID") VALUES (1), (2))");
    // The table exists but has no relation to the claims yet, so it can hold rows that the
    // relation would refuse: claim 9 does not exist, and one row names no claim.
    schema.createTable("Recurring Claims", {column("RecurringID", ColumnType::AutoNumber), longInt("ClaimFID"),
                                            column("dtmDateToEnter", ColumnType::Date), longInt("ClaimNewFID"),
                                            column("dtmEnteredDate", ColumnType::Date)});
    execute(R"(INSERT INTO "Recurring Claims" ("ClaimFID", "dtmDateToEnter", "ClaimNewFID") VALUES
               (1, '2024-02-01', 0), (9, '2024-03-01', 0), (NULL, '2024-04-01', 0), (2, '2024-05-01', 0))");

    runStep(51);
    // The row without a claim goes as well as the one for claim 9. A foreign key would accept
    // NULL, so the step has to remove that row on purpose.
    EXPECT_EQ(rows(R"(SELECT "ClaimFID", "dtmDateToEnter" FROM "Recurring Claims" ORDER BY "RecurringID")"),
              (std::vector<std::string>{"1|'2024-02-01'", "2|'2024-05-01'"}));
    // From now on the database itself refuses a recurring row for a claim that is not there.
    EXPECT_EQ(qvtest::errorCode([&] { execute(R"(INSERT INTO "Recurring Claims" ("ClaimFID") VALUES (9))"); }),
              DbError::RelatedRecordRequired);

    // The relation cascades in both directions of change: deleting a claim takes its recurring
    // rows along, and the new number of a claim is passed on to them below.
    execute(R"(DELETE FROM "Claim Form Table" WHERE "ClaimID" = 1)");
    EXPECT_EQ(rows(R"(SELECT "ClaimFID" FROM "Recurring Claims")"), std::vector<std::string>{"2"});
    execute(R"(UPDATE "Claim Form Table" SET "ClaimID" = 20 WHERE "ClaimID" = 2)");
    EXPECT_EQ(rows(R"(SELECT "ClaimFID" FROM "Recurring Claims")"), std::vector<std::string>{"20"});
}

// ---- Receiver library ------------------------------------------------------------------------

struct ReceiverSplitCase {
    // The combined value as stored before the split, with nullptr for a NULL column.
    const char* receiverId;
    const char* expected;   // ReceiverIDQual_ISA07|ReceiverID|ReceiverIDCode_NM109
};

// Streaming a null char pointer is undefined behaviour, so the NULL case is written out as a word.
void PrintTo(const ReceiverSplitCase& c, std::ostream* out) { *out << (c.receiverId ? c.receiverId : "NULL"); }

// Joins the database fixture with a test parameter. WithParamInterface is needed because
// TestWithParam would bring in a second Test base.
class ReceiverIdentifierSplit : public TemplateAndReceiverUpgradeTest,
                                public ::testing::WithParamInterface<ReceiverSplitCase> {};

TEST_P(ReceiverIdentifierSplit, GivesQualifierIdentifierAndCode) {
    // Creates Export Params; the row must be in it before step 52, since the values are split just
    // in the pass that creates the receiver library.
    runStep(39);
    db.prepare(R"(INSERT INTO "Export Params" ("ExportFormat", "ReceiverName", "ReceiverID") VALUES ('F', 'R', ?))")
        .bind(1, GetParam().receiverId)
        .exec();
    runSteps(52, 53);
    EXPECT_EQ(rows(R"(SELECT "ReceiverIDQual_ISA07", "ReceiverID", "ReceiverIDCode_NM109" FROM "Export Params")"),
              std::vector<std::string>{GetParam().expected});
}

// The value is cut at its stars. Three parts are qualifier, identifier and code. Of two parts the
// first is a qualifier if it has two characters, otherwise the pair is identifier and code:
// "ZZ*123456789" has a qualifier, "Z*123" has none. Four parts, or three with a first part that is
// not two long, fit neither form and the value stays whole. An empty part becomes NULL.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReceiverIdentifierSplit,
    ::testing::Values(ReceiverSplitCase{"ZZ*123456789*ABC", "'ZZ'|'123456789'|'ABC'"},
                      ReceiverSplitCase{"ZZ*123456789", "'ZZ'|'123456789'|NULL"},
                      ReceiverSplitCase{"123456789*ABC", "NULL|'123456789'|'ABC'"},
                      ReceiverSplitCase{"Z*123", "NULL|'Z'|'123'"},
                      ReceiverSplitCase{"123456789", "NULL|'123456789'|NULL"},
                      ReceiverSplitCase{"A*B*C*D", "NULL|'A*B*C*D'|NULL"},
                      ReceiverSplitCase{"ZZ**ABC", "'ZZ'|NULL|'ABC'"},
                      ReceiverSplitCase{"ZZZ*123*ABC", "NULL|'ZZZ*123*ABC'|NULL"},
                      ReceiverSplitCase{nullptr, "NULL|NULL|NULL"}));

struct SubmitterSplitCase {
    // The three combined columns of a patient group; nullptr stores NULL.
    const char* senderId;
    const char* subName;
    const char* subTelephone;
    // SenderIDQual_ISA05|SenderID|SubmitterNameQual_NM102|SubName|SubmitterFirstName_NM104|SubmitterPhoneQual|SubTelephone
    const char* expected;
};

// Shows the three inputs in a failure report, with the same guard against null pointers.
void PrintTo(const SubmitterSplitCase& c, std::ostream* out) {
    *out << (c.senderId ? c.senderId : "NULL") << " / " << (c.subName ? c.subName : "NULL") << " / "
         << (c.subTelephone ? c.subTelephone : "NULL");
}

class SubmitterFieldSplit : public TemplateAndReceiverUpgradeTest,
                            public ::testing::WithParamInterface<SubmitterSplitCase> {};

TEST_P(SubmitterFieldSplit, GivesQualifiersAndNames) {
    runStep(39);
    // The one row in the table, which is why the query below needs no condition.
    db.prepare(R"(INSERT INTO "Contract Table" ("ContractID", "SenderID", "SubName", "SubTelephone") VALUES (5, ?, ?, ?))")
        .bind(1, GetParam().senderId)
        .bind(2, GetParam().subName)
        .bind(3, GetParam().subTelephone)
        .exec();
    runSteps(52, 53);
    EXPECT_EQ(rows(R"(SELECT "SenderIDQual_ISA05", "SenderID", "SubmitterNameQual_NM102", "SubName",
                      "SubmitterFirstName_NM104", "SubmitterPhoneQual", "SubTelephone" FROM "Contract Table")"),
              std::vector<std::string>{GetParam().expected});
}

// The number before the star is the name's qualifier. With 1 the first word becomes the first name
// and the last word the name, words between are dropped, and a trailing comma or period is
// removed: "Mary Ann O'Brien" gives Mary and O'Brien. A single word stays as typed, and so does a
// name with 2. A name without a star gets qualifier 2, while a sender or telephone without one
// gets none. Parts too long for their place are cut, as in ZZZ to ZZ; NULL stays NULL throughout.
INSTANTIATE_TEST_SUITE_P(
    Forms, SubmitterFieldSplit,
    ::testing::Values(
        SubmitterSplitCase{"ZZ*12345678901234", "1*Smith, John Q.", "TE*5551234567",
                           "'ZZ'|'1234567890'|'1'|'Q'|'Smith'|'TE'|'5551234567'"},
        SubmitterSplitCase{"ZZZ*1", "1*Mary Ann O'Brien", "TEL*555", "'ZZ'|'1'|'1'|'O'Brien'|'Mary'|'TE'|'555'"},
        SubmitterSplitCase{nullptr, "2*Acme, Inc.", nullptr, "NULL|NULL|'2'|'Acme, Inc.'|NULL|NULL|NULL"},
        SubmitterSplitCase{nullptr, "1*Cher.", nullptr, "NULL|NULL|'1'|'Cher.'|NULL|NULL|NULL"},
        SubmitterSplitCase{nullptr, "1*Ann Bartholomewxxxxxxxxxxxxxxxxxxxxx", nullptr,
                           "NULL|NULL|'1'|'Bartholomewxxxxxxxxxxxxxx'|'Ann'|NULL|NULL"},
        SubmitterSplitCase{"1234", "Acme Lab", "5551234", "NULL|'1234'|'2'|'Acme Lab'|NULL|NULL|'5551234'"},
        SubmitterSplitCase{"A*B*C", "Smith \"Jr\"", nullptr, "NULL|'A*B*C'|'2'|'Smith \"Jr\"'|NULL|NULL|NULL"},
        SubmitterSplitCase{nullptr, nullptr, nullptr, "NULL|NULL|NULL|NULL|NULL|NULL|NULL"}));

TEST_F(TemplateAndReceiverUpgradeTest, ReceiverLibraryGetsOneEntryPerFormatAndGroupWithSubmitter) {
    runStep(39);
    // Four formats, of which ANSI 837 and NSF lead to entries; 'print image' and 'Portava 837'
    // must not appear in the library. The first receiver's name, identifier and code are longer
    // than the library's columns.
    execute(R"(INSERT INTO "Export Params" ("ExportFormat", "ReceiverName", "ReceiverID", "ReceiverCode", "ZipFile") VALUES
               ('ANSI 837', 'Big Payer Clearinghouse of the Western States', 'ZZ*123456789012345678*CODE9', '1234567890123456789', 1),
               ('NSF', 'State Medicaid', '987654321', 'MCD', 0),
               ('print image', 'Printer', NULL, NULL, 0),
               ('Portava 837', 'Portava', 'ZZ*1', NULL, 0))");
    // Group 0 has combined values in its name, telephone and sender, group 1 mostly plain ones,
    // and group 2 little more than a SubID. Group 3 has no SubID and gets no entry, although its
    // SubName is filled. Two formats times three groups give the six entries expected below.
    execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName", "SubID", "SubName", "SubContact",
               "SubTelephone", "SubIndicator", "Password", "StripChars", "SenderID", "SenderCode", "AckRequested") VALUES
               (0, 'O''Brien Clinic', 'SUB0', '1*O''Brien, Pat', 'Front Desk', 'TE*5551234', 'P', 'blank', 1,
                'ZZ*SENDER0', 'SC0', 1),
               (1, 'Smith "Jr" Therapy', 'SUB1', '2*Smith Group', NULL, NULL, 'T', 'secret', 0, 'SENDER1', NULL, 0),
               (2, 'Greater Metropolitan Area Medical Group', 'SUB2', NULL, NULL, NULL, NULL, NULL,
                NULL, NULL, NULL, NULL),
               (3, 'No Submitter', NULL, 'X', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))");

    runSteps(52, 53);

    // An entry's name is receiver, company, SubID and format joined by " - " and cut at 100
    // characters, so the first one ends in "ANS". The identifier of 18 digits is cut to 15 and the
    // receiver's name to 35. ISA01 is '03' where the group has a password text, even if that text
    // is 'blank', which is stored as no password; group 2 has none and gets NULL in both columns.
    EXPECT_EQ(
        rows(R"(SELECT "RecLibExportFormat", "EntryName", "AuthorizationInformationQualifier_ISA01",
                "SubmitterPassword_ISA04", "SenderIDQualifier_ISA05", "SenderID_ISA06", "ReceiverIDQualifier_ISA07",
                "ReceiverID_ISA08", "ReceiverIDCode_NM109", "AcknowledgementRequested_ISA14",
                "TestProductionIndicator_ISA15", "SenderCode_GS02", "ReceiverCode_GS03", "SubmitterQualifier_NM102",
                "SubmitterName_NM103", "SubmitterFirstName_NM104", "SubmitterID_NM109", "SubmitterContact_PER02",
                "SubmitterContactQual_PER03", "SubmitterTelephone_PER04", "ReceiverName_NM103", "StripChars", "ZipFile"
                FROM "Receiver Library Table" ORDER BY "EntryName")"),
        (std::vector<std::string>{
            "'ANSI 837'|'Big Payer Clearinghouse of the Western States - Greater Metropolitan Area Medical Group - "
            "SUB2 - ANS'|NULL|NULL|NULL|NULL|'ZZ'|'123456789012345'|'CODE9'|NULL|NULL|NULL|'123456789012345'|NULL|"
            "NULL|NULL|'SUB2'|NULL|NULL|NULL|'Big Payer Clearinghouse of the West'|NULL|1",
            "'ANSI 837'|'Big Payer Clearinghouse of the Western States - O'Brien Clinic - SUB0 - ANSI 837'|'03'|NULL|"
            "'ZZ'|'SENDER0'|'ZZ'|'123456789012345'|'CODE9'|1|'P'|'SC0'|'123456789012345'|'1'|'Pat'|'O'Brien'|'SUB0'|"
            "'Front Desk'|'TE'|'5551234'|'Big Payer Clearinghouse of the West'|1|1",
            "'ANSI 837'|'Big Payer Clearinghouse of the Western States - Smith \"Jr\" Therapy - SUB1 - ANSI 837'|'03'|"
            "'secret'|NULL|'SENDER1'|'ZZ'|'123456789012345'|'CODE9'|0|'T'|NULL|'123456789012345'|'2'|'Smith Group'|"
            "NULL|'SUB1'|NULL|NULL|NULL|'Big Payer Clearinghouse of the West'|0|1",
            "'NSF'|'State Medicaid - Greater Metropolitan Area Medical Group - SUB2 - NSF'|NULL|NULL|NULL|NULL|NULL|"
            "'987654321'|NULL|NULL|NULL|NULL|'MCD'|NULL|NULL|NULL|'SUB2'|NULL|NULL|NULL|'State Medicaid'|NULL|0",
            "'NSF'|'State Medicaid - O'Brien Clinic - SUB0 - NSF'|'03'|NULL|'ZZ'|'SENDER0'|NULL|'987654321'|NULL|1|"
            "'P'|'SC0'|'MCD'|'1'|'Pat'|'O'Brien'|'SUB0'|'Front Desk'|'TE'|'5551234'|'State Medicaid'|1|0",
            "'NSF'|'State Medicaid - Smith \"Jr\" Therapy - SUB1 - NSF'|'03'|'secret'|NULL|'SENDER1'|NULL|"
            "'987654321'|NULL|0|'T'|NULL|'MCD'|'2'|'Smith Group'|NULL|'SUB1'|NULL|NULL|NULL|'State Medicaid'|0|0"}));
    // The source rows keep their full values; only the library's narrower columns are cut.
    EXPECT_EQ(rows(R"(SELECT "ReceiverID" FROM "Export Params" WHERE "ExportFormat" = 'ANSI 837')"),
              std::vector<std::string>{"'123456789012345678'"});
    EXPECT_TRUE(schema.indexExists("Receiver Library Table", "ID"));

    // The library exists now: a later pass neither splits nor fills again.
    execute(R"(UPDATE "Contract Table" SET "SubName" = '1*Lee, Ann' WHERE "ContractID" = 0)");
    // The name just set is in the combined form again. If the next pass split it or added entries,
    // the snapshots would differ.
    const std::string before = snapshot();
    runSteps(52, 53);
    EXPECT_EQ(snapshot(), before);
}

// A pass that fails after creating the receiver library takes everything back, so the next pass
// splits and fills as if for the first time.
TEST_F(TemplateAndReceiverUpgradeTest, FailedReceiverLibraryPassIsRetriedWhole) {
    runStep(39);
    execute(R"(INSERT INTO "Export Params" ("ExportFormat", "ReceiverName", "ReceiverID") VALUES ('ANSI 837', 'R', 'ZZ*123'))");
    execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName", "SubID", "SubName") VALUES (0, 'C', 'S', '1*Ann Lee'))");
    // A patient group table that still lacks a column the library is filled from.
    execute(R"(ALTER TABLE "Contract Table" DROP COLUMN "AckRequested")");
    // Taken with the column already dropped, so it is the exact state that the failed step has to
    // restore.
    const std::string before = snapshot();

    // Step 52 has created the library and split the values by the time the missing column stops
    // it. The transaction in runSteps is what takes that work back.
    EXPECT_THROW(runStep(52), DbError);
    EXPECT_EQ(snapshot(), before);
    // The absent table matters most: its existence is what tells a later pass that splitting and
    // filling are done.
    EXPECT_FALSE(schema.tableExists("Receiver Library Table"));

    schema.addColumn("Contract Table", integer("AckRequested"));
    runSteps(52, 53);
    // Split once, by the second attempt. Had the first one left its split behind without the
    // library, the qualifier would already have been taken off here.
    EXPECT_EQ(rows(R"(SELECT "ReceiverIDQual_ISA07", "ReceiverID" FROM "Export Params")"),
              std::vector<std::string>{"'ZZ'|'123'"});
    EXPECT_EQ(rows(R"(SELECT "SubmitterFirstName_NM104", "SubName" FROM "Contract Table")"),
              std::vector<std::string>{"'Ann'|'Lee'"});
    EXPECT_EQ(rows(R"(SELECT "EntryName" FROM "Receiver Library Table")"),
              std::vector<std::string>{"'R - C - S - ANSI 837'"});
}

TEST_F(TemplateAndReceiverUpgradeTest, OlderReceiverLibraryGetsItsLaterColumnsAndKey) {
    // A library with its first two columns and no key. Its presence alone must keep the steps from
    // splitting and filling.
    schema.createTable("Receiver Library Table", {column("ID", ColumnType::AutoNumber), text("EntryName", 100)});
    execute(R"(INSERT INTO "Receiver Library Table" ("EntryName") VALUES ('Kept'))");
    runStep(39);
    execute(R"(INSERT INTO "Export Params" ("ExportFormat", "ReceiverName", "ReceiverID") VALUES ('F', 'R', 'ZZ*1'))");
    runSteps(52, 53);
    // Just two columns are added to an existing library; the rest of the full layout is not
    // brought in.
    EXPECT_EQ(layout("Receiver Library Table"), "ID,EntryName(100),SubmitterContactQual_PER03(2),RecLibExportFormat(80)");
    EXPECT_TRUE(schema.indexExists("Receiver Library Table", "ID"));
    EXPECT_EQ(rows(R"(SELECT "EntryName" FROM "Receiver Library Table")"), std::vector<std::string>{"'Kept'"});
    // The value keeps its star, and the qualifier column is not even added: the split and its
    // columns belong to the pass that creates the library.
    EXPECT_EQ(rows(R"(SELECT "ReceiverID" FROM "Export Params")"), std::vector<std::string>{"'ZZ*1'"});
    EXPECT_FALSE(schema.fieldExists("Export Params", "ReceiverIDQual_ISA07"));
}

// ---- With the other groups' steps ------------------------------------------------------------

// Every step of every group, this group's included once, in number order.
std::vector<UpgradeStep> everyStep() {
    // Own steps are first left out of the common list by their numbers and then added, so the
    // result holds them once whether or not allUpgradeSteps() already contains them.
    std::vector<UpgradeStep> steps;
    const auto mine = templateAndReceiverUpgradeSteps();
    for (const UpgradeStep& step : allUpgradeSteps()) {
        if (std::none_of(mine.begin(), mine.end(), [&](const UpgradeStep& own) { return own.number == step.number; }))
            steps.push_back(step);
    }
    steps.insert(steps.end(), mine.begin(), mine.end());
    // The own steps were appended at the end, so the list has to be brought back into number
    // order. Steps with equal numbers would keep the order they had.
    std::stable_sort(steps.begin(), steps.end(), [](const UpgradeStep& a, const UpgradeStep& b) { return a.number < b.number; });
    return steps;
}

TEST(TemplateAndReceiverUpgradeInFrame, InstalledDatabaseComesThroughEveryStepTwice) {
    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder;
    UpdateDBSettings settings;
    settings.databasePath = folder.file("QvData.db");
    // Makes no archive: it fills in a name and reports success, so that UpdateDB can go on to the
    // steps.
    settings.backupDatabaseToZip = [](std::string& archiveName) {
        archiveName = "IB.zip";
        return true;
    };
    // Lies beside the database and no template folder is set in the profile, so the import has to
    // find it through the database's folder.
    qv::test::SettingsSandbox::writeFile(folder.file("Follow Up.qvc"), archived("11\t\t99213\t\t\t50\t\t\t\t\t\t\r\n"));
    {
        // The inner block closes the database before UpdateDB opens the same file by its path.
        qv::Database db;
        db.open(settings.databasePath, qvtest::createOptions());
        qv::SchemaEditor schema(db);
        createInstalledBaseTables(schema);
    }
    const std::vector<UpgradeStep> steps = everyStep();
    // The later checks read what the steps made, so the test stops here if the first pass fails.
    ASSERT_TRUE(UpdateDB(settings, steps));

    qv::Database db;
    db.open(settings.databasePath);
    qv::SchemaEditor schema(db);
    for (const char* table : {"Export Params", "AutoFill Table", "Claim Form Library Table", "Billing Item Library Table",
                              "Recurring Claims", "Receiver Library Table"})
        EXPECT_TRUE(schema.tableExists(table)) << table;
    EXPECT_TRUE(schema.fieldExists("Contract Table", "SubmitterPhoneQual"));
    EXPECT_TRUE(schema.relationExists("Claim Form TableRecurring Claims"));
    qv::Statement templates = db.prepare(R"(SELECT "ClaimLibraryName" FROM "Claim Form Library Table")");
    ASSERT_TRUE(templates.step());
    // The template came through the whole frame: file found, text decoded and row committed, then
    // read over a new connection.
    EXPECT_EQ(templates.getText(0), "Follow Up");
    // The test lets go of the file before UpdateDB works on it a second time.
    db.close();

    // Puts the entry back to 0, so that the second call finds the same setting as a database that
    // still has to be updated.
    WriteProfileInt("Defaults", "DBUpdated", 0);
    EXPECT_TRUE(UpdateDB(settings, steps));
    // Other messages may appear, but none from the template import. If the second pass read the
    // folder again, Follow Up would be refused as a name already taken, and that refusal would be
    // reported with OnNewDocument in its text.
    for (const qv::Message& message : sandbox.shownMessages())
        EXPECT_EQ(message.text.find("OnNewDocument"), std::string::npos) << message.text;
}

}  // namespace
