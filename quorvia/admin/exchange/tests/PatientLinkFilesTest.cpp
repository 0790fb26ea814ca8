/*
 * Compares the lines for the two link programs with exact text, then exports real patient rows and
 * reads the files back. The line tests start from one full row and change single fields, so a
 * difference points to that field. The export tests use the fixture's database, its folder and its
 * message recorder; an answer has to be queued before the export that asks for it. The bulk export
 * also depends on a profile setting, which it changes itself.
 */
#include "quorvia/admin/exchange/PatientLinkFiles.h"

#include "platform/testing/FileBytes.h"
#include "quorvia/admin/exchange/tests/ExchangeTestSupport.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/PatientSet.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using exchangetest::ExchangeTest;

// A row that both line makers accept. State and insurance numbers are in lower case so that the
// upper-casing shows in the results.
PatientLinkRow ann() {
    PatientLinkRow row;
    row.patientId = 42;
    row.lastName = "Lee";
    row.firstName = "Ann";
    row.middleInitial = "Q";
    row.sex = 2;
    row.birthDate = qv::DateValue::fromParts(1970, 3, 4);
    row.street = "1 Main St";
    row.city = "Springfield";
    row.state = "il";
    row.zip = "62701";
    row.phone = "(217) 555-0100";
    row.subscriberSSN = "123-45-6789";
    row.insuredIDNo = "ab1";
    row.insuredGroupNo = "g2";
    row.otherInsuredIDNo = "o3";
    row.otherPolicyNo = "p4";
    row.externalFID = "00000042";
    return row;
}

// A fixed day, because the TurboDoc line carries the current date as its ninth value.
const qv::DateValue Today = *qv::DateValue::fromParts(2026, 12, 14);

// The 29 values are joined by 28 separators of quote, comma, quote. The line has no opening quote
// before LEE and no closing quote after the empty last value, so it ends with a separator.
TEST(TurboDocLine, LaysOutTwentyNineUpperCaseValues) {
    EXPECT_EQ(*TurboDocLine(ann(), "Dr. Who", Today),
              "LEE\",\"ANN\",\"Q\",\"\",\"F\",\"\",\"19700304\",\"42\",\"12/14/2026\",\"DR. WHO\",\"1 MAIN ST\",\"\","
              "\"SPRINGFIELD\",\"IL\",\"62701\",\"(217) 555-0100\",\"\",\"\",\"123-45-6789\",\"\",\"\",\"\",\"\",\"AB1\","
              "\"G2\",\"\",\"O3\",\"P4\",\"");
}

TEST(TurboDocLine, NeedsNamesSexAndBirthDate) {
    const std::vector<std::function<void(PatientLinkRow&)>> spoilers = {
        [](PatientLinkRow& r) { r.lastName.clear(); }, [](PatientLinkRow& r) { r.firstName.clear(); },
        [](PatientLinkRow& r) { r.sex = 0; }, [](PatientLinkRow& r) { r.birthDate.reset(); }};
    for (const auto& spoil : spoilers) {
        PatientLinkRow row = ann();
        spoil(row);
        EXPECT_FALSE(TurboDocLine(row, "", Today));
        // A scheduler line needs the two names only: without sex or birth date it is still made,
        // while the TurboDoc line is refused in all four cases.
        if (!row.lastName.empty() && !row.firstName.empty()) {
            EXPECT_TRUE(SchedulerLine(row));
        }
    }
}

TEST(TurboDocLine, BlanksQuotesAndLineBreaksAndWritesWindows1252) {
    PatientLinkRow row = ann();
    // The quote, the CR and the LF each become one space, which gives two spaces after BRI. The é,
    // two bytes in UTF-8, is upper-cased and written as the single byte C9.
    row.lastName = "O\"Bri\r\nén";
    row.sex = 1;
    const std::string line = *TurboDocLine(row, "", Today);
    const std::string start = "O BRI  \xC9N\",\"ANN\",\"Q\",\"\",\"M\"";
    EXPECT_EQ(line.substr(0, start.size()), start);
}

TEST(SchedulerLine, CutsFieldsToTheirWidths) {
    PatientLinkRow row = ann();
    // The middle initial is added to the first name before the cut: 31 letters and " Q" are cut to
    // 30 letters, so the initial is lost here, while "Ann" further down gives "ANN Q".
    row.firstName = std::string(31, 'j');
    row.street.clear();
    EXPECT_EQ(*SchedulerLine(row),
              "\"00000042\",\"" + std::string(30, 'J') +
                  "\",\"LEE\",\"(217) 555-0100\",\"\",\"\",\"\",\"SPRINGFIELD\",\"IL\",\"62701\",\"\",\"\",\"\","
                  "\"03/04/70\",\"\",\"\",\"\"");
    row.firstName = "Ann";
    row.birthDate.reset();
    // The state is cut to two letters, "IL". With no birth date the fourteenth field stays in
    // place but empty, so the fields after it do not move.
    row.state = "Illinois";
    EXPECT_NE(SchedulerLine(row)->find("\"ANN Q\",\"LEE\""), std::string::npos);
    EXPECT_NE(SchedulerLine(row)->find("\"IL\",\"62701\",\"\",\"\",\"\",\"\","), std::string::npos);
}

TEST(MakeExternalFID, KeepsTheLastEightDigits) {
    // Short ids are filled with zeros on the left; from a nine-digit id the first digit is
    // dropped.
    const std::pair<std::int64_t, const char*> cases[] = {{42, "00000042"}, {123456789, "23456789"}, {12345678, "12345678"}};
    for (const auto& [id, code] : cases) {
        EXPECT_EQ(MakeExternalFID(id), code);
    }
}

class ExportPatientRecordTest : public ExchangeTest {
protected:
    // The patient recordset positioned on the patient, in edit mode as the main view keeps it.
    void openOn(CPatientSet& patients, std::int64_t id) {
        // The filter comes before Open so that the set holds this one patient, and Edit comes last
        // because it works on the current record.
        patients.SetFilter("[PatientID] = ?1", {static_cast<std::int32_t>(id)});
        patients.Open();
        patients.Edit();
    }
};

TEST_F(ExportPatientRecordTest, SchedulerExportStoresTheMadeCodeAndAppendsEachSave) {
    const auto id = addPatient("Lee", "Ann", R"(, "PatientMI")", ", 'q'");
    CPatientSet patients(&db);
    openOn(patients, id);
    ExportPatientRecord(patients, folder.path(), "QvSchedule");
    // The second export appends to the file and uses the code stored by the first, so the file
    // holds the same line twice.
    ExportPatientRecord(patients, folder.path(), "QvSchedule");
    const std::string code = MakeExternalFID(id);
    EXPECT_EQ(scalar(R"(SELECT "ExternalFID" FROM "Patient Table" WHERE "PatientID" = )" + std::to_string(id)), code);
    // Upper-casing concerns the file only; the stored name keeps its case. Storing the code also
    // has to leave the recordset in edit mode, as the caller had it.
    EXPECT_EQ(scalar(R"(SELECT "PatientLastName" FROM "Patient Table")"), "Lee");
    EXPECT_EQ(patients.GetEditMode(), EditMode::InProgress);
    const std::string line = "\"" + code + "\",\"ANN Q\",\"LEE\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    EXPECT_EQ(qv::test::readFileBytes(folder.file(SchedulerLinkFile)), line + line);
    // Without a birth date and sex the other program's file gets nothing, and nothing is said.
    ExportPatientRecord(patients, folder.path(), "TurboDoc");
    ExportPatientRecord(patients, folder.path(), "Other");
    EXPECT_FALSE(std::filesystem::exists(folder.file(TurboDocLinkFile)));
    EXPECT_TRUE(recorder->shown().empty());
}

TEST_F(ExportPatientRecordTest, TurboDocExportNamesTheBillingProvider) {
    // The patient's BillingProviderFID 7 leads to this row by its PhyRecID, and the name appears
    // in upper case in the line.
    db.execute(R"(INSERT INTO "Physician Library Table" ("PhyRecID", "PhyName") VALUES (7, 'Dr. Kay'))");
    const auto id = addPatient("Lee", "Ann", R"(, "PatientSex", "PatientBirthDate", "BillingProviderFID")",
                               ", 2, '1970-03-04', 7");
    CPatientSet patients(&db);
    openOn(patients, id);
    ExportPatientRecord(patients, folder.path(), "TurboDoc");
    const std::string text = qv::test::readFileBytes(folder.file(TurboDocLinkFile));
    // The first 36 characters end just before the patient's id, which the database assigns.
    EXPECT_EQ(text.substr(0, 36), "LEE\",\"ANN\",\"\",\"\",\"F\",\"\",\"19700304\",\"");
    EXPECT_NE(text.find("\",\"DR. KAY\",\""), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 5), "\",\"\r\n");
}

TEST_F(ExportPatientRecordTest, UnwritableFolderIsToldAndWritesNothing) {
    const auto id = addPatient("Lee", "Ann");
    CPatientSet patients(&db);
    openOn(patients, id);
    // The folder does not exist and the export does not create it, so opening the file fails with
    // error 2.
    const auto missing = folder.path() / "gone";
    ExportPatientRecord(patients, missing, "QvSchedule");
    ASSERT_EQ(recorder->shown().size(), 1u);
    EXPECT_EQ(recorder->shown()[0].text, "Can't open file " + (missing / SchedulerLinkFile).string() +
                                             ", error = 2\n\nThe new patient data has not been exported to the link file.");
}

TEST_F(ExportPatientRecordTest, BulkExportCountsActivePatientsAndResetsTheQuestion) {
    // Ten patients are active in group 1, and three of them have no birth date. All ten get a
    // stored code, but the TurboDoc file gets only seven lines. The inactive patient and the one
    // in group 2 get no code.
    for (int i = 0; i < 10; ++i) {
        if (i < 3) addPatient("Nobirth" + std::to_string(i), "A", R"(, "PatientSex")", ", 1");
        else addPatient("Full" + std::to_string(i), "B", R"(, "PatientSex", "PatientBirthDate")", ", 1, '1980-01-02'");
    }
    addPatient("Inactive", "C");
    db.execute(R"(UPDATE "Patient Table" SET "Active" = 0 WHERE "PatientLastName" = 'Inactive')");
    addPatient("Othergroup", "D");
    db.execute(R"(UPDATE "Patient Table" SET "ContractID" = 2 WHERE "PatientLastName" = 'Othergroup')");
    // The setting 1 makes the export ask although its last argument is false. Once the export has
    // run the setting is 0, so the same call then does nothing; with true as the last argument it
    // asks whatever the setting is.
    WriteProfileInt("Exports", "ExportAll", 1);
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    ExportAllPatientRecords(db, folder.path(), {true, true}, 1, false);
    const auto shown = texts();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "Do you want to export Quorvia's active patient data for processing?");
    EXPECT_EQ(recorder->shown()[0].caption, "Export Records");
    EXPECT_EQ(shown[1], "TurboDoc Export Complete!\n\n11 Records Exported.");
    EXPECT_EQ(shown[2], "Q-V Schedule Export Complete!\n\n10 Records Exported.");
    EXPECT_EQ(GetProfileInt("Exports", "ExportAll", 1), 0);
    const std::string turbo = qv::test::readFileBytes(folder.file(TurboDocLinkFile));
    EXPECT_EQ(std::count(turbo.begin(), turbo.end(), '\n'), 7);
    EXPECT_EQ(scalar(R"(SELECT count(*) FROM "Patient Table" WHERE "ExternalFID" IS NOT NULL)"), "10");
    // Not asked again; Ctrl and Shift ask even so, and No writes nothing.
    ExportAllPatientRecords(db, folder.path(), {true, true}, 1, false);
    EXPECT_EQ(recorder->shown().size(), 3u);
    recorder->queueAnswer(qv::MessageAnswer::No);
    ExportAllPatientRecords(db, folder.path(), {true, true}, 1, true);
    EXPECT_EQ(recorder->shown().size(), 4u);
    EXPECT_EQ(qv::test::readFileBytes(folder.file(TurboDocLinkFile)), turbo);
}

TEST_F(ExportPatientRecordTest, BulkExportToAnUnwritableFolderClaimsNoCount) {
    addPatient("Lee", "Ann", R"(, "PatientSex", "PatientBirthDate")", ", 1, '1980-01-02'");
    recorder->queueAnswer(qv::MessageAnswer::Yes);
    ExportAllPatientRecords(db, folder.path() / "gone", {true, false}, 1, true);
    const auto shown = texts();
    // The question and the error are the only messages: no "Export Complete" with a number may
    // follow a file that could not be opened.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].rfind("Can't open file ", 0), 0u);
}

}  // namespace
