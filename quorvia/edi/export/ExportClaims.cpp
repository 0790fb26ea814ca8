// The export run as the Claim List to Export dialog starts it, with the questions and messages that follow
// the file.
#include "quorvia/edi/export/ExportClaims.h"

#include "platform/messages/MessageService.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/DataEntryOptions.h"
#include "quorvia/base/Profile.h"
#include "quorvia/edi/export/ClaimCheck.h"
#include "quorvia/edi/export/ExportFiles.h"
#include "quorvia/edi/export/ExportRun.h"
#include "quorvia/edi/export/PrintImageExport.h"
#include "quorvia/edi/export/SubmissionReports.h"
#include "quorvia/edi/x837/Export837.h"

#include <algorithm>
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

std::vector<long> selectedClaims(const std::vector<ExportListRow>& rows, const std::set<long>& leftOut = {}) {
    std::vector<long> claims;
    for (const ExportListRow& row : rows)
        if (row.selected && !leftOut.count(row.claimId)) claims.push_back(row.claimId);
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
                        std::vector<ExportListRow>& rows, const std::set<long>& leftOut) {
    Written written;
    const PrintImageWriter& writer = InstalledPrintImageWriter();
    if (!writer) {
        tell(kPrintImageLaterRelease);
        return written;
    }
    PrintImageRequest job;
    job.format = request.format;
    job.path = path;
    job.claims = selectedClaims(rows, leftOut);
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
    // Every claim gone meanwhile: no file was made.
    written.fileMade = !result.written.empty();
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

// The check before a claim file is written: the claims it refuses go into leftOut. False when the
// run is to stop: a submitter setting is missing, nothing is left to write, or the user chose to
// stop rather than leave the refused claims out.
bool checkBeforeWriting(qv::Database& db, const ExportClaimsRequest& request, const std::vector<ExportListRow>& rows,
                        std::set<long>& leftOut) {
    try {
        const bool printImage = UsesPrintImageWriter(request.format);
        if (const std::string missing = printImage ? std::string()
                                                   : MissingSubmitterSettings(db, request.format, request.contractId);
            !missing.empty()) {
            tell(missing, qv::MessageIcon::Error);
            return false;
        }
        std::vector<ClaimFindings> refused;
        for (ClaimFindings& claim : printImage ? CheckPrintImageClaims(db, selectedClaims(rows))
                                               : CheckClaims837(db, jobFor(request, rows, {}))) {
            if (claim.errors.empty()) continue;
            leftOut.insert(claim.claimId);
            refused.push_back(std::move(claim));
        }
        const bool anyLeft = !selectedClaims(rows, leftOut).empty();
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
    written.fileMade = !result.written.empty();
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

// A claim file an earlier run left recorded but not in place goes there before a new one is made.
void recoverEarlierClaimFiles(qv::Database& db) {
    try {
        for (const std::string& problem : RecoverClaimFiles(db)) tell(problem, qv::MessageIcon::Error);
    } catch (const std::exception& error) {
        tell("ExportClaims, RecoverClaimFiles: " + std::string(error.what()), qv::MessageIcon::Error);
    }
}

// A selected claim without lines is named and left out.
void unselectBlankClaims(std::vector<ExportListRow>& rows) {
    for (ExportListRow& row : rows) {
        if (row.selected && row.firstClaimDate.empty()) {
            tell(BlankClaimMessage(row.name));
            row.selected = false;
        }
    }
}

// Where a run writes: the claim file, where its zip goes, and its own name, which the submission
// report keeps also once the file is zipped.
struct ClaimFile {
    fs::path path;
    fs::path zipPath;
    std::string name;
    bool reportPrompt = true;
};

// The analysis goes beside the database, the MedAvant file too; any other file is the user's
// choice in Save As, proposed from the format's last one (the next free dated name after a dated
// one), else a new dated name in the claims folder beside the database. nullopt when the run stops there.
std::optional<ClaimFile> chooseClaimFile(const ExportClaimsRequest& request, bool analyze, const ExportClaimsUi& ui) {
    const std::string& format = request.format;
    const fs::path databaseFolder = request.databasePath.parent_path();
    ClaimFile file;
    if (IsPortavaFormat(format)) {
        const PortavaChoice choice = ChoosePortavaFile(format, request.start, request.programFolder, ask);
        if (!choice.message.empty()) tell(choice.message);
        if (choice.path.empty()) return std::nullopt;
        file.path = choice.path;
    } else {
        file.path = GetProfileString("Defaults", format, "");
        // A format's last file under a dated name was sent: the next free dated name beside it is
        // proposed, never that file again. A name of the office's own choosing is proposed as it is.
        if (IsDatedClaimName(file.path)) file.path = NextFreeDatedName(file.path, request.start);
    }
    if (analyze) {
        file.path = databaseFolder / "validate.txt";
        file.reportPrompt = false;
    } else if (format == "MedAvant") {
        file.zipPath = databaseFolder / "ims.zip";
        file.path = databaseFolder / "ims.clm";
    } else {
        if (file.path.empty()) file.path = ProposedClaimFile(databaseFolder, request.start);
        const std::optional<fs::path> chosen = ui.saveAs ? ui.saveAs(file.path) : std::nullopt;
        if (!chosen || chosen->empty()) return std::nullopt;
        file.path = *chosen;
        if (IsPortavaFormat(format)) {
            if (!qv::textscan::endsWithIgnoringCase(file.path.string(), ".txt")) file.path += ".txt";
        }
        file.zipPath = file.path.parent_path() / (file.path.stem().string() + ".zip");
    }
    file.name = file.path.filename().string();
    return file;
}

// The count of claims in the file as a question whose Yes prints the submission report.
void offerSubmissionReport(const ExportClaimsRequest& request, const ClaimFile& file, long count) {
    if (ask(ExportedCountMessage(count, file.path.string()))) {
        PrintSubmissionReport(request.databasePath, request.programFolder, BatchNumberOf(request.start), file.name);
    }
}

// An analysis of a print-image file is read in a text editor; one of an 837 file goes to the
// analyzer, whose report is shown when it found something.
void showAnalysis(qv::Database& db, const ExportClaimsRequest& request, const fs::path& path, const Written& written,
                  const ExportClaimsUi& ui) {
    if (written.printImage) {
        if (written.fileMade && ui.openTextEditor) ui.openTextEditor(path);
    } else if (written.fileMade) {
        const AnalyzerOutcome analyzed = RunAnalyzer(db, request.programFolder, path, request.format,
                                                     request.fullReport, ask);
        if (!analyzed.message.empty()) tell(analyzed.message);
        if (analyzed.findings == AnalyzerOutcome::Findings::Some) {
            ShowAnalyzerReport(request.databasePath, request.programFolder);
        }
    }
}

// The MedAvant file goes to the ProxyMed board at once; its claims count as exported only once
// it went through. True when they were marked.
bool sendToProxyMed(qv::Database& db, const ExportClaimsRequest& request, const ClaimFile& file, bool zip,
                    const Written& written, std::vector<ExportListRow>& rows, const ExportClaimsUi& ui) {
    if (!written.fileMade) return false;
    if (!ui.sendProxyMed) {
        tell(kDialUpLaterRelease);
        return false;
    }
    if (!ui.sendProxyMed(file.path, file.zipPath, zip, written.count)) return false;
    const PrintImageClaimMarker& marker = InstalledPrintImageClaimMarker();
    PrintImageRequest job;
    job.format = request.format;
    job.path = file.path;
    job.claims = written.claims;
    job.start = request.start;
    if (const std::string failed = marker ? marker(db, job, written.claims) : std::string(kPrintImageLaterRelease);
        !failed.empty()) {
        tell(failed, qv::MessageIcon::Error);
        return false;
    }
    deselect(rows, written.claims);
    offerSubmissionReport(request, file, written.total > 0 ? written.total : written.count);
    return true;
}

// The file zipped when asked (path then names the zip), and the count told, with the submission
// report offered where the run prompts for it.
void zipAndTellCount(const ExportClaimsRequest& request, bool zip, bool analyze, const Written& written,
                     ClaimFile& file) {
    if (zip && written.fileMade) {
        const ZipClaimResult zipped = ZipClaimFile(file.path, file.zipPath);
        if (zipped.ok) {
            file.path = file.zipPath;
        } else {
            tell(zipped.message, qv::MessageIcon::Error);
        }
    }
    if (analyze) return;
    const long shown = written.total > 0 ? written.total : written.count;
    if (written.count == 0) {
        tell(ExportedCountMessage(0, file.path.string()));
    } else if (file.reportPrompt) {
        offerSubmissionReport(request, file, shown);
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
    recoverEarlierClaimFiles(db);
    unselectBlankClaims(rows);
    auto finish = [&]() {
        outcome.rows = std::move(rows);
        return std::move(outcome);
    };
    if (selectedClaims(rows).empty()) return finish();

    const bool analyze = oneOf(format, {"MedAvant", "MedAvant Web", "Portava"}) ? request.ctrlHeld : request.analyze;
    // An analysis is never zipped.
    const bool zipWanted = request.zipChecked && !analyze;
    const bool zip = zipWanted && request.zipEnabled;
    if (format != "MedAvant") {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ExportListRow& a, const ExportListRow& b) { return a.exportSort < b.exportSort; });
        outcome.sortedByExportSort = true;
    }
    // Claims the check refuses stay selected and out of the file.
    std::set<long> leftOut;
    const bool writes837 = !UsesPrintImageWriter(format) && Uses837Writer(format);
    if ((writes837 || UsesPrintImageWriter(format)) && !analyze && !checkBeforeWriting(db, request, rows, leftOut))
        return finish();

    std::optional<ClaimFile> file = chooseClaimFile(request, analyze, ui);
    if (!file) return finish();
    if (!analyze) RememberExport(format, file->path, zipWanted);
    Written written;
    if (UsesPrintImageWriter(format)) {
        written = writePrintImage(db, request, analyze, file->path, rows, leftOut);
        // Without the writer nothing was made: there is nothing to count, copy or send.
        if (!written.ran) return finish();
    } else if (writes837) {
        written = write837(db, request, analyze, file->path, rows, leftOut);
    }
    if (analyze) showAnalysis(db, request, file->path, written, ui);

    if (format == "MedAvant" && !analyze) {
        outcome.closeDialog = sendToProxyMed(db, request, *file, zip, written, rows, ui);
        if (outcome.closeDialog) outcome.claimFile = file->path;
        return finish();
    }
    if (format != "MedAvant") zipAndTellCount(request, zip, analyze, written, *file);
    // The path of a file that was not made is no help anywhere.
    if (ui.copyToClipboard && written.fileMade) ui.copyToClipboard(file->path.string());
    if (written.fileMade) outcome.claimFile = file->path;
    // A file that was not made is never handed to a send route.
    if (request.sendAfterExport && !analyze && written.fileMade) send(request, file->path, written, ui);
    // An analysis leaves the dialog open for the next run.
    outcome.closeDialog = !analyze;
    return finish();
}
