// The reference number of the claim a resubmission replaces or voids (REF*F8 of the 837, box 22
// of the claim form).
#pragma once

#include <string>
#include <string_view>

// The stored reference when the resubmission code says the claim is a resubmission (any code but
// an original claim's "1"); "" otherwise. Without a code the stored number names no claim being
// resubmitted: posting leaves the paying payer's own claim number there.
std::string OriginalReference(std::string_view resubmissionCode, std::string_view originalRefNo);

// A replacement (a code beginning with 7, the claim frequency the 837 sends) or a void (8) names
// the claim it replaces or voids by the payer's claim number alone: without one the payer matches
// it to nothing. For such a claim without the number, what follows the claim's name in the
// message that says so (" is a replacement (7) but has no Original Ref. No.: ..."), naming the
// field to type it in; "" for any other claim.
std::string MissingOriginalReference(std::string_view resubmissionCode, std::string_view originalRefNo);
