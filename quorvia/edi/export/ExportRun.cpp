// One export run as an engine: the claim file written under a hidden name and put in place in the same
// commit that marks the claims.
#include "quorvia/edi/export/ExportRun.h"

#include "platform/db/DbError.h"
#include "platform/db/PrivateFile.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "quorvia/edi/x837/X837Data.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Hidden and without the file's own ending: no pick-up folder pattern ("*.txt") sees them.
const std::string TemporaryPrefix = ".qv-claims-";
const std::string TemporarySuffix = ".part";
// What runs before the file and its marks were one unit left: the file they replaced.
const std::string ReplacedSuffix = ".old";

std::string reason(int error) {
    if (error == ELOOP) return "it is a symbolic link; a claim file is never written through a link";
    if (error == EISDIR) return "it is a folder";
    return std::generic_category().message(error);
}

std::function<void(ClaimFileStep)>& stepHook() {
    static std::function<void(ClaimFileStep)> hook;
    return hook;
}

void reached(ClaimFileStep step) {
    if (stepHook()) stepHook()(step);
}

// SHA-256 of bytes as they pass, as lower-case hex.
class Checksum {
public:
    Checksum() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("the checksum could not be started");
    }
    void add(std::string_view bytes) { EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()); }
    std::string hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_DigestFinal_ex(context_.get(), digest, &size);
        std::string text;
        char pair[3];
        for (unsigned int i = 0; i < size; ++i) {
            std::snprintf(pair, sizeof pair, "%02x", digest[i]);
            text += pair;
        }
        return text;
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_;
};

struct FileSummary {
    long long size = 0;
    std::string checksum;
};

// The size and checksum of the file at path; nullopt when it cannot be read.
std::optional<FileSummary> summarize(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Checksum checksum;
    FileSummary summary;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        checksum.add(std::string_view(buffer, static_cast<std::size_t>(got)));
        summary.size += got;
    }
    ::close(fd);
    summary.checksum = checksum.hex();
    return summary;
}

// The claim file being written: every write checked, line feeds translated in text mode, size
// and checksum kept. The segments are gathered into large writes; flush() writes what is left.
class ClaimFileOutput : public X837Output {
public:
    ClaimFileOutput(int fd, bool textMode) : fd_(fd), textMode_(textMode) { pending_.reserve(Block + 1024); }

    void write(std::string_view bytes) override {
        if (!textMode_) {
            pending_.append(bytes);
        } else {
            for (char c : bytes) {
                if (c == '\n') pending_ += '\r';
                pending_ += c;
            }
        }
        if (pending_.size() >= Block) flush();
    }
    void flush() {
        writeAll(pending_);
        pending_.clear();
    }
    FileSummary summary() {
        return {written_, checksum_.hex()};
    }

private:
    static constexpr std::size_t Block = 1 << 16;

    void writeAll(std::string_view bytes) {
        checksum_.add(bytes);
        written_ += static_cast<long long>(bytes.size());
        while (!bytes.empty()) {
            const ssize_t done = ::write(fd_, bytes.data(), bytes.size());
            if (done < 0) {
                if (errno == EINTR) continue;
                throw X837WriteError(reason(errno));
            }
            bytes.remove_prefix(static_cast<std::size_t>(done));
        }
    }
    int fd_;
    bool textMode_;
    std::string pending_;
    Checksum checksum_;
    long long written_ = 0;
};

struct ClaimFileRecord {
    long id = 0;
    fs::path target;
    fs::path temporary;
    std::string batchNumber;
    long long size = 0;
    std::string checksum;
};

std::vector<ClaimFileRecord> claimFileRecords(qv::Database& db) {
    std::vector<ClaimFileRecord> records;
    qv::Statement rows = db.prepare(R"(SELECT "ClaimFileID", "FileName", "TempFileName", "BatchNumber", "FileSize",
                                      "Checksum" FROM "Claim File Table" ORDER BY "ClaimFileID")");
    while (rows.step()) {
        records.push_back({static_cast<long>(rows.getInt64(0)), rows.getText(1), rows.getText(2), rows.getText(3),
                           static_cast<long long>(rows.getDouble(4)), rows.getText(5)});
    }
    return records;
}

void removeRecord(qv::Database& db, long id) {
    db.prepare(R"(DELETE FROM "Claim File Table" WHERE "ClaimFileID" = ?)").bind(1, id).exec();
}

}  // namespace

bool Uses837Writer(const std::string& format) {
    return format.find("837") != std::string::npos || format == "Quorvia EDI";
}

std::optional<bool> TextModeOf(const std::string& mode) {
    if (mode.empty() || (mode[0] != 'w' && mode[0] != 'a')) return std::nullopt;
    for (char c : mode.substr(1))
        if (c != 'b' && c != 't' && c != '+') return std::nullopt;
    return mode.find('b') == std::string::npos;
}

std::string BatchNumberOf(const qv::DateValue& start) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", start.year(), start.month(), start.day(), start.hour(),
                  start.minute(), start.second());
    return text;
}

void SetClaimFileStepHook(std::function<void(ClaimFileStep)> hook) {
    stepHook() = std::move(hook);
}

std::vector<std::string> RecoverClaimFiles(qv::Database& db) {
    std::vector<std::string> problems;
    for (const ClaimFileRecord& record : claimFileRecords(db)) {
        // One workstation at a time completes a record: the others find it gone.
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        qv::Statement still = db.prepare(R"(SELECT 1 FROM "Claim File Table" WHERE "ClaimFileID" = ?)");
        if (!still.bind(1, record.id).step()) continue;
        still.reset();
        // Its run is still between its commit and its rename.
        if (qv::isPendingFileHeld(record.temporary)) continue;
        std::error_code missing;
        if (!fs::exists(fs::symlink_status(record.temporary, missing))) {
            // Renamed before the stop: the file went to its place (and may have been sent since).
            removeRecord(db, record.id);
            transaction.commit();
            continue;
        }
        const std::string failed = "The claim file " + record.target.string() + " of batch " + record.batchNumber +
                                   " could not be put in place from " + record.temporary.string() + ": ";
        const std::optional<FileSummary> summary = summarize(record.temporary);
        if (!summary || summary->size != record.size || summary->checksum != record.checksum) {
            problems.push_back(failed + "it is not the file that was written. Its claims are marked as exported.");
            continue;
        }
        if (const int error = qv::installPrivateFile(record.temporary, record.target); error != 0) {
            problems.push_back(failed + reason(error) + ". Its claims are marked as exported.");
            continue;
        }
        removeRecord(db, record.id);
        transaction.commit();
    }
    return problems;
}

std::string CommitClaimFile(qv::Database& db, const fs::path& target, bool textMode, const std::string& batchNumber,
                            const std::function<bool(X837Output&)>& write, const std::function<void()>& mark) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    auto failed = [&](const std::string& why) { return "Could not write the claim file " + target.string() + ": " + why; };

    // What earlier runs left here: their temporaries, unless a record still needs one.
    std::vector<fs::path> recorded;
    try {
        for (const ClaimFileRecord& record : claimFileRecords(db)) recorded.push_back(record.temporary);
    } catch (const std::exception& error) {
        return failed(error.what());
    }
    // The random part of a temporary's name tells it apart; the folder may be written differently.
    auto isRecorded = [&](const fs::path& path) {
        return std::any_of(recorded.begin(), recorded.end(),
                           [&](const fs::path& temporary) { return temporary.filename() == path.filename(); });
    };
    qv::removeAbandonedFiles(folder, TemporaryPrefix, TemporarySuffix, isRecorded);
    qv::removeAbandonedFiles(folder, TemporaryPrefix, ReplacedSuffix);

    qv::PendingPrivateFile file(target, TemporaryPrefix, TemporarySuffix);
    if (file.error() != 0) return failed(reason(file.error()));
    FileSummary summary;
    try {
        ClaimFileOutput output(file.descriptor(), textMode);
        // No claim: the temporary goes with `file`, and whatever is at the target stays.
        if (!write(output)) return {};
        output.flush();
        summary = output.summary();
    } catch (const std::exception& error) {
        return failed(error.what());
    }
    if (const int error = file.sync(); error != 0) return failed(reason(error));
    reached(ClaimFileStep::Written);

    try {
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        mark();
        reached(ClaimFileStep::Marked);
        db.prepare(R"(INSERT INTO "Claim File Table" ("FileName", "TempFileName", "BatchNumber", "FileSize", "Checksum",
                      "dtmCreated") VALUES (?, ?, ?, ?, ?, ?))")
            .bind(1, target.string())
            .bind(2, file.temporary().string())
            .bind(3, batchNumber)
            .bind(4, static_cast<double>(summary.size))
            .bind(5, summary.checksum)
            .bind(6, qv::DateValue::now().toIsoDateTime())
            .exec();
        const long record = static_cast<long>(db.lastInsertId());
        transaction.commit();
        // From here the record speaks for the temporary: it must stay until it is in place.
        file.keep();
        reached(ClaimFileStep::Committed);
        if (const int error = file.install(); error != 0) {
            return failed(reason(error) + ". The claims are marked as exported; the file waits as " +
                          file.temporary().string() + " and is put in place at the next export.");
        }
        reached(ClaimFileStep::Installed);
        // The file is in place: a record that outlives a failed delete is removed by the next
        // recovery, which finds its temporary gone.
        try {
            removeRecord(db, record);
        } catch (const qv::DbError&) {
        }
    } catch (const std::exception& error) {
        return failed(error.what());
    }
    return {};
}

ExportResult RunExport837(qv::Database& db, const ExportRequest& request) {
    ExportResult result;
    if (request.claims.empty()) {
        result.ok = true;
        return result;
    }
    ClaimRowUpdates updates;
    ClaimRowMarking marking;
    auto write = [&](X837Output& output) {
        X837Data data(db);
        CExport837 writer(data, DatabaseNumbers(db), request.contractId);
        writer.SetExportDate(request.start);
        writer.SetNoClaimUpdate(request.analysis);
        writer.SetExportFormat(request.format);
        writer.ApplyFormatSettings();
        writer.SelectReceiver(request.receiverId);
        result.written =
            WriteClaims837(writer, request.claims, request.format, request.path.filename().string(), output);
        result.interchangeNumber = writer.InterchangeNumber();
        updates = writer.TakeClaimUpdates();
        marking = writer.ClaimMarking();
        return !result.written.empty();
    };
    // An analysis collects no updates: it marks nothing.
    auto mark = [&] {
        if (!request.analysis) ApplyClaimRowUpdates(db, marking, result.written, updates, request.autoPerm);
    };
    result.error = CommitClaimFile(db, request.path, request.textMode, BatchNumberOf(request.start), write, mark);
    result.ok = result.error.empty();
    if (!result.ok) result.written.clear();
    return result;
}
