// The workstation row of [User Table] and the patient locks of [Record Lock Table]: how several
// workstations on one database keep out of each other's patients. Every operation works on the
// shared connection; each check-and-take runs in one write-locking transaction, so the look-up
// and the insertion are atomic against other processes.
#pragma once

#include "platform/types/DateValue.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Pseudo patient numbers. The recurring-claims run locks RecurringClaimsLock so that one
// workstation at a time reviews recurring claims; ReleaseAllLocks is never stored: given to
// CheckAndLockPatient it releases every lock of this workstation.
constexpr long RecurringClaimsLock = -3;
constexpr long ReleaseAllLocks = -2;

// This workstation's name as [User Table] keeps it: Defaults/"ComputerName", else the host name,
// else "UNKNOWN"; at most the column's 50 characters.
std::string WorkstationName();
// The operating system's name for the user running the program (never the environment's); empty
// when the system has none.
std::string LogonUserName();
// Puts this workstation's row in [User Table] (identifier from the profile value Defaults/"GUID",
// made and stored when empty; name WorkstationName(); both kept in Program()). An empty [User
// Table] means nobody runs, so every lock row left over is deleted first. False after showing "RegisterComputer: " and the engine's text.
bool RegisterComputer();
// Removes this workstation's row (keeps it with bQuorvia 0 while the scheduler uses it) and all
// its lock rows. Does nothing while the program has no database path. Errors are shown with
// "UnRegisterComputer: ".
void UnRegisterComputer();
// The same on the database file this workstation is leaving, through a connection of its own while
// the shared one is open on the file it moves to.
void UnRegisterComputerFrom(const std::filesystem::path& file, const std::string& password);
// Opens a patient: true when another workstation holds it (or on error, shown with
// "CheckAndLockPatient: "); false when this workstation holds it now, having given up the patient
// it held before. A lock row counts as this workstation's own only when it carries this
// workstation's identifier. ReleaseAllLocks deletes every row of this workstation and gives true.
bool CheckAndLockPatient(long patientId);
// Takes the lock only when nobody (this workstation included) holds it: true when taken now.
// The patient this workstation holds is not changed. Errors: "LockPatientIfAvailable: ", false.
bool LockPatientIfAvailable(long patientId);
// Deletes the lock row of the number, whoever holds it. Errors: "ClearPatientLock: ", false.
bool ClearPatientLock(long patientId);
// Those of the numbers that a workstation holds (this one's screen included), in the order given,
// with one look at the lock table: a posting run asks about thousands of patients. Errors are
// thrown to the caller.
std::vector<long> HeldPatients(const std::vector<long>& patientIds);
// A patient's lock taken for one piece of work and given up at the end of the scope; held() is
// false when somebody (this workstation's screen included) holds it already.
class PatientLockHold {
public:
    explicit PatientLockHold(long patientId) : id_(patientId), held_(LockPatientIfAvailable(patientId)) {}
    ~PatientLockHold() {
        if (held_) ClearPatientLock(id_);
    }
    PatientLockHold(const PatientLockHold&) = delete;
    PatientLockHold& operator=(const PatientLockHold&) = delete;
    bool held() const { return held_; }

private:
    long id_;
    bool held_;
};
// Where a held patient is open: the name [User Table] gives the workstation whose lock it is
// (empty when that workstation has no row), whether it is this workstation, and since when (the
// lock's time, else the workstation's session start; nothing when neither is stored).
struct PatientLockHolder {
    std::string workstationName;
    bool thisWorkstation = false;
    std::optional<qv::DateValue> since;
};
// Who holds the patient's lock; nullopt when nobody does. Database errors are qv::DbError for the
// caller.
std::optional<PatientLockHolder> PatientLockHolderOf(long patientId);
// The refusal followed by who holds the patient: the workstation's name and since when. A patient
// nobody holds any more (or a lock table that cannot be read) gets the refusal alone.
std::string LockedByOtherText(long patientId, std::string_view refusal);
// Deletes every lock row. Errors: "ClearLockTable: ", false.
bool ClearLockTable();
// True when no lock row exists at all (allGroups) or in the group (its number as text; empty:
// the current patient group). Errors: "Set Patient Record Lock Error:\n\n", false.
bool IsLockTableEmpty(bool allGroups, std::string_view group = {});
// The number of lock rows, of all groups or of the current patient group.
// Errors: "Set Patient Record Lock Error:\n\n", 0.
long CountRecordLocks(bool allGroups);
// True when [User Table] has no rows. Database errors are qv::DbError for the caller.
bool IsUserTableEmpty();
// A new workstation identifier: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string CreateWorkstationGUID();

// The text's leading decimal number: leading blanks skipped, an optional sign, the digits up to
// the first other character; 0 when there are none (clamped to the range of long).
long LeadingDecimalNumber(std::string_view text);
