// The Send Exported Claims dialog's rules without the dialog: the three send-to rows kept in
// the profile, starting a row's program on the claim file, and the list of numbers dialled.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SendToRow {
    std::string program;
    std::string parameters;
};

// Row 1 to 3: "CustomSendTo", "CustomSendTo2", "CustomSendTo3".
std::string SendToKey(int row);
SendToRow ReadSendToRow(int row);

// Whether the row's program is started itself (given the claim file) rather than handed to the
// desktop: a name ending in one of the program endings of the row's history (".exe", ".bat"...),
// or a file that can be run.
bool IsSendToProgram(const std::string& program);

// Starts the row's program: a program gets its extra parameters, split as a command line, and
// the claim file as one more argument; anything else (a web address, a document) goes to the
// desktop's opener alone. The row is stored either way. nullopt: the program text is empty and
// nothing happened; else the warning to show (empty when it started).
std::optional<std::string> RunSendTo(const std::string& program, const std::string& key, const std::string& parameters,
                                     const std::filesystem::path& claimFile);

// The numbers dialled, "*"-separated in the profile; the default is the last number dialled.
std::string ReadPhoneNumberList();
std::vector<std::string> PhoneNumbers(const std::string& list);
// The list with the number appended ("*" + number) unless it is already one of its entries.
std::string AddPhoneNumber(const std::string& list, const std::string& number);
// Remembers the number as the last one dialled and adds it to the dialog's list, which is
// stored when it grew; returns the list.
std::string RememberDialledNumber(const std::string& list, const std::string& number);
