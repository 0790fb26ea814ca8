// Tests of upgrade steps 8 to 38: older table layouts are built here, filled, upgraded, and
// checked row by row; a second pass must change nothing.
#include "quorvia/db/PayerAndProgramTablesUpgrade.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/DbTestSupport.h"
#include "platform/settings/tests/SettingsSandbox.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/Profile.h"

#include "platform/db/tests/SchemaSnapshot.h"
#include "quorvia/db/tests/OlderLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qv::ColumnDef;
using qv::ColumnType;
using qv::DbError;
using qvtest::errorCode;

using namespace olderlayout;

// Each test has its own database file and one UpgradeRun. A test builds the older layout it needs,
// runs a range of steps and then reads layout and rows back. Tables that a test does not build are
// absent, so the steps create them.
class PayerAndProgramTablesUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.open(folder.file("billing.db"), qvtest::createOptions());
        // The tables every installed database comes with, as far as these steps read them.
        schema.createTable("Patient Table", {longInt("PatientID"), text("PatientLastName", 50),
                                             text("OriginInfo", 40), text("DestinationInfo", 40)});
        schema.createIndex("Patient Table", index("PrimaryKey", {"PatientID"}, true));
        schema.createTable("Claim Form Table", {longInt("ClaimID"), longInt("PatientID")});
        schema.createIndex("Claim Form Table", index("PrimaryKey", {"ClaimID"}, true));
    }

    // Runs the steps numbered first..last, each in its own transaction as the frame does.
    void runSteps(int first, int last) {
        // Both ends of the range are included. A step that throws leaves the loop before commit,
        // so its transaction is rolled back while the steps before it stay committed. The run
        // object is shared by all calls within a test, so flags raised in one call are still set
        // in the next unless the test clears them.
        for (const UpgradeStep& step : payerAndProgramTablesUpgradeSteps()) {
            if (step.number < first || step.number > last) continue;
            qv::Transaction transaction(db);
            step.run(run);
            transaction.commit();
        }
    }
    void runStep(int number) { runSteps(number, number); }
    void runAll() { runSteps(8, 38); }

    void execute(const std::string& sql) { db.execute(sql); }
    // The DbError number the statement is refused with; 0 when it runs.
    int refusal(const std::string& sql) {
        // The statement really runs. One that is accepted leaves its row in the table, and later
        // checks in the same test will see it.
        return errorCode([&] { execute(sql); });
    }

    // Gives one text per row with the columns joined by a bar. Texts stand in single quotes,
    // quotes inside them are not doubled, and a null is the bare word NULL. A row thus reads
    // 1|'MC001'|'O'Brien Mutual', and the text 'NULL' can be told from a real null.
    std::vector<std::string> rows(const std::string& sql) { return qvtest::queryRows(db, sql); }
    // Only the first row is returned, so the query should select a single one. "<no row>" keeps an
    // empty result apart from a row that holds a null.
    std::string value(const std::string& sql) {
        const auto all = rows(sql);
        return all.empty() ? "<no row>" : all.front();
    }
    std::string layout(const std::string& table) { return qvtest::columnLayout(db, schema, table); }
    std::string snapshot() { return qvtest::schemaSnapshot(db); }

    // The order of these members matters. The schema editor and the run refer to db and must be
    // built after it, and because members are destroyed in reverse order the database goes before
    // the folder that holds its file.
    qv::test::SettingsSandbox sandbox;
    qv::test::TempFolder folder;
    qv::Database db;
    qv::SchemaEditor schema{db};
    UpgradeRun run{db, schema};
};

// The names identify a step when it fails, so they are compared as exact texts. Adding, removing
// or reordering a step has to be matched in this list.
TEST_F(PayerAndProgramTablesUpgradeTest, StepsAreEightToThirtyEightInOrderWithTheirFailureNames) {
    const char* const names[] = {
        "UpdateDB Create Library Table",
        "UpdateDB Add LibCode Index",
        "UpdateDB Code Libraries Add ContractID",
        "UpdateDB Create Procedure Code Library Table",
        "UpdateDB Create Payer Table",
        "UpdateDB Update Payer Table 2",
        "UpdateDB Create Contract Table",
        "UpdateDB Create Record Lock",
        "UpdateDB Update Record Lock Table",
        "UpdateDB Update Contract Table",
        "UpdateDB Create Export Table",
        "UpdateDB Create 278_2000F_ServiceLevel",
        "UpdateDB Update 278_2000F_ServiceLevel",
        "UpdateDB Create Claim Payment Table",
        "UpdateDB Update Claim Payment Table",
        "UpdateDB Create Service Line Payment Table",
        "UpdateDB Update Service Line Payment Table",
        "UpdateDB Create Service Line Reference Table",
        "UpdateDB Update Service Line Reference Table",
        "UpdateDB Create Service Line Adjustment Table",
        "UpdateDB Update Service Line Adjustment Table",
        "UpdateDB Create Response Table",
        "UpdateDB Update Claim Response Table",
        "UpdateDB Create Reg Table",
        "UpdateDB Update Reg Table",
        "UpdateDB Create User Table",
        "UpdateDB Create Ambulance Table",
        "UpdateDB Create UB92 Table",
        "UpdateDB Create Chiropractic Table",
        "UpdateDB Create Report Parameters",
        "UpdateDB Create Global Options",
    };
    const auto steps = payerAndProgramTablesUpgradeSteps();
    // The 31 names stand for steps 8 to 38, both included. This has to be an assertion, since the
    // loop below uses the number of steps to index the names.
    ASSERT_EQ(steps.size(), std::size(names));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The position gives the number: the tenth name, "UpdateDB Update Contract Table", has
        // index 9 and is step 17. The other tests call steps by these numbers.
        EXPECT_EQ(steps[i].number, static_cast<int>(i) + 8);
        EXPECT_STREQ(steps[i].name, names[i]);
        EXPECT_NE(steps[i].run, nullptr);
    }
}

// Starts with only the patient and claim tables from SetUp, so this is the path of a new
// installation. A change to any column or its order in the steps must be repeated in the table
// below.
TEST_F(PayerAndProgramTablesUpgradeTest, NewDatabaseGetsEveryTableInTheCurrentLayout) {
    runAll();

    struct Expected {
        const char* table;
        const char* columns;
    };
    // Each text lists the columns in their stored order, with the size in brackets for text
    // columns and nothing for the other types. Two tables here, Remittance Staging Table and Set
    // Aside Claim Table, have no step named after them, so they come from steps whose names speak
    // of other tables.
    const Expected expected[] = {
        {"Code Libraries",
         "LibField(20),LibCode(20),LibCharge(20),LibDescription(255),LibID,ContractID,LibraryName(50),"
         "LibAllowed,LibAdjust,LibProductCode(50)"},
        {"Procedure Code Library",
         "ProcID,ProcCode(50),ProcModifier(20),ProcCharge,ProcAllowed,ProcAdjust,ProcProductCode(50),"
         "ProcDescription(255),ProcCategory(50),ProcSubCategory(50),ProcContractID,ProcLibraryName(50),"
         "ProcCMNReq,ProcCoPayReq,ProcNDCCode(80)"},
        {"Payer Table",
         "PayerKey,PayerID(80),PayerIDExt(10),PayerRecCode(10),PayerName(50),PayerAddr1(50),PayerAddr2(50),"
         "PayerCity(20),PayerState(2),PayerZip(10),PartnershipInd(1),PayerPhoneNumber(25),PayerQBListID(50),"
         "OfficeNumber(30),1500Form(30),PayerNotes(255),PayerFollowupDays,PayerSuppressWhenPrinting,"
         "PayerIgnoreRenderingProvider"},
        {"Contract Table",
         "ContractID,CompanyName(50),EIN(50),SSN(50),SubID(50),SubName(50),SubAddr1(50),SubAddr2(50),"
         "SubCity(50),SubState(10),SubZip(20),SubContact(50),SubTelephone(50),SubType(20),SubIndicator(20),"
         "Box31Date(20),Box31Signed(50),Box33Address(50),Box33City(50),Box33Grp(50),Box33Name(50),"
         "Box33Phone(20),Box33Pin(50),Box33PinQual(2),Box33ProvSpecialty(5),Box33ProvSpecialtyLarge(20),"
         "TaxID(10),DfltPhyPrintDate,DfltPhySigOnFile,DfltPatientSigOnFile,DfltInsuredSigOnFile,"
         "DfltPatSigCurrentDate,DfltPatSigDate(50),DfltAnotherPlan,DfltAcceptAssignment,"
         "ReceiverTypeCode(1),Password(20),SubRegion(5),StripChars,SenderID(20),SenderCode(20),"
         "DfltBillingPhyFID,DfltRenderingPhyFID,AckRequested,DfltPayToProviderFID"},
        {"Record Lock Table", "lngPatientFID,strUserName(50),dtmLocked,lngContractFID"},
        {"Export Table", "ExportID,PatientFID,ClaimFID,BillingItemFID,SequenceNo,Exported,BatchNumber(20)"},
        {"278_2000F_ServiceLevel",
         "278_2000F_ID,278_2000E_LinkFID,278_2000C_NM109_SubscriberIdentificationCode(80),"
         "278_UM04_1_FacilityCodeValue(2),278_HCR02_CertificationNumber(30),278_DTP03_DateStart,"
         "278_DTP03_DateEnd,278_HI01_2_ProcedureCode(30),278_HI01_6_Quantity,278_HSD01_QuantityQualifier(10),"
         "278_HSD02_Quantity,278_HSD03_UnitOfBasisForMeasurementCode(10),278_HSD04_SampleSelectionModulus,"
         "PatientFID,278_2010E_NM1_ServiceProviderName(100),278ProductCode(50),RenderingPhyFID,"
         "278_2010E_NM109_ServiceProviderID(80),278_2010C_NM103_PatientLastName(35),"
         "278_2010C_NM103_PatientFirstName(25),278_2010C_DMG02_PatientDOB,278_2010C_DMG03_PatientGender(1),"
         "278_2000F_MSG_Message(255)"},
        {"Claim Payment Table",
         "ClaimPaymentID,ClaimPaymentLinkID,ClaimFID,ClaimSubmitterID(38),ClaimStatusCode(2),"
         "ClaimStatusCodeDesc(100),TotalClaimChargeAmount,ClaimPaymentAmount,PatientResponsibilityAmount,"
         "ClaimFilingIndicatorCode(2),ClaimFilingIndicatorCodeDesc(100),PayerClaimControlNumber(30),"
         "FacilityTypeCode(2),ClaimFrequencyCode(1),DiagnosisRelatedGroupCode(4),DiagnosisRelatedGroupWeight,"
         "DischargeFraction,PatientLastName(35),PatientFirstName(25),PatientMiddleName(25),"
         "PatientIDCodeQualifier(2),PatientIDCode(80),RenderingLastName(35),RenderingFirstName(25),"
         "RenderingMiddleName(25),RenderingIDCodeQualifier(2),RenderingIDCode(80),ClaimServiceDatesStart,"
         "ClaimServiceDatesEnd,ClaimPaymentDate,PaymentTraceNumber(30),PriorAuthNumber(30),PayeeName(60),"
         "PayeeID(80),PayerName(60),PayerID(80),PayeeAddress1(80),PayeeAddress2(80),PayeeCityStateZip(80),"
         "PayerAddress1(80),PayerAddress2(80),PayerCityStateZip(80),ProviderNumber(80),MOARemarkCode1(80),"
         "MOARemarkCode2(80),MOARemarkCode3(80),MOARemarkCode4(80),Transfer(80),ProviderAdjustmentAmount,"
         "ProviderPaymentTotal,PatientControlNumber(80),ClaimAdjustmentAmount,ClaimInterestAmount"},
        {"Remittance Staging Table", "RemittanceStagingID,StagingKey(38),StagedBy(100),StagedDate,FileName(255)"},
        {"Set Aside Claim Table", "SetAsideClaimID,PatientControlNumber(80),PatientName(100),Problems"},
        {"Service Line Payment Table",
         "ServiceLinePaymentID,ServicePaymentLinkID,ClaimPaymentLinkFID,CompositeProcedureCode(138),"
         "LineItemChargeAmount,LineItemProviderPaymentAmount,UnitsOfServicePaidCount,"
         "NationalUniformBillingCommitteeRevenueCode(48),OriginalUnitsOfServiceCount,"
         "OriginalCompositeProcedureCode(138),ServicePeriodStart,ServicePeriodEnd,BillingItemTableFID,"
         "AppliedStatus,Mods(80),AllowedActual,DeductionAmount,COINS,LocationNumber(80),BilledProcedureCode(138),"
         "BilledMods(80),OwnServiceDates"},
        {"Service Line Reference Table",
         "ServiceLineReferenceID,ServicePaymentLinkFID,RefIDQualifier(3),RefIDNumber(30),BillingItemTableFID,"
         "AppliedStatus"},
        {"Service Line Adjustment Table",
         "ServiceLineAdjustmentID,ServicePaymentLinkFID,AdjustmentGroupCode(2),AdjustmentReasonCode(5),"
         "AdjustmentAmount,AdjustmentQuantity,BillingItemTableFID,AppliedStatus,SUBNOS(80),SUBREM(80)"},
        {"Claim Response Table",
         "ClaimResponseID,ExportFID,TransactionCode(2),VersionNumber(2),Severity(1),PaperClaimIndicator(1),"
         "ResponseText(68),bClaimError,ClaimRecordIndicator(3),ClaimSequenceNo(2),ClaimFieldName(28),"
         "ClaimFieldValue(18),ClaimErrorText(42),EditModuleInd(1),ProviderFieldName(28),"
         "ProviderFieldValue(20),ProviderErrorText(42),AnalyzerText(255),ANSILoopSegField(50)"},
        {"Reg Table",
         "ProgID(50),Password(255),LastBackup(50),LastVersionRun(25),SubmissionNumber,FunctionalGroupNo"},
        {"User Table", "ProgID(50),ComputerName(50),ComputerID(50),SessionStart,bQuorvia,bScheduler"},
        {"Ambulance Table",
         "AmbRecID,AmbClaimFID,AmbTransCode(1),AmbTransReasonCode(1),AmbTransMiles(10),AmbRTDesc(80),"
         "AmbStrecherDesc(80),AmbCondInd(15),AmbOriginInfo(40),AmbDestinationInfo(40),AmbBox32Line3(40)"},
        {"UB92 Table",
         "UB92RecID,UB92ClaimFID,UB92TypeOfBill(3),UB92PatientStatus(2),UB92ValueCode1(30),UB92ValueCode2(30),"
         "UB92ValueCode3(30),UB92ValueCodeAmount1,UB92ValueCodeAmount2,UB92ValueCodeAmount3,UB92AdmissionDate,"
         "UB92AdmissionHour(4),UB92AdmissionType(1),UB92AdmissionSource(1),UB92OccurrenceCode1(30),"
         "UB92OccurrenceCode2(30),UB92OccurrenceDate1,UB92OccurrenceDate2,UB92OccurrenceSpanCode1(30),"
         "UB92OccurrenceSpanFrom1,UB92OccurrenceSpanTo1,UB92AttendingPhyFID,UB92OccurrenceCode3(30),"
         "UB92OccurrenceDate3,UB92OccurrenceCode4(30),UB92OccurrenceDate4,UB92QtyQualifier(2),UB92QtyQuantity,"
         "UB92ConditionCode1(5),UB92ConditionCode2(5),UB92ConditionCode3(5),UB92ConditionCode4(5)"},
        {"Chiropractic Table",
         "ChiroRecID,ChiroClaimFID,ChiroTreatNumber(9),ChiroTreatSeriesTotal(15),ChiroSubLevelCode1(3),"
         "ChiroSubLevelCode2(3),ChiroTreatSeriesPeriodUnit(2),ChiroTreatSeriesPeriod(15),"
         "ChiroTreatNumberInMonth(15),ChiroNatureOfCondition(15),ChiroComplicationInd(1),"
         "ChiroConditionDesc1(80),ChiroConditionDesc2(80),ChiroXRaysAvailable(1),ChiroManDate"},
        {"Report Parameters", "ParamID,ParamName(255),ParamValue(255)"},
        {"Global Options", "GlobalOptionName(255),GlobalOptionValue(255),GlobalOptionCategory(255)"},
    };
    for (const Expected& table : expected) {
        // A missing table ends the test here, before its layout is asked for. A wrong layout is
        // only noted, so one run reports the differences of all the tables.
        ASSERT_TRUE(schema.tableExists(table.table)) << table.table;
        EXPECT_EQ(layout(table.table), table.columns) << table.table;
    }

    struct ExpectedIndex {
        const char* table;
        const char* index;
    };
    // Only the existence of each index is checked here, by table and name. Whether an index is
    // unique or refuses nulls is tested further down, by inserting rows that break the rule.
    const ExpectedIndex indexes[] = {
        {"Code Libraries", "LibField"},
        {"Code Libraries", "LibCode"},
        {"Code Libraries", "LibID"},
        {"Code Libraries", "ContractID"},
        {"Code Libraries", "LibraryName"},
        {"Procedure Code Library", "ProcID"},
        {"Procedure Code Library", "ProcCode"},
        {"Procedure Code Library", "ProcContractID"},
        {"Procedure Code Library", "ProcProductCode"},
        {"Procedure Code Library", "ProcLibraryName"},
        {"Payer Table", "PayerKey"},
        {"Payer Table", "PayerID"},
        {"Payer Table", "PayerQBListID"},
        {"Contract Table", "ContractID"},
        {"Record Lock Table", "PatientID"},
        {"Record Lock Table", "strUserName"},
        {"Record Lock Table", "dtmLocked"},
        {"Export Table", "ExportID"},
        {"Export Table", "PatientFID"},
        {"Export Table", "ClaimFID"},
        {"Export Table", "BillingItemFID"},
        {"278_2000F_ServiceLevel", "278_2000F_ID"},
        {"278_2000F_ServiceLevel", "278_2000E_LinkFID"},
        {"278_2000F_ServiceLevel", "278_2000C_NM109_SubscriberIdentificationCode"},
        {"278_2000F_ServiceLevel", "278_HCR02_CertificationNumber"},
        {"278_2000F_ServiceLevel", "278_HI01_2_ProcedureCode"},
        {"278_2000F_ServiceLevel", "PatientFID"},
        {"278_2000F_ServiceLevel", "RenderingPhyFID"},
        {"Claim Payment Table", "ClaimPaymentID"},
        {"Claim Payment Table", "ClaimPaymentLinkID"},
        {"Claim Payment Table", "ClaimFID"},
        {"Remittance Staging Table", "RemittanceStagingID"},
        {"Set Aside Claim Table", "SetAsideClaimID"},
        {"Service Line Payment Table", "ServiceLinePaymentID"},
        {"Service Line Payment Table", "ServicePaymentLinkID"},
        {"Service Line Payment Table", "ClaimPaymentLinkFID"},
        {"Service Line Reference Table", "ServiceLineReferenceID"},
        {"Service Line Reference Table", "ServicePaymentLinkFID"},
        {"Service Line Adjustment Table", "ServiceLineAdjustmentID"},
        {"Service Line Adjustment Table", "ServicePaymentLinkFID"},
        {"Claim Response Table", "ClaimResponseID"},
        {"Claim Response Table", "ExportFID"},
        {"Reg Table", "ProgID"},
        {"User Table", "ProgID"},
        {"User Table", "ComputerName"},
        {"User Table", "ComputerID"},
        {"Ambulance Table", "AmbRecID"},
        {"Ambulance Table", "AmbClaimFID"},
        {"UB92 Table", "UB92RecID"},
        {"UB92 Table", "UB92ClaimFID"},
        {"UB92 Table", "UB92AttendingPhyFID"},
        {"Chiropractic Table", "ChiroRecID"},
        {"Chiropractic Table", "ChiroClaimFID"},
        {"Report Parameters", "ParamID"},
        {"Report Parameters", "ParamName"},
        {"Report Parameters", "ParamUnique"},
        {"Global Options", "GlobalOptionName"},
    };
    for (const ExpectedIndex& expectedIndex : indexes)
        EXPECT_TRUE(schema.indexExists(expectedIndex.table, expectedIndex.index))
            << expectedIndex.table << " / " << expectedIndex.index;

    // A relation's name is the parent table's name followed directly by the child's, as in "Claim
    // Form Table" and "UB92 Table". The steps look for these exact names when deciding whether a
    // relation is present, so a second pass adds none.
    for (const char* relation :
         {"Claim Form TableAmbulance Table", "Claim Form TableUB92 Table", "Claim Form TableChiropractic Table"})
        EXPECT_TRUE(schema.relationExists(relation)) << relation;

    // An empty database ends with exactly one patient group, the default group 0.
    EXPECT_EQ(rows(R"(SELECT "ContractID" FROM "Contract Table")"), std::vector<std::string>{"0"});
    // The flag is raised for a newly made group table as well, not only when an older one is
    // extended.
    EXPECT_TRUE(run.flag(RunFlag::bContractProvidersAdded));
    EXPECT_EQ(rows(R"(SELECT * FROM "Claim Payment Table")"), std::vector<std::string>{});
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(PayerAndProgramTablesUpgradeTest, SecondPassChangesNothing) {
    // The profile, patient and claim are filled before the first pass, so the steps that copy data
    // have something to work on: the counter for the program table and the transport text for the
    // ambulance table.
    ASSERT_TRUE(WriteProfileInt("Defaults", "SubmissionNo", 12));
    execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "OriginInfo")
               VALUES (1, 'O''Brien', 'Home'))");
    execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (10, 1))");
    runAll();
    execute(R"(INSERT INTO "Reg Table" ("ProgID") VALUES ('Quorvia'))");
    execute(R"(INSERT INTO "Payer Table" ("PayerID", "PayerName") VALUES ('12345', 'Smith "Jr" Mutual'))");
    // The first pass has raised this flag. It must be cleared here, or the last check could not
    // tell an old mark from one raised by a later pass.
    run.clear(RunFlag::bContractProvidersAdded);
    runAll();   // stamps the new program row, as every pass does
    // The rows added after the first pass had not been through the steps yet, which is why another
    // pass comes before this snapshot. The pass being judged is therefore the third.
    const std::string before = snapshot();

    runAll();

    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(run.flag(RunFlag::bContractProvidersAdded)) << "raised only in the pass that adds the column";
}

// ---- Payers -------------------------------------------------------------------------------

TEST_F(PayerAndProgramTablesUpgradeTest, OlderPayerTableIsWidenedKeepingItsValues) {
    // The key column and the three columns to be widened are in their old sizes: 10 for the payer
    // number and 30 for the address lines. The columns added later are absent.
    schema.createTable("Payer Table",
                       {column("PayerKey", ColumnType::AutoNumber), text("PayerID", 10), text("PayerIDExt", 10),
                        text("PayerRecCode", 10), text("PayerName", 50), text("PayerAddr1", 30),
                        text("PayerAddr2", 30), text("PayerCity", 20), text("PayerState", 2), text("PayerZip", 10),
                        text("PartnershipInd", 1)});
    schema.createIndex("Payer Table", index("PrimaryKey", {"PayerKey"}, true));
    schema.createIndex("Payer Table", index("PayerID", {"PayerID"}));
    // The second payer number fills the old width of 10 exactly, so any loss while the column is
    // rebuilt would show. The two null address lines must come through as nulls and not as empty
    // texts.
    execute(R"(INSERT INTO "Payer Table" ("PayerID", "PayerName", "PayerAddr1", "PayerAddr2")
               VALUES ('MC001', 'O''Brien Mutual', 'PO Box 12', 'Smith "Jr" Building'),
                      ('0123456789', 'Acme', NULL, NULL))");

    runSteps(12, 13);

    EXPECT_EQ(schema.columnSize("Payer Table", "PayerID"), 80);
    EXPECT_EQ(schema.columnSize("Payer Table", "PayerAddr1"), 50);
    EXPECT_EQ(schema.columnSize("Payer Table", "PayerAddr2"), 50);
    // Widening goes through a copy of the column whose name ends in Small. Once the values are in
    // the new column the copy has to be gone, because one that is left over is taken as a sign of
    // an interrupted run.
    for (const char* gone : {"PayerIDSmall", "PayerAddr1Small", "PayerAddr2Small"})
        EXPECT_FALSE(schema.fieldExists("Payer Table", gone)) << gone;
    // The numbers added to existing rows are 0 and not null, so code that reads them does not have
    // to deal with nulls for older payers.
    EXPECT_EQ(rows(R"(SELECT "PayerKey", "PayerID", "PayerName", "PayerAddr1", "PayerAddr2", "PayerFollowupDays",
                            "PayerSuppressWhenPrinting", "PayerIgnoreRenderingProvider"
                     FROM "Payer Table" ORDER BY "PayerKey")"),
              (std::vector<std::string>{"1|'MC001'|'O'Brien Mutual'|'PO Box 12'|'Smith \"Jr\" Building'|0|0|0",
                                        "2|'0123456789'|'Acme'|NULL|NULL|0|0|0"}));
    EXPECT_TRUE(schema.indexExists("Payer Table", "PayerID"));
    EXPECT_TRUE(schema.indexExists("Payer Table", "PayerQBListID"));
    EXPECT_FALSE(schema.indexExists("Payer Table", "PayerKey")) << "\"PrimaryKey\" is accepted as the key";

    // The widened column takes 80 characters and no more.
    const std::string eighty(80, '9');
    execute("INSERT INTO \"Payer Table\" (\"PayerID\") VALUES ('" + eighty + "')");
    // The ninth line of defence is the database itself: 80 characters are stored, while 81 are
    // refused with an error and not cut off.
    EXPECT_EQ(errorCode([&] { execute("INSERT INTO \"Payer Table\" (\"PayerID\") VALUES ('" + eighty + "0')"); }),
              DbError::FieldTooSmall);
}

TEST_F(PayerAndProgramTablesUpgradeTest, InterruptedWideningGetsItsSavedValuesBack) {
    // An older release stopped after renaming the column: only the copy with the suffix is left.
    schema.createTable("Payer Table",
                       {column("PayerKey", ColumnType::AutoNumber), text("PayerID", 80), text("PayerName", 50),
                        text("PayerAddr1Small", 30), text("PayerAddr2", 50)});
    // The value exists only in the suffixed column, because PayerAddr1 is missing altogether. The
    // other widened columns already have their final sizes, so the address is the one piece of
    // work left to finish.
    execute(R"(INSERT INTO "Payer Table" ("PayerName", "PayerAddr1Small") VALUES ('Acme', '1 Main St'))");

    // The steps must create PayerAddr1 with the new width, fill it from the suffixed column and
    // only then drop that column. In any other order the address would be lost.
    runSteps(12, 13);

    EXPECT_FALSE(schema.fieldExists("Payer Table", "PayerAddr1Small"));
    EXPECT_EQ(schema.columnSize("Payer Table", "PayerAddr1"), 50);
    EXPECT_EQ(value(R"(SELECT "PayerName", "PayerAddr1" FROM "Payer Table")"), "'Acme'|'1 Main St'");
}

// ---- Patient groups -----------------------------------------------------------------------

TEST_F(PayerAndProgramTablesUpgradeTest, EmptyGroupTableGetsGroupZeroFromTheProfile) {
    ASSERT_TRUE(WriteProfileString("SubmitterInfo", "SubID", "S-100"));
    ASSERT_TRUE(WriteProfileString("SubmitterInfo", "SubName", "O'Brien Billing"));
    // An empty profile entry is stored as null, just like SubCity, which has no entry at all.
    ASSERT_TRUE(WriteProfileString("SubmitterInfo", "SubAddr2", ""));
    ASSERT_TRUE(WriteProfileString("Defaults", "Box33Name", "Smith \"Jr\" Clinic"));
    ASSERT_TRUE(WriteProfileString("Defaults", "PatSigDateText", "01/02/2003"));
    // This number and the next are the opposite of the fixed defaults, which are 1 for the
    // physician's signature and 0 for accepting assignment. The second query can therefore show
    // which source was used.
    ASSERT_TRUE(WriteProfileInt("Defaults", "PhySigOnFile", 0));
    ASSERT_TRUE(WriteProfileInt("Defaults", "AcceptAssignment", 1));

    runSteps(14, 17);

    EXPECT_EQ(rows(R"(SELECT "ContractID", "CompanyName", "SubID", "SubName", "SubAddr2", "SubCity", "Box33Name",
                            "DfltPatSigDate" FROM "Contract Table")"),
              std::vector<std::string>{"0|'Quorvia'|'S-100'|'O'Brien Billing'|NULL|NULL|'Smith \"Jr\" Clinic'|"
                                       "'01/02/2003'"});
    EXPECT_EQ(value(R"(SELECT "DfltAcceptAssignment", "DfltAnotherPlan", "DfltPatientSigOnFile",
                             "DfltInsuredSigOnFile", "DfltPatSigCurrentDate", "DfltPhyPrintDate", "DfltPhySigOnFile",
                             "DfltBillingPhyFID", "StripChars" FROM "Contract Table")"),
              "0|0|0|0|0|0|1|0|1")
        << "the fixed defaults win over the profile's numbers";
    EXPECT_TRUE(sandbox.shownMessages().empty());
}

TEST_F(PayerAndProgramTablesUpgradeTest, OlderGroupsGetTheNewColumnsWithTheirFirstValues) {
    // A table from before most of the submitter and default columns. It has two groups and no
    // group 0, with a gap between the numbers.
    schema.createTable("Contract Table",
                       {longInt("ContractID"), text("CompanyName", 50), text("SubID", 50), text("Box33Name", 50),
                        text("Box33ProvSpecialty", 5)});
    schema.createIndex("Contract Table", index("PrimaryKey", {"ContractID"}, true));
    execute(R"(INSERT INTO "Contract Table" ("ContractID", "CompanyName", "Box33ProvSpecialty")
               VALUES (1, 'O''Brien Family Practice', '207Q'), (5, 'Smith "Jr" Clinic', NULL))");
    // The name would be used only if group 0 were created. Seeing it in the result would mean that
    // the steps took a filled table for an empty one.
    ASSERT_TRUE(WriteProfileString("Defaults", "CompanyName", "Should not appear"));

    runSteps(14, 17);

    // The short specialty code is copied into its larger column, and a null stays null. StripChars
    // starts at 1 and the two other new numbers at 0, while DfltBillingPhyFID stays null in
    // existing groups, unlike the 0 that a newly made group gets.
    EXPECT_EQ(rows(R"(SELECT "ContractID", "CompanyName", "Box33ProvSpecialtyLarge", "StripChars", "AckRequested",
                            "DfltPayToProviderFID", "DfltBillingPhyFID"
                     FROM "Contract Table" ORDER BY "ContractID")"),
              (std::vector<std::string>{"1|'O'Brien Family Practice'|'207Q'|1|0|0|NULL",
                                        "5|'Smith \"Jr\" Clinic'|NULL|1|0|0|NULL"}))
        << "no group 0 is added to a table that has groups";
    EXPECT_TRUE(run.flag(RunFlag::bContractProvidersAdded));
    EXPECT_FALSE(schema.indexExists("Contract Table", "ContractID")) << "\"PrimaryKey\" is accepted as the key";

    // A later pass leaves the values and the mark alone.
    run.clear(RunFlag::bContractProvidersAdded);
    // Zero is the opposite of the first value given to StripChars, so a pass that filled the
    // column again would turn it back into 1.
    execute(R"(UPDATE "Contract Table" SET "StripChars" = 0 WHERE "ContractID" = 5)");
    runStep(17);
    EXPECT_FALSE(run.flag(RunFlag::bContractProvidersAdded));
    EXPECT_EQ(value(R"(SELECT "StripChars" FROM "Contract Table" WHERE "ContractID" = 5)"), "0");
}

// Shows how an error inside the making of group 0 is handled: it is reported once under the name
// of the function that failed, and the run then ends with UpgradeStopped and not with a plain
// DbError.
TEST_F(PayerAndProgramTablesUpgradeTest, DefaultGroupThatCannotBeMadeStopsTheRunWithItsOwnMessage) {
    // An older group table whose name column is too narrow for the profile's company name.
    std::vector<ColumnDef> columns = {longInt("ContractID"), text("CompanyName", 5)};
    for (const char* name : {"EIN", "SSN", "SubID", "SubName", "SubAddr1", "SubAddr2", "SubCity", "SubState", "SubZip",
                             "SubContact", "SubTelephone", "SubType", "SubIndicator"})
        columns.push_back(text(name, 50));
    schema.createTable("Contract Table", columns);
    // The name has 21 characters and the column takes 5, so the insert of group 0 fails. The table
    // has no rows, which is what makes step 17 try to add that group.
    ASSERT_TRUE(WriteProfileString("Defaults", "CompanyName", "Smith Family Practice"));
    // Step 14 runs outside the check below, so the exception can come only from step 17.
    runStep(14);

    EXPECT_THROW(runStep(17), UpgradeStopped);

    const auto shown = sandbox.shownMessages();
    // Exactly one message is expected, so the failure is not reported a second time on its way
    // out. The assertion also guards the access to shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "SetDefaultContractInfo: The field is too small to accept the amount of data you attempted to add.");
    EXPECT_EQ(rows(R"(SELECT * FROM "Contract Table")"), std::vector<std::string>{});
    EXPECT_FALSE(schema.fieldExists("Contract Table", "StripChars")) << "the whole step was rolled back";
    // The flag has to stay down together with the rollback. Were it raised, later work would rely
    // on a provider column that is no longer there.
    EXPECT_FALSE(run.flag(RunFlag::bContractProvidersAdded));
}

// ---- Code libraries -----------------------------------------------------------------------

class PayerAndProgramCodeLibraryTest : public PayerAndProgramTablesUpgradeTest {
protected:
    // The base class must go first, because it opens the database in which the table is made. The
    // table has the oldest layout: four text columns and no key, group or library name.
    void SetUp() override {
        PayerAndProgramTablesUpgradeTest::SetUp();
        schema.createTable("Code Libraries", {text("LibField", 20), text("LibCode", 20), text("LibCharge", 20),
                                              text("LibDescription", 255)});
        // The rows cover the cases the steps tell apart: three procedure codes with a plain
        // charge, a charge with a currency sign and a thousands comma, and no charge, plus one
        // diagnosis that must not become a procedure.
        execute(R"(INSERT INTO "Code Libraries" VALUES
                   ('CPT Procedure Code', '99213', '45.00', 'Office visit, O''Brien protocol'),
                   ('Diagnostic Code', '250.00', NULL, 'Diabetes'),
                   ('CPT Procedure Code', '99214', '$1,234.5', NULL),
                   ('CPT Procedure Code', 'A0425', NULL, 'Mileage "ground"'))");
    }
};

TEST_F(PayerAndProgramCodeLibraryTest, OlderLibraryRowsGetKeysGroupAndLibraryName) {
    // Existing rows are numbered in the order of insertion and put into group 0 under the library
    // name Default. The product code is copied from the code for procedures only, so the diagnosis
    // 250.00 still has none after these steps.
    runSteps(8, 10);

    EXPECT_EQ(rows(R"(SELECT "LibID", "LibCode", "ContractID", "LibraryName", "LibProductCode"
                     FROM "Code Libraries" ORDER BY "LibID")"),
              (std::vector<std::string>{"1|'99213'|0|'Default'|'99213'", "2|'250.00'|0|'Default'|NULL",
                                        "3|'99214'|0|'Default'|'99214'", "4|'A0425'|0|'Default'|'A0425'"}));
    // New rows are numbered and get the group and library name by default.
    execute(R"(INSERT INTO "Code Libraries" ("LibField", "LibCode") VALUES ('Modifier', '25'))");
    // Numbering goes on after the four existing rows. The group and library name must be defaults
    // of the columns themselves, since no step runs between the insert and this check.
    EXPECT_EQ(value(R"(SELECT "LibID", "ContractID", "LibraryName" FROM "Code Libraries" WHERE "LibCode" = '25')"),
              "5|0|'Default'");
}

TEST_F(PayerAndProgramCodeLibraryTest, ProcedureCodesMoveToTheirOwnLibraryOnce) {
    runSteps(8, 10);
    // A release in between kept allowed amounts in the code library.
    execute(R"(UPDATE "Code Libraries" SET "LibAllowed" = 123456 WHERE "LibCode" = '99213')");
    // Clearing the product code leaves a gap that step 11 has to fill from the code, in the new
    // table and in the code library alike.
    execute(R"(UPDATE "Code Libraries" SET "LibAdjust" = -5000, "LibProductCode" = NULL WHERE "LibCode" = '99214')");

    runStep(11);

    // Charges change from text to money: '45.00' becomes 450000 and '$1,234.5' becomes 12345000. A
    // missing charge, allowed amount or adjustment becomes 0. The diagnosis is absent, so three of
    // the four rows are copied.
    EXPECT_EQ(rows(R"(SELECT "ProcCode", "ProcCharge", "ProcAllowed", "ProcAdjust", "ProcProductCode",
                            "ProcDescription", "ProcContractID", "ProcLibraryName", "ProcCMNReq", "ProcCoPayReq"
                     FROM "Procedure Code Library" ORDER BY "ProcID")"),
              (std::vector<std::string>{
                  "'99213'|450000|123456|0|'99213'|'Office visit, O'Brien protocol'|0|'Default'|0|0",
                  "'99214'|12345000|0|-5000|'99214'|NULL|0|'Default'|0|0",
                  "'A0425'|0|0|0|'A0425'|'Mileage \"ground\"'|0|'Default'|0|0"}));
    // The rows stay in the code library too, with their empty charges and product codes filled.
    EXPECT_EQ(rows(R"(SELECT "LibCode", "LibCharge", "LibProductCode" FROM "Code Libraries" ORDER BY "LibID")"),
              (std::vector<std::string>{"'99213'|'45.00'|'99213'", "'250.00'|NULL|'250.00'",
                                        "'99214'|'$1,234.5'|'99214'", "'A0425'|'0'|'A0425'"}));

    // The range includes the steps that fill the code library, so the count also shows that rows
    // already copied are not taken for new ones.
    runSteps(8, 11);
    EXPECT_EQ(value(R"(SELECT COUNT(*) FROM "Procedure Code Library")"), "3") << "a second pass copies nothing";
}

TEST_F(PayerAndProgramCodeLibraryTest, ChargeThatIsNotMoneyStopsTheCopyAndIsRetriedNextTime) {
    // The charge column is free text, so a value like this can be stored. It sits in the third
    // row, after one that can be converted, which means the copy may already have begun when it
    // fails.
    execute(R"(UPDATE "Code Libraries" SET "LibCharge" = 'call us' WHERE "LibCode" = '99214')");
    runSteps(8, 10);

    // The error text must contain the bad charge, so that a user can find the entry and correct
    // it.
    const DbError error = qvtest::caughtError([&] { runStep(11); });
    EXPECT_NE(error.description().find("call us"), std::string::npos) << error.description();
    EXPECT_FALSE(schema.tableExists("Procedure Code Library")) << "created and filled together or not at all";
    // The step also fills empty charges in the code library with '0'. That this one is still null
    // shows that the change was undone together with the new table.
    EXPECT_EQ(value(R"(SELECT "LibCharge" FROM "Code Libraries" WHERE "LibCode" = 'A0425')"), "NULL");

    execute(R"(UPDATE "Code Libraries" SET "LibCharge" = '60' WHERE "LibCode" = '99214')");
    // Nothing of the failed attempt is left, so once the charge is corrected the same step starts
    // from the beginning and copies all three procedures.
    runStep(11);
    EXPECT_EQ(value(R"(SELECT COUNT(*) FROM "Procedure Code Library")"), "3");
}

// ---- Record locks and authorizations ------------------------------------------------------

TEST_F(PayerAndProgramTablesUpgradeTest, NewLockAndAuthorizationTablesEnforceTheirRules) {
    // Step 17 is left out because it works on the group table, which these checks do not need.
    runSteps(15, 16);
    runSteps(18, 20);

    execute(R"(INSERT INTO "Record Lock Table" ("lngPatientFID", "strUserName") VALUES (8, 'WS-2'))");
    const std::string stamp = value(R"(SELECT "dtmLocked" FROM "Record Lock Table" WHERE "lngPatientFID" = 8)");
    // The value comes back in quotes, so the first and last characters are cut off before it is
    // read as a date. The insert gave no time, so the stamp must come from the column's default.
    EXPECT_TRUE(qv::DateValue::fromIso(stamp.substr(1, stamp.size() - 2))) << "stamped on insertion: " << stamp;
    // A second workstation cannot lock the same patient. The unique patient column is what decides
    // this, so a program taking a lock can rely on the insert failing.
    EXPECT_EQ(refusal(R"(INSERT INTO "Record Lock Table" ("lngPatientFID", "strUserName") VALUES (8, 'WS-3'))"),
              DbError::DuplicateValue);

    // The subscriber's code is required in this table, so a row with nothing but a product code is
    // refused.
    EXPECT_EQ(refusal(R"(INSERT INTO "278_2000F_ServiceLevel" ("278ProductCode") VALUES ('97110'))"),
              DbError::RequiredFieldNull);
    execute(R"(INSERT INTO "278_2000F_ServiceLevel" ("278_2000C_NM109_SubscriberIdentificationCode") VALUES ('W1'))");
    // The link number is 0 when it is not given, so an authorization without a link holds 0 and
    // not null.
    EXPECT_EQ(value(R"(SELECT "278_2000E_LinkFID" FROM "278_2000F_ServiceLevel")"), "0");
}

TEST_F(PayerAndProgramTablesUpgradeTest, OlderLockTableKeepsItsKeyAndGetsTheGroupColumn) {
    // The older table has its key under a longer name than the one new tables use and lacks the
    // group column.
    schema.createTable("Record Lock Table", {longInt("lngPatientFID"), text("strUserName", 50),
                                             column("dtmLocked", ColumnType::Date)});
    schema.createIndex("Record Lock Table", index("Record Lock Table_PatientID_PK", {"lngPatientFID"}, true));
    execute(R"(INSERT INTO "Record Lock Table" VALUES (7, 'WS-1', '2003-01-02 10:00:00'))");

    runSteps(15, 16);

    EXPECT_FALSE(schema.indexExists("Record Lock Table", "PatientID")) << "the older key name is accepted";
    EXPECT_TRUE(schema.indexExists("Record Lock Table", "strUserName"));
    // The lock that was already held keeps its user and its original time. Its group is unknown
    // and stays null, so readers of this column must allow for that.
    EXPECT_EQ(value(R"(SELECT "lngPatientFID", "strUserName", "dtmLocked", "lngContractFID" FROM "Record Lock Table")"),
              "7|'WS-1'|'2003-01-02 10:00:00'|NULL");
}

TEST_F(PayerAndProgramTablesUpgradeTest, OlderAuthorizationsGetTheirProductCode) {
    schema.createTable(
        "278_2000F_ServiceLevel",
        {column("278_2000F_ID", ColumnType::AutoNumber), longInt("278_2000E_LinkFID"),
         text("278_2000C_NM109_SubscriberIdentificationCode", 80), text("278_HCR02_CertificationNumber", 30),
         text("278_HI01_2_ProcedureCode", 30)});
    // The second row has no procedure code. Its product code, which is derived from that column,
    // has to stay null and not become an empty text.
    execute(R"(INSERT INTO "278_2000F_ServiceLevel" ("278_2000C_NM109_SubscriberIdentificationCode",
                                                     "278_HI01_2_ProcedureCode")
               VALUES ('W123', '97110'), ('W124', NULL))");

    runSteps(19, 20);

    EXPECT_EQ(rows(R"(SELECT "278_2000F_ID", "278ProductCode" FROM "278_2000F_ServiceLevel" ORDER BY 1)"),
              (std::vector<std::string>{"1|'97110'", "2|NULL"}));
    // The older table has no RenderingPhyFID column, so this index also proves that the step added
    // the column before indexing it.
    EXPECT_TRUE(schema.indexExists("278_2000F_ServiceLevel", "RenderingPhyFID"));
}

// ---- Remittances --------------------------------------------------------------------------

TEST_F(PayerAndProgramTablesUpgradeTest, ClaimPaymentDescriptionsWidenOnlyFromFifty) {
    // The two description columns have different sizes on purpose: 50 is the width that gets
    // widened, and 60 is one the steps should leave as it is.
    schema.createTable("Claim Payment Table",
                       {column("ClaimPaymentID", ColumnType::AutoNumber), longInt("ClaimPaymentLinkID"),
                        longInt("ClaimFID"), text("ClaimStatusCode", 2), text("ClaimStatusCodeDesc", 50),
                        column("TotalClaimChargeAmount", ColumnType::Currency), text("ClaimFilingIndicatorCode", 2),
                        text("ClaimFilingIndicatorCodeDesc", 60)});
    // This index on the claim and its status is one that the steps remove, as checked below.
    schema.createIndex("Claim Payment Table", index("ClaimFIDAndStatusCode", {"ClaimFID", "ClaimStatusCode"}));
    execute(R"(INSERT INTO "Claim Payment Table" ("ClaimPaymentLinkID", "ClaimFID", "ClaimStatusCode",
                   "ClaimStatusCodeDesc", "TotalClaimChargeAmount", "ClaimFilingIndicatorCodeDesc")
               VALUES (100, 10, '1', 'Processed as Primary', 1234567, 'Medicare Part B'),
                      (101, 11, '4', 'Denied: O''Brien "Jr" not covered', -10001, NULL))");

    runSteps(21, 22);

    EXPECT_EQ(schema.columnSize("Claim Payment Table", "ClaimStatusCodeDesc"), 100);
    // The size stays 60 although a new database gets 100. Code that writes this column must
    // therefore allow for narrower tables in older databases.
    EXPECT_EQ(schema.columnSize("Claim Payment Table", "ClaimFilingIndicatorCodeDesc"), 60);
    EXPECT_FALSE(schema.fieldExists("Claim Payment Table", "ClaimStatusCodeDescSmall"));
    EXPECT_FALSE(schema.indexExists("Claim Payment Table", "ClaimFIDAndStatusCode"));
    EXPECT_TRUE(schema.fieldExists("Claim Payment Table", "ClaimPaymentDate"));
    EXPECT_TRUE(schema.fieldExists("Claim Payment Table", "PatientControlNumber"));
    // The staged rows of the older release keep their values; what it did not stage is empty.
    EXPECT_EQ(rows(R"(SELECT "ClaimPaymentLinkID", "ClaimStatusCodeDesc", "TotalClaimChargeAmount",
                            "ClaimFilingIndicatorCodeDesc", "ClaimAdjustmentAmount", "ClaimInterestAmount"
                     FROM "Claim Payment Table" ORDER BY 1)"),
              (std::vector<std::string>{"100|'Processed as Primary'|1234567|'Medicare Part B'|NULL|NULL",
                                        "101|'Denied: O'Brien \"Jr\" not covered'|-10001|NULL|NULL|NULL"}));
    // Link number 100 belongs to an older row, so the steps have put a unique index on a column
    // that had none, with the rows already in place.
    EXPECT_EQ(refusal(R"(INSERT INTO "Claim Payment Table" ("ClaimPaymentLinkID", "ClaimFID") VALUES (100, 12))"),
              DbError::DuplicateValue);
}

// The parameter is the name of the primary index in the older table. The steps must recognise each
// name as the key, because creating their own index as well would give the table a second one.
class PayerAndProgramOlderPrimaryIndexName : public PayerAndProgramTablesUpgradeTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(PayerAndProgramOlderPrimaryIndexName, IsAcceptedWithoutASecondKey) {
    schema.createTable("Service Line Payment Table", {longInt("ServiceLinePaymentID"), longInt("ServicePaymentLinkID"),
                                                      longInt("ClaimPaymentLinkFID")});
    schema.createIndex("Service Line Payment Table", index(GetParam(), {"ServiceLinePaymentID"}, true));

    runSteps(23, 24);

    EXPECT_TRUE(schema.indexExists("Service Line Payment Table", GetParam()));
    EXPECT_FALSE(schema.indexExists("Service Line Payment Table", "ServiceLinePaymentID"));
    // The steps still add the ordinary index and the missing columns. Finding an older key name
    // skips only the creation of the key.
    EXPECT_TRUE(schema.indexExists("Service Line Payment Table", "ServicePaymentLinkID"));
    EXPECT_TRUE(schema.fieldExists("Service Line Payment Table", "LocationNumber"));
}

// Two names were in use: the plain "PrimaryKey" and one built from the table, the column and the
// ending PK. New tables name the index after the column alone.
INSTANTIATE_TEST_SUITE_P(Names, PayerAndProgramOlderPrimaryIndexName,
                         ::testing::Values("PrimaryKey", "Service Line Payment Table_ServiceLinePaymentID_PK"));

// ---- Program state ------------------------------------------------------------------------

TEST_F(PayerAndProgramTablesUpgradeTest, EnvelopeCountersMoveFromTheProfileOnce) {
    // The password column has its old width of 25, and there are no counters and no version. Two
    // programs are registered, so the test also shows that the steps treat each row alike.
    schema.createTable("Reg Table", {text("ProgID", 50), text("Password", 25)});
    execute(R"(INSERT INTO "Reg Table" VALUES ('Quorvia', 'old pw'), ('QvSchedule', NULL))");
    ASSERT_TRUE(WriteProfileInt("Defaults", "SubmissionNo", 41));

    runSteps(31, 32);

    // The password column is widened for a hash and keeps what it held.
    EXPECT_EQ(schema.columnSize("Reg Table", "Password"), 255);
    EXPECT_EQ(value(R"(SELECT "Password" FROM "Reg Table" WHERE "ProgID" = 'Quorvia')"), "'old pw'");

    // Both rows take the submission number 41 from the profile. The group counter has no profile
    // entry here and starts at 0.
    EXPECT_EQ(rows(R"(SELECT "ProgID", "SubmissionNumber", "FunctionalGroupNo", "LastVersionRun"
                     FROM "Reg Table" ORDER BY 1)"),
              (std::vector<std::string>{"'Quorvia'|41|0|'0007139'", "'QvSchedule'|41|0|'0007139'"}));
    const std::string backup = value(R"(SELECT "LastBackup" FROM "Reg Table" WHERE "ProgID" = 'Quorvia')");
    // The last backup is kept as text in the user's date format and not as an ISO date, so it is
    // read with the locale's parser after the quotes are cut off.
    EXPECT_TRUE(qv::locale::parseDateTime(backup.substr(1, backup.size() - 2))) << backup;
    EXPECT_EQ(GetProfileInt("Defaults", "SubmissionNo", 0), 41) << "the profile keeps its value";

    // Later passes never touch the counters but stamp the version again.
    execute(R"(UPDATE "Reg Table" SET "SubmissionNumber" = 50, "LastVersionRun" = '0006001')");
    // The profile now disagrees with the table. If the counter were read again it would fall from
    // 50 to 7, and submission numbers already used would be given out a second time.
    ASSERT_TRUE(WriteProfileInt("Defaults", "SubmissionNo", 7));
    runSteps(31, 32);
    EXPECT_EQ(rows(R"(SELECT "SubmissionNumber", "LastVersionRun" FROM "Reg Table")"),
              (std::vector<std::string>{"50|'0007139'", "50|'0007139'"}));
}

TEST_F(PayerAndProgramTablesUpgradeTest, WorkstationRowsGetDefaultsAndStayUnique) {
    runStep(33);

    execute(R"(INSERT INTO "User Table" ("ProgID", "ComputerName", "ComputerID") VALUES ('Quorvia', 'FRONT', '{A}'))");
    const std::string row = value(R"(SELECT "SessionStart", "bQuorvia", "bScheduler" FROM "User Table")");
    // The row looks like '...'|0|0, so the position of the first bar less 2 is the length of the
    // stamp without its quotes. For a stamp of 19 characters the bar is at 21 and the length is
    // 19.
    EXPECT_TRUE(qv::DateValue::fromIso(row.substr(1, row.find('|') - 2))) << row;
    EXPECT_EQ(row.substr(row.find('|')), "|0|0");
    // The same program and computer ID cannot be registered again, even under another computer
    // name.
    EXPECT_EQ(refusal(R"(INSERT INTO "User Table" ("ProgID", "ComputerName", "ComputerID")
                         VALUES ('Quorvia', 'BACK', '{A}'))"),
              DbError::DuplicateValue);
    // The computer name is missing here. The refusal comes from the index, which takes no nulls,
    // and therefore has a different error number from the required field tested above.
    EXPECT_EQ(refusal(R"(INSERT INTO "User Table" ("ProgID", "ComputerID") VALUES ('Quorvia', '{B}'))"),
              DbError::IndexNullValue);

    runStep(37);
    execute(R"(INSERT INTO "Report Parameters" ("ParamName", "ParamValue")
               VALUES ('Payer', 'O''Brien'), ('Payer', 'Acme'))");
    // Neither the name nor the value is unique alone, as the two Payer rows above show. Only the
    // pair may not be repeated.
    EXPECT_EQ(refusal(R"(INSERT INTO "Report Parameters" ("ParamName", "ParamValue") VALUES ('Payer', 'O''Brien'))"),
              DbError::DuplicateValue);
}

// ---- Claim supplements --------------------------------------------------------------------

TEST_F(PayerAndProgramTablesUpgradeTest, AmbulanceRowsComeFromThePatientsTransportTexts) {
    // The patients cover both texts, only the origin, only the destination, and neither. One text
    // is enough to give a claim its ambulance row.
    execute(R"(INSERT INTO "Patient Table" ("PatientID", "PatientLastName", "OriginInfo", "DestinationInfo") VALUES
               (1, 'Adams', 'Home', NULL),
               (2, 'Baker', NULL, NULL),
               (3, 'Clark', NULL, 'St. Mary''s'),
               (4, 'O''Brien', 'Smith "Jr" Street', 'Mercy Hospital'))");
    // Adams has two claims and gets a row for each. Baker has a claim but no texts, and Clark has
    // a destination but no claim, so neither of them gives a row.
    execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (10, 1), (11, 1), (20, 2), (40, 4))");

    runStep(34);

    EXPECT_EQ(rows(R"(SELECT "AmbClaimFID", "AmbOriginInfo", "AmbDestinationInfo" FROM "Ambulance Table" ORDER BY 1)"),
              (std::vector<std::string>{"10|'Home'|NULL", "11|'Home'|NULL",
                                        "40|'Smith \"Jr\" Street'|'Mercy Hospital'"}))
        << "patients without texts or without claims give no row";
    EXPECT_TRUE(schema.relationExists("Claim Form TableAmbulance Table"));

    // The copy belongs to the creation of the table. Repeating it would break the rule of one
    // ambulance row per claim.
    runStep(34);
    EXPECT_EQ(value(R"(SELECT COUNT(*) FROM "Ambulance Table")"), "3") << "a second pass adds none";

    // Deleting the claim goes through the relation made by the step and takes the ambulance row
    // with it, so no orphans are left.
    execute(R"(DELETE FROM "Claim Form Table" WHERE "ClaimID" = 10)");
    EXPECT_EQ(value(R"(SELECT COUNT(*) FROM "Ambulance Table" WHERE "AmbClaimFID" = 10)"), "0");
}

TEST_F(PayerAndProgramTablesUpgradeTest, OrphanSupplementRowsGoWhenTheRelationIsMade) {
    execute(R"(INSERT INTO "Claim Form Table" ("ClaimID", "PatientID") VALUES (1, 1), (2, 1))");
    schema.createTable("UB92 Table", {column("UB92RecID", ColumnType::AutoNumber), longInt("UB92ClaimFID"),
                                      text("UB92TypeOfBill", 3), longInt("UB92AttendingPhyFID")});
    // Claim 99 does not exist and the third row has no claim at all. The relation could not hold
    // with such rows in the table, so the step has to delete them before it makes the relation.
    execute(R"(INSERT INTO "UB92 Table" ("UB92ClaimFID", "UB92TypeOfBill")
               VALUES (1, '131'), (99, '111'), (NULL, '121'))");

    runStep(35);

    // The row that stays gets 0 in the new quantity column, in the same way as the numbers added
    // to older payers.
    EXPECT_EQ(rows(R"(SELECT "UB92ClaimFID", "UB92TypeOfBill", "UB92QtyQuantity" FROM "UB92 Table")"),
              std::vector<std::string>{"1|'131'|0"});
    EXPECT_TRUE(schema.relationExists("Claim Form TableUB92 Table"));
    // Claim 1 already has its row, and a claim may have only one. The next check covers the other
    // rule, that the claim must exist.
    EXPECT_EQ(refusal(R"(INSERT INTO "UB92 Table" ("UB92ClaimFID") VALUES (1))"),
              DbError::DuplicateValue);
    EXPECT_EQ(refusal(R"(INSERT INTO "UB92 Table" ("UB92ClaimFID") VALUES (98))"),
              DbError::RelatedRecordRequired);

    execute(R"(DELETE FROM "Claim Form Table" WHERE "ClaimID" = 1)");
    EXPECT_EQ(value(R"(SELECT COUNT(*) FROM "UB92 Table")"), "0") << "the claim takes its supplement row with it";
}

}  // namespace
