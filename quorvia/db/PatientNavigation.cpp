// Next and previous active patient: the engine names the group's active patients once per step
// through FindNext/FindPrev; the walk wraps and stops at the start.
#include "quorvia/db/PatientNavigation.h"

#include <unordered_set>

PatientStep StepToActivePatient(CPatientSet& patients, long group, long startPatient, bool forward,
                                const std::function<bool(long patientId)>& takeLock) {
    if (patients.GetSort() != PatientStepSort) {
        patients.SetSort(PatientStepSort);
        patients.Requery();
    }
    const SqlValues start{static_cast<std::int32_t>(startPatient)};
    if (!patients.FindFirst("[PatientID] = ?1", start)) return PatientStep::StartMissing;

    const char* candidate = "[ContractID] = ?1 AND [Active] <> 0 AND [PatientID] <> ?2";
    const SqlValues values{static_cast<std::int32_t>(group), static_cast<std::int32_t>(startPatient)};
    bool wrapped = false;
    std::unordered_set<long> tried;
    while (true) {
        const bool found = forward ? patients.FindNext(candidate, values) : patients.FindPrev(candidate, values);
        if (!found) {
            if (wrapped) break;
            wrapped = true;
            // Past the end the walk goes on from the other end, up to the start.
            if (!(forward ? patients.FindFirst(candidate, values) : patients.FindLast(candidate, values))) break;
        }
        // Back at a patient already refused: every candidate has been tried.
        if (!tried.insert(patients.m_PatientID).second) break;
        if (takeLock(patients.m_PatientID)) return PatientStep::Moved;
    }
    if (!patients.FindFirst("[PatientID] = ?1", start)) return PatientStep::StartMissing;
    return PatientStep::Moved;
}
