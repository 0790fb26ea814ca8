// Rule set names and files.
#include "ediscope/engine/RuleSets.h"

#include "platform/shell/ProgramFolder.h"

#include <algorithm>
#include <system_error>

namespace ediscope {

namespace fs = std::filesystem;

namespace {

// Translates between chooser entries, rule set names and rule files, all relative to one folder
// that is looked up anew on each call. A chosen entry loses its " Rules" ending to become a name,
// and the name gains " Rules.txt" to become a file name, which is checked before it is joined to
// the folder.
fs::path& overriddenFolder() {
    static fs::path folder;
    return folder;
}

RuleSetChooser& installedChooser() {
    static RuleSetChooser chooser;
    return chooser;
}

}  // namespace

fs::path RulesFolder() { return overriddenFolder().empty() ? qv::programFolder() : overriddenFolder(); }

void OverrideRulesFolder(fs::path folder) { overriddenFolder() = std::move(folder); }

std::string RuleFileName(std::string_view ruleSetName) { return std::string(ruleSetName) + " Rules.txt"; }

std::optional<fs::path> RuleFileInFolder(std::string_view fileName) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    // Two dots are refused anywhere, so "a..b Rules.txt" yields nullopt too.
    if (fileName.empty() || fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
        fileName.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    const fs::path path = RulesFolder() / fs::path(std::string(fileName));
    std::error_code error;
    // With the error code, a failed lookup reads as no such file instead of throwing.
    if (!fs::is_regular_file(path, error)) return std::nullopt;
    return path;
}

std::vector<std::string> ListRuleSets() {
    constexpr std::string_view kEnding = " 837 Rules.txt";
    std::vector<std::string> entries;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and an error midway keeps the entries
    // found so far.
    for (fs::directory_iterator it(RulesFolder(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Something must precede the ending: a file named just " 837 Rules.txt" is skipped.
        if (name.size() <= kEnding.size() || !name.ends_with(kEnding)) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // Drops the four characters of ".txt": "Acme 837 Rules.txt" is listed as "Acme 837 Rules".
        entries.push_back(name.substr(0, name.size() - 4));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string RuleSetNameOfEntry(std::string_view entry) {
    constexpr std::string_view kRules = " Rules";
    if (entry.ends_with(kRules)) entry.remove_suffix(kRules.size());
    return std::string(entry);
}

void SetRuleSetChooser(RuleSetChooser chooser) { installedChooser() = std::move(chooser); }

std::string ChooseRuleSet() { return installedChooser() ? installedChooser()() : std::string(); }

}  // namespace ediscope
