// The main program's settings a posting run follows: which adjustment groups it posts, the
// reason codes that stay contract adjustments, and the reference 2 it asks for.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace modApplyPayments::posting {

struct Options {
    bool skipCO = false, skipCR = true, skipOA = false, skipPI = true, skipPR = false;
    std::vector<std::string> reasonCodes;   // blanks removed, empty items dropped
    std::string ref2;                       // cut to the 20 characters of the columns

    // The reason is one of reasonCodes, compared without case.
    bool inReasonList(const std::optional<std::string>& reason) const;
    // The current schema leaves an adjustment of this group unposted; an unknown group always.
    bool skips(const std::string& group) const;
};

// Reads the settings, and asks for the reference 2 when they say so (before the run's
// transaction begins, so that no answer is awaited while the database is held).
Options readOptions();

}  // namespace modApplyPayments::posting
