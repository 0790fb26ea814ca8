// qvimpexp: imports patients, claims, service lines, payments and physicians into the billing
// database as a .qvi format describes, and exports the rows of a .qve statement, through a
// four-step wizard or a command line. The exit status tells a whole import (or a written export)
// from a partial one and from one that committed nothing.
#include "platform/messages/ConsoleMessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/ui/DisplayAvailable.h"
#include "platform/ui/QtMessageService.h"
#include "qvimpexp/core/CommandLine.h"
#include "qvimpexp/core/WizardState.h"
#include "qvimpexp/ui/frmWizard.h"
#include "shared/ui/PasswordDlg.h"

#include <QApplication>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

void PrintUsage() {
    std::printf("Usage: qvimpexp [/Import] [/Format <name>] [/File <path>] [/Silent] [/ClickFinish] [DBPassword -]\n"
                "       qvimpexp <export file> [DBPassword -]\n\n"
                "Imports into or exports from the Quorvia billing database through a wizard.\n"
                "Switches are whole arguments; a value runs to the next switch, so paths may hold '/'.\n\n"
                "%s\n\n"
                "The formats are the .qvi (import) and .qve (export) files beside the program.\n"
                "With /Silent no window opens, also where a display is: every message goes to\n"
                "standard error.\n"
                "A password-protected billing database takes its password from the environment\n"
                "variable %s, or with \"DBPassword -\" (also /DBPassword, any letter case)\n"
                "from the first line of standard input; the wizard asks for it when neither gave\n"
                "the right one. A silent run never asks.\n"
                "Exit status: 0 when the import committed every row or the export file was written;\n"
                "3 when the import committed, less the rows its closing message names (written to\n"
                "name-rejects.ext beside the input); 1 when nothing was imported or exported;\n"
                "2 when the wizard has no display to show on (use /Silent there) or the password\n"
                "was written on the command line.\n",
                ImpExpHelpText().c_str(), qv::kDatabasePasswordVariable);
}

int Status(ImpExpExit exit) {
    return static_cast<int>(exit);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Taken before anything else runs, so nothing this program starts inherits it.
    qv::takeDatabasePasswordFromEnvironment();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ImpExpCommand command = ParseImpExpCommandLine(arguments, std::cin);
    if (command.What == ImpExpCommand::Action::PasswordOnCommandLine) return qv::refusePasswordOnCommandLine("qvimpexp");
    const bool display = qv::ui::displayAvailable();
    if (command.What == ImpExpCommand::Action::Help && (arguments.size() == 1 && arguments[0] == "--help")) {
        PrintUsage();
        return 0;
    }
    int qtArgc = 1;
    std::unique_ptr<QApplication> application;
    // A silent run has nobody to answer a window, even where a display is: every message goes
    // to the error stream, and no application object is made, so none can open.
    if (display && !command.Silent) {
        application = std::make_unique<QApplication>(qtArgc, argv);
        QApplication::setApplicationName(QStringLiteral("QvImpExp"));
        qv::installMessageService(std::make_shared<qv::ui::QtMessageService>());
        InstallDatabasePasswordPrompt();
    } else {
        qv::installMessageService(std::make_shared<qv::ConsoleMessageService>());
    }
    if (command.What == ImpExpCommand::Action::Help) {
        qv::messages().inform(ImpExpHelpText(), ImpExpHelpTitle, qv::MessageIcon::Information);
        return 0;
    }
    if (command.What == ImpExpCommand::Action::Ready) SaveCommandLineChoices(command);

    WizardState state(qv::programFolder());
    if (command.Silent) {
        // Errors are still told, on the error stream, and a run that does not complete ends the
        // program with a non-zero status instead of leaving it waiting.
        state.Silent = true;
        if (!state.Load()) return Status(ImpExpExit::NotDone);
        state.WalkToReady();
        ImpExpExit exit = ImpExpExit::NotDone;
        state.Finish(true, exit);
        return Status(exit);
    }
    if (!display) {
        std::fprintf(stderr, "qvimpexp: the wizard needs a display; run with /Silent to import or export without one.\n");
        return Status(ImpExpExit::Usage);
    }
    frmWizard wizard(state);
    if (!wizard.Load()) return Status(ImpExpExit::NotDone);
    if (command.What == ImpExpCommand::Action::Ready) {
        wizard.SetStep(0, 0);
        wizard.SetStep(state.PageOfStep(1), 1);
        wizard.SetStep(state.PageOfStep(2), 2);
        wizard.SetStep(5, 3);
    }
    wizard.show();
    if (command.ClickFinish) wizard.cmdNav_Click(4);
    if (wizard.isVisible()) wizard.exec();
    return Status(wizard.ExitStatus());
}
