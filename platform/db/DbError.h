// The one exception of the database layer. Its numbers are those the callers test for
// (3031 not a valid password, 3343 damaged file, 3260 locked, ...), whatever engine is below.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

class DbError : public std::runtime_error {
public:
    static constexpr int ReservedError = 3000;             // anything without a number of its own
    static constexpr int NoCurrentRecord = 3021;
    static constexpr int DuplicateValue = 3022;            // a unique index or primary key
    static constexpr int FileNotFound = 3024;
    static constexpr int DiskFull = 3026;                  // subject: what the full disk holds ("the database '...'")
    static constexpr int NotValidPassword = 3031;
    static constexpr int InvalidPath = 3044;               // a folder that does not exist
    static constexpr int FileInUse = 3045;                 // another connection holds the file exclusively
    static constexpr int IndexNullValue = 3058;            // a required (or primary) index given no value
    static constexpr int ReadOnlyOrDenied = 3051;
    static constexpr int TableNotFound = 3078;             // table or saved query (view)
    static constexpr int InvalidName = 3125;
    static constexpr int FieldTooSmall = 3163;
    static constexpr int RelatedRecordsExist = 3200;       // deleting or re-keying a parent row
    static constexpr int RelatedRecordRequired = 3201;     // a child row without its parent
    static constexpr int RecordLocked = 3260;              // still locked when the busy timeout ran out
    static constexpr int ItemNotFound = 3265;              // a column or parameter name that is not there
    static constexpr int RequiredFieldNull = 3314;
    static constexpr int ZeroLengthString = 3315;          // a text column given an empty text
    static constexpr int UnrecognizedFormat = 3343;        // not a database, or a damaged one
    static constexpr int InUseByOthers = 3356;             // an exclusive open refused
    static constexpr int ObjectClosed = 3420;              // a statement or transaction of a closed database
    static constexpr int TypeMismatch = 3464;

    // description is what the user is shown; detail is the engine's own message, or for
    // errors this layer raises itself a note naming the column or value concerned.
    DbError(int code, std::string description, std::string detail = {});

    // The standard description of code, with subject (a path, a table or field name) put
    // where the text names one. For a code without a text of its own the description is
    // the detail.
    static DbError fromCode(int code, std::string_view subject = {}, std::string detail = {});

    int code() const { return code_; }
    const std::string& description() const { return description_; }
    const std::string& detail() const { return detail_; }

private:
    int code_;
    std::string description_;
    std::string detail_;
};

// The text shown for a caught failure: the database's own description for its errors, what()
// for any other.
std::string describeFailure(const std::exception& error);

}  // namespace qv
