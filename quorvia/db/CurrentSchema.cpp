// The current billing schema by name: the upgrade steps run once into a database in memory and
// it is read back, so that no list of names is kept beside the steps.
#include "quorvia/db/CurrentSchema.h"

#include "platform/db/Database.h"
#include "platform/db/SchemaEditor.h"
#include "platform/types/TextScan.h"
#include "quorvia/db/UpdateDB.h"

#include <set>

namespace {

using NameSet = std::set<std::string, qv::textscan::LessIgnoringCase>;

NameSet namesOf(const std::vector<std::string>& names) {
    // Names that differ only in letter case collapse into one entry, so the counts and lookups
    // below match in any case.
    return NameSet(names.begin(), names.end());
}

struct Schema {
    std::vector<SchemaTable> tables;
    std::vector<std::string> queries;
};

const Schema& current() {
    // The initialisation of a local static runs once even when threads race to it. If a step
    // throws, nothing is stored and the next call builds the schema again. Nothing run in here may
    // call current(), since re-entering the initialisation is undefined.
    static const Schema made = [] {
        qv::Database db;
        db.openInMemory();
        CreateCurrentSchema(db);
        qv::SchemaEditor editor(db);
        Schema schema;
        for (std::string& table : db.tables()) {
            // The name is moved out of the list, so from here on only entry.name is valid.
            SchemaTable entry{std::move(table), {}, {}, {}};
            for (qv::ColumnInfo& column : db.columns(entry.name)) {
                entry.columns.push_back(std::move(column.name));
                // Pushed in step with the name above: sizes[i] belongs to columns[i], which
                // CurrentColumnSize relies on.
                entry.sizes.push_back(column.size);
            }
            entry.indexes = editor.indexNames(entry.name);
            schema.tables.push_back(std::move(entry));
        }
        schema.queries = db.views();
        return schema;
    }();
    return made;
}

}  // namespace

const std::vector<SchemaTable>& CurrentSchemaTables() {
    // The reference stays valid until the program's statics are destroyed, so callers need no
    // copy.
    return current().tables;
}

const std::vector<std::string>& CurrentSchemaQueries() {
    return current().queries;
}

std::optional<int> CurrentColumnSize(std::string_view table, std::string_view column) {
    for (const SchemaTable& each : CurrentSchemaTables()) {
        if (!qv::textscan::equalsIgnoringCase(each.name, table)) continue;
        for (std::size_t i = 0; i < each.columns.size(); ++i) {
            if (qv::textscan::equalsIgnoringCase(each.columns[i], column)) return each.sizes[i];
        }
    }
    return std::nullopt;
}

std::optional<std::string> MissingFromCurrentSchema(qv::Database& db) {
    const NameSet tables = namesOf(db.tables());
    qv::SchemaEditor editor(db);
    for (const SchemaTable& table : CurrentSchemaTables()) {
        const std::string ofTable = " of the table '" + table.name + "'";
        // Returning here also guarantees that the find for the indexes below hits an entry and can
        // be dereferenced.
        if (tables.count(table.name) == 0) return "the table '" + table.name + "'";
        NameSet columns;
        // Only names are gathered, so a column of another type or length still counts as present.
        for (const qv::ColumnInfo& column : db.columns(table.name)) columns.insert(column.name);
        for (const std::string& column : table.columns) {
            if (columns.count(column) == 0) return "the column '" + column + "'" + ofTable;
        }
        // Stored under the table's name as the file spells it, which may differ in case.
        const NameSet indexes = namesOf(editor.indexNames(*tables.find(table.name)));
        for (const std::string& index : table.indexes) {
            if (indexes.count(index) == 0) return "the index '" + index + "'" + ofTable;
        }
    }
    // Queries come last: a file lacking both a table and a query is reported for the table alone.
    const NameSet queries = namesOf(db.views());
    for (const std::string& query : CurrentSchemaQueries()) {
        if (queries.count(query) == 0) return "the saved query '" + query + "'";
    }
    return std::nullopt;
}
