// Workstation rows and patient locks. Jet kept two workstations apart by opening the lock table
// with deny-read and deny-write; here each look-up-then-write runs in one immediate transaction,
// which holds the database's write lock from the look-up to the commit.
#include "quorvia/db/WorkstationSessions.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/types/Guid.h"
#include "platform/types/UserLocale.h"
#include "quorvia/base/Profile.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/base/ProgramState.h"
#include "quorvia/db/RecordLock.h"
#include "quorvia/db/RecordsetBase.h"
#include "quorvia/db/UserTable.h"
#include "platform/types/TextScan.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_set>

using qv::textscan::equalsIgnoringCase;

namespace {

const std::string ProgramId = "QuorviaPL";
// The width of [User Table].ComputerName.
constexpr std::size_t ComputerNameSize = 50;

// The lock columns are Long: a number outside that range names no patient.
std::int32_t lockKey(long number) {
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        throw qv::DbError::fromCode(qv::DbError::TypeMismatch, {},
                                    "the number " + std::to_string(number) + " is not a patient number");
    }
    return static_cast<std::int32_t>(number);
}

std::int32_t groupKey(std::string_view group) {
    const long number = LeadingDecimalNumber(group);
    return static_cast<std::int32_t>(std::clamp<long>(number, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max()));
}

// The identifier kept in the profile, made and stored when there is none; also kept in memory.
std::string identifierFromProfile() {
    std::string identifier = GetProfileString("Defaults", "GUID", "");
    if (identifier.empty()) {
        identifier = CreateWorkstationGUID();
        WriteProfileString("Defaults", "GUID", identifier);
    }
    Program().workstationId = identifier;
    return identifier;
}

// The identifier the lock rows of this process carry: the one in memory, which RegisterComputer
// set; a workstation that has not registered takes it from the profile, never an empty one.
std::string currentIdentifier() {
    if (!Program().workstationId.empty()) return Program().workstationId;
    return identifierFromProfile();
}

// Deletes every lock row of the identifier. The engine compares the column in any case, as the
// index the locks were sought on did.
void deleteLocksOf(qv::Database& db, const std::string& identifier) {
    if (identifier.empty()) return;
    qv::Statement remove = db.prepare(R"(DELETE FROM "Record Lock Table" WHERE "strUserName" = ?1)");
    remove.bind(1, identifier).exec();
}

void deleteAllLocks(qv::Database& db) {
    db.prepare(R"(DELETE FROM "Record Lock Table")").exec();
}

// Adds the lock row of the number for this workstation, in the current patient group.
void addLock(CRecordLock& locks, long number, const std::string& identifier) {
    locks.AddNew();
    locks.m_lngPatientFID = lockKey(number);
    locks.m_strUserName = identifier;
    locks.m_lngContractFID = groupKey(Program().currentContract);
    locks.Update();
}

// Gives up the patient this workstation held, when the row still is its own: after a clearing
// of the table another workstation may have taken that patient.
void releaseHeld(CRecordLock& locks, long held, const std::string& identifier) {
    if (held < std::numeric_limits<std::int32_t>::min() || held > std::numeric_limits<std::int32_t>::max()) return;
    if (locks.Seek("=", {static_cast<std::int32_t>(held)}) && equalsIgnoringCase(locks.m_strUserName, identifier)) {
        locks.Delete();
    }
}

// A table recordset on the locks, following the index on the patient number. Opening it opens
// the shared connection when the program has not yet.
void openLocks(CRecordLock& locks) {
    locks.Open(RecordsetType::Table);
    locks.SetCurrentIndex("PatientID");
}

// Runs `work` on the locks opened by patient number, in one immediate transaction committed when
// it returns. A database error is told under `caller` and answers `onError`.
template <class Work>
bool withPatientLocks(std::string_view caller, bool onError, Work work) {
    try {
        CRecordLock locks;
        openLocks(locks);
        qv::Transaction transaction(locks.GetDatabase(), qv::TransactionMode::Immediate);
        const bool result = work(locks);
        locks.Close();
        transaction.commit();
        return result;
    } catch (const qv::DbError& error) {
        ProgramWarning(std::string(caller) + ": " + error.description());
        return onError;
    }
}

long countLocks(bool allGroups, std::string_view group) {
    CRecordLock locks;
    if (!allGroups) {
        locks.SetFilter("[lngContractFID] = ?1", {groupKey(group.empty() ? Program().currentContract : group)});
    }
    locks.Open(RecordsetType::Dynaset);
    const long count = locks.GetRecordCount();
    locks.Close();
    return count;
}

}  // namespace

long LeadingDecimalNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const int digit = text[at] - '0';
        if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

std::string CreateWorkstationGUID() {
    return qv::NewGuidText();
}

bool RegisterComputer() {
    std::optional<std::string> clearingError;
    // Until this process registers or locks, it carries no identifier in memory.
    const bool firstThisRun = Program().workstationId.empty();
    try {
        const std::string identifier = identifierFromProfile();
        const std::string name = WorkstationName();
        Program().workstationName = name;

        CUserTable everyone;
        everyone.Open(RecordsetType::Dynaset);
        // Counting and clearing in one transaction: a workstation that registers meanwhile
        // must not lose the locks it takes right after.
        qv::Transaction transaction(everyone.GetDatabase(), qv::TransactionMode::Immediate);
        everyone.Requery();
        if (everyone.GetRecordCount() == 0) {
            // Nobody runs, so every lock row is left over. A failure here is reported as the
            // clearing's own and does not keep this workstation from registering.
            try {
                qv::Transaction clearing(everyone.GetDatabase());
                deleteAllLocks(everyone.GetDatabase());
                clearing.commit();
            } catch (const qv::DbError& error) {
                clearingError = error.description();
            }
        }
        everyone.Close();

        CUserTable mine;
        mine.SetFilter("[ComputerID] = ?1", {identifier});
        mine.Open(RecordsetType::Dynaset);
        if (!mine.IsEOF()) {
            // The last run of this workstation never unregistered (it crashed): the patients it
            // held are open nowhere now.
            if (firstThisRun && mine.m_bQuorvia == 1) deleteLocksOf(mine.GetDatabase(), identifier);
            if (mine.m_bQuorvia != 1) {
                mine.Edit();
                mine.m_bQuorvia = 1;
                mine.Update();
            }
        } else {
            mine.AddNew();
            mine.m_ProgID = ProgramId;
            mine.m_bQuorvia = 1;
            mine.m_ComputerID = identifier;
            mine.m_ComputerName = name;
            mine.Update();
        }
        mine.Close();
        transaction.commit();
    } catch (const qv::DbError& error) {
        ProgramWarning("RegisterComputer: " + error.description());
        return false;
    }
    if (clearingError) ProgramWarning("ClearLockTable: " + *clearingError);
    return true;
}

namespace {

// UnRegisterComputer's work on one connection: the shared one unless another is given.
void unregisterOn(qv::Database* database) {
    const std::string identifier = identifierFromProfile();
    Program().workstationName = WorkstationName();

    CUserTable mine(database);
    mine.SetFilter("[ComputerID] = ?1", {identifier});
    mine.Open(RecordsetType::Dynaset);
    qv::Transaction transaction(mine.GetDatabase(), qv::TransactionMode::Immediate);
    mine.Requery();
    if (!mine.IsEOF()) {
        if (mine.m_bQuorvia != 1 || mine.m_bScheduler != 0) {
            // The scheduling program still uses the row.
            mine.Edit();
            mine.m_bQuorvia = 0;
            mine.Update();
        } else {
            mine.Delete();
        }
    }
    deleteLocksOf(mine.GetDatabase(), identifier);
    mine.Close();
    transaction.commit();
}

}  // namespace

void UnRegisterComputer() {
    if (Program().databasePath.empty()) return;
    try {
        unregisterOn(nullptr);
    } catch (const qv::DbError& error) {
        ProgramWarning("UnRegisterComputer: " + error.description());
    }
}

void UnRegisterComputerFrom(const std::filesystem::path& file, const std::string& password) {
    try {
        qv::Database left;
        left.open(file, {.password = password});
        unregisterOn(&left);
    } catch (const qv::DbError& error) {
        ProgramWarning("UnRegisterComputer: " + error.description());
    }
}

bool CheckAndLockPatient(long patientId) {
    const bool lockedByOther = withPatientLocks("CheckAndLockPatient", true, [patientId](CRecordLock& locks) {
        if (patientId == ReleaseAllLocks) {
            deleteLocksOf(locks.GetDatabase(), currentIdentifier());
            return true;
        }

        const std::string identifier = currentIdentifier();
        const long held = Program().heldPatient;
        bool heldByOther = false;
        if (locks.Seek("=", {lockKey(patientId)})) {
            heldByOther = !equalsIgnoringCase(locks.m_strUserName, identifier);
            if (!heldByOther && held != patientId) releaseHeld(locks, held, identifier);
        } else {
            releaseHeld(locks, held, identifier);
            addLock(locks, patientId, identifier);
        }
        return heldByOther;
    });
    // Held only once the lock is committed.
    if (!lockedByOther) Program().heldPatient = patientId;
    return lockedByOther;
}

bool LockPatientIfAvailable(long patientId) {
    return withPatientLocks("LockPatientIfAvailable", false, [patientId](CRecordLock& locks) {
        if (locks.Seek("=", {lockKey(patientId)})) return false;
        addLock(locks, patientId, currentIdentifier());
        return true;
    });
}

bool ClearPatientLock(long patientId) {
    return withPatientLocks("ClearPatientLock", false, [patientId](CRecordLock& locks) {
        if (locks.Seek("=", {lockKey(patientId)})) locks.Delete();
        return true;
    });
}

std::optional<PatientLockHolder> PatientLockHolderOf(long patientId) {
    qv::Database& db = SharedDatabase();
    qv::Statement select = db.prepare(
        R"(SELECT r."strUserName", u."ComputerName", COALESCE(r."dtmLocked", u."SessionStart") FROM "Record Lock Table" r )"
        R"(LEFT JOIN "User Table" u ON u."ComputerID" = r."strUserName" WHERE r."lngPatientFID" = ?1)");
    select.bind(1, lockKey(patientId));
    if (!select.step()) return std::nullopt;
    PatientLockHolder holder;
    holder.workstationName = select.getText(1);
    holder.thisWorkstation = equalsIgnoringCase(select.getText(0), currentIdentifier());
    holder.since = qv::DateValue::fromIso(select.getText(2));
    return holder;
}

std::string LockedByOtherText(long patientId, std::string_view refusal) {
    std::string text(refusal);
    std::optional<PatientLockHolder> holder;
    try {
        holder = PatientLockHolderOf(patientId);
    } catch (const qv::DbError&) {
        // The refusal is what matters; the lock table's details are a help.
    }
    if (!holder) return text;
    text += holder->thisWorkstation ? "\n\nIt is open on this workstation"
            : holder->workstationName.empty()
                ? "\n\nIt is held by a workstation that is no longer running (Ctrl+Alt+U clears its locks)"
                : "\n\nIt is open on the workstation \"" + holder->workstationName + "\"";
    if (holder->since) text += " since " + qv::locale::formatDateTime(*holder->since);
    return text + ".";
}

std::vector<long> HeldPatients(const std::vector<long>& patientIds) {
    qv::Statement select = SharedDatabase().prepare(
        R"(SELECT "lngPatientFID" FROM "Record Lock Table" WHERE "lngPatientFID" IS NOT NULL)");
    std::unordered_set<std::int64_t> held;
    while (select.step()) held.insert(select.getInt64(0));
    std::vector<long> found;
    for (long patientId : patientIds)
        if (held.count(patientId)) found.push_back(patientId);
    return found;
}

bool ClearLockTable() {
    try {
        CRecordLock locks;
        locks.Open(RecordsetType::Table);
        deleteAllLocks(locks.GetDatabase());
        locks.Close();
        return true;
    } catch (const qv::DbError& error) {
        ProgramWarning("ClearLockTable: " + error.description());
        return false;
    }
}

bool IsLockTableEmpty(bool allGroups, std::string_view group) {
    try {
        return countLocks(allGroups, group) == 0;
    } catch (const qv::DbError& error) {
        ProgramWarning("Set Patient Record Lock Error:\n\n" + error.description());
        return false;
    }
}

long CountRecordLocks(bool allGroups) {
    try {
        return countLocks(allGroups, {});
    } catch (const qv::DbError& error) {
        ProgramWarning("Set Patient Record Lock Error:\n\n" + error.description());
        return 0;
    }
}

bool IsUserTableEmpty() {
    CUserTable users;
    users.Open(RecordsetType::Dynaset);
    const bool empty = users.GetRecordCount() == 0;
    users.Close();
    return empty;
}

std::string WorkstationName() {
    std::string name = std::string(qv::textscan::trimBlanks(GetProfileString("Defaults", "ComputerName", "")));
    if (name.empty()) {
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) == 0) name = std::string(qv::textscan::trimBlanks(host));
    }
    if (name.empty()) return "UNKNOWN";
    if (name.size() > ComputerNameSize) name.resize(ComputerNameSize);
    return name;
}

std::string LogonUserName() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    return {};
}
