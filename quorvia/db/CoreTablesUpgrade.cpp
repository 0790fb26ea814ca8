// Upgrade steps 1 to 7 (line payments, payment categories, patients, claims, deleted lines,
// service lines), the installed base tables and the payment history migration.
// Every action tests what exists first, so a current database passes through unchanged
// except for the statements that run on every pass.
#include "quorvia/db/CoreTablesUpgrade.h"
#include "quorvia/db/DeletedLineColumns.h"
#include "quorvia/db/SchemaSteps.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/types/DateValue.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/Profile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using qv::quoteIdentifier;

namespace {

using qv::ColumnDef;
using qv::ColumnType;
using qv::IndexDef;
using qv::SchemaEditor;
using schemasteps::textColumn;
using schemasteps::typedColumn;

constexpr std::string_view PatientTable = "Patient Table";
constexpr std::string_view ClaimTable = "Claim Form Table";
constexpr std::string_view LineTable = "Billing Item Table";
constexpr std::string_view DeletedLineTable = "Billing Item Table - Deleted Items";
constexpr std::string_view PaymentTable = "Billing Item Payments Table";
constexpr std::string_view CategoryTable = "Payment Categories Table";

// ---- column and index shorthands ------------------------------------------------------

// The full form: Required and a default expression as the schema writes it.
ColumnDef fullColumn(ColumnDef column, bool required, std::string defaultValue) {
    column.required = required;
    column.defaultValue = std::move(defaultValue);
    return column;
}

ColumnDef moneyColumn(std::string name) { return typedColumn(std::move(name), ColumnType::Currency); }
ColumnDef dateColumn(std::string name) { return typedColumn(std::move(name), ColumnType::Date); }
ColumnDef integerColumn(std::string name) { return typedColumn(std::move(name), ColumnType::Integer); }
ColumnDef longColumn(std::string name) { return typedColumn(std::move(name), ColumnType::Long); }

// The shared "add when missing" steps under one short name, for the column lists written in place.
bool addMissing(SchemaEditor& schema, std::string_view table, const ColumnDef& column) {
    return schemasteps::addColumnIfMissing(schema, table, column);
}

void addMissing(SchemaEditor& schema, std::string_view table, std::initializer_list<ColumnDef> columns) {
    schemasteps::addColumnsIfMissing(schema, table, std::span<const ColumnDef>(columns.begin(), columns.size()));
}

IndexDef plainIndex(std::string name, std::vector<std::string> columns, bool required = false) {
    IndexDef index;
    index.name = std::move(name);
    index.columns = std::move(columns);
    index.required = required;
    return index;
}

IndexDef primaryIndex(std::string name, std::string column) {
    IndexDef index = plainIndex(std::move(name), {std::move(column)}, true);
    index.primary = true;
    index.unique = true;
    return index;
}

void indexIfMissing(SchemaEditor& schema, std::string_view table, const IndexDef& index) {
    if (!schema.indexExists(table, index.name)) schema.createIndex(table, index);
}

// An index on the column of the same name.
void columnIndexIfMissing(SchemaEditor& schema, std::string_view table, const std::string& column,
                          bool required = false) {
    indexIfMissing(schema, table, plainIndex(column, {column}, required));
}

bool anyIndexExists(SchemaEditor& schema, std::string_view table, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (schema.indexExists(table, name)) return true;
    }
    return false;
}

void dropIfPresent(SchemaEditor& schema, std::string_view table, const std::string& column) {
    if (schema.fieldExists(table, column)) schema.dropColumn(table, column);
}

// A table that comes with the database file is never created by the upgrade: a missing one
// ends the step, as opening its definition would.
void requireTable(SchemaEditor& schema, std::string_view table) {
    if (!schema.tableExists(table)) throw qv::DbError::fromCode(qv::DbError::TableNotFound, table);
}


// First values for columns this pass added, written by one UPDATE of the table once the
// step is done with them: every UPDATE of a large table rewrites all of its rows, so the
// step pays for that once rather than once a column. (A column made with a constant
// default needs none: the rows already there took the default when it was added.)
class ColumnFills {
public:
    ColumnFills(qv::Database& db, std::string_view table) : db_(db), table_(table) {}

    void value(std::string column, std::variant<std::int64_t, std::string> value) {
        fills_.push_back({std::move(column), {}, std::move(value)});
    }
    // The column takes the value of another column of the same row.
    void copy(std::string column, std::string_view source) {
        fills_.push_back({std::move(column), quoteIdentifier(source), {}});
    }
    // The column takes the value of an expression over the same row that binds no values.
    void compute(std::string column, std::string expression) {
        fills_.push_back({std::move(column), std::move(expression), {}});
    }
    void write() {
        if (fills_.empty()) return;
        std::string assignments;
        int parameter = 0;
        for (const Fill& fill : fills_) {
            if (!assignments.empty()) assignments += ", ";
            assignments += quoteIdentifier(fill.column) + " = ";
            assignments += fill.source.empty() ? "?" + std::to_string(++parameter) : fill.source;
        }
        qv::Statement update = db_.prepare("UPDATE " + quoteIdentifier(table_) + " SET " + assignments);
        parameter = 0;
        for (const Fill& fill : fills_) {
            if (!fill.source.empty()) continue;
            ++parameter;
            std::visit([&](const auto& value) { update.bind(parameter, value); }, fill.value);
        }
        update.exec();
        fills_.clear();
    }

private:
    struct Fill {
        std::string column;
        std::string source;   // a quoted column name or an expression, or empty for the bound value
        std::variant<std::int64_t, std::string> value;
    };
    qv::Database& db_;
    std::string table_;
    std::vector<Fill> fills_;
};

// The date whole years later (or earlier): the 29th of February becomes the 28th in a
// year that has none.
qv::DateValue addYears(const qv::DateValue& value, int years) {
    const int year = value.year() + years;
    if (auto shifted = qv::DateValue::fromParts(year, value.month(), value.day(), value.hour(),
                                                value.minute(), value.second())) {
        return *shifted;
    }
    if (auto shifted = qv::DateValue::fromParts(year, value.month(), 28, value.hour(), value.minute(),
                                                value.second())) {
        return *shifted;
    }
    throw std::out_of_range("the date leaves the years the database can hold");
}

// What the engine's date test accepts: a stored date, or a date in the user's form.
std::optional<qv::DateValue> readDate(std::string_view text) {
    if (auto value = qv::DateValue::fromIso(text)) return value;
    return qv::locale::parseDateTime(text);
}

std::vector<std::optional<std::string>> distinctTexts(qv::Database& db, std::string_view sql) {
    std::vector<std::optional<std::string>> values;
    qv::Statement select = db.prepare(sql);
    while (select.step()) values.push_back(select.getOptionalText(0));
    return values;
}

// ---- step 1: [Billing Item Payments Table] ---------------------------------------------

void createBillingItemPaymentsTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    if (!schema.tableExists(PaymentTable)) {
        schema.createTable(PaymentTable, {
            typedColumn("PaymentID", ColumnType::AutoNumber),
            longColumn("BillingItemFID"),
            longColumn("ClaimFID"),
            longColumn("PatientFID"),
            textColumn("PaymentClass", 20),
            textColumn("PaymentType", 50),
            moneyColumn("PaymentAmount"),
            dateColumn("PaymentDate"),
            textColumn("PaymentCode1", 20),
            textColumn("PaymentRef1", 20),
            textColumn("PaymentRef2", 20),
            textColumn("PaymentNote", 100),
            dateColumn("PaymentCreatedDate"),
            dateColumn("PaymentLastModifiedDate"),
            dateColumn("PaymentQBTransDate"),
            fullColumn(typedColumn("BillingItemGUID", ColumnType::Guid), false, "0"),
        });
        run.raise(RunFlag::bPaymentsTableCreated);
    }
    if (!anyIndexExists(schema, PaymentTable, {"PaymentID", "PrimaryKey", "Billing Item Payments Table_PaymentKey_PK"})) {
        schema.createIndex(PaymentTable, primaryIndex("PaymentID", "PaymentID"));
    }
    columnIndexIfMissing(schema, PaymentTable, "BillingItemFID", true);
    columnIndexIfMissing(schema, PaymentTable, "ClaimFID", true);
    columnIndexIfMissing(schema, PaymentTable, "PatientFID", true);
    columnIndexIfMissing(schema, PaymentTable, "PaymentClass", true);
    columnIndexIfMissing(schema, PaymentTable, "BillingItemGUID");
    addMissing(schema, PaymentTable, textColumn("Payment835Ref", 30));
    columnIndexIfMissing(schema, PaymentTable, "Payment835Ref");
}

// ---- step 2: the relation of the payments to their service line ------------------------

void relateBillingItemPayments(UpgradeRun& run) {
    qv::RelationDef relation;
    relation.name = "Billing Item TableBilling Item Payments Table";
    relation.parentTable = LineTable;
    relation.parentColumn = "BillingItemID";
    relation.childTable = PaymentTable;
    relation.childColumn = "BillingItemFID";
    if (!run.schema.relationExists(relation.name)) run.schema.createRelation(relation);
}

// ---- step 3: [Payment Categories Table] -------------------------------------------------

void createPaymentCategoriesTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    if (!schema.tableExists(CategoryTable)) {
        schema.createTable(CategoryTable, {textColumn("PaymentClass", 20), textColumn("PaymentCategory", 30)});
        // The key is made only with the table: an older table without one keeps having none.
        if (!anyIndexExists(schema, CategoryTable,
                            {"PaymentClass", "PrimaryKey", "Payment Categories Table_PaymentClass_PK"})) {
            schema.createIndex(CategoryTable, primaryIndex("PaymentClass", "PaymentClass"));
        }
    }
    // Rewritten on every run: rows added by hand go, the standard ones are always there.
    schemasteps::execute(run.db, R"(DELETE FROM "Payment Categories Table")");
    static constexpr std::array<std::pair<const char*, const char*>, 5> Categories{{
        {"Patient Pmt", "Payment"},
        {"Insurance Pmt", "Payment"},
        {"Sec Ins Pmt", "Payment"},
        {"Contract Adj", "Contract Adj"},
        {"Other Adj", "Other Adj"},
    }};
    qv::Statement insert =
        run.db.prepare(R"(INSERT INTO "Payment Categories Table" ("PaymentClass", "PaymentCategory") VALUES (?, ?))");
    for (const auto& [paymentClass, category] : Categories) {
        insert.bind(1, paymentClass).bind(2, category).exec();
    }
}

// ---- step 4: [Patient Table] ------------------------------------------------------------

// A flag that starts cleared on every row already there when it is added; a column made with a
// default has it on those rows already.
void addClearedFlag(SchemaEditor& schema, ColumnFills& fills, std::string_view table, const ColumnDef& column) {
    if (addMissing(schema, table, column) && !column.defaultValue) fills.value(column.name, 0);
}

// The primary key, and the patient group every patient belongs to (0 for those before groups).
void addPatientKeyAndGroup(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string_view t = PatientTable;
    if (!anyIndexExists(schema, t, {"PrimaryKey", "PatientID", "Patient Table_PatientID_PK"})) {
        schema.createIndex(t, primaryIndex("PrimaryKey", "PatientID"));
        run.raise(RunFlag::bPrimaryKeyCreated);
    }
    if (addMissing(schema, t, fullColumn(longColumn("ContractID"), true, "0"))) {
        schemasteps::execute(run.db, R"(UPDATE "Patient Table" SET "ContractID" = 0 WHERE "ContractID" IS NULL)");
    }
    columnIndexIfMissing(schema, t, "ContractID", true);
    indexIfMissing(schema, t, plainIndex("Contract_Name", {"ContractID", "PatientLastName", "PatientFirstName"}));
}

// The claim form's print settings of the patient, and the payers the patient is billed to.
void addPatientPrintSettingsAndPayers(SchemaEditor& schema, ColumnFills& fills) {
    const std::string_view t = PatientTable;
    addMissing(schema, t, {
        textColumn("Notes", 255),
        integerColumn("PrintSigDate"),
        fullColumn(textColumn("DateFormat", 20), false, "MMDDYYYY"),
        fullColumn(textColumn("CurrencyFormat", 20), false, "DD CC"),
        textColumn("SigOfPhysician", 75),
        textColumn("GRPNumber", 25),
        textColumn("Reserved19", 75),
        textColumn("Reserved10", 25),
    });
    columnIndexIfMissing(schema, t, "FacilityName");

    if (addMissing(schema, t, typedColumn("DefaultfDays", ColumnType::Single))) fills.copy("DefaultfDays", "DefaultDays");
    addMissing(schema, t, {textColumn("PatientSigText", 50), textColumn("LabCharges", 20)});

    addClearedFlag(schema, fills, t, integerColumn("bPhysicianPrintDate"));
    addClearedFlag(schema, fills, t, integerColumn("bBlankZeroAmounts2930"));
    addClearedFlag(schema, fills, t, integerColumn("bBlankBox30"));

    // Every patient already there reads "Same", the column's default.
    addMissing(schema, t, fullColumn(textColumn("ServiceDateFormat", 20), false, "Same"));
    addClearedFlag(schema, fills, t, integerColumn("bPhysicianPhoneOnBottom"));
    addClearedFlag(schema, fills, t, integerColumn("bBlankAllZeroAmounts"));

    addMissing(schema, t, longColumn("PrimaryPayerFKey"));
    columnIndexIfMissing(schema, t, "PrimaryPayerFKey");
    addMissing(schema, t, longColumn("SecondaryPayerFKey"));
    columnIndexIfMissing(schema, t, "SecondaryPayerFKey");
}

// What the electronic claim reads of the patient: military and chiropractic data, the claim
// filing and program indicators, the providers' specialty, certificates and numbers.
void addPatientElectronicClaimData(SchemaEditor& schema, ColumnFills& fills) {
    const std::string_view t = PatientTable;
    addMissing(schema, t, {
        textColumn("SymptomIndicator", 10),
        textColumn("ProvSubID", 10),
        textColumn("FacilityNumber", 20),
        textColumn("FacilityNumberQual", 2),
        textColumn("FacilityNPI", 20),
        textColumn("ChampusBranch", 20),
        textColumn("ChampusGrade", 20),
        textColumn("ChampusStatus", 20),
        textColumn("ChampusNonAvail", 20),
        dateColumn("InsCardEffective"),
        dateColumn("InsCardTerminate"),
        dateColumn("XRayDate"),
        textColumn("Subluxation", 20),
    });
    addClearedFlag(schema, fills, t, integerColumn("bIncludeNotes"));

    addMissing(schema, t, {
        textColumn("PriClaimFilingInd", 5),
        textColumn("SecClaimFilingInd", 5),
        textColumn("PriSourceOfPayment", 5),
        textColumn("SecSourceOfPayment", 5),
        textColumn("ClaimEditingInd", 1),
    });

    if (!addMissing(schema, t, textColumn("SpecialProgramInd", 5))) schema.widenTextColumn(t, "SpecialProgramInd", 2, 5);
    dropIfPresent(schema, t, "SpecialProgramIndSmall");

    addMissing(schema, t, {
        textColumn("HomeboundInd", 1),
        textColumn("NationalProvID", 20),
        textColumn("PatientSigSource", 1),
        textColumn("CPOProviderNum", 10),
        textColumn("IDENumber", 20),
        textColumn("SuprProvNPI", 20),
        textColumn("ClaimTypeInd", 5),
    });
    addClearedFlag(schema, fills, t, integerColumn("bResponseInd"));

    addMissing(schema, t, {textColumn("DocumentType", 1), textColumn("DisabilityType", 1), textColumn("ProviderSpecialty", 5)});
    if (addMissing(schema, t, textColumn("ProviderSpecialtyLarge", 20))) {
        fills.copy("ProviderSpecialtyLarge", "ProviderSpecialty");
    }

    addMissing(schema, t, {textColumn("MammographyCert", 10), textColumn("CLIANumber", 15), dateColumn("DateLastSeen")});
    addClearedFlag(schema, fills, t, integerColumn("PrintHCFAForm"));
}

// The identifiers other programs know the patient by (payers, the document manager, the
// accounting program, outside systems), and the insurance details around them.
void addPatientOutsideIdentifiers(SchemaEditor& schema, ColumnFills& fills) {
    const std::string_view t = PatientTable;
    addMissing(schema, t, {
        dateColumn("ChiroManDate"),
        textColumn("ChiroNatureOfCond", 5),
        textColumn("BlueShieldID", 20),
        textColumn("CommercialID", 20),
        textColumn("StateLicense", 20),
        textColumn("ProvNoOne", 20),
        textColumn("PPOID", 20),
        textColumn("VISIBLE_ID", 15),
        textColumn("FLD_ID", 24),
        textColumn("DOC_ID", 24),
        textColumn("SITE_ID", 8),
        textColumn("ChangeDate", 8),
        textColumn("ChangeTime", 14),
        textColumn("PatientQBListID", 50),
    });
    columnIndexIfMissing(schema, t, "PatientQBListID");

    addMissing(schema, t, {
        typedColumn("PatientNotes", ColumnType::Memo),
        textColumn("OriginInfo", 40),
        textColumn("DestinationInfo", 40),
        textColumn("DestPayerSeq", 1),
        textColumn("OtherPayerSeq", 1),
        textColumn("OtherInsuredIDNo", 50),
        textColumn("QBClass", 50),
        textColumn("QBSalesRep", 50),
    });
    if (addMissing(schema, t, textColumn("CodeLibraryName", 50))) fills.value("CodeLibraryName", "Default");

    addMissing(schema, t, {
        textColumn("InsuredSigText", 50),
        textColumn("PatientWeight", 10),
        textColumn("PatientHeight", 10),
        textColumn("SubscriberSSN", 15),
    });

    schema.widenTextColumns(t, {{"DefaultProcedure", 10, 48}, {"DefaultReserved", 30, 100}});

    addMissing(schema, t, textColumn("LocationID", 30));
    addMissing(schema, t, textColumn("ExternalFID", 50));
    columnIndexIfMissing(schema, t, "ExternalFID");
    addMissing(schema, t, {moneyColumn("CoPayAmount"), typedColumn("CoPayPercent", ColumnType::Single)});
    columnIndexIfMissing(schema, t, "InsuredIDNo");
}

// Statements, the referring and billing providers' identifiers, the record lock, the claim
// template and the other insured's data.
void addPatientStatementAndProviderColumns(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string_view t = PatientTable;
    addMissing(schema, t, {
        textColumn("StatementMessage", 255),
        textColumn("ReminderNote", 50),
        textColumn("PatientMemberID", 30),
        textColumn("ReferringNPI", 20),
        textColumn("ReferringIDType", 2),
        textColumn("AdditionalRefID", 30),
    });

    // An older table that already had this column but no provider library keeps its
    // providers as text: the provider steps turn them into library rows.
    if (!addMissing(schema, t, textColumn("BillingProvIDQual", 2)) && !schema.tableExists("Physician Library Table")) {
        run.raise(RunFlag::bMigrateProviderText);
    }

    // The patients already there read 0, the column's default.
    addMissing(schema, t, fullColumn(integerColumn("bLockRecord"), true, "0"));

    addMissing(schema, t, fullColumn(textColumn("DefaultClaimTemplate", 255), false, "\"<Use Default Values>\""));
    run.db.prepare(R"(UPDATE "Patient Table" SET "DefaultClaimTemplate" = ? WHERE "DefaultClaimTemplate" IS NULL)")
        .bind(1, "<Use Default Values>")
        .exec();

    addMissing(schema, t, {
        textColumn("OtherStreetAddress", 50),
        textColumn("ProviderAgreementCode", 1),
        textColumn("CN1Segment", 100),
        textColumn("BillToAddress", 150),
    });
    addMissing(schema, t, fullColumn(integerColumn("OtherPatientRel"), false, "0"));
}

void updatePatientTable(UpgradeRun& run) {
    requireTable(run.schema, PatientTable);
    addPatientKeyAndGroup(run);
    // The first values of the columns added below go in with one UPDATE at the end.
    ColumnFills fills(run.db, PatientTable);
    addPatientPrintSettingsAndPayers(run.schema, fills);
    addPatientElectronicClaimData(run.schema, fills);
    addPatientOutsideIdentifiers(run.schema, fills);
    addPatientStatementAndProviderColumns(run);
    fills.write();
}

// ---- step 5: [Claim Form Table] ---------------------------------------------------------

// Patient columns copied onto the claims of each patient, all in one UPDATE joined with the
// patients. Every claim column copied to was added by this pass, so a claim without a
// patient row keeps the Null it has. Patient columns that move to the claims go after the copy.
class PatientCopies {
public:
    explicit PatientCopies(UpgradeRun& run) : run_(run) {}

    void copy(std::string claimColumn, std::string patientColumn) {
        copies_.emplace_back(std::move(claimColumn), std::move(patientColumn));
    }
    // Moves a column older releases kept per patient onto the patient's claims.
    void move(const std::string& column) {
        if (!addMissing(run_.schema, ClaimTable, textColumn(column, 50))) return;
        copy(column, column);
        moved_.push_back(column);
    }
    void write() {
        if (!copies_.empty()) {
            std::string assignments;
            for (const auto& [claimColumn, patientColumn] : copies_) {
                if (!assignments.empty()) assignments += ", ";
                assignments += quoteIdentifier(claimColumn) + " = p." + quoteIdentifier(patientColumn);
            }
            schemasteps::execute(run_.db, "UPDATE \"Claim Form Table\" SET " + assignments +
                                 R"( FROM "Patient Table" AS p WHERE p."PatientID" = "Claim Form Table"."PatientID")");
        }
        for (const std::string& column : moved_) run_.schema.dropColumn(PatientTable, column);
        copies_.clear();
        moved_.clear();
    }

private:
    UpgradeRun& run_;
    std::vector<std::pair<std::string, std::string>> copies_;
    std::vector<std::string> moved_;
};

// Follow-up dates more than 99 years ahead (typed with the wrong century) go back 100 years.
void bringBackFarFollowUps(qv::Database& db, const qv::DateValue& now) {
    const qv::DateValue limit = addYears(now, 99);
    const auto values = distinctTexts(
        db, R"(SELECT DISTINCT "dtmFollowUp" FROM "Claim Form Table" WHERE "dtmFollowUp" IS NOT NULL)");
    qv::Statement update =
        db.prepare(R"(UPDATE "Claim Form Table" SET "dtmFollowUp" = ? WHERE "dtmFollowUp" = ?)");
    for (const auto& value : values) {
        const auto followUp = qv::DateValue::fromIso(value.value_or(""));
        if (!followUp || !(*followUp > limit)) continue;
        update.bind(1, addYears(*followUp, -100)).bind(2, *value).exec();
    }
}

// Each claim without a first service date gets the earliest date of its lines. The lines
// are grouped once rather than searched per claim: in an older file the lines have no
// index on their claim yet (the line step makes it later).
void fillFirstClaimDates(qv::Database& db) {
    schemasteps::execute(db, R"(UPDATE "Claim Form Table" SET "dtmFirstClaimDate" = f."FirstDate"
                   FROM (SELECT "ClaimID", MIN("FromDate") AS "FirstDate" FROM "Billing Item Table"
                         WHERE "FromDate" IS NOT NULL AND "ClaimID" IN
                         (SELECT "ClaimID" FROM "Claim Form Table" WHERE "dtmFirstClaimDate" IS NULL)
                         GROUP BY "ClaimID") AS f
                   WHERE f."ClaimID" = "Claim Form Table"."ClaimID" AND "Claim Form Table"."dtmFirstClaimDate" IS NULL)");
}

// The claim table's primary key, and its practice and patient indexes.
void keyClaimTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    qv::Database& db = run.db;
    const std::string_view t = ClaimTable;
    if (!anyIndexExists(schema, t, {"PrimaryKey", "Claim Form Table_ClaimID_PK"})) {
        schema.createIndex(t, primaryIndex("PrimaryKey", "ClaimID"));
        run.raise(RunFlag::bPrimaryKeyCreated);
    }

    if (addMissing(schema, t, fullColumn(longColumn("ContractID"), true, "0"))) {
        schemasteps::execute(db, R"(UPDATE "Claim Form Table" SET "ContractID" = 0 WHERE "ContractID" IS NULL)");
    }
    columnIndexIfMissing(schema, t, "ContractID", true);
    columnIndexIfMissing(schema, t, "PatientID", true);
}

// The columns of billing the claim: totals, print and export dates, the diagnoses and the
// certificate, some taken from the patient.
void addClaimBillingColumns(UpgradeRun& run, ColumnFills& fills, PatientCopies& fromPatient, const qv::DateValue& now) {
    SchemaEditor& schema = run.schema;
    qv::Database& db = run.db;
    const std::string_view t = ClaimTable;
    addMissing(schema, t, integerColumn("MultiplyUnits"));
    addClearedFlag(schema, fills, t, integerColumn("TotalLastPageOnly"));

    addMissing(schema, t, {moneyColumn("TotalCharge"), moneyColumn("AmountPaid"), moneyColumn("BalanceDue"), dateColumn("dtmExported")});
    if (addMissing(schema, t, dateColumn("dtmPrinted"))) {
        db.prepare(R"(UPDATE "Claim Form Table" SET "dtmPrinted" = ? WHERE "dtmPrinted" IS NULL AND "Printed" = ?)")
            .bind(1, now)
            .bind(2, "Printed")
            .exec();
    }

    // The earliest service date of the claim's lines; an existing column is only completed.
    addMissing(schema, t, dateColumn("dtmFirstClaimDate"));
    fillFirstClaimDates(db);

    addMissing(schema, t, {textColumn("strBatchNumber", 20), textColumn("strFileName", 50)});
    if (addMissing(schema, t, textColumn("PriorAuthorizationNo", 50))) fromPatient.copy("PriorAuthorizationNo", "PriorAuthorizationNo");
    addMissing(schema, t, textColumn("SecondaryPriorAuthorizationNo", 50));

    if (addMissing(schema, t, textColumn("Diagnosis1", 20))) {
        schema.addColumn(t, textColumn("Diagnosis2", 75));
        schema.addColumn(t, textColumn("Diagnosis3", 20));
        schema.addColumn(t, textColumn("Diagnosis4", 20));
        for (const char* column : {"Diagnosis1", "Diagnosis2", "Diagnosis3", "Diagnosis4"}) fromPatient.copy(column, column);
    }

    addMissing(schema, t, {
        dateColumn("dtmBillDate"),
        typedColumn("ClaimNote", ColumnType::Memo),
        textColumn("ClaimQBTransferred", 50),
        textColumn("ClaimQBInvoiceNumber", 50),
        textColumn("ClaimQBTxnID", 50),
        dateColumn("dtmPaidDate"),
    });
    addClearedFlag(schema, fills, t, integerColumn("SuppressAmtPaid"));
    addClearedFlag(schema, fills, t, integerColumn("ChargesLocked"));

    if (addMissing(schema, t, dateColumn("dtmDateOfCurrent"))) fromPatient.copy("dtmDateOfCurrent", "DateOfInjury");
    addMissing(schema, t, typedColumn("DMEFormData", ColumnType::Memo));
}

// The claim's providers, follow-up and the flags that ready it for export.
void addClaimProviderAndExportColumns(UpgradeRun& run, ColumnFills& fills, PatientCopies& fromPatient, const qv::DateValue& now) {
    SchemaEditor& schema = run.schema;
    qv::Database& db = run.db;
    const std::string_view t = ClaimTable;
    for (const char* column : {"RenderingPhyFID", "OrderingPhyFID", "SupervisingPhyFID", "FacilityClaimFID"}) {
        addMissing(schema, t, fullColumn(longColumn(column), false, "0"));
        columnIndexIfMissing(schema, t, column);
    }
    // On every pass: "no provider" is 0, never Null or the -1 of older releases.
    for (const char* column : {"SupervisingPhyFID", "OrderingPhyFID", "RenderingPhyFID"}) {
        schemasteps::execute(db, "UPDATE \"Claim Form Table\" SET " + quoteIdentifier(column) + " = 0 WHERE " + quoteIdentifier(column) +
                        " IS NULL OR " + quoteIdentifier(column) + " = -1");
    }

    addClearedFlag(schema, fills, t, integerColumn("bShowInsPaymentsOnly"));

    if (!addMissing(schema, t, dateColumn("dtmFollowUp"))) bringBackFarFollowUps(db, now);

    fromPatient.move("MedicaidResubmissionCode");
    fromPatient.move("OriginalRefNo");

    addMissing(schema, t, textColumn("ClaimExternalFID", 50));
    columnIndexIfMissing(schema, t, "ClaimExternalFID");

    addClearedFlag(schema, fills, t, fullColumn(integerColumn("bArchived"), true, "0"));

    if (addMissing(schema, t, fullColumn(integerColumn("bReadyForExport"), true, "0"))) {
        // A claim keeps 0 (the default every claim took) only when it was both exported and printed.
        schemasteps::execute(db, R"(UPDATE "Claim Form Table" SET "bReadyForExport" = 1 WHERE "dtmExported" IS NULL OR "dtmPrinted" IS NULL)");
        if (!run.schemaOnly) {
            WriteProfileInt("User Settings", "EDI List Not Paid Only", 0);
            WriteProfileInt("User Settings", "EDI List Printed Only", 0);
            WriteProfileInt("User Settings", "EDI List Exported Only", 0);
            WriteProfileInt("User Settings", "EDI List Ready For Export Only", 1);
        }
    }
}

// The claim's later dates, its status, the secondary billing and the denial posting recorded.
void addClaimStatusColumns(UpgradeRun& run, ColumnFills& fills, PatientCopies& fromPatient) {
    SchemaEditor& schema = run.schema;
    qv::Database& db = run.db;
    const std::string_view t = ClaimTable;
    addMissing(schema, t, textColumn("StatementMessage", 255));
    if (addMissing(schema, t, dateColumn("AdmittedDateClaim"))) fromPatient.copy("AdmittedDateClaim", "AdmittedDate");
    if (addMissing(schema, t, dateColumn("DischargedDateClaim"))) fromPatient.copy("DischargedDateClaim", "DischargedDate");

    addMissing(schema, t, {
        textColumn("FollowUpReference", 30),
        textColumn("ClaimDelayCode", 2),
        textColumn("ClaimAdjustment", 50),
        longColumn("ExportSubmissionNumber"),
        longColumn("ExportFunctionalGroupNum"),
    });
    if (addMissing(schema, t, dateColumn("DateLastSeen"))) fromPatient.copy("DateLastSeen", "DateLastSeen");

    addMissing(schema, t, {
        dateColumn("dtmRecurUntil"),
        textColumn("RecurringTimeFrame", 50),
        dateColumn("dtmOtherClaimDate"),
        textColumn("OtherDateQualifier", 3),
        dateColumn("dtmOtherClaimDate2"),
        textColumn("OtherDateQualifier2", 3),
    });

    if (addMissing(schema, t, textColumn("ClaimStatus", 20))) {
        // A paid claim is Accepted whatever its dates; the others are Unbilled until exported
        // or printed, and Submitted after.
        db.prepare(R"(UPDATE "Claim Form Table" SET "ClaimStatus" = CASE WHEN "Paid" = ?1 THEN ?2
                      WHEN "dtmExported" IS NULL AND "dtmPrinted" IS NULL THEN ?3 ELSE ?4 END)")
            .bind(1, "Paid")
            .bind(2, "Accepted")
            .bind(3, "Unbilled")
            .bind(4, "Submitted")
            .exec();
    }

    addMissing(schema, t, {textColumn("ClaimStatusReasonCode", 5), textColumn("PaperWorkInd", 20), textColumn("MOASegment", 30)});
    addClearedFlag(schema, fills, t, fullColumn(integerColumn("bBillSecondary"), true, "0"));

    addMissing(schema, t, {
        dateColumn("dtmSecExported"),
        dateColumn("dtmSecPrinted"),
        dateColumn("dtmSecBillDate"),
        textColumn("OtherPayerPhyQualifier", 2),
    });
    if (addMissing(schema, t, textColumn("ClaimReserved19", 75))) fromPatient.copy("ClaimReserved19", "Reserved19");
    addMissing(schema, t, textColumn("PaperWorkControlNumber", 20));

    if (addMissing(schema, t, fullColumn(integerColumn("bInternalReadyForExport"), true, "0"))) {
        schema.createIndex(t, plainIndex("bInternalReadyForExport", {"bInternalReadyForExport"}));
    }
    // The payer's denial as posting recorded it (its date, and its reasons with their words), shown
    // on the claim while the claim stands denied.
    addMissing(schema, t, {dateColumn("DenialDate"), typedColumn("DenialReasons", ColumnType::Memo)});
}

// Each step adds its columns in the order the table has always had them; the cleared flags and the
// values taken from the patient are written in one rewrite of the claims at the end.
void updateClaimFormTable(UpgradeRun& run) {
    requireTable(run.schema, ClaimTable);
    const qv::DateValue now = qv::DateValue::now();
    keyClaimTable(run);
    ColumnFills fills(run.db, ClaimTable);
    PatientCopies fromPatient(run);
    addClaimBillingColumns(run, fills, fromPatient, now);
    addClaimProviderAndExportColumns(run, fills, fromPatient, now);
    addClaimStatusColumns(run, fills, fromPatient);
    fills.write();
    fromPatient.write();
}

// ---- step 6: [Billing Item Table - Deleted Items] ---------------------------------------

void createDeletedItemsTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    const std::string_view t = DeletedLineTable;
    if (!schema.tableExists(t)) {
        std::vector<ColumnDef> columns = {
            typedColumn("DeletedBillingItemID", ColumnType::AutoNumber),
            dateColumn("DeletedDate"),
            textColumn("DeleteOperation", 50),
            textColumn("ComputerName", 50),
            textColumn("UserName", 50),
            textColumn("PatientLastName", 50),
            textColumn("PatientFirstName", 50),
            textColumn("InsuredIDNo", 50),
            textColumn("PatientAccountNo", 50),
            longColumn("BillingItemID"),
            longColumn("ClaimID"),
            longColumn("PatientID"),
            dateColumn("FromDate"),
            dateColumn("ToDate"),
            textColumn("Place", 5),
            textColumn("Type", 5),
            textColumn("Modifier", 10),
            textColumn("Diagnosis", 10),
            moneyColumn("Charges"),
            typedColumn("Days", ColumnType::Byte),
            textColumn("EPSDT", 5),
            textColumn("EMG", 5),
            textColumn("COB", 5),
            typedColumn("Printed", ColumnType::YesNo),
            moneyColumn("AmountPaid"),
            typedColumn("fDays", ColumnType::Single),
        };
        for (int i = 1; i <= 6; ++i) columns.push_back(textColumn("TextCol" + std::to_string(i), 20));
        for (int i = 1; i <= 8; ++i) columns.push_back(moneyColumn("CurrencyCol" + std::to_string(i)));
        for (ColumnDef column : {
                 moneyColumn("AllowedAmount"),
                 moneyColumn("PayorAmountPaid"),
                 moneyColumn("PurSvcCharge"),
                 textColumn("PurSvcProvNPI", 15),
                 textColumn("LineItemDesc", 255),
                 textColumn("ServiceQBTransferred", 50),
                 textColumn("ServiceQBInvoiceNumber", 50),
                 textColumn("ServiceQBTxnID", 50),
                 fullColumn(typedColumn("LineItemGUID", ColumnType::Guid), false, "0"),
                 textColumn("ReservedLarge", 100),
                 textColumn("CPT", 48),
                 textColumn("ProductCode", 50),
                 textColumn("TextCol7", 20),
                 textColumn("TextCol8", 20),
                 textColumn("TextCol9", 20),
                 textColumn("CoPayRef2", 20),
                 textColumn("InsPayRef2", 20),
                 textColumn("SecInsPayRef2", 20),
                 textColumn("PrintLineItem", 5),
                 textColumn("AttachCMN", 5),
                 textColumn("ResponsibleParty", 5),
                 dateColumn("RespChangeDate"),
                 dateColumn("OtherAdjDate"),
                 moneyColumn("CoPayAmountDue"),
                 dateColumn("PatPayQBTransDate"),
                 dateColumn("InsPayQBTransDate"),
                 dateColumn("SecPayQBTransDate"),
                 dateColumn("OtherAdjPayQBTransDate"),
                 dateColumn("ContractAdjPayQBTransDate"),
             }) {
            columns.push_back(std::move(column));
        }
        schema.createTable(t, columns);
    }

    if (!anyIndexExists(schema, t, {"DeletedBillingItemID", "PrimaryKey",
                                    "Billing Item Table - Deleted Items_DeletedBillingItemID_PK"})) {
        schema.createIndex(t, primaryIndex("DeletedBillingItemID", "DeletedBillingItemID"));
    }
    columnIndexIfMissing(schema, t, "PatientID");
    columnIndexIfMissing(schema, t, "BillingItemID");
    columnIndexIfMissing(schema, t, "ClaimID");

    addMissing(schema, t, textColumn("ServiceQBTxnID", 50));
    if (addMissing(schema, t, moneyColumn("ApprovedAmt"))) {
        schemasteps::execute(run.db, R"(UPDATE "Billing Item Table - Deleted Items" SET "ApprovedAmt" = 0)");
    }
}

// ---- step 7: [Billing Item Table] -------------------------------------------------------

// Lines whose keyColumn is empty cannot stay under the index about to be made: they are
// kept in the deleted-items table first, column by column where both tables have the
// column, and deleted only once that copy has succeeded. A failed copy ends the step with
// the lines untouched.
void saveAndDeleteLinesWithout(UpgradeRun& run, std::string_view keyColumn, std::string_view operation) {
    qv::Database& db = run.db;
    const std::string condition = " WHERE " + quoteIdentifier(keyColumn) + " IS NULL";
    qv::Statement count = db.prepare("SELECT COUNT(*) FROM \"Billing Item Table\"" + condition);
    count.step();
    const std::int64_t lines = count.getInt64(0);
    if (lines == 0) return;

    if (!run.schema.tableExists(DeletedLineTable)) {
        throw qv::DbError::fromCode(qv::DbError::TableNotFound, DeletedLineTable);
    }
    const DeletedLineColumns shared =
        deletedLineColumns(db, "\"Billing Item Table\"", {"DeletedBillingItemID", "DeletedDate", "DeleteOperation"},
                           TooLongText::Refuse);
    const std::int64_t copied = db.prepare("INSERT INTO \"Billing Item Table - Deleted Items\" (" + shared.targets +
                                           "\"DeletedDate\", \"DeleteOperation\") SELECT " + shared.sources +
                                           "?, ? FROM \"Billing Item Table\"" + condition)
                                    .bind(1, qv::DateValue::now())
                                    .bind(2, operation)
                                    .exec();
    if (copied != lines) {
        throw qv::DbError(qv::DbError::ReservedError,
                          "The service lines without " + std::string(keyColumn) + " could not all be saved.");
    }
    schemasteps::execute(db, "DELETE FROM \"Billing Item Table\"" + condition);
}

// Older databases kept the insurance payment on the line's paid amount: it moves with the
// step's one rewrite of the lines, each line taking its service date as the payment date as
// the user reads it. The dates are turned into text once each, into a table of this connection
// that the rewrite looks them up in and that is dropped after it (a statement a date cost a
// pass over every line). A column this step has just added holds no value yet, which counts as
// no insurance payment.
constexpr std::string_view PaymentDateTexts = "Upgrade Insurance Payment Dates";

void copyPaidAmountToInsurancePayment(qv::Database& db, ColumnFills& fills) {
    const std::string pending = R"(("CurrencyCol2" IS NULL OR "CurrencyCol2" = 0) AND "AmountPaid" <> 0)";
    const auto serviceDates =
        distinctTexts(db, R"(SELECT DISTINCT "FromDate" FROM "Billing Item Table" WHERE )" + pending);
    schemasteps::execute(db, "CREATE TEMPORARY TABLE " + quoteIdentifier(PaymentDateTexts) +
                                 R"( ("FromDate" TEXT PRIMARY KEY, "DateText" TEXT))");
    qv::Statement add =
        db.prepare("INSERT INTO " + quoteIdentifier(PaymentDateTexts) + R"( ("FromDate", "DateText") VALUES (?1, ?2))");
    for (const auto& serviceDate : serviceDates) {
        if (!serviceDate) continue;
        const auto value = readDate(*serviceDate);
        add.bind(1, *serviceDate).bind(2, value ? qv::locale::formatShortDate(*value) : *serviceDate).exec();
    }
    // A line without a service date finds none and gets no payment date.
    fills.compute("CurrencyCol2", "CASE WHEN " + pending + R"( THEN "AmountPaid" ELSE "CurrencyCol2" END)");
    fills.compute("TextCol3", "CASE WHEN " + pending + R"( THEN (SELECT "DateText" FROM )" + quoteIdentifier(PaymentDateTexts) +
                                  R"( AS dates WHERE dates."FromDate" = "Billing Item Table"."FromDate") ELSE "TextCol3" END)");
}

void fillOtherAdjustmentDates(qv::Database& db) {
    const std::string adjusted = R"( WHERE "TextCol3" IS NOT NULL AND "CurrencyCol4" <> 0)";
    const auto texts = distinctTexts(db, R"(SELECT DISTINCT "TextCol3" FROM "Billing Item Table")" + adjusted);
    qv::Statement update =
        db.prepare(R"(UPDATE "Billing Item Table" SET "OtherAdjDate" = ?)" + adjusted + R"( AND "TextCol3" = ?)");
    for (const auto& dateText : texts) {
        const auto value = readDate(dateText.value_or(""));
        if (!value) continue;
        update.bind(1, *value).bind(2, *dateText).exec();
    }
}

void updateBillingItemTable(UpgradeRun& run) {
    SchemaEditor& schema = run.schema;
    qv::Database& db = run.db;
    const std::string_view t = LineTable;
    requireTable(schema, t);

    if (!anyIndexExists(schema, t, {"PrimaryKey", "Billing Item Table_BillingItemID_PK"})) {
        saveAndDeleteLinesWithout(run, "BillingItemID", "REBUILD BITEMID INDEX");
        schema.createIndex(t, primaryIndex("PrimaryKey", "BillingItemID"));
        run.raise(RunFlag::bPrimaryKeyCreated);
    }
    if (!schema.indexExists(t, "ClaimID")) {
        saveAndDeleteLinesWithout(run, "ClaimID", "REBUILD CLAIMID INDEX");
        schema.createIndex(t, plainIndex("ClaimID", {"ClaimID"}, true));
    }
    if (!schema.indexExists(t, "PatientID")) {
        saveAndDeleteLinesWithout(run, "PatientID", "REBUILD PATIENTID INDEX");
        schema.createIndex(t, plainIndex("PatientID", {"PatientID"}, true));
    }

    ColumnFills fills(db, t);
    if (addMissing(schema, t, typedColumn("fDays", ColumnType::Single))) fills.copy("fDays", "Days");

    addMissing(schema, t, {moneyColumn("AllowedAmount"), moneyColumn("PayorAmountPaid"), moneyColumn("PurSvcCharge"),
                           textColumn("PurSvcProvNPI", 15)});
    for (int i = 1; i <= 9; ++i) addMissing(schema, t, textColumn("TextCol" + std::to_string(i), 20));
    addMissing(schema, t, {textColumn("CoPayRef2", 20), textColumn("InsPayRef2", 20), textColumn("SecInsPayRef2", 20),
                           moneyColumn("CurrencyCol1"), moneyColumn("CurrencyCol2")});

    // Until the program state table exists the database is from before the payment columns.
    const bool copyPaidAmounts = !schema.tableExists("Reg Table");
    if (copyPaidAmounts) copyPaidAmountToInsurancePayment(db, fills);

    for (int i = 3; i <= 8; ++i) addMissing(schema, t, moneyColumn("CurrencyCol" + std::to_string(i)));
    addMissing(schema, t, {
        textColumn("LineItemDesc", 255),
        textColumn("ServiceQBTransferred", 50),
        textColumn("ServiceQBInvoiceNumber", 50),
        textColumn("ServiceQBTxnID", 50),
        fullColumn(typedColumn("LineItemGUID", ColumnType::Guid), false, "0"),
    });
    columnIndexIfMissing(schema, t, "LineItemGUID");

    if (addMissing(schema, t, textColumn("ReservedLarge", 100))) fills.copy("ReservedLarge", "Reserved");

    schema.widenTextColumns(t, {{"CPT", 10, 48}, {"Modifier", 10, 20}});

    if (addMissing(schema, t, textColumn("ProductCode", 50))) fills.copy("ProductCode", "CPT");

    // Every line already there reads the column's default.
    for (const auto& [column, value] : {std::pair{"PrintLineItem", "-1"}, std::pair{"AttachCMN", "0"},
                                        std::pair{"ResponsibleParty", "1"}}) {
        addMissing(schema, t, fullColumn(textColumn(column, 5), false, value));
    }

    addMissing(schema, t, dateColumn("RespChangeDate"));
    const bool otherAdjustmentDatesAdded = addMissing(schema, t, dateColumn("OtherAdjDate"));

    if (addMissing(schema, t, moneyColumn("CoPayAmountDue"))) fills.value("CoPayAmountDue", 0);

    addMissing(schema, t, {dateColumn("PatPayQBTransDate"), dateColumn("InsPayQBTransDate"), dateColumn("SecPayQBTransDate"),
                           dateColumn("OtherAdjPayQBTransDate")});
    // A line without an insurance payment date keeps the Null of the new column.
    if (addMissing(schema, t, dateColumn("ContractAdjPayQBTransDate"))) {
        fills.copy("ContractAdjPayQBTransDate", "InsPayQBTransDate");
    }

    if (addMissing(schema, t, moneyColumn("ApprovedAmt"))) fills.value("ApprovedAmt", 0);
    // One rewrite of every line for all the columns above. The sources of the fills are none of
    // the columns they fill, so their order does not matter; the widened columns keep their values.
    fills.write();
    if (copyPaidAmounts) schemasteps::execute(db, "DROP TABLE " + quoteIdentifier(PaymentDateTexts));
    // From the payment dates just written.
    if (otherAdjustmentDatesAdded) fillOtherAdjustmentDates(db);
    dropIfPresent(schema, t, "Reserved");
    // The patient's share the primary payer's remittance named on the line, by reason (PR-1
    // deductible, PR-2 coinsurance, PR-3 co-payment, any other PR reason with its code), which a
    // later payer's claim reports as the primary sent it. Null: nothing recorded (a line posted
    // by hand or before these columns); no balance reads them. Added after the rewrites of the
    // lines above, which then carry no empty values for these columns.
    addMissing(schema, t, {moneyColumn("PrimaryDeductible"), moneyColumn("PrimaryCoinsurance"), moneyColumn("PrimaryCoPay"),
                           moneyColumn("PrimaryOtherPR"), textColumn("PrimaryOtherPRReason", 5)});
}

constexpr UpgradeStep CoreTablesSteps[] = {
    {1, "UpdateDB Create Billing Item Payments Table", createBillingItemPaymentsTable},
    {2, "UpdateDB Create Billing Item Payments Table Relationship to Billing Item Table", relateBillingItemPayments},
    {3, "UpdateDB Create Payment Categories Table", createPaymentCategoriesTable},
    {4, "UpdateDB Patient Table", updatePatientTable},
    {5, "UpdateDB Claim Form Table", updateClaimFormTable},
    {6, "UpdateDB Create Billing Item Table - Deleted Items", createDeletedItemsTable},
    {7, "UpdateDB Billing Item Table", updateBillingItemTable},
};

// ---- payment history --------------------------------------------------------------------

// One payment slot of a service line and the payment row it gives.
struct PaymentSlot {
    const char* paymentClass;
    const char* amount;
    const char* date;         // text in the user's form, or a date column
    const char* code;         // nullptr: the row gets none
    const char* reference1;   // nullptr: the row gets none
    const char* reference2;
    const char* transferDate;
    bool amountOnly;          // only a non-zero amount gives a row
};

constexpr PaymentSlot PaymentSlots[] = {
    {"Patient Pmt", "CurrencyCol1", "TextCol1", nullptr, "TextCol2", "CoPayRef2", "PatPayQBTransDate", false},
    {"Insurance Pmt", "CurrencyCol2", "TextCol3", nullptr, "TextCol4", "InsPayRef2", "InsPayQBTransDate", false},
    {"Contract Adj", "CurrencyCol3", "TextCol3", nullptr, nullptr, nullptr, "ContractAdjPayQBTransDate", true},
    {"Sec Ins Pmt", "CurrencyCol6", "TextCol8", nullptr, "TextCol9", "SecInsPayRef2", "SecPayQBTransDate", false},
    {"Other Adj", "CurrencyCol4", "OtherAdjDate", "TextCol7", nullptr, nullptr, "OtherAdjPayQBTransDate", false},
};

std::string columnOrNull(const char* column) { return column != nullptr ? quoteIdentifier(column) : "NULL"; }

void movePayments(qv::Database& db, const PaymentSlot& slot, qv::Statement& insert, const qv::DateValue& now) {
    const std::string amount = quoteIdentifier(slot.amount);
    std::string candidates = "(" + amount + " IS NOT NULL AND " + amount + " <> 0)";
    if (!slot.amountOnly) {
        // Whether the date text is a date is decided below; here any text may be one.
        candidates += " OR " + quoteIdentifier(slot.date) + " IS NOT NULL";
        if (slot.reference1 != nullptr) candidates += " OR " + quoteIdentifier(slot.reference1) + " IS NOT NULL";
        if (slot.reference2 != nullptr) candidates += " OR " + quoteIdentifier(slot.reference2) + " IS NOT NULL";
    }
    qv::Statement lines = db.prepare(
        "SELECT " + amount + ", " + quoteIdentifier(slot.date) + ", " + columnOrNull(slot.code) + ", " +
        columnOrNull(slot.reference1) + ", " + columnOrNull(slot.reference2) + ", " + quoteIdentifier(slot.transferDate) +
        R"(, "BillingItemID", "ClaimID", "PatientID", "LineItemGUID" FROM "Billing Item Table" WHERE )" + candidates +
        R"( ORDER BY "BillingItemID")");
    while (lines.step()) {
        const std::optional<qv::Currency> paid = lines.getOptionalCurrency(0);
        const std::optional<std::string> dateText = lines.getOptionalText(1);
        const std::optional<qv::DateValue> paidOn = dateText ? readDate(*dateText) : std::nullopt;
        const std::optional<std::string> reference1 = lines.getOptionalText(3);
        const std::optional<std::string> reference2 = lines.getOptionalText(4);
        const bool hasAmount = paid && paid->raw() != 0;
        const bool gives = slot.amountOnly ? hasAmount : hasAmount || paidOn || reference1 || reference2;
        if (!gives) continue;
        insert.bind(1, slot.paymentClass)
            .bind(2, slot.paymentClass)
            .bind(3, paid)
            .bind(4, paidOn)
            .bind(5, lines.getOptionalText(2))
            .bind(6, reference1)
            .bind(7, reference2)
            .bind(8, now)
            .bind(9, now)
            .bind(10, lines.getOptionalText(5))
            .bind(11, lines.getOptionalInt64(6))
            .bind(12, lines.getOptionalInt64(7))
            .bind(13, lines.getOptionalInt64(8))
            .bind(14, lines.getOptionalText(9));
        insert.exec();
    }
}

}  // namespace

std::span<const UpgradeStep> coreTablesUpgradeSteps() { return CoreTablesSteps; }

void createInstalledBaseTables(SchemaEditor& schema) {
    constexpr int OpenSize = 255;   // base Text columns whose size no release fixed
    const auto texts = [](std::vector<ColumnDef>& columns, std::initializer_list<const char*> names) {
        for (const char* name : names) columns.push_back(textColumn(name, OpenSize));
    };

    if (!schema.tableExists(PatientTable)) {
        std::vector<ColumnDef> c;
        c.push_back(typedColumn("PatientID", ColumnType::AutoNumber));
        texts(c, {"PatientLastName", "PatientFirstName", "PatientMI"});
        c.push_back(dateColumn("PatientBirthDate"));
        texts(c, {"PatientStreetAddress", "PatientCity"});
        c.push_back(integerColumn("PatientSex"));
        texts(c, {"PatientState", "PatientZipCode", "PatientPhoneNo"});
        c.push_back(integerColumn("InsuranceType"));
        texts(c, {"InsuredName", "InsuredIDNo", "InsuredGroupNo", "InsuredStreetAddress", "InsuredCity",
                  "InsuredState", "InsuredZipCode"});
        c.push_back(dateColumn("InsuredDOB"));
        c.push_back(integerColumn("InsuredSex"));
        texts(c, {"InsuredPhoneNo", "InsuredEmployerName", "InsuredPlanName", "OtherInsuredName", "OtherPolicyNo",
                  "OtherPlanName"});
        c.push_back(dateColumn("OtherDOB"));
        c.push_back(integerColumn("OtherSex"));
        texts(c, {"OtherEmployerName"});
        for (const char* name : {"PatientRel", "PatientMarriedStatus", "PatientEmploymentStatus", "AnotherPlan",
                                 "RelatedTo"}) {
            c.push_back(integerColumn(name));
        }
        texts(c, {"RelatedToState"});
        c.push_back(dateColumn("DateOfInjury"));
        c.push_back(dateColumn("FirstDateOfInjury"));
        c.push_back(integerColumn("OutsideLab"));
        c.push_back(dateColumn("DateTotalFrom"));
        c.push_back(dateColumn("DateTotalThrough"));
        texts(c, {"NameOfReferringProvider", "ReferringProviderIDNo"});
        c.push_back(dateColumn("AdmittedDate"));
        c.push_back(dateColumn("DischargedDate"));
        texts(c, {"Diagnosis1", "Diagnosis2", "Diagnosis3", "Diagnosis4"});
        c.push_back(integerColumn("AcceptAssignment"));
        texts(c, {"PriorAuthorizationNo", "PatientAccountNo"});
        c.push_back(moneyColumn("DefaultCharge"));
        texts(c, {"DefaultDiagnosisCode", "DefaultPlace", "DefaultType"});
        c.push_back(textColumn("DefaultProcedure", 48));
        for (const char* name : {"Active", "InsuredSigOnFile", "PatientSigOnFile"}) c.push_back(integerColumn(name));
        texts(c, {"DefaultCOB", "DefaultEMG", "DefaultEPSDT", "DefaultModifier"});
        c.push_back(textColumn("DefaultReserved", 100));
        c.push_back(moneyColumn("DefaultAmountPaid"));
        c.push_back(integerColumn("PhysicianSigOnFile"));
        texts(c, {"CarrierArea"});
        c.push_back(integerColumn("Summarize"));
        texts(c, {"FacilityName", "FacilityAddress1", "FacilityAddress2", "PhysicianName", "PhysicianAddress1",
                  "PhysicianAddress2", "PhysicianPhoneNo", "TaxIDNo", "SSNOrEIN", "ProviderCode"});
        c.push_back(integerColumn("DefaultDays"));
        // Kept per patient by older releases; the claim step moves them onto the claims.
        texts(c, {"MedicaidResubmissionCode", "OriginalRefNo"});
        schema.createTable(PatientTable, c);
    }

    if (!schema.tableExists(ClaimTable)) {
        std::vector<ColumnDef> c{typedColumn("ClaimID", ColumnType::AutoNumber), longColumn("PatientID")};
        texts(c, {"Printed", "Paid"});
        schema.createTable(ClaimTable, c);
    }

    if (!schema.tableExists(LineTable)) {
        std::vector<ColumnDef> c{typedColumn("BillingItemID", ColumnType::AutoNumber), longColumn("ClaimID"),
                                 longColumn("PatientID"), dateColumn("FromDate"), dateColumn("ToDate")};
        texts(c, {"Place", "Type"});
        c.push_back(textColumn("CPT", 48));
        c.push_back(textColumn("Modifier", 20));
        texts(c, {"Diagnosis"});
        c.push_back(moneyColumn("Charges"));
        c.push_back(moneyColumn("AmountPaid"));
        texts(c, {"COB", "EMG", "EPSDT"});
        c.push_back(integerColumn("Days"));
        texts(c, {"Reserved"});
        schema.createTable(LineTable, c);
    }
}

void migratePaymentHistory(UpgradeRun& run) {
    if (!run.flag(RunFlag::bPaymentsTableCreated)) return;
    const qv::DateValue now = qv::DateValue::now();
    // Every payment row is made from the service line it names, so the relation's check of each
    // new row can wait with the indexes; the table was made by this run and holds no other rows.
    run.schema.loadInBulk("Billing Item Payments Table", [&] {
        qv::Statement insert = run.db.prepare(
            R"(INSERT INTO "Billing Item Payments Table" ("PaymentClass", "PaymentType", "PaymentAmount", "PaymentDate",
               "PaymentCode1", "PaymentRef1", "PaymentRef2", "PaymentCreatedDate", "PaymentLastModifiedDate",
               "PaymentQBTransDate", "BillingItemFID", "ClaimFID", "PatientFID", "BillingItemGUID")
               VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
        for (const PaymentSlot& slot : PaymentSlots) movePayments(run.db, slot, insert, now);
    });
    run.clear(RunFlag::bPaymentsTableCreated);
}
