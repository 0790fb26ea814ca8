// Names reach the library from several screens (the setup wizard, the patient page, the claim
// page's pickers); each splitting them its own way sent the same physician to payers in different
// orders, so every one of them comes here.
#include "quorvia/base/PersonName.h"

#include "platform/types/TextScan.h"

#include <algorithm>
#include <vector>

namespace {

// Compared without periods and hyphens: "M.D." is MD, "PA-C" is PAC.
std::string bare(std::string_view word) {
    std::string kept;
    for (char c : word)
        if (c != '.' && c != '-') kept += qv::textscan::asciiUpper(c);
    return kept;
}

bool oneOf(std::string_view word, std::initializer_list<std::string_view> list) {
    const std::string key = bare(word);
    return std::any_of(list.begin(), list.end(), [&](std::string_view entry) { return key == entry; });
}

bool isTitle(std::string_view word) { return oneOf(word, {"DR", "MR", "MRS", "MS", "MISS", "PROF", "REV"}); }
bool isGeneration(std::string_view word) { return oneOf(word, {"JR", "SR", "II", "III", "IV"}); }
bool isCredential(std::string_view word) {
    return oneOf(word, {"MD", "DO", "DC", "DDS", "DMD", "DPM", "OD", "PHD", "PSYD", "RN", "LPN", "NP", "FNP", "APRN",
                        "CRNA", "PA", "PAC", "DPT", "PT", "OT", "LCSW", "MSW", "AUD", "FACP", "FACS", "ESQ"});
}
// "St." and "St" are one particle, as "Ste." and "Ste" are.
bool beginsFamilyName(std::string_view word) {
    return oneOf(word, {"VAN", "VON", "DE", "DA", "DI", "DEL", "DELLA", "DER", "DEN", "DU", "LA", "LE", "DOS", "DAS",
                        "TEN", "TER", "ST", "STE", "BIN", "IBN"});
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (qv::textscan::isBlank(c) || c == ',') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string joined(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to) {
    std::string text;
    for (auto it = from; it != to; ++it) text += (text.empty() ? "" : " ") + *it;
    return text;
}

// Takes the generations and credentials off the end of words, the generation into suffix.
void dropTrailing(std::vector<std::string>& words, std::string& suffix, std::size_t keep) {
    while (words.size() > keep) {
        const std::string& word = words.back();
        if (isGeneration(word)) {
            if (suffix.empty()) suffix = bare(word);
        } else if (!isCredential(word)) {
            break;
        }
        words.pop_back();
    }
}

// "A." is an initial: the period goes. A longer word keeps what was typed ("St." in a name).
std::string initialWithoutPeriod(std::string word) {
    if (word.size() == 2 && word[1] == '.') word.pop_back();
    return word;
}

}  // namespace

PersonName SplitPersonName(std::string_view typed) {
    PersonName name;
    const std::size_t comma = typed.find(',');
    std::vector<std::string> rest = comma == std::string_view::npos ? std::vector<std::string>{}
                                                                     : wordsOf(typed.substr(comma + 1));
    // "Alan Reyes, MD" and "John Smith, Jr." put a comma before a credential, not after a last name.
    const bool lastFirst = std::any_of(rest.begin(), rest.end(),
                                       [](const std::string& word) { return !isGeneration(word) && !isCredential(word); });
    if (lastFirst) {
        std::vector<std::string> last = wordsOf(typed.substr(0, comma));
        dropTrailing(last, name.suffix, 1);
        while (!rest.empty() && isTitle(rest.front())) rest.erase(rest.begin());
        dropTrailing(rest, name.suffix, 0);
        name.last = joined(last.begin(), last.end());
        if (!rest.empty()) {
            name.first = initialWithoutPeriod(rest.front());
            for (auto it = rest.begin() + 1; it != rest.end(); ++it)
                name.middle += (name.middle.empty() ? "" : " ") + initialWithoutPeriod(*it);
        }
        return name;
    }
    std::vector<std::string> words = wordsOf(typed);
    while (words.size() > 1 && isTitle(words.front())) words.erase(words.begin());
    dropTrailing(words, name.suffix, 1);
    if (words.empty()) return name;
    if (words.size() == 1) {
        name.last = words.front();
        return name;
    }
    std::size_t lastStart = words.size() - 1;
    while (lastStart > 1 && beginsFamilyName(words[lastStart - 1])) --lastStart;
    name.first = initialWithoutPeriod(words.front());
    for (std::size_t i = 1; i < lastStart; ++i)
        name.middle += (name.middle.empty() ? "" : " ") + initialWithoutPeriod(words[i]);
    name.last = joined(words.begin() + static_cast<std::ptrdiff_t>(lastStart), words.end());
    return name;
}

std::string IncompletePersonNameMessage(std::string_view whose, std::string_view typed) {
    return std::string(whose) + " \"" + std::string(typed) +
           "\" needs a first and a last name: a claim sends both for a person.  Type the name as "
           "\"Last, First Middle\" or \"First Middle Last\".";
}
