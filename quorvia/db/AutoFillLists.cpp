// Reading and storing the auto-fill lists. The category and the typed parts travel as bound
// values; the text columns compare in any case, so "springfield" finds "SPRINGFIELD".
#include "quorvia/db/AutoFillLists.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "platform/types/TextScan.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/StringTools.h"
#include "quorvia/db/AutoFillRecordSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/RecordsetBase.h"

namespace {

// Moves auto-fill entries between the database and a caller's list of tab-joined texts.
// LoadListFromDB() fills the list, FindAutoFillEntry() searches it and adds an unknown key, and
// SetAutoFillPart() fills one part of a single entry; the last two write through
// SaveAutoFillEntry(). List and table are separate copies: SetAutoFillPart() never sees the list,
// so its caller has to put the returned text back. Empty fields are left out when a row becomes a
// text, so a part's position there can be lower than its column number.
std::string entryText(const CAutoFillRecordSet& row) {
    std::string text = row.m_AutoFillField1;
    for (const std::string* field : {&row.m_AutoFillField2, &row.m_AutoFillField3, &row.m_AutoFillField4,
                                     &row.m_AutoFillField5}) {
        if (!field->empty()) text += '\t' + *field;
    }
    return text;
}

}  // namespace

void LoadListFromDB(std::string_view category, std::vector<std::string>& list) {
    list.clear();
    // Database errors end here as a message, so a caller cannot tell a failed load from a short
    // list by the return alone.
    try {
        CAutoFillRecordSet entries;
        entries.SetFilter("[AutoFillType] = ?1", {std::string(category)});
        entries.Open();
        for (; !entries.IsEOF(); entries.MoveNext()) list.push_back(entryText(entries));
        entries.Close();
    } catch (const qv::DbError& error) {
        qv::messages().inform("LoadListFromDB: " + error.description(), ProgramCaption, qv::MessageIcon::Warning);
    }
}

void SaveAutoFillEntry(std::string_view category, std::string_view entryText) {
    if (category.empty() || entryText.empty()) return;
    const CStringTools entry{std::string(entryText)};
    SqlValues parts;
    for (int i = 0; i < 5; ++i) parts.emplace_back(entry.GetField('\t', i));

    // An empty first part is stored as null, which equals nothing: such an entry is always added.
    long updated = 0;
    // The key goes last, as ?5 and ?6, after the four values. The count in updated tells a missing
    // row (0) from a changed one, and every row with that first field is changed, not just one.
    const bool ran = ExecuteQuery(SharedDatabase(),
                                  R"(UPDATE "AutoFill Table" SET "AutoFillField2" = ?1, "AutoFillField3" = ?2, )"
                                  R"("AutoFillField4" = ?3, "AutoFillField5" = ?4 )"
                                  R"(WHERE "AutoFillType" = ?5 AND "AutoFillField1" = ?6)",
                                  {parts[1], parts[2], parts[3], parts[4], std::string(category), parts[0]}, &updated);
    // A failed update may have missed a row that exists: adding one then would duplicate it.
    if (!ran || updated != 0) return;
    ExecuteQuery(SharedDatabase(),
                 R"(INSERT INTO "AutoFill Table" ("AutoFillType", "AutoFillField1") VALUES (?1, ?2))",
                 {std::string(category), parts[0]});
}

std::string SetAutoFillPart(const std::string& text, int partIndex, const std::string& entry, std::string_view listName) {
    if (partIndex > 5 || partIndex < 0) return {};
    const std::string upper = qv::textscan::asciiUppered(text);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Six slots make part index 5 reachable. The sixth takes the rest of the entry unsplit, tabs
    // included.
    while (parts.size() < 6) {
        const std::size_t tab = entry.find('\t', start);
        if (tab == std::string::npos || parts.size() == 5) {
            parts.push_back(entry.substr(start));
            break;
        }
        parts.push_back(entry.substr(start, tab - start));
        start = tab + 1;
    }
    const int last = static_cast<int>(parts.size()) - 1;
    // Part 0 takes the new text whether or not it was filled, and since the loop below starts at
    // 1, nothing is saved in that case.
    std::string result = partIndex == 0 ? upper : parts[0];
    // Running on to partIndex pads a short entry: with entry "A", partIndex 3 and text "x", steps
    // 1 and 2 add bare tabs and step 3 adds a tab and "X", giving A, two empty parts and X.
    for (int i = 1; i <= last || i <= partIndex; ++i) {
        const std::string part = i <= last ? parts[i] : std::string();
        if (i == partIndex && part.empty()) {
            result += '\t' + upper;
            SaveAutoFillEntry(listName, result);
        } else {
            result += '\t' + part;
        }
    }
    return result;
}

std::optional<std::size_t> FindAutoFillEntry(std::string_view key, std::vector<std::string>& list,
                                             std::string_view category) {
    if (key.empty()) return std::nullopt;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string first = GetDelimitedPart(list[i], 0);
        if (first.empty()) break;
        if (qv::textscan::equalsIgnoringCase(first, key)) return i;
    }
    const std::string upper = qv::textscan::asciiUppered(key);
    // The new entry is in the list although nothing is returned: added to a list of three it gets
    // index 3, and only a later search for the same key can answer 3.
    list.push_back(upper);
    SaveAutoFillEntry(category, upper);
    return std::nullopt;
}
