// The auto-fill lists: entries read as tab-joined texts, saved as an update of the row with the
// same first field or as a new row.
#include "RecordsetTestSupport.h"

#include "quorvia/db/AutoFillLists.h"
#include "quorvia/db/RecordsetBase.h"

namespace {

using List = std::vector<std::string>;
const std::string CityList = "City, State, Zip";

// The functions under test take no database: they work on SharedDatabase, which is opened here on
// the test's own file. The tests add and read rows through db, so what a save wrote is seen in the
// file and not just in the object that wrote it.
class AutoFillListsTest : public qvtest::BillingDatabaseTest {
protected:
    void SetUp() override {
        BillingDatabaseTest::SetUp();
        SharedDatabase().open(path());
    }
    void TearDown() override { SharedDatabase().close(); }

    void addRow(const std::string& category, const SqlValues& fields) {
        qv::Statement insert = db.prepare(
            R"(INSERT INTO "AutoFill Table" ("AutoFillType", "AutoFillField1", "AutoFillField2", "AutoFillField3", )"
            R"("AutoFillField4", "AutoFillField5") VALUES (?1, ?2, ?3, ?4, ?5, ?6))");
        insert.bind(1, category);
        // Parameter 1 is the category, so field 0 goes to parameter 2. When fewer than five fields
        // are given, the rest stay unbound, which SQLite stores as null.
        for (std::size_t i = 0; i < fields.size(); ++i) BindFieldValue(insert, static_cast<int>(i) + 2, fields[i]);
        insert.exec();
    }
    List load(const std::string& category) {
        // The list starts with an entry of its own, so a load that appends to it, or fails and
        // leaves it alone, is noticed.
        List list{"left over"};
        LoadListFromDB(category, list);
        return list;
    }
    List rows() { return qvtest::autoFillRows(db); }
};

TEST_F(AutoFillListsTest, LoadingJoinsTheNonEmptyFieldsOfTheCategorysRows) {
    addRow(CityList, {std::string("SPRINGFIELD"), std::string("IL"), std::string("62704")});
    addRow(CityList, {std::string("PEORIA"), {}, std::string("61601")});
    addRow(CityList, {{}, {}, std::string("62704"), {}, std::string("X")});
    addRow("Employer's Name or School Name", {std::string("ACME")});
    // An empty first field keeps its tab, while empty later ones vanish with theirs: null, null,
    // 62704, null, X is read as "\t62704\tX". The position of a later part in the text therefore
    // doesn't tell its column.
    EXPECT_EQ(load(CityList), (List{"SPRINGFIELD\tIL\t62704", "PEORIA\t61601", "\t62704\tX"}));
    EXPECT_EQ(load("city, state, zip").size(), 3u) << "categories match in any case";
    EXPECT_EQ(load("Insurance Plan Name or Program Name"), List{}) << "an empty category empties the list";
    EXPECT_TRUE(shown().empty());
}

TEST_F(AutoFillListsTest, SavingAddsTheKeyFirstAndFillsTheOtherFieldsOnTheNextSave) {
    SaveAutoFillEntry(CityList, "SPRINGFIELD");
    EXPECT_EQ(rows(), (List{"City, State, Zip|SPRINGFIELD|-|-|-|-"}));
    SaveAutoFillEntry(CityList, "SPRINGFIELD\tIL");
    EXPECT_EQ(rows(), (List{"City, State, Zip|SPRINGFIELD|IL|-|-|-"}));
    EXPECT_EQ(load(CityList), (List{"SPRINGFIELD\tIL"}));

    // The key matches in any case, as it always did; a new key adds its row with the key only.
    SaveAutoFillEntry("city, state, zip", "springfield\tIL\t62704");
    SaveAutoFillEntry(CityList, "O'HARE \"FIELD\"\tIL\t60666");
    // An update leaves the stored key as it was, so SPRINGFIELD keeps its capitals after a save in
    // small letters. The new O'HARE row has no IL or 60666 yet; it takes the same save once more
    // to fill them in.
    EXPECT_EQ(rows(), (List{"City, State, Zip|SPRINGFIELD|IL|62704|-|-", "City, State, Zip|O'HARE \"FIELD\"|-|-|-|-"}));
    SaveAutoFillEntry(CityList, "O'HARE \"FIELD\"\tIL\t60666\t\tE\tSIXTH");
    EXPECT_EQ(rows().back(), "City, State, Zip|O'HARE \"FIELD\"|IL|60666|-|E") << "five parts at most";
    EXPECT_TRUE(shown().empty());
}

TEST_F(AutoFillListsTest, AnEntryWithoutKeyIsAddedEveryTimeAndNothingIsSavedWithoutText) {
    // A leading tab means an empty key, which matches no row, not even the one the same call added
    // before. A new row takes its key only, so IL is not stored and both rows hold nothing but the
    // category.
    SaveAutoFillEntry(CityList, "\tIL");
    SaveAutoFillEntry(CityList, "\tIL");
    EXPECT_EQ(rows(), (List{"City, State, Zip|-|-|-|-|-", "City, State, Zip|-|-|-|-|-"}));
    SaveAutoFillEntry("", "SPRINGFIELD");
    SaveAutoFillEntry(CityList, "");
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(AutoFillListsTest, AFailedUpdateAddsNoSecondRow) {
    SaveAutoFillEntry(CityList, "SPRINGFIELD");
    // The second part is too long for its field, so the update fails. Failing must not be taken
    // for finding no row, or the save would go on to insert a second SPRINGFIELD.
    SaveAutoFillEntry(CityList, "SPRINGFIELD\t" + std::string(76, 'X'));
    EXPECT_EQ(rows(), (List{"City, State, Zip|SPRINGFIELD|-|-|-|-"}));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.rfind("Global::ExecuteQuery::The field is too small", 0), 0u) << shown()[0].text;
}

TEST_F(AutoFillListsTest, ALoadErrorIsShownAndLeavesTheListEmpty) {
    db.execute(R"(DROP TABLE "AutoFill Table")");
    // The list is emptied even though the query fails, so no entries of an earlier category stay
    // in it.
    EXPECT_EQ(load(CityList), List{});
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "LoadListFromDB: The table or query 'AutoFill Table' does not exist. Make sure that its name is "
                               "spelled correctly.");
}

}  // namespace

namespace {

class FindAutoFillEntryTest : public AutoFillListsTest {};

TEST_F(FindAutoFillEntryTest, MatchesTheFirstPartInAnyCaseAndStopsAtAnEmptyOne) {
    // The list is filled by hand and the table is empty, so rows() shows just what the lookup
    // itself adds.
    List list{"AUSTIN\tTX\t78701", "\tTX", "DALLAS\tTX"};
    EXPECT_EQ(FindAutoFillEntry("austin", list, CityList), std::optional<std::size_t>(0));
    EXPECT_EQ(list.size(), 3u);
    // Dallas stands after the entry with an empty first part: it is not found, and is added again.
    EXPECT_EQ(FindAutoFillEntry("Dallas", list, CityList), std::nullopt);
    EXPECT_EQ(list.back(), "DALLAS");
    EXPECT_EQ(rows(), (List{"City, State, Zip|DALLAS|-|-|-|-"}));
}

TEST_F(FindAutoFillEntryTest, AnEmptyKeyFindsAndAddsNothing) {
    List list{"AUSTIN"};
    EXPECT_EQ(FindAutoFillEntry("", list, CityList), std::nullopt);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(rows().empty());
}

TEST_F(FindAutoFillEntryTest, ANewEntryLearnsItsStateButKeepsOneAlreadyThere) {
    List list;
    // The first call finds nothing, so it adds the key in capitals to both the list and the table.
    // The second call then finds it and gives its index.
    FindAutoFillEntry("o'fallon", list, CityList);
    const auto found = FindAutoFillEntry("O'FALLON", list, CityList);
    ASSERT_TRUE(found);
    // Parts count from 0, so part 1 is the state. "mo" is stored as MO in the row and in the
    // returned text, which has to be put back into the list; the later "il" then meets a filled
    // part and changes nothing.
    list[*found] = SetAutoFillPart("mo", 1, list[*found], CityList);
    EXPECT_EQ(SetAutoFillPart("il", 1, list[*found], CityList), "O'FALLON\tMO");
    EXPECT_EQ(rows(), (List{"City, State, Zip|O'FALLON|MO|-|-|-"}));
}

}  // namespace
