// The programs' "/Key value" command-line switches, looked up by key or by position.
// Command lines arrive as argument vectors, so paths with slashes survive: only a whole
// argument naming a known key opens a switch.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CCommandArgs {
public:
    // The text that opens every switch, usually "/".
    const std::string& Delim() const { return m_delim; }
    void Delim(const std::string& strValue) { m_delim = strValue; }

    // A whole command line as one text; Parse splits it into arguments by the Windows
    // command-line rules (quotes group and are removed). Setting it makes it Parse's input.
    const std::string& TestString() const { return m_testString; }
    void TestString(const std::string& strValue);
    // The program's arguments (without the program's own name); Setting them makes them
    // Parse's input.
    void SetArguments(std::vector<std::string> arguments);

    // The keys the program asks for ("File", "Spec", "Detail"). An argument is a switch only
    // when it equals Delim followed by one of them, ignoring letter case; with no known keys
    // nothing is a switch.
    const std::vector<std::string>& KnownKeys() const { return m_knownKeys; }
    void KnownKeys(std::vector<std::string> keys) { m_knownKeys = std::move(keys); }

    // Rebuilds the list from the input last set. Each switch's value is the arguments after
    // it up to the next switch, joined by one blank; a switch without any has its own key (as
    // typed) as its value. With an empty Delim or an empty input the earlier result stays.
    // Failures are shown as a message titled "Parse".
    void Parse();

    std::int16_t Count() const { return static_cast<std::int16_t>(m_arguments.size()); }
    // By position, 1 to Count: the value there, empty outside. Failures are shown as a
    // message titled "Item" and give the empty text.
    std::string Item(long long varIndex) const;
    // A text that reads as a number is a position ("3", " 2 ", "2.0"); any other is a key:
    // the value of its first switch, ignoring letter case; empty when there is none.
    std::string Item(const std::string& varIndex) const;
    // The key (as typed, without Delim) and value at a position; std::out_of_range outside
    // 1 to Count.
    std::string Key(int intIndex) const;
    std::string Value(int intIndex) const;

    // The arguments before the first switch, which the analyzer reads as a file name.
    const std::vector<std::string>& Leading() const { return m_leading; }

private:
    struct Argument {
        std::string key;
        std::string value;
    };

    void ParseArguments(const std::vector<std::string>& input);
    const Argument& At(int intIndex) const;
    std::string ItemAt(long long position) const;

    std::string m_delim;
    std::string m_testString;
    std::vector<std::string> m_input;
    bool m_inputIsText = true;
    std::vector<std::string> m_knownKeys;
    std::vector<Argument> m_arguments;
    std::vector<std::string> m_leading;
};
