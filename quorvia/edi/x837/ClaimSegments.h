// What the implementation guide requires of the segments of a claim as written: the part of the
// writer's claim check that reads the claim's own segments.
#pragma once

#include <string>
#include <vector>

// A person the writer sent from a library entry, so that a finding names the person as the office
// stored the name and the entry to correct.
struct SentPerson {
    std::string entity;     // NM101
    std::string sentLast;   // NM103 as written, letter case aside
    std::string stored;     // "Patel, Susan", or "Patel" without a first name: the name as stored
    std::string entry;      // "Libraries, Physician/Facility Library, entry \"Patel\""
};

// The findings in one file of 837 segments from the first HL on: elements the guide requires
// of a segment that is sent, and segments a loop requires. Each names the party or line, and a
// person sent without a first name by the name sent, or as `people` gives it. A receiver that
// takes no diagnosis segment (withDiagnosis false) is not asked for one.
std::vector<std::string> CheckClaimSegments(const std::string& bytes, bool institutional, bool withDiagnosis = true,
                                            const std::vector<SentPerson>& people = {});
