// One 837 export run as an engine: the selected claims (in list order, with their Export Sort
// keys) go into one claim file, and the claims are marked exported only together with the file.
// The file is written owner-only under a temporary name beside its place that no pick-up
// pattern matches, and synced with every error checked; then one transaction marks the claims
// and records the file (name, temporary, batch, size, checksum); then the file is renamed into
// place and its record removed. A stop before the commit leaves the marks and the file it was
// to replace as they were; a stop after it leaves a record that RecoverClaimFiles completes.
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
    bool ok = false;                    // the file is in place, or no claim was left to write
    std::vector<long> written;          // the claims in the file; empty: no file was made
    long interchangeNumber = 0;
    std::string error;                  // why nothing was written, naming the file
};

// The writer's settings for a format, its claim writer, and the file mode: "wb" for every 837
// format but "Ohio MACSIS 837", which takes its profile "OpenFileParams" (default "w").
bool Uses837Writer(const std::string& format);
// True when the file mode text asks for text mode; nullopt for a mode that is no file mode.
std::optional<bool> TextModeOf(const std::string& openFileParams);

ExportResult RunExport837(qv::Database& db, const ExportRequest& request);

// "%Y%m%d%H%M%S" of the time.
std::string BatchNumberOf(const qv::DateValue& start);

// Writes one claim file by the rules above for any writer: write fills it under the temporary
// name (line feeds as CR LF in text mode), then one transaction runs mark (the claim rows) and
// records the file under batchNumber, then the file is renamed into place. Leftover temporaries
// of earlier runs in the target's folder that no record and no live run holds are removed
// first. write returns false when it wrote no claim (every one was gone): then the temporary is
// removed, the target left as it was and nothing marked. Returns "" when the file is in place or
// there was none to make, else why not, naming the file; then nothing is marked, unless the
// message says the file waits for its place (see RecoverClaimFiles).
std::string CommitClaimFile(qv::Database& db, const std::filesystem::path& target, bool textMode,
                            const std::string& batchNumber, const std::function<bool(X837Output&)>& write,
                            const std::function<void()>& mark);

// Completes the claim files a stopped run left recorded: a temporary still there (and whole, by
// its size and checksum) is put in place; a record whose file was already renamed is removed.
// A file another run is still writing is left to it. Returns a message per file that could not
// be put in place.
std::vector<std::string> RecoverClaimFiles(qv::Database& db);

// The points of CommitClaimFile at which a test may stop the process, in order.
enum class ClaimFileStep { Written, Marked, Committed, Installed };
// Called at each step; for tests only (empty: none).
void SetClaimFileStepHook(std::function<void(ClaimFileStep)> hook);
