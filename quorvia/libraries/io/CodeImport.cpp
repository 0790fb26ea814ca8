#include "quorvia/libraries/io/CodeImport.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"

#include <memory>
#include <optional>

namespace {

// Files below this size are read before a progress window could show.
constexpr std::uint64_t ProgressFrom = 256 * 1024;

class ImportProgress {
public:
    explicit ImportProgress(const std::filesystem::path& path) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (!error && size >= ProgressFrom) progress_ = qv::messages().beginProgress("Importing codes", true);
    }
    bool step(std::uint64_t done, std::uint64_t total) {
        if (!progress_) return true;
        if (!ranged_) {
            progress_->setRange(static_cast<std::int64_t>(total));
            ranged_ = true;
        }
        return progress_->setPosition(static_cast<std::int64_t>(done)) && !progress_->cancelled();
    }

private:
    std::unique_ptr<qv::Progress> progress_;
    bool ranged_ = false;
};

// One entry in its own savepoint: a refusal rolls back only the entry.
template <typename Store>
void storeEntry(qv::Database& db, Store store) {
    try {
        qv::Transaction entry(db);
        store();
        entry.commit();
    } catch (const qv::DbError& error) {
        qv::messages().inform("OnAddOrModifyLib: " + error.description(), "Quorvia", qv::MessageIcon::Warning);
    }
}

template <typename Take>
ImportResult importFile(qv::Database& db, const std::filesystem::path& path, CodeFileForm form, Take take) {
    ImportResult result;
    ImportProgress progress(path);
    qv::Transaction transaction(db);
    const auto read = ReadCodeFile(
        path, form, [&](std::string&& entry) { take(entry, result.count); },
        [&](std::uint64_t done, std::uint64_t total) { return progress.step(done, total); });
    if (!read) return {ImportStatus::NotOpened, 0};
    if (!*read) return {ImportStatus::Cancelled, result.count};
    transaction.commit();
    return result;
}

}  // namespace

ImportResult ImportCodeFile(qv::Database& db, const CodeScope& scope, const std::filesystem::path& path,
                            CodeFileForm form) {
    std::optional<CodeLibraryWriter> writer;
    return importFile(db, path, form, [&](const std::string& entry, long& count) {
        if (entry == "\t") return;
        const auto fields = ParseCodeEntry(entry);
        if (!fields) return;
        ++count;
        storeEntry(db, [&] {
            if (!writer) writer.emplace(db, scope);
            writer->AddOrModify(fields->code, fields->description);
        });
    });
}

ImportResult ImportProcCodeFile(qv::Database& db, const ProcScope& scope, const std::filesystem::path& path,
                                CodeFileForm form) {
    return importFile(db, path, form, [&](const std::string& entry, long& count) {
        const std::vector<std::string> fields = ParseProcCodeLine(entry);
        if (fields[0].empty() && entry.find_first_not_of(" \t") == std::string::npos) return;
        ++count;
        ProcCodeValues values;
        values.code = fields[0];
        values.charge = fields[1];
        values.allowed = fields[2];
        values.adjustment = fields[3];
        values.description = fields[4];
        values.productCode = fields[5];
        values.modifier = fields[6];
        values.category = fields[7];
        values.subCategory = fields[8];
        values.ndcCode = fields[9];
        storeEntry(db, [&] { AddOrModifyProcCode(db, scope, values); });
    });
}

long ExportCodes(qv::Database& db, const CodeScope& scope, const std::filesystem::path& path) {
    const std::vector<CodeRow> rows = ListCodes(db, scope, 5, true);
    CodeFileWriter writer(path);
    for (const CodeRow& row : rows) writer.writeLine({row.code, row.description});
    writer.finish();
    return static_cast<long>(rows.size());
}

long ExportProcCodes(qv::Database& db, const ProcScope& scope, const std::filesystem::path& path) {
    const std::vector<ProcRow> rows = ListProcCodes(db, scope, 7, true);
    CodeFileWriter writer(path);
    auto plain = [](const std::optional<qv::Currency>& value) { return value ? value->toShortText() : std::string(); };
    for (const ProcRow& row : rows) {
        const std::string charge = plain(row.charge), allowed = plain(row.allowed), adjust = plain(row.adjust);
        writer.writeLine({row.code, charge, allowed, adjust, row.description, row.productCode, row.modifier, row.category,
                          row.subCategory, row.ndcCode});
    }
    writer.finish();
    return static_cast<long>(rows.size());
}
