// The slot the print-image writer installs itself into, so that the export run needs no link to it.
#include "quorvia/edi/export/PrintImageExport.h"

#include <algorithm>
#include <utility>

namespace {

// The slot is a function-local static, built on first use, so code that installs a writer while
// other static objects are still being set up finds it ready. Before the first install it holds an
// empty function.
PrintImageWriter& installed() {
    static PrintImageWriter writer;
    return writer;
}

}  // namespace

PrintImageWriter InstallPrintImageWriter(PrintImageWriter writer) {
    // The slot is replaced and its old content handed back in one step, so a caller such as a test
    // can reinstall the former writer later.
    return std::exchange(installed(), std::move(writer));
}

const PrintImageWriter& InstalledPrintImageWriter() {
    return installed();
}

namespace {
PrintImageClaimMarker& installedMarker() {
    static PrintImageClaimMarker marker;
    return marker;
}
}  // namespace

PrintImageClaimMarker InstallPrintImageClaimMarker(PrintImageClaimMarker marker) {
    return std::exchange(installedMarker(), std::move(marker));
}

// The reference is to the slot itself, so a later install changes what a kept reference sees.
const PrintImageClaimMarker& InstalledPrintImageClaimMarker() {
    return installedMarker();
}

bool UsesPrintImageWriter(const std::string& format) {
    static const char* const Formats[] = {"ASCII",       "MedAvant Web",        "MedAvant",
                                          "Portava",     "PRINT IMAGE",         "FL PACE Print Image",
                                          "Print Image", "EClaims",             "Print Image w/Payer ID",
                                          "Print Image w/Claim ID", "PC-Ace Print Image"};
    // Names must match whole and in letter case, which is why both "PRINT IMAGE" and "Print Image"
    // are listed.
    return std::any_of(std::begin(Formats), std::end(Formats), [&](const char* name) { return format == name; });
}
