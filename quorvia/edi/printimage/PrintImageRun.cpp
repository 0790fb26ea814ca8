// One print-image export run: the layout, the claims' pages in one file, and the claim marks in the same
// commit.
#include "quorvia/edi/printimage/PrintImageRun.h"

#include "platform/db/Transaction.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/edi/export/ExportRun.h"
#include "quorvia/edi/printimage/ExportPRN.h"

namespace {

// Holds the form feed between two claims back until the next claim writes a page, so that a
// skipped claim leaves no empty page.
class SeparatedOutput : public X837Output {
public:
    explicit SeparatedOutput(X837Output& out) : out_(out) {}
    void SeparateNext() { pending_ = true; }
    void write(std::string_view bytes) override {
        if (pending_) out_.write("\f");
        pending_ = false;
        out_.write(bytes);
    }

private:
    X837Output& out_;
    bool pending_ = false;
};

}  // namespace

PrintImageResult RunPrintImage(qv::Database& db, const PrintImageRequest& request) {
    PrintImageResult result;
    const std::optional<PrintImageLayout> layout =
        ReadLayoutFile(std::filesystem::path(Program().databaseFolder) / "layout.txt");
    if (!layout) {
        result.error = kLayoutMissing;
        return result;
    }
    const int pageLength = GetProfileInt("Defaults", "Print Image Page Length", 68);
    const int formFeed = GetProfileInt("Defaults", "Print Image Form Feed", 1);
    const bool autoPerm = DataEntryOptions::Current().AutoPerm;

    auto write = [&](X837Output& out) {
        X837Data data(db);
        CExportPRN writer(data, *layout);
        writer.SetExportDate(request.start);
        writer.SetExportFormat(request.format);
        writer.SetPageSettings(pageLength, formFeed);
        SeparatedOutput separated(out);
        for (long claimId : request.claims) {
            if (!result.written.empty() && writer.FormFeed()) separated.SeparateNext();
            const int pages = writer.ExportToFile(claimId, separated);
            if (pages == 0) continue;
            result.written.push_back(claimId);
            result.total += pages;
        }
        data.EndReads();
        return !result.written.empty();
    };
    auto mark = [&] {
        if (request.analysis || !request.markClaims) return;
        PrintImageMarker marker(db, request.start, request.path.string(), autoPerm);
        for (long claimId : result.written) marker.MarkClaimExported(claimId);
    };
    result.error = CommitClaimFile(db, request.path, true, BatchNumberOf(request.start), write, mark);
    result.ok = result.error.empty();
    if (!result.ok) {
        result.written.clear();
        result.total = 0;
    }
    return result;
}

std::string MarkPrintImageClaims(qv::Database& db, const PrintImageRequest& request, const std::vector<long>& claims) {
    try {
        qv::Transaction transaction(db, qv::TransactionMode::Immediate);
        PrintImageMarker marker(db, request.start, request.path.string(), DataEntryOptions::Current().AutoPerm);
        for (long claimId : claims) marker.MarkClaimExported(claimId);
        transaction.commit();
    } catch (const std::exception& error) {
        return "The claims were sent but could not be marked as exported: " + std::string(error.what());
    }
    return {};
}

void InstallPrintImageExport() {
    InstallPrintImageWriter(RunPrintImage);
    InstallPrintImageClaimMarker(MarkPrintImageClaims);
}
