// The print and export stamps of a claim row that the Clear Time Stamp dialog resets.
#pragma once

namespace qv {
class Database;
}

namespace claims {

// The dialog's results, in its own numbering (not the order of its buttons).
enum StampChoice { ResetExport = 1001, ResetPrint = 1002, ResetSecondaryExport = 1003, ResetSecondaryPrint = 1004 };

// Clears the chosen stamp of the claim (the print stamp also makes Printed "Not Printed"); any
// other choice changes nothing. False, with "Error changing status: " and the cause shown, when
// the row cannot be written.
bool ClearTimeStamp(qv::Database& db, long claimId, int choice);

}  // namespace claims
