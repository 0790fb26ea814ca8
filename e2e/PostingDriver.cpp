// Posts the remittance staged in the billing database as the 835 window's apply command does,
// for the end-to-end tests: the analyzer's command line has no posting of its own.
//   ediscope_posting_driver [<staging key>]
// With the key of an analysis ("Remittance Staging Table"), it posts only while the staging is
// still that analysis's, as the window of that analysis would. The exit status is 0 only when
// every claim could be posted or had nothing new: a run that failed, held back a claim that does
// not balance, or found the staging replaced, ends with 1.
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/messages/ConsoleMessageService.h"

#include <iostream>
#include <memory>
#include <optional>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: ediscope_posting_driver [<staging key>]\n";
        return 2;
    }
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    modOptions::CreateProgramSettings();
    if (!modWriteToDB::ConnectToDB(false)) {
        std::cerr << modWriteToDB::gDatabaseProblem() << "\n";
        return 1;
    }
    const std::optional<modApplyPayments::LoadedStaging> loaded =
        argc == 2 ? std::optional(modApplyPayments::NoteStaging(argv[1])) : std::nullopt;
    return modApplyPayments::ApplyPayments(loaded) == modApplyPayments::Outcome::Posted ? 0 : 1;
}
