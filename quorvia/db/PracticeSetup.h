// Whether the billing database already holds a practice: another workstation set it up, so a
// workstation that joins it is not led through setting it up again.
#pragma once

namespace qv {
class Database;
}

// True when the first patient group ("0") names its billing provider (a library entry, an NPI or
// another identifier for box 33) or the database holds a patient. The group's company name says
// nothing: every new database names the program there. Throws qv::DbError when it cannot be read.
bool PracticeAlreadySetUp(qv::Database& db);
