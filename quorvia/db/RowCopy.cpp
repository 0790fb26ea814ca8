// The copy of a row by position that patient duplication, templates, moves and claim copies share.
#include "quorvia/db/RowCopy.h"

#include <variant>

void CopyFieldsByPosition(const RecordsetBase& from, RecordsetBase& to, std::string* failedField) {
    for (int field = 1; field < from.GetFieldCount(); ++field) {
        const std::string name = from.GetFieldName(field);
        if (failedField != nullptr) *failedField = name;
        const FieldValue value = from.GetFieldValue(name);
        if (const auto* text = std::get_if<std::string>(&value); text != nullptr && *text == "NULL") continue;
        to.SetFieldValue(to.GetFieldName(field), value);
    }
    if (failedField != nullptr) failedField->clear();
}
