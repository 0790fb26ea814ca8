// The pickers' reads and writes on the physician library, with every value bound.
#include "quorvia/db/PhysicianLibraryList.h"

#include "platform/db/Database.h"
#include "quorvia/base/PersonName.h"
#include "quorvia/db/ProviderLibraryEntries.h"

#include <cstdint>

namespace {

std::string typeCondition(std::size_t typeCount) {
    std::string condition;
    for (std::size_t i = 0; i < typeCount; ++i) {
        if (i > 0) condition += " OR ";
        condition += "\"PhyType\" = ?";
    }
    return "(" + condition + ")";
}

}  // namespace

std::vector<PhysicianLibraryEntry> LoadPhysicianLibraryList(qv::Database& database,
                                                            const std::vector<std::string>& types, long recId) {
    std::string sql =
        "SELECT \"PhyRecID\", \"PhyName\", \"PhyPrimaryIDCode\", \"PhyPrimaryCodeType\", \"PhyNPI\", "
        "\"PhyAddress1\", \"PhyAddress2\", \"PhyCity\", \"PhyState\", \"PhyZip\", \"PhyTelephone\", "
        "\"PhySpecialtyCode\" FROM \"Physician Library Table\" WHERE " +
        typeCondition(types.size());
    if (recId != 0) sql += " OR \"PhyRecID\" = ?";
    sql += " ORDER BY \"PhyName\", \"PhyRecID\"";
    qv::Statement entries = database.prepare(sql);
    int position = 1;
    for (const std::string& type : types) entries.bind(position++, type);
    if (recId != 0) entries.bind(position, static_cast<std::int64_t>(recId));

    qv::Statement identifiers = database.prepare(
        "SELECT \"PhyIDNumber\", \"PhyIDPayerFID\", \"PhyIDCodeType\" FROM \"Physician ID Table\" "
        "WHERE \"PhyRecFID\" = ? ORDER BY \"PhyIDPayerFID\", \"PhyIDRecID\"");

    std::vector<PhysicianLibraryEntry> list;
    while (entries.step()) {
        PhysicianLibraryEntry entry;
        entry.recId = static_cast<long>(entries.getInt64("PhyRecID"));
        entry.name = entries.getText("PhyName");
        entry.primaryIdCode = entries.getText("PhyPrimaryIDCode");
        entry.primaryCodeType = entries.getText("PhyPrimaryCodeType");
        entry.npi = entries.getText("PhyNPI");
        entry.address1 = entries.getText("PhyAddress1");
        entry.address2 = entries.getText("PhyAddress2");
        entry.city = entries.getText("PhyCity");
        entry.state = entries.getText("PhyState");
        entry.zip = entries.getText("PhyZip");
        entry.telephone = entries.getText("PhyTelephone");
        entry.specialtyCode = entries.getText("PhySpecialtyCode");
        identifiers.bind(1, static_cast<std::int64_t>(entry.recId));
        while (identifiers.step()) {
            entry.identifiers.push_back({identifiers.getText("PhyIDNumber"),
                                         static_cast<long>(identifiers.getOptionalInt64("PhyIDPayerFID").value_or(0)),
                                         identifiers.getText("PhyIDCodeType")});
        }
        list.push_back(std::move(entry));
    }
    return list;
}

std::optional<long> AddPhysicianLibraryName(qv::Database& database, const std::string& name) {
    const PersonName person = SplitPersonName(name);
    if (!person.complete()) return std::nullopt;
    qv::Statement insert = database.prepare(
        "INSERT INTO \"Physician Library Table\" (\"PhyName\", \"PhyFirstName\", \"PhyMiddleName\", \"PhyLastName\", "
        "\"PhySuffix\", \"PhyEntityType\") VALUES (?, ?, ?, ?, ?, '1')");
    insert.bind(1, name);
    BindPersonName(insert, 2, person);
    insert.exec();
    return static_cast<long>(database.lastInsertId());
}
