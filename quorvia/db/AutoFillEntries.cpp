// Reading and writing the auto-fill categories' entries, and importing older releases' list files.
#include "quorvia/db/AutoFillEntries.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "quorvia/db/ArchivedText.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace {

// Keeps the rows of "AutoFill Table" as tab-separated texts of up to five fields. Storing and
// deleting both split the text with fields() and find the row through findEntry(), so a category
// and its first field act as the key. An import reads the whole file into memory, then hands each
// string to StoreAutoFillEntry() inside one transaction, so imported texts follow the same rules
// as any other entry. The category names are themselves the values looked up, so a name has to be
// spelled alike in the table below and in the two lists further down.
struct LegacyFile {
    const char* category;
    const char* file;
};
constexpr LegacyFile LegacyFiles[] = {
    {"City, State, Zip", "CSZ.DAT"},
    {"Employer's Name or School Name", "EmpName.DAT"},
    {"Insurance Plan Name or Program Name", "PlanName.DAT"},
};

// Pads the result to five parts, so callers can use parts[0] to parts[4] without a size check.
// "A", tab, "B" gives A, B and three empty strings; a sixth part and anything after it is dropped;
// an empty text gives five empty strings.
std::vector<std::string> fields(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() < 5) {
        const std::size_t tab = text.find('\t', start);
        parts.emplace_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    parts.resize(5);
    return parts;
}

// If several rows share the first field, the ordering picks the lowest record ID, so storing and
// deleting settle on the same row.
std::optional<std::int64_t> findEntry(qv::Database& db, std::string_view category, const std::string& first) {
    qv::Statement find = db.prepare(R"(SELECT "AutoFillRecID" FROM "AutoFill Table" )"
                                    R"(WHERE "AutoFillType" = ?1 AND "AutoFillField1" = ?2 ORDER BY "AutoFillRecID")");
    find.bind(1, std::string(category)).bind(2, first);
    if (!find.step()) return std::nullopt;
    return find.getInt64(0);
}

}  // namespace

const std::vector<std::string>& AutoFillCategories() {
    static const std::vector<std::string> categories{"City, State, Zip", "Employer's Name or School Name",
                                                     "Insurance Plan Name or Program Name"};
    return categories;
}

// Five of these eight have no row in LegacyFiles, so LegacyAutoFillFile() answers "" for them; a
// caller has to test for that before building a path.
const std::vector<std::string>& LegacyAutoFillLists() {
    static const std::vector<std::string> lists{"City, State, Zip",
                                                "Provider Code",
                                                "Employer's Name or School Name",
                                                "Facility Information",
                                                "Insurance Plan Name or Program Name",
                                                "Physician's Billing Information",
                                                "Physician's Name (for Box 31)",
                                                "Referring Physician and ID Number"};
    return lists;
}

std::string LegacyAutoFillFile(std::string_view category) {
    for (const LegacyFile& legacy : LegacyFiles) {
        // An exact comparison, unlike the lookups in the database: a category in other capitals
        // gets "".
        if (category == legacy.category) return legacy.file;
    }
    return {};
}

// Fields A, empty, C, empty, empty give the text "A", tab, "C", but a fields string with all four
// tabs. Only the latter splits back into the same columns; in the shorter text C would land in
// field 2.
std::vector<AutoFillEntry> ListAutoFillEntries(qv::Database& db, std::string_view category) {
    qv::Statement rows = db.prepare(
        R"(SELECT "AutoFillField1", "AutoFillField2", "AutoFillField3", "AutoFillField4", "AutoFillField5" )"
        R"(FROM "AutoFill Table" WHERE "AutoFillType" = ?1 ORDER BY "AutoFillRecID")");
    rows.bind(1, std::string(category));
    std::vector<AutoFillEntry> entries;
    while (rows.step()) {
        AutoFillEntry entry{rows.getOptionalText(0).value_or(""), rows.getOptionalText(0).value_or("")};
        for (int i = 1; i < 5; ++i) {
            const std::string field = rows.getOptionalText(i).value_or("");
            if (!field.empty()) entry.text += '\t' + field;
            entry.fields += '\t' + field;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool StoreAutoFillEntry(qv::Database& db, std::string_view category, std::string_view text) {
    const std::vector<std::string> parts = fields(text);
    if (category.empty() || parts[0].empty()) return false;
    // Looked up and written under one write lock, so two workstations cannot both add the entry.
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    const std::optional<std::int64_t> existing = findEntry(db, category, parts[0]);
    // The update rewrites the type and all five fields, so fields left out of the new text are
    // cleared, and the first field takes on the new text's capitals.
    qv::Statement write = db.prepare(
        existing ? R"(UPDATE "AutoFill Table" SET "AutoFillType" = ?1, "AutoFillField1" = ?2, "AutoFillField2" = ?3, )"
                   R"("AutoFillField3" = ?4, "AutoFillField4" = ?5, "AutoFillField5" = ?6 WHERE "AutoFillRecID" = ?7)"
                 : R"(INSERT INTO "AutoFill Table" ("AutoFillType", "AutoFillField1", "AutoFillField2", )"
                   R"("AutoFillField3", "AutoFillField4", "AutoFillField5") VALUES (?1, ?2, ?3, ?4, ?5, ?6))");
    write.bind(1, std::string(category));
    // Parameter 1 is the category, so part 0 goes to ?2 and part 4 to ?6 in both statements.
    for (int i = 0; i < 5; ++i) write.bind(i + 2, parts[i]);
    // Only the update has a seventh parameter.
    if (existing) write.bind(7, *existing);
    write.exec();
    transaction.commit();
    return true;
}

// Only the first field of the text counts; the others may differ from the stored row. One call
// removes at most one row.
bool DeleteAutoFillEntry(qv::Database& db, std::string_view category, std::string_view text) {
    const std::vector<std::string> parts = fields(text);
    const std::optional<std::int64_t> existing = findEntry(db, category, parts[0]);
    if (!existing) return false;
    db.prepare(R"(DELETE FROM "AutoFill Table" WHERE "AutoFillRecID" = ?1)").bind(1, *existing).exec();
    return true;
}

std::size_t ImportLegacyAutoFillFile(qv::Database& db, std::string_view category, const std::filesystem::path& file) {
    // Binary mode keeps the length bytes as they are; text mode on Windows would translate line
    // ends and shift everything after them.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::system_error(errno, std::generic_category(), file.string());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::system_error(errno, std::generic_category(), file.string());

    // Opened only after the file is in memory, so the write lock is not held while the file is
    // read.
    qv::Transaction transaction(db, qv::TransactionMode::Immediate);
    // The result of each store is ignored, so the count is of texts read, not rows added: three
    // texts of which one has an empty first field return 3 but write at most two rows. When two
    // texts share a first field, the later one overwrites the earlier.
    const std::size_t count = forEachArchivedString(bytes, [&](std::string&& text) { StoreAutoFillEntry(db, category, text); });
    transaction.commit();
    return count;
}
