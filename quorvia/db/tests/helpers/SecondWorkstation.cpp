// The second workstation of the record-lock tests: a process of its own with its own profile
// (so its own identifier) and its own connection to the database file the test names.
//
//   quorvia_db_second_workstation hold <database> <folder>
//       registers, holds patient 12 and the recurring-claims lock, writes its identifier to
//       <folder>/ready and keeps them until <folder>/quit appears (or it is killed).
//   quorvia_db_second_workstation race <database> <folder> <patients>
//       waits for <folder>/go, tries to lock patients 1 to <patients> and writes its identifier,
//       then each patient it took, then any message it was shown, to <folder>/taken-<pid>.
//   quorvia_db_second_workstation open <database> <folder> <patient>
//       registers and opens the patient as the patient page does, then ends: exit status 0 when
//       the patient was refused as another workstation's, 3 when this one took it.
//
// A protected database's password comes as the suite's programs get it, in QUORVIA_DBPASSWORD.
//
// Its profile lies in <folder>, so that nothing is left elsewhere when a test kills it.
// Exit status 0 when it did what it was told, 1 (with the reason on standard error) when not.
#include "platform/messages/MessageService.h"
#include "platform/settings/DatabasePassword.h"
#include "platform/testing/RecordingMessageService.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/WorkstationSessions.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

void writeAtomically(const fs::path& path, const std::string& text) {
    const fs::path next = path.string() + ".tmp";
    std::ofstream(next) << text;
    fs::rename(next, path);
}

// Waits for a file the test writes; the limit only keeps a forgotten helper from running on.
bool waitForFile(const fs::path& path) {
    for (int tries = 0; tries < 6000; ++tries) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int fail(const std::string& why, const qv::RecordingMessageService* messages = nullptr) {
    std::fprintf(stderr, "second workstation: %s\n", why.c_str());
    if (messages != nullptr) {
        for (const qv::Message& message : messages->shown()) std::fprintf(stderr, "  shown: %s\n", message.text.c_str());
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string action = argc > 1 ? argv[1] : "";
    if (!((action == "hold" && argc == 4) || (action == "race" && argc == 5) ||
          (action == "open" && argc == 5)))
        return fail("usage: hold <database> <folder> | race <database> <folder> <patients> | "
                    "open <database> <folder> <patient>");
    const fs::path database = argv[2];
    const fs::path folder = argv[3];

    const fs::path profile = folder / ("workstation-" + std::to_string(::getpid()));
    for (const char* variable : {"QV_USER_SETTINGS_DIR", "QV_MACHINE_SETTINGS_DIR", "XDG_CONFIG_HOME", "HOME"})
        ::setenv(variable, (profile / variable).c_str(), 1);
    const auto messages = std::make_shared<qv::RecordingMessageService>();
    qv::installMessageService(messages);

    SetDatabasePathInMemory(database.string());
    Program().currentContract = "0";
    qv::OpenOptions options;
    qv::takeDatabasePasswordFromEnvironment();
    options.password = qv::heldDatabasePassword();
    Program().databasePassword = options.password;
    SharedDatabase().open(database, options);
    if (!RegisterComputer()) return fail("could not register", messages.get());

    if (action == "open") {
        const bool heldElsewhere = CheckAndLockPatient(std::stol(argv[4]));
        if (!messages->shown().empty()) return fail("could not open the patient", messages.get());
        UnRegisterComputer();
        SharedDatabase().close();
        return heldElsewhere ? 0 : 3;
    }
    if (action == "hold") {
        if (CheckAndLockPatient(12)) return fail("could not take patient 12", messages.get());
        if (!LockPatientIfAvailable(RecurringClaimsLock))
            return fail("could not take the recurring-claims lock", messages.get());
        writeAtomically(folder / "ready", Program().workstationId);
        while (!fs::exists(folder / "quit")) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        UnRegisterComputer();
    } else {
        const int patients = std::stoi(argv[4]);
        if (!waitForFile(folder / "go")) return fail("no go");
        std::string taken = Program().workstationId + "\n";
        for (int patient = 1; patient <= patients; ++patient) {
            if (LockPatientIfAvailable(patient)) taken += std::to_string(patient) + "\n";
        }
        for (const qv::Message& message : messages->shown()) taken += "message: " + message.text + "\n";
        writeAtomically(folder / ("taken-" + std::to_string(::getpid())), taken);
    }
    SharedDatabase().close();
    return 0;
}
