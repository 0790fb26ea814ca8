// Reads the main program's settings a posting run follows, each value alone with its default.
#include "ediscope/posting/PostingOptions.h"

#include "ediscope/engine/modOptions.h"
#include "ediscope/posting/PostingRun.h"
#include "ediscope/posting/modApplyPayments.h"
#include "platform/messages/MessageService.h"
#include "platform/types/TextScan.h"
#include "platform/types/Utf8Text.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace modApplyPayments::posting {

namespace {

// Each value is read alone: one that is neither a number nor a truth word keeps its default.
bool readTruth(CProgramSettings& settings, const std::string& name, bool fallback) {
    // The fallback is handed over as "1" or "0", so a default taken from there passes through the
    // same parse as a stored value.
    const std::string text(qv::textscan::trimBlanks(settings.ReadEntry(name, fallback ? "1" : "0")));
    long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text: "2" and "-1" are true and "0" is false, while "1x" goes
    // on to the words and ends at the fallback.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return number != 0;
    const auto isOneOf = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](const char* word) { return qv::textscan::equalsIgnoringCase(text, word); });
    };
    if (isOneOf({"True", "Yes", "On"})) return true;
    if (isOneOf({"False", "No", "Off"})) return false;
    return fallback;
}

std::vector<std::string> reasonCodeList(std::string codes) {
    std::vector<std::string> list;
    // Blanks go from inside a code too: "4 5, 97" gives "45" and "97".
    codes.erase(std::remove(codes.begin(), codes.end(), ' '), codes.end());
    // The bound includes the size itself, so empty text takes one pass and gives an empty list.
    // With "45,,97" the starts are 0, 3 and 4; the empty piece at 3 is dropped, and start 7 ends
    // the loop.
    for (std::size_t start = 0; start <= codes.size();) {
        const std::size_t comma = std::min(codes.find(',', start), codes.size());
        std::string code(qv::textscan::trimBlanks(std::string_view(codes).substr(start, comma - start)));
        if (!code.empty()) list.push_back(std::move(code));
        start = comma + 1;
    }
    return list;
}

std::string askForRef2(CProgramSettings& settings) {
    qv::TextQuestion question;
    question.caption = "Payment Reference #2";
    question.prompt = "Please enter the Payment Reference 2 value:";
    question.defaultAnswer = settings.ReadEntry("ANSI835Import_PrevRef2Value", "");
    const std::string answer = qv::messages().askText(question).value_or("");
    // The answer is stored uncut as the next run's default; no answer is stored as empty text,
    // replacing the earlier one.
    settings.WriteEntry("ANSI835Import_PrevRef2Value", answer);
    // The columns hold 20 characters; a longer answer is cut rather than failing the run.
    return qv::utf8::firstCharacters(answer, 20);
}

}  // namespace

// Case is ignored; a payment row without a reason, or an empty list, matches nothing.
bool Options::inReasonList(const std::optional<std::string>& reason) const {
    if (!reason) return false;
    return std::any_of(reasonCodes.begin(), reasonCodes.end(),
                       [&](const std::string& code) { return qv::textscan::equalsIgnoringCase(code, *reason); });
}

// Group codes are compared with case, and one that is none of these five is skipped.
bool Options::skips(const std::string& group) const {
    return group == "CO"   ? skipCO
           : group == "CR" ? skipCR
           : group == "OA" ? skipOA
           : group == "PI" ? skipPI
           : group == "PR" ? skipPR
                           : true;
}

Options readOptions() {
    SetStatus("Getting program settings");
    // This has to come before the dereference below, as the settings object may not exist yet.
    if (!modOptions::ProgramSettings()) modOptions::CreateProgramSettings();
    CProgramSettings& settings = *modOptions::ProgramSettings();
    Options options;
    // The entries say which groups to post and the flags which to skip, hence the negation: by
    // default CO, OA and PR are posted, CR and PI skipped.
    options.skipCO = !readTruth(settings, "ANSI835Import_CO", true);
    options.skipCR = !readTruth(settings, "ANSI835Import_CR", false);
    options.skipOA = !readTruth(settings, "ANSI835Import_OA", true);
    options.skipPI = !readTruth(settings, "ANSI835Import_PI", false);
    options.skipPR = !readTruth(settings, "ANSI835Import_PR", true);
    options.reasonCodes = reasonCodeList(settings.ReadEntry("ANSI835Import_CO_ReasonCodes", ""));
    // The question is put only when the setting is on; an empty ref2 is posted as null.
    if (readTruth(settings, "ANSI835Import_AskForRef2", false)) options.ref2 = askForRef2(settings);
    return options;
}

}  // namespace modApplyPayments::posting
