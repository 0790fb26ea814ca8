// Only the payer's messages this program holds word for word are listed; a code whose message
// is not held is reported like a code the payer never issued, never with a made-up text. The
// "%1" to "%3" markers are the payer's and stay as they stand.
#include "ediscope/engine/modEOBCodes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace modEOBCodes {

namespace {

// Sorted by code, for the binary search below.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kMessages = {{
    {"00001", "MILEAGE/PAYMENT REDUCED TO NEAREST APPROPRIATE FACILITY"},
    {"00045", "DENIED ON CLAIM %1 ON %2."},
    {"00097", "PAYMENT ADJUSTED ON THE FOLLOWING CLIENT: %1; DATE OF SERVICE %2; AND ICN %3."},
    {"00127", "PAID ON CLAIM %1 ON %2."},
    {"00138", "THESE PSYCHIATRIC SERVICES ARE PAID AT 62.5% OF ALLOWED AMOUNT."},
    {"00207", "SERVICE NOT A BENEFIT."},
    {"00393", "FINANCIAL ACTION DUE TO TDH DIRECTIVE."},
    {"01101", "CSHCN DURABLE MEDICAL EQUIPMENT AND PARTS  MUST BE NEW, NOT USED, RECONDITIONED OR DAMAGED "},
    {"01147", "PLEASE REFER TO OTHER EOB MESSAGES ASSIGNED TO THIS CLAIM FOR PAYMENT/DENIAL INFORMATION."},
    {"06031", "FINANCIAL ACTION DUE TO TDH DIRECTIVE."},
    {"06057", "YOUR PAYMENT IN THE AMOUNT %1 WAS HELD AT THE DIRECTION OF THE STATE MEDICAID AGENCY."},
    {"90000", "THIS CLAIM WAS MANUALLY REVIEWED."},
    {"91816",
     "THE NUMBER OF DETAILS IN THE HEADER DOES NOT MATCH THE ACTUAL NUMBER OF DETAILS SUBMITTED ON THE CLAIM"},
}};

static_assert(std::is_sorted(kMessages.begin(), kMessages.end(),
                             [](const auto& left, const auto& right) { return left.first < right.first; }));

}  // namespace

std::string_view GetEOBCodeDesc(std::string_view code) {
    const auto found = std::lower_bound(kMessages.begin(), kMessages.end(), code,
                                        [](const auto& row, std::string_view key) { return row.first < key; });
    if (found != kMessages.end() && found->first == code) return found->second;
    return "UNKNOWN CODE";
}

}  // namespace modEOBCodes
