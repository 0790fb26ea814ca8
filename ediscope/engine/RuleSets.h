// The 837 rule sets that lie beside the analyzer: the one place that turns a rule set name into
// a rule file, for the analysis and for the rule set chooser alike. A name comes from outside
// (the command line), so it only ever names a file inside the rules folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ediscope {

inline constexpr std::string_view kGenericRuleFileName = "Generic ANSI 837 Rules.txt";
inline constexpr std::string_view kGenericRuleSetEntry = "Generic ANSI 837 Rules";

// The folder of the rule files: the analyzer's program folder, or the folder a test set.
std::filesystem::path RulesFolder();
// Tests keep their rule files in a folder of their own; an empty path restores the program folder.
void OverrideRulesFolder(std::filesystem::path folder);

// The rule file name of a rule set: the name followed by " Rules.txt".
std::string RuleFileName(std::string_view ruleSetName);

// The rule file of that name in the rules folder when it is an ordinary file there; nullopt for
// a missing file and for a name that could reach outside the folder ("/", "\", "..", NUL).
std::optional<std::filesystem::path> RuleFileInFolder(std::string_view fileName);

// The entries of the chooser: every "* 837 Rules.txt" of the rules folder without its ".txt",
// sorted by name.
std::vector<std::string> ListRuleSets();

// The rule set name of a listed entry: the entry without its trailing " Rules", so that the
// analysis, which appends " Rules.txt", finds the entry's own file.
std::string RuleSetNameOfEntry(std::string_view entry);

// What the rule set chooser answers when an 837 is analyzed without a rule set: a rule set name
// (RuleSetNameOfEntry of the picked entry), or "" for the generic set. The windowed program
// installs one; batch runs have none and use the generic set.
using RuleSetChooser = std::function<std::string()>;
void SetRuleSetChooser(RuleSetChooser chooser);
// The chooser's answer; "" without a chooser.
std::string ChooseRuleSet();

}  // namespace ediscope
