// Reads the current patient group's submitter values for the claim writers and the export run.
#include "quorvia/edi/x837/SubmitterInfo.h"

#include "platform/types/Cp1252.h"

#include <charconv>
#include <cstdint>

// Turns the group text into a number, reads that row and re-encodes its five texts as
// Windows-1252; each early return leaves values_ at its defaults and hasRow_ false.
CSubmitterInfo::CSubmitterInfo(X837Data& data, const std::string& contractId) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(contractId.data(), contractId.data() + contractId.size(), id);
    // The whole text must be digits: "12a" stops at the "a" and is refused.
    if (error != std::errc() || end != contractId.data() + contractId.size()) return;
    auto values = ReadSubmitterValues(data.database(), id);
    if (!values) return;
    for (std::string* text : {&values->subId, &values->senderId, &values->senderCode, &values->subName,
                              &values->subTelephone}) {
        if (!qv::cp1252::isAscii(*text)) *text = qv::cp1252::fromUtf8(*text);
    }
    values_ = std::move(*values);
    hasRow_ = true;
}
