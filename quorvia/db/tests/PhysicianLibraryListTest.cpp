// The physician pickers' reads and writes: which entries a type filter admits, their order, the
// further identifiers by payer, and a typed name stored as a new person entry.
#include "RecordsetTestSupport.h"

#include "quorvia/db/PhysicianLibraryList.h"

namespace {

using Names = std::vector<std::string>;

// Seeds rows through plain SQL, so the list reader is checked against data that
// AddPhysicianLibraryName had no part in.
class PhysicianLibraryListTest : public qvtest::BillingDatabaseTest {
protected:
    // The NPI is derived from the name, so "ADAM" gets "NPI ADAM" and a test can tell whose number
    // it reads. The returned key is the one generated by this insert.
    long addEntry(const std::string& name, const std::string& type) {
        qv::Statement insert =
            db.prepare(R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyType", "PhyNPI") VALUES (?, ?, ?))");
        insert.bind(1, name).bind(2, type).bind(3, "NPI " + name).exec();
        return static_cast<long>(db.lastInsertId());
    }
    void addIdentifier(long entry, long payer, const std::string& number) {
        qv::Statement insert = db.prepare(
            R"(INSERT INTO "Physician ID Table" ("PhyRecFID", "PhyIDPayerFID", "PhyIDCodeType", "PhyIDNumber") )"
            R"(VALUES (?, ?, 'G2', ?))");
        insert.bind(1, static_cast<std::int64_t>(entry)).bind(2, static_cast<std::int64_t>(payer)).bind(3, number).exec();
    }
    // Each entry as "name#key".
    Names load(const std::vector<std::string>& types, long recId) {
        // Flattening keeps the list's order, and the key tells apart entries that share a name.
        Names names;
        for (const PhysicianLibraryEntry& entry : LoadPhysicianLibraryList(db, types, recId)) {
            names.push_back(entry.name + "#" + std::to_string(entry.recId));
        }
        return names;
    }
};

TEST_F(PhysicianLibraryListTest, TheFilterAdmitsItsTypesAndTheAskedEntrySortedByNameThenKey) {
    const long zed = addEntry("ZED", "Referring");
    const long adam = addEntry("ADAM", "General");
    const long mid = addEntry("MID", "Rendering");
    const long adamToo = addEntry("ADAM", "Rendering");
    auto tagged = [](const char* name, long key) { return std::string(name) + "#" + std::to_string(key); };

    EXPECT_EQ(load({"Referring", "General"}, 0), (Names{tagged("ADAM", adam), tagged("ZED", zed)}));
    // MID is a Rendering entry outside the filter; it appears only because its key is passed as
    // the record asked for. The other calls pass 0, which adds no entry.
    EXPECT_EQ(load({"General"}, mid), (Names{tagged("ADAM", adam), tagged("MID", mid)}));
    // Rendering is named first, yet the General ADAM leads: equal names fall back to the key, not
    // to the order of the types.
    EXPECT_EQ(load({"Rendering", "General"}, 0),
              (Names{tagged("ADAM", adam), tagged("ADAM", adamToo), tagged("MID", mid)}));
    EXPECT_EQ(load({"Ordering"}, 0), Names{});
}

TEST_F(PhysicianLibraryListTest, AnEntrysOwnIdentifiersComeByPayerThenInTheOrderEntered) {
    const long entry = addEntry("ADAM", "General");
    // Payers go in as 5, 0, 2, 2, so insertion order alone cannot give the expected 0, 2, 2, 5;
    // the two rows for payer 2 test the tie.
    addIdentifier(entry, 5, "FIVE");
    addIdentifier(entry, 0, "ANY");
    addIdentifier(entry, 2, "TWO");
    addIdentifier(entry, 2, "TWO AGAIN");
    // Shares payer 2 with ADAM, so a read not limited to the entry would show it among his.
    addIdentifier(addEntry("OTHER", "General"), 2, "NOT ADAM'S");

    const std::vector<PhysicianLibraryEntry> list = LoadPhysicianLibraryList(db, {"General"}, 0);
    // Stops the test here on a wrong size, before list[0] is indexed.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].npi, "NPI ADAM");
    std::vector<std::string> identifiers;
    for (const PhysicianLibraryIdentifier& id : list[0].identifiers) {
        identifiers.push_back(std::to_string(id.payer) + " " + id.codeType + " " + id.number);
    }
    EXPECT_EQ(identifiers, (Names{"0 G2 ANY", "2 G2 TWO", "2 G2 TWO AGAIN", "5 G2 FIVE"}));
}

TEST_F(PhysicianLibraryListTest, AnAddedNameBecomesAPersonEntryStoredAsTyped) {
    // The quotes, parenthesis and semicolon must survive as data. The comma splits the name: the
    // text before it becomes the last name, and "ANN", without the leading space, the first.
    const std::string typed = R"(O'BRIEN "DOC"); DROP, ANN)";
    const std::optional<long> key = AddPhysicianLibraryName(db, typed);
    ASSERT_TRUE(key);
    EXPECT_EQ(scalar(R"(SELECT "PhyName" || '|' || "PhyLastName" || '|' || "PhyFirstName" || '|' || "PhyEntityType" )"
                     R"(|| '|' || "PhyType" FROM "Physician Library Table" WHERE "PhyRecID" = )" + std::to_string(*key)),
              typed + R"(|O'BRIEN "DOC"); DROP|ANN|1|General)");
}

}  // namespace
