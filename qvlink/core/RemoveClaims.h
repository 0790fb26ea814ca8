// The transfer marks of the checked rows of the claim list set by hand (now) or cleared, without
// the accounting program: a payment's, a claim's and, with one invoice per service line, the
// claim's lines'. The window hands its rows and whether Ctrl was held at the click.
#pragma once

#include "qvlink/core/TransferView.h"

namespace qvlink {

// Marks (or, clearing, unmarks) every checked row on the program's billing database, unchecks
// the rows it handled through the view and reloads the list. A row's updates go together or not
// at all. Reports what fails through the transfer log and messages; never throws.
void RemoveClaims(const ClaimList& list, bool clearing, TransferView& view);

}  // namespace qvlink
