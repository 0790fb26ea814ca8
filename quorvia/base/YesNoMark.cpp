// Earlier releases and imports stored the marks as words as well as numbers; a mark read one way
// in the grid and another in the export sent a line's certificate or held it back unseen.
#include "quorvia/base/YesNoMark.h"

#include "platform/types/TextScan.h"

std::optional<bool> ReadYesNoMark(std::string_view text) {
    using qv::textscan::equalsIgnoringCase;
    const std::string_view mark = qv::textscan::trimBlanks(text);
    for (const char* word : {"Yes", "Y", "-1", "True"})
        if (equalsIgnoringCase(mark, word)) return true;
    for (const char* word : {"No", "N", "0", "False"})
        if (equalsIgnoringCase(mark, word)) return false;
    return std::nullopt;
}

std::optional<bool> ReadStoredCmnMark(std::string_view stored) {
    if (qv::textscan::trimBlanks(stored).empty()) return false;
    return ReadYesNoMark(stored);
}
