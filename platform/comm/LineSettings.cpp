// Reads and writes the serial line's settings as the `Config` text "speed,data bits,parity,stop
// bits,flow".
#include "platform/comm/LineSettings.h"

#include "platform/types/TextScan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

using qv::textscan::asciiLowered;

namespace qv::comm {

namespace {

// Config text is turned into checked settings and back. parseLineSettings trims and splits the
// text, checks the five fields in order and stops at the first bad one with an error; the settings
// are handed over only once every field has passed. lineSettingsText writes the same five fields
// in the same order, so its text can be parsed again. A speed outside this list is refused.
constexpr std::array<int, 10> Speeds = {300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400};

// The whole field must be a number: "8x" stops before the end and an empty field does not parse,
// so both give nothing.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

ParsedSettings parseLineSettings(std::string_view config) {
    ParsedSettings parsed;
    LineSettings settings;
    config = textscan::trimBlanks(config);
    // Blank text is not an error: it stands for the defaults of LineSettings.
    if (config.empty()) {
        parsed.settings = settings;
        return parsed;
    }
    std::vector<std::string_view> fields;
    // Empty fields are kept, so a trailing comma counts: "9600,8,N,1," has five fields and fails
    // on the flow control, not on the count.
    for (std::size_t start = 0;;) {
        const std::size_t comma = config.find(',', start);
        fields.push_back(textscan::trimBlanks(config.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Returns parsed with only the error filled in; values read so far stay in the local settings
    // and are lost.
    auto fail = [&](const std::string& why) {
        parsed.error = "The line settings \"" + std::string(config) + "\" are not valid: " + why;
        return parsed;
    };
    if (fields.size() != 5) return fail("give speed, data bits, parity, stop bits and flow control.");
    const std::optional<int> speed = number(fields[0]);
    if (!speed || std::find(Speeds.begin(), Speeds.end(), *speed) == Speeds.end()) return fail("unknown speed.");
    const std::optional<int> dataBits = number(fields[1]);
    if (!dataBits || *dataBits < 5 || *dataBits > 8) return fail("data bits are 5 to 8.");
    const std::string parity = asciiLowered(fields[2]);
    // The whole field is compared, so "none" is refused here though it is valid as flow control.
    if (parity != "n" && parity != "e" && parity != "o") return fail("parity is N, E or O.");
    const std::optional<int> stopBits = number(fields[3]);
    if (!stopBits || (*stopBits != 1 && *stopBits != 2)) return fail("stop bits are 1 or 2.");
    const std::string flow = asciiLowered(fields[4]);
    if (flow == "none") {
        settings.flow = FlowControl::None;
    } else if (flow == "hardware") {
        settings.flow = FlowControl::Hardware;
    } else if (flow == "software") {
        settings.flow = FlowControl::Software;
    } else {
        return fail("flow control is none, hardware or software.");
    }
    settings.speed = *speed;
    settings.dataBits = *dataBits;
    // Stored in upper case whatever was typed, so " 9600, 8,n,1,None" is written back as
    // "9600,8,N,1,none".
    settings.parity = qv::textscan::asciiUpper(parity[0]);
    settings.stopBits = *stopBits;
    parsed.settings = settings;
    return parsed;
}

std::string lineSettingsText(const LineSettings& settings) {
    const char* flow = settings.flow == FlowControl::None       ? "none"
                       : settings.flow == FlowControl::Software ? "software"
                                                                : "hardware";
    return std::to_string(settings.speed) + "," + std::to_string(settings.dataBits) + "," +
           std::string(1, settings.parity) + "," + std::to_string(settings.stopBits) + "," + flow;
}

}  // namespace qv::comm
