#include "quorvia/edi/export/ExportClaims.h"

#include "platform/messages/MessageService.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/edi/export/ClaimCheck.h"
#include "quorvia/edi/export/ExportFiles.h"
#include "quorvia/edi/export/ExportRun.h"
#include "quorvia/edi/export/PrintImageExport.h"
#include "quorvia/edi/export/SubmissionReports.h"
#include "quorvia/edi/x837/Export837.h"

#include <algorithm>
#include <cctype>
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

// The 837 job of the selected rows but those left out.
ExportRequest jobFor(const ExportClaimsRequest& request, const std::vector<ExportListRow>& rows,
                     const std::set<long>& leftOut) {
    ExportRequest job;
    job.format = request.format;
    job.receiverId = ReceiverEntryFor(request.format, request.receiverId);
    job.contractId = request.contractId;
    for (const ExportListRow& row : rows)
        if (row.selected && !leftOut.count(row.claimId)) job.claims.push_back({row.claimId, row.exportSort});
    job.start = request.start;
    return job;
}

// The refused claims' findings, which name their claims, shortened so that a message box still
// shows its buttons.
std::string refusedList(const std::vector<ClaimFindings>& refused) {
    constexpr std::size_t MostClaims = 10, MostFindings = 6;
    std::string list;
    for (std::size_t i = 0; i < refused.size() && i < MostClaims; ++i) {
        const std::vector<std::string>& errors = refused[i].errors;
        for (std::size_t e = 0; e < errors.size() && e < MostFindings; ++e) list += errors[e] + "\n";
        if (errors.size() > MostFindings) list += "    and " + std::to_string(errors.size() - MostFindings) + " more\n";
    }
    if (refused.size() > MostClaims)
        list += "and " + std::to_string(refused.size() - MostClaims) + " more claims, which stay selected\n";
    return list;
}

// The check before an 837 file is written: the claims it refuses go into leftOut. False when the
// run is to stop: a submitter setting is missing, nothing is left to write, or the user chose to
// stop rather than leave the refused claims out.
bool checkBeforeWriting(qv::Database& db, const ExportClaimsRequest& request, const std::vector<ExportListRow>& rows,
                        std::set<long>& leftOut) {
    try {
        if (const std::string missing = MissingSubmitterSettings(db, request.format, request.contractId);
            !missing.empty()) {
            tell(missing, qv::MessageIcon::Error);
            return false;
        }
        const ExportRequest all = jobFor(request, rows, {});
        std::vector<ClaimFindings> refused;
        for (ClaimFindings& claim : CheckClaims837(db, all)) {
            if (claim.errors.empty()) continue;
            leftOut.insert(claim.claimId);
            refused.push_back(std::move(claim));
        }
        const bool anyLeft = !jobFor(request, rows, leftOut).claims.empty();
        if (refused.empty()) return anyLeft;
        if (!anyLeft) {
            tell("None of the selected claims can be exported: each has errors a payer would reject.\n\n" +
                     refusedList(refused) + "\nCorrect them and export again. Nothing was written.",
                 qv::MessageIcon::Error);
            return false;
        }
        return ask("These claims have errors a payer would reject:\n\n" + refusedList(refused) +
                   "\nYes - Leave these claims out and export the others\n\nNo - Stop the export; nothing is written");
    } catch (const X837SetupError& error) {
        tell("The claim file for " + request.format + " was not written, and no claim was marked as exported: " +
                 error.what() + ".",
             qv::MessageIcon::Error);
        return false;
    } catch (const std::exception& error) {
        tell("ExportClaims, ClaimCheck: " + std::string(error.what()), qv::MessageIcon::Error);
        return false;
    }
}

Written write837(qv::Database& db, const ExportClaimsRequest& request, bool analyze, const fs::path& path,
                 std::vector<ExportListRow>& rows, const std::set<long>& leftOut) {
    Written written;
    WriteProfileString("ANSI 837", "ReceiverName", request.receiverText);
    const FileModeChoice mode = ExportFileMode(request.format);
    if (!mode.textMode) {
        tell(mode.message, qv::MessageIcon::Error);
        return written;
    }
    ExportRequest job = jobFor(request, rows, leftOut);
    job.path = path;
    job.analysis = analyze;
    job.textMode = *mode.textMode;
    job.autoPerm = DataEntryOptions::Current().AutoPerm;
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

long ReceiverEntryFor(const std::string& format, long receiverId) {
    if (oneOf(format, {"Portava 837", "MedAvant Web 837", "Portava DMERC 837", "EClaims 837"})) return -1;
    return receiverId;
}

ExportClaimsOutcome ExportClaims(qv::Database& db, const ExportClaimsRequest& request, std::vector<ExportListRow> rows,
                                 const ExportClaimsUi& ui) {
    ExportClaimsOutcome outcome;
    const std::string& format = request.format;
    const std::string batchNumber = BatchNumberOf(request.start);

    // A claim file an earlier run left recorded but not in place goes there before a new one is made.
    try {
        for (const std::string& problem : RecoverClaimFiles(db)) tell(problem, qv::MessageIcon::Error);
    } catch (const std::exception& error) {
        tell("ExportClaims, RecoverClaimFiles: " + std::string(error.what()), qv::MessageIcon::Error);
    }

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
    // Claims the check refuses stay selected and out of the file.
    std::set<long> leftOut;
    const bool writes837 = !UsesPrintImageWriter(format) && Uses837Writer(format);
    if (writes837 && !analyze && !checkBeforeWriting(db, request, rows, leftOut)) return finish();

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
    } else if (writes837) {
        written = write837(db, request, analyze, path, rows, leftOut);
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
