#include "quorvia/edi/export/ExportClaims.h"

#include "platform/messages/MessageService.h"
#include "quorvia/app/Profile.h"
#include "quorvia/edi/export/ExportFiles.h"
#include "quorvia/edi/export/ExportRun.h"
#include "quorvia/edi/export/PrintImageExport.h"
#include "quorvia/edi/export/SubmissionReports.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace fs = std::filesystem;

namespace {

void tell(const std::string& text, qv::MessageIcon icon = qv::MessageIcon::None) {
    qv::messages().inform(text, "", icon);
}

bool ask(const std::string& text) {
    qv::Message question;
    question.text = text;
    question.buttons = qv::MessageButtons::YesNo;
    question.icon = qv::MessageIcon::Question;
    return qv::messages().show(question) == qv::MessageAnswer::Yes;
}

bool oneOf(const std::string& format, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return format == name; });
}

std::vector<long> selectedClaims(const std::vector<ExportListRow>& rows) {
    std::vector<long> claims;
    for (const ExportListRow& row : rows)
        if (row.selected) claims.push_back(row.claimId);
    return claims;
}

void deselect(std::vector<ExportListRow>& rows, const std::vector<long>& claims) {
    const std::set<long> done(claims.begin(), claims.end());
    for (ExportListRow& row : rows)
        if (done.count(row.claimId)) row.selected = false;
}

// What a run wrote.
struct Written {
    bool ran = false;          // a writer ran (a file may still have failed)
    bool printImage = false;
    bool fileMade = false;
    long count = 0;
    long total = 0;            // the print-image writer's own count
    std::vector<long> claims;  // the claims in the file
    long interchangeNumber = 0;
};

Written writePrintImage(qv::Database& db, const ExportClaimsRequest& request, bool analyze, const fs::path& path,
                        std::vector<ExportListRow>& rows) {
    Written written;
    const PrintImageWriter& writer = InstalledPrintImageWriter();
    if (!writer) {
        tell(kPrintImageLaterRelease);
        return written;
    }
    PrintImageRequest job;
    job.format = request.format;
    job.path = path;
    job.claims = selectedClaims(rows);
    job.analysis = analyze;
    job.markClaims = request.format != "MedAvant";
    job.start = request.start;
    const PrintImageResult result = writer(db, job);
    written.ran = true;
    written.printImage = true;
    if (!result.ok) {
        tell(result.error, qv::MessageIcon::Error);
        return written;
    }
    written.fileMade = true;
    written.count = static_cast<long>(result.written.size());
    written.total = result.total;
    written.claims = result.written;
    if (!analyze && request.format != "MedAvant") deselect(rows, result.written);
    return written;
}

Written write837(qv::Database& db, const ExportClaimsRequest& request, bool analyze, const fs::path& path,
                 std::vector<ExportListRow>& rows) {
    Written written;
    WriteProfileString("ANSI 837", "ReceiverName", request.receiverText);
    const FileModeChoice mode = ExportFileMode(request.format);
    if (!mode.textMode) {
        tell(mode.message, qv::MessageIcon::Error);
        return written;
    }
    ExportRequest job;
    job.format = request.format;
    job.receiverId = ReceiverEntryFor(request.format, request.receiverId);
    job.contractId = request.contractId;
    for (const ExportListRow& row : rows)
        if (row.selected) job.claims.push_back({row.claimId, row.exportSort});
    job.path = path;
    job.analysis = analyze;
    job.start = request.start;
    job.textMode = *mode.textMode;
    const ExportResult result = RunExport837(db, job);
    written.ran = true;
    if (!result.ok) {
        tell(result.error, qv::MessageIcon::Error);
        return written;
    }
    written.fileMade = true;
    written.count = static_cast<long>(result.written.size());
    written.interchangeNumber = result.interchangeNumber;
    if (!analyze) deselect(rows, result.written);
    return written;
}

void send(const ExportClaimsRequest& request, const fs::path& path, const Written& written, const ExportClaimsUi& ui) {
    const std::string& format = request.format;
    if (oneOf(format, {"IN BCBS 837", "FL Medicare 837", "GA BCBS 837"})) {
        if (ui.sendByModem) {
            ui.sendByModem(format, path, written.interchangeNumber);
        } else {
            tell(kDialUpLaterRelease);
        }
    } else if (IsPortavaFormat(format)) {
        if (const std::string failed = StartPortava(request.programFolder, "/UploadClaims"); !failed.empty()) tell(failed);
    } else if (ui.sendExportedClaims) {
        ui.sendExportedClaims(path);
    }
}

}  // namespace

std::string BatchNumberOf(const qv::DateValue& start) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", start.year(), start.month(), start.day(), start.hour(),
                  start.minute(), start.second());
    return text;
}

long ReceiverEntryFor(const std::string& format, long receiverId) {
    if (oneOf(format, {"Portava 837", "MedAvant Web 837", "Portava DMERC 837", "EClaims 837"})) return -1;
    return receiverId;
}

ExportClaimsOutcome ExportClaims(qv::Database& db, const ExportClaimsRequest& request, std::vector<ExportListRow> rows,
                                 const ExportClaimsUi& ui) {
    ExportClaimsOutcome outcome;
    const std::string& format = request.format;
    const std::string batchNumber = BatchNumberOf(request.start);

    for (ExportListRow& row : rows) {
        if (row.selected && row.firstClaimDate.empty()) {
            tell(BlankClaimMessage(row.name));
            row.selected = false;
        }
    }
    auto finish = [&]() {
        outcome.rows = std::move(rows);
        return std::move(outcome);
    };
    if (selectedClaims(rows).empty()) return finish();

    bool analyze = request.analyze;
    if (oneOf(format, {"MedAvant", "MedAvant Web", "Portava"})) analyze = request.ctrlHeld;
    // An analysis is never zipped.
    const bool zipWanted = request.zipChecked && !analyze;
    if (format != "MedAvant") {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ExportListRow& a, const ExportListRow& b) { return a.exportSort < b.exportSort; });
        outcome.sortedByExportSort = true;
    }

    const fs::path databaseFolder = request.databasePath.parent_path();
    fs::path path;
    if (IsPortavaFormat(format)) {
        const PortavaChoice choice = ChoosePortavaFile(format, request.start, request.programFolder, ask);
        if (!choice.message.empty()) tell(choice.message);
        if (choice.path.empty()) return finish();
        path = choice.path;
    } else {
        path = GetProfileString("Defaults", format, "claimdat.txt");
    }
    bool reportPrompt = true;
    fs::path zipPath;
    if (analyze) {
        path = databaseFolder / "validate.txt";
        reportPrompt = false;
    } else if (format == "MedAvant") {
        zipPath = databaseFolder / "ims.zip";
        path = databaseFolder / "ims.clm";
    } else {
        const std::optional<fs::path> chosen = ui.saveAs ? ui.saveAs(path) : std::nullopt;
        if (!chosen || chosen->empty()) return finish();
        path = *chosen;
        if (IsPortavaFormat(format)) {
            std::string ending = path.string().size() >= 4 ? path.string().substr(path.string().size() - 4) : "";
            std::transform(ending.begin(), ending.end(), ending.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (ending != ".TXT") path += ".txt";
        }
        zipPath = path.parent_path() / (path.stem().string() + ".zip");
    }
    if (!analyze) RememberExport(format, path, zipWanted);
    const std::string fileName = path.filename().string();

    Written written;
    if (UsesPrintImageWriter(format)) {
        written = writePrintImage(db, request, analyze, path, rows);
        // Without the writer nothing was made: there is nothing to count, copy or send.
        if (!written.ran) return finish();
    } else if (Uses837Writer(format)) {
        written = write837(db, request, analyze, path, rows);
    }

    bool closeDialog = true;
    if (analyze) {
        if (written.printImage) {
            if (written.fileMade && ui.openTextEditor) ui.openTextEditor(path);
            closeDialog = false;
        } else if (written.fileMade) {
            const AnalyzerOutcome analyzed =
                RunAnalyzer(db, request.programFolder, path, format, request.fullReport, ask);
            if (!analyzed.message.empty()) tell(analyzed.message);
            if (analyzed.findings == AnalyzerOutcome::Findings::Some) {
                ShowAnalyzerReport(request.databasePath, request.programFolder);
            }
        }
    }

    // The MedAvant file goes to the ProxyMed board at once; its claims count as exported only
    // once it went through.
    if (format == "MedAvant" && !analyze) {
        outcome.closeDialog = false;
        if (!written.fileMade) return finish();
        if (!ui.sendProxyMed) {
            tell(kDialUpLaterRelease);
            return finish();
        }
        if (!ui.sendProxyMed(path, zipPath, zipWanted && request.zipEnabled, written.count)) return finish();
        const PrintImageClaimMarker& marker = InstalledPrintImageClaimMarker();
        PrintImageRequest job;
        job.format = format;
        job.path = path;
        job.claims = written.claims;
        job.start = request.start;
        if (const std::string failed = marker ? marker(db, job, written.claims) : std::string(kPrintImageLaterRelease);
            !failed.empty()) {
            tell(failed, qv::MessageIcon::Error);
            return finish();
        }
        deselect(rows, written.claims);
        if (ask(ExportedCountMessage(written.total > 0 ? written.total : written.count, path.string()))) {
            PrintSubmissionReport(request.databasePath, request.programFolder, batchNumber, fileName);
        }
        outcome.claimFile = path;
        outcome.closeDialog = true;
        return finish();
    }
    if (format != "MedAvant") {
        if (zipWanted && request.zipEnabled && written.fileMade) {
            const ZipClaimResult zipped = ZipClaimFile(path, zipPath);
            if (zipped.ok) {
                path = zipPath;
            } else {
                tell(zipped.message, qv::MessageIcon::Error);
            }
        }
        if (!analyze) {
            const long shown = written.total > 0 ? written.total : written.count;
            if (written.count == 0) {
                tell(ExportedCountMessage(0, path.string()));
            } else if (reportPrompt && ask(ExportedCountMessage(shown, path.string()))) {
                PrintSubmissionReport(request.databasePath, request.programFolder, batchNumber, fileName);
            }
        }
    }
    if (ui.copyToClipboard) ui.copyToClipboard(path.string());
    if (written.fileMade) outcome.claimFile = path;
    // A file that was not made is never handed to a send route.
    if (request.sendAfterExport && !analyze && written.fileMade) send(request, path, written, ui);

    outcome.closeDialog = !analyze && closeDialog;
    return finish();
}
