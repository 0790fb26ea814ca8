// The export run as the Claim List to Export dialog starts it: the claims selected in its list
// become one claim file (or an analysis), followed by the zip, the count and report question,
// the clipboard and the hand-off to a send route. The dialog gives what only a window can do
// (Save As, clipboard, the Send Exported Claims dialog, a text editor) as callbacks.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ExportListRow {
    long claimId = 0;
    std::string name;             // column "Name"
    std::string firstClaimDate;   // column "1st Claim Date": empty for a claim without lines
    std::string exportSort;       // column "Export Sort"
    bool selected = false;
};

struct ExportClaimsRequest {
    std::string format;          // the effective format
    long receiverId = 0;         // the receiver chosen in the dialog, 0 for none
    std::string receiverText;    // the receiver box's text
    std::string contractId = "0";
    bool analyze = false;
    bool fullReport = false;     // the analyzer shows its own report
    bool ctrlHeld = false;
    bool zipChecked = false;     // the "Zip File" box
    bool zipEnabled = true;
    bool sendAfterExport = false;
    std::filesystem::path programFolder;
    std::filesystem::path databasePath;
    qv::DateValue start = qv::DateValue::now();
};

struct ExportClaimsUi {
    // Save As with the initial file; nullopt on Cancel.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& initial)> saveAs;
    std::function<void(const std::string& text)> copyToClipboard;
    // The Send Exported Claims dialog on the file, modal.
    std::function<void(const std::filesystem::path& file)> sendExportedClaims;
    // The analysis of a print-image file is read in a text editor.
    std::function<void(const std::filesystem::path& file)> openTextEditor;
    // The dial-up send of "IN BCBS 837", "FL Medicare 837" and "GA BCBS 837" (the interchange
    // control number of the file just written goes to the GA gateway).
    std::function<void(const std::string& format, const std::filesystem::path& file, long interchangeNumber)> sendByModem;
    // The ProxyMed send of "MedAvant": true only when the file went through.
    std::function<bool(const std::filesystem::path& file, const std::filesystem::path& archive, bool zip, long claims)>
        sendProxyMed;
};

struct ExportClaimsOutcome {
    // The rows in their new order with their selection after the run.
    std::vector<ExportListRow> rows;
    bool sortedByExportSort = false;
    bool closeDialog = false;
    std::filesystem::path claimFile;   // what was reported and copied; empty when no file was made
};

// The receiver entry the 837 writer is given: -1 for the clearinghouse formats, else the one chosen.
long ReceiverEntryFor(const std::string& format, long receiverId);

ExportClaimsOutcome ExportClaims(qv::Database& db, const ExportClaimsRequest& request, std::vector<ExportListRow> rows,
                                 const ExportClaimsUi& ui);
