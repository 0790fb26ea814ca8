// The one wording of a claim's name in messages.
#include "quorvia/base/ClaimDescription.h"

#include "platform/types/PersonDisplayName.h"
#include "platform/types/UserLocale.h"

// Joins one identifying part, the first date when there is one and otherwise the claim number, to
// the patient's display name; the text of a dated claim leaves claimId out.
std::string DescribeClaim(const std::optional<qv::DateValue>& firstDate, long claimId, std::string_view patientLast,
                          std::string_view patientFirst, std::string_view patientMiddle) {
    const std::string which =
        firstDate ? "dated " + qv::locale::formatDateTime(*firstDate) : "number " + std::to_string(claimId);
    return "The claim " + which + " for " + qv::DisplayPersonName(patientLast, patientFirst, patientMiddle);
}
