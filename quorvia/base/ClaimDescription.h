// How a message names a claim, so that the clerk finds it: by its first date and its patient,
// the same in the claim file's checks and on the claim form's.
#pragma once

#include "platform/types/DateValue.h"

#include <optional>
#include <string>
#include <string_view>

// "The claim dated 3/5/2024 for Lee, Kim A"; a claim without its first date (an imported one) is
// told apart by its number: "The claim number 10 for Lee, Kim A". The patient as
// qv::DisplayPersonName shows them, as every list does ("for Holloway" without a first name).
// Names and result in UTF-8.
std::string DescribeClaim(const std::optional<qv::DateValue>& firstDate, long claimId, std::string_view patientLast,
                          std::string_view patientFirst, std::string_view patientMiddle);
