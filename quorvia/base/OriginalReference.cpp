// One rule for the file and the paper: a claim form must not tell a payer of a resubmission the
// claim file would not send.
#include "quorvia/base/OriginalReference.h"

#include "platform/types/TextScan.h"

std::string OriginalReference(std::string_view resubmissionCode, std::string_view originalRefNo) {
    if (resubmissionCode.empty() || resubmissionCode == "1") return {};
    return std::string(originalRefNo);
}

std::string MissingOriginalReference(std::string_view resubmissionCode, std::string_view originalRefNo) {
    if (resubmissionCode.empty() || !qv::textscan::trimBlanks(originalRefNo).empty()) return {};
    const char* kind = resubmissionCode.front() == '7' ? "a replacement (7)"
                       : resubmissionCode.front() == '8' ? "a void (8)"
                                                         : nullptr;
    if (kind == nullptr) return {};
    return std::string(" is ") + kind +
           " but has no Original Ref. No.: type the payer's claim number in \"Original Ref. No.\" under \"Other "
           "claim fields\" on the claim's tab (\">> View Other Fields\").";
}
