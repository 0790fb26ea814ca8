/*
 * Runs whole imports and exports of code lists and procedure codes against a test database and
 * checks what the tables hold afterwards. LibraryTest supplies the database, the temporary folder
 * and a recorder that captures messages and progress. A typical test writes a file, imports it
 * into a scope, compares the returned status and count, then lists the rows again. The count and
 * the number of rows are checked separately because they may differ: repeated and refused entries
 * are counted without adding a row.
 */
#include "quorvia/libraries/io/CodeImport.h"
#include "platform/testing/FileBytes.h"
#include "quorvia/libraries/io/tests/LibraryTestSupport.h"

#include "quorvia/db/tests/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

using librarytest::LibraryTest;
using qvtest::archived;
using qvtest::archivedList;

const CodeScope Diagnoses{"Diagnostic Code", true, 0, "Default"};

class CodeImportTest : public LibraryTest {
protected:
    // Lists from the database on each call, so the expectations see what the import left behind
    // and not a copy taken earlier.
    std::vector<CodeRow> codes(const CodeScope& scope = Diagnoses) { return ListCodes(db, scope); }
};

struct ImportCase {
    const char* name;
    std::string text;
    // Entries of a known form, including those that change an existing row; it can exceed the size
    // of stored.
    long count;
    std::vector<std::string> stored;   // "code=description" in code order
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.name; }

class CodeTextImport : public CodeImportTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(CodeTextImport, CountsAndStoresKnownForms) {
    const ImportCase& c = GetParam();
    const ImportResult result = ImportCodeFile(db, Diagnoses, write("in.txt", c.text), CodeFileForm::Text);
    EXPECT_EQ(result.status, ImportStatus::Done);
    EXPECT_EQ(result.count, c.count);
    std::vector<std::string> stored;
    for (const CodeRow& row : codes()) stored.push_back(row.code + "=" + row.description);
    EXPECT_EQ(stored, c.stored);
}

// A line with a lone tab is not counted, while "A1" with a tab is stored with an empty
// description. The 24-character code is cut to 20. In ExistingCodeChanged two lines count as 2 but
// leave one row with the later text. The closing lambda names the tests, so a case name may hold
// only characters GoogleTest accepts: letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, CodeTextImport,
    ::testing::Values(
        ImportCase{"TwoFields", "A1\tFirst\r\nB2\tSecond\n", 2, {"A1=First", "B2=Second"}},
        ImportCase{"EmptyLinesAndLoneTab", "\r\n\t\r\nA1\tFirst\n\n", 1, {"A1=First"}},
        ImportCase{"CodeAndTabOnly", "A1\t\n", 1, {"A1="}},
        ImportCase{"OtherTabCountsSkipped", "A1\nA2\tx\ty\nA3\tx\ty\tz\nA4\ta\tb\tc\td\te\tf\n", 0, {}},
        ImportCase{"FourAndFiveTabs", "A1\t10\t8\t2\tFour\nA2\t10\t8\t2\tFive\tP\n", 2, {"A1=Four", "A2=Five"}},
        ImportCase{"LongCodeCut", "123456789012345678901234\tLong\n", 1, {"12345678901234567890=Long"}},
        ImportCase{"Apostrophes", "O'1\tDoctor's note\n", 1, {"O'1=Doctor's note"}},
        ImportCase{"ExistingCodeChanged", "A1\tOld\nA1\tNew\n", 2, {"A1=New"}}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// The first code has 24 characters and is stored with 20. The second import must look for the cut
// form; a search for the full text would miss the row and leave three.
TEST_F(CodeImportTest, ImportingTwiceCountsTheSameAndAddsNoTwins) {
    const auto file = write("in.txt", "123456789012345678901234\tLong\nA1\tFirst\n");
    EXPECT_EQ(ImportCodeFile(db, Diagnoses, file, CodeFileForm::Text).count, 2);
    EXPECT_EQ(ImportCodeFile(db, Diagnoses, file, CodeFileForm::Text).count, 2);
    EXPECT_EQ(codes().size(), 2u);
}

TEST_F(CodeImportTest, GroupsKeepTheirOwnCodesWhenNotShared) {
    const CodeScope first{"Modifier", false, 1, "Default"}, second{"Modifier", false, 2, "Default"};
    AddOrModifyCode(db, first, "25", "One");
    AddOrModifyCode(db, second, "25", "Two");
    ASSERT_EQ(codes(first).size(), 1u);
    EXPECT_EQ(codes(first)[0].description, "One");
    EXPECT_EQ(codes(second)[0].description, "Two");
    // The shared scope ignores the group and so lists both rows, although their code is the same.
    EXPECT_EQ(codes(CodeScope{"Modifier", true, 0, "Default"}).size(), 2u);
}

// Of the four entries two are stored: "skipped" has no tab, and the last is a lone tab.
TEST_F(CodeImportTest, ArchivedFileImportsLikeText) {
    const auto file = write("diag.dat", archivedList({archived("A1\tFirst"), archived("B2\t10\t8\t2\tSecond"),
                                                      archived("skipped"), archived("\t")}));
    const ImportResult result = ImportCodeFile(db, Diagnoses, file, CodeFileForm::Archived);
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(codes().size(), 2u);
}

TEST_F(CodeImportTest, DamagedOrForeignFilesStoreNothing) {
    AddOrModifyCode(db, Diagnoses, "KEEP", "Kept");
    const std::string whole = archivedList({archived("A1\tFirst"), archived("B2\tSecond")});
    // The first list lacks its last two bytes, so the damage lies behind an entry that could
    // already have been read. The text file is given its length, 8, because the string would
    // otherwise end at the first zero byte.
    const std::pair<std::string, CodeFileForm> files[] = {
        {whole.substr(0, whole.size() - 2), CodeFileForm::Archived},
        {"\xFF\xFF\xFF\xFF\xFF\x7F" + archived("A1\tx"), CodeFileForm::Archived},
        {std::string("A\0\t\0B\0\n\0", 8), CodeFileForm::Text},
    };
    // KEEP is looked for after each file, so both a partly stored import and an emptied library
    // would be noticed.
    for (const auto& [bytes, form] : files) {
        EXPECT_THROW(ImportCodeFile(db, Diagnoses, write("bad", bytes), form), CodeFileError);
        ASSERT_EQ(codes().size(), 1u);
        EXPECT_EQ(codes()[0].code, "KEEP");
    }
}

TEST_F(CodeImportTest, MissingFileIsNotOpened) {
    // A file that cannot be opened is reported by the status, whereas damaged content throws
    // CodeFileError.
    EXPECT_EQ(ImportCodeFile(db, Diagnoses, folder.file("none.txt"), CodeFileForm::Text).status, ImportStatus::NotOpened);
}

TEST_F(CodeImportTest, CancelLeavesTheLibraryAsItWas) {
    AddOrModifyCode(db, Diagnoses, "A00001", "Before");
    std::string text;
    // Gives codes A100000 to A119999, none equal to the stored A00001, in lines of 31 bytes,
    // 620,000 in all. Any of them left after the cancel would raise the row count above 1.
    for (int i = 0; i < 20000; ++i) text += "A" + std::to_string(100000 + i) + "\tDescription of a code\r\n";
    // Must be set before the import, because the recorder answers while ImportCodeFile is still
    // running.
    recorder->cancelProgressAt(1);
    const ImportResult result = ImportCodeFile(db, Diagnoses, write("big.txt", text), CodeFileForm::Text);
    EXPECT_EQ(result.status, ImportStatus::Cancelled);
    ASSERT_EQ(codes().size(), 1u);
    EXPECT_EQ(codes()[0].description, "Before");
    ASSERT_EQ(recorder->progress().size(), 1u);
    EXPECT_TRUE(recorder->progress()[0].cancellable);
}

// Covers an apostrophe in a code, an empty description and two characters outside ASCII. The
// exported bytes for these are not valid UTF-8, so the import has to recognise Windows-1252 to
// bring the same texts back.
TEST_F(CodeImportTest, ExportThenImportRecreatesTheCodes) {
    const std::vector<std::pair<std::string, std::string>> original = {
        {"Z9", "Alpha"}, {"O'1", "Worker\xE2\x80\x99s comp"}, {"B2", ""}, {"C3", "Caf\xC3\xA9"}};
    for (const auto& [code, description] : original) AddOrModifyCode(db, Diagnoses, code, description);
    const auto file = folder.file("export.txt");
    EXPECT_EQ(ExportCodes(db, Diagnoses, file), 4);
    // Description order, CR LF, Windows-1252.
    EXPECT_EQ(qv::test::readFileBytes(file), "B2\t\r\nZ9\tAlpha\r\nC3\tCaf\xE9\r\nO'1\tWorker\x92s comp\r\n");

    // Another library type in the same database, so the import adds four new rows and the
    // originals stay for comparison. Both lists come in code order, which lets them be compared by
    // index.
    const CodeScope copy{"Modifier", true, 0, "Default"};
    EXPECT_EQ(ImportCodeFile(db, copy, file, CodeFileForm::Text).count, 4);
    const auto a = codes(), b = codes(copy);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].code, b[i].code);
        EXPECT_EQ(a[i].description, b[i].description);
    }
}

TEST_F(CodeImportTest, RefusedEntryRollsBackOnlyItself) {
    // A trigger stands in for a database that refuses one entry.
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON \"Code Libraries\" WHEN NEW.\"LibCode\" = 'BAD' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const ImportResult result = ImportCodeFile(db, Diagnoses, write("in.txt", "A1\tx\nBAD\ty\nC3\tz\n"), CodeFileForm::Text);
    // The refused BAD is counted too: three entries of a known form, two rows, one message.
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(codes().size(), 2u);
    ASSERT_EQ(recorder->shown().size(), 1u);
    // rfind with position 0 tests the start of the text only; what follows the prefix is left
    // open.
    EXPECT_EQ(recorder->shown()[0].text.rfind("OnAddOrModifyLib: ", 0), 0u);
}

// Refusals far apart in a long list: every other entry stays, those stored just before a
// refusal included, and a code repeated after a refusal ends with its later description.
TEST_F(CodeImportTest, RefusalsInALongFileRollBackOnlyTheirEntries) {
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON \"Code Libraries\" WHEN NEW.\"LibCode\" LIKE 'BAD%' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        // Entry i becomes C1000 + i, so the codes run from C1000 to C1999, except for 300 and 901,
        // which become BAD300 and BAD901 and hit the trigger.
        const std::string code = i == 300 || i == 901 ? "BAD" + std::to_string(i) : "C" + std::to_string(1000 + i);
        text += code + "\tFirst " + std::to_string(i) + "\n";
    }
    // C1299 is entry 299, the last one before the first refusal. It must have survived that
    // rollback, and this line then changes it.
    text += "C1299\tChanged after a refusal\n";
    const ImportResult result = ImportCodeFile(db, Diagnoses, write("long.txt", text), CodeFileForm::Text);
    EXPECT_EQ(result.status, ImportStatus::Done);
    // 1000 lines and the repeated C1299 make 1001. The rows are 1000 less the two refused, 998, as
    // the repeat adds none.
    EXPECT_EQ(result.count, 1001);
    const std::vector<CodeRow> stored = codes();
    ASSERT_EQ(stored.size(), 998u);
    EXPECT_EQ(stored.front().code, "C1000");
    EXPECT_EQ(stored.back().code, "C1999");
    for (const CodeRow& row : stored) {
        EXPECT_EQ(row.code.rfind("BAD", 0), std::string::npos);
        if (row.code == "C1299") {
            EXPECT_EQ(row.description, "Changed after a refusal");
        } else if (row.code == "C1900") {
            EXPECT_EQ(row.description, "First 900");
        }
    }
    // One message for each refused entry, so the second refusal is reported as well.
    EXPECT_EQ(recorder->shown().size(), 2u);
}

// ---- Procedure codes -------------------------------------------------------------------------

const ProcScope DefaultLibrary{"Default", true, 0};

TEST_F(CodeImportTest, ProcedureLinesStoreTenFields) {
    // The fields run code, charge, allowed, adjustment, description, product code, modifier,
    // category, sub-category, NDC code. The first line leaves the adjustment and product code
    // empty, which become 0 and the code itself. The last line holds blanks and a tab and is not
    // counted.
    const auto file = write("cpt.txt",
                            "99213\t$1,075.50\t60\t\tOffice visit\t\t25\tVisits\tEst\t12345\r\n"
                            "99214\tnot money\t\t\t\tP/1\r\n"
                            "  \t \r\n");
    EXPECT_EQ(ImportProcCodeFile(db, DefaultLibrary, file, CodeFileForm::Text).count, 2);
    const auto rows = ListProcCodes(db, DefaultLibrary);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, "99213");
    EXPECT_EQ(rows[0].charge->toText(), "1075.5000");
    EXPECT_EQ(rows[0].allowed->toText(), "60.0000");
    EXPECT_EQ(rows[0].adjust->toText(), "0.0000");
    EXPECT_EQ(rows[0].productCode, "99213");
    EXPECT_EQ(rows[0].modifier, "25");
    EXPECT_EQ(rows[0].ndcCode, "12345");
    EXPECT_FALSE(rows[0].cmn);
    // An amount that is not money leaves its column alone: a new row keeps the table's 0.
    EXPECT_EQ(rows[1].charge->toText(), "0.0000");
    EXPECT_EQ(rows[1].productCode, "P 1");
}

// The second code has 21 characters: its ProcCode is cut to 20 while its product code, taken from
// the full code, keeps 21. The second import must find the row by both forms. It sorts first,
// hence rows[0], and its charge goes from 5 to 6. For 99213 "abc" is no amount, so 75 stays while
// the description changes.
TEST_F(CodeImportTest, ProcedureImportAgainChangesTheRowItStored) {
    const auto file = write("cpt.txt", "99213\t75\t\t\tVisit\tP/1\n123456789012345678901\t5\n");
    ImportProcCodeFile(db, DefaultLibrary, file, CodeFileForm::Text);
    write("cpt.txt", "99213\tabc\t\t\tChanged\tP/1\n123456789012345678901\t6\n");
    ImportProcCodeFile(db, DefaultLibrary, file, CodeFileForm::Text);
    const auto rows = ListProcCodes(db, DefaultLibrary);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].code, "12345678901234567890");
    EXPECT_EQ(rows[0].charge->toText(), "6.0000");
    EXPECT_EQ(rows[1].description, "Changed");
    EXPECT_EQ(rows[1].charge->toText(), "75.0000");
}

TEST_F(CodeImportTest, ProcedureExportThenImportRoundTrip) {
    ProcCodeValues values;
    values.code = "99213";
    values.charge = "75.5";
    values.allowed = "60";
    values.adjustment = "15.5";
    values.description = "Visit's";
    values.modifier = "25";
    values.category = "Cat";
    values.subCategory = "Sub";
    values.ndcCode = "N1";
    values.productCode = "PC";
    AddOrModifyProcCode(db, DefaultLibrary, values);
    // The object is used again, so A1 keeps the allowed amount, adjustment, modifier, categories
    // and NDC code of 99213. Its empty charge is exported as 0 and its empty product code as A1.
    values.code = "A1";
    values.charge = "";
    values.productCode = "";
    values.description = "";
    AddOrModifyProcCode(db, DefaultLibrary, values);
    const auto file = folder.file("out.txt");
    EXPECT_EQ(ExportProcCodes(db, DefaultLibrary, file), 2);
    EXPECT_EQ(qv::test::readFileBytes(file), "A1\t0\t60\t15.5\t\tA1\t25\tCat\tSub\tN1\r\n99213\t75.5\t60\t15.5\tVisit's\tPC\t25\tCat\tSub\tN1\r\n");
    // A different library name keeps the import from finding the exported rows, so it has to
    // create both from the file alone.
    const ProcScope other{"Other", true, 0};
    EXPECT_EQ(ImportProcCodeFile(db, other, file, CodeFileForm::Text).count, 2);
    const auto a = ListProcCodes(db, DefaultLibrary), b = ListProcCodes(db, other);
    ASSERT_EQ(b.size(), 2u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].code, b[i].code);
        EXPECT_EQ(a[i].charge, b[i].charge);
        EXPECT_EQ(a[i].adjust, b[i].adjust);
        EXPECT_EQ(a[i].productCode, b[i].productCode);
        EXPECT_EQ(a[i].description, b[i].description);
        EXPECT_EQ(a[i].ndcCode, b[i].ndcCode);
    }
}

TEST_F(CodeImportTest, ProcedureArchivedList) {
    // The entry has five of the ten fields and the missing ones are taken as empty. The empty
    // second entry is neither counted nor stored.
    const auto file = write("cpt.dat", archivedList({archived("99213\t75\t60\t15\tVisit"), archived("")}));
    EXPECT_EQ(ImportProcCodeFile(db, DefaultLibrary, file, CodeFileForm::Archived).count, 1);
    EXPECT_EQ(ListProcCodes(db, DefaultLibrary).size(), 1u);
}

}  // namespace
