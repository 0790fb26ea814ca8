// The reader side of the submitter information for the claim writers and the export run: the
// current patient group's [Contract Table] row, read through ReadSubmitterValues as the
// Submitter Information page keeps it, giving the submitter's name, identifier, telephone and
// default pay-to provider.
#pragma once

#include "quorvia/db/SubmitterInfo.h"
#include "quorvia/edi/x837/X837Data.h"

#include <string>

class CSubmitterInfo {
public:
    // Reads the row of the group; a group without a row, or a group text that is no number,
    // leaves every value empty (and 0). Texts are kept as the Windows-1252 bytes the file is
    // written in, as every other row the writer reads.
    CSubmitterInfo(X837Data& data, const std::string& contractId);

    bool hasRow() const { return hasRow_; }
    std::string SubID() const { return values_.subId; }
    std::string SubName() const { return values_.subName; }
    std::string SubTelephone() const { return values_.subTelephone; }
    std::string SenderID() const { return values_.senderId; }
    std::string SenderCode() const { return values_.senderCode; }
    long DfltPayToProviderFID() const { return values_.payToProviderId; }

private:
    SubmitterValues values_;
    bool hasRow_ = false;
};
