// Runs the export run as the Claim List to Export dialog's Export and Analyze buttons start it,
// for the end-to-end tests: every claim of the billing database that has service lines, in
// claim order. The run itself has no command line of its own.
//   quorvia_export_driver export <format> <claim file>
//   quorvia_export_driver analyze <format> <folder of the analyzer program>
#include "platform/db/Database.h"
#include "platform/messages/ConsoleMessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "quorvia/edi/export/ExportClaims.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4 || (std::string(argv[1]) != "export" && std::string(argv[1]) != "analyze")) {
        std::cerr << "usage: quorvia_export_driver export|analyze <format> <claim file or analyzer folder>\n";
        return 2;
    }
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    const bool analyze = std::string(argv[1]) == "analyze";
    const std::filesystem::path target = argv[3];

    ExportClaimsRequest request;
    request.format = argv[2];
    request.analyze = analyze;
    request.databasePath = qv::billingDatabasePath();
    if (analyze) request.programFolder = target;
    ExportClaimsUi ui;
    ui.saveAs = [&](const std::filesystem::path&) -> std::optional<std::filesystem::path> { return target; };
    ui.copyToClipboard = [](const std::string& text) { std::cout << "clipboard: " << text << "\n"; };

    qv::Database db;
    db.open(request.databasePath);
    std::vector<ExportListRow> rows;
    qv::Statement claims = db.prepare(R"(SELECT "ClaimID" FROM "Claim Form Table" AS c WHERE EXISTS
        (SELECT 1 FROM "Billing Item Table" AS b WHERE b."ClaimID" = c."ClaimID") ORDER BY "ClaimID")");
    while (claims.step()) rows.push_back({static_cast<long>(claims.getInt64(0)), "", "with lines", "", true});
    const ExportClaimsOutcome outcome = ExportClaims(db, request, rows, ui);
    return outcome.claimFile.empty() ? 1 : 0;
}
