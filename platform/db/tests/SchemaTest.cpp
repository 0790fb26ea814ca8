// Schema inspection, quoted names, and the relations and unique indexes the engine enforces.
#include "DbTestSupport.h"

#include <gtest/gtest.h>

namespace {

using qv::DbError;
using qvtest::errorCode;

class SchemaTest : public qvtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The layout mixes the cases the tests tell apart: TEXT (30) has a space before its size,
        // PayerName names both a column and an index, and the key of "Payer Codes" runs (Kind,
        // Code) while its columns are declared Code, Kind. A change here must be carried into the
        // expected lists below.
        db.execute(R"(
            CREATE TABLE "Payer Table" (
                PayerID INTEGER PRIMARY KEY AUTOINCREMENT,
                PayerName TEXT(60) NOT NULL,
                PayerAddr1 TEXT (30),
                Balance CURRENCY NOT NULL DEFAULT 0,
                Format TEXT(8) DEFAULT 'MMDDYYYY',
                Notes MEMO);
            CREATE UNIQUE INDEX PayerName ON "Payer Table" (PayerName);
            CREATE INDEX "Payer City" ON "Payer Table" (PayerAddr1, Format);
            CREATE TABLE "Payer Codes" (Code TEXT(10), Kind TEXT(2), PRIMARY KEY (Kind, Code));
            CREATE VIEW "All Payers" AS SELECT PayerName FROM "Payer Table";
        )");
        db.setPassword("", "pw");   // adds the private table that must stay hidden
    }
};

TEST_F(SchemaTest, ListsOnlyTheProgramsTablesAndViews) {
    // The comparison is by position, so the order counts: "Payer Codes" comes before "Payer Table"
    // although it is created later.
    EXPECT_EQ(db.tables(), (std::vector<std::string>{"Payer Codes", "Payer Table"}))
        << "neither the engine's sequence table nor the password table";
    EXPECT_EQ(db.views(), std::vector<std::string>{"All Payers"});
    EXPECT_TRUE(db.hasTable("payer table"));
    EXPECT_FALSE(db.hasTable("All Payers")) << "a view is not a table";
    // AUTOINCREMENT on PayerID makes SQLite create this table, so it exists in the file and is
    // hidden rather than absent.
    EXPECT_FALSE(db.hasTable("sqlite_sequence"));
    EXPECT_FALSE(db.hasTable("Payer"));
}

TEST_F(SchemaTest, DescribesColumnsWithTypeSizeAndDefault) {
    const auto columns = db.columns("PAYER TABLE");
    // The loop below uses the same index for expected[], which has six entries, so a different
    // count has to stop the test here.
    ASSERT_EQ(columns.size(), 6u);
    struct Expected {
        const char* name;
        const char* type;
        int size;
        bool notNull;
        bool primaryKey;
        // The default is kept as SQL text: 'MMDDYYYY' still has its quotes and the number 0 is the
        // string "0". A column without a DEFAULT clause has nullopt, not an empty string.
        std::optional<std::string> defaultValue;
    };
    const Expected expected[] = {
        {"PayerID", "INTEGER", 0, false, true, std::nullopt},
        {"PayerName", "TEXT(60)", 60, true, false, std::nullopt},
        {"PayerAddr1", "TEXT (30)", 30, false, false, std::nullopt},
        {"Balance", "CURRENCY", 0, true, false, "0"},
        {"Format", "TEXT(8)", 8, false, false, "'MMDDYYYY'"},
        {"Notes", "MEMO", 0, false, false, std::nullopt},
    };
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].name, expected[i].name);
        EXPECT_EQ(columns[i].declaredType, expected[i].type) << expected[i].name;
        EXPECT_EQ(columns[i].size, expected[i].size) << expected[i].name;
        EXPECT_EQ(columns[i].notNull, expected[i].notNull) << expected[i].name;
        EXPECT_EQ(columns[i].primaryKey, expected[i].primaryKey) << expected[i].name;
        EXPECT_EQ(columns[i].defaultValue, expected[i].defaultValue) << expected[i].name;
    }
    EXPECT_TRUE(db.hasColumn("Payer Table", "payeraddr1"));
    EXPECT_FALSE(db.hasColumn("Payer Table", "PayerAddr2"));
    // An unknown table gives a plain false here, whereas columns() throws TableNotFound for one.
    EXPECT_FALSE(db.hasColumn("No Table", "PayerAddr1"));
    // columns() also describes a view, even though hasTable() denies the same name.
    EXPECT_EQ(db.columns("All Payers").size(), 1u);
}

TEST_F(SchemaTest, DescribesIndexesWithThePrimaryKeyFirst) {
    const auto indexes = db.indexes("Payer Table");
    // Two created indexes plus the primary key. SQLite builds no separate index for an INTEGER
    // PRIMARY KEY, yet the key still has to appear as an entry.
    ASSERT_EQ(indexes.size(), 3u);
    EXPECT_TRUE(indexes[0].primary);
    EXPECT_EQ(indexes[0].columns, std::vector<std::string>{"PayerID"});
    EXPECT_EQ(indexes[1].name, "Payer City");
    EXPECT_FALSE(indexes[1].unique);
    EXPECT_EQ(indexes[1].columns, (std::vector<std::string>{"PayerAddr1", "Format"}));
    EXPECT_EQ(indexes[2].name, "PayerName");
    EXPECT_TRUE(indexes[2].unique);
    EXPECT_FALSE(indexes[2].primary);

    const auto codes = db.indexes("Payer Codes");
    ASSERT_EQ(codes.size(), 1u) << "a composite key is listed once";
    EXPECT_TRUE(codes[0].primary);
    // Columns follow the key's order, Kind then Code, not the order in which the table declares
    // them.
    EXPECT_EQ(codes[0].columns, (std::vector<std::string>{"Kind", "Code"}));
}

TEST_F(SchemaTest, UnknownAndPrivateTablesAreNotFound) {
    // One name that was never created, the table added by setPassword, and SQLite's own catalog:
    // all three must give the same error, so a hidden table looks just like a missing one.
    for (const char* name : {"Claim Table", "qv_database_password", "sqlite_master"}) {
        const DbError error = qvtest::caughtError([&] { db.columns(name); });
        EXPECT_EQ(error.code(), DbError::TableNotFound) << name;
        EXPECT_NE(error.description().find(name), std::string::npos) << error.description();
        EXPECT_EQ(errorCode([&] { db.indexes(name); }), DbError::TableNotFound) << name;
    }
}

TEST(QuoteIdentifier, DoublesInnerQuotes) {
    EXPECT_EQ(qv::quoteIdentifier("Patient Table"), "\"Patient Table\"");
    // Each inner quote becomes two and one pair goes around the whole, so the 10 characters of
    // Smith "Jr" become 14. The apostrophe in the next case needs no doubling, as it has no
    // special meaning between double quotes.
    EXPECT_EQ(qv::quoteIdentifier("Smith \"Jr\""), "\"Smith \"\"Jr\"\"\"");
    EXPECT_EQ(qv::quoteIdentifier("O'Brien"), "\"O'Brien\"");
    // The explicit length 3 keeps the zero byte in the string; built from the bare literal it
    // would hold just "a". Such a name must be refused, not cut short.
    EXPECT_EQ(errorCode([] { qv::quoteIdentifier(std::string("a\0b", 3)); }), DbError::InvalidName);
}

TEST_F(SchemaTest, QuotedNamesMakeWorkingTablesAndColumns) {
    const std::string table = "Smith \"Jr\" Table";
    const std::string column = "O'Brien \"Col\"";
    db.execute("CREATE TABLE " + qv::quoteIdentifier(table) + " (" + qv::quoteIdentifier(column) + " TEXT(20))");
    db.prepare("INSERT INTO " + qv::quoteIdentifier(table) + " VALUES (?1)").bind(1, "O'Brien").exec();
    // Quoting is for SQL text alone: hasTable, hasColumn and getText take the raw name, inner
    // quotes included.
    EXPECT_TRUE(db.hasTable(table));
    EXPECT_TRUE(db.hasColumn(table, column));
    auto read = db.prepare("SELECT * FROM " + qv::quoteIdentifier(table));
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.getText(column), "O'Brien");
}

class RelationTest : public qvtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Claim 1 has a line and claim 2 has none, so one is held by the relation and the other is
        // free to be deleted.
        db.execute(R"(
            CREATE TABLE Claim (ClaimID INTEGER PRIMARY KEY, Number TEXT(10) UNIQUE);
            CREATE TABLE Line (LineID INTEGER PRIMARY KEY,
                               ClaimFID INTEGER REFERENCES Claim (ClaimID), Code TEXT(5));
            INSERT INTO Claim (ClaimID, Number) VALUES (1, 'A-1'), (2, 'A-2');
            INSERT INTO Line (ClaimFID, Code) VALUES (1, '99213');
        )");
    }
};

TEST_F(RelationTest, ForeignKeysAreEnforcedFromBothSides) {
    struct Case {
        const char* sql;
        int code;
    };
    // Claim 9 does not exist, so the first two fail on the Line side; claim 1 is in use, so the
    // next two fail on the Claim side. The last three repeat a value in the UNIQUE Number or in
    // the primary key, and both report DuplicateValue.
    const Case cases[] = {
        {"INSERT INTO Line (ClaimFID, Code) VALUES (9, '99214')", DbError::RelatedRecordRequired},
        {"UPDATE Line SET ClaimFID = 9", DbError::RelatedRecordRequired},
        {"DELETE FROM Claim WHERE ClaimID = 1", DbError::RelatedRecordsExist},
        {"UPDATE Claim SET ClaimID = 5 WHERE ClaimID = 1", DbError::RelatedRecordsExist},
        {"INSERT INTO Claim (Number) VALUES ('A-1')", DbError::DuplicateValue},
        {"INSERT INTO Claim (ClaimID, Number) VALUES (2, 'A-3')", DbError::DuplicateValue},
        {"UPDATE Claim SET Number = 'A-1' WHERE ClaimID = 2", DbError::DuplicateValue},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorCode([&] { db.prepare(c.sql).exec(); }), c.code) << c.sql;
    }
    // Both counts in one number: 2 claims * 10 + 1 line = 21. An extra line would give 22, a lost
    // claim 11.
    auto count = db.prepare("SELECT (SELECT count(*) FROM Claim) * 10 + (SELECT count(*) FROM Line)");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.getInt(0), 21) << "nothing was changed";

    // Every connection enforces them, also one opened later.
    db.close();
    // SQLite keeps foreign key enforcement as a setting of the connection, not of the file, so it
    // has to be switched on again at each open.
    db.open(path());
    // Claim 1 still has its line, which fails the whole statement, so claim 2 is also kept.
    // Deleting claim 2 by itself then goes through, since no line refers to it.
    EXPECT_EQ(errorCode([&] { db.execute("DELETE FROM Claim"); }), DbError::RelatedRecordsExist);
    db.execute("DELETE FROM Claim WHERE ClaimID = 2");
}

}  // namespace
