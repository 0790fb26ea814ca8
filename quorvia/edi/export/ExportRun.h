// One 837 export run as an engine: the selected claims (in list order, with their Export Sort
// keys) go into one claim file, and the claims are marked exported only when the file is whole.
// The file is written under a temporary name in its own folder that no pick-up pattern matches,
// synced and closed with every error checked; then one transaction marks the claims, the file
// is renamed into place and the transaction commits. A failure leaves no file (a file it was
// to replace is put back) and marks nothing.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"
#include "quorvia/edi/x837/WriteClaims.h"
#include "quorvia/edi/x837/X837Output.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ExportRequest {
    std::string format;                 // the effective export format
    long receiverId = 0;                // -1 for the clearinghouse formats, 0 when none is chosen
    std::string contractId = "0";       // the current patient group
    std::vector<SelectedClaim> claims;  // in list order
    std::filesystem::path path;         // where the claim file goes
    bool analysis = false;              // writes the file, marks nothing
    qv::DateValue start = qv::DateValue::now();
    bool textMode = false;              // line feeds written as CR LF ("w")
    bool autoPerm = false;              // lock the charges of exported claims
};

struct ExportResult {
    bool ok = false;
    std::vector<long> written;          // the claims in the file
    long interchangeNumber = 0;
    std::string error;                  // why nothing was written, naming the file
};

// The writer's settings for a format, its claim writer, and the file mode: "wb" for every 837
// format but "Ohio MACSIS 837", which takes its profile "OpenFileParams" (default "w").
bool Uses837Writer(const std::string& format);
// True when the file mode text asks for text mode; nullopt for a mode that is no file mode.
std::optional<bool> TextModeOf(const std::string& openFileParams);

ExportResult RunExport837(qv::Database& db, const ExportRequest& request);

// Writes one claim file by the rules above for any writer: write fills it under the temporary
// name (line feeds as CR LF in text mode), then inside one transaction mark updates the claim
// rows, the file is renamed into place and the transaction commits. Returns "" when the file
// is in place, else why not, naming the file; then there is no new file and nothing is marked.
std::string CommitClaimFile(qv::Database& db, const std::filesystem::path& target, bool textMode,
                            const std::function<void(X837Output&)>& write, const std::function<void()>& mark);
