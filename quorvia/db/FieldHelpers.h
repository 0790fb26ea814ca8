// Small shared services on the billing database: setting a recordset field from text, running
// one statement, drawing the envelope control numbers of electronic claim files, moving a
// claim's follow-up date, the audit copy of deleted service lines, one field of a tab-separated
// entry, and sending raw text to a printer.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"
#include "quorvia/db/FieldValue.h"

#include <optional>
#include <string>
#include <string_view>

class RecordsetBase;
class CContractSet;

// The setters work on the current row of a recordset in edit or add mode; the caller calls
// Update afterwards. Each converts the text to the field's type as the engine does.
// An empty text sets the field to null. A database error is shown ("SetStringFieldValue: " and
// its description) and the caller goes on.
void SetStringFieldValue(RecordsetBase& recordset, std::string_view column, std::string_view text);
// An empty text sets null; a date (and time) in the user's form is stored; any other text leaves
// the field as it was. Database errors (qv::DbError) go to the caller.
void SetDateFieldValue(RecordsetBase& recordset, std::string_view column, std::string_view text);
// The value's decimal text, converted to the field's type. Errors go to the caller.
void SetLongFieldValue(RecordsetBase& recordset, std::string_view column, long value);
void SetContractLongFieldValue(CContractSet& recordset, std::string_view column, long value);
// The text, or "0" when it is empty. Errors go to the caller.
void SetTextOrZeroFieldValue(RecordsetBase& recordset, std::string_view column, std::string_view text);

// Runs one statement with its values bound to ?1, ?2...; it changes all its rows or none.
// rowsAffected (when given) receives the rows it changed. On a database error shows
// "Global::ExecuteQuery::" + description + "\n\n" + the statement and returns false.
bool ExecuteQuery(qv::Database& db, std::string_view sql, const SqlValues& values = {}, long* rowsAffected = nullptr);

// The next submission number (1 to 999,999, after 999,999 comes 1) and the next functional-group
// number (1 to 999,999,999), stored in every row of [Reg Table] before they are returned; a null
// counter gives 0 once, and an empty [Reg Table] gives 0 and stores nothing. Drawn in one
// immediate transaction, so two workstations never draw the same number; a lock another program
// holds is waited out for the connection's busy time. On a database error the message
// "GetSubmissionNumber: " (or "GetFunctionalGroupNumber: ") + description is shown (for a lock
// still held, with what to do) and the result is nullopt: the counter was not advanced.
std::optional<long> GetSubmissionNumber(qv::Database& db);
std::optional<long> GetFunctionalGroupNumber(qv::Database& db);

// Sets a claim's follow-up date to today plus its payer's follow-up days (the secondary payer's
// when useSecondary is set and it has any, else the primary's), unless the date already lies
// between now and ten months from today. Nothing changes when the payer has no days. A database
// error is shown ("SetFollowupDate: " + description) and leaves the date unchanged.
void SetFollowupDate(qv::Database& db, long claimId, std::optional<qv::DateValue>& followUp, bool useSecondary);

// Who deletes service lines, for their audit copy: the "Save Deleted Line Items" option as read at
// start-up, the workstation's computer name and the program user's name.
struct DeletedLineAudit {
    bool saveDeletedLineItems = false;
    std::string computerName;
    std::string userName;
};
// Copies the lines about to be deleted into [Billing Item Table - Deleted Items]: the line with
// lineId, else the lines of claimId, else those of patientId, with the time, the kind of deletion,
// the computer and user names (an empty one becomes "UNKNOWN" in audit) and the patient's names.
// True when the lines were copied or the option is off. A database error is shown
// ("SaveDeletedLineItems: " + description) and gives false; the caller decides whether to delete.
bool SaveDeletedLineItems(qv::Database& db, DeletedLineAudit& audit, long patientId, long claimId, long lineId);

// Field index (0 to 5) of a tab-separated text: fields 0 to 4 end at the first five tabs, field 5
// is the whole rest. Empty for a missing field or an index outside 0 to 5.
std::string GetDelimitedPart(std::string_view text, int index);

// Sends the text's bytes unchanged to the named printer as one raw job "Audit Report", or, with an
// output file, writes them to that file (owner-only, whole; a symbolic link there is refused).
// True when every byte was handed over.
bool PrintRawText(std::string_view text, const std::string& printerName, const std::string& outputFile = {});
