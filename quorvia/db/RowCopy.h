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
