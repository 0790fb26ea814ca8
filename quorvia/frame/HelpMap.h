// Help by dialog: which topic page of the help beside the program answers which dialog, and
// opening a page in the desktop's browser.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

// The dialog id -> topic pairs, in search order (the first match wins).
const std::vector<std::pair<int, int>>& HelpMap();
// The topic of a dialog, or nullopt when the map has none.
std::optional<int> HelpTopicForDialog(int dialogId);

// The page of a topic, or the default page for nullopt, in the help folder beside the program.
std::filesystem::path HelpPage(std::optional<int> topic);
// Hands the page to the desktop's browser; false (after telling the user) when it could not.
bool OpenHelpPage(std::optional<int> topic);
