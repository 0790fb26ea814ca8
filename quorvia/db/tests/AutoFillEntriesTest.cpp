// The Auto Fill Libraries' entries: one row per first field and category, every field stored in
// its place, and the legacy list files imported whole or not at all.
#include "ArchiveBytes.h"
#include "RecordsetTestSupport.h"

#include "platform/db/DbError.h"
#include "quorvia/db/ArchivedText.h"
#include "quorvia/db/AutoFillEntries.h"

#include <fstream>
#include <system_error>

namespace {

const std::string Cities = "City, State, Zip";
const std::string Employers = "Employer's Name or School Name";

// The tests empty the table first, so that rows() shows only what they stored. A row reads as the
// category and its five fields with bars between them, a null field as a dash.
class AutoFillEntriesTest : public qvtest::BillingDatabaseTest {
protected:
    std::vector<std::string> rows() { return qvtest::autoFillRows(db); }
    std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = folder.file(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Builds a legacy list file: the 16-bit count, low byte first, then the texts with their
    // shortest prefix. list({"Acme"}) gives 01 00, then 04 and the four letters.
    static std::string list(std::initializer_list<std::string> texts) {
        std::string bytes;
        qvtest::appendLittle(bytes, texts.size(), 2);
        for (const std::string& text : texts) bytes += qvtest::archived(text);
        return bytes;
    }
};

TEST_F(AutoFillEntriesTest, AnEmptyMiddleFieldIsNullAndKeepsItsPlace) {
    db.execute(R"(DELETE FROM "AutoFill Table")");
    EXPECT_TRUE(StoreAutoFillEntry(db, Cities, "Springfield\t\t12345"));
    EXPECT_EQ(rows(), std::vector<std::string>{"City, State, Zip|Springfield|-|12345|-|-"});
    const std::vector<AutoFillEntry> entries = ListAutoFillEntries(db, Cities);
    ASSERT_EQ(entries.size(), 1u);
    // The text for display drops the empty state, so 12345 seems to be the second part. Only the
    // fields string, padded with tabs to five places, tells that it is the third.
    EXPECT_EQ(entries[0].text, "Springfield\t12345");
    EXPECT_EQ(entries[0].fields, "Springfield\t\t12345\t\t");
}

TEST_F(AutoFillEntriesTest, TheSameFirstFieldReplacesTheOtherFieldsInAnyCase) {
    db.execute(R"(DELETE FROM "AutoFill Table")");
    StoreAutoFillEntry(db, Cities, "O'Fallon\tMO\t63366");
    StoreAutoFillEntry(db, Employers, "O'Fallon");
    StoreAutoFillEntry(db, Cities, "O'FALLON\tIL");
    // The third save replaces the whole row, key included: the name takes its new capitals, and
    // the zip 63366 becomes null because the new entry has none. The employer of the same name
    // stays, as rows are matched within their category.
    EXPECT_EQ(rows(), (std::vector<std::string>{"City, State, Zip|O'FALLON|IL|-|-|-",
                                                "Employer's Name or School Name|O'Fallon|-|-|-|-"}));
}

TEST_F(AutoFillEntriesTest, NothingIsStoredWithoutAFirstFieldOrCategory) {
    db.execute(R"(DELETE FROM "AutoFill Table")");
    EXPECT_FALSE(StoreAutoFillEntry(db, Cities, "\tIL\t62704"));
    EXPECT_FALSE(StoreAutoFillEntry(db, "", "Springfield"));
    EXPECT_TRUE(rows().empty());
}

TEST_F(AutoFillEntriesTest, DeleteRemovesOnlyTheNamedEntryOfTheCategory) {
    db.execute(R"(DELETE FROM "AutoFill Table")");
    StoreAutoFillEntry(db, Cities, "Dover\tDE");
    StoreAutoFillEntry(db, Employers, "Dover");
    EXPECT_TRUE(DeleteAutoFillEntry(db, Cities, "dover\tDE"));
    // The city is gone by now, and the employer named Dover must not count as a match for it.
    EXPECT_FALSE(DeleteAutoFillEntry(db, Cities, "Dover"));
    EXPECT_EQ(rows(), std::vector<std::string>{"Employer's Name or School Name|Dover|-|-|-|-"});
}

TEST_F(AutoFillEntriesTest, ALegacyListIsImportedInOrder) {
    db.execute(R"(DELETE FROM "AutoFill Table")");
    const auto file = writeFile("CSZ.DAT", list({"Springfield\tIL\t62704", "Dover\tDE", "Springfield\tMA"}));
    // The result counts the entries read, not the rows left: three entries give two rows. The
    // later Springfield replaces the earlier one in its place, before Dover, and clears its zip.
    EXPECT_EQ(ImportLegacyAutoFillFile(db, Cities, file), 3u);
    EXPECT_EQ(rows(), (std::vector<std::string>{"City, State, Zip|Springfield|MA|-|-|-", "City, State, Zip|Dover|DE|-|-|-"}));
}

TEST_F(AutoFillEntriesTest, AnEmptyLegacyListImportsNothing) {
    db.execute(R"(DELETE FROM "AutoFill Table")");
    // The file is not empty: it holds two zero bytes, a valid count of no strings.
    EXPECT_EQ(ImportLegacyAutoFillFile(db, Cities, writeFile("CSZ.DAT", list({}))), 0u);
    EXPECT_TRUE(rows().empty());
}

TEST_F(AutoFillEntriesTest, ADamagedOrMissingLegacyListStoresNothing) {
    db.execute(R"(DELETE FROM "AutoFill Table")");
    std::string cut = list({"Acme", "Bolt Works"});
    // The cut falls inside "Bolt Works", so the count and "Acme" can still be read. Acme must not
    // be stored all the same.
    cut.resize(cut.size() - 3);
    EXPECT_THROW(ImportLegacyAutoFillFile(db, Employers, writeFile("EmpName.DAT", cut)), ArchivedTextError);
    EXPECT_THROW(ImportLegacyAutoFillFile(db, Employers, folder.file("none.DAT")), std::system_error);
    EXPECT_TRUE(rows().empty());
}

TEST_F(AutoFillEntriesTest, LegacyFilesBelongToThreeOfTheEightLists) {
    std::vector<std::string> withFiles;
    for (const std::string& name : LegacyAutoFillLists()) {
        // A list without a legacy file answers with an empty name. The expected texts follow the
        // order of LegacyAutoFillLists, so a change of that order shows here too.
        if (!LegacyAutoFillFile(name).empty()) withFiles.push_back(name + "=" + LegacyAutoFillFile(name));
    }
    EXPECT_EQ(LegacyAutoFillLists().size(), 8u);
    EXPECT_EQ(withFiles, (std::vector<std::string>{"City, State, Zip=CSZ.DAT", "Employer's Name or School Name=EmpName.DAT",
                                                   "Insurance Plan Name or Program Name=PlanName.DAT"}));
}

}  // namespace
