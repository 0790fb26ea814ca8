// A saved claim duplicated for a patient (possibly its own) as a new, unbilled claim with its
// service lines and their payments, and a saved claim deleted with what hangs on it. Each runs in
// one transaction: a failure half way leaves the database as it was (DbError passed on).
#pragma once

#include "platform/db/Database.h"

class CClaimSet;
struct DeletedLineAudit;

// Opens the claim sourceClaimId into source and starts a new row in copy holding its fields by
// position: the caller changes what differs and calls copy.Update(). NoCurrentRecord (3021)
// when the claim is gone.
void StartClaimCopy(CClaimSet& source, CClaimSet& copy, long sourceClaimId);

// The new claim's ClaimID. What records the source's history (printing, export, bill and paid
// dates, resubmission references, accounting-link markers, the denial posting recorded, the
// primary's claim adjustments and MOA for the next payer) is cleared; the content is kept.
// The line payments come along for the claim's own patient only: another patient's claim starts
// unpaid, as the money was not his, and owes no patient amount due. No copy keeps what a payer's
// adjudication left on the lines without a payment row (allowed, approved and payer paid amounts,
// the adjustment codes and amount for the next payer). NoCurrentRecord (3021) when the claim or
// the target patient is gone.
long CopyClaimToPatient(qv::Database& db, long sourceClaimId, long targetPatientId);

// A copied claim's lines start unpaid, unbilled and untransferred: their payment figures, the dates
// beside them and the accounting-link markers cleared, the primary payer responsible with no date of
// change. The contract adjustments stay
// when their payment rows were copied along. The claim's totals are then those of its lines.
void ClearCopiedPayments(qv::Database& db, long claimId, bool keepContractAdjustments);

// The claim's ambulance, chiropractic and UB-92 rows, a copy of its lines in the deleted-lines
// table (when the audit asks for it), then the claim row, whose lines and payments go by the
// relations. False, with nothing deleted, when the copy of the lines failed (already shown).
bool DeleteSavedClaim(qv::Database& db, DeletedLineAudit& audit, long claimId);
