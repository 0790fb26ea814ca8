/*
 * Checks the helpers an import uses to look up billing data, split names and paths, and fit values
 * to their columns. The lookup tests share a fixture with a few linked tables and pass its open
 * connection to each helper, then check that no message was shown. Name, path and file helpers
 * need no database and are tested directly. FormatValue has its own table, where a case expects
 * either the formatted value or a ValueError with an exact reason.
 */
#include "qvimpexp/core/ImportError.h"
#include "qvimpexp/core/modUtilities.h"

#include "platform/testing/RecordingMessageService.h"
#include "platform/testing/TempFolder.h"

#include "qvimpexp/core/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace qv::modUtilities;

// The folder is declared before the database, so the connection is closed before the folder goes.
// Tests that need no table of cases use this fixture directly.
struct LookupFixture : ::testing::Test {
    qv::test::TempFolder folder;
    qv::Database db;
    impexp::test::MessageRecording recording;
    std::shared_ptr<qv::RecordingMessageService> recorder = recording.recorder;

    void SetUp() override {
        db.open(folder / "b.db", {.create = true});
        // The rows are chosen to catch a wrong match: code 11 exists under both Place and Type,
        // and the later claim date is stored first. Physician 4 and payer 8 meet in the row
        // holding B-77.
        db.execute(
            "CREATE TABLE \"Code Libraries\" (\"LibField\" TEXT, \"LibCode\" TEXT, \"LibDesc\" TEXT);"
            "INSERT INTO \"Code Libraries\" VALUES ('Place', '11', 'Office'), ('Type', '11', 'Other');"
            "CREATE TABLE \"Procedure Code Library\" (\"ProcCode\" TEXT, \"ProcProductCode\" TEXT, \"ProcCharge\" INTEGER);"
            "INSERT INTO \"Procedure Code Library\" VALUES ('99213', 'P1', 650000);"
            "CREATE TABLE \"Physician Library Table\" (\"PhyID\" INTEGER, \"PhyNPI\" TEXT);"
            "INSERT INTO \"Physician Library Table\" VALUES (4, '1234567893');"
            "CREATE TABLE \"Payer Table\" (\"PayerKey\" INTEGER, \"PayerName\" TEXT);"
            "INSERT INTO \"Payer Table\" VALUES (8, 'Acme Health');"
            "CREATE TABLE \"Physician ID Table\" (\"PhyRecFID\" INTEGER, \"PhyIDPayerFID\" INTEGER, \"PhyIDNumber\" TEXT);"
            "INSERT INTO \"Physician ID Table\" VALUES (4, 8, 'B-77');"
            "CREATE TABLE \"Billing Item Table\" (\"BillingItemID\" INTEGER, \"ClaimID\" INTEGER, \"Charge\" INTEGER,"
            " \"FromDate\" TEXT);"
            "INSERT INTO \"Billing Item Table\" VALUES (1, 5, 125000, '2026-03-02'), (2, 5, 5000, '2026-01-09');");
    }
};

struct LookupCase {
    const char* name;
    std::function<JetValue(qv::Database&)> call;
    JetValue expected;
};

// Joins the shared tables with the parameter, so each case runs on a newly built database.
class Lookups : public LookupFixture, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookups, ReadTheBillingTablesOnTheRunsConnection) {
    EXPECT_EQ(GetParam().call(db), GetParam().expected);
    // Holds for the cases that find nothing or are refused as well: these helpers report that
    // through the value alone.
    EXPECT_TRUE(recorder->shown().empty());
}

// Two kinds of nothing are told apart. A query that matches no row gives JetNull; an empty key, an
// unknown column, an unknown payer or provider 0 gives JetEmpty. The CPT kind goes to the
// procedure table under translated column names, so LibProductCode P1 leads to ProcCode 99213. The
// billing id takes two steps: Acme Health gives payer key 8, and 8 with physician 4 gives B-77.
INSTANTIATE_TEST_SUITE_P(Cases, Lookups, ::testing::Values(
    LookupCase{"code library by kind", [](qv::Database& d) { return LookupCodeLibrary(d, "Type", "LibCode", "11", "LibDesc"); },
               std::string("Other")},
    LookupCase{"cpt kind reads the procedure library",
               [](qv::Database& d) { return LookupCodeLibrary(d, "CPT Procedure Code", "LibProductCode", "P1", "LibCode"); },
               std::string("99213")},
    LookupCase{"empty key runs nothing", [](qv::Database& d) { return LookupProcCodeLibrary(d, "ProcCode", "", "ProcCharge"); },
               JetEmpty{}},
    LookupCase{"quoted key is literal",
               [](qv::Database& d) { return LookupProcCodeLibrary(d, "ProcCode", "x\" OR \"1\"=\"1", "ProcCharge"); },
               JetNull{}},
    LookupCase{"unknown key column gives empty",
               [](qv::Database& d) { return LookupPhysician(d, "PhyID\" = 4 OR \"1", "4", "PhyNPI"); }, JetEmpty{}},
    LookupCase{"physician", [](qv::Database& d) { return LookupPhysician(d, "PhyID", "4", "PhyNPI"); },
               std::string("1234567893")},
    LookupCase{"billing physician id", [](qv::Database& d) { return LookupBillingPhysicianID(d, 4, "Acme Health"); },
               std::string("B-77")},
    LookupCase{"unknown payer", [](qv::Database& d) { return LookupBillingPhysicianID(d, 4, "None"); }, JetEmpty{}},
    LookupCase{"provider 0", [](qv::Database& d) { return LookupBillingPhysicianID(d, 0, "Acme Health"); }, JetEmpty{}},
    LookupCase{"first claim date", [](qv::Database& d) { return FirstClaimDate(d, "FromDate", 5); },
               std::string("2026-01-09")},
    LookupCase{"first date of a claim without lines", [](qv::Database& d) { return FirstClaimDate(d, "FromDate", 6); },
               JetNull{}},
    LookupCase{"service line", [](qv::Database& d) { return ServiceLineInfo(d, "FromDate", 1); },
               std::string("2026-03-02")},
    LookupCase{"no service line", [](qv::Database& d) { return ServiceLineInfo(d, "FromDate", -1); }, JetNull{}}),
    impexp::test::CaseName());

TEST_F(LookupFixture, TotalChargesSumsMoneyAndGivesZeroForNone) {
    // Charges are stored as raw currency integers, so the sum is compared raw too: 125000 + 5000 =
    // 130000.
    EXPECT_EQ(TotalCharges(db, "Charge", 5), qv::Currency::fromRaw(130000));
    // Claim 6 has no lines, and a sum over no rows is null in SQL; the caller still gets a zero
    // amount.
    EXPECT_EQ(TotalCharges(db, "Charge", 6), qv::Currency());
    EXPECT_EQ(TotalCharges(db, "Charge", -1), qv::Currency());
}

TEST_F(LookupFixture, ObjectsAndFieldsAreFoundByExactName) {
    EXPECT_TRUE(IsObjectInDB(db, "Table", "Payer Table"));
    EXPECT_FALSE(IsObjectInDB(db, "Table", "Billing Item Payments Table"));
    // The kind counts as well as the name: the table exists, but not as a form.
    EXPECT_FALSE(IsObjectInDB(db, "Form", "Payer Table"));
    EXPECT_TRUE(IsExistingField(db, "Payer Table", "PayerName"));
    // SQLite itself ignores case in column names, so this result needs a comparison of the
    // helper's own.
    EXPECT_FALSE(IsExistingField(db, "Payer Table", "payername"));
    EXPECT_FALSE(IsExistingField(db, "None", "PayerName"));
}

TEST(ModUtilitiesText, NamesWordsAndZero) {
    std::string first, middle, last, rest;
    ParseName("Lastname, Firstname Middlename", first, middle, last);
    // With a comma the part before it is the last name, and the middle name is reduced to its
    // first letter.
    EXPECT_EQ(last + "|" + first + "|" + middle, "Lastname|Firstname|M");
    ParseName("Lastname Firstname", first, middle, last);
    // Without a comma the first word is the last name. The variables still hold the earlier
    // result, so the empty middle name shows that ParseName clears what it does not find.
    EXPECT_EQ(last + "|" + first + "|" + middle, "Lastname|Firstname|");
    ParseName("Dash-Name, Firstname", first, middle, last);
    // The hyphen is dropped and the two halves are joined, not separated by a blank.
    EXPECT_EQ(last, "DashName");
    EXPECT_EQ(CutWord(" alone ", rest), "alone");
    EXPECT_EQ(rest, "");
    // Empty text and null both become the integer 0; other text is handed back as text, so 7 is
    // not turned into a number.
    EXPECT_EQ(ZeroIfZLS(std::string()), JetValue(std::int64_t{0}));
    EXPECT_EQ(ZeroIfZLS(JetNull{}), JetValue(std::int64_t{0}));
    EXPECT_EQ(ZeroIfZLS(std::string("7")), JetValue(std::string("7")));
}

TEST(ModUtilitiesFiles, PathsSplitAndFilesAreTested) {
    qv::test::TempFolder folder;
    const std::string file = folder.write("claims.txt", "x").string();
    std::string drive, dir, name, extension;
    ASSERT_TRUE(ParsePath("/home/ann/claims.v2.txt", drive, dir, name, extension));
    // The directory keeps its closing slash and the extension its dot, so joining the parts gives
    // the path again. Only the last dot starts the extension; v2 stays in the name.
    EXPECT_EQ(dir + "|" + name + "|" + extension, "/home/ann/|claims.v2|.txt");
    ParsePath("plain", drive, dir, name, extension);
    // A bare name leaves directory and extension empty, replacing the values from the call before.
    EXPECT_EQ(dir + "|" + name + "|" + extension, "|plain|");
    EXPECT_TRUE(FileExists(file));
    // A folder is not a file, with or without a closing slash, and DirExists in turn rejects a
    // file.
    EXPECT_FALSE(FileExists(folder.path().string()));
    EXPECT_FALSE(FileExists(folder.path().string() + "/"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(DirExists(folder.path().string()));
    EXPECT_FALSE(DirExists(file));
}

}  // namespace

namespace {

struct FitCase {
    const char* name;
    // No value stands for null, which is passed through as null and is different from empty text.
    std::optional<std::string> value;
    FieldType type;
    // Limit for text in characters; 0 means no limit. The other types in the table pass 0.
    std::int16_t size;
    std::optional<std::string> expected;
    std::string refused;   // the reason of the ValueError; empty when the value fits
};

class FormatValueFits : public ::testing::TestWithParam<FitCase> {};

// An empty reason marks a case that must fit; a case with a reason must throw, and its expected
// value is not looked at.
TEST_P(FormatValueFits, TheValueToItsColumnOrARefusalNamingIt) {
    const FitCase& c = GetParam();
    if (c.refused.empty()) {
        EXPECT_EQ(qv::modUtilities::FormatValue(c.value, c.type, c.size), c.expected);
        return;
    }
    try {
        qv::modUtilities::FormatValue(c.value, c.type, c.size);
        // Reached only when nothing was thrown; without it a value wrongly accepted would pass
        // unnoticed.
        ADD_FAILURE() << "taken";
    } catch (const ValueError& error) {
        // The error must carry the value as it was given, so dereferencing is allowed only because
        // the refused cases all have one.
        EXPECT_EQ(error.Value(), *c.value);
        EXPECT_EQ(error.Reason(), c.refused);
    }
}

// Text of 30 characters fits a column of 30 and 31 are refused; the accented e counts as one
// character. Dates of six or eight digits get slashes, 030226 becoming 03/02/26, and 13452026 is
// refused since there is no month 13. A date typed with slashes stays as it is. Money loses its
// dollar sign and thousands commas but keeps a minus, while a Long is passed on untouched, comma
// included.
INSTANTIATE_TEST_SUITE_P(Cases, FormatValueFits, ::testing::Values(
    FitCase{"text too long", std::string(31, 'a'), FieldType::Text, 30, {},
            "is longer than the 30 characters its column holds"},
    FitCase{"text of the column's size", std::string(30, 'a'), FieldType::Text, 30, std::string(30, 'a'), ""},
    FitCase{"text counts characters", std::string("\xC3\xA9t"), FieldType::Text, 2, std::string("\xC3\xA9t"), ""},
    FitCase{"text of three characters in two", std::string("\xC3\xA9t\xC3\xA9"), FieldType::Text, 2, {},
            "is longer than the 2 characters its column holds"},
    FitCase{"text without size", std::string("long"), FieldType::Text, 0, std::string("long"), ""},
    FitCase{"null stays null", std::nullopt, FieldType::Text, 5, std::nullopt, ""},
    FitCase{"date as typed", std::string("3/2/2026"), FieldType::Date, 0, std::string("3/2/2026"), ""},
    FitCase{"six digits", std::string("030226"), FieldType::Date, 0, std::string("03/02/26"), ""},
    FitCase{"eight digits", std::string("03022026"), FieldType::Date, 0, std::string("03/02/2026"), ""},
    FitCase{"eight digits no date", std::string("13452026"), FieldType::Date, 0, {}, "is not a date"},
    FitCase{"other length", std::string("0302"), FieldType::Date, 0, {}, "is not a date"},
    FitCase{"money", std::string("$1,234.50"), FieldType::Currency, 0, std::string("1234.50"), ""},
    FitCase{"money keeps its sign", std::string("-$12.50"), FieldType::Currency, 0, std::string("-12.50"), ""},
    FitCase{"number unchanged", std::string("1,5"), FieldType::Long, 0, std::string("1,5"), ""}),
    impexp::test::CaseName());

}  // namespace
