// The main program's process-wide settings: what start-up learns once (where the database is,
// who works, which workstation this is, the database-wide options) and the many parts of the
// program read by these plain names. One instance per process, made empty when it loads.
#pragma once

#include <string>
#include <vector>

// The switches the rows of [Global Options] set at start-up.
struct GlobalOptions {
    bool saveDeletedLineItems = false;
    bool documentManager = false;     // "Enable Second Opinion Connection"
    bool turboDoc = false;            // "Enable TurboDoc Connection"
    bool scheduler = false;           // "Enable Q-V Schedule Connection"
    bool accessLog = false;           // "Enable Access Log"
};

struct ProgramState {
    // The database file, and its folder: the path up to and including its last '/'.
    std::string databasePath;
    std::string databaseFolder;
    // Given with "DBPassword" or typed at the prompt; never logged or shown.
    std::string databasePassword;
    // "CheckDatabase" on the command line: the full integrity check at this start whatever the marks say.
    bool checkDatabase = false;
    // The [Reg Table] password of "QuorviaPL" as read at start-up.
    std::string programPassword;
    // The current patient group: its ContractID as text, and its name.
    std::string currentContract;
    std::string currentContractName;
    // This workstation: its identifier (a GUID in braces) and its name.
    std::string workstationId;
    std::string workstationName;
    // The operating system's name of the user running the program, and the program user name
    // (the log-in name, "UNKNOWN" when there is none).
    std::string logonName;
    std::string programUserName;
    int printClaimId = 0;
    std::string salesContact;
    std::string supportContact;
    GlobalOptions options;
    // The patient whose lock this workstation holds; -1 for none.
    long heldPatient = -1;
};

// The one instance of this process.
ProgramState& Program();

// Sets the database path and the folder derived from it; the profile is not touched.
void SetDatabasePathInMemory(const std::string& path);

// Makes password the program's database password, and the one held for the suite's one way of
// opening a protected database (qv::openAskingPassword), so that both name the same file's.
void SetDatabasePassword(const std::string& password);

// The environment entries every program of the suite this program starts is given: the database
// password, when one is held, so that the analyzer, the transfer and import programs and the
// utilities open a protected database without asking again. It reaches only that program.
std::vector<std::string> SuiteProgramEnvironment();
