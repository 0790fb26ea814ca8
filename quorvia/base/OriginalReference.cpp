// One rule for the file and the paper: a claim form must not tell a payer of a resubmission the
// claim file would not send.
#include "quorvia/base/OriginalReference.h"

std::string OriginalReference(std::string_view resubmissionCode, std::string_view originalRefNo) {
    if (resubmissionCode.empty() || resubmissionCode == "1") return {};
    return std::string(originalRefNo);
}
