// The Send Exported Claims rules without the dialog: the send-to rows in the profile and starting their
// programs.
#include "quorvia/edi/export/SendTo.h"

#include "platform/shell/ChildProcess.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramState.h"

#include <unistd.h>

#include <algorithm>

namespace fs = std::filesystem;

// Row 1 has no digit in its key, and neither does a row below 1; row 2 gives "CustomSendTo2".
std::string SendToKey(int row) {
    return row <= 1 ? "CustomSendTo" : "CustomSendTo" + std::to_string(row);
}

SendToRow ReadSendToRow(int row) {
    const std::string key = SendToKey(row);
    return {GetProfileString("Defaults", key, ""), GetProfileString("Defaults", key + "Param", "")};
}

bool IsSendToProgram(const std::string& program) {
    // A name under four characters skips this block, because size() - 4 would wrap round and make
    // substr throw.
    if (program.size() >= 4) {
        // Lowering the ending lets "SEND.EXE" match ".exe". A match counts without a look at the
        // disk.
        const std::string ending = qv::textscan::asciiLowered(program.substr(program.size() - 4));
        for (const char* known : {".wax", ".was", ".exe", ".bat", ".cmd", ".vbs"})
            if (ending == known) return true;
    }
    // Programs here carry no ending: a runnable file is one too.
    std::error_code error;
    // A folder can pass X_OK too, hence the test for a regular file. The error overload turns a
    // missing path into false instead of an exception.
    return fs::is_regular_file(program, error) && ::access(program.c_str(), X_OK) == 0;
}

std::optional<std::string> RunSendTo(const std::string& program, const std::string& key, const std::string& parameters,
                                     const fs::path& claimFile) {
    // This return comes before the profile writes, so an empty program text leaves the stored row
    // as it was.
    if (program.empty()) return std::nullopt;
    bool started = false;
    if (IsSendToProgram(program)) {
        std::vector<std::string> arguments{program};
        for (std::string& argument : qv::splitArguments(parameters)) arguments.push_back(std::move(argument));
        // The claim file is added after the parameters are split, so a path with spaces stays one
        // argument.
        arguments.push_back(claimFile.string());
        started = qv::startProcess(arguments, {}, {}, SuiteProgramEnvironment()).started();
    } else {
        started = qv::openWithDesktop(program).started();
    }
    // Both values are stored after the attempt to start and whatever its outcome, so a mistyped
    // program is there to correct next time.
    WriteProfileString("Defaults", key, program);
    WriteProfileString("Defaults", key + "Param", parameters);
    if (started) return std::string();
    return "WARNING: Unable to execute file:\n\n" + program;
}

std::string ReadPhoneNumberList() {
    return GetProfileString("Terminal", "PhoneNumberList", GetProfileString("Terminal", "PhoneNumber", ""));
}

// "555*556" gives two entries. An empty list gives one empty entry, not none, and two stars in a
// row give an empty entry between them.
std::vector<std::string> PhoneNumbers(const std::string& list) {
    std::vector<std::string> numbers;
    std::size_t from = 0;
    while (true) {
        const std::size_t star = list.find('*', from);
        numbers.push_back(list.substr(from, star == std::string::npos ? std::string::npos : star - from));
        if (star == std::string::npos) break;
        from = star + 1;
    }
    return numbers;
}

std::string AddPhoneNumber(const std::string& list, const std::string& number) {
    const std::vector<std::string> numbers = PhoneNumbers(list);
    // Whole entries are compared, so "555" is still added to a list that holds "5551234".
    if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) return list;
    return list + "*" + number;
}

std::string RememberDialledNumber(const std::string& list, const std::string& number) {
    WriteProfileString("Terminal", "PhoneNumber", number);
    const std::string longer = AddPhoneNumber(list, number);
    if (longer != list) WriteProfileString("Terminal", "PhoneNumberList", longer);
    return longer;
}
