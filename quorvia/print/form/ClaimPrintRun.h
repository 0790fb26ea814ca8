// Printing saved claims on the claim form: one claim (the Print command), a batch of claims in
// one job ("Claim Forms"), and marking a claim as printed. Claims are marked only after their
// job ended well, never by a preview.
#pragma once

#include "platform/db/Database.h"
#include "platform/types/DateValue.h"
#include "quorvia/print/form/ClaimCanvas.h"
#include "quorvia/print/form/ClaimFormLayout.h"
#include "quorvia/print/form/ClaimFormPages.h"
#include "quorvia/print/form/ClaimFormSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A print job on a printer or a file, page by page.
class ClaimPrintJob {
public:
    virtual ~ClaimPrintJob() = default;
    virtual bool startDoc(const std::string& name) = 0;
    virtual bool startPage() = 0;   // false: the page could not be started
    virtual ClaimCanvas& canvas() = 0;
    virtual void endPage() = 0;
    virtual bool endDoc() = 0;      // false: the job did not reach its printer or file
    virtual void abortDoc() = 0;
};

enum class ClaimMark { Marked, Locked, Failed };

// Marks the claim printed in one transaction (a savepoint inside the caller's): [Printed], the printed date and (when empty) the
// bill date of the payer billed, [ChargesLocked] with autoPerm, the status ("Unbilled" becomes
// "Submitted", anything else "Resubmitted") and the follow-up date. A record held by another
// workstation shows the locked warning and gives Locked; any other database error shows
// errorPrefix and its description and gives Failed. Either way the claim is left as it was.
ClaimMark MarkClaimPrinted(qv::Database& db, long claimId, const qv::DateValue& now, bool autoPerm,
                           std::string_view errorPrefix);

inline constexpr const char* kClaimLockedWarning =
    "Warning: Could not mark the claim as printed because the record is currently locked!";

// The claim's page count for the Print command, or nullopt after the reason was shown: the
// claim or its patient is gone, or none of its lines is checked for printing.
std::optional<int> PrepareClaimPrint(qv::Database& db, long claimId, const ClaimFormSettings& settings);

// Box 22 of a replacement or void without the number of the claim it replaces prints empty, and
// the payer matches the form to nothing: before the print dialog the clerk is told, each such claim
// of claimIds named, and asked whether to print anyway (Enter answers No). True to go on, also
// when no claim is such; false: nothing is to print.
bool ConfirmEmptyBox22(qv::Database& db, const std::vector<long>& claimIds);

struct SingleClaimPrint {
    long claimId = 0;
    int fromPage = 1;
    int toPage = 0;              // 0: to the last page
    bool preview = false;        // a preview marks nothing
    bool multiplyUnits = false;  // Ctrl and Shift held at the Print command
};

// Prints the claim's pages into the job (started and ended here) and, when the job ended well
// and it was no preview, marks the claim. True when the job ended well.
bool PrintSavedClaim(ClaimPrintJob& job, qv::Database& db, const SingleClaimPrint& request,
                     const ClaimFormSettings& settings, const ClaimFormLayout& layout, const ClaimFormFolders& folders);

// The one-page patient sheet of the patient and physician pages: the boxes from the patient record
// and the patient's default line values. False when the patient is gone or the job failed.
bool PrintPatientSheet(ClaimPrintJob& job, qv::Database& db, long patientId, const ClaimFormSettings& settings,
                       const ClaimFormLayout& layout, const ClaimFormFolders& folders);

struct ClaimBatchResult {
    std::vector<long> printed;   // claims whose pages went into the job, in order
    std::vector<long> marked;
    int skipped = 0;             // claims without a printable line
    bool jobEnded = false;       // the job reached its end (EndDoc) and succeeded
};

// One job "Claim Forms" of the claims in list order, the form image on every page when printForm.
// The run stops at a claim or patient that is gone (the claims before it still print), at a page
// that cannot be started (nothing prints) and at a job that fails. Marks every printed claim with
// one timestamp after the job ended, all in one transaction (a claim that cannot be marked is left
// as it was); ends with the count of skipped claims when there are any.
ClaimBatchResult PrintClaimBatch(ClaimPrintJob& job, qv::Database& db, const std::vector<std::uint32_t>& claimIds,
                                 bool printForm, const ClaimFormSettings& settings, const ClaimFormLayout& layout,
                                 const ClaimFormFolders& folders);
