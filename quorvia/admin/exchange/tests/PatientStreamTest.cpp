/*
 * Sends single patients through the text file exchanged with the document manager and checks what
 * reaches the patient table. An entry in the file is three lines: column name, a number, and the
 * value. Saving finds the patient by folder id and writes such entries; loading always adds a new
 * patient or, on an error, nothing at all. The tests share the fixture's database and message
 * recorder, and most write the file's bytes themselves to reach a given error.
 */
#include "quorvia/admin/exchange/PatientStream.h"

#include "platform/testing/FileBytes.h"
#include "platform/types/DateValue.h"
#include "quorvia/admin/exchange/tests/ExchangeTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using exchangetest::ExchangeTest;

TEST(SplitFolderDescription, ReadsTheThreeKindsOfDescription) {
    struct Case {
        const char* description;
        FolderNames expected;
    };
    // With a comma the last name comes first; without one the order is first, middle, last; a
    // single word is a first name. An apostrophe or an ü ends a word, so "Müller, Jürgen" begins
    // with the words M and LLER, which become last and first name, and the J that follows becomes
    // the initial.
    const Case cases[] = {
        {"Smith, John Q.", {"JOHN", "SMITH", "Q"}},
        {"John Quincy Smith", {"JOHN", "SMITH", "Q"}},
        {"O'Brien, Ann", {"BRIEN", "O", "A"}},
        {"  Cher  ", {"CHER", "", ""}},
        {"Ann Lee", {"ANN", "LEE", ""}},
        {"Müller, Jürgen", {"LLER", "M", "J"}},
    };
    for (const Case& c : cases) {
        const FolderNames names = SplitFolderDescription(c.description);
        EXPECT_EQ(names.firstName, c.expected.firstName) << c.description;
        EXPECT_EQ(names.lastName, c.expected.lastName) << c.description;
        EXPECT_EQ(names.middleInitial, c.expected.middleInitial) << c.description;
    }
}

TEST(MakeFolderDescription, AddsTheInitialOnlyWhenThereIsOne) {
    EXPECT_EQ(MakeFolderDescription("Smith", "John", "Q"), "Smith, John Q");
    EXPECT_EQ(MakeFolderDescription("Lee", "Ann", ""), "Lee, Ann");
}

class PatientStreamTest : public ExchangeTest {};

TEST_F(PatientStreamTest, SaveThenLoadAddsANewPatient) {
    // The folder id F'1 has an apostrophe, so the look-up must not take it as the end of a text.
    // The line break in the notes would split a value over two lines of the file; CR and LF are
    // therefore written as two spaces.
    const auto id = addPatient("O'Brien", "Ann", R"(, "FLD_ID", "PatientBirthDate", "DefaultCharge", "PatientNotes")",
                               ", 'F''1', '1970-03-04', 125000, 'line one' || char(13, 10) || 'line two'");
    const auto temp = StreamTempFile::create(folder.path(), "QvC");
    ASSERT_TRUE(temp);
    struct stat info {};
    ASSERT_EQ(::stat(temp->path().c_str(), &info), 0);
    // The file holds patient data, so only its owner may read or write it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(WritePatientStreamFile(path(), "", "F'1", temp->path()));
    const std::string text = qv::test::readFileBytes(temp->path());
    // The key is not written, so the loaded patient gets a key of its own and the original row
    // stays as it is.
    EXPECT_EQ(text.find("PatientID\r\n"), std::string::npos);
    EXPECT_NE(text.find("PatientLastName\r\n10\r\nO'Brien\r\n"), std::string::npos);
    EXPECT_NE(text.find("PatientNotes\r\n10\r\nline one  line two\r\n"), std::string::npos);
    ASSERT_TRUE(ReadPatientStreamFile(db, temp->path()));
    EXPECT_EQ(count("Patient Table"), 2);
    const std::string copy = R"( FROM "Patient Table" WHERE "PatientID" <> )" + std::to_string(id);
    EXPECT_EQ(scalar(R"(SELECT "PatientLastName")" + copy), "O'Brien");
    EXPECT_EQ(scalar(R"(SELECT "PatientBirthDate")" + copy), "1970-03-04");
    EXPECT_EQ(scalar(R"(SELECT "DefaultCharge")" + copy), "125000");
    EXPECT_EQ(scalar(R"(SELECT "FLD_ID")" + copy), "F'1");
    EXPECT_TRUE(recorder->shown().empty());
}

TEST_F(PatientStreamTest, RemovesItsTemporaryFile) {
    std::filesystem::path made;
    {
        const auto temp = StreamTempFile::create(folder.path(), "QvC");
        ASSERT_TRUE(temp);
        made = temp->path();
        EXPECT_EQ(made.filename().string().rfind("QvC", 0), 0u);
    }
    // The file goes when the object leaves its scope, with no call needed.
    EXPECT_FALSE(std::filesystem::exists(made));
}

TEST_F(PatientStreamTest, NoPatientForTheFolderIsAFailure) {
    const auto temp = StreamTempFile::create(folder.path(), "QvC");
    EXPECT_FALSE(WritePatientStreamFile(path(), "", "none", temp->path()));
    EXPECT_EQ(texts(), std::vector<std::string>{"Could not find patient record"});
    // The failed save leaves the temporary file empty, and loading it is refused with a message of
    // its own.
    EXPECT_FALSE(ReadPatientStreamFile(db, temp->path()));
    EXPECT_EQ(texts().back(), "Importing Patient Record: the patient file is empty.");
}

TEST_F(PatientStreamTest, BadFilesStoreNothing) {
    struct Case {
        const char* bytes;
        const char* message;
    };
    // The first file is complete for the last name and breaks off in the next entry; even so, no
    // row with only a last name may be stored. The second has no fixed text to compare, so only
    // the start of its message is checked.
    const Case cases[] = {
        {"PatientLastName\r\n10\r\nLee\r\nPatientFirstName\r\n10\r\n",
         "Importing Patient Record: the patient file ends inside the entry of column PatientFirstName."},
        {"PatientBirthDate\r\n8\r\nnot a date\r\n", nullptr},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the previous case's message out of the count. It has
        // to be installed too, or messages would still go to the old one.
        recorder = std::make_shared<qv::RecordingMessageService>();
        qv::installMessageService(recorder);
        EXPECT_FALSE(ReadPatientStreamFile(db, write("stream", c.bytes)));
        ASSERT_EQ(texts().size(), 1u);
        if (c.message) {
            EXPECT_EQ(texts()[0], c.message);
        }
        else EXPECT_EQ(texts()[0].rfind("Importing Patient Record: ", 0), 0u);
        EXPECT_EQ(count("Patient Table"), 0);
    }
    EXPECT_FALSE(ReadPatientStreamFile(db, folder.file("missing")));
    EXPECT_EQ(count("Patient Table"), 0);
}

// The document manager's patient with a birth date the patient page would refuse: nothing is
// added, and the refusal says whose birth date it is and why.
struct RefusedBirthDateCase {
    const char* column;
    std::string value;
    std::string told;
};
class PatientStreamBirthDate : public PatientStreamTest, public ::testing::WithParamInterface<RefusedBirthDateCase> {};

TEST_P(PatientStreamBirthDate, StoresNothing) {
    // The birth date stands between two valid entries, so it is refused after the last name has
    // been read.
    const std::string bytes = "PatientLastName\r\n10\r\nLee\r\n" + std::string(GetParam().column) + "\r\n8\r\n" +
                              GetParam().value + "\r\nPatientFirstName\r\n10\r\nAnn\r\n";
    EXPECT_FALSE(ReadPatientStreamFile(db, write("stream", bytes)));
    EXPECT_EQ(texts(), std::vector<std::string>{"Importing Patient Record: the " + GetParam().told +
                                                ".  Nothing was imported: correct the birth date in the document "
                                                "manager and send the patient again."});
    EXPECT_EQ(count("Patient Table"), 0);
}

// Worked out from the current day, so that it is the first day past the limit whenever the tests
// run.
const std::string Tomorrow = qv::DateValue::today().addDays(1).toUsDate();

// Each birth date column has its own wording in the message, so a mix-up of patient, insured and
// other insured would show.
INSTANTIATE_TEST_SUITE_P(
    Columns, PatientStreamBirthDate,
    ::testing::Values(
        RefusedBirthDateCase{"PatientBirthDate", "1/1/1970 10:00:00 AM",
                             "patient's birth date '1/1/1970 10:00:00 AM' is a date with a time; a birth date is a day alone"},
        RefusedBirthDateCase{"InsuredDOB", Tomorrow,
                             "insured's birth date '" + Tomorrow + "' is a day after today; a birth date is no later than today"},
        RefusedBirthDateCase{"OtherDOB", "12/31/9999",
                             "other insured's birth date '12/31/9999' is a day after today; a birth date is no later than "
                             "today"}));

TEST_F(PatientStreamTest, UnknownColumnsAndPatientIDAreSkipped) {
    const auto existing = addPatient("Keep", "Me");
    // The key of an existing patient must not lead to that row being overwritten. Skipping an
    // entry has to pass its number and its value as well, or the next column name would be read
    // from the wrong line.
    const std::string bytes = "PatientID\r\n4\r\n" + std::to_string(existing) +
                              "\r\nNoSuchColumn\r\n10\r\nx\r\nPatientLastName\r\n10\r\nNew\r\nPatientMI\r\n10\r\nNULL\r\n";
    ASSERT_TRUE(ReadPatientStreamFile(db, write("stream", bytes)));
    EXPECT_EQ(count("Patient Table"), 2);
    EXPECT_EQ(scalar(R"(SELECT "PatientLastName" FROM "Patient Table" WHERE "PatientID" = )" + std::to_string(existing)), "Keep");
}

}  // namespace
