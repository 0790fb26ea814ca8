// The shapes of the large practices the benchmarks fill: which patient owns which claim and how
// many service lines each claim has. Each benchmark binds its own columns; the walk is shared so
// that two benchmarks saying "300,000 claims of 1,000,000 lines" mean the same rows.
#pragma once

#include "platform/types/DateValue.h"

#include <cstdio>
#include <string>

namespace qv::bench {

// Claims dealt to the patients in turn (claim c to patient (c - 1) % patients + 1), three lines
// each and a fourth on every third claim, until `lines` lines are made: 1,000,000 lines fill
// 300,000 claims. onClaim(claim, patient); onLine(claim, patient, lineOfClaim, lineNumber), lines
// numbered from 1 across the walk. Returns the number of lines made.
template <class OnClaim, class OnLine>
long dealClaimsToPatients(long patients, long claims, long lines, OnClaim&& onClaim, OnLine&& onLine) {
    long made = 0;
    for (long claim = 1; claim <= claims; ++claim) {
        const long patient = (claim - 1) % patients + 1;
        onClaim(claim, patient);
        const int count = claim % 3 == 0 ? 4 : 3;
        for (int l = 0; l < count && made < lines; ++l) onLine(claim, patient, l, ++made);
    }
    return made;
}

// Each patient's claims one after another (patient p holds claims (p - 1) * claimsPerPatient + 1
// onwards), `linesPerClaim` lines each. onPatient(patient) comes before the patient's first claim;
// onClaim(claim, patient); onLine(claim, patient, lineOfClaim, lineNumber), lines numbered from 1.
template <class OnPatient, class OnClaim, class OnLine>
void claimsPatientByPatient(long claims, long claimsPerPatient, int linesPerClaim, OnPatient&& onPatient,
                            OnClaim&& onClaim, OnLine&& onLine) {
    long made = 0;
    for (long claim = 1; claim <= claims; ++claim) {
        const long patient = (claim - 1) / claimsPerPatient + 1;
        if ((claim - 1) % claimsPerPatient == 0) onPatient(patient);
        onClaim(claim, patient);
        for (int l = 0; l < linesPerClaim; ++l) onLine(claim, patient, l, ++made);
    }
}

// A unique line GUID in the braced form the claim screens write, made from a number.
inline std::string lineGuid(long number) {
    char text[64];
    std::snprintf(text, sizeof text, "{%08lX-0000-4000-8000-%012lX}", number, number);
    return text;
}

// The ISO date `offset` days after 1 January 2024, the first service day of the practices.
inline std::string isoDay(int offset) { return qv::DateValue::fromParts(2024, 1, 1)->addDays(offset).toIsoDate(); }

}  // namespace qv::bench
