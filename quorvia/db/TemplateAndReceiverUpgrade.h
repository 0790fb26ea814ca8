// The upgrade steps of the export parameters, the auto-fill and claim template tables (with the
// one-off move of the old template files into them), the recurring claims, the receiver library
// and the record of claim files on their way into place.
#pragma once

#include "platform/db/Database.h"
#include "quorvia/db/ArchivedText.h"
#include "quorvia/db/UpgradeStep.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Steps 39, 47 to 49, 51 to 53 and 81, in number order.
std::span<const UpgradeStep> templateAndReceiverUpgradeSteps();

// A claim template file whose bytes end before its text does.
using TemplateFileError = ArchivedTextError;

// Adds one claim template (its header row and its service lines) from the text of a template
// file. All or nothing: on a failure nothing of the template stays, the user is shown
// "OnNewDocument, AddTemplateToDBLibrary: " with the reason, the template's name and the text
// not yet read, and the answer is false.
bool AddTemplateToDBLibrary(qv::Database& db, std::string_view templateName, std::string_view templateText);
