// Places a recordset on rows chosen by a condition over several columns: the condition runs as
// one query on the database, and the recordset is moved, row by row, to the keys it returned.
#pragma once

#include "quorvia/db/FieldValue.h"
#include "quorvia/db/RecordsetBase.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The finder's own error (number 911, source "MultiFind").
class MultiFindError : public std::runtime_error {
public:
    explicit MultiFindError(const std::string& description) : std::runtime_error(description) {}
    int Number() const { return 911; }
    const char* Source() const { return "MultiFind"; }
};

class clsADOMultiFind {
public:
    // Runs SQLPrefix + " (" + condition + ")" with the values bound to ?1, ?2... and moves the
    // target to the first row returned. The search runs forward from the target's current row,
    // that row included, and does not wrap; on a miss the target goes back to its row. False
    // for an empty target (no query is run) and when no row matched or the target lacks it.
    bool FindFirst(const std::string& condition, const SqlValues& values = {});
    // The next and the previous row of the last query, found the same way.
    bool FindNext();
    bool MovePrevious();
    // The target's key column; type 1: a number, any other: a text.
    void PrimaryKey(const std::string& keyName, std::int32_t keyType);
    // The database the queries run on; RecordSource sets the target's own.
    void Connect(qv::Database& connection) { connection_ = &connection; }
    // The recordset the finds move. Throws MultiFindError for one that is not open (it cannot
    // be positioned); the previous target then stays.
    void RecordSource(RecordsetBase& target);
    void SQLPrefix(const std::string& prefix) { prefix_ = prefix; }

private:
    bool targetEmpty() const;
    bool seek();

    RecordsetBase* target_ = nullptr;
    qv::Database* connection_ = nullptr;
    std::string prefix_;
    std::string keyName_;
    std::int32_t keyType_ = 0;
    bool opened_ = false;
    std::vector<FieldValue> matches_;
    // -1: before the first match; matches_.size(): after the last.
    std::ptrdiff_t position_ = 0;
};
