// The patient link files in the database folder: "qvpatfile.dat" read by the outside document
// program and "qvpatfile.qvx" read by the scheduler. Lines are only ever appended.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CPatientSet;

inline constexpr const char* TurboDocLinkFile = "qvpatfile.dat";
inline constexpr const char* SchedulerLinkFile = "qvpatfile.qvx";

// The columns of a patient row that the link files carry.
struct PatientLinkRow {
    std::int32_t patientId = 0;
    std::string lastName, firstName, middleInitial;
    std::int16_t sex = 0;
    std::optional<qv::DateValue> birthDate;
    std::int32_t billingProviderFID = 0;
    std::string street, city, state, zip, phone;
    std::string subscriberSSN, insuredIDNo, insuredGroupNo, otherInsuredIDNo, otherPolicyNo;
    std::string externalFID;

    static PatientLinkRow fromPatientSet(const CPatientSet& patients);
};

// The scheduler's patient code made from a PatientID: its last eight digits, zero-filled.
std::string MakeExternalFID(std::int64_t patientId);

// The finished lines in Windows-1252 bytes, upper case, without the line break; nullopt when the
// patient does not qualify for the file. A line break inside a value, and in the document
// program's file a double quote, is written as a blank so the reader's layout holds.
std::optional<std::string> TurboDocLine(const PatientLinkRow& row, std::string_view physicianName,
                                        const qv::DateValue& today);
std::optional<std::string> SchedulerLine(const PatientLinkRow& row);

// Appends the line and CR LF. When the file cannot be opened the user is told (with the path and
// the system's error number), nothing is written and the answer is false.
bool AppendLinkLine(const std::filesystem::path& file, std::string_view line);

// The name of the billing provider (PhyName of PhyRecID); empty for 0 or no such row.
// DbError to the caller.
std::string BillingProviderName(qv::Database& db, std::int32_t phyRecId);

// Appends the current patient of the recordset to the file of the target ("TurboDoc" or
// "QvSchedule"; any other target writes nothing). For the scheduler a missing ExternalFID is
// made and stored first (the row left in edit mode again when keepEditing); a database error while
// storing it goes to the caller and nothing is written.
void ExportPatientRecord(CPatientSet& patients, const std::filesystem::path& folder, std::string_view target,
                         bool keepEditing = true);

// What the link files are switched on for.
struct LinkFileSwitches {
    bool turboDoc = false;
    bool scheduler = false;
};

// The start-up export of all active patients: asked when the profile's Exports/ExportAll is 1 or
// keysHeld (Ctrl and Shift held at first display); ExportAll is reset to 0 after the question.
// On Yes, the document program's file gets every active patient and the scheduler's file the
// active patients of the current group, each followed by its count. Database errors go to the
// caller (DbError).
void ExportAllPatientRecords(qv::Database& db, const std::filesystem::path& folder, const LinkFileSwitches& switches,
                             std::int32_t currentGroup, bool keysHeld);
