// Steps 40-46, 50 and 54-80 of the schema upgrade: the physician library tables, the
// one-off move of provider and payer text into library rows, the saved queries (views) and
// the final clean-up of orphaned claims and service lines before their relations are made.
#include "quorvia/db/ProviderAndQueryUpgrade.h"
#include "quorvia/db/DeletedLineColumns.h"
#include "quorvia/db/SchemaSteps.h"

#include "platform/db/Statement.h"
#include "platform/types/DateValue.h"
#include "platform/types/PersonDisplayName.h"
#include "quorvia/base/TextHelpers.h"
#include "platform/types/TextScan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using qv::quoteIdentifier;

using qv::textscan::equalsIgnoringCase;

namespace {

using qv::ColumnDef;
using qv::ColumnType;
using qv::IndexDef;
using qv::RelationDef;
using schemasteps::textColumn;
using schemasteps::typedColumn;

// Moves the provider and payer text that older databases repeat in the patient and patient group
// rows into shared library rows, then saves the queries that read them. The moving steps share one
// UpgradeRun: run.schema changes tables, run.db changes rows, and a missing table or column, a
// mark in the file or a flag of the run says whether the work is still due. Order matters: the
// library tables come first, later provider steps link to rows that earlier ones added, and the
// identifier rows are copied last. The queries follow, some built on others by name, and the
// orphan clean-up comes before the relations.
constexpr const char* kPatientTable = "Patient Table";
constexpr const char* kClaimTable = "Claim Form Table";
constexpr const char* kLineTable = "Billing Item Table";
// Receives the audit copy of orphaned lines in copyAndRemoveOrphanLines before they are deleted
// from the line table.
constexpr const char* kDeletedLineTable = "Billing Item Table - Deleted Items";
constexpr const char* kLibraryTable = "Physician Library Table";
constexpr const char* kIdTable = "Physician ID Table";

// Left by step 42 for the identifier rows at the end of step 46, in the file so that a run
// that fails in between still makes them next time.
constexpr const char* kIdTableCreatedMark = "PhysicianIDTableCreated";

// ---------------------------------------------------------------------------------------
// Small tools


std::string column(std::string_view table, std::string_view name) { return quoteIdentifier(table) + "." + quoteIdentifier(name); }

// Runs one statement with its values bound by position: the first value after the SQL goes to ?1,
// the second to ?2 and so on. Without values nothing is bound, which is how most of the migration
// statements here use it.
template <typename... Values>
std::int64_t execute(qv::Database& db, std::string_view sql, const Values&... values) {
    qv::Statement statement = db.prepare(sql);
    // SQL parameters count from 1, not 0. The fold over the comma operator runs strictly left to
    // right, so position++ gives the values their numbers in the order they were passed.
    int position = 1;
    (statement.bind(position++, values), ...);
    return statement.exec();
}

// The first count characters of a UTF-8 text (the column sizes count characters).
std::string leftChars(std::string_view text, std::size_t count) {
    // at is a byte offset while the loop counts characters, so the cut lands between two
    // characters and never inside one. For "José", five bytes long, a count of 3 stops at byte 3
    // and gives "Jos"; a count of 4 takes both bytes of the last letter.
    std::size_t at = 0;
    for (std::size_t chars = 0; at < text.size() && chars < count; ++chars) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte tells the length of the sequence: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4
        // is 0xE, so three; 0xF0 >> 3 is 0x1E, so four. A byte that fits no pattern, such as a
        // stray continuation byte, counts as one character, so the loop moves on by at least one
        // byte each time.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence broken off at the end of the text would put the offset past the end, and
        // substr would then be asked for bytes that are not there; the minimum stops it at the
        // last byte.
        at = std::min(text.size(), at + length);
    }
    return std::string(text.substr(0, at));
}

// Text bulk-copied into a narrower column is cut to its size, as the older releases' bulk
// statements did, rather than one long value failing the whole migration.
std::string cutSql(std::string_view expression, int size) {
    // The expression goes into the SQL as it stands, so callers pass it already quoted. Null stays
    // Null through SUBSTR, which keeps an unknown value unknown in the library row. For example
    // size 50 makes SUBSTR(t."FacilityName", 1, 50).
    return "SUBSTR(" + std::string(expression) + ", 1, " + std::to_string(size) + ")";
}

// Only the name is looked at: a column that is already there keeps its type and size. That makes
// the call repeatable, so a step can run again over a database that has part of the columns.
void ensureColumn(qv::SchemaEditor& schema, std::string_view table, const ColumnDef& definition) {
    if (!schema.fieldExists(table, definition.name)) schema.addColumn(table, definition);
}

// Like ensureColumn, this goes by the name alone; an index of that name over other columns is left
// as it is.
void ensureIndex(qv::SchemaEditor& schema, std::string_view table, const IndexDef& index) {
    if (!schema.indexExists(table, index.name)) schema.createIndex(table, index);
}

// The primary index is made under the key column's name unless one of the names older
// releases used is already there.
void ensurePrimaryIndex(qv::SchemaEditor& schema, std::string_view table, const std::string& keyColumn,
                        std::initializer_list<std::string_view> acceptedNames) {
    // The key column's own name is tried first, then the accepted older names. Any hit ends the
    // function, because a second primary index on the same table could not be made.
    if (schema.indexExists(table, keyColumn)) return;
    for (std::string_view name : acceptedNames)
        if (schema.indexExists(table, name)) return;
    schema.createIndex(table, IndexDef{keyColumn, {keyColumn}, true, true, true});
}

// An index that only serves the look-ups of one migration over a large table: made when it
// starts and dropped when it ends (a failed step's rollback takes it away as well).
class LookupIndex {
public:
    // The name is built from the column, for instance "Upgrade lookup CarrierArea", so look-ups on
    // different columns do not collide. If an index of that name is already there, it is used and
    // made_ stays false.
    LookupIndex(qv::SchemaEditor& schema, std::string table, const std::string& column)
        : schema_(schema), table_(std::move(table)), name_("Upgrade lookup " + column) {
        if (!schema_.indexExists(table_, name_)) {
            schema_.createIndex(table_, IndexDef{name_, {column}, false, false, false});
            made_ = true;
        }
    }
    // There is no destructor that does this, so each migration has to call drop on its normal way
    // out, or the index stays in the database. Only an index this object made is dropped, and a
    // second call does nothing.
    void drop() {
        if (made_) schema_.dropIndex(table_, name_);
        made_ = false;
    }

private:
    qv::SchemaEditor& schema_;
    std::string table_;
    std::string name_;
    bool made_ = false;
};

// "24*123456789": a two-character qualifier, an asterisk and the number.
struct QualifiedId {
    std::string qualifier;
    std::string number;
};

// The length test comes before text[2] is read and also demands at least one character after the
// asterisk. "24*123456789" gives "24" and "123456789"; "24*" and "123456789" give nothing, and the
// caller then treats the whole text as a plain number. The parts are copies, so a caller may
// overwrite the text they came from.
std::optional<QualifiedId> splitQualifiedId(std::string_view text) {
    if (text.size() > 3 && text[2] == '*') return QualifiedId{std::string(text.substr(0, 2)), std::string(text.substr(3))};
    return std::nullopt;
}

// Decides where a split identifier goes in a library row: these three qualifiers belong to
// PhyPrimaryCodeType and PhyPrimaryIDCode, all others to a secondary pair.
// migrateContractProviders shows two of them in use, "24" with the EIN column and "34" with the
// SSN column.
bool isPrimaryQualifier(std::string_view qualifier) {
    return qualifier == "24" || qualifier == "34" || qualifier == "XX";
}

// ---------------------------------------------------------------------------------------
// Library rows made by the migrations

struct IdPair {
    std::string qualifier;
    std::string number;
};

// What a migration knows about one provider before it is stored. Members left unset stay empty and
// reach the table as Null, so each migration fills only what its source has. Texts may be longer
// than their columns, since insertLibraryRow does the cutting.
struct LibraryRow {
    std::string name, type, entityType;
    std::string lastName, firstName, middleName;
    std::string address1, city, state, zip, telephone, specialty;
    std::string primaryCodeType, primaryIdCode, npi;
    // Element 0 is stored as PhySecondaryCodeType1 and PhySecondaryIDCode1, element 4 as the pair
    // numbered 5.
    std::array<IdPair, 5> pairs;
};

// Adds the row (every text cut to its column's size; empty text is stored as Null) and
// returns its PhyRecID.
std::int64_t insertLibraryRow(qv::Database& db, const LibraryRow& row) {
    // The order of this column list, of the parameters and of the binds below must stay the same;
    // a column added in the middle shifts all the numbers after it, including those computed for
    // the pairs.
    qv::Statement insert = db.prepare(
        "INSERT INTO \"Physician Library Table\" (\"PhyName\", \"PhyType\", \"PhyEntityType\", \"PhyLastName\", "
        "\"PhyFirstName\", \"PhyMiddleName\", \"PhyAddress1\", \"PhyCity\", \"PhyState\", \"PhyZip\", "
        "\"PhyTelephone\", \"PhySpecialtyCode\", \"PhyPrimaryCodeType\", \"PhyPrimaryIDCode\", \"PhyNPI\", "
        "\"PhySecondaryCodeType1\", \"PhySecondaryIDCode1\", \"PhySecondaryCodeType2\", \"PhySecondaryIDCode2\", "
        "\"PhySecondaryCodeType3\", \"PhySecondaryIDCode3\", \"PhySecondaryCodeType4\", \"PhySecondaryIDCode4\", "
        "\"PhySecondaryCodeType5\", \"PhySecondaryIDCode5\") "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, "
        "?23, ?24, ?25)");
    // The sizes repeat those in libraryCreationColumns, together with PhyType and PhyNPI, which
    // are added to the table later. Whoever widens a column there has to change the cut here as
    // well, or the extra room is never used.
    insert.bind(1, leftChars(row.name, 50))
        .bind(2, leftChars(row.type, 50))
        .bind(3, leftChars(row.entityType, 1))
        .bind(4, leftChars(row.lastName, 35))
        .bind(5, leftChars(row.firstName, 25))
        .bind(6, leftChars(row.middleName, 25))
        .bind(7, leftChars(row.address1, 55))
        .bind(8, leftChars(row.city, 30))
        .bind(9, leftChars(row.state, 2))
        .bind(10, leftChars(row.zip, 15))
        .bind(11, leftChars(row.telephone, 80))
        .bind(12, leftChars(row.specialty, 30))
        .bind(13, leftChars(row.primaryCodeType, 2))
        .bind(14, leftChars(row.primaryIdCode, 80))
        .bind(15, leftChars(row.npi, 20));
    // The pairs take the parameters after the fifteen single texts: pair 0 goes to ?16 and ?17,
    // pair 1 to ?18 and ?19, pair 4 to ?24 and ?25.
    for (int pair = 0; pair < 5; ++pair) {
        insert.bind(16 + 2 * pair, leftChars(row.pairs[pair].qualifier, 3));
        insert.bind(17 + 2 * pair, leftChars(row.pairs[pair].number, 30));
    }
    insert.exec();
    // Has to be read straight after the insert, before another insert on this connection replaces
    // it. billingProvidersFromNewerLayout hangs its identifier rows on this number.
    return db.lastInsertId();
}

// A payer of 0 stands for all payers, the same value copyLibraryIdentifiers writes. The library
// row has to be there first, because PhyRecFID is tied to its PhyRecID by a relation.
void insertIdRow(qv::Database& db, std::int64_t libraryId, std::int64_t payer, std::string_view qualifier,
                 std::string_view number) {
    execute(db,
            "INSERT INTO \"Physician ID Table\" (\"PhyRecFID\", \"PhyIDPayerFID\", \"PhyIDCodeType\", \"PhyIDNumber\") "
            "VALUES (?1, ?2, ?3, ?4)",
            libraryId, payer, leftChars(qualifier, 3), leftChars(number, 30));
}

// Entity type and name parts of a provider name: an organisation keeps only its name as the
// last name.
void fillProviderName(LibraryRow& row, std::string_view name) {
    std::string first, last, middle, entityType;
    SplitFullName(name, first, last, middle, entityType);
    row.entityType = entityType;
    row.lastName = last;
    // Every entity type but "2" counts as a person here, so an undecided type still keeps the
    // first and middle name it was split into.
    if (entityType != "2") {
        row.firstName = first;
        row.middleName = middle;
    }
}

// The old layout kept city, state and zip together in the second address line, so that line is
// split into the three columns and is not stored as an address line itself.
void fillProviderAddress(LibraryRow& row, std::string_view address1, std::string_view cityStateZip,
                         std::string_view telephone) {
    row.address1 = address1;
    SplitCityStateZip(cityStateZip, row.city, row.state, row.zip);
    row.telephone = telephone;
}

// ---------------------------------------------------------------------------------------
// Steps 41 and 42: the library tables

std::vector<ColumnDef> libraryCreationColumns() {
    // PhyType, PhyNotes and PhyNPI are left out on purpose of this list:
    // createPhysicianLibraryTable adds them afterwards when they are missing, so a new table and
    // one from an earlier release go the same way and end with the same columns.
    std::vector<ColumnDef> columns = {
        typedColumn("PhyRecID", ColumnType::AutoNumber), textColumn("PhyName", 50),
        textColumn("PhyEntityType", 1),                  textColumn("PhyLastName", 35),
        textColumn("PhyFirstName", 25),                  textColumn("PhyMiddleName", 25),
        textColumn("PhySuffix", 10),                     textColumn("PhyPrimaryCodeType", 2),
        textColumn("PhyPrimaryIDCode", 80),              textColumn("PhyAddress1", 55),
        textColumn("PhyAddress2", 55),                   textColumn("PhyCity", 30),
        textColumn("PhyState", 2),                       textColumn("PhyZip", 15),
        textColumn("PhyCountryCode", 3),
    };
    // Makes PhySecondaryCodeType1 to 5 and PhySecondaryIDCode1 to 5. These names are put together
    // again in copyLibraryIdentifiers and written out in insertLibraryRow, so the count of five is
    // fixed in all three.
    for (int pair = 1; pair <= 5; ++pair) {
        columns.push_back(textColumn("PhySecondaryCodeType" + std::to_string(pair), 3));
        columns.push_back(textColumn("PhySecondaryIDCode" + std::to_string(pair), 30));
    }
    columns.push_back(textColumn("PhySpecialtyCode", 30));
    columns.push_back(textColumn("PhyTelephone", 80));
    columns.push_back(textColumn("PhyFax", 80));
    columns.push_back(textColumn("PhyEMail", 80));
    return columns;
}

void createPhysicianLibraryTable(UpgradeRun& run) {
    qv::SchemaEditor& schema = run.schema;
    // Step 40 must have run before this line: appendCarrierValues takes the absence of this table
    // as the sign that the carrier texts still have to be moved. Once the table exists, that step
    // returns at once.
    if (!schema.tableExists(kLibraryTable)) schema.createTable(kLibraryTable, libraryCreationColumns());
    ensurePrimaryIndex(schema, kLibraryTable, "PhyRecID", {"PrimaryKey", "Physician Library Table_PhyRecID_PK"});
    if (!schema.fieldExists(kLibraryTable, "PhyType")) {
        schema.addColumn(kLibraryTable, ColumnDef{"PhyType", ColumnType::Text, 50, false, "General"});
        // The default only serves rows added from now on. Rows that were in the table before the
        // column came get their type here, so that tests on PhyType do not meet a Null in them.
        execute(run.db, "UPDATE \"Physician Library Table\" SET \"PhyType\" = 'General'");
    }
    ensureColumn(schema, kLibraryTable, typedColumn("PhyNotes", ColumnType::Memo));
    ensureColumn(schema, kLibraryTable, textColumn("PhyNPI", 20));
}

void createPhysicianIdTable(UpgradeRun& run) {
    qv::SchemaEditor& schema = run.schema;
    // The mark is set only when the table is made here. A database that already had the table
    // keeps its own identifier rows, and step 46 does not copy the library's pairs into it a
    // second time.
    if (!schema.tableExists(kIdTable)) {
        schema.createTable(kIdTable, {typedColumn("PhyIDRecID", ColumnType::AutoNumber),
                                      typedColumn("PhyRecFID", ColumnType::Long),
                                      typedColumn("PhyIDPayerFID", ColumnType::Long), textColumn("PhyIDCodeType", 3),
                                      textColumn("PhyIDNumber", 30)});
        schema.setUpgradeMark(kIdTableCreatedMark, true);
    }
    // The indexes and the relation are checked one by one and outside the test for the table, so a
    // table that came without one of them is completed too.
    ensurePrimaryIndex(schema, kIdTable, "PhyIDRecID", {"PrimaryKey", "Physician ID Table_PhyIDRecID_PK"});
    ensureIndex(schema, kIdTable, IndexDef{"PhyRecFID", {"PhyRecFID"}, false, false, true});
    ensureIndex(schema, kIdTable, IndexDef{"PhyIDPayerFID", {"PhyIDPayerFID"}, false, false, true});
    if (!schema.relationExists("Physician LibraryPhysician ID"))
        schema.createRelation(RelationDef{"Physician LibraryPhysician ID", kLibraryTable, "PhyRecID", kIdTable,
                                          "PhyRecFID", true, true});
}

// ---------------------------------------------------------------------------------------
// Step 40: payers from the old address text of the patients

void appendCarrierValues(UpgradeRun& run) {
    // The guard against a second run. Without it, patients whose payer was cleared later would be
    // tied again to the payer of their old address text.
    if (run.schema.tableExists(kLibraryTable)) return;
    qv::Database& db = run.db;

    std::vector<std::string> carriers;
    {
        // The texts are read completely and the statement is closed at the end of the block,
        // before the index is made and the patients are changed. Grouping gives each different
        // text once, however many patients share it, so a payer is looked for once per text.
        qv::Statement list = db.prepare(
            "SELECT \"CarrierArea\" FROM \"Patient Table\" GROUP BY \"CarrierArea\" HAVING \"CarrierArea\" IS NOT NULL");
        while (list.step()) carriers.push_back(list.getText(0));
    }

    LookupIndex byCarrier(run.schema, kPatientTable, "CarrierArea");
    // An empty line or state is bound as Null and so matches no payer: older releases'
    // search for "" found none either.
    qv::Statement find = db.prepare(
        "SELECT MIN(\"PayerKey\") FROM \"Payer Table\" WHERE \"PayerName\" = ?1 AND \"PayerAddr1\" = ?2 AND "
        "\"PayerState\" = ?3");
    qv::Statement add = db.prepare(
        "INSERT INTO \"Payer Table\" (\"PayerName\", \"PayerAddr1\", \"PayerAddr2\", \"PayerCity\", \"PayerState\", "
        "\"PayerZip\") VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // Only patients without a primary payer are changed, whether that is stored as 0 or as Null; a
    // payer someone has chosen stays. CarrierArea is compared with the whole original text, which
    // is what the look-up index serves.
    qv::Statement point = db.prepare(
        "UPDATE \"Patient Table\" SET \"PrimaryPayerFKey\" = ?1 WHERE (\"PrimaryPayerFKey\" = 0 OR "
        "\"PrimaryPayerFKey\" IS NULL) AND \"CarrierArea\" = ?2");

    for (const std::string& carrier : carriers) {
        std::string name, line2, line3, city, state, zip;
        // A text that cannot be taken apart makes no payer, and its patients keep the payer number
        // they have.
        if (!SplitAddressBlock(carrier, name, line2, line3, city, state, zip)) continue;

        find.bind(1, name).bind(2, line2).bind(3, state);
        std::optional<std::int64_t> payer;
        // MIN gives one row even when no payer matches, and that row holds Null. So step() alone
        // does not mean a hit; the optional value does. With several matching payers the lowest
        // key is taken, which makes a repeated run choose the same one.
        if (find.step()) payer = find.getOptionalInt64(0);
        // The same prepared statement serves the next carrier, so it is put back to its start
        // before it is bound again.
        find.reset();
        // Only a carrier without a matching payer adds one. The payer made here is in the table
        // when the next carrier is looked up, so a second text with the same name, line and state
        // finds it and shares it.
        if (!payer) {
            add.bind(1, leftChars(name, 50))
                .bind(2, leftChars(line2, 30))
                .bind(3, leftChars(line3, 30))
                .bind(4, leftChars(city, 20))
                .bind(5, leftChars(state, 2))
                .bind(6, leftChars(zip, 10));
            add.exec();
            payer = db.lastInsertId();
        }
        // The full text is bound and not the split parts, since the patients still hold it in one
        // piece.
        point.bind(1, *payer).bind(2, carrier);
        point.exec();
    }
    byCarrier.drop();
}

// ---------------------------------------------------------------------------------------
// Steps 43 to 46: provider text of the patients and patient groups into library rows

// Adds one of the patient's provider number columns with its index; true when it was added
// now, which is when its migration runs. Rows that were there before read Null in the new
// column (not its default), so the migration can tell which patients it has linked; the
// migration ends by setting the rest to 0.
bool addPatientProviderColumn(UpgradeRun& run, const char* name) {
    bool added = false;
    if (!run.schema.fieldExists(kPatientTable, name)) {
        run.schema.addColumn(kPatientTable, ColumnDef{name, ColumnType::Long, 0, false, "0"});
        execute(run.db, "UPDATE \"Patient Table\" SET " + quoteIdentifier(name) + " = NULL");
        added = true;
    }
    // Made even when the column was already there, so a database that lacks only the index gets
    // it. The return value is not touched by this: it speaks of the column alone.
    ensureIndex(run.schema, kPatientTable, IndexDef{name, {name}, false, false, false});
    return added;
}

// UPDATE table SET target = the lowest PhyRecID of the library rows meeting match (in which
// "l" is the library row), for the rows meeting where that have such a library row.
void linkToLibrary(qv::Database& db, std::string_view table, std::string_view target, std::string_view match,
                   std::string_view where = {}) {
    // The lowest number makes the choice repeatable when several library rows match: of the rows 7
    // and 12 with the same name, 7 is taken every time. The subquery names the library "l" so that
    // match can refer to it and to the updated table without confusion.
    const std::string found = "(SELECT MIN(l.\"PhyRecID\") FROM \"Physician Library Table\" AS l WHERE " +
                              std::string(match) + ")";
    std::string sql = "UPDATE " + quoteIdentifier(table) + " SET " + quoteIdentifier(target) + " = " + found + " WHERE ";
    // The brackets are needed because callers pass conditions with OR. Without them, "a IS NULL OR
    // a = 0 AND found IS NOT NULL" would bind the AND first and change rows that have no library
    // row.
    if (!where.empty()) sql += "(" + std::string(where) + ") AND ";
    // Without this test, a row that finds nothing would be set to Null and would lose the link an
    // earlier pass gave it. With it, callers can run a strict match first and looser ones after
    // it.
    sql += found + " IS NOT NULL";
    execute(db, sql);
}

// The texts of one library row that an edit reads and changes.
using LibraryTexts = std::array<std::string, 8>;

// Lets `edit` change each library row `select` reads (PhyRecID, then the eight texts) and saves it
// with `update`: ?1 to ?7 the last seven texts, ?8 the PhyRecID; the first text is only read.
// Every row is read before the first is saved.
template <class Edit>
void editLibraryRows(qv::Database& db, std::string_view select, std::string_view update, Edit edit) {
    // Holds the whole result in memory, so the update can change columns that the select filters
    // on without disturbing the reading.
    std::vector<std::pair<std::int64_t, LibraryTexts>> rows;
    {
        qv::Statement read = db.prepare(select);
        while (read.step()) {
            LibraryTexts texts;
            // Column 0 is the PhyRecID, so text i comes from column i + 1. The order of the select
            // list therefore fixes which name a text gets when the callers unpack the array.
            for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = read.getText(static_cast<int>(i) + 1);
            rows.emplace_back(read.getInt64(0), std::move(texts));
        }
    }
    qv::Statement save = db.prepare(update);
    for (auto& [id, texts] : rows) {
        edit(texts);
        // Starts at 1, which leaves out the first text and lets index and parameter number agree:
        // texts[1] goes to ?1 and texts[7] to ?7. A text that edit empties is stored as Null.
        for (std::size_t i = 1; i < texts.size(); ++i) save.bind(static_cast<int>(i), texts[i]);
        save.bind(8, id);
        save.exec();
    }
}

void migrateReferringProviders(UpgradeRun& run) {
    qv::Database& db = run.db;
    // Makes one library row for each pair of name and number among the patients, unless the
    // library already knows the name. MAX passes over Null, so one patient with an NPI or an
    // identifier type is enough to fill it for the group; the type falls back to '1G' only when no
    // patient of the group has one.
    execute(db,
            "INSERT INTO \"Physician Library Table\" (\"PhyName\", \"PhySecondaryIDCode1\", \"PhySecondaryCodeType1\", "
            "\"PhyEntityType\", \"PhyNPI\") "
            "SELECT " + cutSql("t.\"NameOfReferringProvider\"", 50) + ", " + cutSql("t.\"ReferringProviderIDNo\"", 30) +
                ", " + cutSql("COALESCE(t.\"ReferringIDType\", '1G')", 3) + ", '1', " + cutSql("t.\"ReferringNPI\"", 20) +
                " FROM (SELECT \"NameOfReferringProvider\", \"ReferringProviderIDNo\", MAX(\"ReferringNPI\") AS "
                "\"ReferringNPI\", MAX(\"ReferringIDType\") AS \"ReferringIDType\" FROM \"Patient Table\" "
                "GROUP BY \"NameOfReferringProvider\", \"ReferringProviderIDNo\" "
                "HAVING \"NameOfReferringProvider\" IS NOT NULL) AS t "
                "WHERE NOT EXISTS (SELECT 1 FROM \"Physician Library Table\" AS l "
                "WHERE l.\"PhyName\" = t.\"NameOfReferringProvider\")");

    // A provider written without an identifier is found by its name with none either.
    linkToLibrary(db, kPatientTable, "ReferringProviderFID",
                  "(l.\"PhySecondaryIDCode1\" = \"Patient Table\".\"ReferringProviderIDNo\" OR "
                  "(l.\"PhySecondaryIDCode1\" IS NULL AND \"Patient Table\".\"ReferringProviderIDNo\" IS NULL)) AND "
                  "l.\"PhyName\" = \"Patient Table\".\"NameOfReferringProvider\"",
                  "\"ReferringProviderFID\" IS NULL");
    // In the newer layout the passes grow looser: name with number first, then name with NPI, then
    // the name alone. Each looks only at patients still at Null, so a later pass cannot replace a
    // closer match.
    if (run.flag(RunFlag::bMigrateProviderText)) {
        linkToLibrary(db, kPatientTable, "ReferringProviderFID",
                      "l.\"PhyNPI\" = \"Patient Table\".\"ReferringNPI\" AND "
                      "l.\"PhyName\" = \"Patient Table\".\"NameOfReferringProvider\"",
                      "\"ReferringProviderFID\" IS NULL");
        linkToLibrary(db, kPatientTable, "ReferringProviderFID",
                      "l.\"PhyName\" = \"Patient Table\".\"NameOfReferringProvider\"",
                      "\"ReferringProviderFID\" IS NULL AND \"NameOfReferringProvider\" IS NOT NULL");
    }

    // Every library row gets its name parts, its "qualifier*number" identifier taken apart,
    // and the type Referring.
    editLibraryRows(
        db,
        "SELECT \"PhyRecID\", \"PhyName\", \"PhyFirstName\", \"PhyLastName\", \"PhyMiddleName\", "
        "\"PhySecondaryCodeType1\", \"PhySecondaryIDCode1\", \"PhyPrimaryCodeType\", \"PhyPrimaryIDCode\" "
        "FROM \"Physician Library Table\"",
        "UPDATE \"Physician Library Table\" SET \"PhyFirstName\" = ?1, \"PhyLastName\" = ?2, \"PhyMiddleName\" = ?3, "
        "\"PhySecondaryCodeType1\" = ?4, \"PhySecondaryIDCode1\" = ?5, \"PhyPrimaryCodeType\" = ?6, "
        "\"PhyPrimaryIDCode\" = ?7, \"PhyType\" = 'Referring' WHERE \"PhyRecID\" = ?8",
        [](LibraryTexts& row) {
            // The names follow the select list above from the second column on. Changing the order
            // of one without the other would put texts into the wrong columns without any error.
            auto& [fullName, storedFirst, storedLast, storedMiddle, secondaryType, secondaryCode, primaryType,
                   primaryCode] = row;
            // One word is the last name, two are first and last, more are first, the initial of
            // the second and everything after the second space.
            const std::string name = CleanNameText(fullName);
            std::string first, middle, last;
            // "Lee" gives only a last name, "Ann Lee" gives first and last, and "Ann Marie van
            // Lee" gives first "Ann", middle "M" and last "van Lee". The inner search starts
            // behind the first space, and its result is used in the last branch as well.
            if (const std::size_t space = name.find(' '); space == std::string::npos) {
                last = name;
            } else if (const std::size_t second = name.find(' ', space + 1); second == std::string::npos) {
                first = name.substr(0, space);
                last = name.substr(space + 1);
            } else {
                first = name.substr(0, space);
                // With two spaces in a row, second is space + 1 and the length comes out as 0, so
                // the middle name stays empty instead of taking the space.
                middle = name.substr(space + 1, std::min<std::size_t>(1, second - space - 1));
                last = name.substr(second + 1);
            }
            // Parts the name does not have are skipped, so a first, last or middle name already in
            // the library row is not wiped by an empty one.
            if (!first.empty()) storedFirst = leftChars(first, 25);
            if (!last.empty()) storedLast = leftChars(last, 35);
            if (!middle.empty()) storedMiddle = leftChars(middle, 25);

            // "24*123456789" moves to the primary pair and empties the secondary one, so the
            // number is not stored twice. "1G*A12345" stays secondary, with "1G" as its type and
            // "A12345" as its code. A code without such a prefix is left alone together with its
            // type.
            if (const auto id = splitQualifiedId(secondaryCode)) {
                if (isPrimaryQualifier(id->qualifier)) {
                    primaryType = id->qualifier;
                    primaryCode = leftChars(id->number, 80);
                    secondaryType.clear();
                    secondaryCode.clear();
                } else {
                    secondaryType = id->qualifier;
                    secondaryCode = leftChars(id->number, 30);
                }
            }
        });

    // Has to be the last statement: until here Null means "not linked yet" and steers the passes
    // above. From now on 0 means that the patient has no referring provider.
    execute(db,
            "UPDATE \"Patient Table\" SET \"ReferringProviderFID\" = 0 "
            "WHERE \"ReferringProviderFID\" IS NULL OR \"ReferringProviderFID\" = -1");
}

void migrateFacilities(UpgradeRun& run) {
    qv::Database& db = run.db;
    // PhyAddress2 is only a stopover for the line with city, state and zip; the edit below takes
    // it apart. The name fills both PhyName and PhyLastName, with entity type '2', the form
    // fillProviderName gives an organisation. Grouping by address and number keeps places of the
    // same name apart.
    execute(db,
            "INSERT INTO \"Physician Library Table\" (\"PhyName\", \"PhyLastName\", \"PhyAddress1\", \"PhyAddress2\", "
            "\"PhySecondaryIDCode1\", \"PhySecondaryCodeType1\", \"PhyEntityType\", \"PhyNPI\", \"PhyType\") "
            "SELECT " + cutSql("t.\"FacilityName\"", 50) + ", " + cutSql("t.\"FacilityName\"", 35) + ", " +
                cutSql("t.\"FacilityAddress1\"", 55) + ", " + cutSql("t.\"FacilityAddress2\"", 55) + ", " +
                cutSql("t.\"FacilityNumber\"", 30) + ", " + cutSql("t.\"FacilityNumberQual\"", 3) + ", '2', " +
                cutSql("t.\"FacilityNPI\"", 20) +
                ", 'Facility' FROM (SELECT \"FacilityName\", \"FacilityAddress1\", \"FacilityAddress2\", "
                "\"FacilityNumber\", MAX(\"FacilityNPI\") AS \"FacilityNPI\", MAX(\"FacilityNumberQual\") AS "
                "\"FacilityNumberQual\" FROM \"Patient Table\" GROUP BY \"FacilityName\", \"FacilityAddress1\", "
                "\"FacilityAddress2\", \"FacilityNumber\" HAVING \"FacilityName\" IS NOT NULL) AS t "
                "WHERE NOT EXISTS (SELECT 1 FROM \"Physician Library Table\" AS l WHERE l.\"PhyName\" = t.\"FacilityName\")");

    // Address and name together come first, so that patients of two places with one name are each
    // tied to their own row.
    linkToLibrary(db, kPatientTable, "FacilityFID",
                  "l.\"PhyAddress1\" = \"Patient Table\".\"FacilityAddress1\" AND "
                  "l.\"PhyName\" = \"Patient Table\".\"FacilityName\"");
    // Patients whose address line is empty or differs from the library's are then tied by the name
    // alone. The condition leaves out those the first pass has linked.
    linkToLibrary(db, kPatientTable, "FacilityFID", "l.\"PhyName\" = \"Patient Table\".\"FacilityName\"",
                  "\"FacilityFID\" IS NULL OR \"FacilityFID\" = 0");

    // Only rows of the type Facility are read, because the update empties PhyAddress2, which for
    // other kinds of provider may be a true second address line.
    editLibraryRows(
        db,
        "SELECT \"PhyRecID\", \"PhyAddress2\", \"PhyCity\", \"PhyState\", \"PhyZip\", \"PhyPrimaryCodeType\", "
        "\"PhyPrimaryIDCode\", \"PhySecondaryCodeType1\", \"PhySecondaryIDCode1\" FROM \"Physician Library Table\" "
        "WHERE \"PhyType\" = 'Facility'",
        "UPDATE \"Physician Library Table\" SET \"PhyAddress2\" = NULL, \"PhyCity\" = ?1, \"PhyState\" = ?2, "
        "\"PhyZip\" = ?3, \"PhyPrimaryCodeType\" = ?4, \"PhyPrimaryIDCode\" = ?5, \"PhySecondaryCodeType1\" = ?6, "
        "\"PhySecondaryIDCode1\" = ?7 WHERE \"PhyRecID\" = ?8",
        [](LibraryTexts& row) {
            // address2 comes first because the first text is only read: the update sets that
            // column to Null itself and has no parameter for it.
            auto& [address2, storedCity, storedState, storedZip, primaryType, primaryCode, secondaryType,
                   secondaryCode] = row;
            std::string city, state, zip;
            SplitCityStateZip(address2, city, state, zip);
            if (!city.empty()) storedCity = leftChars(city, 30);
            if (!state.empty()) storedState = leftChars(state, 2);
            if (!zip.empty()) storedZip = leftChars(zip, 15);

            // The rows inserted above have no primary code, so they pass through here with an
            // empty type and keep the facility number in their secondary pair. The branch below
            // concerns facility rows that already carried a primary code.
            if (primaryCode.empty()) {
                primaryType.clear();
            } else if (const auto id = splitQualifiedId(primaryCode)) {
                // "24*123456789" is split in place: the qualifier becomes the primary type and the
                // number the primary code. A primary code without a prefix reaches neither branch
                // and stays as it is.
                if (isPrimaryQualifier(id->qualifier)) {
                    primaryType = id->qualifier;
                    primaryCode = id->number;
                } else {
                    // Any other qualifier does not belong in the primary columns, so the
                    // identifier moves to the first secondary pair and takes the place of what
                    // stood there.
                    primaryType.clear();
                    primaryCode.clear();
                    secondaryType = leftChars(id->qualifier, 3);
                    secondaryCode = leftChars(id->number, 30);
                }
            }
        });

    // Patients are settled first so that the claims get 0, never Null, for "no facility".
    execute(db,
            "UPDATE \"Patient Table\" SET \"FacilityFID\" = 0 WHERE \"FacilityFID\" IS NULL OR \"FacilityFID\" = -1");
    // The test with EXISTS leaves claims without a patient alone; for them the subquery would give
    // Null and overwrite the stored number. Such claims are dealt with in step 79.
    execute(db,
            "UPDATE \"Claim Form Table\" SET \"FacilityClaimFID\" = (SELECT p.\"FacilityFID\" FROM \"Patient Table\" AS p "
            "WHERE p.\"PatientID\" = \"Claim Form Table\".\"PatientID\") "
            "WHERE EXISTS (SELECT 1 FROM \"Patient Table\" AS p WHERE p.\"PatientID\" = \"Claim Form Table\".\"PatientID\")");
}

void updatePatientTableFromLibrary(UpgradeRun& run) {
    LookupIndex byName(run.schema, kLibraryTable, "PhyName");
    // Referring providers have to come before facilities. Their edit reads the whole library and
    // sets the type of every row to Referring, so facility rows made earlier would lose their
    // type, and the edit in migrateFacilities, which selects by type, would pass them over.
    if (addPatientProviderColumn(run, "ReferringProviderFID")) migrateReferringProviders(run);
    if (addPatientProviderColumn(run, "FacilityFID")) migrateFacilities(run);
    byName.drop();
}

// Billing providers of the layout that already knew BillingProvIDQual: one library row per
// provider, its other identifiers per payer in the identifier table.
void billingProvidersFromNewerLayout(qv::Database& db) {
    // One identifier of one provider as the patients hold it. The same provider comes in several
    // groups when its patients carry different GRPNumber values.
    struct Group {
        std::string name, taxId, otherId, otherIdQual, npi, address1, address2, phone, ssnOrEin;
        std::optional<std::int64_t> payer;
    };
    std::vector<Group> groups;
    {
        // The loop below compares a group only with the provider made last, so it depends on this
        // ordering to bring equal names and tax numbers together. The payer is column 3 but the
        // last member of Group, which is why the reads below jump from 2 to 4.
        qv::Statement rows = db.prepare(
            "SELECT \"PhysicianName\", \"TaxIDNo\", \"GRPNumber\" AS \"OtherID\", MAX(\"PrimaryPayerFKey\") AS \"PayerID\", "
            "MAX(\"BillingProvIDQual\") AS \"OtherIDQual\", MAX(\"ProviderCode\") AS \"NPI\", "
            "MAX(\"PhysicianAddress1\") AS \"PhysicianAddress1\", MAX(\"PhysicianAddress2\") AS \"PhysicianAddress2\", "
            "MAX(\"PhysicianPhoneNo\") AS \"PhysicianPhoneNo\", MAX(\"SSNOrEIN\") AS \"FixedSSNOrEIN\" "
            "FROM \"Patient Table\" GROUP BY \"PhysicianName\", \"TaxIDNo\", \"GRPNumber\" "
            "HAVING \"PhysicianName\" IS NOT NULL ORDER BY \"PhysicianName\", \"TaxIDNo\", \"GRPNumber\"");
        while (rows.step())
            groups.push_back(Group{rows.getText(0), rows.getText(1), rows.getText(2), rows.getText(4), rows.getText(5),
                                   rows.getText(6), rows.getText(7), rows.getText(8), rows.getText(9),
                                   rows.getOptionalInt64(3)});
    }

    // Points into groups, which does not grow any more, so the pointer stays valid through the
    // loop. Null means that no provider has been made yet and forces a library row for the first
    // group.
    const Group* made = nullptr;
    std::int64_t libraryId = 0;
    for (const Group& group : groups) {
        // A provider is its name with its tax number: several doctors of one practice
        // share the tax number and each still gets a row of their own.
        if (made == nullptr || !equalsIgnoringCase(group.name, made->name) || !equalsIgnoringCase(group.taxId, made->taxId)) {
            // Address, telephone and NPI are those of the provider's first group in the sort
            // order; later groups of the same provider add only an identifier. For example ("A",
            // "12", "X"), ("A", "12", "Y") and ("B", "12", "Z") make two library rows, the first
            // of them with two identifier rows.
            LibraryRow row;
            row.type = "Billing";
            row.name = group.name;
            fillProviderName(row, group.name);
            fillProviderAddress(row, group.address1, group.address2, group.phone);
            row.primaryIdCode = group.taxId;
            row.primaryCodeType = group.ssnOrEin == "1" ? "34" : "24";
            row.npi = group.npi;
            libraryId = insertLibraryRow(db, row);
            made = &group;
        }
        const std::string otherId = StripCharacters(group.otherId, "'", true);
        // Tested after the stripping, so what is left decides. A provider without another
        // identifier still has its library row, only no identifier row.
        if (otherId.empty()) continue;
        std::string qualifier = StripCharacters(group.otherIdQual, "'", true);
        // An identifier without a qualifier is still moved, under "G2". This is done here because
        // copyLibraryIdentifiers leaves the billing providers of this layout out.
        if (qualifier.empty()) qualifier = "G2";
        // When none of the group's patients has a payer, the identifier is stored with payer 0 and
        // so counts for all payers.
        insertIdRow(db, libraryId, group.payer.value_or(0), qualifier, otherId);
    }
}

// The older layout kept every identifier in a column of its own; they fill the five
// secondary pairs of one library row per provider.
void billingProvidersFromOlderLayout(qv::Database& db) {
    // One provider with all its numbers side by side. firstPatient is the lowest PatientID of the
    // group and serves to find the kind of insurance.
    struct Group {
        std::string name, taxId, grpNumber, providerCode, address1, address2, phone, ssnOrEin, nationalProvId,
            blueShieldId, commercialId, stateLicense, ppoId, locationId, specialty;
        std::int64_t firstPatient;
    };
    std::vector<Group> groups;
    {
        // The members of Group follow this column order, texts in 0 to 14 and the patient number
        // in 15. MAX passes over Null, so a number that only some of the provider's patients carry
        // is still found.
        qv::Statement rows = db.prepare(
            "SELECT \"PhysicianName\", \"TaxIDNo\", MAX(\"GRPNumber\"), MAX(\"ProviderCode\"), MAX(\"PhysicianAddress1\"), "
            "MAX(\"PhysicianAddress2\"), MAX(\"PhysicianPhoneNo\"), MAX(\"SSNOrEIN\"), MAX(\"NationalProvID\"), "
            "MAX(\"BlueShieldID\"), MAX(\"CommercialID\"), MAX(\"StateLicense\"), MAX(\"PPOID\"), MAX(\"LocationID\"), "
            "MAX(\"ProviderSpecialtyLarge\"), MIN(\"PatientID\") FROM \"Patient Table\" "
            "GROUP BY \"PhysicianName\", \"TaxIDNo\" HAVING \"PhysicianName\" IS NOT NULL");
        while (rows.step())
            groups.push_back(Group{rows.getText(0), rows.getText(1), rows.getText(2), rows.getText(3), rows.getText(4),
                                   rows.getText(5), rows.getText(6), rows.getText(7), rows.getText(8), rows.getText(9),
                                   rows.getText(10), rows.getText(11), rows.getText(12), rows.getText(13),
                                   rows.getText(14), rows.getInt64(15)});
    }

    // The qualifier of the first patient's kind of insurance, for an identifier without one.
    qv::Statement insuranceType =
        db.prepare("SELECT \"InsuranceType\" FROM \"Patient Table\" WHERE \"PatientID\" = ?1");
    // The position in the array is the InsuranceType: 2 gives "1D" and 6 gives "SY". A new kind of
    // insurance needs an entry at its own position.
    static constexpr std::array<const char*, 7> kQualifierByInsurance = {"1C", "1C", "1D", "1H", "1H", "BQ", "SY"};

    for (const Group& group : groups) {
        std::string idQualifier;
        insuranceType.bind(1, group.firstPatient);
        // No type, or one outside 0 to 6, leaves the qualifier empty. The range test has to stand
        // before the array access, since the value comes straight from the database.
        if (insuranceType.step()) {
            const std::optional<std::int64_t> type = insuranceType.getOptionalInt64(0);
            if (type && *type >= 0 && *type < static_cast<std::int64_t>(kQualifierByInsurance.size()))
                idQualifier = kQualifierByInsurance[static_cast<std::size_t>(*type)];
        }
        insuranceType.reset();

        LibraryRow row;
        row.type = "Billing";
        row.name = group.name;
        fillProviderName(row, group.name);
        fillProviderAddress(row, group.address1, group.address2, group.phone);
        row.specialty = group.specialty;
        // A number whose SSNOrEIN is none of the three values is stored without a type. The newer
        // layout decides differently: there "1" gives "34" and everything else "24".
        if (!group.taxId.empty()) {
            row.primaryIdCode = group.taxId;
            if (group.ssnOrEin == "0") row.primaryCodeType = "XX";
            else if (group.ssnOrEin == "1") row.primaryCodeType = "34";
            else if (group.ssnOrEin == "2") row.primaryCodeType = "24";
        }

        // A prefix in the provider code itself goes before the qualifier from the insurance. The
        // first pair is set even when the code is empty; a qualifier without a number is harmless
        // later, as copyLibraryIdentifiers demands both.
        if (const auto id = splitQualifiedId(group.providerCode)) row.pairs[0] = {id->qualifier, id->number};
        else row.pairs[0] = {idQualifier, group.providerCode};

        // Starts at 1 because pair 0 belongs to the provider code.
        std::size_t next = 1;
        const auto addPair = [&](std::string_view qualifier, std::string_view number) {
            // An empty number takes no slot, so the pairs close up. Four slots are left after the
            // provider code, and the order of the calls below is the order of preference: once
            // they are taken, further numbers are not stored.
            if (number.empty() || next >= row.pairs.size()) return;
            row.pairs[next++] = {std::string(qualifier), std::string(number)};
        };
        // The group number carries the same qualifier as a provider code that is already "1D", so
        // it is added only when the first pair has another one.
        if (row.pairs[0].qualifier != "1D") addPair("1D", group.grpNumber);
        addPair("1G", group.nationalProvId);
        addPair("1B", group.blueShieldId);
        addPair("G2", group.commercialId);
        addPair("B3", group.ppoId);
        addPair("0B", group.stateLicense);
        // Like the provider code, the location number may bring its own qualifier; "LU" stands in
        // only when it has none.
        if (const auto id = splitQualifiedId(group.locationId)) addPair(id->qualifier, id->number);
        else addPair("LU", group.locationId);

        insertLibraryRow(db, row);
    }
}

void migrateBillingProviders(UpgradeRun& run) {
    // The missing column is the sign that this migration is still due. Returning here keeps a
    // later run from adding the billing providers to the library again.
    if (!addPatientProviderColumn(run, "BillingProviderFID")) return;
    qv::Database& db = run.db;
    LookupIndex byName(run.schema, kLibraryTable, "PhyName");
    // The flag tells the two old layouts apart. It must still be set at this point and in step 46,
    // so migrateRenderingProviders is the one that clears it.
    if (run.flag(RunFlag::bMigrateProviderText)) billingProvidersFromNewerLayout(db);
    else billingProvidersFromOlderLayout(db);

    // A provider without a tax number is found by its name with no number either.
    linkToLibrary(db, kPatientTable, "BillingProviderFID",
                  "(l.\"PhyPrimaryIDCode\" = \"Patient Table\".\"TaxIDNo\" OR "
                  "(l.\"PhyPrimaryIDCode\" IS NULL AND \"Patient Table\".\"TaxIDNo\" IS NULL)) AND "
                  "l.\"PhyName\" = \"Patient Table\".\"PhysicianName\"");
    // Patients whose provider name is not in the library at all, and those without a name, get 0.
    // A comparison with Null is never true, so the latter need no condition of their own.
    execute(db,
            "UPDATE \"Patient Table\" SET \"BillingProviderFID\" = 0 WHERE NOT EXISTS (SELECT 1 FROM "
            "\"Physician Library Table\" AS l WHERE l.\"PhyName\" = \"Patient Table\".\"PhysicianName\")");
    // Catches patients whose provider name is known but under another tax number, which the link
    // above could not match and the statement before this one passed over.
    execute(db, "UPDATE \"Patient Table\" SET \"BillingProviderFID\" = 0 WHERE \"BillingProviderFID\" IS NULL");
    byName.drop();
}

// Does for the patient groups what the steps before did for the patients. Box 33 gives the billing
// provider and box 31 the rendering one. The flag from the run decides whether it is due, and it
// is cleared only at the end, after both parts.
void migrateContractProviders(UpgradeRun& run) {
    if (!run.flag(RunFlag::bContractProvidersAdded)) return;
    qv::Database& db = run.db;

    // Names the patients already brought into the library are used first, so a group and its
    // patients share one billing provider and the insert below leaves that name out.
    linkToLibrary(db, "Contract Table", "DfltBillingPhyFID", "l.\"PhyName\" = \"Contract Table\".\"Box33Name\"");
    execute(db, "UPDATE \"Contract Table\" SET \"DfltBillingPhyFID\" = 0 WHERE \"DfltBillingPhyFID\" IS NULL");

    {
        struct Group {
            std::string name, address1, address2, phone, providerCode, ein, ssn;
        };
        std::vector<Group> groups;
        // Groups by the name alone, so several patient groups with the same box 33 name yield one
        // provider. MAX takes a filled value over Null when only some of them have an address or
        // number.
        qv::Statement rows = db.prepare(
            "SELECT \"Box33Name\", MAX(\"Box33Address\"), MAX(\"Box33City\"), MAX(\"Box33Phone\"), MAX(\"Box33Pin\"), "
            "MAX(\"EIN\"), MAX(\"SSN\") FROM \"Contract Table\" "
            "WHERE \"DfltBillingPhyFID\" = 0 OR \"DfltBillingPhyFID\" IS NULL "
            "GROUP BY \"Box33Name\" HAVING \"Box33Name\" IS NOT NULL");
        while (rows.step())
            groups.push_back(Group{rows.getText(0), rows.getText(1), rows.getText(2), rows.getText(3), rows.getText(4),
                                   rows.getText(5), rows.getText(6)});
        for (const Group& group : groups) {
            LibraryRow row;
            row.type = "Billing";
            row.name = group.name;
            fillProviderName(row, group.name);
            fillProviderAddress(row, group.address1, group.address2, group.phone);
            // The EIN goes before the SSN when a group has both, and only one of them is stored.
            // With neither, type and number both stay empty.
            if (!group.ein.empty()) {
                row.primaryCodeType = "24";
                row.primaryIdCode = group.ein;
            } else if (!group.ssn.empty()) {
                row.primaryCodeType = "34";
                row.primaryIdCode = group.ssn;
            }
            // A number without a prefix is kept without a qualifier. It then stays in the library
            // row only, because copyLibraryIdentifiers takes no pair that lacks its type.
            if (const auto id = splitQualifiedId(group.providerCode)) row.pairs[0] = {id->qualifier, id->number};
            else row.pairs[0].number = group.providerCode;
            insertLibraryRow(db, row);
        }
    }

    // Runs after the billing rows are in, so someone who appears in box 33 and signs in box 31 is
    // found in the library and is not added a second time as a rendering provider.
    linkToLibrary(db, "Contract Table", "DfltRenderingPhyFID", "l.\"PhyName\" = \"Contract Table\".\"Box31Signed\"");
    execute(db, "UPDATE \"Contract Table\" SET \"DfltRenderingPhyFID\" = 0 WHERE \"DfltRenderingPhyFID\" IS NULL");

    {
        std::vector<std::string> names;
        qv::Statement rows = db.prepare(
            "SELECT \"Box31Signed\" FROM \"Contract Table\" WHERE \"DfltRenderingPhyFID\" = 0 "
            "GROUP BY \"Box31Signed\" HAVING \"Box31Signed\" IS NOT NULL");
        while (rows.step()) names.push_back(rows.getText(0));
        // Only the name is known here, so the row has no address and no numbers. The entity type
        // comes from the name, as for the other providers.
        for (const std::string& name : names) {
            LibraryRow row;
            row.type = "Rendering";
            row.name = name;
            fillProviderName(row, name);
            insertLibraryRow(db, row);
        }
    }
    // Cleared last, so that the guard at the top of this function holds until everything has been
    // done.
    run.clear(RunFlag::bContractProvidersAdded);
}

// Each secondary identifier pair of the library becomes an identifier row for all payers;
// in the newer layout the billing providers already have theirs.
void copyLibraryIdentifiers(UpgradeRun& run) {
    // Read before the loop and still needed here, which is why migrateRenderingProviders clears
    // the flag only after this function has returned.
    const bool newerLayout = run.flag(RunFlag::bMigrateProviderText);
    for (int pair = 1; pair <= 5; ++pair) {
        const std::string type = quoteIdentifier("PhySecondaryCodeType" + std::to_string(pair));
        const std::string code = quoteIdentifier("PhySecondaryIDCode" + std::to_string(pair));
        // One statement per pair, so a library row with three complete pairs gets three identifier
        // rows with payer 0. Both halves must be there: a type without a number, or a number
        // without a type, is left behind.
        std::string sql =
            "INSERT INTO \"Physician ID Table\" (\"PhyIDPayerFID\", \"PhyIDCodeType\", \"PhyIDNumber\", \"PhyRecFID\") "
            "SELECT 0, " + type + ", " + code + ", \"PhyRecID\" FROM \"Physician Library Table\" WHERE " + type +
            " IS NOT NULL AND " + code + " IS NOT NULL";
        // billingProvidersFromNewerLayout has written identifier rows for these providers with the
        // payer each belongs to.
        if (newerLayout) sql += " AND \"PhyType\" <> 'Billing'";
        execute(run.db, sql);
    }
}

// The last of the provider steps. It links the patients, hands their provider on to the claims and
// then, whether or not its own column was new, makes the identifier rows that step 42 has asked
// for.
void migrateRenderingProviders(UpgradeRun& run) {
    qv::Database& db = run.db;
    if (addPatientProviderColumn(run, "RenderingProviderFID")) {
        LookupIndex byName(run.schema, kLibraryTable, "PhyName");
        // The first pass uses providers the library already has, for instance a billing provider
        // who also signs, so that only the remaining names are inserted.
        linkToLibrary(db, kPatientTable, "RenderingProviderFID", "l.\"PhyName\" = \"Patient Table\".\"SigOfPhysician\"");
        execute(db,
                "INSERT INTO \"Physician Library Table\" (\"PhyName\", \"PhyEntityType\", \"PhyType\") "
                "SELECT " + cutSql("t.\"SigOfPhysician\"", 50) +
                    ", '1', 'Rendering' FROM (SELECT \"SigOfPhysician\" FROM \"Patient Table\" "
                    "WHERE \"RenderingProviderFID\" IS NULL GROUP BY \"SigOfPhysician\" "
                    "HAVING \"SigOfPhysician\" IS NOT NULL) AS t");
        // The second pass ties the patients left over to the rows just inserted; the condition
        // spares the links of the first pass.
        linkToLibrary(db, kPatientTable, "RenderingProviderFID", "l.\"PhyName\" = \"Patient Table\".\"SigOfPhysician\"",
                      "\"RenderingProviderFID\" IS NULL");
        execute(db, "UPDATE \"Patient Table\" SET \"RenderingProviderFID\" = 0 WHERE \"RenderingProviderFID\" IS NULL");
        // Comes after the patients have been set from Null to 0, so a claim gets 0 and not Null
        // for "no provider". Claims with a rendering provider of their own keep it, and claims
        // without a patient are not touched.
        execute(db,
                "UPDATE \"Claim Form Table\" SET \"RenderingPhyFID\" = (SELECT p.\"RenderingProviderFID\" FROM "
                "\"Patient Table\" AS p WHERE p.\"PatientID\" = \"Claim Form Table\".\"PatientID\") "
                "WHERE (\"RenderingPhyFID\" = 0 OR \"RenderingPhyFID\" IS NULL) AND EXISTS (SELECT 1 FROM "
                "\"Patient Table\" AS p WHERE p.\"PatientID\" = \"Claim Form Table\".\"PatientID\")");
        byName.drop();
    }

    // The identifier rows follow the last provider step inside its transaction, so a failure
    // there is reported under this step's name and the whole step is tried again next time.
    if (run.schema.upgradeMark(kIdTableCreatedMark)) {
        // By now the billing, contract and rendering steps have put their rows into the library,
        // so one pass over it is enough. The mark is taken back only after the copy; were it left
        // set, the next run would add the same rows again.
        copyLibraryIdentifiers(run);
        run.schema.setUpgradeMark(kIdTableCreatedMark, false);
    }
    // The steps that read this flag, billing providers and the identifier copy, are behind us
    // here. Clearing it earlier would send them down the path of the older layout.
    run.clear(RunFlag::bMigrateProviderText);
}

// ---------------------------------------------------------------------------------------
// Saved queries, in portable SQL with the columns and results the reports expect: IIf,
// IsNull and Nz are CASE and COALESCE; text joined with "&" is "||" over COALESCE ("&" reads
// Null as empty text); First/Last take the row with the lowest/highest key of its group;
// DLookUp is a subquery; "= Yes" is "<> 0" (a set flag may be 1 or -1); Like patterns with
// "*" and "?" become "%" and "_".

// The patient's name as every list shows it, with no comma left behind a missing first name.
const std::string kPatientFullName = qv::DisplayPersonNameSql(
    "\"Patient Table\".\"PatientLastName\"", "\"Patient Table\".\"PatientFirstName\"", "\"Patient Table\".\"PatientMI\"");

// The code "A*" becomes "A%" and "A?1" becomes "A_1". The translation happens inside the query,
// because the patterns stand in the authorization rows and not in this program.
std::string likePattern(std::string_view expression) {
    return "REPLACE(REPLACE(" + std::string(expression) + ", '*', '%'), '?', '_')";
}

// A number as "&" writes it into text: whole numbers without a decimal part, Null as "".
std::string numberText(std::string_view expression) {
    // 2.0 equals its whole part and is written "2", while 2.5 is not and keeps its decimals. For
    // Null the comparison is not true, the ELSE branch gives Null as well, and COALESCE turns that
    // into an empty text, so the joined text does not become Null as a whole.
    const std::string e(expression);
    return "COALESCE(CASE WHEN " + e + " = CAST(" + e + " AS INTEGER) THEN CAST(CAST(" + e +
           " AS INTEGER) AS VARCHAR(30)) ELSE CAST(" + e + " AS VARCHAR(30)) END, '')";
}

// The inner query picks the lowest PhyIDRecID for each provider and payer, and the outer join
// fetches the type and number of that very row, so the two always belong together. At most one row
// per provider and payer comes out, which the claim list relies on to show each claim once.
// Providers without identifiers stay, with Null.
const std::string kPhysicianIdNumbersSql =
    "SELECT \"Physician Library Table\".\"PhyRecID\", \"Physician Library Table\".\"PhyName\", g.\"PhyIDPayerFID\", "
    "f.\"PhyIDCodeType\" AS \"FirstOfPhyIDCodeType\", f.\"PhyIDNumber\" AS \"FirstOfPhyIDNumber\" "
    "FROM (\"Physician Library Table\" LEFT JOIN (SELECT \"PhyRecFID\", \"PhyIDPayerFID\", MIN(\"PhyIDRecID\") AS "
    "\"FirstID\" FROM \"Physician ID Table\" GROUP BY \"PhyRecFID\", \"PhyIDPayerFID\") AS g "
    "ON \"Physician Library Table\".\"PhyRecID\" = g.\"PhyRecFID\") "
    "LEFT JOIN \"Physician ID Table\" AS f ON f.\"PhyIDRecID\" = g.\"FirstID\"";

// Currency times units stays Currency: each product is rounded to the ten-thousandth.
const std::string kBillingItemsSummarySql =
    "SELECT \"Patient Table\".\"ContractID\", "
    "CASE WHEN \"Patient Table\".\"Summarize\" <> 0 THEN 0 ELSE \"Billing Item Table\".\"BillingItemID\" END AS \"result\", "
    "\"Billing Item Table\".\"ClaimID\", \"Billing Item Table\".\"Place\", \"Billing Item Table\".\"Type\", "
    "\"Billing Item Table\".\"CPT\", \"Billing Item Table\".\"Modifier\", \"Billing Item Table\".\"Diagnosis\", "
    "\"Billing Item Table\".\"EPSDT\", \"Billing Item Table\".\"EMG\", \"Billing Item Table\".\"COB\", "
    "\"Billing Item Table\".\"ReservedLarge\" AS \"Reserved\", SUM(\"Billing Item Table\".\"fDays\") AS \"Days\", "
    "SUM(\"Billing Item Table\".\"Charges\") AS \"Charges\", "
    "SUM(CAST(ROUND(\"Billing Item Table\".\"Charges\" * \"Billing Item Table\".\"fDays\") AS INTEGER)) AS \"UnitCharges\", "
    "SUM(\"Billing Item Table\".\"AmountPaid\") AS \"AmountPaid\", "
    "SUM(CAST(ROUND(\"Billing Item Table\".\"AmountPaid\" * \"Billing Item Table\".\"fDays\") AS INTEGER)) AS "
    "\"UnitAmountPaid\", MAX(\"Billing Item Table\".\"ToDate\") AS \"ToDate\", "
    "MIN(\"Billing Item Table\".\"FromDate\") AS \"FromDate\", MIN(\"Billing Item Table\".\"BillingItemID\") AS "
    "\"BillingItemID\", SUM(\"Billing Item Table\".\"CurrencyCol2\") AS \"InsPay\", \"Billing Item Table\".\"LineItemDesc\" "
    "FROM \"Billing Item Table\" LEFT JOIN \"Patient Table\" ON \"Billing Item Table\".\"PatientID\" = "
    "\"Patient Table\".\"PatientID\" WHERE \"Billing Item Table\".\"PrintLineItem\" = '-1' "
    "GROUP BY \"Patient Table\".\"ContractID\", "
    "CASE WHEN \"Patient Table\".\"Summarize\" <> 0 THEN 0 ELSE \"Billing Item Table\".\"BillingItemID\" END, "
    "\"Billing Item Table\".\"ClaimID\", \"Billing Item Table\".\"Place\", \"Billing Item Table\".\"Type\", "
    "\"Billing Item Table\".\"CPT\", \"Billing Item Table\".\"Modifier\", \"Billing Item Table\".\"Diagnosis\", "
    "\"Billing Item Table\".\"EPSDT\", \"Billing Item Table\".\"EMG\", \"Billing Item Table\".\"COB\", "
    "\"Billing Item Table\".\"ReservedLarge\", \"Billing Item Table\".\"LineItemDesc\"";

// The identifiers are joined twice, once with the patient's primary payer and once with the
// secondary one, and so are the payers. The library stands for the claim's facility under its own
// name and for the billing provider as "_1". Left joins keep a claim whose patient, payer or
// provider is missing. A patient with payer 0 meets the identifiers stored for all payers.
const std::string kClaimArchivesSql =
    "SELECT \"Claim Form Table\".\"ContractID\", \"Claim Form Table\".\"ClaimID\", " + std::string(kPatientFullName) +
    " AS \"FullName\", \"Physician Library Table\".\"PhyName\" AS \"FacilityName\", "
    "\"Patient Table\".\"PatientID\" AS \"PatientID\", \"Claim Form Table\".\"PriorAuthorizationNo\" AS "
    "\"PriorAuthorizationNo\", \"Claim Form Table\".\"SecondaryPriorAuthorizationNo\" AS \"SecondaryPriorAuthorizationNo\", "
    "\"Claim Form Table\".\"dtmFirstClaimDate\" AS \"Date\", \"Claim Form Table\".\"Paid\" AS \"Paid\", "
    "\"Claim Form Table\".\"Printed\" AS \"Printed\", \"Claim Form Table\".\"ChargesLocked\" AS \"ChargesLocked\", "
    "\"Payer Table\".\"PayerName\" AS \"Insurance\", \"Payer Table_1\".\"PayerName\" AS \"OtherInsurance\", "
    "\"Patient Table\".\"InsuredPlanName\" AS \"Primary\", \"Patient Table\".\"OtherPlanName\" AS \"Secondary\", "
    "\"Claim Form Table\".\"dtmExported\" AS \"dtmExported\", \"Claim Form Table\".\"dtmPrinted\" AS \"dtmPrinted\", "
    "\"Physician ID Numbers\".\"FirstOfPhyIDNumber\" AS \"ProviderCode\", "
    "\"Physician ID Numbers_1\".\"FirstOfPhyIDNumber\" AS \"OtherProviderCode\", "
    "\"Patient Table\".\"ProviderCode\" AS \"PrintProviderCode\", \"Physician Library Table_1\".\"PhyName\" AS "
    "\"BillingProvider\", \"Patient Table\".\"PatientAccountNo\" AS \"PatientAccountNo\", "
    "\"Claim Form Table\".\"BalanceDue\" AS \"BalanceDue\", \"Patient Table\".\"Active\" AS \"Active\", "
    "\"Claim Form Table\".\"strBatchNumber\", \"Claim Form Table\".\"strFileName\", \"Claim Form Table\".\"bArchived\", "
    "\"Claim Form Table\".\"bReadyForExport\", \"Claim Form Table\".\"dtmBillDate\", \"Patient Table\".\"BillingProviderFID\", "
    "\"Claim Form Table\".\"dtmSecBillDate\", \"Claim Form Table\".\"dtmSecPrinted\", \"Claim Form Table\".\"dtmSecExported\", "
    "\"Claim Form Table\".\"bBillSecondary\", \"Physician ID Numbers\".\"FirstOfPhyIDCodeType\" AS \"ProviderCodeQual\", "
    "\"Physician ID Numbers_1\".\"FirstOfPhyIDCodeType\" AS \"OtherProviderCodeQual\", "
    "\"Physician Library Table_1\".\"PhyNPI\" AS \"BillingNPI\" "
    "FROM \"Claim Form Table\" "
    "LEFT JOIN \"Patient Table\" ON \"Claim Form Table\".\"PatientID\" = \"Patient Table\".\"PatientID\" "
    "LEFT JOIN \"Physician Library Table\" ON \"Claim Form Table\".\"FacilityClaimFID\" = "
    "\"Physician Library Table\".\"PhyRecID\" "
    "LEFT JOIN \"Physician Library Table\" AS \"Physician Library Table_1\" ON \"Patient Table\".\"BillingProviderFID\" = "
    "\"Physician Library Table_1\".\"PhyRecID\" "
    "LEFT JOIN \"Payer Table\" ON \"Patient Table\".\"PrimaryPayerFKey\" = \"Payer Table\".\"PayerKey\" "
    "LEFT JOIN \"Physician ID Numbers\" ON \"Patient Table\".\"BillingProviderFID\" = \"Physician ID Numbers\".\"PhyRecID\" "
    "AND \"Patient Table\".\"PrimaryPayerFKey\" = \"Physician ID Numbers\".\"PhyIDPayerFID\" "
    "LEFT JOIN \"Payer Table\" AS \"Payer Table_1\" ON \"Patient Table\".\"SecondaryPayerFKey\" = "
    "\"Payer Table_1\".\"PayerKey\" "
    "LEFT JOIN \"Physician ID Numbers\" AS \"Physician ID Numbers_1\" ON \"Patient Table\".\"BillingProviderFID\" = "
    "\"Physician ID Numbers_1\".\"PhyRecID\" AND \"Patient Table\".\"SecondaryPayerFKey\" = "
    "\"Physician ID Numbers_1\".\"PhyIDPayerFID\"";

// The description of the line's code in the claim's patient group; the first such library
// row when there are several.
const std::string kBillingItemCodeDescriptionSql =
    "SELECT \"Billing Item Table\".\"BillingItemID\", (SELECT p.\"ProcDescription\" FROM \"Procedure Code Library\" AS p "
    "WHERE p.\"ProcID\" = (SELECT MIN(q.\"ProcID\") FROM \"Procedure Code Library\" AS q "
    "WHERE q.\"ProcContractID\" = \"Claim Form Table\".\"ContractID\" AND q.\"ProcCode\" = \"Billing Item Table\".\"CPT\")) "
    "AS \"LibDescription\" FROM \"Claim Form Table\" LEFT JOIN \"Billing Item Table\" ON \"Claim Form Table\".\"ClaimID\" = "
    "\"Billing Item Table\".\"ClaimID\"";

// One row for each code with its product code, so a join on both does not double a service line.
// The texts are the highest of the group and may come from different rows, while the three amounts
// come together from the row with the lowest ProcID. Codes without any description or category are
// left out.
const std::string kProcedureCodeDescriptionsSql =
    "SELECT g.\"ProcedureCode\", g.\"ProcProductCode\", g.\"CodeDescription\", g.\"Category\", g.\"SubCategory\", "
    "f.\"ProcCharge\" AS \"ProcCharge\", f.\"ProcAllowed\" AS \"ProcAllowed\", f.\"ProcAdjust\" AS \"ProcAdjust\" "
    "FROM (SELECT \"ProcCode\" AS \"ProcedureCode\", \"ProcProductCode\", MAX(\"ProcDescription\") AS \"CodeDescription\", "
    "MAX(\"ProcCategory\") AS \"Category\", MAX(\"ProcSubCategory\") AS \"SubCategory\", MIN(\"ProcID\") AS \"FirstID\" "
    "FROM \"Procedure Code Library\" GROUP BY \"ProcCode\", \"ProcProductCode\" "
    "HAVING MAX(\"ProcDescription\") IS NOT NULL OR MAX(\"ProcCategory\") IS NOT NULL OR "
    "MAX(\"ProcSubCategory\") IS NOT NULL) AS g "
    "INNER JOIN \"Procedure Code Library\" AS f ON f.\"ProcID\" = g.\"FirstID\"";

// Pairs each payment with its service line; lines without a payment do not appear, nor do payments
// of 0. The adjustment code is joined from the left, so a payment whose code is not in the library
// stays with an empty description.
const std::string kAllPaymentsSql =
    "SELECT \"Billing Item Table\".\"BillingItemID\", \"Billing Item Table\".\"ClaimID\", \"Billing Item Table\".\"PatientID\", "
    "\"Billing Item Table\".\"FromDate\", \"Billing Item Table\".\"CPT\", \"Billing Item Table\".\"fDays\", "
    "\"Billing Item Table\".\"Charges\", \"Billing Item Payments Table\".\"PaymentDate\", "
    "\"Billing Item Payments Table\".\"PaymentRef1\" AS \"PaymentRef\", \"Billing Item Payments Table\".\"PaymentRef2\", "
    "\"Billing Item Payments Table\".\"PaymentAmount\", \"Billing Item Payments Table\".\"PaymentClass\" AS \"PaymentType\", "
    "\"Billing Item Payments Table\".\"PaymentCode1\", \"Billing Item Payments Table\".\"PaymentNote\", "
    "\"Adjustment Codes\".\"LibDescription\" AS \"Code1Description\" "
    "FROM \"Billing Item Table\" INNER JOIN (\"Billing Item Payments Table\" LEFT JOIN \"Adjustment Codes\" ON "
    "\"Billing Item Payments Table\".\"PaymentCode1\" = \"Adjustment Codes\".\"LibCode\") ON "
    "\"Billing Item Table\".\"BillingItemID\" = \"Billing Item Payments Table\".\"BillingItemFID\" "
    "WHERE \"Billing Item Payments Table\".\"PaymentAmount\" <> 0";

// Sums per service line and payment class, with code and references from the payment of the
// highest PaymentID. The date is the latest of the group and may belong to another payment: with
// number 5 of 10 dated the 3rd and number 8 of 20 dated the 1st, the sum is 30, the date the 3rd
// and the references those of number 8.
const std::string kTotalPaymentsSql =
    "SELECT g.\"BillingItemFID\", g.\"PaymentClass\", g.\"SumOfPaymentAmount\", g.\"MaxOfPaymentDate\", "
    "l.\"PaymentCode1\" AS \"LastOfPaymentCode1\", l.\"PaymentRef1\" AS \"LastOfPaymentRef1\", "
    "l.\"PaymentRef2\" AS \"LastOfPaymentRef2\" "
    "FROM (SELECT \"BillingItemFID\", \"PaymentClass\", SUM(\"PaymentAmount\") AS \"SumOfPaymentAmount\", "
    "MAX(\"PaymentDate\") AS \"MaxOfPaymentDate\", MAX(\"PaymentID\") AS \"LastID\" FROM \"Billing Item Payments Table\" "
    "GROUP BY \"BillingItemFID\", \"PaymentClass\") AS g "
    "INNER JOIN \"Billing Item Payments Table\" AS l ON l.\"PaymentID\" = g.\"LastID\"";

// Unlike All Payments this keeps payments of 0, as long as one of the two references is filled, so
// an entry that only records a reference can be found.
const std::string kAllReferencesSql =
    "SELECT \"Billing Item Table\".\"BillingItemID\", \"Billing Item Table\".\"ClaimID\", \"Billing Item Table\".\"PatientID\", "
    "\"Billing Item Table\".\"FromDate\", \"Billing Item Table\".\"CPT\", \"Billing Item Table\".\"fDays\", "
    "\"Billing Item Table\".\"Charges\", \"Billing Item Payments Table\".\"PaymentDate\", "
    "\"Billing Item Payments Table\".\"PaymentRef1\" AS \"PaymentRef\", \"Billing Item Payments Table\".\"PaymentRef2\", "
    "\"Billing Item Payments Table\".\"PaymentAmount\", \"Billing Item Payments Table\".\"PaymentClass\" AS \"PaymentType\" "
    "FROM \"Billing Item Table\" INNER JOIN \"Billing Item Payments Table\" ON \"Billing Item Table\".\"BillingItemID\" = "
    "\"Billing Item Payments Table\".\"BillingItemFID\" WHERE \"Billing Item Payments Table\".\"PaymentRef1\" IS NOT NULL "
    "OR \"Billing Item Payments Table\".\"PaymentRef2\" IS NOT NULL";

// Grouping makes each code unique even when the library lists it more than once. The payment
// queries join on LibCode, and a repeated code would repeat the payment and its amount there.
const std::string kAdjustmentCodesSql =
    "SELECT \"Code Libraries\".\"LibCode\", MAX(\"Code Libraries\".\"LibDescription\") AS \"LibDescription\" "
    "FROM \"Code Libraries\" WHERE \"Code Libraries\".\"LibField\" = 'Adjustment Codes' GROUP BY \"Code Libraries\".\"LibCode\"";

// Puts payments and charges into one list with opposite signs, so that the amounts of a claim add
// up: a charge of 100 and a payment of 30 give the rows 100 and -30, together 70. The halves are
// matched by position, so a column added to one must be added at the same place in the other.
// UNION ALL matters as well: two equal payments are two rows, and a plain UNION would lose one.
const std::string kStatementQuerySql =
    "SELECT \"Billing Item Payments Table\".\"BillingItemFID\" AS \"BillingItemID\", "
    "\"Billing Item Payments Table\".\"ClaimFID\" AS \"ClaimID\", \"Billing Item Payments Table\".\"PatientFID\" AS "
    "\"PatientID\", COALESCE(\"Billing Item Payments Table\".\"PaymentDate\", \"Billing Item Table\".\"FromDate\") AS "
    "\"ItemDate\", \"Billing Item Payments Table\".\"PaymentCode1\" AS \"Code\", \"Billing Item Payments Table\".\"PaymentRef1\" "
    "AS \"Ref1\", \"Billing Item Payments Table\".\"PaymentRef2\" AS \"Ref2\", "
    "\"Billing Item Payments Table\".\"PaymentAmount\" * -1 AS \"Amount\", \"Payment Categories Table\".\"PaymentCategory\" AS "
    "\"Category\", \"Billing Item Payments Table\".\"PaymentClass\" AS \"SubCategory\", "
    "COALESCE(\"Adjustment Codes\".\"LibDescription\", \"Billing Item Payments Table\".\"PaymentClass\") AS \"Description\", "
    "\"Billing Item Payments Table\".\"PaymentNote\" AS \"PaymentNote\" "
    "FROM \"Billing Item Table\" INNER JOIN ((\"Billing Item Payments Table\" LEFT JOIN \"Payment Categories Table\" ON "
    "\"Billing Item Payments Table\".\"PaymentClass\" = \"Payment Categories Table\".\"PaymentClass\") LEFT JOIN "
    "\"Adjustment Codes\" ON \"Billing Item Payments Table\".\"PaymentCode1\" = \"Adjustment Codes\".\"LibCode\") ON "
    "\"Billing Item Table\".\"BillingItemID\" = \"Billing Item Payments Table\".\"BillingItemFID\" "
    "UNION ALL "
    "SELECT \"Billing Item Table\".\"BillingItemID\", \"Billing Item Table\".\"ClaimID\", \"Billing Item Table\".\"PatientID\", "
    "\"Billing Item Table\".\"FromDate\" AS \"ItemDate\", \"Billing Item Table\".\"CPT\" AS \"Code\", NULL AS \"Ref1\", "
    "NULL AS \"Ref2\", \"Billing Item Table\".\"Charges\" AS \"Amount\", 'Charge' AS \"Category\", 'Charge' AS "
    "\"SubCategory\", \"Procedure Code Descriptions\".\"CodeDescription\" AS \"Description\", '' AS \"PaymentNote\" "
    "FROM \"Billing Item Table\" LEFT JOIN \"Procedure Code Descriptions\" ON \"Billing Item Table\".\"ProductCode\" = "
    "\"Procedure Code Descriptions\".\"ProcProductCode\" AND \"Billing Item Table\".\"CPT\" = "
    "\"Procedure Code Descriptions\".\"ProcedureCode\"";

// Takes its columns from "Statement Query", so a column added there belongs to this list too. The
// claim table only filters here: its claims must be unpaid and not archived.
const std::string kUnpaidServiceLineDataSql =
    "SELECT \"Statement Query\".* FROM \"Claim Form Table\" INNER JOIN \"Statement Query\" ON "
    "\"Claim Form Table\".\"ClaimID\" = \"Statement Query\".\"ClaimID\" WHERE \"Claim Form Table\".\"Paid\" = 'Not Paid' "
    "AND \"Claim Form Table\".\"bArchived\" = 0";

// Lists who uses each library provider and in which role, one SELECT per role. UNION drops equal
// rows, so a patient with ten claims by one rendering provider appears once for that role. The
// halves share the same select list, which keeps their columns in step.
std::string physicianLibraryUsageSql() {
    const std::string select =
        "SELECT \"Patient Table\".\"ContractID\", \"Physician Library Table\".\"PhyRecID\", "
        "\"Physician Library Table\".\"PhyName\", \"Patient Table\".\"PatientID\", \"Patient Table\".\"Active\", "
        "\"Patient Table\".\"FacilityName\", \"Contract Table\".\"CompanyName\", \"Patient Table\".\"PatientLastName\", "
        "\"Patient Table\".\"PatientFirstName\", \"Patient Table\".\"PatientBirthDate\", \"Patient Table\".\"InsuredIDNo\", ";
    const std::string patientWithGroup =
        "(\"Patient Table\" LEFT JOIN \"Contract Table\" ON \"Patient Table\".\"ContractID\" = "
        "\"Contract Table\".\"ContractID\")";
    // The right join keeps claims whose patient is not found, with the patient's columns empty, so
    // a provider used only by such a claim still counts as used.
    const std::string claimsWithPatient =
        "((\"Patient Table\" RIGHT JOIN \"Claim Form Table\" ON \"Patient Table\".\"PatientID\" = "
        "\"Claim Form Table\".\"PatientID\") LEFT JOIN \"Contract Table\" ON \"Patient Table\".\"ContractID\" = "
        "\"Contract Table\".\"ContractID\")";
    // For roles stored with the patient. The type is a fixed word from the call and not the
    // library row's PhyType, because one provider can serve in several roles.
    const auto patientProvider = [&](const char* type, const char* column) {
        return select + "'" + type + "' AS \"PhyType\" FROM \"Physician Library Table\" INNER JOIN " + patientWithGroup +
               " ON \"Physician Library Table\".\"PhyRecID\" = \"Patient Table\"." + quoteIdentifier(column);
    };
    // For roles stored with the claim; it differs from the one above in the tables it joins and in
    // the table the column is looked up in.
    const auto claimProvider = [&](const char* type, const char* column) {
        return select + "'" + type + "' AS \"PhyType\" FROM \"Physician Library Table\" INNER JOIN " + claimsWithPatient +
               " ON \"Physician Library Table\".\"PhyRecID\" = \"Claim Form Table\"." + quoteIdentifier(column);
    };
    // Rendering appears twice, here from the claims and at the end from the patients. Both carry
    // the same word, so a provider who is in both for one patient yields a single row. The claim's
    // facility has a word of its own, "Claim Facility", and is listed beside the patient's.
    return select + "'Rendering' AS \"PhyType\" FROM " + patientWithGroup +
           " RIGHT JOIN (\"Physician Library Table\" INNER JOIN \"Claim Form Table\" ON "
           "\"Physician Library Table\".\"PhyRecID\" = \"Claim Form Table\".\"RenderingPhyFID\") ON "
           "\"Patient Table\".\"PatientID\" = \"Claim Form Table\".\"PatientID\"" +
           " UNION " + claimProvider("Ordering", "OrderingPhyFID") +
           " UNION " + claimProvider("Supervising", "SupervisingPhyFID") +
           " UNION " + patientProvider("Referring", "ReferringProviderFID") +
           " UNION " + patientProvider("Facility", "FacilityFID") +
           " UNION " + select + "'Claim Facility' AS \"PhyType\" FROM (" + patientWithGroup +
           " RIGHT JOIN \"Claim Form Table\" ON \"Patient Table\".\"PatientID\" = \"Claim Form Table\".\"PatientID\") "
           "INNER JOIN \"Physician Library Table\" ON \"Claim Form Table\".\"FacilityClaimFID\" = "
           "\"Physician Library Table\".\"PhyRecID\"" +
           " UNION " + patientProvider("Billing", "BillingProviderFID") +
           " UNION " + patientProvider("Rendering", "RenderingProviderFID");
}

// Each patient once per payer column that names a payer: the primary and the secondary use of
// every payer, with the patient's group, for the payer library's usage report.
std::string payerUsageSql() {
    // Builds one half for a payer column, with the insured's number that belongs to it. The test
    // against 0 also drops Null, so patients without a payer in that column are left out. The
    // patient group is joined from the left, and a patient whose group is missing stays in the
    // list.
    const auto use = [](const char* role, const char* column, const char* insuredId) {
        return "SELECT \"Patient Table\"." + quoteIdentifier(column) + " AS \"PayerKey\", '" + role +
               "' AS \"PayerUse\", \"Patient Table\".\"PatientID\", \"Patient Table\".\"Active\", "
               "\"Patient Table\".\"ContractID\", \"Contract Table\".\"CompanyName\", "
               "\"Patient Table\".\"PatientLastName\", \"Patient Table\".\"PatientFirstName\", "
               "\"Patient Table\".\"PatientBirthDate\", \"Patient Table\"." + quoteIdentifier(insuredId) +
               " AS \"InsuredIDNo\" FROM \"Patient Table\" LEFT JOIN \"Contract Table\" ON "
               "\"Patient Table\".\"ContractID\" = \"Contract Table\".\"ContractID\" WHERE \"Patient Table\"." +
               quoteIdentifier(column) + " <> 0";
    };
    // A patient with primary payer 4 and secondary payer 9 gives two rows. The word in PayerUse
    // differs between the halves, so no row can appear in both and UNION ALL saves the comparison.
    return use("Primary", "PrimaryPayerFKey", "InsuredIDNo") + " UNION ALL " +
           use("Secondary", "SecondaryPayerFKey", "OtherInsuredIDNo");
}

// Every value but the first service date is the claim's own, the same on each of its lines,
// so the lowest of the group is the first.
// One row per claim of an active patient. The first service date is looked up per claim
// instead of grouping every claim's joined lines: on a large practice that grouping was most of
// the list's time.
const std::string kQbTransferSql =
    "SELECT " + std::string(kPatientFullName) + " AS \"Name\", (SELECT MIN(\"Billing Item Table\".\"FromDate\") "
    "FROM \"Billing Item Table\" WHERE \"Billing Item Table\".\"ClaimID\" = \"Claim Form Table\".\"ClaimID\") AS "
    "\"1st Claim Date\", \"Claim Form Table\".\"dtmExported\" AS \"EDI Export Dt\", "
    "\"Claim Form Table\".\"dtmPrinted\" AS \"Printed Dt\", \"Claim Form Table\".\"ClaimStatus\" AS "
    "\"Claim Status\", \"Claim Form Table\".\"BalanceDue\" AS \"Balance Due\", \"Claim Form Table\".\"Paid\" AS "
    "\"Paid\", \"Patient Table\".\"QBClass\" AS \"Class\", \"Patient Table\".\"QBSalesRep\" AS \"Sales Rep\", "
    "\"Claim Form Table\".\"ClaimQBInvoiceNumber\" AS \"QB Inv #\", \"Claim Form Table\".\"ClaimQBTransferred\" AS "
    "\"QB Export Dt\", \"Patient Table\".\"PatientQBListID\" AS \"PatientQBListID\", "
    "\"Patient Table\".\"PatientID\" AS \"PatientID\", \"Payer Table\".\"PayerQBListID\" AS \"PayerQBListID\", "
    "\"Payer Table\".\"PayerKey\" AS \"PayerID\", \"Physician Library Table\".\"PhyName\" AS \"Facility\", "
    "\"Patient Table\".\"ProviderCode\" AS \"PIN#\", \"Claim Form Table\".\"ContractID\", \"Claim Form Table\".\"ClaimID\" "
    "FROM \"Claim Form Table\" LEFT JOIN \"Patient Table\" ON \"Claim Form Table\".\"PatientID\" = "
    "\"Patient Table\".\"PatientID\" LEFT JOIN \"Payer Table\" ON \"Patient Table\".\"PrimaryPayerFKey\" = "
    "\"Payer Table\".\"PayerKey\" LEFT JOIN \"Physician Library Table\" ON \"Claim Form Table\".\"FacilityClaimFID\" = "
    "\"Physician Library Table\".\"PhyRecID\" WHERE \"Patient Table\".\"Active\" <> 0";

// The payment half of the QB transfer. The sign is turned, so a payment of 30 counts as -30
// against the charges, and a negative payment comes out positive. The date falls back to that of
// the service line when the payment has none. PaymentID is carried along so that a row can be
// traced to its payment.
const std::string kQbPaymentTransactionsSql =
    "SELECT \"Billing Item Payments Table\".\"PaymentID\" AS \"PaymentID\", \"Billing Item Payments Table\".\"BillingItemFID\" "
    "AS \"BillingItemID\", \"Billing Item Payments Table\".\"ClaimFID\" AS \"ClaimID\", "
    "\"Billing Item Payments Table\".\"PatientFID\" AS \"PatientID\", COALESCE(\"Billing Item Payments Table\".\"PaymentDate\", "
    "\"Billing Item Table\".\"FromDate\") AS \"ItemDate\", \"Billing Item Payments Table\".\"PaymentRef1\" AS \"Code\", "
    "\"Billing Item Payments Table\".\"PaymentAmount\" * -1 AS \"Amount\", 'Payment' AS \"Category\", "
    "\"Billing Item Payments Table\".\"PaymentClass\" AS \"SubCategory\", \"Billing Item Payments Table\".\"PaymentClass\" AS "
    "\"Description\", \"Billing Item Payments Table\".\"PaymentQBTransDate\" AS \"QB Export Dt\" "
    "FROM \"Billing Item Table\" INNER JOIN \"Billing Item Payments Table\" ON \"Billing Item Table\".\"BillingItemID\" = "
    "\"Billing Item Payments Table\".\"BillingItemFID\" WHERE \"Billing Item Payments Table\".\"PaymentAmount\" * -1 <> 0";

// One row per claim with its total charge. The two empty texts at the end hold the places of the
// line and payment numbers, which a charge does not have: the query that joins charges and
// payments matches columns by position, so these lists must keep the same length and order.
const std::string kQbTransferChargeTransactionsSql =
    "SELECT " + std::string(kPatientFullName) + " AS \"Name\", \"Claim Form Table\".\"ClaimID\" AS \"Claim ID\", "
    "\"Claim Form Table\".\"dtmFirstClaimDate\" AS \"Trans Date\", \"Claim Form Table\".\"TotalCharge\" AS \"Amount\", "
    "'Claim Charges' AS \"Trans Type\", \"Claim Form Table\".\"ClaimStatus\" AS \"Claim Status\", "
    "\"Claim Form Table\".\"ClaimQBTransferred\" AS \"QB Export Dt\", \"Claim Form Table\".\"ClaimQBInvoiceNumber\" AS "
    "\"QB Inv #\", \"Claim Form Table\".\"dtmExported\" AS \"EDI Export Dt\", \"Claim Form Table\".\"dtmPrinted\" AS "
    "\"Printed Dt\", \"Patient Table\".\"QBClass\" AS \"Class\", \"Patient Table\".\"QBSalesRep\" AS \"Sales Rep\", "
    "\"Patient Table\".\"PatientQBListID\" AS \"PatientQBListID\", \"Patient Table\".\"PatientID\" AS \"PatientID\", "
    "\"Payer Table\".\"PayerQBListID\" AS \"PayerQBListID\", \"Payer Table\".\"PayerKey\" AS \"PayerID\", "
    "\"Physician Library Table\".\"PhyName\" AS \"Facility\", \"Patient Table\".\"ProviderCode\" AS \"PIN#\", "
    "\"Claim Form Table\".\"Paid\", \"Claim Form Table\".\"ContractID\", '' AS \"BillingItemTableID\", '' AS "
    "\"PaymentTableID\" FROM \"Claim Form Table\" LEFT JOIN \"Patient Table\" ON \"Claim Form Table\".\"PatientID\" = "
    "\"Patient Table\".\"PatientID\" LEFT JOIN \"Payer Table\" ON \"Patient Table\".\"PrimaryPayerFKey\" = "
    "\"Payer Table\".\"PayerKey\" LEFT JOIN \"Physician Library Table\" ON \"Claim Form Table\".\"FacilityClaimFID\" = "
    "\"Physician Library Table\".\"PhyRecID\" WHERE \"Claim Form Table\".\"TotalCharge\" <> 0 AND "
    "\"Patient Table\".\"Active\" <> 0";

// The same columns in the same order as the charge query, filled from the payments. The invoice
// number is the service line's own, or the claim's when the line has none. The condition on the
// patient also removes payments whose claim or patient is not found, since their Active is Null.
const std::string kQbTransferPaymentTransactionsSql =
    "SELECT " + std::string(kPatientFullName) + " AS \"Name\", \"QB Payment Transactions\".\"ClaimID\" AS \"Claim ID\", "
    "\"QB Payment Transactions\".\"ItemDate\" AS \"Trans Date\", \"QB Payment Transactions\".\"Amount\" AS \"Amount\", "
    "\"QB Payment Transactions\".\"SubCategory\" AS \"Trans Type\", \"Claim Form Table\".\"ClaimStatus\" AS "
    "\"Claim Status\", \"QB Payment Transactions\".\"QB Export Dt\" AS \"QB Export Dt\", "
    "COALESCE(\"Billing Item Table\".\"ServiceQBInvoiceNumber\", \"Claim Form Table\".\"ClaimQBInvoiceNumber\") AS "
    "\"QB Inv #\", \"Claim Form Table\".\"dtmExported\" AS \"EDI Export Dt\", \"Claim Form Table\".\"dtmPrinted\" AS "
    "\"Printed Dt\", \"Patient Table\".\"QBClass\" AS \"Class\", \"Patient Table\".\"QBSalesRep\" AS \"Sales Rep\", "
    "\"Patient Table\".\"PatientQBListID\" AS \"PatientQBListID\", \"Patient Table\".\"PatientID\" AS \"PatientID\", "
    "\"Payer Table\".\"PayerQBListID\" AS \"PayerQBListID\", \"Payer Table\".\"PayerKey\" AS \"PayerID\", "
    "\"Physician Library Table\".\"PhyName\" AS \"Facility\", \"Patient Table\".\"ProviderCode\" AS \"PIN#\", "
    "\"Claim Form Table\".\"Paid\", \"Claim Form Table\".\"ContractID\", \"Billing Item Table\".\"BillingItemID\" AS "
    "\"BillingItemTableID\", \"QB Payment Transactions\".\"PaymentID\" AS \"PaymentTableID\" "
    // Every payment with its line, claim, patient, payer and facility: the joins run from the
    // payments outwards, so that each step is a key look-up on a large practice.
    "FROM \"QB Payment Transactions\" LEFT JOIN \"Billing Item Table\" ON "
    "\"QB Payment Transactions\".\"BillingItemID\" = \"Billing Item Table\".\"BillingItemID\" LEFT JOIN "
    "\"Claim Form Table\" ON \"Claim Form Table\".\"ClaimID\" = \"Billing Item Table\".\"ClaimID\" LEFT JOIN "
    "\"Patient Table\" ON \"Claim Form Table\".\"PatientID\" = \"Patient Table\".\"PatientID\" LEFT JOIN \"Payer Table\" ON "
    "\"Patient Table\".\"PrimaryPayerFKey\" = \"Payer Table\".\"PayerKey\" LEFT JOIN \"Physician Library Table\" ON "
    "\"Claim Form Table\".\"FacilityClaimFID\" = \"Physician Library Table\".\"PhyRecID\" "
    "WHERE \"QB Payment Transactions\".\"Amount\" <> 0 AND \"Patient Table\".\"Active\" <> 0";

// SELECT * depends on both queries having equal columns. UNION removes equal rows, but a payment
// carries its PaymentID and a charge its ClaimID and trans type, so two different transactions are
// not merged.
const std::string kQbTransferAllTransactionsSql =
    "SELECT * FROM \"QB Transfer Charge Transactions\" UNION SELECT * FROM \"QB Transfer Payment Transactions\"";

// A day number of a "YYYY-MM-DD[ HH:MM:SS]" text in integer arithmetic only, so that the
// difference of two is the number of days between them on any engine.
std::string dayNumber(const std::string& date) {
    // The date is cut by position, so it must begin with four digits for the year and two each for
    // month and day; a time behind it is ignored. The casts to INTEGER also make the divisions
    // below drop their remainders, which the formula needs.
    const std::string year = "CAST(SUBSTR(" + date + ", 1, 4) AS INTEGER)";
    const std::string month = "CAST(SUBSTR(" + date + ", 6, 2) AS INTEGER)";
    const std::string day = "CAST(SUBSTR(" + date + ", 9, 2) AS INTEGER)";
    // Counts January and February to the year before, so the year starts in March and the leap day
    // is its last day. February then has m = 2 + 12 - 3 = 11 and March has m = 0.
    const std::string early = "(CASE WHEN " + month + " <= 2 THEN 1 ELSE 0 END)";
    const std::string y = "(" + year + " + 4800 - " + early + ")";
    const std::string m = "(" + month + " + 12 * " + early + " - 3)";
    // (153 * m + 2) / 5 is the number of days before month m of the shifted year. In a leap year,
    // 29 February adds 29 + 337 = 366. The next day has m = 0 and a y one higher, which adds 1 +
    // 365 + 1 = 367, one more, as it should be. The constant only moves the zero point and cancels
    // out in a difference.
    return "(" + day + " + (153 * " + m + " + 2) / 5 + 365 * " + y + " + " + y + " / 4 - " + y + " / 100 + " + y +
           " / 400 - 32045)";
}

// The open amount of the unpaid claims per patient, by the age of the claim since it was
// billed (else printed, else exported): up to 30 days, 31 to 60, 61 to 90 and over 90.
std::string agingAmountsSql() {
    // Stands in the query twice, as the day to measure to and as the last choice for the date to
    // measure from. A claim that was neither billed, printed nor exported therefore has the age 0.
    const std::string today = qv::SchemaEditor::localTodaySql();
    // The ages are whole days, so the limits leave no gap: 30 counts as current, 31 falls in the
    // next column, and a date in the future is negative and current too. A column without a
    // matching claim is Null and not 0, as the CASE has no ELSE. Each claim counts with its charge
    // less what was paid.
    return "SELECT a.\"PatientID\", "
           "SUM(CASE WHEN a.\"Age\" <= 30 THEN a.\"Outstanding\" END) AS \"Current\", "
           "SUM(CASE WHEN a.\"Age\" > 30 AND a.\"Age\" <= 60 THEN a.\"Outstanding\" END) AS \"31To60Days\", "
           "SUM(CASE WHEN a.\"Age\" > 60 AND a.\"Age\" <= 90 THEN a.\"Outstanding\" END) AS \"61To90Days\", "
           "SUM(CASE WHEN a.\"Age\" > 90 THEN a.\"Outstanding\" END) AS \"Over90Days\" "
           "FROM (SELECT c.\"PatientID\", c.\"Outstanding\", " + dayNumber(today) + " - " + dayNumber("c.\"AgeFrom\"") +
           " AS \"Age\" FROM (SELECT \"PatientID\", \"TotalCharge\" - \"AmountPaid\" AS \"Outstanding\", "
           "COALESCE(\"dtmBillDate\", \"dtmPrinted\", \"dtmExported\", " + today + ") AS \"AgeFrom\" "
           "FROM \"Claim Form Table\" WHERE \"Paid\" = 'Not Paid') AS c) AS a GROUP BY a.\"PatientID\"";
}

// One half of the authorization units: the lines of claims whose (primary or secondary)
// authorization number names an authorization of the patient, inside its dates, with a
// matching code. The units allowed are those of the group's first authorization row.
std::string authorizationUnitsHalf(const char* authorizationColumn) {
    // The column name is the only thing in which the two halves differ, and it comes back three
    // times: in the output, in the condition and in the grouping. All three have to be the same
    // column.
    const std::string authorization = "\"Claim Form Table\"." + quoteIdentifier(authorizationColumn);
    // The conditions in WHERE remove what the left joins leave unmatched, so an authorization
    // without used units does not come out here. An authorization for the code "A*" with lines of
    // 2 units "A10" and 3 units "A20" gives 5 units used in one row, because the grouping is by
    // the authorization's pattern and not by the line's code.
    return "SELECT g.\"PatientID\", g.\"InsuredID\", g.\"AuthNumber\", g.\"ProcCode\", g.\"ProductCode\", g.\"UnitsUsed\", "
           "f.\"278_HI01_6_Quantity\" AS \"UnitsAllowed\", g.\"MinFromDate\", g.\"MaxFromDate\" FROM ("
           "SELECT \"Patient Table\".\"PatientID\" AS \"PatientID\", \"Patient Table\".\"InsuredIDNo\" AS \"InsuredID\", " +
           authorization + " AS \"AuthNumber\", \"278_2000F_ServiceLevel\".\"278_HI01_2_ProcedureCode\" AS \"ProcCode\", "
           "\"278_2000F_ServiceLevel\".\"278ProductCode\" AS \"ProductCode\", SUM(\"Billing Item Table\".\"fDays\") AS "
           "\"UnitsUsed\", MIN(\"278_2000F_ServiceLevel\".\"278_2000F_ID\") AS \"FirstAuthorization\", "
           "MIN(\"Billing Item Table\".\"FromDate\") AS \"MinFromDate\", MAX(\"Billing Item Table\".\"FromDate\") AS "
           "\"MaxFromDate\" FROM \"Patient Table\" LEFT JOIN (\"Claim Form Table\" LEFT JOIN (\"Billing Item Table\" "
           "LEFT JOIN \"278_2000F_ServiceLevel\" ON \"Billing Item Table\".\"PatientID\" = "
           "\"278_2000F_ServiceLevel\".\"PatientFID\") ON \"Claim Form Table\".\"ClaimID\" = \"Billing Item Table\".\"ClaimID\") "
           "ON \"Patient Table\".\"PatientID\" = \"Claim Form Table\".\"PatientID\" WHERE " +
           authorization + " = \"278_2000F_ServiceLevel\".\"278_HCR02_CertificationNumber\" AND "
           "\"Billing Item Table\".\"FromDate\" BETWEEN \"278_2000F_ServiceLevel\".\"278_DTP03_DateStart\" AND "
           "\"278_2000F_ServiceLevel\".\"278_DTP03_DateEnd\" AND \"Billing Item Table\".\"CPT\" LIKE " +
           likePattern("\"278_2000F_ServiceLevel\".\"278_HI01_2_ProcedureCode\"") +
           " AND \"Billing Item Table\".\"ProductCode\" LIKE " + likePattern("\"278_2000F_ServiceLevel\".\"278ProductCode\"") +
           " GROUP BY \"Patient Table\".\"PatientID\", \"Patient Table\".\"InsuredIDNo\", " + authorization +
           ", \"278_2000F_ServiceLevel\".\"278_HI01_2_ProcedureCode\", \"278_2000F_ServiceLevel\".\"278ProductCode\") AS g "
           "INNER JOIN \"278_2000F_ServiceLevel\" AS f ON f.\"278_2000F_ID\" = g.\"FirstAuthorization\"";
}

// The halves read the claim's primary and secondary authorization number. UNION drops a row that
// comes out of both in the same form. "Authorization List" reads the result by its saved name, so
// its column names must stay.
std::string authorizationUnitsSql() {
    return authorizationUnitsHalf("PriorAuthorizationNo") + " UNION " +
           authorizationUnitsHalf("SecondaryPriorAuthorizationNo");
}

std::string authorizationListSql() {
    // Starts from the authorizations and joins the used units from the left, so one that has not
    // been used yet is listed with empty units. Quantity and unit are joined into one text, such
    // as "2 UN"; numberText and COALESCE keep a missing part from emptying the whole text.
    return "SELECT \"278_2000F_ServiceLevel\".\"278_2000C_NM109_SubscriberIdentificationCode\" AS \"Insured ID\", "
           "\"278_2000F_ServiceLevel\".\"278_HCR02_CertificationNumber\" AS \"Prior Auth\", "
           "\"Authorization Units\".\"UnitsUsed\" AS \"Units Used\", \"278_2000F_ServiceLevel\".\"278_HI01_6_Quantity\" AS "
           "\"Units Allowed\", \"278_2000F_ServiceLevel\".\"278_DTP03_DateStart\" AS \"Auth Start Date\", "
           "\"278_2000F_ServiceLevel\".\"278_DTP03_DateEnd\" AS \"Auth End Date\", "
           "\"278_2000F_ServiceLevel\".\"278_HI01_2_ProcedureCode\" AS \"Procedure Code\", "
           "\"Procedure Code Descriptions\".\"CodeDescription\" AS \"Description\", "
           "\"278_2000F_ServiceLevel\".\"278_UM04_1_FacilityCodeValue\" AS \"POS\", " +
           numberText("\"278_2000F_ServiceLevel\".\"278_HSD02_Quantity\"") +
           " || ' ' || COALESCE(\"278_2000F_ServiceLevel\".\"278_HSD01_QuantityQualifier\", '') AS \"Billing Units\", " +
           numberText("\"278_2000F_ServiceLevel\".\"278_HSD04_SampleSelectionModulus\"") +
           " || ' ' || COALESCE(\"278_2000F_ServiceLevel\".\"278_HSD03_UnitOfBasisForMeasurementCode\", '') AS \"Per\", "
           "\"278_2000F_ServiceLevel\".\"PatientFID\", \"278_2000F_ServiceLevel\".\"278ProductCode\" AS \"Product Code\", "
           "\"278_2000F_ServiceLevel\".\"278_2000F_ID\" "
           "FROM (\"278_2000F_ServiceLevel\" LEFT JOIN \"Procedure Code Descriptions\" ON "
           "\"278_2000F_ServiceLevel\".\"278ProductCode\" = \"Procedure Code Descriptions\".\"ProcProductCode\" AND "
           "\"278_2000F_ServiceLevel\".\"278_HI01_2_ProcedureCode\" = \"Procedure Code Descriptions\".\"ProcedureCode\") "
           "LEFT JOIN \"Authorization Units\" ON \"278_2000F_ServiceLevel\".\"278ProductCode\" = "
           "\"Authorization Units\".\"ProductCode\" AND \"278_2000F_ServiceLevel\".\"278_HI01_2_ProcedureCode\" = "
           "\"Authorization Units\".\"ProcCode\" AND \"278_2000F_ServiceLevel\".\"278_HCR02_CertificationNumber\" = "
           "\"Authorization Units\".\"AuthNumber\" AND \"278_2000F_ServiceLevel\".\"PatientFID\" = "
           "\"Authorization Units\".\"PatientID\"";
}

// Leaves out identifiers with payer 0, which hold for all payers, and so lists only numbers given
// for one particular payer. "CMN Description Query" takes its BillingPIN from here.
const std::string kPhysicianPayerIdsSql =
    "SELECT \"Physician ID Table\".\"PhyRecFID\", \"Physician ID Table\".\"PhyIDPayerFID\", "
    "\"Physician ID Table\".\"PhyIDNumber\" FROM \"Physician ID Table\" WHERE \"Physician ID Table\".\"PhyIDPayerFID\" <> 0";

// The lowest PhyIDRecID decides when a provider has several identifiers of the type '1G'. One row
// per provider keeps the join in "CMN Description Query" from repeating a service line.
const std::string kPhysicianUpinsSql =
    "SELECT g.\"PhyRecFID\", f.\"PhyIDNumber\" AS \"PhyUPINNumber\" FROM (SELECT \"PhyRecFID\", MIN(\"PhyIDRecID\") AS "
    "\"FirstID\" FROM \"Physician ID Table\" WHERE \"PhyIDCodeType\" = '1G' GROUP BY \"PhyRecFID\") AS g "
    "INNER JOIN \"Physician ID Table\" AS f ON f.\"PhyIDRecID\" = g.\"FirstID\"";

// Follows the service line to its patient, whose referring provider gives the UPIN and whose
// primary payer with the billing provider gives the PIN. Both are joined from the left, so a line
// without either number stays in the result with Null.
const std::string kCmnDescriptionSql =
    "SELECT \"Billing Item Table\".*, \"Procedure Code Descriptions\".*, \"Physician UPINs\".\"PhyUPINNumber\" AS "
    "\"ReferringUPIN\", \"Physician Payer IDs\".\"PhyIDNumber\" AS \"BillingPIN\" "
    "FROM ((\"Billing Item Table\" LEFT JOIN \"Procedure Code Descriptions\" ON \"Billing Item Table\".\"CPT\" = "
    "\"Procedure Code Descriptions\".\"ProcedureCode\" AND \"Billing Item Table\".\"ProductCode\" = "
    "\"Procedure Code Descriptions\".\"ProcProductCode\") LEFT JOIN \"Patient Table\" ON "
    "\"Billing Item Table\".\"PatientID\" = \"Patient Table\".\"PatientID\") LEFT JOIN \"Physician UPINs\" ON "
    "\"Patient Table\".\"ReferringProviderFID\" = \"Physician UPINs\".\"PhyRecFID\" LEFT JOIN \"Physician Payer IDs\" ON "
    "\"Patient Table\".\"PrimaryPayerFKey\" = \"Physician Payer IDs\".\"PhyIDPayerFID\" AND "
    "\"Patient Table\".\"BillingProviderFID\" = \"Physician Payer IDs\".\"PhyRecFID\"";

// A line is listed when no authorization of the patient carries the claim's number, or when the
// line's date lies outside the authorization's dates. A claim without a number matches nothing, so
// the joined number is Null and the claim is listed. The limits themselves count as inside.
const std::string kServicesNotAuthorizedSql =
    "SELECT DISTINCT \"Claim Form Table\".\"ContractID\", \"Claim Form Table\".\"PatientID\", \"Claim Form Table\".\"ClaimID\", "
    "\"Billing Item Table\".\"BillingItemID\" FROM (\"Claim Form Table\" LEFT JOIN \"278_2000F_ServiceLevel\" ON "
    "\"Claim Form Table\".\"PriorAuthorizationNo\" = \"278_2000F_ServiceLevel\".\"278_HCR02_CertificationNumber\" AND "
    "\"Claim Form Table\".\"PatientID\" = \"278_2000F_ServiceLevel\".\"PatientFID\") LEFT JOIN \"Billing Item Table\" ON "
    "\"Claim Form Table\".\"ClaimID\" = \"Billing Item Table\".\"ClaimID\" "
    "WHERE \"278_2000F_ServiceLevel\".\"278_HCR02_CertificationNumber\" IS NULL OR "
    "\"Billing Item Table\".\"FromDate\" < \"278_2000F_ServiceLevel\".\"278_DTP03_DateStart\" OR "
    "\"Billing Item Table\".\"FromDate\" > \"278_2000F_ServiceLevel\".\"278_DTP03_DateEnd\"";

// "All Data" names its columns as the reports know them: a column whose name occurs more
// than once in the result (such as ClaimID of the claim and of the line) is called by its
// table and its name, "Claim Form Table.ClaimID"; the others keep their own name.
struct OutputColumn {
    // Empty for an aliased column, which is never called by its table.
    std::string source;       // table or query the column comes from
    std::string name;         // its own name, or the alias it is given
    std::string expression;
    // An aliased column keeps its plain name even when a table has a column of that name; it is
    // the table's column that then gets the longer name.
    bool aliased = false;
};

// The columns are collected first and the SQL is written afterwards, because whether a name needs
// its table in front can only be told once all the names are known. The order of the calls below
// is the order of the columns in the result.
std::string allDataSql(qv::Database& db, bool archivedToo) {
    std::vector<OutputColumn> output;
    const auto allOf = [&](const char* source) {
        // Takes the columns the table has at this moment and writes them into the query by name. A
        // column added to a table later appears in the query only after this step has saved it
        // again.
        for (const qv::ColumnInfo& info : db.columns(source))
            output.push_back({source, info.name, column(source, info.name), false});
    };
    const auto own = [&](const char* source, std::initializer_list<const char*> names) {
        for (const char* name : names) output.push_back({source, name, column(source, name), false});
    };
    const auto aliased = [&](const char* alias, std::string expression) {
        output.push_back({{}, alias, std::move(expression), true});
    };

    allOf(kClaimTable);
    allOf(kLineTable);
    own(kPatientTable, {"PatientID", "Diagnosis1", "Diagnosis2", "Diagnosis3", "Diagnosis4", "Active", "PatientRel",
                        "PatientMarriedStatus", "PatientAccountNo", "ContractID", "PatientLastName", "PatientFirstName",
                        "PatientMI", "PatientBirthDate", "PatientStreetAddress", "PatientCity", "PatientState",
                        "PatientZipCode", "PatientPhoneNo"});
    // The report's old names are filled from the library: "_1" is the patient's billing provider,
    // "_2" the claim's rendering provider, and the name without a number the claim's facility. The
    // aliases are set in the FROM clause below and must match it.
    aliased("PhysicianName", "\"Physician Library Table_1\".\"PhyName\"");
    aliased("PhysicianAddress1", "\"Physician Library Table_1\".\"PhyAddress1\"");
    // Puts the second address line together again as the reports expect it, now from the three
    // library columns; COALESCE keeps one empty part from making the whole line Null.
    aliased("PhysicianAddress2",
            "COALESCE(\"Physician Library Table_1\".\"PhyCity\", '') || ' ' || COALESCE(\"Physician Library Table_1\".\"PhyState\", "
            "'') || ' ' || COALESCE(\"Physician Library Table_1\".\"PhyZip\", '')");
    aliased("PhysicianPhoneNo", "\"Physician Library Table_1\".\"PhyTelephone\"");
    // Reads the columns of a saved query, so step 57 must have saved it before steps 58 and 59
    // build theirs.
    allOf("Procedure Code Descriptions");
    own(kPatientTable, {"PatientSex", "PhysicianSigOnFile", "InsuredName", "InsuredStreetAddress", "InsuredCity",
                        "InsuredState", "InsuredZipCode", "PatientNotes"});
    aliased("FacilityName", "\"Physician Library Table\".\"PhyName\"");
    aliased("FacilityFID", "\"Claim Form Table\".\"FacilityClaimFID\"");
    aliased("SigOfPhysician", "\"Physician Library Table_2\".\"PhyName\"");
    own(kPatientTable, {"CoPayAmount", "CoPayPercent"});

    // Ignores case, since SQL takes "ClaimID" and "claimid" for the same column. Aliased columns
    // are counted as well, so a table column with the name of an alias gives way to it.
    const auto occurrences = [&](const std::string& name) {
        return std::count_if(output.begin(), output.end(),
                             [&](const OutputColumn& other) { return equalsIgnoringCase(other.name, name); });
    };
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < output.size(); ++i) {
        const OutputColumn& item = output[i];
        if (i > 0) sql += ", ";
        // The item counts itself, so 1 means that the name is unique. ClaimID is found in both the
        // claim and the line table and therefore becomes "Claim Form Table.ClaimID" and "Billing
        // Item Table.ClaimID".
        const bool qualify = !item.aliased && occurrences(item.name) > 1;
        sql += item.expression + " AS " + quoteIdentifier(qualify ? item.source + "." + item.name : item.name);
    }
    // The condition on FromDate leaves out patients without claims, claims without lines, and
    // lines without a date, although the joins would keep them. It also gives the archive
    // condition below a WHERE to attach to.
    sql += " FROM (\"Patient Table\" LEFT JOIN \"Physician Library Table\" AS \"Physician Library Table_1\" ON "
           "\"Patient Table\".\"BillingProviderFID\" = \"Physician Library Table_1\".\"PhyRecID\") LEFT JOIN "
           "(((\"Claim Form Table\" LEFT JOIN \"Physician Library Table\" ON \"Claim Form Table\".\"FacilityClaimFID\" = "
           "\"Physician Library Table\".\"PhyRecID\") LEFT JOIN \"Physician Library Table\" AS \"Physician Library Table_2\" "
           "ON \"Claim Form Table\".\"RenderingPhyFID\" = \"Physician Library Table_2\".\"PhyRecID\") LEFT JOIN "
           "\"Billing Item Table\" ON \"Claim Form Table\".\"ClaimID\" = \"Billing Item Table\".\"ClaimID\") ON "
           "\"Patient Table\".\"PatientID\" = \"Claim Form Table\".\"PatientID\" LEFT JOIN \"Procedure Code Descriptions\" ON "
           "\"Billing Item Table\".\"ProductCode\" = \"Procedure Code Descriptions\".\"ProcProductCode\" AND "
           "\"Billing Item Table\".\"CPT\" = \"Procedure Code Descriptions\".\"ProcedureCode\" "
           "WHERE \"Billing Item Table\".\"FromDate\" IS NOT NULL";
    if (!archivedToo) sql += " AND \"Claim Form Table\".\"bArchived\" = 0";
    return sql;
}

// ---------------------------------------------------------------------------------------
// Step 79: orphaned claims and lines removed, then the two relations made

void copyAndRemoveOrphanLines(qv::Database& db) {
    // Lines without a claim, and the lines of claims without a patient, which go next:
    // they are copied before anything can delete them unseen.
    const std::string orphan =
        "NOT EXISTS (SELECT 1 FROM \"Claim Form Table\" AS c WHERE c.\"ClaimID\" = \"Billing Item Table\".\"ClaimID\" AND "
        "EXISTS (SELECT 1 FROM \"Patient Table\" AS p WHERE p.\"PatientID\" = c.\"PatientID\"))";

    {
        // The same condition serves the count, the copy and the delete, so the lines deleted are
        // those that were copied. With no orphans the function ends here and writes nothing.
        qv::Statement count = db.prepare("SELECT COUNT(*) FROM \"Billing Item Table\" WHERE " + orphan);
        count.step();
        if (count.getInt64(0) == 0) return;
    }

    // The audit copy takes the columns both tables have, texts cut to fit. A copy that fails
    // fails the step, and nothing is deleted.
    const DeletedLineColumns shared =
        deletedLineColumns(db, quoteIdentifier(kLineTable), {"DeletedBillingItemID", "DeletedDate", "DeleteOperation"},
                           TooLongText::Cut);
    // Targets and sources come as matching column lists and are followed directly by the two
    // columns of this copy. The time and the fixed text fill DeletedDate and DeleteOperation,
    // which tell these lines from others in the deleted-items table.
    execute(db,
            "INSERT INTO \"Billing Item Table - Deleted Items\" (" + shared.targets +
                "\"DeletedDate\", \"DeleteOperation\") SELECT " + shared.sources + "?1, ?2 FROM \"Billing Item Table\" WHERE " +
                orphan,
            qv::DateValue::now().toIsoDateTime(), std::string("UNMATCHED ITEMS TO CLAIMS"));
    // Runs only after the copy has succeeded; the lines stay where they are when the insert fails.
    execute(db, "DELETE FROM \"Billing Item Table\" WHERE " + orphan);
}

void confirmAndCreateRelationships(UpgradeRun& run) {
    qv::SchemaEditor& schema = run.schema;
    // Both relations are looked up before anything is changed, as the answers decide on the
    // clean-up as well as on the two creations below.
    const bool patientClaimMissing = !schema.relationExists("Patient TableClaim Form Table");
    const bool claimLineMissing = !schema.relationExists("Claim Form TableBilling Item Table");

    // The relations cannot be made over orphans, so the clean-up also runs whenever one of
    // them is still missing, not only in the run that made the primary keys.
    if (run.flag(RunFlag::bPrimaryKeyCreated) || patientClaimMissing || claimLineMissing) {
        // Lines go before claims. Their condition covers the lines of claims without a patient,
        // and it can be traced to those claims only while they still exist; after this call, the
        // claims deleted next have no lines left.
        copyAndRemoveOrphanLines(run.db);
        execute(run.db,
                "DELETE FROM \"Claim Form Table\" WHERE NOT EXISTS (SELECT 1 FROM \"Patient Table\" AS p "
                "WHERE p.\"PatientID\" = \"Claim Form Table\".\"PatientID\")");
    }
    // Patient to claim is made before claim to line, both after the clean-up, and each only when
    // it is missing, so a database with one of them gets just the other.
    if (patientClaimMissing)
        schema.createRelation(
            RelationDef{"Patient TableClaim Form Table", kPatientTable, "PatientID", kClaimTable, "PatientID", true, true});
    if (claimLineMissing)
        schema.createRelation(
            RelationDef{"Claim Form TableBilling Item Table", kClaimTable, "ClaimID", kLineTable, "ClaimID", true, true});
    run.clear(RunFlag::bPrimaryKeyCreated);
}

// ---------------------------------------------------------------------------------------
// The step table

void save(UpgradeRun& run, std::string_view name, const std::string& sql) { run.schema.saveQuery(name, sql); }

// Each entry holds the step's number, the name it is known by and its function. The order carries
// the dependencies: library tables before the provider text, step 57 before 58 and 59, which read
// its columns. The step name is not always the name of the query: step 66 saves "Physician Library
// Usage" and step 76 "Physician UPINs", and other queries refer to the saved name.
const UpgradeStep kSteps[] = {
    {40, "UpdateDB Append Carrier Values", appendCarrierValues},
    {41, "UpdateDB Create Physician Library Table", createPhysicianLibraryTable},
    {42, "UpdateDB Create Physician ID Library Table", createPhysicianIdTable},
    {43, "UpdateDB Physician Library Table Update Patient Table", updatePatientTableFromLibrary},
    {44, "UpdateDB Physician Library Table With Billing Provider Info", migrateBillingProviders},
    {45, "UpdateDB Physician Library Table With Contract Provider Info", migrateContractProviders},
    {46, "UpdateDB Physician Library Table With Patient Rendering Provider Info", migrateRenderingProviders},
    {50, "UpdateDB Physician ID Numbers", [](UpgradeRun& run) { save(run, "Physician ID Numbers", kPhysicianIdNumbersSql); }},
    // These two once had to come with the file; a database without them gets them like
    // any other query instead of failing here.
    {54, "UpdateDB Billing Items Summary Query",
     [](UpgradeRun& run) { save(run, "Billing Items Summary", kBillingItemsSummarySql); }},
    {55, "Claim Archives w/Date", [](UpgradeRun& run) { save(run, "Claim Archives w/Date", kClaimArchivesSql); }},
    {56, "Billing Item Code Description",
     [](UpgradeRun& run) { save(run, "Billing Item Code Description", kBillingItemCodeDescriptionSql); }},
    {57, "Procedure Code Descriptions",
     [](UpgradeRun& run) { save(run, "Procedure Code Descriptions", kProcedureCodeDescriptionsSql); }},
    {58, "All Data", [](UpgradeRun& run) { save(run, "All Data", allDataSql(run.db, false)); }},
    {59, "All Data Including Archived Claims",
     [](UpgradeRun& run) { save(run, "All Data Including Archived Claims", allDataSql(run.db, true)); }},
    {60, "All Payments", [](UpgradeRun& run) { save(run, "All Payments", kAllPaymentsSql); }},
    {61, "Total Payments", [](UpgradeRun& run) { save(run, "Total Payments", kTotalPaymentsSql); }},
    {62, "All References", [](UpgradeRun& run) { save(run, "All References", kAllReferencesSql); }},
    {63, "Adjustment Codes", [](UpgradeRun& run) { save(run, "Adjustment Codes", kAdjustmentCodesSql); }},
    {64, "Statement Query", [](UpgradeRun& run) { save(run, "Statement Query", kStatementQuerySql); }},
    {65, "Unpaid Service Line Data", [](UpgradeRun& run) { save(run, "Unpaid Service Line Data", kUnpaidServiceLineDataSql); }},
    {66, "Physician Library Usage Query",
     [](UpgradeRun& run) { save(run, "Physician Library Usage", physicianLibraryUsageSql()); }},
    {67, "QB Transfer", [](UpgradeRun& run) { save(run, "QB Transfer", kQbTransferSql); }},
    {68, "QB Payment Transactions", [](UpgradeRun& run) { save(run, "QB Payment Transactions", kQbPaymentTransactionsSql); }},
    {69, "QB Transfer Charge Transactions",
     [](UpgradeRun& run) { save(run, "QB Transfer Charge Transactions", kQbTransferChargeTransactionsSql); }},
    {70, "QB Transfer Payment Transactions",
     [](UpgradeRun& run) { save(run, "QB Transfer Payment Transactions", kQbTransferPaymentTransactionsSql); }},
    {71, "QB Transfer All Transactions",
     [](UpgradeRun& run) { save(run, "QB Transfer All Transactions", kQbTransferAllTransactionsSql); }},
    // A user's own version of this query is kept.
    {72, "Add Aging Amounts Query",
     [](UpgradeRun& run) {
         // This query is the exception: the others are saved again at each run of their step, and
         // this one only when the database has none of that name.
         if (!run.schema.queryExists("Aging Amounts")) save(run, "Aging Amounts", agingAmountsSql());
     }},
    {73, "Authorization Units", [](UpgradeRun& run) { save(run, "Authorization Units", authorizationUnitsSql()); }},
    {74, "Authorization List", [](UpgradeRun& run) { save(run, "Authorization List", authorizationListSql()); }},
    {75, "Physician Payer IDs", [](UpgradeRun& run) { save(run, "Physician Payer IDs", kPhysicianPayerIdsSql); }},
    {76, "Physician UPINs Query", [](UpgradeRun& run) { save(run, "Physician UPINs", kPhysicianUpinsSql); }},
    {77, "CMN Description Query", [](UpgradeRun& run) { save(run, "CMN Description Query", kCmnDescriptionSql); }},
    {78, "Services Not Authorized", [](UpgradeRun& run) { save(run, "Services Not Authorized", kServicesNotAuthorizedSql); }},
    {79, "Confirm and Create Relationships", confirmAndCreateRelationships},
    {80, "Payer Usage", [](UpgradeRun& run) { save(run, "Payer Usage", payerUsageSql()); }},
};

}  // namespace

// The span only refers to the static table above, which lives as long as the program, so the
// caller may keep it without copying.
std::span<const UpgradeStep> providerAndQueryUpgradeSteps() { return kSteps; }
