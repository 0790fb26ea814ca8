// The reader side of the submitter information: the current patient group's [Contract Table]
// row, from which the claim writers and the export run take the submitter's name, identifier,
// telephone, strip-characters choice and default pay-to provider.
#pragma once

#include "quorvia/edi/x837/X837Data.h"

#include <optional>
#include <string>

class CSubmitterInfo {
public:
    // Reads the row of the group; a group without a row, or a group text that is no number,
    // leaves every value empty (and 0).
    CSubmitterInfo(X837Data& data, const std::string& contractId);

    bool hasRow() const { return row_.has_value(); }
    std::string SubID() const { return text("SubID"); }
    std::string SubName() const { return text("SubName"); }
    std::string SubTelephone() const { return text("SubTelephone"); }
    std::string SenderID() const { return text("SenderID"); }
    std::string SenderCode() const { return text("SenderCode"); }
    int StripChars() const;
    long DfltPayToProviderFID() const;

private:
    std::string text(const char* column) const { return row_ ? row_->text(column) : std::string(); }
    std::optional<X837Row> row_;
};
