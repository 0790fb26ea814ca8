// Bound parameters and typed getters: what goes in comes out unchanged, empty text is
// stored as NULL, and misuse gets the numbers the callers test for.
#include "DbTestSupport.h"

#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qv::Currency;
using qv::DateValue;
using qv::DbError;
using qvtest::errorCode;

// A gathered row as the test reads it: the cells of every call, texts copied out of the engine.
struct CopiedRow final : qv::GatheredRow {
    // Both vectors get their full size here and take() never resizes them, so a cell's text can
    // refer to the string beside it for as long as the row lives.
    explicit CopiedRow(std::size_t columns) : cells(columns), texts(columns) {}
    // The first argument is the column where this chunk starts: a chunk handed with first = 100
    // puts its third cell in cells[102]. A wide row therefore fills up over several calls, and a
    // later row overwrites the same slots.
    void take(std::size_t first, std::span<const qv::CellValue> taken) override {
        for (std::size_t i = 0; i < taken.size(); ++i) {
            qv::CellValue& cell = cells[first + i];
            cell = taken[i];
            // Null, integer and real cells are complete once assigned; only text and binary cells
            // refer to bytes held elsewhere.
            if (cell.kind != qv::CellValue::Kind::Text && cell.kind != qv::CellValue::Kind::Binary) continue;
            // The bytes are copied with their length, so embedded zero bytes survive. The copy
            // must exist before the cell is pointed at it on the next line.
            texts[first + i] = std::string(taken[i].text);
            cell.text = texts[first + i];
        }
    }
    std::vector<qv::CellValue> cells;
    std::vector<std::string> texts;
};

// Each test starts with an empty "Payment Table". storeAndRead() fills it one row at a time, so a
// test that counts or sums rows sees only what it stored itself.
class StatementTest : public qvtest::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Column order matters to tests that read by index: PaymentID is 0 and PayerName is 1.
        // SQLite does not enforce these declared types, which is how a later test can put a text
        // in PaidOn and a real in Units.
        db.execute("CREATE TABLE \"Payment Table\" ("
                   " PaymentID INTEGER PRIMARY KEY AUTOINCREMENT,"
                   " PayerName TEXT(60),"
                   " Amount CURRENCY,"
                   " PaidOn DATETIME,"
                   " Posted YESNO,"
                   " Units DOUBLE,"
                   " Visits LONG)");
    }

    // Stores one row through bound parameters and positions a statement on it.
    qv::Statement storeAndRead(auto&&... values) {
        // The six parameters follow the order of the column list, so callers pass name, amount,
        // date, flag, units, visits, with nullptr for a value they leave out.
        auto insert = db.prepare(
            "INSERT INTO \"Payment Table\" (PayerName, Amount, PaidOn, Posted, Units, Visits) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        // The comma fold evaluates left to right, so the first value goes to ?1 and the sixth to
        // ?6.
        int position = 0;
        (insert.bind(++position, values), ...);
        insert.exec();
        auto read = db.prepare("SELECT * FROM \"Payment Table\" WHERE PaymentID = ?1");
        // The key comes from the insert just made on this connection, so another insert between
        // the two steps would make the query read the wrong row.
        read.bind(1, db.lastInsertId());
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a Statement.
        EXPECT_TRUE(read.step());
        return read;
    }
};

// Four ways to pass an empty text are tried, as each may take its own path through bind(): a
// string, a C literal, a default string_view and an optional that holds an empty string.
TEST_F(StatementTest, EmptyTextIsStoredAsNull) {
    std::vector<qv::Statement> rows;
    rows.push_back(storeAndRead(std::string(), nullptr, nullptr, nullptr, nullptr, nullptr));
    rows.push_back(storeAndRead("", nullptr, nullptr, nullptr, nullptr, nullptr));
    rows.push_back(storeAndRead(std::string_view(), nullptr, nullptr, nullptr, nullptr, nullptr));
    rows.push_back(storeAndRead(std::optional<std::string>(""), nullptr, nullptr, nullptr, nullptr, nullptr));
    for (const auto& row : rows) {
        EXPECT_TRUE(row.isNull("PayerName"));
        // getText() cannot tell NULL from an empty text. A caller who needs the difference uses
        // isNull() or getOptionalText().
        EXPECT_EQ(row.getText("PayerName"), "");
        EXPECT_EQ(row.getOptionalText("PayerName"), std::nullopt);
    }
    rows.clear();
    auto nullCount = db.prepare("SELECT count(*) FROM \"Payment Table\" WHERE PayerName IS NULL");
    ASSERT_TRUE(nullCount.step());
    // The table started empty, so the count equals the four rows stored above.
    EXPECT_EQ(nullCount.getInt(0), 4);
    EXPECT_EQ(storeAndRead(" ", nullptr, nullptr, nullptr, nullptr, nullptr).getText(1), " ")
        << "only the empty text becomes NULL";
}

TEST_F(StatementTest, NamesWithQuotesComeBackUnchanged) {
    // The third name would drop the table if it were pasted into the SQL, and the last one holds
    // text that looks like parameters. Bound values are never parsed, so all four are plain data.
    for (const std::string name : {"O'Brien", "Smith \"Jr\"", "'; DROP TABLE \"Payment Table\"; --", "Zoë ?1 :x"}) {
        auto row = storeAndRead(name, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(row.getText("PayerName"), name);
        auto find = db.prepare("SELECT count(*) FROM \"Payment Table\" WHERE PayerName = :name");
        find.bind(":name", name);
        ASSERT_TRUE(find.step());
        // The names are all different, so each lookup matches just the row stored in this pass,
        // although the earlier rows are still there.
        EXPECT_EQ(find.getInt(0), 1) << name;
    }
    EXPECT_TRUE(db.hasTable("Payment Table"));
}

TEST_F(StatementTest, CurrencyIsStoredExactlyAsTenThousandths) {
    // Zero, the smallest steps either side of it and both ends of the 64-bit range are covered.
    // The last amount lies above 2^53, where a double can no longer hold every integer.
    const Currency amounts[] = {
        Currency(), Currency::fromRaw(1), Currency::fromRaw(-1), Currency::fromCents(-1250),
        Currency::fromRaw(std::numeric_limits<std::int64_t>::max()),
        Currency::fromRaw(std::numeric_limits<std::int64_t>::min()),
        Currency::fromRaw(12345678901234567),   // more digits than a double holds
    };
    for (const Currency amount : amounts) {
        auto row = storeAndRead("Payer", amount, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(row.getCurrency("Amount"), amount) << amount.toText();
        // Reading the column as a plain integer shows that the raw count itself is stored, not a
        // decimal number or a text.
        EXPECT_EQ(row.getInt64("Amount"), amount.raw());
    }
    // The bounds are raw units, so they mean plus and minus 2000.00 and leave out the three huge
    // amounts. What remains is 0 + 1 - 1 - 125000 = -125000 raw, which is -1250 cents.
    auto total = db.prepare("SELECT sum(Amount) FROM \"Payment Table\" WHERE Amount BETWEEN -20000000 AND 20000000");
    ASSERT_TRUE(total.step());
    EXPECT_EQ(total.getCurrency(0), Currency::fromCents(-1250));
}

TEST_F(StatementTest, DatesKeepTheirFormWithAndWithoutTime) {
    // The same day appears with and without a time, since the two must stay distinct. 29 February
    // 2000 is a valid date because 2000 was a leap year.
    const DateValue dates[] = {
        *DateValue::fromParts(2003, 1, 2),
        *DateValue::fromParts(2003, 1, 2, 13, 45, 59),
        *DateValue::fromParts(1999, 12, 31, 23, 59, 59),
        *DateValue::fromParts(2000, 2, 29),
    };
    for (const DateValue& date : dates) {
        auto row = storeAndRead("Payer", nullptr, date, nullptr, nullptr, nullptr);
        EXPECT_EQ(row.getDate("PaidOn"), date) << date.toIso();
        EXPECT_EQ(row.getText("PaidOn"), date.toIso());
        // A date stored without a time must not come back as midnight, which would show here as
        // hasTime() turning true.
        EXPECT_EQ(row.getDate("PaidOn").hasTime(), date.hasTime());
    }
    auto ordered = db.prepare("SELECT PaidOn FROM \"Payment Table\" ORDER BY PaidOn");
    ASSERT_TRUE(ordered.step());
    // The earliest date is the third in the array, 1999-12-31, though it was stored after both
    // dates of 2003, so insertion order would fail here.
    EXPECT_EQ(ordered.getDate(0), dates[2]) << "the stored text sorts in date order";
}

TEST_F(StatementTest, NumbersAndFlagsRoundTrip) {
    auto row = storeAndRead("Payer", nullptr, nullptr, true, 2.5, 7u);
    EXPECT_TRUE(row.getBool("Posted"));
    EXPECT_DOUBLE_EQ(row.getDouble("Units"), 2.5);
    EXPECT_EQ(row.getInt("Visits"), 7);
    // An integer may be read as a double, but the reverse is refused: a later test expects a
    // mismatch for a real read as an integer.
    EXPECT_DOUBLE_EQ(row.getDouble("Visits"), 7.0);
    EXPECT_EQ(row.getOptionalCurrency("Amount"), std::nullopt);
    EXPECT_EQ(row.getOptionalDate("PaidOn"), std::nullopt);
    EXPECT_EQ(row.getOptionalInt("Visits"), 7);

    // An optional without a value, whatever its type, and std::nullopt itself are bound as NULL,
    // just as nullptr is.
    auto other = storeAndRead(std::optional<std::string>("Payer"), std::optional<Currency>(), std::nullopt,
                              false, std::optional<double>(), std::int64_t{-3});
    EXPECT_FALSE(other.getBool("Posted"));
    // A stored false must come back as an optional that holds false. An empty optional would mean
    // the flag was never set.
    EXPECT_EQ(other.getOptionalBool("Posted"), false);
    EXPECT_EQ(other.getOptionalDouble("Units"), std::nullopt);
    EXPECT_EQ(other.getInt64("Visits"), -3);
}

TEST_F(StatementTest, GettersOfTheWrongTypeAreAMismatch) {
    // Every column here is set up to fail one getter. PaidOn takes a text that is no date, and
    // 5000000000 fits 64 bits but exceeds the largest int, 2147483647.
    auto row = storeAndRead("Payer", Currency::fromRaw(5), std::string("not a date"), true, 1.5,
                            std::int64_t{5000000000});
    // The read is kept as a callable so that the getter runs inside errorCode(), which turns the
    // thrown error into its number.
    struct Case {
        const char* what;
        std::function<void()> read;
    };
    const Case cases[] = {
        {"text as integer", [&] { row.getInt64("PayerName"); }},
        {"currency as text", [&] { row.getText("Amount"); }},
        {"real as currency", [&] { row.getCurrency("Units"); }},
        {"real as integer", [&] { row.getInt64("Units"); }},
        {"bad text as date", [&] { row.getDate("PaidOn"); }},
        {"integer as date", [&] { row.getDate("Amount"); }},
        {"beyond int", [&] { row.getInt("Visits"); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorCode(c.read), DbError::TypeMismatch) << c.what;
    }
    // The typed getters refuse NULL instead of making up a zero or false; getText() is the
    // exception and returns an empty text. The optional getters are the way to read a column that
    // may be NULL.
    auto nulls = db.prepare("SELECT NULL AS Missing");
    ASSERT_TRUE(nulls.step());
    for (const auto& read : std::initializer_list<std::function<void()>>{
             [&] { nulls.getInt64("Missing"); }, [&] { nulls.getCurrency("Missing"); },
             [&] { nulls.getDate("Missing"); }, [&] { nulls.getBool("Missing"); },
             [&] { nulls.getDouble("Missing"); }}) {
        EXPECT_EQ(errorCode(read), DbError::TypeMismatch);
    }
    EXPECT_EQ(nulls.getText("Missing"), "");
}

TEST_F(StatementTest, ReadingWithoutACurrentRowOrAnUnknownColumn) {
    auto read = db.prepare("SELECT PayerName FROM \"Payment Table\"");
    EXPECT_EQ(errorCode([&] { read.getText(0); }), DbError::NoCurrentRecord) << "before the first step";
    // The table is still empty, so the first step already finishes the statement without ever
    // having a current row.
    EXPECT_FALSE(read.step());
    EXPECT_EQ(errorCode([&] { read.getText("PayerName"); }), DbError::NoCurrentRecord) << "after the last row";
    EXPECT_FALSE(read.step()) << "a finished statement stays finished";

    storeAndRead("Payer", nullptr, nullptr, nullptr, nullptr, nullptr);
    // Without the reset the statement would stay finished and never see the row stored since.
    read.reset();
    ASSERT_TRUE(read.step());
    EXPECT_EQ(read.getText("payername"), "Payer") << "column names match in any case";
    EXPECT_EQ(errorCode([&] { read.getText("PayerNam"); }), DbError::ItemNotFound);
    // Indexes start at 0 and the query returns one column, so 1 is already out of range.
    EXPECT_EQ(errorCode([&] { read.getText(1); }), DbError::ItemNotFound);
    // Amount exists in the table but is not selected; names are looked up among the columns of the
    // result.
    EXPECT_EQ(errorCode([&] { read.columnPosition("Amount"); }), DbError::ItemNotFound);
    // The query has no parameters at all, so binding by name and binding by number both fail with
    // the same error as an unknown column.
    EXPECT_EQ(errorCode([&] { read.bind(":missing", 1); }), DbError::ItemNotFound);
    EXPECT_EQ(errorCode([&] { read.bind(1, 1); }), DbError::ItemNotFound) << "no parameter 1";
}

TEST_F(StatementTest, ABoundStatementRunsAgainWithNewValues) {
    auto insert = db.prepare("INSERT INTO \"Payment Table\" (PayerName, Visits) VALUES (:name, :visits)");
    for (int i = 1; i <= 3; ++i) {
        // A parameter name works with or without its leading colon. No reset is needed between
        // runs: binding again after exec() readies the statement for the next one.
        insert.bind("name", "Payer " + std::to_string(i)).bind(":visits", i);
        // exec() returns the number of rows changed.
        EXPECT_EQ(insert.exec(), 1);
    }
    // Without this the next insert would repeat the last values, "Payer 3" and 3; cleared
    // parameters are NULL.
    insert.clearBindings();
    insert.exec();
    auto read = db.prepare("SELECT PayerName, Visits FROM \"Payment Table\" ORDER BY PaymentID");
    std::vector<std::string> names;
    while (read.step()) names.push_back(read.getText(0) + "/" + std::to_string(read.getOptionalInt(1).value_or(0)));
    // The last entry is the all-NULL row: getText() gives an empty text and value_or(0) turns the
    // missing number into 0.
    EXPECT_EQ(names, (std::vector<std::string>{"Payer 1/1", "Payer 2/2", "Payer 3/3", "/0"}));

    // Rebinding in the middle of the rows starts the query over.
    auto byVisits = db.prepare("SELECT PayerName FROM \"Payment Table\" WHERE Visits >= ?1 ORDER BY Visits");
    // With 1 the first row is "Payer 1". After rebinding to 3 only "Payer 3" qualifies, so a stale
    // binding or a continued scan would show up in the final check.
    byVisits.bind(1, 1);
    ASSERT_TRUE(byVisits.step());
    byVisits.bind(1, 3);
    ASSERT_TRUE(byVisits.step());
    EXPECT_EQ(byVisits.getText(0), "Payer 3");
}

TEST_F(StatementTest, TextsComeBackWholeBoundByCopyOrInPlace) {
    db.execute("CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, Note TEXT(10) CHECK (length(Note) <= 10))");
    // The check reads each value as the engine's C text, which a bound text must still be whole for.
    const std::string texts[] = {"a", "ten chars!", std::string("nul\0inside", 11), "\xC3\xA9 accent 9"};
    auto insert = db.prepare("INSERT INTO Notes (Note) VALUES (?1)");
    // bindKeptText() uses the caller's buffer in place, so the string must stay alive and
    // unchanged until exec() has run. It is declared outside the loop for that reason and changed
    // only between runs.
    std::string kept;
    for (const std::string& text : texts) {
        insert.bind(1, text).exec();
        // One buffer reused row after row, as a bulk writer keeps its values.
        kept = text;
        insert.bindKeptText(1, kept).exec();
    }
    // The NULL stored here passes the CHECK, because a condition that evaluates to NULL does not
    // count as a violation.
    kept.clear();
    insert.bindKeptText(1, kept).exec();

    auto read = db.prepare("SELECT Note FROM Notes ORDER BY NoteID");
    std::vector<std::optional<std::string>> stored;
    while (read.step()) stored.push_back(read.getOptionalText(0));
    std::vector<std::optional<std::string>> expected;
    // Each text was stored twice in a row, by copy and then in place, so it is expected twice.
    // With the final NULL that makes nine rows.
    for (const std::string& text : texts) expected.insert(expected.end(), 2, text);
    expected.push_back(std::nullopt);
    EXPECT_EQ(stored, expected) << "every byte kept, and an empty text stored as NULL either way";

    const std::string tooLong = "eleven char";
    const int copied = errorCode([&] { insert.bind(1, tooLong).exec(); });
    // errorCode() returns 0 when nothing is thrown. This check makes sure that the comparison
    // below cannot pass merely because both inserts succeeded.
    EXPECT_NE(copied, 0);
    EXPECT_EQ(errorCode([&] { insert.bindKeptText(1, tooLong).exec(); }), copied);
}

// A wide row read in one call per chunk of columns gives what reading column by column gives,
// across chunks, for every kind of value (a text longer than a page too), row after row.
TEST_F(StatementTest, AGatheredStepReadsTheSameValuesAsReadingEachColumn) {
    constexpr int Columns = 150;
    std::string create = "CREATE TABLE Wide (WideID INTEGER PRIMARY KEY";
    std::vector<std::string> names;
    for (int i = 0; i < Columns; ++i) {
        // The names are already quoted, as the same list goes unchanged into CREATE TABLE, the
        // plain query and gatheredColumns().
        names.push_back("\"C" + std::to_string(i) + "\"");
        create += ", " + names.back();
    }
    db.execute(create + ")");
    std::string insertSql = "INSERT INTO Wide VALUES (?1";
    // ?1 is WideID, so column i is bound at i + 2: C0 at ?2 and C149 at ?151.
    for (int i = 0; i < Columns; ++i) insertSql += ", ?" + std::to_string(i + 2);
    auto insert = db.prepare(insertSql + ")");
    const std::string longText(9000, 'x');
    for (int row = 1; row <= 3; ++row) {
        insert.bind(1, row);
        for (int i = 0; i < Columns; ++i) {
            const int position = i + 2;
            // Adding the row number shifts the kinds, so a column changes kind from row to row: C0
            // is an integer, then a real, then a text. A cell left over from the previous row
            // would be noticed.
            switch ((i + row) % 5) {
            case 0: insert.bindNull(position); break;
            case 1: insert.bind(position, std::int64_t{1} << (i % 60)); break;
            // Eighths are exact in binary, which lets the reals be compared for equality below.
            case 2: insert.bind(position, i / 8.0); break;
            // The long text appears once, in row 3, where (70 + 3) % 5 is 3.
            case 3: insert.bind(position, i == 70 ? longText : "text " + std::to_string(i * row)); break;
            default: insert.bind(position, std::string(i % 7 == 0 ? "" : "\xC3\xA9t\xC3\xA9")); break;
            }
        }
        insert.exec();
    }
    // No value above is bound as binary, so this gives the test its one binary cell. It sits in
    // the last column and starts with a zero byte, which a reader treating it as C text would cut
    // to nothing.
    db.execute("UPDATE Wide SET C149 = x'00FF10' WHERE WideID = 2");

    // The plain query is the yardstick: the same columns in the same order, with WideID first so
    // that the two statements can be matched row by row.
    auto plain = db.prepare("SELECT WideID, " + [&] {
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
        return list;
    }() + " FROM Wide ORDER BY WideID");
    auto gathered = db.prepare("SELECT WideID, " + qv::gatheredColumns(names) + " FROM Wide ORDER BY WideID");
    std::vector<qv::CellValue> expected(Columns);
    CopiedRow row(Columns);
    const std::vector<qv::CellValue>& cells = row.cells;
    int rows = 0;
    // Both statements advance in step, and the ASSERT stops the test if the gathered one runs out
    // first.
    while (plain.step()) {
        ASSERT_TRUE(gathered.stepGathered(Columns, row));
        EXPECT_EQ(gathered.getInt64(0), plain.getInt64(0));
        // Reading starts at column 1 to skip WideID, so expected[i] and cells[i] both stand for
        // column Ci.
        plain.readCells(1, expected);
        for (int i = 0; i < Columns; ++i) {
            SCOPED_TRACE("row " + std::to_string(rows + 1) + ", column " + std::to_string(i));
            // The kinds must agree before the switch, which picks the member to compare by the
            // gathered cell's kind alone.
            ASSERT_EQ(cells[i].kind, expected[i].kind);
            // Only the member of the cell's kind is the value; the others are left from before.
            switch (cells[i].kind) {
            case qv::CellValue::Kind::Integer: EXPECT_EQ(cells[i].integer, expected[i].integer); break;
            case qv::CellValue::Kind::Real: EXPECT_EQ(cells[i].real, expected[i].real); break;
            case qv::CellValue::Kind::Text:
            case qv::CellValue::Kind::Binary: EXPECT_EQ(cells[i].text, expected[i].text); break;
            case qv::CellValue::Kind::Null: break;
            }
        }
        ++rows;
    }
    // This guards against a loop that never ran, in which case the comparisons would have passed
    // unnoticed.
    EXPECT_EQ(rows, 3);
    EXPECT_FALSE(gathered.stepGathered(Columns, row));
}

// The gathering function hands over the reader's row only while it steps, row by row: a query
// that makes all its rows ahead (sorted by a computed value), a reader that takes other
// columns, or the function called without a gathered step are errors, never a row of wrong
// values. What the reader throws ends the step as itself.
TEST_F(StatementTest, AGatheredStepRefusesWhatItCannotReadRowByRow) {
    for (int i = 1; i <= 3; ++i) storeAndRead("Payer " + std::to_string(i), Currency::fromRaw(i), nullptr, nullptr, nullptr, i);
    const std::vector<std::string> names{"PayerName", "Visits"};
    CopiedRow row(2);

    auto sorted = db.prepare("SELECT " + qv::gatheredColumns(names) + " FROM \"Payment Table\" ORDER BY -Visits");
    // The whole loop runs inside errorCode(), so the refusal may come at any step; what counts is
    // that the query does not finish quietly.
    EXPECT_NE(errorCode([&] { while (sorted.stepGathered(2, row)) {} }), 0);

    // The SQL gathers one column while the step below announces two.
    auto fewer = db.prepare("SELECT " + qv::gatheredColumns(std::vector<std::string>{"PayerName"}) +
                            " FROM \"Payment Table\"");
    EXPECT_NE(errorCode([&] { fewer.stepGathered(2, row); }), 0);

    struct Refusing final : qv::GatheredRow {
        void take(std::size_t, std::span<const qv::CellValue>) override { throw std::runtime_error("no room"); }
    } refusing;
    auto plain = db.prepare("SELECT " + qv::gatheredColumns(names) + " FROM \"Payment Table\"");
    EXPECT_NE(errorCode([&] { plain.step(); }), 0);
    // The inner catch checks the message and throws the exception on, so EXPECT_THROW can still
    // check its type.
    EXPECT_THROW(
        try { plain.stepGathered(2, refusing); } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "no room");
            throw;
        },
        std::runtime_error);
    // Two steps of this statement have failed by now, and it still starts again from the first row
    // without a reset.
    ASSERT_TRUE(plain.stepGathered(2, row)) << "the statement is usable after a failure";
    EXPECT_EQ(row.cells[0].text, "Payer 1");
    EXPECT_EQ(row.cells[1].integer, 1);
}

// A query's integers collected in one run: all of them, none from an empty table, and a value
// that is no integer fails the query without leaving part of it behind.
TEST_F(StatementTest, CollectingIntegersTakesEveryRowOrNone) {
    // N has no declared type, so SQLite keeps each value as given and the 2.5 added later stays a
    // real.
    db.execute("CREATE TABLE Numbers (N)");
    // The value already in the vector shows that collecting appends and does not replace.
    std::vector<std::int64_t> into{-1};
    db.prepare("SELECT " + qv::collectedIntegers("N") + " FROM Numbers").collectIntegers(into);
    EXPECT_EQ(into, std::vector<std::int64_t>{-1}) << "an empty table adds nothing";

    // 9007199254740993 is 2^53 + 1, which would come back changed if the values passed through a
    // double.
    db.execute("INSERT INTO Numbers VALUES (3), (9007199254740993), (-4)");
    auto collect = db.prepare("SELECT " + qv::collectedIntegers("N") + " FROM Numbers WHERE N <> ?1");
    collect.bind(1, 3).collectIntegers(into);
    EXPECT_EQ(into, (std::vector<std::int64_t>{-1, 9007199254740993, -4}));

    db.execute("INSERT INTO Numbers VALUES (2.5)");
    // The two integers that match come before the 2.5 in the table, so they may already have been
    // read when the query fails. The size check below shows that they are not kept.
    EXPECT_NE(errorCode([&] { collect.collectIntegers(into); }), 0);
    EXPECT_EQ(into.size(), 3u) << "a failed collection adds nothing";
    db.execute("DELETE FROM Numbers WHERE N = 2.5");
    collect.collectIntegers(into);
    // Three values were there before, and the run adds the two that still match: 3 + 2 = 5.
    EXPECT_EQ(into.size(), 5u) << "the statement is usable after a failure";
    EXPECT_NE(errorCode([&] { db.prepare("SELECT " + qv::collectedIntegers("N") + " FROM Numbers").step(); }), 0)
        << "outside collectIntegers the function refuses";
}

// A query's rows handed over in one run: every row's values as the engine stores them, none
// from no rows; a reader that throws ends the run with its own exception.
TEST_F(StatementTest, CollectingRowsHandsEveryRowsValuesInOneRun) {
    db.execute("CREATE TABLE Codes (Id INTEGER PRIMARY KEY, Code, Amount)");
    // Each call to take() becomes one line of text, such as "0: 1 'A1' 5". The leading number is
    // the column the call starts at, so a row split over several calls would show as extra lines.
    struct Listing final : qv::GatheredRow {
        void take(std::size_t first, std::span<const qv::CellValue> cells) override {
            std::string row = std::to_string(first) + ":";
            for (const qv::CellValue& cell : cells) {
                switch (cell.kind) {
                case qv::CellValue::Kind::Null: row += " null"; break;
                case qv::CellValue::Kind::Integer: row += " " + std::to_string(cell.integer); break;
                case qv::CellValue::Kind::Text: row += " '" + std::string(cell.text) + "'"; break;
                default: row += " other"; break;
                }
            }
            // The throw comes before the row is recorded, so rows holds only those accepted
            // earlier.
            if (row == failOn) throw std::runtime_error("no room");
            rows.push_back(row);
        }
        std::vector<std::string> rows;
        std::string failOn;
    } listing;
    const std::vector<std::string> columns{"Id", "Code", "Amount"};
    auto collect = db.prepare("SELECT " + qv::collectedRows(columns) + " FROM Codes WHERE Id > ?1");
    collect.bind(1, 0).collectRows(listing);
    EXPECT_TRUE(listing.rows.empty()) << "no rows, nothing handed";

    db.execute("INSERT INTO Codes VALUES (1, 'A1', 5), (2, NULL, NULL), (3, 'C3', -7)");
    // The bound 0 is still in force from the first run, so all three new rows match.
    collect.collectRows(listing);
    EXPECT_EQ(listing.rows, (std::vector<std::string>{"0: 1 'A1' 5", "0: 2 null null", "0: 3 'C3' -7"}));

    listing.rows.clear();
    listing.failOn = "0: 2 null null";
    EXPECT_THROW(
        try { collect.collectRows(listing); } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "no room");
            throw;
        },
        std::runtime_error);
    // Row 1 had been handed over before the failure and stays in the list, and row 3 is never
    // reached. This differs from collectIntegers(), which leaves nothing behind when it fails.
    EXPECT_EQ(listing.rows, std::vector<std::string>{"0: 1 'A1' 5"}) << "the run ends at the failure";
    listing.rows.clear();
    listing.failOn.clear();
    // Rebinding to 1 leaves rows 2 and 3.
    collect.bind(1, 1).collectRows(listing);
    EXPECT_EQ(listing.rows.size(), 2u) << "the statement is usable after a failure";
    EXPECT_NE(errorCode([&] { db.prepare("SELECT " + qv::collectedRows(columns) + " FROM Codes").step(); }), 0)
        << "outside collectRows the function refuses";
}

// A statement's values by key: each key's own, null where it has none, nothing for a key not held
// or not an integer; what the values throw ends the run with their own exception.
TEST_F(StatementTest, KeyedValuesAreReadByTheirKey) {
    db.execute("CREATE TABLE Rows (Id INTEGER PRIMARY KEY, Status, Line, Name)");
    // The nines mark untouched cells. Row 4 holds the text '4' as its name to show that a text is
    // not converted into a key.
    db.execute("INSERT INTO Rows VALUES (1, 9, 9, 'a'), (2, 9, 9, 'b'), (3, 9, 9, 'c'), (4, 9, 9, '4')");
    // find() remembers the key and value() answers for the key found last, so the two depend on
    // being called in that order. Key 2 is not held, and key 3 is held but has NULL in column 2.
    struct Values final : qv::KeyedIntegers {
        bool find(std::int64_t key) override {
            if (key == failOn) throw std::runtime_error("no room");
            found = key;
            return key == 1 || key == 3 || key == 4;
        }
        std::optional<std::int64_t> value(int column) const override {
            if (column == 1) return found * 10;
            return found == 3 ? std::nullopt : std::optional<std::int64_t>(found * 100);
        }
        std::int64_t found = 0, failOn = -1;
    } values;
    // Columns 1 and 2 deliver values, while column 0 serves as a yes or no: in the WHERE clause it
    // keeps only the rows whose Id is held.
    auto update = db.prepare("UPDATE Rows SET Status = " + qv::keyedValue(1, "Id") + ", Line = " + qv::keyedValue(2, "Id") +
                             ", Name = CASE WHEN Id = 4 THEN " + qv::keyedValue(0, "Name") + " ELSE Name END" +
                             " WHERE Id BETWEEN ?1 AND ?2 AND " + qv::keyedValue(0, "Id"));
    const auto rows = [&] {
        auto select = db.prepare(
            "SELECT group_concat(Id || ':' || ifnull(Status, '-') || '/' || ifnull(Line, '-') || '/' || Name, ' ') FROM Rows");
        select.step();
        return select.getText(0);
    };
    // Ids 1 to 4 are in range but 2 is not held, so three rows change and row 2 keeps its nines.
    EXPECT_EQ(update.bind(1, 1).bind(2, 4).execKeyed(values), 3);
    EXPECT_EQ(rows(), "1:10/100/a 2:9/9/b 3:30/-/c 4:40/400/0") << "a text key is held by none, even one that reads as a number";

    // Row 2 is in the bound range, so its lookup throws in the middle of the run.
    values.failOn = 2;
    EXPECT_THROW(
        try { update.execKeyed(values); } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "no room");
            throw;
        },
        std::runtime_error);
    values.failOn = -1;
    // The WHERE clause does not depend on the values written, so the same three rows match again.
    EXPECT_EQ(update.execKeyed(values), 3) << "the statement is usable after a failure";
    EXPECT_NE(errorCode([&] { update.exec(); }), 0) << "outside execKeyed the function refuses";
}

TEST_F(StatementTest, EngineErrorsCarryTheirNumbers) {
    db.execute("CREATE TABLE Payer (PayerID INTEGER PRIMARY KEY, Code TEXT(10) NOT NULL UNIQUE)");
    db.execute("INSERT INTO Payer (Code) VALUES ('MCR')");
    auto insert = db.prepare("INSERT INTO Payer (Code) VALUES (?1)");
    const qv::DbError duplicate = qvtest::caughtError([&] { insert.bind(1, "MCR").exec(); });
    EXPECT_EQ(duplicate.code(), DbError::DuplicateValue);
    // The error number says only that a value is duplicated; the detail names the table and
    // column.
    EXPECT_NE(duplicate.detail().find("Payer.Code"), std::string::npos) << duplicate.detail();
    EXPECT_EQ(errorCode([&] { insert.bind(1, "").exec(); }), DbError::RequiredFieldNull)
        << "an empty text is a NULL, which a required column refuses";
    insert.bind(1, "BCBS").exec();   // the statement is usable after a failure

    // Unknown tables and columns are reported by prepare(), before any step.
    const qv::DbError missing = qvtest::caughtError([&] { db.prepare("SELECT * FROM \"Claim Table\""); });
    EXPECT_EQ(missing.code(), DbError::TableNotFound);
    EXPECT_NE(missing.description().find("'Claim Table'"), std::string::npos) << missing.description();
    EXPECT_EQ(errorCode([&] { db.prepare("SELECT NoSuchColumn FROM Payer"); }), DbError::ItemNotFound);
    // SQLite by default may read an unknown double-quoted name as a string literal, which would
    // turn a typing mistake into a constant in every row.
    EXPECT_EQ(errorCode([&] { db.prepare("SELECT \"NoSuchColumn\" FROM Payer"); }), DbError::ItemNotFound)
        << "a misspelled quoted name is not taken for a text";
    EXPECT_EQ(errorCode([&] { db.prepare("INSERT INTO Payer (Nope) VALUES (1)"); }), DbError::ItemNotFound);

    const qv::DbError syntax = qvtest::caughtError([&] { db.prepare("SELEC 1"); });
    EXPECT_EQ(syntax.code(), DbError::ReservedError);
    EXPECT_NE(syntax.description().find("syntax error"), std::string::npos) << syntax.description();
}

// The engine stops a write at the page limit as it stops one on a full disk. The disk named is the
// database's, and the temporary folder's too while temporary data goes through files.
TEST_F(StatementTest, AFullDiskIsNamedWithWhatTheDiskHolds) {
    db.execute("CREATE TABLE Scan (Bytes BLOB)");
    const std::string database = "the database '" + path().string() + "'";
    // The second text ends in a comma because it is set in the middle of the sentence compared
    // below, before "is full".
    const struct {
        const char* temporaryData;
        std::string holds;
    } cases[] = {{"MEMORY", database}, {"FILE", database + ", or the one of the temporary folder,"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.temporaryData);
        db.execute(std::string("PRAGMA temp_store = ") + c.temporaryData);
        // The limit is set to the present size, so the file cannot grow by a single page. The
        // count is read afresh in each pass.
        auto pages = db.prepare("SELECT page_count FROM pragma_page_count()");
        ASSERT_TRUE(pages.step());
        db.execute("PRAGMA max_page_count = " + std::to_string(pages.getInt64(0)));
        auto insert = db.prepare("INSERT INTO Scan (Bytes) VALUES (?1)");
        // 65536 bytes need far more room than the pages already in the file can give, so the
        // insert has to ask for new ones.
        const qv::DbError full = qvtest::caughtError([&] { insert.bind(1, std::string(1 << 16, 'x')).exec(); });
        EXPECT_EQ(full.code(), DbError::DiskFull);
        EXPECT_EQ(full.description(), "The disk that holds " + c.holds + " is full.");
    }
}

TEST_F(StatementTest, PrepareTakesExactlyOneStatement) {
    EXPECT_NE(errorCode([&] { db.prepare("DELETE FROM \"Payment Table\"; DROP TABLE \"Payment Table\""); }), 0);
    // The table is still there, so neither of the two statements was run.
    EXPECT_TRUE(db.hasTable("Payment Table"));
    EXPECT_NE(errorCode([&] { db.prepare("  -- nothing"); }), 0);
    EXPECT_EQ(errorCode([&] { db.prepare("SELECT 1;  -- trailing comment\n"); }), 0);
    // The length 23 covers the whole literal, including the zero byte after "SELECT 1". Code that
    // stopped at that byte would accept the first part and silently ignore the rest.
    EXPECT_NE(errorCode([&] { db.prepare(std::string("SELECT 1\0; DROP TABLE x", 23)); }), 0);
}

TEST_F(StatementTest, ClosingTheDatabaseRetiresItsStatements) {
    auto read = db.prepare("SELECT count(*) FROM \"Payment Table\"");
    db.close();
    EXPECT_EQ(errorCode([&] { read.step(); }), DbError::ObjectClosed);
    // The query has no parameter 1, yet the error is ObjectClosed: the closed state is reported
    // ahead of the unknown parameter.
    EXPECT_EQ(errorCode([&] { read.bind(1, 1); }), DbError::ObjectClosed);
    EXPECT_EQ(errorCode([&] { db.prepare("SELECT 1"); }), DbError::ObjectClosed);
    // A default-constructed Statement belongs to no database and answers like one whose database
    // was closed.
    qv::Statement empty;
    EXPECT_EQ(errorCode([&] { empty.step(); }), DbError::ObjectClosed);
}

}  // namespace
