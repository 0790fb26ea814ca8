// Upgrade steps 8 to 38: each creates its tables, indexes and relations when missing, adds the
// columns later releases brought, and runs the one-off data moves of the pass that adds them.
// Every action is guarded by an existence test, so a current database passes through unchanged
// except for the statements that deliberately run on every pass.
#include "quorvia/db/PayerAndProgramTablesUpgrade.h"
#include "quorvia/db/SchemaSteps.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/Profile.h"
#include "quorvia/db/PatientGroups.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace schemasteps;

using qv::ColumnType;
using qv::SchemaEditor;

// The version this upgrade stamps into every [Reg Table] row.
constexpr std::string_view VersionNumber = "00071";
// Joined directly to VersionNumber by updateRegTable, giving "0007139", which fits the 25
// characters of LastVersionRun.
constexpr std::string_view VersionBuild = "39";

// The LibField value that marks a row of [Code Libraries] as a procedure code. Steps 10 and 11
// compare it with stored data, so changing the text would make them pass over the existing rows
// without an error.
constexpr const char* ProcedureCodeKind = "CPT Procedure Code";

// An index a step wants to exist. The short form {"LibCode", {"LibCode"}} gives a plain index that
// allows duplicates; the two flags follow in the order unique, required, so {"ClaimFID",
// {"ClaimFID"}, false, true} is required but not unique. The vector member keeps the index lists
// below const rather than constexpr.
struct Index {
    const char* name;
    std::vector<std::string> columns;
    bool unique = false;
    bool required = false;
};

// Existence is judged by name alone. An index that already has this name is left as it is even if
// its columns or flags differ, so a changed definition reaches existing databases only after the
// old index is dropped or under a new name.
void makeIndex(SchemaEditor& schema, std::string_view table, const Index& wanted) {
    if (schema.indexExists(table, wanted.name)) return;
    qv::IndexDef index;
    index.name = wanted.name;
    index.columns = wanted.columns;
    index.unique = wanted.unique;
    index.required = wanted.required;
    schema.createIndex(table, index);
}

// Tests the indexes one by one, so a table that lacks just one of them gets that one. An empty
// list, as the staging tables have, does nothing.
void makeIndexes(SchemaEditor& schema, std::string_view table, std::span<const Index> indexes) {
    for (const Index& index : indexes) makeIndex(schema, table, index);
}

// Dropping without the test would make a step depend on the state an earlier pass left behind.
// Followed by makeIndex it rebuilds an index, which makeIndex alone would not do.
void dropIndexIfPresent(SchemaEditor& schema, std::string_view table, std::string_view index) {
    if (schema.indexExists(table, index)) schema.dropIndex(table, index);
}

// A COUNT(*) query yields exactly one row, also for an empty table, so the single step needs no
// test and the result is then 0. The name is quoted because table names here contain spaces.
std::int64_t rowCount(qv::Database& db, std::string_view table) {
    qv::Statement count = db.prepare("SELECT COUNT(*) FROM " + qv::quoteIdentifier(table));
    count.step();
    return count.getInt64(0);
}

// ---- Code libraries ---------------------------------------------------------------------

constexpr Column CodeLibrariesTable[] = {
    text("LibField", 20), text("LibCode", 20), text("LibCharge", 20), text("LibDescription", 255)};

// Creates just the four text columns of the first layout. The key, group, library name and amounts
// follow in step 10, so a new database and an old one reach the same layout by the same route.
void createLibraryTable(UpgradeRun& run) {
    createTableIfMissing(run.schema, "Code Libraries", CodeLibrariesTable);
}

void addLibCodeIndex(UpgradeRun& run) {
    makeIndex(run.schema, "Code Libraries", {"LibField", {"LibField"}});
    makeIndex(run.schema, "Code Libraries", {"LibCode", {"LibCode"}});
}

// Has to come before step 11, whose copy reads ContractID, LibraryName, LibAllowed, LibAdjust and
// LibProductCode from this table and sorts by LibID.
void codeLibrariesAddContractId(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = "Code Libraries";
    addColumnIfMissing(schema, table, autoNumber("LibID"));
    makePrimaryIndex(schema, table, "LibID", {"LibID"});

    // Rows that were there before the column get group 0, the default group. The fill stands ahead
    // of the index on ContractID because that index is declared required and would otherwise meet
    // nulls.
    if (addColumnIfMissing(schema, table, full(longInt("ContractID"), true, "0")))
        run.db.execute(R"(UPDATE "Code Libraries" SET "ContractID" = 0 WHERE "ContractID" IS NULL)");
    makeIndex(schema, table, {"ContractID", {"ContractID"}, false, true});

    // Same order as for ContractID: column, fill, required index. "Default" is also the default of
    // ProcLibraryName, so old codes and codes added later without a library name end up under the
    // same name.
    if (addColumnIfMissing(schema, table, full(text("LibraryName", 50), true, "Default"))) {
        run.db.prepare(R"(UPDATE "Code Libraries" SET "LibraryName" = ? WHERE "LibraryName" IS NULL)")
            .bind(1, "Default")
            .exec();
    }
    makeIndex(schema, table, {"LibraryName", {"LibraryName"}, false, true});

    addColumnIfMissing(schema, table, currency("LibAllowed"));
    addColumnIfMissing(schema, table, currency("LibAdjust"));
    // Just the procedure codes get their code as product code here. Other kinds of library rows
    // stay null until copyProcedureCodes fills them, in the pass that creates [Procedure Code
    // Library].
    if (addColumnIfMissing(schema, table, text("LibProductCode", 50))) {
        run.db.prepare(R"(UPDATE "Code Libraries" SET "LibProductCode" = "LibCode" WHERE "LibField" = ?)")
            .bind(1, ProcedureCodeKind)
            .exec();
    }
}

constexpr Column ProcedureCodeLibraryTable[] = {
    autoNumber("ProcID"),
    full(text("ProcCode", 50), true, nullptr),
    text("ProcModifier", 20),
    full(currency("ProcCharge"), true, "0"),
    full(currency("ProcAllowed"), true, "0"),
    full(currency("ProcAdjust"), true, "0"),
    full(text("ProcProductCode", 50), true, nullptr),
    text("ProcDescription", 255),
    text("ProcCategory", 50),
    text("ProcSubCategory", 50),
    full(longInt("ProcContractID"), true, "0"),
    full(text("ProcLibraryName", 50), true, "Default"),
};

// The procedure codes that older releases kept in [Code Libraries] move to their own library.
// The charge there is text; it becomes money the way the user types it, and a charge that is
// not money stops the step (rolled back) instead of turning silently into some other amount.
void copyProcedureCodes(qv::Database& db) {
    // A missing charge counts as zero and must be set before the rows are read, since the loop
    // below refuses a charge it can't parse. An empty text is not null, so it is left alone here
    // and goes to the parser as it is.
    db.prepare(R"(UPDATE "Code Libraries" SET "LibCharge" = ? WHERE "LibCharge" IS NULL AND "LibField" = ?)")
        .bind(1, "0")
        .bind(2, ProcedureCodeKind)
        .exec();
    // Covers library rows of all kinds, not just procedure codes. It also catches procedure codes
    // added without a product code after step 10 made its one fill; ProcProductCode has no default
    // that could stand in for them.
    db.execute(R"(UPDATE "Code Libraries" SET "LibProductCode" = "LibCode" WHERE "LibProductCode" IS NULL)");

    // Sorted by LibID so that the codes are inserted in the order of the old library. The loop
    // reads the columns by position, so this list, the insert list and the bind calls must change
    // together.
    qv::Statement codes = db.prepare(
        R"(SELECT "LibCode", "LibCharge", "LibDescription", "ContractID", "LibraryName", "LibAllowed",
                  "LibAdjust", "LibProductCode"
           FROM "Code Libraries" WHERE "LibField" = ? ORDER BY "LibID")");
    codes.bind(1, ProcedureCodeKind);
    qv::Statement insert = db.prepare(
        R"(INSERT INTO "Procedure Code Library" ("ProcCode", "ProcCharge", "ProcDescription", "ProcContractID",
                  "ProcLibraryName", "ProcAllowed", "ProcAdjust", "ProcProductCode")
           VALUES (?, ?, ?, ?, ?, ?, ?, ?))");
    while (codes.step()) {
        const std::string charge = codes.getText(1);
        const std::optional<qv::Currency> amount = qv::locale::parseMoney(charge);
        if (!amount) {
            throw qv::DbError(qv::DbError::TypeMismatch,
                              "The charge \"" + charge + "\" of the procedure code \"" + codes.getText(0) +
                                  "\" in [Code Libraries] is not an amount of money.");
        }
        // Parameter n takes column n - 1 of the query, for instance parameter 8 the product code
        // in column 7. The statement is reused, so all eight are bound again for each row and no
        // value carries over. A null allowed or adjust amount is turned into zero, because an
        // explicitly bound null would not pick up the column's default of 0.
        insert.bind(1, codes.getOptionalText(0))
            .bind(2, *amount)
            .bind(3, codes.getOptionalText(2))
            .bind(4, codes.getOptionalInt64(3))
            .bind(5, codes.getOptionalText(4))
            .bind(6, codes.getOptionalCurrency(5).value_or(qv::Currency()))
            .bind(7, codes.getOptionalCurrency(6).value_or(qv::Currency()))
            .bind(8, codes.getOptionalText(7));
        insert.exec();
    }
}

// Remembers whether this pass made the table, because the copy of the old codes has to wait until
// the end, when the indexes and later columns stand. On later passes the table exists and nothing
// is copied, so codes a user has since deleted or changed don't come back from [Code Libraries].
void createProcedureCodeLibraryTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = "Procedure Code Library";
    const bool created = createTableIfMissing(schema, table, ProcedureCodeLibraryTable);
    makePrimaryIndex(schema, table, "ProcID", {"ProcID"});
    for (const char* column : {"ProcCode", "ProcContractID", "ProcProductCode", "ProcLibraryName"})
        makeIndex(schema, table, {column, {column}, false, true});

    // The update needs no condition: the column is new in this pass, so no row can hold a value
    // worth keeping. The same holds for the other fills in this file that follow directly on
    // adding their column without a WHERE.
    if (addColumnIfMissing(schema, table, full(integer("ProcCMNReq"), true, "0")))
        run.db.execute(R"(UPDATE "Procedure Code Library" SET "ProcCMNReq" = 0)");
    if (addColumnIfMissing(schema, table, full(integer("ProcCoPayReq"), true, "0")))
        run.db.execute(R"(UPDATE "Procedure Code Library" SET "ProcCoPayReq" = 0)");
    addColumnIfMissing(schema, table, text("ProcNDCCode", 80));

    // If a charge stops the copy, the rollback of the step takes the new table with it, so the
    // next pass finds it missing again and makes a fresh attempt at the whole move.
    if (created) copyProcedureCodes(run.db);
}

// ---- Payers -------------------------------------------------------------------------------

constexpr Column PayerTable[] = {
    autoNumber("PayerKey"), text("PayerID", 80),   text("PayerIDExt", 10), text("PayerRecCode", 10),
    text("PayerName", 50),  text("PayerAddr1", 50), text("PayerAddr2", 50), text("PayerCity", 20),
    text("PayerState", 2),  text("PayerZip", 10),   text("PartnershipInd", 1),
};

// PayerTable already has the present widths, 80 for PayerID and 50 for the address lines. The
// widening in step 13 is for tables made with the narrower columns, which this step leaves
// untouched.
void createPayerTable(UpgradeRun& run) {
    createTableIfMissing(run.schema, "Payer Table", PayerTable);
    makePrimaryIndex(run.schema, "Payer Table", "PayerKey", {"PayerKey"});
    makeIndex(run.schema, "Payer Table", {"PayerID", {"PayerID"}});
}

// Brings a payer table of any earlier layout up to date by adding what is missing and widening
// what is too narrow. The indexes on new columns come after those columns, since an index can't
// name a column that isn't there yet.
void updatePayerTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = "Payer Table";
    addColumnIfMissing(schema, table, text("PayerPhoneNumber", 25));
    addColumnIfMissing(schema, table, text("PayerQBListID", 50));
    makeIndex(schema, table, {"PayerQBListID", {"PayerQBListID"}});
    addColumnIfMissing(schema, table, text("OfficeNumber", 30));
    addColumnIfMissing(schema, table, text("1500Form", 30));
    addColumnIfMissing(schema, table, text("PayerNotes", 255));

    // The index goes on every pass so that the column can be widened under it.
    dropIndexIfPresent(schema, table, "PayerID");
    // 10 is the earlier width and 80 the one a newly created table starts with; keep the second
    // number in line with PayerTable.
    widenColumn(schema, table, "PayerID", 10, 80);
    // Restores the index removed two lines above, also on a pass in which the width was already
    // right. Leaving it out would lose the index of step 12 on every database.
    makeIndex(schema, table, {"PayerID", {"PayerID"}});

    // Declared without a default, unlike the two columns after it: the 0 goes to the payers
    // present in this pass, and a payer added later holds null until something writes a number.
    if (addColumnIfMissing(schema, table, longInt("PayerFollowupDays")))
        run.db.execute(R"(UPDATE "Payer Table" SET "PayerFollowupDays" = 0)");
    if (addColumnIfMissing(schema, table, full(integer("PayerSuppressWhenPrinting"), false, "0")))
        run.db.execute(R"(UPDATE "Payer Table" SET "PayerSuppressWhenPrinting" = 0)");
    if (addColumnIfMissing(schema, table, full(integer("PayerIgnoreRenderingProvider"), false, "0")))
        run.db.execute(R"(UPDATE "Payer Table" SET "PayerIgnoreRenderingProvider" = 0)");

    widenColumn(schema, table, "PayerAddr1", 30, 50);
    widenColumn(schema, table, "PayerAddr2", 30, 50);
}

// ---- Patient groups -----------------------------------------------------------------------

constexpr Column ContractTable[] = {
    longInt("ContractID"),  text("CompanyName", 50), text("EIN", 50),          text("SSN", 50),
    text("SubID", 50),      text("SubName", 50),     text("SubAddr1", 50),     text("SubAddr2", 50),
    text("SubCity", 50),    text("SubState", 10),    text("SubZip", 20),       text("SubContact", 50),
    text("SubTelephone", 50), text("SubType", 20),   text("SubIndicator", 20),
};

// Box33ProvSpecialty takes 5 characters. Step 17 adds a second column of 20 for longer values
// instead of widening this one.
constexpr Column ContractProviderBoxColumns[] = {
    text("Box31Date", 20),  text("Box31Signed", 50), text("Box33Address", 50), text("Box33City", 50),
    text("Box33Grp", 50),   text("Box33Name", 50),   text("Box33Phone", 20),   text("Box33Pin", 50),
    text("Box33PinQual", 2), text("Box33ProvSpecialty", 5),
};

constexpr Column ContractDefaultColumns[] = {
    text("TaxID", 10),
    integer("DfltPhyPrintDate"),
    integer("DfltPhySigOnFile"),
    integer("DfltPatientSigOnFile"),
    integer("DfltInsuredSigOnFile"),
    integer("DfltPatSigCurrentDate"),
    text("DfltPatSigDate", 50),
    integer("DfltAnotherPlan"),
    integer("DfltAcceptAssignment"),
    text("ReceiverTypeCode", 1),
    text("Password", 20),
    text("SubRegion", 5),
};

// ContractID is a plain number, not an AutoNumber, so whoever adds a group chooses its number.
// That is what lets the default group have the number 0. The primary index refuses a number
// already taken.
void createContractTable(UpgradeRun& run) {
    createTableIfMissing(run.schema, "Contract Table", ContractTable);
    makePrimaryIndex(run.schema, "Contract Table", "ContractID", {"ContractID"});
}

void updateContractTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = "Contract Table";
    addColumnsIfMissing(schema, table, ContractProviderBoxColumns);
    // Reads the short column, so it must follow the call above that adds the box columns. The old
    // value is copied once and the short column stays; later changes to either one are not carried
    // over here.
    if (addColumnIfMissing(schema, table, text("Box33ProvSpecialtyLarge", 20))) {
        run.db.execute(R"(UPDATE "Contract Table" SET "Box33ProvSpecialtyLarge" = "Box33ProvSpecialty")");
    }
    addColumnsIfMissing(schema, table, ContractDefaultColumns);
    // Existing groups start with 1, where the other number columns filled in this step start with
    // 0.
    if (addColumnIfMissing(schema, table, integer("StripChars")))
        run.db.execute(R"(UPDATE "Contract Table" SET "StripChars" = 1)");
    addColumnIfMissing(schema, table, text("SenderID", 20));
    addColumnIfMissing(schema, table, text("SenderCode", 20));

    // The group providers are filled from the box 31 and 33 names by a later step, once.
    if (addColumnIfMissing(schema, table, longInt("DfltBillingPhyFID"))) run.raise(RunFlag::bContractProvidersAdded);
    addColumnIfMissing(schema, table, longInt("DfltRenderingPhyFID"));
    if (addColumnIfMissing(schema, table, integer("AckRequested")))
        run.db.execute(R"(UPDATE "Contract Table" SET "AckRequested" = 0)");
    if (addColumnIfMissing(schema, table, longInt("DfltPayToProviderFID")))
        run.db.execute(R"(UPDATE "Contract Table" SET "DfltPayToProviderFID" = 0)");

    // Placed last so that the row of the default group is written when all columns of the table
    // exist. The call is made just for an empty table, as the count is tested first; if it then
    // reports failure, the upgrade stops rather than going on without any group.
    if (rowCount(run.db, table) == 0 && !SetDefaultContractInfo(run.db, 0))
        throw UpgradeStopped("SetDefaultContractInfo failed for the default patient group");
}

// ---- Record locks, exports and authorizations ---------------------------------------------

constexpr Column RecordLockTable[] = {
    longInt("lngPatientFID"), text("strUserName", 50), full(date("dtmLocked"), false, "=Now()")};

// The primary index is called PatientID but lies on lngPatientFID. It makes the table hold at most
// one lock per patient, so a second insert for a patient already locked is refused by the database
// itself.
void createRecordLock(UpgradeRun& run) {
    const std::string table = "Record Lock Table";
    createTableIfMissing(run.schema, table, RecordLockTable);
    makePrimaryIndex(run.schema, table, "PatientID", {"lngPatientFID"});
    makeIndex(run.schema, table, {"strUserName", {"strUserName"}});
    makeIndex(run.schema, table, {"dtmLocked", {"dtmLocked"}});
}

void updateRecordLockTable(UpgradeRun& run) {
    addColumnIfMissing(run.schema, "Record Lock Table", longInt("lngContractFID"));
}

constexpr Column ExportTable[] = {
    autoNumber("ExportID"), longInt("PatientFID"), longInt("ClaimFID"), longInt("BillingItemFID"),
    longInt("SequenceNo"),  date("Exported"),      text("BatchNumber", 20),
};

// The three link columns get indexes that allow duplicates, so the same claim or billing item can
// be recorded in several exports.
void createExportTable(UpgradeRun& run) {
    const std::string table = "Export Table";
    createTableIfMissing(run.schema, table, ExportTable);
    makePrimaryIndex(run.schema, table, "ExportID", {"ExportID"});
    for (const char* column : {"PatientFID", "ClaimFID", "BillingItemFID"})
        makeIndex(run.schema, table, {column, {column}});
}

// Begins with a digit, so it has to be quoted in SQL. The update in updateAuthorizationTable
// spells the name out instead of using this constant, and both must change together.
constexpr const char* AuthorizationTableName = "278_2000F_ServiceLevel";

constexpr Column AuthorizationTable[] = {
    autoNumber("278_2000F_ID"),
    full(longInt("278_2000E_LinkFID"), false, "0"),
    full(text("278_2000C_NM109_SubscriberIdentificationCode", 80), true, nullptr),
    text("278_UM04_1_FacilityCodeValue", 2),
    text("278_HCR02_CertificationNumber", 30),
    date("278_DTP03_DateStart"),
    date("278_DTP03_DateEnd"),
    text("278_HI01_2_ProcedureCode", 30),
    real("278_HI01_6_Quantity"),
    text("278_HSD01_QuantityQualifier", 10),
    real("278_HSD02_Quantity"),
    text("278_HSD03_UnitOfBasisForMeasurementCode", 10),
    real("278_HSD04_SampleSelectionModulus"),
};

constexpr Column AuthorizationPatientColumns[] = {
    text("278_2010E_NM109_ServiceProviderID", 80), text("278_2010C_NM103_PatientLastName", 35),
    text("278_2010C_NM103_PatientFirstName", 25),  date("278_2010C_DMG02_PatientDOB"),
    text("278_2010C_DMG03_PatientGender", 1),      text("278_2000F_MSG_Message", 255),
};

// The indexes are named after their columns, which keeps the existence test by name in makeIndex
// tied to the column it is about.
void createAuthorizationTable(UpgradeRun& run) {
    const std::string table = AuthorizationTableName;
    createTableIfMissing(run.schema, table, AuthorizationTable);
    makePrimaryIndex(run.schema, table, "278_2000F_ID", {"278_2000F_ID"});
    for (const char* column : {"278_2000E_LinkFID", "278_2000C_NM109_SubscriberIdentificationCode"})
        makeIndex(run.schema, table, {column, {column}});
}

// Works on the table of step 19. The two indexes at the top are on columns that table has from the
// start; the ones further down each follow the line that adds their column.
void updateAuthorizationTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = AuthorizationTableName;
    for (const char* column : {"278_HCR02_CertificationNumber", "278_HI01_2_ProcedureCode"})
        makeIndex(schema, table, {column, {column}});
    addColumnIfMissing(schema, table, longInt("PatientFID"));
    makeIndex(schema, table, {"PatientFID", {"PatientFID"}});
    addColumnIfMissing(schema, table, text("278_2010E_NM1_ServiceProviderName", 100));
    // Existing authorizations take their procedure code as product code, once. Afterwards the two
    // columns are independent, and a later pass doesn't overwrite a product code that was changed.
    if (addColumnIfMissing(schema, table, text("278ProductCode", 50))) {
        run.db.execute(R"(UPDATE "278_2000F_ServiceLevel" SET "278ProductCode" = "278_HI01_2_ProcedureCode")");
    }
    addColumnIfMissing(schema, table, longInt("RenderingPhyFID"));
    makeIndex(schema, table, {"RenderingPhyFID", {"RenderingPhyFID"}});
    addColumnsIfMissing(schema, table, AuthorizationPatientColumns);
}

// ---- Remittances and claim responses ------------------------------------------------------

// A table of the remittance tree: created with its first columns, keyed by an AutoNumber,
// indexed, and later extended by further columns.
struct RemittanceTable {
    const char* name;
    // Serves both as the name of the primary index and as its one column, so it must be spelled
    // like the AutoNumber column in tableColumns.
    const char* key;
    // The three spans only point at the arrays and copy nothing, so those arrays must live as long
    // as the table object; here all of them are constants at namespace scope.
    std::span<const Column> tableColumns;
    std::span<const Index> indexes;
    // Empty for a table that has not been extended. A column added here reaches new and existing
    // databases alike through updateRemittanceTable, while one added to tableColumns reaches just
    // the databases that don't have the table yet.
    std::span<const Column> laterColumns;
};

// Makes the table first, then its key, then the other indexes, which need the columns to exist.
// The later columns are left out on purpose: an index on one of them can't go into the table's
// index list, because the list is worked off before updateRemittanceTable adds the column.
void createRemittanceTable(UpgradeRun& run, const RemittanceTable& table) {
    createTableIfMissing(run.schema, table.name, table.tableColumns);
    makePrimaryIndex(run.schema, table.name, table.key, {table.key});
    makeIndexes(run.schema, table.name, table.indexes);
}

// Adds whichever later columns are missing, so a database that stopped at any earlier state of the
// list catches up in one pass. The table must exist, which is why the creating step comes first.
void updateRemittanceTable(UpgradeRun& run, const RemittanceTable& table) {
    addColumnsIfMissing(run.schema, table.name, table.laterColumns);
}

constexpr Column ClaimPaymentColumns[] = {
    autoNumber("ClaimPaymentID"),
    longInt("ClaimPaymentLinkID"),
    longInt("ClaimFID"),
    text("ClaimSubmitterID", 38),
    text("ClaimStatusCode", 2),
    text("ClaimStatusCodeDesc", 100),
    currency("TotalClaimChargeAmount"),
    currency("ClaimPaymentAmount"),
    currency("PatientResponsibilityAmount"),
    text("ClaimFilingIndicatorCode", 2),
    text("ClaimFilingIndicatorCodeDesc", 100),
    text("PayerClaimControlNumber", 30),
    text("FacilityTypeCode", 2),
    text("ClaimFrequencyCode", 1),
    text("DiagnosisRelatedGroupCode", 4),
    real("DiagnosisRelatedGroupWeight"),
    real("DischargeFraction"),
    text("PatientLastName", 35),
    text("PatientFirstName", 25),
    text("PatientMiddleName", 25),
    text("PatientIDCodeQualifier", 2),
    text("PatientIDCode", 80),
    text("RenderingLastName", 35),
    text("RenderingFirstName", 25),
    text("RenderingMiddleName", 25),
    text("RenderingIDCodeQualifier", 2),
    text("RenderingIDCode", 80),
    date("ClaimServiceDatesStart"),
    date("ClaimServiceDatesEnd"),
};

// ClaimPaymentLinkID is unique, so it identifies one payment row. ClaimFID is not, so several
// payments can refer to the same claim.
const Index ClaimPaymentIndexes[] = {
    {"ClaimPaymentLinkID", {"ClaimPaymentLinkID"}, true, true},
    {"ClaimFID", {"ClaimFID"}, false, true},
};

// Extend the table by adding to this list. Changing the width of an entry has no effect where the
// column already exists; that takes a widenColumn call, as updateClaimPaymentTable makes for two
// of the first columns.
constexpr Column ClaimPaymentLaterColumns[] = {
    date("ClaimPaymentDate"),
    text("PaymentTraceNumber", 30),
    text("PriorAuthNumber", 30),
    text("PayeeName", 60),
    text("PayeeID", 80),
    text("PayerName", 60),
    text("PayerID", 80),
    text("PayeeAddress1", 80),
    text("PayeeAddress2", 80),
    text("PayeeCityStateZip", 80),
    text("PayerAddress1", 80),
    text("PayerAddress2", 80),
    text("PayerCityStateZip", 80),
    text("ProviderNumber", 80),
    text("MOARemarkCode1", 80),
    text("MOARemarkCode2", 80),
    text("MOARemarkCode3", 80),
    text("MOARemarkCode4", 80),
    text("Transfer", 80),
    currency("ProviderAdjustmentAmount"),
    currency("ProviderPaymentTotal"),
    text("PatientControlNumber", 80),
    // The claim-level adjustments, with which posting checks that a staged claim balances.
    currency("ClaimAdjustmentAmount"),
    // The interest inside the claim payment (AMT I), which posting names where it explains one.
    currency("ClaimInterestAmount"),
};

// The initializer follows the member order of RemittanceTable: name, key, first columns, indexes,
// later columns. Both column lists have the same type, so swapping them would compile.
const RemittanceTable ClaimPaymentTable = {"Claim Payment Table", "ClaimPaymentID", ClaimPaymentColumns,
                                           ClaimPaymentIndexes, ClaimPaymentLaterColumns};

constexpr Column ServiceLinePaymentColumns[] = {
    autoNumber("ServiceLinePaymentID"),
    longInt("ServicePaymentLinkID"),
    longInt("ClaimPaymentLinkFID"),
    text("CompositeProcedureCode", 138),
    currency("LineItemChargeAmount"),
    currency("LineItemProviderPaymentAmount"),
    real("UnitsOfServicePaidCount"),
    text("NationalUniformBillingCommitteeRevenueCode", 48),
    real("OriginalUnitsOfServiceCount"),
    text("OriginalCompositeProcedureCode", 138),
    date("ServicePeriodStart"),
    date("ServicePeriodEnd"),
};

// The same pattern one level down: ServicePaymentLinkID identifies one service line, while
// ClaimPaymentLinkFID may repeat, so that a claim payment can have many lines.
const Index ServiceLinePaymentIndexes[] = {
    {"ServicePaymentLinkID", {"ServicePaymentLinkID"}, true, true},
    {"ClaimPaymentLinkFID", {"ClaimPaymentLinkFID"}, false, true},
};

constexpr Column ServiceLinePaymentLaterColumns[] = {
    longInt("BillingItemTableFID"), integer("AppliedStatus"), text("Mods", 80),          currency("AllowedActual"),
    currency("DeductionAmount"),    currency("COINS"),        text("LocationNumber", 80),
    // The procedure the payer says was billed where it paid another (SVC06), with its modifiers:
    // a line reference is checked against it rather than against the code paid.
    text("BilledProcedureCode", 138), text("BilledMods", 80),
    // Which dates of service the line states itself (1 the start, 2 the end, 3 both; 0 none, where
    // ServicePeriodStart and End are the claim's or the line's before): a line reference is checked
    // against the dates the payer gave the line, never against ones it took from elsewhere.
    integer("OwnServiceDates"),
};

const RemittanceTable ServiceLinePaymentTable = {"Service Line Payment Table", "ServiceLinePaymentID",
                                                 ServiceLinePaymentColumns, ServiceLinePaymentIndexes,
                                                 ServiceLinePaymentLaterColumns};

constexpr Column ServiceLineReferenceColumns[] = {
    autoNumber("ServiceLineReferenceID"), longInt("ServicePaymentLinkFID"), text("RefIDQualifier", 3),
    text("RefIDNumber", 30)};

// Shared by the reference and the adjustment table, which both link to their service line by a
// column of this name. It allows duplicates, so a line can have several references and several
// adjustments. A change here affects both tables.
const Index ServiceLinkIndexes[] = {{"ServicePaymentLinkFID", {"ServicePaymentLinkFID"}, false, true}};

constexpr Column ServiceLineReferenceLaterColumns[] = {longInt("BillingItemTableFID"), integer("AppliedStatus")};

const RemittanceTable ServiceLineReferenceTable = {"Service Line Reference Table", "ServiceLineReferenceID",
                                                   ServiceLineReferenceColumns, ServiceLinkIndexes,
                                                   ServiceLineReferenceLaterColumns};

constexpr Column ServiceLineAdjustmentColumns[] = {
    autoNumber("ServiceLineAdjustmentID"), longInt("ServicePaymentLinkFID"), text("AdjustmentGroupCode", 2),
    text("AdjustmentReasonCode", 5),       currency("AdjustmentAmount"),     real("AdjustmentQuantity"),
};

constexpr Column ServiceLineAdjustmentLaterColumns[] = {
    longInt("BillingItemTableFID"), integer("AppliedStatus"), text("SUBNOS", 80), text("SUBREM", 80)};

const RemittanceTable ServiceLineAdjustmentTable = {"Service Line Adjustment Table", "ServiceLineAdjustmentID",
                                                    ServiceLineAdjustmentColumns, ServiceLinkIndexes,
                                                    ServiceLineAdjustmentLaterColumns};

constexpr Column ClaimResponseColumns[] = {
    autoNumber("ClaimResponseID"),
    longInt("ExportFID"),
    text("TransactionCode", 2),
    text("VersionNumber", 2),
    text("Severity", 1),
    text("PaperClaimIndicator", 1),
    text("ResponseText", 68),
    integer("bClaimError"),
    text("ClaimRecordIndicator", 3),
    text("ClaimSequenceNo", 2),
    text("ClaimFieldName", 28),
    text("ClaimFieldValue", 18),
    text("ClaimErrorText", 42),
    text("EditModuleInd", 1),
    text("ProviderFieldName", 28),
    text("ProviderFieldValue", 20),
    text("ProviderErrorText", 42),
};

// Neither unique nor required, unlike the link indexes of the payment tables: one export can have
// several responses, and the index doesn't demand a value.
const Index ClaimResponseIndexes[] = {{"ExportFID", {"ExportFID"}, false, false}};

constexpr Column ClaimResponseLaterColumns[] = {text("AnalyzerText", 255), text("ANSILoopSegField", 50)};

const RemittanceTable ClaimResponseTable = {"Claim Response Table", "ClaimResponseID", ClaimResponseColumns,
                                            ClaimResponseIndexes, ClaimResponseLaterColumns};

// Which analysis the staging holds (one row, written with the staging), so that a window that
// posts it knows the staging is still its own when several workstations analyze at once.
constexpr Column RemittanceStagingColumns[] = {
    autoNumber("RemittanceStagingID"), text("StagingKey", 38), text("StagedBy", 100), date("StagedDate"),
    text("FileName", 255),
};

// The two empty lists mean no index beyond the primary one and no later columns. A first later
// column would also need an updateRemittanceTable call for this table, since step 22 just creates
// it.
const RemittanceTable RemittanceStagingTable = {"Remittance Staging Table", "RemittanceStagingID",
                                                RemittanceStagingColumns, {}, {}};

// The claims the staging set aside whole (an element too long or unreadable), kept with it.
constexpr Column SetAsideClaimColumns[] = {
    autoNumber("SetAsideClaimID"), text("PatientControlNumber", 80), text("PatientName", 100),
    {"Problems", qv::ColumnType::Memo},
};

const RemittanceTable SetAsideClaimTable = {"Set Aside Claim Table", "SetAsideClaimID", SetAsideClaimColumns, {}, {}};

// The dropped index is not in ClaimPaymentIndexes, so it won't be made again. Where a database
// still has it, it goes here; elsewhere the call does nothing.
void createClaimPaymentTable(UpgradeRun& run) {
    createRemittanceTable(run, ClaimPaymentTable);
    dropIndexIfPresent(run.schema, ClaimPaymentTable.name, "ClaimFIDAndStatusCode");
}

// ClaimPaymentDate also stands in the table's later columns; by the time that list is worked
// through the column exists and is skipped. The two widened descriptions are 100 characters wide
// in a newly created table, so the calls matter for tables that still have 50.
void updateClaimPaymentTable(UpgradeRun& run) {
    addColumnIfMissing(run.schema, ClaimPaymentTable.name, date("ClaimPaymentDate"));
    widenColumn(run.schema, ClaimPaymentTable.name, "ClaimStatusCodeDesc", 50, 100);
    widenColumn(run.schema, ClaimPaymentTable.name, "ClaimFilingIndicatorCodeDesc", 50, 100);
    updateRemittanceTable(run, ClaimPaymentTable);
    // The two staging tables have no step number of their own and are created along with this
    // step. Their existence is tested like that of the others, so databases upgraded before they
    // were introduced get them on the next pass.
    createRemittanceTable(run, RemittanceStagingTable);
    createRemittanceTable(run, SetAsideClaimTable);
}

// This and the following one-line functions bind one table description to the shared create or
// update routine, giving the step list plain functions to refer to. Creation and extension stay
// separate steps, so both run even where the table already exists.
void createServiceLinePaymentTable(UpgradeRun& run) { createRemittanceTable(run, ServiceLinePaymentTable); }
void updateServiceLinePaymentTable(UpgradeRun& run) { updateRemittanceTable(run, ServiceLinePaymentTable); }
void createServiceLineReferenceTable(UpgradeRun& run) { createRemittanceTable(run, ServiceLineReferenceTable); }
void updateServiceLineReferenceTable(UpgradeRun& run) { updateRemittanceTable(run, ServiceLineReferenceTable); }
void createServiceLineAdjustmentTable(UpgradeRun& run) { createRemittanceTable(run, ServiceLineAdjustmentTable); }
void updateServiceLineAdjustmentTable(UpgradeRun& run) { updateRemittanceTable(run, ServiceLineAdjustmentTable); }
void createClaimResponseTable(UpgradeRun& run) { createRemittanceTable(run, ClaimResponseTable); }
void updateClaimResponseTable(UpgradeRun& run) { updateRemittanceTable(run, ClaimResponseTable); }

// ---- Program state, workstations and options ----------------------------------------------

constexpr Column RegTable[] = {text("ProgID", 50)};

// Creates the table with its key column and no row. The updates of step 32 change existing rows
// and insert none, so on an empty table they store nothing.
void createRegTable(UpgradeRun& run) {
    createTableIfMissing(run.schema, "Reg Table", RegTable);
    makePrimaryIndex(run.schema, "Reg Table", "ProgID", {"ProgID"});
}

// The envelope counters older releases kept per workstation move into the database once,
// from the workstation that adds the columns; the profile values stay where they are.
void updateRegTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = "Reg Table";
    // The program password is kept as a salted hash, longer than the 25 characters that held
    // it in the clear.
    addColumnIfMissing(schema, table, text("Password", 255));
    // Does the work for a database whose column still has 25 characters; where the line above has
    // just added the column, it is 255 wide already.
    widenColumn(schema, table, "Password", 25, 255);
    // A database new to this column counts as backed up now instead of having no date. The column
    // is text in the format of the user's locale, so it can't be compared or sorted as a date
    // without parsing it first.
    if (addColumnIfMissing(schema, table, text("LastBackup", 50))) {
        run.db.prepare(R"(UPDATE "Reg Table" SET "LastBackup" = ?)")
            .bind(1, qv::locale::formatDateTime(qv::DateValue::now()))
            .exec();
    }
    addColumnIfMissing(schema, table, text("LastVersionRun", 25));
    // The profile entry is called SubmissionNo, not SubmissionNumber like the column. Without such
    // an entry the counter starts at 0. As the read depends on the column being new, another
    // workstation's counter can't overwrite the shared one on a later pass.
    if (addColumnIfMissing(schema, table, longInt("SubmissionNumber"))) {
        run.db.prepare(R"(UPDATE "Reg Table" SET "SubmissionNumber" = ?)")
            .bind(1, GetProfileInt("Defaults", "SubmissionNo", 0))
            .exec();
    }
    if (addColumnIfMissing(schema, table, longInt("FunctionalGroupNo"))) {
        run.db.prepare(R"(UPDATE "Reg Table" SET "FunctionalGroupNo" = ?)")
            .bind(1, GetProfileInt("Defaults", "FunctionalGroupNo", 0))
            .exec();
    }
    // Stands outside any existence test, so the stamp is renewed on each pass and for all rows,
    // whether or not the step changed anything else. With the present constants it writes
    // "0007139".
    run.db.prepare(R"(UPDATE "Reg Table" SET "LastVersionRun" = ?)")
        .bind(1, std::string(VersionNumber) + std::string(VersionBuild))
        .exec();
}

constexpr Column UserTable[] = {
    text("ProgID", 50), text("ComputerName", 50), text("ComputerID", 50),
    full(date("SessionStart"), false, "=Now()")};

// Two rows may share a program or a computer name, but ComputerID is unique, so a computer has at
// most one row and has to update it rather than add another.
const Index UserTableIndexes[] = {
    {"ProgID", {"ProgID"}, false, true},
    {"ComputerName", {"ComputerName"}, false, true},
    {"ComputerID", {"ComputerID"}, true, true},
};

constexpr Column UserTableLaterColumns[] = {full(integer("bQuorvia"), false, "0"),
                                            full(integer("bScheduler"), false, "0")};

// There is no separate update step for this table, so the later columns are added here, after
// creation, and reach existing tables as well as new ones.
void createUserTable(UpgradeRun& run) {
    createTableIfMissing(run.schema, "User Table", UserTable);
    makeIndexes(run.schema, "User Table", UserTableIndexes);
    addColumnsIfMissing(run.schema, "User Table", UserTableLaterColumns);
}

constexpr Column ReportParametersTable[] = {autoNumber("ParamID"), text("ParamName", 255), text("ParamValue", 255)};

// A name may have several values, but not the same value twice: ("Year", "1") and ("Year", "2")
// can stand together, while a second ("Year", "1") is refused. That is why the index on the name
// alone allows duplicates.
const Index ReportParametersIndexes[] = {
    {"ParamName", {"ParamName"}, false, true},
    {"ParamUnique", {"ParamName", "ParamValue"}, true, true},
};

void createReportParameters(UpgradeRun& run) {
    createTableIfMissing(run.schema, "Report Parameters", ReportParametersTable);
    makePrimaryIndex(run.schema, "Report Parameters", "ParamID", {"ParamID"});
    makeIndexes(run.schema, "Report Parameters", ReportParametersIndexes);
}

constexpr Column GlobalOptionsTable[] = {
    text("GlobalOptionName", 255), text("GlobalOptionValue", 255), text("GlobalOptionCategory", 255)};

// The option name alone is the key, so an option has one value in the whole database. The category
// is not part of the key, and the same name can't be used again under another category.
void createGlobalOptions(UpgradeRun& run) {
    createTableIfMissing(run.schema, "Global Options", GlobalOptionsTable);
    makePrimaryIndex(run.schema, "Global Options", "GlobalOptionName", {"GlobalOptionName"});
}

// ---- Claim supplements --------------------------------------------------------------------

// Ties a supplement table to its claims. Rows whose claim is gone are removed first, in the
// same pass, so that the relation can be made; from then on a deleted claim takes its rows.
void relateToClaims(UpgradeRun& run, const std::string& table, const std::string& claimColumn) {
    // The two names are joined without a space, for instance "Claim Form TableAmbulance Table".
    // The name is what the next line looks for, so building it differently would make the step try
    // to relate tables that are already related.
    const std::string relation = "Claim Form Table" + table;
    // Leaving here keeps the delete below to the pass that makes the relation. After that the
    // relation itself prevents rows without a claim, so there is nothing left to clean up.
    if (run.schema.relationExists(relation)) return;
    const std::string quotedTable = qv::quoteIdentifier(table);
    // Deletes a row for which no claim has the same number. With claims 5 and 7 present, a row for
    // claim 6 goes and one for claim 7 stays. A row with a null claim column goes too, since null
    // equals no ClaimID.
    run.db.execute("DELETE FROM " + quotedTable +
                   R"( WHERE NOT EXISTS (SELECT 1 FROM "Claim Form Table" WHERE "Claim Form Table"."ClaimID" = )" +
                   quotedTable + "." + qv::quoteIdentifier(claimColumn) + ")");
    qv::RelationDef definition;
    definition.name = relation;
    definition.parentTable = "Claim Form Table";
    definition.parentColumn = "ClaimID";
    definition.childTable = table;
    definition.childColumn = claimColumn;
    // A changed ClaimID is passed on to the supplement rows, so they stay with their claim.
    definition.cascadeUpdate = true;
    definition.cascadeDelete = true;
    run.schema.createRelation(definition);
}

constexpr Column AmbulanceTable[] = {
    autoNumber("AmbRecID"),        longInt("AmbClaimFID"),        text("AmbTransCode", 1),
    text("AmbTransReasonCode", 1), text("AmbTransMiles", 10),     text("AmbRTDesc", 80),
    text("AmbStrecherDesc", 80),   text("AmbCondInd", 15),        text("AmbOriginInfo", 40),
    text("AmbDestinationInfo", 40),
};

constexpr Column AmbulanceLaterColumns[] = {text("AmbBox32Line3", 40), text("AmbOriginInfo", 40),
                                            text("AmbDestinationInfo", 40)};

void createAmbulanceTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = "Ambulance Table";
    const bool created = createTableIfMissing(schema, table, AmbulanceTable);
    makePrimaryIndex(schema, table, "AmbRecID", {"AmbRecID"});
    // Unique, so a claim has at most one ambulance row. The copy at the end of this step depends
    // on that too: it must yield no more than one row per claim or the insert fails.
    makeIndex(schema, table, {"AmbClaimFID", {"AmbClaimFID"}, true, false});
    // The origin and destination columns stand in the first layout as well, so a table made just
    // now gains only AmbBox32Line3 here, while an older one gets whichever of the three it lacks.
    addColumnsIfMissing(schema, table, AmbulanceLaterColumns);
    relateToClaims(run, table, "AmbClaimFID");

    // Older releases kept the transport's origin and destination on the patient: each of the
    // patient's claims gets an ambulance row with them, once, in the pass that makes the table.
    if (created) {
        // Joins from the patient to the claims: a patient with an origin and three claims gives
        // three rows with the same texts, and one without claims gives none. One of the two texts
        // is enough; with both null the claims are skipped, but an empty text counts as present.
        // The relation already exists at this point, so the claim numbers must be real ones, which
        // the join ensures.
        run.db.execute(R"(INSERT INTO "Ambulance Table" ("AmbDestinationInfo", "AmbOriginInfo", "AmbClaimFID")
            SELECT "Patient Table"."DestinationInfo", "Patient Table"."OriginInfo", "Claim Form Table"."ClaimID"
            FROM "Patient Table" INNER JOIN "Claim Form Table"
                ON "Patient Table"."PatientID" = "Claim Form Table"."PatientID"
            WHERE ("Patient Table"."DestinationInfo" IS NOT NULL OR "Patient Table"."OriginInfo" IS NOT NULL)
                AND "Claim Form Table"."ClaimID" IS NOT NULL
            ORDER BY "Claim Form Table"."ClaimID")");
    }
}

constexpr Column UB92Table[] = {
    autoNumber("UB92RecID"),
    longInt("UB92ClaimFID"),
    text("UB92TypeOfBill", 3),
    text("UB92PatientStatus", 2),
    text("UB92ValueCode1", 30),
    text("UB92ValueCode2", 30),
    text("UB92ValueCode3", 30),
    currency("UB92ValueCodeAmount1"),
    currency("UB92ValueCodeAmount2"),
    currency("UB92ValueCodeAmount3"),
    date("UB92AdmissionDate"),
    text("UB92AdmissionHour", 4),
    text("UB92AdmissionType", 1),
    text("UB92AdmissionSource", 1),
    text("UB92OccurrenceCode1", 30),
    text("UB92OccurrenceCode2", 30),
    date("UB92OccurrenceDate1"),
    date("UB92OccurrenceDate2"),
    text("UB92OccurrenceSpanCode1", 30),
    date("UB92OccurrenceSpanFrom1"),
    date("UB92OccurrenceSpanTo1"),
    full(longInt("UB92AttendingPhyFID"), true, "0"),
};

constexpr Column UB92OccurrenceColumns[] = {
    text("UB92OccurrenceCode3", 30), date("UB92OccurrenceDate3"), text("UB92OccurrenceCode4", 30),
    date("UB92OccurrenceDate4"),     text("UB92QtyQualifier", 2)};

constexpr Column UB92ConditionColumns[] = {text("UB92ConditionCode1", 5), text("UB92ConditionCode2", 5),
                                           text("UB92ConditionCode3", 5), text("UB92ConditionCode4", 5)};

// Follows the pattern of the ambulance table, without a data move: table, key, unique index on the
// claim, later columns, relation. A claim therefore has at most one UB92 row, which goes when the
// claim is deleted.
void createUB92Table(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = "UB92 Table";
    createTableIfMissing(schema, table, UB92Table);
    makePrimaryIndex(schema, table, "UB92RecID", {"UB92RecID"});
    makeIndex(schema, table, {"UB92ClaimFID", {"UB92ClaimFID"}, true, false});
    makeIndex(schema, table, {"UB92AttendingPhyFID", {"UB92AttendingPhyFID"}, false, false});
    addColumnsIfMissing(schema, table, UB92OccurrenceColumns);
    // Kept apart from the other quantity column, UB92QtyQualifier, because it needs a fill: the
    // default of 0 is for new rows, and the update sets the rows that were there before.
    if (addColumnIfMissing(schema, table, full(real("UB92QtyQuantity"), false, "0")))
        run.db.execute(R"(UPDATE "UB92 Table" SET "UB92QtyQuantity" = 0)");
    addColumnsIfMissing(schema, table, UB92ConditionColumns);
    // Comes last because it may delete rows and needs the claim column in place.
    relateToClaims(run, table, "UB92ClaimFID");
}

constexpr Column ChiropracticTable[] = {
    autoNumber("ChiroRecID"),
    longInt("ChiroClaimFID"),
    text("ChiroTreatNumber", 9),
    text("ChiroTreatSeriesTotal", 15),
    text("ChiroSubLevelCode1", 3),
    text("ChiroSubLevelCode2", 3),
    text("ChiroTreatSeriesPeriodUnit", 2),
    text("ChiroTreatSeriesPeriod", 15),
    text("ChiroTreatNumberInMonth", 15),
    text("ChiroNatureOfCondition", 15),
    text("ChiroComplicationInd", 1),
    text("ChiroConditionDesc1", 80),
    text("ChiroConditionDesc2", 80),
    text("ChiroXRaysAvailable", 1),
};

// Same order of work as for the UB92 table, with one row at most per claim. Unlike the ambulance
// step it copies nothing from the patient rows, so a newly made table starts empty.
void createChiropracticTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string table = "Chiropractic Table";
    createTableIfMissing(schema, table, ChiropracticTable);
    makePrimaryIndex(schema, table, "ChiroRecID", {"ChiroRecID"});
    makeIndex(schema, table, {"ChiroClaimFID", {"ChiroClaimFID"}, true, false});
    addColumnIfMissing(schema, table, date("ChiroManDate"));
    relateToClaims(run, table, "ChiroClaimFID");
}

// The order matters: a table's create step precedes its update step, step 10 prepares the columns
// that step 11 reads, and step 14 makes the group table that step 17 fills. The numbers run from 8
// to 38 without a gap and in the order of the list; keep number, title and function together when
// changing an entry.
const UpgradeStep PayerAndProgramSteps[] = {
    {8, "UpdateDB Create Library Table", createLibraryTable},
    {9, "UpdateDB Add LibCode Index", addLibCodeIndex},
    {10, "UpdateDB Code Libraries Add ContractID", codeLibrariesAddContractId},
    {11, "UpdateDB Create Procedure Code Library Table", createProcedureCodeLibraryTable},
    {12, "UpdateDB Create Payer Table", createPayerTable},
    {13, "UpdateDB Update Payer Table 2", updatePayerTable},
    {14, "UpdateDB Create Contract Table", createContractTable},
    {15, "UpdateDB Create Record Lock", createRecordLock},
    {16, "UpdateDB Update Record Lock Table", updateRecordLockTable},
    {17, "UpdateDB Update Contract Table", updateContractTable},
    {18, "UpdateDB Create Export Table", createExportTable},
    {19, "UpdateDB Create 278_2000F_ServiceLevel", createAuthorizationTable},
    {20, "UpdateDB Update 278_2000F_ServiceLevel", updateAuthorizationTable},
    {21, "UpdateDB Create Claim Payment Table", createClaimPaymentTable},
    {22, "UpdateDB Update Claim Payment Table", updateClaimPaymentTable},
    {23, "UpdateDB Create Service Line Payment Table", createServiceLinePaymentTable},
    {24, "UpdateDB Update Service Line Payment Table", updateServiceLinePaymentTable},
    {25, "UpdateDB Create Service Line Reference Table", createServiceLineReferenceTable},
    {26, "UpdateDB Update Service Line Reference Table", updateServiceLineReferenceTable},
    {27, "UpdateDB Create Service Line Adjustment Table", createServiceLineAdjustmentTable},
    {28, "UpdateDB Update Service Line Adjustment Table", updateServiceLineAdjustmentTable},
    {29, "UpdateDB Create Response Table", createClaimResponseTable},
    {30, "UpdateDB Update Claim Response Table", updateClaimResponseTable},
    {31, "UpdateDB Create Reg Table", createRegTable},
    {32, "UpdateDB Update Reg Table", updateRegTable},
    {33, "UpdateDB Create User Table", createUserTable},
    {34, "UpdateDB Create Ambulance Table", createAmbulanceTable},
    {35, "UpdateDB Create UB92 Table", createUB92Table},
    {36, "UpdateDB Create Chiropractic Table", createChiropracticTable},
    {37, "UpdateDB Create Report Parameters", createReportParameters},
    {38, "UpdateDB Create Global Options", createGlobalOptions},
};

}  // namespace

// The one function here with external linkage; the rest is reached through the list it returns.
// The span points at a constant array that exists for the whole run of the program, so the caller
// may keep it but doesn't own it.
std::span<const UpgradeStep> payerAndProgramTablesUpgradeSteps() { return PayerAndProgramSteps; }
