// The export's table layer: tables and columns found in any case, texts converted by the
// column's type or refused, rows inserted; and the text helpers every writer uses.
#include "plimbex/export/ExportHelpers.h"
#include "plimbex/export/ExportRun.h"
#include "plimbex/export/ExportState.h"

#include "platform/db/SchemaEditor.h"
#include "platform/db/Statement.h"
#include "platform/testing/TempFolder.h"
#include "plimbex/core/ComError.h"
#include "plimbex/core/Session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace modAccess;
using qv::ColumnType;

namespace {

std::int32_t errorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const plimbex::ComError& error) {
        return error.number();
    }
    return 0;
}

qv::ColumnDef column(const char* name, ColumnType type, int size = 0, bool required = false) {
    qv::ColumnDef made;
    made.name = name;
    made.type = type;
    made.size = size;
    made.required = required;
    return made;
}

class ExportRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        plimbex::session() = {};
        qv::Database db;
        qv::OpenOptions options;
        options.create = true;
        db.open(path, options);
        qv::SchemaEditor schema(db);
        schema.createTable("Customer", {column("ListID", ColumnType::Text, 20, true), column("Name", ColumnType::Text, 5),
                                        column("Balance", ColumnType::Currency), column("IsActive", ColumnType::YesNo),
                                        column("Sequence", ColumnType::Long), column("Rate", ColumnType::Double),
                                        column("TimeModified", ColumnType::Date), column("Notes", ColumnType::Memo)});
    }

    std::string Read(const std::string& column) {
        qv::Database db;
        db.open(path);
        auto statement = db.prepare("SELECT CAST(" + qv::quoteIdentifier(column) + " AS TEXT) FROM Customer");
        return statement.step() ? statement.getText(0) : "<no row>";
    }

    qv::test::TempFolder folder;
    std::string path = (folder.path() / "export.db").string();
};

TEST_F(ExportRunTest, TablesAndColumnsAreFoundInAnyCaseAndMissingOnesAreTheirErrors) {
    ExportRun run(path, "Customer");
    EXPECT_EQ(run.Table("CUSTOMER").Name(), "Customer");
    EXPECT_EQ(run.Table("customer").Column("listid").name, "ListID");
    EXPECT_EQ(run.Table("customer").Column("NAME").definedSize, 5);
    EXPECT_EQ(errorNumber([&] { run.Table("Invoice"); }), kTableMissing);
    EXPECT_FALSE(run.HasTable("Invoice"));
    EXPECT_EQ(errorNumber([&] { run.Table("Customer").Column("EditSequence"); }), kColumnMissing);
}

TEST_F(ExportRunTest, TextsAreConvertedByTheColumnsTypeOrRefused) {
    const std::string longNote(300, 'n');   // outlives the table that points into it
    struct Case {
        const char* column;
        const char* text;
        std::int32_t error;      // 0: taken
        const char* stored;      // as read back
    };
    const Case cases[] = {
        {"Balance", "12.5", 0, "125000"},
        {"Balance", "-0.0001", 0, "-1"},
        {"Balance", "12,50", kValueRefused, ""},
        {"IsActive", "true", 0, "1"},
        {"IsActive", "False", 0, "0"},
        {"IsActive", "maybe", kValueRefused, ""},
        {"Sequence", "1167152356", 0, "1167152356"},
        {"Sequence", "12abc", kValueRefused, ""},
        {"Sequence", "99999999999", kValueRefused, ""},
        {"Rate", "1.5", 0, "1.5"},
        {"Rate", "x", kValueRefused, ""},
        {"TimeModified", "2007-03-02T19:12:40-08:00", 0, "2007-03-02"},
        {"TimeModified", "yesterday", kValueRefused, ""},
        {"Name", "\xC3\xA9tude", 0, "\xC3\xA9tude"},   // five characters, six bytes
        {"Name", "Zapata", kValueRefused, ""},
        {"Notes", longNote.c_str(), 0, nullptr},
        {"Missing", "1", kColumnMissing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.text);
        {
            ExportRun run(path, "Customer");
            ExportRow row(run.Table("Customer"));
            row.Set("ListID", "80000001-1");
            EXPECT_EQ(errorNumber([&] { row.Set(c.column, c.text); }), c.error);
            row.Save();
            run.Execute("DELETE FROM Customer WHERE rowid NOT IN (SELECT max(rowid) FROM Customer)");
        }
        if (c.error == 0 && c.stored != nullptr) {
            EXPECT_EQ(Read(c.column), c.stored);
        }
    }
}

TEST_F(ExportRunTest, EmptyTextsLeaveColumnsEmptyAndARequiredOneRefusesTheRow) {
    ExportRun run(path, "Customer");
    ExportRow row(run.Table("Customer"));
    row.Set("Name", "");
    EXPECT_TRUE(row.Empty());
    row.Set("Balance", "3");
    EXPECT_EQ(errorNumber([&] { row.Save(); }), kValueRefused);
    row.Set("ListID", "80000002-1");
    row.Save();
    EXPECT_TRUE(row.Empty()) << "a saved row starts over";
    EXPECT_EQ(Read("Balance"), "30000");
}

TEST_F(ExportRunTest, MissingFilesAndConnectionsAreTheirErrors) {
    EXPECT_EQ(errorNumber([&] { ExportRun run((folder.path() / "none.db").string(), "Customer"); }),
              plimbex::comNumber(0x800403F3));
    EXPECT_EQ(errorNumber([&] { ExportRun run("ADOCON", "Customer"); }), plimbex::comNumber(0x800403E9));
    EXPECT_EQ(errorNumber([&] { ExportRun run("adocon", "Customer"); }), plimbex::comNumber(0x800403F3))
        << "only the exact word names the host's connection";
    plimbex::session().adoConnStr = path;
    EXPECT_NO_THROW(ExportRun("ADOCON", "Customer").Table("Customer"));
    plimbex::session().adoConnStr = (folder.path() / "none.db").string();
    EXPECT_EQ(errorNumber([&] { ExportRun run("ADOCON", "Customer"); }), plimbex::comNumber(0x800403E9));
}

TEST(ExportHelpersTest, CleanDBTextMarksQuotesAndBlanksWhatTheCodePageCannotHold) {
    struct Case {
        const char* text;
        const char* variable;   // the caller's variable afterwards
        const char* result;
    };
    const Case cases[] = {
        {"O\xE2\x80\x98" "Brien", "O'Brien", "O'Brien"},
        {"caf\xC2\xB4", "caf'", "caf'"},
        {"wh?t", "wh?t", "wh t"},
        {"\xCE\xB1lpha", "\xCE\xB1lpha", " lpha"},
        {"M\xC3\xBCller", "M\xC3\xBCller", "M\xC3\xBCller"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string variable = c.text;
        EXPECT_EQ(CleanDBText(variable), c.result) << c.text;
        EXPECT_EQ(variable, c.variable) << c.text;
    }
    EXPECT_EQ(FirstChars("\xC3\xA9t\xC3\xA9s", 3), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(CharCount("\xC3\xA9t\xC3\xA9s"), 4u);
}

}  // namespace
