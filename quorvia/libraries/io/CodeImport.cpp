// The import of code and procedure code files, stored in batches inside one transaction, and the
// export of a code library to a file.
#include "quorvia/libraries/io/CodeImport.h"

#include "platform/db/ConnectionSetting.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// Entries stored in batches, each batch in one savepoint: a savepoint for each entry of a list
// of tens of thousands costs more than the entry's own writes. A batch the database refuses is
// rolled back and stored again entry by entry, each in a savepoint of its own, so that a refusal
// rolls back only its entry and names it. The batch holds parsed entries, never the file.
template <typename Entry>
class BatchedStore {
public:
    BatchedStore(qv::Database& db, std::function<void(const Entry&)> store) : db_(db), store_(std::move(store)) {
        batch_.reserve(BatchSize);
    }

    void add(Entry&& entry) {
        batch_.push_back(std::move(entry));
        if (batch_.size() == BatchSize) flush();
    }

    void flush() {
        if (batch_.empty()) return;
        try {
            qv::Transaction together(db_);
            for (const Entry& entry : batch_) store_(entry);
            together.commit();
        } catch (const qv::DbError&) {
            for (const Entry& entry : batch_) storeAlone(entry);
        }
        batch_.clear();
    }

private:
    static constexpr std::size_t BatchSize = 256;

    void storeAlone(const Entry& entry) {
        try {
            qv::Transaction alone(db_);
            store_(entry);
            alone.commit();
        } catch (const qv::DbError& error) {
            qv::messages().inform("OnAddOrModifyLib: " + error.description(), "Quorvia", qv::MessageIcon::Warning);
        }
    }

    qv::Database& db_;
    std::function<void(const Entry&)> store_;
    std::vector<Entry> batch_;
};

// Reads the file as a stream of entries, all stored in one transaction: `parse` gives the
// entries of a known form, which are counted and stored.
template <typename Entry, typename Parse>
ImportResult importFile(qv::Database& db, const std::filesystem::path& path, CodeFileForm form, Parse parse,
                        std::function<void(const Entry&)> store) {
    ImportResult result;
    ImportProgress progress(path);
    const std::optional<qv::ConnectionSetting> cache = qv::ConnectionSetting::engineDefaultCache(db);
    qv::Transaction transaction(db);
    BatchedStore<Entry> batches(db, std::move(store));
    const auto read = ReadCodeFile(
        path, form,
        [&](std::string&& text) {
            std::optional<Entry> entry = parse(text);
            if (!entry) return;
            ++result.count;
            batches.add(std::move(*entry));
        },
        [&](std::uint64_t done, std::uint64_t total) { return progress.step(done, total); });
    if (!read) return {ImportStatus::NotOpened, 0};
    if (!*read) return {ImportStatus::Cancelled, result.count};
    batches.flush();
    transaction.commit();
    return result;
}

}  // namespace

ImportResult ImportCodeFile(qv::Database& db, const CodeScope& scope, const std::filesystem::path& path,
                            CodeFileForm form) {
    std::optional<CodeLibraryWriter> writer;
    const auto parse = [](const std::string& text) -> std::optional<CodeRow> {
        if (text == "\t") return std::nullopt;
        std::optional<CodeEntry> fields = ParseCodeEntry(text);
        if (!fields) return std::nullopt;
        return CodeRow{std::move(fields->code), std::move(fields->description)};
    };
    return importFile<CodeRow>(db, path, form, parse, [&](const CodeRow& entry) {
        if (!writer) writer.emplace(db, scope);
        writer->AddOrModify(entry.code, entry.description);
    });
}

ImportResult ImportProcCodeFile(qv::Database& db, const ProcScope& scope, const std::filesystem::path& path,
                                CodeFileForm form) {
    const auto parse = [](const std::string& text) -> std::optional<ProcCodeValues> {
        std::vector<std::string> fields = ParseProcCodeLine(text);
        if (fields[0].empty() && text.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
        ProcCodeValues values;
        values.code = std::move(fields[0]);
        values.charge = std::move(fields[1]);
        values.allowed = std::move(fields[2]);
        values.adjustment = std::move(fields[3]);
        values.description = std::move(fields[4]);
        values.productCode = std::move(fields[5]);
        values.modifier = std::move(fields[6]);
        values.category = std::move(fields[7]);
        values.subCategory = std::move(fields[8]);
        values.ndcCode = std::move(fields[9]);
        return values;
    };
    return importFile<ProcCodeValues>(db, path, form, parse,
                                      [&](const ProcCodeValues& values) { AddOrModifyProcCode(db, scope, values); });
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
