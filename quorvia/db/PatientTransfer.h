// A patient moved or copied to another group, each in one transaction: a failure half way
// leaves the database as it was (DbError passed on).
#pragma once

#include "platform/db/Database.h"

#include <string>

// The patient and all its claims take the group.
void MovePatientToGroup(qv::Database& db, long patientId, long group);

struct CopyFormats {
    std::string currencyFormat = "DD CC";
    std::string dateFormat = "MMDDYYYY";
};
// A new patient row in the group with every column of the source after the key (a text "NULL"
// not copied); a null currency or date format gets the default. Its PatientID; NoCurrentRecord
// (3021) when the source is gone.
long CopyPatientToGroup(qv::Database& db, long patientId, long group, const CopyFormats& formats);
