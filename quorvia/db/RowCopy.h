// A duplicated patient, claim or service line is copied column by column from the second column
// on: the first, the AutoNumber key, keeps the new row's own value.
#pragma once

#include "quorvia/db/RecordsetBase.h"

#include <string>

// Copies every field of the current row of from after the first into the row being added or
// edited in to, by position: a text reading exactly "NULL" is not written (the field keeps what
// to holds); every other value, a null included, is written as it is. Both recordsets bind the
// same columns in the same order. A value the field refuses is qv::DbError; failedField, when
// given, then names that field.
void CopyFieldsByPosition(const RecordsetBase& from, RecordsetBase& to, std::string* failedField = nullptr);

// A template's row applied to a patient's row being edited, field by field after the first:
// a null patient field takes the template's value; with overwrite every non-null template value
// is taken, except Active and the two names; otherwise only an Integer or Long of 0 or -1, or a
// Single of 0, takes a different non-null template value. A template text "NULL" is never taken.
void ApplyTemplateFields(const RecordsetBase& templ, RecordsetBase& patient, bool overwrite,
                         std::string* failedField = nullptr);
