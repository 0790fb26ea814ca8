// The submitter values a patient group keeps beside the Submitter/Receiver Library: the pay-to
// provider and the clearinghouse customer's codes. The Submitter Information page edits them, the
// dial-up calls log on with them and the 837 writer fills the submitter segments from them; all
// three read the group's row through ReadSubmitterValues.
#pragma once

#include "platform/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SubmitterValues {
    std::string subId;         // "Client Code:"
    std::string senderId;      // "2 Digit Code:"
    std::string senderCode;    // "3 Digit Code:"
    std::string subName;       // "Client Name:"
    std::string subTelephone;  // "Phone:"
    std::int32_t payToProviderId = 0;
};

// The group's row of [Contract Table]; nullopt when the group has none. Null columns read as
// empty texts and 0. DbError goes to the caller.
std::optional<SubmitterValues> ReadSubmitterValues(qv::Database& db, std::int32_t group);

// Adds a group row numbered one above the highest (1 in an empty table) holding only the client
// code (an empty one stores null), in one write-locking transaction; returns its number.
std::int32_t AddSubmitterGroupRow(qv::Database& db, std::string_view subId);

// Writes the values into the group's row, adding the row when the group has none; empty texts
// store null. One transaction; DbError goes to the caller with nothing written.
void SaveSubmitterValues(qv::Database& db, std::int32_t group, const SubmitterValues& values);

// What a typed client code asks for. "ZQX" followed by the new submission number sets the
// counter instead of being a client code.
struct SubmissionNumberCommand {
    enum class Kind {
        ClientCode,  // an ordinary client code (also "ZQX" with no number characters at all)
        Number,      // a whole number 1 to 999999: `number`
        Invalid,     // number characters that are not such a number; nothing may change
    };
    Kind kind = Kind::ClientCode;
    long number = 0;
    std::string typed;  // the number characters as typed, for the messages
};
SubmissionNumberCommand ParseSubmissionNumberCommand(std::string_view clientCode);

// Stores the number in [Reg Table].SubmissionNumber (a bound value): the next interchange number
// drawn is the one after it. DbError goes to the caller.
void SetSubmissionNumber(qv::Database& db, long number);
