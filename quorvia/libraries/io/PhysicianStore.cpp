// Reading and writing the provider library entries and their further ID numbers.
#include "quorvia/libraries/io/PhysicianStore.h"

#include "platform/db/Transaction.h"
#include "quorvia/libraries/io/PayerStore.h"

namespace {

// Paired by index with the pointers of fieldsOf, both when reading and when writing. A field must
// be added at the same position in both lists, or values land in the wrong columns. The names go
// into the SQL text itself, so they have to remain constants.
constexpr const char* Fields[] = {"PhyEntityType", "PhyLastName", "PhyFirstName", "PhyMiddleName", "PhyPrimaryCodeType",
                                  "PhyPrimaryIDCode", "PhyAddress1", "PhyAddress2", "PhyCity", "PhyState", "PhyZip",
                                  "PhyName", "PhySpecialtyCode", "PhyEmail", "PhyFax", "PhyTelephone", "PhyType",
                                  "PhyNotes", "PhyNPI"};
constexpr int FieldCount = static_cast<int>(std::size(Fields));

// The pointers lead into the given entry and are valid only while it lives. There must be
// FieldCount of them, since the loops index up to that number.
std::vector<std::string*> fieldsOf(PhysicianEntry& entry) {
    return {&entry.entityType, &entry.lastName, &entry.firstName, &entry.middleName, &entry.primaryCodeType,
            &entry.primaryIdCode, &entry.address1, &entry.address2, &entry.city, &entry.state, &entry.zip,
            &entry.name, &entry.specialty, &entry.email, &entry.fax, &entry.telephone, &entry.type, &entry.notes,
            &entry.npi};
}

// A column elsewhere that holds an entry's PhyRecID.
struct Reference {
    const char* table;
    const char* column;
};
// PhysicianInUse and DeletePhysician both work from this list, so a column added here is checked
// and cleared alike. A column in a third table also needs that table named in the loop of
// PhysicianInUse.
constexpr Reference References[] = {
    {"Patient Table", "FacilityFID"},          {"Patient Table", "ReferringProviderFID"},
    {"Patient Table", "BillingProviderFID"},   {"Patient Table", "RenderingProviderFID"},
    {"Claim Form Table", "FacilityClaimFID"},  {"Claim Form Table", "RenderingPhyFID"},
    {"Claim Form Table", "OrderingPhyFID"},    {"Claim Form Table", "SupervisingPhyFID"},
};

}  // namespace

std::vector<std::pair<std::int64_t, std::string>> ListPhysicians(qv::Database& db) {
    qv::Statement query =
        db.prepare("SELECT \"PhyRecID\", \"PhyName\" FROM \"Physician Library Table\" ORDER BY \"PhyName\", \"PhyRecID\"");
    std::vector<std::pair<std::int64_t, std::string>> entries;
    while (query.step()) entries.emplace_back(query.getInt64(0), query.getText(1));
    return entries;
}

std::optional<PhysicianEntry> GetPhysician(qv::Database& db, std::int64_t id) {
    // The id is column 0, which puts Fields[i] at column i + 1.
    std::string sql = "SELECT \"PhyRecID\"";
    for (const char* field : Fields) sql += std::string(", \"") + field + "\"";
    qv::Statement query = db.prepare(sql + " FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?1");
    query.bind(1, id);
    if (!query.step()) return std::nullopt;
    PhysicianEntry entry;
    entry.id = query.getInt64(0);
    const auto fields = fieldsOf(entry);
    for (int i = 0; i < FieldCount; ++i) *fields[i] = query.getText(i + 1);
    return entry;
}

std::int64_t SavePhysician(qv::Database& db, const PhysicianEntry& entry) {
    qv::Transaction transaction(db);
    std::int64_t id = entry.id;
    // An id that is no longer stored is handled like 0: a new row is added and its new id
    // returned. The UPDATE below fills the row in either case.
    if (id == 0 || !GetPhysician(db, id)) {
        db.prepare("INSERT INTO \"Physician Library Table\" (\"PhyName\") VALUES (?1)").bind(1, entry.name).exec();
        id = db.lastInsertId();
    }
    std::string sql = "UPDATE \"Physician Library Table\" SET ";
    // Gives "PhyEntityType" = ?1, "PhyLastName" = ?2 and so on to ?19 for the 19 fields; the id in
    // the WHERE clause then takes ?20.
    for (int i = 0; i < FieldCount; ++i) sql += std::string(i ? ", \"" : "\"") + Fields[i] + "\" = ?" + std::to_string(i + 1);
    qv::Statement update = db.prepare(sql + " WHERE \"PhyRecID\" = ?" + std::to_string(FieldCount + 1));
    // fieldsOf needs an entry it may hand out writable pointers to, so the const one is copied.
    // The copy has to live until the values are bound.
    PhysicianEntry copy = entry;
    const auto fields = fieldsOf(copy);
    for (int i = 0; i < FieldCount; ++i) update.bind(i + 1, *fields[i]);
    update.bind(FieldCount + 1, id).exec();
    transaction.commit();
    return id;
}

bool AnyPhysicianOfType(qv::Database& db, const std::string& type) {
    qv::Statement query = db.prepare("SELECT 1 FROM \"Physician Library Table\" WHERE \"PhyType\" = ?1 LIMIT 1");
    query.bind(1, type);
    return query.step();
}

std::vector<PhysicianIdRow> LoadPhysicianIds(qv::Database& db, std::int64_t physician) {
    // The LEFT JOIN serves only the sort by payer name. An inner join would drop the numbers for
    // all payers, whose payer is 0 and has no row to match.
    qv::Statement query = db.prepare(
        "SELECT i.\"PhyIDRecID\", i.\"PhyIDPayerFID\", i.\"PhyIDCodeType\", i.\"PhyIDNumber\" FROM \"Physician ID Table\" i "
        "LEFT JOIN \"Payer Table\" p ON p.\"PayerKey\" = i.\"PhyIDPayerFID\" WHERE i.\"PhyRecFID\" = ?1 "
        "ORDER BY p.\"PayerName\", i.\"PhyIDRecID\"");
    query.bind(1, physician);
    std::vector<PhysicianIdRow> rows;
    while (query.step())
        rows.push_back({query.getInt64(0), query.getOptionalInt64(1).value_or(0), query.getText(2), query.getText(3)});
    return rows;
}

// Applies the changes in order within one transaction. An incomplete row is refused without
// stopping the rest: the complete ones are still committed, and the result is false if at least
// one was refused. Messages are appended to refused, one for each refused row, and what it held
// before stays.
bool SavePhysicianIds(qv::Database& db, std::int64_t physician, std::vector<PhysicianIdChange>& changes,
                      std::vector<std::string>& refused) {
    qv::Transaction transaction(db);
    bool all = true;
    // Runs parallel to changes, with 0 where nothing was inserted. For an update, a refused row
    // and an insert that got key 41 it ends as 0, 0, 41, and only the third change receives a key.
    std::vector<std::int64_t> inserted(changes.size(), 0);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        PhysicianIdChange& change = changes[i];
        change.refused = false;
        const PhysicianIdRow& row = change.row;
        // Comes before the check for required fields, so an incomplete row can still be deleted. A
        // row with recId 0 was not stored yet and needs no statement.
        if (change.deleted) {
            if (row.recId != 0)
                db.prepare("DELETE FROM \"Physician ID Table\" WHERE \"PhyIDRecID\" = ?1").bind(1, row.recId).exec();
            continue;
        }
        // When both fields are empty, only the message about the type is given.
        if (row.type.empty() || row.number.empty()) {
            refused.emplace_back(row.type.empty() ? "The ID Type is a required field.  Delete the record before closing."
                                                  : "The ID Number is a required field.  Delete the record before closing.");
            change.refused = true;
            all = false;
            continue;
        }
        if (row.recId != 0) {
            // The owner is written too, so the row belongs to the given physician afterwards,
            // whoever had it before.
            db.prepare("UPDATE \"Physician ID Table\" SET \"PhyRecFID\" = ?1, \"PhyIDPayerFID\" = ?2, \"PhyIDCodeType\" = ?3, "
                       "\"PhyIDNumber\" = ?4 WHERE \"PhyIDRecID\" = ?5")
                .bind(1, physician).bind(2, row.payer).bind(3, row.type).bind(4, row.number).bind(5, row.recId)
                .exec();
        } else {
            db.prepare("INSERT INTO \"Physician ID Table\" (\"PhyRecFID\", \"PhyIDPayerFID\", \"PhyIDCodeType\", "
                       "\"PhyIDNumber\") VALUES (?1, ?2, ?3, ?4)")
                .bind(1, physician).bind(2, row.payer).bind(3, row.type).bind(4, row.number)
                .exec();
            inserted[i] = db.lastInsertId();
        }
    }
    transaction.commit();
    // Only a committed insert has its key.
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (inserted[i] != 0) changes[i].row.recId = inserted[i];
    return all;
}

bool PhysicianInUse(qv::Database& db, std::int64_t id) {
    // One query for each table, and the claim forms are looked at only when no patient refers to
    // the entry.
    for (const char* table : {"Patient Table", "Claim Form Table"}) {
        std::string sql = "SELECT 1 FROM " + qv::quoteIdentifier(table) + " WHERE ";
        bool first = true;
        for (const Reference& reference : References) {
            // Compared as std::string because comparing two const char* would compare addresses,
            // not text.
            if (std::string(reference.table) != table) continue;
            // Each column is tested against the same ?1, so a single bind serves however many
            // columns the table has.
            sql += std::string(first ? "" : " OR ") + qv::quoteIdentifier(reference.column) + " = ?1";
            first = false;
        }
        qv::Statement query = db.prepare(sql + " LIMIT 1");
        query.bind(1, id);
        if (query.step()) return true;
    }
    return false;
}

void DeletePhysician(qv::Database& db, std::int64_t id) {
    qv::Transaction transaction(db);
    // Does not ask whether the entry is in use: references are set to 0 without question. A caller
    // that wants to refuse or warn has to call PhysicianInUse first.
    for (const Reference& reference : References) {
        db.prepare("UPDATE " + qv::quoteIdentifier(reference.table) + " SET " + qv::quoteIdentifier(reference.column) +
                   " = 0 WHERE " + qv::quoteIdentifier(reference.column) + " = ?1")
            .bind(1, id)
            .exec();
    }
    // The entry's further ID numbers are its own and go with it, unlike the references above,
    // whose rows remain.
    db.prepare("DELETE FROM \"Physician ID Table\" WHERE \"PhyRecFID\" = ?1").bind(1, id).exec();
    db.prepare("DELETE FROM \"Physician Library Table\" WHERE \"PhyRecID\" = ?1").bind(1, id).exec();
    transaction.commit();
}

std::string PhysicianPayerList(qv::Database& db) {
    // Key 0 is the value DeletePayer and LoadPhysicianIds use for a number that is tied to no
    // single payer.
    std::string list = "#0;All Payers";
    for (const PayerRecord& payer : ListPayers(db)) {
        std::string text = payer.name;
        // Empty parts are left out together with their dash: key 7, name "A", no address and payer
        // ID "123" give "|#7;A - 123".
        if (!payer.addr1.empty()) text += " - " + payer.addr1;
        if (!payer.payerId.empty()) text += " - " + payer.payerId;
        list += "|#" + std::to_string(payer.key) + ";" + text;
    }
    return list;
}
