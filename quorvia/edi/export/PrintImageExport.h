// Where the print-image claim writer plugs into the export run. The writer comes with its own
// folder; until it installs itself a print-image run says so and writes and marks nothing.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct PrintImageRequest {
    std::string format;
    std::filesystem::path path;
    std::vector<long> claims;   // in list order
    bool analysis = false;      // write the file, mark nothing
    // The ProxyMed send marks the claims itself once the file is through.
    bool markClaims = true;
    qv::DateValue start = qv::DateValue::now();
};

struct PrintImageResult {
    bool ok = false;
    std::vector<long> written;   // empty: no file was made
    long total = 0;          // the sum of the writer's per-claim counts
    std::string error;       // why nothing was written, naming the file
};

using PrintImageWriter = std::function<PrintImageResult(qv::Database&, const PrintImageRequest&)>;

// Installs the writer (an empty one removes it); returns the one it replaces.
PrintImageWriter InstallPrintImageWriter(PrintImageWriter writer);
// The installed writer; empty when none is.
const PrintImageWriter& InstalledPrintImageWriter();

// Marks claims of a file written with markClaims false as exported, in one transaction, once
// the file went through (the ProxyMed send); "" when marked, else why not. Installed with the
// writer.
using PrintImageClaimMarker =
    std::function<std::string(qv::Database&, const PrintImageRequest&, const std::vector<long>& claims)>;
PrintImageClaimMarker InstallPrintImageClaimMarker(PrintImageClaimMarker marker);
const PrintImageClaimMarker& InstalledPrintImageClaimMarker();

// The formats the print-image writer writes.
bool UsesPrintImageWriter(const std::string& format);

inline constexpr const char* kPrintImageLaterRelease = "Print-image claim files come with a later release.";
// The dial-up and login-script sends and report downloads.
inline constexpr const char* kDialUpLaterRelease = "Sending and fetching by dial-up come with a later release.";
