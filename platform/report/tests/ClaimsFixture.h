// A small claims database for the report tests: two patients, three claims.
#pragma once

#include "platform/db/Database.h"

#include <filesystem>

namespace qv::report::test {

// Needs a file that holds none of these tables yet: the CREATE statements would fail on a second
// call.
inline void MakeClaimsDatabase(Database& database, const std::filesystem::path& file) {
    OpenOptions options;
    options.create = true;
    database.open(file, options);
    // Charges are ten-thousandths: 1000000, 100 and -125000 stand for 100.00, 0.01 and -12.50,
    // together 87.51. NOCASE lets a search for o'brien find O'Brien; claim 2 has no follow-up
    // date.
    database.execute(
        "CREATE TABLE \"Patient Table\" (PatientID INTEGER PRIMARY KEY, PatientLastName TEXT COLLATE NOCASE, "
        "PatientFirstName TEXT COLLATE NOCASE);"
        "CREATE TABLE \"Claim Form Table\" (ClaimID INTEGER PRIMARY KEY, PatientFID INTEGER, dtmFollowUp TEXT, "
        "Charge INTEGER);"
        "INSERT INTO \"Patient Table\" VALUES (1, 'Able', 'Ann'), (2, 'O''Brien', 'Bob');"
        "INSERT INTO \"Claim Form Table\" VALUES (1, 1, '2026-12-01', 1000000), (2, 2, NULL, 100), "
        "(3, 1, '2005-01-31 10:00:00', -125000);");
}

}  // namespace qv::report::test
