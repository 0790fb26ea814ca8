// The rule file's item syntax: items separated by commas, a line end ending an item like a
// comma; an item in double quotes keeps its commas and loses the quotes; an unquoted item runs
// from its first non-blank to the next comma or line end, trailing blanks dropped. Blank lines
// hold no items.
#include "ediscope/posting/ValidationRules.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Turns rule files into field records in two stages: the whole file is first split into one flat
// list of items, then ReadFormat cuts that list into records of a fixed size, 15 or 9 items, and
// adds them to the object's field list. Records are counted in items, not lines, so a record may
// span lines, and one missing item shifts the ones after it. A file that cannot be opened, a bad
// number and an incomplete last record all surface as RuleFileError.
std::vector<std::string> readItems(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RuleFileError("File not found: the rule file '" + path + "' cannot be opened");
    std::ostringstream content;
    content << in.rdbuf();
    const std::string bytes = content.str();

    std::vector<std::string> items;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t lineEnd = bytes.find('\n', at);
        if (lineEnd == std::string::npos) lineEnd = bytes.size();
        std::string_view line(bytes.data() + at, lineEnd - at);
        // Moves past the line feed before the blank-line test, so that its continue cannot loop on
        // the same line. For a last line without a line feed this lands one past the size, which
        // ends the loop.
        at = lineEnd + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\x1A')) line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;

        std::size_t pos = 0;
        while (true) {
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
            std::string item;
            if (pos < line.size() && line[pos] == '"') {
                // For "a,b",c the closing quote is at index 4 and the item becomes a,b; the comma
                // is then searched from that quote and found at 5. Text between the two is
                // dropped. A quote left open takes the rest of the line, commas included.
                const std::size_t close = line.find('"', pos + 1);
                const std::size_t stop = close == std::string_view::npos ? line.size() : close;
                item.assign(line.substr(pos + 1, stop - pos - 1));
                pos = close == std::string_view::npos ? line.size() : line.find(',', close);
                if (pos == std::string_view::npos) pos = line.size();
            } else {
                const std::size_t comma = line.find(',', pos);
                const std::size_t stop = comma == std::string_view::npos ? line.size() : comma;
                std::string_view raw = line.substr(pos, stop - pos);
                while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
                item.assign(raw);
                pos = stop;
            }
            items.push_back(std::move(item));
            // Tested before the comma is stepped over: in a,b, the position after b is the comma
            // at 3, still inside the line, so one more pass adds an empty third item.
            if (pos >= line.size()) break;
            ++pos;  // past the comma: an item follows, empty at the line's end
        }
    }
    return items;
}

std::int16_t number(const std::string& item, const std::string& path) {
    try {
        return ediscope::model::toInteger16(item);
    } catch (const std::exception& error) {
        throw RuleFileError(std::string(error.what()) + " in the rule file '" + path + "'");
    }
}

void shortRecord(std::size_t items, std::size_t perRecord, const std::string& path) {
    throw RuleFileError("Input past end of file: the last record of the rule file '" + path + "' holds " +
                        std::to_string(items) + " of its " + std::to_string(perRecord) + " items");
}

}  // namespace

void ValidationRules::ReadFormat(const std::string& strFilename) {
    constexpr std::size_t kItems = 15;
    const std::vector<std::string> items = readItems(strFilename);
    const std::shared_ptr<::Fields> fields = Fields();
    std::size_t at = 0;
    for (; at + kItems <= items.size(); at += kItems) {
        const std::string* item = &items[at];
        // Converted outside the try, as number already names the path in its RuleFileError and the
        // handler below would add it again.
        const std::int16_t minLength = number(item[12], strFilename);
        const std::int16_t maxLength = number(item[13], strFilename);
        const bool required = number(item[14], strFilename) != 0;
        try {
            fields->Add(item[0], item[1], item[2], item[3], item[4], item[5], item[6], item[7], item[8], item[9],
                        item[10], item[11], minLength, maxLength, required);
        } catch (const std::exception& error) {
            throw RuleFileError(std::string(error.what()) + " (LoopID) in the rule file '" + strFilename + "'");
        }
    }
    // With 32 items the loop stops at 30 and the error reports 2 of 15; the two whole records are
    // already added by then.
    if (at != items.size()) shortRecord(items.size() - at, kItems, strFilename);
}

std::shared_ptr<Fields> ValidationRules::Fields() {
    // Created on first use and then kept, so a second ReadFormat appends to the same list.
    if (!fields_) fields_ = std::make_shared<::Fields>();
    return fields_;
}

void NSFValidationRules::ReadFormat(const std::string& strFilename) {
    constexpr std::size_t kItems = 9;
    const std::vector<std::string> items = readItems(strFilename);
    const std::shared_ptr<::NSFFields> fields = NSFFields();
    std::size_t at = 0;
    for (; at + kItems <= items.size(); at += kItems) {
        const std::string* item = &items[at];
        // The numbers are converted before Add is entered, so a bad one adds nothing of its own
        // record.
        fields->Add(item[0], item[1], item[2], item[3], item[4], item[5], number(item[6], strFilename),
                    number(item[7], strFilename), number(item[8], strFilename) != 0);
    }
    if (at != items.size()) shortRecord(items.size() - at, kItems, strFilename);
}

std::shared_ptr<NSFFields> NSFValidationRules::NSFFields() {
    if (!fields_) fields_ = std::make_shared<::NSFFields>();
    return fields_;
}
