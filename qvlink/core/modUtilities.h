// The routines QvLink's forms and modules share: path, file, wait and table checks, the option
// reader, the connection to the accounting company, the transfer log, and the small text and
// value helpers. Paths are split at "/".
#pragma once

#include "platform/db/Database.h"
#include "platform/messages/MessageService.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace modUtilities {

// Path, file, wait and table checks -----------------------------------------------------------

// The path up to and including its last "/"; empty when it has none.
std::string GetPathPart(const std::string& path);
// True when the path (its last part may hold wildcards) names an existing regular file that is
// not hidden; a folder, an empty path or a failed look-up gives false.
bool FileExists(const std::string& path);

// The clock a wait reads, in whole seconds, and the processing of pending window events; a
// program passes its event loop, tests a clock of their own.
struct WaitClock {
    std::function<std::time_t()> now;
    std::function<void()> processEvents;
};
WaitClock SystemClock(std::function<void()> processEvents);
// Processes events until the clock has reached now + seconds; 0 or fewer: one pass.
void WaitSeconds(std::int16_t seconds, const WaitClock& clock);
// True when the database has a table of exactly that name (letter case counts).
bool IsExistingTable(qv::Database& database, const std::string& name);

// Transfer options ----------------------------------------------------------------------------

// The option's stored text, or its built-in default for the 28 known keys (exact case);
// "ContractAdjTransWithPayment" is always "0"; any other key defaults to the empty text.
std::string GetProgramOption(const std::string& key);

// Connection -------------------------------------------------------------------------------------

// What the connection reads and writes of the main window: the company file box and the status line.
class ConnectionView {
public:
    virtual ~ConnectionView() = default;
    virtual std::string CompanyFileText() const = 0;
    virtual void SetCompanyFileText(const std::string& text) = 0;
    virtual void SetFileStatus(const std::string& text) = 0;
};

inline constexpr const char* ConnectFailedStatus = "Error connecting to QB company file.  Please try again.";
// Without the accounting program's request processor on the machine nothing can be connected,
// however often the user tries: said in plain words instead of the library's error text.
inline constexpr const char* NoRequestProcessorCaption = "QuickBooks Not Available";
inline constexpr const char* NoRequestProcessorText =
    "QuickBooks' request processor, through which QvLink reaches the accounting program, is not available on this "
    "machine.  QvLink can therefore not open a company file or transfer claims here.\r\n\r\nNothing was changed: the "
    "claims stay in Quorvia as they are, and the rest of the billing suite works without the accounting program.";
inline constexpr const char* NoRequestProcessorStatus = "QuickBooks is not available on this machine.";
// How often each retry path (last company file, company file box) goes back to the connect call.
inline constexpr int ConnectRetryBound = 3;

// Opens the accounting company file into gQBConnection; true only when this call connected.
// CompanyFile is overwritten with the path a retry used.
bool ConnectToQB(std::string& CompanyFile, ConnectionView& view);

// Transfer log -----------------------------------------------------------------------------------

// gDatabaseFolder + "TransferLog.txt".
std::string TransferLogPath();
// Creates the log or empties it. std::system_error when it cannot be written.
void ClearTransferLog();
// Shows the message (unless gQuietLog or NoMessageBox), titled Title or "QvLink", with
// " - Version 7.0.11" after it, then appends "<date and time> - <Prompt>" CR LF to the log in
// Windows-1252. std::system_error when the log cannot be written (after the message was shown).
void WriteTransferLog(const std::string& Prompt, qv::MessageIcon Icon, const std::string& Title = {},
                      bool NoMessageBox = false);
// Opens the log in the desktop's text viewer and returns at once; std::runtime_error when the
// viewer cannot be started.
void ShowTransferLog();

// Values and texts -------------------------------------------------------------------------------

std::string ReplaceString(const std::string& text, const std::string& search, const std::string& replacement,
                          bool matchCase);
std::string StripChars(const std::string& text, const std::string& characters);
std::int32_t CountDelimitedWords(const std::string& text, const std::string& delimiter);
std::string GetDelimitedWord(const std::string& text, std::int32_t index, const std::string& delimiter);

// Fields ------------------------------------------------------------------------------------------

// A value handed to a field: a text or a whole number; nullopt is Null.
using FieldScalar = std::variant<std::string, std::int64_t>;
using FieldInput = std::optional<FieldScalar>;
// What a column receives; nullopt stores NULL.
using StoredValue = std::optional<FieldScalar>;

enum class FieldKind { Text, Date, Currency, Number, Other };
struct FieldType {
    FieldKind kind = FieldKind::Other;
    int size = 0;   // Text: the most characters the column holds (0: no limit)
};
// Text(n) columns are Text, INTEGER ones Number; a column whose name the caller knows as a date or money column
// passes its kind itself (the file's declared types do not tell them apart from texts and numbers).
FieldType FieldKindOf(const qv::ColumnInfo& column);

// What storing the value into a field of that type puts there: Null for Null and for an empty
// text in a text column, a text cut to the column's size; a date from MMDDYY or MMDDYYYY (always
// month, day, year) or a text that reads as a date ("YYYY-MM-DD"), Null otherwise; money from
// its digits read as cents, its minus sign kept (ten-thousandths); a whole number for a number
// column, from its text when it is one. nullopt when the value cannot
// be stored: reported with the field's name and value, and the field keeps what it had.
std::optional<StoredValue> SetFieldValue(FieldType type, const FieldInput& value, const std::string& fieldName);
// "modUtilities: SetFieldValue: <description>", the field's name and the value.
void ReportFieldError(const std::string& fieldName, const FieldInput& value, const std::string& description);

}  // namespace modUtilities
