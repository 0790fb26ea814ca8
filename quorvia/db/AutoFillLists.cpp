// Reading and storing the auto-fill lists. The category and the typed parts travel as bound
// values; the text columns compare in any case, so "springfield" finds "SPRINGFIELD".
#include "quorvia/db/AutoFillLists.h"

#include "platform/db/DbError.h"
#include "platform/messages/MessageService.h"
#include "quorvia/app/StringTools.h"
#include "quorvia/db/AutoFillRecordSet.h"
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/db/RecordsetBase.h"

namespace {

const std::string Caption = "Quorvia";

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
    try {
        CAutoFillRecordSet entries;
        entries.SetFilter("[AutoFillType] = ?1", {std::string(category)});
        entries.Open();
        for (; !entries.IsEOF(); entries.MoveNext()) list.push_back(entryText(entries));
        entries.Close();
    } catch (const qv::DbError& error) {
        qv::messages().inform("LoadListFromDB: " + error.description(), Caption, qv::MessageIcon::Warning);
    }
}

void SaveAutoFillEntry(std::string_view category, std::string_view entryText) {
    if (category.empty() || entryText.empty()) return;
    const CStringTools entry{std::string(entryText)};
    SqlValues parts;
    for (int i = 0; i < 5; ++i) parts.emplace_back(entry.GetField('\t', i));

    // An empty first part is stored as null, which equals nothing: such an entry is always added.
    long updated = 0;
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
