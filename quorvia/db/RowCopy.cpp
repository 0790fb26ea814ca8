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

namespace {

bool isNullText(const FieldValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr && *text == "NULL";
}

bool isKeptOnOverwrite(const std::string& column) {
    for (const char* kept : {"Active", "PatientFirstName", "PatientLastName"}) {
        if (column == kept) return true;
    }
    return false;
}

// An unset number: 0, or -1 for an Integer or Long (the "no provider" of the references).
bool takesOverUnset(FieldType type, const FieldValue& mine, const FieldValue& theirs) {
    auto number = [](const FieldValue& value) -> double {
        if (const auto* i16 = std::get_if<std::int16_t>(&value)) return *i16;
        if (const auto* i32 = std::get_if<std::int32_t>(&value)) return *i32;
        if (const auto* single = std::get_if<float>(&value)) return *single;
        return 0;
    };
    const double p = number(mine);
    const double t = number(theirs);
    if (type == FieldType::Integer || type == FieldType::Long) return (p == 0 && t != 0) || (p == -1 && t != -1);
    if (type == FieldType::Single) return p == 0 && t != 0;
    return false;
}

}  // namespace

void ApplyTemplateFields(const RecordsetBase& templ, RecordsetBase& patient, bool overwrite, std::string* failedField) {
    for (int field = 1; field < templ.GetFieldCount(); ++field) {
        const std::string name = templ.GetFieldName(field);
        if (failedField != nullptr) *failedField = name;
        const FieldValue theirs = templ.GetFieldValue(name);
        if (IsNullValue(theirs) || isNullText(theirs)) continue;
        const FieldValue mine = patient.GetFieldValue(name);
        bool take = false;
        if (IsNullValue(mine)) {
            take = true;
        } else if (overwrite) {
            take = !isKeptOnOverwrite(name);
        } else {
            take = takesOverUnset(templ.GetFieldType(field), mine, theirs);
        }
        if (take) patient.SetFieldValue(name, theirs);
    }
    if (failedField != nullptr) failedField->clear();
}
