// Posts the remittance staged in the billing database as the 835 window's apply command does,
// for the end-to-end tests: the analyzer's command line has no posting of its own. The exit
// status is 0 only when every claim could be posted or had nothing new: a run that failed, or
// held back a claim that does not balance, ends with 1.
#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/modApplyPayments.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/messages/ConsoleMessageService.h"

#include <iostream>
#include <memory>

int main() {
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    modOptions::CreateProgramSettings();
    if (!modWriteToDB::ConnectToDB(false)) {
        std::cerr << modWriteToDB::gDatabaseProblem() << "\n";
        return 1;
    }
    return modApplyPayments::ApplyPayments() == modApplyPayments::Outcome::Posted ? 0 : 1;
}
