// The scheduler's files in the database folder, read once at each start: patient files "*.QVO"
// into [Patient Table], then the appointment file "QvSchedule.AXF" as service lines on open claims.
#pragma once

#include "platform/db/Database.h"

#include <filesystem>
#include <string_view>

// Adds the patients of each file, or updates them after asking; new ones join the current group.
// A file that held a line with a code is deleted; the caller requeries its patients afterwards.
void ImportQvSchedulePatientRecords(qv::Database& db, const std::filesystem::path& folder, std::string_view currentGroup);

// Adds one service line per appointment to the patient's open claim (a new claim when there is
// none). The file is imported in one transaction and deleted only after its commit; an error while
// finding the claim undoes the whole file, which stays for the next start.
void ImportQvScheduleApptRecords(qv::Database& db, const std::filesystem::path& folder);
