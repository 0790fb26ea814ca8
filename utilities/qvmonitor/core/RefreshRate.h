// QvMonitor's refresh rate: the seconds typed into its box become the timer's interval, kept
// between 5 and 64 seconds, and an accepted entry is saved as typed beside the database path.
#pragma once

#include <string>

namespace qvmonitor {

struct RefreshRate {
    int intervalMilliseconds = 10000;
    std::string boxText;   // what the box shows afterwards
    bool save = false;     // false for junk: the stored value stays as it was
};

// The typed text is rounded to whole seconds (a half to the even neighbour); junk, an empty box
// or a number beyond the timer's range gives 10 seconds and "10".
RefreshRate ApplyRefreshRate(const std::string& typed);

// Defaults/"MonitorRefreshRate" as stored, "10" when missing or not text.
std::string ReadRefreshRate();
// False when it could not be stored.
bool StoreRefreshRate(const std::string& text);

}  // namespace qvmonitor
