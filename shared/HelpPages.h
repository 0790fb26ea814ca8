// Help pages beside a program, opened in the desktop's browser: <folder>/topic-<n>.html for a
// topic, <folder>/index.html for the contents and for a topic without a page of its own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

std::filesystem::path HelpPage(const std::filesystem::path& folder, std::optional<int> topic);
// False (after telling the user, under the program's caption) when the page is missing or the
// browser could not be started.
bool OpenHelpPage(const std::filesystem::path& folder, std::optional<int> topic, const std::string& caption);
