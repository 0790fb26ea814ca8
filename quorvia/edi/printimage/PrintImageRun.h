// One print-image export run: the layout beside the database, the selected claims' pages in
// one claim file (CR LF line ends), and the claim rows marked in the same commit that puts the
// file in place.
#pragma once

#include "platform/db/Database.h"
#include "quorvia/edi/export/PrintImageExport.h"

#include <string>

inline constexpr const char* kLayoutMissing =
    "Could not find the export layout file (layout.txt)!  Make sure the layout.txt file is located in the same "
    "directory as the database file (QvData.mdb).";

// Reads layout.txt from the database's folder and the page settings from the profile. Claims
// without lines are skipped (told, neither written nor marked nor separated by a form feed).
PrintImageResult RunPrintImage(qv::Database& db, const PrintImageRequest& request);

// Marks the claims of a file that was written without marking, in one transaction.
std::string MarkPrintImageClaims(qv::Database& db, const PrintImageRequest& request, const std::vector<long>& claims);

// Puts RunPrintImage and MarkPrintImageClaims behind the export run's seams.
void InstallPrintImageExport();
