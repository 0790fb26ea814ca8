// Switch parsing over argument vectors, and lookups by key or position.
#include "shared/CommandArgs.h"

#include "platform/messages/MessageService.h"
#include "platform/shell/CommandLine.h"
#include "platform/types/TextScan.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace {

// Keys and delimiters are ASCII words; letter case never matters for them.
using qv::textscan::equalsIgnoringCase;
using qv::textscan::startsWithIgnoringCase;

// A text that reads as a number: blanks around it, a sign,
// a fraction or an exponent are allowed; a fraction rounds to the nearest position (halves to even).
std::optional<double> readAsNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // The sign is taken off by hand because from_chars does not accept a leading plus. A
        // second sign, as in "--5", fails the digit test below.
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan", which are no positions.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12abc" is no number and is looked up as a key. The same
    // goes for "1e999", which is out of range for a double.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace

// Makes the text the input of the next Parse, in place of a vector set earlier. The later of the
// two setters decides, and earlier results stay until then.
void CCommandArgs::TestString(const std::string& strValue) {
    m_testString = strValue;
    m_inputIsText = true;
}

void CCommandArgs::SetArguments(std::vector<std::string> arguments) {
    m_input = std::move(arguments);
    m_inputIsText = false;
}

void CCommandArgs::Parse() {
    try {
        // Every argument starts with an empty delimiter, so there would be nothing to tell
        // switches by. This return and the two for empty input come before anything is cleared, so
        // earlier results remain.
        if (m_delim.empty()) {
            return;
        }
        if (m_inputIsText) {
            if (m_testString.empty()) {
                return;
            }
            ParseArguments(qv::splitArguments(m_testString));
        } else {
            if (m_input.empty()) {
                return;
            }
            ParseArguments(m_input);
        }
    } catch (const std::exception& error) {
        qv::showMemberError("Parse", error);
    }
}

// With delimiter "/" and known keys "file" and "user", the input x /File a b /other /user gives x
// as leading text, File with the value "a b /other", and user with the value "user". An unknown
// switch is plain text to the switch before it.
void CCommandArgs::ParseArguments(const std::vector<std::string>& input) {
    m_arguments.clear();
    m_leading.clear();

    auto switchKey = [this](const std::string& argument) -> std::optional<std::string> {
        if (!startsWithIgnoringCase(argument, m_delim)) {
            return std::nullopt;
        }
        const std::string_view key = std::string_view(argument).substr(m_delim.size());
        for (const std::string& known : m_knownKeys) {
            // The rest of the argument must equal a known key in full, so "/files" does not match
            // "file". The key is kept in the spelling of the input.
            if (equalsIgnoringCase(key, known)) {
                return std::string(key);
            }
        }
        return std::nullopt;
    };

    Argument* open = nullptr;
    // Kept apart from the value being empty, so an empty argument still counts: "" followed by "b"
    // gives " b".
    bool openHasValue = false;
    for (const std::string& argument : input) {
        if (std::optional<std::string> key = switchKey(argument)) {
            // Keeps positions within 16 bits: 32767 switches fit, and the next one throws, which
            // Parse reports as a message.
            if (m_arguments.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
                throw std::overflow_error("Overflow");
            }
            m_arguments.push_back(Argument{*key, std::string()});
            // Taken anew after each push_back, since growth of the vector can move its elements
            // and leave an older pointer dangling.
            open = &m_arguments.back();
            openHasValue = false;
        } else if (open == nullptr) {
            m_leading.push_back(argument);
        } else {
            if (openHasValue) {
                open->value += ' ';
            }
            open->value += argument;
            openHasValue = true;
        }
    }
    for (Argument& parsed : m_arguments) {
        // A switch without a value yields its own key, so a lookup can tell it from an absent one,
        // which yields an empty text.
        if (parsed.value.empty()) {
            parsed.value = parsed.key;
        }
    }
}

// Positions count from 1; anything outside gives an empty text instead of an error.
std::string CCommandArgs::ItemAt(long long position) const {
    if (position < 1 || position > static_cast<long long>(m_arguments.size())) {
        return std::string();
    }
    return m_arguments[static_cast<std::size_t>(position - 1)].value;
}

std::string CCommandArgs::Item(long long varIndex) const {
    try {
        return ItemAt(varIndex);
    } catch (const std::exception& error) {
        qv::showMemberError("Item", error);
        return std::string();
    }
}

std::string CCommandArgs::Item(const std::string& varIndex) const {
    try {
        // Numbers go first, so "2" always means the second switch, even if a key is spelled that
        // way. "2.5" rounds to 2 and "3.5" to 4.
        if (const std::optional<double> number = readAsNumber(varIndex)) {
            const double position = std::nearbyint(*number);
            // Compared as a double before the cast, because converting a value such as 1e300 to
            // long long is undefined.
            if (position < 1 || position > static_cast<double>(m_arguments.size())) {
                return std::string();
            }
            return ItemAt(static_cast<long long>(position));
        }
        // If a switch was given twice, the first one is found; the second can be reached by its
        // position.
        for (const Argument& argument : m_arguments) {
            if (equalsIgnoringCase(argument.key, varIndex)) {
                return argument.value;
            }
        }
        return std::string();
    } catch (const std::exception& error) {
        qv::showMemberError("Item", error);
        return std::string();
    }
}

// Unlike Item, this throws for a position outside the range, and Key and Value pass the exception
// on to their caller. The reference holds only until the arguments are parsed again.
const CCommandArgs::Argument& CCommandArgs::At(int intIndex) const {
    if (intIndex < 1 || intIndex > static_cast<int>(m_arguments.size())) {
        throw std::out_of_range("Subscript out of range: position " + std::to_string(intIndex) +
                                " is not within 1 to " + std::to_string(m_arguments.size()));
    }
    return m_arguments[static_cast<std::size_t>(intIndex - 1)];
}

std::string CCommandArgs::Key(int intIndex) const {
    return At(intIndex).key;
}

std::string CCommandArgs::Value(int intIndex) const {
    return At(intIndex).value;
}
