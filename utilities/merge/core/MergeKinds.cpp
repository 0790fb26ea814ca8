// What the two merge utilities merge: the library table, its list query and every column referring to an
// entry.
#include "utilities/merge/core/MergeKinds.h"

#include "platform/db/Transaction.h"

#include <algorithm>
#include <utility>

namespace merge {

// Describes the two kinds of merge as data and carries out either with the same code. A MergeKind
// holds the entry table, its key, the list query and the columns that refer to an entry;
// OpenListQuery prepares the query, and MergeEntry works through the references without knowing
// which kind it has. A new column that refers to an entry therefore has to be added to the kind's
// list, or a merge leaves it naming the old entry.
const MergeKind& PayerMerge() {
    // The LEFT JOIN keeps payers that no patient has, and COUNT skips the Null they get from it,
    // so they show 0. The count covers primary payers only: a payer at 0 may still be named as a
    // secondary payer or in a provider-id row.
    static const MergeKind kind{
        "Payer Table",
        "PayerKey",
        "SELECT \"Payer Table\".\"PayerName\" AS \"Payer Name\", \"Payer Table\".\"PayerAddr1\" AS \"Payer Address\", "
        "COUNT(\"Patient Table\".\"PrimaryPayerFKey\") AS \"Primary Usage Count\", \"Payer Table\".\"PayerID\", "
        "\"Payer Table\".\"PayerKey\" "
        "FROM \"Payer Table\" LEFT JOIN \"Patient Table\" ON \"Payer Table\".\"PayerKey\" = \"Patient Table\".\"PrimaryPayerFKey\" "
        "GROUP BY \"Payer Table\".\"PayerName\", \"Payer Table\".\"PayerAddr1\", \"Payer Table\".\"PayerID\", "
        "\"Payer Table\".\"PayerKey\"",
        {{"Patient Table", "PrimaryPayerFKey"},
         {"Patient Table", "SecondaryPayerFKey"},
         {"Physician ID Table", "PhyIDPayerFID"}}};
    return kind;
}

const MergeKind& PhysicianMerge() {
    // The seventeen references lie in six tables, so MergeEntry runs at most six UPDATE statements
    // for them. The object is built on the first call and lives as long as the process, so callers
    // may keep the reference.
    static const MergeKind kind{
        "Physician Library Table",
        "PhyRecID",
        "SELECT \"Physician Library Table\".\"PhyName\" AS \"Entry Name\", "
        "\"Physician Library Table\".\"PhyAddress1\" AS \"Physician Address\", "
        "COUNT(\"Physician Library Usage\".\"PhyRecID\") AS \"Usage Count\", "
        "\"Physician Library Table\".\"PhyPrimaryIDCode\" AS \"Primary ID\", "
        "\"Physician Library Table\".\"PhyType\" AS \"Classification\", \"Physician Library Table\".\"PhyRecID\" "
        "FROM \"Physician Library Table\" LEFT JOIN \"Physician Library Usage\" "
        "ON \"Physician Library Table\".\"PhyRecID\" = \"Physician Library Usage\".\"PhyRecID\" "
        "GROUP BY \"Physician Library Table\".\"PhyName\", \"Physician Library Table\".\"PhyAddress1\", "
        "\"Physician Library Table\".\"PhyPrimaryIDCode\", \"Physician Library Table\".\"PhyType\", "
        "\"Physician Library Table\".\"PhyRecID\" "
        "ORDER BY \"Physician Library Table\".\"PhyName\"",
        // The eight the usage counts, then those that would otherwise name a deleted entry: the
        // patient groups' defaults, the memorized claims, 278 service levels and UB-92 claims.
        {{"Patient Table", "FacilityFID"},
         {"Patient Table", "ReferringProviderFID"},
         {"Patient Table", "BillingProviderFID"},
         {"Patient Table", "RenderingProviderFID"},
         {"Claim Form Table", "FacilityClaimFID"},
         {"Claim Form Table", "RenderingPhyFID"},
         {"Claim Form Table", "OrderingPhyFID"},
         {"Claim Form Table", "SupervisingPhyFID"},
         {"Contract Table", "DfltBillingPhyFID"},
         {"Contract Table", "DfltRenderingPhyFID"},
         {"Contract Table", "DfltPayToProviderFID"},
         {"Claim Form Library Table", "FacilityClaimFID"},
         {"Claim Form Library Table", "RenderingPhyFID"},
         {"Claim Form Library Table", "OrderingPhyFID"},
         {"Claim Form Library Table", "SupervisingPhyFID"},
         {"278_2000F_ServiceLevel", "RenderingPhyFID"},
         {"UB92 Table", "UB92AttendingPhyFID"}}};
    return kind;
}

qv::Statement OpenListQuery(qv::Database& database, const MergeKind& kind) { return database.prepare(kind.listQuery); }

// Groups the references by table, looks up which columns really name source, and builds one UPDATE
// per table from those. The caller must pass two different keys: with equal ones the references
// stay as they are, while deleteEntry still removes the entry.
std::int64_t MergeEntry(qv::Database& database, const MergeKind& kind, std::int64_t source, std::int64_t destination,
                        bool deleteEntry) {
    // One statement per table, so that a row naming the entry in several columns is written once.
    std::vector<std::pair<std::string, std::vector<std::string>>> tables;
    for (const Reference& reference : kind.references) {
        auto table = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.first == reference.table; });
        // The insert may move the vector's storage, so the iterator is taken anew from its result.
        // Appending keeps the tables in the order the kind first names them.
        if (table == tables.end()) table = tables.insert(tables.end(), {reference.table, {}});
        // The column is quoted once here and goes into the SQL below as it is; the table name
        // stays unquoted for the comparison above and is quoted where it is used.
        table->second.push_back(qv::quoteIdentifier(reference.column));
    }
    std::int64_t repointed = 0;
    // Begun before the first lookup, so that the columns found and the rows then written belong to
    // the same state of the database.
    qv::Transaction transaction(database);
    for (const auto& [table, columns] : tables) {
        // Only the columns that name the entry are set: each column set costs an index update
        // on every row written, whether its value changes or not.
        std::string set;
        std::string where;
        for (const std::string& column : columns) {
            // LIMIT 1 is enough, as only the existence of a row matters. Source is ?1 here but ?2
            // in the UPDATE, where ?1 is the destination.
            qv::Statement named =
                database.prepare("SELECT 1 FROM " + qv::quoteIdentifier(table) + " WHERE " + column + " = ?1 LIMIT 1");
            if (!named.bind(1, source).step()) continue;
            // The CASE protects the other columns of a matching row. With source 5 and destination
            // 9, a patient with primary payer 5 and secondary payer 7 ends with 9 and 7, and one
            // with 5 in both ends with 9 in both.
            set += (set.empty() ? "" : ", ") + column + " = CASE WHEN " + column + " = ?2 THEN ?1 ELSE " + column + " END";
            where += (where.empty() ? "" : " OR ") + column + " = ?2";
        }
        // Nothing in this table names source, and an UPDATE with an empty SET list would not be
        // valid SQL.
        if (set.empty()) continue;
        // Adds up rows, not columns: a patient naming source as both primary and secondary payer
        // counts once.
        repointed += database.prepare("UPDATE " + qv::quoteIdentifier(table) + " SET " + set + " WHERE " + where)
                         .bind(1, destination)
                         .bind(2, source)
                         .exec();
    }
    // The delete comes after the updates, when the listed columns no longer name source, and is
    // not part of the returned count.
    if (deleteEntry) {
        database
            .prepare("DELETE FROM " + qv::quoteIdentifier(kind.entryTable) + " WHERE " +
                     qv::quoteIdentifier(kind.keyColumn) + " = ?1")
            .bind(1, source)
            .exec();
    }
    // The count is returned only once the commit has gone through; an exception before that leaves
    // the function without one.
    transaction.commit();
    return repointed;
}

}  // namespace merge
