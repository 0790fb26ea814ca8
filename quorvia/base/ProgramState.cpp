// The process-wide settings of the main program.
#include "quorvia/base/ProgramState.h"

#include "platform/settings/DatabasePassword.h"

ProgramState& Program() {
    static ProgramState state;
    return state;
}

void SetDatabasePathInMemory(const std::string& path) {
    ProgramState& state = Program();
    state.databasePath = path;
    const std::string::size_type slash = path.rfind('/');
    state.databaseFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void SetDatabasePassword(const std::string& password) {
    Program().databasePassword = password;
    qv::holdDatabasePassword(password);
}

std::vector<std::string> SuiteProgramEnvironment() {
    return qv::databasePasswordEnvironment(Program().databasePassword);
}
