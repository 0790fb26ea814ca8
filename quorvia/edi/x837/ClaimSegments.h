// What the implementation guide requires of the segments of a claim as written: the part of the
// writer's claim check that reads the claim's own segments.
#pragma once

#include <string>
#include <vector>

// The findings in one file of 837 segments from the first HL on: elements the guide requires
// of a segment that is sent, and segments a loop requires. Each names the party or line. A
// receiver that takes no diagnosis segment (withDiagnosis false) is not asked for one.
std::vector<std::string> CheckClaimSegments(const std::string& bytes, bool institutional, bool withDiagnosis = true);
