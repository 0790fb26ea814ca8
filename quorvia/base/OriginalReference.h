// The reference number of the claim a resubmission replaces or voids (REF*F8 of the 837, box 22
// of the claim form).
#pragma once

#include <string>
#include <string_view>

// The stored reference when the resubmission code says the claim is a resubmission (any code but
// an original claim's "1"); "" otherwise. Without a code the stored number names no claim being
// resubmitted: posting leaves the paying payer's own claim number there.
std::string OriginalReference(std::string_view resubmissionCode, std::string_view originalRefNo);
