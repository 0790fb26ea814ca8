// Stepping from the patient on screen to the next or previous active patient of the group, as
// the claim page's next and previous patient buttons do.
#pragma once

#include "quorvia/db/PatientSet.h"

#include <functional>

// The order the steps follow: group, then name.
inline constexpr const char* PatientStepSort = "[ContractID],[PatientLastName],[PatientFirstName],[PatientMI]";

enum class PatientStep {
    Moved,          // the recordset's current row is the patient stepped to (possibly the start again)
    StartMissing,   // the start patient is not in the recordset; the position is undefined
};

// From the start patient, moves the recordset to the next (forward) or previous active patient
// of the group, wrapping at either end; a patient that takeLock refuses (held by another
// workstation) is passed over like an inactive one. When no other patient qualifies the start
// patient is current again. Sets PatientStepSort and requeries when the sort differs.
// Throws qv::DbError.
PatientStep StepToActivePatient(CPatientSet& patients, long group, long startPatient, bool forward,
                                const std::function<bool(long patientId)>& takeLock);
