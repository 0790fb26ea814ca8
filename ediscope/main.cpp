// ediscope: the X12 analyzer. With a command line it analyzes one file with no display;
// its windows come with a later release.
#include "ediscope/engine/AppVersion.h"
#include "ediscope/engine/modAnalyze.h"
#include "ediscope/engine/modMain.h"
#include "ediscope/posting/modWriteToDB.h"
#include "platform/messages/ConsoleMessageService.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

void printHelp() {
    std::cout << "Usage: ediscope /File <path> [/Detail 1|2|3|Database] [/Spec <rule set>]\n"
                 "       ediscope <path>\n"
                 "       ediscope --help\n"
                 "\n"
                 "Analyzes an X12 file (plain, gzip or zip) and writes its report beside it as\n"
                 "<path>.analyzed.txt, and its log as <path>.log.txt when something was logged.\n"
                 "\n"
                 "  /File    the file to analyze; one argument that is no switch names it too\n"
                 "  /Detail  1 Summary, 2 Normal, 3 All (the default); Database stages the results\n"
                 "  /Spec    the rule set of an 837 validation\n"
                 "\n"
                 "An 835 remittance is staged in the billing database (the \"Database\" setting\n"
                 "of Quorvia, else the database Quorvia makes on its first start). Without a\n"
                 "usable database the report is written all the same and nothing is staged.\n"
                 "\n"
                 "Exit status: 0 when every analysis ran to its end; 1 when an analysis failed,\n"
                 "nothing was analyzed, a file ends inside a transaction, staging failed, or\n"
                 "/Detail Database was asked and nothing could be staged; 2 for a command line\n"
                 "that cannot be used.\n"
                 "\n"
              << ediscope::ProgramVersionTitle() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        printHelp();
        return 0;
    }
    qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    ediscope::installRemittanceStaging(std::make_shared<modWriteToDB::BillingDatabaseStaging>());
    const int status = modMain::Main(arguments);
    if (status == modMain::ExitNotAnalyzed) {
        std::cerr << (modAnalyze::State().StagingFailed ? "ediscope: the results were not staged in the billing database.\n"
                                                        : "ediscope: not every analysis ran to its end.\n");
    }
    return status;
}
