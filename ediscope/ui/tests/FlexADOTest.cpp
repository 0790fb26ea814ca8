// The grid data source: headings (and the captions shown over them) and counts of any query,
// null and past-the-end cells as empty text, values in plain form, display formats, and one
// move per row read across.
#include "ediscope/ui/FlexADO.h"

#include "platform/db/Statement.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a database of its own with one small table, whose six rows cover amounts, a
// negative, a zero, nulls and a day with a time.
class FlexADOTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::OpenOptions options;
        options.create = true;
        db_.open(folder_.file("grid.db"), options);
        db_.execute(R"(CREATE TABLE "T" ("Id" INTEGER, "Amount" INTEGER, "Day" TEXT, "Name" TEXT, "Rate" REAL))");
        // Amounts are stored in ten-thousandths: 125000 is 12.5 and -50000 is -5. Row 2 is null in
        // all columns but its Id, and row 3 carries a time of day, which the plain text keeps and
        // the short date drops.
        db_.execute(R"(INSERT INTO "T" VALUES (1, 125000, '2004-03-01', 'Ann', 2.5), (2, NULL, NULL, NULL, NULL), )"
                    R"((3, -50000, '2004-12-31 13:45:00', 'CO', 0.1), (4, 0, '2005-01-02', 'Bob', 3), (5, 1, '2005-01-03', 'Cy', 4), )"
                    R"((6, 10000, '2005-01-04', 'Di', 5))");
    }
    // Declared before the database, so it is destroyed after it and the file's folder outlasts the
    // open connection.
    qv::test::TempFolder folder_{"flexado"};
    qv::Database db_;
};

TEST_F(FlexADOTest, AQueryWithoutRowsStillNamesItsColumns) {
    FlexADO data;
    // The Ids run from 1 to 6, so the condition matches nothing and the headings can come from the
    // query alone.
    data.OpenRecordset(R"(SELECT "Id" AS "Claim ID", "Name" FROM "T" WHERE "Id" < 0)", db_);
    EXPECT_EQ(data.GetRecordCount(), 0);
    ASSERT_EQ(data.GetFieldCount(), 2);
    EXPECT_EQ(data.GetFieldName(0), "Claim ID");
    EXPECT_EQ(data.GetFieldName(1), "Name");
    EXPECT_EQ(data.GetData(0, 0), "") << "past the last record";
}

TEST_F(FlexADOTest, AColumnCaptionChangesTheHeadingButNotTheFieldName) {
    FlexADO data;
    data.OpenRecordset(R"(SELECT "Id" AS "ClaimID", "Name" FROM "T")", db_);
    data.SetColumnCaption(0, "Claim ID");
    EXPECT_EQ(data.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Claim ID"));
    // A column without a caption falls back to its field name.
    EXPECT_EQ(data.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name"));
    EXPECT_EQ(data.GetFieldName(0), "ClaimID") << "the export keeps the field's name";
}

TEST_F(FlexADOTest, ValuesReadAsPlainTextAndShowInTheirColumnFormat) {
    FlexADO data;
    using S = FlexADO::Storage;
    // The storage kinds say how a stored value is read, here 125000 as 12.5. The formats set below
    // say how it is drawn, here as $12.50. Both are needed for the two texts of a cell.
    data.OpenRecordset(R"(SELECT "Id", "Amount", "Day", "Name", "Rate" FROM "T" ORDER BY "Id")", db_,
                       {S::Plain, S::Currency, S::Date, S::Plain, S::Plain});
    data.SetColumnFormat(1, FlexADO::Format::Currency);
    data.SetColumnFormat(2, FlexADO::Format::ShortDate);
    // Replaces a listed code by its description when shown. A value missing from the list, such as
    // Bob, is shown as it is, and GetData still gives CO.
    data.SetColumnCodeList(3, {{"CO", "Contractual Obligations"}});
    struct Cell {
        int field, record;
        const char* plain;
        const char* shown;
    };
    // Each entry holds the field, the record, the text from GetData and the text shown. Nulls are
    // empty in both, even in a currency column, and 0.1 must not turn into a long binary fraction.
    const Cell cells[] = {
        {1, 0, "12.5", "$12.50"},      {2, 0, "3/1/2004", "3/1/2004"},      {4, 0, "2.5", "2.5"},
        {1, 1, "", ""},                {2, 1, "", ""},                      {3, 1, "", ""},
        {1, 2, "-5", "($5.00)"},       {2, 2, "12/31/2004 1:45:00 PM", "12/31/2004"},
        {3, 2, "CO", "Contractual Obligations"}, {3, 3, "Bob", "Bob"},      {4, 2, "0.1", "0.1"},
    };
    for (const Cell& cell : cells) {
        EXPECT_EQ(data.GetData(cell.field, cell.record), cell.plain) << cell.field << "," << cell.record;
        EXPECT_EQ(data.DisplayText(cell.field, cell.record), cell.shown) << cell.field << "," << cell.record;
        // A model index takes the row first, while GetData and DisplayText take the field first,
        // hence the swapped arguments. The grid draws through this role, so it must agree with
        // DisplayText.
        EXPECT_EQ(data.data(data.index(cell.record, cell.field), Qt::DisplayRole).toString().toStdString(), cell.shown);
    }
}

TEST_F(FlexADOTest, ReadingAcrossARowMovesOnce) {
    FlexADO data;
    data.OpenRecordset(R"(SELECT "Id", "Amount", "Name" FROM "T" ORDER BY "Id")", db_);
    // CurrentRow counts from 1 and records count from 0, so record 5 further down is row 6.
    EXPECT_EQ(data.CurrentRow(), 1);
    data.GetData(0, 0);
    EXPECT_EQ(data.MoveCount(), 0) << "record 0 right after opening";
    // Three fields of one record cost one move: the first read goes there and the others find the
    // record current.
    for (int field = 0; field < 3; ++field) data.GetData(field, 5);
    EXPECT_EQ(data.MoveCount(), 1);
    EXPECT_EQ(data.CurrentRow(), 6);
    data.GetData(1, 5);
    EXPECT_EQ(data.MoveCount(), 1);
    // Going from record 5 to 3 is the second move. Reading the cell back stays on record 3 and
    // adds none.
    data.SetData(2, 3, "Changed");
    EXPECT_EQ(data.GetData(2, 3), "Changed");
    EXPECT_EQ(data.MoveCount(), 2);
}

TEST_F(FlexADOTest, AFailingQueryKeepsTheRowsHeldBefore) {
    FlexADO data;
    data.OpenRecordset(R"(SELECT "Id" FROM "T")", db_);
    // The new rows may replace the old ones only once the query has succeeded, otherwise a failed
    // query would empty the grid.
    EXPECT_THROW(data.OpenRecordset(R"(SELECT "Nope" FROM "Missing")", db_), qv::DbError);
    EXPECT_EQ(data.GetRecordCount(), 6);
}

}  // namespace
