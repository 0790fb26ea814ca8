#include "quorvia/edi/export/ExportRun.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "quorvia/edi/x837/X837Data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

std::string reason(int error) {
    return std::generic_category().message(error);
}

// The claim file being written: every write checked, line feeds translated in text mode. The
// segments are gathered into large writes; flush() writes what is left.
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

private:
    static constexpr std::size_t Block = 1 << 16;

    void writeAll(std::string_view bytes) {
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
};

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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

std::string CommitClaimFile(qv::Database& db, const std::filesystem::path& target, bool textMode,
                            const std::function<void(X837Output&)>& write, const std::function<void()>& mark) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    auto failed = [&](const std::string& why) { return "Could not write the claim file " + target.string() + ": " + why; };

    // A hidden name without the file's own ending: no pick-up folder pattern ("*.txt") sees it.
    std::string pattern = (folder / ".qv-claims-XXXXXX.part").string();
    const int fd = ::mkstemps(pattern.data(), 5);
    if (fd < 0) return failed(reason(errno));
    const std::filesystem::path temporary = pattern;
    auto discard = [&] {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    };

    try {
        ClaimFileOutput output(fd, textMode);
        write(output);
        output.flush();
    } catch (const std::exception& error) {
        ::close(fd);
        discard();
        return failed(error.what());
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        discard();
        return failed(reason(error));
    }
    if (::close(fd) != 0) {
        discard();
        return failed(reason(errno));
    }
    ::chmod(temporary.c_str(), 0644);

    // A file of the same name is kept aside until the claims are marked.
    std::filesystem::path kept;
    std::error_code exists;
    if (std::filesystem::exists(target, exists)) {
        std::string keptPattern = (folder / ".qv-claims-XXXXXX.old").string();
        const int keptFd = ::mkstemps(keptPattern.data(), 4);
        if (keptFd < 0) {
            discard();
            return failed(reason(errno));
        }
        ::close(keptFd);
        if (::rename(target.c_str(), keptPattern.c_str()) != 0) {
            const int error = errno;
            std::filesystem::remove(keptPattern, exists);
            discard();
            return failed(reason(error));
        }
        kept = keptPattern;
    }
    auto putBack = [&] {
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        if (!kept.empty()) std::filesystem::rename(kept, target, ignored);
    };
    try {
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        mark();
        if (::rename(temporary.c_str(), target.c_str()) != 0) {
            const int error = errno;
            discard();
            putBack();
            return failed(reason(error));
        }
        syncFolder(folder);
        transaction.commit();
    } catch (const std::exception& error) {
        discard();
        putBack();
        return failed(error.what());
    }
    if (!kept.empty()) {
        std::error_code ignored;
        std::filesystem::remove(kept, ignored);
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
    };
    // An analysis collects no updates: it marks nothing.
    auto mark = [&] {
        if (!request.analysis) ApplyClaimRowUpdates(db, marking, result.written, updates, request.autoPerm);
    };
    result.error = CommitClaimFile(db, request.path, request.textMode, write, mark);
    result.ok = result.error.empty();
    if (!result.ok) result.written.clear();
    return result;
}
