// Tests of upgrade steps 40-46, 50 and 54-79: the physician library, the provider and payer
// text migration over older patient layouts built here, the saved queries over a database
// brought up by all the steps, and the final clean-up of orphans before the relations.
#include "quorvia/db/ProviderAndQueryUpgrade.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "platform/types/TextScan.h"
#include "quorvia/db/CoreTablesUpgrade.h"
#include "quorvia/db/UpdateDB.h"
#include "quorvia/db/tests/InstalledDatabase.h"
#include "quorvia/db/tests/OlderLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using qv::ColumnDef;
using qv::ColumnType;
using qv::Currency;

using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using Row = std::vector<std::pair<std::string, Value>>;

using olderlayout::column;
using olderlayout::text;

using olderlayout::q;

// base with the values of extra added or put in place of its own.
Row merged(Row base, const Row& extra) {
    // The init-capture gives the structured binding a name of its own, because a C++17 lambda
    // cannot capture a structured binding directly. The search is linear and compares column names
    // exactly, so "Active" and "active" would count as two columns.
    for (const auto& [name, value] : extra) {
        const auto same = std::find_if(base.begin(), base.end(), [&name = name](const auto& item) { return item.first == name; });
        // Replacing the value in place keeps each column once in the row, which insert() needs
        // because it names the columns in row order. With a base of Active = 1 and an extra of
        // Active = 0 the result holds one Active, with 0; a column that base lacks goes to the
        // end.
        if (same != base.end()) same->second = value;
        else base.emplace_back(name, value);
    }
    return base;
}

// A cell as text whatever its type, for comparing whole tables.
std::string cellText(const qv::Statement& statement, int column) {
    // Nulls are settled before the getters are tried, so a Null cell reads "NULL" while an empty
    // text reads just "t". The two stay apart when snapshots are compared.
    if (statement.isNull(column)) return "NULL";
    // The typed getters throw DbError for a cell they cannot read as their type, and that error
    // serves here as the type test: integer first, then real, then text. The leading letter
    // records which getter took the cell.
    try {
        return "i" + std::to_string(statement.getInt64(column));
    } catch (const qv::DbError&) {
    }
    // std::to_string writes a double with six decimals, so two reals that differ only beyond the
    // sixth decimal give the same text.
    try {
        return "r" + std::to_string(statement.getDouble(column));
    } catch (const qv::DbError&) {
    }
    // This last getter stands outside a try block, so an error here reaches the caller instead of
    // becoming a cell text.
    return "t" + statement.getText(column);
}

// Every upgrade step in number order, each in its own transaction, as the frame runs them.
void upgradeEveryStep(UpgradeRun& run) {
    for (const UpgradeStep& step : allUpgradeSteps()) {
        // The payment history migration is called directly, ahead of step 54, and is committed in
        // its own transaction before that step's transaction opens. An error in step 54 therefore
        // cannot undo it. An exception from the migration itself is not caught here and leaves the
        // function.
        if (step.number == 54) {
            qv::Transaction transaction(run.db);
            migratePaymentHistory(run);
            transaction.commit();
        }
        qv::Transaction transaction(run.db);
        // FAIL() returns from this function, so after an error the commit below is not reached,
        // the step's transaction ends uncommitted and no later step is run. It does not end the
        // calling test, which goes on with its next statement.
        try {
            step.run(run);
        } catch (const std::exception& error) {
            FAIL() << "step " << step.number << " " << step.name << ": " << error.what();
        }
        transaction.commit();
    }
}

// Base fixture for the tests that need a database. One UpgradeRun serves the whole test, so a flag
// raised before a step is seen by that step, and a flag lowered by one step stays lowered for the
// next. Derived fixtures put their own tables or data around this SetUp.
class ProviderAndQueryUpgradeTest : public ::testing::Test {
protected:
    // The path may already hold a database: ProviderAndQueryViews copies one there before calling
    // this method. Other fixtures start with no file at the path and build their tables
    // afterwards.
    void SetUp() override { db.open(folder.file("billing.db"), qvtest::createOptions()); }

    // Runs one step of this group as a real run would, in a transaction of its own. Unlike
    // upgradeEveryStep() it lets exceptions through, so tests can expect an error code; the commit
    // is then skipped and the step's work is rolled back.
    void runStep(int number) {
        for (const UpgradeStep& step : providerAndQueryUpgradeSteps()) {
            if (step.number != number) continue;
            qv::Transaction transaction(db);
            step.run(run);
            transaction.commit();
            return;
        }
        // Reached only when the number is not in the step table. It records a failure, so a
        // mistyped number cannot pass as a step that did nothing.
        FAIL() << "no step " << number;
    }
    void runProviderSteps() {
        // The order matters. Step 40 reads the carrier text only while the physician library does
        // not exist, so it must come before 41, which makes it. Steps 41 and 42 make the library
        // and identifier tables that the later steps fill.
        for (int number : {40, 41, 42, 43, 44, 45, 46}) runStep(number);
    }
    void raise(RunFlag flag) {
        // The flag is committed before the step under test begins. When that step fails and is
        // rolled back, the flag is not part of what is undone, which is what lets a test check
        // that it is still raised.
        qv::Transaction transaction(db);
        run.raise(flag);
        transaction.commit();
    }

    void upgradeAll() { upgradeEveryStep(run); }

    // Builds the statement from the row: the columns PatientID and Paid give ("PatientID", "Paid")
    // VALUES (?, ?). Names are quoted because many contain spaces, and values are bound, so test
    // names with ' and " need no escaping. Columns not in the row take their default. The row must
    // hold at least one column, since an empty list is not valid SQL.
    std::int64_t insert(const std::string& table, const Row& row) {
        std::string names, marks;
        for (const auto& [name, value] : row) {
            names += (names.empty() ? "" : ", ") + q(name);
            marks += marks.empty() ? "?" : ", ?";
        }
        qv::Statement statement = db.prepare("INSERT INTO " + q(table) + " (" + names + ") VALUES (" + marks + ")");
        // Parameters count from 1. Both loops walk the same row in the same order, so the position
        // stays in step with the column list above; std::visit picks the bind overload for the
        // type held, and a nullptr in the row becomes Null.
        int position = 1;
        for (const auto& [name, value] : row)
            std::visit([&](const auto& v) { statement.bind(position++, v); }, value);
        statement.exec();
        // This is the key of the row just added when the table has an AutoNumber column. The older
        // Contract Table built below has none, and the tests that fill it ignore the result.
        return db.lastInsertId();
    }

    // Reads the first column of the first row. An empty optional means either that no row was
    // found or that the cell is Null, so a test that must tell the two apart needs a separate
    // count.
    std::optional<std::string> textOf(const std::string& sql, std::int64_t key) {
        qv::Statement statement = db.prepare(sql);
        statement.bind(1, key);
        if (!statement.step()) return std::nullopt;
        return statement.getOptionalText(0);
    }
    // The key is bound only if the statement has a parameter, so the same helper serves fixed
    // statements too. The test is a plain search for '?', so a question mark inside a quoted
    // literal would be taken for a parameter as well.
    std::optional<std::int64_t> numberOf(const std::string& sql, std::int64_t key = 0) {
        qv::Statement statement = db.prepare(sql);
        if (sql.find('?') != std::string::npos) statement.bind(1, key);
        if (!statement.step()) return std::nullopt;
        return statement.getOptionalInt64(0);
    }
    // COUNT(*) gives one row with a number even for an empty table, so the optional can be
    // dereferenced. The condition is pasted into the SQL as it stands and must be valid SQL with
    // its names already quoted.
    std::int64_t count(const std::string& table, const std::string& where = "1 = 1") {
        return *numberOf("SELECT COUNT(*) FROM " + q(table) + " WHERE " + where);
    }

    // Library rows by upper-cased name and type, each as its filled columns "Column=value;..."
    // (without the "Phy" of the column names).
    std::map<std::string, std::string> library() {
        // Rows whose names differ only in letter case and share a type fall on one key, and the
        // one with the highest PhyRecID remains because of the ORDER BY. The size of the map is
        // thus the number of distinct name and type pairs.
        std::map<std::string, std::string> rows;
        qv::Statement statement = db.prepare(
            "SELECT \"PhyName\", \"PhyType\", \"PhyEntityType\", \"PhyLastName\", \"PhyFirstName\", \"PhyMiddleName\", "
            "\"PhyPrimaryCodeType\", \"PhyPrimaryIDCode\", \"PhySecondaryCodeType1\", \"PhySecondaryIDCode1\", "
            "\"PhySecondaryCodeType2\", \"PhySecondaryIDCode2\", \"PhySecondaryCodeType3\", \"PhySecondaryIDCode3\", "
            "\"PhySecondaryCodeType4\", \"PhySecondaryIDCode4\", \"PhySecondaryCodeType5\", \"PhySecondaryIDCode5\", "
            "\"PhyCity\", \"PhyState\", \"PhyZip\" FROM \"Physician Library Table\" ORDER BY \"PhyRecID\"");
        while (statement.step()) {
            std::string line;
            // Starts at 2 because the first two columns, name and type, make up the key.
            for (int i = 2; i < statement.columnCount(); ++i) {
                // Leaving Null columns out makes an expected string strict in both directions:
                // "EntityType=1;LastName=LEE;FirstName=ANN" also states that the code pairs, city,
                // state and zip of this row are Null. Address lines, phone, NPI and specialty are
                // not selected here, so the tests ask for those separately.
                if (statement.isNull(i)) continue;
                // substr(3) cuts the three letters "Phy", so PhyLastName appears as LastName. The
                // separator goes before each part but the first, which leaves no semicolon at the
                // end.
                line += (line.empty() ? "" : ";") + statement.columnName(i).substr(3) + "=" + statement.getText(i);
            }
            rows[qv::textscan::asciiUppered(statement.getText(0)) + "#" + statement.getText(1)] = line;
        }
        return rows;
    }
    std::int64_t libraryId(const std::string& name, const std::string& type) {
        qv::Statement statement = db.prepare(
            "SELECT \"PhyRecID\" FROM \"Physician Library Table\" WHERE \"PhyName\" = ?1 AND \"PhyType\" = ?2");
        statement.bind(1, name).bind(2, type);
        // Returns -1 when there is no such row. Patients without a provider hold 0, and
        // patientNumber() gives -99 for a Null, so a missing library row cannot match a missing
        // link by accident and let a comparison pass.
        return statement.step() ? statement.getInt64(0) : -1;
    }

    // Everything the program can see: tables, views with their SQL, indexes, and all rows.
    std::vector<std::string> snapshot() {
        // The list is compared with ==, so it also depends on the order in which the database
        // returns names and rows; no sorting is done here. Views contribute their name and their
        // column names, tables their columns with declared types, their indexes and their rows.
        std::vector<std::string> lines;
        for (const std::string& view : db.views()) {
            lines.push_back("view " + view);
            for (const qv::ColumnInfo& info : db.columns(view)) lines.push_back("  " + info.name);
        }
        for (const std::string& table : db.tables()) {
            lines.push_back("table " + table);
            for (const qv::ColumnInfo& info : db.columns(table)) lines.push_back("  " + info.name + " " + info.declaredType);
            for (const qv::IndexInfo& index : db.indexes(table)) lines.push_back("  index " + index.name);
            // SELECT * follows the table as it is now, so a column added by a repeated step shows
            // up in the column lines and again as one more cell in each row.
            qv::Statement rows = db.prepare("SELECT * FROM " + q(table));
            while (rows.step()) {
                std::string line = "  row";
                for (int i = 0; i < rows.columnCount(); ++i) line += " " + cellText(rows, i);
                lines.push_back(line);
            }
        }
        return lines;
    }

    // The order of the members matters. They are built from top to bottom, schema on db and run on
    // both, and destroyed in reverse, so the database object is gone before the folder object that
    // supplied its path.
    qv::test::TempFolder folder;
    qv::test::SettingsSandbox settings;   // steps of other groups write profile values
    qv::Database db;
    qv::SchemaEditor schema{db};
    UpgradeRun run{db, schema};
};

// ---------------------------------------------------------------------------------------
// The step table

TEST(ProviderAndQueryUpgradeSteps, CarryTheirNumbersAndFailureNames) {
    // Compared as a whole, so a step that is absent, renamed or added without an entry here fails
    // the test. The gaps at 47 to 49 and 51 to 53 are part of the expectation: this group must not
    // contain steps with those numbers.
    const std::map<int, std::string> expected = {
        {40, "UpdateDB Append Carrier Values"},
        {41, "UpdateDB Create Physician Library Table"},
        {42, "UpdateDB Create Physician ID Library Table"},
        {43, "UpdateDB Physician Library Table Update Patient Table"},
        {44, "UpdateDB Physician Library Table With Billing Provider Info"},
        {45, "UpdateDB Physician Library Table With Contract Provider Info"},
        {46, "UpdateDB Physician Library Table With Patient Rendering Provider Info"},
        {50, "UpdateDB Physician ID Numbers"},
        {54, "UpdateDB Billing Items Summary Query"},
        {55, "Claim Archives w/Date"},
        {56, "Billing Item Code Description"},
        {57, "Procedure Code Descriptions"},
        {58, "All Data"},
        {59, "All Data Including Archived Claims"},
        {60, "All Payments"},
        {61, "Total Payments"},
        {62, "All References"},
        {63, "Adjustment Codes"},
        {64, "Statement Query"},
        {65, "Unpaid Service Line Data"},
        {66, "Physician Library Usage Query"},
        {67, "QB Transfer"},
        {68, "QB Payment Transactions"},
        {69, "QB Transfer Charge Transactions"},
        {70, "QB Transfer Payment Transactions"},
        {71, "QB Transfer All Transactions"},
        {72, "Add Aging Amounts Query"},
        {73, "Authorization Units"},
        {74, "Authorization List"},
        {75, "Physician Payer IDs"},
        {76, "Physician UPINs Query"},
        {77, "CMN Description Query"},
        {78, "Services Not Authorized"},
        {79, "Confirm and Create Relationships"},
        {80, "Payer Usage"},
    };
    std::map<int, std::string> actual;
    // A map sorts its keys and keeps one entry per number, so it could hide steps listed out of
    // order or twice. The strict comparison with the previous number catches both; starting at 0
    // requires the first number to be positive.
    int previous = 0;
    for (const UpgradeStep& step : providerAndQueryUpgradeSteps()) {
        EXPECT_GT(step.number, previous) << "steps out of order";
        previous = step.number;
        actual[step.number] = step.name;
        EXPECT_NE(step.run, nullptr);
    }
    EXPECT_EQ(actual, expected);
}

// ---------------------------------------------------------------------------------------
// Steps 41 and 42: the library tables

class ProviderAndQueryLibraryTables : public ProviderAndQueryUpgradeTest {};

// Checks what steps 41 and 42 build from nothing, then how it behaves: the default type, the
// refusal of an identifier without a provider, the cascade on delete, and a second pass that
// changes nothing.
TEST_F(ProviderAndQueryLibraryTables, AreMadeWithIndexesAndACascadingRelation) {
    runStep(41);
    // Step 42 has to follow 41 because its table is related to the library table.
    runStep(42);
    ASSERT_TRUE(schema.tableExists("Physician Library Table"));
    ASSERT_TRUE(schema.tableExists("Physician ID Table"));
    for (const char* column : {"PhyRecID", "PhyName", "PhyEMail", "PhySecondaryIDCode5", "PhyType", "PhyNotes", "PhyNPI"})
        EXPECT_TRUE(schema.fieldExists("Physician Library Table", column)) << column;
    EXPECT_EQ(schema.columnSize("Physician Library Table", "PhyLastName"), 35);
    EXPECT_EQ(schema.columnSize("Physician Library Table", "PhyNPI"), 20);
    EXPECT_TRUE(schema.indexExists("Physician Library Table", "PhyRecID"));
    for (const char* index : {"PhyIDRecID", "PhyRecFID", "PhyIDPayerFID"})
        EXPECT_TRUE(schema.indexExists("Physician ID Table", index)) << index;
    // The relation's name is two names joined with nothing between them. The relations of step 79
    // are named in the same way, as in "Patient TableClaim Form Table", so these strings must be
    // matched letter for letter.
    EXPECT_TRUE(schema.relationExists("Physician LibraryPhysician ID"));

    // A new library row is a "General" one; its identifiers go with it.
    const std::int64_t doctor = insert("Physician Library Table", {{"PhyName", std::string("DR O'BRIEN \"JR\"")}});
    EXPECT_EQ(textOf("SELECT \"PhyType\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?", doctor), "General");
    // Payer 0 is accepted although this database has no payer table at all, so the relation binds
    // the identifier to its provider and not to a payer. Identifiers valid for all payers rely on
    // this.
    insert("Physician ID Table", {{"PhyRecFID", doctor}, {"PhyIDPayerFID", std::int64_t{0}}, {"PhyIDNumber", std::string("X1")}});
    // No library row has the number 999, so the relation must refuse the row. Without it,
    // identifiers could be left pointing at nobody.
    EXPECT_EQ(qvtest::errorCode([&] {
                  insert("Physician ID Table", {{"PhyRecFID", std::int64_t{999}}, {"PhyIDPayerFID", std::int64_t{0}}});
              }),
              qv::DbError::RelatedRecordRequired);
    db.prepare("DELETE FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?1").bind(1, doctor).exec();
    // The identifier row was not deleted by the test; it went with its provider through the
    // cascading relation.
    EXPECT_EQ(count("Physician ID Table"), 0);

    const auto before = snapshot();
    runStep(41);
    runStep(42);
    EXPECT_EQ(snapshot(), before);
}

// The library may already exist in a shorter form. Step 41 must then add what it lacks without
// touching the rows' names and without building a second index over the key.
TEST_F(ProviderAndQueryLibraryTables, OlderLibraryGetsTypeGeneralAndKeepsItsPrimaryIndex) {
    std::vector<ColumnDef> columns = {column("PhyRecID", ColumnType::AutoNumber), text("PhyName", 50)};
    schema.createTable("Physician Library Table", columns);
    schema.createIndex("Physician Library Table",
                       qv::IndexDef{"Physician Library Table_PhyRecID_PK", {"PhyRecID"}, true, true, true});
    insert("Physician Library Table", {{"PhyName", std::string("SMITH")}});
    insert("Physician Library Table", {{"PhyName", std::string("JONES")}});

    runStep(41);
    // Both rows were there before the PhyType column was, so their 'General' was set by the step
    // and did not come from an insert.
    EXPECT_EQ(count("Physician Library Table", "\"PhyType\" = 'General'"), 2);
    // The older table already has its primary index over PhyRecID, so the index that a newly made
    // library gets under that name must not be added.
    EXPECT_FALSE(schema.indexExists("Physician Library Table", "PhyRecID"));
    EXPECT_TRUE(schema.fieldExists("Physician Library Table", "PhyNotes"));

    // Only the pass that adds the column sets the type.
    db.execute("UPDATE \"Physician Library Table\" SET \"PhyType\" = 'Referring'");
    runStep(41);
    // A repeated pass that set the type again would turn these two rows back into 'General' and
    // lose what the user chose.
    EXPECT_EQ(count("Physician Library Table", "\"PhyType\" = 'Referring'"), 2);
}

// ---------------------------------------------------------------------------------------
// Steps 40 and 43-46 over an older patient layout

class ProviderAndQueryMigration : public ProviderAndQueryUpgradeTest {
protected:
    // The base SetUp comes first because schema works on the opened database. The tables hold the
    // providers as plain text and lack the columns ReferringProviderFID, FacilityFID,
    // BillingProviderFID and RenderingProviderFID on the patient; the steps under test add and
    // fill those.
    void SetUp() override {
        ProviderAndQueryUpgradeTest::SetUp();
        schema.createTable("Patient Table",
                           {column("PatientID", ColumnType::AutoNumber), text("PatientLastName"), text("CarrierArea"),
                            column("PrimaryPayerFKey", ColumnType::Long), column("ContractID", ColumnType::Long),
                            text("NameOfReferringProvider"), text("ReferringProviderIDNo"), text("ReferringNPI", 20),
                            text("ReferringIDType", 2), text("FacilityName"), text("FacilityAddress1"),
                            text("FacilityAddress2"), text("FacilityNumber", 20), text("FacilityNumberQual", 2),
                            text("FacilityNPI", 20), text("PhysicianName"), text("TaxIDNo"), text("SSNOrEIN"),
                            text("GRPNumber", 25), text("ProviderCode"), text("BillingProvIDQual", 2),
                            text("PhysicianAddress1"), text("PhysicianAddress2"), text("PhysicianPhoneNo"),
                            text("NationalProvID", 20), text("BlueShieldID", 20), text("CommercialID", 20),
                            text("StateLicense", 20), text("PPOID", 20), text("LocationID", 30),
                            text("ProviderSpecialtyLarge", 20), column("InsuranceType", ColumnType::Integer),
                            text("SigOfPhysician", 75)});
        // The two provider columns of a claim default to 0, the value the steps treat as "not
        // chosen". A claim inserted with just its patient is therefore open to being filled from
        // that patient, while a claim with another number is left alone.
        schema.createTable("Claim Form Table",
                           {column("ClaimID", ColumnType::AutoNumber), column("PatientID", ColumnType::Long),
                            ColumnDef{"FacilityClaimFID", ColumnType::Long, 0, false, "0"},
                            ColumnDef{"RenderingPhyFID", ColumnType::Long, 0, false, "0"}});
        schema.createTable("Payer Table", {column("PayerKey", ColumnType::AutoNumber), text("PayerName", 50),
                                           text("PayerAddr1", 50), text("PayerAddr2", 50), text("PayerCity", 20),
                                           text("PayerState", 2), text("PayerZip", 10)});
        // ContractID is a plain Long and not an AutoNumber, so the tests number the groups
        // themselves and can use group 0.
        schema.createTable("Contract Table",
                           {column("ContractID", ColumnType::Long), text("Box33Name", 50), text("Box33Address", 50),
                            text("Box33City", 50), text("Box33Phone", 20), text("Box33Pin", 50), text("EIN", 50),
                            text("SSN", 50), text("Box31Signed", 50)});
    }

    // The group columns as step 17 adds them: short form, Null in the rows already there.
    void addContractProviderColumns() {
        // Call this after the groups have been inserted, so that their new columns hold Null as
        // the steps would find them. The flag tells the provider steps that the columns are new,
        // and they lower it when the groups have been dealt with.
        schema.addColumn("Contract Table", column("DfltBillingPhyFID", ColumnType::Long));
        schema.addColumn("Contract Table", column("DfltRenderingPhyFID", ColumnType::Long));
        raise(RunFlag::bContractProvidersAdded);
    }

    // The value -99 stands for a Null as well as for a patient that is not there. It differs from
    // 0, so a check for 0 proves that the step really wrote 0.
    std::int64_t patientNumber(const char* column, std::int64_t patient) {
        return numberOf("SELECT " + q(column) + " FROM \"Patient Table\" WHERE \"PatientID\" = ?", patient).value_or(-99);
    }
};

// Step 40 turns the free carrier text of a patient into a payer row and a link to it. The test
// covers a text that matches a payer, a patient already linked, a text that needs a new payer, and
// a text that holds no payer.
TEST_F(ProviderAndQueryMigration, CarrierTextBecomesPayersOnlyWhereNoneMatches) {
    // City and zip are left Null here although the patients' text has both. The step must still
    // take this row as the match, so those two are not needed for one.
    const std::int64_t existing = insert("Payer Table", {{"PayerName", std::string("ACME HEALTH")},
                                                         {"PayerAddr1", std::string("PO BOX 1")},
                                                         {"PayerState", std::string("IL")}});
    const std::string acme = "ACME HEALTH\r\nPO BOX 1\r\nSPRINGFIELD, IL 62704";
    const std::string quoted = "O'BRIEN \"JR\" MUTUAL\r\n12 MAIN ST\r\nSUITE 4\r\nDAYTON, OH 45402";
    // Four starting points for the link: Null, which is filled with the matching payer; 77, which
    // is kept although no such payer exists; 0, which counts as unset like Null; and Null beside a
    // text of just "~", which must produce nothing.
    const std::int64_t first = insert("Patient Table", {{"CarrierArea", acme}});
    const std::int64_t keeps = insert("Patient Table", {{"CarrierArea", acme}, {"PrimaryPayerFKey", std::int64_t{77}}});
    const std::int64_t second = insert("Patient Table", {{"CarrierArea", quoted}, {"PrimaryPayerFKey", std::int64_t{0}}});
    const std::int64_t nothing = insert("Patient Table", {{"CarrierArea", std::string("~")}});

    runStep(40);
    // One payer was there and one was added for the quoted name. The two patients with the
    // matching text add none.
    EXPECT_EQ(count("Payer Table"), 2);
    EXPECT_EQ(patientNumber("PrimaryPayerFKey", first), existing);
    EXPECT_EQ(patientNumber("PrimaryPayerFKey", keeps), 77);
    const std::int64_t added = patientNumber("PrimaryPayerFKey", second);
    EXPECT_NE(added, existing);
    qv::Statement payer = db.prepare(
        "SELECT \"PayerName\", \"PayerAddr1\", \"PayerAddr2\", \"PayerCity\", \"PayerState\", \"PayerZip\" "
        "FROM \"Payer Table\" WHERE \"PayerKey\" = ?1");
    // The four text lines must end up as name, address 1, address 2 and a city line that is split
    // again: "DAYTON, OH 45402" gives DAYTON, OH and 45402.
    payer.bind(1, added);
    ASSERT_TRUE(payer.step());
    EXPECT_EQ(payer.getText(0), "O'BRIEN 'JR' MUTUAL");   // the address splitter turns " into '
    EXPECT_EQ(payer.getText(1), "12 MAIN ST");
    EXPECT_EQ(payer.getText(2), "SUITE 4");
    EXPECT_EQ(payer.getText(3), "DAYTON");
    EXPECT_EQ(payer.getText(4), "OH");
    EXPECT_EQ(payer.getText(5), "45402");
    // The link of the "~" patient is still Null, not 0, so the step did not write to that patient.
    EXPECT_EQ(numberOf("SELECT \"PrimaryPayerFKey\" FROM \"Patient Table\" WHERE \"PatientID\" = ?", nothing), std::nullopt);
    EXPECT_FALSE(schema.indexExists("Patient Table", "Upgrade lookup CarrierArea")) << "the step's own index is gone";

    // Once the library exists the text is never read again.
    runStep(41);
    insert("Patient Table", {{"CarrierArea", std::string("OTHER PAYER\r\n1 ST\r\nX, CA 90000")}});
    runStep(40);
    EXPECT_EQ(count("Payer Table"), 2);
}

// Step 43 makes one library row for each name and number and links the patients to it. The five
// named patients give four rows, because the first two differ only in letter case.
TEST_F(ProviderAndQueryMigration, ReferringProvidersBecomeOneRowPerNameAndNumber) {
    // The part before the star is the code type and the part after it the number. "24*123456789"
    // fills the primary pair with 24 and 123456789, while "1G*A12345" below fills the first
    // secondary pair.
    const std::int64_t a = insert("Patient Table", {{"NameOfReferringProvider", std::string("JOHN Q PUBLIC")},
                                                    {"ReferringProviderIDNo", std::string("24*123456789")}});
    const std::int64_t b = insert("Patient Table", {{"NameOfReferringProvider", std::string("john q public")},
                                                    {"ReferringProviderIDNo", std::string("24*123456789")}});
    const std::int64_t c = insert("Patient Table", {{"NameOfReferringProvider", std::string("PUBLIC")},
                                                    {"ReferringProviderIDNo", std::string("1G*A12345")},
                                                    {"ReferringNPI", std::string("1234567890")}});
    // This number has no star, so it is kept whole as 0B77 and its type comes from
    // ReferringIDType. The leading 0B is not cut off although it equals the type.
    const std::int64_t d = insert("Patient Table", {{"NameOfReferringProvider", std::string("Mary O'Brien-Smith")},
                                                    {"ReferringProviderIDNo", std::string("0B77")},
                                                    {"ReferringIDType", std::string("0B")}});
    // A name without a number is enough for a library row; a patient with neither gets the link 0.
    const std::int64_t noNumber = insert("Patient Table", {{"NameOfReferringProvider", std::string("DR NONUMBER")}});
    const std::int64_t none = insert("Patient Table", {{"PatientLastName", std::string("NOBODY")}});

    runProviderSteps();

    const auto rows = library();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.at("JOHN Q PUBLIC#Referring"),
              "EntityType=1;LastName=PUBLIC;FirstName=JOHN;MiddleName=Q;PrimaryCodeType=24;PrimaryIDCode=123456789");
    // A single word is taken as the last name. This pair and the 0B pair below are the two
    // secondary ones in the new library, and they account for the two identifier rows counted
    // further down; the primary pair with type 24 is not copied there.
    EXPECT_EQ(rows.at("PUBLIC#Referring"), "EntityType=1;LastName=PUBLIC;SecondaryCodeType1=1G;SecondaryIDCode1=A12345");
    // The name cleaner makes the apostrophe a space, so O is read as a middle name.
    EXPECT_EQ(rows.at("MARY O'BRIEN-SMITH#Referring"),
              "EntityType=1;LastName=BRIEN-SMITH;FirstName=MARY;MiddleName=O;SecondaryCodeType1=0B;SecondaryIDCode1=0B77");
    EXPECT_EQ(patientNumber("ReferringProviderFID", a), libraryId("JOHN Q PUBLIC", "Referring"));
    EXPECT_EQ(patientNumber("ReferringProviderFID", b), libraryId("JOHN Q PUBLIC", "Referring"));
    EXPECT_EQ(patientNumber("ReferringProviderFID", c), libraryId("PUBLIC", "Referring"));
    EXPECT_EQ(patientNumber("ReferringProviderFID", d), libraryId("Mary O'Brien-Smith", "Referring"));
    EXPECT_EQ(patientNumber("ReferringProviderFID", noNumber), libraryId("DR NONUMBER", "Referring"));
    // The column is new, so this 0 was set by the step. Patients without a referring provider hold
    // 0 and not Null.
    EXPECT_EQ(patientNumber("ReferringProviderFID", none), 0);
    EXPECT_EQ(textOf("SELECT \"PhyNPI\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?",
                     libraryId("PUBLIC", "Referring")),
              "1234567890");
    // The index on the new link column stays in the database, while the index the step makes on
    // the library name for its own searches must be gone when it ends.
    EXPECT_TRUE(schema.indexExists("Patient Table", "ReferringProviderFID"));
    EXPECT_FALSE(schema.indexExists("Physician Library Table", "Upgrade lookup PhyName")) << "the step's own index is gone";

    // The identifier pairs of the new library were copied for all payers.
    EXPECT_EQ(count("Physician ID Table", "\"PhyIDPayerFID\" = 0"), 2);

    // A second pass over the whole range must leave columns, indexes and rows as they are. That
    // covers the identifier copies too, which would double if they were made again.
    const auto before = snapshot();
    runProviderSteps();
    EXPECT_EQ(snapshot(), before);
}

// Facilities are taken as organisations: entity type 2, with the whole name in the last name
// column and no splitting into first and middle name. Claims of a patient with a facility get the
// same link as the patient.
TEST_F(ProviderAndQueryMigration, FacilitiesGetAddressPartsAndTheirClaimsPointToThem) {
    // The second address line holds city, state and zip, so the step has to spread it over three
    // columns and leave PhyAddress2 empty instead of keeping the same text twice.
    const std::int64_t a = insert("Patient Table", {{"FacilityName", std::string("ST MARY HOSPITAL")},
                                                    {"FacilityAddress1", std::string("1 CHURCH ST")},
                                                    {"FacilityAddress2", std::string("Springfield, IL 62704")},
                                                    {"FacilityNumber", std::string("F100")},
                                                    {"FacilityNumberQual", std::string("1J")},
                                                    {"FacilityNPI", std::string("1112223334")}});
    // Same name, address and number as the patient above but without the qualifier and the NPI. It
    // must join that library row, which keeps the qualifier 1J, and not start a row of its own.
    const std::int64_t b = insert("Patient Table", {{"FacilityName", std::string("ST MARY HOSPITAL")},
                                                    {"FacilityAddress1", std::string("1 CHURCH ST")},
                                                    {"FacilityAddress2", std::string("Springfield, IL 62704")},
                                                    {"FacilityNumber", std::string("F100")}});
    const std::int64_t none = insert("Patient Table", {{"PatientLastName", std::string("HOME")}});
    const std::int64_t claimA = insert("Claim Form Table", {{"PatientID", a}});
    const std::int64_t claimNone = insert("Claim Form Table", {{"PatientID", none}});

    runProviderSteps();

    const auto rows = library();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at("ST MARY HOSPITAL#Facility"),
              "EntityType=2;LastName=ST MARY HOSPITAL;SecondaryCodeType1=1J;SecondaryIDCode1=F100;City=Springfield;"
              "State=IL;Zip=62704");
    const std::int64_t facility = libraryId("ST MARY HOSPITAL", "Facility");
    EXPECT_EQ(textOf("SELECT \"PhyAddress2\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?", facility),
              std::nullopt);
    EXPECT_EQ(patientNumber("FacilityFID", a), facility);
    EXPECT_EQ(patientNumber("FacilityFID", b), facility);
    EXPECT_EQ(patientNumber("FacilityFID", none), 0);
    // The claim started with 0 by default and now has its patient's facility. The claim of the
    // patient without one stays at 0.
    EXPECT_EQ(numberOf("SELECT \"FacilityClaimFID\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?", claimA), facility);
    EXPECT_EQ(numberOf("SELECT \"FacilityClaimFID\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?", claimNone), 0);
}

// In the older layout a patient has a column for each kind of identifier, while a library row has
// five secondary pairs. The test gives one patient more identifiers than fit and checks which are
// kept and in what order.
TEST_F(ProviderAndQueryMigration, OlderBillingLayoutFillsFivePairsAndDropsTheRest) {
    // Here SSNOrEIN 2 gives the tax number the type 24. The pairs then fill in this order: PC55 as
    // 1D, N1 as 1G, B1 as 1B, C1 as G2 and P1 as B3. That uses up all five, so S1 and L1 are not
    // stored in a pair.
    const std::int64_t a = insert("Patient Table",
                                  {{"PhysicianName", std::string("Robert T. O'Neil")}, {"TaxIDNo", std::string("361234567")},
                                   {"SSNOrEIN", std::string("2")}, {"ProviderCode", std::string("PC55")},
                                   {"InsuranceType", std::int64_t{2}}, {"GRPNumber", std::string("G1")},
                                   {"NationalProvID", std::string("N1")}, {"BlueShieldID", std::string("B1")},
                                   {"CommercialID", std::string("C1")}, {"PPOID", std::string("P1")},
                                   {"StateLicense", std::string("S1")}, {"LocationID", std::string("L1")},
                                   {"PhysicianAddress1", std::string("9 ELM ST")},
                                   {"PhysicianAddress2", std::string("Dayton OH 45402")},
                                   {"PhysicianPhoneNo", std::string("9375551212")},
                                   {"ProviderSpecialtyLarge", std::string("207Q00000X")}});
    // Same name and tax number but another insurance type. No second row may appear, and the code
    // type 1D that came from the first patient must stay.
    insert("Patient Table", {{"PhysicianName", std::string("Robert T. O'Neil")}, {"TaxIDNo", std::string("361234567")},
                             {"InsuranceType", std::int64_t{5}}});
    // A "2*" before the name marks an organisation, so the name is not split into parts. SSNOrEIN
    // 0 gives the tax number the type XX. ProviderCode and LocationID carry their own types before
    // the star and fill pairs 1 and 2; GRPNumber gets no pair.
    const std::int64_t clinic = insert("Patient Table", {{"PhysicianName", std::string("2*Valley Clinic")},
                                                         {"TaxIDNo", std::string("991")}, {"SSNOrEIN", std::string("0")},
                                                         {"ProviderCode", std::string("1D*XY9")},
                                                         {"GRPNumber", std::string("GRP")},
                                                         {"LocationID", std::string("LQ*777")}});
    // Without a tax number the provider still gets a row, just without a primary pair.
    const std::int64_t noTax = insert("Patient Table", {{"PhysicianName", std::string("ANN LEE")}});
    const std::int64_t none = insert("Patient Table", {{"PatientLastName", std::string("X")}});

    runProviderSteps();

    const auto rows = library();
    ASSERT_EQ(rows.size(), 3u);
    // The first patient's insurance type 2 gives 1D, so GRPNumber has no pair of its own;
    // StateLicense and LocationID find no free pair.
    EXPECT_EQ(rows.at("ROBERT T. O'NEIL#Billing"),
              "EntityType=1;LastName=O NEIL;FirstName=ROBERT;MiddleName=T;PrimaryCodeType=24;PrimaryIDCode=361234567;"
              "SecondaryCodeType1=1D;SecondaryIDCode1=PC55;SecondaryCodeType2=1G;SecondaryIDCode2=N1;"
              "SecondaryCodeType3=1B;SecondaryIDCode3=B1;SecondaryCodeType4=G2;SecondaryIDCode4=C1;"
              "SecondaryCodeType5=B3;SecondaryIDCode5=P1;City=Dayton;State=OH;Zip=45402");
    // PhyName keeps the text as the patient had it, "2*" included, so the key here and the
    // libraryId() call below use it in that form. The prefix is taken off only for the last name.
    EXPECT_EQ(rows.at("2*VALLEY CLINIC#Billing"),
              "EntityType=2;LastName=VALLEY CLINIC;PrimaryCodeType=XX;PrimaryIDCode=991;SecondaryCodeType1=1D;"
              "SecondaryIDCode1=XY9;SecondaryCodeType2=LQ;SecondaryIDCode2=777");
    EXPECT_EQ(rows.at("ANN LEE#Billing"), "EntityType=1;LastName=LEE;FirstName=ANN");
    const std::int64_t robert = libraryId("Robert T. O'Neil", "Billing");
    EXPECT_EQ(patientNumber("BillingProviderFID", a), robert);
    EXPECT_EQ(patientNumber("BillingProviderFID", clinic), libraryId("2*Valley Clinic", "Billing"));
    EXPECT_EQ(patientNumber("BillingProviderFID", noTax), libraryId("ANN LEE", "Billing"));
    EXPECT_EQ(patientNumber("BillingProviderFID", none), 0);
    // These three columns are not part of what library() selects, so they are read one by one.
    EXPECT_EQ(textOf("SELECT \"PhySpecialtyCode\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?", robert),
              "207Q00000X");
    EXPECT_EQ(textOf("SELECT \"PhyAddress1\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?", robert), "9 ELM ST");
    EXPECT_EQ(textOf("SELECT \"PhyTelephone\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?", robert),
              "9375551212");
    // Older layout: every pair of the library is copied into the identifier table.
    EXPECT_EQ(count("Physician ID Table", "\"PhyRecFID\" = " + std::to_string(robert)), 5);
}

// In the newer layout a provider's identifiers depend on the payer, so they go to the identifier
// table and not into the library's secondary pairs. Doctors who share the tax number of a practice
// must still get a row each.
TEST_F(ProviderAndQueryMigration, NewerBillingLayoutKeepsIdentifiersPerPayerAndEveryDoctorOfAPractice) {
    // The flag makes the billing step read the patient columns in their newer meaning. It has to
    // be raised before the steps run, and they lower it when done.
    raise(RunFlag::bMigrateProviderText);
    // GRPNumber is the identifier here, stored for payer 3 with the type 1B from
    // BillingProvIDQual; its apostrophe is dropped, so A'1 becomes A1. ProviderCode is the NPI in
    // this layout, and SSNOrEIN 1 gives the tax number the type 34.
    const std::int64_t a = insert("Patient Table", {{"PhysicianName", std::string("ANN LEE")}, {"TaxIDNo", std::string("55")},
                                                    {"GRPNumber", std::string("A'1")}, {"PrimaryPayerFKey", std::int64_t{3}},
                                                    {"BillingProvIDQual", std::string("1B")},
                                                    {"ProviderCode", std::string("1234567893")},
                                                    {"SSNOrEIN", std::string("1")}});
    // The same doctor seen through a patient without payer or qualifier. The number A2 is then
    // stored for payer 0 with the type G2, as a second identifier of the same library row.
    insert("Patient Table", {{"PhysicianName", std::string("ANN LEE")}, {"TaxIDNo", std::string("55")},
                             {"GRPNumber", std::string("A2")}});
    // Same tax number, other name. A search by tax number alone would link this patient to the
    // first doctor.
    const std::int64_t b = insert("Patient Table", {{"PhysicianName", std::string("BOB KAY")}, {"TaxIDNo", std::string("55")}});
    insert("Patient Table", {{"NameOfReferringProvider", std::string("REF DOC")},
                             {"ReferringProviderIDNo", std::string("1G*R1")}});

    runProviderSteps();

    const std::int64_t ann = libraryId("ANN LEE", "Billing");
    const std::int64_t bob = libraryId("BOB KAY", "Billing");
    ASSERT_GT(ann, 0);
    ASSERT_GT(bob, 0) << "a second doctor with the practice's tax number has a row of their own";
    EXPECT_EQ(patientNumber("BillingProviderFID", a), ann);
    EXPECT_EQ(patientNumber("BillingProviderFID", b), bob);
    // The secondary pairs are empty, because in this layout the group numbers went to the
    // identifier table instead.
    EXPECT_EQ(library().at("ANN LEE#Billing"), "EntityType=1;LastName=LEE;FirstName=ANN;PrimaryCodeType=34;PrimaryIDCode=55");
    EXPECT_EQ(textOf("SELECT \"PhyNPI\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?", ann), "1234567893");

    // Read in the order the rows were made, so the expected list also fixes that order: the two
    // identifiers taken from the patients come first, then the referring provider's library pair,
    // copied for payer 0. The doctor without a group number has no identifier row.
    std::vector<std::string> ids;
    qv::Statement rows = db.prepare(
        "SELECT \"PhyRecFID\", \"PhyIDPayerFID\", \"PhyIDCodeType\", \"PhyIDNumber\" FROM \"Physician ID Table\" "
        "ORDER BY \"PhyIDRecID\"");
    while (rows.step())
        ids.push_back(std::to_string(rows.getInt64(0)) + "|" + std::to_string(rows.getInt64(1)) + "|" + rows.getText(2) +
                      "|" + rows.getText(3));
    const std::string annText = std::to_string(ann);
    const std::int64_t referring = libraryId("REF DOC", "Referring");
    EXPECT_EQ(ids, (std::vector<std::string>{annText + "|3|1B|A1", annText + "|0|G2|A2",
                                             std::to_string(referring) + "|0|1G|R1"}));
    // With the flag still raised, the next run would read the patient columns as unmigrated text
    // again.
    EXPECT_FALSE(run.flag(RunFlag::bMigrateProviderText));
}

// A patient group names its billing and rendering provider as text too. Group 0 names a doctor
// already known from a patient and is linked; group 1 names two people unknown so far, who are
// added to the library.
TEST_F(ProviderAndQueryMigration, PatientGroupsPointToKnownProvidersAndAddTheOthers) {
    insert("Patient Table", {{"PhysicianName", std::string("ANN LEE")}, {"TaxIDNo", std::string("55")}});
    insert("Contract Table", {{"ContractID", std::int64_t{0}}, {"Box33Name", std::string("ANN LEE")},
                              {"Box31Signed", std::string("ANN LEE")}});
    insert("Contract Table", {{"ContractID", std::int64_t{1}}, {"Box33Name", std::string("Carl D. Weiss")},
                              {"Box33Address", std::string("4 OAK AVE")}, {"Box33City", std::string("Austin, TX 73301")},
                              {"Box33Pin", std::string("1B*PIN9")}, {"EIN", std::string("741")},
                              {"Box31Signed", std::string("DORA FOX")}});
    // The groups exist by now, so both get Null in the new columns; inserting them afterwards
    // would not match the state the steps expect.
    addContractProviderColumns();

    runProviderSteps();

    const std::int64_t ann = libraryId("ANN LEE", "Billing");
    EXPECT_EQ(numberOf("SELECT \"DfltBillingPhyFID\" FROM \"Contract Table\" WHERE \"ContractID\" = 0"), ann);
    // The rendering link of group 0 points to the same row as its billing link, a row of type
    // Billing. A known name is enough here, whatever its type.
    EXPECT_EQ(numberOf("SELECT \"DfltRenderingPhyFID\" FROM \"Contract Table\" WHERE \"ContractID\" = 0"), ann);
    // Providers that only now entered the library leave the group at 0.
    EXPECT_EQ(numberOf("SELECT \"DfltBillingPhyFID\" FROM \"Contract Table\" WHERE \"ContractID\" = 1"), 0);
    EXPECT_EQ(numberOf("SELECT \"DfltRenderingPhyFID\" FROM \"Contract Table\" WHERE \"ContractID\" = 1"), 0);
    // The box fields follow the same rules as patient text: EIN gives the primary type 24,
    // "1B*PIN9" is split at the star, and the city line is split into city, state and zip. The
    // signature of box 31 gives the rendering provider checked next.
    EXPECT_EQ(library().at("CARL D. WEISS#Billing"),
              "EntityType=1;LastName=WEISS;FirstName=CARL;MiddleName=D;PrimaryCodeType=24;PrimaryIDCode=741;"
              "SecondaryCodeType1=1B;SecondaryIDCode1=PIN9;City=Austin;State=TX;Zip=73301");
    EXPECT_EQ(library().at("DORA FOX#Rendering"), "EntityType=1;LastName=FOX;FirstName=DORA");
    EXPECT_FALSE(run.flag(RunFlag::bContractProvidersAdded));

    // By now the library holds both providers of group 1, yet a second pass must leave the group
    // at 0. The flag is down, so the groups are not searched again, and a 0 the user may have
    // meant stays.
    const auto before = snapshot();
    runProviderSteps();
    EXPECT_EQ(snapshot(), before);
}

// Step 46 takes the rendering provider from the signature text, links the patient to it and passes
// the link on to the patient's claims where they have none.
TEST_F(ProviderAndQueryMigration, RenderingProvidersComeFromTheSignatureAndReachTheClaims) {
    const std::int64_t a = insert("Patient Table", {{"SigOfPhysician", std::string("EVE ADAMS")}});
    const std::int64_t none = insert("Patient Table", {{"PatientLastName", std::string("X")}});
    const std::int64_t open = insert("Claim Form Table", {{"PatientID", a}});
    // A claim with a provider of its own must keep it. The number 42 has no library row, which
    // shows that the step tests the claim's value against 0 and does not look the provider up.
    const std::int64_t chosen = insert("Claim Form Table", {{"PatientID", a}, {"RenderingPhyFID", std::int64_t{42}}});
    const std::int64_t noRendering = insert("Claim Form Table", {{"PatientID", none}});

    runProviderSteps();

    const std::int64_t eve = libraryId("EVE ADAMS", "Rendering");
    ASSERT_GT(eve, 0);
    EXPECT_EQ(patientNumber("RenderingProviderFID", a), eve);
    EXPECT_EQ(patientNumber("RenderingProviderFID", none), 0);
    EXPECT_EQ(numberOf("SELECT \"RenderingPhyFID\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?", open), eve);
    EXPECT_EQ(numberOf("SELECT \"RenderingPhyFID\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?", chosen), 42);
    EXPECT_EQ(numberOf("SELECT \"RenderingPhyFID\" FROM \"Claim Form Table\" WHERE \"ClaimID\" = ?", noRendering), 0);
    EXPECT_EQ(textOf("SELECT \"PhyEntityType\" FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?", eve), "1");
}

// Identifier rows are not made by step 43, so a run that ends after it leaves a filled library
// beside an empty identifier table. The next run must notice that and not take the existing
// library as proof that the work is done.
TEST_F(ProviderAndQueryMigration, IdentifierRowsAreStillMadeAfterARunThatStoppedBeforeThem) {
    insert("Patient Table", {{"NameOfReferringProvider", std::string("REF DOC")},
                             {"ReferringProviderIDNo", std::string("1G*R1")}});
    for (int number : {40, 41, 42, 43}) runStep(number);
    EXPECT_EQ(count("Physician ID Table"), 0);

    // The next run finds the library and the ID table there and goes on from step 44.
    runProviderSteps();
    // Steps 40 to 43 ran a second time here as well, so the count of exactly 1 shows that the
    // library row was not added twice with its pair.
    EXPECT_EQ(count("Physician ID Table", "\"PhyIDCodeType\" = '1G' AND \"PhyIDNumber\" = 'R1'"), 1);
    runProviderSteps();
    // A third pass finds the identifier in place and must not copy it again.
    EXPECT_EQ(count("Physician ID Table"), 1);
}

// A step does its whole work in one transaction, so an error half-way must leave the database as
// if the step had not begun. The next run can then do the migration from the start.
TEST_F(ProviderAndQueryMigration, AFailedStepLeavesItsMigrationToTheNextRun) {
    insert("Patient Table", {{"NameOfReferringProvider", std::string("REF DOC")}});
    // Each of these steps is committed by itself, so the failure of step 43 below cannot take back
    // the tables they made.
    for (int number : {40, 41, 42}) runStep(number);
    // A library name of the wrong kind makes the step's own insert fail half-way.
    db.execute("CREATE TRIGGER \"refuse\" BEFORE INSERT ON \"Physician Library Table\" "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(runStep(43), qv::DbError);
    // The link column is added in the same transaction as the library rows, so the rollback
    // removes it too. If it stayed, the patient would have a link column without a provider behind
    // it.
    EXPECT_FALSE(schema.fieldExists("Patient Table", "ReferringProviderFID"));
    db.execute("DROP TRIGGER \"refuse\"");

    runStep(43);
    EXPECT_EQ(count("Physician Library Table"), 1);
    EXPECT_EQ(*numberOf("SELECT \"ReferringProviderFID\" FROM \"Patient Table\""), libraryId("REF DOC", "Referring"));
}

// ---------------------------------------------------------------------------------------
// Saved queries over a database brought up by every step

// Each test starts from a copy of one database brought up by every step.
class ProviderAndQueryViews : public ProviderAndQueryUpgradeTest {
protected:
    // The copy must be in place before the base SetUp opens the path; in the other order the test
    // would open a new database without the tables and queries. Copying also spares each test from
    // running all the steps.
    void SetUp() override {
        qv::test::copyInstalledDatabase(folder.file("billing.db"));
        ProviderAndQueryUpgradeTest::SetUp();
    }

    // The default name contains both kinds of quotation mark, so queries that join name parts are
    // tried with them in every test that keeps it. Values in extra replace the defaults, as Active
    // = 0 does for an inactive patient.
    std::int64_t addPatient(const Row& extra = {}) {
        return insert("Patient Table", merged({{"PatientLastName", std::string("O'Brien")},
                                               {"PatientFirstName", std::string("Ann \"Jr\"")}, {"PatientMI", std::string("Q")},
                                               {"Active", std::int64_t{1}}, {"ContractID", std::int64_t{0}}},
                                              extra));
    }
    // "Not Paid" is the default because the aging and unpaid queries select by this text. A test
    // that needs a settled claim passes or sets "Paid".
    std::int64_t addClaim(std::int64_t patient, const Row& extra = {}) {
        return insert("Claim Form Table",
                      merged({{"PatientID", patient}, {"ContractID", std::int64_t{0}}, {"Paid", std::string("Not Paid")}}, extra));
    }
    // Amounts such as Charges are inserted as whole numbers of ten-thousandths, the raw form of
    // Currency: 500000 is 50.0000. The default date 2024-03-05 also appears in expected rows
    // further down, so changing it here breaks those tests.
    std::int64_t addLine(std::int64_t patient, std::int64_t claim, const Row& extra = {}) {
        return insert("Billing Item Table", merged({{"PatientID", patient}, {"ClaimID", claim},
                                                    {"FromDate", std::string("2024-03-05")}, {"CPT", std::string("99213")},
                                                    {"ProductCode", std::string("99213")}},
                                                   extra));
    }
    // Class and amount have no defaults, so extra has no default either and the caller must say
    // what kind of payment it is.
    std::int64_t addPayment(std::int64_t patient, std::int64_t claim, std::int64_t line, const Row& extra) {
        return insert("Billing Item Payments Table",
                      merged({{"PatientFID", patient}, {"ClaimFID", claim}, {"BillingItemFID", line}}, extra));
    }

    std::vector<std::string> viewColumns(const std::string& view) {
        std::vector<std::string> names;
        for (const qv::ColumnInfo& info : db.columns(view)) names.push_back(info.name);
        return names;
    }
};

// These are the names of the saved queries, which are not the same as the step names: the step is
// "Add Aging Amounts Query", the query "Aging Amounts". A new query has to be added here to be
// covered by the test below.
const char* const kAllQueries[] = {
    "Physician ID Numbers", "Billing Items Summary", "Claim Archives w/Date", "Billing Item Code Description",
    "Procedure Code Descriptions", "All Data", "All Data Including Archived Claims", "All Payments", "Total Payments",
    "All References", "Adjustment Codes", "Statement Query", "Unpaid Service Line Data", "Physician Library Usage",
    "QB Transfer", "QB Payment Transactions", "QB Transfer Charge Transactions", "QB Transfer Payment Transactions",
    "QB Transfer All Transactions", "Aging Amounts", "Authorization Units", "Authorization List", "Physician Payer IDs",
    "Physician UPINs", "CMN Description Query", "Services Not Authorized", "Payer Usage"};

TEST_F(ProviderAndQueryViews, EveryQueryExistsAndRunsAndTheRelationsAreMade) {
    const std::int64_t patient = addPatient();
    const std::int64_t claim = addClaim(patient);
    // One patient, claim and line give the queries something to work on. On empty tables many
    // expressions in them would not be evaluated at all.
    addLine(patient, claim, {{"PrintLineItem", std::string("-1")}, {"Charges", std::int64_t{500000}}});
    for (const char* query : kAllQueries) {
        EXPECT_TRUE(schema.queryExists(query)) << query;
        // errorCode() yields 0 when nothing was thrown. Stepping through all rows matters, because
        // an error in a computed column may show only when its row is produced, not when the
        // statement is prepared.
        EXPECT_EQ(qvtest::errorCode([&] {
                      qv::Statement rows = db.prepare("SELECT * FROM " + q(query));
                      while (rows.step()) {
                      }
                  }),
                  0)
            << query;
    }
    EXPECT_TRUE(schema.relationExists("Patient TableClaim Form Table"));
    EXPECT_TRUE(schema.relationExists("Claim Form TableBilling Item Table"));
    EXPECT_FALSE(run.flag(RunFlag::bPrimaryKeyCreated));
}

// Runs all the steps again over a finished database with data in it. Rows, columns, indexes and
// views must come out the same, because steps may be repeated on a user's database.
TEST_F(ProviderAndQueryViews, ASecondRunChangesNothing) {
    const std::int64_t patient = addPatient();
    // A claim without its first service date would get it: that statement runs on every pass.
    addLine(patient, addClaim(patient, {{"dtmFirstClaimDate", std::string("2024-03-05")}}));
    const auto before = snapshot();
    upgradeAll();
    const auto after = snapshot();
    // Compares line by line rather than whole lists, so a failure names the first difference
    // instead of printing two complete databases. Running to the longer length also reports lines
    // found only in one of them, shown against "(none)".
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const std::string was = i < before.size() ? before[i] : "(none)";
        const std::string is = i < after.size() ? after[i] : "(none)";
        if (was != is) ADD_FAILURE() << "first difference at " << i << ":\n  was " << was << "\n  is  " << is;
        if (was != is) break;
    }
}

// Three kinds of change before the steps are repeated: a query replaced by other SQL, the aging
// query replaced by the user's own, and a query deleted. The first and the last are put right
// again, while the aging query is left as found.
TEST_F(ProviderAndQueryViews, ChangedQueriesAreRestoredButAUsersAgingQueryIsKept) {
    schema.saveQuery("Statement Query", "SELECT 1 AS \"Changed\"");
    schema.saveQuery("Aging Amounts", "SELECT 2 AS \"Mine\"");
    db.execute("DROP VIEW \"Procedure Code Descriptions\"");
    upgradeAll();
    // The order of the columns is part of the check, so a query restored with the same columns in
    // another order fails too.
    EXPECT_EQ(viewColumns("Statement Query"),
              (std::vector<std::string>{"BillingItemID", "ClaimID", "PatientID", "ItemDate", "Code", "Ref1", "Ref2",
                                        "Amount", "Category", "SubCategory", "Description", "PaymentNote"}));
    EXPECT_EQ(viewColumns("Aging Amounts"), std::vector<std::string>{"Mine"});
    EXPECT_TRUE(schema.queryExists("Procedure Code Descriptions"));
    // Counting makes the query run, which shows that it still works after the queries around it
    // were changed and saved anew; there are no claims, so 0 is right.
    EXPECT_EQ(count("Unpaid Service Line Data"), 0);
}

// The query has two modes, chosen by the patient's Summarize value: one row for each printed line,
// or one row for the whole claim. Both are checked with amounts that need the fourth decimal.
TEST_F(ProviderAndQueryViews, BillingItemsSummaryAddsUpLinesToTheTenThousandth) {
    const std::int64_t single = addPatient();
    const std::int64_t summarized = addPatient({{"Summarize", std::int64_t{1}}});
    const std::int64_t claim = addClaim(single);
    // Amounts are raw: 123457 is 12.3457 and 10001 is 1.0001. With 1.5 days both products have a
    // fifth decimal, so the test sees how the query rounds.
    const std::int64_t lineA = addLine(single, claim, {{"Charges", std::int64_t{123457}}, {"fDays", 1.5},
                                                      {"AmountPaid", std::int64_t{10001}}, {"CurrencyCol2", std::int64_t{7}},
                                                      {"ToDate", std::string("2024-03-09")}});
    // PrintLineItem "0" keeps this line out of the result. If it came in, the claim would give a
    // second row.
    addLine(single, claim, {{"PrintLineItem", std::string("0")}, {"Charges", std::int64_t{999}}});
    const std::int64_t claim2 = addClaim(summarized);
    // The two lines of the summarized claim become one row: 2.0 + 1.0 = 3.0 days, and 10.0000 x 2
    // + 10.0000 x 1 = 30.0000 for the charges by unit.
    const std::int64_t first = addLine(summarized, claim2, {{"Charges", std::int64_t{100000}}, {"fDays", 2.0},
                                                           {"FromDate", std::string("2024-03-01")}});
    addLine(summarized, claim2, {{"Charges", std::int64_t{100000}}, {"fDays", 1.0}, {"FromDate", std::string("2024-03-07")}});

    qv::Statement rows = db.prepare(
        "SELECT \"result\", \"Days\", \"Charges\", \"UnitCharges\", \"AmountPaid\", \"UnitAmountPaid\", \"FromDate\", "
        "\"ToDate\", \"BillingItemID\", \"InsPay\" FROM \"Billing Items Summary\" WHERE \"ClaimID\" = ?1");
    rows.bind(1, claim);
    ASSERT_TRUE(rows.step());
    // For a single line "result" is the line's own number; for a summarized claim it is 0, as
    // checked below, while BillingItemID then comes from the first line.
    EXPECT_EQ(rows.getInt64(0), lineA);
    EXPECT_DOUBLE_EQ(rows.getDouble(1), 1.5);
    EXPECT_EQ(rows.getCurrency(2), Currency::fromRaw(123457));
    EXPECT_EQ(rows.getCurrency(3), Currency::fromRaw(185186));   // 12.3457 x 1.5 = 18.51855, kept to 18.5186
    EXPECT_EQ(rows.getCurrency(4), Currency::fromRaw(10001));
    EXPECT_EQ(rows.getCurrency(5), Currency::fromRaw(15002));    // 1.0001 x 1.5 = 1.50015 -> 1.5002
    EXPECT_EQ(rows.getText(6), "2024-03-05");
    EXPECT_EQ(rows.getText(7), "2024-03-09");
    EXPECT_EQ(rows.getInt64(8), lineA);
    EXPECT_EQ(rows.getCurrency(9), Currency::fromRaw(7));
    EXPECT_FALSE(rows.step()) << "a line not to be printed is left out";

    // The same statement is used again with another claim, after its rows have been read to the
    // end.
    rows.bind(1, claim2);
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.getInt64(0), 0);
    EXPECT_DOUBLE_EQ(rows.getDouble(1), 3.0);
    EXPECT_EQ(rows.getCurrency(3), Currency::fromRaw(300000));
    // The summary takes the earlier of the two start dates, 2024-03-01 and not 2024-03-07.
    EXPECT_EQ(rows.getText(6), "2024-03-01");
    EXPECT_EQ(rows.getInt64(8), first);
    EXPECT_FALSE(rows.step());
}

// The claim list takes the billing provider and payer through the patient and the facility from
// the claim. The provider has two identifiers for the same payer, which must not turn one claim
// into two rows.
TEST_F(ProviderAndQueryViews, ClaimArchivesShowTheProvidersOfThePatient) {
    const std::int64_t payer = insert("Payer Table", {{"PayerName", std::string("ACME")}});
    const std::int64_t billing = insert("Physician Library Table", {{"PhyName", std::string("DR ONE")},
                                                                    {"PhyNPI", std::string("1112223333")}});
    const std::int64_t facility = insert("Physician Library Table", {{"PhyName", std::string("CLINIC")}});
    // Entered first, so its number and type are the ones shown. The second identifier has the same
    // provider and payer and differs in type and number.
    insert("Physician ID Table", {{"PhyRecFID", billing}, {"PhyIDPayerFID", payer}, {"PhyIDCodeType", std::string("1B")},
                                  {"PhyIDNumber", std::string("FIRST")}});
    insert("Physician ID Table", {{"PhyRecFID", billing}, {"PhyIDPayerFID", payer}, {"PhyIDCodeType", std::string("G2")},
                                  {"PhyIDNumber", std::string("SECOND")}});
    const std::int64_t patient = addPatient({{"BillingProviderFID", billing}, {"PrimaryPayerFKey", payer}});
    const std::int64_t claim = addClaim(patient, {{"FacilityClaimFID", facility}, {"BalanceDue", std::int64_t{250000}}});

    qv::Statement row = db.prepare(
        "SELECT \"FullName\", \"FacilityName\", \"Insurance\", \"ProviderCode\", \"ProviderCodeQual\", \"BillingProvider\", "
        "\"BillingNPI\", \"BalanceDue\", \"OtherInsurance\" FROM \"Claim Archives w/Date\" WHERE \"ClaimID\" = ?1");
    row.bind(1, claim);
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.getText(0), "O'Brien, Ann \"Jr\" Q");
    EXPECT_EQ(row.getText(1), "CLINIC");
    EXPECT_EQ(row.getText(2), "ACME");
    EXPECT_EQ(row.getText(3), "FIRST");
    EXPECT_EQ(row.getText(4), "1B");
    EXPECT_EQ(row.getText(5), "DR ONE");
    EXPECT_EQ(row.getText(6), "1112223333");
    EXPECT_EQ(row.getCurrency(7), Currency::fromRaw(250000));
    // The patient has no second payer, so the name is Null. The claim is listed all the same.
    EXPECT_TRUE(row.isNull(8));
    // A plain join to the identifier table would give a second row here, one for each of the two
    // identifiers.
    EXPECT_FALSE(row.step());
    EXPECT_EQ(viewColumns("Claim Archives w/Date").size(), 37u);
}

// The claim lists show each patient's name whole: nothing is left of a part that is not there.
TEST_F(ProviderAndQueryViews, ClaimArchivesShowANameWithoutAMissingPart) {
    // The parts named here replace the defaults of addPatient(), and the others stay: the second
    // patient keeps the last name, the third keeps the initial Q. The comma must go when either
    // the last or the first name is Null, and the space when the initial is.
    const std::pair<Row, const char*> patients[] = {
        {{{"PatientLastName", std::string("Holloway")}, {"PatientFirstName", nullptr}, {"PatientMI", nullptr}}, "Holloway"},
        {{{"PatientFirstName", std::string("Ann")}, {"PatientMI", nullptr}}, "O'Brien, Ann"},
        {{{"PatientLastName", nullptr}, {"PatientFirstName", std::string("Ann")}}, "Ann Q"}};
    for (const auto& [parts, shown] : patients) {
        const std::int64_t claim = addClaim(addPatient(parts));
        qv::Statement row = db.prepare("SELECT \"FullName\" FROM \"Claim Archives w/Date\" WHERE \"ClaimID\" = ?1");
        row.bind(1, claim);
        ASSERT_TRUE(row.step());
        EXPECT_EQ(row.getText(0), shown);
    }
}

// The query joins claims, lines and patients, which share column names. A shared name appears with
// its table in front, as "Claim Form Table.ClaimID", while a name found in one table stays as it
// is.
TEST_F(ProviderAndQueryViews, AllDataNamesRepeatedColumnsByTheirTable) {
    const std::int64_t patient = addPatient();
    const std::int64_t claim = addClaim(patient);
    addLine(patient, claim);
    // An archived claim with a line of its own, to tell the two queries apart: the first must
    // leave it out and the second must include it, which gives the counts 1 and 2.
    const std::int64_t archived = addClaim(patient, {{"bArchived", std::int64_t{1}}});
    addLine(patient, archived);
    insert("Procedure Code Library", {{"ProcCode", std::string("99213")}, {"ProcProductCode", std::string("99213")},
                                      {"ProcDescription", std::string("OFFICE VISIT")}});

    const auto names = viewColumns("All Data");
    const auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    for (const char* name : {"Claim Form Table.ClaimID", "Billing Item Table.ClaimID", "Claim Form Table.PatientID",
                             "Billing Item Table.PatientID", "Patient Table.PatientID", "Claim Form Table.ContractID",
                             "Patient Table.ContractID", "Claim Form Table.AmountPaid", "Billing Item Table.AmountPaid",
                             "FromDate", "CPT", "ResponsibleParty", "CodeDescription", "PhysicianAddress2", "FacilityFID",
                             "SigOfPhysician", "CoPayPercent", "Active"})
        EXPECT_TRUE(has(name)) << name;
    // The bare name must not exist beside the prefixed ones, as a reader could not tell which
    // table it came from.
    EXPECT_FALSE(has("ClaimID"));
    EXPECT_EQ(count("All Data"), 1);
    EXPECT_EQ(count("All Data Including Archived Claims"), 2);
    EXPECT_EQ(textOf("SELECT \"CodeDescription\" FROM \"All Data\" WHERE \"Claim Form Table.ClaimID\" = ?", claim),
              "OFFICE VISIT");
}

// A code can be in the library several times. The description must come from the claim's group,
// and within the group from the row entered first.
TEST_F(ProviderAndQueryViews, LineDescriptionsComeFromTheClaimsOwnPatientGroup) {
    // This row fits the line best by code and product code and was entered first, but it belongs
    // to group 7 while the claim is in group 0. The two rows after it fit by procedure code alone,
    // and the earlier of them must win.
    insert("Procedure Code Library", {{"ProcCode", std::string("99213")}, {"ProcProductCode", std::string("99213")},
                                      {"ProcContractID", std::int64_t{7}}, {"ProcDescription", std::string("OTHER GROUP")}});
    insert("Procedure Code Library", {{"ProcCode", std::string("99213")}, {"ProcProductCode", std::string("X")},
                                      {"ProcDescription", std::string("FIRST OF GROUP 0")}});
    insert("Procedure Code Library", {{"ProcCode", std::string("99213")}, {"ProcProductCode", std::string("Y")},
                                      {"ProcDescription", std::string("SECOND OF GROUP 0")}});
    const std::int64_t patient = addPatient();
    const std::int64_t line = addLine(patient, addClaim(patient), {{"CPT", std::string("99213")}});
    // No library row has this code, so the line gets no description.
    const std::int64_t unknown = addLine(patient, addClaim(patient), {{"CPT", std::string("00000")}});
    const std::string sql = "SELECT \"LibDescription\" FROM \"Billing Item Code Description\" WHERE \"BillingItemID\" = ?";
    EXPECT_EQ(textOf(sql, line), "FIRST OF GROUP 0");
    EXPECT_EQ(textOf(sql, unknown), std::nullopt);
}

// The statement lists charges as positive and payments as negative amounts in one result, and it
// fills date and description from elsewhere where a payment has none. The test then follows the
// same data into the unpaid and total queries.
TEST_F(ProviderAndQueryViews, StatementQueryListsChargesAndPaymentsWithDescriptions) {
    // The payment below writes this code as "co45". The description must still be found, so letter
    // case does not count in the match.
    insert("Code Libraries", {{"LibField", std::string("Adjustment Codes")}, {"LibCode", std::string("CO45")},
                              {"LibDescription", std::string("Contractual")}});
    insert("Procedure Code Library", {{"ProcCode", std::string("99213")}, {"ProcProductCode", std::string("99213")},
                                      {"ProcDescription", std::string("OFFICE VISIT")}});
    const std::int64_t patient = addPatient();
    const std::int64_t claim = addClaim(patient);
    const std::int64_t line = addLine(patient, claim, {{"Charges", std::int64_t{800000}}});
    // Without a payment code the Code column is Null, which prints as "-", and the description
    // falls back to the payment class. The raw amount 500001 appears as -50.0001, so the last
    // decimal must survive the change of sign.
    addPayment(patient, claim, line, {{"PaymentClass", std::string("Insurance Pmt")}, {"PaymentAmount", std::int64_t{500001}},
                                      {"PaymentDate", std::string("2024-04-01")}, {"PaymentRef1", std::string("CHK1")}});
    // This payment has no date, so the statement shows the service date of its line, 2024-03-05.
    addPayment(patient, claim, line, {{"PaymentClass", std::string("Contract Adj")}, {"PaymentAmount", std::int64_t{100000}},
                                      {"PaymentCode1", std::string("co45")}, {"PaymentRef1", std::string("CHK2")}});

    std::vector<std::string> rows;
    // Ordering by amount makes the sequence certain: -50.0001, then -10.0000, then the charge of
    // 80.0000.
    qv::Statement statement = db.prepare(
        "SELECT \"ItemDate\", \"Code\", \"Amount\", \"Category\", \"SubCategory\", \"Description\" FROM \"Statement Query\" "
        "WHERE \"ClaimID\" = ?1 ORDER BY \"Amount\"");
    statement.bind(1, claim);
    while (statement.step())
        rows.push_back(statement.getText(0) + "|" + statement.getOptionalText(1).value_or("-") + "|" +
                       statement.getCurrency(2).toText() + "|" + statement.getText(3) + "|" + statement.getText(4) + "|" +
                       statement.getText(5));
    EXPECT_EQ(rows, (std::vector<std::string>{"2024-04-01|-|-50.0001|Payment|Insurance Pmt|Insurance Pmt",
                                              "2024-03-05|co45|-10.0000|Contract Adj|Contract Adj|Contractual",
                                              "2024-03-05|99213|80.0000|Charge|Charge|OFFICE VISIT"}));
    // All three rows count as unpaid as long as the claim says "Not Paid". Changing that text
    // alone empties the query, although the amounts stay the same, so the text decides and not the
    // balance.
    EXPECT_EQ(count("Unpaid Service Line Data"), 3);
    db.prepare("UPDATE \"Claim Form Table\" SET \"Paid\" = 'Paid' WHERE \"ClaimID\" = ?1").bind(1, claim).exec();
    EXPECT_EQ(count("Unpaid Service Line Data"), 0);

    // The last payment of a class gives its code and references.
    addPayment(patient, claim, line, {{"PaymentClass", std::string("Contract Adj")}, {"PaymentAmount", std::int64_t{5}},
                                      {"PaymentCode1", std::string("CO2")}, {"PaymentRef1", std::string("CHK3")}});
    qv::Statement total = db.prepare(
        "SELECT \"SumOfPaymentAmount\", \"LastOfPaymentCode1\", \"LastOfPaymentRef1\" FROM \"Total Payments\" "
        "WHERE \"PaymentClass\" = 'Contract Adj'");
    ASSERT_TRUE(total.step());
    // Both payments of the class are added: 100000 + 5 = 100005. The code and the reference come
    // from the payment entered last and not from the larger one.
    EXPECT_EQ(total.getCurrency(0), Currency::fromRaw(100005));
    EXPECT_EQ(total.getText(1), "CO2");
    EXPECT_EQ(total.getText(2), "CHK3");
}

// The claims sit on both sides of each limit: 30 and 31 days, 60 and 61, 90 and 91. A limit moved
// by one day would shift an amount into the next column.
TEST_F(ProviderAndQueryViews, AgingAmountsSortsOpenClaimsByDaysSinceBilling) {
    const qv::DateValue today = qv::DateValue::today();   // the aging query counts from the machine's date
    const auto daysAgo = [&](int days) { return today.addDays(-days).toIsoDate(); };
    const std::int64_t patient = addPatient();
    const std::int64_t other = addPatient();
    // With 1.0000 paid on each claim, the open amount is the charge less 10000 raw, so a charge of
    // 20000 leaves 1.0000. The amounts differ from claim to claim, which helps to find the claim
    // that landed in the wrong column.
    const auto claim = [&](std::int64_t who, const Row& dates, std::int64_t charge) {
        Row row = dates;
        row.push_back({"TotalCharge", charge});
        row.push_back({"AmountPaid", std::int64_t{10000}});
        addClaim(who, row);
    };
    claim(patient, {{"dtmBillDate", daysAgo(0)}}, 20000);                                   // 1.0000 current
    claim(patient, {{"dtmBillDate", daysAgo(30)}}, 30000);                                  // 2.0000 current
    // A bill date in the future gives a negative number of days and must count as current.
    claim(patient, {{"dtmBillDate", today.addDays(5).toIsoDate()}}, 40000);                // 3.0000 current
    claim(patient, {{"dtmBillDate", daysAgo(31)}}, 50000);                                  // 4.0000
    // A claim without a bill date is aged from the day it was printed. The value has a time after
    // the date, which must not disturb the count of 60 days.
    claim(patient, {{"dtmPrinted", daysAgo(60) + " 10:00:00"}}, 60000);                     // 5.0000
    claim(patient, {{"dtmExported", daysAgo(61)}}, 70000);                                  // 6.0000
    // When both dates are there the bill date counts: this claim is 90 days old although it was
    // printed yesterday.
    claim(patient, {{"dtmBillDate", daysAgo(90)}, {"dtmPrinted", daysAgo(1)}}, 80000);      // 7.0000
    claim(patient, {{"dtmBillDate", daysAgo(91)}}, 90000);                                  // 8.0000
    claim(patient, {{"dtmBillDate", daysAgo(400)}}, 100000);                                // 9.0000
    claim(patient, {}, 110000);                                                              // never billed: current
    // The second patient has a paid claim and no other, so there must be no row for that patient
    // at all, not a row of zeros.
    addClaim(other, {{"TotalCharge", std::int64_t{50000}}, {"AmountPaid", std::int64_t{0}}, {"Paid", std::string("Paid")},
                     {"dtmBillDate", daysAgo(200)}});

    qv::Statement rows = db.prepare(
        "SELECT \"PatientID\", \"Current\", \"31To60Days\", \"61To90Days\", \"Over90Days\" FROM \"Aging Amounts\"");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.getInt64(0), patient);
    // The four current claims: 1.0000 billed today, 2.0000 at 30 days, 3.0000 billed ahead and
    // 10.0000 not billed, 16.0000 together.
    EXPECT_EQ(rows.getCurrency(1), Currency::fromRaw(10000 + 20000 + 30000 + 100000));
    EXPECT_EQ(rows.getCurrency(2), Currency::fromRaw(40000 + 50000));
    EXPECT_EQ(rows.getCurrency(3), Currency::fromRaw(60000 + 70000));
    EXPECT_EQ(rows.getCurrency(4), Currency::fromRaw(80000 + 90000));
    EXPECT_FALSE(rows.step()) << "a paid claim is not outstanding";
}

// Charges and payments are joined into one list for the transfer, with payments as negative
// amounts. Invoice number and class come from the claim and the patient, so a payment carries the
// same ones as its charge.
TEST_F(ProviderAndQueryViews, QuickBooksTransactionsJoinChargesAndPaymentsOfActivePatients) {
    const std::int64_t patient = addPatient({{"QBClass", std::string("Class A")}});
    const std::int64_t inactive = addPatient({{"Active", std::int64_t{0}}});
    const std::int64_t claim = addClaim(patient, {{"TotalCharge", std::int64_t{800000}},
                                                  {"dtmFirstClaimDate", std::string("2024-03-05")},
                                                  {"ClaimQBInvoiceNumber", std::string("INV-1")}});
    const std::int64_t line = addLine(patient, claim, {{"Charges", std::int64_t{800000}}});
    const std::int64_t payment = addPayment(patient, claim, line, {{"PaymentClass", std::string("Patient Pmt")},
                                                                   {"PaymentAmount", std::int64_t{250000}}});
    // A claim of the inactive patient that must not appear in the list or in the count of 1 below.
    addLine(inactive, addClaim(inactive, {{"TotalCharge", std::int64_t{1}}}));

    std::vector<std::string> rows;
    qv::Statement statement = db.prepare(
        "SELECT \"Trans Type\", \"Amount\", \"QB Inv #\", \"Class\", \"PaymentTableID\" FROM \"QB Transfer All Transactions\" "
        "ORDER BY \"Amount\"");
    while (statement.step())
        rows.push_back(statement.getText(0) + "|" + statement.getCurrency(1).toText() + "|" + statement.getText(2) + "|" +
                       statement.getText(3) + "|" + cellText(statement, 4));
    // The payment row carries the number of its payment record. A charge has none and shows an
    // empty text there, which cellText() writes as "t" and not as "NULL".
    EXPECT_EQ(rows, (std::vector<std::string>{"Patient Pmt|-25.0000|INV-1|Class A|i" + std::to_string(payment),
                                              "Claim Charges|80.0000|INV-1|Class A|t"}));
    EXPECT_EQ(count("QB Transfer"), 1);
    EXPECT_EQ(textOf("SELECT \"Name\" FROM \"QB Transfer\" WHERE \"ClaimID\" = ?", claim), "O'Brien, Ann \"Jr\" Q");
}

// An authorization covers procedure codes by pattern and a range of dates. The query adds up the
// units of the claim lines that fit both, and lines that fit no authorization are listed by
// another query.
TEST_F(ProviderAndQueryViews, AuthorizationsCountUnitsOfMatchingLinesInTheirDates) {
    const std::int64_t patient = addPatient({{"InsuredIDNo", std::string("INS1")}});
    const std::int64_t claim = addClaim(patient, {{"PriorAuthorizationNo", std::string("AUTH7")}});
    // Three lines to tell apart: 2 units of 97110 and 3 units of 97112 in March count, which gives
    // 5; the 9 units in May have a matching code but a date after the end.
    addLine(patient, claim, {{"fDays", 2.0}, {"FromDate", std::string("2024-03-02")}, {"CPT", std::string("97110")},
                             {"ProductCode", std::string("97110")}});
    addLine(patient, claim, {{"fDays", 3.0}, {"FromDate", std::string("2024-03-20")}, {"CPT", std::string("97112")},
                             {"ProductCode", std::string("97112")}});
    addLine(patient, claim, {{"fDays", 9.0}, {"FromDate", std::string("2024-05-01")}, {"CPT", std::string("97110")},
                             {"ProductCode", std::string("97110")}});
    // The authorization is tied to the claim by its number, AUTH7. In the patterns * stands for
    // any rest and ? for one character, so "9711*" and "9711?" both fit 97110 and 97112.
    insert("278_2000F_ServiceLevel",
           {{"278_2000C_NM109_SubscriberIdentificationCode", std::string("INS1")}, {"PatientFID", patient},
            {"278_HCR02_CertificationNumber", std::string("AUTH7")}, {"278_DTP03_DateStart", std::string("2024-03-01")},
            {"278_DTP03_DateEnd", std::string("2024-03-31")}, {"278_HI01_2_ProcedureCode", std::string("9711*")},
            {"278ProductCode", std::string("9711?")}, {"278_HI01_6_Quantity", 12.0}, {"278_HSD02_Quantity", 1.0},
            {"278_HSD01_QuantityQualifier", std::string("VS")}, {"278_HSD04_SampleSelectionModulus", 2.5},
            {"278_HSD03_UnitOfBasisForMeasurementCode", std::string("WK")}});

    qv::Statement units = db.prepare("SELECT \"AuthNumber\", \"UnitsUsed\", \"UnitsAllowed\", \"MinFromDate\", "
                                     "\"MaxFromDate\" FROM \"Authorization Units\"");
    ASSERT_TRUE(units.step());
    EXPECT_EQ(units.getText(0), "AUTH7");
    EXPECT_DOUBLE_EQ(units.getDouble(1), 5.0);
    EXPECT_DOUBLE_EQ(units.getDouble(2), 12.0);
    // The smallest and largest dates come from the lines that were counted, not from the
    // authorization, which runs from 2024-03-01 to 2024-03-31.
    EXPECT_EQ(units.getText(3), "2024-03-02");
    EXPECT_EQ(units.getText(4), "2024-03-20");
    EXPECT_FALSE(units.step());

    qv::Statement list = db.prepare("SELECT \"Units Used\", \"Billing Units\", \"Per\" FROM \"Authorization List\"");
    ASSERT_TRUE(list.step());
    EXPECT_DOUBLE_EQ(list.getDouble(0), 5.0);
    // Quantity and unit are joined into one text. A whole number is shown without decimals, so 1.0
    // gives "1 VS", while 2.5 keeps its fraction.
    EXPECT_EQ(list.getText(1), "1 VS");
    EXPECT_EQ(list.getText(2), "2.5 WK");
    EXPECT_EQ(count("Services Not Authorized"), 1) << "the line of May lies outside the authorization";
}

TEST_F(ProviderAndQueryViews, PayerUsageListsEachPatientOncePerPayerColumn) {
    const std::int64_t acme = insert("Payer Table", {{"PayerName", std::string("ACME")}});
    const std::int64_t zeta = insert("Payer Table", {{"PayerName", std::string("ZETA")}});
    // The same payer stands in both columns of this patient, so it must be listed twice, once for
    // each use. The InsuredIDNo column then shows P-1 for the primary use and S-1, from
    // OtherInsuredIDNo, for the secondary one.
    addPatient({{"PatientLastName", std::string("BOTH")}, {"PrimaryPayerFKey", acme}, {"SecondaryPayerFKey", acme},
                {"InsuredIDNo", std::string("P-1")}, {"OtherInsuredIDNo", std::string("S-1")}});
    // A payer number of 0 means no payer, so this patient is listed for the secondary use only.
    // The patient after it has no payer and must not appear.
    addPatient({{"PatientLastName", std::string("SECOND")}, {"PrimaryPayerFKey", std::int64_t{0}},
                {"SecondaryPayerFKey", zeta}, {"OtherInsuredIDNo", std::string("S-2")}});
    addPatient({{"PatientLastName", std::string("NONE")}});
    std::vector<std::string> uses;
    qv::Statement rows = db.prepare(
        "SELECT \"PayerKey\", \"PatientLastName\", \"PayerUse\", \"InsuredIDNo\" FROM \"Payer Usage\" "
        "ORDER BY \"PayerKey\", \"PayerUse\"");
    while (rows.step())
        uses.push_back(std::to_string(rows.getInt64(0)) + " " + rows.getText(1) + " " + rows.getText(2) + " " +
                       rows.getText(3));
    const std::string a = std::to_string(acme) + " ";
    EXPECT_EQ(uses, (std::vector<std::string>{a + "BOTH Primary P-1", a + "BOTH Secondary S-1",
                                              std::to_string(zeta) + " SECOND Secondary S-2"}));
}

TEST_F(ProviderAndQueryViews, PhysicianLibraryUsageNamesEveryRoleOnce) {
    const std::int64_t doctor = insert("Physician Library Table", {{"PhyName", std::string("DR ONE")}});
    // The doctor is the rendering provider of the patient and also of the claim added next. Both
    // are the same role, so "Rendering" must come once, while the facility of a claim is a role of
    // its own.
    const std::int64_t patient = addPatient({{"BillingProviderFID", doctor}, {"RenderingProviderFID", doctor}});
    addClaim(patient, {{"RenderingPhyFID", doctor}, {"FacilityClaimFID", doctor}});
    std::vector<std::string> roles;
    qv::Statement rows = db.prepare("SELECT \"PhyType\" FROM \"Physician Library Usage\" ORDER BY \"PhyType\"");
    while (rows.step()) roles.push_back(rows.getText(0));
    EXPECT_EQ(roles, (std::vector<std::string>{"Billing", "Claim Facility", "Rendering"}));
}

// ---------------------------------------------------------------------------------------
// Step 79: the clean-up before the relations

class ProviderAndQueryCleanUp : public ProviderAndQueryUpgradeTest {
protected:
    // The smallest set of tables that step 79 can work on, with no relations yet, so that claims
    // without a patient and lines without a claim can be inserted at all.
    void SetUp() override {
        ProviderAndQueryUpgradeTest::SetUp();
        schema.createTable("Patient Table", {column("PatientID", ColumnType::AutoNumber), text("PatientLastName")});
        schema.createTable("Claim Form Table", {column("ClaimID", ColumnType::AutoNumber), column("PatientID", ColumnType::Long)});
        schema.createTable("Billing Item Table",
                           {column("BillingItemID", ColumnType::AutoNumber), column("ClaimID", ColumnType::Long),
                            column("PatientID", ColumnType::Long), column("Charges", ColumnType::Currency),
                            text("Modifier", 20), column("Days", ColumnType::Integer), text("Reserved", 30)});
    }
    // Kept out of SetUp because one test needs the table to be absent. Its columns differ from the
    // billing table on purpose: Modifier holds 10 characters instead of 20, Days is a Byte instead
    // of an Integer, and Reserved does not exist, so the copy has to fit the values to it.
    void createDeletedItems() {
        schema.createTable("Billing Item Table - Deleted Items",
                           {column("DeletedBillingItemID", ColumnType::AutoNumber), column("DeletedDate", ColumnType::Date),
                            text("DeleteOperation", 50), column("BillingItemID", ColumnType::Long),
                            column("ClaimID", ColumnType::Long), column("PatientID", ColumnType::Long),
                            column("Charges", ColumnType::Currency), text("Modifier", 10), column("Days", ColumnType::Byte)});
    }
};

// The relations cannot hold while there are orphans, so step 79 first copies lines without a valid
// claim to the deleted items, removes them and the orphan claims, and then makes the relations.
TEST_F(ProviderAndQueryCleanUp, CopiesAndRemovesOrphansThenMakesTheRelations) {
    createDeletedItems();
    const std::int64_t patient = insert("Patient Table", {{"PatientLastName", std::string("KEEP")}});
    const std::int64_t claim = insert("Claim Form Table", {{"PatientID", patient}});
    const std::int64_t orphanClaim = insert("Claim Form Table", {{"PatientID", std::int64_t{999}}});
    const std::int64_t kept = insert("Billing Item Table", {{"ClaimID", claim}, {"PatientID", patient}});
    const std::int64_t lost = insert("Billing Item Table", {{"ClaimID", std::int64_t{555}}, {"PatientID", patient},
                                                            {"Charges", std::int64_t{123456}},
                                                            {"Modifier", std::string("25 59 GP KX XE")},
                                                            {"Days", std::int64_t{3}}});
    // The claim of this line exists at the start but is itself an orphan and will be removed. The
    // line must be copied as well, which is why two copies are expected and not one.
    const std::int64_t ofOrphanClaim = insert("Billing Item Table", {{"ClaimID", orphanClaim}, {"PatientID", std::int64_t{999}}});
    raise(RunFlag::bPrimaryKeyCreated);

    runStep(79);

    EXPECT_EQ(count("Claim Form Table"), 1);
    EXPECT_EQ(count("Billing Item Table"), 1);
    // Checks that the line left is the right one, which the count alone would not show.
    EXPECT_EQ(count("Billing Item Table", "\"BillingItemID\" = " + std::to_string(kept)), 1);
    EXPECT_EQ(count("Billing Item Table - Deleted Items", "\"DeleteOperation\" = 'UNMATCHED ITEMS TO CLAIMS'"), 2);
    qv::Statement copy = db.prepare(
        "SELECT \"ClaimID\", \"Charges\", \"Modifier\", \"Days\", \"DeletedDate\" FROM \"Billing Item Table - Deleted Items\" "
        "WHERE \"BillingItemID\" = ?1");
    copy.bind(1, lost);
    ASSERT_TRUE(copy.step());
    EXPECT_EQ(copy.getInt64(0), 555);
    EXPECT_EQ(copy.getCurrency(1), Currency::fromRaw(123456));
    // The text has 14 characters and the audit column takes 10: "25 59 GP KX XE" ends after the K.
    // The value is cut rather than refused, so a long modifier cannot stop the clean-up.
    EXPECT_EQ(copy.getText(2), "25 59 GP K") << "cut to the audit column's size";
    EXPECT_EQ(copy.getInt64(3), 3);
    EXPECT_TRUE(qv::DateValue::fromIso(copy.getText(4)).has_value());
    EXPECT_FALSE(copy.step()) << "copied once";
    EXPECT_EQ(count("Billing Item Table - Deleted Items", "\"BillingItemID\" = " + std::to_string(ofOrphanClaim)), 1);

    EXPECT_TRUE(schema.relationExists("Patient TableClaim Form Table"));
    EXPECT_TRUE(schema.relationExists("Claim Form TableBilling Item Table"));
    EXPECT_FALSE(run.flag(RunFlag::bPrimaryKeyCreated));
    // Deleting the patient takes the claim with it, and the claim takes its line, so both
    // relations are shown to cascade and not just to exist.
    db.prepare("DELETE FROM \"Patient Table\" WHERE \"PatientID\" = ?1").bind(1, patient).exec();
    EXPECT_EQ(count("Claim Form Table"), 0);
    EXPECT_EQ(count("Billing Item Table"), 0);

    const auto before = snapshot();
    // Relations and deleted items are in place by now, so another pass must neither copy nor
    // change anything.
    runStep(79);
    EXPECT_EQ(snapshot(), before);
}

// The flag is not raised here. The relations being absent is reason enough for the step to clean
// up and make them.
TEST_F(ProviderAndQueryCleanUp, MakesMissingRelationsAlsoWithoutNewPrimaryKeys) {
    createDeletedItems();
    const std::int64_t patient = insert("Patient Table", {{"PatientLastName", std::string("KEEP")}});
    insert("Billing Item Table", {{"ClaimID", std::int64_t{8}}, {"PatientID", patient}});
    runStep(79);
    EXPECT_TRUE(schema.relationExists("Claim Form TableBilling Item Table"));
    EXPECT_EQ(count("Billing Item Table"), 0);
    EXPECT_EQ(count("Billing Item Table - Deleted Items"), 1);
}

// The table for deleted items was not created, so copying the orphan line fails. The step must
// then stop with an error before the line is lost, and the rollback must leave everything as it
// was.
TEST_F(ProviderAndQueryCleanUp, NeverDeletesLinesThatCouldNotBeCopied) {
    const std::int64_t patient = insert("Patient Table", {{"PatientLastName", std::string("KEEP")}});
    insert("Billing Item Table", {{"ClaimID", std::int64_t{8}}, {"PatientID", patient}});
    insert("Claim Form Table", {{"PatientID", std::int64_t{999}}});
    raise(RunFlag::bPrimaryKeyCreated);

    EXPECT_EQ(qvtest::errorCode([&] { runStep(79); }), qv::DbError::TableNotFound);
    // The orphan line and the orphan claim are both still there, so the error did not leave half
    // of the clean-up behind.
    EXPECT_EQ(count("Billing Item Table"), 1);
    EXPECT_EQ(count("Claim Form Table"), 1);
    EXPECT_FALSE(schema.relationExists("Claim Form TableBilling Item Table"));
    // The flag is still raised, so the next run knows that the clean-up and the relations are yet
    // to be done.
    EXPECT_TRUE(run.flag(RunFlag::bPrimaryKeyCreated));
}

}  // namespace
