// The database field helpers and counters. Every statement here is fixed text with its values
// bound; the names of the program user and the workstation never enter SQL text.
#include "quorvia/db/FieldHelpers.h"
#include "quorvia/base/ProgramBox.h"
#include "quorvia/db/DeletedLineColumns.h"

#include "platform/db/DbError.h"
#include "platform/db/PrivateWrite.h"
#include "platform/db/Transaction.h"
#include "platform/messages/MessageService.h"
#include "platform/shell/ChildProcess.h"
#include "platform/shell/DesktopOpen.h"
#include "platform/types/UserLocale.h"
#include "platform/types/Utf8Text.h"
#include "quorvia/db/ContractSet.h"
#include "quorvia/db/RecordsetBase.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Which counter to draw and how it wraps round.
struct Counter {
    const char* column;
    long last;            // the highest number drawn; the one after it is 1
    const char* label;    // the message's prefix
};

constexpr Counter SubmissionCounter{"SubmissionNumber", 999'999, "GetSubmissionNumber: "};
constexpr Counter FunctionalGroupCounter{"FunctionalGroupNo", 999'999'999, "GetFunctionalGroupNumber: "};

// Read and write inside one immediate transaction: the write lock is taken before the read, so a
// second workstation waits until this number is stored and then reads it.
// The engine's own busy wait sleeps longer each time (up to a tenth of a second) and so loses the
// lock, time after time, to a workstation that draws without pause: a draw ran out of its busy
// time that way. A draw waits in short, uneven steps of its own instead, for as long as the
// connection's busy time, and then the connection's own wait is put back, however the draw ends.
std::optional<long> drawNumber(qv::Database& db, const Counter& counter) {
    struct BusyTimePutBack {
        qv::Database& db;
        const std::chrono::milliseconds busyTime;
        ~BusyTimePutBack() { db.setBusyTimeout(busyTime); }
    } putBack{db, db.busyTimeout()};
    const auto giveUp = std::chrono::steady_clock::now() + putBack.busyTime;
    std::minstd_rand random(static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(giveUp.time_since_epoch().count()));
    db.setBusyTimeout(std::chrono::milliseconds(0));
    for (;;) {
        try {
            const std::string column = qv::quoteIdentifier(counter.column);
            qv::Transaction transaction(db, qv::TransactionMode::Immediate);
            qv::Statement read = db.prepare("SELECT " + column + " FROM \"Reg Table\" ORDER BY \"ProgID\" LIMIT 1");
            if (!read.step()) return 0L;
            long number = 0;
            if (const auto stored = read.getOptionalInt64(0)) number = *stored >= counter.last ? 1 : static_cast<long>(*stored + 1);
            read.reset();
            qv::Statement store = db.prepare("UPDATE \"Reg Table\" SET " + column + " = ?1");
            store.bind(1, number).exec();
            transaction.commit();
            return number;
        } catch (const qv::DbError& error) {
            const bool locked = error.code() == qv::DbError::RecordLocked;
            if (locked && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::microseconds(100 + random() % 900));
                continue;
            }
            ProgramWarning(counter.label + error.description() +
                           (locked ? "\n\nAnother program kept the billing database busy for longer than it waits.  "
                                     "Nothing was numbered: try again once that program's work (a posting, an import, a "
                                     "backup or a compact) has finished."
                                   : ""));
            return std::nullopt;
        }
    }
}

}  // namespace

void SetStringFieldValue(RecordsetBase& recordset, std::string_view column, std::string_view text) {
    try {
        if (text.empty()) {
            recordset.SetFieldNull(column);
        } else {
            recordset.SetFieldValue(column, std::string(text));
        }
    } catch (const qv::DbError& error) {
        ProgramWarning("SetStringFieldValue: " + error.description());
    }
}

void SetDateFieldValue(RecordsetBase& recordset, std::string_view column, std::string_view text) {
    if (text.empty()) {
        recordset.SetFieldNull(column);
        return;
    }
    if (const auto date = qv::locale::parseDateTime(text)) recordset.SetFieldValue(column, *date);
}

void SetLongFieldValue(RecordsetBase& recordset, std::string_view column, long value) {
    recordset.SetFieldValue(column, std::to_string(value));
}

void SetContractLongFieldValue(CContractSet& recordset, std::string_view column, long value) {
    SetLongFieldValue(recordset, column, value);
}

void SetTextOrZeroFieldValue(RecordsetBase& recordset, std::string_view column, std::string_view text) {
    recordset.SetFieldValue(column, text.empty() ? std::string("0") : std::string(text));
}

bool ExecuteQuery(qv::Database& db, std::string_view sql, const SqlValues& values, long* rowsAffected) {
    if (rowsAffected != nullptr) *rowsAffected = 0;
    try {
        qv::Statement statement = db.prepare(sql);
        BindFieldValues(statement, values);
        const std::int64_t changed = statement.exec();
        if (rowsAffected != nullptr) *rowsAffected = static_cast<long>(changed);
        return true;
    } catch (const qv::DbError& error) {
        qv::messages().show({"Global::ExecuteQuery::" + error.description() + "\n\n" + std::string(sql), ProgramCaption});
        return false;
    }
}

std::optional<long> GetSubmissionNumber(qv::Database& db) {
    return drawNumber(db, SubmissionCounter);
}

std::optional<long> GetFunctionalGroupNumber(qv::Database& db) {
    return drawNumber(db, FunctionalGroupCounter);
}

void SetFollowupDate(qv::Database& db, long claimId, std::optional<qv::DateValue>& followUp, bool useSecondary) {
    long primaryDays = 0;
    long secondaryDays = 0;
    try {
        qv::Statement days = db.prepare(
            "SELECT p1.\"PayerFollowupDays\", p2.\"PayerFollowupDays\" FROM \"Claim Form Table\" AS c "
            "LEFT JOIN \"Patient Table\" AS pt ON pt.\"PatientID\" = c.\"PatientID\" "
            "LEFT JOIN \"Payer Table\" AS p1 ON pt.\"PrimaryPayerFKey\" = p1.\"PayerKey\" "
            "LEFT JOIN \"Payer Table\" AS p2 ON pt.\"SecondaryPayerFKey\" = p2.\"PayerKey\" "
            "WHERE c.\"ClaimID\" = ?1");
        days.bind(1, claimId);
        if (days.step()) {
            primaryDays = static_cast<long>(days.getOptionalInt64(0).value_or(0));
            secondaryDays = static_cast<long>(days.getOptionalInt64(1).value_or(0));
        }
        days.reset();
    } catch (const qv::DbError& error) {
        ProgramWarning("SetFollowupDate: " + error.description());
        return;
    }

    const qv::DateValue today = qv::DateValue::today();
    // A follow-up date already set within the coming ten months stays.
    bool keep = false;
    if (followUp && *followUp > qv::DateValue::now()) keep = *followUp <= today.addMonths(10);
    long addDays = useSecondary ? secondaryDays : 0;
    if (addDays == 0) addDays = primaryDays;
    if (addDays == 0 || keep) return;
    try {
        followUp = today.addDays(static_cast<int>(std::clamp(addDays, -3'000'000L, 3'000'000L)));
    } catch (const std::out_of_range&) {
        // So many days that no calendar date is left: the date stays as it was.
    }
}

bool SaveDeletedLineItems(qv::Database& db, DeletedLineAudit& audit, long patientId, long claimId, long lineId) {
    if (!audit.saveDeletedLineItems) return true;
    if (audit.computerName.empty()) audit.computerName = "UNKNOWN";
    if (audit.userName.empty()) audit.userName = "UNKNOWN";

    const char* operation = nullptr;
    const char* keyColumn = nullptr;
    long key = 0;
    if (lineId != 0) {
        operation = "LINE ITEM DELETE";
        keyColumn = "BillingItemID";
        key = lineId;
    } else if (claimId != 0) {
        operation = "CLAIM DELETE";
        keyColumn = "ClaimID";
        key = claimId;
    } else if (patientId != 0) {
        operation = "PATIENT DELETE";
        keyColumn = "PatientID";
        key = patientId;
    } else {
        return true;   // no line named: nothing is about to be deleted
    }

    try {
        const DeletedLineColumns shared = deletedLineColumns(
            db, "b", {"DeletedDate", "DeleteOperation", "ComputerName", "UserName", "PatientLastName", "PatientFirstName",
                      "InsuredIDNo", "PatientAccountNo"},
            TooLongText::Cut);
        qv::Statement copy = db.prepare(
            "INSERT INTO \"Billing Item Table - Deleted Items\" (" + shared.targets +
            "\"DeletedDate\", \"DeleteOperation\", \"ComputerName\", \"UserName\", \"PatientLastName\", "
            "\"PatientFirstName\", \"InsuredIDNo\", \"PatientAccountNo\") SELECT " + shared.sources +
            "?1, ?2, ?3, ?4, SUBSTR(p.\"PatientLastName\", 1, 50), SUBSTR(p.\"PatientFirstName\", 1, 50), "
            "SUBSTR(p.\"InsuredIDNo\", 1, 50), SUBSTR(p.\"PatientAccountNo\", 1, 50) "
            "FROM \"Billing Item Table\" AS b LEFT JOIN \"Patient Table\" AS p ON b.\"PatientID\" = p.\"PatientID\" "
            "WHERE b." + qv::quoteIdentifier(keyColumn) + " = ?5");
        copy.bind(1, qv::DateValue::now())
            .bind(2, operation)
            .bind(3, qv::utf8::firstCharacters(audit.computerName, 50))
            .bind(4, qv::utf8::firstCharacters(audit.userName, 50))
            .bind(5, key);
        copy.exec();
        return true;
    } catch (const qv::DbError& error) {
        ProgramWarning("SaveDeletedLineItems: " + error.description());
        return false;
    }
}

std::string GetDelimitedPart(std::string_view text, int index) {
    if (index < 0 || index > 5) return {};
    std::size_t start = 0;
    for (int field = 0; field < index; ++field) {
        const std::size_t tab = text.find('\t', start);
        if (tab == std::string_view::npos) return {};
        start = tab + 1;
    }
    if (index == 5) return std::string(text.substr(start));
    const std::size_t tab = text.find('\t', start);
    return std::string(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
}

bool PrintRawText(std::string_view text, const std::string& printerName, const std::string& outputFile) {
    if (!outputFile.empty()) return qv::writePrivateFile(outputFile, text) == 0;
    if (printerName.empty()) return false;

    // The print command reads the job from a file of its own: the spooler has its copy by the
    // time the command ends, and the file (readable by this user only) is removed then.
    std::string spool = (std::filesystem::temp_directory_path() / "qv-raw-XXXXXX").string();
    const int descriptor = ::mkstemp(spool.data());
    if (descriptor < 0) return false;
    bool written = true;
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t count = ::write(descriptor, text.data() + at, text.size() - at);
        if (count <= 0) {
            written = false;
            break;
        }
        at += static_cast<std::size_t>(count);
    }
    written = ::close(descriptor) == 0 && written;
    bool printed = false;
    if (written) {
        qv::StartResult job = qv::startProcess(
            {qv::printCommand(), "-s", "-d", printerName, "-o", "raw", "-t", "Audit Report", "--", spool});
        printed = job.started() && job.process.waitForExit(std::chrono::minutes(1)) && job.process.exitCode() == 0;
    }
    std::error_code ignored;
    std::filesystem::remove(spool, ignored);
    return printed;
}
