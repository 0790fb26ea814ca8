// A billing database another workstation keeps busy past the wait for it, in the suite's words,
// for every program of the suite: how such a failure is known (by its error number, whatever the
// engine), and what the clerk is told. Nothing in the database says which workstation holds the
// engine's lock (a row it writes meanwhile is not readable by others), so none is named.
#pragma once

#include <exception>
#include <string>
#include <string_view>

// The failure is another connection's hold on the database outlasting the wait for it: a lock
// still held when the busy wait ran out (qv::DbError::RecordLocked), or an open that found the
// file held (qv::DbError::FileInUse).
bool IsBusyDatabase(const std::exception& failure);

// What was not done (a whole sentence, such as "Nothing of this remittance was posted."), why, and
// the one step that helps (such as "choose \"Apply Payments into Quorvia\" again"):
// "<notDone>  Another workstation, or another program on this one, is writing to the billing
// database (or backing it up), and held it for longer than this program waits.\n\nWhat helps: <step>."
std::string BusyDatabaseText(std::string_view notDone, std::string_view step);
