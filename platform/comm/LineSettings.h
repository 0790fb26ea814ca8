// The serial line's settings and the `Config` text that stores them: our own format,
// "speed,data bits,parity,stop bits,flow", for example "57600,8,N,1,hardware".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::comm {

enum class FlowControl { None, Hardware, Software };

struct LineSettings {
    int speed = 57600;
    int dataBits = 8;
    char parity = 'N';   // 'N', 'E' or 'O'
    int stopBits = 1;
    FlowControl flow = FlowControl::Hardware;

    bool operator==(const LineSettings&) const = default;
};

struct ParsedSettings {
    std::optional<LineSettings> settings;
    std::string error;   // why the text is no setting; empty when it is one
};

// An empty text gives the defaults above; parity and flow are read in any case.
ParsedSettings parseLineSettings(std::string_view config);
std::string lineSettingsText(const LineSettings& settings);

}  // namespace qv::comm
