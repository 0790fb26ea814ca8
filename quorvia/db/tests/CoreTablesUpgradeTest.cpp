// Tests of upgrade steps 1 to 7, the installed base tables and the payment history
// migration, over older table layouts built here and filled row by row.
#include "quorvia/db/CoreTablesUpgrade.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/types/Currency.h"
#include "platform/types/DateValue.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/tests/OlderLayouts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using qv::ColumnDef;
using qv::ColumnType;
using qv::Currency;
using qv::DateValue;
using qv::IndexDef;

using olderlayout::q;

// Fixture for the upgrade tests: a test builds tables in an older or installed layout, fills them
// row by row, runs steps through runStep, and reads the result back with text, number, count or
// snapshot. The run object lives as long as the test, so a flag marked by one step is still there
// for the next step and for migrate until something clears it. Steps depend on what earlier ones
// left behind, which is why several tests run 4 before 5 and 6 before 7.
class CoreTablesUpgrade : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the folder and the database file in
    // it are new as well, and no table is there until the test or a step creates one.
    void SetUp() override { db.open(folder.file("billing.db"), qvtest::createOptions()); }

    // One step in its own transaction, as the upgrade's frame runs it.
    void runStep(int number) {
        // The step is looked up by its number, not by its place in the list. When the step throws,
        // commit is not reached and the transaction ends uncommitted; the tests of failing steps
        // count on that when they look for the untouched rows afterwards.
        for (const UpgradeStep& step : coreTablesUpgradeSteps()) {
            if (step.number != number) continue;
            qv::Transaction transaction(db);
            step.run(run);
            transaction.commit();
            return;
        }
        // FAIL returns from this function only. A wrong number in a runSteps list is reported, and
        // the loop there still goes on to the next step.
        FAIL() << "no step " << number;
    }
    void runSteps(std::initializer_list<int> numbers) {
        for (int number : numbers) runStep(number);
    }
    void runAllSteps() { runSteps({1, 2, 3, 4, 5, 6, 7}); }
    // Has an effect only while bPaymentsTableCreated is set, which step 1 does when it creates the
    // payments table. A test that wants payment rows must therefore run step 1 first and must not
    // call clearFlags in between.
    void migrate() {
        qv::Transaction transaction(db);
        migratePaymentHistory(run);
        transaction.commit();
    }
    // Forgets what earlier steps marked, so that a flag read afterwards speaks for the steps run
    // since then. Without it a mark left by step 4 would look like the work of step 5 or 7,
    // because these steps share bPrimaryKeyCreated.
    void clearFlags() {
        qv::Transaction transaction(db);
        for (RunFlag flag : {RunFlag::bPrimaryKeyCreated, RunFlag::bPaymentsTableCreated,
                             RunFlag::bMigrateProviderText, RunFlag::bContractProvidersAdded}) {
            run.clear(flag);
        }
        transaction.commit();
    }

    // The value of one column of the row whose key column holds key, as text (numbers too).
    std::optional<std::string> text(std::string_view table, std::string_view column, std::string_view keyColumn,
                                    std::int64_t key) {
        // Names cannot be bound as parameters, so they are quoted with q and pasted in, while the
        // key is bound. The cast shows how a number is stored: a real 3 reads as "3.0", an integer
        // -1 as "-1".
        qv::Statement select = db.prepare("SELECT CAST(" + q(column) + " AS TEXT) FROM " + q(table) + " WHERE " +
                                          q(keyColumn) + " = ?");
        select.bind(1, key);
        // A missing row and a NULL value both come back as nullopt. The added failure tells them
        // apart, so a test that expects nullopt cannot pass merely because its row has vanished.
        if (!select.step()) {
            ADD_FAILURE() << "no row " << key << " in " << table;
            return std::nullopt;
        }
        return select.getOptionalText(0);
    }
    // Like text, but without the cast. Currency columns come back as their raw integer in
    // ten-thousandths, so an amount of 12.3456 reads as 123456 and can be compared with the value
    // the test stored.
    std::optional<std::int64_t> number(std::string_view table, std::string_view column, std::string_view keyColumn,
                                       std::int64_t key) {
        qv::Statement select =
            db.prepare("SELECT " + q(column) + " FROM " + q(table) + " WHERE " + q(keyColumn) + " = ?");
        select.bind(1, key);
        if (!select.step()) {
            ADD_FAILURE() << "no row " << key << " in " << table;
            return std::nullopt;
        }
        return select.getOptionalInt64(0);
    }
    // The result of step is not checked, because an aggregate such as COUNT(*) without GROUP BY
    // gives one row even over an empty table. Pass only queries of that kind.
    std::int64_t count(std::string_view sql) {
        qv::Statement select = db.prepare(sql);
        select.step();
        return select.getInt64(0);
    }

    // Every table's columns, indexes and rows, as text: two equal snapshots mean nothing changed.
    std::string snapshot() {
        std::ostringstream out;
        for (const std::string& table : db.tables()) {
            out << "table " << table << "\n";
            std::vector<std::string> casts;
            for (const qv::ColumnInfo& column : db.columns(table)) {
                out << " column " << column.name << " " << column.declaredType << " " << column.notNull << " "
                    << column.defaultValue.value_or("-") << "\n";
                // Values are read as text whatever their type, so one loop can print the rows of
                // any table.
                casts.push_back("CAST(" + q(column.name) + " AS TEXT)");
            }
            for (const qv::IndexInfo& index : db.indexes(table)) {
                out << " index " << index.name << " " << index.unique << index.primary;
                for (const std::string& column : index.columns) out << " " << column;
                out << "\n";
            }
            std::string sql = "SELECT ";
            std::string order;
            for (std::size_t i = 0; i < casts.size(); ++i) {
                sql += (i ? ", " : "") + casts[i];
                // Builds "1, 2, 3" and so on, which ORDER BY takes as positions of result columns.
                // Sorting by the full width of the row makes the text independent of storage
                // order: rows that still tie are equal in each column and print the same either
                // way round.
                order += (i ? ", " : "") + std::to_string(i + 1);
            }
            qv::Statement rows = db.prepare(sql + " FROM " + q(table) + " ORDER BY " + order);
            while (rows.step()) {
                out << " row";
                // The brackets keep neighbouring values apart, so that "a b" followed by "c"
                // cannot print the same as "a" followed by "b c".
                for (int i = 0; i < rows.columnCount(); ++i) out << " [" << rows.getOptionalText(i).value_or("NULL") << "]";
                out << "\n";
            }
        }
        for (const std::string& view : db.views()) out << "view " << view << "\n";
        return out.str();
    }

    // [Patient Table] as an older release left it: a plain key, the columns the steps read,
    // narrow Text columns that the upgrade widens.
    void makeOlderPatientTable(std::vector<ColumnDef> extra = {}, int defaultProcedureSize = 10) {
        std::vector<ColumnDef> columns = {olderlayout::column("PatientID", ColumnType::Long),
                                          olderlayout::text("PatientLastName", 30),
                                          olderlayout::text("PatientFirstName", 30),
                                          olderlayout::text("InsuredIDNo", 30),
                                          olderlayout::text("FacilityName", 50),
                                          olderlayout::column("DefaultDays", ColumnType::Integer),
                                          olderlayout::text("DefaultProcedure", defaultProcedureSize),
                                          olderlayout::text("DefaultReserved", 30),
                                          olderlayout::text("PriorAuthorizationNo", 50),
                                          olderlayout::text("Diagnosis1", 20),
                                          olderlayout::text("Diagnosis2", 20),
                                          olderlayout::text("Diagnosis3", 20),
                                          olderlayout::text("Diagnosis4", 20),
                                          olderlayout::column("DateOfInjury", ColumnType::Date),
                                          olderlayout::column("AdmittedDate", ColumnType::Date),
                                          olderlayout::column("DischargedDate", ColumnType::Date),
                                          olderlayout::text("MedicaidResubmissionCode", 50),
                                          olderlayout::text("OriginalRefNo", 50)};
        // The vector was passed by value, so moving its elements out empties this function's copy
        // and not the caller's vector.
        for (ColumnDef& column : extra) columns.push_back(std::move(column));
        schema.createTable("Patient Table", columns);
    }
    // Holds few columns on purpose. The date, follow-up and provider columns are added by step 5,
    // so a test that needs values in them before the step runs must pass those columns in extra.
    void makeOlderClaimTable(std::vector<ColumnDef> extra = {}) {
        std::vector<ColumnDef> columns = {olderlayout::column("ClaimID", ColumnType::Long),
                                          olderlayout::column("PatientID", ColumnType::Long), olderlayout::text("Printed", 10),
                                          olderlayout::text("Paid", 10)};
        for (ColumnDef& column : extra) columns.push_back(std::move(column));
        schema.createTable("Claim Form Table", columns);
    }
    // CPT and Modifier have the narrow size 10 that step 7 widens to 48 and 20. Days and Reserved
    // are the sources from which that step fills fDays and ReservedLarge. Columns that must hold
    // values before the step runs go into extra.
    void makeOlderLineTable(std::vector<ColumnDef> extra = {}) {
        std::vector<ColumnDef> columns = {olderlayout::column("BillingItemID", ColumnType::Long),
                                          olderlayout::column("ClaimID", ColumnType::Long),
                                          olderlayout::column("PatientID", ColumnType::Long),
                                          olderlayout::column("FromDate", ColumnType::Date),
                                          olderlayout::column("ToDate", ColumnType::Date),
                                          olderlayout::text("Place", 20),
                                          olderlayout::text("Type", 20),
                                          olderlayout::text("CPT", 10),
                                          olderlayout::text("Modifier", 10),
                                          olderlayout::text("Diagnosis", 10),
                                          olderlayout::column("Charges", ColumnType::Currency),
                                          olderlayout::column("AmountPaid", ColumnType::Currency),
                                          olderlayout::text("COB", 5),
                                          olderlayout::text("EMG", 5),
                                          olderlayout::text("EPSDT", 5),
                                          olderlayout::column("Days", ColumnType::Integer),
                                          olderlayout::text("Reserved", 30)};
        for (ColumnDef& column : extra) columns.push_back(std::move(column));
        schema.createTable("Billing Item Table", columns);
    }
    void addPatient(std::int64_t id, const char* last, const char* first) {
        db.prepare(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "PatientFirstName") VALUES (?, ?, ?))")
            .bind(1, id)
            .bind(2, last)
            .bind(3, first)
            .exec();
    }
    // In the older layouts nothing ties a claim to a patient row, so a test can add a claim whose
    // patient does not exist.
    void addClaim(std::int64_t id, std::int64_t patient) {
        db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (?, ?))")
            .bind(1, id)
            .bind(2, patient)
            .exec();
    }
    // Each of the three keys may be absent, because step 7 treats lines without a BillingItemID, a
    // ClaimID or a PatientID as separate groups of keyless lines.
    void addLine(std::optional<std::int64_t> id, std::optional<std::int64_t> claim,
                 std::optional<std::int64_t> patient, const char* fromDate = nullptr) {
        db.prepare(R"(INSERT INTO "Billing Item Table" ("BillingItemID", "ClaimID", "PatientID", "FromDate") VALUES (?, ?, ?, ?))")
            .bind(1, id)
            .bind(2, claim)
            .bind(3, patient)
            .bind(4, fromDate)
            .exec();
    }

    qv::test::SettingsSandbox settings;   // step 5 writes profile values
    // The order of these members matters. The schema editor is built on db, and the run on both,
    // so they must come after it. Members are destroyed in reverse order, so the database is gone
    // before the folder that holds its file.
    qv::test::TempFolder folder;
    qv::Database db;
    qv::SchemaEditor schema{db};
    UpgradeRun run{db, schema};
};

// ---- the steps and the fresh database -------------------------------------------------

TEST(CoreTablesUpgradeSteps, AreNumberedOneToSevenUnderTheirFailureNames) {
    // Pins the exact wording and order of the names. Renaming a step or putting a new one in
    // between has to be matched here.
    const char* const names[] = {
        "UpdateDB Create Billing Item Payments Table",
        "UpdateDB Create Billing Item Payments Table Relationship to Billing Item Table",
        "UpdateDB Create Payment Categories Table",
        "UpdateDB Patient Table",
        "UpdateDB Claim Form Table",
        "UpdateDB Create Billing Item Table - Deleted Items",
        "UpdateDB Billing Item Table",
    };
    const auto steps = coreTablesUpgradeSteps();
    // Must be an ASSERT: with more steps than names, the loop below would read past the end of the
    // array.
    ASSERT_EQ(steps.size(), std::size(names));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].number, static_cast<int>(i) + 1);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(steps[i].name, names[i]);
        EXPECT_NE(steps[i].run, nullptr);
    }
}

// Every current column of the three base tables, with its Text size (0: not Text).
struct TableColumns {
    const char* table;
    const char* columns;   // "Name:size" or "Name", blank-separated
};

// The compiler joins neighbouring literals into one string, so each piece that is followed by
// another must end in a blank. Without it the last name of one piece and the first of the next
// would be read as a single column. The order of the names is not checked, but their number is: a
// column added by a step must be added here too.
const TableColumns CurrentColumns[] = {
    {"Patient Table",
     "PatientID PatientLastName:255 PatientFirstName:255 PatientMI:255 PatientBirthDate PatientStreetAddress:255 "
     "PatientCity:255 PatientSex PatientState:255 PatientZipCode:255 PatientPhoneNo:255 InsuranceType InsuredName:255 "
     "InsuredIDNo:255 InsuredGroupNo:255 InsuredStreetAddress:255 InsuredCity:255 InsuredState:255 InsuredZipCode:255 "
     "InsuredDOB InsuredSex InsuredPhoneNo:255 InsuredEmployerName:255 InsuredPlanName:255 OtherInsuredName:255 "
     "OtherPolicyNo:255 OtherPlanName:255 OtherDOB OtherSex OtherEmployerName:255 PatientRel PatientMarriedStatus "
     "PatientEmploymentStatus AnotherPlan RelatedTo RelatedToState:255 DateOfInjury FirstDateOfInjury OutsideLab "
     "DateTotalFrom DateTotalThrough NameOfReferringProvider:255 ReferringProviderIDNo:255 AdmittedDate DischargedDate "
     "Diagnosis1:255 Diagnosis2:255 Diagnosis3:255 Diagnosis4:255 AcceptAssignment PriorAuthorizationNo:255 "
     "PatientAccountNo:255 DefaultCharge DefaultDiagnosisCode:255 DefaultPlace:255 DefaultType:255 DefaultProcedure:48 "
     "Active InsuredSigOnFile PatientSigOnFile DefaultCOB:255 DefaultEMG:255 DefaultEPSDT:255 DefaultModifier:255 "
     "DefaultReserved:100 DefaultAmountPaid PhysicianSigOnFile CarrierArea:255 Summarize Notes:255 PrintSigDate "
     "CurrencyFormat:20 DateFormat:20 Reserved19:75 Reserved10:25 DefaultfDays PatientSigText:50 bPhysicianPrintDate "
     "bBlankZeroAmounts2930 ServiceDateFormat:20 LabCharges:20 bBlankBox30 bPhysicianPhoneOnBottom bBlankAllZeroAmounts "
     "bIncludeNotes SymptomIndicator:10 ChampusBranch:20 ChampusGrade:20 ChampusStatus:20 InsCardEffective "
     "InsCardTerminate Subluxation:20 XRayDate ChampusNonAvail:20 PrimaryPayerFKey SecondaryPayerFKey ProvSubID:10 "
     "PriClaimFilingInd:5 SecClaimFilingInd:5 PriSourceOfPayment:5 SecSourceOfPayment:5 ContractID ClaimEditingInd:1 "
     "SpecialProgramInd:5 HomeboundInd:1 PatientSigSource:1 CPOProviderNum:10 IDENumber:20 SuprProvNPI:20 bResponseInd "
     "ClaimTypeInd:5 DisabilityType:1 DocumentType:1 MammographyCert:10 CLIANumber:15 DateLastSeen PrintHCFAForm "
     "ChiroManDate ChiroNatureOfCond:5 ProvNoOne:20 VISIBLE_ID:15 SITE_ID:8 FLD_ID:24 DOC_ID:24 ChangeDate:8 "
     "ChangeTime:14 PatientNotes OriginInfo:40 DestinationInfo:40 DestPayerSeq:1 OtherPayerSeq:1 OtherInsuredIDNo:50 "
     "QBClass:50 QBSalesRep:50 CodeLibraryName:50 InsuredSigText:50 PatientWeight:10 SubscriberSSN:15 CoPayAmount "
     "CoPayPercent PatientHeight:10 StatementMessage:255 ExternalFID:50 ReminderNote:50 PatientMemberID:30 "
     "ReferringNPI:20 ReferringIDType:2 AdditionalRefID:30 BillingProvIDQual:2 bLockRecord DefaultClaimTemplate:255 "
     "ProviderAgreementCode:1 CN1Segment:100 BillToAddress:150 OtherPatientRel SigOfPhysician:75 GRPNumber:25 "
     "FacilityNumber:20 FacilityNumberQual:2 FacilityNPI:20 NationalProvID:20 ProviderSpecialty:5 "
     "ProviderSpecialtyLarge:20 BlueShieldID:20 CommercialID:20 StateLicense:20 PPOID:20 PatientQBListID:50 "
     "LocationID:30 OtherStreetAddress:50 FacilityName:255 FacilityAddress1:255 FacilityAddress2:255 "
     "PhysicianName:255 PhysicianAddress1:255 PhysicianAddress2:255 PhysicianPhoneNo:255 TaxIDNo:255 SSNOrEIN:255 "
     "ProviderCode:255 DefaultDays"},
    {"Claim Form Table",
     "ClaimID PatientID Printed:255 Paid:255 AmountPaid BalanceDue MultiplyUnits TotalCharge dtmExported dtmPrinted "
     "strBatchNumber:20 strFileName:50 ContractID PriorAuthorizationNo:50 dtmBillDate Diagnosis1:20 Diagnosis2:75 "
     "Diagnosis3:20 Diagnosis4:20 ClaimNote TotalLastPageOnly dtmFirstClaimDate dtmPaidDate SuppressAmtPaid "
     "ChargesLocked dtmDateOfCurrent DMEFormData RenderingPhyFID OrderingPhyFID SupervisingPhyFID bShowInsPaymentsOnly "
     "dtmFollowUp MedicaidResubmissionCode:50 OriginalRefNo:50 bArchived bReadyForExport FacilityClaimFID "
     "StatementMessage:255 AdmittedDateClaim DischargedDateClaim FollowUpReference:30 ClaimQBInvoiceNumber:50 "
     "ClaimDelayCode:2 ClaimAdjustment:50 ExportFunctionalGroupNum ExportSubmissionNumber DateLastSeen "
     "ClaimQBTransferred:50 dtmOtherClaimDate OtherDateQualifier:3 dtmOtherClaimDate2 OtherDateQualifier2:3 "
     "RecurringTimeFrame:50 dtmRecurUntil ClaimStatus:20 PaperWorkInd:20 MOASegment:30 bBillSecondary dtmSecBillDate "
     "dtmSecExported dtmSecPrinted OtherPayerPhyQualifier:2 ClaimReserved19:75 PaperWorkControlNumber:20 "
     "SecondaryPriorAuthorizationNo:50 ClaimQBTxnID:50 ClaimExternalFID:50 ClaimStatusReasonCode:5 "
     "bInternalReadyForExport DenialDate DenialReasons"},
    {"Billing Item Table",
     "BillingItemID ClaimID PatientID FromDate ToDate Place:255 Type:255 CPT:48 Modifier:20 Diagnosis:255 Charges "
     "AmountPaid COB:255 EMG:255 EPSDT:255 fDays CurrencyCol1 CurrencyCol2 CurrencyCol3 CurrencyCol4 CurrencyCol5 "
     "CurrencyCol6 CurrencyCol7 CurrencyCol8 TextCol1:20 TextCol2:20 TextCol3:20 TextCol4:20 TextCol5:20 TextCol6:20 "
     "AllowedAmount PayorAmountPaid PurSvcCharge PurSvcProvNPI:15 LineItemGUID ReservedLarge:100 ProductCode:50 "
     "TextCol7:20 TextCol8:20 TextCol9:20 CoPayRef2:20 InsPayRef2:20 SecInsPayRef2:20 PrintLineItem:5 "
     "LineItemDesc:255 ResponsibleParty:5 AttachCMN:5 RespChangeDate OtherAdjDate CoPayAmountDue InsPayQBTransDate "
     "OtherAdjPayQBTransDate PatPayQBTransDate SecPayQBTransDate ServiceQBInvoiceNumber:50 ServiceQBTransferred:50 "
     "ContractAdjPayQBTransDate ApprovedAmt PrimaryDeductible PrimaryCoinsurance PrimaryCoPay PrimaryOtherPR "
     "PrimaryOtherPRReason:5 ServiceQBTxnID:50 Days"},
    {"Billing Item Payments Table",
     "PaymentID BillingItemFID ClaimFID PatientFID PaymentClass:20 PaymentType:50 PaymentAmount PaymentDate "
     "PaymentCode1:20 PaymentRef1:20 PaymentRef2:20 PaymentNote:100 PaymentCreatedDate PaymentLastModifiedDate "
     "PaymentQBTransDate BillingItemGUID Payment835Ref:30"},
    {"Payment Categories Table", "PaymentClass:20 PaymentCategory:30"},
};

TEST_F(CoreTablesUpgrade, FreshDatabaseEndsWithEveryCurrentColumnAndSize) {
    createInstalledBaseTables(schema);
    runAllSteps();
    for (const TableColumns& table : CurrentColumns) {
        std::istringstream names(table.columns);
        std::string token;
        int listed = 0;
        while (names >> token) {
            // "PatientMI:255" has its colon at 9, which gives the name "PatientMI" and the size
            // 255. "PatientID" has none, so substr with npos takes the whole token and the size is
            // 0.
            const auto colon = token.find(':');
            const std::string name = token.substr(0, colon);
            const int size = colon == std::string::npos ? 0 : std::stoi(token.substr(colon + 1));
            ++listed;
            if (!schema.fieldExists(table.table, name)) {
                ADD_FAILURE() << table.table << " lacks " << name;
                continue;
            }
            // A column listed without a size must report 0, so a Text column entered here without
            // its size fails the check instead of slipping through.
            EXPECT_EQ(schema.columnSize(table.table, name), size) << table.table << "." << name;
        }
        // The loop above finds listed columns that are missing from the table; this count finds
        // the opposite, columns in the table that the list does not know.
        EXPECT_EQ(static_cast<int>(db.columns(table.table).size()), listed) << table.table;
    }
    // Moved onto the claims, or copied into their successors, and then gone.
    for (const auto& [table, column] : {std::pair{"Patient Table", "MedicaidResubmissionCode"},
                                        std::pair{"Patient Table", "OriginalRefNo"},
                                        std::pair{"Billing Item Table", "Reserved"}}) {
        EXPECT_FALSE(schema.fieldExists(table, column)) << table << "." << column;
    }
    EXPECT_TRUE(schema.tableExists("Billing Item Table - Deleted Items"));
    EXPECT_TRUE(schema.relationExists("Billing Item TableBilling Item Payments Table"));
    // A fresh database counts as one whose primary indexes and payments table were created in this
    // run. The provider text mark stays off, so nothing is announced for migration there.
    EXPECT_TRUE(run.flag(RunFlag::bPrimaryKeyCreated));
    EXPECT_TRUE(run.flag(RunFlag::bPaymentsTableCreated));
    EXPECT_FALSE(run.flag(RunFlag::bMigrateProviderText));
}

struct TableIndex {
    const char* table;
    const char* index;
};

// Checks that the indexes exist under their names, not which columns they cover or whether they
// are unique. An index missing from this list goes unnoticed here.
TEST_F(CoreTablesUpgrade, FreshDatabaseEndsWithEveryIndex) {
    createInstalledBaseTables(schema);
    runAllSteps();
    const TableIndex indexes[] = {
        {"Patient Table", "PrimaryKey"}, {"Patient Table", "ContractID"}, {"Patient Table", "Contract_Name"},
        {"Patient Table", "FacilityName"}, {"Patient Table", "PrimaryPayerFKey"},
        {"Patient Table", "SecondaryPayerFKey"}, {"Patient Table", "PatientQBListID"},
        {"Patient Table", "ExternalFID"}, {"Patient Table", "InsuredIDNo"},
        {"Claim Form Table", "PrimaryKey"}, {"Claim Form Table", "ContractID"}, {"Claim Form Table", "PatientID"},
        {"Claim Form Table", "RenderingPhyFID"}, {"Claim Form Table", "OrderingPhyFID"},
        {"Claim Form Table", "SupervisingPhyFID"}, {"Claim Form Table", "FacilityClaimFID"},
        {"Claim Form Table", "ClaimExternalFID"}, {"Claim Form Table", "bInternalReadyForExport"},
        {"Billing Item Table", "PrimaryKey"}, {"Billing Item Table", "ClaimID"},
        {"Billing Item Table", "PatientID"}, {"Billing Item Table", "LineItemGUID"},
        {"Billing Item Table - Deleted Items", "DeletedBillingItemID"},
        {"Billing Item Table - Deleted Items", "PatientID"}, {"Billing Item Table - Deleted Items", "BillingItemID"},
        {"Billing Item Table - Deleted Items", "ClaimID"},
        {"Billing Item Payments Table", "PaymentID"}, {"Billing Item Payments Table", "BillingItemFID"},
        {"Billing Item Payments Table", "ClaimFID"}, {"Billing Item Payments Table", "PatientFID"},
        {"Billing Item Payments Table", "PaymentClass"}, {"Billing Item Payments Table", "BillingItemGUID"},
        {"Billing Item Payments Table", "Payment835Ref"}, {"Payment Categories Table", "PaymentClass"},
    };
    for (const TableIndex& index : indexes) {
        EXPECT_TRUE(schema.indexExists(index.table, index.index)) << index.table << " / " << index.index;
    }
}

TEST_F(CoreTablesUpgrade, SecondRunChangesNothing) {
    createInstalledBaseTables(schema);
    runAllSteps();
    // The doubled quote is SQL's escape, so the stored name is O'Brien. Names with single and
    // double quotes show up a step that pastes stored text into its SQL, or that changes it while
    // copying.
    db.execute(R"(INSERT INTO "Patient Table" ("PatientLastName", "PatientFirstName") VALUES ('O''Brien', 'Smith "Jr"'))");
    const std::int64_t patient = db.lastInsertId();
    db.prepare(R"(INSERT INTO "Claim Form Table" ("PatientID", "dtmFollowUp") VALUES (?, '2004-05-06'))")
        .bind(1, patient)
        .exec();
    const std::int64_t claim = db.lastInsertId();
    // The charge is raw, in ten-thousandths: 1234500 stands for 123.45.
    db.prepare(R"(INSERT INTO "Billing Item Table" ("ClaimID", "PatientID", "FromDate", "Charges") VALUES (?, ?, '2004-05-01', 1234500))")
        .bind(1, claim)
        .bind(2, patient)
        .exec();
    // These rows were added after the steps had first run, so this run still has work to do: it
    // fills dtmFirstClaimDate with 2004-05-01. A snapshot taken before it would differ from the
    // one after the next run, although the steps are repeatable.
    runAllSteps();   // the first run over these rows: it dates the claim from its line
    // Clears the marks of the first run, so the two flag checks below show whether the repeated
    // run set them again.
    clearFlags();
    const std::string before = snapshot();

    runAllSteps();

    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(run.flag(RunFlag::bPrimaryKeyCreated));
    EXPECT_FALSE(run.flag(RunFlag::bPaymentsTableCreated));
    EXPECT_EQ(text("Patient Table", "PatientLastName", "PatientID", patient), "O'Brien");
    EXPECT_EQ(text("Patient Table", "PatientFirstName", "PatientID", patient), "Smith \"Jr\"");
    EXPECT_EQ(text("Claim Form Table", "dtmFirstClaimDate", "ClaimID", claim), "2004-05-01");
}

// A table already present is skipped whole: DefaultProcedure keeps its older size 10 and the row
// survives. The two tables that are missing are still created next to it.
TEST_F(CoreTablesUpgrade, BaseTablesThatExistAreLeftAlone) {
    makeOlderPatientTable();
    addPatient(1, "O'Brien", "Ann");
    createInstalledBaseTables(schema);
    EXPECT_EQ(schema.columnSize("Patient Table", "DefaultProcedure"), 10);
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Patient Table")"), 1);
    EXPECT_TRUE(schema.tableExists("Claim Form Table"));
    EXPECT_TRUE(schema.tableExists("Billing Item Table"));
}

// ---- step 4: [Patient Table] ------------------------------------------------------------

TEST_F(CoreTablesUpgrade, PatientStepGivesExistingPatientsGroupZeroAndStartingValues) {
    makeOlderPatientTable();
    addPatient(1, "O'Brien", "Ann");
    addPatient(2, "Smith \"Jr\"", "Bob");
    // Only patient 1 gets a day count. It must reach the new column DefaultfDays, where the text
    // "3.0" shows that it is stored as a real number and not as an integer.
    db.execute(R"(UPDATE "Patient Table" SET "DefaultDays" = 3 WHERE "PatientID" = 1)");

    runStep(4);

    for (std::int64_t id : {1, 2}) {
        EXPECT_EQ(number("Patient Table", "ContractID", "PatientID", id), 0);
        // Adding a column leaves NULL in the rows already there unless something fills it.
        // Expecting 0 for both patients checks that the step or the column's default does so.
        for (const char* flag : {"bPhysicianPrintDate", "bBlankZeroAmounts2930", "bBlankBox30", "bPhysicianPhoneOnBottom",
                                 "bBlankAllZeroAmounts", "bIncludeNotes", "bResponseInd", "PrintHCFAForm", "bLockRecord",
                                 "OtherPatientRel"}) {
            EXPECT_EQ(number("Patient Table", flag, "PatientID", id), 0) << flag;
        }
        EXPECT_EQ(text("Patient Table", "ServiceDateFormat", "PatientID", id), "Same");
        EXPECT_EQ(text("Patient Table", "CodeLibraryName", "PatientID", id), "Default");
        EXPECT_EQ(text("Patient Table", "DefaultClaimTemplate", "PatientID", id), "<Use Default Values>");
    }
    EXPECT_EQ(text("Patient Table", "DefaultfDays", "PatientID", 1).value_or(""), "3.0");
    EXPECT_EQ(text("Patient Table", "PatientLastName", "PatientID", 1), "O'Brien");
    EXPECT_EQ(text("Patient Table", "PatientLastName", "PatientID", 2), "Smith \"Jr\"");
    EXPECT_TRUE(schema.indexExists("Patient Table", "PrimaryKey"));
    EXPECT_TRUE(run.flag(RunFlag::bPrimaryKeyCreated));

    // New patients get the defaults of the full-form columns.
    addPatient(3, "New", "Row");
    // The older table has none of these columns and this row names none of them, so the values can
    // come only from defaults that step 4 attached to the columns.
    EXPECT_EQ(text("Patient Table", "DefaultClaimTemplate", "PatientID", 3), "<Use Default Values>");
    EXPECT_EQ(text("Patient Table", "DateFormat", "PatientID", 3), "MMDDYYYY");
    EXPECT_EQ(text("Patient Table", "CurrencyFormat", "PatientID", 3), "DD CC");
    EXPECT_EQ(text("Patient Table", "ServiceDateFormat", "PatientID", 3), "Same");
    EXPECT_EQ(number("Patient Table", "ContractID", "PatientID", 3), 0);
}

TEST_F(CoreTablesUpgrade, PatientStepWidensNarrowTextColumnsKeepingTheirValues) {
    // SpecialProgramInd is not part of the helper's layout. It is added here at size 2 so that the
    // step has to widen it to 5 rather than create it.
    makeOlderPatientTable({olderlayout::text("SpecialProgramInd", 2)});
    addPatient(1, "O'Brien", "Ann");
    db.execute(R"(UPDATE "Patient Table" SET "DefaultProcedure" = '99213', "DefaultReserved" = 'kept "as is"',
                  "SpecialProgramInd" = '03')");

    runStep(4);

    EXPECT_EQ(schema.columnSize("Patient Table", "DefaultProcedure"), 48);
    EXPECT_EQ(schema.columnSize("Patient Table", "DefaultReserved"), 100);
    EXPECT_EQ(schema.columnSize("Patient Table", "SpecialProgramInd"), 5);
    EXPECT_EQ(text("Patient Table", "DefaultProcedure", "PatientID", 1), "99213");
    EXPECT_EQ(text("Patient Table", "DefaultReserved", "PatientID", 1), "kept \"as is\"");
    EXPECT_EQ(text("Patient Table", "SpecialProgramInd", "PatientID", 1), "03");
    // No column with one of these names may remain next to the widened one. A leftover would also
    // be one column too many for the count in the test of the fresh database.
    for (const char* leftover : {"DefaultProcedureSmall", "DefaultReservedSmall", "SpecialProgramIndSmall"}) {
        EXPECT_FALSE(schema.fieldExists("Patient Table", leftover)) << leftover;
    }
    // The wider column holds what the old one could not.
    db.execute(R"(UPDATE "Patient Table" SET "DefaultProcedure" = '99213-25-59-XYZ')");
    EXPECT_EQ(text("Patient Table", "DefaultProcedure", "PatientID", 1), "99213-25-59-XYZ");
}

TEST_F(CoreTablesUpgrade, PatientStepLeavesOtherSizesAndMakesMissingSpecialProgramInd) {
    // Size 20 is below the current 48 and still stays, so the step widens on finding the old size
    // 10 and not on finding anything narrower than the current one. SpecialProgramInd is missing
    // here and is created at its full size 5.
    makeOlderPatientTable({}, 20);
    runStep(4);
    EXPECT_EQ(schema.columnSize("Patient Table", "DefaultProcedure"), 20);
    EXPECT_EQ(schema.columnSize("Patient Table", "SpecialProgramInd"), 5);
}

// One starting state for the primary index: the table, the name of an index already on its key,
// and whether the step is expected to create PrimaryKey and set the flag.
struct PrimaryIndexCase {
    const char* table;
    const char* existing;   // nullptr: no index
    bool created;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const PrimaryIndexCase& c, std::ostream* out) {
    *out << c.table << " with " << (c.existing ? c.existing : "no index");
}

// Test names of letters and digits only, so that test runners list them the same every time.
std::string plainName(std::string text) {
    std::string name;
    for (char c : text) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can have. With this filter "Claim Form Table_None" becomes "ClaimFormTableNone".
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name;
}

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from Test
// and a second Test base would be ambiguous.
class CoreTablesPrimaryIndex : public CoreTablesUpgrade, public ::testing::WithParamInterface<PrimaryIndexCase> {};

TEST_P(CoreTablesPrimaryIndex, IsMadeOnlyWhenNoAcceptedNameExists) {
    const PrimaryIndexCase& c = GetParam();
    makeOlderPatientTable();
    makeOlderClaimTable();
    makeOlderLineTable();
    // The index must cover the table's own key column, so the column is chosen by table:
    // PatientID, ClaimID, and BillingItemID for what is left.
    const std::string key = std::string(c.table) == "Patient Table" ? "PatientID"
                            : std::string(c.table) == "Claim Form Table" ? "ClaimID"
                                                                         : "BillingItemID";
    if (c.existing != nullptr) {
        IndexDef index;
        index.name = c.existing;
        index.columns = {key};
        index.unique = true;
        schema.createIndex(c.table, index);
    }
    // The steps before the one under test, then that step alone with the marks cleared.
    const std::string table = c.table;
    // Step 5 reads patient columns that step 4 adds, such as Reserved19, and step 7 saves lines
    // into the table that step 6 creates, so these two cannot start on the bare older layout.
    if (table == "Claim Form Table") runStep(4);
    if (table == "Billing Item Table") runStep(6);
    // The flag is shared by the three tables. Step 4 sets it for [Patient Table] when it runs
    // before step 5, and that mark would hide whether the claim step made an index.
    clearFlags();
    runStep(table == "Patient Table" ? 4 : table == "Claim Form Table" ? 5 : 7);
    // PrimaryKey may be there for two reasons: the step created it, or the case started with it.
    // For a case such as "PatientID" neither holds, so the accepted index stays the only one and
    // PrimaryKey must be absent.
    EXPECT_EQ(schema.indexExists(c.table, "PrimaryKey"),
              c.created || std::string_view(c.existing ? c.existing : "") == "PrimaryKey");
    EXPECT_EQ(run.flag(RunFlag::bPrimaryKeyCreated), c.created);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CoreTablesPrimaryIndex,
    ::testing::Values(PrimaryIndexCase{"Patient Table", nullptr, true},
                      PrimaryIndexCase{"Patient Table", "PrimaryKey", false},
                      PrimaryIndexCase{"Patient Table", "PatientID", false},
                      PrimaryIndexCase{"Patient Table", "Patient Table_PatientID_PK", false},
                      PrimaryIndexCase{"Claim Form Table", nullptr, true},
                      PrimaryIndexCase{"Claim Form Table", "Claim Form Table_ClaimID_PK", false},
                      // An index named after the column alone is not one of the claim table's names.
                      PrimaryIndexCase{"Claim Form Table", "ClaimID", true},
                      PrimaryIndexCase{"Billing Item Table", nullptr, true},
                      PrimaryIndexCase{"Billing Item Table", "Billing Item Table_BillingItemID_PK", false}),
    [](const ::testing::TestParamInfo<PrimaryIndexCase>& info) {
        return plainName(std::string(info.param.table) + "_" + (info.param.existing ? info.param.existing : "None"));
    });

// The state found before step 4: whether BillingProvIDQual is already in [Patient Table], whether
// [Physician Library Table] exists, and whether the run should then be marked.
struct ProviderTextCase {
    bool hadQualifier;
    bool hadLibrary;
    bool marked;
};

void PrintTo(const ProviderTextCase& c, std::ostream* out) {
    *out << (c.hadQualifier ? "qualifier" : "no qualifier") << ", " << (c.hadLibrary ? "library" : "no library");
}

class CoreTablesProviderText : public CoreTablesUpgrade, public ::testing::WithParamInterface<ProviderTextCase> {};

TEST_P(CoreTablesProviderText, IsMarkedForMigrationOnlyWithQualifierAndNoLibrary) {
    const ProviderTextCase& c = GetParam();
    std::vector<ColumnDef> extra;
    if (c.hadQualifier) extra.push_back(olderlayout::text("BillingProvIDQual", 2));
    makeOlderPatientTable(extra);
    // Only the presence of this table counts for the case, so one column is enough.
    if (c.hadLibrary) schema.createTable("Physician Library Table", {olderlayout::column("PhyRecID", ColumnType::AutoNumber)});
    runStep(4);
    EXPECT_EQ(run.flag(RunFlag::bMigrateProviderText), c.marked);
    // After the step the column exists in each of these cases, also where the step had to add it.
    // From then on the table no longer shows which layout it came from, so the flag has to be
    // decided by the state before the column is added.
    EXPECT_TRUE(schema.fieldExists("Patient Table", "BillingProvIDQual"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CoreTablesProviderText,
                         ::testing::Values(ProviderTextCase{true, false, true}, ProviderTextCase{true, true, false},
                                           ProviderTextCase{false, false, false}),
                         [](const ::testing::TestParamInfo<ProviderTextCase>& info) {
                             return std::string(info.param.hadQualifier ? "Qualifier" : "NoQualifier") +
                                    (info.param.hadLibrary ? "Library" : "NoLibrary");
                         });

// Two states are told apart on the second run: an emptied template is filled again with the
// default text, while a template that holds the user's own text is left as it is.
TEST_F(CoreTablesUpgrade, PatientStepRestoresTheClaimTemplateOnEveryRun) {
    makeOlderPatientTable();
    addPatient(1, "O'Brien", "Ann");
    addPatient(2, "Lee", "Kim");
    runStep(4);
    db.execute(R"(UPDATE "Patient Table" SET "DefaultClaimTemplate" = NULL WHERE "PatientID" = 1)");
    db.execute(R"(UPDATE "Patient Table" SET "DefaultClaimTemplate" = 'Office visit' WHERE "PatientID" = 2)");
    runStep(4);
    EXPECT_EQ(text("Patient Table", "DefaultClaimTemplate", "PatientID", 1), "<Use Default Values>");
    EXPECT_EQ(text("Patient Table", "DefaultClaimTemplate", "PatientID", 2), "Office visit");
}

// The database has no tables here. Step 4 must report the missing table instead of passing over
// it, so an upgrade run cannot go on as if the patients had been done.
TEST_F(CoreTablesUpgrade, MissingPatientTableEndsTheStep) {
    const int code = qvtest::errorCode([&] { runStep(4); });
    EXPECT_EQ(code, qv::DbError::TableNotFound);
}

// ---- step 5: [Claim Form Table] ---------------------------------------------------------

TEST_F(CoreTablesUpgrade, ClaimStepMovesPatientValuesOntoTheClaims) {
    makeOlderPatientTable();
    makeOlderClaimTable();
    makeOlderLineTable();
    addPatient(1, "O'Brien", "Ann");
    // The UPDATE has no WHERE because patient 1 is the only row. OriginalRefNo mixes both kinds of
    // quote to show that the value reaches the claim unchanged.
    db.execute(R"(UPDATE "Patient Table" SET "PriorAuthorizationNo" = 'PA-1', "Diagnosis1" = '250.00', "Diagnosis2" = '401.9',
                  "Diagnosis3" = 'V70.0', "Diagnosis4" = 'E849', "DateOfInjury" = '2003-02-03', "AdmittedDate" = '2003-02-04',
                  "DischargedDate" = '2003-02-09', "MedicaidResubmissionCode" = '7', "OriginalRefNo" = 'REF''1 "A"')");
    addClaim(10, 1);
    addClaim(11, 99);   // its patient row is gone
    runStep(4);
    // These two columns do not exist until step 4 has added them, so they can be filled only
    // between the two steps.
    db.execute(R"(UPDATE "Patient Table" SET "Reserved19" = 'Box 19 note', "DateLastSeen" = '2003-03-01')");

    runStep(5);

    const struct {
        const char* column;
        const char* value;
    } copied[] = {
        {"PriorAuthorizationNo", "PA-1"},  {"Diagnosis1", "250.00"},      {"Diagnosis2", "401.9"},
        {"Diagnosis3", "V70.0"},           {"Diagnosis4", "E849"},        {"dtmDateOfCurrent", "2003-02-03"},
        {"AdmittedDateClaim", "2003-02-04"}, {"DischargedDateClaim", "2003-02-09"},
        {"MedicaidResubmissionCode", "7"}, {"OriginalRefNo", "REF'1 \"A\""}, {"ClaimReserved19", "Box 19 note"},
        {"DateLastSeen", "2003-03-01"},
    };
    for (const auto& c : copied) {
        // Claim 10 must hold the value of its patient, and claim 11, which finds no patient, must
        // hold NULL. Some columns change their name on the way: DateOfInjury becomes
        // dtmDateOfCurrent and Reserved19 becomes ClaimReserved19.
        EXPECT_EQ(text("Claim Form Table", c.column, "ClaimID", 10), c.value) << c.column;
        EXPECT_EQ(text("Claim Form Table", c.column, "ClaimID", 11), std::nullopt) << c.column;
    }
    // Both columns are dropped from the patients by the same step that copies them. The copy has
    // to come first, since nothing could be read from them afterwards.
    EXPECT_FALSE(schema.fieldExists("Patient Table", "MedicaidResubmissionCode"));
    EXPECT_FALSE(schema.fieldExists("Patient Table", "OriginalRefNo"));
    EXPECT_EQ(schema.columnSize("Claim Form Table", "Diagnosis2"), 75);
    // The starting value does not depend on the patient: the claim without one gets ContractID 0
    // as well.
    EXPECT_EQ(number("Claim Form Table", "ContractID", "ClaimID", 11), 0);
}

// A claim as found before step 5, with its export date, print date and Paid text, where nullptr
// means no value, followed by the status and readiness that the step must derive.
struct ClaimDatesCase {
    const char* exported;
    const char* printed;
    const char* paid;
    const char* status;
    int readyForExport;
};

TEST_F(CoreTablesUpgrade, ClaimStepDerivesStatusAndReadinessFromTheDates) {
    // The Paid text wins and is matched without regard to case, giving Accepted. Otherwise one of
    // the two dates is enough for Submitted, and neither gives Unbilled. Readiness follows its own
    // rule and drops to 0 only when both dates are present, so the paid claim without dates still
    // has 1.
    const ClaimDatesCase cases[] = {
        {nullptr, nullptr, nullptr, "Unbilled", 1},
        {"2003-01-02", nullptr, nullptr, "Submitted", 1},
        {nullptr, "2003-01-02", nullptr, "Submitted", 1},
        {"2003-01-02", "2003-01-03", nullptr, "Submitted", 0},
        {nullptr, nullptr, "Paid", "Accepted", 1},
        {"2003-01-02", "2003-01-03", "paid", "Accepted", 0},
    };
    makeOlderPatientTable();
    makeOlderClaimTable({olderlayout::column("dtmExported", ColumnType::Date), olderlayout::column("dtmPrinted", ColumnType::Date)});
    makeOlderLineTable();
    std::int64_t id = 0;
    qv::Transaction rows(db);
    for (const ClaimDatesCase& c : cases) {
        // Ids are counted up from 1 in the order of the cases. The checking loop starts again from
        // 0 and walks the same order, so the two loops must stay in step.
        db.prepare(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "dtmExported", "dtmPrinted", "Paid") VALUES (?, 1, ?, ?, ?))")
            .bind(1, ++id)
            .bind(2, c.exported)
            .bind(3, c.printed)
            .bind(4, c.paid)
            .exec();
    }
    // The rows are committed here because runStep opens its own transaction for each step.
    rows.commit();
    // Both values are set to the opposite of what the step must leave, 0 before 1 and 1 before 0,
    // so the checks below cannot pass on values that were there already.
    WriteProfileInt("User Settings", "EDI List Ready For Export Only", 0);
    WriteProfileInt("User Settings", "EDI List Printed Only", 1);
    runSteps({4, 5});

    id = 0;
    for (const ClaimDatesCase& c : cases) {
        ++id;
        EXPECT_EQ(text("Claim Form Table", "ClaimStatus", "ClaimID", id), c.status) << "claim " << id;
        EXPECT_EQ(number("Claim Form Table", "bReadyForExport", "ClaimID", id), c.readyForExport) << "claim " << id;
    }
    // The fallback -1 tells a setting that was never written from one written as 0.
    EXPECT_EQ(GetProfileInt("User Settings", "EDI List Not Paid Only", -1), 0);
    EXPECT_EQ(GetProfileInt("User Settings", "EDI List Printed Only", -1), 0);
    EXPECT_EQ(GetProfileInt("User Settings", "EDI List Exported Only", -1), 0);
    EXPECT_EQ(GetProfileInt("User Settings", "EDI List Ready For Export Only", -1), 1);
}

TEST_F(CoreTablesUpgrade, ClaimStepDatesPrintedClaimsWithTheTimeOfTheUpgrade) {
    makeOlderPatientTable();
    makeOlderClaimTable();
    makeOlderLineTable();
    db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "Printed") VALUES (1, 1, 'Printed'), (2, 1, NULL))");
    // The step stamps the claim with the current time, which a test cannot know in advance. Taking
    // the time before and after the run gives a range in which the stamp must lie.
    const DateValue before = DateValue::now();
    runSteps({4, 5});
    const DateValue after = DateValue::now();

    const auto printed = DateValue::fromIso(text("Claim Form Table", "dtmPrinted", "ClaimID", 1).value_or(""));
    ASSERT_TRUE(printed.has_value());
    EXPECT_GE(*printed, before);
    EXPECT_LE(*printed, after);
    // Claim 2 has no Printed text and must stay without a print date, so the stamp is not given to
    // claims across the board.
    EXPECT_EQ(text("Claim Form Table", "dtmPrinted", "ClaimID", 2), std::nullopt);
}

TEST_F(CoreTablesUpgrade, ClaimStepTakesTheFirstServiceDateAndLaterOnlyCompletesIt) {
    makeOlderPatientTable();
    makeOlderClaimTable();
    makeOlderLineTable();
    addClaim(1, 1);
    addClaim(2, 1);
    // The earlier date is added second, so the expected 2004-02-01 must come from comparing the
    // dates and not from taking the first row found.
    addLine(100, 1, 1, "2004-03-05");
    addLine(101, 1, 1, "2004-02-01");
    runSteps({4, 5});
    EXPECT_EQ(text("Claim Form Table", "dtmFirstClaimDate", "ClaimID", 1), "2004-02-01");
    EXPECT_EQ(text("Claim Form Table", "dtmFirstClaimDate", "ClaimID", 2), std::nullopt);

    // Puts in a value that no line supports. The second run keeps it, since a first claim date
    // already present is not worked out again, while claim 2 had none and now takes the date of
    // its new line.
    db.execute(R"(UPDATE "Claim Form Table" SET "dtmFirstClaimDate" = '2000-01-01' WHERE "ClaimID" = 1)");
    addLine(102, 2, 1, "2005-06-07");
    runStep(5);
    EXPECT_EQ(text("Claim Form Table", "dtmFirstClaimDate", "ClaimID", 1), "2000-01-01");
    EXPECT_EQ(text("Claim Form Table", "dtmFirstClaimDate", "ClaimID", 2), "2005-06-07");
}

TEST_F(CoreTablesUpgrade, ClaimStepBringsFollowUpsACenturyAheadBackOnEveryRun) {
    makeOlderPatientTable();
    makeOlderClaimTable({olderlayout::column("dtmFollowUp", ColumnType::Date)});
    makeOlderLineTable();
    const int thisYear = DateValue::today().year();
    // June 15 exists in each year, so fromParts gives a valid date for any offset. With February
    // 29 the shift by a century could land on a date that does not exist.
    const auto yearsAhead = [&](int years) { return DateValue::fromParts(thisYear + years, 6, 15).value(); };
    const auto setFollowUp = [&](std::int64_t claim, std::optional<DateValue> value) {
        db.prepare(R"(UPDATE "Claim Form Table" SET "dtmFollowUp" = ? WHERE "ClaimID" = ?)").bind(1, value).bind(2, claim).exec();
    };
    for (std::int64_t claim : {1, 2, 3}) addClaim(claim, 1);
    setFollowUp(1, yearsAhead(101));
    setFollowUp(2, yearsAhead(98));

    runSteps({4, 5});
    // With 2024 as the current year, claim 1 is stored as 2125 and comes back as 2025, a century
    // less. Claim 2, 98 years ahead, is kept as a real date.
    EXPECT_EQ(text("Claim Form Table", "dtmFollowUp", "ClaimID", 1), yearsAhead(1).toIso());
    EXPECT_EQ(text("Claim Form Table", "dtmFollowUp", "ClaimID", 2), yearsAhead(98).toIso());
    EXPECT_EQ(text("Claim Form Table", "dtmFollowUp", "ClaimID", 3), std::nullopt);

    // Exactly 100 years ahead is already too far and becomes the current year. Claim 1, moved back
    // by the first run, must not lose another century in this one.
    setFollowUp(3, yearsAhead(100));
    runStep(5);
    EXPECT_EQ(text("Claim Form Table", "dtmFollowUp", "ClaimID", 1), yearsAhead(1).toIso());
    EXPECT_EQ(text("Claim Form Table", "dtmFollowUp", "ClaimID", 3), yearsAhead(0).toIso());
}

TEST_F(CoreTablesUpgrade, ClaimStepClearsMissingProvidersOnEveryRun) {
    makeOlderPatientTable();
    std::vector<ColumnDef> providers;
    for (const char* column : {"RenderingPhyFID", "OrderingPhyFID", "SupervisingPhyFID", "FacilityClaimFID"}) {
        // The columns are created up front, because rows with -1 in them have to exist before step
        // 5 runs.
        providers.push_back(olderlayout::column(column, ColumnType::Long));
    }
    makeOlderClaimTable(providers);
    makeOlderLineTable();
    db.execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID", "RenderingPhyFID", "OrderingPhyFID", "SupervisingPhyFID", "FacilityClaimFID")
                  VALUES (1, 1, -1, NULL, 5, -1), (2, 1, 7, -1, NULL, 3))");
    runSteps({4, 5});
    const struct {
        std::int64_t claim;
        const char* column;
        std::optional<std::int64_t> value;
    } expected[] = {
        {1, "RenderingPhyFID", 0}, {1, "OrderingPhyFID", 0}, {1, "SupervisingPhyFID", 5}, {1, "FacilityClaimFID", -1},
        {2, "RenderingPhyFID", 7}, {2, "OrderingPhyFID", 0}, {2, "SupervisingPhyFID", 0}, {2, "FacilityClaimFID", 3},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(number("Claim Form Table", e.column, "ClaimID", e.claim), e.value) << e.column << " " << e.claim;
    }
    // Writes -1 once more after the upgrade, to show that the clearing is repeated on each run and
    // not tied to the creation of the columns.
    db.execute(R"(UPDATE "Claim Form Table" SET "RenderingPhyFID" = -1 WHERE "ClaimID" = 2)");
    runStep(5);
    EXPECT_EQ(number("Claim Form Table", "RenderingPhyFID", "ClaimID", 2), 0);
}

// ---- step 6: [Billing Item Table - Deleted Items] ---------------------------------------

TEST_F(CoreTablesUpgrade, DeletedItemsStepCreatesTheTableInItsOrder) {
    runStep(6);
    const auto columns = db.columns("Billing Item Table - Deleted Items");
    // The ASSERT guards the fixed positions read below: with fewer columns, columns[68] would lie
    // past the end.
    ASSERT_EQ(columns.size(), 70u);
    EXPECT_EQ(columns.front().name, "DeletedBillingItemID");
    EXPECT_EQ(columns[9].name, "BillingItemID");
    EXPECT_EQ(columns[68].name, "ContractAdjPayQBTransDate");
    EXPECT_EQ(columns.back().name, "ApprovedAmt");
    // Modifier has size 10 here, although the line table ends with 20. The two tables do not share
    // one list of sizes, so a change to one does not carry over to the other.
    EXPECT_EQ(schema.columnSize("Billing Item Table - Deleted Items", "Modifier"), 10);
    EXPECT_EQ(schema.columnSize("Billing Item Table - Deleted Items", "CPT"), 48);
}

TEST_F(CoreTablesUpgrade, DeletedItemsStepCompletesAnOlderTable) {
    schema.createTable("Billing Item Table - Deleted Items",
                       {olderlayout::column("DeletedBillingItemID", ColumnType::AutoNumber),
                        olderlayout::column("DeletedDate", ColumnType::Date), olderlayout::column("BillingItemID", ColumnType::Long),
                        olderlayout::column("ClaimID", ColumnType::Long), olderlayout::column("PatientID", ColumnType::Long)});
    // A row that exists before the missing columns are added: it must end with 0 and not NULL in
    // ApprovedAmt.
    db.execute(R"(INSERT INTO "Billing Item Table - Deleted Items" ("BillingItemID") VALUES (5))");
    runStep(6);
    EXPECT_TRUE(schema.fieldExists("Billing Item Table - Deleted Items", "ServiceQBTxnID"));
    EXPECT_EQ(number("Billing Item Table - Deleted Items", "ApprovedAmt", "BillingItemID", 5), 0);
    for (const char* index : {"DeletedBillingItemID", "PatientID", "BillingItemID", "ClaimID"}) {
        EXPECT_TRUE(schema.indexExists("Billing Item Table - Deleted Items", index)) << index;
    }
}

// ---- step 7: [Billing Item Table] -------------------------------------------------------

TEST_F(CoreTablesUpgrade, LineStepSavesKeylessLinesBeforeDeletingThem) {
    makeOlderLineTable();
    // Six lines: two without BillingItemID, one without ClaimID, one without PatientID, and two
    // complete ones. The step must save and delete the first four and keep 12 and 13.
    addLine(std::nullopt, 1, 1, "2003-01-02");
    addLine(std::nullopt, 2, 1, "2003-01-03");
    addLine(10, std::nullopt, 1);
    addLine(11, 1, std::nullopt);
    addLine(12, 1, 1);
    addLine(13, 2, 1);
    // Marks one of the keyless lines so that its copy can be compared field by field. The charge
    // 1234567 is 123.4567 and uses all four decimals, so rounding on the way would be seen.
    db.execute(R"(UPDATE "Billing Item Table" SET "CPT" = '99213', "Charges" = 1234567, "Place" = '11', "Reserved" = 'old "text"'
                  WHERE "BillingItemID" IS NULL AND "ClaimID" = 1)");

    runSteps({6, 7});

    // Each saved line carries in DeleteOperation the name of the index whose key it lacked. The
    // counts 2, 1 and 1 add up to the four lines removed, so no line is saved twice.
    const struct {
        const char* operation;
        std::int64_t lines;
    } saved[] = {{"REBUILD BITEMID INDEX", 2}, {"REBUILD CLAIMID INDEX", 1}, {"REBUILD PATIENTID INDEX", 1}};
    for (const auto& s : saved) {
        qv::Statement select =
            db.prepare(R"(SELECT COUNT(*) FROM "Billing Item Table - Deleted Items" WHERE "DeleteOperation" = ? AND "DeletedDate" IS NOT NULL)");
        select.bind(1, s.operation).step();
        EXPECT_EQ(select.getInt64(0), s.lines) << s.operation;
    }
    qv::Statement copy = db.prepare(
        R"(SELECT "CPT", "Charges", "Place", "FromDate", "ClaimID" FROM "Billing Item Table - Deleted Items" WHERE "ClaimID" = 1 AND "BillingItemID" IS NULL)");
    ASSERT_TRUE(copy.step());
    EXPECT_EQ(copy.getText(0), "99213");
    EXPECT_EQ(copy.getCurrency(1), Currency::fromRaw(1234567));
    EXPECT_EQ(copy.getText(2), "11");
    EXPECT_EQ(copy.getText(3), "2003-01-02");

    // Together the two counts say that two lines are left and that they are the right two; the
    // first alone would also accept two wrong ones.
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Table")"), 2);
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Table" WHERE "BillingItemID" IN (12, 13))"), 2);
    for (const char* index : {"PrimaryKey", "ClaimID", "PatientID", "LineItemGUID"}) {
        EXPECT_TRUE(schema.indexExists("Billing Item Table", index)) << index;
    }
    EXPECT_TRUE(run.flag(RunFlag::bPrimaryKeyCreated));
}

TEST_F(CoreTablesUpgrade, LineThatCannotBeSavedIsNotDeleted) {
    makeOlderLineTable();
    addLine(std::nullopt, 1, 1);
    addLine(12, 1, 1);
    // Wider than the deleted-items table's Place (Text 5): the copy cannot hold it.
    db.execute(R"(UPDATE "Billing Item Table" SET "Place" = 'TOOLONG' WHERE "BillingItemID" IS NULL)");
    // Run outside the checked call, so an error in creating the table of deleted items cannot be
    // taken for the error expected from step 7.
    runStep(6);

    EXPECT_EQ(qvtest::errorCode([&] { runStep(7); }), qv::DbError::FieldTooSmall);
    // Saving comes before deleting and both share one transaction, so the failure leaves the line
    // in place with its text, no partial copy, and no index or flag that would claim the step was
    // done.
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Table" WHERE "BillingItemID" IS NULL AND "Place" = 'TOOLONG')"), 1);
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Table - Deleted Items")"), 0);
    EXPECT_FALSE(schema.indexExists("Billing Item Table", "PrimaryKey"));
    EXPECT_FALSE(run.flag(RunFlag::bPrimaryKeyCreated));
}

// Step 6 is left out, so the table of deleted items is missing. The line without a claim must then
// stop the step with an error instead of being deleted without a copy.
TEST_F(CoreTablesUpgrade, KeylessLinesStayWhenThereIsNowhereToSaveThem) {
    makeOlderLineTable();
    addLine(12, std::nullopt, 1);
    EXPECT_EQ(qvtest::errorCode([&] { runStep(7); }), qv::DbError::TableNotFound);
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Table")"), 1);
}

TEST_F(CoreTablesUpgrade, LineStepFillsNewColumnsFromTheOlderOnes) {
    // These three columns are normally added by the step itself. They are part of the older table
    // here so that they can hold values before it runs.
    makeOlderLineTable({olderlayout::text("TextCol3", 20), olderlayout::column("CurrencyCol4", ColumnType::Currency),
                        olderlayout::column("InsPayQBTransDate", ColumnType::Date)});
    addLine(1, 1, 1);
    addLine(2, 1, 1);
    addLine(3, 1, 1);
    addLine(4, 1, 1);
    db.execute(R"(UPDATE "Billing Item Table" SET "Days" = 2, "Reserved" = 'O''Brien "Jr"', "CPT" = '99213', "Modifier" = '25',
                  "TextCol3" = '3/15/2004', "CurrencyCol4" = 100000, "InsPayQBTransDate" = '2004-03-20' WHERE "BillingItemID" = 1)");
    db.execute(R"(UPDATE "Billing Item Table" SET "TextCol3" = 'not a date', "CurrencyCol4" = 100000 WHERE "BillingItemID" = 2)");
    db.execute(R"(UPDATE "Billing Item Table" SET "TextCol3" = '3/15/2004', "CurrencyCol4" = 0 WHERE "BillingItemID" = 3)");
    db.execute(R"(UPDATE "Billing Item Table" SET "CurrencyCol4" = 50000 WHERE "BillingItemID" = 4)");
    runSteps({6, 7});

    EXPECT_EQ(text("Billing Item Table", "fDays", "BillingItemID", 1), "2.0");
    EXPECT_EQ(text("Billing Item Table", "ReservedLarge", "BillingItemID", 1), "O'Brien \"Jr\"");
    EXPECT_FALSE(schema.fieldExists("Billing Item Table", "Reserved"));
    EXPECT_EQ(schema.columnSize("Billing Item Table", "CPT"), 48);
    EXPECT_EQ(schema.columnSize("Billing Item Table", "Modifier"), 20);
    EXPECT_EQ(text("Billing Item Table", "CPT", "BillingItemID", 1), "99213");
    EXPECT_EQ(text("Billing Item Table", "Modifier", "BillingItemID", 1), "25");
    // ProductCode starts as a copy of the procedure code, so the two agree on older lines until
    // one of them is changed.
    EXPECT_EQ(text("Billing Item Table", "ProductCode", "BillingItemID", 1), "99213");
    // These are Text columns, so the yes and no values are stored as the characters "-1" and "0".
    EXPECT_EQ(text("Billing Item Table", "PrintLineItem", "BillingItemID", 1), "-1");
    EXPECT_EQ(text("Billing Item Table", "AttachCMN", "BillingItemID", 1), "0");
    EXPECT_EQ(text("Billing Item Table", "ResponsibleParty", "BillingItemID", 1), "1");
    EXPECT_EQ(number("Billing Item Table", "CoPayAmountDue", "BillingItemID", 1), 0);
    EXPECT_EQ(number("Billing Item Table", "ApprovedAmt", "BillingItemID", 1), 0);
    // A line posted before: no patient share of its primary payer is on record.
    for (const char* share : {"PrimaryDeductible", "PrimaryCoinsurance", "PrimaryCoPay", "PrimaryOtherPR", "PrimaryOtherPRReason"}) {
        EXPECT_EQ(text("Billing Item Table", share, "BillingItemID", 1), std::nullopt) << share;
    }
    EXPECT_EQ(text("Billing Item Table", "ContractAdjPayQBTransDate", "BillingItemID", 1), "2004-03-20");
    EXPECT_EQ(text("Billing Item Table", "ContractAdjPayQBTransDate", "BillingItemID", 2), std::nullopt);
    // The other adjustment's date comes only from a date text on a line with an adjustment.
    EXPECT_EQ(text("Billing Item Table", "OtherAdjDate", "BillingItemID", 1), "2004-03-15");
    for (std::int64_t line : {2, 3, 4}) {
        EXPECT_EQ(text("Billing Item Table", "OtherAdjDate", "BillingItemID", line), std::nullopt) << line;
    }
}

TEST_F(CoreTablesUpgrade, PaidAmountBecomesTheInsurancePaymentUntilThereIsARegTable) {
    makeOlderLineTable({olderlayout::column("CurrencyCol2", ColumnType::Currency), olderlayout::text("TextCol3", 20),
                        olderlayout::column("CurrencyCol4", ColumnType::Currency)});
    const struct {
        std::int64_t line;
        std::int64_t paid;
        std::int64_t insurance;
        const char* fromDate;
        std::int64_t insuranceAfter;
        const char* dateTextAfter;
    } lines[] = {
        {1, 123456, 0, "2003-01-02", 123456, "1/2/2003"},
        {2, 123456, 50000, "2003-01-02", 50000, nullptr},
        {3, 0, 0, "2003-01-02", 0, nullptr},
        {4, -7, 0, "2003-11-30", -7, "11/30/2003"},
        {5, 10000, 0, nullptr, 10000, nullptr},
    };
    qv::Transaction rows(db);
    for (const auto& l : lines) {
        addLine(l.line, 1, 1, l.fromDate);
        // Every line has an other adjustment: its date is the payment date text, also one the
        // step writes.
        db.prepare(R"(UPDATE "Billing Item Table" SET "AmountPaid" = ?, "CurrencyCol2" = ?, "CurrencyCol4" = 100
                      WHERE "BillingItemID" = ?)")
            .bind(1, Currency::fromRaw(l.paid))
            .bind(2, Currency::fromRaw(l.insurance))
            .bind(3, l.line)
            .exec();
    }
    rows.commit();
    runSteps({6, 7});
    for (const auto& l : lines) {
        EXPECT_EQ(number("Billing Item Table", "CurrencyCol2", "BillingItemID", l.line), l.insuranceAfter) << l.line;
        EXPECT_EQ(text("Billing Item Table", "TextCol3", "BillingItemID", l.line),
                  l.dateTextAfter ? std::optional<std::string>(l.dateTextAfter) : std::nullopt)
            << l.line;
        EXPECT_EQ(text("Billing Item Table", "OtherAdjDate", "BillingItemID", l.line).has_value(),
                  l.dateTextAfter != nullptr)
            << l.line;
    }
    EXPECT_EQ(text("Billing Item Table", "OtherAdjDate", "BillingItemID", 1), "2003-01-02");
    // sqlite_temp_master lists the temporary tables of this connection. One left behind would
    // still be there when a later step or a second run on it wants the same name.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_temp_master"), 0) << "the step's table of date texts is dropped";

    // Once the program state table exists the paid amount is left alone.
    schema.createTable("Reg Table", {olderlayout::text("ProgID", 50)});
    db.execute(R"(UPDATE "Billing Item Table" SET "CurrencyCol2" = 0, "TextCol3" = NULL WHERE "BillingItemID" = 1)");
    runStep(7);
    EXPECT_EQ(number("Billing Item Table", "CurrencyCol2", "BillingItemID", 1), 0);
    EXPECT_EQ(text("Billing Item Table", "TextCol3", "BillingItemID", 1), std::nullopt);
}

// The oldest layout has neither [Reg Table] nor an insurance payment column: the column the
// line step adds starts empty, and every paid amount still becomes the insurance payment.
TEST_F(CoreTablesUpgrade, OldestDatabaseKeepsEveryPaidAmountAsTheInsurancePayment) {
    createInstalledBaseTables(schema);
    // States what the test rests on. If the installed layout ever gained this column or [Reg
    // Table], the test would no longer cover the oldest case, and it stops here instead of
    // passing.
    ASSERT_FALSE(schema.fieldExists("Billing Item Table", "CurrencyCol2"));
    ASSERT_FALSE(schema.tableExists("Reg Table"));
    addPatient(1, "O'Brien", "Ann");
    addClaim(1, 1);
    const struct {
        std::int64_t line;
        const char* fromDate;
        std::int64_t charges;
        std::int64_t paid;
    } lines[] = {
        {1, "2003-01-02", 950000, 123456}, {2, "2003-11-30", 100000, -7}, {3, nullptr, 250000, 10000},
        {4, "2003-01-02", 400000, 0},
    };
    for (const auto& l : lines) {
        addLine(l.line, 1, 1, l.fromDate);
        db.prepare(R"(UPDATE "Billing Item Table" SET "Charges" = ?, "AmountPaid" = ? WHERE "BillingItemID" = ?)")
            .bind(1, Currency::fromRaw(l.charges))
            .bind(2, Currency::fromRaw(l.paid))
            .bind(3, l.line)
            .exec();
    }
    // The order carries the amounts: step 1 creates the payments table and marks it, step 7 moves
    // the paid amount into CurrencyCol2, and migrate then turns that column into payment rows.
    // Migrating before step 7 would find no insurance payments.
    runAllSteps();
    migrate();
    for (const auto& l : lines) {
        // The fallback 0 serves the line on which nothing was paid: its insurance payment may be
        // NULL or 0, and both mean no payment.
        EXPECT_EQ(number("Billing Item Table", "CurrencyCol2", "BillingItemID", l.line).value_or(0), l.paid) << l.line;
        EXPECT_EQ(number("Billing Item Table", "Charges", "BillingItemID", l.line), l.charges) << l.line;
        EXPECT_EQ(number("Billing Item Table", "AmountPaid", "BillingItemID", l.line), l.paid) << l.line;
        qv::Statement payments = db.prepare(
            R"(SELECT COUNT(*), COALESCE(SUM("PaymentAmount"), 0) FROM "Billing Item Payments Table"
               WHERE "BillingItemFID" = ? AND "PaymentClass" = 'Insurance Pmt')");
        payments.bind(1, l.line);
        ASSERT_TRUE(payments.step());
        // A paid amount that is not zero gives exactly one row, also the negative -7, and zero
        // gives none. The sum below then shows that the amount arrived unchanged; COALESCE is
        // there because SUM over no rows is NULL.
        EXPECT_EQ(payments.getInt64(0), l.paid != 0 ? 1 : 0) << l.line;
        EXPECT_EQ(payments.getInt64(1), l.paid) << l.line;
    }
}

// ---- steps 1 to 3: payments and categories ----------------------------------------------

TEST_F(CoreTablesUpgrade, PaymentsTableIsMadeEmptyWithItsIndexesAndMarkedOnce) {
    createInstalledBaseTables(schema);
    runStep(1);
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Payments Table")"), 0);
    for (const char* index : {"PaymentID", "BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", "BillingItemGUID",
                              "Payment835Ref"}) {
        EXPECT_TRUE(schema.indexExists("Billing Item Payments Table", index)) << index;
    }
    EXPECT_TRUE(run.flag(RunFlag::bPaymentsTableCreated));
    clearFlags();
    // The table exists by now, so the step leaves the flag alone. The flag means that the table
    // was created in this run, which is what decides later whether payments are moved.
    runStep(1);
    EXPECT_FALSE(run.flag(RunFlag::bPaymentsTableCreated));
}

TEST_F(CoreTablesUpgrade, PaymentsOfADeletedLineGoWithIt) {
    createInstalledBaseTables(schema);
    runAllSteps();
    addPatient(1, "O'Brien", "Ann");
    addClaim(1, 1);
    addLine(5, 1, 1);
    const auto addPayment = [&](std::int64_t line) {
        db.prepare(R"(INSERT INTO "Billing Item Payments Table" ("BillingItemFID", "ClaimFID", "PatientFID", "PaymentClass", "PaymentAmount")
                      VALUES (?, 1, 1, 'Patient Pmt', 200000))")
            .bind(1, line)
            .exec();
    };
    addPayment(5);
    EXPECT_EQ(qvtest::errorCode([&] { addPayment(6); }), qv::DbError::RelatedRecordRequired);
    db.execute(R"(DELETE FROM "Billing Item Table" WHERE "BillingItemID" = 5)");
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Payments Table")"), 0);
}

TEST_F(CoreTablesUpgrade, PaymentCategoriesAreRewrittenOnEveryRun) {
    // Sorted by class, so the comparison does not depend on the order in which the step writes its
    // rows.
    const auto categories = [&] {
        std::vector<std::string> rows;
        qv::Statement select =
            db.prepare(R"(SELECT "PaymentClass", "PaymentCategory" FROM "Payment Categories Table" ORDER BY "PaymentClass")");
        while (select.step()) rows.push_back(select.getText(0) + "=" + select.getText(1));
        return rows;
    };
    const std::vector<std::string> standard = {"Contract Adj=Contract Adj", "Insurance Pmt=Payment",
                                               "Other Adj=Other Adj", "Patient Pmt=Payment", "Sec Ins Pmt=Payment"};
    runStep(3);
    EXPECT_EQ(categories(), standard);
    // One row too many and one row changed: the second run must remove the first and restore the
    // second. The step replaces the whole content, so entries added to this table by hand do not
    // survive an upgrade run.
    db.execute(R"(INSERT INTO "Payment Categories Table" ("PaymentClass", "PaymentCategory") VALUES ('Refund', 'Payment'))");
    db.execute(R"(UPDATE "Payment Categories Table" SET "PaymentCategory" = 'Other' WHERE "PaymentClass" = 'Patient Pmt')");
    runStep(3);
    EXPECT_EQ(categories(), standard);
    EXPECT_TRUE(schema.indexExists("Payment Categories Table", "PaymentClass"));
}

TEST_F(CoreTablesUpgrade, OlderCategoriesTableWithoutKeyKeepsHavingNone) {
    // The table exists without an index. The step still fills in its five rows but does not add
    // the index, which belongs to creating the table and not to completing it.
    schema.createTable("Payment Categories Table", {olderlayout::text("PaymentClass", 20), olderlayout::text("PaymentCategory", 30)});
    runStep(3);
    EXPECT_FALSE(schema.indexExists("Payment Categories Table", "PaymentClass"));
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Payment Categories Table")"), 5);
}

// ---- the payment history migration ------------------------------------------------------

struct ExpectedPayment {
    std::int64_t line;
    const char* paymentClass;
    std::optional<std::int64_t> amount;   // ten-thousandths
    const char* date;
    const char* code;
    const char* reference1;
    const char* reference2;
    const char* transferDate;
};

// Starts from a fully upgraded database with one patient and claim 7. SetUp runs the steps itself,
// so bPaymentsTableCreated is still set and a single migrate call is enough to move the payments
// of lines added by the test.
class CoreTablesPaymentHistory : public CoreTablesUpgrade {
protected:
    void SetUp() override {
        // Opens the database, so it has to come before anything that uses schema or run.
        CoreTablesUpgrade::SetUp();
        createInstalledBaseTables(schema);
        runAllSteps();
        addPatient(1, "O'Brien", "Ann");
        addClaim(7, 1);
    }
    // The assignments are pasted into the SQL as they are, so a quote inside a value must be
    // doubled by the caller. The line belongs to claim 7 and patient 1, which payments checks
    // again on each row.
    void setLine(std::int64_t line, const std::string& assignments) {
        addLine(line, 7, 1);
        db.prepare("UPDATE \"Billing Item Table\" SET " + assignments + " WHERE \"BillingItemID\" = ?").bind(1, line).exec();
    }
    std::vector<std::string> payments() {
        std::vector<std::string> rows;
        qv::Statement select = db.prepare(
            R"(SELECT "BillingItemFID", "PaymentClass", "PaymentType", "PaymentAmount", "PaymentDate", "PaymentCode1",
                      "PaymentRef1", "PaymentRef2", "PaymentQBTransDate", "ClaimFID", "PatientFID", "BillingItemGUID",
                      "PaymentCreatedDate", "PaymentLastModifiedDate"
               FROM "Billing Item Payments Table" ORDER BY "PaymentID")");
        while (select.step()) {
            std::string row = std::to_string(select.getInt64(0)) + " " + select.getText(1);
            // What holds for each migrated row is checked here and left out of the text: the type
            // repeats the class, claim, patient and line GUID come from the line, and both time
            // stamps are filled and equal. The remaining columns go into the text that is compared
            // with describe.
            EXPECT_EQ(select.getText(1), select.getText(2));
            const auto amount = select.getOptionalCurrency(3);
            row += " " + (amount ? amount->toText() : std::string("NULL"));
            for (int i : {4, 5, 6, 7, 8}) row += " " + select.getOptionalText(i).value_or("NULL");
            EXPECT_EQ(select.getInt64(9), 7);
            EXPECT_EQ(select.getInt64(10), 1);
            EXPECT_EQ(select.getOptionalText(11), text("Billing Item Table", "LineItemGUID", "BillingItemID", select.getInt64(0)));
            EXPECT_FALSE(select.isNull(12));
            EXPECT_EQ(select.getText(12), select.getText(13));
            rows.push_back(row);
        }
        return rows;
    }
    // Must print the same fields in the same order as payments, with amounts through toText in
    // both, since the tests compare the two texts and nothing else.
    static std::string describe(const ExpectedPayment& p) {
        const auto orNull = [](const char* value) { return std::string(value ? value : "NULL"); };
        return std::to_string(p.line) + " " + p.paymentClass + " " +
               (p.amount ? Currency::fromRaw(*p.amount).toText() : std::string("NULL")) + " " + orNull(p.date) + " " +
               orNull(p.code) + " " + orNull(p.reference1) + " " + orNull(p.reference2) + " " + orNull(p.transferDate);
    }
};

TEST_F(CoreTablesPaymentHistory, EveryFilledSlotBecomesOnePaymentRow) {
    setLine(1, R"("CurrencyCol1" = 200000, "TextCol1" = '3/15/2004', "TextCol2" = 'CHK 1001', "PatPayQBTransDate" = '2004-04-01',
               "LineItemGUID" = '{6F9619FF-8B86-D011-B42D-00C04FC964FF}')");
    // A reference alone fills a slot: the row is written with neither amount nor date.
    setLine(2, R"("CoPayRef2" = 'O''Brien "Jr"')");
    // An unreadable date does not cost the payment: the amount 5.1234 is moved and the date stays
    // NULL.
    setLine(3, R"("CurrencyCol1" = 51234, "TextCol1" = 'not a date')");
    // The date text TextCol3 belongs to the insurance payment and is also used for the contract
    // adjustment. Alone it is enough for an insurance row without an amount, but the zero in
    // CurrencyCol3 does not make a contract row.
    setLine(4, R"("CurrencyCol3" = 0, "TextCol3" = '2/1/2004')");
    // One line with two filled slots gives two rows. Both carry the date 2004-02-01, but each has
    // its own transfer date, and the references stay with the insurance payment.
    setLine(5, R"("CurrencyCol2" = 987654, "TextCol3" = '2/1/2004', "TextCol4" = 'EOB 7', "InsPayRef2" = 'ICN 42',
               "InsPayQBTransDate" = '2004-02-10', "CurrencyCol3" = 123456, "ContractAdjPayQBTransDate" = '2004-02-11')");
    setLine(6, R"("CurrencyCol6" = 70001, "TextCol8" = '2004-05-06', "TextCol9" = 'SEC 9', "SecInsPayRef2" = 'S2',
               "SecPayQBTransDate" = '2004-05-07')");
    setLine(7, R"("CurrencyCol4" = -35001, "OtherAdjDate" = '2004-06-07', "TextCol7" = 'CO45', "OtherAdjPayQBTransDate" = '2004-06-08')");
    setLine(8, R"("OtherAdjDate" = '2004-06-09')");
    setLine(9, R"("CurrencyCol4" = 0, "CurrencyCol1" = 0, "CurrencyCol2" = 0, "CurrencyCol6" = 0, "TextCol8" = 'soon')");

    migrate();

    // In the order of the slots: all patient payments, then insurance, contract, secondary, other.
    const ExpectedPayment expected[] = {
        {1, "Patient Pmt", 200000, "2004-03-15", nullptr, "CHK 1001", nullptr, "2004-04-01"},
        {2, "Patient Pmt", std::nullopt, nullptr, nullptr, nullptr, "O'Brien \"Jr\"", nullptr},
        {3, "Patient Pmt", 51234, nullptr, nullptr, nullptr, nullptr, nullptr},
        {4, "Insurance Pmt", std::nullopt, "2004-02-01", nullptr, nullptr, nullptr, nullptr},
        {5, "Insurance Pmt", 987654, "2004-02-01", nullptr, "EOB 7", "ICN 42", "2004-02-10"},
        {5, "Contract Adj", 123456, "2004-02-01", nullptr, nullptr, nullptr, "2004-02-11"},
        {6, "Sec Ins Pmt", 70001, "2004-05-06", nullptr, "SEC 9", "S2", "2004-05-07"},
        {7, "Other Adj", -35001, "2004-06-07", "CO45", nullptr, nullptr, "2004-06-08"},
        {8, "Other Adj", std::nullopt, "2004-06-09", nullptr, nullptr, nullptr, nullptr},
    };
    std::vector<std::string> wanted;
    for (const ExpectedPayment& p : expected) wanted.push_back(describe(p));
    EXPECT_EQ(payments(), wanted);

    // The lines keep their payment columns.
    EXPECT_EQ(number("Billing Item Table", "CurrencyCol1", "BillingItemID", 1), 200000);
    EXPECT_EQ(text("Billing Item Table", "TextCol1", "BillingItemID", 1), "3/15/2004");
    EXPECT_EQ(number("Billing Item Table", "CurrencyCol2", "BillingItemID", 5), 987654);
    // A completed move clears the flag, and that is what keeps a second call from writing the same
    // payments again.
    EXPECT_FALSE(run.flag(RunFlag::bPaymentsTableCreated));
}

TEST_F(CoreTablesPaymentHistory, RunsOnceOnly) {
    setLine(1, R"("CurrencyCol1" = 200000)");
    migrate();
    migrate();
    // The steps run again between the calls, because step 1 might set the flag anew. It finds the
    // payments table in place and does not, so the last migrate has nothing to do.
    runAllSteps();
    migrate();
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Payments Table")"), 1);
}

TEST_F(CoreTablesPaymentHistory, NothingMovesIntoAPaymentsTableThatWasThereBefore) {
    // SetUp has just created the payments table and marked it. Clearing the mark makes it look
    // like a table from before this run, whose payments must not be filled in a second time from
    // the lines.
    clearFlags();
    setLine(1, R"("CurrencyCol1" = 200000, "TextCol1" = '3/15/2004')");
    runAllSteps();
    migrate();
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Payments Table")"), 0);
}

TEST_F(CoreTablesPaymentHistory, AFailedMoveLeavesNothingAndIsRetried) {
    setLine(1, R"("CurrencyCol1" = 200000)");
    setLine(2, R"("CurrencyCol2" = 300000)");
    // A payment row that no longer fits its column makes the move fail part way.
    schema.widenTextColumn("Billing Item Table", "TextCol4", 20, 30);
    db.execute(R"(UPDATE "Billing Item Table" SET "TextCol4" = '123456789012345678901234567890' WHERE "BillingItemID" = 2)");

    EXPECT_EQ(qvtest::errorCode([&] { migrate(); }), qv::DbError::FieldTooSmall);
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Payments Table")"), 0);
    EXPECT_TRUE(run.flag(RunFlag::bPaymentsTableCreated));

    db.execute(R"(UPDATE "Billing Item Table" SET "TextCol4" = 'EOB 7' WHERE "BillingItemID" = 2)");
    // With a text that fits, the same call now moves both payments, one for each line, and clears
    // the flag.
    migrate();
    EXPECT_EQ(count(R"(SELECT COUNT(*) FROM "Billing Item Payments Table")"), 2);
    EXPECT_FALSE(run.flag(RunFlag::bPaymentsTableCreated));
}

}  // namespace
