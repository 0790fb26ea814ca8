// The database-wide option switches, read once at start-up from the rows of [Global Options]
// into the process-wide settings (Program().options).
#pragma once

#include "platform/db/Database.h"

// Sets the switches from the rows of the open database; a database error is reported and leaves
// the switches as far as they were read.
void ReadGlobalOptions(qv::Database& database);
