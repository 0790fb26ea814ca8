// Runs a function of the login-script file scripts.txt in a sandboxed Lua 5.4 state. The state
// has only the base, string, table, math and utf8 libraries, loads no files or bytecode, and
// reaches the line only through the `Comm` object: Comm.Dial(number), Comm.HangUp(),
// Comm.WaitFor(text, ...) with up to ten texts, Comm.Send(text) and Comm.Timeout (milliseconds,
// read and set). A count hook and a capped allocator bound a runaway script; stop() ends one.
#pragma once

#include "platform/comm/Comm.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ScriptHost {
public:
    explicit ScriptHost(qv::comm::Comm& comm);

    // Loads the whole file and calls `function` with the texts as its arguments (never pasted
    // into code). Returns the result's low 16 bits as a signed number; -1 after the message
    // that tells why the script could not run (missing file, error, stopped, no number).
    std::int16_t Call(const std::filesystem::path& scriptFile, const std::string& function,
                      const std::vector<std::string>& arguments);
    // Ends the running script at its next step or wait (the window is closing).
    void stop();

    std::uint64_t instructionLimit = 200'000'000;
    std::size_t memoryLimit = 16 * 1024 * 1024;

private:
    qv::comm::Comm& comm_;
    bool stopped_ = false;
};

// The message for a script error: its kind, the engine's text, "(Line: %d, Column: %d)" and
// the source line, separated by "\r\n".
std::string ScriptErrorMessage(const std::string& engineText, const std::string& source);
