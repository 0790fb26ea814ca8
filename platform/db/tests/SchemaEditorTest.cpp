// The schema editor: Jet-like column rules, per-table index names, relations kept by
// triggers, widening with everything that hangs on a column, views, and the schema level.
#include "DbTestSupport.h"

#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/testing/Regex.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using qv::ColumnDef;
using qv::ColumnType;
using qv::DbError;
using qv::IndexDef;
using qv::RelationDef;
using qvtest::caughtError;
using qvtest::errorCode;

// The braces fill ColumnDef in its field order: name, type, size, required, default. A column made
// here may be NULL and has no default. The size is passed on unchecked, so the tests can hand in 0
// or 256 to see them refused.
ColumnDef text(const char* name, int size) {
    return {name, ColumnType::Text, size, false, std::nullopt};
}
// For types that carry no size, the size is given as 0. Text does not belong here, since
// createTable refuses a text column of size 0.
ColumnDef of(const char* name, ColumnType type) {
    return {name, type, 0, false, std::nullopt};
}
// There is no default, which matters when the column is added to a table with rows: those rows
// then hold NULL, although later writes may not.
ColumnDef required(const char* name, ColumnType type, int size = 0) {
    return {name, type, size, true, std::nullopt};
}

// GoogleTest makes a new fixture object for each test, so the editor below is new every time. The
// helpers read through plain SQL on the inherited db, which lets a test check the editor's work
// without going through the editor.
class SchemaEditorTest : public qvtest::DatabaseTest {
protected:
    // Gives the first column of the first row as an integer, so it also serves for looking up a
    // single number such as a key. The result of step() is not looked at, so pass a query that
    // surely gives a row. Further columns are ignored.
    std::int64_t count(const std::string& sql) {
        auto statement = db.prepare(sql);
        statement.step();
        return statement.getInt64(0);
    }
    // An empty result can mean two things: the query gave no row, or the value in its first column
    // was NULL. A test that expects nullopt has to know which of the two it is asking about.
    std::optional<std::string> textOf(const std::string& sql) {
        auto statement = db.prepare(sql);
        if (!statement.step()) return std::nullopt;
        return statement.getOptionalText(0);
    }
    // Keeps the order in which the table holds its columns. The tests of widening and of adding
    // columns rely on this, as they check position as well as presence.
    std::vector<std::string> columnNames(const std::string& table) {
        std::vector<std::string> names;
        for (const auto& column : db.columns(table)) names.push_back(column.name);
        return names;
    }
    // Patients, their claims and the claims' lines, tied together by two relations.
    void makeBillingTables() {
        // PatientID and ClaimID need no index of their own to be parents. A relation wants a
        // unique parent key, and an AutoNumber column is the table's primary key already.
        schema.createTable("Patient Table", {of("PatientID", ColumnType::AutoNumber), text("PatientLastName", 50)});
        schema.createTable("Claim Form Table",
                           {of("ClaimID", ColumnType::AutoNumber), of("PatientID", ColumnType::Long)});
        schema.createTable("Billing Item Table", {of("BillingItemID", ColumnType::AutoNumber),
                                                  of("ClaimID", ColumnType::Long), text("CPT", 10)});
        // Each index is named after its column. In SQLite it is stored as the table name, a bar
        // and this name, such as "Billing Item Table|ClaimID", which the bulk load test spells
        // out.
        schema.createIndex("Claim Form Table", {"PatientID", {"PatientID"}});
        schema.createIndex("Billing Item Table", {"ClaimID", {"ClaimID"}});
        // The last two fields of RelationDef are left to their defaults, which turn the cascades
        // on. Tests that delete or renumber a patient or a claim count on that; compare the
        // relation made with false, false further down.
        schema.createRelation(
            {"Patient TableClaim Form Table", "Patient Table", "PatientID", "Claim Form Table", "PatientID"});
        schema.createRelation(
            {"Claim Form TableBilling Item Table", "Claim Form Table", "ClaimID", "Billing Item Table", "ClaimID"});
    }

    // The initializer uses the inherited db, which is constructed before this member because base
    // classes come first.
    qv::SchemaEditor schema{db};
};

// Checks the mapping both ways: from ColumnType to the declared type in the file, and back through
// columnTypeOf.
TEST_F(SchemaEditorTest, MapsEachColumnTypeToAReadableDeclaredType) {
    schema.createTable(
        "Kinds", {of("Key", ColumnType::AutoNumber), of("Flag", ColumnType::YesNo), of("Small", ColumnType::Byte),
                  of("Count", ColumnType::Integer), of("Number", ColumnType::Long), of("Amount", ColumnType::Currency),
                  of("Ratio", ColumnType::Single), of("Exact", ColumnType::Double), of("When", ColumnType::Date),
                  text("Name", 48), of("Notes", ColumnType::Memo), of("Guid", ColumnType::Guid)});
    const auto columns = db.columns("Kinds");
    struct Expected {
        const char* name;
        const char* declaredType;
        ColumnType type;
    };
    // SQLite chooses a column's affinity by looking for INT, then TEXT, then REAL in the declared
    // type. A second word such as YESNO or SINGLE therefore leaves storage as it is and only tells
    // the types apart. Key and Number both declare INTEGER, so columnTypeOf cannot go by the
    // declared type alone to return AutoNumber for one and Long for the other.
    const std::vector<Expected> expected = {
        {"Key", "INTEGER", ColumnType::AutoNumber},        {"Flag", "INTEGER YESNO", ColumnType::YesNo},
        {"Small", "INTEGER BYTE", ColumnType::Byte},       {"Count", "INTEGER SHORT", ColumnType::Integer},
        {"Number", "INTEGER", ColumnType::Long},           {"Amount", "INTEGER CURRENCY", ColumnType::Currency},
        {"Ratio", "REAL SINGLE", ColumnType::Single},      {"Exact", "REAL", ColumnType::Double},
        {"When", "TEXT DATE", ColumnType::Date},           {"Name", "TEXT(48)", ColumnType::Text},
        {"Notes", "TEXT", ColumnType::Memo},               {"Guid", "TEXT GUID", ColumnType::Guid}};
    // An ASSERT and not an EXPECT, since the loop below indexes columns by the size of expected
    // and would run past the end of a shorter list.
    ASSERT_EQ(columns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(columns[i].name, expected[i].name);
        EXPECT_EQ(columns[i].declaredType, expected[i].declaredType) << expected[i].name;
        EXPECT_EQ(qv::columnTypeOf(columns[i]), expected[i].type) << expected[i].name;
    }
    // The AutoNumber column is the primary key from the start, without any call of createIndex.
    EXPECT_TRUE(columns[0].primaryKey);
    EXPECT_EQ(schema.columnSize("Kinds", "Name"), 48);
    EXPECT_EQ(schema.columnSize("Kinds", "Notes"), 0) << "a memo has no size";
    EXPECT_EQ(schema.columnSize("Kinds", "Number"), 0);
    // A missing column and a missing table give different codes, so a caller can tell which of the
    // two names was wrong.
    EXPECT_EQ(errorCode([&] { schema.columnSize("Kinds", "Missing"); }), DbError::ItemNotFound);
    EXPECT_EQ(errorCode([&] { schema.columnSize("Nowhere", "Name"); }), DbError::TableNotFound);

    // Text affinity: a code with leading zeros stays the text it was.
    db.execute(R"(INSERT INTO "Kinds" ("Name", "Notes", "Amount") VALUES ('00123', '0042', 15000))");
    // With numeric affinity the two values would have been stored as 123 and 42, and the joined
    // text would read "123/42".
    EXPECT_EQ(textOf(R"(SELECT "Name" || '/' || "Notes" FROM "Kinds")"), "00123/0042");
    // Currency is kept as a whole number of ten-thousandths, as the ProcCharge default below shows
    // by turning 12.5 into 125000. The 15000 inserted here thus stands for 1.5.
    EXPECT_EQ(db.prepare(R"(SELECT "Amount" FROM "Kinds")").step(), true);
}

// Text sizes run from 1 to 255: the two values just outside are refused here, and 255 itself is
// used by one of the default cases below.
TEST_F(SchemaEditorTest, RefusesBadColumnDefinitions) {
    EXPECT_EQ(errorCode([&] { schema.createTable("Bad", {text("Name", 0)}); }), DbError::ReservedError);
    EXPECT_EQ(errorCode([&] { schema.createTable("Bad", {text("Name", 256)}); }), DbError::ReservedError);
    // SQLite has one row number per table, and an AutoNumber column is that row number, so there
    // is no room for a second one.
    EXPECT_EQ(errorCode([&] {
                  schema.createTable("Bad", {of("A", ColumnType::AutoNumber), of("B", ColumnType::AutoNumber)});
              }),
              DbError::ReservedError);
    // Names that begin with qv_ are kept for the library's own tables, such as qv_schema_state.
    // The code differs from that of a bad column, because it is the table name that is at fault.
    EXPECT_EQ(errorCode([&] { schema.createTable("qv_mine", {text("Name", 5)}); }), DbError::InvalidName);
    // None of the refused calls above may leave a table behind, not even an empty one.
    EXPECT_FALSE(schema.tableExists("Bad"));
    schema.createTable("Good", {text("Name", 5)});
    // A new table may not differ from an existing one by case alone, although tableExists compares
    // names exactly.
    EXPECT_EQ(errorCode([&] { schema.createTable("GOOD", {text("Name", 5)}); }), DbError::ReservedError);
}

// A file past the size at which added text columns get triggers instead of checks.
void makeFileLarge(qv::Database& db) {
    // One row of 1,500,000 zero bytes makes the file grow. Call this before the columns are added,
    // because the form of their rules is chosen at the moment of adding. It leaves a table named
    // Filler in the database, which a test listing all tables would see.
    db.execute(R"(CREATE TABLE "Filler" ("Bytes" BLOB); INSERT INTO "Filler" VALUES (zeroblob(1500000)))");
}

// The text rules hold the same for a column made with its table, one added while the file is
// small (a check) and one added to a larger file (triggers).
enum class MadeHow { WithTable, AddedToSmallFile, AddedToLargeFile };
// GoogleTest finds this function through the namespace of the argument and prints the name in its
// messages; without it a failing case would show up as a bare value.
void PrintTo(MadeHow how, std::ostream* out) {
    *out << (how == MadeHow::WithTable ? "WithTable" : how == MadeHow::AddedToSmallFile ? "AddedToSmallFile"
                                                                                         : "AddedToLargeFile");
}

// Each TEST_P of this fixture runs once for each MadeHow value, with the same table Names in the
// end but a different history behind its columns.
class TextRules : public SchemaEditorTest, public ::testing::WithParamInterface<MadeHow> {
protected:
    // GoogleTest calls only the most derived SetUp, so the base version has to be called here, and
    // first, because the lines after it already use the database.
    void SetUp() override {
        SchemaEditorTest::SetUp();
        if (GetParam() == MadeHow::WithTable) {
            schema.createTable("Names", {text("Last", 10), of("Notes", ColumnType::Memo)});
        } else {
            // The file has to grow before addColumn runs; afterwards the columns would already
            // have the rules of a small file.
            if (GetParam() == MadeHow::AddedToLargeFile) makeFileLarge(db);
            schema.createTable("Names", {of("Key", ColumnType::Long)});
            // The row is there before Last and Notes exist, so it holds NULL in both. That makes
            // adding a text column to a filled table part of the test.
            db.execute(R"(INSERT INTO "Names" ("Key") VALUES (1))");
            schema.addColumn("Names", text("Last", 10));
            schema.addColumn("Names", of("Notes", ColumnType::Memo));
        }
    }
    // The number of rows SetUp has left in Names. Their Last and Notes are NULL, so a count of
    // NULL rows has to allow for them.
    int rowsBefore() const { return GetParam() == MadeHow::WithTable ? 0 : 1; }
};

TEST_P(TextRules, RefuseZeroLengthAndTooLongText) {
    // The empty text is written as an SQL literal here and so reaches the rule as it is. An empty
    // text bound to a parameter takes another way and is dealt with at the end of this test.
    const DbError empty = caughtError([&] { db.execute(R"(INSERT INTO "Names" ("Last") VALUES (''))"); });
    EXPECT_EQ(empty.code(), DbError::ZeroLengthString);
    // The description names both table and column, so it has to be the same for a check and for a
    // trigger.
    EXPECT_EQ(empty.description(), "Field 'Names.Last' cannot be a zero-length string.");
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Names" ("Notes") VALUES (''))"); }),
              DbError::ZeroLengthString);
    // "ElevenChars" has 11 characters, one more than the column's 10.
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Names" ("Last") VALUES ('ElevenChars'))"); }),
              DbError::FieldTooSmall);

    // Exactly the size fits, counted in characters, not bytes; a memo takes any length.
    auto insert = db.prepare(R"(INSERT INTO "Names" ("Last", "Notes") VALUES (?1, ?2))");
    // One prepared statement serves three inserts, so exec() has to leave it ready to be bound and
    // run again. The memo gets 5000 characters, far more than a text column may have.
    insert.bind(1, "TenLetters").bind(2, std::string(5000, 'x')).exec();
    // Ten letters of two UTF-8 bytes each, so 20 bytes but 10 characters. A rule that counted
    // bytes would refuse this row.
    insert.bind(1, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")
        .bind(2, "ok")
        .exec();
    // An empty text bound by the program is stored as NULL, never refused.
    insert.bind(1, "").bind(2, "").exec();
    // The one row counted in each case is the insert with two empty texts. SetUp's row is added
    // where there is one: 1 for WithTable, 2 for the added columns. The other two inserts filled
    // both columns.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Names" WHERE "Last" IS NULL AND "Notes" IS NULL)"), 1 + rowsBefore());
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "Names" SET "Last" = '')"); }), DbError::ZeroLengthString);
    // The rows with ten characters would grow to 11 and are refused. Rows where Last is NULL would
    // pass, because NULL joined with 'x' is still NULL.
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "Names" SET "Last" = "Last" || 'x')"); }), DbError::FieldTooSmall);
}

// The names hold both kinds of quotes and are bound as parameters, so no escaping stands between
// the program and what is stored.
TEST_P(TextRules, CompareWithoutCaseAndKeepQuotes) {
    auto insert = db.prepare(R"(INSERT INTO "Names" ("Last") VALUES (?1))");
    for (const char* name : {"O'Brien", "Smith \"Jr\"", "smith"}) insert.bind(1, name).exec();
    auto find = db.prepare(R"(SELECT count(*) FROM "Names" WHERE "Last" = ?1)");
    // The statement is bound a second time below after a single step. SQLite does not accept a new
    // value while a statement is in mid-run, so bind() has to reset it.
    find.bind(1, "o'brien").step();
    EXPECT_EQ(find.getInt64(0), 1);
    find.bind(1, "SMITH").step();
    // Only the row "smith" equals "SMITH"; the row with "Jr" is a longer text and does not count.
    EXPECT_EQ(find.getInt64(0), 1);
    // The pattern asks for a blank and a double quote after the name, so the plain "smith" is
    // passed over. LIKE ignores case for ASCII letters in SQLite by default.
    EXPECT_EQ(textOf(R"(SELECT "Last" FROM "Names" WHERE "Last" LIKE 'smith "%')"), "Smith \"Jr\"");
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TextRules,
                         ::testing::Values(MadeHow::WithTable, MadeHow::AddedToSmallFile, MadeHow::AddedToLargeFile));

// SQLite does not take a changed limit or name into a trigger's message by itself, and its DROP
// COLUMN fails while a trigger uses the column. Widening, renaming and dropping therefore each
// have to look after the triggers, without losing those of the neighbouring columns.
TEST_F(SchemaEditorTest, TextRulesOfALargerFileFollowWideningRenamingAndDropping) {
    // Comes before the columns are added, so that their rules take the form of triggers.
    makeFileLarge(db);
    schema.createTable("T", {of("Key", ColumnType::Long)});
    for (const char* column : {"A", "B", "C"}) schema.addColumn("T", text(column, 5));
    db.execute(R"(INSERT INTO "T" ("Key", "A", "B", "C") VALUES (1, 'aaaaa', 'bbbbb', 'ccccc'))");
    // Six letters against a size of 5 show that the rule works before anything is changed.
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "T" SET "B" = 'bbbbbb')"); }), DbError::FieldTooSmall);

    // The limit moves from 5 to 8. The next two lines try both sides of it: eight letters fit and
    // nine are refused, so neither the old limit stays nor is the column left without one.
    EXPECT_TRUE(schema.widenTextColumn("T", "A", 5, 8));
    db.execute(R"(UPDATE "T" SET "A" = 'aaaaaaaa')");
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "T" SET "A" = 'aaaaaaaaa')"); }), DbError::FieldTooSmall);
    schema.renameColumn("T", "B", "Renamed");
    // The message has to give the new column name, so the text the rule reports must follow the
    // rename, not just the column it watches.
    const DbError empty = caughtError([&] { db.execute(R"(UPDATE "T" SET "Renamed" = '')"); });
    EXPECT_EQ(empty.description(), "Field 'T.Renamed' cannot be a zero-length string.");
    // Dropping C has to leave the rules of A and Renamed in force, which the next insert tests
    // with six letters in a column of 5.
    schema.dropColumn("T", "C");
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "T" ("Key", "Renamed") VALUES (2, 'xxxxxx'))"); }),
              DbError::FieldTooSmall);
    db.execute(R"(INSERT INTO "T" ("Key", "A", "Renamed") VALUES (2, 'aaaaaaaa', 'xxxxx'))");
    db.execute(R"(UPDATE "T" SET "Key" = 3 WHERE "Key" = 2)");   // other columns pay no text rules
    // The refused insert with key 2 left no row behind, so the count is the first row plus the one
    // accepted insert.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "T")"), 2);
}

// A column with its default as the schema writes it, and the value a row should end up with when
// it does not name the column.
struct DefaultCase {
    ColumnDef column;
    const char* stored;   // the value as text an inserted row gets
};

// Names the case by its column in GoogleTest's output, since the struct has no printed form of its
// own.
void PrintTo(const DefaultCase& c, std::ostream* out) {
    *out << c.column.name;
}
class Defaults : public SchemaEditorTest, public ::testing::WithParamInterface<DefaultCase> {};

// The same column is made in two ways, with its table and added later, and both ways must give the
// same value.
TEST_P(Defaults, FillRowsMadeBeforeAndAfterTheColumn) {
    const DefaultCase& c = GetParam();
    schema.createTable("Made", {of("Key", ColumnType::Long), c.column});
    schema.createTable("Added", {of("Key", ColumnType::Long)});
    // This row is older than the column, so the last check can tell whether the default reaches
    // back to it.
    db.execute(R"(INSERT INTO "Added" ("Key") VALUES (1))");
    schema.addColumn("Added", c.column);
    db.execute(R"(INSERT INTO "Made" ("Key") VALUES (2); INSERT INTO "Added" ("Key") VALUES (2))");
    // The column name goes into the SQL text itself, where no parameter can stand, so it is
    // quoted.
    const std::string column = qv::quoteIdentifier(c.column.name);
    // The cast to text lets one string comparison serve for integers, reals and text. The expected
    // value is what is stored, not what was written: the default "Yes" reads back as "1".
    EXPECT_EQ(textOf("SELECT CAST(" + column + " AS TEXT) FROM \"Made\""), c.stored);
    EXPECT_EQ(textOf("SELECT CAST(" + column + " AS TEXT) FROM \"Added\" WHERE \"Key\" = 2"), c.stored);
    // A constant default also fills the rows the table already had, as required columns need.
    EXPECT_EQ(textOf("SELECT CAST(" + column + " AS TEXT) FROM \"Added\" WHERE \"Key\" = 1"), c.stored);
}

// The default is read according to the column's type. Currency turns "12.5" into 12.5 * 10000 =
// 125000, a text default loses the quotes around it, and "-1" on a text column stays the text
// "-1". Where a default is not wanted as written, its case has two different strings.
INSTANTIATE_TEST_SUITE_P(
    AsTheSchemaWritesThem, Defaults,
    ::testing::Values(DefaultCase{{"ContractID", ColumnType::Long, 0, true, "0"}, "0"},
                      DefaultCase{{"ProcCharge", ColumnType::Currency, 0, true, "12.5"}, "125000"},
                      DefaultCase{{"DateFormat", ColumnType::Text, 20, false, "MMDDYYYY"}, "MMDDYYYY"},
                      DefaultCase{{"DefaultClaimTemplate", ColumnType::Text, 255, false, "\"<Use Default Values>\""},
                                  "<Use Default Values>"},
                      DefaultCase{{"PrintLineItem", ColumnType::Text, 5, false, "-1"}, "-1"},
                      DefaultCase{{"LineItemGUID", ColumnType::Guid, 0, false, "0"}, "0"},
                      DefaultCase{{"Active", ColumnType::YesNo, 0, true, "Yes"}, "1"},
                      DefaultCase{{"Rate", ColumnType::Double, 0, false, "0.5"}, "0.5"}));

TEST_F(SchemaEditorTest, NowDefaultStampsNewRowsWhetherMadeWithTheTableOrAdded) {
    // For a table that has rows, SQLite's ADD COLUMN does not accept the current time as a
    // default. The added column therefore needs another way to its stamp than the one made with
    // its table, which is why both are tested.
    const ColumnDef locked{"dtmLocked", ColumnType::Date, 0, false, "=Now()"};
    schema.createTable("Made", {of("Key", ColumnType::Long), locked});
    schema.createTable("Added", {of("Key", ColumnType::Long)});
    db.execute(R"(INSERT INTO "Added" ("Key") VALUES (1))");
    schema.addColumn("Added", locked);
    db.execute(R"(INSERT INTO "Made" ("Key") VALUES (2); INSERT INTO "Added" ("Key") VALUES (2))");
    // Checks only the form, since the time itself differs with every run: date, one blank and
    // time, 19 characters without a zone.
    const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    // A missing stamp becomes an empty string, which does not match, so the test reports a failure
    // and does not throw.
    EXPECT_TRUE(std::regex_match(textOf(R"(SELECT "dtmLocked" FROM "Made")").value_or(""), stamp));
    EXPECT_TRUE(std::regex_match(textOf(R"(SELECT "dtmLocked" FROM "Added" WHERE "Key" = 2)").value_or(""), stamp));
    // The row with key 1 exists, so nullopt here means that its value is NULL. This is where
    // =Now() parts from a constant default, which does fill old rows.
    EXPECT_EQ(textOf(R"(SELECT "dtmLocked" FROM "Added" WHERE "Key" = 1)"), std::nullopt) << "old rows are not stamped";
    db.execute(R"(INSERT INTO "Added" ("Key", "dtmLocked") VALUES (3, '2001-02-03 04:05:06'))");
    // A date given in the insert is kept; the stamp only fills a column that was left out.
    EXPECT_EQ(textOf(R"(SELECT "dtmLocked" FROM "Added" WHERE "Key" = 3)"), "2001-02-03 04:05:06");
}

// Each default is refused when the column is added, not later when a row would first need it.
TEST_F(SchemaEditorTest, RefusesDefaultsTheColumnCannotHold) {
    schema.createTable("T", {of("Key", ColumnType::Long)});
    // A, C and D are no values of their types. B is a date on a number column. E shows that =Now()
    // does not open the way to other expressions. F has 4 characters for a size of 3, and G is a
    // pair of quotes with nothing between them, so an empty text.
    const ColumnDef bad[] = {{"A", ColumnType::Long, 0, false, "abc"},
                             {"B", ColumnType::Long, 0, false, "=Now()"},
                             {"C", ColumnType::Currency, 0, false, "1,5x"},
                             {"D", ColumnType::YesNo, 0, false, "Maybe"},
                             {"E", ColumnType::Date, 0, false, "=DateAdd('d', 1, Now())"},
                             {"F", ColumnType::Text, 3, false, "ABCD"},
                             {"G", ColumnType::Text, 3, false, "\"\""}};
    // Goes with the array above by position; the two must be changed together.
    const int expected[] = {DbError::ReservedError,   DbError::ReservedError, DbError::ReservedError,
                            DbError::ReservedError,   DbError::ReservedError, DbError::FieldTooSmall,
                            DbError::ZeroLengthString};
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_EQ(errorCode([&] { schema.addColumn("T", bad[i]); }), expected[i]) << bad[i].name;
        // Checked after every refusal, as all the cases share the table T and a column left behind
        // would stay for the next ones.
        EXPECT_FALSE(schema.fieldExists("T", bad[i].name));
    }
}

TEST_F(SchemaEditorTest, RequiredColumnRefusesNull) {
    schema.createTable("Made", {required("ProcCode", ColumnType::Text, 50)});
    // NULL is written out in the insert, so the refusal does not depend on the column having been
    // left out.
    const DbError error = caughtError([&] { db.execute(R"(INSERT INTO "Made" ("ProcCode") VALUES (NULL))"); });
    EXPECT_EQ(error.code(), DbError::RequiredFieldNull);
    EXPECT_EQ(error.description(),
              "The field 'Made.ProcCode' cannot contain a Null value because a value is required.");
}

// SQLite itself refuses to add a NOT NULL column without a default to a table with rows. The rule
// must therefore let the old NULL stand and act only on what is written afterwards.
TEST_F(SchemaEditorTest, RequiredColumnAddedWithoutDefaultBindsEveryRowWrittenFromThen) {
    schema.createTable("T", {of("Key", ColumnType::Long), text("Other", 10)});
    db.execute(R"(INSERT INTO "T" ("Key") VALUES (1))");
    schema.addColumn("T", required("Code", ColumnType::Text, 10));
    EXPECT_EQ(count(R"(SELECT count(*) FROM "T" WHERE "Code" IS NULL)"), 1) << "the old row keeps NULL";
    db.execute(R"(UPDATE "T" SET "Other" = 'x')");   // set-based migrations of other columns still run

    // This insert does not name Code at all, and the rule has to catch that as well as a NULL that
    // is written out.
    const DbError error = caughtError([&] { db.execute(R"(INSERT INTO "T" ("Key") VALUES (2))"); });
    EXPECT_EQ(error.code(), DbError::RequiredFieldNull);
    EXPECT_EQ(error.description(), "The field 'T.Code' cannot contain a Null value because a value is required.");
    // Fills the old row. From here on Code can no longer go back to NULL, as the next line shows,
    // although the same row held NULL a moment ago.
    db.execute(R"(UPDATE "T" SET "Code" = 'A')");
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "T" SET "Code" = NULL)"); }), DbError::RequiredFieldNull);
    db.execute(R"(INSERT INTO "T" ("Key", "Code") VALUES (2, 'B'))");
    // Keys 1 and 2. The refused insert also used key 2, and counting it would give 3.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "T")"), 2);
}

TEST_F(SchemaEditorTest, AutoNumberKeyWithItsPrimaryIndex) {
    schema.createTable("Payer Table", {of("PayerKey", ColumnType::AutoNumber), text("PayerName", 50)});
    // The three flags of IndexDef are primary, unique and required, in that order. Elsewhere in
    // these tests false, true, false gives an index that only refuses duplicates, and false,
    // false, true one that only refuses NULL.
    schema.createIndex("Payer Table", {"PayerKey", {"PayerKey"}, true, true, true});
    // Neither row names PayerKey, so the rows are numbered 1 and 2.
    db.execute(R"(INSERT INTO "Payer Table" ("PayerName") VALUES ('A'), ('B'))");
    EXPECT_EQ(count(R"(SELECT max("PayerKey") FROM "Payer Table")"), 2);
    EXPECT_TRUE(schema.indexExists("Payer Table", "PayerKey"));
}

// SQLite cannot add a primary key column to an existing table, so ADD COLUMN alone is not enough
// here. The checks below go through what could get lost on the way: column order, rows, index,
// column rules and the view.
TEST_F(SchemaEditorTest, AutoNumberAddedToATableWithRowsNumbersThemAndKeepsWhatHangsOnTheTable) {
    schema.createTable("Code Libraries", {text("LibField", 20), text("LibCode", 20)});
    schema.createIndex("Code Libraries", {"LibCode", {"LibCode"}, false, false, true});
    schema.saveQuery("Codes", R"(SELECT "LibCode" FROM "Code Libraries")");
    // Already has an AutoNumber column, which the last check of this test needs.
    schema.createTable("Users", {of("Key", ColumnType::AutoNumber), text("LibCode", 20)});
    db.execute(
        R"(INSERT INTO "Code Libraries" ("LibField", "LibCode") VALUES ('Place', 'B'), ('Type', 'A'), ('Place', 'C'))");
    // Takes out the second of three rows, so the row numbers left are 1 and 3. The new column must
    // still count 1, 2.
    db.execute(R"(DELETE FROM "Code Libraries" WHERE "LibCode" = 'A')");

    schema.addColumn("Code Libraries", of("LibID", ColumnType::AutoNumber));
    schema.createIndex("Code Libraries", {"LibID", {"LibID"}, true, true, true});

    EXPECT_EQ(columnNames("Code Libraries"), (std::vector<std::string>{"LibField", "LibCode", "LibID"}));
    auto rows = db.prepare(R"(SELECT "LibID", "LibCode" FROM "Code Libraries" ORDER BY "LibID")");
    std::vector<std::pair<int, std::string>> seen;
    while (rows.step()) seen.emplace_back(rows.getInt(0), rows.getText(1));
    // B and C keep their order and are numbered without the gap left by the deleted row.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{1, "B"}, {2, "C"}}));
    db.execute(R"(INSERT INTO "Code Libraries" ("LibField", "LibCode") VALUES ('Type', 'D'))");
    // The next insert goes on from the highest number, 2, and gets 3.
    EXPECT_EQ(count(R"(SELECT "LibID" FROM "Code Libraries" WHERE "LibCode" = 'D')"), 3);

    EXPECT_TRUE(schema.indexExists("Code Libraries", "LibCode"));
    // LibCode is left out and so NULL, which the required index made before the change must
    // refuse.
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Code Libraries" ("LibField") VALUES ('x'))"); }),
              DbError::IndexNullValue)
        << "the required index still holds";
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Code Libraries" ("LibCode") VALUES (''))"); }),
              DbError::ZeroLengthString)
        << "the column rules still hold";
    // The view still reads the table under its name and sees B, C and D.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Codes")"), 3);
    // Also shows that no helper table is left over after the change.
    EXPECT_EQ(db.tables(), (std::vector<std::string>{"Code Libraries", "Users"}));

    EXPECT_EQ(errorCode([&] { schema.addColumn("Users", of("Second", ColumnType::AutoNumber)); }),
              DbError::ReservedError);
}

// Index names belong to the whole database in SQLite, so two tables could not both have a plain
// "PrimaryKey". The editor stores each with its table's name in front and shows callers only the
// short name.
TEST_F(SchemaEditorTest, IndexNamesArePerTableAndExact) {
    schema.createTable("A", {of("Key", ColumnType::Long)});
    schema.createTable("B", {of("Key", ColumnType::Long)});
    schema.createIndex("A", {"PrimaryKey", {"Key"}, true, true, true});
    schema.createIndex("B", {"PrimaryKey", {"Key"}, true, true, true});
    EXPECT_TRUE(schema.indexExists("A", "PrimaryKey"));
    EXPECT_TRUE(schema.indexExists("B", "PrimaryKey"));
    EXPECT_FALSE(schema.indexExists("A", "primarykey"));
    // Key is a column of A, not one of its indexes; the question goes by index name alone.
    EXPECT_FALSE(schema.indexExists("A", "Key"));
    schema.createIndex("A", {"Second", {"Key"}});
    // Has no table name in front, so indexNames passes it over although it lies on the same table.
    db.execute(R"(CREATE INDEX "made elsewhere" ON "A" ("Key"))");
    EXPECT_EQ(schema.indexNames("A"), (std::vector<std::string>{"PrimaryKey", "Second"}));
    // Only A's index may go. B has one of the same short name, and the lines below check that it
    // stays.
    schema.dropIndex("A", "PrimaryKey");
    EXPECT_FALSE(schema.indexExists("A", "PrimaryKey"));
    EXPECT_EQ(schema.indexNames("A"), std::vector<std::string>{"Second"});
    EXPECT_EQ(schema.indexNames("B"), std::vector<std::string>{"PrimaryKey"});
    EXPECT_TRUE(schema.indexExists("B", "PrimaryKey"));
    EXPECT_EQ(errorCode([&] { schema.dropIndex("A", "PrimaryKey"); }), DbError::ItemNotFound);
    db.execute(R"(INSERT INTO "A" ("Key") VALUES (NULL))");   // its required rule went with the index
}

// The index is asked for on a table that already has rows, so the rows have to be tested before
// the rule can hold.
TEST_F(SchemaEditorTest, PrimaryIndexOnAnExistingTableIsUniqueAndRequired) {
    schema.createTable("Claims", {of("ClaimID", ColumnType::Long), of("Note", ColumnType::Memo)});
    db.execute(R"(INSERT INTO "Claims" ("ClaimID") VALUES (1), (NULL))");
    // The row with a NULL ClaimID stands in the way, and the call is refused as a whole.
    const DbError refused = caughtError([&] {
        schema.createIndex("Claims", {"PrimaryKey", {"ClaimID"}, true, true, true});
    });
    EXPECT_EQ(refused.code(), DbError::IndexNullValue);
    EXPECT_EQ(refused.description(), "Index or primary key cannot contain a Null value.");
    EXPECT_FALSE(schema.indexExists("Claims", "PrimaryKey")) << "nothing half made";

    // With the NULL row gone, the same call succeeds, so the refusal above left nothing that
    // blocks a second try.
    db.execute(R"(DELETE FROM "Claims" WHERE "ClaimID" IS NULL)");
    schema.createIndex("Claims", {"PrimaryKey", {"ClaimID"}, true, true, true});
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Claims" ("ClaimID") VALUES (1))"); }),
              DbError::DuplicateValue);
    // Only Note is given, so ClaimID would be NULL. The update after it tries the same for a row
    // that already has a key.
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Claims" ("Note") VALUES ('x'))"); }), DbError::IndexNullValue);
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "Claims" SET "ClaimID" = NULL)"); }), DbError::IndexNullValue);
    // An update that does not touch the indexed column goes through.
    db.execute(R"(UPDATE "Claims" SET "Note" = 'fine')");
}

TEST_F(SchemaEditorTest, UniqueIndexOverDuplicatesIsRefused) {
    schema.createTable("T", {text("Code", 10)});
    // The two codes differ only in case and count as equal.
    db.execute(R"(INSERT INTO "T" ("Code") VALUES ('abc'), ('ABC'))");
    EXPECT_EQ(errorCode([&] {
                  schema.createIndex("T", {"Code", {"Code"}, false, true, false});
              }),
              DbError::DuplicateValue)
        << "text is compared without case, in the index too";
    EXPECT_FALSE(schema.indexExists("T", "Code"));
}

// Follows one relation after the other, from patient to claim and from claim to line, so a change
// of a patient has to work its way down two levels.
TEST_F(SchemaEditorTest, RelationRefusesOrphansAndCascades) {
    makeBillingTables();
    EXPECT_TRUE(schema.relationExists("Patient TableClaim Form Table"));
    EXPECT_FALSE(schema.relationExists("patient tableclaim form table"));

    db.execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName") VALUES (1, 'O''Brien'), (2, 'Smith'))");
    // Claim 30 has no patient and is accepted: NULL means no parent and is not looked up, unlike
    // the 0 tried further down.
    db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (10, 1), (20, 2), (30, NULL))");
    db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "CPT") VALUES (10, '99213'), (10, '99214'), (20, 'A'))");

    // There is no patient 9, so the claim would be an orphan.
    const DbError orphan =
        caughtError([&] { db.execute(R"(INSERT INTO "Claim Form Table" ("PatientID") VALUES (9))"); });
    EXPECT_EQ(orphan.code(), DbError::RelatedRecordRequired);
    EXPECT_EQ(orphan.description(),
              "You cannot add or change a record because a related record is required in another table.");
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "Billing Item Table" SET "ClaimID" = 0)"); }),
              DbError::RelatedRecordRequired)
        << "0 is no parent either";

    // The new key is carried into the claims: claim 10 moves from patient 1 to patient 5. Claim 20
    // belongs to patient 2 and is left alone.
    db.execute(R"(UPDATE "Patient Table" SET "PatientID" = 5 WHERE "PatientID" = 1)");
    EXPECT_EQ(count(R"(SELECT "PatientID" FROM "Claim Form Table" WHERE "ClaimID" = 10)"), 5);
    // The same one level down: both lines of claim 10 now belong to claim 11.
    db.execute(R"(UPDATE "Claim Form Table" SET "ClaimID" = 11 WHERE "ClaimID" = 10)");
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Billing Item Table" WHERE "ClaimID" = 11)"), 2);

    // Claim 11 goes with patient 5, and its two lines go with the claim. Claims 20 and 30 stay,
    // and so does the single line of claim 20.
    db.execute(R"(DELETE FROM "Patient Table" WHERE "PatientID" = 5)");
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Claim Form Table")"), 2) << "the claim of patient 5 went";
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Billing Item Table")"), 1) << "and with it its lines";
}

// A bulk load leaves the table's indexes and checks as they were, and a load that fails leaves
// nothing of itself.
TEST_F(SchemaEditorTest, BulkLoadPutsBackIndexesAndChecksAndIsAllOrNothing) {
    makeBillingTables();
    // Unique, so that a later load can break it with a repeated code.
    schema.createIndex("Billing Item Table", {"CPT", {"CPT"}, false, true});
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID") VALUES (1);
                  INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (10, 1), (20, 1))");
    // Counts what SQLite lists for the table, including the table itself, its indexes and its
    // triggers. count() reads only the first of the two columns; the definitions are compared
    // through the query after it.
    const std::string objects =
        R"(SELECT count(*), group_concat(name || sql, '|') FROM (SELECT name, sql FROM sqlite_master
           WHERE tbl_name = 'Billing Item Table' ORDER BY name))";
    const std::int64_t objectsBefore = count(objects);
    // The inner query sorts by name, so the comparison does not depend on the order in which the
    // load makes the indexes and triggers again.
    const std::optional<std::string> definitionsBefore = textOf(
        R"(SELECT group_concat(name || sql, '|') FROM (SELECT name, sql FROM sqlite_master
           WHERE tbl_name = 'Billing Item Table' ORDER BY name))");

    schema.loadInBulk("Billing Item Table", [&] {
        // Runs inside the load, when the table's indexes are set aside. Indexes SQLite makes by
        // itself have no SQL text and are left out of the count.
        EXPECT_EQ(count(R"(SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL
                           AND tbl_name = 'Billing Item Table')"),
                  0);
        // Adds one line for each claim, with the codes A10 and A20.
        db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "CPT") SELECT "ClaimID", 'A' || "ClaimID"
                      FROM "Claim Form Table")");
    });
    EXPECT_EQ(count(objects), objectsBefore);
    EXPECT_EQ(textOf(R"(SELECT group_concat(name || sql, '|') FROM (SELECT name, sql FROM sqlite_master
                        WHERE tbl_name = 'Billing Item Table' ORDER BY name))"),
              definitionsBefore);
    // INDEXED BY makes the query fail if that index is missing or unfit, so this shows that the
    // index is back and holds the loaded rows, not merely that the rows can be found.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Billing Item Table" INDEXED BY "Billing Item Table|CPT"
                       WHERE "CPT" = 'A20')"),
              1);
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID") VALUES (9))"); }),
              DbError::RelatedRecordRequired)
        << "the relation checks new rows again";

    // A unique index the new rows break is refused when made again; the rows go with it. Inside
    // the caller's transaction, the caller's rollback undoes the load.
    const auto breakingLoad = [&] {
        // A10 is in the table already. The insert itself passes because the unique index is set
        // aside, and the failure comes only when the index is made again.
        schema.loadInBulk("Billing Item Table", [&] {
            db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "CPT") VALUES (10, 'A10'))");
        });
    };
    // First the load stands alone and has to undo itself. Then it runs inside a transaction of the
    // caller.
    for (const bool insideCallersTransaction : {false, true}) {
        {
            // The optional lets one block serve both passes. In the second pass the transaction
            // ends with the inner scope without a commit and rolls back, before the counts below
            // are taken.
            std::optional<qv::Transaction> caller;
            if (insideCallersTransaction) caller.emplace(db);
            EXPECT_THROW(breakingLoad(), DbError);
        }
        // A10 and A20 from the first load are left; nothing of the refused row remains.
        EXPECT_EQ(count(R"(SELECT count(*) FROM "Billing Item Table")"), 2);
        EXPECT_EQ(count(objects), objectsBefore);
    }

    // Only the named indexes (none, or CPT) are set aside; the others are kept up to date row by
    // row, and a name the table lacks is passed over.
    const std::string checksOnNewRows = R"(SELECT count(*) FROM sqlite_master WHERE type = 'trigger'
                                           AND tbl_name = 'Billing Item Table' AND sql LIKE '% INSERT ON %')";
    // Makes sure there are insert triggers to begin with, because the count of 0 expected during
    // the load would otherwise prove nothing.
    ASSERT_GT(count(checksOnNewRows), 0);
    // Asks for the row through one named index, with both the code and claim 20 in the condition,
    // so that the index on CPT and the one on ClaimID are each usable. Exactly one row must come
    // back, so each pass needs a code of its own.
    const auto indexHolds = [&](const std::string& index, const std::string& cpt) {
        return count(R"(SELECT count(*) FROM "Billing Item Table" INDEXED BY "Billing Item Table|)" + index +
                     R"(" WHERE "CPT" = ')" + cpt + "' AND \"ClaimID\" = 20") == 1;
    };
    // The first pass sets no index aside, the second CPT along with a name the table does not
    // have.
    for (const std::vector<std::string>& setAside : {std::vector<std::string>{}, {"CPT", "Nowhere"}}) {
        // The code is built from the length of the list, so B0 and then B2. CPT is unique, and the
        // same code twice would be refused.
        const std::string cpt = "B" + std::to_string(setAside.size());
        schema.loadInBulk(
            "Billing Item Table",
            [&] {
                // The insert triggers are set aside in both passes, whatever the list of indexes
                // says.
                EXPECT_EQ(count(checksOnNewRows), 0);
                db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "CPT") VALUES (20, ')" + cpt + "')");
                // The ClaimID index is in neither list, so it must hold the new row at once, while
                // the load is still going on.
                EXPECT_TRUE(indexHolds("ClaimID", cpt));
                if (setAside.empty()) EXPECT_TRUE(indexHolds("CPT", cpt));
                else EXPECT_EQ(textOf(R"(SELECT name FROM sqlite_master WHERE name = 'Billing Item Table|CPT')"),
                               std::nullopt);
            },
            setAside);
        EXPECT_EQ(textOf(R"(SELECT group_concat(name || sql, '|') FROM (SELECT name, sql FROM sqlite_master
                            WHERE tbl_name = 'Billing Item Table' ORDER BY name))"),
                  definitionsBefore);
        // After the load the CPT index holds the row in both passes, whether it was kept up along
        // the way or made again.
        EXPECT_TRUE(indexHolds("CPT", cpt));
    }
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID") VALUES (9))"); }),
              DbError::RelatedRecordRequired);
}

TEST_F(SchemaEditorTest, RelationWithoutCascadesRefusesToOrphanChildren) {
    schema.createTable("Parent", {of("Key", ColumnType::AutoNumber)});
    schema.createTable("Child", {of("ParentFID", ColumnType::Long)});
    // The last two fields turn the cascades off. A change to a parent that has children is then
    // refused and not passed on.
    schema.createRelation({"ParentChild", "Parent", "Key", "Child", "ParentFID", false, false});
    db.execute(R"(INSERT INTO "Parent" ("Key") VALUES (1); INSERT INTO "Child" VALUES (1))");
    // Both the delete and the change of key would leave the child with key 1 without a parent. The
    // code is RelatedRecordsExist, not the RelatedRecordRequired that a bad child gets.
    EXPECT_EQ(errorCode([&] { db.execute(R"(DELETE FROM "Parent")"); }), DbError::RelatedRecordsExist);
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "Parent" SET "Key" = 2)"); }), DbError::RelatedRecordsExist);
}

TEST_F(SchemaEditorTest, RelationOverOrphansIsRefusedWithAClearError) {
    schema.createTable("Claim Form Table", {of("ClaimID", ColumnType::AutoNumber)});
    schema.createTable("Billing Item Table", {of("ClaimID", ColumnType::Long)});
    db.execute(R"(INSERT INTO "Claim Form Table" VALUES (1); INSERT INTO "Billing Item Table" VALUES (1), (7), (8))");
    const RelationDef relation{"Claim Form TableBilling Item Table", "Claim Form Table", "ClaimID",
                               "Billing Item Table", "ClaimID"};
    const DbError error = caughtError([&] { schema.createRelation(relation); });
    EXPECT_EQ(error.code(), DbError::RelatedRecordRequired);
    // Looks for part of the text only. That part names the relation and the number of orphans,
    // which someone needs to find and mend the rows.
    EXPECT_NE(error.description().find("'Claim Form TableBilling Item Table' cannot be enforced: 2 rows"),
              std::string::npos)
        << error.description();
    EXPECT_FALSE(schema.relationExists(relation.name));
    db.execute(R"(INSERT INTO "Billing Item Table" VALUES (9))");   // nothing is enforced yet

    // Key is a plain Long without an index, so it could hold the same value twice. Loose is also
    // empty, so every line would be an orphan, yet the code reported is the one for the unfit key.
    schema.createTable("Loose", {of("Key", ColumnType::Long)});
    EXPECT_EQ(errorCode([&] {
                  schema.createRelation({"LooseBilling", "Loose", "Key", "Billing Item Table", "ClaimID"});
              }),
              DbError::ReservedError)
        << "a parent key without a unique index";
}

// An index goes with its column, but a relation does not: the drop is refused and the column
// stays, with the relation still on it.
TEST_F(SchemaEditorTest, ColumnOfARelationCannotBeDropped) {
    makeBillingTables();
    EXPECT_EQ(errorCode([&] { schema.dropColumn("Billing Item Table", "ClaimID"); }), DbError::ReservedError);
    EXPECT_TRUE(schema.fieldExists("Billing Item Table", "ClaimID"));
}

TEST_F(SchemaEditorTest, WideningKeepsValuesIndexesViewsAndRelations) {
    makeBillingTables();
    // Required but not unique, so that the widening has a rule of the index to carry over as well.
    schema.createIndex("Billing Item Table", {"CPT", {"CPT"}, false, false, true});
    schema.saveQuery("Codes", R"(SELECT "CPT" FROM "Billing Item Table")");
    // Names a table that does not exist. SQLite reads all views again during some ALTER TABLE
    // steps and fails on one like this, so it must neither stop the widening nor get lost.
    schema.saveQuery("Broken", R"(SELECT * FROM "Not Yet Made")");
    db.execute(R"(INSERT INTO "Patient Table" ("PatientID") VALUES (1);
                  INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (10, 1);
                  INSERT INTO "Billing Item Table" ("ClaimID", "CPT") VALUES (10, '99213'), (10, 'O''Brien'))");

    EXPECT_TRUE(schema.widenTextColumn("Billing Item Table", "CPT", 10, 48));

    EXPECT_EQ(schema.columnSize("Billing Item Table", "CPT"), 48);
    EXPECT_EQ(columnNames("Billing Item Table"), (std::vector<std::string>{"BillingItemID", "ClaimID", "CPT"}));
    // Both values are still there, and the second is found in lower case, so the wider column
    // still compares without case.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Billing Item Table" WHERE "CPT" IN ('99213', 'o''brien'))"), 2);
    // Exactly 48 characters fit; the next statement tries 49.
    db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "CPT") VALUES (10, ')" + std::string(48, 'x') + "')");
    EXPECT_EQ(errorCode([&] {
                  db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "CPT") VALUES (10, ')" +
                             std::string(49, 'x') + "')");
              }),
              DbError::FieldTooSmall);
    EXPECT_TRUE(schema.indexExists("Billing Item Table", "CPT"));
    // CPT is left out, so this is the required index speaking, not the size rule.
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID") VALUES (10))"); }),
              DbError::IndexNullValue);
    // The two first rows and the one with 48 characters; the refused inserts are not among them.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Codes")"), 3);
    EXPECT_TRUE(schema.queryExists("Broken"));
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "Billing Item Table" ("ClaimID", "CPT") VALUES (99, 'x'))"); }),
              DbError::RelatedRecordRequired);
    // With the claim gone its lines go too, so the cascade still works from the parent's side
    // after the child table was changed.
    db.execute(R"(DELETE FROM "Claim Form Table")");
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Billing Item Table")"), 0);
}

TEST_F(SchemaEditorTest, WideningOnlyAColumnOfExactlyTheOldSize) {
    schema.createTable("Payer Table", {text("PayerID", 80), text("PayerIDSmall", 10)});
    // PayerID has size 80 and not the old size 10, so nothing is widened and the result is false.
    // The call still clears away PayerIDSmall, so false does not mean that the table is unchanged.
    EXPECT_FALSE(schema.widenTextColumn("Payer Table", "PayerID", 10, 80));
    EXPECT_EQ(columnNames("Payer Table"), std::vector<std::string>{"PayerID"}) << "a leftover ...Small column goes";
    // A second call finds nothing left to do and gives the same answer, so it can be repeated.
    EXPECT_FALSE(schema.widenTextColumn("Payer Table", "PayerID", 10, 80));
    EXPECT_EQ(errorCode([&] { schema.widenTextColumn("Payer Table", "Missing", 10, 80); }), DbError::ItemNotFound);
}

// Several columns in one call: each only from its exact old size, the widened ones at the end in
// the order given, every value kept, and the wider rules in force.
TEST_F(SchemaEditorTest, WideningSeveralColumnsAtOnce) {
    // Type has size 5 but is listed below with an old size of 10, so it must stay as it is.
    // TypeSmall is there as its leftover.
    schema.createTable("Billing Item Table", {of("BillingItemID", ColumnType::Long), text("CPT", 10), text("Place", 2),
                                              text("Modifier", 10), text("Type", 5), text("TypeSmall", 5)});
    schema.createIndex("Billing Item Table", {"CPT", {"CPT"}, false, false, true});
    db.execute(R"(INSERT INTO "Billing Item Table" VALUES (1, '99213', '11', '25', 'A', NULL), (2, 'A0425', NULL, 'GT', NULL, NULL))");
    // The result is the number of columns widened: CPT and Modifier. Type does not count.
    EXPECT_EQ(schema.widenTextColumns("Billing Item Table", {{"CPT", 10, 48}, {"Type", 10, 20}, {"Modifier", 10, 20}}), 2);
    // CPT and Modifier leave their old places and come back at the end, in the order of the list.
    // Code that inserts by position has to take this into account.
    EXPECT_EQ(columnNames("Billing Item Table"),
              (std::vector<std::string>{"BillingItemID", "Place", "Type", "CPT", "Modifier"}))
        << "a leftover ...Small column goes also when its column is not widened";
    EXPECT_EQ(schema.columnSize("Billing Item Table", "CPT"), 48);
    EXPECT_EQ(schema.columnSize("Billing Item Table", "Modifier"), 20);
    EXPECT_EQ(schema.columnSize("Billing Item Table", "Type"), 5);
    EXPECT_EQ(textOf(R"(SELECT "CPT" || '/' || "Modifier" FROM "Billing Item Table" WHERE "BillingItemID" = 1)"), "99213/25");
    EXPECT_EQ(textOf(R"(SELECT "Modifier" FROM "Billing Item Table" WHERE "BillingItemID" = 2)"), "GT");
    EXPECT_TRUE(schema.indexExists("Billing Item Table", "CPT"));
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "Billing Item Table" SET "CPT" = NULL)"); }), DbError::IndexNullValue)
        << "the index is still required";
    // 24 characters for CPT and 11 for Modifier. Both were too long for the old size of 10 and fit
    // the new sizes of 48 and 20.
    db.execute(R"(UPDATE "Billing Item Table" SET "CPT" = 'E0601NU-RR-KX-0123456789', "Modifier" = 'KX-RR-NU-GA')");
    // This text has 21 characters, one more than the new limit.
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "Billing Item Table" SET "Modifier" = 'KX-RR-NU-GA-GY-GZ-xxx')"); }),
              DbError::FieldTooSmall);
    // The sizes are now 48 and 20, no longer the old 10, so the same request finds nothing to
    // widen.
    EXPECT_EQ(schema.widenTextColumns("Billing Item Table", {{"CPT", 10, 48}, {"Modifier", 10, 20}}), 0);
}

// Widening carries over the values, but not the column's required setting.
TEST_F(SchemaEditorTest, WidenedColumnIsMadeAgainInTheShortForm) {
    schema.createTable("T", {of("Key", ColumnType::Long)});
    db.execute(R"(INSERT INTO "T" ("Key") VALUES (1))");
    schema.addColumn("T", required("Code", ColumnType::Text, 10));
    // Code was added without a default, so the old row held NULL until this line gives it a value
    // to keep.
    db.execute(R"(UPDATE "T" SET "Code" = 'abc')");
    EXPECT_TRUE(schema.widenTextColumn("T", "Code", 10, 20));
    // Accepted without a Code, which the column would have refused before it was widened.
    db.execute(R"(INSERT INTO "T" ("Key") VALUES (2))");
    EXPECT_EQ(textOf(R"(SELECT "Code" FROM "T" WHERE "Key" = 1)"), "abc");
}

TEST_F(SchemaEditorTest, RenamingKeepsValuesAndTheColumnsRules) {
    schema.createTable("T", {of("Key", ColumnType::Long)});
    // Added to an existing table and not made with it, so the rules that must follow the rename
    // are those of an added column.
    schema.addColumn("T", required("Old", ColumnType::Text, 5));
    // As in the widening test, a view that cannot be read must not get in the way of the change.
    schema.saveQuery("Broken", R"(SELECT * FROM "Nowhere")");
    db.execute(R"(INSERT INTO "T" ("Key", "Old") VALUES (1, 'abc'))");
    schema.renameColumn("T", "Old", "New");
    EXPECT_EQ(columnNames("T"), (std::vector<std::string>{"Key", "New"}));
    EXPECT_EQ(textOf(R"(SELECT "New" FROM "T")"), "abc");
    // The column is still required under its new name. The insert after it tries six characters
    // against the size of 5.
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "T" ("Key") VALUES (2))"); }), DbError::RequiredFieldNull);
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "T" ("Key", "New") VALUES (2, '123456'))"); }),
              DbError::FieldTooSmall);
    EXPECT_TRUE(schema.queryExists("Broken"));
}

TEST_F(SchemaEditorTest, DroppingAColumnTakesItsIndexAndKeepsViews) {
    schema.createTable("T", {of("Key", ColumnType::Long), text("Reserved", 10)});
    // SQLite does not drop a column that is still indexed, so the index has to go first, together
    // with its rule against NULL.
    schema.createIndex("T", {"Reserved", {"Reserved"}, false, false, true});
    schema.saveQuery("Keys", R"(SELECT "Key" FROM "T")");
    schema.dropColumn("T", "Reserved");
    EXPECT_FALSE(schema.fieldExists("T", "Reserved"));
    EXPECT_FALSE(schema.indexExists("T", "Reserved"));
    // Would be refused if the index's rule had been left behind.
    db.execute(R"(INSERT INTO "T" ("Key") VALUES (1))");
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Keys")"), 1);
    EXPECT_EQ(errorCode([&] { schema.dropColumn("T", "Reserved"); }), DbError::ItemNotFound);
}

TEST_F(SchemaEditorTest, SavedQueriesAreCreatedAndReplaced) {
    schema.createTable("T", {of("Key", ColumnType::Long)});
    db.execute(R"(INSERT INTO "T" ("Key") VALUES (1), (2))");
    // The text ends in a semicolon, as stored queries often do, and saveQuery takes it. SQLite
    // looks up the names in a view only when the view is read, so the order of saving is free.
    schema.saveQuery("Claim Archives w/Date", R"(SELECT * FROM "Later Query";)");   // may name one made later
    schema.saveQuery("Later Query", R"(SELECT "Key" FROM "T" WHERE "Key" > 1)");
    // Reads through both views: of the keys 1 and 2, only 2 passes the condition.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Claim Archives w/Date")"), 1);
    // SQLite has no statement to replace a view in place. Saving under a name already taken must
    // still work and leave one view, now with both rows.
    schema.saveQuery("Claim Archives w/Date", R"(SELECT "Key" FROM "T")");
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Claim Archives w/Date")"), 2);
    EXPECT_TRUE(schema.queryExists("Claim Archives w/Date"));
    EXPECT_FALSE(schema.queryExists("claim archives w/date"));
    EXPECT_FALSE(schema.tableExists("Later Query")) << "a query is not a table";
    EXPECT_EQ(db.views(), (std::vector<std::string>{"Claim Archives w/Date", "Later Query"}));
}

// Upgrade steps can ask these questions at any time and get a plain yes or no, in exact case.
TEST_F(SchemaEditorTest, ExistenceTestsAreExactAndNeverThrow) {
    schema.createTable("Patient Table", {text("PatientLastName", 50)});
    EXPECT_TRUE(schema.tableExists("Patient Table"));
    EXPECT_FALSE(schema.tableExists("patient table"));
    EXPECT_TRUE(schema.fieldExists("Patient Table", "PatientLastName"));
    EXPECT_FALSE(schema.fieldExists("Patient Table", "patientlastname"));
    EXPECT_FALSE(schema.fieldExists("patient table", "PatientLastName"));
    // The library's own state table is not reported to callers.
    EXPECT_FALSE(schema.tableExists("qv_schema_state"));
    // With the database closed, the answer to each question is false and not an error.
    db.close();
    EXPECT_FALSE(schema.tableExists("Patient Table"));
    EXPECT_FALSE(schema.relationExists("x"));
    EXPECT_FALSE(schema.indexExists("Patient Table", "x"));
}

// Columns added together end as the same definition, rules and rows as the same columns added
// one at a time, in a small file (checks) and in a larger one (triggers), behind the rule of a
// required index that the table already had.
class AddedTogether : public SchemaEditorTest, public ::testing::WithParamInterface<MadeHow> {
protected:
    // Puts T in place of the table's name, so the definitions of two tables can be compared as
    // text. Only the first occurrence is replaced. The name goes into the query unescaped, so give
    // it plain names; value() throws if there is no such table.
    std::string definitionOf(const std::string& table) {
        std::string sql = textOf("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '" + table + "'").value();
        return sql.replace(sql.find(table), table.size(), "T");
    }
    // Gives name and text of each trigger in the order they were made, so a different order also
    // counts as a difference. The table's name is replaced wherever it occurs, so it must not be
    // part of a column's name.
    std::vector<std::string> triggersOf(const std::string& table) {
        std::vector<std::string> triggers;
        auto list = db.prepare("SELECT replace(name, ?1, 'T') || ' ' || replace(sql, ?1, 'T') FROM sqlite_master "
                               "WHERE type = 'trigger' AND tbl_name = ?1 ORDER BY rowid");
        list.bind(1, table);
        while (list.step()) triggers.push_back(list.getText(0));
        return triggers;
    }
};

TEST_P(AddedTogether, EndAsIfAddedOneAtATime) {
    if (GetParam() == MadeHow::AddedToLargeFile) makeFileLarge(db);
    // One list with the different kinds of columns mixed: plain text, constant defaults, required
    // with and without a default, a time stamp, a memo and a currency. A call that sorted them by
    // kind would give another definition.
    const std::vector<ColumnDef> added = {text("Name", 10),
                                          {"Format", ColumnType::Text, 20, false, "MMDDYYYY"},
                                          {"ContractID", ColumnType::Long, 0, true, "0"},
                                          required("Code", ColumnType::Text, 5),
                                          {"Stamped", ColumnType::Date, 0, false, "=Now()"},
                                          of("Notes", ColumnType::Memo),
                                          of("Amount", ColumnType::Currency)};
    for (const std::string table : {"Alpha", "Beta"}) {
        schema.createTable(table, {of("Key", ColumnType::Long), of("Link", ColumnType::Long)});
        // The row is there before the columns and must satisfy the required index made next, hence
        // the 7 in Link.
        db.execute("INSERT INTO " + qv::quoteIdentifier(table) + R"( ("Key", "Link") VALUES (1, 7))");
        schema.createIndex(table, {"Link", {"Link"}, false, false, true});
    }
    // Alpha gets the columns in seven calls, Beta in one. Alpha is the measure that Beta is
    // compared with.
    for (const ColumnDef& column : added) schema.addColumn("Alpha", column);
    schema.addColumns("Beta", added);

    EXPECT_EQ(definitionOf("Beta"), definitionOf("Alpha"));
    EXPECT_EQ(triggersOf("Beta"), triggersOf("Alpha"));
    // quote() turns NULL into the word NULL; joined directly, the NULL in Code would make the
    // whole result NULL. Code is required but has no default, so the old row keeps it empty.
    EXPECT_EQ(textOf(R"(SELECT "Format" || '/' || "ContractID" || '/' || quote("Code") FROM "Beta")"), "MMDDYYYY/0/NULL")
        << "the row already there reads the defaults";

    // 0 stands for no error. Each of the other rows breaks one rule only, so the code shows which
    // rule answered.
    const std::pair<const char*, int> writes[] = {
        {R"(("Key", "Link", "Code") VALUES (2, 7, 'a'))", 0},
        {R"(("Key", "Link") VALUES (3, 7))", DbError::RequiredFieldNull},
        {R"(("Key", "Link", "Code", "Name") VALUES (3, 7, 'a', ''))", DbError::ZeroLengthString},
        {R"(("Key", "Link", "Code", "Name") VALUES (3, 7, 'a', 'ElevenChars'))", DbError::FieldTooSmall},
        {R"(("Key", "Code") VALUES (3, 'a'))", DbError::IndexNullValue},
    };
    for (const auto& [values, expected] : writes) {
        for (const std::string table : {"Alpha", "Beta"}) {
            // The name from the structured binding is captured through an initializer, because
            // C++17 does not let a lambda capture it directly.
            EXPECT_EQ(errorCode([&, &values = values] { db.execute("INSERT INTO " + qv::quoteIdentifier(table) + " " + values); }),
                      expected)
                << table << " " << values;
        }
    }
    // The accepted row did not name Stamped, so the time default worked in the table where the
    // columns were added together.
    EXPECT_EQ(count(R"(SELECT count(*) FROM "Beta" WHERE "Key" = 2 AND "Stamped" IS NOT NULL)"), 1);
}

INSTANTIATE_TEST_SUITE_P(SmallAndLargerFile, AddedTogether,
                         ::testing::Values(MadeHow::AddedToSmallFile, MadeHow::AddedToLargeFile));

TEST_F(SchemaEditorTest, ColumnsAddedTogetherGoInAllOrNone) {
    schema.createTable("T", {of("Key", ColumnType::Long)});
    // Takes the code for a repeated column from addColumn itself, so the lines below compare the
    // two calls and not a fixed number. KEY and Key are the same column to SQLite.
    const int duplicate = errorCode([&] { schema.addColumn("T", of("KEY", ColumnType::Long)); });
    // If the code were 0, the comparisons below would pass for calls that refused nothing.
    ASSERT_NE(duplicate, 0);
    EXPECT_EQ(errorCode([&] { schema.addColumns("T", {text("A", 5), of("KEY", ColumnType::Long)}); }), duplicate);
    // Here the clash is inside the list, between A and a, and not with a column of the table.
    EXPECT_EQ(errorCode([&] { schema.addColumns("T", {text("A", 5), text("a", 6)}); }), duplicate);
    // A is a good column and comes first, so it must be taken back, or never made, when B is
    // refused.
    EXPECT_EQ(errorCode([&] { schema.addColumns("T", {text("A", 5), text("B", 0)}); }), DbError::ReservedError);
    EXPECT_EQ(columnNames("T"), std::vector<std::string>{"Key"}) << "nothing of a refused list stays";

    // An AutoNumber among them is made in its place too.
    db.execute(R"(INSERT INTO "T" ("Key") VALUES (10), (20))");
    // The AutoNumber stands in the middle of the list, though it cannot be added the way the
    // others are. The order asked for must come out all the same.
    schema.addColumns("T", {text("A", 5), of("ID", ColumnType::AutoNumber), text("B", 5)});
    EXPECT_EQ(columnNames("T"), (std::vector<std::string>{"Key", "A", "ID", "B"}));
    // The two rows are numbered 1 and 2, which add up to 3.
    EXPECT_EQ(count(R"(SELECT sum("ID") FROM "T")"), 3);
}

TEST_F(SchemaEditorTest, RequiredIndexRuleFollowsItsColumnsAndGoesWithTheIndex) {
    schema.createTable("T", {of("Key", ColumnType::Long), text("Code", 10), text("Other", 10)});
    db.execute(R"(INSERT INTO "T" ("Key", "Code", "Other") VALUES (1, 'a', 'x'))");
    // Required holds for each of its columns: the next two checks leave out Other and then clear
    // Code, and both are refused.
    schema.createIndex("T", {"Both", {"Code", "Other"}, false, false, true});
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "T" ("Key", "Code") VALUES (2, 'b'))"); }),
              DbError::IndexNullValue);
    EXPECT_EQ(errorCode([&] { db.execute(R"(UPDATE "T" SET "Code" = NULL)"); }), DbError::IndexNullValue);

    schema.renameColumn("T", "Code", "Renamed");
    // Other is given and Renamed is not, so the rule has to know the column by its new name.
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "T" ("Key", "Other") VALUES (2, 'y'))"); }),
              DbError::IndexNullValue);
    schema.addColumns("T", {text("Later", 5), text("Last", 5)});
    EXPECT_EQ(columnNames("T"), (std::vector<std::string>{"Key", "Renamed", "Other", "Later", "Last"}));
    // A complete row passes after the rename and the new columns; Later and Last are NULL but do
    // not belong to the index.
    db.execute(R"(INSERT INTO "T" ("Key", "Renamed", "Other") VALUES (2, 'b', 'y'))");

    EXPECT_TRUE(schema.widenTextColumn("T", "Other", 10, 20));
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "T" ("Key", "Renamed") VALUES (3, 'c'))"); }),
              DbError::IndexNullValue)
        << "widening keeps the rule";
    // The rule goes with the index, so the next row may leave both columns empty.
    schema.dropIndex("T", "Both");
    db.execute(R"(INSERT INTO "T" ("Key") VALUES (3))");
    // Refused because the row with key 3 holds NULL in Renamed. Once that row is deleted, the same
    // index can be made.
    EXPECT_EQ(errorCode([&] { schema.createIndex("T", {"Renamed", {"Renamed"}, false, false, true}); }),
              DbError::IndexNullValue);
    db.execute(R"(DELETE FROM "T" WHERE "Key" = 3)");
    schema.createIndex("T", {"Renamed", {"Renamed"}, false, false, true});
    // Drops the column together with the index on it, and the last insert shows that no rule
    // against NULL is left.
    schema.dropColumn("T", "Renamed");
    EXPECT_FALSE(schema.indexExists("T", "Renamed"));
    db.execute(R"(INSERT INTO "T" ("Key") VALUES (4))");
    // SQLite's integrity check also holds the rows against the table's CHECK and NOT NULL rules
    // and against its indexes, so leftovers of the many changes would show here.
    EXPECT_EQ(textOf("PRAGMA integrity_check"), "ok");
}

TEST_F(SchemaEditorTest, RequiredIndexKeptByTriggersInAnOlderFileStillHolds) {
    schema.createTable("T", {of("Key", ColumnType::Long), text("Code", 10)});
    // The form an older release made: the index and two triggers.
    db.execute(R"(CREATE INDEX "T|Code" ON "T" ("Code");
        CREATE TRIGGER "index|T|Code|required insert" AFTER INSERT ON "T" WHEN NEW."Code" IS NULL
            BEGIN SELECT RAISE(ABORT, 'qv:3058:'); END;
        CREATE TRIGGER "index|T|Code|required update" AFTER UPDATE OF "Code" ON "T" WHEN NEW."Code" IS NULL
            BEGIN SELECT RAISE(ABORT, 'qv:3058:'); END)");
    // The index is recognized by its stored name, table and bar and short name, whichever way its
    // rule is kept.
    EXPECT_TRUE(schema.indexExists("T", "Code"));
    // The triggers name the column, so the widening has to deal with them, and the rule against
    // NULL must still hold afterwards.
    EXPECT_TRUE(schema.widenTextColumn("T", "Code", 10, 20));
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "T" ("Key") VALUES (1))"); }), DbError::IndexNullValue);
    schema.addColumns("T", {text("A", 5), text("B", 5)});
    // The rule must go in whatever form it has by now; a trigger left behind would refuse the
    // insert that follows.
    schema.dropIndex("T", "Code");
    db.execute(R"(INSERT INTO "T" ("Key") VALUES (1))");
}

// An AutoNumber column is SQLite's row number and unique by itself. An index on that column alone
// must still be reported by name, refuse duplicates and be open to dropping.
TEST_F(SchemaEditorTest, IndexOfTheRowNumberAloneStillRefusesADuplicateKey) {
    schema.createTable("T", {of("ID", ColumnType::AutoNumber), text("Name", 10)});
    schema.createIndex("T", {"PrimaryKey", {"ID"}, true, true, true});
    EXPECT_TRUE(schema.indexExists("T", "PrimaryKey"));
    db.execute(R"(INSERT INTO "T" ("Name") VALUES ('a'), ('b'))");
    // Key 1 already belongs to the row 'a'.
    EXPECT_EQ(errorCode([&] { db.execute(R"(INSERT INTO "T" ("ID", "Name") VALUES (1, 'c'))"); }),
              DbError::DuplicateValue);
    EXPECT_EQ(count(R"(SELECT count(*) FROM "T" WHERE "ID" = 2)"), 1);
    EXPECT_EQ(textOf("PRAGMA integrity_check"), "ok");
    schema.dropIndex("T", "PrimaryKey");
    EXPECT_FALSE(schema.indexExists("T", "PrimaryKey"));
}

// Level and marks are kept in the database and not in the editor, so they share the fate of the
// upgrade step whose transaction they are written in.
TEST_F(SchemaEditorTest, SchemaLevelAndMarksLiveInTheFileAndRollBackWithTheirTransaction) {
    EXPECT_EQ(schema.storedSchemaLevel(), 0);
    EXPECT_FALSE(schema.upgradeMark("bPrimaryKeyCreated"));
    {
        // The transaction is not committed, so leaving the block rolls both writes back and the
        // defaults return: level 0 and mark false.
        qv::Transaction step(db);
        schema.setStoredSchemaLevel(3);
        schema.setUpgradeMark("bPrimaryKeyCreated", true);
    }
    EXPECT_EQ(schema.storedSchemaLevel(), 0);
    EXPECT_FALSE(schema.upgradeMark("bPrimaryKeyCreated"));

    schema.setStoredSchemaLevel(5);
    schema.setUpgradeMark("bPrimaryKeyCreated", true);
    schema.setUpgradeMark("bPaymentsTableCreated", true);
    // Setting a mark and then clearing it must read the same after reopening as never having set
    // it.
    schema.setUpgradeMark("bPaymentsTableCreated", false);
    db.close();
    db.open(path());
    // A new editor on the reopened file, so the values cannot come from anything the first one
    // remembers.
    qv::SchemaEditor reopened(db);
    EXPECT_EQ(reopened.storedSchemaLevel(), 5);
    EXPECT_TRUE(reopened.upgradeMark("bPrimaryKeyCreated"));
    EXPECT_FALSE(reopened.upgradeMark("bPaymentsTableCreated"));
    EXPECT_TRUE(db.tables().empty()) << "the state table stays hidden";
}

}  // namespace
