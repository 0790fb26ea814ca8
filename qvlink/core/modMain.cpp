// QvLink's start-up without windows: the settings, the billing database found and checked, the caption
// texts.
#include "qvlink/core/modMain.h"

#include "platform/messages/MessageService.h"
#include "platform/settings/BillingDatabaseLocation.h"
#include "qvlink/core/QvLinkGlobals.h"
#include "qvlink/core/modDAODatabase.h"
#include "qvlink/core/modUtilities.h"
#include "shared/TextRoutines.h"

namespace modMain {

namespace {

// Root key, branch and base are fixed here; the caller chooses just the program and the section
// below them.
void Configure(CProgramSettings& settings, const char* program, const char* section) {
    settings.RootKey(0x80000001);
    settings.MainBranch("SOFTWARE");
    settings.RegBase("Orvel Consulting");
    settings.Program(program);
    settings.Section(section);
}

// Major and revision only, the middle number is left out: 7 and 11 give "7.11".
std::string ShortVersion() {
    return std::to_string(qvlink::VersionMajor) + "." + std::to_string(qvlink::VersionRevision);
}

}  // namespace

// Has to run before FindBillingDatabase, which reads the database path through gDefaultsSettings.
void InitProgramSettingsReg() {
    Configure(gQBSettings(), "QvQuickBooks", "Settings");
    gDefaultsSettings() = MainProgramDefaults();
}

std::string GetNumbers(const std::optional<std::string>& Value) {
    if (!Value) return {};
    return qvtext::GetNumbers(*Value);
}

// The checks build on each other and stop at the first failure: file present, file opens, payments
// table found. The user has been told by the time a value other than Ready is returned.
DatabaseCheck FindBillingDatabase() {
    // The main program's own default, so both programs find the same file when nothing is stored.
    gDatabasePath() = gDefaultsSettings().ReadEntry("Database", qv::defaultBillingDatabasePath().string());
    // Set before the file check, so path and folder are filled even when the result is Missing.
    gDatabaseFolder() = modUtilities::GetPathPart(gDatabasePath());
    if (!modUtilities::FileExists(gDatabasePath())) {
        qv::messages().inform("Could not find the Quorvia database at '" + gDatabasePath() + "', exiting program",
                              qvlink::ProgramTitle, qv::MessageIcon::None);
        return DatabaseCheck::Missing;
    }
    if (!UpdateDatabase()) return DatabaseCheck::CannotOpen;
    // UpdateDatabase has just set this flag and closed the database again, so the test must come
    // after that call.
    if (!gHasPaymentsTable()) {
        qv::messages().inform("This version of QvLink requires a later edition of Quorvia, version 7 or higher.  "
                              "QvLink is exiting.",
                              qvlink::ProgramTitle, qv::MessageIcon::None);
        return DatabaseCheck::NoPaymentsTable;
    }
    return DatabaseCheck::Ready;
}

std::string MainCaption() {
    return std::string(qvlink::ProgramTitle) + " - Version " + ShortVersion();
}

std::string SplashVersion() {
    return "Version " + ShortVersion();
}

}  // namespace modMain
