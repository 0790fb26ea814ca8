// What the Provider Information page writes besides the group's row, and what claims still need of a
// provider entry.
#include "quorvia/db/ProviderLibraryEntries.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "quorvia/base/PersonName.h"
#include "quorvia/base/TextHelpers.h"

#include <optional>

namespace {

// Right-trimmed; nothing for a text that is empty then, which the column keeps as Null.
std::optional<std::string> trimmedOrNull(std::string_view text) {
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(0, end + 1));
}

}  // namespace

std::optional<long> AddBillingLibraryEntry(qv::Database& db, const BillingLibraryEntry& entry) {
    const std::optional<PersonName> person =
        entry.organization ? std::nullopt : std::optional<PersonName>(SplitPersonName(entry.name));
    if (person && !person->complete()) return std::nullopt;
    std::string city;
    std::string state;
    std::string zip;
    SplitCityStateZip(entry.cityStateZip, city, state, zip);
    const std::optional<std::string> taxId = trimmedOrNull(entry.taxId);
    const std::optional<std::string> codeType =
        taxId ? std::optional<std::string>(entry.ssn ? "34" : "24") : std::nullopt;

    // The entry and its other ID go in together, so a refused ID leaves no entry without it.
    qv::Transaction transaction(db);
    qv::Statement insert = db.prepare(
        R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyLastName", "PhyAddress1", "PhyCity", "PhyState", )"
        R"("PhyZip", "PhyEntityType", "PhyType", "PhyTelephone", "PhyPrimaryIDCode", "PhyPrimaryCodeType", "PhyNPI", )"
        R"("PhyFirstName", "PhyMiddleName", "PhySuffix") )"
        R"(VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?11, 'Billing', ?7, ?8, ?9, ?10, ?12, ?13, ?14))");
    insert.bind(1, entry.name)
        .bind(2, person ? trimmedOrNull(person->last) : std::optional<std::string>(entry.name))
        .bind(12, person ? trimmedOrNull(person->first) : std::nullopt)
        .bind(13, person ? trimmedOrNull(person->middle) : std::nullopt)
        .bind(14, person ? trimmedOrNull(person->suffix) : std::nullopt);
    insert.bind(3, trimmedOrNull(entry.address))
        .bind(4, trimmedOrNull(city))
        .bind(5, trimmedOrNull(state))
        .bind(6, trimmedOrNull(zip))
        .bind(7, trimmedOrNull(entry.telephone))
        .bind(8, taxId)
        .bind(9, codeType)
        .bind(10, trimmedOrNull(entry.npi))
        .bind(11, std::string(entry.organization ? "2" : "1"));
    insert.exec();
    const long recId = static_cast<long>(db.lastInsertId());

    if (!entry.otherId.empty()) {
        qv::Statement identifier = db.prepare(
            R"(INSERT INTO "Physician ID Table" ("PhyRecFID", "PhyIDPayerFID", "PhyIDCodeType", "PhyIDNumber") )"
            R"(VALUES (?1, 0, ?2, ?3))");
        identifier.bind(1, static_cast<std::int64_t>(recId))
            .bind(2, entry.qualifier.empty() ? std::string("1C") : entry.qualifier)
            .bind(3, entry.otherId);
        identifier.exec();
    }
    transaction.commit();
    return recId;
}

std::optional<long> FindLibraryEntryNamed(qv::Database& db, std::string_view name) {
    qv::Statement find =
        db.prepare(R"(SELECT "PhyRecID" FROM "Physician Library Table" WHERE "PhyName" = ?1 ORDER BY "PhyRecID")");
    find.bind(1, std::string(name));
    if (find.step()) return static_cast<long>(find.getInt64(0));
    return std::nullopt;
}

std::optional<long> FindOrAddRenderingEntry(qv::Database& db, std::string_view name, std::string_view npi) {
    if (const std::optional<long> found = FindLibraryEntryNamed(db, name)) return found;
    const PersonName person = SplitPersonName(name);
    if (!person.complete()) return std::nullopt;
    qv::Statement insert = db.prepare(
        R"(INSERT INTO "Physician Library Table" ("PhyName", "PhyFirstName", "PhyMiddleName", "PhyLastName", )"
        R"("PhySuffix", "PhyNPI", "PhyEntityType", "PhyType") VALUES (?1, ?2, ?3, ?4, ?5, ?6, '1', 'General'))");
    insert.bind(1, std::string(name));
    BindPersonName(insert, 2, person);
    insert.bind(6, trimmedOrNull(npi));
    insert.exec();
    return static_cast<long>(db.lastInsertId());
}

void BindPersonName(qv::Statement& statement, int position, const PersonName& person) {
    statement.bind(position, trimmedOrNull(person.first))
        .bind(position + 1, trimmedOrNull(person.middle))
        .bind(position + 2, trimmedOrNull(person.last))
        .bind(position + 3, trimmedOrNull(person.suffix));
}

std::optional<ProviderEntryState> ReadProviderEntryState(qv::Database& db, long recId) {
    qv::Statement read = db.prepare(
        R"(SELECT "PhyName", "PhyEntityType", "PhyLastName", "PhyNPI" FROM "Physician Library Table" )"
        R"(WHERE "PhyRecID" = ?1)");
    read.bind(1, static_cast<std::int64_t>(recId));
    if (!read.step()) return std::nullopt;
    ProviderEntryState state;
    state.name = read.getText(0);
    state.organization = read.getText(1) == "2";
    if (!trimmedOrNull(read.getText(2))) state.missing.push_back(state.organization ? "the name" : "the last name");
    if (!trimmedOrNull(read.getText(3))) state.missing.push_back("the NPI");
    return state;
}

long SetGroupBillingProvider(qv::Database& db, std::int32_t group, long billingId) {
    qv::Statement update = db.prepare(
        R"(UPDATE "Patient Table" SET "BillingProviderFID" = ?1 WHERE "ContractID" = ?2 AND "BillingProviderFID" = 0)");
    update.bind(1, static_cast<std::int64_t>(billingId)).bind(2, group);
    return static_cast<long>(update.exec());
}

std::string FormatPhysicianName(std::string_view entityType, std::string_view fullName, std::string_view first,
                                std::string_view last, std::string_view middle) {
    if (last.empty()) return std::string(fullName);
    if (entityType != "1") return std::string(last);
    std::string name;
    for (std::string_view part : {first, middle, last}) {
        if (part.empty()) continue;
        if (!name.empty()) name += ' ';
        name += part;
    }
    return name;
}
